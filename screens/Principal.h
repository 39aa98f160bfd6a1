#pragma once
// BORVANTE's main window started as the program starts it, its login
// answered by the installation's administrator; the forms opened meanwhile
// show inside it, as the program shows them.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/access/FrmAcesso.h"
#include "main/access/SenhaSegura.h"
#include "main/lookup/Consultas.h"
#include "main/shell/FrmMDI.h"
#include "main/shell/Telas.h"
#include "platform/data/Connection.h"
#include "platform/devices/Devices.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"
#include "screens/ScreenRun.h"

#include <QTemporaryDir>

namespace screens {

// A test of BORVANTE's screens: the program's forms registered, simulated
// devices and services, a program folder whose qel.ini names the test's
// database, the company and the counter's seller, and the lookups set up.
class ProgramaBorvante : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        RegistraTelas();
        SenhaSegura::defineCusto(SenhaSegura::Custo::Teste);
        platform::os::useSimulatedServices();
        platform::devices::useSimulatedDevices();
        // qel.ini names the database's folder, as an installation's does.
        platform::vb::writeLines(m_programa.filePath("qel.ini"), {dir.path(), "Caixa:1"});
        platform::vb::App::setPath(m_programa.path());
        gCaixa = 1;
        gUsuario = "ADM";
        gDataMovimento = QDateTime(QDate::currentDate(), QTime());
        gPedidoDiario = "N";
        gImprimeViaCozinha = "N";
        gUsaImpressoraFiscal = "N";
        gConexao.Execute("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
        gConexao.Execute("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')");
        vENDAS::ConfiguraConsultas();
    }

    QTemporaryDir m_programa;
};

class EntraComoAdministrador : public QuietBoxes {
public:
    int modal(QDialog *form) override
    {
        auto *acesso = dynamic_cast<FrmAcesso *>(form);
        if (!acesso)
            return 0;
        if (SenhaSegura::hashAdministrador().isEmpty())
            SenhaSegura::gravaAdministrador("vornik");
        acesso->cbLogin->setText("ADM");
        acesso->TbSenha->setText("vornik");
        acesso->BuOk->raiseClick();
        return 1;
    }
};

// The main window for as long as the returned guard lives (the screens
// checked on their own show without it).
struct ComPrincipal {
    ComPrincipal() { platform::forms::useMdiMainForm<FrmMDI>(); }
    ~ComPrincipal() { platform::forms::setMdiMainForm(nullptr); }
    ComPrincipal(const ComPrincipal &) = delete;
    ComPrincipal &operator=(const ComPrincipal &) = delete;
};

// Starts the main window (logging in) and maximises it.
inline FrmMDI &principal()
{
    const EntraComoAdministrador login;
    const ComPrincipal principalSoAgora;
    auto &mdi = platform::forms::Default<FrmMDI>();
    mdi.Show();
    if (mdi.isLoaded())
        mdi.setWindowState(Qt::WindowMaximized);
    platform::forms::processPosted();
    return mdi;
}

} // namespace screens
