// A connection that drops and comes straight back while the cashier closes a
// sale: the cashier reads one box, the order as it is stored, and nothing is
// closed on the new connection until the cashier confirms again.
#include "main/terminal/tests/Pagamento.h"
#include "main/terminal/tests/Retrato.h"
#include "platform/data/Connection.h"
#include "platform/data/testing/LostConnection.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>
#include <functional>
#include <string>

namespace {

const QString kVoltouAConexao = QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida.");

class PerdaConexao : public pagamento::Tela {
protected:
    void TearDown() override
    {
        gConexao.setStatementFaultHook(nullptr);
        gConexao.setFaultHook(nullptr);
        Tela::TearDown();
    }
    // The first statement with trecho in its text (after one with depoisDe,
    // when given; once pronto says so, when given) meets the loss; the
    // connection comes straight back.
    void caiEm(const QString &trecho, const QString &depoisDe = QString(), std::function<bool()> pronto = {})
    {
        caiu = false;
        gConexao.setStatementFaultHook(
            [this, trecho, depoisDe, pronto, visto = depoisDe.isEmpty()](const QString &sql) mutable {
                visto = visto || sql.contains(depoisDe);
                if (caiu || !visto || !sql.contains(trecho) || (pronto && !pronto()))
                    return;
                caiu = true;
                const auto perda = platform::data::testing::lostConnection(true);
                throw data::DbError(perda);
            });
    }
    bool caiu = false;
};

} // namespace

TEST_F(PerdaConexao, TheFirstStatementOfTheCloseMeetsTheLossAndTheOrderIsToldAsStored)
{
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    t.CmdReceber_Click();
    linha(t, 0, kDinheiro, t.lblcxTotalRec->Caption());
    // The close starts by reading the order's lock flag: that statement meets the loss.
    const auto perda = platform::data::testing::lostConnection();
    bool caiu = false;
    gConexao.setStatementFaultHook([&](const QString &sql) {
        if (!caiu && sql.contains("Bloqueada")) {
            caiu = true;
            throw data::DbError(perda);
        }
    });
    const qsizetype antes = mensagens().size();
    t.cmdImprimir_Click();
    gConexao.setStatementFaultHook(nullptr);
    ASSERT_TRUE(caiu);
    EXPECT_EQ(mensagens().mid(antes), QStringList({"A conexão com o banco de dados caiu e foi restabelecida. O "
                                                   "recebimento não foi gravado: a Comanda 1 está aberta, devendo R$ "
                                                   "20,00."}));
    // Nothing was closed on the connection that came back: the order as stored, the panel down.
    EXPECT_EQ(valor("Select Status || ' ' || Coalesce(TotalPago, 0) From Comanda Where idComanda = " + chave),
              "P 0.00");
    EXPECT_EQ(valor("Select Count(*) From BaixaReceber Where idComanda = " + chave), "0");
    EXPECT_FALSE(t.pnlFechar->Visible());
    EXPECT_EQ(t.txtIdComanda->Text(), chave);
    // Confirmed again, the sale closes whole, once.
    pagaTudo(t);
    EXPECT_EQ(valor("Select Status || ' ' || TotalPago || ' ' || Total From Comanda Where idComanda = " + chave),
              "F 20.00 20.00");
    EXPECT_EQ(valor("Select Count(*) From BaixaReceber Where idComanda = " + chave), "1");
}

// F12 with a discount typed: the discount is stored as its box is left, then
// the screen's reload of the order meets the loss at the lines' stock. The
// connection tells it, once; the screen shows the order as stored (read
// again once the connection is back), not the panel's figures half undone.
TEST_F(PerdaConexao, AReloadCutAfterTheDiscountShowsTheOrderAsStored)
{
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    tecla(t, Qt::Key_F9);
    ASSERT_TRUE(t.pnlFechar->Visible());
    t.txtcxValorDesconto->SetFocus();
    forms::processPosted();
    forms::type("5,00");
    // The panel's closing reads the shop's printing flag, then shows the order.
    caiEm("as Cadastrado", "ImprimeTerminal");
    const qsizetype antes = mensagens().size();
    tecla(t, Qt::Key_F12);
    gConexao.setStatementFaultHook(nullptr);
    ASSERT_TRUE(caiu);
    EXPECT_EQ(mensagens().mid(antes), QStringList{kVoltouAConexao});
    EXPECT_EQ(valor("Select TotalDesconto || ' ' || Total From Comanda Where idComanda = " + chave), "5.00 20.00");
    EXPECT_FALSE(t.pnlFechar->Visible());
    EXPECT_EQ(t.txtcxValorDesconto->Text(), "5,00");
    EXPECT_EQ(t.lblDebito->Caption(), "15,00");
    EXPECT_EQ(t.txtDebito->Text(), "15,00");
}

// The customer's last items read when his order is shown: the loss met there
// is told once, by the connection (no second box of the list), and the list
// is read again once the connection is back.
TEST_F(PerdaConexao, TheCustomersLastItemsCutAreToldOnceAndReadAgain)
{
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Ativo) Values (8, 'JOAO', 'S')");
    FrmVendaTerminal &venda = abreVenda();
    venda.txtProcura2->setText("8");
    venda.cmdBusca2_Click();
    ASSERT_EQ(venda.txtCodigo2->Text(), "8");
    vende(venda, "790", "1");
    novaTela();
    FrmVendaTerminal &t = abreVenda();
    caiEm("A.Normal = 'N'");
    const qsizetype antes = mensagens().size();
    t.txtCodigo2->setText("8");
    gConexao.setStatementFaultHook(nullptr);
    ASSERT_TRUE(caiu);
    EXPECT_EQ(mensagens().mid(antes), QStringList{kVoltouAConexao});
    ASSERT_EQ(t.cboUltimoPedido->ListCount(), 1);
    EXPECT_EQ(t.cboUltimoPedido->List(0), gDataMovimento.toString("dd/MM/yyyy") + " - PO DE CAFE");
}

// F12 on the panel: the closing's own read of the shop's printing flag meets
// the loss. Told once, by the connection; the panel is closed and the order
// shown as stored, as after an F12 the loss never met.
TEST_F(PerdaConexao, ThePanelsClosingCutIsDoneWhole)
{
    FrmVendaTerminal &t = vendaDe(2);
    tecla(t, Qt::Key_F9);
    ASSERT_TRUE(t.pnlFechar->Visible());
    caiEm("ImprimeTerminal");
    const qsizetype antes = mensagens().size();
    tecla(t, Qt::Key_F12);
    gConexao.setStatementFaultHook(nullptr);
    ASSERT_TRUE(caiu);
    EXPECT_EQ(mensagens().mid(antes), QStringList{kVoltouAConexao});
    EXPECT_FALSE(t.pnlFechar->Visible());
    EXPECT_TRUE(t.CmdReceber->Visible());
    EXPECT_FALSE(t.cmdVoltar->Visible());
    EXPECT_EQ(t.lblDebito->Caption(), "20,00");
}

// A key's command whose first read meets the loss ("+", the card of the order
// to join asked for): told once, by the connection; no box of the key's own.
TEST_F(PerdaConexao, AKeysCommandCutAtItsFirstReadIsToldOnce)
{
    FrmVendaTerminal &t = vendaDe(1);
    caiEm("ExcetoNewcomanda");
    const qsizetype antes = mensagens().size();
    forms::activate(&t);
    t.txtProcura4->SetFocus();
    forms::processPosted();
    forms::type("+");
    forms::processPosted();
    gConexao.setStatementFaultHook(nullptr);
    ASSERT_TRUE(caiu);
    EXPECT_EQ(mensagens().mid(antes), QStringList{kVoltouAConexao});
}

// The order's total read again for the screen: its loss is told once, and
// the total shown as stored once the connection is back.
TEST_F(PerdaConexao, TheTotalsReadCutIsToldOnceAndReadAgain)
{
    FrmVendaTerminal &t = vendaDe(3);
    t.lblTotal->setCaption(QString());
    caiEm("Coalesce(C.TotalPago, 0) as Pago");
    const qsizetype antes = mensagens().size();
    t.CalculaValorTotal();
    gConexao.setStatementFaultHook(nullptr);
    ASSERT_TRUE(caiu);
    EXPECT_EQ(mensagens().mid(antes), QStringList{kVoltouAConexao});
    EXPECT_EQ(t.lblTotal->Caption(), "30,00");
}

// F8 with a discount typed and the focus still in its box: the discount is
// stored as the box is left, and the loss meets the reads right after its
// commit. Told once, the discount stored and how the order stands; F8 then
// closes nothing: the cashier has not seen the amounts told.
TEST_F(PerdaConexao, F8LeavingADiscountCutByTheLossClosesNothing)
{
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    tecla(t, Qt::Key_F9);
    ASSERT_TRUE(t.pnlFechar->Visible());
    linha(t, 0, kDinheiro, "20,00");
    t.txtcxValorDesconto->SetFocus();
    forms::processPosted();
    forms::type("5,00");
    bool comitou = false;
    gConexao.setFaultHook([&](const QString &op) { comitou = comitou || op == "commit"; });
    caiEm(QString(), QString(), [&] { return comitou; });
    const qsizetype antes = mensagens().size();
    tecla(t, Qt::Key_F8);
    gConexao.setStatementFaultHook(nullptr);
    gConexao.setFaultHook(nullptr);
    ASSERT_TRUE(caiu);
    EXPECT_EQ(mensagens().mid(antes), QStringList{kVoltouAConexao + " O desconto foi gravado: a Comanda 1 está aberta, "
                                                                    "devendo R$ 15,00."});
    EXPECT_EQ(valor("Select Status || ' ' || TotalDesconto || ' ' || Coalesce(TotalPago, 0) From Comanda Where "
                    "idComanda = " +
                    chave),
              "P 5.00 0.00");
    EXPECT_EQ(valor("Select Count(*) From BaixaReceber"), "0");
}

// The delivery customer searched by telephone, the search's list cut by the
// loss: told once, by the connection; nothing picked, and the boxes the
// search emptied show the order as stored (no telephone, its fee).
TEST_F(PerdaConexao, ACustomersSearchCutLeavesItsBoxesAsStored)
{
    parametro(1, "S");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (8, 'JOAO', '3333', 5, 'S')");
    FrmVendaTerminal &t = vendaDe(1, [](FrmVendaTerminal &t) { t.Delivery21 = "S"; });
    const QString chave = t.txtIdComanda->Text();
    caiEm("RDB$RELATION_CONSTRAINTS");
    const qsizetype antes = mensagens().size();
    t.txtProcura7->setText("3333");
    t.cmdBusca7_Click();
    gConexao.setStatementFaultHook(nullptr);
    ASSERT_TRUE(caiu);
    EXPECT_EQ(mensagens().mid(antes), QStringList{kVoltouAConexao});
    EXPECT_EQ(valor("Select Coalesce(IdCliente, 0) || ' ' || Coalesce(VALORFRETE, 0) From Comanda Where idComanda = " +
                    chave),
              "0 0.00");
    EXPECT_EQ(t.txtProcura7->Text(), "");
    EXPECT_EQ(t.txtTaxaEntrega->Text(), "0,00");
}

// The delivery customer picked by telephone, then the telephone typed over
// as the cashier types it (End, the old number rubbed out, the new one,
// Enter): the first key takes the customer off, and that command is cut
// before its first statement or right after its commit. The tell comes
// once; the screen is then as the orders list opens the stored order, every
// box, the grid and the focus; and the keys typed next are the telephone's:
// none lands in the product box, and Enter picks the new customer.
TEST_F(PerdaConexao, AfterATellDuringTheTelephoneTheScreenIsAsLoadedAndTheKeysStayThere)
{
    parametro(1, "S");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (8, 'JOAO', '3333', 5, 'S')");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (9, 'MARIA', '4444', 2, 'S')");
    const auto foco = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    for (const bool aposOCommit : {false, true})
        for (const bool teclas : {false, true}) {
            SCOPED_TRACE(std::string(aposOCommit ? "right after the commit" : "before the first statement") +
                         (teclas ? ", the keys typed next" : ", the screen"));
            novaTela();
            FrmVendaTerminal &t = vendaDe(1, [](FrmVendaTerminal &f) { f.Delivery21 = "S"; });
            const QString chave = t.txtIdComanda->Text();
            const QString numero = t.txtComandaDia->Caption();
            const QString doPedido =
                "Select Coalesce(IdCliente, 0) || ' ' || VALORFRETE From Comanda Where idComanda = " + chave;
            forms::activate(&t);
            t.txtProcura7->SetFocus();
            forms::processPosted();
            forms::type("3333");
            tecla(t, Qt::Key_Return);
            ASSERT_EQ(valor(doPedido), "8 5.00");
            t.txtProcura7->SetFocus();
            forms::processPosted();
            bool comitou = false;
            gConexao.setFaultHook([&](const QString &op) { comitou = comitou || op == "commit"; });
            caiEm(QString(), QString(), [&] { return !aposOCommit || comitou; });
            const qsizetype antes = mensagens().size();
            forms::press(Qt::Key_End);
            forms::press(Qt::Key_Backspace);
            forms::processPosted();
            gConexao.setStatementFaultHook(nullptr);
            gConexao.setFaultHook(nullptr);
            ASSERT_TRUE(caiu);
            EXPECT_EQ(mensagens().mid(antes),
                      QStringList{kVoltouAConexao +
                                  (aposOCommit ? " O cliente foi gravado" : " O cliente não foi gravado") +
                                  ": a Comanda " + numero + " está aberta, devendo R$ 15,00."});
            if (!teclas) {
                const QMap<QString, QString> visto = retrato_tela::retrato(t, false);
                const QString focoVisto = foco();
                // The orders list opening the order on the screen.
                t.TelaConsulta = "S";
                t.setTipo("EI");
                t.setKeys(1);
                t.setKey(0, chave);
                t.carregaDaLista();
                forms::processPosted();
                const QStringList d = retrato_tela::diferencas(retrato_tela::retrato(t, false), visto);
                EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
                EXPECT_EQ(focoVisto, foco());
                EXPECT_EQ(focoVisto, "txtProcura7");
                continue;
            }
            const qsizetype depois = mensagens().size();
            for (int i = 0; i < 3; ++i)
                forms::press(Qt::Key_Backspace);
            forms::type("4444");
            tecla(t, Qt::Key_Return);
            EXPECT_EQ(t.txtProcura4->Text(), "");
            EXPECT_EQ(mensagens().mid(depois), QStringList());
            EXPECT_EQ(valor(doPedido), "9 2.00");
            EXPECT_EQ(t.txtProcura7->Text(), "4444");
        }
}

// A pizza's order opened from the orders list, the read of its flavours cut
// by a loss that came back: told once, by the connection, and the flavours
// read again; the grid is the one the same order opened without a loss shows.
TEST_F(PerdaConexao, TheFlavoursCutWhileTheOrderIsLoadedAreReadAgain)
{
    parametro(1, "S");
    parametro(3, "S");
    FrmVendaTerminal &t = abreVenda();
    vende(t, "999", "1");
    detalhe(t, "1101", "Meio");
    detalhe(t, "1201", "Meio");
    t.cmdGosto_Click();
    const QString chave = t.txtIdComanda->Text();
    const auto abrePelaLista = [&] {
        t.TelaConsulta = "S";
        t.setTipo("EI");
        t.setKeys(1);
        t.setKey(0, chave);
        t.carregaDaLista();
        forms::processPosted();
        return retrato_tela::retrato(t, false);
    };
    const QMap<QString, QString> semPerda = abrePelaLista();
    ASSERT_TRUE(semPerda.value("GridVenda").contains("PIZZA MEIO: CALABRESA e MUSSARELA"))
        << semPerda.value("GridVenda").toStdString();
    caiEm("A.Normal        = 'M'");
    const qsizetype antes = mensagens().size();
    const QMap<QString, QString> comPerda = abrePelaLista();
    gConexao.setStatementFaultHook(nullptr);
    ASSERT_TRUE(caiu);
    EXPECT_EQ(mensagens().mid(antes), QStringList{kVoltouAConexao});
    const QStringList d = retrato_tela::diferencas(semPerda, comPerda);
    EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
}
