#pragma once
// The forms of this folder that folders below it open by name (products and sellable items, promotions),
// registered once at start-up by the program (and by the tests that open them).
void RegistraTelasProdutos();
