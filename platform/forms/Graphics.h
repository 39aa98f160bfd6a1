#pragma once
// Image and PictureBox (a picture, stretched or at its own size), and the
// drawn Line and Shape, which take no focus and no clicks.
#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

#include <QLabel>

namespace platform::forms {

// LoadPicture(path): the picture in the file; "" gives the empty picture,
// which clears a control's Picture. Error 53 when the file is missing, 481
// when it holds no picture.
Picture LoadPicture(const QString &path = QString());

class Image : public QLabel, public Control {
public:
    Image(Form *form, const QString &name);
    ControlKind kind() const override { return m_kind; }
    ::platform::forms::Picture Picture() const { return m_picture; }
    void setPicture(const ::platform::forms::Picture &picture);
    // Stretch: the picture fills the control; otherwise the control keeps
    // its size and shows the picture from its top-left corner.
    bool Stretch() const { return hasScaledContents(); }
    void setStretch(bool on) { setScaledContents(on); }

protected:
    Image(Form *form, const QString &name, ControlKind kind);
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    ControlKind m_kind;
    ::platform::forms::Picture m_picture;
};

// A PictureBox also holds other controls; its picture is never stretched
// unless asked.
class PictureBox : public Image {
public:
    PictureBox(Form *form, const QString &name);
};

// FillStyle
constexpr int vbFSSolid = 0;
constexpr int vbFSTransparent = 1;
// Shape
constexpr int vbShapeRectangle = 0;
constexpr int vbShapeSquare = 1;
constexpr int vbShapeOval = 2;
constexpr int vbShapeCircle = 3;
constexpr int vbShapeRoundedRectangle = 4;
constexpr int vbShapeRoundedSquare = 5;

class Shape : public QWidget, public Control {
public:
    Shape(Form *form, const QString &name, int shape = vbShapeRectangle);
    ControlKind kind() const override { return ControlKind::Shape; }

    int ShapeKind() const { return m_shape; }
    void setShape(int shape);
    qint64 BorderColor() const { return m_borderColor; }
    void setBorderColor(qint64 vbColor);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int pixels);
    qint64 FillColor() const { return m_fillColor; }
    void setFillColor(qint64 vbColor);
    // 0 solid, 1 transparent, 2-7 hatched.
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int m_shape;
    qint64 m_borderColor = 0;
    int m_borderWidth = 1;
    qint64 m_fillColor = 0;
    int m_fillStyle = vbFSTransparent;
};

// A line between two points of its container, in twips.
class Line : public QWidget, public Control {
public:
    Line(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::Line; }

    void setPoints(int x1, int y1, int x2, int y2);
    int X1() const { return m_x1; }
    int Y1() const { return m_y1; }
    int X2() const { return m_x2; }
    int Y2() const { return m_y2; }
    qint64 BorderColor() const { return m_borderColor; }
    void setBorderColor(qint64 vbColor);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int pixels);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    qint64 m_borderColor = 0;
    int m_borderWidth = 1;
};

} // namespace platform::forms
