#pragma once
// Label: a caption the system also uses as an output field; Change fires when
// code assigns a different Caption. "&" marks an access key, "&&" shows "&".
#include "platform/forms/Control.h"

#include <QLabel>

namespace platform::forms {

class Label : public QLabel, public Control {
public:
    Label(Form *form, const QString &name, const QString &caption = QString());
    ControlKind kind() const override { return ControlKind::Label; }
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QString m_caption;
};

} // namespace platform::forms
