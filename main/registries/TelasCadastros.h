#pragma once
// The forms of this folder that folders below it open by name (the shared registries (banks, groups, units, payment types...)),
// registered once at start-up by the program (and by the tests that open them).
void RegistraTelasCadastros();
