#include "platform/forms/TextBox.h"

#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>

namespace platform::forms {

int widthToShow(const QLineEdit *box, const QString &value)
{
    // What the style leaves of a wide box for its contents tells its frame.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = QRect(0, 0, 1000, std::max(box->height(), 1));
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.state |= QStyle::State_Sunken;
    const int contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width();
    const QMargins margins = box->textMargins();
    // QLineEdit keeps 2 pixels each side of its text, and 1 for the cursor.
    constexpr int lineEditMargins = 2 * 2 + 1;
    return QFontMetrics(box->font()).horizontalAdvance(value) + lineEditMargins + margins.left() + margins.right() +
           (1000 - contents);
}

void fitWidest(QLineEdit *box, const QString &widest)
{
    box->setMinimumWidth(widest.isEmpty() ? 0 : widthToShow(box, widest));
}

namespace {
constexpr int QtMaxLength = 32767;

// A key that would put a character into the box.
bool typesText(const QKeyEvent *e)
{
    if (e->text().isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = e->text().at(0);
    return c.isPrint() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}
} // namespace

QString tooManyCharacters() { return QStringLiteral("Numero de caracteres digitado excede o permitido!"); }

QString limitNotice(int maxLength)
{
    return tooManyCharacters() + QChar(13) +
           QStringLiteral("Este campo aceita até %1 caracteres.").arg(maxLength);
}

void LimitNotice::onKey(const QKeyEvent *e, bool readOnly, qsizetype kept, int maxLength)
{
    if (m_said || readOnly || maxLength <= 0 || kept < maxLength || !typesText(e))
        return;
    m_said = true;
    MsgBox(limitNotice(maxLength), vbExclamation + vbOKOnly);
}

void LimitNotice::onFocusOut(const QFocusEvent *e)
{
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        m_said = false;
}

TextBox::TextBox(Form *form, const QString &name) : QLineEdit(form), Control(this, form, name)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Typed into (a key filter writes the box itself): a click places the caret.
        if (hasFocus())
            m_clickSelects = false;
        raiseChange();
    });
}

void TextBox::setText(const QString &text)
{
    if (text != QLineEdit::text())
        QLineEdit::setText(text);
}

int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::setSelStart(int start) { setCursorPosition(std::clamp(start, 0, int(text().size()))); }

int TextBox::SelLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    setSelection(start, std::clamp(length, 0, int(text().size()) - start));
}

int TextBox::MaxLength() const
{
    if (m_typedMax > 0)
        return m_typedMax;
    return maxLength() == QtMaxLength ? 0 : maxLength();
}

void TextBox::setMaxLength(int length)
{
    m_typedMax = 0;
    QLineEdit::setMaxLength(length <= 0 ? QtMaxLength : length);
}

void TextBox::setTypedMaxLength(int length)
{
    QLineEdit::setMaxLength(QtMaxLength);
    m_typedMax = std::max(length, 0);
}

void TextBox::keyPressEvent(QKeyEvent *e)
{
    // Enter is no text in a single line.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
        const qsizetype kept = text().size() - selectedText().size();
        m_limit.onKey(e, isReadOnly(), kept, MaxLength());
        // A typed maximum is this box's own to keep: Qt's is off.
        if (m_typedMax > 0 && !isReadOnly() && kept >= m_typedMax && typesText(e))
            return;
    }
    // A key (a caret moved, a text typed) ends the entry: a click places the caret.
    m_clickSelects = false;
    // The whole text selected, "select to the start (end)" keeps it whole:
    // Qt would shrink it to nothing from the far end, and the typing that
    // follows would find the box full.
    const int whole = int(text().size());
    if (m_selectsOnEntry && whole > 0 && selectedText().size() == whole) {
        if (e->matches(QKeySequence::SelectStartOfLine) || e->matches(QKeySequence::SelectStartOfBlock)) {
            setSelection(whole, -whole);
            return;
        }
        if (e->matches(QKeySequence::SelectEndOfLine) || e->matches(QKeySequence::SelectEndOfBlock)) {
            setSelection(0, whole);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TextBox::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (!m_selectsOnEntry)
        return;
    const Qt::FocusReason reason = e->reason();
    // Back from a box, a menu or another window the box is as it was left.
    const bool back = m_leftForWindow;
    m_leftForWindow = false;
    if (back && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason))
        return;
    // Entered by a key or by code (the window opening on it), the whole text
    // is selected at once (Tab and Backtab select it in Qt already). The
    // first click afterwards selects it too, once released, unless it drags
    // out a selection of its own: entered by that click, or clicked first
    // thing in a window that opened with the focus in the box.
    if (reason != Qt::MouseFocusReason && !hasSelectedText())
        selectAll();
    m_clickSelects = true;
}

void TextBox::focusOutEvent(QFocusEvent *e)
{
    m_leftForWindow = e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
    if (!m_leftForWindow)
        m_clickSelects = false;
    m_limit.onFocusOut(e);
    QLineEdit::focusOutEvent(e);
}

void TextBox::setPasswordChar(const QString &passwordChar)
{
    setEchoMode(passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setWidestValue(const QString &value)
{
    m_widest = value;
    fitWidest(this, m_widest);
}

void TextBox::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange && !m_widest.isEmpty())
        fitWidest(this, m_widest);
}

void TextBox::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (m_clickSelects && e->button() == Qt::LeftButton) {
        m_clickSelects = false;
        if (!hasSelectedText())
            selectAll();
    }
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        raiseClick();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        raiseDblClick();
}

MultiLineTextBox::MultiLineTextBox(Form *form, const QString &name) : QPlainTextEdit(form), Control(this, form, name)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { raiseChange(); });
}

QString MultiLineTextBox::Text() const
{
    QString s = toPlainText();
    s.replace('\n', QStringLiteral("\r\n"));
    return s;
}

void MultiLineTextBox::setText(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    if (plain != toPlainText())
        setPlainText(plain);
}

// Plain positions count a line end once; the system's count it twice.
int MultiLineTextBox::toPlain(int vbPosition) const
{
    const QString plain = toPlainText();
    int vb = 0;
    int i = 0;
    for (; i < plain.size() && vb < vbPosition; ++i)
        vb += plain.at(i) == '\n' ? 2 : 1;
    return i;
}

int MultiLineTextBox::SelStart() const
{
    const int pos = textCursor().selectionStart();
    return pos + int(toPlainText().left(pos).count('\n'));
}

void MultiLineTextBox::setSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(toPlain(start));
    setTextCursor(c);
}

int MultiLineTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    const QString sel = toPlainText().mid(c.selectionStart(), c.selectionEnd() - c.selectionStart());
    return int(sel.size() + sel.count('\n'));
}

void MultiLineTextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = toPlain(SelStart() + length);
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *e)
{
    const bool types = !e->text().isEmpty() && (e->text().at(0).isPrint() || e->key() == Qt::Key_Return);
    if (m_maxLength > 0 && types && !isReadOnly() && Text().size() - SelLength() >= m_maxLength) {
        m_limit.onKey(e, isReadOnly(), Text().size() - SelLength(), m_maxLength);
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void MultiLineTextBox::focusOutEvent(QFocusEvent *e)
{
    m_limit.onFocusOut(e);
    QPlainTextEdit::focusOutEvent(e);
}

void MultiLineTextBox::mouseReleaseEvent(QMouseEvent *e)
{
    QPlainTextEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        raiseClick();
}

void MultiLineTextBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        raiseDblClick();
}

} // namespace platform::forms
