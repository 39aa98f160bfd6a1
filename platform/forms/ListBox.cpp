/*
 * Keeps its own copy of the selected row beside the Qt list, and raises Click when the two are
 * found to differ. Selection changes reach selectionMoved through Qt's signal, and inserting or
 * removing an item calls it directly because rows may have shifted. A quiet flag holds events back
 * while the list is being altered.
 */
#include "platform/forms/ListBox.h"

#include "platform/forms/Form.h"

namespace platform::forms {

ListBox::ListBox(Form *form, const QString &name, int style)
    : QListWidget(form), Control(this, form, name), m_style(style)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { selectionMoved(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { raiseDblClick(); });
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_quiet || m_style != CheckStyle || !eventsOn() || !m_itemCheck)
            return;
        const int i = row(item);
        callHandler([&] { m_itemCheck(i); });
    });
}

// Compares rows, not items: inserting above a selected row 2 moves ListIndex to 3 and raises
// Click, though the same item is selected. The index is stored before the event, so a handler
// reads the new value.
void ListBox::selectionMoved()
{
    const QList<QListWidgetItem *> sel = selectedItems();
    const int now = sel.isEmpty() ? -1 : row(sel.first());
    if (now == m_listIndex)
        return;
    m_listIndex = now;
    if (!m_quiet)
        raiseClick();
}

// The range check shared by the item accessors. They use the result without testing it, so they
// depend on invalidPropertyValue() not returning.
QListWidgetItem *ListBox::at(int index) const
{
    QListWidgetItem *i = item(index);
    if (!i)
        invalidPropertyValue();
    return i;
}

void ListBox::AddItem(const QString &text) { AddItem(text, 0); }

void ListBox::AddItem(const QString &text, qint32 itemData)
{
    int index = count();
    // Walks past every item that sorts before or equal to the text, ignoring case, so equal texts
    // keep their order of arrival: "b" added to a, B, c lands at 2. The search expects the items
    // to be in order already; InsertItem and setList do not keep them so.
    if (m_sorted) {
        index = 0;
        while (index < count() && QString::compare(item(index)->text(), text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    InsertItem(index, text, itemData);
}

void ListBox::InsertItem(int index, const QString &text, qint32 itemData)
{
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > count())
        invalidPropertyValue();
    m_quiet = true;
    auto *i = new QListWidgetItem(text);
    i->setData(Qt::UserRole, itemData);
    if (m_style == CheckStyle) {
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    insertItem(index, i);
    m_quiet = false;
    m_newIndex = index;
    selectionMoved();
}

void ListBox::RemoveItem(int index)
{
    // Called only for its range check, before anything is changed.
    at(index);
    m_quiet = true;
    // takeItem hands over ownership, so the item has to be deleted here.
    delete takeItem(index);
    m_quiet = false;
    selectionMoved();
}

void ListBox::Clear()
{
    m_quiet = true;
    clear();
    // Reset while still quiet, so emptying the list raises no Click.
    m_listIndex = -1;
    m_newIndex = -1;
    m_quiet = false;
}

QString ListBox::List(int index) const { return at(index)->text(); }
void ListBox::setList(int index, const QString &text) { at(index)->setText(text); }
qint32 ListBox::ItemData(int index) const { return qint32(at(index)->data(Qt::UserRole).toInt()); }
void ListBox::setItemData(int index, qint32 itemData) { at(index)->setData(Qt::UserRole, itemData); }

// Does not store the index itself: the change of selection brings it to selectionMoved, which also
// raises Click. Index -1 clears both the selection and the current row.
void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        invalidPropertyValue();
    if (index < 0) {
        clearSelection();
        setCurrentRow(-1);
    } else {
        setCurrentRow(index);
    }
}

QString ListBox::Text() const { return m_listIndex < 0 ? QString() : item(m_listIndex)->text(); }

bool ListBox::Selected(int index) const
{
    const QListWidgetItem *i = at(index);
    // In a check-style list the tick and the highlighted row are independent, so SelCount counts
    // ticks there.
    return m_style == CheckStyle ? i->checkState() == Qt::Checked : i->isSelected();
}

void ListBox::setSelected(int index, bool selected)
{
    QListWidgetItem *i = at(index);
    if (m_style == CheckStyle)
        i->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    else
        i->setSelected(selected);
}

int ListBox::SelCount() const
{
    int n = 0;
    for (int i = 0; i < count(); ++i)
        n += Selected(i) ? 1 : 0;
    return n;
}

} // namespace platform::forms
