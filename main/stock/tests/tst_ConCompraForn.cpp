// The purchase-orders list: its filters, both messages, the orders opened
// from it, the refresh on return and the printed rows.
#include "CenarioCompra.h"

#include "common/Frm_Preview_Crystal.h"
#include "main/stock/FrmConCompraForn.h"
#include "platform/build/BuildPaths.h"
#include "platform/report/Report.h"

namespace {

// These tests drive the purchase-orders list through its own controls and handlers against four
// seeded orders of two suppliers. SetUp inserts the orders, lista() shows the shared default form,
// and each test fills the filter boxes, calls a handler and reads the grid back cell by cell.
// Message boxes are answered in advance through boxes, so an expected answer is queued before the
// click that opens the box. Printing is checked against a simulated report engine, which keeps the
// rows, formulas and calls it received.
class ConCompraForn : public CenarioCompra {
protected:
    void SetUp() override
    {
        CenarioCompra::SetUp();
        vb::App::setPath(platform::build::binDir());
        // The arguments are order number, supplier, status, date and items; here 2 at 4.50 gives
        // the subtotal 9.00. By date the orders run 4, 2, 3, 1, so a list sorted by number would
        // fail the tests.
        pedido(1, 1, "S", QDate(2024, 6, 13), {{1, "2", "4.50", "9.00"}});
        pedido(2, 2, "N", QDate(2024, 6, 10), {{2, "1", "7.25", "7.25"}, {3, "2", "3.00", "6.00"}});
        // An order without items: the list shows it, the print leaves it out.
        pedido(3, 1, "N", QDate(2024, 6, 12), {});
        pedido(4, 2, "S", QDate(2024, 5, 1), {{1, "1", "4.00", "4.00"}});
    }
    void TearDown() override
    {
        // The application path is global, so it is emptied again for the tests that follow.
        vb::App::setPath(QString());
        CenarioCompra::TearDown();
    }
    // Returns the one default instance, not a new form: text left in its boxes stays there until a
    // test changes it or unloads the form.
    FrmConCompraForn &lista()
    {
        FrmConCompraForn &l = forms::Default<FrmConCompraForn>();
        mostra(l);
        return l;
    }
    // The first column of the grid down to its first blank row.
    static QStringList pedidos(FrmConCompraForn &l)
    {
        QStringList ids;
        // Row 0 is the header, so reading starts at 1. MaxRows ends the loop when the grid is
        // filled to its last row and has no blank one.
        for (int row = 1; row <= l.grd->MaxRows(); ++row) {
            l.grd->setCol(1);
            l.grd->setRow(row);
            if (l.grd->Text().isEmpty())
                break;
            ids << l.grd->Text();
        }
        return ids;
    }
    // Moves the grid's current cell and leaves it there, as pedidos() does; set column and row
    // again before reading Text elsewhere.
    static QString celula(FrmConCompraForn &l, int col, int row)
    {
        l.grd->setCol(col);
        l.grd->setRow(row);
        return l.grd->Text();
    }
};

// Compared character by character at the end of the statement, so the runs of spaces count.
const QString kFixo = QStringLiteral("    And B.idFornecedor = C.idFornecedor  ");
const QString kOrdem = QStringLiteral(" Order by A.Data, c.NomeRazao ");

TEST_F(ConCompraForn, FiltersAsStatementBoundValuesAndListedOrders)
{
    // filtro is the piece of SQL expected between kFixo and kOrdem, valores the values for its
    // question marks in the same order, and listados the order numbers from the top of the grid
    // down. opcao is the index of the status option: 0 adds no condition, 1 asks for 'S', 2 for
    // 'N'.
    struct Caso {
        const char *pedido, *fornecedor;
        int opcao;
        const char *de, *ate, *filtro;
        QVariantList valores;
        QStringList listados;
    };
    const QDate hoje(2024, 6, 13);
    // Both date limits are inclusive: 10/06 to 12/06 with status N finds orders 2 and 3, dated on
    // those very days. An order number drops supplier and dates but not the status: " 4 " is bound
    // as 4, and since order 4 has status S, asking for N finds nothing.
    const Caso casos[] = {
        {"", "", 0, "13/06/2024", "13/06/2024", "  And A.Data >= ?  And A.Data <= ?", {hoje, hoje}, {"1"}},
        {"", "", 0, "", "", "", {}, {"4", "2", "3", "1"}},
        {"", "1", 0, "", "", "     And B.idFornecedor = ?", {1}, {"3", "1"}},
        {"", "", 1, "", "", "  And B.Status= 'S'", {}, {"4", "1"}},
        {"",
         "",
         2,
         "10/06/2024",
         "12/06/2024",
         "  And B.Status= 'N'  And A.Data >= ?  And A.Data <= ?",
         {QDate(2024, 6, 10), QDate(2024, 6, 12)},
         {"2", "3"}},
        {"2", "1", 0, "01/01/2024", "31/12/2024", "  And A.idPedidoCompra = ?", {2}, {"2"}},
        {" 4 ", "", 2, "", "", "  And B.Status= 'N'  And A.idPedidoCompra = ?", {4}, {}},
    };
    FrmConCompraForn &l = lista();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.filtro);
        l.txtPedido->setText(k.pedido);
        l.txtCodigo1->setText(k.fornecedor);
        // Code and name are filled or emptied together, so no supplier of an earlier case stays
        // behind on the shared form.
        l.txtNome1->setText(*k.fornecedor ? "FORNECEDOR" : "");
        l.optConsultar[k.opcao]->setValue(true);
        l.txtDataDe->setText(k.de);
        l.txtDataAte->setText(k.ate);
        // Built before Exibir is clicked, while the order-number case still has its supplier and
        // dates filled in; the statement must already pass over them.
        const FrmConCompraForn::Consulta c = l.MontaConsulta(false);
        EXPECT_TRUE(
            c.sql.startsWith("       Select A.idPedidoCompra, c.NomeRazao, A.Data, A.Hora, B.status, A.VlTotal "
                             "  from PedidoCompra     A ,        PedidoCompraForn B,              Fornecedor C   "
                             "  Where A.idPedidoCompra = B.idPedidoCompra "))
            << c.sql.toStdString();
        EXPECT_TRUE(c.sql.endsWith(kFixo + k.filtro + kOrdem)) << c.sql.toStdString();
        EXPECT_EQ(c.valores, k.valores);
        if (k.listados.isEmpty())
            boxes.answer(forms::vbOK, "Consulta Inexistente ");
        l.cmdExibir_Click();
        EXPECT_EQ(pedidos(l), k.listados);
        if (*k.pedido) {
            // The order number overrides the supplier and the dates.
            EXPECT_EQ(l.txtCodigo1->Text(), "");
            EXPECT_EQ(l.txtDataDe->Text(), "");
        }
    }
    // Only the last of the seven cases lists nothing, so a single message is due for the whole
    // run.
    EXPECT_EQ(boxes.texts(), QStringList({"Consulta Inexistente "}));
}

TEST_F(ConCompraForn, TodayByDefaultTheRowsAndTheMessages)
{
    FrmConCompraForn &l = lista();
    EXPECT_EQ(l.Caption(), "Compra de Produtos");
    EXPECT_EQ(l.txtDataDe->Text(), "13/06/2024");
    EXPECT_EQ(l.txtDataAte->Text(), "13/06/2024");
    EXPECT_TRUE(l.optConsultar[0]->Value());
    // Opening the form fills in the dates but runs no search; the list waits for Exibir.
    EXPECT_EQ(pedidos(l), QStringList());
    l.cmdExibir_Click();
    EXPECT_EQ(pedidos(l), QStringList({"1"}));
    const char *const linha[] = {"1", "ALFA DISTRIBUIDORA", "13/06/2024", "09:15", "9,00"};
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(celula(l, col, 1), linha[col - 1]);

    // A status option empties the list until Exibir.
    l.optConsultar[1]->setValue(true);
    EXPECT_EQ(pedidos(l), QStringList());

    // The From box still holds 13/06/2024, so emptying To leaves half a period, which is refused.
    boxes.answer(forms::vbOK, "Falta preencher um dos Campo Data");
    l.txtDataAte->setText("");
    l.cmdExibir_Click();
    EXPECT_EQ(pedidos(l), QStringList());
    EXPECT_EQ(ultimaCaixa(), "Falta preencher um dos Campo Data");

    // A number that is no order number, a date that is none: refused naming
    // the box, nothing listed.
    const struct {
        const char *de, *ate, *pedido, *palavras;
    } recusas[] = {
        {"", "", "12A", "O campo Código Pedido aceita somente números."},
        {"31/02/2024", "01/03/2024", "", "DATA INICIAL: data inválida."},
        {"01/02/2024", "abc", "", "DATA FINAL: data inválida."},
    };
    for (const auto &k : recusas) {
        SCOPED_TRACE(k.palavras);
        l.txtDataDe->setText(k.de);
        l.txtDataAte->setText(k.ate);
        l.txtPedido->setText(k.pedido);
        boxes.answer(forms::vbOK, QString::fromUtf8(k.palavras));
        l.cmdExibir_Click();
        EXPECT_EQ(ultimaCaixa(), QString::fromUtf8(k.palavras));
        EXPECT_EQ(pedidos(l), QStringList());
    }
    l.txtDataDe->setText("");
    l.txtDataAte->setText("");
    // Any text in the order box is enough to clear the other filters when the focus leaves; it
    // need not be a valid number.
    l.txtPedido->setText("12A");

    // Leaving the order box clears the other filters.
    l.txtProcura1->setText("ALFA");
    l.txtDataDe->setText("01/06/2024");
    // The box must get the focus first, or moving on to the To box would not count as leaving it.
    l.txtPedido->SetFocus();
    l.txtDataAte->SetFocus();
    EXPECT_EQ(l.txtProcura1->Text(), "");
    EXPECT_EQ(l.txtDataDe->Text(), "");
    EXPECT_EQ(l.txtDataAte->Text(), "");
    l.Unload();
}

TEST_F(ConCompraForn, TheSupplierLookupAndItsBoxes)
{
    FrmConCompraForn &l = lista();
    // Part of the name is enough: the lookup puts in the code and the full name and moves on to
    // the From box.
    l.txtProcura1->setText("BETA");
    l.cmdBusca1_Click();
    EXPECT_EQ(l.txtCodigo1->Text(), "2");
    EXPECT_EQ(l.txtProcura1->Text(), "BETA ATACADO");
    EXPECT_EQ(focado(), "txtDataDe");
    // The form opens with 13/06/2024 in both boxes, and supplier 2 has no order on that day.
    l.txtDataDe->setText("");
    l.txtDataAte->setText("");
    l.cmdExibir_Click();
    EXPECT_EQ(pedidos(l), QStringList({"4", "2"}));
    // Editing the search drops the choice.
    l.txtProcura1->setText("BETA ATA");
    EXPECT_EQ(l.txtCodigo1->Text(), "");
    EXPECT_EQ(l.txtNome1->Text(), "");
    l.Unload();
}

TEST_F(ConCompraForn, OrdersOpenFromTheListWhichRefreshesOnReturn)
{
    FrmConCompraForn &l = lista();
    l.txtDataDe->setText("");
    l.txtDataAte->setText("");
    l.cmdExibir_Click();
    // The header row and a blank row open nothing.
    l.grd_DblClick(1, 0);
    l.grd_DblClick(1, 9);
    EXPECT_FALSE(forms::Default<FrmCompraForn>().isLoaded());
    // The arguments are column and row. With 4, 2, 3, 1 listed, row 2 is order 2, and a column
    // other than the number opens it too.
    l.grd_DblClick(2, 2);
    FrmCompraForn &f = forms::Default<FrmCompraForn>();
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.Caption(), "Edita Pedido de Compra");
    EXPECT_EQ(f.txtidPedidoCompraF->Text(), "2");
    f.Unload();

    // Back from a new order the list is built again with its filters.
    l.cmdNovo_Click();
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.Caption(), "Novo Pedido de Compra");
    mostra(f);
    // Inserted while the order form is open and dated 11/06, so after the refresh it must stand
    // between order 2 of 10/06 and order 3 of 12/06.
    pedido(9, 1, "S", QDate(2024, 6, 11), {{1, "1", "1.00", "1.00"}});
    f.Unload();
    // Showing the list again is what rebuilds it; Exibir is not clicked a second time.
    mostra(l);
    EXPECT_EQ(pedidos(l), QStringList({"4", "2", "9", "3", "1"}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    l.Unload();
}

TEST_F(ConCompraForn, ThePrintHandsTheItemsToTheReport)
{
    // Declared ahead of the first print so that it receives whatever the form sends to the report.
    platform::report::SimulatedEngine motor;
    FrmConCompraForn &l = lista();
    // The date pair is checked as the list checks it.
    l.txtDataAte->setText("");
    boxes.answer(forms::vbOK, "Falta preencher um dos Campo Data");
    l.cmdImprimir_Click();
    EXPECT_FALSE(forms::Default<Frm_Preview_Crystal>().isLoaded());
    // Nothing found: the message, no preview.
    l.txtDataDe->setText("01/01/2020");
    l.txtDataAte->setText("02/01/2020");
    boxes.answer(forms::vbOK, "Consulta Inexistente ");
    l.cmdImprimir_Click();
    EXPECT_FALSE(forms::Default<Frm_Preview_Crystal>().isLoaded());

    l.txtDataDe->setText("");
    l.txtDataAte->setText("");
    l.cmdImprimir_Click();
    // The two boxes are those of the refused prints above; the third print adds none.
    EXPECT_EQ(boxes.texts().size(), 2);
    // The inner quotes belong to the value: the formula receives a string literal.
    EXPECT_EQ(motor.formulaText("RelCompra.rpt", "{@classificacao}"), "'Tipo Classificação: '");
    // Order 1 gives one row, order 2 two and order 4 one, four in all.
    const platform::report::ReportData dados = motor.rows("RelCompra.rpt");
    // One row per ordered item; the order without items is not printed.
    ASSERT_EQ(dados.rows.size(), 4u);
    QStringList linhas;
    for (const auto &r : dados.rows)
        linhas << r[dados.fieldIndex("IDPEDIDOCOMPRA")].text() + " " + r[dados.fieldIndex("NOMERAZAO")].text() + " " +
                      r[dados.fieldIndex("DESCRICAO")].text() + " " + r[dados.fieldIndex("BARRA")].text() + " " +
                      r[dados.fieldIndex("SUBTOTAL")].text();
    // Sorted because the order of the rows handed over is not what is tested here.
    linhas.sort();
    EXPECT_EQ(linhas,
              QStringList({"1 ALFA DISTRIBUIDORA ARROZ 7891000100011 9", "2 BETA ATACADO FARINHA 7891000100035 6",
                           "2 BETA ATACADO FEIJAO 7891000100028 7,25", "4 BETA ATACADO ARROZ 7891000100011 4"}));
    EXPECT_TRUE(forms::Default<Frm_Preview_Crystal>().Visible());
    // One single view call after three prints: the two refused ones never reached the engine.
    EXPECT_EQ(motor.callNames().filter("ViewReport"), QStringList({"ViewReport RelCompra.rpt"}));
    forms::Default<Frm_Preview_Crystal>().Unload();
    l.Unload();
}

} // namespace
