// What an order owes to its end, with two registers as the cashiers work
// them: a line reversed on a paid order with a discount or with its service,
// F2 on an order and on a quote, and the receipts of a part payment and of an
// order joined with one part-paid at the other register.
#include "common/Tarvo.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "main/receipts/Recibos.h"
#include "main/reports/FrmConConsultaMovimento.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/forms/testing/FormDriver.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class DevidoAoFim : public pagamento::Tela {
protected:
    // Two registers and a CAFE of 3,00 (item 27, bar code 300).
    void doisCaixasComCafe()
    {
        produto(27, "CAFE", "300", 3, 1, "N");
        executa("Update CliDono Set QuantCaixa = 2");
    }
    // An order of 55,00 (4600, 600 and a CAFE) with the service ticked, its
    // panel open.
    FrmVendaTerminal &pedidoComServicoNoPainel()
    {
        FrmVendaTerminal &t = abreVenda();
        for (const char *barra : {"4600", "600", "300"})
            vende(t, barra, "1");
        forms::click(t.cmdGarcom);
        f9();
        return t;
    }
    void SetUp() override
    {
        Tela::SetUp();
        segundoCaixa();
        // The panel charges what is still owed: a part payment leaves the order open.
        parametro(19, "S");
        parametro(9, "S");
        executa("Update CliDono Set PorcGarcom = 10");
        produto(21, "FILE", "3780", 37.8, 15, "N");
        produto(22, "SUCO", "2450", 24.5, 8, "N");
        produto(24, "AGUA", "1750", 17.5, 5, "N");
        produto(25, "PRATO", "4600", 46, 20, "N");
        produto(26, "DRINK", "600", 6, 2, "N");
    }
    void TearDown() override
    {
        for (forms::Form *f : std::initializer_list<forms::Form *>{&forms::Default<FrmConConsultaMovimento>(),
                                                                   &forms::Default<FrmVendaConsulta>(),
                                                                   &forms::Default<frmcaixaFechamento>()})
            if (f->isLoaded())
                f->Unload();
        gCaixa = 1;
        Tela::TearDown();
    }

    static void f9()
    {
        forms::press(Qt::Key_F9);
        forms::processPosted();
    }
    // The amount typed into "Valor Recebido" and left with Tab: a part payment.
    static void recebido(FrmVendaTerminal &t, const QString &quantia)
    {
        t.lblcxValorCobrado->SetFocus();
        forms::type(quantia);
        forms::press(Qt::Key_Tab);
        forms::processPosted();
    }
    static void desconto(FrmVendaTerminal &t, const QString &quantia)
    {
        t.txtcxValorDesconto->SetFocus();
        forms::type(quantia);
        forms::press(Qt::Key_Tab);
        forms::processPosted();
    }
    // The amount on line 0 of the panel in the payment type given, and F8.
    // An order of 37,80 with the service ticked, part-paid with quantia on
    // register 1, whose screen is then closed; its key.
    QString parteComServico(const QString &quantia)
    {
        FrmVendaTerminal &t = abreVenda();
        vende(t, "3780", "1");
        const QString chave = t.txtIdComanda->Text();
        forms::click(t.cmdGarcom);
        f9();
        recebido(t, quantia);
        pagaComF8(t, quantia);
        novaTela();
        return chave;
    }
    static void pagaComF8(FrmVendaTerminal &t, const QString &quantia, int tipo = kDinheiro)
    {
        linha(t, 0, tipo, quantia);
        forms::press(Qt::Key_F8);
        forms::processPosted();
    }
    static QString painel(FrmVendaTerminal &t)
    {
        return t.lblDebito->Caption() + " " + t.lblcxValorCobrado->Text() + " " + t.lblcxTotalRec->Caption();
    }
    // Reverses the grid's line of the product given with F7, answering Yes.
    void extorna(FrmVendaTerminal &t, const QString &produto)
    {
        selecionaProduto(t, produto);
        ASSERT_EQ(t.lblProduto4->Caption().trimmed(), produto);
        boxes.answer(forms::vbYes, "Extorna produto");
        forms::press(Qt::Key_F7);
        forms::processPosted();
    }
    // Register 2 opens the order by its key, as its list of the day's orders does.
    void caixa2(const QString &chave, const std::function<void(FrmVendaTerminal &)> &faz)
    {
        naOutraCaixa(
            [&](FrmVendaTerminal &outra) {
                abreNaOutraTela(outra, chave);
                ASSERT_EQ(outra.txtIdComanda->Text(), chave);
            },
            faz);
    }
    // Status, Total, TotalPago, TotalDesconto and VALORGARCOM stored.
    static QString pedido(const QString &chave)
    {
        return valor("Select Status || ' ' || Total || ' ' || Coalesce(TotalPago, 0) || ' ' || "
                     "Coalesce(TotalDesconto, 0) || ' ' || Coalesce(ValorGarcom, 0) From Comanda Where idComanda = " +
                     chave);
    }
    // What the order owes as stored: its total less its discount and what was paid.
    static QString deve(const QString &chave)
    {
        return valor("Select '' || (Total - Coalesce(TotalDesconto, 0) - Coalesce(TotalPago, 0)) From Comanda Where "
                     "idComanda = " +
                     chave);
    }
    // The service the order keeps by its settlements (those that charged it
    // less those of the reversals that gave it back), and by the drawers'
    // rows (the payments' cash rows less the reversals' cash-out rows, of
    // every order: each case starts with empty drawers).
    static QString servico(const QString &chave)
    {
        return valor("Select '' || (Select Sum(ValorGarcom) From BaixaReceber Where idComanda = " + chave +
                     ") || ' ' || ((Select Sum(C.ValorGarcom) From BaixaReceber B Join Caixa C On C.idBaixa = "
                     "B.idBaixa Where C.TipoMovimento = 'E' And B.idComanda = " +
                     chave +
                     ") - (Select Coalesce(Sum(ValorGarcom), 0) From Caixa Where TipoMovimento = 'S' And idBaixa Is "
                     "Null)) From rdb$database");
    }
    // The reversals paid out of register 2's drawer, type 100.
    static QString devolvido()
    {
        return valor("Select Coalesce(List(C.ValorCobrado || '/' || D.ValorPagto), '-') From Caixa C Join CaixaPagDet "
                     "D On D.idCaixa = C.idCaixa Where C.TipoMovimento = 'S' And D.TipoPagamento = 100 And C.Caixa = "
                     "2");
    }
    static QString celulaDe(forms::Spread &g, int col, int row)
    {
        g.setCol(col);
        g.setRow(row);
        return g.Text();
    }
    // Column col of the order's row, found by its key in column colChave.
    static QString naLinhaDe(forms::Spread &g, int colChave, int col, const QString &chave)
    {
        for (int r = 1; r <= g.MaxRows() && !celulaDe(g, colChave, r).isEmpty(); ++r)
            if (celulaDe(g, colChave, r) == chave)
                return celulaDe(g, col, r);
        return QStringLiteral("(not listed)");
    }
    // A receipt line: the label and the amount, in the receipt's columns.
    static QString valorNoRecibo(const QString &rotulo, const QString &quantia)
    {
        return rotulo.leftJustified(14) + quantia.rightJustified(12);
    }
    // The 40-column receipts written as the close writes them, each kept.
    void recibosReais()
    {
        executa("Update CliDono Set ImprimeRecibo = 'S'");
        impressao_venda::rotinas().reciboNaoFiscal =
            [this](double id, double cobrado, const QString &tabela, const QString &modo, const QString &servico,
                   double troco, const std::array<Tarvo::PagamentoRecibo, 5> &p, qint16 n, const QString &previsao,
                   QString &pessoas, const QString &valorPessoa, const QString &ultima, const QString &cozinha) {
                const bool certo = Tarvo::GeraReciboNaoFiscal(id, cobrado, tabela, modo, servico, troco, p, n, previsao,
                                                              pessoas, valorPessoa, ultima, cozinha);
                QFile f(recibo());
                if (f.open(QIODevice::ReadOnly))
                    recibos << QString::fromLatin1(f.readAll());
                return certo;
            };
    }
    QStringList recibos;

    // The boxes shown since the count given, F7's own question left out.
    QStringList avisos(int antes) const
    {
        QStringList m = mensagens().mid(antes);
        m.removeAll(QStringLiteral("Extorna produto"));
        return m;
    }

    // A register closes its night at the hour given: the service its report
    // prints ("" none).
    QString fechaNoite(const QString &hora, int registro = 1)
    {
        if (tela().isLoaded())
            forms::click(tela().cmdSair);
        fechaPelaTela(registro, hora);
        QFile relatorio(platform::vb::App::resolve("reci\\CaixaFecha.txt"));
        EXPECT_TRUE(relatorio.open(QIODevice::ReadOnly)) << "no closing report at " << hora.toStdString();
        const QString texto = QString::fromLatin1(relatorio.readAll());
        relatorio.close();
        relatorio.remove();
        static const QRegularExpression rotulo(QStringLiteral("Valor Servi.os :(\\S*)"));
        return rotulo.match(texto).captured(1);
    }

    // The next day on both registers, each by its own working date (a
    // register whose period still holds rows of the earlier day stays on
    // it). The period a register opens then starts at the server's present
    // instant; it is set at 23:10 of the server's day, so that the nights
    // closed at 23:30 and later come after it at whatever hour the test runs.
    static void diaSeguinte(const QDateTime &amanha)
    {
        gDataMovimento = amanha;
        for (const int r : {1, 2}) {
            gCaixa = r;
            Tarvo::AjustaDataAbertura();
        }
        gCaixa = 1;
        executa("Update Geral Set DataAbertura = DateAdd(1390 Minute To Cast(Current_Date As Timestamp)) Where "
                "DataAtual > Current_Date");
    }
};

} // namespace

// F7 on a paid order, at the other register: what the line gives back, its
// share of the service the order was charged with it, and the order then
// owes nothing, whatever its discount was.
TEST_F(DevidoAoFim, F7GivesBackTheLineWithItsServiceAndLeavesTheOrderOwingNothing)
{
    const struct {
        const char *nome;
        QStringList linhas;  // barcodes sold
        bool comServico;     // the 10 % service ticked
        QString desconto;    // typed in the panel ("" none)
        QString cobrado;     // what the panel asks and is paid
        QStringList estorna; // the lines reversed at register 2, in turn
        QString devolvido;   // the drawer's reversal rows
        QString gravado;     // Status, Total, TotalPago, TotalDesconto, VALORGARCOM after
        QString servico;     // the settlements' service and their cash rows' after
    } casos[] = {
        {"discount above what is left", {"2450", "1750"}, false, "26,00", "16,00", {"AGUA"}, "16.00/16.00",
         "F 24.50 0.00 24.50 0.00", "0.00 0.00"},
        {"a drink off a bill with the service", {"4600", "600"}, true, "", "57,20", {"DRINK"}, "6.60/6.60",
         "F 50.60 50.60 0.00 4.60", "4.60 4.60"},
        {"every line of a bill with the service", {"4600", "600"}, true, "", "57,20", {"DRINK", "PRATO"},
         "6.60/6.60,50.60/50.60", "F 0.00 0.00 0.00 0.00", "0.00 0.00"},
        {"a drink off a discounted bill with the service", {"4600", "600"}, true, "7,20", "50,00", {"DRINK"},
         "6.60/6.60", "F 50.60 43.40 7.20 4.60", "4.60 4.60"},
        // The first reversal gives every payment back: the last line is still
        // reversed, not deleted, and takes its service with it.
        {"a bill paid 7,20 of 57,20, then every line", {"4600", "600"}, true, "50,00", "7,20", {"PRATO", "DRINK"},
         "7.20/7.20", "F 0.00 0.00 0.00 0.00", "0.00 0.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        FrmVendaTerminal &t = abreVenda();
        for (const QString &barra : c.linhas)
            vende(t, barra, "1");
        const QString chave = t.txtIdComanda->Text();
        if (c.comServico)
            forms::click(t.cmdGarcom);
        f9();
        if (!c.desconto.isEmpty())
            desconto(t, c.desconto);
        EXPECT_EQ(painel(t), c.cobrado + " " + c.cobrado + " " + c.cobrado);
        pagaComF8(t, c.cobrado);
        ASSERT_EQ(valor("Select Status From Comanda Where idComanda = " + chave), "F");
        novaTela();
        caixa2(chave, [&](FrmVendaTerminal &outra) {
            for (const QString &produto : c.estorna)
                extorna(outra, produto);
            // The screen shows what the order keeps, as stored.
            EXPECT_EQ(outra.TotalPago->Caption(), c.gravado.section(' ', 2, 2).replace('.', ','));
        });
        EXPECT_EQ(devolvido(), c.devolvido);
        EXPECT_EQ(pedido(chave), c.gravado);
        EXPECT_EQ(deve(chave), "0.00");
        EXPECT_EQ(servico(chave), c.servico);
        EXPECT_TRUE(boxes.texts().filter("Erro").isEmpty()) << boxes.texts().join('\n').toStdString();
    }
}

// A part payment past the lines with the service ticked pays part of the
// service: the order never reads as owing below zero, the rest at the other
// register asks what is left of the service, and with the box unticked the
// service already paid stays the order's (nothing more, nothing given back).
TEST_F(DevidoAoFim, APartPaymentPastTheLinesPaysServiceAndTheOrderNeverOwesBelowZero)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "3780", "1");
    const QString chave = t.txtIdComanda->Text();
    forms::click(t.cmdGarcom);
    f9();
    EXPECT_EQ(painel(t), "41,58 41,58 41,58");
    recebido(t, "40,00");
    pagaComF8(t, "40,00");
    // 37,80 of lines and 2,20 of the service paid: open, owing nothing as stored.
    EXPECT_EQ(pedido(chave), "P 40.00 40.00 0.00 3.78");
    EXPECT_EQ(deve(chave), "0.00");
    EXPECT_EQ(servico(chave), "2.20 2.20");
    novaTela();
    caixa2(chave, [&](FrmVendaTerminal &outra) {
        EXPECT_EQ(outra.cmdGarcom->Value(), 1);
        f9();
        EXPECT_EQ(painel(outra), "1,58 1,58 1,58");
        forms::click(outra.cmdGarcom);
        EXPECT_EQ(painel(outra), "0,00 0,00 0,00");
        forms::click(outra.cmdGarcom);
        EXPECT_EQ(painel(outra), "1,58 1,58 1,58");
        pagaComF8(outra, "1,58");
    });
    EXPECT_EQ(pedido(chave), "F 41.58 41.58 0.00 3.78");
    EXPECT_EQ(servico(chave), "3.78 3.78");
    EXPECT_TRUE(boxes.texts().filter("Erro").isEmpty()) << boxes.texts().join('\n').toStdString();
}

// A line's quantity changed with Enter on an order with payments: lowered,
// it would leave the order owing below zero with nothing given back, so it
// is refused and F7 named; raised, it is written. A reversed line is not
// changed: it took no stock to change. Refused, nothing is written.
TEST_F(DevidoAoFim, ALineIsNotLoweredOnAnOrderWithPaymentsNorAReversedLineChanged)
{
    const struct {
        const char *nome;
        QString reverte;    // the line reversed with F7 first ("" none)
        QString produto;    // the line changed
        QString quantidade; // typed, then Enter
        bool recusa;
        QString gravado; // Status, Total, TotalPago, TotalDesconto, VALORGARCOM after
    } casos[] = {
        {"lowered", "", "SUCO", "1", true, "P 66.50 30.00 0.00 0.00"},
        {"raised", "", "SUCO", "3", false, "P 91.00 30.00 0.00 0.00"},
        {"a reversed line raised", "AGUA", "AGUA", "3", true, "P 49.00 30.00 0.00 0.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda();
        vende(t, "2450", "2");
        vende(t, "1750", "1");
        const QString chave = t.txtIdComanda->Text();
        f9();
        recebido(t, "30,00");
        pagaComF8(t, "30,00");
        ASSERT_EQ(pedido(chave), "P 66.50 30.00 0.00 0.00");
        novaTela();
        // The order opened again at the other register, as the cashier does.
        caixa2(chave, [&](FrmVendaTerminal &o) {
            if (!c.reverte.isEmpty())
                extorna(o, c.reverte);
            const auto guardado = [&] {
                return pedido(chave) + " | " + devolvido() + " | " +
                       valor("Select List(idItemProduto || ':' || Quantidade || ':' || SubTotal || ':' || "
                             "Coalesce(Extorno, 'N')) From ComandaMovimentoDia Where idComanda = " +
                             chave) +
                       " | " +
                       valor("Select List(idItemProduto || ':' || EstoqueAtual) From ProdutoEstoque Where "
                             "idItemProduto In (22, 24)");
            };
            const QString antes = guardado();
            for (int r = 1; r <= o.GridVenda->MaxRows(); ++r)
                if (celula(o.GridVenda, 4, r).trimmed().startsWith(c.produto)) {
                    o.SelecionaLinhaVenda(4, r);
                    break;
                }
            ASSERT_TRUE(o.lblProduto4->Caption().trimmed().startsWith(c.produto));
            const int n = int(mensagens().size());
            o.txtQuantidade->SetFocus();
            o.txtQuantidade->setText(c.quantidade);
            forms::press(Qt::Key_Return);
            forms::processPosted();
            if (c.recusa) {
                EXPECT_EQ(mensagens().mid(n),
                          QStringList{!c.reverte.isEmpty() ? QStringLiteral("Produto já extornado")
                                                           : "O item não foi alterado: a Comanda " +
                                                                 o.txtComandaDia->Caption().trimmed() +
                                                                 " já tem pagamentos. Para tirar um produto dela "
                                                                 "use Extornar (F7)."});
                EXPECT_EQ(guardado(), antes);
                // The screen shows the line as stored, ready for the next item.
                EXPECT_EQ(o.EstadoItem, "N");
            } else {
                EXPECT_EQ(mensagens().mid(n), QStringList{});
                EXPECT_NE(guardado(), antes);
            }
        });
        EXPECT_EQ(pedido(chave), c.gravado);
        EXPECT_FALSE(deve(chave).startsWith('-'));
    }
}

// The back office's lists after such a reversal: the order closed owes nothing
// in the sales movement query and in the list of the day's orders.
TEST_F(DevidoAoFim, TheListsCountAReversedClosedOrderAsOwingNothing)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "2450", "1");
    vende(t, "1750", "1");
    const QString chave = t.txtIdComanda->Text();
    f9();
    desconto(t, "26,00");
    pagaComF8(t, "16,00");
    novaTela();
    caixa2(chave, [&](FrmVendaTerminal &outra) { extorna(outra, "AGUA"); });
    ASSERT_EQ(pedido(chave), "F 24.50 0.00 24.50 0.00");

    auto &m = forms::Default<FrmConConsultaMovimento>();
    m.Show();
    m.txtDataDe->setText(QString());
    m.txtDataAte->setText(QString());
    m.optTodasVenda->setValue(true);
    m.optConsultar[0]->setValue(true);
    forms::click(m.cmdExibir);
    EXPECT_EQ(naLinhaDe(*m.GrdComanda, 13, 7, chave), "0,00");
    EXPECT_EQ(m.lblTotalDeb->Caption(), "0,00");

    auto &lista = forms::Default<FrmVendaConsulta>();
    lista.Show();
    lista.txtDataDe->setText(QString());
    lista.txtDataAte->setText(QString());
    lista.optPago[0]->setValue(true);
    lista.cmdExibir_Click();
    EXPECT_EQ(naLinhaDe(*lista.GrdComanda, 14, 6, chave), "0,00");
}

// F2 cancels an order only once its cashier answers the cancel's own
// question; answered Não, nothing is written and nothing leaves the drawer. A
// quote is still abandoned with F2's question.
TEST_F(DevidoAoFim, F2AsksTheCancelsQuestionOnAnOrderAndAbandonsAQuote)
{
    enum class Pedido { Aberto, Pago, Orcamento };
    const struct {
        const char *nome;
        Pedido pedido;
        int resposta;
        const char *pergunta;
        const char *depois; // Cancelado, TotalPago, and the drawer's rows
    } casos[] = {
        {"paid, Não", Pedido::Pago, forms::vbNo, "Tem certeza que deseja cancelar esta Venda", "N 20.00 / E 20.00"},
        {"paid, Sim", Pedido::Pago, forms::vbYes, "Tem certeza que deseja cancelar esta Venda",
         "S 0.00 / E 20.00,S 20.00"},
        {"open, Não", Pedido::Aberto, forms::vbNo, "Tem certeza que deseja cancelar esta Venda", "N 0.00 / -"},
        {"quote, Não", Pedido::Orcamento, forms::vbNo, "Abondona o Orcamento", "O 0.00 / -"},
        {"quote, Sim", Pedido::Orcamento, forms::vbYes, "Abondona o Orcamento", "S 0.00 / -"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        FrmVendaTerminal &venda = abreVenda();
        vende(venda, "790", "2");
        const QString chave = venda.txtIdComanda->Text();
        if (c.pedido == Pedido::Pago) {
            f9();
            pagaComF8(venda, "20,00");
        }
        if (c.pedido == Pedido::Orcamento)
            executa("Update Comanda Set Cancelado = 'O' Where idComanda = " + chave);
        novaTela();
        // Register 2 has the order on its screen and presses F2.
        caixa2(chave, [&](FrmVendaTerminal &outra) {
            EXPECT_EQ(outra.txtOrcamento->Text(), c.pedido == Pedido::Orcamento ? "S" : "");
            const qsizetype antes = boxes.texts().size();
            boxes.answer(c.resposta, c.pergunta);
            outra.txtProcura4->SetFocus();
            forms::press(Qt::Key_F2);
            forms::processPosted();
            // The one question, first.
            EXPECT_EQ(boxes.texts().mid(antes), QStringList(c.pergunta));
            EXPECT_EQ(outra.txtIdComanda->Text(), c.resposta == forms::vbNo ? chave : QString());
        });
        EXPECT_EQ(valor("Select Cancelado || ' ' || Coalesce(TotalPago, 0) || ' / ' || (Select "
                        "Coalesce(List(TipoMovimento || ' ' || ValorCobrado), '-') From Caixa) From Comanda Where "
                        "idComanda = " +
                        chave),
                  c.depois);
        EXPECT_FALSE(gConexao.inTransaction());
    }
}

// Each receipt of an order tells what it was paid before, on either register,
// and what is left: register 2 takes 3,00 of an order of 20,00 (its receipt
// shows 17,00 left); register 1 joins it with "+" into its own of 43,80,
// takes 4,00 off and is paid 56,80 by card.
TEST_F(DevidoAoFim, AReceiptShowsWhatWasPaidBeforeAndWhatIsLeft)
{
    recibosReais();
    FrmVendaTerminal &t = abreVenda();
    vende(t, "3780", "1");
    vende(t, "600", "1");
    const QString chave = t.txtIdComanda->Text();
    QString numero;
    naOutraCaixa(
        abreNovaVenda,
        [&](FrmVendaTerminal &outra) {
            vende(outra, "790", "2");
            numero = outra.txtComandaDia->Caption();
            f9();
            EXPECT_EQ(painel(outra), "20,00 20,00 20,00");
            recebido(outra, "3,00");
            pagaComF8(outra, "3,00");
        });
    ASSERT_EQ(recibos.size(), 1);
    const QStringList parcial = recibos[0].split("\r\n");
    EXPECT_TRUE(parcial.contains(valorNoRecibo("Total Compra", "20,00"))) << recibos[0].toStdString();
    EXPECT_TRUE(parcial.contains(valorNoRecibo("DINHEIRO", "3,00"))) << recibos[0].toStdString();
    EXPECT_TRUE(parcial.contains(valorNoRecibo("Saldo a Pagar", "17,00"))) << recibos[0].toStdString();
    EXPECT_TRUE(recibos[0].indexOf("Pago Antes") < 0) << recibos[0].toStdString();

    forms::activate(&t);
    cartoes({numero});
    t.txtProcura4->SetFocus();
    forms::press(Qt::Key_Plus, {}, "+");
    forms::processPosted();
    f9();
    desconto(t, "4,00");
    EXPECT_EQ(painel(t), "56,80 56,80 56,80");
    pagaComF8(t, "56,80", kCartao);
    ASSERT_EQ(valor("Select Status || ' ' || Total || ' ' || TotalPago || ' ' || TotalDesconto From Comanda Where "
                    "idComanda = " +
                    chave),
              "F 63.80 59.80 4.00");
    ASSERT_EQ(recibos.size(), 2);
    const QStringList junta = recibos[1].split("\r\n");
    const QStringList esperadas{valorNoRecibo("Total Compra", "63,80"), valorNoRecibo("Desconto", "4,00"),
                                valorNoRecibo("Vl.Pagar", "59,80"), valorNoRecibo("Pago Antes", "3,00"),
                                valorNoRecibo("CARTAO", "56,80")};
    // In that order, together, and nothing left to pay.
    const qsizetype inicio = junta.indexOf(esperadas[0]);
    ASSERT_GE(inicio, 0) << recibos[1].toStdString();
    EXPECT_EQ(junta.mid(inicio, esperadas.size()), esperadas) << recibos[1].toStdString();
    EXPECT_TRUE(recibos[1].indexOf("Saldo a Pagar") < 0) << recibos[1].toStdString();
}

// The night's closing of the register that took the payment counts the
// service it charged, the other register's the share it gave back with the
// line it reversed: together, the service the order keeps.
TEST_F(DevidoAoFim, TheClosingsCountTheServiceTheOrderKeepsAfterF7)
{
    executa("Update CliDono Set QuantCaixa = 2");
    FrmVendaTerminal &t = abreVenda();
    vende(t, "4600", "1");
    vende(t, "600", "1");
    const QString chave = t.txtIdComanda->Text();
    forms::click(t.cmdGarcom);
    f9();
    EXPECT_EQ(painel(t), "57,20 57,20 57,20");
    pagaComF8(t, "57,20");
    novaTela();
    caixa2(chave, [&](FrmVendaTerminal &outra) { extorna(outra, "DRINK"); });
    EXPECT_EQ(servico(chave), "4.60 4.60");
    EXPECT_EQ(fechaNoite("23:00", 1), "5,20");
    EXPECT_EQ(fechaNoite("23:00", 2), "-0,60");
}

// F7 on a later day of a line of an order paid with the service, on either
// register: the earlier night's settlement and cash row stay as its closing
// counted them; the register that gives the line back pays it out of its own
// period with the share of the service the order was charged (whatever the
// shop's setting is by then), and the closings of the two nights add up to
// the service the order keeps.
TEST_F(DevidoAoFim, F7OnALaterDayIsCountedByTheClosingOfThatDay)
{
    doisCaixasComCafe();
    const QDateTime hoje = gDataMovimento;
    const QDateTime amanha = amanhaNoServidor();
    for (const int registro : {1, 2}) {
        SCOPED_TRACE("F7 on register " + std::to_string(registro));
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        executa("Delete From CaixaFechamento");
        executa("Update CliDono Set PorcGarcom = 10");
        executa("Update Geral Set DataAtual = Current_Date, DataAbertura = DateAdd(510 Minute To Cast(Current_Date As "
                "Timestamp))");
        gDataMovimento = hoje;
        FrmVendaTerminal &t = pedidoComServicoNoPainel();
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption().trimmed().isEmpty() ? chave : t.txtComandaDia->Caption();
        EXPECT_EQ(painel(t), "60,50 60,50 60,50");
        pagaComF8(t, "60,50");
        const QString noite1 = "Select List(B.ValorGarcom || '/' || C.ValorGarcom || '/' || C.ValorCobrado || '/' || "
                               "C.Status) From BaixaReceber B Join Caixa C On C.idBaixa = B.idBaixa Where B.idComanda = " +
                               chave;
        EXPECT_EQ(fechaNoite("23:00", 1), "5,50");
        EXPECT_EQ(fechaNoite("23:00", 2), "");
        ASSERT_EQ(valor(noite1), "5.50/5.50/60.50/F");
        // The next day on both registers, by their own working date; the
        // shop's service is 12 % by then.
        diaSeguinte(amanha);
        executa("Update CliDono Set PorcGarcom = 12");
        const int antes = int(mensagens().size());
        if (registro == 1) {
            FrmVendaTerminal &t1 = carrega(chave);
            extorna(t1, "DRINK");
        } else {
            novaTela();
            caixa2(chave, [&](FrmVendaTerminal &outra) { extorna(outra, "DRINK"); });
        }
        EXPECT_EQ(avisos(antes), QStringList{"Devolva ao cliente R$ 6,60 da Comanda " + numero + "."});
        // The earlier night as its closing counted it; the order keeps 10 % of 49,00.
        EXPECT_EQ(valor(noite1), "5.50/5.50/60.50/F");
        EXPECT_EQ(pedido(chave), "F 53.90 53.90 0.00 4.90");
        EXPECT_EQ(servico(chave), "4.90 4.90");
        EXPECT_EQ(valor("Select List(C.ValorCobrado || '/' || C.ValorGarcom || '/' || C.Caixa || '/' || "
                        "Cast(C.DataOperacao As Varchar(10))) From Caixa C Where C.TipoMovimento = 'S'"),
                  "6.60/0.60/" + QString::number(registro) + "/" + amanha.date().toString("yyyy-MM-dd"));
        // Two nights: 5,50 - 0,60, the service the order keeps.
        EXPECT_EQ(fechaNoite("23:30", registro), "-0,60");
        EXPECT_EQ(fechaNoite("23:30", 3 - registro), "");
        EXPECT_TRUE(boxes.texts().filter("Erro").isEmpty()) << boxes.texts().join('\n').toStdString();
    }
    gDataMovimento = hoje;
}

// F7 on a later day, at the other register, of a line of an order kept open
// through the night whose payment charged service, the order owing more than
// the line: nothing is handed back (no word of it, no money out of the
// drawer); the line's share of the service charged goes back on a row of
// this register's period that moves no money, and the nights add up to the
// service the order keeps.
TEST_F(DevidoAoFim, F7OnALaterDayOfAnOrderThatStillOwesHandsNothingBack)
{
    doisCaixasComCafe();
    const QDateTime hoje = gDataMovimento;
    const QDateTime amanha = amanhaNoServidor();
    FrmVendaTerminal &t = pedidoComServicoNoPainel();
    const QString chave = t.txtIdComanda->Text();
    // 1,00 past the lines: service charged.
    recebido(t, "56,00");
    pagaComF8(t, "56,00");
    ASSERT_EQ(servico(chave), "1.00 1.00");
    EXPECT_EQ(fechaNoite("23:00", 1), "1,00");
    diaSeguinte(amanha);
    vende(carrega(chave), "4600", "1");
    const int antes = int(mensagens().size());
    novaTela();
    caixa2(chave, [&](FrmVendaTerminal &outra) { extorna(outra, "CAFE"); });
    EXPECT_EQ(avisos(antes), QStringList{});
    EXPECT_EQ(devolvido(), "-");
    EXPECT_EQ(valor("Select List(C.ValorCobrado || '/' || C.ValorGarcom || '/' || C.Caixa || '/' || "
                    "Cast(C.DataOperacao As Varchar(10))) From Caixa C Where C.TipoMovimento = 'S'"),
              "0.00/0.03/2/" + amanha.date().toString("yyyy-MM-dd"));
    // 98,00 of lines and 0,97 of service charged, 56,00 paid.
    EXPECT_EQ(deve(chave), "42.97");
    EXPECT_EQ(servico(chave), "0.97 0.97");
    EXPECT_EQ(fechaNoite("23:30", 2), "-0,03");
    gDataMovimento = hoje;
}

// A cancel on a later day of an order paid with the service in two parts,
// one on each register: register 1's night closed with the part it charged,
// and the order, settled on register 2, is cancelled afterwards, on register 1
// on its next working day or on register 2 in the period of its payment. The
// cancel gives the payments and the whole service back as rows of its own
// period; the earlier night's rows stay as its closing counted them; each
// closing's drawer is the cash its register took and handed back, and the
// closings add up to the service the cancelled order keeps: none.
// Each register's case on a database of its own: the drawer, the closings and
// the orders of the other case are no part of it.
namespace {
class CancelaEmOutroDia : public DevidoAoFim, public ::testing::WithParamInterface<int> {};
} // namespace

TEST_P(CancelaEmOutroDia, ACancelOnALaterDayIsCountedByTheClosingOfItsOwnPeriod)
{
    doisCaixasComCafe();
    const QDateTime hoje = gDataMovimento;
    const QDateTime amanha = amanhaNoServidor();
    const struct {
        const char *nome;
        int cancela;             // the register that cancels
        QStringList servicos;    // "Valor Serviço" of register 1's night, register 2's, register 1's next
        QString gavetas;         // each closing's register, entries and exits, in turn
        QString devolucao;       // the cancel's cash-out row: amount/service/register/working date
    } casos[] = {
        {"on register 1, its next day", 1, {"2,00", "3,50", "-5,50"},
         "1:57.00/0.00 2:3.50/0.00 1:0.00/60.50", "60.50/5.50/1/" + amanha.date().toString("yyyy-MM-dd")},
        {"on register 2, in its payment's period", 2, {"2,00", "-2,00", ""},
         "1:57.00/0.00 2:3.50/60.50 1:0.00/0.00", "60.50/5.50/2/" + hoje.date().toString("yyyy-MM-dd")},
    };
    const auto &c = casos[GetParam()];
    SCOPED_TRACE(c.nome);
    // 55,00 with the service: register 1 takes 57,00 (2,00 of it service),
    // register 2 the 3,50 left.
    FrmVendaTerminal &t = pedidoComServicoNoPainel();
    const QString chave = t.txtIdComanda->Text();
    EXPECT_EQ(painel(t), "60,50 60,50 60,50");
    recebido(t, "57,00");
    pagaComF8(t, "57,00");
    novaTela();
    caixa2(chave, [&](FrmVendaTerminal &outra) {
        f9();
        EXPECT_EQ(painel(outra), "3,50 3,50 3,50");
        pagaComF8(outra, "3,50");
    });
    ASSERT_EQ(pedido(chave), "F 60.50 60.50 0.00 5.50");
    const QString pagamentos = "Select List(B.ValorGarcom || '/' || C.ValorGarcom || '/' || C.ValorCobrado || '/' "
                               "|| C.Caixa) From (Select * From BaixaReceber Where idComanda = " +
                               chave + " Order By idBaixa) B Join Caixa C On C.idBaixa = B.idBaixa";
    ASSERT_EQ(valor(pagamentos), "2.00/2.00/57.00/1,3.50/3.50/3.50/2");
    QStringList servicos{fechaNoite("23:00", 1)};
    // The next day: each register by its own working date (register 2,
    // its period still open with the payment, stays on it).
    diaSeguinte(amanha);
    const auto cancela = [&](FrmVendaTerminal &tela) {
        boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
        tela.txtProcura4->SetFocus();
        forms::press(Qt::Key_F11);
        forms::processPosted();
        EXPECT_EQ(tela.txtIdComanda->Text(), "");
    };
    if (c.cancela == 1)
        cancela(carrega(chave));
    else {
        novaTela();
        caixa2(chave, cancela);
    }
    ASSERT_EQ(valor("Select Cancelado From Comanda Where idComanda = " + chave), "S");
    // The payments' rows as they were; the cancel's of its own.
    EXPECT_EQ(valor(pagamentos), "2.00/2.00/57.00/1,3.50/3.50/3.50/2");
    EXPECT_EQ(valor("Select List(C.ValorCobrado || '/' || C.ValorGarcom || '/' || C.Caixa || '/' || "
                    "Cast(C.DataOperacao As Varchar(10))) From Caixa C Where C.TipoMovimento = 'S'"),
              c.devolucao);
    EXPECT_EQ(servico(chave), "0.00 0.00");
    servicos << fechaNoite("23:30", 2) << fechaNoite("23:45", 1);
    EXPECT_EQ(servicos, c.servicos);
    long long centavos = 0;
    for (const QString &s : servicos)
        centavos += qRound64(QString(s).replace(',', '.').toDouble() * 100);
    EXPECT_EQ(centavos, 0);
    EXPECT_EQ(valor("Select List(Caixa || ':' || cxTotalEntrada || '/' || cxTotalSaida, ' ') From (Select * From "
                    "CaixaFechamento Order By idFechamento)"),
              c.gavetas);
    EXPECT_TRUE(boxes.texts().filter("Erro").isEmpty()) << boxes.texts().join('\n').toStdString();
    gDataMovimento = hoje;
}

INSTANTIATE_TEST_SUITE_P(DevidoAoFim, CancelaEmOutroDia, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return i.param == 0 ? "OnRegister1ItsNextDay" : "OnRegister2InItsPaymentsPeriod";
                         });

// F7 tells the cashier what to hand back and what became of the discount,
// and an order with payments that owes nothing once the line is out is
// closed, not left open at 0,00.
TEST_F(DevidoAoFim, F7TellsWhatToHandBackAndClosesAnOrderThatOwesNothing)
{
    const struct {
        const char *nome;
        QStringList linhas; // barcodes sold
        QString desconto;   // typed in the panel ("" none)
        QString pago;       // paid in the panel, in part or whole
        QString estorna;    // the line reversed at register 2
        QStringList avisos; // what F7 tells (%1: the order's number)
        QString gravado;    // Status, Total, TotalPago, TotalDesconto, VALORGARCOM after
    } casos[] = {
        {"part paid, paid past what is left", {"4600", "600"}, "", "50,00", "DRINK",
         {"Devolva ao cliente R$ 4,00 da Comanda %1.\nA Comanda %1 não deve mais nada e foi fechada."},
         "F 46.00 46.00 0.00 0.00"},
        {"part paid, owing more than was paid", {"4600", "600"}, "", "10,00", "DRINK", {}, "P 46.00 10.00 0.00 0.00"},
        {"part paid, paid exactly what is left", {"4600", "600"}, "", "46,00", "DRINK",
         {"A Comanda %1 não deve mais nada e foi fechada."}, "F 46.00 46.00 0.00 0.00"},
        {"paid, its discount above what is left", {"2450", "1750"}, "26,00", "16,00", "AGUA",
         {"Devolva ao cliente R$ 16,00 da Comanda %1.\nO desconto da Comanda %1 baixou de 26,00 para 24,50 (1,50 a "
          "menos): o desconto não passa do que a Comanda deve."},
         "F 24.50 0.00 24.50 0.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda();
        for (const QString &barra : c.linhas)
            vende(t, barra, "1");
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption().trimmed().isEmpty() ? chave : t.txtComandaDia->Caption();
        f9();
        if (!c.desconto.isEmpty())
            desconto(t, c.desconto);
        recebido(t, c.pago);
        pagaComF8(t, c.pago);
        novaTela();
        const int antes = int(mensagens().size());
        caixa2(chave, [&](FrmVendaTerminal &outra) { extorna(outra, c.estorna); });
        QStringList esperados;
        for (const QString &a : c.avisos)
            esperados << QString(a).replace("%1", numero);
        EXPECT_EQ(avisos(antes), esperados);
        EXPECT_EQ(pedido(chave), c.gravado);
        EXPECT_TRUE(boxes.texts().filter("Erro").isEmpty()) << boxes.texts().join('\n').toStdString();
    }
}

// F7 that leaves an order owing nothing settles it as a payment does: closed
// unless the screen's "Manter Comanda Aberta" is ticked, its daily number
// freed when the shop frees numbers on payment, and its card with it unless
// the order is kept open.
TEST_F(DevidoAoFim, F7ThatSettlesAnOrderKeepsItOpenAndFreesItsNumbersAsAPaymentDoes)
{
    const struct {
        const char *nome;
        bool manter;         // "Manter Comanda Aberta" ticked at register 2
        const char *zerar;   // ZerarComandaReceber
        QString gravado;     // Status, daily number freed (D), card freed (C)
        QString aviso;       // the last of F7's words (%1: the order's number)
    } casos[] = {
        {"closed, numbers kept", false, "N", "F - -", "A Comanda %1 não deve mais nada e foi fechada."},
        {"closed, numbers freed", false, "S", "F D C", "A Comanda %1 não deve mais nada e foi fechada."},
        {"kept open, numbers kept", true, "N", "P - -",
         "A Comanda %1 não deve mais nada e continua aberta (Manter Comanda Aberta)."},
        {"kept open, its daily number freed", true, "S", "P D -",
         "A Comanda %1 não deve mais nada e continua aberta (Manter Comanda Aberta)."},
    };
    // A card of its own for each order: an order kept open holds its card.
    int ficha = 44;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        executa(QString("Update CliDono Set ZerarComandaReceber = '%1'").arg(c.zerar));
        FrmVendaTerminal &t = abreVenda();
        vende(t, "4600", "1");
        vende(t, "600", "1");
        const QString chave = t.txtIdComanda->Text();
        t.txtComandaFicha->setCaption(QString::number(ficha++));
        t.GravaComandaFicha();
        const QString numero = t.txtComandaDia->Caption().trimmed().isEmpty() ? chave : t.txtComandaDia->Caption();
        const QString numeros = "Select Status || ' ' || Iif(ComandaDia Is Null, 'D', '-') || ' ' || "
                                "Iif(ComandaFicha Is Null, 'C', '-') From Comanda Where idComanda = " +
                                chave;
        ASSERT_EQ(valor(numeros), "P - -");
        f9();
        recebido(t, "46,00");
        pagaComF8(t, "46,00");
        ASSERT_EQ(valor(numeros), "P - -");
        novaTela();
        const int antes = int(mensagens().size());
        caixa2(chave, [&](FrmVendaTerminal &outra) {
            outra.chkMaterComanda->setValue(c.manter ? 1 : 0);
            extorna(outra, "DRINK");
        });
        EXPECT_EQ(avisos(antes), QStringList{QString(c.aviso).replace("%1", numero)});
        EXPECT_EQ(valor(numeros), c.gravado);
        EXPECT_EQ(deve(chave), "0.00");
        novaTela();
    }
}

// The discount stops at what the order owes without the service not yet
// charged: above it, it is refused naming the order and the most it can be,
// and nothing is written; the order as stored never owes below zero.
TEST_F(DevidoAoFim, ADiscountStopsAtWhatTheOrderOwesWithoutTheServiceNotYetCharged)
{
    const struct {
        const char *nome;
        QString parte;    // paid first with the service ticked, at register 1 ("" nothing)
        QString desconto; // typed at register 2's panel, the service ticked
        QString maximo;   // the most it can be ("" accepted)
        QString painel;   // the panel after it
        QString gravado;  // Status, Total, TotalPago, TotalDesconto, VALORGARCOM after
    } casos[] = {
        {"above the lines, nothing paid", "", "38,00", "37,80", "41,58 41,58 41,58", "P 37.80 0.00 0.00 3.78"},
        {"the lines whole, nothing paid", "", "37,80", "", "3,78 3,78 3,78", "P 37.80 0.00 37.80 3.78"},
        {"after a part payment that charged service", "40,00", "0,01", "0,00", "1,58 1,58 1,58",
         "P 40.00 40.00 0.00 3.78"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda();
        vende(t, "3780", "1");
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption().trimmed().isEmpty() ? chave : t.txtComandaDia->Caption();
        forms::click(t.cmdGarcom);
        if (!c.parte.isEmpty()) {
            f9();
            recebido(t, c.parte);
            pagaComF8(t, c.parte);
        }
        novaTela();
        caixa2(chave, [&](FrmVendaTerminal &outra) {
            EXPECT_EQ(outra.cmdGarcom->Value(), 1);
            f9();
            const int antes = int(mensagens().size());
            desconto(outra, c.desconto);
            if (c.maximo.isEmpty())
                EXPECT_EQ(mensagens().mid(antes), QStringList{});
            else
                EXPECT_EQ(mensagens().mid(antes),
                          QStringList{"Desconto inválido na Comanda " + numero +
                                      ": o Desconto deve ser de 0,00 até R$ " + c.maximo +
                                      ", o que a Comanda deve sem o serviço ainda não cobrado. Nada foi gravado."});
            EXPECT_EQ(painel(outra), c.painel);
            forms::click(outra.cmdVoltar);
        });
        EXPECT_EQ(pedido(chave), c.gravado);
        EXPECT_EQ(deve(chave).startsWith('-'), false) << deve(chave).toStdString();
    }
}

// An order whose part payment charged some of the service, settled with the
// service unticked: the order keeps the service its payments charged, and its
// row says so.
TEST_F(DevidoAoFim, AnOrderSettledWithTheServiceUntickedKeepsTheServiceItsPaymentCharged)
{
    const QString chave = parteComServico("40,00");
    caixa2(chave, [&](FrmVendaTerminal &outra) {
        f9();
        forms::click(outra.cmdGarcom);
        EXPECT_EQ(painel(outra), "0,00 0,00 0,00");
        pagaComF8(outra, "0,00");
    });
    EXPECT_EQ(pedido(chave), "F 40.00 40.00 0.00 2.20");
    EXPECT_EQ(servico(chave), "2.20 2.20");
}

// After another register's part payment charged service, the panel quotes
// the order's total as its row keeps it, the service charged included; F8 on
// the panel of a closed order tells why it receives nothing.
TEST_F(DevidoAoFim, ThePanelQuotesTheTotalWithTheServiceChargedAndF8OnAClosedOrderSaysWhy)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "3780", "1");
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption().trimmed().isEmpty() ? chave : t.txtComandaDia->Caption();
    forms::click(t.cmdGarcom);
    caixa2(chave, [&](FrmVendaTerminal &outra) {
        f9();
        recebido(outra, "40,00");
        pagaComF8(outra, "40,00");
    });
    int antes = int(mensagens().size());
    f9();
    EXPECT_EQ(mensagens().mid(antes).value(0),
              "A Comanda " + numero + " foi alterada em outro terminal, confira o novo Total R$ 40,00");
    EXPECT_EQ(painel(t), "1,58 1,58 1,58");
    pagaComF8(t, "1,58");
    ASSERT_EQ(pedido(chave), "F 41.58 41.58 0.00 3.78");
    novaTela();
    caixa2(chave, [&](FrmVendaTerminal &outra) {
        f9();
        EXPECT_TRUE(outra.pnlFechar->Visible());
        antes = int(mensagens().size());
        forms::press(Qt::Key_F8);
        forms::processPosted();
        EXPECT_EQ(mensagens().mid(antes),
                  QStringList{"A Comanda " + numero + " já está paga e fechada: não há o que receber."});
    });
    EXPECT_EQ(pedido(chave), "F 41.58 41.58 0.00 3.78");
}

// F9 on an order paid and closed, cancelled or a quote, opened on another
// register tells why it receives nothing: the paid order's panel as it opens
// (its F8 tells it again), the cancelled order and the quote, which have no
// panel, at once. Nothing is written.
TEST_F(DevidoAoFim, F9OnAClosedOrderTellsWhyItReceivesNothing)
{
    enum class Pedido { Pago, Cancelado, Orcamento };
    struct Caso {
        const char *nome;
        Pedido pedido;
        const char *gravado; // Status, totals and Cancelado
        const char *motivo;  // after "A Comanda N"
    } casos[] = {
        {"paid", Pedido::Pago, "F 37.80 37.80 0.00 0.00 N", " já está paga e fechada: não há o que receber."},
        {"cancelled", Pedido::Cancelado, "P 37.80 0.00 0.00 0.00 S", " está cancelada: não há o que receber."},
        // A quote comes from outside this screen, marked so in the order.
        {"quote", Pedido::Orcamento, "P 37.80 0.00 0.00 0.00 O",
         " é um orçamento: converta-o em pedido para receber."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda();
        vende(t, "3780", "1");
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption().trimmed().isEmpty() ? chave : t.txtComandaDia->Caption();
        if (c.pedido == Pedido::Cancelado) {
            boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
            forms::press(Qt::Key_F11);
            forms::processPosted();
        } else if (c.pedido == Pedido::Pago) {
            f9();
            pagaComF8(t, "37,80");
        } else {
            executa("Update Comanda Set Cancelado = 'O' Where idComanda = " + chave);
        }
        const QString gravado = pedido(chave) + " " + valor("Select Cancelado From Comanda Where idComanda = " + chave);
        ASSERT_EQ(gravado, c.gravado);
        novaTela();
        caixa2(chave, [&](FrmVendaTerminal &outra) {
            int antes = int(mensagens().size());
            f9();
            EXPECT_EQ(mensagens().mid(antes), QStringList{"A Comanda " + numero + c.motivo});
            EXPECT_EQ(outra.pnlFechar->Visible(), c.pedido == Pedido::Pago);
            if (c.pedido == Pedido::Pago) {
                antes = int(mensagens().size());
                forms::press(Qt::Key_F8);
                forms::processPosted();
                EXPECT_EQ(mensagens().mid(antes), QStringList{"A Comanda " + numero + c.motivo});
            }
        });
        EXPECT_EQ(pedido(chave) + " " + valor("Select Cancelado From Comanda Where idComanda = " + chave), gravado);
        novaTela();
    }
}

// The register's day closed through the closing screen opened over its sales
// screen: the register sells on in the period the closing opened, and F9 and
// F8 typed on its screen pay the next sale there; the closing counted none of
// it.
TEST_F(DevidoAoFim, AfterTheRegistersClosingOverItsScreenF9AndF8PayInThePeriodItOpened)
{
    FrmVendaTerminal &t = abreVenda();
    frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
    f.Show();
    forms::processPosted();
    f.cboCaixa->setListIndex(0);
    f.chkPapel->setValue(true);
    f.mskHoras->setText("23:30");
    boxes.answer(forms::vbYes, "Confirme o Próximo Fechamento : ");
    f.cmdSalvar_Click();
    f.Unload();
    forms::activate(&t);
    ASSERT_EQ(valor("Select Count(*) || ' ' || cxTotalEntrada From CaixaFechamento Group By cxTotalEntrada"), "1 0.00");
    vende(t, "3780", "1");
    const QString chave = t.txtIdComanda->Text();
    ASSERT_FALSE(chave.isEmpty());
    f9();
    ASSERT_TRUE(t.pnlFechar->Visible());
    pagaComF8(t, "37,80");
    EXPECT_EQ(pedido(chave), "F 37.80 37.80 0.00 0.00");
    EXPECT_EQ(valor("Select Count(*) From Caixa C, BaixaReceber B Where B.idBaixa = C.idBaixa And B.idComanda = " +
                    chave + " And C.Status = 'A' And C.DataFechamento = (Select DataAbertura From Geral Where "
                            "Caixa = 1)"),
              "1");
}

// The same on a later day: an order kept open through its register's night
// (its lines gone to the history), loaded on register 1 on its next working
// day and part-paid past its lines on register 2: register 1's panel quotes
// the total with the service charged, and asks what is left.
TEST_F(DevidoAoFim, ThePanelQuotesTheTotalWithTheServiceChargedOnALaterDay)
{
    executa("Update CliDono Set QuantCaixa = 2");
    const QDateTime hoje = gDataMovimento;
    const QDateTime amanha = amanhaNoServidor();
    FrmVendaTerminal &t = abreVenda();
    vende(t, "3780", "1");
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption().trimmed().isEmpty() ? chave : t.txtComandaDia->Caption();
    forms::click(t.cmdGarcom);
    fechaNoite("23:00", 1);
    ASSERT_EQ(valor("Select Count(*) From ComandaMovimento Where idComanda = " + chave), "1");
    diaSeguinte(amanha);
    FrmVendaTerminal &t1 = carrega(chave);
    caixa2(chave, [&](FrmVendaTerminal &outra) {
        f9();
        EXPECT_EQ(painel(outra), "41,58 41,58 41,58");
        recebido(outra, "40,00");
        pagaComF8(outra, "40,00");
    });
    const int antes = int(mensagens().size());
    t1.txtProcura4->SetFocus();
    f9();
    EXPECT_EQ(mensagens().mid(antes).value(0),
              "A Comanda " + numero + " foi alterada em outro terminal, confira o novo Total R$ 40,00");
    EXPECT_EQ(painel(t1), "1,58 1,58 1,58");
    pagaComF8(t1, "1,58");
    EXPECT_EQ(pedido(chave), "F 41.58 41.58 0.00 3.78");
    EXPECT_EQ(servico(chave), "3.78 3.78");
    gDataMovimento = hoje;
}

// The order sheet of each part payment of an order with the service ticked,
// on either register: what the order totals (its service in it), what was
// paid before, what is paid now and what is left add up, in the receipt's
// words.
TEST_F(DevidoAoFim, TheOrderSheetOfAPartPaymentAddsUp)
{
    parametro(29, "S");
    QStringList folhas;
    impressao_venda::rotinas().reciboCompleto = [&](double id, double cobrado, const QString &tabela,
                                                    const QString &modo, const QString &servico, double pago,
                                                    double troco, const QString &materiais) {
        const bool certo = Tarvo::GeraReciboCompleto(id, cobrado, tabela, modo, servico, pago, troco, materiais);
        QFile f(recibo());
        if (f.open(QIODevice::ReadOnly))
            folhas << QString::fromLatin1(f.readAll());
        return certo;
    };
    const QString chave = parteComServico("20,00");
    caixa2(chave, [&](FrmVendaTerminal &outra) {
        f9();
        EXPECT_EQ(painel(outra), "21,58 21,58 21,58");
        recebido(outra, "15,00");
        pagaComF8(outra, "15,00");
    });
    const auto linha = [](const QString &rotulo, const QString &quantia) {
        return QString(48, ' ') + rotulo + quantia.rightJustified(17);
    };
    const QList<QStringList> esperadas{
        {linha("  Total Compra", "41,58"), linha("  Pago Agora  ", "20,00"), linha("  Troco       ", "0,00"),
         linha(" Saldo a Pagar", "21,58")},
        {linha("  Total Compra", "41,58"), linha("  Pago Antes  ", "20,00"), linha("  Pago Agora  ", "15,00"),
         linha("  Troco       ", "0,00"), linha(" Saldo a Pagar", "6,58")},
    };
    ASSERT_EQ(folhas.size(), esperadas.size());
    for (qsizetype i = 0; i < folhas.size(); ++i) {
        const QStringList linhas = folhas[i].split("\r\n");
        const qsizetype inicio = linhas.indexOf(esperadas[i][0]);
        ASSERT_GE(inicio, 0) << folhas[i].toStdString();
        EXPECT_EQ(linhas.mid(inicio, esperadas[i].size()), esperadas[i]) << folhas[i].toStdString();
    }
}

// A line reversed on a part-paid order is listed marked on the receipt of the
// payment that settles it, which charges the lines kept.
TEST_F(DevidoAoFim, TheReceiptMarksTheReversedLine)
{
    recibosReais();
    FrmVendaTerminal &t = abreVenda();
    vende(t, "4600", "1");
    vende(t, "600", "1");
    const QString chave = t.txtIdComanda->Text();
    f9();
    recebido(t, "10,00");
    pagaComF8(t, "10,00");
    novaTela();
    caixa2(chave, [&](FrmVendaTerminal &outra) {
        extorna(outra, "DRINK");
        f9();
        EXPECT_EQ(painel(outra), "36,00 36,00 36,00");
        pagaComF8(outra, "36,00");
    });
    ASSERT_EQ(pedido(chave), "F 46.00 46.00 0.00 0.00");
    ASSERT_EQ(recibos.size(), 2);
    const QString marca = QStringLiteral("** EXTORNADO - NAO COBRADO **");
    EXPECT_LT(recibos[0].indexOf(marca), 0) << recibos[0].toStdString();
    const QStringList linhas = recibos[1].split("\r\n");
    const qsizetype drink = linhas.indexOf(QRegularExpression(".*DRINK.*"));
    const qsizetype marcada = linhas.indexOf(QRegularExpression(".*" + QRegularExpression::escape(marca) + ".*"));
    ASSERT_GE(drink, 0) << recibos[1].toStdString();
    EXPECT_GT(marcada, drink) << recibos[1].toStdString();
    EXPECT_LE(marcada, drink + 2) << recibos[1].toStdString();
    EXPECT_EQ(recibos[1].count(marca), 1) << recibos[1].toStdString();
    EXPECT_TRUE(linhas.contains(valorNoRecibo("Pago Antes", "10,00"))) << recibos[1].toStdString();
    EXPECT_TRUE(linhas.contains(valorNoRecibo("DINHEIRO", "36,00"))) << recibos[1].toStdString();
}

// The receipt that lists the products grouped: a product's line given back
// with F7 is listed apart from its lines charged, marked as the receipt of
// the lines one by one marks it, and the lines charged add up to the total.
TEST_F(DevidoAoFim, TheGroupedReceiptMarksTheReversedLineApart)
{
    recibosReais();
    cliDono2("AgruparProduto", "S");
    FrmVendaTerminal &t = abreVenda();
    vende(t, "4600", "1");
    vende(t, "600", "1");
    vende(t, "600", "2");
    const QString chave = t.txtIdComanda->Text();
    f9();
    recebido(t, "10,00");
    pagaComF8(t, "10,00");
    novaTela();
    caixa2(chave, [&](FrmVendaTerminal &outra) {
        extorna(outra, "DRINK");
        f9();
        pagaComF8(outra, outra.lblcxValorCobrado->Text());
    });
    ASSERT_EQ(recibos.size(), 2);
    ASSERT_EQ(pedido(chave), "F 58.00 58.00 0.00 0.00");
    // Of the three DRINK lines, one given back: 46,00 + 12,00 charged, 58,00.
    const QStringList itens{"4600   PRATO",
                            "       1        x  46,00 =    46,00",
                            "600 DRINK",
                            "       2        x   6,00 =    12,00",
                            "600 DRINK",
                            "       1        x   6,00 =     6,00",
                            "   ** EXTORNADO - NAO COBRADO **"};
    const QStringList linhas = recibos[1].split("\r\n");
    const qsizetype inicio = linhas.indexOf(itens[0]);
    ASSERT_GE(inicio, 0) << recibos[1].toStdString();
    EXPECT_EQ(linhas.mid(inicio, itens.size()), itens) << recibos[1].toStdString();
    EXPECT_EQ(recibos[1].count("EXTORNADO"), 1) << recibos[1].toStdString();
    EXPECT_TRUE(linhas.contains(valorNoRecibo("Total Compra", "58,00"))) << recibos[1].toStdString();
    EXPECT_TRUE(linhas.contains(valorNoRecibo("Pago Antes", "10,00"))) << recibos[1].toStdString();
    EXPECT_TRUE(linhas.contains(valorNoRecibo("DINHEIRO", "48,00"))) << recibos[1].toStdString();
    // The first receipt, before the reversal, marks nothing.
    EXPECT_LT(recibos[0].indexOf("EXTORNADO"), 0) << recibos[0].toStdString();
}

// The service ticked and not yet charged follows the lines: a line deleted at
// the other register leaves the stored service at the share of the lines
// kept, as the panel shows it; unticked, the order stores none, as the panel
// shows.
TEST_F(DevidoAoFim, TheStoredServiceIsWhatThePanelShowsAfterALineIsDeletedAndWhenUnticked)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "4600", "1");
    vende(t, "600", "1");
    const QString chave = t.txtIdComanda->Text();
    forms::click(t.cmdGarcom);
    f9();
    EXPECT_EQ(painel(t), "57,20 57,20 57,20");
    forms::click(t.cmdVoltar);
    ASSERT_EQ(pedido(chave), "P 52.00 0.00 0.00 5.20");
    novaTela();
    caixa2(chave, [&](FrmVendaTerminal &outra) {
        selecionaProduto(outra, "DRINK");
        boxes.answer(forms::vbYes, "Exclui produto");
        forms::press(Qt::Key_F7);
        forms::processPosted();
        EXPECT_EQ(pedido(chave), "P 46.00 0.00 0.00 4.60");
        f9();
        EXPECT_EQ(painel(outra) + " " + outra.lblGarcom->Caption(), "50,60 50,60 50,60 4,60");
        forms::click(outra.cmdGarcom);
        EXPECT_EQ(painel(outra), "46,00 46,00 46,00");
        EXPECT_EQ(pedido(chave), "P 46.00 0.00 0.00 0.00");
    });
}

