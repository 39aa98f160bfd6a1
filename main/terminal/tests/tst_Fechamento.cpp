// The close of a sale through the confirm button: the order row, the
// settlement and the cash row with their payment lines, the numbers freed,
// the checks that write nothing, a failure at each statement writing nothing,
// and a print failure after the commit leaving the sale standing.
#include "main/cash/frmcaixaFechamento.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

class Fechamento : public pagamento::Tela {
protected:
    // The payment lines of a table, "type=value" in key order.
    QString linhas(const QString &tabela)
    {
        return valor("Select List(TipoPagamento || '=' || ValorPagto, ' ') From (Select * From " + tabela +
                     " Order By 1)");
    }
    QString comanda(const QString &colunas) { return valor("Select " + colunas + " From Comanda"); }
    QString estado()
    {
        return comanda("Status || ':' || Coalesce(TotalPago, -1) || ':' || Coalesce(TotalRecebido, -1)") + " | " +
               valor("Select Count(*) From BaixaReceber") + " " + valor("Select Count(*) From BaixaReceberPagDet") +
               " " + valor("Select Count(*) From Caixa") + " " + valor("Select Count(*) From CaixaPagDet");
    }
};

} // namespace

TEST_F(Fechamento, CardAndCashWithChange)
{
    FrmVendaTerminal &t = vendaDe(3);
    EXPECT_EQ(comanda("Coalesce(TotalRecebido, -1) || ' ' || Coalesce(TotalPago, -1)"), "-1.00 -1.00");
    t.CmdReceber_Click();
    linha(t, 0, kCartao, "20,00");
    linha(t, 1, kDinheiro, "50,00");
    EXPECT_EQ(t.lblcxTroco->Caption(), "40,00");
    t.cmdImprimir_Click();
    EXPECT_EQ(comanda("Status || ' ' || TotalRecebido || ' ' || TotalPago || ' ' || FlTipo || ' ' || Caixa"),
              "F 30.00 30.00 S 1");
    EXPECT_EQ(valor("Select ValorCobrado || ' ' || ValorRecebido || ' ' || ValorTroco || ' ' || UsuCodigoRec From "
                    "BaixaReceber"),
              "30.00 30.00 40.00 ANA");
    // The cash line keeps what stayed in the drawer, in both tables.
    EXPECT_EQ(linhas("BaixaReceberPagDet"), "901=20.00 903=10.00");
    EXPECT_EQ(linhas("CaixaPagDet"), "901=20.00 903=10.00");
    EXPECT_EQ(valor("Select Count(*) From Caixa C Join BaixaReceber B On B.idBaixa = C.idBaixa Where C.Status = 'A' "
                    "And C.TipoMovimento = 'E' And C.DataFechamento = (Select DataAbertura From Geral)"),
              "1");
    // A new sale follows.
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    EXPECT_FALSE(t.pnlFechar->Visible());
}

TEST_F(Fechamento, ExactCashPaymentWritesItsSettlementLine)
{
    FrmVendaTerminal &t = vendaDe(3);
    t.CmdReceber_Click();
    t.txtcxMoedaRec[0]->setText("30,00");
    t.cmdImprimir_Click();
    EXPECT_EQ(linhas("BaixaReceberPagDet"), "903=30.00");
    EXPECT_EQ(linhas("CaixaPagDet"), "903=30.00");
}

TEST_F(Fechamento, TheLastChosenLineGivesTheChange)
{
    FrmVendaTerminal &t = vendaDe(3);
    t.CmdReceber_Click();
    linha(t, 0, kCartao, "10,00");
    linha(t, 2, kCheque, "30,00");
    EXPECT_EQ(t.lblcxTroco->Caption(), "10,00");
    t.cmdImprimir_Click();
    EXPECT_EQ(linhas("CaixaPagDet"), "901=10.00 902=20.00");
    EXPECT_EQ(linhas("BaixaReceberPagDet"), "901=10.00 902=20.00");
}

TEST_F(Fechamento, StatusAndFreedNumbers)
{
    executa("Update CliDono Set ZerarComandaReceber = 'S'");
    struct Caso {
        const char *nome;
        bool manter, fiado, parcial;
        const char *esperado;   // Status, daily number freed, card number freed
    };
    const Caso casos[] = {
        {"paid", false, false, false, "F D C"},
        {"kept open", true, false, false, "P D -"},
        {"keeps-open type", false, true, false, "P D C"},
        {"partial", false, false, true, "P - -"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        parametro(19, c.parcial ? "S" : "N");
        FrmVendaTerminal &t = vendaDe(3);
        const QString chave = t.txtIdComanda->Text();
        executa("Update Comanda Set ComandaFicha = 77, ComandaDia = 12 Where idComanda = " + chave);
        t.CmdReceber_Click();
        t.chkMaterComanda->setValue(c.manter ? 1 : 0);
        if (c.fiado)
            linha(t, 0, kFiado, "30,00");
        if (c.parcial) {
            t.lblcxValorCobrado->setText("20,00");
            t.lblcxValorCobrado_LostFocus();
        }
        t.cmdImprimir_Click();
        EXPECT_EQ(valor("Select Status || ' ' || Iif(ComandaDia Is Null, 'D', '-') || ' ' || Iif(ComandaFicha Is "
                        "Null, 'C', '-') From Comanda Where idComanda = " + chave),
                  c.esperado);
        if (c.fiado) {
            EXPECT_EQ(valor("Select TotalDesconto From Comanda Where idComanda = " + chave), "0");
        }
        if (c.parcial) {
            EXPECT_EQ(valor("Select TotalPago From Comanda Where idComanda = " + chave), "20");
        }
        novaTela();
    }
}

TEST_F(Fechamento, TableOrderKeepsItsCustomerAndRegisteredCustomerIsRequired)
{
    executa("Insert Into Cliente (idCliente, Cliente) Values (5, 'JOANA')");
    FrmVendaTerminal &t = vendaDe(3);
    const QString chave = t.txtIdComanda->Text();
    executa("Update Comanda Set idCliente = 5 Where idComanda = " + chave);
    // The screen reads the order again: the customer is stored, its box empty.
    t.lembraComandaGravada();
    t.CmdReceber_Click();
    t.cbocxTipoCliente->setListIndex(1);
    t.txtCodigo2->setText(QString());
    t.cmdImprimir_Click();
    EXPECT_EQ(boxes.boxes().back().text, "O Cliente é Obrigatório");
    EXPECT_EQ(valor("Select Count(*) From BaixaReceber"), "0");
    t.txtMesa->setText("4");
    t.cmdImprimir_Click();
    EXPECT_EQ(valor("Select FlTipo || ' ' || idCliente From Comanda Where idComanda = " + chave), "M 5");
}

TEST_F(Fechamento, BothChecksFailingShowTheAmountMessage)
{
    FrmVendaTerminal &t = vendaDe(3);
    t.CmdReceber_Click();
    t.cbocxTipoCliente->setListIndex(1);
    t.txtCodigo2->setText(QString());
    t.lblcxTotalRec->setCaption("10,00");
    EXPECT_FALSE(t.FechaVenda());
    EXPECT_EQ(boxes.boxes().back().text, "Valor Recebido é menor que o Valor Cobrado");
    EXPECT_EQ(valor("Select Count(*) From BaixaReceber"), "0");
}

TEST_F(Fechamento, AFailureAtEachStatementWritesNothing)
{
    FrmVendaTerminal &t = vendaDe(3);
    const QString antes = estado();
    const auto fecha = [&] {
        t.CmdReceber_Click();
        linha(t, 0, kCartao, "20,00");
        linha(t, 1, kDinheiro, "50,00");
        const int caixas = int(boxes.boxes().size());
        EXPECT_FALSE(t.FechaVenda());
        QStringList novas;
        for (size_t i = size_t(caixas); i < boxes.boxes().size(); ++i)
            novas << boxes.boxes()[i].text;
        EXPECT_TRUE(novas.size() >= 2 && novas.last() == "A Venda não foi realizada" &&
                    novas[novas.size() - 2].startsWith("O Caixa não foi Fechado "))
            << novas.join(" / ").toStdString();
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(estado(), antes);
        t.cmdVoltar_Click();
    };
    // The statements run by Execute (order update, payment lines) and the commit.
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        int n = 0;
        bool dentro = false;
        gConexao.setFaultHook([&](const QString &op) {
            if (op == "begin")
                dentro = true;
            if (dentro && (op == "execute" || op == "commit") && ++n == k)
                throw platform::data::DbError("lock conflict on no wait transaction", -901);
        });
        fecha();
        gConexao.setFaultHook({});
    }
    // The two inserts that give their keys back.
    for (const char *tabela : {"BaixaReceber", "Caixa"}) {
        SCOPED_TRACE(tabela);
        executa(QString("Create Exception ExFalha 'falha'"));
        executa(QString("Create Trigger TrFalha For %1 Before Insert Position 9 As Begin Exception ExFalha; End")
                    .arg(tabela));
        fecha();
        executa("Drop Trigger TrFalha");
        executa("Drop Exception ExFalha");
    }
    // Afterwards the same sale closes.
    t.CmdReceber_Click();
    linha(t, 0, kCartao, "20,00");
    linha(t, 1, kDinheiro, "50,00");
    EXPECT_TRUE(t.FechaVenda());
    EXPECT_EQ(estado(), "F:30.00:30.00 | 1 2 1 2");
}

// An amount of the panel that the settlement or its cash row does not take:
// refused in the words of its box, nothing of the close written, and the same
// sale closes once the box is right.
TEST_F(Fechamento, AnAmountPastItsColumnIsRefusedInTheBoxsWordsAndWritesNothing)
{
    FrmVendaTerminal &t = vendaDe(3);
    const QString antes = estado();
    struct Caso {
        forms::TextBox *caixa;
        const char *texto;
        QString recusa;
    };
    const QString arredondamento =
        "Valor Arredondamento inválido: o Valor Arredondamento deve ser um número de -9.999.999.999,99 até "
        "9.999.999.999,99. Nada foi gravado.";
    const Caso casos[] = {
        {t.txtcxValorArrend.get(), "10.000.000.000,00", arredondamento},
        {t.txtcxValorArrend.get(), "-10.000.000.000,00", arredondamento},
        {t.txtcxValorArrend.get(), "dez", arredondamento},
        {t.txtcxPorcDesconto.get(), "-0,01",
         "Porc. de Desconto inválida: a Porc. de Desconto deve ser um número de 0,00 até 9.999.999.999,99. Nada foi "
         "gravado."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        t.CmdReceber_Click();
        linha(t, 0, kCartao, "20,00");
        linha(t, 1, kDinheiro, "50,00");
        c.caixa->setText(QString::fromUtf8(c.texto));
        EXPECT_FALSE(t.FechaVenda());
        ASSERT_FALSE(boxes.boxes().empty());
        EXPECT_EQ(boxes.boxes().back().text, c.recusa);
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(estado(), antes);
        c.caixa->setText(QString());
        t.cmdVoltar_Click();
    }
    t.CmdReceber_Click();
    linha(t, 0, kCartao, "20,00");
    linha(t, 1, kDinheiro, "50,00");
    EXPECT_TRUE(t.FechaVenda());
    EXPECT_EQ(estado(), "F:30.00:30.00 | 1 2 1 2");
}

TEST_F(Fechamento, APrintFailureAfterTheCommitLeavesTheSaleStanding)
{
    executa("Update CliDono Set ImprimeRecibo = 'S'");
    escreve = false;
    FrmVendaTerminal &t = vendaDe(3);
    t.CmdReceber_Click();
    t.txtcxMoedaRec[0]->setText("30,00");
    t.cmdImprimir_Click();
    EXPECT_EQ(valor("Select Status From Comanda"), "F");
    EXPECT_EQ(valor("Select Count(*) From CaixaPagDet"), "1");
    EXPECT_TRUE(mensagens().contains("Erro ao Imprimir o Recibo 0"));
    EXPECT_FALSE(mensagens().contains("A Venda não foi realizada"));
    EXPECT_EQ(t.txtIdComanda->Text(), "");
}

TEST_F(Fechamento, ALostConnectionAfterTheCommitLeavesTheScreenOpen)
{
    FrmVendaTerminal &t = vendaDe(3);
    const QString pedido = t.txtIdComanda->Text();
    // The drawer's command meets the lost connection, which has told the user.
    impressao_venda::rotinas().abreGaveta = [] {
        platform::data::ConnectionLost perdida("A conexão com o banco de dados caiu e foi restabelecida. A última "
                                               "operação não foi gravada.",
                                               platform::data::DbError("Error writing data to the connection.", -902));
        perdida.Reported = true;
        throw perdida;
    };
    t.CmdReceber_Click();
    t.txtcxMoedaRec[0]->setText("30,00");
    t.cmdImprimir_Click();
    EXPECT_EQ(valor("Select Status From Comanda Where idComanda = " + pedido), "F");
    EXPECT_TRUE(t.isLoaded());
    EXPECT_TRUE(t.Visible());
    EXPECT_FALSE(mensagens().join('\n').contains("Sistema:")) << mensagens().join('\n').toStdString();
}

// F9 cut by a lost connection at any of its statements leaves either the whole
// panel or none: F8 then closes nothing, and the sale closes whole afterwards,
// its settlement and cash rows with their amounts and payment lines.
TEST_F(Fechamento, APanelOpeningCutByALostConnectionClosesNothingOnF8)
{
    namespace forms = platform::forms;
    int enviados = 0;
    {
        FrmVendaTerminal &t = vendaDe(3);
        gConexao.setStatementFaultHook([&](const QString &) { ++enviados; });
        forms::press(Qt::Key_F9);
        forms::processPosted();
        gConexao.setStatementFaultHook({});
        ASSERT_TRUE(t.pnlFechar->Visible());
        ASSERT_GT(enviados, 0);
        t.cmdVoltar_Click();
        novaTela();
        executa("Delete From ComandaMovimentoDia");
        executa("Delete From Comanda");
    }
    for (int k = 1; k <= enviados; ++k) {
        SCOPED_TRACE(k);
        FrmVendaTerminal &t = vendaDe(3);
        const QString pedido = t.txtIdComanda->Text();
        const QString antes = estado();
        int n = 0;
        gConexao.setStatementFaultHook([&](const QString &) {
            if (++n == k) {
                platform::data::ConnectionLost perdida(
                    "A conexão com o banco de dados caiu e foi restabelecida. A última operação não foi gravada.",
                    platform::data::DbError("Error reading data from the connection.", -902));
                perdida.Reported = true;
                throw perdida;
            }
        });
        forms::press(Qt::Key_F9);
        forms::processPosted();
        gConexao.setStatementFaultHook({});
        if (!t.pnlFechar->Visible()) {
            // Nothing to confirm: F8 writes nothing, and the screen keeps its order.
            linha(t, 0, kDinheiro, "30,00");
            forms::press(Qt::Key_F8);
            forms::processPosted();
            EXPECT_EQ(estado(), antes);
            EXPECT_EQ(t.txtIdComanda->Text(), pedido);
            forms::press(Qt::Key_F9);
            forms::processPosted();
            ASSERT_TRUE(t.pnlFechar->Visible());
        }
        EXPECT_EQ(t.lblcxValorCobrado->Text(), "30,00");
        linha(t, 0, kDinheiro, t.lblcxValorCobrado->Text());
        forms::press(Qt::Key_F8);
        forms::processPosted();
        EXPECT_EQ(valor("Select Status || ':' || TotalPago From Comanda Where idComanda = " + pedido), "F:30.00");
        EXPECT_EQ(valor("Select Count(*) || ':' || Sum(B.ValorCobrado) || ':' || Sum(D.ValorPagto) From BaixaReceber B "
                        "Join BaixaReceberPagDet D On D.idBaixa = B.idBaixa Where B.idComanda = " + pedido),
                  "1:30.00:30.00");
        EXPECT_EQ(valor("Select Count(*) || ':' || Sum(C.ValorCobrado) || ':' || Sum(D.ValorPagto) From Caixa C "
                        "Join BaixaReceber B On B.idBaixa = C.idBaixa Join CaixaPagDet D On D.idCaixa = C.idCaixa "
                        "Where B.idComanda = " + pedido),
                  "1:30.00:30.00");
        novaTela();
    }
    EXPECT_EQ(valor("Select Count(*) From BaixaReceber"), QString::number(enviados));
    EXPECT_EQ(valor("Select Count(*) From Caixa"), QString::number(enviados));
}

// A close that stands but whose screen reset a lost connection cut, at any of
// the statements after its commit: the next sale on the screen is charged and
// closed whole, never on the panel the cut reset left up.
TEST_F(Fechamento, AScreenResetCutAfterTheCommitDoesNotCloseTheNextSaleOnItsPanel)
{
    namespace forms = platform::forms;
    const auto pagaComF8 = [&](FrmVendaTerminal &t) {
        linha(t, 0, kDinheiro, t.lblcxTotalRec->Caption());
        forms::press(Qt::Key_F8);
        forms::processPosted();
    };
    int depois = 0;
    {
        FrmVendaTerminal &t = vendaDe(3);
        forms::press(Qt::Key_F9);
        forms::processPosted();
        bool commit = false;
        gConexao.setFaultHook([&](const QString &op) { commit = commit || op == "commit"; });
        gConexao.setStatementFaultHook([&](const QString &) { depois += commit ? 1 : 0; });
        pagaComF8(t);
        gConexao.setFaultHook({});
        gConexao.setStatementFaultHook({});
        ASSERT_GT(depois, 0);
        novaTela();
    }
    for (int k = 1; k <= depois; ++k) {
        SCOPED_TRACE(k);
        FrmVendaTerminal &t = vendaDe(3);
        const QString primeiro = t.txtIdComanda->Text();
        forms::press(Qt::Key_F9);
        forms::processPosted();
        bool commit = false;
        int n = 0;
        gConexao.setFaultHook([&](const QString &op) { commit = commit || op == "commit"; });
        gConexao.setStatementFaultHook([&](const QString &) {
            if (commit && ++n == k) {
                platform::data::ConnectionLost perdida(
                    "A conexão com o banco de dados caiu e foi restabelecida. A última operação não foi gravada.",
                    platform::data::DbError("Error reading data from the connection.", -902));
                perdida.Reported = true;
                throw perdida;
            }
        });
        pagaComF8(t);
        gConexao.setFaultHook({});
        gConexao.setStatementFaultHook({});
        EXPECT_EQ(valor("Select Status || ':' || TotalPago From Comanda Where idComanda = " + primeiro), "F:30.00");
        if (t.isLoaded() && t.txtIdComanda->Text().trimmed() == primeiro) {
            novaTela();
            continue;
        }
        ASSERT_TRUE(t.isLoaded());
        vende(t, "790", "2");
        const QString segundo = t.txtIdComanda->Text();
        ASSERT_NE(segundo, primeiro);
        forms::press(Qt::Key_F9);
        forms::processPosted();
        if (t.pnlFechar->Visible())
            pagaComF8(t);
        if (t.pnlFechar->Visible()) // the panel opened again with the order's amounts
            pagaComF8(t);
        EXPECT_EQ(valor("Select Status || ':' || TotalPago From Comanda Where idComanda = " + segundo), "F:20.00");
        EXPECT_EQ(valor("Select Count(*) || ':' || Sum(B.ValorCobrado) || ':' || Sum(D.ValorPagto) From BaixaReceber B "
                        "Join BaixaReceberPagDet D On D.idBaixa = B.idBaixa Where B.idComanda = " + segundo),
                  "1:20.00:20.00");
        novaTela();
    }
    EXPECT_EQ(valor("Select Count(*) From BaixaReceber B Join Comanda C On C.idComanda = B.idComanda Where "
                    "C.Status <> 'F' Or B.ValorCobrado Is Null"),
              "0");
}

// The daily closing opened over the sales screen and closed again, whether
// or not the events of its opening ran before it closed: with the sales screen
// in front again, F9 opens its panel there, and F8 pays the order even when
// the display hands it to the closed window (as X's connection does while it
// still counts the closed window the one with the keyboard).
TEST_F(Fechamento, AWindowClosedOverTheSalesScreenLeavesF9AndF8ToTheScreen)
{
    namespace forms = platform::forms;
    for (const bool esperaAbrir : {true, false}) {
        SCOPED_TRACE(esperaAbrir ? "closed once shown" : "closed as it opens");
        FrmVendaTerminal &t = vendaDe(3);
        const QString pedido = t.txtIdComanda->Text();
        frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
        f.Show();
        if (esperaAbrir)
            forms::processPosted();
        f.Unload();
        forms::processPosted();
        EXPECT_FALSE(f.Visible()); // the closed form is gone from the screen
        // The window manager gives the sales screen the front back.
        forms::activate(&t);
        forms::press(Qt::Key_F9);
        forms::processPosted();
        ASSERT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(QApplication::activeWindow(), &t); // Qt member: the window the toolkit gives the keys
        linha(t, 0, kDinheiro, "30,00");
        ASSERT_TRUE(f.windowHandle());
        qt_handleKeyEvent(f.windowHandle(), QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier, QString(), false, 1);
        qt_handleKeyEvent(f.windowHandle(), QEvent::KeyRelease, Qt::Key_F8, Qt::NoModifier, QString(), false, 1);
        forms::processPosted();
        EXPECT_EQ(valor("Select Status || ':' || TotalPago From Comanda Where idComanda = " + pedido), "F:30.00");
        novaTela();
    }
}

// The confirm button pressed again while its close runs (an Enter or a click
// that reaches it while the close's boxes and waits let events run) starts
// no second close: the sale is closed once, and nothing else is told.
TEST_F(Fechamento, TheConfirmButtonPressedAgainWhileItsCloseRunsStartsNoOther)
{
    FrmVendaTerminal &t = vendaDe(3);
    t.CmdReceber_Click();
    t.txtcxMoedaRec[0]->setText("30,00");
    bool apertou = false;
    gConexao.setStatementFaultHook([&](const QString &sql) {
        if (!apertou && sql.contains("Insert Into BaixaReceber")) {
            apertou = true;
            t.cmdImprimir->setValue(true);
        }
    });
    const qsizetype antes = mensagens().size();
    t.cmdImprimir->setValue(true);
    gConexao.setStatementFaultHook({});
    ASSERT_TRUE(apertou);
    EXPECT_EQ(estado(), "F:30.00:30.00 | 1 1 1 1");
    EXPECT_EQ(mensagens().mid(antes), QStringList());
    EXPECT_EQ(t.txtIdComanda->Text(), "");
}
