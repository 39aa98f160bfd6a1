// The entry-notes list: its filters as statements with bound values, the
// status labels, the refresh after a note was opened, and the print.
#include "CenarioCompra.h"

#include "common/Frm_Preview_Crystal.h"
#include <functional>
#include "main/stock/FrmConMovimentacaoEstoqueEntra.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"
#include "platform/build/BuildPaths.h"
#include "platform/forms/testing/PdfText.h"
#include "platform/report/Renderer.h"
#include "platform/vb/App.h"
#include <QTemporaryDir>

namespace {

// These tests drive the entry-notes list against six seeded notes, chosen so that each filter
// keeps some and drops others. The fixture writes notes and lines straight into the tables,
// lista() shows the default form, and coluna() turns a grid column into one string to compare. The
// tests check the statement and its bound values, the refusal of bad dates, and the path from the
// list to a note, its posting and back. The print is exported to PDF and read back as text.
class ConMovimentacaoEstoqueEntra : public CenarioCompra {
protected:
    void SetUp() override
    {
        CenarioCompra::SetUp();
        // Boxes with only an OK button are answered without being queued, so a test can simply
        // read ultimaCaixa() afterwards.
        boxes.acknowledgeOkBoxes();
        vb::App::setPath(platform::build::binDir());
        // Notes: 1 posted of supplier 1, 2 pending of supplier 2, 3 without a kind,
        // 4 an inventory note, 5 an exit note, 6 without a supplier.
        nota(1, "'E'", "'N'", "'S'", 1, "'100'", "2024-06-01", "2024-06-05", "10.5");
        nota(2, "'E'", "'N'", "'N'", 2, "'200'", "2024-06-03", "2024-06-03", "1234.5");
        // With a null kind the note still counts as 'N'. Its null posting flag matches neither the
        // posted nor the pending filter, though the list labels it "Pendente".
        nota(3, "'E'", "Null", "Null", 1, "Null", "2024-06-10", "2024-06-01", "0");
        // Notes 4 and 5 must never be listed: one has kind 'I', the other is of type 'S'.
        nota(4, "'E'", "'I'", "'N'", 1, "'400'", "2024-06-01", "2024-06-01", "1");
        nota(5, "'S'", "'N'", "'N'", 1, "'500'", "2024-06-01", "2024-06-01", "1");
        // Written without nota(), which always sets a supplier, dates and a total; here they stay
        // null, so a date filter leaves this note out.
        executa("Insert Into EstoqueMov (idMovimento, Tipo, TIPONOTA, BaixaMovimento, NumDoc) Values"
                " (6, 'E', 'N', 'N', '600')");
        // No ICMS rate on this line, to print beside the next one, which has 10.
        executa("Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde, CustoBruto)"
                " Values (1, 1, 1, 2, 4.5)");
        executa("Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde, CustoBruto,"
                " QTEmbalagem, AliqICMS) Values (2, 2, 2, 1.5, 7, 6, 10)");
    }
    void TearDown() override
    {
        vb::App::setPath(QString());
        CenarioCompra::TearDown();
    }
    // tipo, tipoNota, baixa and numero go into the SQL as they stand, so the caller writes the
    // quotes and can pass Null. The two dates are quoted here and must be real dates in ISO form.
    static void nota(int id, const char *tipo, const char *tipoNota, const char *baixa, int fornecedor,
                     const char *numero, const char *emissao, const char *cadastro, const char *total)
    {
        // Each arg() call fills the lowest markers still open, so the calls must keep the order of
        // the columns: id is %1, the next three texts %2 to %4, the supplier %5, the rest %6 to
        // %9.
        executa(QString("Insert Into EstoqueMov (idMovimento, Tipo, TIPONOTA, BaixaMovimento, idFornecedor, NumDoc,"
                        " DataEmissaoDoc, DataMovimento, TotalMovimento) Values (%1, %2, %3, %4, %5, %6, '%7',"
                        " '%8', %9)")
                    .arg(id)
                    .arg(QString::fromUtf8(tipo), QString::fromUtf8(tipoNota), QString::fromUtf8(baixa))
                    .arg(fornecedor)
                    .arg(QString::fromUtf8(numero), QString::fromUtf8(emissao), QString::fromUtf8(cadastro),
                         QString::fromUtf8(total)));
    }
    static FrmConMovimentacaoEstoqueEntra &lista()
    {
        auto &f = forms::Default<FrmConMovimentacaoEstoqueEntra>();
        mostra(f);
        return f;
    }
    // Joins the column from the top with '|'. An empty cell leaves an empty piece, so
    // "600||200|100" means the second row is blank; an empty list gives "".
    static QString coluna(FrmConMovimentacaoEstoqueEntra &f, int col)
    {
        QStringList valores;
        // The end is found in column 1, the note number, because other columns may be blank in a
        // listed row. There is no upper limit: the loop needs a blank row after the last note.
        for (int row = 1;; ++row) {
            f.grd->setCol(1);
            f.grd->setRow(row);
            if (f.grd->Text().isEmpty())
                break;
            f.grd->setCol(col);
            valores << f.grd->Text();
        }
        return valores.join('|');
    }
};

TEST_F(ConMovimentacaoEstoqueEntra, FiltersAsStatementsAndValues)
{
    // filtros sets the boxes on a freshly opened form, condicoes is the SQL expected between the
    // fixed conditions and the Order By, and notas the ids from the top down.
    struct Caso {
        const char *nome;
        std::function<void(FrmConMovimentacaoEstoqueEntra &)> filtros;
        const char *condicoes;
        QVariantList valores;
        const char *notas;
    };
    // Without filters the highest id comes first: 6, 3, 2, 1. A From date alone binds a null To,
    // and a comparison with null is true for no row, so nothing is listed; a To date alone is
    // ignored. The note number is bound as text and the cast is as long as that text: 3 for "200",
    // 11 for "100' Or 1=1", which therefore stays one value and finds no note.
    const Caso casos[] = {
        {"nothing", [](auto &) {}, "", {}, "6|3|2|1"},
        {"issue dates",
         [](auto &f) {
             // Both ends count: note 1 was issued on 01/06 and note 2 on 03/06, while note 3 of
             // 10/06 falls outside.
             f.txtDataDe->setText("01/06/2024");
             f.txtDataAte->setText("03/06/2024");
         },
         " And M.DataEmissaoDoc >= ? And M.DataEmissaoDoc <= ?",
         {QDate(2024, 6, 1), QDate(2024, 6, 3)},
         "2|1"},
        {"registration dates",
         [](auto &f) {
             // The second period entry compares DataMovimento instead. The same dates now find
             // notes 3 and 2, since note 1 was registered on 05/06.
             f.cboPeriodo->setListIndex(1);
             f.txtDataDe->setText("01/06/2024");
             f.txtDataAte->setText("03/06/2024");
         },
         " And M.DataMovimento >= ? And M.DataMovimento <= ?",
         {QDate(2024, 6, 1), QDate(2024, 6, 3)},
         "3|2"},
        {"from without to",
         [](auto &f) { f.txtDataDe->setText("01/06/2024"); },
         " And M.DataEmissaoDoc >= ? And M.DataEmissaoDoc <= ?",
         {QDate(2024, 6, 1), QVariant()},
         ""},
        {"to without from", [](auto &f) { f.txtDataAte->setText("01/06/2024"); }, "", {}, "6|3|2|1"},
        {"supplier",
         [](auto &f) {
             // The search text alone is no filter; the lookup has to run, and the supplier code it
             // finds is what gets bound.
             f.txtProcura1->setText("ALFA");
             f.cmdBusca1_Click();
         },
         " And G.idFornecedor = ?",
         {qlonglong(1)},
         "3|1"},
        {"posted", [](auto &f) { f.optConsultar[1]->setValue(true); }, " And M.BaixaMovimento = 'S'", {}, "1"},
        {"pending", [](auto &f) { f.optConsultar[2]->setValue(true); }, " And M.BaixaMovimento = 'N'", {}, "6|2"},
        {"number",
         [](auto &f) { f.txtPedido->setText("100' Or 1=1"); },
         " And M.NumDoc = CAST(? AS VARCHAR(11))",
         {QStringLiteral("100' Or 1=1")},
         ""},
        {"number only",
         [](auto &f) { f.txtPedido->setText("200"); },
         " And M.NumDoc = CAST(? AS VARCHAR(3))",
         {QStringLiteral("200")},
         "2"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        FrmConMovimentacaoEstoqueEntra &f = lista();
        k.filtros(f);
        const auto c = f.MontaConsulta(false);
        // The whole statement is compared. The left join keeps notes without a supplier, and
        // Coalesce lets a null kind pass as 'N'.
        EXPECT_EQ(c.sql, "Select M.idMovimento, M.NumDoc as Nota, M.idVendedor, M.DataEmissaoDoc as DataMovimento,"
                         " M.TOTALMOVIMENTO, M.BaixaMovimento, G.NomeRazao From EstoqueMov M Left Join Fornecedor G"
                         " On G.idFornecedor = M.idFornecedor Where M.Tipo = 'E' And Coalesce(M.TipoNota,'N')='N'" +
                           QString::fromUtf8(k.condicoes) + " Order By M.idMovimento Desc");
        EXPECT_EQ(c.valores, k.valores);
        f.cmdExibir_Click();
        EXPECT_EQ(coluna(f, 1), k.notas);
        if (!*k.notas) {
            EXPECT_EQ(ultimaCaixa(), "Consulta Inexistente ");
        }
        // Unloaded after each case so that the next one starts from the form's opening values.
        f.Unload();
    }
}

// The period and the supplier code as a user types them: a text that is no
// date or no number is refused naming its box, for the list and the print,
// before any statement runs.
TEST_F(ConMovimentacaoEstoqueEntra, ADateThatIsNoneIsRefusedNamingTheBox)
{
    // The second To date has a letter O in its year. The third From date is a valid date with more
    // text behind it, so a correct beginning is not enough.
    const struct {
        const char *de, *ate, *palavras;
    } casos[] = {
        {"31/02/2024", "03/06/2024", "DATA INICIAL: data inválida."},
        {"01/06/2024", "3/6/2O24", "DATA FINAL: data inválida."},
        {"01/06/2024' Or 1=1", "03/06/2024", "DATA INICIAL: data inválida."},
    };
    for (const auto &k : casos) {
        // List and print must refuse the same input with the same words.
        for (const bool imprime : {false, true}) {
            SCOPED_TRACE(std::string(k.de) + " - " + k.ate + (imprime ? " (print)" : ""));
            FrmConMovimentacaoEstoqueEntra &f = lista();
            f.txtDataDe->setText(k.de);
            f.txtDataAte->setText(k.ate);
            boxes.answer(forms::vbOK, QString::fromUtf8(k.palavras));
            if (imprime)
                f.cmdImprimir_Click();
            else
                f.cmdExibir_Click();
            EXPECT_EQ(ultimaCaixa(), QString::fromUtf8(k.palavras));
            EXPECT_EQ(coluna(f, 1), "");
            f.Unload();
        }
    }
}

TEST_F(ConMovimentacaoEstoqueEntra, RowsLabelsRefreshAndPrint)
{
    FrmConMovimentacaoEstoqueEntra &f = lista();
    EXPECT_EQ(f.Caption(), "Notas de Entrada");
    EXPECT_EQ(f.cboPeriodo->Text(), "Emissão do Dcto");
    EXPECT_TRUE(f.optConsultar[0]->Value());
    f.cmdExibir_Click();
    // Note 6 has no supplier row: it is listed all the same, without a name.
    EXPECT_EQ(coluna(f, 2), "600||200|100");
    EXPECT_EQ(coluna(f, 3), "|ALFA DISTRIBUIDORA|BETA ATACADO|ALFA DISTRIBUIDORA");
    // Note 6 has a null total and stays blank; note 3 has a total of zero and shows 0,00.
    EXPECT_EQ(coluna(f, 4), "|0,00|1.234,50|10,50");
    EXPECT_EQ(coluna(f, 5), "Pendente|Pendente|Pendente|Baixado");
    // A status click only empties the list.
    f.optConsultar[2]->setValue(true);
    EXPECT_EQ(coluna(f, 1), "");

    // Leaving the From box fills an empty To box; a note number drops supplier and dates.
    f.txtDataDe->SetFocus();
    f.txtDataDe->setText("01/06/2024");
    f.txtPedido->SetFocus();
    EXPECT_EQ(f.txtDataAte->Text(), "01/06/2024");
    f.txtProcura1->setText("ALFA");
    f.cmdBusca1_Click();
    f.txtPedido->setText("100");
    f.txtProcura1->SetFocus();
    EXPECT_EQ(f.txtDataDe->Text(), "");
    EXPECT_EQ(f.txtCodigo1->Text(), "");

    // Opened from the list and posted, the note shows its new status when the list is back.
    f.txtPedido->setText("");
    f.optConsultar[0]->setValue(true);
    f.cmdExibir_Click();
    // Row 0 is the header and row 9 lies below the four notes; neither opens anything.
    f.grd_DblClick(1, 0);
    f.grd_DblClick(1, 9);
    EXPECT_FALSE(forms::Default<FrmMovimentaEstoqueEntra>().isLoaded());
    // Row 3 of 6, 3, 2, 1 is note 2, which is still pending.
    f.grd_DblClick(1, 3);
    // From here on this name hides the fixture's nota() helper within the test.
    auto &nota = forms::Default<FrmMovimentaEstoqueEntra>();
    ASSERT_TRUE(nota.isLoaded());
    EXPECT_EQ(nota.txtidMovimento->Text(), "2");
    nota.Aba->setTab(1);
    // Posting asks for a Yes first, so the answer is queued ahead of the click.
    boxes.answer(forms::vbYes, "atualizar o estoque");
    nota.cmdAtualizarEstoque_Click();
    // Activating the list is what reads the notes again: the third label turns from "Pendente" to
    // "Baixado" without another Exibir.
    forms::activate(&f);
    EXPECT_EQ(coluna(f, 5), "Pendente|Pendente|Baixado|Baixado");

    // The print: the lines of the listed notes, each under its note, with the item's group and
    // unit, the unit cost and the gross cost with ICMS (a line without a rate has none).
    gNomeEstabelecimento = QStringLiteral("MERCADO MODELO");
    f.cmdImprimir_Click();
    auto &preview = forms::Default<Frm_Preview_Crystal>();
    ASSERT_TRUE(preview.isLoaded());
    // The folder and the PDF in it are removed when the test ends.
    const QTemporaryDir pasta;
    const QString pdf = pasta.filePath("notas.pdf");
    platform::report::exportPdf(*preview.Report, pdf);
    const QString impresso = platform::forms::testing::pdfText(pdf);
    // Gives the first printed line that contains the piece, with runs of spaces reduced to one so
    // that column widths do not matter, or an empty string if there is none.
    const auto linha = [&](const QString &trecho) {
        for (const QString &l : impresso.split('\n'))
            if (l.contains(trecho))
                return l.simplified();
        return QString();
    };
    for (const char *esperado : {"Notas de Entrada", "MERCADO MODELO", "Nota: 100", "Nota: 200", "Total Geral"})
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(esperado))) << esperado << "\n" << impresso.toStdString();
    EXPECT_EQ(linha("ARROZ"), "1 7891000100011 ARROZ MERCEARIA UN 2,000 4,50 4,50 4,50 S");
    // The gross cost 7,00 with 10% ICMS is 7,70, and 7,25 less 7,70 is the -0,45 printed after it.
    EXPECT_EQ(linha("FEIJAO"), "2 7891000100028 FEIJAO MERCEARIA KG 1,500 6,000 7,00 7,70 7,25 -0,45 S");
    // The quantities add up as 2,000 + 1,500 = 3,500.
    EXPECT_TRUE(linha("Total Geral").contains("3,500")) << impresso.toStdString();
    // The costs with ICMS add up as 4,50 + 7,70 = 12,20, not multiplied by the quantities.
    EXPECT_TRUE(linha("Total Geral").contains("12,20")) << impresso.toStdString();
    gNomeEstabelecimento.clear();
    // Closed first, so that the last check shows whether the empty search opened the preview
    // again.
    preview.Unload();
    f.txtPedido->setText("999");
    f.cmdImprimir_Click();
    EXPECT_EQ(ultimaCaixa(), "Consulta Inexistente ");
    EXPECT_FALSE(preview.isLoaded());
    f.Unload();
}

} // namespace
