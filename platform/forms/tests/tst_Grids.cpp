// The spreadsheet grid's cell addressing and events, and the simple grid.
#include "TestForm.h"

#include "platform/vb/Error.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

using namespace formtest;

namespace {

class Grids : public FormsTest {};

// Collects the text of rows 1 to MaxRows of one column, leaving out the heading in row 0. It reads
// through the grid's own Col and Row, so afterwards Col is `col`, Row is the last row and block
// mode is off; a caller must address its cell again before writing.
QStringList column(Spread *grd, int col)
{
    QStringList out;
    grd->setBlockMode(false);
    grd->setCol(col);
    for (int r = 1; r <= grd->MaxRows(); ++r) {
        grd->setRow(r);
        out << grd->Text();
    }
    return out;
}

// Cells are addressed from 1, with row 0 for the headings and -1 for every row or column, while
// the Qt items checked here count from 0 without the heading: Col 3, Row 1 is item(0, 2).
TEST_F(Grids, SpreadWritesEveryAddressedCellAndReadsOne)
{
    TestForm form;
    Spread *grd = nullptr;
    form.design = [&](TestForm &f) {
        grd = f.add(new Spread(&f, "grd"));
        grd->setMaxCols(3);
        grd->setMaxRows(3);
    };
    form.Load();

    grd->setRow(0);
    grd->setCol(1);
    grd->setText("Código");
    EXPECT_EQ(grd->horizontalHeaderItem(0)->text(), "Código");
    grd->setCol(2);
    grd->setRow(-1);
    grd->setText("x");   // every row of column 2
    EXPECT_EQ(column(grd, 2), (QStringList{"x", "x", "x"}));
    EXPECT_EQ(column(grd, 1), (QStringList{"", "", ""}));

    // In block mode Col, Row and Col2, Row2 are opposite corners, so this one write fills columns
    // 1 to 3 of rows 2 and 3. Row 1 keeps what it had.
    grd->setBlockMode(true);
    grd->setCol(1);
    grd->setRow(2);
    grd->setCol2(3);
    grd->setRow2(3);
    grd->setText("b");
    EXPECT_EQ(column(grd, 1), (QStringList{"", "b", "b"}));
    EXPECT_EQ(column(grd, 3), (QStringList{"", "b", "b"}));

    // A whole row's colour and alignment.
    grd->setBlockMode(false);
    // With Col at -1 the colour and alignment go to each cell of row 1. Row 2 is then checked for
    // no brush, to show that the format stays within the row.
    grd->setCol(-1);
    grd->setRow(1);
    grd->setBackColor(0xFF0000);   // &HFF0000: blue
    grd->setTypeHAlign(Spread::TypeHAlignRight);
    EXPECT_EQ(grd->item(0, 2)->background().color(), QColor(0, 0, 255));
    EXPECT_EQ(grd->item(0, 0)->textAlignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(grd->item(1, 0)->background().style(), Qt::NoBrush);

    // A column of check boxes, kept for rows added later.
    grd->setCol(3);
    // Row -1 sets the type for the column and not just for the rows present: row 4, added two
    // lines below, must already be a check box when "1" is written to it, or its item would not be
    // checked.
    grd->setRow(-1);
    grd->setCellType(Spread::CellTypeCheckBox);
    grd->setMaxRows(4);
    grd->setRow(4);
    grd->setText("1");
    EXPECT_EQ(grd->item(3, 2)->checkState(), Qt::Checked);
    EXPECT_EQ(grd->Value(), "1");
    // No text was ever written to column 3 on row 1, yet as a check box it reads "0", not an empty
    // string.
    grd->setRow(1);
    EXPECT_EQ(grd->Value(), "0");

    // Clear the text of all cells; headers stay.
    grd->setCol(-1);
    grd->setRow(-1);
    // A cleared check box goes back to "0", so row 4 loses its "1", while the plain cells of
    // column 2 become empty.
    grd->setAction(Spread::ActionClearText);
    EXPECT_EQ(column(grd, 2), (QStringList{"", "", "", ""}));
    grd->setRow(4);
    grd->setCol(3);
    EXPECT_EQ(grd->Value(), "0");
    EXPECT_EQ(grd->horizontalHeaderItem(0)->text(), "Código");
}

// Counts the model's dataChanged signals, since a view reacts to each of them: a write over many
// cells must send one signal, however many cells it covers.
TEST_F(Grids, SpreadWriteOfManyCellsTellsTheViewOnce)
{
    TestForm form;
    Spread *grd = nullptr;
    form.design = [&](TestForm &f) {
        grd = f.add(new Spread(&f, "grd"));
        grd->setMaxCols(2);
        grd->setMaxRows(2);
    };
    form.Load();
    form.Show();
    // The spy starts once the form is loaded and shown, so signals from the design and the first
    // display are not counted.
    QSignalSpy avisos(grd->model(), &QAbstractItemModel::dataChanged);

    // A block of new rows painted, then every cell written: one notice each.
    grd->setMaxRows(300);
    // The block is rows 3 to 300 of two columns, 596 cells painted for a single notice. Growing
    // the grid to 300 rows adds none to the count.
    grd->setBlockMode(true);
    grd->setCol(1);
    grd->setCol2(2);
    grd->setRow(3);
    grd->setRow2(300);
    grd->setBackColor(0xFFFFB9);
    EXPECT_EQ(avisos.count(), 1);
    grd->setBlockMode(false);
    grd->setCol(2);
    grd->setRow(-1);
    grd->setText("x");
    EXPECT_EQ(avisos.count(), 2);
    EXPECT_EQ(column(grd, 2).count("x"), 300);
    // The lowest byte of the colour is red and the highest blue, so 0xFFFFB9 becomes QColor(0xB9,
    // 0xFF, 0xFF).
    EXPECT_EQ(grd->item(299, 0)->background().color(), QColor(0xB9, 0xFF, 0xFF));
    // Column 1 of row 1 was neither written nor painted, and the grid makes no item for such a
    // cell. Code that calls item() has to expect null.
    EXPECT_EQ(grd->item(0, 0), nullptr);

    // One cell, one notice, as before.
    avisos.clear();
    grd->setCol(1);
    grd->setRow(150);
    grd->setText("150");
    EXPECT_EQ(avisos.count(), 1);
    EXPECT_EQ(grd->Text(), "150");
}

// Two grids of the same design get the same texts, one through Col, Row and setText, the other
// through setRowTexts. Text, type, alignment, colour and check state must then agree cell by cell,
// so that either way of writing can stand in for the other.
TEST_F(Grids, SpreadRowOfTextsWritesAsCellByCell)
{
    TestForm form;
    Spread *porCelula = nullptr, *porLinha = nullptr;
    form.design = [&](TestForm &f) {
        porCelula = f.add(new Spread(&f, "porCelula"));
        porLinha = f.add(new Spread(&f, "porLinha"));
        for (Spread *g : {porCelula, porLinha}) {
            g->setMaxCols(4);
            g->setMaxRows(3);
            // Column 2 of check boxes, column 3 right-aligned and painted,
            // column 4 only on row 2 a check box.
            g->setRow(-1);
            g->setCol(2);
            g->setCellType(Spread::CellTypeCheckBox);
            g->setCol(3);
            g->setTypeHAlign(Spread::TypeHAlignRight);
            g->setBackColor(0xFFFFB9);
            g->setCol(4);
            g->setRow(2);
            g->setCellType(Spread::CellTypeCheckBox);
        }
    };
    form.Load();
    form.Show();
    // The first list is the heading row, so the list index equals the grid's Row. The texts try
    // the edges: " 1 " with spaces for a check box, an empty text in a formatted column, and "1"
    // and "0" in column 4, where row 2 alone is a check box.
    const QList<QStringList> linhas = {{"Código", "Marca", "Valor", "Extra"},
                                       {"a", "1", "1,00", "x"},
                                       {"b", " 1 ", "", "1"},
                                       {"", "0", "3,00", "0"}};
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 1; c <= 4; ++c) {
            porCelula->setCol(c);
            porCelula->setRow(r);
            porCelula->setText(linhas[r][c - 1]);
        }
    // Only the row-written grid is watched. Its headings are set outside the batch without raising
    // the count, as Qt reports heading changes through headerDataChanged.
    QSignalSpy avisos(porLinha->model(), &QAbstractItemModel::dataChanged);
    porLinha->setRowTexts(0, 1, linhas[0]);
    porLinha->batch([&] {
        // Each row brings five texts for four columns; the fifth must be dropped without adding a
        // column. The list is copied first, so `linhas` stays as it was for the comparison below.
        for (int r = 1; r < linhas.size(); ++r)
            porLinha->setRowTexts(r, 1, QStringList(linhas[r]) << "past the last column");
    });
    // Outside a batch a notice per cell; inside one, one for the batch.
    EXPECT_EQ(avisos.count(), 1);
    EXPECT_EQ(porLinha->horizontalHeaderItem(0)->text(), "Código");
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 1; c <= 4; ++c) {
            SCOPED_TRACE(QString("%1,%2").arg(c).arg(r).toStdString());
            // The getters below read the cell at Col and Row, so both grids have to be moved to it
            // first.
            for (Spread *g : {porCelula, porLinha}) {
                g->setCol(c);
                g->setRow(r);
            }
            EXPECT_EQ(porLinha->Text(), porCelula->Text());
            EXPECT_EQ(porLinha->TypeHAlign(), porCelula->TypeHAlign());
            EXPECT_EQ(porLinha->BackColor(), porCelula->BackColor());
            EXPECT_EQ(porLinha->CellType(), porCelula->CellType());
            const QTableWidgetItem *a = r == 0 ? porCelula->horizontalHeaderItem(c - 1) : porCelula->item(r - 1, c - 1);
            const QTableWidgetItem *b = r == 0 ? porLinha->horizontalHeaderItem(c - 1) : porLinha->item(r - 1, c - 1);
            // Stops the test before a null item is dereferenced. It also requires that cells given
            // an empty text have an item in both grids.
            ASSERT_TRUE(a && b);
            EXPECT_EQ(b->text(), a->text());
            EXPECT_EQ(b->checkState(), a->checkState());
        }
    // The " 1 " of row 2 reads back as "1", because a check box returns its state and not the text
    // written. In column 4 the "x" and the "0" are plain text.
    EXPECT_EQ(column(porLinha, 2), (QStringList{"1", "1", "0"}));
    EXPECT_EQ(column(porLinha, 4), (QStringList{"x", "1", "0"}));
    // A row past the last, and one written from a later column, change nothing else.
    porLinha->setRowTexts(4, 1, linhas[1]);
    porLinha->setRowTexts(3, 3, QStringList{"9,00"});
    EXPECT_EQ(porLinha->MaxRows(), 3);
    EXPECT_EQ(column(porLinha, 3), (QStringList{"1,00", "", "9,00"}));
    EXPECT_EQ(column(porLinha, 1), (QStringList{"a", "b", ""}));
}

TEST_F(Grids, SpreadSortsWidthsAndActiveCell)
{
    TestForm form;
    Spread *grd = nullptr;
    form.design = [&](TestForm &f) {
        grd = f.add(new Spread(&f, "grd"));
        grd->setMaxCols(2);
        grd->setMaxRows(4);
    };
    form.Load();
    const char *names[] = {"Pão", "Café", "Açúcar", "Leite"};
    const char *prices[] = {"10,50", "9", "100", "2,75"};
    for (int r = 1; r <= 4; ++r) {
        grd->setRow(r);
        grd->setCol(1);
        grd->setText(names[r - 1]);
        grd->setCol(2);
        grd->setText(prices[r - 1]);
    }
    // The prices sort as numbers with a decimal comma; as text, "10,50" and "100" would come
    // before "2,75". Whole rows move, so each name stays with its price.
    grd->SortRows(1, 4, 2);
    EXPECT_EQ(column(grd, 2), (QStringList{"2,75", "9", "10,50", "100"}));
    EXPECT_EQ(column(grd, 1), (QStringList{"Leite", "Café", "Pão", "Açúcar"}));
    // Sorts only rows 2 and 3, descending by name: Café and Pão change places, and rows 1 and 4
    // stay where they are.
    grd->SortRows(2, 3, 1, false);
    EXPECT_EQ(column(grd, 1), (QStringList{"Leite", "Pão", "Café", "Açúcar"}));

    // A width of 0 hides the column, and any later width above 0 asked for here shows it again.
    // Widths are counted in characters, hence the pixel check against 19 average characters for a
    // width of 20.
    grd->setColWidth(1, 0);
    EXPECT_TRUE(grd->ColHidden(1));
    grd->setColWidth(1, 20);
    EXPECT_FALSE(grd->ColHidden(1));
    EXPECT_EQ(grd->ColWidth(1), 20);
    EXPECT_GT(grd->columnWidth(0), grd->fontMetrics().averageCharWidth() * 19);

    grd->setCol(1);
    grd->setRow(1);
    // The active cell and the cell addressed by Col and Row are separate: moving the first to
    // column 2, row 3 must leave the second at 1, 1, or code halfway through a write would change
    // the wrong cell.
    grd->SetActiveCell(2, 3);
    EXPECT_EQ(grd->ActiveCol(), 2);
    EXPECT_EQ(grd->ActiveRow(), 3);
    EXPECT_EQ(grd->Col(), 1);
    EXPECT_EQ(grd->Row(), 1);
}

// A column given its widest value keeps room for it whole, whatever width
// it is given afterwards; hidden it stays hidden.
TEST_F(Grids, SpreadColumnKeepsRoomForItsWidestValue)
{
    TestForm form;
    Spread *grd = nullptr;
    form.design = [&](TestForm &f) {
        grd = f.add(new Spread(&f, "grd"));
        grd->setMaxCols(2);
        grd->setMaxRows(1);
    };
    form.Load();
    const QString valor = "9.999.999.999,99";
    // Qt's item delegate leaves the focus frame margin plus one pixel on each side of the text, so
    // the text's width alone would not be enough to show it whole.
    const int margem = 2 * (grd->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grd) + 1);
    const int precisa = grd->fontMetrics().horizontalAdvance(valor) + margem;
    grd->setColWidth(2, 3);
    // Three characters must be too narrow for the 16 of the value; otherwise the checks below
    // would pass without the column having been widened.
    ASSERT_LT(grd->columnWidth(1), precisa);
    grd->setWidestValue(2, valor);
    EXPECT_GE(grd->columnWidth(1), precisa);
    grd->setColWidth(2, 2);
    EXPECT_GE(grd->columnWidth(1), precisa);
    // The room kept for the value does not apply to 0, which still hides the column. A width of 40
    // is above that room and is taken as given.
    grd->setColWidth(2, 0);
    EXPECT_TRUE(grd->ColHidden(2));
    grd->setColWidth(2, 40);
    EXPECT_EQ(grd->ColWidth(2), 40);
}

TEST_F(Grids, SpreadClicksHeadersIncludedAndTabLeaves)
{
    TestForm form;
    Spread *grd = nullptr;
    TextBox *txtDepois = nullptr;
    form.design = [&](TestForm &f) {
        grd = f.add(new Spread(&f, "grd"));
        grd->setMaxCols(3);
        grd->setMaxRows(3);
        grd->onClick([&f](int Col, int Row) { f.log << QString("Click %1,%2").arg(Col).arg(Row); });
        grd->onDblClick([&f](int Col, int Row) { f.log << QString("DblClick %1,%2").arg(Col).arg(Row); });
        grd->onKeyDown([&f](int &KeyCode, int) { f.log << QString("KeyDown %1").arg(KeyCode); });
        grd->onLostFocus([&f] { f.log << "LostFocus grd"; });
        txtDepois = f.add(new TextBox(&f, "txtDepois"));
    };
    showActive(form);
    form.log.clear();
    // visualItemRect needs an item, and an empty cell may have none. Item (1, 1) is column 2, row
    // 2 for the handlers.
    grd->setItem(1, 1, new QTableWidgetItem("b2"));
    // The mouse events go to the form's window, so the point is mapped from the grid's viewport to
    // the form.
    const QPoint at = grd->viewport()->mapTo(&form, grd->visualItemRect(grd->item(1, 1)).center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    // Section 2 is the third column; a click on its heading is reported with row 0.
    const QPoint header = grd->horizontalHeader()->mapTo(&form, QPoint(grd->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, header);
    EXPECT_EQ(form.log.first(), "Click 2,2");
    EXPECT_TRUE(form.log.contains("DblClick 2,2"));
    EXPECT_LT(form.log.indexOf("Click 2,2"), form.log.indexOf("DblClick 2,2"));
    EXPECT_EQ(form.log.last(), "Click 3,0");

    form.log.clear();
    grd->SetFocus();
    press(Qt::Key_Down);
    EXPECT_EQ(grd->ActiveRow(), 3);
    // Tab moves the focus to the next control and not to the next cell, and no KeyDown is logged
    // for it: 40, the Down key, is the only code.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), txtDepois);
    EXPECT_EQ(form.log, (QStringList{"KeyDown 40", "LostFocus grd"}));
}

// Here Col and Row both count from 0, and Rows includes the fixed heading row: ten rows are row 0
// for the headings and rows 1 to 9 for data, and Row 10 is item row 9.
TEST_F(Grids, SimpleGridCellsPicturesAndRows)
{
    TestForm form;
    SimpleGrid *grid = nullptr;
    form.design = [&](TestForm &f) {
        grid = f.add(new SimpleGrid(&f, "GbGrid"));
        grid->setCols(5);
        grid->setRows(10);
        grid->setFixedCols(0);
        grid->setColWidth(0, 390);
        // Widths are given at 15 units to the pixel and cut to whole pixels: 3250 / 15 is 216.67,
        // so 216 pixels, read back as 3240. The 390 above is exactly 26 pixels and comes back
        // unchanged.
        grid->setColWidth(2, 3250);
        grid->setColAlignment(3, SimpleGrid::AlignCenter);
    };
    form.Load();
    EXPECT_EQ(grid->Rows(), 10);
    EXPECT_EQ(grid->Cols(), 5);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->ColWidth(0), 390);
    EXPECT_EQ(grid->ColWidth(2), 3240);   // whole pixels

    grid->setRow(0);
    grid->setCol(2);
    grid->setText("Nome do Menu");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Nome do Menu");
    // Tabs separate the columns, so the leading one leaves column 0 empty and "0101" falls in
    // column 1. The row goes to the end, as row 10, and takes the alignment set for column 3 in
    // the design.
    grid->AddItem("\t0101\tClientes\t\t");
    EXPECT_EQ(grid->Rows(), 11);
    EXPECT_EQ(grid->TextMatrix(10, 1), "0101");
    EXPECT_EQ(grid->TextMatrix(10, 2), "Clientes");
    EXPECT_EQ(grid->item(9, 3)->textAlignment(), int(Qt::AlignCenter));
    // Removing row 1 moves the later rows up by one, so the row just added is now row 9.
    grid->RemoveItem(1);
    EXPECT_EQ(grid->TextMatrix(9, 2), "Clientes");

    QPixmap verde(8, 8), vermelho(8, 8);
    verde.fill(Qt::green);
    vermelho.fill(Qt::red);
    const Picture imVerde(verde), imVermelho(vermelho);
    grid->setRow(9);
    grid->setCol(3);
    grid->setCellPicture(imVerde);
    grid->setCol(4);
    grid->setCellPicture(imVermelho);
    grid->setCol(3);
    EXPECT_TRUE(grid->CellPicture() == imVerde);
    EXPECT_FALSE(grid->CellPicture() == imVermelho);
    EXPECT_TRUE(Picture(verde) == imVerde);   // same image, same handle

    // After the removal rows 0 to 9 exist, so 12 is out of range. Row 0 is the fixed heading and
    // cannot be the top row, and with five columns the last valid Col is 4. Rows and columns raise
    // different error numbers.
    EXPECT_EQ(errorOf([&] { grid->setRow(12); }), 30009);
    EXPECT_EQ(errorOf([&] { grid->setTopRow(0); }), 30009);
    EXPECT_EQ(errorOf([&] { grid->setCol(5); }), 30010);
}

TEST_F(Grids, SimpleGridClickSelectsTheRowAfterMouseUp)
{
    TestForm form;
    SimpleGrid *grid = nullptr;
    form.design = [&](TestForm &f) {
        grid = f.add(new SimpleGrid(&f, "GrdGrid"));
        grid->setFixedCols(0);
        grid->setCols(3);
        grid->setRows(17);
        grid->onMouseDown([&f](int Button, int, double, double) { f.log << QString("MouseDown %1").arg(Button); });
        grid->onMouseUp([&f](int Button, int, double, double) { f.log << QString("MouseUp %1").arg(Button); });
        // Logs Row as it stands when Click runs: "Click 3" shows that the row is already selected
        // by the time the handler reads it.
        grid->onClick([&f, &grid] { f.log << QString("Click %1").arg(grid->Row()); });
        grid->onDblClick([&f] { f.log << "DblClick"; });
    };
    form.resize(500, 400);
    showActive(form);
    for (int r = 1; r < 17; ++r)
        grid->setTextMatrix(r, 0, QString::number(r));
    form.log.clear();

    // Model row 2 is grid row 3, as the heading is row 0. The rectangle is asked for by index
    // because the cell in column 1 has no text and may have no item.
    const QPoint at = grid->viewport()->mapTo(&form, grid->visualRect(grid->model()->index(2, 1)).center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(form.log, (QStringList{"MouseDown 1", "MouseUp 1", "Click 3"}));
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(form.log.contains("DblClick"));
    EXPECT_EQ(grid->Row(), 3);
    // A click selects the row across its full width, columns 0 to 2, with both ends included.
    EXPECT_EQ(grid->SelStartRow(), 3);
    EXPECT_EQ(grid->SelEndRow(), 3);
    EXPECT_EQ(grid->SelStartCol(), 0);
    EXPECT_EQ(grid->SelEndCol(), 2);

    // Setting Row by code moves the selection too, not just the addressed cell.
    grid->setRow(5);
    EXPECT_EQ(grid->SelStartRow(), 5);
    grid->setTopRow(2);
    EXPECT_EQ(grid->TopRow(), 2);
    // The first two arguments are the first and last row, both included; the columns come after
    // them.
    grid->setSelection(4, 6, 0, 2);
    EXPECT_EQ(grid->SelStartRow(), 4);
    EXPECT_EQ(grid->SelEndRow(), 6);
}

} // namespace
