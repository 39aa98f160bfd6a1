#include "InicioTeste.h"

#include "main/access/LmAcesso.h"
#include "main/shell/FrmLogoQEL.h"
#include "main/shell/FrmMDI.h"

using namespace platform;
using namespace shell_teste;

namespace {

// The five menus hidden in the window's design.
const QStringList kOcultosNoDesenho = {"mnuConGraficoProduto", "mnuVenCadAtividade", "mnuVenAberturaComanda",
                                       "mnuVenAberturaHomemMulher", "mnuAdmBackup"};

class DireitosNoLogin : public Inicio {
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        escreveIni();
        executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
        executa("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (20, 'CAIXA')");
    }
    // The menus of the window that are hidden, by name.
    static QStringList menusOcultos(FrmMDI &mdi)
    {
        QStringList ocultos;
        for (forms::Control *c : mdi.Controls())
            if (dynamic_cast<forms::MenuItem *>(c) && !c->Visible())
                ocultos << c->Name();
        return ocultos;
    }
    static QStringList botoesOcultos(FrmMDI &mdi)
    {
        QStringList ocultos;
        for (forms::CommandButton *b : {mdi.cmdVendas.get(), mdi.cmdMontarProdutos.get(), mdi.cmdCliente.get(),
                                        mdi.cmdFechar.get(), mdi.cmdSaida.get(), mdi.cmdEntradaCaixa.get(),
                                        mdi.cmdSair.get()})
            if (!b->Visible())
                ocultos << b->Name();
        return ocultos;
    }
    static QStringList botoesOcultos(FrmLogoQEL &painel)
    {
        QStringList ocultos;
        for (forms::CommandButton *b :
             {painel.cmdcadclientes.get(), painel.cmdMontarProduto.get(), painel.cmdmesaResta.get(),
              painel.cmdComandaCodBarra.get(), painel.cmdDiskPizza.get(), painel.cmdMesa.get()})
            if (!b->Visible())
                ocultos << b->Name();
        return ocultos;
    }
};

} // namespace

TEST_F(DireitosNoLogin, AProfileSeesExactlyWhatItsRowsAllow)
{
    // Customers, a cash withdrawal, the tables and the whole reports branch denied.
    perfilCom(20, {"0101", "0302", "0110", "0800"});
    criaUsuario("MARIA", "flor", 20);
    entraComo("MARIA", "flor");
    FrmMDI &mdi = inicia();
    ASSERT_TRUE(gLoginEfetuado);
    EXPECT_EQ(gPerfil, "20");
    QStringList esperados = kOcultosNoDesenho + QStringList{"mnuCadCliente", "mnuMesa", "mnuCxSaidaMov", "mnuRel"};
    esperados.sort();
    QStringList ocultos = menusOcultos(mdi);
    ocultos.sort();
    EXPECT_EQ(ocultos, esperados);
    EXPECT_EQ(mdi.mnuCadCliente->Tag(), "R(0101)A(N)");
    EXPECT_EQ(mdi.mnuCadBanco->Tag(), "R(0106)A(S)");
    EXPECT_EQ(mdi.mnuAdmBackup->Tag(), "");
    EXPECT_EQ(mdi.mnuOpcao->Tag(), "");
    EXPECT_EQ(botoesOcultos(mdi), (QStringList{"cmdCliente", "cmdSaida"}));
    EXPECT_EQ(botoesOcultos(forms::Default<FrmLogoQEL>()), (QStringList{"cmdcadclientes", "cmdmesaResta"}));
}

TEST_F(DireitosNoLogin, AMenuWithoutARowIsHidden)
{
    direito(20, "0100", "S");
    direito(20, "0101", "S");
    criaUsuario("MARIA", "flor", 20);
    entraComo("MARIA", "flor");
    FrmMDI &mdi = inicia();
    EXPECT_TRUE(mdi.mnuCadastro->Visible());
    EXPECT_TRUE(mdi.mnuCadCliente->Visible());
    EXPECT_FALSE(mdi.mnuCadBanco->Visible());
    EXPECT_FALSE(mdi.mnuVendas->Visible());
    EXPECT_TRUE(mdi.mnuOpcao->Visible());
    EXPECT_TRUE(mdi.mnuSobre->Visible());
    EXPECT_TRUE(mdi.mnuSair->Visible());
    EXPECT_TRUE(mdi.cmdAbrirGaveta->Visible());
    EXPECT_TRUE(mdi.MJanelas->Visible());
}

TEST_F(DireitosNoLogin, TheBuiltInAdministratorSeesEverything)
{
    // Another profile's denials do not reach the built-in logins.
    perfilCom(20, {"0101", "0702", "0303", "0501", "0110"});
    entraComo("ADM", "vornik");
    FrmMDI &mdi = inicia();
    QStringList ocultos = menusOcultos(mdi);
    ocultos.sort();
    QStringList esperados = kOcultosNoDesenho;
    esperados.sort();
    EXPECT_EQ(ocultos, esperados);
    EXPECT_EQ(mdi.mnuCadCliente->Tag(), "R(0101)");
    EXPECT_TRUE(botoesOcultos(mdi).isEmpty());
    EXPECT_TRUE(botoesOcultos(forms::Default<FrmLogoQEL>()).isEmpty());
}

TEST_F(DireitosNoLogin, SuporteSeesEveryMenu)
{
    perfilCom(20, {"0101", "0702"});
    criaUsuario("SUPORTE", "tec", 20);
    entraComo("SUPORTE", "tec");
    FrmMDI &mdi = inicia();
    ASSERT_TRUE(gLoginEfetuado);
    QStringList ocultos = menusOcultos(mdi);
    ocultos.sort();
    QStringList esperados = kOcultosNoDesenho;
    esperados.sort();
    EXPECT_EQ(ocultos, esperados);
    EXPECT_TRUE(botoesOcultos(mdi).isEmpty());
}

TEST_F(DireitosNoLogin, TheToolBarMirrorsItsMenus)
{
    perfilCom(20, {"0101", "0501", "0702", "0302", "0303", "0301"});
    criaUsuario("MARIA", "flor", 20);
    entraComo("MARIA", "flor");
    FrmMDI &mdi = inicia();
    EXPECT_EQ(botoesOcultos(mdi),
              (QStringList{"cmdVendas", "cmdMontarProdutos", "cmdCliente", "cmdFechar", "cmdSaida", "cmdEntradaCaixa"}));
    EXPECT_EQ(botoesOcultos(forms::Default<FrmLogoQEL>()), (QStringList{"cmdcadclientes", "cmdMontarProduto"}));
}
