#pragma once
// Combo box: items with a 32-bit ItemData each, ListIndex -1 for none.
// AddItem, RemoveItem and Clear raise no Click and leave ListIndex as it was
// (-1 stays -1: Qt would select the first item). Click when ListIndex
// changes, by the user or by code; Change when the typed text changes.
#include "platform/forms/Control.h"

#include <QComboBox>

namespace platform::forms {

class ComboBox : public QComboBox, public Control, public TextControl {
public:
    enum Style { DropdownCombo = 0, SimpleCombo = 1, DropdownList = 2 };
    ComboBox(Form *form, const QString &name, int style = DropdownCombo);
    ControlKind kind() const override { return ControlKind::ComboBox; }
    int Style() const { return m_style; }

    // Adds at the end, or in order when Sorted; NewIndex tells where.
    void AddItem(const QString &text);
    void AddItem(const QString &text, qint32 itemData);
    void InsertItem(int index, const QString &text, qint32 itemData = 0);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    int NewIndex() const { return m_newIndex; }
    QString List(int index) const;
    void setList(int index, const QString &text);
    qint32 ItemData(int index) const;
    void setItemData(int index, qint32 itemData);
    int ListIndex() const { return currentIndex(); }
    // Out of range: error 380.
    void setListIndex(int index);
    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);

    // The displayed text. On a drop-down list, setting it selects the item of
    // that text (error 383 when there is none).
    QString Text() const override { return currentText(); }
    void setText(const QString &text) override;
    int SelStart() const override;
    void setSelStart(int start) override;
    int SelLength() const override;
    void setSelLength(int length) override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void showPopup() override;

private:
    int m_style;
    int m_newIndex = -1;
    bool m_sorted = false;
    bool m_locked = false;
};

} // namespace platform::forms
