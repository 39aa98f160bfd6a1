/*
 * Builds a captioned group box and a raised panel that paints its own caption and turns a
 * left-button release into a click.
 */
#include "platform/forms/Frame.h"

#include "platform/forms/Form.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform::forms {

Frame::Frame(Form *form, const QString &name, const QString &caption)
    : QGroupBox(caption, form), Control(this, form, name)
{
}

Panel::Panel(Form *form, const QString &name, const QString &caption)
    : QFrame(form), Control(this, form, name), m_caption(caption)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void Panel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void Panel::setCaptionAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void Panel::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    // The caption keeps 2 pixels free at either side, and the added flag centres it vertically
    // when the alignment names only a horizontal side.
    p.drawText(contentsRect().adjusted(2, 0, -2, 0), int(m_alignment | Qt::AlignVCenter), m_caption);
}

void Panel::mouseReleaseEvent(QMouseEvent *e)
{
    QFrame::mouseReleaseEvent(e);
    // Letting go with the pointer outside the panel raises no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        raiseClick();
}

} // namespace platform::forms
