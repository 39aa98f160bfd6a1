#pragma once
// OSTRELVIN's screens: the one list that the layout test
// (tst_config_screens), the pictures (scripts/screens.sh) and the
// real-display check (tst_config_real_display) open.
#include "screens/ScreenRun.h"

#include <QTemporaryDir>

namespace screens {

std::vector<Screen> telasDoOstrelvin();
// Overlaps the screens have on purpose.
const std::map<QString, QStringList> &sobreposicoesDoOstrelvin();

// A database and a program folder with qel.ini, as the program finds them.
class TelasDoOstrelvin : public database::testing::FormTest {
protected:
    TelasDoOstrelvin();
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir m_programa;
};

} // namespace screens
