// The close charges what the order stores: a line still in the item fields
// when the panel opens, a close refused because the order changed meanwhile
// (and the screen it leaves), and a quantity that rounds to nothing. Driven by
// the sales screen's own keys and handlers.
#include "main/terminal/tests/Pagamento.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

namespace {

const QString kNaoGravada =
    "Há um produto digitado e não gravado: confirme-o (Enter) ou limpe-o (Alt+O) antes de receber";

class Cobranca : public pagamento::Tela {
protected:
    void SetUp() override
    {
        Tela::SetUp();
        executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (14, 'KG', 'S', 'N')");
        executa("Insert Into Produto (idProduto, Descricao) Values (3, 'QUEIJO')");
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
                "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (3, 3, '174', 40, 20, 10, 1, 14, '1', "
                "'N', 'N')");
    }
    // Two lines sold (CAFE 2,50 and PO 10,00: 12,50), the focus back in the product box.
    FrmVendaTerminal &duasLinhas()
    {
        FrmVendaTerminal &t = abreVenda();
        vende(t, "789", "1");
        vende(t, "790", "1");
        EXPECT_EQ(t.lblTotal->Caption(), "12,50");
        return t;
    }
    // A product and its quantity typed as the cashier does, not confirmed.
    static void digita(const QString &barra, const QString &quantidade)
    {
        forms::type(barra);
        forms::press(Qt::Key_Return);
        forms::processPosted();
        forms::type(quantidade);
    }
    static QString foco()
    {
        forms::Control *c = forms::Screen::ActiveControl();
        return c ? c->Name() : QString();
    }
    static int linhas() { return valor("Select Count(*) From ComandaMovimentoDia").toInt(); }
    // Status, paid and the stored lines' sum of the order.
    static QString pedido(const QString &chave)
    {
        return valor("Select Status || ' ' || Coalesce(TotalPago, 0) || ' ' || (Select Coalesce(Sum(SubTotal), 0) "
                     "From ComandaMovimentoDia M Where M.idComanda = C.idComanda And Normal = 'N' And (Extorno = 'N' "
                     "Or Extorno Is Null)) From Comanda C Where idComanda = " +
                     chave);
    }
    // How many times the text was shown since the case began.
    int contaMensagem(const QString &texto) const { return int(mensagens().mid(m_inicio).count(texto)); }
    void novoCaso() { m_inicio = int(mensagens().size()); }
    int m_inicio = 0;
};

} // namespace

TEST_F(Cobranca, ALineTypedWhenThePanelOpensIsStoredAndCharged)
{
    const struct {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> abre;
    } casos[] = {
        {"F9", [](FrmVendaTerminal &) { forms::press(Qt::Key_F9); }},
        {"mouse", [](FrmVendaTerminal &t) { forms::click(t.CmdReceber); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = duasLinhas();
        const QString chave = t.txtIdComanda->Text();
        digita("790", "1");
        ASSERT_EQ(foco(), "txtQuantidade");
        c.abre(t);
        forms::processPosted();
        ASSERT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(linhas(), 3);
        EXPECT_EQ(t.lblcxValorCobrado->Text(), "22,50");
        EXPECT_EQ(t.lblcxTotalRec->Caption(), "22,50");
        pagaComF8(t);
        EXPECT_EQ(pedido(chave), "F 22.50 22.50");
        EXPECT_EQ(valor("Select '' || Sum(ValorPagto) From CaixaPagDet"), "22.50");
        EXPECT_EQ(linhas(), 3);
        executa("Delete From CaixaPagDet");
        executa("Delete From ComandaMovimentoDia");
        novaTela();
    }
}

TEST_F(Cobranca, ALineThatCannotBeStoredKeepsThePanelClosedUntilItIsCleared)
{
    FrmVendaTerminal &t = duasLinhas();
    const QString chave = t.txtIdComanda->Text();
    executa("Create Exception ExFalha 'falha'");
    executa("Create Trigger TrFalha For ComandaMovimentoDia Before Insert Position 9 As Begin Exception ExFalha; End");
    digita("790", "1");
    forms::press(Qt::Key_F9);
    forms::processPosted();
    EXPECT_FALSE(t.pnlFechar->Visible());
    EXPECT_EQ(contaMensagem(kNaoGravada), 1);
    EXPECT_EQ(foco(), "txtQuantidade");
    EXPECT_EQ(linhas(), 2);
    // Still refused while the line stays in the fields, whatever opens the panel.
    forms::click(t.CmdReceber);
    forms::processPosted();
    EXPECT_FALSE(t.pnlFechar->Visible());
    EXPECT_EQ(contaMensagem(kNaoGravada), 2);
    executa("Drop Trigger TrFalha");
    executa("Drop Exception ExFalha");
    // Cleared (Alt+O), the panel opens on what is stored.
    forms::press(Qt::Key_O, Qt::AltModifier);
    forms::processPosted();
    EXPECT_EQ(t.txtCodigo4->Text(), "");
    forms::press(Qt::Key_F9);
    forms::processPosted();
    ASSERT_TRUE(t.pnlFechar->Visible());
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "12,50");
    pagaComF8(t);
    EXPECT_EQ(pedido(chave), "F 12.50 12.50");
    EXPECT_EQ(linhas(), 2);
}

TEST_F(Cobranca, ARefusedCloseShowsTheStoredOrderAndWritesNothingUntilTheCashierActs)
{
    parametro(19, "S");
    segundoCaixa();
    // %1: the order's number.
    const QString alterada = "A Comanda %1 foi alterada em outro terminal, confira o novo Total R$ 22,50";
    const QString cancelada = "A Comanda %1 foi cancelada em outro terminal, não pode ser recebida";
    const QString fechada = "Comanda %1 já está Fechada, não pode ser recebida novamente";
    const struct {
        const char *nome;
        // What happens to the order while the panel is open.
        std::function<void(FrmVendaTerminal &, const QString &)> entretanto;
        QString recusa;
        const char *totalMostrado;
        // The order after the cashier opened the panel again and confirmed what it charged.
        const char *depois;
        int linhasDepois;
    } casos[] = {
        {"a line added on another register",
         [](FrmVendaTerminal &, const QString &chave) {
             naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                          [](FrmVendaTerminal &o) { vende(o, "790", "1"); });
         },
         alterada, "22,50", "F 22.50 22.50", 3},
        {"a line written by this screen while the panel is open",
         [](FrmVendaTerminal &t, const QString &) { vende(t, "790", "1"); }, alterada, "22,50", "F 22.50 22.50", 3},
        {"cancelled on another register",
         [this](FrmVendaTerminal &, const QString &chave) {
             naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                          [this](FrmVendaTerminal &o) {
                              boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
                              tecla(o, Qt::Key_F2);
                          });
         },
         cancelada, "0,00", "P 0.00 0.00", 2},
        {"closed on another register",
         [this](FrmVendaTerminal &, const QString &chave) {
             naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                          [this](FrmVendaTerminal &o) { pagaTudo(o); });
         },
         fechada, "12,50", "F 12.50 12.50", 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        novoCaso();
        FrmVendaTerminal &t = duasLinhas();
        const QString chave = t.txtIdComanda->Text();
        forms::press(Qt::Key_F9);
        forms::processPosted();
        ASSERT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(t.lblcxValorCobrado->Text(), "12,50");
        c.entretanto(t, chave);
        // What the other register wrote; this one's refused close adds nothing.
        const QString baixas = valor("Select Count(*) From BaixaReceber");
        const QString caixas = valor("Select Count(*) From Caixa");
        pagaComF8(t);
        EXPECT_EQ(contaMensagem(c.recusa.arg(t.txtComandaDia->Caption())), 1);
        // The order as stored, the item fields empty, the focus ready for a new product.
        EXPECT_FALSE(t.pnlFechar->Visible());
        EXPECT_EQ(t.lblTotal->Caption(), c.totalMostrado);
        for (forms::TextBox *campo :
             {t.txtProcura4.get(), t.txtCodigo4.get(), t.txtQuantidade.get(), t.txtidItemComanda.get()})
            EXPECT_EQ(campo->Text(), "") << campo->Name().toStdString();
        EXPECT_EQ(t.EstadoItem, "N");
        EXPECT_EQ(foco(), "txtProcura4");
        EXPECT_EQ(valor("Select Count(*) From BaixaReceber"), baixas);
        EXPECT_EQ(valor("Select Count(*) From Caixa"), caixas);
        // Leaving the product box writes nothing.
        forms::press(Qt::Key_Tab);
        forms::processPosted();
        EXPECT_EQ(linhas(), c.linhasDepois);
        // The cashier opens the panel again and confirms what it charges; a
        // cancelled order's receive button is disabled, and its panel opened
        // all the same does not close it.
        forms::click(t.CmdReceber);
        forms::processPosted();
        EXPECT_EQ(t.pnlFechar->Visible(), c.recusa != cancelada);
        if (!t.pnlFechar->Visible())
            t.CmdReceber_Click();
        linha(t, 0, kDinheiro, t.lblcxValorCobrado->Text());
        t.cmdImprimir_Click();
        EXPECT_EQ(pedido(chave), c.depois);
        EXPECT_EQ(linhas(), c.linhasDepois);
        if (c.recusa != alterada) {
            // Refused again, and nothing paid.
            EXPECT_EQ(valor("Select Count(*) From BaixaReceber"), baixas);
            EXPECT_EQ(valor("Select Cancelado From Comanda Where idComanda = " + chave),
                      c.recusa == cancelada ? "S" : "N");
        }
        for (const char *tabela : {"CaixaPagDet", "Caixa", "BaixaReceberPagDet", "BaixaReceber", "ComandaMovimentoDia"})
            executa(QString("Delete From ") + tabela);
        novaTela();
    }
}

TEST_F(Cobranca, AQuantityThatRoundsToNothingIsRefusedAsZero)
{
    const struct {
        const char *digitada;
        bool grava;
    } casos[] = {{"0", false}, {"0,0001", false}, {"0,0004", false}, {"0,001", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitada);
        novoCaso();
        FrmVendaTerminal &t = abreVenda();
        vende(t, "789", "1");
        digita("174", c.digitada);
        forms::press(Qt::Key_Return);
        forms::processPosted();
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idItemProduto = 3"), c.grava ? "1" : "0");
        if (c.grava) {
            EXPECT_EQ(valor("Select '' || Quantidade From ComandaMovimentoDia Where idItemProduto = 3"), "0.001");
        } else {
            // The line stays in the fields: the panel waits for it.
            EXPECT_EQ(t.txtCodigo4->Text(), "3");
            forms::press(Qt::Key_F9);
            forms::processPosted();
            EXPECT_FALSE(t.pnlFechar->Visible());
            EXPECT_EQ(contaMensagem(kNaoGravada), 1);
        }
        executa("Delete From ComandaMovimentoDia");
        novaTela();
    }
}
