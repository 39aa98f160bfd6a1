// The customer registry: through its lookup, its storage, its layouts, the
// credit balance, the delete and the hand-back to the sales screen.
#include "CenarioClientes.h"

#include "main/customers/FrmCadCliente.h"
#include "main/terminal/FrmVendaTerminal.h"

namespace {

// Helpers around one shared form: cliente() gives back the same default instance each time, loaded
// or not. Members set on it before opening are therefore seen by the form, and a test must unload
// it before opening it in another mode.
class Clientes : public CenarioClientes {
protected:
    FrmCadCliente &cliente() { return forms::Default<FrmCadCliente>(); }
    FrmCadCliente &novo(const QString &convenio = QStringLiteral("N"))
    {
        // Convenio must be set before the form opens, because it selects the layout the form opens
        // with.
        cliente().Convenio = convenio;
        return abre<FrmCadCliente>("N");
    }
    FrmCadCliente &edita(int codigo, const QString &convenio = QStringLiteral("N"))
    {
        cliente().Convenio = convenio;
        return abre<FrmCadCliente>("E", QString::number(codigo));
    }
};

TEST_F(Clientes, NewAndEditThroughTheCustomerLookup)
{
    // An existing code 3 makes the new customer's expected code 4.
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone) Values (3, 'ANA', '555')");
    FrmConsulta1 &c = *gConsCliente;
    cliente().Convenio = "N";
    forms::showActive(c);
    procura(c, "");
    // Button 1 of the lookup opens the form for a new row, and button 3 below opens it for the
    // selected one.
    botao(c, 1);
    FrmCadCliente &f = cliente();
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), "Novo Cliente");
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    f.txtReferencia->setText("BRUNO");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select Cliente From Cliente Where IDCLIENTE = 4"), "BRUNO");
    // A saved new customer leaves the form open for the next one, with S added to the mode. The
    // edit further down closes the form instead and ends in "ES".
    EXPECT_EQ(f.Tipo(), "NS");
    EXPECT_TRUE(f.Visible());
    f.Unload();
    // Back on the lookup: it searches again and forgets the mode.
    forms::activate(&c);
    EXPECT_EQ(f.Tipo(), "N");
    // The names are compared sorted, so this check does not depend on the lookup's order; the
    // click below does rely on ANA being in row 1.
    QStringList nomes{celula(c, 1, 1), celula(c, 2, 1)};
    nomes.sort();
    EXPECT_EQ(nomes, QStringList({"ANA", "BRUNO"}));

    clicaLinha(c, 1);
    botao(c, 3);
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), "Edita Cliente");
    EXPECT_EQ(f.txtReferencia->Text(), "ANA");
    EXPECT_FALSE(f.txtCodigo->Enabled());
    EXPECT_TRUE(f.cmdExcluir->Enabled());
    f.txtReferencia->setText("ANA MARIA");
    forms::click(f.cmdSalvar);
    // Unloading does not destroy the default instance, so its mode can still be read afterwards.
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(texto("Select Cliente From Cliente Where IDCLIENTE = 3"), "ANA MARIA");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// Runs a table of cases through the same steps: prepare rows, fill the form, save, then read the
// new row back by its expected code.
TEST_F(Clientes, StorageOfANewCustomer)
{
    // An empty antes adds no rows, a null opcoes leaves the options as the form opened, and chave
    // is the code the new row must get.
    struct Caso {
        const char *nome;
        QString antes;                                   // rows already there
        std::vector<std::pair<QString, QString>> caixas; // box, typed text
        std::function<void(FrmCadCliente &)> opcoes;
        int chave;
        std::vector<std::pair<QString, QString>> colunas; // column, stored value
    };
    // Without a typed code the key is the highest one plus one: 1 in an empty table, 8 after 7. A
    // typed 50 is kept although 8 would be next. Masked documents and phones are stored as bare
    // digits, and with no open instalments the balance equals the limit.
    const std::vector<Caso> casos = {
        {"empty table", "", {}, nullptr, 1, {{"ValorSaldo", "0"}, {"LimiteCompra", "0"}}},
        {"max plus one", "Insert Into Cliente (IDCLIENTE, Cliente) Values (7, 'X')", {}, nullptr, 8, {}},
        {"typed code",
         "Insert Into Cliente (IDCLIENTE, Cliente) Values (7, 'X')",
         {{"txtCodigo", "50"}},
         nullptr,
         50,
         {}},
        {"documents and phone",
         "",
         {{"txtCPF", "123.456.789-01"},
          {"txtCep", "13010-000"},
          {"txtFone", "3232-1234"},
          {"txtCGC", "12.345.678/0001-99"}},
         nullptr,
         1,
         {{"CPF", "12345678901"}, {"Cep", "13010000"}, {"Fone", "32321234"}, {"CGC", "12345678000199"}}},
        {"default options",
         "",
         {},
         nullptr,
         1,
         {{"Ativo", "S"},
          {"Sexo", "M"},
          {"Restricao", "N"},
          {"Vendedor", "S"},
          {"TipoCliente", "1"},
          {"DataCadastro", "2024-06-13"}}},
        {"other options",
         "",
         {},
         [](FrmCadCliente &f) {
             // Each of these four settings is the opposite of the default checked in the case
             // before.
             f.optInativo->setValue(true);
             f.OptSexoF->setValue(true);
             f.optRestricao[0]->setValue(true);
             f.chkVendedor->setValue(0);
         },
         1,
         {{"Ativo", "N"}, {"Sexo", "F"}, {"Restricao", "S"}, {"Vendedor", "N"}}},
        {"limit", "", {{"txtLimite", "1.500,00"}}, nullptr, 1, {{"LimiteCompra", "1500"}, {"ValorSaldo", "1500"}}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The expected codes depend on the highest one present, so no row of an earlier case may
        // remain.
        executa("Delete From Cliente");
        if (!k.antes.isEmpty())
            executa(k.antes);
        FrmCadCliente &f = novo();
        f.txtReferencia->setText("NOVO");
        for (const auto &[nome, valor] : k.caixas)
            caixa(f, nome)->setText(valor);
        // Calling an empty std::function would throw, so cases without options skip it.
        if (k.opcoes)
            k.opcoes(f);
        forms::click(f.cmdSalvar);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        const QString onde = " From Cliente Where IDCLIENTE = " + QString::number(k.chave);
        EXPECT_EQ(texto("Select Cliente" + onde), "NOVO");
        for (const auto &[coluna, esperado] : k.colunas) {
            QString lido = texto("Select " + coluna + onde);
            // Compares the calendar day alone, so neither a time part nor the text form of the
            // column matters.
            if (coluna == "DataCadastro")
                lido = valor("Select " + coluna + onde).toDateTime().date().toString(Qt::ISODate);
            // Amounts are compared as numbers, so trailing decimals make no difference. A null
            // stays "<null>" and is not converted, so it cannot be taken for a stored 0.
            if (coluna == "LimiteCompra" || coluna == "ValorSaldo")
                lido = lido == "<null>" ? lido : QString::number(valor("Select " + coluna + onde).toDouble());
            EXPECT_EQ(lido, esperado) << coluna.toStdString();
        }
        // The form stays open after saving a new row, so it is closed here to let the next case
        // start from a fresh load.
        f.Unload();
    }
}

TEST_F(Clientes, TheFormIsClearedForTheNextCustomer)
{
    FrmCadCliente &f = novo();
    f.txtReferencia->setText("PRIMEIRO");
    f.txtEndereco->setText("RUA A");
    // Typed in lower case on purpose: the search must still find ATACADO, code 1.
    f.txtProcura8->setText("atacado");
    f.cmdBusca8_Click();
    EXPECT_EQ(f.txtCodigo8->Text(), "1");
    f.OptSexoF->setValue(true);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select idClass From Cliente Where IDCLIENTE = 1"), "1");
    // The code box has to be blank too; otherwise the second save would reuse the first customer's
    // code instead of taking 2.
    for (forms::TextBox *t : {f.txtReferencia.get(), f.txtEndereco.get(), f.txtProcura8.get(), f.txtCodigo8.get(),
                              f.txtNome8.get(), f.txtsaldo.get(), f.txtCodigo.get()})
        EXPECT_EQ(t->Text(), "") << t->Name().toStdString();
    // These two go back to their opening values instead of being blanked.
    EXPECT_EQ(f.txtCadastro->Text(), "13/06/2024");
    EXPECT_EQ(f.cboTipoCliente->ListIndex(), 0);
    // The options too start as the form opened: the next customer is no woman unless chosen.
    EXPECT_FALSE(f.OptSexoF->Value());
    EXPECT_EQ(focado(), "txtReferencia");
    f.txtReferencia->setText("SEGUNDO");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select Cliente From Cliente Where IDCLIENTE = 2"), "SEGUNDO");
    EXPECT_EQ(texto("Select Sexo From Cliente Where IDCLIENTE = 2"), "M");

    // A blank name is refused, nothing written.
    boxes.answer(forms::vbOK, "A EMPRESA / CLIENTE é de preenchimento obrigatório!!!");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(conta("Select Count(*) From Cliente"), 2);
}

TEST_F(Clientes, BothLayouts)
{
    FrmCadCliente &f = novo("S");
    EXPECT_EQ(f.Caption(), "Novo Conveniado");
    // The top of the customer block shows the layout: 1200 leaves room for the agreement row above
    // it, and 720 further down is the position without that row.
    EXPECT_EQ(f.TopoCliente(), 1200);
    EXPECT_TRUE(f.fraConvenio->Visible());
    EXPECT_TRUE(f.cboTipoCliente->Enabled());
    EXPECT_EQ(f.cboTipoCliente->Text(), "Conveniado");
    EXPECT_EQ(focado(), "txtProcura5");
    f.txtProcura5->setText("EMPRESA");
    // Enter in the search box runs the lookup; EMPRESA is enough to find EMPRESA X, code 4.
    forms::press(Qt::Key_Return);
    EXPECT_EQ(f.txtCodigo5->Text(), "4");
    f.txtReferencia->setText("MEMBRO");
    forms::click(f.cmdSalvar);
    // Type 2 is the entry "Conveniado" and 4 the agreement found above, hence "2/4".
    EXPECT_EQ(texto("Select TipoCliente || '/' || IDConvenio From Cliente Where IDCLIENTE = 1"), "2/4");
    // Clearing for the next member keeps the agreement type and returns to the agreement search,
    // where the plain layout returns to the name.
    EXPECT_EQ(f.cboTipoCliente->Text(), "Conveniado");
    EXPECT_EQ(focado(), "txtProcura5");
    f.Unload();

    FrmCadCliente &g = novo("N");
    EXPECT_EQ(g.Caption(), "Novo Cliente");
    EXPECT_EQ(g.TopoCliente(), 720);
    EXPECT_FALSE(g.fraConvenio->Visible());
    EXPECT_FALSE(g.cboTipoCliente->Enabled());
    EXPECT_EQ(g.cboTipoCliente->Text(), "Cliente Normal");
    EXPECT_EQ(focado(), "txtReferencia");
    g.Unload();

    // An agreement member opened from the plain menu shows its agreement row.
    FrmCadCliente &h = edita(1);
    // The opening mode decides the caption, but the stored type 2 decides the layout, so a plain
    // caption appears with the agreement row.
    EXPECT_EQ(h.Caption(), "Edita Cliente");
    EXPECT_EQ(h.TopoCliente(), 1200);
    EXPECT_TRUE(h.cboTipoCliente->Enabled());
    EXPECT_EQ(h.txtProcura5->Text(), "EMPRESA X");
    h.Unload();
}

TEST_F(Clientes, LoadingShowsTheStoredRow)
{
    // Values are stored bare, so the checks below show what loading formats: the CPF gets its mask
    // and the amounts two decimals, while the phone appears as stored.
    executa(
        "Insert Into Cliente (IDCLIENTE, Cliente, CPF, Fone, LimiteCompra, ValorSaldo, Restricao, idClass,"
        " TipoCliente, Ativo, Sexo) Values (5, 'ANA', '12345678901', '32321234', 1500, 1200, 'S', 2, '3', 'N', 'F')");
    // Type 3 without an agreement: the row stays empty and the load goes on.
    executa("Insert Into Cliente (IDCLIENTE, Cliente, idClass, TipoCliente) Values (6, 'BIA', 1, '2')");
    // The fixture creates classifications 1 and 2, so 99 points to none.
    executa("Insert Into Cliente (IDCLIENTE, Cliente, idClass) Values (7, 'CAIO', 99)");
    FrmCadCliente &f = edita(5);
    EXPECT_EQ(f.txtCPF->Text(), "123.456.789-01");
    EXPECT_EQ(f.txtFone->Text(), "32321234");
    EXPECT_EQ(f.txtLimite->Text(), "1.500,00");
    EXPECT_EQ(f.txtsaldo->Text(), "1.200,00");
    EXPECT_FALSE(f.txtsaldo->Enabled());
    EXPECT_EQ(f.txtProcura8->Text(), "VAREJO");
    EXPECT_EQ(f.txtCodigo8->Text(), "2");
    EXPECT_TRUE(f.optInativo->Value());
    EXPECT_TRUE(f.OptSexoF->Value());
    // 255 is red in Visual Basic's colour order; it marks the restriction option that is set, and
    // the other one must not have it.
    EXPECT_EQ(f.optRestricao[0]->BackColor(), 255);
    EXPECT_NE(f.optRestricao[1]->BackColor(), 255);
    EXPECT_EQ(f.cboTipoCliente->Text(), "Conveniado e Cliente");
    EXPECT_EQ(f.txtProcura5->Text(), "");
    f.Unload();

    FrmCadCliente &g = edita(6);
    // A missing agreement must not raise a message either.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(g.txtProcura5->Text(), "");
    EXPECT_EQ(g.txtProcura8->Text(), "ATACADO");
    g.Unload();

    // A classification that is gone opens its lookup with the code.
    FrmCadCliente &h = edita(7);
    EXPECT_TRUE(gConsCliClass->Visible());
    // The unknown code goes into the search text and not into the code box, so it does not count
    // as a chosen classification.
    EXPECT_EQ(h.txtCodigo8->Text(), "");
    EXPECT_EQ(h.txtProcura8->Text(), "99");
    // The lookup is still open at this point, so it is closed before the form that brought it up.
    gConsCliClass->Unload();
    h.Unload();
}

TEST_F(Clientes, SearchFieldsKeepCodeNameAndTextTogether)
{
    executa("Insert Into Cliente (IDCLIENTE, Cliente, idClass) Values (5, 'ANA', 2)");
    FrmCadCliente &f = edita(5);
    EXPECT_EQ(f.txtNome8->Text(), "VAREJO");
    // Enter with the chosen name does not search.
    f.txtProcura8->SetFocus();
    // The search text still equals the name in txtNome8, so there is nothing to look up and the
    // lookup is not even loaded.
    forms::press(Qt::Key_Return);
    EXPECT_FALSE(gConsCliClass->isLoaded());
    // A keystroke empties the row, that keystroke included.
    forms::type("X");
    EXPECT_EQ(f.txtProcura8->Text(), "");
    EXPECT_EQ(f.txtCodigo8->Text(), "");
    EXPECT_EQ(f.txtNome8->Text(), "");
    // With the code box emptied by the keystroke, the save stores null and so removes the
    // classification.
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select idClass From Cliente Where IDCLIENTE = 5"), "<null>");

    FrmCadCliente &g = novo();
    // An empty classification box lists every classification.
    g.cmdBusca8_Click();
    EXPECT_TRUE(gConsCliClass->Visible());
    gConsCliClass->Unload();
    // A blank limit shows 0,00 when left.
    g.txtLimite->SetFocus();
    // Moving the focus away is what triggers the formatting of the limit.
    g.txtReferencia->SetFocus();
    EXPECT_EQ(g.txtLimite->Text(), "0,00");
    g.Unload();
}

TEST_F(Clientes, TheBalanceIsTheLimitLessTheOpenReceivables)
{
    // Starts with a balance of 100, which ignores the instalments added next, so the save has to
    // compute it anew.
    executa("Insert Into Cliente (IDCLIENTE, Cliente, LimiteCompra, ValorSaldo) Values (5, 'ANA', 100, 100)");
    // Two open receivables count, 120 + 80 = 200. The paid 50, the cancelled 40 and the 30 of kind
    // "P" do not, so a limit of 500 leaves 300.
    parcela(1, 5, "R", 120, "N");
    parcela(2, 5, "R", 80, "N");
    parcela(3, 5, "R", 50, "S");
    parcela(4, 5, "R", 40, "N", "S");
    parcela(5, 5, "P", 30, "N");
    FrmCadCliente &f = edita(5);
    f.txtLimite->setText("500,00");
    forms::click(f.cmdSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select ValorSaldo From Cliente Where IDCLIENTE = 5").toDouble(), 300);

    // A recomputation that fails leaves the row as it was.
    FrmCadCliente &g = edita(5);
    g.txtLimite->setText("900,00");
    g.txtReferencia->setText("OUTRA");
    int execucoes = 0;
    // Fails the second execute of the save. The counter moves just for "execute", because the &&
    // stops before the increment for other operations. The first statement has then already run,
    // so the checks below prove that it is undone with the second.
    gConexao.setFaultHook([&](const QString &operacao) {
        if (operacao == "execute" && ++execucoes == 2)
            throw platform::data::DbError(QStringLiteral("lock conflict"), -901);
    });
    boxes.answer(forms::vbOK, "Edita Cliente(cmdSalvar_Click)");
    forms::click(g.cmdSalvar);
    // Removed before the checks, so that they read the database without interference.
    gConexao.setFaultHook(nullptr);
    EXPECT_TRUE(g.Visible());
    // The mode stays "E" without the S of a completed save, and the form stays open for another
    // try.
    EXPECT_EQ(g.Tipo(), "E");
    EXPECT_EQ(texto("Select Cliente From Cliente Where IDCLIENTE = 5"), "ANA");
    EXPECT_EQ(valor("Select LimiteCompra From Cliente Where IDCLIENTE = 5").toDouble(), 500);
    g.Unload();

    // A code reused after a delete takes its open instalments into the new balance.
    FrmCadCliente &h = novo();
    h.txtCodigo->setText("9");
    h.txtReferencia->setText("NOVO");
    h.txtLimite->setText("1.000,00");
    // The instalment exists before customer 9 is saved, so the insert must count it as well: 1000
    // - 250 = 750.
    parcela(6, 9, "R", 250, "N");
    forms::click(h.cmdSalvar);
    EXPECT_EQ(valor("Select ValorSaldo From Cliente Where IDCLIENTE = 9").toDouble(), 750);
}

TEST_F(Clientes, DeleteAsksAndRefusesACustomerStillReferredTo)
{
    // Four customers for four outcomes: 5 is referred to by a delivery address, 6 has an open
    // instalment, 7 an open order, and 8 just a paid instalment, which does not prevent the
    // delete.
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (5, 'ANA')");
    executa("Insert Into ClienteEntrega (idClienteEntrega, IDCLIENTE) Values (1, 5)");
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (6, 'BIA')");
    parcela(1, 6, "R", 10, "N");
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (7, 'CAIO')");
    executa("Insert Into Comanda (idComanda, idCliente, Cancelado) Values (1, 7, 'N')");
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (8, 'DAVI')");
    parcela(2, 8, "R", 10, "S");

    FrmCadCliente &f = edita(5);
    // Answering No ends the delete at the question, with the form still open.
    boxes.answer(forms::vbNo, "EXCLUSÃO");
    forms::click(f.cmdExcluir);
    EXPECT_TRUE(f.Visible());
    boxes.answer(forms::vbYes, "EXCLUSÃO");
    // After Yes, customer 5 brings two messages in this order: the reason, then the notice that
    // the delete was not done.
    boxes.answer(forms::vbOK, "O Registro não pode ser excluído, porque existe operação cadastrada no sistema!");
    boxes.answer(forms::vbOK, "Exclusão no SQL não foi procedida!");
    forms::click(f.cmdExcluir);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Tipo(), "E");
    f.Unload();

    const std::pair<int, const char *> recusados[] = {
        {6, "Este cliente tem parcelas a receber em aberto e não pode ser excluído."},
        {7, "Este cliente tem pedidos em aberto e não pode ser excluído."}};
    // Both customers are refused after the confirmation, with a single message that names the
    // reason.
    for (const auto &[codigo, mensagem] : recusados) {
        FrmCadCliente &g = edita(codigo);
        boxes.answer(forms::vbYes, "EXCLUSÃO");
        boxes.answer(forms::vbOK, QString::fromUtf8(mensagem));
        forms::click(g.cmdExcluir);
        EXPECT_TRUE(g.Visible());
        g.Unload();
    }
    FrmCadCliente &h = edita(8);
    boxes.answer(forms::vbYes, "EXCLUSÃO");
    forms::click(h.cmdExcluir);
    EXPECT_FALSE(h.isLoaded());
    EXPECT_EQ(h.Tipo(), "ES");
    // Of the four customers only 8 is gone.
    EXPECT_EQ(conta("Select Count(*) From Cliente"), 3);
}

TEST_F(Clientes, FromTheSalesScreensPhoneSearch)
{
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (7, 'X')");
    auto &venda = forms::Default<FrmVendaTerminal>();
    // The origin and the phone are set on the default instance before it opens; novo() then shows
    // that same object, as the address check confirms.
    FrmCadCliente &f = cliente();
    f.Origem = "FrmVendaTerminal";
    f.Fone = "32321234";
    FrmCadCliente &g = novo();
    EXPECT_EQ(&f, &g);
    EXPECT_EQ(f.txtFone->Text(), "32321234");
    f.txtReferencia->setText("NOVO");
    forms::click(f.cmdSalvar);
    // Opened for the sales screen, the form closes after saving a new customer instead of clearing
    // itself for another.
    EXPECT_FALSE(f.isLoaded());
    // Code 7 exists, so the new customer gets 8, and that code is handed to the sales screen as
    // text.
    EXPECT_EQ(venda.idCliente, "8");
    // The phone is used once and then emptied, so the steps below set it again, while Origem is
    // not set a second time.
    EXPECT_EQ(f.Fone, "");

    // A typed code is handed over as typed.
    f.Fone = "999";
    novo();
    f.txtCodigo->setText("40");
    f.txtReferencia->setText("DIGITADO");
    forms::click(f.cmdSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(venda.idCliente, "40");

    // A failed save keeps the form and the typed customer.
    f.Fone = "998";
    novo();
    f.txtCodigo->setText("40");
    f.txtReferencia->setText("REPETIDO");
    // Code 40 was taken by the previous save, so this insert fails with two messages in this
    // order.
    boxes.answer(forms::vbOK, "Nome do Registro já cadastrado");
    boxes.answer(forms::vbOK, "Inclusão no SQL não foi procedida!");
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.txtReferencia->Text(), "REPETIDO");
    // The sales screen still holds the customer from the save before.
    EXPECT_EQ(venda.idCliente, "40");
    EXPECT_EQ(f.Tipo(), "N");
    f.Unload();
}

} // namespace
