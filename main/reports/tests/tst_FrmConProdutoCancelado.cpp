// The cancelled items query: its lists, its statement for every filter, the
// listing with its inner joins and exact total, and its prints.
#include "CenarioRelatorios.h"

#include "main/reports/FrmConProdutoCancelado.h"
#include "platform/forms/testing/PdfText.h"
#include "platform/report/Renderer.h"

#include <QTemporaryDir>

namespace {

class ProdutoCancelado : public CenarioRelatorios {
protected:
    void SetUp() override
    {
        CenarioRelatorios::SetUp();
        // This count gives the register list its entries 1, 2 and 3 after the blank one.
        dono(3);
        usuario("ANA", "ANA MARIA");
        // The apostrophe would end a quoted SQL text early; the filter test picks this name and
        // expects the code BIA as a bound value.
        usuario("BIA", "BEATRIZ D'ÁVILA");
        item(1, "7891000100103", "REFRI", "REFRIGERANTE LATA");
        // Three spaces count as no description, so the listing must fall back to SUCO.
        item(2, "7891000200200", "SUCO", "   ");
        item(3, "7891000300307", "AGUA");
        // Day 13 on register 1 by ANA, day 12 on register 2 by BIA, and a line
        // whose item no longer exists.
        cancelada(1, 101, 7, 1, "2", "2.50", "5.00", 1, "ANA", "GER", "2024-06-13 09:15:00", "09:15");
        // One second before midnight: an end date compared as the bare day, which means 00:00:00,
        // would lose this line.
        cancelada(2, 102, 8, 2, "1", "7.50", "7.50", 1, "ANA", "GER", "2024-06-13 23:59:59", "23:59");
        cancelada(3, 103, 9, 3, "1", "3.00", "3.00", 2, "BIA", "GER", "2024-06-12 18:00:00", "18:00");
        // Item 99 is not seeded, so the inner join drops the line and its 1,00 must stay out of
        // the totals.
        cancelada(4, 104, 10, 99, "1", "1.00", "1.00", 1, "ANA", "GER", "2024-06-13 11:00:00", "11:00");
    }
    // Quantity, prices and opening time are pasted into the statement as SQL text, so numbers need
    // a decimal point; the other values are bound.
    static void cancelada(int id, int comanda, int dia, int item, const char *qtde, const char *unitario,
                          const char *subtotal, int caixa, const char *vendeu, const char *cancelou,
                          const char *abertura, const char *hora)
    {
        // The bound values follow the marks: four before the pasted numbers, three after them, and
        // the hour last, behind the pasted opening time.
        executa("Insert Into VendaCancelada (idVendaCance, IDCOMANDA, ComandaDia, IDITEMPRODUTO, QUANTIDADE,"
                " VALORUNITARIO, SUBTOTAL, CAIXA, USUCODIGOVENDA, USUCODIGOCance, DataAbertura, HORAINICIO)"
                " Values (?, ?, ?, ?, " +
                    QString(qtde) + ", " + unitario + ", " + subtotal + ", ?, ?, ?, '" + abertura + "', ?)",
                {id, comanda, dia, item, caixa, vendeu, cancelou, hora});
    }
    // After an Unload this loads the form anew, which the opening test needs to see a changed
    // register count.
    FrmConProdutoCancelado &tela()
    {
        auto &t = forms::Default<FrmConProdutoCancelado>();
        mostra(t);
        return t;
    }
    // Clears the selection first, so a text that is not in the list leaves -1 rather than the
    // previous case's choice. There is no early exit: of two equal texts the later one stays
    // selected.
    static void escolhe(forms::ComboBox &cbo, const QString &texto)
    {
        cbo.setListIndex(-1);
        for (int i = 0; i < cbo.ListCount(); ++i)
            if (cbo.List(i) == texto)
                cbo.setListIndex(i);
    }
};

TEST_F(ProdutoCancelado, OpensWithTodayAndItsLists)
{
    auto &t = tela();
    EXPECT_EQ(t.Caption(), "Consulta de Produto Cancelado");
    EXPECT_EQ(t.txtDataDe->Text(), "13/06/2024");
    EXPECT_EQ(t.txtDataAte->Text(), "13/06/2024");
    QStringList caixas, usuarios;
    for (int i = 0; i < t.cboCaixa->ListCount(); ++i)
        caixas << t.cboCaixa->List(i);
    for (int i = 0; i < t.cboOperadora->ListCount(); ++i)
        usuarios << t.cboOperadora->List(i);
    EXPECT_EQ(caixas, QStringList({"", "1", "2", "3"}));
    // The registers open on their blank entry and the sellers on no entry at all. Neither filters:
    // the listing test leaves both as opened and still gets all three lines.
    EXPECT_EQ(t.cboCaixa->ListIndex(), 0);
    EXPECT_EQ(usuarios.value(0), "");
    EXPECT_TRUE(usuarios.contains("BEATRIZ D'ÁVILA"));
    EXPECT_EQ(t.cboOperadora->ListIndex(), -1);
    EXPECT_EQ(celula(*t.GrdComanda, 5, 0), "Produto");
    EXPECT_EQ(celula(*t.GrdComanda, 10, 0), "Gerente Cancelou");
    t.Unload();

    // A register count left empty lists no register.
    executa("Update CliDono Set QuantCaixa = Null");
    auto &u = tela();
    EXPECT_EQ(u.cboCaixa->ListCount(), 1);
}

// Each case checks the text around its conditions, the bound values and the rows the database
// returns. Dates go into the SQL month first, the register as a number, and the seller as a bound
// code looked up from the name.
TEST_F(ProdutoCancelado, TheStatementForEveryFilter)
{
    struct Caso {
        const char *de, *ate, *usuario, *caixa;
        // The exact text between the last join and the Order by, doubled blanks included.
        const char *condicoes;
        QVariantList valores;
        int linhas;
    };
    const Caso casos[] = {
        {"", "", "", "", "", {}, 3},
        {"13/06/2024",
         "13/06/2024",
         "",
         "",
         "  Where V.DataAbertura >= '06/13/2024 00:00:00'  And V.DataAbertura <= '06/13/2024 23:59:59'",
         {},
         2},
        {"12/06/2024",
         "13/06/2024",
         "BEATRIZ D'ÁVILA",
         "",
         "  Where V.DataAbertura >= '06/12/2024 00:00:00'  And V.DataAbertura <= '06/13/2024 23:59:59'"
         "  And V.USUCODIGOVENDA = ?",
         {"BIA"},
         1},
        {"", "", "", "1", "  Where V.Caixa = 1", {}, 2},
        {"", "", "ANA MARIA", "2", "  Where V.USUCODIGOVENDA = ?  And V.Caixa = 2", {"ANA"}, 0},
        // A name no user carries any more applies no condition.
        {"", "", "NINGUEM", "", "", {}, 3},
        // The print with the first date only lists from it on.
        {"13/06/2024", "", "", "", "  Where V.DataAbertura >= '06/13/2024 00:00:00'", {}, 2},
    };
    // One form serves all the cases, so each one sets all four filters; one left out would carry
    // over from the case before.
    auto &t = tela();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.condicoes);
        t.txtDataDe->setText(k.de);
        t.txtDataAte->setText(k.ate);
        escolhe(*t.cboOperadora, k.usuario);
        // escolhe cannot find this name, so it is added to the list and picked as the last entry.
        // It stays there, and the next case goes back to the blank entry.
        if (QString(k.usuario) == "NINGUEM") {
            t.cboOperadora->AddItem("NINGUEM");
            t.cboOperadora->setListIndex(t.cboOperadora->ListCount() - 1);
        }
        escolhe(*t.cboCaixa, k.caixa);
        const FrmConProdutoCancelado::Consulta c = t.MontaConsulta();
        EXPECT_TRUE(c.sql.startsWith(" Select      V.IDCOMANDA       , V.COMANDADIA       , V.DataAbertura    ,"));
        EXPECT_TRUE(c.sql.endsWith("Inner Join Produto P  on P.idProduto = E.idProduto" + QString(k.condicoes) +
                                   " Order by V.DataAbertura "))
            << c.sql.toStdString();
        EXPECT_EQ(c.valores, k.valores);
        const data::Recordset rs(gConexao, c.sql, c.valores);
        EXPECT_EQ(rs.RecordCount(), k.linhas);
        EXPECT_EQ(rs.FieldCount(), 14);
    }
}

TEST_F(ProdutoCancelado, ListsWithItsJoinsAndTheExactTotal)
{
    auto &t = tela();
    t.txtDataDe->setText("12/06/2024");
    forms::click(t.cmdExibir);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // celula takes the column before the row, and row 0 holds the headings.
    auto &g = *t.GrdComanda;
    const QStringList primeira = {"9", "12/06/2024", "18:00", "7891000300307", "AGUA",
                                  "1", "3,00",       "3,00",  "BIA",           "GER"};
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(celula(g, c, 1), primeira[c - 1]) << c;
    // The printed description when it has one, the plain one when it is blank.
    EXPECT_EQ(celula(g, 5, 2), "REFRIGERANTE LATA");
    EXPECT_EQ(celula(g, 6, 2), "2");
    EXPECT_EQ(celula(g, 5, 3), "SUCO");
    // The line of an item that no longer exists is not listed nor totalled.
    EXPECT_EQ(celula(g, 1, 4), "");
    // 3,00 + 5,00 + 7,50, without the 1,00 of the dropped line.
    EXPECT_EQ(t.lblTotalCom->Caption(), "15,50");

    // One row of 12.5 reads 12,50.
    executa("Update VendaCancelada Set SUBTOTAL = 12.5 Where idVendaCance = 3");
    t.txtDataDe->setText("12/06/2024");
    t.txtDataAte->setText("12/06/2024");
    forms::click(t.cmdExibir);
    EXPECT_EQ(t.lblTotalCom->Caption(), "12,50");
    // The listing before this one had three rows, so an empty second row proves the old ones were
    // cleared.
    EXPECT_EQ(celula(g, 1, 2), "");

    // One date only: the grid is cleared and nothing is read.
    t.txtDataAte->setText("");
    boxes.answer(forms::vbOK, "Falta preencher um dos Campo Data");
    forms::click(t.cmdExibir);
    EXPECT_EQ(celula(g, 1, 1), "");
    // Leaving early clears the grid but not the total, which still shows the last listing; a query
    // that finds nothing, as below, does blank it.
    EXPECT_EQ(t.lblTotalCom->Caption(), "12,50");

    // Nothing found.
    t.txtDataDe->setText("01/01/2020");
    t.txtDataAte->setText("01/01/2020");
    boxes.answer(forms::vbOK, "Consulta Inexistente ");
    forms::click(t.cmdExibir);
    EXPECT_EQ(t.lblTotalCom->Caption(), "");

    // A date box that holds no date is refused naming it, before any statement runs.
    for (const auto &[caixa, texto, palavras] :
         {std::tuple{t.txtDataDe.get(), "32/13/2024", "DATA INICIAL: data inválida."},
          std::tuple{t.txtDataAte.get(), "abc", "DATA FINAL: data inválida."}}) {
        SCOPED_TRACE(texto);
        // Both boxes get a valid date before one is spoiled, so the message can only come from the
        // box under test.
        t.txtDataDe->setText("01/01/2020");
        t.txtDataAte->setText("01/01/2020");
        caixa->setText(QString::fromUtf8(texto));
        boxes.answer(forms::vbOK, QString::fromUtf8(palavras));
        forms::click(t.cmdExibir);
        EXPECT_EQ(boxes.texts().last(), QString::fromUtf8(palavras));
        EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
        EXPECT_EQ(boxes.texts().filter("Erro ao gravar a Comanda").size(), 0);
    }
}

// The print takes one date or none, where cmdExibir insists on both. A missing date reaches the
// report as an empty quoted text and sets no limit on the rows.
TEST_F(ProdutoCancelado, PrintsWithTwoOneOrNoDates)
{
    struct Caso {
        const char *de, *ate;
        const char *datade, *dataate;
        int linhas;
    };
    const Caso casos[] = {
        {"13/06/2024", "13/06/2024", "'13/06/2024'", "'13/06/2024'", 2},
        {"12/06/2024", "", "'12/06/2024'", "''", 3},
        {"", "", "''", "''", 3},
    };
    // Stays in place for all the cases; the formulas and rows read after a click are those of the
    // latest print.
    platform::report::SimulatedEngine motor;
    auto &t = tela();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.datade);
        t.txtDataDe->setText(k.de);
        t.txtDataAte->setText(k.ate);
        forms::click(t.cmdImprimir);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(motor.formulaText("RelProdutoCancelado.rpt", "{@Datade}"), k.datade);
        EXPECT_EQ(motor.formulaText("RelProdutoCancelado.rpt", "{@Dataate}"), k.dataate);
        const platform::report::ReportData d = motor.rows("RelProdutoCancelado.rpt");
        EXPECT_EQ(int(d.rows.size()), k.linhas);
        EXPECT_EQ(d.fields.size(), 14);
        EXPECT_TRUE(preview().Visible());
        // The grid and the total follow the print.
        EXPECT_FALSE(t.lblTotalCom->Caption().isEmpty());
    }
}

// There is no simulated engine here: the PDF is really written and its text read back. The 12,50
// is the total of the 13th, 5,00 + 7,50.
TEST_F(ProdutoCancelado, APrintWithNoRowsLeavesNoPreviewAndThePdfReadsAsTheList)
{
    auto &t = tela();
    t.txtDataDe->setText("13/06/2024");
    forms::click(t.cmdImprimir);
    ASSERT_TRUE(preview().Visible());
    // The folder and the PDF in it are deleted when this goes out of scope.
    const QTemporaryDir pasta;
    const QString pdf = pasta.filePath("cancelados.pdf");
    platform::report::exportPdf(*preview().Report, pdf);
    const QString texto = platform::forms::testing::pdfText(pdf);
    for (const char *esperado : {"Produtos Cancelados", "13/06/2024 a 13/06/2024", "Comanda", "Produto",
                                 "Gerente Cancelou", "Data da Venda", "Valor Unitário", "REFRI", "SUCO", "12,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    t.txtDataDe->setText("01/01/2020");
    t.txtDataAte->setText("01/01/2020");
    // Two messages in this order: the listing that goes with the print finds nothing, then the
    // print itself has no data.
    boxes.answer(forms::vbOK, "Consulta Inexistente ");
    boxes.answer(forms::vbOK, "Não existem dados para visualização do relatório.");
    forms::click(t.cmdImprimir);
    // The preview of the first print was visible, so the empty print has to close it and not
    // merely open none.
    EXPECT_FALSE(preview().isLoaded());
}

} // namespace
