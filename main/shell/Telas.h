#pragma once
// Registers, at start-up, every form that a lower folder opens by name (the
// registry forms the lookups open, the sales screen...): one call per folder.
void RegistraTelas();
