/*
 * Presents a QTableWidget as a grid whose row and column numbers include an optional fixed row and
 * column. Those fixed cells live in Qt's header items and the corner text in a member, so a body
 * cell's Qt index is its grid number less the fixed count. Reads go through cellAt, which creates
 * nothing, and writes through cell, which makes a missing item. The current row and column are
 * kept here in grid numbers, because Qt's current cell cannot stand on a fixed one; a signal
 * brings the user's moves back into them.
 */
#include "platform/forms/SimpleGrid.h"

#include "platform/forms/Form.h"
#include "platform/forms/KeyCodes.h"
#include "platform/vb/Error.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace platform::forms {

namespace {

// A number that is neither right nor center falls back to left.
Qt::Alignment alignmentOf(int a)
{
    switch (a) {
    case SimpleGrid::AlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    case SimpleGrid::AlignCenter: return Qt::AlignCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

[[noreturn]] void invalidRow() { throw vb::Error(30009, QStringLiteral("Valor de linha inválido")); }
[[noreturn]] void invalidCol() { throw vb::Error(30010, QStringLiteral("Valor de coluna inválido")); }

} // namespace

SimpleGrid::SimpleGrid(Form *form, const QString &name) : QTableWidget(form), Control(this, form, name)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the next control instead of walking through the cells.
    setTabKeyNavigation(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    setRowCount(1);
    setColumnCount(1);
    blankFixedCells();
    // Qt reports body indexes, and -1 when no cell is current; the last known row or column is
    // then kept. With one fixed row, Qt row 2 is stored as 3.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        if (r >= 0)
            m_row = r + m_fixedRows;
        if (c >= 0)
            m_col = c + m_fixedCols;
    });
    connect(this, &QTableWidget::cellClicked, this, [this] { raiseClick(); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] { raiseDblClick(); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { raiseClick(); });
}

// The cells of a fixed row or column show blank until written, as the
// original's fixed cells do, not the numbers Qt's headers show by default.
void SimpleGrid::blankFixedCells()
{
    // Existing items are skipped, so written texts survive. This has to run after a change of
    // size, since new sections come without an item.
    if (m_fixedRows == 1)
        for (int c = 0; c < columnCount(); ++c)
            if (!horizontalHeaderItem(c))
                setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    if (m_fixedCols == 1)
        for (int r = 0; r < rowCount(); ++r)
            if (!verticalHeaderItem(r))
                setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
}

void SimpleGrid::setRows(int rows)
{
    setRowCount(std::max(0, rows - m_fixedRows));
    blankFixedCells();
    // New rows have no items yet, and cell() creates them so that they carry the column's
    // alignment. Alignments stay recorded for columns that setCols has since removed, hence the
    // check against Cols().
    for (int r = 0; r < rowCount(); ++r)
        for (const auto &[col, a] : m_alignments)
            if (col >= m_fixedCols && col < Cols())
                cell(r + m_fixedRows, col)->setTextAlignment(alignmentOf(a));
    // Keeps the current row inside a shrunken grid: with one fixed row, going from 10 rows to 4
    // moves row 8 to min(8, max(1, 3)) = 3.
    m_row = std::min(m_row, std::max(m_fixedRows, Rows() - 1));
}

void SimpleGrid::setCols(int cols)
{
    setColumnCount(std::max(0, cols - m_fixedCols));
    blankFixedCells();
    m_col = std::min(m_col, std::max(m_fixedCols, Cols() - 1));
}

void SimpleGrid::setFixedRows(int fixedRows)
{
    fixedRows = std::clamp(fixedRows, 0, 1);
    if (fixedRows == m_fixedRows)
        return;
    if (fixedRows == 1) {
        // The first row becomes the header row.
        for (int c = 0; c < columnCount(); ++c) {
            // takeItem hands over ownership, so the item can move to the header with its text,
            // alignment and picture. It must happen before removeRow, which deletes the items
            // still in the row.
            QTableWidgetItem *i = takeItem(0, c);
            setHorizontalHeaderItem(c, i ? i : new QTableWidgetItem(QString()));
        }
        removeRow(0);
    } else {
        // The body row has to exist before the header items can move down into it.
        insertRow(0);
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem *h = takeHorizontalHeaderItem(c))
                setItem(0, c, h);
    }
    // Set before blankFixedCells, which reads it to decide whether there are header cells to fill.
    m_fixedRows = fixedRows;
    blankFixedCells();
    horizontalHeader()->setVisible(m_fixedRows == 1);
}

void SimpleGrid::setFixedCols(int fixedCols)
{
    fixedCols = std::clamp(fixedCols, 0, 1);
    if (fixedCols == m_fixedCols)
        return;
    if (fixedCols == 1) {
        for (int r = 0; r < rowCount(); ++r) {
            // The same move as in setFixedRows, turned by a quarter: body column 0 becomes the row
            // headers, so no text is lost.
            QTableWidgetItem *i = takeItem(r, 0);
            setVerticalHeaderItem(r, i ? i : new QTableWidgetItem(QString()));
        }
        removeColumn(0);
    } else {
        insertColumn(0);
        for (int r = 0; r < rowCount(); ++r)
            if (QTableWidgetItem *h = takeVerticalHeaderItem(r))
                setItem(r, 0, h);
    }
    m_fixedCols = fixedCols;
    blankFixedCells();
    verticalHeader()->setVisible(m_fixedCols == 1);
}

void SimpleGrid::checkRow(int row) const
{
    if (row < 0 || row >= Rows())
        invalidRow();
}

void SimpleGrid::setRow(int row)
{
    checkRow(row);
    m_row = row;
    // When the row or the current column is fixed, just the member changes and Qt's current cell
    // stays where it was. Otherwise the signal writes the same numbers back.
    if (row >= m_fixedRows && m_col >= m_fixedCols) {
        setCurrentCell(row - m_fixedRows, m_col - m_fixedCols,
                       m_highlight ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                   : QItemSelectionModel::NoUpdate);
    }
}

void SimpleGrid::setCol(int col)
{
    if (col < 0 || col >= Cols())
        invalidCol();
    m_col = col;
    // NoUpdate moves the current cell without touching the selection, so a highlighted row stays
    // highlighted.
    if (m_row >= m_fixedRows && col >= m_fixedCols)
        setCurrentCell(m_row - m_fixedRows, col - m_fixedCols, QItemSelectionModel::NoUpdate);
}

// Looks a cell up without creating it. Null means out of range, the corner, or a cell that has no
// item yet, so callers must test for it.
const QTableWidgetItem *SimpleGrid::cellAt(int row, int col) const
{
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols())
        return nullptr;
    if (row < m_fixedRows && col < m_fixedCols)
        return nullptr;
    if (row < m_fixedRows)
        return horizontalHeaderItem(col - m_fixedCols);
    if (col < m_fixedCols)
        return verticalHeaderItem(row - m_fixedRows);
    return item(row - m_fixedRows, col - m_fixedCols);
}

// Returns the cell's item for writing, making it when missing; the table then owns it. Out of
// range raises 30009 for the row or 30010 for the column. The corner has no Qt item, so callers
// deal with it before coming here.
QTableWidgetItem *SimpleGrid::cell(int row, int col)
{
    if (row < 0 || row >= Rows())
        invalidRow();
    if (col < 0 || col >= Cols())
        invalidCol();
    if (row < m_fixedRows) {
        QTableWidgetItem *h = horizontalHeaderItem(col - m_fixedCols);
        if (!h) {
            h = new QTableWidgetItem(QString());
            setHorizontalHeaderItem(col - m_fixedCols, h);
        }
        return h;
    }
    if (col < m_fixedCols) {
        QTableWidgetItem *h = verticalHeaderItem(row - m_fixedRows);
        if (!h) {
            h = new QTableWidgetItem(QString());
            setVerticalHeaderItem(row - m_fixedRows, h);
        }
        return h;
    }
    QTableWidgetItem *i = item(row - m_fixedRows, col - m_fixedCols);
    if (!i) {
        i = new QTableWidgetItem;
        // Picks up an alignment set before this cell existed; without it, a cell first written
        // later would show left-aligned.
        if (auto a = m_alignments.find(col); a != m_alignments.end())
            i->setTextAlignment(alignmentOf(a->second));
        setItem(row - m_fixedRows, col - m_fixedCols, i);
    }
    return i;
}

QString SimpleGrid::TextMatrix(int row, int col) const
{
    if (row < m_fixedRows && col < m_fixedCols && row >= 0 && col >= 0)
        return m_corner;
    // Reading outside the grid gives an empty text, whereas setTextMatrix raises an error there.
    const QTableWidgetItem *i = cellAt(row, col);
    return i ? i->text() : QString();
}

void SimpleGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < m_fixedRows && col < m_fixedCols && row >= 0 && col >= 0) {
        m_corner = text;
        return;
    }
    cell(row, col)->setText(text);
}

Picture SimpleGrid::CellPicture() const
{
    const QTableWidgetItem *i = cellAt(m_row, m_col);
    return i ? Picture(qvariant_cast<QPixmap>(i->data(Qt::DecorationRole))) : Picture();
}

void SimpleGrid::setCellPicture(const Picture &picture)
{
    // An invalid QVariant clears the decoration, so an empty picture removes the one shown.
    cell(m_row, m_col)->setData(Qt::DecorationRole, picture.isNull() ? QVariant() : QVariant(picture.pixmap()));
}

int SimpleGrid::ColWidth(int col) const
{
    if (col < m_fixedCols)
        return verticalHeader()->width() * TwipsPerPixel;
    return columnWidth(col - m_fixedCols) * TwipsPerPixel;
}

void SimpleGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        invalidCol();
    // Whole pixels only: the remainder is dropped, so a width can read back smaller than it was
    // set.
    const int px = twips / TwipsPerPixel;
    if (col < m_fixedCols)
        verticalHeader()->setFixedWidth(px);
    else
        setColumnWidth(col - m_fixedCols, px);
}

int SimpleGrid::RowHeight(int row) const
{
    if (row < m_fixedRows)
        return horizontalHeader()->height() * TwipsPerPixel;
    return rowHeight(row - m_fixedRows) * TwipsPerPixel;
}

void SimpleGrid::setRowHeight(int row, int twips)
{
    checkRow(row);
    const int px = twips / TwipsPerPixel;
    if (row < m_fixedRows)
        horizontalHeader()->setFixedHeight(px);
    else
        QTableWidget::setRowHeight(row - m_fixedRows, px);
}

int SimpleGrid::ColAlignment(int col) const
{
    const auto a = m_alignments.find(col);
    return a == m_alignments.end() ? AlignLeft : a->second;
}

void SimpleGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= Cols())
        invalidCol();
    // Recorded even for a fixed column, whose cells are left as they are; for a body column the
    // loop below also creates the missing items.
    m_alignments[col] = alignment;
    if (col < m_fixedCols)
        return;
    for (int r = m_fixedRows; r < Rows(); ++r)
        cell(r, col)->setTextAlignment(alignmentOf(alignment));
}

void SimpleGrid::setFixedAlignment(int col, int alignment)
{
    // Applies to the header cell alone and is not recorded, so ColAlignment does not report it.
    // Without a fixed row, or for a fixed column, nothing happens.
    if (m_fixedRows > 0 && col >= m_fixedCols)
        cell(0, col)->setTextAlignment(alignmentOf(alignment));
}

int SimpleGrid::TopRow() const
{
    // rowAt gives -1 when no row lies at the top of the view, as in an empty grid; the first body
    // row is then the answer.
    const int first = rowAt(0);
    return (first < 0 ? 0 : first) + m_fixedRows;
}

void SimpleGrid::setTopRow(int row)
{
    if (row < m_fixedRows || row >= Rows())
        invalidRow();
    // Brings the scroll bar's range up to date first, as rows may have been added since the last
    // layout and setValue clamps to that range.
    updateGeometries();
    verticalScrollBar()->setValue(row - m_fixedRows);
    // Counts one scroll step per row. With one fixed row and a scroll maximum of 12, row 13 is the
    // last accepted; row 14 raises the error, with the grid already scrolled to its end.
    if (verticalScrollBar()->value() != row - m_fixedRows)
        invalidRow();   // the grid cannot scroll that far
}

int SimpleGrid::SelStartRow() const
{
    // With nothing selected, the four Sel functions answer the current cell, so a caller looping
    // from start to end still gets one row.
    const QList<QTableWidgetSelectionRange> r = selectedRanges();
    return r.isEmpty() ? m_row : r.first().topRow() + m_fixedRows;
}

int SimpleGrid::SelEndRow() const
{
    const QList<QTableWidgetSelectionRange> r = selectedRanges();
    return r.isEmpty() ? m_row : r.first().bottomRow() + m_fixedRows;
}

int SimpleGrid::SelStartCol() const
{
    const QList<QTableWidgetSelectionRange> r = selectedRanges();
    return r.isEmpty() ? m_col : r.first().leftColumn() + m_fixedCols;
}

int SimpleGrid::SelEndCol() const
{
    const QList<QTableWidgetSelectionRange> r = selectedRanges();
    return r.isEmpty() ? m_col : r.first().rightColumn() + m_fixedCols;
}

void SimpleGrid::setSelection(int startRow, int endRow, int startCol, int endCol)
{
    clearSelection();
    // Ends may come in either order and are cut to the body. With one fixed row and 5 rows, 4 to 0
    // gives top max(0, 1) - 1 = 0 and bottom min(4, 4) - 1 = 3, that is grid rows 1 to 4.
    const int top = std::max(std::min(startRow, endRow), m_fixedRows) - m_fixedRows;
    const int bottom = std::min(std::max(startRow, endRow), Rows() - 1) - m_fixedRows;
    const int left = std::max(std::min(startCol, endCol), m_fixedCols) - m_fixedCols;
    const int right = std::min(std::max(startCol, endCol), Cols() - 1) - m_fixedCols;
    if (m_highlight && top <= bottom && left <= right)
        setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}

void SimpleGrid::setHighLight(bool on)
{
    m_highlight = on;
    // The mode governs the user's clicks; setRow and setSelection test m_highlight themselves.
    // Turning it on selects nothing until the next selection.
    setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    if (!on)
        clearSelection();
}

void SimpleGrid::AddItem(const QString &text, int index)
{
    // A negative index appends. With one fixed row, index 1 inserts at body row 0, while index 0
    // gives -1 and is refused.
    const int at = index < 0 ? rowCount() : index - m_fixedRows;
    if (at < 0 || at > rowCount())
        invalidRow();
    insertRow(at);
    const QStringList parts = text.split('\t');
    for (int c = 0; c < Cols(); ++c) {
        const QString part = c < parts.size() ? parts.at(c) : QString();
        // Body cells are written even when empty, which creates their items with the column's
        // alignment. Parts beyond the last column are dropped.
        if (c >= m_fixedCols || !part.isEmpty())
            cell(at + m_fixedRows, c)->setText(part);
    }
}

void SimpleGrid::RemoveItem(int index)
{
    if (index < m_fixedRows || index >= Rows())
        invalidRow();
    removeRow(index - m_fixedRows);
}

void SimpleGrid::Clear()
{
    m_corner.clear();
    // Empties texts but keeps rows, pictures and alignments. Asking cellAt first avoids creating
    // items for blank cells.
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c)
            if (const QTableWidgetItem *i = cellAt(r, c); i && !i->text().isEmpty())
                cell(r, c)->setText(QString());
}

void SimpleGrid::fireMouse(const std::function<void(int, int, double, double)> &h, QMouseEvent *e)
{
    if (!eventsOn() || !h)
        return;
    // Left is 1, right is 2, and whatever else was pressed counts as 4.
    const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    // The event is relative to the viewport; mapping it to the grid counts the headers and frame
    // in, so the handler gets twips from the control's own corner.
    const QPointF p = viewport()->mapTo(this, e->position().toPoint());
    callHandler([&] { h(button, shiftOf(e->modifiers()), p.x() * TwipsPerPixel, p.y() * TwipsPerPixel); });
}

void SimpleGrid::mousePressEvent(QMouseEvent *e)
{
    // Qt goes first, so that the current row and column already follow the click when the handler
    // reads them.
    QTableWidget::mousePressEvent(e);
    fireMouse(m_mouseDown, e);
}

void SimpleGrid::mouseReleaseEvent(QMouseEvent *e)
{
    // MouseUp comes before Click, which Qt raises on the release.
    fireMouse(m_mouseUp, e);
    QTableWidget::mouseReleaseEvent(e);
}

} // namespace platform::forms
