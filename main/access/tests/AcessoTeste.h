#pragma once
// The fixture of the access tests: a copy of the delivered database, the
// scripted boxes, simulated services with a fixed clock, and the login state
// of a program that has just started.
#include "common/Globals.h"
#include "common/LmMisc.h"
#include "database/testing/FreshDatabase.h"
#include "main/access/SenhaSegura.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/os/SimulatedServices.h"
#include "platform/forms/testing/QtPrinters.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace acesso_teste {

using namespace platform;

// Shows the form and makes it the active window. A form shown again after it
// was unloaded is not made active by the offscreen platform on its own.
inline void mostra(forms::Form &form)
{
    form.Show();
    // A form may close itself as it activates.
    if (!form.isLoaded() || !form.isVisible())
        return;
    if (!form.isActiveWindow())
        QApplication::setActiveWindow(&form);
    if (form.isLoaded() && form.isVisible())
        forms::activate(&form);
}

// The working date and the computer's clock of every test.
inline const QDate kHoje(2024, 6, 10);

// A main window with a few menus of the system's tree, tagged at login as the shell tags them.
class FrmPrincipalTeste : public forms::MdiMainForm {
protected:
    void createControls() override
    {
        const auto menu = [this](const char *nome, const char *caption, forms::MenuItem *pai) {
            auto *m = new forms::MenuItem(this, nome, QString::fromUtf8(caption));
            if (pai)
                pai->submenu()->addAction(m);
            else
                menuBar()->addAction(m);
            return m;
        };
        forms::MenuItem *cad = menu("mnuCadastro", "&Cadastros", nullptr);
        menu("mnuCadCliente", "&Cliente", cad);
        menu("mnuCadBanco", "&Banco", cad);
        forms::MenuItem *cx = menu("mnuCx", "Caixa", nullptr);
        menu("mnuCxEntradaMov", "Entrada de Movimento ", cx);
        forms::MenuItem *adm = menu("mnuAdm", "Administração", nullptr);
        menu("mnuAdmPerfil", "Perfil do Usuario", adm);
        menu("mnuAdmUsuario", "Cadastro  de Usuários", adm);
        menu("mnuadmAcesso", "Controle de Usuário Para Acessar os Módulos do Sistema - (Menu do Sistema)", adm);
        menu("mnuAdmParametrosSenha", "Parametros de Senha de Usuário", adm);
        forms::MenuItem *op = menu("mnuOpcao", "Opção", nullptr);
        menu("mnuOpSenhaAtivo", "Senha do Usuário Ativo", op);
    }
};

class Acesso : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        // Hundreds of passwords are hashed here: at the least cost (one test
        // checks the programs' own).
        SenhaSegura::defineCusto(SenhaSegura::Custo::Teste);
        vb::App::setTitle("BORVANTE");
        sim = &os::useSimulatedServices();
        sim->current = QDateTime(kHoje, QTime(14, 30, 5));
        sim->workstation = "CAIXA01";
        sim->user = "caixa";
        gDataMovimento = QDateTime(kHoje, QTime(9, 15));
        gCodProduto = "0002";
        gUsuario.clear();
        gNomeUsuario.clear();
        gPerfil.clear();
        gLoginEfetuado = false;
        gParMinDigLogin = 0;
        gParMinDigSenha = 0;
        boxes.acknowledgeOkBoxes();
        forms::useMdiMainForm<FrmPrincipalTeste>();
    }
    // Every form as in a program that has just started.
    static void recomeca()
    {
        if (forms::MdiMainForm *principal = forms::mdiMainForm())
            principal->Unload();
        forms::destroyDefaultInstances();
    }
    void TearDown() override
    {
        recomeca();
        forms::setMdiMainForm(nullptr);
        os::useRealServices();
        FreshDatabase::TearDown();
    }

    static data::Recordset le(const QString &sql) { return data::Recordset(gConexao, sql); }
    static vb::Variant valor(const QString &sql) { return le(sql).value(0); }
    static vb::Variant coluna(const QString &usuario, const QString &nome)
    {
        return data::Recordset(gConexao, "Select " + nome + " From CadUsuarios Where UsuCodigo = ?", {usuario})
            .value(0);
    }
    // A registered user; the password stored as the hash unless antiga (the old scrambled form).
    static void criaUsuario(const QString &codigo, const QString &senha, int perfil = 3,
                            const QString &situacao = "A", bool antiga = false)
    {
        gConexao.Execute("Insert Into CadUsuarios (UsuCodigo, UsuNome, UsuSenha, CodPerfil, UsuSituacao, "
                         "UsuTentativas, UsuDataInicio, UsuNivel) Values (?, ?, ?, ?, ?, 0, ?, 0)",
                         {codigo, "Nome de " + codigo,
                          antiga ? LmMisc::CodificaSenha(senha) : SenhaSegura::gera(senha), perfil, situacao,
                          QDateTime(kHoje.addDays(-10), QTime(0, 0))});
    }
    static void politica(int maxTenta, const QVariant &diasSenha, const QVariant &diasInativos)
    {
        gConexao.Execute("Update UsParametros Set ParMaxTenta = ?, ParDiasSenha = ?, ParDiasInativos = ?",
                         {maxTenta, diasSenha, diasInativos});
    }
    // The observations of UsLog, in the order written.
    static QStringList logs()
    {
        QStringList lista;
        for (data::Recordset rs(gConexao, "Select LogObservacao From UsLog"); !rs.EOF_(); rs.MoveNext())
            lista << rs("LogObservacao").text();
        return lista;
    }

    forms::ScriptedBoxes boxes;
    os::SimulatedServices *sim = nullptr;
};

} // namespace acesso_teste
