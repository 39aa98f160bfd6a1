// Starting a sale: the new-sale reset, the card flow around the card dialog
// in its modes, the opening of a card's order and the table button.
#include "main/terminal/tests/TerminalTeste.h"

#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/TextosHostis.h"
#include "main/comanda/FrmNumeroComanda.h"
#include "main/comanda/frmMesa.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/App.h"

#include <set>

using namespace terminal_teste;

namespace {

class Venda : public Terminal {
protected:
    // An open order of card `ficha` made as the screen makes it.
    QString pedidoDoCartao(FrmVendaTerminal &t, const QString &ficha)
    {
        t.txtIdComanda->setText("");
        t.txtComandaFicha->setCaption(ficha);
        const QString modo = t.PedidoAutoManu;
        t.PedidoAutoManu = "M";
        EXPECT_TRUE(*t.CriaComanda());
        t.PedidoAutoManu = modo;
        const QString chave = t.txtIdComanda->Text();
        t.txtIdComanda->setText("");
        t.txtComandaDia->setCaption("");
        return chave;
    }
};

} // namespace

// The fields are first filled with leftovers of an earlier sale, so the checks after the click
// show that the reset really cleared them and did not just find them empty.
TEST_F(Venda, AutomaticNumberingOpensNoDialog)
{
    auto &t = abre();
    t.txtComandaDia->setCaption("9");
    t.lblTotal->setCaption("3,00");
    t.lblTotal2->setCaption("PAGO");   // the paid order on the screen before
    t.txtProcura2->setText("ALGUEM");
    forms::click(t.cmdNovo);
    EXPECT_EQ(cartoesPedidos, 0);
    EXPECT_TRUE(t.lblPedido->Visible());
    EXPECT_TRUE(t.txtComandaDia->Visible());
    EXPECT_EQ(t.txtComandaDia->Caption(), "");
    EXPECT_EQ(t.lblTotal->Caption(), "");
    EXPECT_EQ(t.lblTotal2->Caption(), "TOTAL");
    EXPECT_EQ(t.txtProcura2->Text(), "");
    // Four blanks, then back to the emptied copy.
    EXPECT_EQ(t.txtCodigo10[1]->Text(), "");
    EXPECT_EQ(t.nova(), "N");
    EXPECT_EQ(t.EstadoItem, "N");
}

TEST_F(Venda, ACardWithoutAnOrderWritesNothingUntilTheFirstLine)
{
    // The answer is queued before the screen opens, because in mode "M" the opening itself asks
    // for a card, as the count of 1 right after it shows.
    cartoes({"21"});
    auto &t = abre([](FrmVendaTerminal &t) { t.PedidoAutoManu = "M"; });
    EXPECT_EQ(cartoesPedidos, 1);
    EXPECT_TRUE(t.cmdTransferir->Visible());
    EXPECT_EQ(t.txtComandaFicha->Caption(), "21");
    EXPECT_TRUE(t.txtComandaFicha->Visible());
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    // Accepting a free card only fills the label. The order row appears when CriaComanda runs.
    EXPECT_EQ(pedidos(), 0);
    // The first line's creation stores the card.
    ASSERT_TRUE(*t.CriaComanda());
    EXPECT_EQ(valor("Select ComandaFicha From Comanda"), "21");
    t.txtIdComanda->setText("");
}

TEST_F(Venda, ACardWithAnOrderLoadsItAndTheSameCardTwiceDoesNotReload)
{
    // The screen opens in mode "X" with no card answer queued, and "M" is set only once the order
    // exists, so the first card dialog is the one asked for below.
    auto &t = abre([](FrmVendaTerminal &t) { t.PedidoAutoManu = "X"; });
    const QString chave = pedidoDoCartao(t, "33");
    t.PedidoAutoManu = "M";
    cartoes({"33"});
    t.PedeNumeroComanda();
    EXPECT_EQ(t.txtIdComanda->Text(), chave);
    EXPECT_EQ(t.Tipo(), "ES");
    EXPECT_EQ(t.nova(), "E");
    EXPECT_EQ(t.txtComandaFicha->Caption(), "33");
    EXPECT_EQ(t.ActiveControl(), static_cast<forms::Control *>(t.txtProcura4.get()));
    // Typed again: same daily number, the grid is left as it is.
    t.GridVenda->setMaxCols(30);
    t.GridVenda->setMaxRows(1);
    t.GridVenda->setCol(3);
    t.GridVenda->setRow(1);
    // A marker typed into a cell by hand: reloading the order would refill the grid and wipe it,
    // so its survival shows that the second request for card 33 left the grid alone.
    t.GridVenda->setText("marca");
    cartoes({"33"});
    t.PedeNumeroComanda();
    // Text reads the current cell, so column and row are selected again in case the request moved
    // them.
    t.GridVenda->setCol(3);
    t.GridVenda->setRow(1);
    EXPECT_EQ(t.GridVenda->Text(), "marca");
    EXPECT_EQ(t.txtIdComanda->Text(), chave);
    t.txtIdComanda->setText("");
}

TEST_F(Venda, LeavingTheDialogWithAndWithoutAnOrder)
{
    auto &t = abre([](FrmVendaTerminal &t) { t.PedidoAutoManu = "X"; });
    const QString chave = pedidoDoCartao(t, "40");
    t.PedidoAutoManu = "M";
    cartoes({"40"});
    t.PedeNumeroComanda();
    ASSERT_EQ(t.txtIdComanda->Text(), chave);
    // F1 on a loaded order, then left: "V", the order stays.
    cartoes({""});
    t.PedeNumeroComanda();
    EXPECT_EQ(t.SairTelaTerminal, "V");
    EXPECT_EQ(t.txtIdComanda->Text(), chave);
    EXPECT_FALSE(t.DigitacaoSequencialComanda);
    // A new sale, then left: "R", the screen closes.
    cartoes({""});
    // The button clears the shown order before asking for a card, so leaving now has no order to
    // go back to. That is the difference from the step above, where the order was still loaded.
    forms::click(t.cmdNovo);
    EXPECT_EQ(t.SairTelaTerminal, "R");
    EXPECT_FALSE(t.isLoaded());
}

TEST_F(Venda, F1WithAFreeCardTakesTheShownOrderOffTheScreen)
{
    auto &t = abre([](FrmVendaTerminal &t) { t.PedidoAutoManu = "X"; });
    const QString antigo = pedidoDoCartao(t, "50");
    t.PedidoAutoManu = "M";
    cartoes({"50"});
    t.PedeNumeroComanda();
    ASSERT_EQ(t.txtIdComanda->Text(), antigo);
    cartoes({"51"});
    t.PedeNumeroComanda();
    // The key must be emptied along with the daily number, or the creation below could work on the
    // old order of card 50 instead of making a new one for card 51.
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    EXPECT_EQ(t.txtComandaDia->Caption(), "");
    EXPECT_EQ(t.txtComandaFicha->Caption(), "51");
    EXPECT_EQ(t.nova(), "N");
    ASSERT_TRUE(*t.CriaComanda());
    EXPECT_NE(t.txtIdComanda->Text(), antigo);
    EXPECT_EQ(valor("Select ComandaFicha From Comanda Where idComanda = " + t.txtIdComanda->Text()), "51");
    // The old order keeps its own card; only the screen let go of it.
    EXPECT_EQ(valor("Select ComandaFicha From Comanda Where idComanda = " + antigo), "50");
    t.txtIdComanda->setText("");
}

TEST_F(Venda, FreeCardsCycleWithoutGrowingTheCallDepth)
{
    // Holds the stack address of a local variable from each dialog call. Calls made from a loop at
    // the same depth share one address, while a routine calling itself for each card would give a
    // new address each time.
    std::set<quintptr> profundidades;
    boxes.onModal<FrmNumeroComanda>([&](FrmNumeroComanda *f) {
        // volatile makes the variable really live on the stack, so its address is a usable measure
        // of depth.
        volatile char marca = 0;
        profundidades.insert(quintptr(&marca));
        ++cartoesPedidos;
        static const char *respostas[] = {"10", "11", "10", "12", "13", "14", ""};
        // The counter has already been raised, so calls 1 to 7 take entries 0 to 6. The min holds
        // further calls at the last, empty entry, which leaves the dialog instead of reading past
        // the array.
        const QString r = respostas[std::min(cartoesPedidos - 1, 6)];
        if (r.isEmpty()) {
            f->cmdSairF6_Click();
        } else {
            f->txtComandaFicha->setText(r);
            f->Aceita();
        }
        return 0;
    });
    boxes.acknowledgeOkBoxes();
    // Must exist before the screen opens, because the whole cycle, including the end of the
    // program, runs inside the abre call below.
    forms::ExpectEnd fim;
    // Leaving the dialog in this mode ends the program (inside the card
    // timer's handler, which ends there).
    abre([](FrmVendaTerminal &t) {
        t.PedidoAutoManu = "M";
        t.SomenteComandaVazia = "S";
        t.AberturaHomemMulher = "S";
    });
    EXPECT_EQ(fim.calls, 1);
    EXPECT_EQ(cartoesPedidos, 7);
    EXPECT_EQ(profundidades.size(), 1u);
    // Six cards are typed but 10 comes twice, so five orders are written: 10, 11, 12, 13 and 14.
    // The seventh dialog is the one that is left.
    EXPECT_EQ(pedidos(), 5);
    EXPECT_EQ(valor("Select Count(*) From Comanda Where ComandaFicha = 10"), "1");
    const QStringList textos = boxes.texts();
    // One more than the orders written: the repeated card 10 brings the refusal and then this
    // message as well. The count matches whole texts, so the longer refusal is not included.
    EXPECT_EQ(textos.count("Comanda cadastrada"), 6);
    EXPECT_EQ(textos.count("Comanda ja foi cadastrada por outro cliente"), 1);
    // The refusal comes before the next "Comanda cadastrada".
    const int recusa = int(textos.indexOf("Comanda ja foi cadastrada por outro cliente"));
    EXPECT_EQ(textos.value(recusa + 1), "Comanda cadastrada");
}

TEST_F(Venda, TheCardDialogTakesTheCustomerByName)
{
    // Apostrophes are doubled inside SQL text, so the stored name is D'AVILA. Names with one show
    // that the dialog's lookup and its insert both cope with the character.
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (3, 'D''AVILA')");
    cartoes({"60"}, "D'AVILA");
    auto &t = abre([](FrmVendaTerminal &t) { t.PedidoAutoManu = "M"; });
    // The existing customer is found by name and its key reused.
    EXPECT_EQ(t.txtCodigo2->Text(), "3");
    cartoes({"61"}, "NOVA O'HARA");
    t.PedeNumeroComanda();
    EXPECT_EQ(t.txtNome2->Text(), "NOVA O'HARA");
    EXPECT_EQ(t.txtCodigo2->Text(), valor("Select IDCLIENTE From Cliente Where Cliente = 'NOVA O''HARA'"));
    // One customer was inserted above and one created by the dialog for the unknown name; a second
    // D'AVILA row would make it three.
    EXPECT_EQ(valor("Select Count(*) From Cliente"), "2");
}

TEST_F(Venda, TheTableButtonAsksToMoveTheShownOrder)
{
    executa("Insert Into Mesa (idMesa) Values (2)");
    // Set before the screen opens, together with the table, so that the offer to move the customer
    // is already enabled when the button is clicked.
    executa("Update CliDono Set TrocarClienteMesa = 'S'");
    auto &t = abre([](FrmVendaTerminal &t) { t.TrabalhaMesa = "S"; });
    ASSERT_TRUE(*t.CriaComanda());
    const QString chave = t.txtIdComanda->Text();
    // On the back office the new sale stops and the order stays on screen.
    gCaixa = 0;
    boxes.answer(forms::vbOK, "Sistema Retaguarda não faz venda");
    // Answering No goes on to a second back office refusal, and the map opens with no order to
    // move. Answering Yes, further down, expects the refusal only once and hands the map the
    // order's key.
    boxes.answer(forms::vbNo, "Mudar o Cliente para a Mesa  ?");
    boxes.answer(forms::vbOK, "Sistema Retaguarda não faz venda");
    forms::click(t.cmdMesa);
    EXPECT_EQ(forms::Default<frmMesa>().idComandaClienteMesa, "");
    EXPECT_TRUE(forms::Default<frmMesa>().Visible());
    boxes.answer(forms::vbOK, "Sistema Retaguarda não faz venda");
    boxes.answer(forms::vbYes, "Mudar o Cliente para a Mesa  ?");
    forms::click(t.cmdMesa);
    EXPECT_EQ(forms::Default<frmMesa>().idComandaClienteMesa, chave);
    EXPECT_FALSE(t.MesaVazia);
    EXPECT_EQ(t.idMesa(), 0);
    // The map hands the table over; the table label moves the order onto it.
    forms::Default<frmMesa>().Mesa_Click(2);
    EXPECT_FALSE(t.MudaClienteMesa);
    EXPECT_EQ(t.lblMesa->Caption(), "2");
    EXPECT_EQ(valor("Select idMesa From Comanda Where idComanda = " + chave), "2");
    EXPECT_FALSE(forms::Default<frmMesa>().isLoaded());
    // gCaixa is global, so the value changed above has to be put back before the test ends.
    gCaixa = 1;
    t.txtIdComanda->setText("");
}

TEST_F(Venda, TheTableMapHandsFreeAndOccupiedTables)
{
    executa("Insert Into Mesa (idMesa) Values (4)");
    executa("Insert Into Mesa (idMesa) Values (5)");
    // An open order on table 5, written directly, makes that table occupied while table 4 stays
    // free.
    executa("Insert Into Comanda (idComanda, idMesa, Status, Cancelado, Caixa, idVendedor) Values (70, 5, 'P', 'N', 1, 1)");
    auto &t = abre([](FrmVendaTerminal &t) { t.TrabalhaMesa = "S"; });
    forms::click(t.cmdMesa);
    forms::Default<frmMesa>().Mesa_Click(4);
    // A free table has no order to load, so the map only reports it as empty. The next click on
    // the button must clear that flag, or the occupied table would be taken for a free one.
    EXPECT_TRUE(t.MesaVazia);
    forms::click(t.cmdMesa);
    EXPECT_FALSE(t.MesaVazia);
    // The map hands the table's open order over; the table label loads it.
    forms::Default<frmMesa>().Mesa_Click(5);
    // The order's key travels from the map to the screen, which loads order 70 and then resets its
    // lookup state.
    EXPECT_EQ(t.Key(0), "70");
    EXPECT_EQ(t.txtIdComanda->Text(), "70");
    EXPECT_EQ(t.TelaConsulta, "N");
    EXPECT_EQ(t.TipoChave, "");
    EXPECT_EQ(t.lblMesa->Caption(), "5");
}

TEST_F(Venda, SmallRoutinesOfTheSale)
{
    auto &t = abre();
    EXPECT_EQ(t.SomaPagamentos(), 0);
    t.txtcxMoedaRec[0]->setText("1.000,50");
    t.txtcxMoedaRec[4]->setText("2,25");
    // The dot groups thousands and the comma marks decimals: 1000.50 + 2.25 = 1002.75. Two boxes
    // apart from each other are filled to show that the sum runs over the array and that empty
    // boxes count as zero.
    EXPECT_DOUBLE_EQ(t.SomaPagamentos(), 1002.75);
    gUsuario = "-1";
    // Both a user of "-1" and a user with no matching seller give an empty name. Only after the
    // seller row is inserted does the same call return O'NEIL.
    EXPECT_EQ(t.BuscaVendedorUsuario(), "");
    gUsuario = "O'NEIL";
    EXPECT_EQ(t.BuscaVendedorUsuario(), "");
    executa("Insert Into Vendedor (idVendedor, Vendedor) Values (9, 'O''NEIL')");
    EXPECT_EQ(t.BuscaVendedorUsuario(), "O'NEIL");
}

TEST_F(Venda, ADatabaseFailureOfTheNewSaleButtonGoesToTheErrorReporter)
{
    auto &t = abre();
    const QString titulo = t.Caption();
    // With the global connection closed, the button's database work fails and the error has to
    // arrive in a message box titled by the reporter instead of escaping from the click.
    gConexao.Close();
    boxes.answer(forms::vbOK, titulo + "(cmdNovo_Click)");
    forms::click(t.cmdNovo);
    EXPECT_EQ(boxes.boxes().back().title, "O Sistema detectou o seguinte Erro:");
    // The connection is shared through a global, so it is opened again on the same database for
    // whatever runs after the click.
    gConexao.Open(database::connectionTextFor(path));
}

// The name typed in the card dialog becomes a customer's: a text its column
// cannot hold is refused in words naming the box and the character, the
// dialog open on it and no customer written; the name typed again is taken.
// Every other text is the customer's name as typed.
TEST_F(Venda, TheCardDialogRefusesANameItsCustomerCannotHoldInWords)
{
    // These four are captured by reference: the loop sets nome before each request, and the dialog
    // handler hands back what was said and whether the name was refused.
    QString nome;
    QStringList ditas;
    bool recusado = false;
    int cartao = 70;
    boxes.onModal<FrmNumeroComanda>([&](FrmNumeroComanda *f) {
        // Each round takes a new number, starting at 71, so no card already has an order and the
        // result depends on the name alone.
        f->txtComandaFicha->setText(QString::number(++cartao));
        f->txtCliente->setText(nome);
        // The boxes pile up over the whole test, so the count taken before Aceita lets ditas keep
        // just the messages of this attempt.
        const auto antes = boxes.texts().size();
        boxes.acknowledgeOkBoxes();
        f->Aceita();
        // Automatic acknowledgement covers only the first attempt. The second one, with LOJA, is
        // expected to pass without a message.
        boxes.acknowledgeOkBoxes(false);
        ditas = boxes.texts().mid(int(antes));
        // A dialog still loaded after Aceita is the sign of a refusal, since an accepted card
        // closes it.
        recusado = f->isLoaded();
        if (recusado) {
            // The box keeps what was typed, for the cashier to mend.
            EXPECT_EQ(f->txtCliente->Text(), nome);
            f->txtCliente->setText(QStringLiteral("LOJA"));
            f->Aceita();
            EXPECT_FALSE(f->isLoaded());
        }
        return 0;
    });
    auto &t = abre([](FrmVendaTerminal &t) { t.PedidoAutoManu = "X"; });
    t.PedidoAutoManu = "M";
    for (const database::testing::TextoHostil &h : database::testing::textosHostis()) {
        SCOPED_TRACE(h.caso);
        // Emptying the table lets the checks below speak of this case only, without customers from
        // earlier rounds.
        executa("Delete From Cliente");
        nome = h.texto;
        t.PedeNumeroComanda();
        // A case that names no character is one the column can hold, so the expected refusal is
        // empty and the dialog must accept the text.
        const QString recusa =
            h.nomeado.isEmpty() ? QString() : database::testing::recusaDoCaractere(QStringLiteral("O campo Nome"), h);
        EXPECT_EQ(recusado, !recusa.isEmpty());
        if (recusado) {
            EXPECT_EQ(ditas, QStringList{recusa});
            // List joins all the names in the table, so LOJA alone shows both that the refused
            // text was not written and that the corrected one was written once.
            EXPECT_EQ(valor("Select List(Cliente) From Cliente"), "LOJA");
        } else {
            EXPECT_EQ(ditas, QStringList{});
            // The text is bound as a parameter, so its odd characters reach the comparison without
            // any quoting.
            EXPECT_EQ(platform::data::Recordset(gConexao, "Select Count(*) From Cliente Where Cliente = ?", {h.texto})
                          .value(0)
                          .toLong(),
                      1);
        }
        EXPECT_EQ(t.txtNome2->Text(), recusado ? QStringLiteral("LOJA") : h.texto);
        // Takes the order off the screen so that the next round starts without one.
        t.txtIdComanda->setText("");
    }
    database::testing::semPalavrasDoMotor(boxes.texts());
}
