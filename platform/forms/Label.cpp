/*
 * Shows a caption with its access-key marks removed while keeping the caption as assigned, so that
 * reading it back returns the marks too. Mouse events go to QLabel first and are then raised as
 * Click or DblClick.
 */
#include "platform/forms/Label.h"

#include "platform/forms/Form.h"

#include <QMouseEvent>

namespace platform::forms {

namespace {

// "&Save && exit" becomes "Save & exit": each mark is skipped and the character after it copied as
// it stands. A mark at the very end is kept.
QString withoutAccessKeys(const QString &caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == '&' && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out;
}

} // namespace

Label::Label(Form *form, const QString &name, const QString &caption) : QLabel(form), Control(this, form, name)
{
    setTextFormat(Qt::PlainText);
    // Set directly rather than through setCaption, so construction raises no Change.
    m_caption = caption;
    setText(withoutAccessKeys(caption));
}

void Label::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    setText(withoutAccessKeys(caption));
    raiseChange();
}

void Label::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        raiseClick();
}

void Label::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        raiseDblClick();
}

} // namespace platform::forms
