#pragma once
// List box: items with ItemData, ListIndex -1 for none, Selected(i) (the
// tick of a check-style list). Click when ListIndex changes, by the user or
// by code; focus alone selects nothing. ItemCheck(Item) when a tick changes.
#include "platform/forms/Control.h"

#include <QListWidget>

namespace platform::forms {

class ListBox : public QListWidget, public Control {
public:
    enum Style { Standard = 0, CheckStyle = 1 };
    ListBox(Form *form, const QString &name, int style = Standard);
    ControlKind kind() const override { return ControlKind::ListBox; }
    int Style() const { return m_style; }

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
    int ListIndex() const { return m_listIndex; }
    void setListIndex(int index);
    QString Text() const;
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    int SelCount() const;
    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }

    void onItemCheck(std::function<void(int Item)> handler) { m_itemCheck = std::move(handler); }

private:
    void selectionMoved();
    QListWidgetItem *at(int index) const;
    int m_style;
    int m_newIndex = -1;
    int m_listIndex = -1;
    bool m_sorted = false;
    bool m_quiet = false;
    std::function<void(int)> m_itemCheck;
};

} // namespace platform::forms
