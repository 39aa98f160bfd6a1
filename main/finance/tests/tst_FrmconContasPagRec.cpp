// The accounts list: its openings and default periods, the listing statement
// for every filter, the grid with its colours and exact totals, the searches,
// the hand-overs to the account screen and back.
#include "CenarioLista.h"

#include "main/finance/FrmContasPagRec.h"

namespace {

// Drives the accounts list form through its own controls and checks what a user would see:
// captions, dates, grid cells, colours, totals and message boxes. Calls from the base class open
// the form for an account type, with an optional report mark and period mode; the tests then set
// filters, click the list button and read the grid back by row key or cell. Expected rows and sums
// rest on one shared set of accounts, so changing that data moves figures in several tests.
// Replies to message boxes are queued before the action that raises them, and loops unload the
// form before opening it again.
class Lista : public CenarioLista {};

TEST_F(Lista, OpensAsEachMenuSetsIt)
{
    auto &p = lista("P");
    EXPECT_EQ(p.Caption(), "Contas a Pagar");
    EXPECT_TRUE(p.fraConta->Visible());
    EXPECT_TRUE(p.chkTodos->Visible());
    EXPECT_TRUE(p.cmdNovo->Visible());
    // A payables screen starts on suppliers with status option 0, which puts no paid, open or
    // cancelled choice on the listing. The filter cases further down rely on this starting state
    // and set only the control they are about.
    EXPECT_TRUE(p.optFornecedor->Value());
    EXPECT_TRUE(p.optConsultar[0]->Value());
    EXPECT_EQ(p.optConsultar[1]->Caption(), "Conta Paga");
    EXPECT_FALSE(p.sPanelQuebra->Visible());
    EXPECT_EQ(p.cboProv->ListCount(), 3);
    EXPECT_EQ(p.cboProv->Text(), "Todas");
    EXPECT_EQ(p.cbEmpresa->ListCount(), 11);
    EXPECT_EQ(p.cbEmpresa->ListIndex(), 0);
    // Asserted rather than expected because the reads below index into this list. It holds a blank
    // entry at 0, which means no bank account chosen, followed by two accounts.
    ASSERT_EQ(p.cboContaCorrente->ListCount(), 3);
    EXPECT_EQ(p.cboContaCorrente->List(0), "");
    EXPECT_EQ(p.cboContaCorrente->List(1), "CAIXA LOJA 1234-5");
    // The number behind an entry, not its position, is what identifies the bank account. Here both
    // happen to be 2, and choosing this entry later yields the condition on idContaMov = 2.
    EXPECT_EQ(p.cboContaCorrente->ItemData(2), 2);
    EXPECT_EQ(celula(p, 3, 0), "Descrição do Pagamento");
    EXPECT_EQ(celula(p, 10, 0), "Pago S/N");
    // Columns 2, 12 and 13 are hidden by a zero width but still carry values: column 12 holds the
    // CodContaDet of its row, which other tests read back to identify rows.
    for (int c : {2, 12, 13})
        EXPECT_EQ(p.grd->ColWidth(c), 0) << c;
    // The month, as the finance menu opens it.
    EXPECT_EQ(p.txtDataDe->Text(), "01/03/2025");
    EXPECT_EQ(p.txtDataAte->Text(), "31/03/2025");
    // Closing empties the report mark only.
    p.Rel = "P";
    // Unloading wipes the mark set just above, so a report opening cannot leak into the next
    // ordinary one, while the account type has to be set by whoever opens the screen next.
    p.Unload();
    EXPECT_EQ(p.Rel, "");
    EXPECT_EQ(p.Tipoconta, "P");

    auto &r = lista("R", "R");
    EXPECT_EQ(r.Caption(), "Contas a Receber");
    EXPECT_FALSE(r.fraConta->Visible());
    EXPECT_FALSE(r.chkTodos->Visible());
    EXPECT_FALSE(r.cmdNovo->Visible());
    EXPECT_EQ(r.optConsultar[1]->Caption(), "Contas Recebidas");
}

// Mode "D" puts the first of the month in both boxes, "S" gives the week from Monday to Sunday,
// and an empty or unknown mode gives the whole month. For Wednesday 13/03/2024 the week runs from
// 11/03 to 17/03; the Sunday and Monday cases pin both ends of that same week, and the two
// February cases pin 29 days in 2024 against 28 in 2023.
TEST_F(Lista, DefaultPeriods)
{
    struct Caso {
        QDate hoje;
        const char *modo, *de, *ate;
    };
    const Caso casos[] = {
        {QDate(2024, 3, 13), "D", "01/03/2024", "01/03/2024"},
        {QDate(2024, 3, 13), "S", "11/03/2024", "17/03/2024"},
        {QDate(2024, 3, 17), "S", "11/03/2024", "17/03/2024"},
        {QDate(2024, 3, 11), "S", "11/03/2024", "17/03/2024"},
        {QDate(2024, 2, 10), "", "01/02/2024", "29/02/2024"},
        {QDate(2023, 2, 10), "X", "01/02/2023", "28/02/2023"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.hoje.toString().toStdString() + k.modo);
        // The clock has to be set before the screen opens, since the default dates are worked out
        // from it during the load.
        sim->current = QDateTime(k.hoje, QTime(9, 0));
        auto &t = lista("P", "P", k.modo);
        EXPECT_EQ(t.txtDataDe->Text(), k.de);
        EXPECT_EQ(t.txtDataAte->Text(), k.ate);
        // Without this the next round would find the screen already loaded and keep the dates of
        // the previous case.
        t.Unload();
    }
    // A menu that sets no mode keeps the last one set.
    sim->current = QDateTime(QDate(2024, 3, 13), QTime(9, 0));
    auto &d = lista("P", "P", "D");
    d.Unload();
    // Only the type is set here, not the mode. If the mode had been lost on unload, the end date
    // would be the month's last day, 31/03/2024, instead of the first.
    d.Tipoconta = "P";
    mostra(d);
    EXPECT_EQ(d.txtDataAte->Text(), "01/03/2024");
}

// Leaving the start date recomputes the end date from it. Outside week mode the end becomes the
// last day of the typed month, so 15/02/2024 gives 29/02/2024, and the start stays as typed. In
// week mode both move: Thursday 15/02/2024 becomes 12/02 to 18/02. An emptied start empties the
// end as well.
TEST_F(Lista, LeavingTheDatesAndTheAccountNumber)
{
    struct Caso {
        const char *modo, *de, *ate, *novoDe;
    };
    const Caso casos[] = {
        {"", "15/02/2024", "29/02/2024", "15/02/2024"},
        {"D", "15/02/2023", "28/02/2023", "15/02/2023"},
        {"S", "15/02/2024", "18/02/2024", "12/02/2024"},
        {"", "", "", ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.de);
        auto &t = lista("P", "P", k.modo);
        forms::activate(&t);
        saiCom(t.txtDataDe, k.de);
        EXPECT_EQ(t.txtDataDe->Text(), k.novoDe);
        EXPECT_EQ(t.txtDataAte->Text(), k.ate);
        t.Unload();
    }
    auto &t = lista("P");
    forms::activate(&t);
    // A date that is no date is refused and kept in its box.
    boxes.answer(forms::vbOK, "Data inválida.");
    saiCom(t.txtDataAte, "31/02/2025");
    EXPECT_EQ(ultimaCaixa(), "Data inválida.");
    // The focus must stay on the refused box, so the user corrects the date before going on.
    EXPECT_EQ(t.ActiveControl(), t.txtDataAte.get());
    // Puts a valid end date back, so that the blanks checked below come from the account number
    // and not from the refused date.
    t.txtDataAte->setText("31/03/2025");
    // A listing by account number covers every due date.
    saiCom(t.txtCodigoConta, "2");
    EXPECT_EQ(t.txtDataDe->Text(), "");
    EXPECT_EQ(t.txtDataAte->Text(), "");
}

// One row of the statement table. The filter acts on a freshly opened screen, the fragments and
// bound values are checked against the built statement, and the row keys against what the grid
// shows after the listing runs.
struct Caso {
    const char *nome;
    const char *tipo;
    std::function<void(FrmconContasPagRec &)> filtro;
    // Each fragment is searched from the end of the one before it, so their order here matters as
    // much as their text, down to the runs of spaces.
    QStringList trechos; // in the statement, in this order
    // Values bound to the question marks, in order. Document and description texts travel this
    // way; codes, dates and flags are written into the statement itself.
    QVariantList valores;
    // Left empty when nothing should be found, which also tells the loop to expect the message for
    // an empty result.
    QStringList linhas; // CodContaDet, in the grid's order
};

TEST_F(Lista, TheStatementForEveryFilter)
{
    // Clears both dates together, because a listing with just one of them filled is turned away.
    const auto semPeriodo = [](FrmconContasPagRec &t) {
        t.txtDataDe->setText("");
        t.txtDataAte->setText("");
    };
    // The boxes show day/month/year but the statement carries month/day/year: 01/03/2025 to
    // 31/03/2025 becomes '03/01/2025' to '03/31/2025'. Both ends are inclusive.
    const QString marco = "  And D.DataVcto >= '03/01/2025'  And D.DataVcto <= '03/31/2025'";
    // The VARCHAR size equals the length of the bound text. " d'obra " is trimmed to 6 characters
    // and gains a percent sign at each end, giving 8; "D_OBRA" also gains an escaping backslash,
    // giving 9. Letter case counts, so the lower-case search finds nothing while "D'OBRA" finds
    // rows 11 and 12. Unescaped, the underscore would match the apostrophe and find them too. When
    // suppliers and plans are joined by a union, the description is bound once per half, and
    // ordering is by column position: due date, name, description.
    const Caso casos[] = {
        {"the month",
         "P",
         [](FrmconContasPagRec &) {},
         {"     Select c.CodConta, D.CodContaDet, D.DataVcto, F.NomeRazao , c.Descricao as Nome,",
          "    And C.idFornecedor    = F.idFornecedor     And C.PR            = 'P'", marco,
          "    And D.Cancelada = 'N' and C.PR = 'P' Order by D.DataVcto, F.NomeRazao "},
         {},
         {"11", "12", "21"}},
        {"no period", "P", semPeriodo, {"    And D.Cancelada = 'N' and C.PR = 'P'"}, {}, {"11", "12", "21"}},
        {"paid",
         "P",
         [](FrmconContasPagRec &t) { t.optConsultar[1]->setValue(true); },
         {"    And D.Paga            = 'S'    And D.Cancelada = 'N'"},
         {},
         {"12"}},
        {"open",
         "P",
         [](FrmconContasPagRec &t) { t.optConsultar[2]->setValue(true); },
         {"    And D.Paga            = 'N'    And D.Cancelada = 'N'"},
         {},
         {"11", "21"}},
        {"cancelled",
         "P",
         [](FrmconContasPagRec &t) { t.optConsultar[3]->setValue(true); },
         {marco + "    And D.Cancelada = 'S' and C.PR"},
         {},
         {"13"}},
        {"provisioned",
         "P",
         [](FrmconContasPagRec &t) { t.cboProv->setListIndex(1); },
         {"    And D.Provisionado            = 'S'"},
         {},
         {"11"}},
        {"not provisioned",
         "P",
         [](FrmconContasPagRec &t) { t.cboProv->setListIndex(2); },
         {"    And D.Provisionado            = 'N'"},
         {},
         {"12", "21"}},
        {"bank account",
         "P",
         [](FrmconContasPagRec &t) { t.cboContaCorrente->setListIndex(2); },
         {"    And C.idContaMov           =  2"},
         {},
         {"21"}},
        {"company",
         "P",
         [](FrmconContasPagRec &t) { t.cbEmpresa->setListIndex(3); },
         {"    And  C.Empresa   = 3"},
         {},
         {"11", "12"}},
        {"account number",
         "P",
         [=](FrmconContasPagRec &t) {
             // The account number is tried without a period, so the expected fragment can run
             // straight from the join through the number to the supplier condition.
             semPeriodo(t);
             t.txtCodigoConta->setText("2");
         },
         {"  Where C.CodConta        = D.CodConta    And c.CodConta    =  2    And C.idFornecedor"},
         {},
         {"21"}},
        {"cost centre",
         "P",
         [](FrmconContasPagRec &t) { t.txtCodigo2->setText("2"); },
         {"    And c.idContaGrupo    =  2"},
         {},
         {"21"}},
        {"supplier",
         "P",
         [](FrmconContasPagRec &t) { t.txtCodigoFornecedor1->setText("31"); },
         {"    And F.idFornecedor    =  31"},
         {},
         {"11", "12"}},
        {"documents",
         "P",
         [](FrmconContasPagRec &t) {
             t.txtDoc1->setText("NF1");
             t.txtDoc2->setText("X");
         },
         {"    And  D.Documento = CAST(? AS VARCHAR(3))    And  D.Documento2 = CAST(? AS VARCHAR(1))"},
         {"NF1", "X"},
         {"11"}},
        {"description with an apostrophe",
         "P",
         [](FrmconContasPagRec &t) { t.txtDesc->setText(" d'obra "); },
         {"    And  C.Descricao Like CAST(? AS VARCHAR(8)) ESCAPE '\\'"},
         {"%d'obra%"},
         {}},
        {"description",
         "P",
         [](FrmconContasPagRec &t) { t.txtDesc->setText("D'OBRA"); },
         {"    And  C.Descricao Like CAST(? AS VARCHAR(8)) ESCAPE '\\'"},
         {"%D'OBRA%"},
         {"11", "12"}},
        {"description with a typed wildcard, searched as itself",
         "P",
         [](FrmconContasPagRec &t) { t.txtDesc->setText("D_OBRA"); },
         {"    And  C.Descricao Like CAST(? AS VARCHAR(9)) ESCAPE '\\'"},
         {"%D\\_OBRA%"},
         {}},
        {"planned",
         "P",
         [](FrmconContasPagRec &t) { t.optTipoConta->setValue(true); },
         {" Select C.CodConta,  D.CodContaDet, D.DataVcto, F.Conta as NomeRazao,", "        PlanoConta F ",
          "    And C.idPlano         = F.idConta    And C.PR              = 'P'", " Order by D.DataVcto,  F.Conta"},
         {},
         {"31"}},
        {"the plan",
         "P",
         [](FrmconContasPagRec &t) {
             t.optTipoConta->setValue(true);
             t.txtCodigoPlano1->setText("41");
         },
         {"    And F.idConta    =  41"},
         {},
         {"31"}},
        {"every payable",
         "P",
         [](FrmconContasPagRec &t) { t.chkTodos->setValue(1); },
         {"        Fornecedor F ", " Union ALL ", "        PlanoConta F", " Order by 3,4,5"},
         {},
         {"11", "31", "12", "21"}},
        {"every payable, described",
         "P",
         [](FrmconContasPagRec &t) {
             t.chkTodos->setValue(1);
             t.txtDesc->setText("LUZ");
         },
         {"    And  C.Descricao Like CAST(? AS VARCHAR(5)) ESCAPE '\\'", " Union ALL ",
          "    And  C.Descricao Like CAST(? AS VARCHAR(5)) ESCAPE '\\'"},
         {"%LUZ%", "%LUZ%"},
         {"31"}},
        {"receivables",
         "R",
         [](FrmconContasPagRec &) {},
         {"F.Cliente as NomeRazao", "        Cliente F ", "    And C.IDCliente    = F.IDCliente ",
          " Order by D.DataVcto, F.Cliente"},
         {},
         {"41", "51"}},
        {"the customer",
         "R",
         [](FrmconContasPagRec &t) { t.txtCodigo5->setText("8"); },
         {"    And F.IDCliente    =  8"},
         {},
         {"51"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        auto &t = lista(k.tipo);
        k.filtro(t);
        // Building the statement separately from the click lets a mismatch in the text be told
        // apart from a mismatch in the rows.
        const FrmconContasPagRec::Consulta c = t.MontaConsulta();
        // Moves forward only when a fragment is found, so one missing fragment does not make the
        // later ones fail as well.
        int desde = 0;
        for (const QString &trecho : k.trechos) {
            const int em = int(c.sql.indexOf(trecho, desde));
            EXPECT_GE(em, 0) << trecho.toStdString() << "\n" << c.sql.toStdString();
            if (em >= 0)
                desde = em + int(trecho.size());
        }
        EXPECT_EQ(c.valores, k.valores);
        if (k.linhas.isEmpty())
            boxes.answer(forms::vbOK, "Consulta Inexistente ");
        forms::click(t.cmdExibir);
        EXPECT_EQ(chaves(t), k.linhas);
        t.Unload();
    }
    // The box list covers the whole loop. Just two cases expect no rows, the lower-case
    // description and the escaped underscore, so a third entry would mean that some other filter
    // raised a message.
    EXPECT_EQ(boxes.texts(), QStringList({"Consulta Inexistente ", "Consulta Inexistente "}));
}

// Every typed text of the filters as a user types it and clicks "Exibir":
// searched as text (a quote, "%", "_", a text as long as the box, longer
// than the column) or refused in words naming the box and the character,
// never the engine's words, a routine's name or an order's error.
// The period as a user types it: a text that is no date is refused naming
// its box, with the date boxes' own words, before any statement runs.
TEST_F(Lista, ThePeriodIsRefusedInWordsNamingTheBox)
{
    // The bad texts cover a day past the month's end, a day of 32, a letter l in place of a 1, a
    // month of 13, which must not be read as month/day, and a valid date followed by a quote and
    // more text.
    const struct {
        const char *de, *ate, *palavras;
    } casos[] = {
        {"31/02/2025", "31/03/2025", "DATA INICIAL: data inválida."},
        {"01/03/2025", "32/03/2025", "DATA FINAL: data inválida."},
        {"01/03/2025", "3l/03/2025", "DATA FINAL: data inválida."},
        {"01/13/2025", "31/03/2025", "DATA INICIAL: data inválida."},
        {"01/03/2025'; --", "31/03/2025", "DATA INICIAL: data inválida."},
    };
    for (const auto &k : casos) {
        // The std::string in the middle is needed: two plain character pointers cannot be joined
        // with a plus sign.
        SCOPED_TRACE(k.de + std::string(" - ") + k.ate);
        auto &t = lista("P");
        t.txtDataDe->setText(k.de);
        t.txtDataAte->setText(k.ate);
        // The boxes of earlier rounds stay in the list, so the count before the click marks where
        // this round's messages begin.
        const int vistas = int(boxes.texts().size());
        boxes.answer(forms::vbOK, QString::fromUtf8(k.palavras));
        forms::click(t.cmdExibir);
        EXPECT_EQ(boxes.texts().mid(vistas), QStringList{QString::fromUtf8(k.palavras)});
        EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
        // An empty grid shows that the refusal stopped the listing altogether, instead of dropping
        // the bad date and listing without it.
        EXPECT_EQ(chaves(t), QStringList());
        t.Unload();
    }
    // The same period typed right lists its accounts.
    auto &t = lista("P");
    t.txtDataDe->setText("01/03/2025");
    t.txtDataAte->setText("31/03/2025");
    const int vistas = int(boxes.texts().size());
    forms::click(t.cmdExibir);
    EXPECT_EQ(boxes.texts().mid(vistas), QStringList());
    EXPECT_FALSE(chaves(t).isEmpty());
}

TEST_F(Lista, TheFiltersTakeAnyTextInWords)
{
    // Lengthens the description of account 1 to exactly 40 characters; the doubled apostrophe is
    // SQL's way of writing one. Searching for all 40 binds 42 characters once the two percent
    // signs are added, and that must still match rows 11 and 12.
    executa("Update Conta Set Descricao = 'MATERIAL D''OBRA DA REFORMA DO DEPOSITO X' Where CodConta = 1");
    // Joined from pieces because a plain literal would end at the NUL and leave only "LU".
    const QString nul = QString("LU") + QChar(0) + "Z";
    // U+DC00 is the second half of a surrogate pair, which stands for no character without a first
    // half before it.
    const QString solto = QString("LU") + QChar(0xDC00) + "Z";
    // One character to the user but two units in a QString. The refusal must name it once, as
    // U+1F600, not as two halves.
    const QString emoji = QString::fromUtf8("LUZ\xF0\x9F\x98\x80");
    // Starts with a comma because it follows the part that names the box and the character. The
    // refusal of letters in the account number has its own wording and does not use it.
    const QString recusa =
        QString::fromUtf8(", que o banco de dados não aceita. Retire-o ou troque-o por outro para pesquisar.");
    enum Caixa { Desc, Doc1, Doc2, Conta };
    const struct {
        const char *nome;
        Caixa caixa;
        QString texto;
        QStringList linhas; // the accounts listed
        QString palavras;   // the box said (none: the list, or "Consulta Inexistente ")
    } casos[] = {
        {"39 letters of a 40-letter description", Desc, "MATERIAL D'OBRA DA REFORMA DO DEPOSITO ", {"11", "12"}, ""},
        {"the whole 40 letters", Desc, "MATERIAL D'OBRA DA REFORMA DO DEPOSITO X", {"11", "12"}, ""},
        {"a percent sign, as itself", Desc, "100%", {}, ""},
        {"an underscore, as itself", Desc, "L_Z", {}, ""},
        {"a quote", Desc, "D'OBRA", {"11", "12"}, ""},
        {"NUL", Desc, nul, {}, QString::fromUtf8("O campo Descrição Conta tem o caractere invisível U+0000") + recusa},
        {"half of a pair alone",
         Desc,
         solto,
         {},
         QString::fromUtf8("O campo Descrição Conta tem o caractere invisível U+DC00") + recusa},
        {"an emoji",
         Desc,
         emoji,
         {},
         QString::fromUtf8("O campo Descrição Conta tem o caractere \"\xF0\x9F\x98\x80\" (U+1F600)") + recusa},
        {"a document of 25", Doc1, "NF1", {"11"}, ""},
        {"a document longer than its column", Doc1, QString(40, 'N'), {}, ""},
        {"a document with NUL",
         Doc2,
         QString("X") + QChar(0),
         {},
         QString::fromUtf8("O campo Doc2 tem o caractere invisível U+0000") + recusa},
        {"an account number of letters", Conta, "abc", {}, QString::fromUtf8("O campo Código aceita somente números.")},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        auto &t = lista("P");
        // With no period set, an empty result can only come from the text being searched.
        t.txtDataDe->setText("");
        t.txtDataAte->setText("");
        forms::TextBox *caixa = k.caixa == Desc   ? t.txtDesc.get()
                                : k.caixa == Doc1 ? t.txtDoc1.get()
                                : k.caixa == Doc2 ? t.txtDoc2.get()
                                                  : t.txtCodigoConta.get();
        caixa->setText(k.texto);
        // Makes sure the box took the text whole. If it cut the 40 letters or stopped at the NUL,
        // the case would go on to check a different search from the one it names.
        ASSERT_EQ(caixa->Text(), k.texto);
        const int vistas = int(boxes.texts().size());
        // Three outcomes: a refusal shows its own words, an accepted search without rows shows the
        // message for an empty result, and a search with rows shows no box.
        const QString esperado = !k.palavras.isEmpty() ? k.palavras
                                 : k.linhas.isEmpty()  ? QStringLiteral("Consulta Inexistente ")
                                                       : QString();
        if (!esperado.isEmpty())
            boxes.answer(forms::vbOK, esperado);
        forms::click(t.cmdExibir);
        EXPECT_EQ(boxes.texts().mid(vistas), esperado.isEmpty() ? QStringList() : QStringList{esperado});
        EXPECT_EQ(chaves(t), k.linhas);
        if (!k.palavras.isEmpty())
            EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
        t.Unload();
    }
}

TEST_F(Lista, TheGridItsColoursAndExactTotals)
{
    auto &t = lista("P");
    forms::click(t.cmdExibir);
    // Written in column order from column 1, hence the c - 1 below. The third value joins supplier
    // and description with a dash, and the last two belong to hidden columns.
    const QStringList primeira = {"1", "11", "ALFA QEL LTDA - MATERIAL D'OBRA", "10/03/2025", "NF1", "X",
                                  "1234-5", "1", "100,10", "N", "S", "11", "N"};
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(celula(t, c, 1), primeira[c - 1]) << c;
    // Colours are packed as red + green * 256 + blue * 65536, so 255 is pure red, marking an
    // unpaid row. The provisioned cell beside it is light yellow.
    EXPECT_EQ(cor(t, 10, 1), 255);
    EXPECT_EQ(cor(t, 11, 1), 255 + 255 * 256 + 128 * 65536);
    EXPECT_EQ(celula(t, 10, 2), "S");
    // A paid row swaps the red for a blue with red 0, green 128 and blue 255. The cell checked
    // next, in a row that is not provisioned, has the plain background that cleared cells also
    // return to.
    EXPECT_EQ(cor(t, 10, 2), 128 * 256 + 255 * 65536);
    EXPECT_EQ(cor(t, 11, 2), 185 + 255 * 256 + 255 * 65536);
    // No description: the supplier alone.
    EXPECT_EQ(celula(t, 3, 3), "BETA");
    EXPECT_EQ(celula(t, 9, 3), "0,30");
    // Paid is row 12 alone, 200,20. Open is 100,10 + 0,30 = 100,40, and together they make 300,60.
    // The odd cents would expose sums that drift through binary fractions.
    EXPECT_EQ(t.lblTotalPago->Caption(), "200,20");
    EXPECT_EQ(t.lblTotalAberto->Caption(), "100,40");
    EXPECT_EQ(t.lblTotalGeral->Caption(), "300,60");

    // Planned accounts show the plan; a blank description adds nothing.
    t.optTipoConta->setValue(true);
    // This listing has one row where the last had three, so row 2 must come back blank and without
    // the blue of its paid cell.
    forms::click(t.cmdExibir);
    EXPECT_EQ(celula(t, 3, 1), "ALUGUEL QEL - LUZ");
    EXPECT_EQ(celula(t, 10, 1), "N");
    // A new listing clears the old rows and colours.
    EXPECT_EQ(celula(t, 1, 2), "");
    EXPECT_EQ(cor(t, 10, 2), 185 + 255 * 256 + 255 * 65536);
    t.Unload();
    auto &r = lista("R");
    forms::click(r.cmdExibir);
    EXPECT_EQ(celula(r, 3, 1), "JOAO - FIADO");
    EXPECT_EQ(celula(r, 3, 2), "D'AVILA");
    EXPECT_EQ(r.lblTotalGeral->Caption(), "42,34");

    // Nothing found: the totals keep the last listing.
    r.txtDataDe->setText("01/01/2020");
    r.txtDataAte->setText("31/01/2020");
    boxes.answer(forms::vbOK, "Consulta Inexistente ");
    forms::click(r.cmdExibir);
    EXPECT_EQ(celula(r, 1, 1), "");
    EXPECT_EQ(r.lblTotalGeral->Caption(), "42,34");
    // One date only: nothing is read.
    r.txtDataAte->setText("");
    boxes.answer(forms::vbOK, "Falta preencher um dos Campo Data");
    forms::click(r.cmdExibir);
    EXPECT_EQ(ultimaCaixa(), "Falta preencher um dos Campo Data");
    // A box holding no date is refused naming it before any statement runs.
    r.txtDataDe->setText("32/13/2025");
    r.txtDataAte->setText("01/01/2026");
    boxes.answer(forms::vbOK, QString::fromUtf8("DATA INICIAL: data inválida."));
    forms::click(r.cmdExibir);
    // Told once; no order's error follows on a screen that has no order.
    EXPECT_EQ(ultimaCaixa(), QString::fromUtf8("DATA INICIAL: data inválida."));
    EXPECT_EQ(boxes.texts().filter("Erro ao gravar a Comanda").size(), 0) << ultimaCaixa().toStdString();
}

TEST_F(Lista, TheGridGrowsPastFiveHundredRows)
{
    // A single transaction around the inserts keeps the 520 rows together as one unit of work.
    gConexao.BeginTrans();
    // Adds 520 open instalments of 1,01 to account 2, all within the default month.
    for (int i = 0; i < 520; ++i)
        det(1000 + i, 2, 2 + i, "1.01", "2025-03-30");
    gConexao.CommitTrans();
    auto &t = lista("P");
    forms::click(t.cmdExibir);
    EXPECT_GE(t.grd->MaxRows(), 523);
    // The 520 new rows and the three known ones make 523. Row 21 sorts last, so finding it there
    // shows that no row was lost on the way.
    EXPECT_EQ(celula(t, 12, 523), "21");
    // 520 * 1,01 = 525,20, added to the 100,40 already open, gives 625,60. With the unchanged
    // 200,20 paid, the grand total is 825,80.
    EXPECT_EQ(t.lblTotalAberto->Caption(), "625,60");
    EXPECT_EQ(t.lblTotalGeral->Caption(), "825,80");
}

TEST_F(Lista, OptionsAndTheStatusClearTheGridAndSetTheirBoxes)
{
    auto &t = lista("P");
    forms::activate(&t);
    // Fills the grid first, so the blank cell checked after the status change proves that it was
    // cleared.
    forms::click(t.cmdExibir);
    // Moved off its first entry on purpose: choosing the paid status must reset this box as well
    // as disable it.
    t.cboProv->setListIndex(2);
    t.optConsultar[1]->setValue(true);
    EXPECT_EQ(t.cboProv->ListIndex(), 0);
    EXPECT_FALSE(t.cboProv->Enabled());
    EXPECT_EQ(celula(t, 1, 1), "");
    t.optConsultar[2]->setValue(true);
    EXPECT_TRUE(t.cboProv->Enabled());

    t.txtCodigoFornecedor1->setText("31");
    // Listing every payable takes in suppliers and plans alike, so a single supplier no longer
    // applies: its code is dropped, the search is disabled and neither kind stays selected.
    // Unticking returns to suppliers.
    t.chkTodos->setValue(1);
    EXPECT_EQ(t.txtCodigoFornecedor1->Text(), "");
    EXPECT_FALSE(t.fraConta->Enabled());
    EXPECT_FALSE(t.txtProcura1->Enabled());
    EXPECT_FALSE(t.cmdBusca1->Enabled());
    EXPECT_FALSE(t.optTipoConta->Value());
    EXPECT_FALSE(t.optFornecedor->Value());
    t.chkTodos->setValue(0);
    EXPECT_TRUE(t.optFornecedor->Value());
    EXPECT_TRUE(t.txtProcura1->Enabled());

    // The hidden-looking link between the two controls is the account's number: choosing an entry
    // copies it to the text box, and the blank entry empties that box.
    t.cboContaCorrente->setListIndex(1);
    EXPECT_EQ(t.txtContaMovimento->Text(), "1");
    t.cboContaCorrente->setListIndex(0);
    EXPECT_EQ(t.txtContaMovimento->Text(), "");
}

TEST_F(Lista, SearchesKeepACodeOnlyWhileTheNameShows)
{
    auto &t = lista("P");
    forms::activate(&t);
    t.txtProcura1->setText("ALFA QEL");
    forms::click(t.cmdBusca1);
    EXPECT_EQ(t.txtCodigoFornecedor1->Text(), "31");
    EXPECT_EQ(t.txtProcura1->Text(), "ALFA QEL LTDA");
    // Removing one letter breaks the match with the name found, so the code goes too. Otherwise
    // the listing would filter by a supplier the user no longer sees.
    t.txtProcura1->setText("ALFA QEL LTD");
    EXPECT_EQ(t.txtCodigoFornecedor1->Text(), "");
    EXPECT_EQ(t.txtNomeFornecedor1->Text(), "");

    t.txtProcura2->setText("OBRA QEL");
    forms::click(t.cmdBusca2);
    EXPECT_EQ(t.txtCodigo2->Text(), "2");
    t.txtProcura2->setText("OBRA QE");
    EXPECT_EQ(t.txtCodigo2->Text(), "");

    // Suppliers, plans and customers share this one search box but keep their codes in separate
    // boxes. Changing the kind empties the text, so a supplier's name cannot linger over a plan
    // search.
    t.optTipoConta->setValue(true);
    EXPECT_EQ(t.txtProcura1->Text(), "");
    t.txtProcura1->setText("ALUGUEL");
    forms::click(t.cmdBusca1);
    EXPECT_EQ(t.txtCodigoPlano1->Text(), "41");
    // A trailing space does not count as a change to the name, so the code survives; the shorter
    // text below does drop it.
    t.txtProcura1->setText("ALUGUEL QEL ");
    EXPECT_EQ(t.txtCodigoPlano1->Text(), "41");
    t.txtProcura1->setText("ALUGUE");
    EXPECT_EQ(t.txtCodigoPlano1->Text(), "");
    t.Unload();

    auto &r = lista("R");
    forms::activate(&r);
    r.txtProcura1->setText("JOAO");
    forms::click(r.cmdBusca1);
    EXPECT_EQ(r.txtCodigo5->Text(), "7");
    // Follows the found code 7 into the statement: only row 41 is listed, while the unfiltered
    // month also has 51.
    forms::click(r.cmdExibir);
    EXPECT_EQ(chaves(r), QStringList({"41"}));
    r.txtProcura1->setText("JOA");
    EXPECT_EQ(r.txtCodigo5->Text(), "");
}

TEST_F(Lista, OpensTheAccountScreenAndListsAgainOnReturn)
{
    auto &t = lista("P");
    forms::click(t.cmdExibir);
    // The header row and an empty row open nothing.
    t.grd_DblClick(1, 0);
    t.grd_DblClick(1, 10);
    EXPECT_FALSE(forms::Default<FrmContasPagRec>().isLoaded());
    // The column comes first and the row second. Row 1 is instalment 11 of account 1, and the
    // account screen must receive both numbers along with the payable type.
    t.grd_DblClick(3, 1);
    auto &e = forms::Default<FrmContasPagRec>();
    ASSERT_TRUE(e.isLoaded());
    EXPECT_EQ(e.txtCodConta->Text(), "1");
    EXPECT_EQ(e.Key(1), "11");
    EXPECT_EQ(e.PagarReceber, "P");
    EXPECT_EQ(e.Tipo(), "E");
    forms::activate(&e);
    // Changed meanwhile: coming back lists again.
    executa("Update ContaDet Set ValorParcela = 99.99 Where CODCONTADET = 11");
    e.Unload();
    forms::activate(&t);
    EXPECT_EQ(celula(t, 9, 1), "99,99");
    // Shown once: the next activation lists nothing new.
    executa("Update ContaDet Set ValorParcela = 1 Where CODCONTADET = 11");
    {
        // Another window has to take the activation first, so that activating the list again is a
        // real return and not a repeat on a window already active. It is destroyed at the end of
        // this block.
        QWidget outra;
        outra.show();
        forms::activate(&outra);
        forms::activate(&t);
    }
    EXPECT_EQ(celula(t, 9, 1), "99,99");

    forms::click(t.cmdNovo);
    ASSERT_TRUE(e.isLoaded());
    EXPECT_EQ(e.Caption(), "Nova Conta a Pagar");
    forms::activate(&e);
    e.Unload();
    forms::activate(&t);
    // Coming back from a new account lists again, and so finally shows the value 1 written before
    // the previous activation.
    EXPECT_EQ(celula(t, 9, 1), "1,00");

    // The report screen opens nothing.
    t.Unload();
    // The second argument opens the list as a report, and the same double-click that opened
    // account 1 above must now do nothing.
    auto &r = lista("P", "P");
    forms::click(r.cmdExibir);
    r.grd_DblClick(3, 1);
    EXPECT_FALSE(e.isLoaded());
}

TEST_F(Lista, AMenuUsedWhileTheScreenIsOpenKeepsItsLoad)
{
    auto &t = lista("P");
    t.txtDataDe->setText("");
    t.txtDataAte->setText("");
    // Imitates a menu that sets its fields and shows a screen already open. The caption and the
    // emptied dates stay because no new load happens, but the type is read at listing time, so the
    // grid then shows receivables. With no period, 42 and 61 appear beside the 41 and 51 of the
    // default month.
    t.Tipoconta = "R";
    t.Rel = "R";
    t.ModoRelatorio = "D";
    mostra(t);
    EXPECT_EQ(t.Caption(), "Contas a Pagar");
    EXPECT_EQ(t.txtDataDe->Text(), "");
    forms::click(t.cmdExibir);
    EXPECT_EQ(chaves(t), QStringList({"41", "51", "42", "61"}));
    // The report mark is also read at the moment of use, so setting it on an open screen is enough
    // to stop the double-click from opening an account.
    t.grd_DblClick(3, 1);
    EXPECT_FALSE(forms::Default<FrmContasPagRec>().isLoaded());
}

} // namespace
