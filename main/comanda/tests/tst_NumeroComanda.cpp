// The comanda card dialog: its checks of the card, the three closing modes,
// customer capture through the Tags, the customer lookups and the keys.
#include "CenarioComanda.h"

#include "database/testing/TextosHostis.h"
#include "main/comanda/FrmNumeroComanda.h"
#include "main/comanda/FrmTransfereComanda.h"
#include "main/terminal/FrmVendaTerminal.h"

namespace {

// Drives the card dialog from opening to closing: a case seeds orders, customers and settings,
// opens the form through abre, acts by key, click or direct call, then checks the form, the
// terminal screen and the tables. The form and the terminal screen are shared default instances,
// so their fields outlive an unload and one opening can affect the next. Modes must be set before
// the form is shown, and a message box's answer must be queued before the action that raises it,
// because the box opens inside that call.
class NumeroComanda : public CenarioComanda {
protected:
    // Puts the mode fields back to the ordinary terminal opening, since the shared instance keeps
    // what the previous opening left. JuntarComanda is not among them because the load itself
    // returns it to "N".
    FrmNumeroComanda &abre(const std::function<void(FrmNumeroComanda &)> &modo = {})
    {
        FrmNumeroComanda &f = forms::Default<FrmNumeroComanda>();
        f.CriaComandaBalcao = "S";
        f.SomenteComandaVazia.clear();
        f.AberturaHomemMulher.clear();
        f.TipoVenda = "T";
        // Runs after the defaults and before the form is shown, so a case overrides only the
        // fields it names and the load already sees them.
        if (modo)
            modo(f);
        mostra(f);
        return f;
    }
    static FrmVendaTerminal &tela() { return forms::Default<FrmVendaTerminal>(); }
    // Types into a customer field and leaves it.
    static void preencheESai(forms::TextBox *caixa, const QString &texto, forms::TextBox *proxima)
    {
        // The box must hold the focus before the text goes in; otherwise moving to proxima would
        // not count as leaving it, and the lookup made on leaving would not run.
        caixa->SetFocus();
        caixa->setText(texto);
        proxima->SetFocus();
    }
};

// Card 14 has no order, 16 has a cancelled one and 15 a live one. An unknown card leaves its
// number in the box, while a cancelled card empties it.
TEST_F(NumeroComanda, InCounterModeOnlyACardThatHoldsALiveOrderIsAccepted)
{
    pedido(1, "ComandaFicha = 15");
    pedido(2, "ComandaFicha = 16, Cancelado = 'S'");
    FrmNumeroComanda &f = abre([](FrmNumeroComanda &f) { f.CriaComandaBalcao = "N"; });
    // A marker no closing path writes: finding "" at the end shows that accepting card 15 set the
    // field, rather than that it was empty all along.
    tela().SairTelaTerminal = "?";
    f.txtComandaFicha->setText("14");
    boxes.answer(forms::vbOK, "Comanda não cadastrada, verificar com o administrador");
    f.Aceita();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.txtComandaFicha->Text(), "14");
    f.txtComandaFicha->setText("16");
    boxes.answer(forms::vbOK, "Comanda Cancelada, verificar com o administrador");
    f.Aceita();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.txtComandaFicha->Text(), "");
    // Text that is no number never reaches the statement as text.
    f.txtComandaFicha->setText("1 or 1=1");
    boxes.answer(forms::vbOK, "Verifica Comanda");
    f.Aceita();
    EXPECT_FALSE(f.isLoaded());
    // The form object survives its unload, so the same reference can take another card after the
    // previous text closed the dialog.
    f.txtComandaFicha->setText("15");
    f.Aceita();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.ComandaFicha, "15");
    EXPECT_EQ(tela().SairTelaTerminal, "");
}

// The order exists and is not cancelled, yet with gPedidoDiario at "S" its ComandaVendadia of 'N'
// makes the card count as unknown.
TEST_F(NumeroComanda, WithDailyNumberingACardOfAnEarlierPeriodIsNotRegistered)
{
    gPedidoDiario = "S";
    pedido(1, "ComandaFicha = 15, ComandaVendadia = 'N'");
    FrmNumeroComanda &f = abre([](FrmNumeroComanda &f) { f.CriaComandaBalcao = "N"; });
    f.txtComandaFicha->setText("15");
    boxes.answer(forms::vbOK, "Comanda não cadastrada");
    f.Aceita();
    EXPECT_TRUE(f.isLoaded());
}

TEST_F(NumeroComanda, LeavingEndsTheProgramInThreeModesAndOtherwiseHandsBackR)
{
    const std::function<void(FrmNumeroComanda &)> modos[] = {
        [](FrmNumeroComanda &f) { f.CriaComandaBalcao = "N"; },
        [](FrmNumeroComanda &f) { f.AberturaHomemMulher = "S"; },
        [](FrmNumeroComanda &f) {
            f.SomenteComandaVazia = "S";
            f.JuntarComanda = "S";
        },
    };
    for (const auto &modo : modos) {
        FrmNumeroComanda &f = abre(modo);
        // Has to exist before the key is pressed, to catch the call that ends the program. Being
        // local to the loop, it counts from zero for each mode.
        forms::ExpectEnd fim;
        forms::press(Qt::Key_Escape);
        EXPECT_EQ(fim.calls, 1);
        // The caught end leaves the test running, so the form is unloaded by hand to let the next
        // mode go through a full load.
        f.Unload();
    }
    FrmNumeroComanda &f = abre();
    // Set to true first so that the false checked below can only come from leaving the dialog.
    tela().DigitacaoSequencialComanda = true;
    forms::press(Qt::Key_F6);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(tela().SairTelaTerminal, "R");
    EXPECT_FALSE(tela().DigitacaoSequencialComanda);
    EXPECT_EQ(f.ComandaFicha, "");
}

TEST_F(NumeroComanda, EnterOnAnEmptyCardLeavesFromAnyField)
{
    cliDono2("RestaComCli", "S");
    FrmNumeroComanda &f = abre();
    EXPECT_TRUE(f.fraCliente->Visible());
    // Focus is moved away from the card box to show that Enter looks at the empty card, not at the
    // field it was pressed in.
    f.txtEmail->SetFocus();
    forms::press(Qt::Key_Return);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(tela().SairTelaTerminal, "R");
}

TEST_F(NumeroComanda, TheLoadSetsTheModesAndTheSexIsRemembered)
{
    gSexoComanda.clear();
    FrmNumeroComanda &f = abre([](FrmNumeroComanda &f) {
        f.JuntarComanda = "S";
        f.SomenteComandaVazia = "S";
    });
    EXPECT_EQ(f.lblValor->Caption(), "Adicionar Comanda no Pedido");
    // The load uses up the joining mode: it sets the caption, then returns the field to "N". That
    // is why the second opening, which does not set it, shows the ordinary caption.
    EXPECT_EQ(f.JuntarComanda, "N");
    EXPECT_FALSE(f.cmdTransferir->Visible());
    EXPECT_FALSE(f.cmdGaveta->Visible());
    EXPECT_FALSE(f.fraCliente->Visible());
    EXPECT_TRUE(f.OptSexo_0->Value());
    // Choosing the option writes gSexoComanda at once, and the next load reads it back. An empty
    // value selects OptSexo_0, "F" selects OptSexo_1.
    f.OptSexo_1->setValue(true);
    EXPECT_EQ(gSexoComanda, "F");
    f.Unload();
    gModoAbrirGaveta = "ESC";
    FrmNumeroComanda &g = abre();
    EXPECT_EQ(g.lblValor->Caption(), "Código Comanda ou Código de Barra");
    EXPECT_TRUE(g.OptSexo_1->Value());
    EXPECT_TRUE(g.cmdTransferir->Visible());
    EXPECT_TRUE(g.cmdGaveta->Visible());
}

TEST_F(NumeroComanda, ANewCardMovesToThePhoneAndTheCustomerIsInsertedThroughTheTags)
{
    cliDono2("RestaComCli", "S");
    // An existing customer 41 fixes the number the new one must receive: 42, which the queries
    // below rely on.
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (41, 'OUTRO')");
    FrmNumeroComanda &f = abre();
    f.txtComandaFicha->SetFocus();
    f.txtComandaFicha->setText("30");
    forms::press(Qt::Key_Return);
    EXPECT_TRUE(f.isLoaded());
    // Card 30 has no order, so Enter keeps the dialog open for the customer's data instead of
    // accepting the card straight away.
    EXPECT_EQ(focado(), "txtFone");
    f.OptSexo_1->setValue(true);
    // The apostrophe must reach the column intact; pasted raw into the statement it would end the
    // quoted text early.
    f.txtCliente->setText("MARIA D'ALVA");
    f.txtCPF->setText("123.456.789-01");
    f.txtFone->setText("555-1234");
    forms::press(Qt::Key_F2);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.ComandaFicha, "30");
    EXPECT_EQ(f.NomeCliente, "MARIA D'ALVA");
    EXPECT_EQ(tela().TipoSexoProduto, "F");
    EXPECT_EQ(valor("Select Cliente From Cliente Where IDCLIENTE = 42"), "MARIA D'ALVA");
    // Phone and CPF are stored without punctuation: 555-1234 becomes 5551234. The lookups search
    // for that form, so storing the typed text would hide the customer from them.
    EXPECT_EQ(valor("Select Fone From Cliente Where IDCLIENTE = 42"), "5551234");
    EXPECT_EQ(valor("Select CPF From Cliente Where IDCLIENTE = 42"), "12345678901");
    EXPECT_EQ(valor("Select Sexo From Cliente Where IDCLIENTE = 42"), "F");
    EXPECT_EQ(valor("Select DataCadastro From Cliente Where IDCLIENTE = 42").left(10), "05/03/2024");
}

TEST_F(NumeroComanda, AnEmptyNameAcceptsWithoutACustomerUnlessTheNameIsRequired)
{
    cliDono2("RestaComCli", "S");
    FrmNumeroComanda &f = abre();
    f.txtComandaFicha->setText("31");
    forms::click(f.cmdSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select Count(*) From Cliente"), "0");
    cliDono2("CliObrigaComanda", "S");
    FrmNumeroComanda &g = abre();
    g.txtComandaFicha->setText("31");
    boxes.answer(forms::vbOK, "Nome do Cliente obrigatório ");
    forms::click(g.cmdSalvar);
    EXPECT_TRUE(g.isLoaded());
    EXPECT_EQ(focado(), "txtCliente");
    // The card field itself is required by the button.
    g.txtComandaFicha->setText("");
    boxes.answer(forms::vbOK, "Número da Comanda obrigatório");
    forms::click(g.cmdSalvar);
    EXPECT_EQ(focado(), "txtComandaFicha");
}

TEST_F(NumeroComanda, TheLatestOrderOfTheCardShowsItsCustomerWhoIsUpdatedNotInserted)
{
    cliDono2("RestaComCli", "S");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone) Values (5, 'ANTIGO', '1111')");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone) Values (6, 'JOSE', '2222')");
    pedido(1, "ComandaFicha = 40, idCliente = 5, Status = 'F'");
    // Order 2 is the later one and belongs to customer 6; reading order 1 instead would give
    // ANTIGO.
    pedido(2, "ComandaFicha = 40, idCliente = 6");
    FrmNumeroComanda &f = abre();
    f.txtComandaFicha->SetFocus();
    f.txtComandaFicha->setText("40");
    f.Aceita();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.NomeCliente, "JOSE");

    // A customer found by phone for a new card is updated, not inserted.
    FrmNumeroComanda &g = abre();
    g.txtComandaFicha->setText("45");
    preencheESai(g.txtFone, "2222", g.txtEmail);
    // Card 45 has no order, so the 6 can only come from the phone. With that code in the box,
    // saving changes row 6 and the count stays at 2.
    EXPECT_EQ(g.txtCodigo->Text(), "6");
    g.txtEmail->setText("jose@loja");
    forms::click(g.cmdSalvar);
    EXPECT_FALSE(g.isLoaded());
    EXPECT_EQ(valor("Select Email From Cliente Where IDCLIENTE = 6"), "jose@loja");
    EXPECT_EQ(valor("Select Count(*) From Cliente"), "2");
}

TEST_F(NumeroComanda, AnOpenCardIsRefusedWhenOnlyNewCardsAreTakenAtTheCashier)
{
    cliDono2("RestaComCli", "S");
    cliDono2("ExcetoNewcomanda", "S");
    pedido(1, "ComandaFicha = 40");
    pedido(2, "ComandaFicha = 41, Status = 'F'");
    FrmNumeroComanda &f = abre([](FrmNumeroComanda &f) { f.TipoVenda = "P"; });
    f.txtComandaFicha->setText("40");
    boxes.answer(forms::vbOK, "Comanda já esta aberta, Chamar o Administrador e entrar  no Menu Vendas terminal e "
                              "Receber Vendas");
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.txtComandaFicha->Text(), "");
    // Entrance by sex: Enter tells a paid card apart.
    f.AberturaHomemMulher = "S";
    f.txtComandaFicha->SetFocus();
    f.txtComandaFicha->setText("41");
    boxes.answer(forms::vbOK, "Liberado");
    f.Aceita();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.txtComandaFicha->Text(), "");
    EXPECT_EQ(f.lblStatus->Caption(), "");
}

// "Transferir" from the card dialog: card 71's order moved onto card 70,
// whose order was sent to the cashier, is joined into it; card 70 holds one
// order of 12,50 and the card dialog stays open behind.
TEST_F(NumeroComanda, TransferirJoinsACardIntoTheOrderItsTargetHoldsAtTheCashier)
{
    pedido(1, "ComandaFicha = 70, Status = 'C', Total = 10");
    pedido(2, "ComandaFicha = 71, Total = 2.5");
    // Each order gets a line equal to its total, so the joined order comes to 10 + 2.5 = 12.50
    // whether totals or lines are added.
    linha(101, 1, 10);
    linha(201, 2, 2.5);
    // Counts the openings, because the checks inside the handler would be skipped unnoticed if the
    // transfer dialog never appeared.
    int transferencias = 0;
    // Registered before the click, since the modal dialog runs and closes inside it.
    boxes.onModal<FrmTransfereComanda>([&](FrmTransfereComanda *t) {
        ++transferencias;
        EXPECT_EQ(t->Caption(), "Transferência de Comanda");
        t->lblMesaOrigem->setText("71");
        t->lblMesaDestino->setText("70");
        t->cmdConfirmar_Click();
        return 0;
    });
    boxes.answer(forms::vbOK, "Comanda Transferida");
    FrmNumeroComanda &f = abre();
    forms::click(f.cmdTransferir);
    EXPECT_EQ(transferencias, 1);
    EXPECT_TRUE(f.isLoaded());
    // The join says so, naming both cards.
    EXPECT_EQ(boxes.texts().last(), "Comanda Transferida\rA Comanda 71 foi juntada à Comanda 70, que estava aberta");
    // List gathers every order of card 70 in one text, so a second order would show. The one left
    // keeps number 1 and status C, and order 2 is gone from the table.
    EXPECT_EQ(valor("Select List(idComanda || ':' || Status || ':' || Total) From Comanda Where ComandaFicha = 70"),
              "1:C:12.50");
    EXPECT_EQ(valor("Select Count(*) From Comanda"), "1");
}

TEST_F(NumeroComanda, ACancelledCardStopsTheConfirmButton)
{
    cliDono2("RestaComCli", "S");
    pedido(1, "ComandaFicha = 50, Cancelado = 'S'");
    FrmNumeroComanda &f = abre();
    f.txtComandaFicha->setText("50");
    // A name is typed so that the button would have a customer to insert; the cancelled card must
    // stop it before that and clear the name.
    f.txtCliente->setText("ALGUEM");
    boxes.answer(forms::vbOK, "Comanda Cancelada, verificar com o administrador");
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.txtCliente->Text(), "");
    EXPECT_EQ(valor("Select Count(*) From Cliente"), "0");
}

TEST_F(NumeroComanda, TheCustomerIsFoundByPhoneMobileCpfAndRg)
{
    cliDono2("RestaComCli", "S");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, Celular, CPF, RG) "
            "Values (9, 'ACHADO', '5551234', '9988', '12345678901', '1234567890')");
    FrmNumeroComanda &f = abre();
    struct Caso {
        forms::TextBox *caixa;
        const char *texto;
    };
    const Caso casos[] = {{f.txtFone, "5551234"},
                          {f.txtCelular, "9988"},
                          {f.txtCPF, "123.456.789-01"},
                          {f.txtRG, "12.345.678-90"}};
    for (const Caso &k : casos) {
        // Emptied on each pass, or the 9 and ACHADO left by the previous box would pass for a
        // result of this one.
        f.txtCodigo->setText("");
        f.txtCliente->setText("");
        preencheESai(k.caixa, QString::fromLatin1(k.texto), f.txtEmail);
        EXPECT_EQ(f.txtCodigo->Text(), "9") << k.texto;
        EXPECT_EQ(f.txtCliente->Text(), "ACHADO") << k.texto;
    }
    // An apostrophe in the mobile box is only a text that matches nobody.
    f.txtCodigo->setText("");
    // Placed in the statement as SQL, this text would be true for every row and bring back
    // customer 9; the empty code shows it was compared as a value.
    preencheESai(f.txtCelular, "1' or '1'='1", f.txtEmail);
    EXPECT_EQ(f.txtCodigo->Text(), "");
    // A phone that is no number is a typing error.
    boxes.answer(forms::vbOK, "Tipo de digitação inválida");
    preencheESai(f.txtFone, "55A", f.txtEmail);
    EXPECT_EQ(f.txtFone->Text(), "55A");
    EXPECT_EQ(f.txtCodigo->Text(), "");
}

TEST_F(NumeroComanda, TheLookupSettingTurnsTheLookupOff)
{
    cliDono2("RestaComCli", "S");
    // Works opposite to what its name suggests: "S" stops the search. The same phone finds its
    // customer in the case above, where this setting is not made.
    cliDono2("PesquisaClienteComanda", "S");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone) Values (9, 'ACHADO', '5551234')");
    FrmNumeroComanda &f = abre();
    preencheESai(f.txtFone, "5551234", f.txtEmail);
    EXPECT_EQ(f.txtCodigo->Text(), "");
}

} // namespace

// The customer's name typed in the dialog: what its column cannot hold is
// refused naming the field, no customer stored, the dialog still open on it;
// what it holds is stored and the card accepted.
TEST_F(NumeroComanda, TheCustomersNameRefusesWhatItsColumnCannotHold)
{
    cliDono2("RestaComCli", "S");
    const auto dialogo = [this]() -> forms::Form & {
        FrmNumeroComanda &f = forms::Default<FrmNumeroComanda>();
        // Reopens only after a text was accepted and closed the dialog. After a refusal the open
        // form is returned as it stands, so whether it stayed open can still be checked.
        if (!f.isLoaded()) {
            abre();
            f.txtComandaFicha->setText(QStringLiteral("31"));
        }
        return f;
    };
    database::testing::percorreTextosHostis({dialogo,
                                             "txtCliente",
                                             [] { forms::click(forms::Default<FrmNumeroComanda>().cmdSalvar); },
                                             {},
                                             QStringLiteral("Cliente"),
                                             QStringLiteral("Cliente"),
                                             QStringLiteral("O campo Nome"),
                                             40,
                                             40},
                                            boxes);
}
