#include "InicioTeste.h"

#include "main/access/EntradaUsuario.h"
#include "main/access/FrmUsuario.h"
#include "main/cash/FrmCadMovCaixa.h"
#include "main/shell/FrmMDI.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>

using namespace platform;
using namespace shell_teste;

namespace {

class Movimento : public Inicio {
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        escreveIni({}, "Caixa:4");
        executa("Insert Into CliDono (IDCLIENTE, Cliente, GerenteMovimenta) Values (1, 'Loja', 'N')");
        entraComo("ADM", "vornik");
        mdi = &inicia();
    }
    FrmCadMovCaixa &movimento() { return forms::Default<FrmCadMovCaixa>(); }
    // The supervisor dialog: this login and password are typed into it.
    void autoriza(const QString &login, const QString &senha)
    {
        boxes.onModal<FrmUsuario>([this, login, senha](FrmUsuario *dialogo) {
            cabecalho = dialogo->lblOperador->Caption();
            gerenteAntes = movimento().UsuarioGerente;
            dialogo->cbLogin->setText(login);
            if (dialogo->ValidaUsuario()) {
                dialogo->TbSenha->setText(senha);
                dialogo->ValidaSenha();
            }
            // Refused: the operator closes the dialog.
            if (dialogo->isLoaded())
                dialogo->Unload();
            return 1;
        });
    }
    FrmMDI *mdi = nullptr;
    QString cabecalho;
    QString gerenteAntes;
};

} // namespace

TEST_F(Movimento, AnEntryOpensTheMovementFormForThisRegister)
{
    executa("Delete From TipoMovimento");
    mdi->cmdEntradaCaixa->raiseClick();
    auto &m = movimento();
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.TipoMovimento, "E");
    EXPECT_EQ(m.Tipo(), "N");
    EXPECT_EQ(m.Caixa, 4);
    EXPECT_EQ(m.UsadoTerminal, "S");
    // No type is ensured or pre-selected for an entry.
    EXPECT_EQ(m.DescricaoMovimento, "");
    EXPECT_EQ(valor("Select Count(*) From TipoMovimento").toLong(), 0);
}

TEST_F(Movimento, AWithdrawalEnsuresItsMovementTypeOnce)
{
    executa("Delete From TipoMovimento");
    executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (6, 'TROCO')");
    mdi->mnuCxSaidaMov->raiseClick();
    EXPECT_EQ(valor("Select IDTIPOMOV From TipoMovimento Where MOVIMENTO = 'SAIDA'").toLong(), 7);
    // The form searched the type while loading and then forgot the name.
    EXPECT_EQ(movimento().txtCodigo1->Text(), "7");
    EXPECT_EQ(movimento().txtNome1->Text(), "SAIDA");
    EXPECT_EQ(movimento().DescricaoMovimento, "");
    EXPECT_EQ(movimento().TipoMovimento, "S");
    mdi->cmdSaida->raiseClick();
    EXPECT_EQ(valor("Select Count(*) From TipoMovimento").toLong(), 2);

    executa("Delete From TipoMovimento");
    mdi->GaranteTipoMovimento("E");
    EXPECT_EQ(valor("Select IDTIPOMOV From TipoMovimento Where MOVIMENTO = 'ABERTURA DE CAIXA'").toLong(), 1);
}

TEST_F(Movimento, AKeyPastTheSixteenBitRangeIsReported)
{
    executa("Delete From TipoMovimento");
    executa("Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (32767, 'TROCO')");
    boxes.answer(forms::vbOK, "(MovimentaCaixa)");
    mdi->mnuCxSaidaMov->raiseClick();
    EXPECT_FALSE(movimento().isLoaded());
    EXPECT_EQ(valor("Select Count(*) From TipoMovimento").toLong(), 1);
}

TEST_F(Movimento, ASupervisorAuthorisesWhenTheOwnerAsks)
{
    executa("Update CliDono Set GerenteMovimenta = 'S'");
    executa("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (20, 'caixa')");
    executa("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (21, 'gerente')");
    criaUsuario("CAIXA1", "abc", 20);
    criaUsuario("GER", "xyz", 21);
    struct Caso {
        QString login;
        QString senha;
        bool abre;
    };
    const Caso casos[] = {{"GER", "xyz", true}, {"CAIXA1", "abc", false}, {"", "", false}};
    boxes.acknowledgeOkBoxes();
    for (const Caso &c : casos) {
        movimento().Unload();
        const auto antes = boxes.boxes().size();
        autoriza(c.login, c.senha);
        mdi->mnuCxEntradaMov->raiseClick();
        EXPECT_EQ(cabecalho, "GERENTE, SUPERVISOR ou ADMINISTRADOR");
        EXPECT_EQ(gerenteAntes, "S");
        EXPECT_EQ(movimento().isLoaded(), c.abre) << c.login.toStdString();
        if (c.abre) {
            EXPECT_EQ(gUsuario, "-1");   // the logged-in user stays
        } else {
            EXPECT_EQ(boxes.boxes().back().text, "Operador não autorizado") << c.login.toStdString();
            EXPECT_GT(boxes.boxes().size(), antes);
        }
    }
}

// The movement asks a manager, a supervisor or an administrator: the box's
// heading names them, and its refusals point to them; a manager being there
// is somebody who may confirm.
namespace {

// The box shown as the program shows it (its refusals give the login box the
// focus), the login and password checked, closed by the operator when it refuses.
void digitaNaCaixa(forms::ScriptedBoxes &boxes, QString *cabecalho, const QString &login, const QString &senha)
{
    boxes.onModal<FrmUsuario>([cabecalho, login, senha](FrmUsuario *dialogo) {
        dialogo->Show();
        QApplication::setActiveWindow(dialogo);
        forms::activate(dialogo);
        *cabecalho = dialogo->lblOperador->Caption();
        dialogo->cbLogin->SetFocus();
        dialogo->cbLogin->setText(login);
        if (dialogo->ValidaUsuario()) {
            dialogo->TbSenha->setText(senha);
            dialogo->ValidaSenha();
        }
        if (dialogo->isLoaded())
            dialogo->Unload();
        return 1;
    });
}

} // namespace

TEST_F(Movimento, TheBoxNamesTheProfilesTheMovementAcceptsAndSoDoItsRefusals)
{
    executa("Update CliDono Set GerenteMovimenta = 'S'");
    const QStringList perfis{"GERENTE", "SUPERVISOR", "ADMINISTRADOR"};
    const QString nomes = QStringLiteral("GERENTE, SUPERVISOR ou ADMINISTRADOR");
    struct Caso {
        const char *situacao;
        QString login;
        QString esperado;
    };
    // Nobody of those profiles yet: the refusals say which may confirm and where such a user is made.
    const Caso semNinguem[] = {
        {"login mal digitado", "GERENET", " Usuário não cadastrado \r\n\r\n" + EntradaUsuario::textoSemSupervisor(perfis)},
        {"o login ADM", "ADM",
         EntradaUsuario::textoAdmNaoAutoriza(perfis) + "\r\n\r\n" + EntradaUsuario::textoSemSupervisor(perfis)},
    };
    boxes.acknowledgeOkBoxes();
    for (const Caso &c : semNinguem) {
        SCOPED_TRACE(c.situacao);
        const qsizetype antes = boxes.texts().size();
        digitaNaCaixa(boxes, &cabecalho, c.login, "x");
        mdi->mnuCxEntradaMov->raiseClick();
        EXPECT_EQ(cabecalho, nomes);
        EXPECT_EQ(boxes.texts().mid(antes), QStringList({c.esperado, "Operador não autorizado"}));
        EXPECT_TRUE(c.esperado.contains(nomes));
        EXPECT_FALSE(movimento().isLoaded());
    }
    // With a manager, a mistyped login is only that, and the manager authorises.
    executa("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (21, 'GERENTE')");
    criaUsuario("GER", "xyz", 21);
    const qsizetype antes = boxes.texts().size();
    digitaNaCaixa(boxes, &cabecalho, "GERENET", "x");
    mdi->mnuCxEntradaMov->raiseClick();
    digitaNaCaixa(boxes, &cabecalho, "ADM", "x");
    mdi->mnuCxEntradaMov->raiseClick();
    EXPECT_EQ(boxes.texts().mid(antes),
              QStringList({" Usuário não cadastrado ", "Operador não autorizado",
                           EntradaUsuario::textoAdmNaoAutoriza(perfis), "Operador não autorizado"}));
    digitaNaCaixa(boxes, &cabecalho, "GER", "xyz");
    mdi->mnuCxEntradaMov->raiseClick();
    EXPECT_TRUE(movimento().isLoaded());
    // The next asker of the box, the sales screen, names its own.
    auto &box = forms::Default<FrmUsuario>();
    EXPECT_EQ(box.perfisAceitos(), (QStringList{"SUPERVISOR", "ADMINISTRADOR"}));
}
