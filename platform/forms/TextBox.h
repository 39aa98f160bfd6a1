#pragma once
// Text boxes: single-line over QLineEdit, multi-line over QPlainTextEdit.
// Both are of the text box kind. Change fires on every change of the text,
// typed or assigned, and not when an assignment leaves it as it was.
#include "platform/forms/Control.h"

#include <QLineEdit>
#include <QPlainTextEdit>

class QFocusEvent;
class QKeyEvent;

namespace platform::forms {

// Single-line boxes are sized for the values they hold: a box given its
// widest value (a price column's largest, a date) is never narrower than it
// needs to show that value whole in its font, in a layout as placed by code.
// The width a box needs to show the value whole: the text, the box's margins
// and its frame.
int widthToShow(const QLineEdit *box, const QString &value);
// Gives the box the minimum width of its widest value (none when empty).
void fitWidest(QLineEdit *box, const QString &widest);

// "Numero de caracteres digitado excede o permitido!", the system's words for a full box.
QString tooManyCharacters();
// What a box says when a key finds it full: once per visit of the box, so a
// person who types on sees it once and the box keeps what fits.
QString limitNotice(int maxLength);

// The notice's state of one box: said once until the focus leaves for
// another control (a message box taking the focus is no leaving).
class LimitNotice {
public:
    // Says so when a typing key finds the box full.
    void onKey(const QKeyEvent *e, bool readOnly, qsizetype kept, int maxLength);
    void onFocusOut(const QFocusEvent *e);

private:
    bool m_said = false;
};

class TextBox : public QLineEdit, public Control, public TextControl {
public:
    TextBox(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::TextBox; }

    QString Text() const override { return text(); }
    void setText(const QString &text) override;
    int SelStart() const override;
    void setSelStart(int start) override;
    int SelLength() const override;
    void setSelLength(int length) override;
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    // 0: no limit.
    int MaxLength() const;
    void setMaxLength(int length);
    // A maximum for what is typed only: a key that finds the box full is
    // refused (and said, as at MaxLength), while a text pasted or put there
    // by code stays whole, for the one who saves it to refuse in words.
    // MaxLength answers it; setMaxLength ends it. 0: none.
    void setTypedMaxLength(int length);
    bool typedMaxLengthOnly() const { return m_typedMax > 0; }
    void setPasswordChar(const QString &passwordChar);
    // The widest value the box holds; empty: none (Qt's own minimum).
    QString WidestValue() const { return m_widest; }
    void setWidestValue(const QString &value);
    // A box whose value is typed over whole (a date): entered by Tab, by a
    // click or by code it selects its whole text, so that what is typed
    // replaces it, and so does the first click after it was entered by a key
    // or by code; a selection the click drags out is kept, and once a key is
    // pressed a click places the caret. Shift+Home or Shift+End on the whole
    // text selected keeps it whole, the caret at that end.
    bool selectsOnEntry() const { return m_selectsOnEntry; }
    void setSelectsOnEntry(bool on) { m_selectsOnEntry = on; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QString m_widest;
    LimitNotice m_limit;
    int m_typedMax = 0;
    bool m_selectsOnEntry = false;
    bool m_clickSelects = false;
    bool m_leftForWindow = false;
};

// Lines end in CR LF in Text, as the system splits and joins them; SelStart
// and SelLength count each line end as two characters.
class MultiLineTextBox : public QPlainTextEdit, public Control, public TextControl {
public:
    MultiLineTextBox(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::TextBox; }

    QString Text() const override;
    void setText(const QString &text) override;
    int SelStart() const override;
    void setSelStart(int start) override;
    int SelLength() const override;
    void setSelLength(int length) override;
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    int toPlain(int vbPosition) const;
    int m_maxLength = 0;
    LimitNotice m_limit;
};

} // namespace platform::forms
