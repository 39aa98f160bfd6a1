#pragma once
// The forms of this folder that folders below it open by name (users and profiles),
// registered once at start-up by the program (and by the tests that open them),
// and the rights of the screens the menus open, checked wherever one is shown.
void RegistraTelasAcesso();
