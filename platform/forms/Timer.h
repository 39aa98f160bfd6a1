#pragma once
// Timer: ticks every Interval milliseconds while Enabled; Interval 0 stops
// it. Enabled from the start, so a timer given an Interval when its form
// builds its controls runs from Load. Ticks come only from the event loop
// (modal boxes included); Qt never re-enters a running Timer handler.
#include "platform/forms/Control.h"

#include <QTimer>

namespace platform::forms {

class Timer : public QTimer, public Control {
public:
    Timer(Form *form, const QString &name, int interval = 0);
    ControlKind kind() const override { return ControlKind::Timer; }

    int Interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool Enabled() const override { return m_enabled; }
    void setControlEnabled(bool enabled) override { setEnabled(enabled); }
    void setEnabled(bool enabled);

    void onTimer(std::function<void()> handler) { m_timer = std::move(handler); }

private:
    void update();
    std::function<void()> m_timer;
    int m_interval = 0;
    bool m_enabled = true;
};

} // namespace platform::forms
