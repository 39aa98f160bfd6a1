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
    // Qt's minimum is its top (left) end and its arrows step towards their
    // end: a reversed bar holds its values negated, Min on top.
    const int value = Value();
    const bool designing = form() && form()->isDesigning();
    m_reversed = m_min > m_max;
    setRange(m_reversed ? -m_min : m_min, m_reversed ? -m_max : m_max);
    // The value the design gave, once Min and Max both hold it (setting Min 1
    // before Max -1 passes through a range without 0); else the value as
    // it was, or the end Qt keeps.
    const int keep = designing ? m_designValue : value;
    if (keep >= std::min(m_min, m_max) && keep <= std::max(m_min, m_max))
        QScrollBar::setValue(m_reversed ? -keep : keep);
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
    if (value < std::min(m_min, m_max) || value > std::max(m_min, m_max))
        invalidPropertyValue();
    if (form() && form()->isDesigning())
        m_designValue = value;
    QScrollBar::setValue(m_reversed ? -value : value);
}

} // namespace platform::forms
