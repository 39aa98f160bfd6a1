/*
 * Runs a spreadsheet-like grid on top of a table widget, with cells addressed by a stored column
 * and row counted from 1, where 0 means the headers. Writers pass through forEachAddressed, which
 * turns the address into cell positions, then through cell, which makes missing items; readers use
 * cellAt, which makes none. Formats set on whole columns are remembered and given to cells made
 * later. Changes to many cells run with the model's signals held and are announced once at the
 * end. Widths are given in characters, then widened to fit the heading and the widest value.
 */
#include "platform/forms/Spread.h"

#include "platform/forms/Form.h"
#include "platform/vb/Convert.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace platform::forms {

namespace {

// A value outside the three known ones falls to left, so an odd number is accepted without an
// error.
Qt::Alignment spreadAlignmentOf(int align)
{
    switch (align) {
    case Spread::TypeHAlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    case Spread::TypeHAlignCenter: return Qt::AlignCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Reads the alignment back from the Qt flags spreadAlignmentOf sets. A missing item, or one with
// no alignment set, counts as left.
int alignOf(const QTableWidgetItem *item)
{
    if (!item)
        return Spread::TypeHAlignLeft;
    const int a = item->textAlignment();
    return (a & Qt::AlignRight) ? Spread::TypeHAlignRight
           : (a & Qt::AlignHCenter) ? Spread::TypeHAlignCenter
                                    : Spread::TypeHAlignLeft;
}

// Item data slot holding the cell type. Where no type was set it reads as 0, which matches none of
// CellTypes.
constexpr int TypeRole = Qt::UserRole + 10;

// A change of many cells (a whole grid cleared or painted, a block of new
// rows) with the model's per-cell notices held; the view then hears once.
// Rows and columns added inside are announced as they come (setMaxRows).
void quietly(QTableWidget &grid, const std::function<void()> &change)
{
    QAbstractItemModel *m = grid.model();
    // Already inside a held change: just run, so that only the outermost call announces and
    // unblocks.
    if (m->signalsBlocked()) {
        change();
        return;
    }
    const auto announce = [&] {
        m->blockSignals(false);
        // Counted after the change, so rows and columns added during it are covered by the notice.
        const int rows = grid.rowCount(), cols = grid.columnCount();
        if (rows > 0 && cols > 0)
            emit m->dataChanged(m->index(0, 0), m->index(rows - 1, cols - 1));
        // Also reaches the constructor's headerDataChanged connection, which refits every column
        // for headings written while signals were held.
        if (cols > 0)
            emit m->headerDataChanged(Qt::Horizontal, 0, cols - 1);
        if (rows > 0)
            emit m->headerDataChanged(Qt::Vertical, 0, rows - 1);
    };
    m->blockSignals(true);
    try {
        change();
    } catch (...) {
        // The signals must come back on even when the change throws, or the view would stay deaf
        // to the model; the cells written before the failure are announced too.
        announce();
        throw;
    }
    announce();
}

} // namespace

Spread::Spread(Form *form, const QString &name) : QTableWidget(form), Control(this, form, name)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);   // Tab leaves the grid
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt reports row then column from 0; the handlers take column then row from 1. A click on Qt's
    // row 4, column 2 arrives as Col 3, Row 5.
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) { fire(m_click, c + 1, r + 1); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { fire(m_dblClick, c + 1, r + 1); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { fire(m_click, c + 1, 0); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int r) { fire(m_click, 0, r + 1); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int c) { fire(m_dblClick, c + 1, 0); });
    // A heading changed by any route may need a wider column, so the fit hangs on the model's
    // signal and not on each writer.
    connect(model(), &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
        if (o == Qt::Horizontal)
            for (int c = first; c <= last; ++c)
                fitHeading(c);
    });
    const auto moved = [this] {
        if (eventsOn() && m_topLeftChange)
            callHandler([&] { m_topLeftChange(); });
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, moved);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, moved);
}

// Common exit for clicks and double clicks: nothing runs while events are off or when no handler
// was set.
void Spread::fire(const std::function<void(int, int)> &handler, int col, int row)
{
    if (eventsOn() && handler)
        callHandler([&] { handler(col, row); });
}

// Rows or columns added or removed are told to the view even within a batch.
void Spread::reshape(const std::function<void()> &change)
{
    // blockSignals returns the former state, which is put back afterwards: inside a batch the
    // signals are held again, outside they stay on.
    const bool held = model()->blockSignals(false);
    change();
    model()->blockSignals(held);
}

// Rows added below get the remembered column formats at once. Growing from 3 to 5 rows with a
// format on column 2 makes and formats cells 4 and 5 of that column. A negative count becomes 0.
void Spread::setMaxRows(int rows)
{
    const int before = rowCount();
    reshape([&] { setRowCount(std::max(0, rows)); });
    if (m_columnFormats.empty() || rowCount() <= before)
        return;
    // cell formats a data cell as it makes it, but not a header item; the explicit applyFormat is
    // what colours or aligns the new row headers when column 0 has a format.
    quietly(*this, [&] {
        for (int r = before + 1; r <= rowCount(); ++r)
            for (const auto &[col, format] : m_columnFormats)
                if (col <= columnCount())
                    applyFormat(cell(col, r), format);
    });
}

void Spread::setMaxCols(int cols)
{
    reshape([&] { setColumnCount(std::max(0, cols)); });
}

void Spread::batch(const std::function<void()> &writes) { quietly(*this, writes); }

std::vector<int> Spread::addressedCols() const
{
    // Outside block mode Col2 is ignored and both ends are Col, giving a list of one.
    int a = m_col, b = m_blockMode ? m_col2 : m_col;
    std::vector<int> out;
    // One end at -1 is enough to take every column; the header column 0 is left out.
    if (a == -1 || b == -1) {
        for (int c = 1; c <= columnCount(); ++c)
            out.push_back(c);
        return out;
    }
    // The ends may come in either order and the part outside the grid is dropped: Col 4 and Col2 2
    // in a grid of 3 columns give 2 and 3.
    for (int c = std::min(a, b); c <= std::max(a, b); ++c)
        if (c >= 0 && c <= columnCount())
            out.push_back(c);
    return out;
}

// Same rules as addressedCols, on Row and Row2: -1 at either end takes all data rows but not the
// header row.
std::vector<int> Spread::addressedRows() const
{
    int a = m_row, b = m_blockMode ? m_row2 : m_row;
    std::vector<int> out;
    if (a == -1 || b == -1) {
        for (int r = 1; r <= rowCount(); ++r)
            out.push_back(r);
        return out;
    }
    for (int r = std::min(a, b); r <= std::max(a, b); ++r)
        if (r >= 0 && r <= rowCount())
            out.push_back(r);
    return out;
}

void Spread::forEachAddressed(const std::function<void(int, int)> &f)
{
    // One cell (the common write of a fill) needs no address lists.
    if (!m_blockMode && m_col >= 0 && m_row >= 0) {
        // The corner (0,0) has no item, and an address past the grid is passed over without an
        // error.
        if ((m_col != 0 || m_row != 0) && m_col <= columnCount() && m_row <= rowCount())
            f(m_col, m_row);
        return;
    }
    // Both lists are complete before the first call, so the callback may change cells without
    // upsetting the walk.
    const std::vector<int> rows = addressedRows(), cols = addressedCols();
    const auto every = [&] {
        for (int r : rows)
            for (int c : cols)
                if (r != 0 || c != 0)
                    f(c, r);
    };
    if (rows.size() * cols.size() > 1)
        quietly(*this, every);
    else
        every();
}

// Returns the item at a position, making it when there is none. The caller must pass a position
// inside the grid other than (0,0), as forEachAddressed and setRowTexts see to; reads that should
// create nothing use cellAt.
QTableWidgetItem *Spread::cell(int col, int row)
{
    if (row == 0) {
        QTableWidgetItem *h = horizontalHeaderItem(col - 1);
        if (!h) {
            // Qt numbers a section that has no header item; once an item exists its own text
            // shows, so it starts with that number and a heading that is only coloured does not go
            // blank.
            h = new QTableWidgetItem(QString::number(col));
            setHorizontalHeaderItem(col - 1, h);
        }
        return h;
    }
    if (col == 0) {
        QTableWidgetItem *h = verticalHeaderItem(row - 1);
        if (!h) {
            h = new QTableWidgetItem(QString::number(row));
            setVerticalHeaderItem(row - 1, h);
        }
        return h;
    }
    QTableWidgetItem *i = item(row - 1, col - 1);
    if (!i) {
        i = new QTableWidgetItem;
        setItem(row - 1, col - 1, i);
        // Cells are made on first need, perhaps long after the column was formatted, so the
        // remembered format is applied here.
        if (auto it = m_columnFormats.find(col); it != m_columnFormats.end())
            applyFormat(i, it->second);
    }
    return i;
}

// Null means either outside the grid (an address of -1 included) or a cell never made; callers
// read both as an empty cell with default format.
const QTableWidgetItem *Spread::cellAt(int col, int row) const
{
    if (col < 0 || row < 0 || col > columnCount() || row > rowCount() || (col == 0 && row == 0))
        return nullptr;
    if (row == 0)
        return horizontalHeaderItem(col - 1);
    if (col == 0)
        return verticalHeaderItem(row - 1);
    return item(row - 1, col - 1);
}

// Only the fields that are set take effect, so a Format carrying just a colour leaves alignment
// and type as they were.
void Spread::applyFormat(QTableWidgetItem *item, const Format &f)
{
    if (f.align >= 0)
        item->setTextAlignment(spreadAlignmentOf(f.align));
    if (f.back.style() != Qt::NoBrush)
        item->setBackground(f.back);
    if (f.type >= 0) {
        item->setData(TypeRole, f.type);
        if (f.type == CellTypeCheckBox) {
            m_checkBoxes = true;
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A cell with no check state shows no box, so it gets an unticked one; a state already
            // there is kept.
            if (item->data(Qt::CheckStateRole).isNull())
                item->setCheckState(Qt::Unchecked);
        }
    }
}

QString Spread::Text() const
{
    const QTableWidgetItem *i = cellAt(m_col, m_row);
    if (!i)
        return QString();
    if (i->data(TypeRole).toInt() == CellTypeCheckBox)
        return i->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return i->text();
}

void Spread::writeText(QTableWidgetItem *item, const QString &text)
{
    // The flag, set by applyFormat, spares the type lookup for each cell in grids that never had a
    // check box.
    if (m_checkBoxes && item->data(TypeRole).toInt() == CellTypeCheckBox)
        item->setCheckState(text.trimmed() == "1" ? Qt::Checked : Qt::Unchecked);
    else
        item->setText(text);
}

void Spread::setText(const QString &text)
{
    forEachAddressed([&](int c, int r) { writeText(cell(c, r), text); });
}

// Works from its own row and col; the stored Col, Row and block are neither used nor changed.
void Spread::setRowTexts(int row, int col, std::span<const QString> texts)
{
    if (row < 0 || row > rowCount())
        return;
    for (size_t k = 0; k < texts.size(); ++k) {
        const int c = col + int(k);
        if (c > columnCount())
            break;
        // With a negative col the leading texts fall left of the grid and are skipped, as is the
        // text that would land on the corner.
        if (c >= 0 && (c != 0 || row != 0))
            writeText(cell(c, row), texts[k]);
    }
}

qint64 Spread::BackColor() const
{
    const QTableWidgetItem *i = cellAt(m_col, m_row);
    const QBrush b = i ? i->background() : QBrush();
    // A cell with no brush of its own shows the grid's base colour, so that is what is reported.
    return vbFromColor(b.style() == Qt::NoBrush ? palette().color(QPalette::Base) : b.color());
}

void Spread::setBackColor(qint64 vbColor)
{
    Format f;
    f.back = QBrush(colorFromVb(vbColor));
    // Row -1 outside block mode means the whole column, so the colour is remembered for cells made
    // later. A block write with -1 paints only the rows there now.
    if (m_row == -1 && !m_blockMode)
        for (int c : addressedCols())
            m_columnFormats[c].back = f.back;
    forEachAddressed([&](int c, int r) { applyFormat(cell(c, r), f); });
}

int Spread::TypeHAlign() const { return alignOf(cellAt(m_col, m_row)); }

void Spread::setTypeHAlign(int align)
{
    Format f;
    f.align = align;
    if (m_row == -1 && !m_blockMode)
        for (int c : addressedCols())
            m_columnFormats[c].align = align;
    forEachAddressed([&](int c, int r) { applyFormat(cell(c, r), f); });
}

int Spread::CellType() const
{
    const QTableWidgetItem *i = cellAt(m_col, m_row);
    // A cell never given a type reports as an edit cell.
    return i && !i->data(TypeRole).isNull() ? i->data(TypeRole).toInt() : CellTypeEdit;
}

void Spread::setCellType(int type)
{
    Format f;
    f.type = type;
    if (m_row == -1 && !m_blockMode)
        for (int c : addressedCols())
            m_columnFormats[c].type = type;
    // Headers can be among the addressed cells, but take no type.
    forEachAddressed([&](int c, int r) {
        if (r > 0 && c > 0)
            applyFormat(cell(c, r), f);
    });
}

double Spread::ColWidth(int col) const
{
    // The width asked for is returned as given, even when fitHeading made the shown column wider.
    if (auto it = m_widths.find(col); it != m_widths.end())
        return it->second;
    return double(columnWidth(col - 1)) / std::max(1, fontMetrics().averageCharWidth());
}

void Spread::setColWidth(int col, double characters)
{
    m_widths[col] = characters;
    if (characters <= 0) {
        setColumnHidden(col - 1, true);
        return;
    }
    setColumnHidden(col - 1, false);
    // The 6 pixels are added to the characters' width: 10 characters averaging 7 pixels give 76.
    // TwipsToColWidth takes the same 6 off again.
    setColumnWidth(col - 1, qRound(characters * fontMetrics().averageCharWidth()) + 6);
    fitHeading(col - 1);
}

int widthToShowInCell(const QTableView *grid, const QString &text)
{
    // Qt's styles inset an item's text by the focus frame margin plus one pixel, on both sides.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    // The text as the cell lays it out, to the fraction of a pixel: a width
    // rounded down elides its last letters.
    const int texto = int(std::ceil(QFontMetricsF(grid->font()).horizontalAdvance(text)));
    return texto + margin + (grid->showGrid() ? 1 : 0);
}

void Spread::setWidestValue(int col, const QString &value)
{
    // Keyed by the 0-based section, as fitHeading looks it up, whereas m_widths is keyed by the
    // 1-based column.
    m_widest[col - 1] = value;
    fitHeading(col - 1);
}

void Spread::setWidestValue(int col, const QStringList &values)
{
    QString widest;
    // Starting at -1 lets even an empty text be picked; of equally wide texts the first stays. An
    // empty list leaves an empty value, which asks for no width.
    int width = -1;
    for (const QString &v : values)
        if (const int w = widthToShowInCell(this, v); w > width) {
            width = w;
            widest = v;
        }
    setWidestValue(col, widest);
}

// Only ever widens. With a heading needing 60 pixels and a widest value needing 72, a column of 50
// goes to 72 and one of 80 stays. Hidden columns are left alone; setColWidth shows the column
// before calling this.
void Spread::fitHeading(int section)
{
    if (section < 0 || section >= columnCount() || isColumnHidden(section))
        return;
    int needed = 0;
    // The widths come in characters of the original's font; this one is wider.
    if (const QTableWidgetItem *h = horizontalHeaderItem(section); h && !h->text().isEmpty()) {
        QHeaderView *header = horizontalHeader();
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        needed = QFontMetrics(header->font()).horizontalAdvance(h->text()) + margin + 2;
    }
    if (const auto w = m_widest.find(section); w != m_widest.end() && !w->second.isEmpty())
        needed = std::max(needed, widthToShowInCell(this, w->second));
    if (columnWidth(section) < needed)
        setColumnWidth(section, needed);
}

double Spread::TwipsToColWidth(int twips) const
{
    if (twips <= 0)
        return 0;
    const double pixels = double(twips) / TwipsPerPixel;
    // The floor of 0.01 matters for columns of 6 pixels or less: a result of 0 or below would make
    // setColWidth hide them.
    return std::max(0.01, (pixels - 6) / std::max(1, fontMetrics().averageCharWidth()));
}

int Spread::TopRow() const
{
    const int r = rowAt(0);
    // rowAt gives -1 when no row lies at the top edge, as in an empty grid; row 1 is reported
    // then.
    return r < 0 ? 1 : r + 1;
}

int Spread::VisibleRows() const
{
    // A row partly in view counts.
    const int altura = std::max(1, verticalHeader()->defaultSectionSize());
    // Rounds up, on the default row height: a view of 105 pixels with rows of 30 gives 4. It
    // measures room, so it can exceed MaxRows.
    return std::max(1, (viewport()->height() + altura - 1) / altura);
}

// Moves Qt's current cell and leaves Col and Row alone. Headers and positions outside the grid are
// ignored.
void Spread::SetActiveCell(int col, int row)
{
    if (col >= 1 && row >= 1 && col <= columnCount() && row <= rowCount())
        setCurrentCell(row - 1, col - 1);
}

void Spread::setAction(int action)
{
    switch (action) {
    case ActionActiveCell: SetActiveCell(m_col, m_row); break;
    case ActionGotoCell:
        if (const QTableWidgetItem *i = cellAt(m_col, m_row); i && m_col > 0 && m_row > 0)
            scrollToItem(i);
        break;
    case ActionClearText:
        forEachAddressed([&](int c, int r) {
            // A cell never made is empty already, so none is created just to be cleared; headers
            // keep their text.
            if (const QTableWidgetItem *existing = cellAt(c, r); !existing || r == 0 || c == 0)
                return;
            QTableWidgetItem *i = cell(c, r);
            if (i->data(TypeRole).toInt() == CellTypeCheckBox)
                i->setCheckState(Qt::Unchecked);
            else
                i->setText(QString());
        });
        break;
    case ActionClear:
        forEachAddressed([&](int c, int r) {
            // takeItem hands the item over to the caller, hence the delete. The remembered column
            // formats stay, and cell applies them if the cell is made again.
            if (r > 0 && c > 0)
                delete takeItem(r - 1, c - 1);
        });
        break;
    default: break;
    }
}

void Spread::SortRows(int row, int row2, int keyCol, bool ascending)
{
    // The ends may be in either order and are cut to the data rows: 5 and 2 sort rows 2 to 5. With
    // row -1 everything is sorted, with row2 -1 everything from row on.
    const int first = row == -1 ? 1 : std::max(1, std::min(row, row2));
    const int last = row == -1 || row2 == -1 ? rowCount() : std::min(rowCount(), std::max(row, row2));
    if (first >= last || keyCol < 1 || keyCol > columnCount())
        return;
    // The items are taken out of the table, which no longer owns them until setItem puts them
    // back; an entry is null where no cell was made. Row headers are not taken, so they stay in
    // place.
    std::vector<std::vector<QTableWidgetItem *>> rows;
    for (int r = first; r <= last; ++r) {
        std::vector<QTableWidgetItem *> cells;
        for (int c = 0; c < columnCount(); ++c)
            cells.push_back(takeItem(r - 1, c));
        rows.push_back(std::move(cells));
    }
    auto keyText = [&](const std::vector<QTableWidgetItem *> &cells) {
        const QTableWidgetItem *i = cells[keyCol - 1];
        return i ? i->text() : QString();
    };
    // Stable, and descending order flips the comparison instead of reversing the result, so rows
    // with equal keys keep their order both ways.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
        const QString x = keyText(a), y = keyText(b);
        double nx = 0, ny = 0;
        int cmp;
        // Numbers count only when both keys parse: 9 then comes before 10, where text order would
        // put 10 first. Otherwise the texts are compared without regard to case.
        if (vb::parseRegionalNumber(x.trimmed(), nx) && vb::parseRegionalNumber(y.trimmed(), ny))
            cmp = nx < ny ? -1 : nx > ny ? 1 : 0;
        else
            cmp = QString::compare(x, y, Qt::CaseInsensitive);
        return ascending ? cmp < 0 : cmp > 0;
    });
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < columnCount(); ++c)
            setItem(r - 1, c, rows[r - first][c]);
}

void Spread::setEditable(bool editable)
{
    setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

} // namespace platform::forms
