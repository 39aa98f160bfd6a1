#pragma once
// BORVANTE's screens, each in the states a person sees it in: the one list
// that the layout test (tst_main_screens), the pictures (scripts/screens.sh)
// and the real-display check (tst_main_real_display) open.
#include "screens/Principal.h"
#include "screens/ScreenRun.h"
#include "screens/ValoresNasCaixas.h"

namespace screens {

// Every screen of the program.
std::vector<Screen> telasDoBorvante();
// Every lookup the program sets up, shown as a menu's search opens it
// ("FrmConsulta1 <the lookup's pointer without gCons>"); once the lookups are set up.
std::vector<Screen> consultasDoBorvante();
// What the program's lookups list in their grids (defineLeitorDeGrades).
std::vector<ColunaDaGrade> gradesDoBorvante(QTableWidget *grade);
// Overlaps the screens have on purpose.
const std::map<QString, QStringList> &sobreposicoesDoBorvante();
// At the real display (RealDisplay.h): the main window started as by
// principal(), and the program's main window for the forms opened from it;
// with `ativa`, its splash clicked away as a person does before using it and
// the main window the active one.
FrmMDI &principalNaTela(bool ativa = true);

} // namespace screens
