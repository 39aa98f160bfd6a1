#pragma once
// BORVANTE's screens, each in the states a person sees it in: the one list
// that the layout test (tst_main_screens), the pictures (scripts/screens.sh)
// and the real-display check (tst_main_real_display) open.
#include "screens/ScreenRun.h"

#include <QTemporaryDir>

class FrmMDI;

namespace screens {

// Every screen of the program.
std::vector<Screen> telasDoBorvante();
// Overlaps the screens have on purpose.
const std::map<QString, QStringList> &sobreposicoesDoBorvante();
// The main window started as the program starts it, its login answered by
// the installation's administrator; its forms show inside it for as long.
FrmMDI &principal();

// A database and program folder as the screens expect them: one company,
// one seller, the lookups built.
class TelasDoBorvante : public database::testing::FormTest {
protected:
    void SetUp() override;

    QTemporaryDir m_programa;
};

} // namespace screens
