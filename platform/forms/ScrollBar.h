#pragma once
// Scroll bars. Min is at the top (left) end and Max at the bottom (right),
// and Min may exceed Max: the top arrow then moves the value up towards Min
// (a date spinner of Min 1 and Max -1 steps +1 on its top arrow). Change
// when Value changes, by the user (at the end of a drag) or by code; Scroll
// while the thumb is dragged. A value set at design (0 by default) stays
// whatever order Min and Max are set in, when it lies between them.
#include "platform/forms/Control.h"

#include <QScrollBar>

namespace platform::forms {

class ScrollBar : public QScrollBar, public Control {
public:
    ScrollBar(Form *form, const QString &name, Qt::Orientation orientation);
    ControlKind kind() const override { return ControlKind::ScrollBar; }

    int Value() const { return m_reversed ? -value() : value(); }
    // Outside Min..Max: error 380.
    void setValue(int value);
    int Min() const { return m_min; }
    void setMin(int min);
    int Max() const { return m_max; }
    void setMax(int max);
    int SmallChange() const { return singleStep(); }
    void setSmallChange(int step) { setSingleStep(step); }
    int LargeChange() const { return pageStep(); }
    void setLargeChange(int step) { setPageStep(step); }

    void onScroll(std::function<void()> handler) { m_scroll = std::move(handler); }

private:
    void applyRange();
    std::function<void()> m_scroll;
    int m_min = 0;
    int m_max = 32767;
    // Min above Max: Qt's range holds the values negated, so that Qt's top
    // end (its minimum) is Min.
    bool m_reversed = false;
    int m_designValue = 0;
};

class VScrollBar : public ScrollBar {
public:
    VScrollBar(Form *form, const QString &name) : ScrollBar(form, name, Qt::Vertical) {}
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar(Form *form, const QString &name) : ScrollBar(form, name, Qt::Horizontal) {}
};

} // namespace platform::forms
