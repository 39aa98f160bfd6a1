#pragma once
// Scroll bars. Min may exceed Max (the top end is then the larger value).
// Change when Value changes, by the user (at the end of a drag) or by code;
// Scroll while the thumb is dragged.
#include "platform/forms/Control.h"

#include <QScrollBar>

namespace platform::forms {

class ScrollBar : public QScrollBar, public Control {
public:
    ScrollBar(Form *form, const QString &name, Qt::Orientation orientation);
    ControlKind kind() const override { return ControlKind::ScrollBar; }

    int Value() const { return value(); }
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
