// The sales screen's keys, each row of the key tables as one case driven by
// real key events through the window: Enter, Esc and the other characters
// by the focused control, the released keys by panel and shift state.
#include "common/Globals.h"
#include "main/comanda/FrmNumeroComanda.h"
#include "main/terminal/FrmInformaProduto.h"
#include "main/terminal/tests/Parte3.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>
#include <map>

using platform::data::Recordset;

namespace {

// Drives the sales screen through tables of key cases: a row holds a preparation, one key event
// and a check. The fixture seeds the database, and its roda() opens a screen for a row on emptied
// order tables, swaps the payment side's button handlers for counters, prepares, presses, lets
// posted work finish and checks. Checks read the screen's fields, the focused control, the
// database or the click counts. Two keys that open a dialog in the middle of the key press have
// tests of their own, as their checks also run while the dialog is up.
struct Caso {
    const char *nome;
    // Runs on a screen already open and with its buttons counted, so whatever it sets is the last
    // state before the key. Lambdas that script a box or number cards capture the fixture; the
    // others need only the screen.
    std::function<void(FrmVendaTerminal &)> prepara;
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores;
    // The characters the key event carries. Left empty for Enter, Esc, function keys and Ctrl or
    // Alt combinations; rows that type a character give it here as well as in tecla, such as Key_5
    // with "5", since a text box inserts the event's text and not its key code.
    QString texto;
    std::function<void(FrmVendaTerminal &)> verifica;
};

class TeclasTela : public parte3::Tela {
protected:
    // The inserts add to what the base SetUp() prepares, so that call comes first. The rows rely
    // on these values: they type customer 7, and pick payment types by list position.
    void SetUp() override
    {
        Tela::SetUp();
        // One arg() call fills both %1 marks, so i = 2 gives the values (2, 'PAGTO 2', 'S').
        for (int i = 1; i <= 3; ++i)
            executa(QString("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (%1, 'PAGTO %1', 'S')")
                        .arg(i));
        executa("Insert Into Cliente (idCliente, Cliente, Restricao) Values (7, 'JOAO', 'N')");
        // No Where clause: whoever is in Vendedor becomes a rider, so the rider search row can
        // type 1 and find code 1 without a rider of its own.
        executa("Update Vendedor Set MotoBoy = 'S'");
    }
    // The payment side's buttons, counted: their handlers are the payment issue's.
    void contaCliques(FrmVendaTerminal &t)
    {
        // The lambda copies the pointer b, because the loop variable is gone by the time a click
        // arrives; the button itself belongs to the screen. Clicks are counted under the button's
        // name, so CmdReceber and cmdSair keep separate totals.
        for (forms::CommandButton *b : {t.CmdReceber.get(), t.CmdEnviarCaixa.get(), t.cmdImprimir.get(),
                                        t.cmdPrevisao.get(), t.cmdSair.get(), t.cmdEnviarCozinha.get()})
            b->onClick([this, b] { ++cliques[b->Name()]; });
    }
    // Puts the screen in the state the payment rows start from: price panel hidden, closing panel
    // and its print button shown. The F7 and F9 "panel open" rows show FraPreco again afterwards,
    // so that the closing panel alone is left to explain why the key does nothing.
    static void painelPagamento(FrmVendaTerminal &t)
    {
        t.FraPreco->setControlVisible(false);
        t.pnlFechar->setControlVisible(true);
        t.cmdImprimir->setControlVisible(true);
    }
    // Back from the quantity to the product box as Esc does, keeping the product found.
    static void escDaQuantidade(FrmVendaTerminal &t)
    {
        // Raised before the focus moves: SetFocus() is what makes the quantity box lose the focus,
        // and a flag set after it would come too late for whatever runs on leaving the box.
        t.IgnoraSaidaValor = "S";
        t.txtProcura4->SetFocus();
    }
    // Names the focused control as text, so that a failed row prints where the focus went. With no
    // active control it gives an empty string, which matches none of the names the rows expect.
    static QString foco()
    {
        forms::Control *c = forms::Screen::ActiveControl();
        if (!c)
            return QString();
        // These two are control arrays whose elements share one name, so the index is added to
        // tell them apart: the third payment type reads "cboFormaPagto2", the first amount
        // "txtcxMoedaRec0".
        if (c->Name() == "txtcxMoedaRec" || c->Name() == "cboFormaPagto")
            return c->Name() + QString::number(c->Index());
        return c->Name();
    }
    // Runs the rows one after another inside a single test, so SetUp() happens once and the steps
    // at the top of the loop have to undo what the previous row left. A row that changes a global
    // must put it back itself, as those steps do not touch globals.
    void roda(const std::vector<Caso> &casos)
    {
        for (const Caso &c : casos) {
            // Adds the row's name to any failure reported until the end of this pass, which is how
            // a failed check inside a shared lambda is traced to its case.
            SCOPED_TRACE(c.nome);
            novaTela();
            // Comes before abreVenda(), so the sale opens on empty order tables. It also lets rows
            // query Comanda or ComandaMovimentoDia without a Where clause: the only rows there are
            // the ones the case itself made.
            limpaPedidos();
            cliques.clear();
            FrmVendaTerminal &t = abreVenda();
            // Needs the open screen, since it hooks that screen's buttons, and goes before the
            // preparation so that no click made from there on reaches the payment handlers.
            contaCliques(t);
            c.prepara(t);
            forms::press(c.tecla, c.modificadores, c.texto);
            // Lets work that the key handler posted, such as a late change of focus, run before
            // the check looks at the result.
            forms::processPosted();
            c.verifica(t);
            // The connection is shared by the rows, so a transaction left open by one key would
            // carry over into the next case. Checked after the row's own check, with the row's
            // name still in the trace.
            EXPECT_FALSE(gConexao.inTransaction());
        }
    }
    // Each case starts without orders, lines or cash rows.
    static void limpaPedidos()
    {
        // Goes from the detail tables to Comanda, so that an order is deleted only when its lines,
        // notes and cash rows are gone.
        for (const char *tabela : {"MovimentoObs", "ComandaMovimentoDia", "ComandaMovimento", "CaixaPagDet", "Caixa",
                                   "Comanda"})
            executa(QString("Delete From ") + tabela);
    }
    // Clicks by button name, emptied before each row. Reading a name that was never clicked gives
    // 0 through operator[], so a row can expect 0 without the button having an entry.
    std::map<QString, int> cliques;
};

} // namespace

TEST_F(TeclasTela, EnterByTheFocusedControl)
{
    roda({
        {"seller", [](FrmVendaTerminal &t) { t.txtProcura1->setControlEnabled(true); t.txtProcura1->SetFocus(); t.txtProcura1->setText("1"); t.txtNome1->setText(""); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtNome1->Text(), "BALCAO"); }},
        {"customer", [](FrmVendaTerminal &t) { t.txtProcura2->SetFocus(); t.txtProcura2->setText("7"); }, Qt::Key_Return, {}, {},
         [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtCodigo2->Text(), "7"); }},
        {"product search", [](FrmVendaTerminal &t) { t.txtProcura4->SetFocus(); t.txtProcura4->setText("789"); }, Qt::Key_Return, {}, {},
         [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtCodigo4->Text(), "1"); }},
        {"product found: quantity", [](FrmVendaTerminal &t) { t.txtProcura4->setText("789"); t.cmdBusca4_Click(); escDaQuantidade(t); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtQuantidade"); }},
        {"four prices: nothing", [](FrmVendaTerminal &t) { t.txtProcura4->setText("789"); t.cmdBusca4_Click(); t.Produto4Preco = "S"; escDaQuantidade(t); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtProcura4"); }},
        {"service product: delivery date",
         [](FrmVendaTerminal &t) { t.txtProcura4->setText("789"); t.cmdBusca4_Click(); t.TrabalhaServico = "S"; t.txtProdutoMeioMeio->setText("S"); t.fraServico->setControlVisible(true); escDaQuantidade(t); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtDataEntregaCli"); }},
        {"phone with a customer: back to sale",
         [](FrmVendaTerminal &t) { t.FraTel->setControlVisible(true); t.cmdVendas->setControlVisible(true); t.txtProcura7->SetFocus(); t.txtCodigo7->setText("5"); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &t) { EXPECT_FALSE(t.FraTel->Visible()); EXPECT_FALSE(t.cmdVendas->Visible()); }},
        {"flavour search", [](FrmVendaTerminal &t) { t.fraDetalhe->setControlVisible(true); t.txtProcura8->SetFocus(); t.txtProcura8->setText("1201"); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &t) { EXPECT_EQ(t.lblProduto8->Caption(), "MUSSARELA"); }},
        {"rider search", [](FrmVendaTerminal &t) { t.pnlFechar->setControlVisible(true); t.frmMotoBoy->setControlVisible(true); t.txtProcura10[0]->SetFocus(); t.txtProcura10[0]->setText("1"); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtCodigo10[0]->Text(), "1"); }},
        {"technician done: quantity 1", [](FrmVendaTerminal &t) { t.fraServico->setControlVisible(true); t.chkFeitoTecnico->SetFocus(); t.txtQuantidade->setText(""); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtQuantidade->Text(), "1"); EXPECT_EQ(foco(), "txtQuantidade"); }},
        {"quantity of the half-and-half: flavour box",
         [](FrmVendaTerminal &t) { t.fraDetalhe->setControlVisible(true); t.txtCodigo4->setText("999"); t.txtQuantidade->setControlEnabled(true); t.txtQuantidade->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtProcura8"); }},
        {"quantity: the line is written",
         [](FrmVendaTerminal &t) { t.txtProcura4->setText("789"); t.cmdBusca4_Click(); t.txtQuantidade->setText("2"); t.txtQuantidade->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 1); }},
        {"grid: the row above the active one",
         [](FrmVendaTerminal &t) { vende(t, "789", "1"); vende(t, "790", "1"); t.GridVenda->SetActiveCell(4, 2); t.GridVenda->setFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtCodigo4->Text(), "1"); EXPECT_EQ(t.EstadoItem, "A"); EXPECT_EQ(foco(), "txtQuantidade"); }},
        {"payment type 0 none chosen", [](FrmVendaTerminal &t) { painelPagamento(t); t.cboFormaPagto[0]->setListIndex(-1); t.cboFormaPagto[0]->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &t) { EXPECT_EQ(t.cboFormaPagto[0]->ListIndex(), 1); EXPECT_EQ(foco(), "txtcxMoedaRec0"); }},
        {"payment type 2 none chosen", [](FrmVendaTerminal &t) { painelPagamento(t); t.cboFormaPagto[2]->setListIndex(-1); t.cboFormaPagto[2]->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "cmdImprimir"); }},
        {"payment type chosen", [](FrmVendaTerminal &t) { painelPagamento(t); t.cboFormaPagto[1]->setListIndex(2); t.cboFormaPagto[1]->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtcxMoedaRec1"); }},
        {"amount 0: its type", [](FrmVendaTerminal &t) { painelPagamento(t); t.txtcxMoedaRec[1]->setText("0"); t.txtcxMoedaRec[1]->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "cboFormaPagto1"); }},
        {"amount 10, next empty: next type", [](FrmVendaTerminal &t) { painelPagamento(t); t.txtcxMoedaRec[1]->setText("10"); t.txtcxMoedaRec[1]->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "cboFormaPagto2"); }},
        {"amount 10, next filled: next amount",
         [](FrmVendaTerminal &t) { painelPagamento(t); t.txtcxMoedaRec[1]->setText("10"); t.txtcxMoedaRec[2]->setText("5"); t.txtcxMoedaRec[1]->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtcxMoedaRec2"); }},
        {"amount on line 3, next filled: close button",
         [](FrmVendaTerminal &t) { painelPagamento(t); t.txtcxMoedaRec[3]->setControlVisible(true); t.txtcxMoedaRec[4]->setControlVisible(true); t.txtcxMoedaRec[3]->setText("3"); t.txtcxMoedaRec[4]->setText("2"); t.txtcxMoedaRec[3]->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "cmdImprimir"); }},
        {"amount on line 4: stays",
         [](FrmVendaTerminal &t) { painelPagamento(t); t.txtcxMoedaRec[4]->setControlVisible(true); t.txtcxMoedaRec[4]->setText("3"); t.txtcxMoedaRec[4]->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtcxMoedaRec4"); }},
        {"preparation, price typed", [](FrmVendaTerminal &t) { t.fraDetalhe->setControlVisible(true); t.DigitaValorPreparo = "S"; t.cboPreparo->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtValor8"); }},
        {"preparation, catalogue price", [](FrmVendaTerminal &t) { t.fraDetalhe->setControlVisible(true); t.DigitaValorPreparo = "N"; t.cboPreparo->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtProcura8"); }},
        {"price box: product box", [](FrmVendaTerminal &t) { t.lblValorVenda->setControlEnabled(true); t.lblValorVenda->SetFocus(); t.IgnoraSaidaValor = "S"; },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtProcura4"); }},
        {"any other: next field", [](FrmVendaTerminal &t) { t.chkMaterComanda->SetFocus(); },
         Qt::Key_Return, {}, {}, [](FrmVendaTerminal &) { EXPECT_NE(foco(), "chkMaterComanda"); }},
    });
}

TEST_F(TeclasTela, EscAndTheOtherCharacters)
{
    // Rows that type start from a known text, which shows whether the character was taken or
    // swallowed: the comma leaves "12" as it was, with the caret set to the end, while a slash
    // without the setting lands in the box. In the change row no order exists, so the 5 typed as
    // an amount comes back whole as change, "5,00".
    roda({
        {"Esc in the quantity", [](FrmVendaTerminal &t) { t.txtQuantidade->setControlEnabled(true); t.txtQuantidade->SetFocus(); },
         Qt::Key_Escape, {}, {}, [](FrmVendaTerminal &t) { EXPECT_EQ(foco(), "txtProcura4"); EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 0); (void)t; }},
        {"Esc in the product box", [](FrmVendaTerminal &t) { t.txtProcura4->SetFocus(); },
         Qt::Key_Escape, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtProcura2"); }},
        {"Esc in the price box", [](FrmVendaTerminal &t) { t.lblValorVenda->setControlEnabled(true); t.lblValorVenda->SetFocus(); },
         Qt::Key_Escape, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtQuantidade"); }},
        {"Esc in the grid", [](FrmVendaTerminal &t) { vende(t, "789", "1"); t.SelecionaLinhaVenda(4, 1); t.GridVenda->setFocus(); },
         Qt::Key_Escape, {}, {}, [](FrmVendaTerminal &t) { EXPECT_EQ(t.EstadoItem, "N"); EXPECT_EQ(t.txtidItemComanda->Text(), ""); EXPECT_EQ(foco(), "txtProcura4"); }},
        {"typing an amount recomputes the change",
         [](FrmVendaTerminal &t) { painelPagamento(t); t.lblcxTroco->setCaption("X"); t.txtcxMoedaRec[0]->SetFocus(); },
         Qt::Key_5, {}, "5", [](FrmVendaTerminal &t) { EXPECT_EQ(t.lblcxTroco->Caption(), "5,00"); }},
        {"a comma in the product box", [](FrmVendaTerminal &t) { t.txtProcura4->SetFocus(); t.txtProcura4->setText("12"); t.txtProcura4->setSelStart(2); },
         Qt::Key_Comma, {}, ",", [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtProcura4->Text(), "12"); }},
        {"Ctrl+P with a name does nothing", [](FrmVendaTerminal &t) { t.txtProcura4->SetFocus(); t.txtProcura4->setText("CAFE"); },
         Qt::Key_P, Qt::ControlModifier, {}, [](FrmVendaTerminal &t) { EXPECT_FALSE(t.InformaProdutoAberto); }},
        {"slash without the setting is typed", [](FrmVendaTerminal &t) { t.TeclaInvetDireita = "N"; t.txtProcura4->SetFocus(); },
         Qt::Key_Slash, {}, "/", [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtProcura4->Text(), "/"); }},
        {"slash with the setting: new sale",
         [](FrmVendaTerminal &t) { vende(t, "789", "1"); t.TeclaInvetDireita = "S"; t.txtProcura4->SetFocus(); },
         Qt::Key_Slash, {}, "/", [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtIdComanda->Text(), ""); EXPECT_EQ(t.txtProcura4->Text(), ""); }},
    });
}

// Needs an order already on the screen, hence the sale before the key. The dialog is closed with
// no number given, so the test covers only which question the plus key asks and that the plus
// itself does not stay in the product box.
TEST_F(TeclasTela, PlusAsksForTheOrderToJoin)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "789", "1");
    // Tells three outcomes apart: "S" when the dialog asks for an order to join, "N" when it opens
    // with another caption, and empty when it does not open at all.
    QString juntar;
    // Registered before the key is pressed, because the dialog is modal and would be waiting for
    // an answer inside the key press. Capturing by reference is sound here, as juntar outlives the
    // press.
    boxes.onModal<FrmNumeroComanda>([&](FrmNumeroComanda *f) {
        juntar = f->lblValor->Caption() == "Adicionar Comanda no Pedido" ? "S" : "N";
        f->cmdSairF6_Click();
        return 0;
    });
    t.txtProcura4->SetFocus();
    forms::press(Qt::Key_Plus, {}, "+");
    forms::processPosted();
    EXPECT_EQ(juntar, "S");
    EXPECT_EQ(t.txtProcura4->Text(), "");
}

// The counterpart of the Ctrl+P row with "CAFE": there a name in the box opens nothing, here the
// code 789 opens the dialog.
TEST_F(TeclasTela, CtrlPOpensThePriceKindDialog)
{
    FrmVendaTerminal &t = abreVenda();
    int vezes = 0;
    boxes.onModal<FrmInformaProduto>([&](FrmInformaProduto *) {
        ++vezes;
        // Looked at while the dialog is up, the only moment when the flag can be seen raised; the
        // check after the key press finds it lowered again.
        EXPECT_TRUE(t.InformaProdutoAberto);
        return 0;
    });
    t.txtProcura4->SetFocus();
    t.txtProcura4->setText("789");
    forms::press(Qt::Key_P, Qt::ControlModifier);
    // Read straight after press(), without processPosted(): the dialog has to open and close
    // within the key event itself, and exactly once.
    EXPECT_EQ(vezes, 1);
    EXPECT_FALSE(t.InformaProdutoAberto);
}

TEST_F(TeclasTela, ReleasedKeysByPanelAndShift)
{
    // gUsaImpressoraFiscal and gImprimeViaCozinha outlive the screen, so the rows that set them
    // put "N" back in the check, ahead of the expectation, and the next row starts clean even when
    // this one fails. Fields such as TipoVenda or ModoRestaurante belong to the screen and need no
    // reset. The F9 rows go through the choices in turn: preparation list, receiving goods with
    // and without CmdReceber, mode P, fiscal printer, and mode T, which is the state a new screen
    // has here.
    roda({
        {"F2 with no order: seller box", [](FrmVendaTerminal &t) { t.txtProcura1->setText("1"); }, Qt::Key_F2, {}, {},
         [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtProcura1->Text(), ""); EXPECT_EQ(foco(), "txtProcura1"); }},
        {"F2 answered No keeps the order",
         [this](FrmVendaTerminal &t) { vende(t, "789", "1"); t.txtProcura1->setText("1"); boxes.answer(forms::vbNo, "Tem certeza que deseja cancelar esta Venda"); },
         Qt::Key_F2, {}, {}, [](FrmVendaTerminal &t) { EXPECT_NE(t.txtIdComanda->Text(), ""); EXPECT_EQ(t.txtProcura1->Text(), "1"); }},
        // Ended as every order ends: the new sale keeps the register's seller.
        {"F2 answered Yes cancels it",
         [this](FrmVendaTerminal &t) { vende(t, "789", "1"); boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda"); },
         Qt::Key_F2, {}, {}, [](FrmVendaTerminal &t) {
             EXPECT_EQ(t.txtIdComanda->Text(), "");
             // Cancelling marks the order and keeps its row. The first row read is the right one
             // because the case made only one order.
             EXPECT_EQ(Recordset(gConexao, "Select Cancelado From Comanda").value(0).text(), "S");
             EXPECT_EQ(t.txtCodigo1->Text(), "1");
             // With the seller kept, the focus goes on to the product box, unlike F2 with no
             // order, which empties the seller box and stays there.
             EXPECT_EQ(foco(), "txtProcura4");
         }},
        {"F3: customer search", [](FrmVendaTerminal &t) { t.txtProcura2->setText("7"); }, Qt::Key_F3, {}, {},
         [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtCodigo2->Text(), "7"); }},
        {"F3 in the restaurant layout: nothing", [](FrmVendaTerminal &t) { t.ModoRestaurante = "S"; t.txtProcura2->setText("7"); }, Qt::Key_F3, {}, {},
         [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtCodigo2->Text(), ""); }},
        {"F4: new sale", [](FrmVendaTerminal &t) { vende(t, "789", "1"); }, Qt::Key_F4, {}, {},
         [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtIdComanda->Text(), ""); }},
        {"F12 with the payment panel: back", [](FrmVendaTerminal &t) { painelPagamento(t); }, Qt::Key_F12, {}, {},
         [](FrmVendaTerminal &t) { EXPECT_FALSE(t.pnlFechar->Visible()); EXPECT_TRUE(t.FraPreco->Visible()); }},
        {"F12 without it: nothing", [](FrmVendaTerminal &) {}, Qt::Key_F12, {}, {}, [](FrmVendaTerminal &t) { EXPECT_TRUE(t.FraPreco->Visible()); }},
        {"F9 in the preparation list: flavour box", [](FrmVendaTerminal &t) { t.fraDetalhe->setControlVisible(true); t.cboPreparo->SetFocus(); },
         Qt::Key_F9, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtProcura8"); }},
        {"F9 receiving goods: receive", [](FrmVendaTerminal &t) { t.ReciboEntregaMercadoria = "S"; t.CmdReceber->setControlVisible(true); },
         Qt::Key_F9, {}, {}, [this](FrmVendaTerminal &) { EXPECT_EQ(cliques["CmdReceber"], 1); }},
        {"F9 receiving goods without Receber: send", [](FrmVendaTerminal &t) { t.ReciboEntregaMercadoria = "S"; t.CmdReceber->setControlVisible(false); },
         Qt::Key_F9, {}, {}, [this](FrmVendaTerminal &) { EXPECT_EQ(cliques["CmdEnviarCaixa"], 1); }},
        {"F9 in mode P: send", [](FrmVendaTerminal &t) { t.TipoVenda = "P"; }, Qt::Key_F9, {}, {},
         [this](FrmVendaTerminal &) { EXPECT_EQ(cliques["CmdEnviarCaixa"], 1); }},
        {"F9 fiscal printer and send visible: send", [](FrmVendaTerminal &t) { gUsaImpressoraFiscal = "S"; t.CmdEnviarCaixa->setControlVisible(true); },
         Qt::Key_F9, {}, {}, [this](FrmVendaTerminal &) { gUsaImpressoraFiscal = "N"; EXPECT_EQ(cliques["CmdEnviarCaixa"], 1); }},
        {"F9 in mode T: receive", [](FrmVendaTerminal &) {}, Qt::Key_F9, {}, {}, [this](FrmVendaTerminal &) { EXPECT_EQ(cliques["CmdReceber"], 1); }},
        {"F9 with the payment panel open: nothing", [](FrmVendaTerminal &t) { painelPagamento(t); t.FraPreco->setControlVisible(true); },
         Qt::Key_F9, {}, {}, [this](FrmVendaTerminal &) { EXPECT_EQ(cliques["CmdReceber"], 0); }},
        {"Alt+O clears the line", [](FrmVendaTerminal &t) { vende(t, "789", "1"); t.SelecionaLinhaVenda(4, 1); }, Qt::Key_O, Qt::AltModifier, {},
         [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtidItemComanda->Text(), ""); EXPECT_EQ(t.EstadoItem, "N"); EXPECT_EQ(foco(), "txtProcura4"); }},
        {"F6 leaves", [](FrmVendaTerminal &) {}, Qt::Key_F6, {}, {}, [this](FrmVendaTerminal &) { EXPECT_EQ(cliques["cmdSair"], 1); }},
        {"F7 deletes when the delete button is enabled",
         [this](FrmVendaTerminal &t) { vende(t, "789", "1"); vende(t, "790", "1"); t.SelecionaLinhaVenda(4, 1); boxes.answer(forms::vbYes, "Exclui produto"); },
         Qt::Key_F7, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 1); }},
        {"F7 reverses otherwise",
         [this](FrmVendaTerminal &t) {
             vende(t, "789", "1");
             t.SelecionaLinhaVenda(4, 1);
             // Done after the line is selected, so the selection cannot change the button again.
             // The disabled button is what turns F7 from deleting into reversing, and the scripted
             // answer expects the other question, "Extorna produto".
             t.cmdExcluiReg->setControlEnabled(false);
             boxes.answer(forms::vbYes, "Extorna produto");
         },
         Qt::Key_F7, {}, {}, [](FrmVendaTerminal &) {
             // A reversed line stays in the table with its mark, where the delete row above sees
             // the count drop from 2 to 1.
             EXPECT_EQ(Recordset(gConexao, "Select Extorno From ComandaMovimentoDia").value(0).text(), "S");
             // Nothing was paid: nothing leaves the cash.
             EXPECT_EQ(vendas::conta(gConexao, "Caixa"), 0);
         }},
        {"F7 with the payment panel open: nothing", [](FrmVendaTerminal &t) { vende(t, "789", "1"); t.SelecionaLinhaVenda(4, 1); painelPagamento(t); t.FraPreco->setControlVisible(true); },
         Qt::Key_F7, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 1); }},
        {"F11 cancels", [this](FrmVendaTerminal &t) { vende(t, "789", "1"); boxes.answer(forms::vbYes, "cancelar esta Venda"); },
         Qt::Key_F11, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(Recordset(gConexao, "Select Cancelado From Comanda").value(0).text(), "S"); }},
        {"F11 while cancelling: nothing", [](FrmVendaTerminal &t) { vende(t, "789", "1"); t.txtCancelado->setText("S"); },
         Qt::Key_F11, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(Recordset(gConexao, "Select Cancelado From Comanda").value(0).text(), "N"); }},
        {"F8 closes the sale", [](FrmVendaTerminal &t) { painelPagamento(t); }, Qt::Key_F8, {}, {},
         [this](FrmVendaTerminal &) { EXPECT_EQ(cliques["cmdImprimir"], 1); }},
        {"F8 with a fiscal printer: nothing", [](FrmVendaTerminal &t) { painelPagamento(t); gUsaImpressoraFiscal = "S"; }, Qt::Key_F8, {}, {},
         [this](FrmVendaTerminal &) { gUsaImpressoraFiscal = "N"; EXPECT_EQ(cliques["cmdImprimir"], 0); }},
        {"Delete on a selected flavour",
         [](FrmVendaTerminal &t) {
             // The settings are in place before the sale, as the flavour can be added only to a
             // half-and-half product sold under them. Product 999 is sold first, 1101 is added to
             // it as a half, and that flavour is then selected for Delete to act on.
             parametro(1, "S");
             parametro(3, "S");
             t.PermiteMeioMeio = "S";
             vende(t, "999", "1");
             detalhe(t, "1101", "Meio");
             t.SelecionaLinhaSabor(1, 1);
         },
         Qt::Key_Delete, {}, {}, [](FrmVendaTerminal &t) {
             // Flavour lines are the ones that carry an idLink, so the count leaves out the line
             // of product 999 and shows only that the flavour is gone.
             EXPECT_EQ(Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia Where idLink Is Not Null").value(0).toLong(), 0);
             EXPECT_EQ(t.SaborSelecionado, "N");
         }},
        {"Alt+N: new sale", [](FrmVendaTerminal &t) { vende(t, "789", "1"); }, Qt::Key_N, Qt::AltModifier, {},
         [](FrmVendaTerminal &t) { EXPECT_EQ(t.txtIdComanda->Text(), ""); }},
        {"F5 with the panel and the forecast setting", [](FrmVendaTerminal &t) { cliDono2("ImprimePrevisao", "S"); painelPagamento(t); },
         Qt::Key_F5, {}, {}, [this](FrmVendaTerminal &) { EXPECT_EQ(cliques["cmdPrevisao"], 1); }},
        {"F5 kitchen tickets", [](FrmVendaTerminal &) { gImprimeViaCozinha = "S"; }, Qt::Key_F5, {}, {},
         [this](FrmVendaTerminal &) { gImprimeViaCozinha = "N"; EXPECT_EQ(cliques["cmdEnviarCozinha"], 1); }},
        {"Shift+F5: nothing", [](FrmVendaTerminal &) { gImprimeViaCozinha = "S"; }, Qt::Key_F5, Qt::ShiftModifier, {},
         [this](FrmVendaTerminal &) { gImprimeViaCozinha = "N"; EXPECT_EQ(cliques["cmdEnviarCozinha"], 0); }},
        {"F1 in automatic numbering: nothing", [](FrmVendaTerminal &) {}, Qt::Key_F1, {}, {}, [this](FrmVendaTerminal &) { EXPECT_EQ(cartoesPedidos, 0); }},
        {"F1 in card numbering: the card dialog", [this](FrmVendaTerminal &t) { t.PedidoAutoManu = "M"; cartoes({""}); }, Qt::Key_F1, {}, {},
         [this](FrmVendaTerminal &) { EXPECT_EQ(cartoesPedidos, 1); }},
        {"Esc in the service fields: quantity", [](FrmVendaTerminal &t) { t.fraServico->setControlVisible(true); t.txtDiagnostico->SetFocus(); },
         Qt::Key_Escape, {}, {}, [](FrmVendaTerminal &) { EXPECT_EQ(foco(), "txtQuantidade"); }},
        {"F10 without an order", [this](FrmVendaTerminal &) { boxes.answer(forms::vbOK, "Não tem produto no pedido"); }, Qt::Key_F10, {}, {},
         [](FrmVendaTerminal &) {}},
        {"Ctrl+0 without an order", [this](FrmVendaTerminal &) { boxes.answer(forms::vbOK, "Não tem produto no pedido"); }, Qt::Key_0,
         Qt::ControlModifier, {}, [](FrmVendaTerminal &) {}},
        {"Shift+F10 opens the drawer", [this](FrmVendaTerminal &) { gModoAbrirGaveta = "OUT"; gTabelaCodigo1.clear(); boxes.answer(forms::vbOK, "ParModoAbrirGaveta = OUT"); },
         Qt::Key_F10, Qt::ShiftModifier, {}, [](FrmVendaTerminal &) { gModoAbrirGaveta.clear(); }},
    });
    // The F1 row in card numbering leaves this at 1, so it is set back once the table is done. The
    // automatic numbering row, which expects 0, has to stay ahead of that one in the table.
    cartoesPedidos = 0;
}
