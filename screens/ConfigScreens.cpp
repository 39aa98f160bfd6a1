/*
 * Lists the configuration program's screens and gives their tests the surroundings they open in.
 * The fixture lays a program folder with a qel.ini over the base fixture and swaps the system's
 * services for simulated ones, and its teardown undoes both.
 */
#include "screens/ConfigScreens.h"

#include "config/FrmFotos.h"
#include "config/FrmMDIinicio.h"
#include "config/MDL.h"
#include "config/frmConfiguraINI.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

namespace screens {

TelasDoOstrelvin::TelasDoOstrelvin() : FormTest(QStringLiteral("OSTRELVIN")) {}

void TelasDoOstrelvin::SetUp()
{
    FormTest::SetUp();
    platform::os::useSimulatedServices();
    // The settings file is written before setPath names its folder, so a form that looks there
    // finds it.
    platform::vb::writeLines(m_programa.filePath("qel.ini"), {"SERVIDOR:" + dir.path(), "Caixa:1"});
    platform::vb::App::setPath(m_programa.path());
    CarregandoTela = false;
}

void TelasDoOstrelvin::TearDown()
{
    // The base teardown runs first, while the path and the simulated services are still in place.
    FormTest::TearDown();
    platform::vb::App::setPath(QString());
    platform::os::useRealServices();
}

std::vector<Screen> telasDoOstrelvin()
{
    return {
        forma<frmConfiguraINI>("frmConfiguraINI"),
        forma<FrmMDIinicio>("FrmMDIinicio"),
        forma<FrmEntrada>("FrmEntrada"),
        forma<FrmQelVenda>("FrmQelVenda"),
        forma<FrmQelTerminal>("FrmQelTerminal"),
        forma<FrmMDI>("FrmMDI"),
    };
}

const std::map<QString, QStringList> &sobreposicoesDoOstrelvin()
{
    // The keys are the names given to forma in telasDoOstrelvin.
    static const std::map<QString, QStringList> lista{
        // The picture choosers write their caption over the picture they preview.
        {"FrmEntrada", {"overlap: imgEntrada x lblLogo2"}},
        {"FrmQelVenda", {"overlap: imgEntrada x lblLogo2"}},
    };
    return lista;
}

} // namespace screens
