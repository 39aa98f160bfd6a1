/*
 * Keeps the selection, the typed text and the events of a Qt combo box apart, where Qt ties them
 * together. Click hangs on the change of index, so the methods that edit the list block the box's
 * signals while they work, and put back an empty selection and the typed text where Qt would
 * change them. Change comes from typing or from setText. Locked stops the keys and the popup that
 * would move the selection.
 */
#include "platform/forms/ComboBox.h"

#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace platform::forms {

ComboBox::ComboBox(Form *form, const QString &name, int style)
    : QComboBox(form), Control(this, form, name), m_style(style)
{
    if (style != DropdownList) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        // Qt selects the item matching the typed text when editing ends (Enter
        // or leaving the box); the system's combos keep their selection.
        disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
        // textEdited fires for typing only, not for lineEdit()->setText, so text put back by the
        // methods below raises no Change.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { raiseChange(); });
    }
    connect(this, &QComboBox::currentIndexChanged, this, [this] { raiseClick(); });
}

void ComboBox::AddItem(const QString &text) { AddItem(text, 0); }

void ComboBox::AddItem(const QString &text, qint32 itemData)
{
    int at = count();
    if (m_sorted) {
        at = 0;
        // Equal texts count as smaller, so a new one goes after them: "ANA" into "ana", "Bia"
        // lands at 1. The scan needs a list already in order, and setSorted does not reorder it.
        while (at < count() && QString::compare(itemText(at), text, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    InsertItem(at, text, itemData);
}

void ComboBox::InsertItem(int index, const QString &text, qint32 itemData)
{
    if (index < 0 || index > count())
        invalidPropertyValue();
    const bool none = currentIndex() < 0;
    // Read before the insertion, because setCurrentIndex(-1) empties the edit line.
    const QString typed = isEditable() ? lineEdit()->text() : QString();
    {
        const QSignalBlocker quiet(this);
        insertItem(index, text, QVariant(itemData));
        if (none) {
            setCurrentIndex(-1);
            if (isEditable())
                lineEdit()->setText(typed);
        }
    }
    m_newIndex = index;
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= count())
        invalidPropertyValue();
    const bool wasCurrent = index == currentIndex();
    const QString typed = isEditable() ? lineEdit()->text() : QString();
    const QSignalBlocker quiet(this);
    removeItem(index);
    // Qt would pass the selection to a neighbour; here it becomes none and the edit line keeps its
    // text.
    if (wasCurrent) {
        setCurrentIndex(-1);
        if (isEditable())
            lineEdit()->setText(typed);
    }
}

void ComboBox::Clear()
{
    const QSignalBlocker quiet(this);
    clear();
    if (isEditable())
        lineEdit()->clear();
    m_newIndex = -1;
}

// An index out of range gives an empty text here, not error 380.
QString ComboBox::List(int index) const { return itemText(index); }

void ComboBox::setList(int index, const QString &text) { setItemText(index, text); }

qint32 ComboBox::ItemData(int index) const
{
    if (index < 0 || index >= count())
        invalidPropertyValue();
    return qint32(itemData(index, Qt::UserRole).toInt());
}

void ComboBox::setItemData(int index, qint32 itemData)
{
    if (index < 0 || index >= count())
        invalidPropertyValue();
    QComboBox::setItemData(index, QVariant(itemData), Qt::UserRole);
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        invalidPropertyValue();
    setCurrentIndex(index);
}

void ComboBox::setLocked(bool locked)
{
    m_locked = locked;
    if (isEditable())
        lineEdit()->setReadOnly(locked);
}

void ComboBox::setText(const QString &text)
{
    if (!isEditable()) {
        // MatchFixedString compares whole texts without regard to case.
        const int i = findText(text, Qt::MatchFixedString);
        if (i < 0)
            throw vb::Error(383, QStringLiteral("A propriedade 'Text' é somente leitura"));
        setCurrentIndex(i);
        return;
    }
    if (text == lineEdit()->text())
        return;
    lineEdit()->setText(text);
    // Setting the edit line by code does not fire textEdited, so Change is raised by hand.
    raiseChange();
}

int ComboBox::SelStart() const
{
    if (!isEditable())
        return 0;
    const QLineEdit *e = lineEdit();
    // With "cd" selected from left to right in "abcdef" the cursor stands at 4, while the
    // selection starts at 2.
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void ComboBox::setSelStart(int start)
{
    if (isEditable())
        lineEdit()->setCursorPosition(std::clamp(start, 0, int(lineEdit()->text().size())));
}

int ComboBox::SelLength() const
{
    return isEditable() && lineEdit()->hasSelectedText() ? int(lineEdit()->selectedText().size()) : 0;
}

void ComboBox::setSelLength(int length)
{
    if (!isEditable())
        return;
    const int start = SelStart();
    // The length is cut at the end of the text: with 6 characters, start 4 and length 10 select 2.
    lineEdit()->setSelection(start, std::clamp(length, 0, int(lineEdit()->text().size()) - start));
}

void ComboBox::keyPressEvent(QKeyEvent *e)
{
    // Enter selects nothing by itself (the forms complete the text when they want to).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->ignore();
        return;
    }
    // On a drop-down list the keys that carry text are stopped too, since Qt uses them to search
    // for an item.
    if (m_locked && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp ||
                     e->key() == Qt::Key_PageDown || e->key() == Qt::Key_Home || e->key() == Qt::Key_End ||
                     e->key() == Qt::Key_F4 || (!isEditable() && !e->text().isEmpty()))) {
        return;
    }
    QComboBox::keyPressEvent(e);
}

// Ignored, the wheel goes on to the parent and leaves ListIndex alone.
void ComboBox::wheelEvent(QWheelEvent *e) { e->ignore(); }

void ComboBox::showPopup()
{
    if (!m_locked)
        QComboBox::showPopup();
}

} // namespace platform::forms
