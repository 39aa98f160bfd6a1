#pragma once
// The forms of this folder that folders below it open by name (the terminal registry),
// registered once at start-up by the program (and by the tests that open them).
void RegistraTelasCheckout();
