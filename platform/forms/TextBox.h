#pragma once
// Text boxes: single-line over QLineEdit, multi-line over QPlainTextEdit.
// Both are of the text box kind. Change fires on every change of the text,
// typed or assigned, and not when an assignment leaves it as it was.
#include "platform/forms/Control.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace platform::forms {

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
    void setPasswordChar(const QString &passwordChar);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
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
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    int toPlain(int vbPosition) const;
    int m_maxLength = 0;
};

} // namespace platform::forms
