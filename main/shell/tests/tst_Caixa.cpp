#include "InicioTeste.h"

#include "main/access/FrmUsuario.h"
#include "main/cash/FrmCadMovCaixa.h"
#include "main/shell/FrmMDI.h"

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
        EXPECT_EQ(cabecalho, "GERENTE, SUPERV. ou ADM");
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
