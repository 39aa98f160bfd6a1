#pragma once
// The forms of this folder that folders below it open by name (cash movements and the register parameters),
// registered once at start-up by the program (and by the tests that open them).
void RegistraTelasCaixa();
