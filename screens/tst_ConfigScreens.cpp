// Every screen of OSTRELVIN, each tab page of the configuration window
// included, laid out without overlapping or cut-off controls; with
// QEL_SCREENS_DIR set the same run photographs each one (scripts/screens.sh).
#include "screens/ScreenRun.h"

#include "config/FrmFotos.h"
#include "config/FrmMDIinicio.h"
#include "config/MDL.h"
#include "config/frmConfiguraINI.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QTemporaryDir>

namespace {

using screens::forma;

class TelasDoOstrelvin : public database::testing::FormTest {
protected:
    TelasDoOstrelvin() : FormTest(QStringLiteral("OSTRELVIN")) {}
    void SetUp() override
    {
        FormTest::SetUp();
        platform::os::useSimulatedServices();
        platform::vb::writeLines(m_programa.filePath("qel.ini"), {"SERVIDOR:" + dir.path(), "Caixa:1"});
        platform::vb::App::setPath(m_programa.path());
        CarregandoTela = false;
    }
    void TearDown() override
    {
        FormTest::TearDown();
        platform::vb::App::setPath(QString());
        platform::os::useRealServices();
    }

    QTemporaryDir m_programa;
};

} // namespace

TEST_F(TelasDoOstrelvin, EveryScreenIsLaidOutWithoutOverlapsOrCutTexts)
{
    screens::expectLaidOut({
        forma<frmConfiguraINI>("frmConfiguraINI"),
        forma<FrmMDIinicio>("FrmMDIinicio"),
        forma<FrmEntrada>("FrmEntrada"),
        forma<FrmQelVenda>("FrmQelVenda"),
        forma<FrmQelTerminal>("FrmQelTerminal"),
        forma<FrmMDI>("FrmMDI"),
    }, {
        // The picture choosers write their caption over the picture they preview.
        {"FrmEntrada", {"overlap: imgEntrada x lblLogo2"}},
        {"FrmQelVenda", {"overlap: imgEntrada x lblLogo2"}},
    });
}
