/*
 * Loads pictures from disk, shows them in label-based controls, and draws shapes and lines as
 * widgets of their own. The setters of a shape store a value and request a repaint, and the
 * painting works out the outline from the stored values. A line also recomputes its geometry,
 * because its widget covers just the box around its two ends.
 */
#include "platform/forms/Graphics.h"

#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace platform::forms {

Picture LoadPicture(const QString &path)
{
    if (path.isEmpty())
        return Picture();
    // A directory fails this test too; a file that exists but does not decode as an image raises
    // error 481 further down.
    if (!QFileInfo(path).isFile())
        throw vb::Error(vb::err::FileNotFound, QStringLiteral("Arquivo não encontrado"));
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        throw vb::Error(481, QStringLiteral("Figura inválida"));
    return Picture(QPixmap::fromImage(image));
}

Image::Image(Form *form, const QString &name) : Image(form, name, ControlKind::Image) {}

// The kind is passed in so that PictureBox can share this whole class and still report its own
// kind.
Image::Image(Form *form, const QString &name, ControlKind kind) : QLabel(form), Control(this, form, name), m_kind(kind)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Image::setPicture(const ::platform::forms::Picture &picture)
{
    m_picture = picture;
    if (picture.isNull())
        clear();
    else
        setPixmap(picture.pixmap());
}

void Image::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        raiseClick();
}

void Image::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        raiseDblClick();
}

PictureBox::PictureBox(Form *form, const QString &name) : Image(form, name, ControlKind::PictureBox) {}

namespace {

Qt::BrushStyle brushOf(int fillStyle)
{
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                                            Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // The style is the index into the table, so 0 fills solid and 2 draws horizontal lines; a
    // value outside it fills nothing.
    return fillStyle >= 0 && fillStyle < 8 ? styles[fillStyle] : Qt::NoBrush;
}

void drawnOnly(QWidget *w)
{
    // Mouse events pass through to whatever lies beneath the drawing.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
}

} // namespace

Shape::Shape(Form *form, const QString &name, int shape) : QWidget(form), Control(this, form, name), m_shape(shape)
{
    drawnOnly(this);
}

void Shape::setShape(int shape)
{
    if (shape < vbShapeRectangle || shape > vbShapeRoundedSquare)
        invalidPropertyValue();
    m_shape = shape;
    update();
}

void Shape::setBorderColor(qint64 vbColor)
{
    m_borderColor = vbColor;
    update();
}

void Shape::setBorderWidth(int pixels)
{
    m_borderWidth = pixels;
    update();
}

void Shape::setFillColor(qint64 vbColor)
{
    m_fillColor = vbColor;
    update();
}

void Shape::setFillStyle(int style)
{
    if (style < 0 || style > 7)
        invalidPropertyValue();
    m_fillStyle = style;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Width 0 needs an explicit NoPen, since a QPen of width 0 still draws a one-pixel line.
    p.setPen(m_borderWidth > 0 ? QPen(colorFromVb(m_borderColor), m_borderWidth) : QPen(Qt::NoPen));
    p.setBrush(QBrush(colorFromVb(m_fillColor), brushOf(m_fillStyle)));
    // A pen is centred on the outline, so half its width would fall outside the widget. With a 100
    // x 60 widget and width 4, the inset is 2 and the outline 96 x 56; a square then takes side
    // 56, centred, starting at x 22.
    const qreal inset = m_borderWidth / 2.0;
    QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const bool square = m_shape == vbShapeSquare || m_shape == vbShapeCircle || m_shape == vbShapeRoundedSquare;
    if (square) {
        const qreal side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    switch (m_shape) {
    case vbShapeOval:
    case vbShapeCircle:
        p.drawEllipse(r);
        break;
    case vbShapeRoundedRectangle:
    case vbShapeRoundedSquare: {
        const qreal radius = std::min(r.width(), r.height()) / 6;
        p.drawRoundedRect(r, radius, radius);
        break;
    }
    default:
        p.drawRect(r);
        break;
    }
}

Line::Line(Form *form, const QString &name) : QWidget(form), Control(this, form, name)
{
    drawnOnly(this);
}

void Line::setPoints(int x1, int y1, int x2, int y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    // Room for the pen's thickness around the ends, at least one pixel. Ends at pixels (10,20) and
    // (50,20) with width 1 give a box from (9,19) to (51,21).
    const int pad = std::max(1, m_borderWidth);
    const QRect box =
        QRect(QPoint(x1 / TwipsPerPixel, y1 / TwipsPerPixel), QPoint(x2 / TwipsPerPixel, y2 / TwipsPerPixel))
            .normalized()
            .adjusted(-pad, -pad, pad, pad);
    setGeometry(box);
    update();
}

void Line::setBorderColor(qint64 vbColor)
{
    m_borderColor = vbColor;
    update();
}

void Line::setBorderWidth(int pixels)
{
    m_borderWidth = pixels;
    // The box's padding depends on the width, so it is computed again from the stored ends.
    setPoints(m_x1, m_y1, m_x2, m_y2);
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(colorFromVb(m_borderColor), m_borderWidth));
    // The ends are stored in the form's coordinates while the painter counts from the widget's
    // corner. With the corner at (9,19), the end (10,20) is drawn at (1,1).
    const QPoint origin = geometry().topLeft();
    p.drawLine(QPoint(m_x1 / TwipsPerPixel, m_y1 / TwipsPerPixel) - origin,
               QPoint(m_x2 / TwipsPerPixel, m_y2 / TwipsPerPixel) - origin);
}

} // namespace platform::forms
