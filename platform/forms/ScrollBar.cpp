#include "platform/forms/ScrollBar.h"

#include "platform/forms/Form.h"

namespace platform::forms {

ScrollBar::ScrollBar(Form *form, const QString &name, Qt::Orientation orientation)
    : QScrollBar(orientation, form), Control(this, form, name)
{
    setTracking(false);
    setSingleStep(1);
    setPageStep(1);
    applyRange();
    connect(this, &QAbstractSlider::valueChanged, this, [this] { raiseChange(); });
    connect(this, &QAbstractSlider::sliderMoved, this, [this] {
        if (eventsOn())
            callHandler(m_scroll);
    });
}

void ScrollBar::applyRange()
{
    // Qt's minimum is always the smaller end; a reversed bar is drawn inverted.
    setInvertedAppearance(m_min > m_max);
    setInvertedControls(m_min > m_max);
    setRange(std::min(m_min, m_max), std::max(m_min, m_max));
}

void ScrollBar::setMin(int min)
{
    m_min = min;
    applyRange();
}

void ScrollBar::setMax(int max)
{
    m_max = max;
    applyRange();
}

void ScrollBar::setValue(int value)
{
    if (value < minimum() || value > maximum())
        invalidPropertyValue();
    QScrollBar::setValue(value);
}

} // namespace platform::forms
