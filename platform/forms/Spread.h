#pragma once
// The spreadsheet grid (vaSpread). Cells are addressed by Col and Row (1-based;
// row 0 holds the column headers, column 0 the row headers; -1 means every
// row or every column); with BlockMode on, by the block Col,Row to Col2,Row2.
// Reading Text or Value reads the addressed cell, writing writes every one.
// Cells are not typed into unless the form makes the grid editable.
#include "platform/forms/Control.h"

#include <QBrush>
#include <QTableWidget>
#include <map>
#include <span>
#include <vector>

namespace platform::forms {

// The width in pixels a grid's column needs to show the text whole in one of
// its cells: the text in the grid's font, the style's margin each side of a
// cell, and the grid line. What sizes every grid column by its widest value.
int widthToShowInCell(const QTableView *grid, const QString &text);

class Spread : public QTableWidget, public Control {
public:
    enum CellTypes { CellTypeEdit = 1, CellTypeStaticText = 5, CellTypeCheckBox = 10 };
    enum HAligns { TypeHAlignLeft = 0, TypeHAlignRight = 1, TypeHAlignCenter = 2 };
    enum Actions { ActionActiveCell = 0, ActionGotoCell = 1, ActionClear = 3, ActionClearText = 12 };

    Spread(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::Spread; }

    int MaxRows() const { return rowCount(); }
    void setMaxRows(int rows);
    int MaxCols() const { return columnCount(); }
    void setMaxCols(int cols);

    int Col() const { return m_col; }
    void setCol(int col) { m_col = col; }
    int Row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int Col2() const { return m_col2; }
    void setCol2(int col) { m_col2 = col; }
    int Row2() const { return m_row2; }
    void setRow2(int row) { m_row2 = row; }
    bool BlockMode() const { return m_blockMode; }
    void setBlockMode(bool on) { m_blockMode = on; }

    // Check-box cells read "1" when ticked, "0" otherwise, and tick on "1".
    QString Text() const;
    void setText(const QString &text);
    QString Value() const { return Text(); }
    void setValue(const QString &value) { setText(value); }
    qint64 BackColor() const;
    void setBackColor(qint64 vbColor);
    int TypeHAlign() const;
    void setTypeHAlign(int align);
    int CellType() const;
    void setCellType(int type);

    // Widths in characters of the grid's font; 0 hides the column.
    double ColWidth(int col) const;
    void setColWidth(int col, double characters);
    bool ColHidden(int col) const { return isColumnHidden(col - 1); }
    void setColHidden(int col, bool hidden) { setColumnHidden(col - 1, hidden); }
    // The widest value a column holds (a date, a price at its column's
    // largest): the shown column is never narrower than it needs to show
    // that value whole in the grid's font, whatever width it is given.
    void setWidestValue(int col, const QString &value);
    // The same for a column that holds one of a few texts (labels): the one
    // the grid's font draws widest.
    void setWidestValue(int col, const QStringList &values);
    // The width in characters of a column that many twips wide (never 0 for a positive width).
    double TwipsToColWidth(int twips) const;

    // The first data row in view, and how many rows the view has room for.
    int TopRow() const;
    int VisibleRows() const;

    // The highlighted cell, apart from Col and Row.
    int ActiveRow() const { return currentRow() + 1; }
    int ActiveCol() const { return currentColumn() + 1; }
    void SetActiveCell(int col, int row);

    // ActionActiveCell and ActionGotoCell go to Col,Row; ActionClearText
    // empties the addressed cells (Col and Row -1: all of them), ActionClear
    // also drops their colour, alignment and type.
    void setAction(int action);
    // Sorts the rows row to row2 (-1: all) on the text of one column; numbers
    // of the regional form compare as numbers.
    void SortRows(int row, int row2, int keyCol, bool ascending = true);

    void setEditable(bool editable);

    // Many cell writes (a list filled row by row) with the view told once,
    // when they end, instead of at each cell.
    void batch(const std::function<void()> &writes);
    // The texts of one row from column col on, each written as setText
    // writes a cell (a check-box cell ticked by "1"); texts past the last
    // column are left out. Cheaper than addressing cell by cell when a list
    // is filled, inside batch, row after row.
    void setRowTexts(int row, int col, std::span<const QString> texts);

    // Click(Col, Row) also on the headers (row or column 0); DblClick after it.
    void onClick(std::function<void(int Col, int Row)> handler) { m_click = std::move(handler); }
    void onDblClick(std::function<void(int Col, int Row)> handler) { m_dblClick = std::move(handler); }
    // The rows or columns in view moved (scrolling, or the active cell moved out of view).
    void onTopLeftChange(std::function<void()> handler) { m_topLeftChange = std::move(handler); }

private:
    struct Format {
        int align = -1;
        int type = -1;
        QBrush back;   // none until a colour is set; made once, shared by every cell painted
    };
    std::vector<int> addressedCols() const;
    std::vector<int> addressedRows() const;
    QTableWidgetItem *cell(int col, int row);
    const QTableWidgetItem *cellAt(int col, int row) const;
    void forEachAddressed(const std::function<void(int col, int row)> &f);
    void applyFormat(QTableWidgetItem *item, const Format &f);
    void writeText(QTableWidgetItem *item, const QString &text);
    void fire(const std::function<void(int, int)> &handler, int col, int row);
    void reshape(const std::function<void()> &change);
    // Widens a shown column to its heading and its widest value, so that
    // neither is cut.
    void fitHeading(int section);

    int m_col = 1, m_row = 1, m_col2 = 1, m_row2 = 1;
    bool m_blockMode = false;
    bool m_checkBoxes = false;   // some cell was ever made a check box
    std::map<int, Format> m_columnFormats;   // set for whole columns, kept for new rows
    std::map<int, double> m_widths;
    std::map<int, QString> m_widest;   // by section
    std::function<void(int, int)> m_click, m_dblClick;
    std::function<void()> m_topLeftChange;
};

} // namespace platform::forms
