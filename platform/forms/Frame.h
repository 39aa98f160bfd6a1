#pragma once
// Containers: the frame (a captioned group box; option buttons inside it form
// one group) and the panel (a 3-D panel that may show a caption of its own).
#include "platform/forms/Control.h"

#include <QFrame>
#include <QGroupBox>

namespace platform::forms {

class Frame : public QGroupBox, public Control {
public:
    Frame(Form *form, const QString &name, const QString &caption = QString());
    ControlKind kind() const override { return ControlKind::Frame; }
    QString Caption() const { return title(); }
    void setCaption(const QString &caption) { setTitle(caption); }
};

class Panel : public QFrame, public Control {
public:
    Panel(Form *form, const QString &name, const QString &caption = QString());
    ControlKind kind() const override { return ControlKind::Panel; }
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setCaptionAlignment(Qt::Alignment alignment);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};

} // namespace platform::forms
