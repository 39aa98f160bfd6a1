#pragma once
// The masked edit box: a line edit with its own mask engine.
//
// Mask characters: # digit, 9 digit or blank, ? letter, A letter or digit,
// a letter, digit or blank, & and C any character; > and < turn what follows
// to upper or lower case; \ makes the next character a literal; every other
// character is a literal shown as it stands. Empty positions show PromptChar.
//
//   mask "##/##/####", typed 1 2 0 3:
//     shown / FormattedText      "12/03/____" / "12/03/    "
//     Text, PromptInclude True   "12/03/____"
//     Text, PromptInclude False  "1203    "   (no literals; empty positions blank)
//     ClipText                   "1203"
//
// Text = accepts either form, with or without the literals; a blank or the
// prompt character empties a position, so the mask with its # replaced by
// blanks clears the box. A character a position refuses is error 380.
// Without a mask the box is a plain text box.
#include "platform/forms/Control.h"

#include <QLineEdit>
#include <vector>

namespace platform::forms {

class MaskEdBox : public QLineEdit, public Control, public TextControl {
public:
    MaskEdBox(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::MaskEdBox; }

    QString Mask() const { return m_mask; }
    // Setting the mask empties the box.
    void setMask(const QString &mask);
    QString PromptChar() const { return QString(m_prompt); }
    void setPromptChar(const QString &prompt);
    bool PromptInclude() const { return m_promptInclude; }
    void setPromptInclude(bool include) { m_promptInclude = include; }

    QString Text() const override;
    void setText(const QString &text) override;
    QString FormattedText() const;
    QString ClipText() const;
    int SelStart() const override;
    void setSelStart(int start) override;
    int SelLength() const override;
    void setSelLength(int length) override;
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    // The mask's length when there is a mask; 0 means no limit.
    int MaxLength() const;
    void setMaxLength(int length);
    // The widest value the box holds (TextBox::setWidestValue): its mask
    // with every digit a 9 and every letter an M, unless given.
    QString WidestValue() const;
    void setWidestValue(const QString &value);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    struct Position {
        QChar symbol;
        bool literal = false;
        int letterCase = 0;   // 1 upper, -1 lower
    };
    bool accepts(const Position &p, QChar &c) const;
    bool literalAhead(int from, QChar c) const;
    int slotAtOrAfter(int pos) const;
    int slotBefore(int pos) const;
    void clearRange(int from, int to);
    void typeChar(QChar c);
    QString shown() const;
    void refresh(int cursor);

    QString m_mask;
    std::vector<Position> m_positions;
    std::vector<QChar> m_values;   // null: empty position
    QString m_widest;   // given; else the mask's
    QChar m_prompt = '_';
    bool m_promptInclude = true;
};

} // namespace platform::forms
