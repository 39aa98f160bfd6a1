/*
 * Runs an input mask on top of a line edit. The mask is parsed into positions, each a literal or a
 * slot, with a parallel list of typed values in which null means empty; those values are the
 * truth, and the visible text is rebuilt from them. Typing, pasting, deleting and assigning text
 * all change the values first and then call refresh. When the mask yields no positions, the calls
 * fall through to the plain line edit.
 */
#include "platform/forms/MaskEdBox.h"

#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform::forms {

namespace {
constexpr int kQtMaxLength = 32767;
// Mask characters that take input; one that is not listed here becomes a literal.
const QString SlotSymbols = QStringLiteral("#9?Aa&C");
}

MaskEdBox::MaskEdBox(Form *form, const QString &name) : QLineEdit(form), Control(this, form, name)
{
    // The context menu and drops would edit the line's text without passing through the mask
    // values.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this] { raiseChange(); });
}

void MaskEdBox::setMask(const QString &mask)
{
    m_mask = mask;
    m_positions.clear();
    int letterCase = 0;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        // The escaped character is taken as a literal even if it is a slot symbol: \# shows #. A
        // backslash at the end of the mask stands for itself.
        if (c == '\\' && i + 1 < mask.size()) {
            m_positions.push_back({mask.at(++i), true, 0});
        } else if (c == '>' || c == '<') {
            letterCase = c == '>' ? 1 : -1;
        } else {
            m_positions.push_back({c, !SlotSymbols.contains(c), letterCase});
        }
    }
    // Must stay the same length as m_positions, since both are read with the same index.
    m_values.assign(m_positions.size(), QChar());
    if (m_positions.empty())
        QLineEdit::setText(QString());
    else
        refresh(0);
    fitWidest(this, WidestValue());
}

QString MaskEdBox::WidestValue() const
{
    if (!m_widest.isEmpty() || m_positions.empty())
        return m_widest;
    QString widest;
    // "##/##/####" gives "99/99/9999"; slots that take more than digits or blanks count as M.
    for (const Position &p : m_positions)
        widest += p.literal ? p.symbol : (p.symbol == '#' || p.symbol == '9') ? QChar('9') : QChar('M');
    return widest;
}

void MaskEdBox::setWidestValue(const QString &value)
{
    m_widest = value;
    fitWidest(this, WidestValue());
}

void MaskEdBox::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    // The width of a text depends on the font, so the fit is repeated.
    if (e->type() == QEvent::FontChange)
        fitWidest(this, WidestValue());
}

void MaskEdBox::setPromptChar(const QString &prompt)
{
    m_prompt = prompt.isEmpty() ? QChar(' ') : prompt.at(0);
    // Prompts are not stored among the values, so redrawing is enough to change them.
    if (!m_positions.empty())
        refresh(cursorPosition());
}

// Tests a character against a slot and, when it fits, converts it in place to the case the mask
// asks for. Callers pass a copy and store that.
bool MaskEdBox::accepts(const Position &p, QChar &c) const
{
    bool ok = false;
    switch (p.symbol.unicode()) {
    case '#': ok = c.isDigit(); break;
    case '9': ok = c.isDigit() || c == ' '; break;
    case '?': ok = c.isLetter(); break;
    case 'A': ok = c.isLetterOrNumber(); break;
    case 'a': ok = c.isLetterOrNumber() || c == ' '; break;
    default: ok = c.isPrint(); break;   // & and C
    }
    if (ok && p.letterCase)
        c = p.letterCase > 0 ? c.toUpper() : c.toLower();
    return ok;
}

// Lets setText tell a separator that came early from a character that is simply wrong.
bool MaskEdBox::literalAhead(int from, QChar c) const
{
    for (size_t i = from; i < m_positions.size(); ++i)
        if (m_positions[i].literal && m_positions[i].symbol == c)
            return true;
    return false;
}

int MaskEdBox::slotAtOrAfter(int pos) const
{
    for (size_t i = std::max(pos, 0); i < m_positions.size(); ++i)
        if (!m_positions[i].literal)
            return int(i);
    return -1;
}

int MaskEdBox::slotBefore(int pos) const
{
    for (int i = std::min(pos, int(m_positions.size())) - 1; i >= 0; --i)
        if (!m_positions[i].literal)
            return i;
    return -1;
}

QString MaskEdBox::shown() const
{
    QString s;
    for (size_t i = 0; i < m_positions.size(); ++i)
        s += m_positions[i].literal ? m_positions[i].symbol : m_values[i].isNull() ? m_prompt : m_values[i];
    return s;
}

void MaskEdBox::refresh(int cursor)
{
    const QString s = shown();
    // Setting equal text is skipped; the cursor is placed in either case.
    if (s != QLineEdit::text())
        QLineEdit::setText(s);
    setCursorPosition(std::clamp(cursor, 0, int(s.size())));
}

QString MaskEdBox::Text() const
{
    if (m_positions.empty())
        return QLineEdit::text();
    if (m_promptInclude)
        return shown();
    QString s;
    for (size_t i = 0; i < m_positions.size(); ++i)
        if (!m_positions[i].literal)
            s += m_values[i].isNull() ? QChar(' ') : m_values[i];
    return s;
}

QString MaskEdBox::FormattedText() const
{
    if (m_positions.empty())
        return QLineEdit::text();
    QString s;
    for (size_t i = 0; i < m_positions.size(); ++i)
        s += m_positions[i].literal ? m_positions[i].symbol : m_values[i].isNull() ? QChar(' ') : m_values[i];
    return s;
}

QString MaskEdBox::ClipText() const
{
    if (m_positions.empty())
        return QLineEdit::text();
    QString s;
    for (size_t i = 0; i < m_positions.size(); ++i)
        if (!m_positions[i].literal && !m_values[i].isNull())
            s += m_values[i];
    return s;
}

void MaskEdBox::setText(const QString &text)
{
    if (m_positions.empty()) {
        if (text != QLineEdit::text())
            QLineEdit::setText(text);
        return;
    }
    // Filled aside and copied over only after the whole walk, so a refused character does not
    // leave half an assignment behind.
    std::vector<QChar> values(m_positions.size(), QChar());
    int k = 0;
    // Walks mask and text together, with k moving only when a character is used. "12032024" passes
    // the slashes without using a character. In "1/2/2024" the first slash meets the second digit
    // slot, which stays empty until the literal takes the slash, giving "1_/2_/2024". Text beyond
    // the mask is ignored, and slots beyond the text stay empty.
    for (size_t i = 0; i < m_positions.size() && k < text.size(); ++i) {
        const Position &p = m_positions[i];
        const QChar c = text.at(k);
        if (p.literal) {
            if (c == p.symbol)
                ++k;
            continue;
        }
        QChar v = c;
        if (c == ' ' || c == m_prompt) {
            ++k;
        } else if (accepts(p, v)) {
            // A blank is stored as an empty slot, so it shows as the prompt.
            values[i] = v == ' ' ? QChar() : v;
            ++k;
        } else if (!literalAhead(int(i), c)) {
            invalidPropertyValue();
        }
    }
    m_values = values;
    refresh(0);
}

void MaskEdBox::clearRange(int from, int to)
{
    for (int i = std::max(from, 0); i < to && i < int(m_positions.size()); ++i)
        if (!m_positions[i].literal)
            m_values[i] = QChar();
}

// Puts one character at the cursor, replacing what the next slot holds rather than pushing later
// characters along. A selection is emptied first, even if the character is then refused.
void MaskEdBox::typeChar(QChar c)
{
    int pos = cursorPosition();
    if (hasSelectedText()) {
        pos = selectionStart();
        clearRange(pos, pos + int(selectedText().size()));
    }
    // Typing a literal where it stands only steps over it.
    if (pos < int(m_positions.size()) && m_positions[pos].literal && m_positions[pos].symbol == c) {
        refresh(pos + 1);
        return;
    }
    const int slot = slotAtOrAfter(pos);
    QChar v = c;
    if (slot < 0 || !accepts(m_positions[slot], v)) {
        refresh(pos);
        return;
    }
    m_values[slot] = v == ' ' ? QChar() : v;
    int next = slot + 1;
    // Skips literals after the filled slot: with "##/##/####", typing 1 2 leaves the cursor at 3,
    // past the slash.
    while (next < int(m_positions.size()) && m_positions[next].literal)
        ++next;
    refresh(next);
}

void MaskEdBox::keyPressEvent(QKeyEvent *e)
{
    if (m_positions.empty() || isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e == QKeySequence::Paste) {
        // Pasted text goes through the same checks as typing, so characters that do not fit are
        // dropped one by one.
        for (const QChar c : QGuiApplication::clipboard()->text())
            typeChar(c);
        return;
    }
    if (e == QKeySequence::Cut) {
        copy();
        const int start = selectionStart();
        clearRange(start, start + int(selectedText().size()));
        refresh(start);
        return;
    }
    // The line edit's own history knows nothing of the mask values, so both keys are swallowed.
    if (e == QKeySequence::Undo || e == QKeySequence::Redo)
        return;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        if (hasSelectedText()) {
            const int start = selectionStart();
            clearRange(start, start + int(selectedText().size()));
            refresh(start);
        } else if (e->key() == Qt::Key_Backspace) {
            // Skips literals to the left: at 3 in "12/__/____" this empties slot 1 and puts the
            // cursor there. Later characters do not move up.
            const int slot = slotBefore(cursorPosition());
            if (slot >= 0) {
                m_values[slot] = QChar();
                refresh(slot);
            }
        } else {
            // Empties the next slot to the right, while the cursor stays where it is.
            const int slot = slotAtOrAfter(cursorPosition());
            if (slot >= 0) {
                m_values[slot] = QChar();
                refresh(cursorPosition());
            }
        }
        return;
    }
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        for (const QChar c : text)
            typeChar(c);
        return;
    }
    // Cursor movement and copying are left to Qt. Some of its shortcuts also edit the text, so any
    // difference from the mask values is put back afterwards.
    QLineEdit::keyPressEvent(e);
    if (QLineEdit::text() != shown())
        refresh(cursorPosition());
}

void MaskEdBox::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        raiseClick();
}

int MaskEdBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void MaskEdBox::setSelStart(int start) { setCursorPosition(std::clamp(start, 0, int(QLineEdit::text().size()))); }

int MaskEdBox::SelLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }

void MaskEdBox::setSelLength(int length)
{
    const int start = SelStart();
    // Clipped to the end of the text: from 8 in a text of 10, a length of 5 selects 2.
    setSelection(start, std::clamp(length, 0, int(QLineEdit::text().size()) - start));
}

int MaskEdBox::MaxLength() const
{
    if (!m_positions.empty())
        return int(m_positions.size());
    // Qt's default limit is reported as 0, the same value that setMaxLength turns back into that
    // default.
    return maxLength() == kQtMaxLength ? 0 : maxLength();
}

void MaskEdBox::setMaxLength(int length) { QLineEdit::setMaxLength(length <= 0 ? kQtMaxLength : length); }

} // namespace platform::forms
