#pragma once
// TREVANDIL's screens: the one list that the layout test
// (tst_updater_screens), the pictures (scripts/screens.sh) and the
// real-display check (tst_updater_real_display) open.
#include "screens/ScreenRun.h"

#include <QTemporaryDir>

namespace screens {

std::vector<Screen> telasDoTrevandil();
// Faults the screens have on purpose.
const std::map<QString, QStringList> &sobreposicoesDoTrevandil();

// A program folder with qel.ini and the settings templates, the window
// opening the database itself as the program does.
class TelasDoTrevandil : public database::testing::FormTest {
protected:
    TelasDoTrevandil();
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir m_programa;
};

} // namespace screens
