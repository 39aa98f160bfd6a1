// The account screen: a new account with its instalments, the hand-overs of
// its callers, the fields of one instalment and the linked document.
#include "CenarioContas.h"

#include "common/Tarvo.h"
#include "database/testing/TextosHostis.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/vb/Text.h"

#include <QTemporaryDir>

namespace {

// Exercises the screen for payables and receivables by filling it, clicking its buttons and
// reading back the Conta header and its ContaDet instalments. A test opens the screen as new, on
// an account and instalment key, or with fields that a calling screen sets before showing it. A
// successful save turns the account's mode from N to ES, while a separate mode tells whether the
// instalment fields edit a selected row (A) or prepare a new one (N). The form is one shared
// instance, so it is unloaded before being opened on something else, and values kept between saves
// are part of what is checked.
class Contas : public CenarioContas {};

const QString kCancelar = QStringLiteral("Cancelar esta Conta / Exclusão ");

TEST_F(Contas, RequiredFieldsInTheOrderOfTheSaveForBothKindsOfPayable)
{
    FrmContasPagRec &f = nova("P");
    EXPECT_EQ(f.Caption(), "Nova Conta a Pagar");
    EXPECT_TRUE(f.optTipoConta->Value());
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    EXPECT_EQ(f.txtDataCadastro->Text(), "05/03/2025");
    EXPECT_EQ(f.txtDataVcto->Text(), "05/03/2025");
    EXPECT_EQ(f.cboPago->Text(), "Não");
    EXPECT_EQ(f.Keys(), 1);
    forms::activate(&f);
    struct Passo {
        const char *mensagem;
        std::function<void()> preenche;
    };
    // Each step repairs only what its own message named, so the next save gets one check further.
    // The last step completes a payable by plan that is not saved as such: the test switches to a
    // supplier first.
    const Passo passos[] = {
        {"A PLANEJADA é de preenchimento obrigatório!!!",
         [&] {
             // The search ignores case: the lower-case text finds plan 41, and the box then shows
             // the name as stored.
             f.txtProcura1->setText("aluguel qel");
             f.cmdBusca1_Click();
         }},
        {"O CENTRO DE CUSTO é de preenchimento obrigatório!!!",
         [&] {
             f.txtProcura2->setText("1");
             f.cmdBusca2_Click();
         }},
        {"O TIPO é de preenchimento obrigatório!!!",
         [&] {
             f.txtProcura3->setText("1");
             f.cmdBusca3_Click();
         }},
        {"O NÚMERO DA PARCELA é de preenchimento obrigatório!!!", [&] { f.txtParcela->setText("1"); }},
        {"O VALOR DA PARCELA é de preenchimento obrigatório!!!", [&] { f.txtValorParcela->setText("10,00"); }},
    };
    for (const Passo &p : passos) {
        boxes.answer(forms::vbOK, QString::fromUtf8(p.mensagem));
        forms::click(f.cmdSalvar);
        EXPECT_EQ(ultimaCaixa(), QString::fromUtf8(p.mensagem));
        EXPECT_EQ(conta("Select Count(*) From Conta"), 0);
        p.preenche();
    }
    EXPECT_EQ(f.txtCodigoPlano1->Text(), "41");
    EXPECT_EQ(f.txtProcura1->Text(), "ALUGUEL QEL");
    // A supplier instead: the plan no longer counts, the supplier does.
    f.optFornecedor->setValue(true);
    EXPECT_EQ(f.txtProcura1->Text(), "");
    EXPECT_EQ(f.txtCodigoPlano1->Text(), "");
    boxes.answer(forms::vbOK, "O FORNECEDOR é de preenchimento obrigatório!!!");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(conta("Select Count(*) From Conta"), 0);
    f.txtProcura1->setText("ALFA QEL");
    f.cmdBusca1_Click();
    EXPECT_EQ(f.txtCodigoFornecedor1->Text(), "31");
    f.txtQTParcela->setText("1");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select PR || '/' || TipoConta || '/' || idFornecedor || '/' || Coalesce(idPlano, 0) || '/' || "
                    "idContaGrupo || '/' || idContaTipo || '/' || cancelada || '/' || DataCadastro From Conta"),
              "P/F/31/0/1/1/N/2025-03-05");
    // Once the account is stored its kind is fixed, so both option buttons are locked along with
    // the change of mode.
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_FALSE(f.optTipoConta->Enabled());
    EXPECT_FALSE(f.optFornecedor->Enabled());
}

// One case of typed header fields and the instalments expected from them. The fields are texts as
// typed, with day first and a decimal comma, while the expected rows use the database's form. An
// empty list means that no instalment is written, and also that closing the screen cancels the
// account.
struct Geracao {
    const char *nome;
    const char *vencimento, *quantidade, *documento, *total;
    std::vector<const char *> parcelas; // "Parcela/DataVcto/Documento/ValorParcela"
};

TEST_F(Contas, GeneratesTheInstalmentsOfANewAccount)
{
    // Due dates count from the first one, so 31/01 gives 28/02 and then 31/03, not 28/03. A
    // numeric document goes up by one per instalment and loses its zeros from the second on: 0099,
    // then 100. Text such as NF-7 is repeated. A total of 100,00 over 3 gives 33.33 each, 99.99 in
    // all.
    const Geracao casos[] = {
        {"month ends",
         "31/01/2025",
         "3",
         "1001",
         "300,00",
         {"1/2025-01-31/1001/100.00", "2/2025-02-28/1002/100.00", "3/2025-03-31/1003/100.00"}},
        {"text document", "10/05/2025", "2", "NF-7", "50,00", {"1/2025-05-10/NF-7/25.00", "2/2025-06-10/NF-7/25.00"}},
        {"leading zeros", "10/05/2025", "2", "0099", "50,00", {"1/2025-05-10/0099/25.00", "2/2025-06-10/100/25.00"}},
        {"no count", "10/05/2025", "", "7", "50,00", {}},
        {"remainder left out",
         "10/05/2025",
         "3",
         "",
         "100,00",
         {"1/2025-05-10//33.33", "2/2025-06-10//33.33", "3/2025-07-10//33.33"}},
    };
    for (const Geracao &k : casos) {
        SCOPED_TRACE(k.nome);
        // The instalments go before the header they name. Both tables must be empty for the count
        // of one account and the list of written rows to belong to this case alone.
        executa("Delete From ContaDet");
        executa("Delete From Conta");
        FrmContasPagRec &f = nova("P");
        forms::activate(&f);
        cabecalho(f);
        f.txtQTParcela->setText(k.quantidade);
        // Leaving the total is what divides it over the instalments, so the count has to be in
        // place before this line: 300,00 over 3 gives 100,00.
        saiCom(f.txtValorTotal, k.total);
        f.txtDataVcto->setText(k.vencimento);
        f.txtDocumento->setText(k.documento);
        forms::click(f.cmdSalvar);
        EXPECT_EQ(f.Tipo(), "ES");
        EXPECT_EQ(conta("Select Count(*) From Conta"), 1);
        QStringList escritas;
        // Ordering by the instalment's key gives the order of writing. The account code ends each
        // text so that a row tied to another account would not match.
        for (auto rs = le("Select Parcela || '/' || DataVcto || '/' || Coalesce(Documento, '') || '/' || "
                          "Cast(ValorParcela As Varchar(20)) || '/' || CodConta From ContaDet Order By CODCONTADET");
             !rs.EOF_(); rs.MoveNext())
            escritas << rs.value(0).text();
        QStringList esperadas;
        for (const char *p : k.parcelas)
            esperadas << QString::fromUtf8(p) + "/" + f.txtCodConta->Text();
        EXPECT_EQ(escritas, esperadas);
        // The grid shows them; the fields are ready for a new instalment.
        EXPECT_EQ(celula(f, 1, 1).isEmpty(), k.parcelas.empty());
        EXPECT_EQ(f.txtParcela->Text(), "");
        EXPECT_EQ(f.ModoParcela(), "N");
        // Kept before Unload, because the check after closing needs the code to find the header.
        const QString chave = f.txtCodConta->Text();
        f.Unload();
        // Closing an account left without instalments cancels it.
        EXPECT_EQ(texto("Select cancelada From Conta Where CodConta = " + chave), k.parcelas.empty() ? "S" : "N");
    }
}

// The two amounts are worked out from each other when a field is left. With a total, 100 over 3
// gives 33,33 per instalment; with the total at 0,00, leaving the instalment's value multiplies it
// by the count instead.
TEST_F(Contas, TheTotalOverTheInstalmentsAndBack)
{
    FrmContasPagRec &f = nova("P");
    forms::activate(&f);
    f.txtQTParcela->setText("3");
    saiCom(f.txtValorTotal, "100");
    EXPECT_EQ(f.txtValorTotal->Text(), "100,00");
    EXPECT_EQ(f.txtValorParcela->Text(), "33,33");
    EXPECT_EQ(f.txtParcela->Text(), "1");
    f.txtQTParcela->setText("1");
    // An empty total counts as zero and is shown as 0,00. It also sets up the next step, which
    // needs a total of zero to work in the other direction.
    saiCom(f.txtValorTotal, "");
    EXPECT_EQ(f.txtValorTotal->Text(), "0,00");
    EXPECT_EQ(f.txtValorParcela->Text(), "0,00");
    // A total of 0 is the instalments times their value.
    f.txtQTParcela->setText("");
    f.txtParcela->setText("");
    f.txtValorParcela->setText("");
    // An empty count and number both become 1, so the total is 1 times 12,5. The field that was
    // left is formatted to 12,50, while the computed total stays 12,5.
    saiCom(f.txtValorParcela, "12,5");
    EXPECT_EQ(f.txtValorParcela->Text(), "12,50");
    EXPECT_EQ(f.txtQTParcela->Text(), "1");
    EXPECT_EQ(f.txtParcela->Text(), "1");
    EXPECT_EQ(f.txtValorTotal->Text(), "12,5");
}

TEST_F(Contas, ACountThatIsNoWholeNumberWritesNothing)
{
    FrmContasPagRec &f = nova("P");
    forms::activate(&f);
    cabecalho(f);
    // The number and value are filled in so that the count is the only thing left to refuse.
    f.txtParcela->setText("1");
    f.txtValorParcela->setText("10,00");
    // The first is a number but not a whole one, the second is no number; both must give the same
    // message before the header is written.
    for (const char *quantidade : {"2,5", "dois"}) {
        f.txtQTParcela->setText(quantidade);
        boxes.answer(forms::vbOK, "O NÚMERO DE PARCELAS é um numero invalido!!!");
        forms::click(f.cmdSalvar);
        EXPECT_EQ(conta("Select Count(*) From Conta"), 0);
        EXPECT_EQ(f.Tipo(), "N");
        EXPECT_EQ(focado(), "txtQTParcela");
    }
}

TEST_F(Contas, AFailureAtAnyStatementOfANewAccountLeavesNoAccount)
{
    FrmContasPagRec &f = novaDeDuasParcelas();
    // One failure may raise more than one box, and this test checks the data left behind, so boxes
    // are acknowledged without queuing each text.
    boxes.acknowledgeOkBoxes();
    // Header, two instalments, commit.
    for (const auto &[operacao, vez] :
         std::vector<std::pair<QString, int>>{{"execute", 1}, {"execute", 2}, {"execute", 3}, {"commit", 1}}) {
        SCOPED_TRACE((operacao + QString::number(vez)).toStdString());
        int n = 0;
        // Throws at the chosen occurrence of the chosen operation: with execute and 3, the header
        // and the first instalment go through and the second instalment fails. The names are
        // captured as copies with initialisers because they come from a structured binding, while
        // n is shared by reference to count the calls.
        gConexao.setFaultHook([&, operacao = operacao, vez = vez](const QString &op) {
            if (op == operacao && ++n == vez)
                throw data::DbError("lock conflict on no wait transaction", -901);
        });
        forms::click(f.cmdSalvar);
        // The hook refers to n, which ends with this round, and it must not count or fail the
        // statements used for the checks below.
        gConexao.setFaultHook(nullptr);
        // A transaction left open would hold the partly written header and spoil the next attempt,
        // so it has to be rolled back by the time the click returns.
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(conta("Select Count(*) From Conta"), 0);
        EXPECT_EQ(conta("Select Count(*) From ContaDet"), 0);
        EXPECT_EQ(f.Tipo(), "N");
        EXPECT_EQ(f.txtCodConta->Text(), "");
        // Writing the second instalment moves the date and document on, so a failure at that point
        // or at the commit must still leave the first instalment's values on the screen. Otherwise
        // a retry would start at 1002.
        EXPECT_EQ(f.txtDataVcto->Text(), "31/01/2025");
        EXPECT_EQ(f.txtDocumento->Text(), "1001");
        EXPECT_EQ(f.txtValorParcela->Text(), "40,00");
        EXPECT_TRUE(f.optFornecedor->Enabled());
    }
    // A key another computer took meanwhile: the duplicate is reported, the fields kept.
    gConexao.setFaultHook([](const QString &op) {
        if (op == "execute")
            throw data::DbError("violation of PRIMARY or UNIQUE KEY constraint \"PK_CONTA\" on table \"CONTA\"\n"
                                "SQLCODE=-803",
                                -803);
    });
    forms::click(f.cmdSalvar);
    gConexao.setFaultHook(nullptr);
    EXPECT_TRUE(boxes.texts().join('\n').contains("Nome do Registro já cadastrado"))
        << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(conta("Select Count(*) From Conta"), 0);
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(f.txtDocumento->Text(), "1001");
    // Without a failure the same fields save.
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select List(Documento, ',') From (Select Documento From ContaDet Order By Parcela)"), "1001,1002");
    EXPECT_EQ(f.Tipo(), "ES");
}

TEST_F(Contas, ANewPayableFromAStockEntryNote)
{
    executa("Insert Into EstoqueMov (idMovimento, NumDoc) Values (60, 'NF 123')");
    FrmContasPagRec &f = tela();
    // The calling screen's fields must be set before mostra, since loading copies them into the
    // controls. Amounts arrive as unformatted text: 1234,5 is shown as 1.234,50.
    f.CodMovimento = "60";
    f.CodFornecedor = "31";
    f.ValorTotal = "1234,5";
    f.DataVcto = "20/03/2025";
    f.Documento = "123";
    f.setTipo("N");
    f.PagarReceber = "P";
    mostra(f);
    EXPECT_TRUE(f.optFornecedor->Value());
    EXPECT_EQ(f.txtCodigoFornecedor1->Text(), "31");
    EXPECT_EQ(f.txtProcura1->Text(), "ALFA QEL LTDA");
    EXPECT_EQ(f.txtQTParcela->Text(), "1");
    EXPECT_EQ(f.txtValorTotal->Text(), "1.234,50");
    EXPECT_EQ(f.txtDataVcto->Text(), "20/03/2025");
    EXPECT_EQ(f.txtDocumento->Text(), "123");
    // The note's one instalment is ready to save as it stands, with cost
    // centre 1 and type 1 as a sale put on account gets them.
    EXPECT_EQ(f.txtParcela->Text(), "1");
    EXPECT_EQ(f.txtValorParcela->Text(), "1.234,50");
    EXPECT_EQ(f.txtCodigo2->Text(), "1");
    EXPECT_EQ(f.txtCodigo3->Text(), "1");
    forms::activate(&f);
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(texto("Select TipoConta || '/' || idFornecedor || '/' || idMovimento || '/' || ValorTotal || '/' ||"
                    " idContaGrupo || '/' || idContaTipo From Conta"),
              "F/31/60/1234.50/1/1");
    EXPECT_EQ(texto("Select Documento || '/' || DataVcto || '/' || ValorParcela From ContaDet"),
              "123/2025-03-20/1234.50");
    f.Unload();
    // Opened again on it from the list: the note's values are not handed over again.
    executa("Update Conta Set ValorTotal = 99");
    FrmContasPagRec &g = edita("P", 1, 1);
    EXPECT_EQ(g.txtValorTotal->Text(), "99,00");
    EXPECT_TRUE(g.CodMovimento.isEmpty());
    EXPECT_EQ(g.cmdComanda->Caption(), "Abrir Nota");
    EXPECT_EQ(g.txtidComanda->Text(), "NF 123");
    forms::click(g.cmdComanda);
    auto &nota = forms::Default<FrmMovimentaEstoqueEntra>();
    EXPECT_EQ(nota.Tipo(), "E");
    EXPECT_EQ(nota.Keys(), 0);
    EXPECT_EQ(nota.Key(0), "60");
    nota.Unload();
    // Saving it again keeps the note.
    forms::activate(&g);
    // CodMovimento is empty by now, so the save has to keep the link already stored in the header
    // and not write the empty hand-over field.
    forms::click(g.cmdSalvar);
    EXPECT_EQ(texto("Select idMovimento || '/' || Coalesce(idComanda, 0) From Conta"), "60/0");
}

TEST_F(Contas, TheSalesScreensReceivableOfAnOrder)
{
    // The SQL text puts the month first, so the order dates from 31 January. The due date follows
    // the order, not the day of the test: one month on, cut to the end of February, is 28/02/2025.
    executa("Insert Into Comanda (idComanda, ComandaDia, idCliente, DataAbertura, Total) "
            "Values (501, 12, 7, '01/31/2025 20:00', 150)");
    FrmContasPagRec &f = tela();
    f.PagarReceber = "R";
    f.setTipo("N");
    f.CodComanda = 501;
    mostra(f);
    EXPECT_EQ(f.Caption(), "Nova Conta a Receber");
    EXPECT_FALSE(f.fraTipoConta->Visible());
    EXPECT_EQ(f.lblPago->Caption(), "Conta Rec.");
    EXPECT_EQ(f.lblDataPgto->Caption(), "Data Recto");
    EXPECT_EQ(f.lblValorPago->Caption(), "Valor Recto");
    EXPECT_EQ(f.txtCodigo5->Text(), "7");
    EXPECT_EQ(f.txtProcura1->Text(), "JOAO");
    EXPECT_EQ(f.txtCodigo2->Text(), "1");
    EXPECT_EQ(f.txtCodigo3->Text(), "1");
    EXPECT_EQ(f.txtValorTotal->Text(), "150,00");
    EXPECT_EQ(f.txtQTParcela->Text(), "1");
    EXPECT_EQ(f.txtParcela->Text(), "1");
    // Still owed: the instalment starts open.
    EXPECT_EQ(f.cboPago->Text(), "Não");
    EXPECT_EQ(f.txtDataPgto->Text(), "");
    EXPECT_EQ(f.txtValorPago->Text(), "0");
    EXPECT_EQ(f.txtDataVcto->Text(), "28/02/2025");
    EXPECT_EQ(f.txtidComanda->Text(), "501");
    EXPECT_TRUE(f.cmdComanda->Visible());
    forms::activate(&f);
    forms::click(f.cmdSalvar);
    // A receivable written with the default choice holds 'P'; the order starts open.
    EXPECT_EQ(texto("Select PR || '/' || TipoConta || '/' || idCliente || '/' || idComanda || '/' || ValorTotal From "
                    "Conta"),
              "R/P/7/501/150.00");
    EXPECT_EQ(texto("Select Paga || '/' || Coalesce(DataPgto, '-') || '/' || ValorPago || '/' || DataVcto From "
                    "ContaDet"),
              "N/-/0.00/2025-02-28");
    // Creating it leaves the stored balance alone; the credit left counts it.
    EXPECT_EQ(texto("Select ValorSaldo From Cliente Where idCliente = 7"), "500");
    // The stored balance stays at 500 and the open instalment of 150 is taken off only when the
    // available credit is worked out: 500 - 150 = 350.
    EXPECT_DOUBLE_EQ(Tarvo::CalculaSaldoDisponivel(7, 500), 350);
    f.Unload();

    // Next time the order has its account: loaded, no instalment selected.
    FrmContasPagRec &g = tela();
    g.setTipo("E");
    g.PagarReceber = "R";
    // Only key 0 is filled, so the account is loaded without an instalment being selected, as the
    // empty txtCodContaDet below confirms.
    g.setKeys(1);
    g.setKey(0, texto("Select CodConta From Conta"));
    mostra(g);
    EXPECT_EQ(g.Caption(), "Edita Conta a Receber");
    EXPECT_EQ(g.Tipo(), "E");
    EXPECT_EQ(g.txtProcura1->Text(), "JOAO");
    EXPECT_EQ(celula(g, 6, 1), "Não");
    EXPECT_EQ(cor(g, 6, 1), 0x0000FF);
    EXPECT_EQ(g.txtCodContaDet->Text(), "");
    EXPECT_EQ(g.cmdComanda->Caption(), "Abre pedido");
    // A click on an empty row and a save add an instalment to that account.
    forms::activate(&g);
    // Row 2 is the first free row, because the account has one instalment. Clicking it switches to
    // a new instalment, so the save adds a row and leaves the first one as it was.
    g.grdConta_Click(1, 2);
    EXPECT_EQ(g.ModoParcela(), "N");
    g.txtDataVcto->setText("31/03/2025");
    g.txtParcela->setText("2");
    g.txtValorParcela->setText("20,00");
    forms::click(g.cmdSalvar);
    EXPECT_EQ(texto("Select List(Parcela || ':' || CodConta) From ContaDet"), "1:1,2:1");
    EXPECT_EQ(texto("Select ValorSaldo From Cliente Where idCliente = 7"), "500");
}

TEST_F(Contas, TheLinkedOrderOpensByItsIdAlsoWithDailyNumbers)
{
    executa("Insert Into Vendedor (idVendedor, Vendedor) Values (901, 'VENDEDOR QEL')");
    executa("Insert Into Comanda (idComanda, ComandaDia, idVendedor, DataAbertura, Total, Status, Cancelado) "
            "Values (501, 12, 901, '01/31/2025', 10, 'P', 'N')");
    // Another order whose daily number is the id of an order that is gone.
    executa("Insert Into Comanda (idComanda, ComandaDia, idVendedor, DataAbertura, Total, Status, Cancelado) "
            "Values (778, 999, 901, '01/31/2025', 10, 'P', 'N')");
    // A case pairs the setting that turns daily numbers on with the order stored in the account,
    // then gives the caption and number to show. An empty aberta means that no order may be
    // opened.
    struct Caso {
        const char *nome;
        const char *romaneio;
        int idComanda;
        const char *legenda, *mostrado;
        const char *aberta; // the order the sales screen shows
    };
    // Order 501 is shown as 12 when daily numbers are on, yet it must open as 501. For 999 there
    // is no order to take a daily number from, so the id itself is shown, and order 778 must not
    // open although its daily number is 999.
    const Caso casos[] = {
        {"order", "N", 501, "Abre pedido", "501", "501"},
        {"daily number", "S", 501, "Romaneio", "12", "501"},
        {"order gone", "S", 999, "Abre Romaneio", "999", ""},
    };
    // The sales screen opens without asking for an earlier day's cash, and reads qel.ini.
    executa("Update CliDono Set CaixaDiario = 'N'");
    QTemporaryDir programa;
    // Kept for the end of the test, since the program path is global and would otherwise go on
    // naming a temporary folder that is removed.
    const QString antes = platform::vb::App::Path();
    platform::vb::writeLines(QDir(programa.path()).filePath("qel.ini"), {programa.path(), "Caixa:0"});
    platform::vb::App::setPath(programa.path());
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        executa(QString("Update CliDono2 Set Romaneio = '%1'").arg(k.romaneio));
        executa("Delete From Conta");
        novaConta(1, "R");
        executa(QString("Update Conta Set idComanda = %1").arg(k.idComanda));
        FrmContasPagRec &f = edita("R", 1, 0);
        EXPECT_EQ(f.cmdComanda->Caption(), k.legenda);
        EXPECT_EQ(f.txtidComanda->Text(), k.mostrado);
        auto &venda = forms::Default<FrmVendaTerminal>();
        venda.setKeys(0);
        // The sales screen is shared between rounds; clearing its key keeps the order opened in
        // one case from passing for the result of the next.
        venda.setKey(0, "");
        boxes.acknowledgeOkBoxes();
        f.cmdComanda_Click();
        EXPECT_EQ(venda.Tipo(), "E");
        EXPECT_EQ(venda.txtIdComanda->Text(), k.aberta);
        // The case without an order may leave the sales screen closed, so it is unloaded only when
        // it is loaded.
        if (venda.isLoaded())
            venda.Unload();
        boxes.acknowledgeOkBoxes(false);
        // The daily number shown is never written back.
        parcela(1, 1, 1, "10");
        f.Unload();
        FrmContasPagRec &g = edita("R", 1, 1);
        forms::activate(&g);
        forms::click(g.cmdSalvar);
        // With daily numbers on, the box reads 12 while the header must keep 501, so the save may
        // not take the order from the text shown.
        EXPECT_EQ(texto("Select idComanda From Conta"), QString::number(k.idComanda));
        g.Unload();
        // Removed at the end of the round because the next one starts by deleting the header these
        // instalments name.
        executa("Delete From ContaDet");
    }
    platform::vb::App::setPath(antes);
}

TEST_F(Contas, AnInstalmentPickedInTheListIsSelected)
{
    novaConta(1, "P");
    // The three rows cover the states that decide which buttons work: 11 is open and provisioned,
    // 12 is paid with 90 against a value of 100, and 13 is cancelled.
    parcela(11, 1, 1, "100", "N", "N", "0", "S");
    parcela(12, 1, 2, "100", "S", "N", "90");
    parcela(13, 1, 3, "100", "N", "S");
    executa("Update Conta Set Empresa = 3, idContaMov = Null");
    FrmContasPagRec &f = edita("P", 1, 11);
    EXPECT_EQ(f.Caption(), "Edita Conta a Pagar");
    EXPECT_EQ(f.ModoParcela(), "A");
    EXPECT_EQ(f.txtCodContaDet->Text(), "11");
    EXPECT_EQ(f.txtValorParcela->Text(), "100,00");
    EXPECT_EQ(f.txtDataVcto->Text(), "10/01/2025");
    EXPECT_EQ(f.txtDocumento2->Text(), "A1");
    EXPECT_EQ(f.chkProvisao->Value(), 1);
    EXPECT_EQ(f.cbEmpresa->Text(), "3");
    EXPECT_EQ(f.cbEmpresa->ListIndex(), 3);
    EXPECT_EQ(f.txtProcura1->Text(), "ALUGUEL QEL");
    EXPECT_TRUE(f.cmdExcluir->Enabled());
    EXPECT_EQ(celula(f, 3, 2), "02");
    EXPECT_EQ(celula(f, 4, 2), "100,00");
    EXPECT_EQ(celula(f, 11, 1), "Sim");
    EXPECT_EQ(cor(f, 11, 1), 0x80FFFF);
    EXPECT_EQ(cor(f, 6, 1), 0x0000FF);
    EXPECT_EQ(cor(f, 2, 1), 0xC0FFFF);
    EXPECT_EQ(cor(f, 2, 2), 0xFFFFB9);
    EXPECT_EQ(celula(f, 13, 3), "S");
    forms::activate(&f);
    // Saving it unchanged keeps it provisioned and stamps the period.
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select Provisionado || '/' || BaixaCaixa || '/' || DataFechamento From ContaDet Where "
                    "CODCONTADET = 11"),
              "S/N/2025-03-05");
    EXPECT_EQ(texto("Select Empresa From Conta"), "3");
    // The paid one: its date and its typed-over amount stay; it cannot be cancelled.
    f.grdConta_Click(1, 2);
    EXPECT_EQ(f.cboPago->Text(), "Sim");
    EXPECT_EQ(f.txtDataPgto->Text(), "04/03/2025");
    EXPECT_EQ(f.txtValorPago->Text(), "90,00");
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    EXPECT_TRUE(f.cmdSalvar->Enabled());
    forms::click(f.cmdSalvar);
    // The value is 100 but 90 was paid; neither selecting the row nor saving it may work the paid
    // amount out afresh.
    EXPECT_EQ(texto("Select ValorPago || '/' || DataPgto From ContaDet Where CODCONTADET = 12"), "90.00/2025-03-04");
    // The cancelled one: neither saved nor cancelled.
    f.grdConta_Click(1, 3);
    EXPECT_TRUE(f.lblCancelada->Visible());
    EXPECT_FALSE(f.cmdSalvar->Enabled());
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    // An empty row prepares a new instalment, which may be saved.
    f.grdConta_Click(1, 4);
    EXPECT_FALSE(f.lblCancelada->Visible());
    EXPECT_TRUE(f.cmdSalvar->Enabled());
    EXPECT_EQ(f.txtCodContaDet->Text(), "");
    EXPECT_EQ(f.ModoParcela(), "N");
    f.Unload();

    // Key(1) naming no instalment of the account: nothing selected.
    FrmContasPagRec &g = edita("P", 1, 99);
    EXPECT_EQ(celula(g, 1, 3), "13");
    EXPECT_EQ(g.txtCodContaDet->Text(), "");
    EXPECT_EQ(g.txtValorParcela->Text(), "");
}

TEST_F(Contas, ThePaidChoiceInterestAndDiscount)
{
    novaConta(1, "P");
    parcela(11, 1, 1, "100");
    FrmContasPagRec &f = edita("P", 1, 11);
    forms::activate(&f);
    EXPECT_FALSE(f.txtValorPago->Enabled());
    // Entry 0 is Sim. Choosing it fills in the day's date and the full value and unlocks the
    // payment fields; entry 1, Não, undoes all of that further down.
    f.cboPago->setListIndex(0);
    EXPECT_EQ(f.txtValorPago->Text(), "100,00");
    EXPECT_EQ(f.txtDataPgto->Text(), "05/03/2025");
    EXPECT_TRUE(f.txtValorJuros->Enabled());
    saiCom(f.txtValorJuros, "5");
    // The paid amount follows as each field is left: 100 + 5 interest - 2 discount = 103.
    saiCom(f.txtValorDesc, "2");
    EXPECT_EQ(f.txtValorJuros->Text(), "5,00");
    EXPECT_EQ(f.txtValorPago->Text(), "103,00");
    f.cboPago->SetFocus();
    f.cboPago->setListIndex(1);
    EXPECT_EQ(f.txtValorJuros->Text(), "0");
    EXPECT_EQ(f.txtValorDesc->Text(), "0");
    EXPECT_EQ(f.txtValorPago->Text(), "0");
    EXPECT_EQ(f.txtDataPgto->Text(), "");
    for (forms::TextBox *c : {f.txtDataPgto.get(), f.txtValorJuros.get(), f.txtValorDesc.get(), f.txtValorPago.get()})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    // Paid, typed over, saved: the typed amount is written and shown again.
    f.cboPago->setListIndex(0);
    // An amount typed over the computed 100,00 wins. It must survive the save, a new selection of
    // the row and a second save that changes only the provision.
    saiCom(f.txtValorPago, "90");
    EXPECT_EQ(f.txtValorPago->Text(), "90,00");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select Paga || '/' || ValorPago || '/' || ValorJuros || '/' || DataPgto From ContaDet"),
              "S/90.00/0.00/2025-03-05");
    f.grdConta_Click(1, 1);
    EXPECT_EQ(f.txtValorPago->Text(), "90,00");
    f.chkProvisao->setValue(1);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select ValorPago || '/' || Provisionado From ContaDet"), "90.00/S");
    // An invalid payment date keeps the focus.
    f.grdConta_Click(1, 1);
    f.txtDataPgto->setText("");
    boxes.answer(forms::vbOK, "Data inválida.");
    // February has no day 31, so the box comes up on leaving the field and the focus has to return
    // to it.
    saiCom(f.txtDataPgto, "31/02/2025");
    EXPECT_EQ(focado(), "txtDataPgto");
}

TEST_F(Contas, BankAccountCompanyAndCancellingAnInstalment)
{
    // Each row names the one before it, so the order is bank, branch, account. The empty entry
    // comes first in the combo, which puts CAIXA at index 1 and ITAU, account 6, at index 2.
    executa("Insert Into Banco (idBanco, Nome) Values (801, 'B')");
    executa("Insert Into Agencia (idAgencia, idBanco, AgeNome) Values (901, 801, 'A')");
    executa(
        "Insert Into ContaMovimento (idContaMov, CtaNome, NumContaCor, idAgencia) Values (5, 'CAIXA', '0001', 901)");
    executa(
        "Insert Into ContaMovimento (idContaMov, CtaNome, NumContaCor, idAgencia) Values (6, 'ITAU', '1234-5', 901)");
    novaConta(1, "R", "7");
    parcela(11, 1, 1, "100");
    parcela(12, 1, 2, "60");
    // Gives the customer a known balance. Cancelling the instalment of 60 must leave it at 340 and
    // not bring it back up to 400.
    executa("Update Cliente Set ValorSaldo = 340 Where idCliente = 7");
    FrmContasPagRec &f = edita("R", 1, 11);
    forms::activate(&f);
    EXPECT_EQ(f.cboContaCorrente->ListIndex(), -1);
    EXPECT_EQ(f.cboContaCorrente->List(0), "");
    EXPECT_EQ(f.cboContaCorrente->List(2), "ITAU 1234-5");
    f.cboContaCorrente->setListIndex(2);
    f.cbEmpresa->setListIndex(3);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select idContaMov || '/' || Empresa From Conta"), "6/3");
    f.Unload();
    FrmContasPagRec &g = edita("R", 1, 11);
    EXPECT_EQ(g.cboContaCorrente->Text(), "ITAU 1234-5");
    EXPECT_EQ(g.txtContaMovimento->Text(), "6");
    forms::activate(&g);
    // The first, empty entry clears it.
    g.cboContaCorrente->setListIndex(0);
    EXPECT_EQ(g.txtContaMovimento->Text(), "");

    // Cancelling asks first; No changes nothing.
    g.grdConta_Click(1, 2);
    // The same question is answered No and then Yes, so the first click proves that nothing is
    // written before the answer.
    boxes.answer(forms::vbNo, kCancelar);
    forms::click(g.cmdExcluir);
    EXPECT_EQ(texto("Select cancelada From ContaDet Where CODCONTADET = 12"), "N");
    EXPECT_EQ(boxes.boxes().back().title, "Edita Conta a Receber");
    boxes.answer(forms::vbYes, kCancelar);
    forms::click(g.cmdExcluir);
    EXPECT_EQ(texto("Select cancelada From ContaDet Where CODCONTADET = 12"), "S");
    EXPECT_EQ(celula(g, 13, 2), "S");
    EXPECT_EQ(g.ModoParcela(), "N");
    EXPECT_FALSE(g.cmdExcluir->Enabled());
    // Neither the header nor the customer's balance moves.
    EXPECT_EQ(texto("Select ValorTotal || '/' || QTParcela From Conta"), "300.00/3");
    EXPECT_EQ(texto("Select ValorSaldo From Cliente Where idCliente = 7"), "340");
    // Closing with only cancelled instalments keeps the account.
    executa("Update ContaDet Set cancelada = 'S'");
    g.Unload();
    EXPECT_EQ(texto("Select cancelada From Conta"), "N");
}

} // namespace

// The account's description (its header) and an instalment's document (its
// detail, written after the header in the same transaction) as careless
// staff and attackers paste them: what their columns cannot hold is refused
// naming the field, no header and no instalment stored; what they hold is.
TEST_F(Contas, TheDescriptionAndTheDocumentRefuseWhatTheirColumnsCannotHold)
{
    // Fills the screen only when it is not loaded: after a refused text it is still open with its
    // other fields, and filling it again would open a second new account over it.
    const auto conta_ = []() -> forms::Form & {
        FrmContasPagRec &f = tela();
        if (!f.isLoaded()) {
            nova("P");
            forms::activate(&f);
            cabecalho(f);
            f.txtQTParcela->setText("1");
            saiCom(f.txtValorTotal, "10,00");
            f.txtDataVcto->setText("10/05/2025");
        }
        return f;
    };
    const auto salva = [] { forms::click(tela().cmdSalvar); };
    // Every account here is made with a single instalment, so equal counts show that a refused
    // document did not leave its header behind.
    const auto cadaContaComSuaParcela = [this] {
        EXPECT_EQ(conta("Select Count(*) From Conta"), conta("Select Count(*) From ContaDet"));
    };
    // The description belongs to the header and the document to the instalment. Trying them in
    // turn covers a refusal in either table, and the counts are compared after each pass.
    database::testing::percorreTextosHostis(
        {conta_, "txtDescricao", salva, {}, "Conta", "Descricao", QStringLiteral("O campo Descricao"), 60, 0}, boxes);
    cadaContaComSuaParcela();
    database::testing::percorreTextosHostis(
        {conta_, "txtDocumento", salva, {}, "ContaDet", "Documento", QStringLiteral("O campo Cheque"), 25, 0}, boxes);
    cadaContaComSuaParcela();
}
