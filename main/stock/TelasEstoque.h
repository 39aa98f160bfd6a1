#pragma once
// The forms of this folder that folders below it open by name (the stock exit and entry notes),
// registered once at start-up by the program (and by the tests that open them).
void RegistraTelasEstoque();
