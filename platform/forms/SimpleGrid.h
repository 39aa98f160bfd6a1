#pragma once
// The simple read-only grid. Rows and Cols count the fixed ones (at most one
// fixed row, the column headers, and one fixed column, the row headers);
// Row and Col (0-based, fixed included) are the current cell that Text and
// the cell picture read and write. A click makes the clicked row current and
// selects it whole. ColWidth and RowHeight are in twips; ColAlignment is
// 0 left, 1 right, 2 centre.
#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

#include <QTableWidget>
#include <map>

namespace platform::forms {

class SimpleGrid : public QTableWidget, public Control {
public:
    enum Alignments { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    SimpleGrid(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::SimpleGrid; }

    int Rows() const { return rowCount() + m_fixedRows; }
    void setRows(int rows);
    int Cols() const { return columnCount() + m_fixedCols; }
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixedRows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int fixedCols);

    // Out of range: error 30009 (Row) or 30010 (Col).
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    QString Text() const { return TextMatrix(m_row, m_col); }
    void setText(const QString &text) { setTextMatrix(m_row, m_col, text); }
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    forms::Picture CellPicture() const;
    void setCellPicture(const forms::Picture &picture);

    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    void setFixedAlignment(int col, int alignment);

    // The first data row shown; error 30009 when the grid cannot show it there.
    int TopRow() const;
    void setTopRow(int row);
    int SelStartRow() const;
    int SelEndRow() const;
    int SelStartCol() const;
    int SelEndCol() const;
    // Selects the rows and columns given (fixed ones are never selected).
    void setSelection(int startRow, int endRow, int startCol, int endCol);
    bool HighLight() const { return m_highlight; }
    void setHighLight(bool on);

    // Adds a row whose cells are the Tab-separated parts of text (at index, or last).
    void AddItem(const QString &text, int index = -1);
    void RemoveItem(int index);
    void Clear();

    // Button 1 left, 2 right, 4 middle; X and Y in twips.
    void onMouseDown(std::function<void(int Button, int Shift, double X, double Y)> h) { m_mouseDown = std::move(h); }
    void onMouseUp(std::function<void(int Button, int Shift, double X, double Y)> h) { m_mouseUp = std::move(h); }

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QTableWidgetItem *cell(int row, int col);
    const QTableWidgetItem *cellAt(int row, int col) const;
    void checkRow(int row) const;
    void blankFixedCells();
    void fireMouse(const std::function<void(int, int, double, double)> &h, QMouseEvent *e);

    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    bool m_highlight = true;
    std::map<int, int> m_alignments;
    std::function<void(int, int, double, double)> m_mouseDown, m_mouseUp;
    QString m_corner;
};

} // namespace platform::forms
