// A button that opens the screen of another menu goes with that menu's right,
// as the menu does: a profile denied the menu opens its screen from no
// button, and is told so; a profile that sees the menu opens it.
#include "InicioTeste.h"

#include "main/finance/FrmContasPagRec.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "main/shell/FrmMDI.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"
#include "main/terminal/FrmVendaTerminal.h"

using namespace platform;
using namespace shell_teste;

namespace {

const QString kSemFinanceiroReceber =
    QStringLiteral("Acesso Negado: o perfil deste usuário não tem acesso ao Menu Financeiro / Contas a Receber.");
const QString kSemVendas = QStringLiteral("Acesso Negado: o perfil deste usuário não tem acesso ao Menu Vendas / "
                                          "Venda por Terminal e Receber Vendas Caixa.");
const QString kSemNotaEntrada = QStringLiteral("Acesso Negado: o perfil deste usuário não tem acesso ao Menu "
                                               "Estoque / Movimentação de Estoque / Notas de Entrada de Produtos.");
const QString kSemMontarProduto =
    QStringLiteral("Acesso Negado: o perfil deste usuário não tem acesso ao Menu Estoque / Montar Produto para Venda.");

class BotoesDeOutrosMenus : public Inicio {
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        escreveIni();
        for (const char *sql : {
                 "Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')",
                 "Update CliDono Set CaixaDiario = 'N'",
                 "Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, current_date, "
                 "current_timestamp)",
                 "Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')",
                 // The stock entry note 501 that an account may name.
                 "Insert Into EstoqueMov (idMovimento, Tipo, BaixaMovimento) Values (501, 'E', 'N')",
             })
            executa(sql);
    }
    // A user of a profile of its own, every menu seen but those denied, logged in.
    FrmMDI &entraSem(const QStringList &negados)
    {
        executa(QString("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (%1, 'P%1')").arg(m_perfil));
        perfilCom(m_perfil, negados);
        const QString login = "USU" + QString::number(m_perfil);
        criaUsuario(login, "flor", m_perfil);
        entraComo(login, "flor");
        FrmMDI &mdi = inicia();
        ++m_perfil;
        return mdi;
    }
    // A new entry note, shown, to a login whose profile is denied the menus
    // given; none when the login or the note did not come up.
    FrmMovimentaEstoqueEntra *notaDeEntradaSem(const QStringList &negados)
    {
        entraSem(negados);
        if (!gLoginEfetuado)
            return nullptr;
        auto &nota = forms::Default<FrmMovimentaEstoqueEntra>();
        nota.TipoMovimento = "E";
        nota.setTipo("N");
        nota.Show();
        return visivel(nota) ? &nota : nullptr;
    }
    void sai()
    {
        forms::destroyDefaultInstances();
        gLoginEfetuado = false;
    }
    int m_perfil = 40;
};

QStringList ids(const char *prefixo)
{
    QStringList lista;
    for (const LmAcesso::MenuAcesso &m : LmAcesso::MenusComAcesso())
        if (QString(m.id).startsWith(prefixo))
            lista << m.id;
    return lista;
}

} // namespace

// The sales screen's "Contas a Receber": the account screen opens only for a
// profile that sees Financeiro > Contas a Receber.
TEST_F(BotoesDeOutrosMenus, TheSalesScreensAccountButtonGoesWithTheFinanceMenu)
{
    struct Caso {
        const char *nome;
        QStringList negados;
        bool abre;
    };
    const Caso casos[] = {
        {"every finance menu denied", ids("06"), false},
        {"the Financeiro menu denied", {"0600"}, false},
        {"Contas a Receber denied", {"0602"}, false},
        {"Contas a Pagar denied", {"0601"}, true},
        {"nothing denied", {}, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        FrmMDI &mdi = entraSem(k.negados);
        ASSERT_TRUE(gLoginEfetuado) << boxes.texts().join('\n').toStdString();
        mdi.cmdVendas->raiseClick();
        auto &tela = forms::Default<FrmVendaTerminal>();
        ASSERT_TRUE(visivel(tela));
        // An order's id on the screen (the button reads it as a number).
        tela.txtIdComanda->setText("0");
        const auto antes = boxes.texts().size();
        if (k.abre)
            boxes.answer(forms::vbYes, "Confirme Lançamentos");
        else
            boxes.answer(forms::vbOK, kSemFinanceiroReceber);
        tela.cmdCheque_Click();
        EXPECT_EQ(boxes.texts().size(), antes + 1);
        EXPECT_EQ(visivel(forms::Default<FrmContasPagRec>()), k.abre);
        sai();
    }
}

// The account screen's "Abre pedido" and "Abrir Nota": the sales screen and
// the entry note open only for a profile that sees their menus.
TEST_F(BotoesDeOutrosMenus, TheAccountScreensButtonsGoWithTheSalesAndStockMenus)
{
    struct Caso {
        const char *nome;
        QStringList negados;
        const char *legenda;
        QString recusa;
    };
    const Caso casos[] = {
        {"every sales menu denied", ids("07"), "Abre pedido", kSemVendas},
        {"the sales item denied", {"0702"}, "Abre pedido", kSemVendas},
        {"the stock menu denied", {"0500"}, "Abre pedido", QString()},
        {"the entry notes denied", {"0503"}, "Abrir Nota", kSemNotaEntrada},
        {"the sales menu denied", {"0700"}, "Abrir Nota", QString()},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        entraSem(k.negados);
        ASSERT_TRUE(gLoginEfetuado) << boxes.texts().join('\n').toStdString();
        auto &conta = forms::Default<FrmContasPagRec>();
        conta.PagarReceber = "R";
        conta.setTipo("N");
        conta.Show();
        ASSERT_TRUE(visivel(conta));
        // The order or note of the account, as loading an account of one shows it.
        conta.txtidComanda->setText("501");
        conta.cmdComanda->setCaption(k.legenda);
        const auto antes = boxes.texts().size();
        boxes.acknowledgeOkBoxes();
        conta.cmdComanda_Click();
        boxes.acknowledgeOkBoxes(false);
        const bool recusou = !k.recusa.isEmpty();
        EXPECT_EQ(boxes.texts().mid(int(antes)).contains(k.recusa), recusou) << boxes.texts().join('\n').toStdString();
        const bool abriu = QString(k.legenda) == "Abrir Nota" ? visivel(forms::Default<FrmMovimentaEstoqueEntra>())
                                                              : visivel(forms::Default<FrmVendaTerminal>());
        EXPECT_EQ(abriu, !recusou);
        sai();
    }
}

// The entry note's "Produto" opens the product registry only for a profile
// that sees Estoque > Montar Produto para Venda.
TEST_F(BotoesDeOutrosMenus, TheEntryNotesProductLabelGoesWithTheProductMenu)
{
    for (const bool negado : {true, false}) {
        SCOPED_TRACE(negado ? "denied" : "seen");
        FrmMovimentaEstoqueEntra *aberta = notaDeEntradaSem(negado ? QStringList{"0501"} : QStringList{});
        ASSERT_TRUE(aberta) << boxes.texts().join('\n').toStdString();
        auto &nota = *aberta;
        const auto antes = boxes.texts().size();
        if (negado)
            boxes.answer(forms::vbOK, kSemMontarProduto);
        nota.lblAlterarProduto_Click();
        EXPECT_EQ(boxes.texts().size(), antes + (negado ? 1 : 0)) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(visivel(forms::Default<FrmCadProdutoVenda>()), !negado);
        sai();
    }
}

// The entry note that generates its account opens accounts payable as it
// closes only for a profile that sees Financeiro > Contas a Pagar.
TEST_F(BotoesDeOutrosMenus, TheEntryNotesAccountsPayableGoesWithTheFinanceMenu)
{
    const QString recusa =
        QStringLiteral("Acesso Negado: o perfil deste usuário não tem acesso ao Menu Financeiro / Contas a Pagar.");
    for (const bool negado : {true, false}) {
        SCOPED_TRACE(negado ? "denied" : "seen");
        FrmMovimentaEstoqueEntra *aberta = notaDeEntradaSem(negado ? QStringList{"0601"} : QStringList{});
        ASSERT_TRUE(aberta) << boxes.texts().join('\n').toStdString();
        auto &nota = *aberta;
        nota.chkGeraConta->setValue(1);
        const auto antes = boxes.texts().size();
        if (negado)
            boxes.answer(forms::vbOK, recusa);
        else
            boxes.answer(forms::vbYes, "Abrir a tela de Contas a Pagar");
        nota.Unload();
        EXPECT_EQ(boxes.texts().size(), antes + 1) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(visivel(forms::Default<FrmContasPagRec>()), !negado);
        sai();
    }
}
