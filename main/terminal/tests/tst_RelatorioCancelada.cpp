// A day sold through the sales screen, one order cancelled unpaid and one
// cancelled after it was paid, then read back as the back office reads it: the
// sales movement query ("Vendas Recebida, Pendente, Cancelada") on the screen
// and printed, the open-orders list of cancelled orders, and the service the
// daily closing counts. A cancelled order owes nothing and shows as cancelled.
#include "common/Frm_Preview_Crystal.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "main/reports/FrmConConsultaMovimento.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/build/BuildPaths.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/Format.h"

namespace {

// Orders made as the cashier makes them.
class DiaDeVendas : public pagamento::Tela {
protected:
    // One order: its lines, what was paid in cash (nullptr: nothing), and
    // the program's own cancel, by the login given ("" the one that sold).
    void vendeDia(const std::vector<std::pair<QString, QString>> &linhas, const char *cobrado, bool cancela,
                  const QString &quemCancela = QString())
    {
        FrmVendaTerminal &t = abreVenda();
        for (const auto &[barra, quantidade] : linhas)
            vende(t, barra, quantidade);
        const QString chave = t.txtIdComanda->Text();
        chaves << chave;
        if (cobrado) {
            t.CmdReceber_Click();
            t.lblcxValorCobrado->setText(cobrado);
            t.lblcxValorCobrado_LostFocus();
            linha(t, 0, kDinheiro, cobrado);
            t.cmdImprimir_Click();
        }
        if (cancela) {
            t.txtIdComanda->setText(chave);
            recarrega(t);
            boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
            const QString vendeu = gUsuario;
            if (!quemCancela.isEmpty())
                gUsuario = quemCancela;
            t.cmdCancelar_Click();
            gUsuario = vendeu;
        }
        novaTela();
    }
    QStringList chaves; // the orders made, in order
};

class RelatorioCancelada : public DiaDeVendas {
protected:
    void SetUp() override
    {
        DiaDeVendas::SetUp();
        parametro(19, "S"); // the panel charges what is still owed: a part payment leaves the order open
        // A: 20,00 paid whole.
        vendeDia({{"790", "2"}}, "20,00", false);
        // B: 15,00 part-paid 4,00.
        vendeDia({{"790", "1"}, {"789", "2"}}, "4,00", false);
        // C: 10,00 left open unpaid.
        vendeDia({{"789", "4"}}, nullptr, false);
        // D: 25,00 cancelled unpaid.
        vendeDia({{"790", "2"}, {"789", "2"}}, nullptr, true);
        // E: 10,00 paid whole, then cancelled by the administrator.
        vendeDia({{"790", "1"}}, "10,00", true, "-1");
    }
    void TearDown() override
    {
        for (forms::Form *f : std::initializer_list<forms::Form *>{
                 &forms::Default<FrmConConsultaMovimento>(), &forms::Default<FrmVendaConsulta>(),
                 &forms::Default<Frm_Preview_Crystal>()})
            if (f->isLoaded())
                f->Unload();
        DiaDeVendas::TearDown();
    }
    static QString celula(forms::Spread &g, int col, int row)
    {
        g.setCol(col);
        g.setRow(row);
        return g.Text();
    }
    // Column col of the rows of the orders given, found by their keys (column colChave).
    static QStringList porPedido(forms::Spread &g, int colChave, int col, const QStringList &pedidos)
    {
        QStringList l;
        for (const QString &p : pedidos)
            for (int r = 1; r <= g.MaxRows() && !celula(g, colChave, r).isEmpty(); ++r)
                if (celula(g, colChave, r) == p)
                    l << celula(g, col, r);
        return l;
    }
    FrmConConsultaMovimento &movimento()
    {
        auto &m = forms::Default<FrmConConsultaMovimento>();
        m.Show();
        // Every date: the orders carry the period's opening.
        m.txtDataDe->setText(QString());
        m.txtDataAte->setText(QString());
        return m;
    }
};

} // namespace

TEST_F(RelatorioCancelada, TheDayWithCancelledOrdersAddsUpAsTheCashierCountsIt)
{
    ASSERT_EQ(chaves.size(), 5);
    const QString a = chaves[0], b = chaves[1], c = chaves[2], d = chaves[3], e = chaves[4];
    // What the screen left: both cancelled orders are marked so, nothing of them is paid.
    EXPECT_EQ(valor("Select List(Cancelado || ' ' || Status || ' ' || Total || ' ' || Coalesce(TotalPago, 0), '|') "
                    "From (Select * From Comanda Order By idComanda)"),
              "N F 20.00 20.00|N P 15.00 4.00|N P 10.00 0.00|S P 25.00 0.00|S F 10.00 0.00");

    auto &m = movimento();
    auto &g = *m.GrdComanda;
    const struct {
        const char *nome;
        forms::Ref<forms::OptionButton> FrmConConsultaMovimento::*opcao;
        bool pendentes;
        QStringList pedidos, status, pendente;
        const char *comanda, *recebido, *devido;
    } casos[] = {
        // Every order listed, the cancelled ones marked and left out of the
        // totals: 20 + 15 + 10; received 20 + 4; owed 11 + 10.
        {"Todas Venda", &FrmConConsultaMovimento::optTodasVenda, false, {a, b, c, d, e},
         {"Pedido", "Pedido", "Pedido", "Cancelada", "Cancelada"}, {"0,00", "11,00", "10,00", "0,00", "0,00"},
         "45,00", "24,00", "21,00"},
        {"Todas Venda, Total Pendentes", &FrmConConsultaMovimento::optTodasVenda, true, {b, c}, {"Pedido", "Pedido"},
         {"11,00", "10,00"}, "25,00", "4,00", "21,00"},
        {"Vendas Concluída", &FrmConConsultaMovimento::optVenda, false, {a, b, c}, {"Pedido", "Pedido", "Pedido"},
         {"0,00", "11,00", "10,00"}, "45,00", "24,00", "21,00"},
        {"Pedido Cancelada", &FrmConConsultaMovimento::optCancelada, false, {d, e}, {"Cancelada", "Cancelada"},
         {"0,00", "0,00"}, "35,00", "0,00", "0,00"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        (m.*k.opcao)->setValue(true);
        m.optConsultar[k.pendentes ? 1 : 0]->setValue(true);
        forms::click(m.cmdExibir);
        // The orders share their opening instant: their order in the list is not asked.
        QStringList listados, esperados = k.pedidos;
        for (int r = 1; !celula(g, 13, r).isEmpty(); ++r)
            listados << celula(g, 13, r);
        listados.sort();
        esperados.sort();
        EXPECT_EQ(listados, esperados);
        EXPECT_EQ(porPedido(g, 13, 9, k.pedidos), k.status);
        EXPECT_EQ(porPedido(g, 13, 7, k.pedidos), k.pendente);
        // "Gerente Cancelou": who cancelled each cancelled order, the administrator by its login.
        const QStringList canceladores = porPedido(g, 13, 14, k.pedidos);
        for (int i = 0; i < k.pedidos.size(); ++i)
            EXPECT_EQ(canceladores.value(i), k.pedidos[i] == d ? "ANA" : k.pedidos[i] == e ? "ADM" : "") << i;
        EXPECT_EQ(m.lblTotalCom->Caption(), k.comanda);
        EXPECT_EQ(m.lblTotalRec->Caption(), k.recebido);
        EXPECT_EQ(m.lblTotalDeb->Caption(), k.devido);
    }
    EXPECT_TRUE(boxes.texts().filter("Erro").isEmpty()) << boxes.texts().join('\n').toStdString();

    // Printed, all sales: each order owes what the list shows, and the total is the same 21,00.
    m.optTodasVenda->setValue(true);
    const QString programa = vb::App::Path();
    vb::App::setPath(platform::build::binDir()); // where the report definitions are
    forms::click(m.cmdImprimir);
    vb::App::setPath(programa);
    auto &preview = forms::Default<Frm_Preview_Crystal>();
    ASSERT_TRUE(preview.Visible());
    const platform::report::ReportData &dados = preview.Report->data();
    const int chave = dados.fieldIndex("idChave"), debito = dados.fieldIndex("TotalDebito");
    ASSERT_GE(chave, 0);
    ASSERT_GE(debito, 0);
    QStringList impressos;
    vb::Decimal soma;
    for (const auto &linha : dados.rows) {
        impressos << linha[size_t(chave)].text() + "=" + vb::Format(linha[size_t(debito)], "0.00");
        soma += linha[size_t(debito)].toDecimal();
    }
    impressos.sort();
    QStringList esperados{a + "=0,00", b + "=11,00", c + "=10,00", d + "=0,00", e + "=0,00"};
    esperados.sort();
    EXPECT_EQ(impressos, esperados);
    EXPECT_EQ(vb::Format(vb::Variant(soma), "#,###,###,##0.00"), "21,00");
    preview.Unload();

    // The open-orders list of cancelled orders: what they were, nothing owed.
    auto &lista = forms::Default<FrmVendaConsulta>();
    lista.Show();
    lista.txtDataDe->setText(QString());
    lista.txtDataAte->setText(QString());
    lista.optPago[0]->setValue(true);
    for (int i = 0; i < lista.cboStatus->ListCount(); ++i)
        if (lista.cboStatus->List(i) == "Cancelado")
            lista.cboStatus->setListIndex(i);
    lista.cmdExibir_Click();
    auto &l = *lista.GrdComanda;
    // Column 4 the order's total, 6 what it owes, 14 its key.
    QStringList cancelados;
    for (int r = 1; !celula(l, 14, r).isEmpty(); ++r)
        cancelados << celula(l, 4, r) + "/" + celula(l, 6, r);
    EXPECT_EQ(cancelados.size(), 2);
    EXPECT_TRUE(cancelados.contains("25,00/0,00")) << cancelados.join(' ').toStdString();
    EXPECT_TRUE(cancelados.contains("10,00/0,00")) << cancelados.join(' ').toStdString();
}

namespace {

// Two table sales with the 10 % service, both paid, the second cancelled.
class ServicoCancelado : public DiaDeVendas {
protected:
    void TearDown() override
    {
        forms::Default<frmcaixaFechamento>().Unload();
        DiaDeVendas::TearDown();
    }
};

} // namespace

TEST_F(ServicoCancelado, TheClosingCountsTheServiceOfTheOrdersNotCancelled)
{
    executa("Update CliDono Set QuantCaixa = 1, PorcGarcom = 10");
    parametro(9, "S");
    cliDono2("CalcularPorcGarcom", "S");
    vendeDia({{"790", "5"}}, "55,00", false); // 50,00 and 5,00 of service
    vendeDia({{"790", "2"}}, "22,00", true);  // 20,00 and 2,00 of service, given back
    EXPECT_EQ(valor("Select List(Cancelado || ' ' || ValorGarcom, '|') From (Select * From Comanda Order By "
                    "idComanda)"),
              "N 5.00|S 2.00");
    frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
    f.Show();
    // In 55 + 22, out the 22 given back; the service only of the order that stands.
    EXPECT_EQ(f.lblEntrada->Caption(), "77,00");
    EXPECT_EQ(f.lblSaida->Caption(), "22,00");
    EXPECT_EQ(f.lblValorServico->Caption(), "5,00");
}
