#include "platform/forms/Timer.h"

#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"

namespace platform::forms {

Timer::Timer(Form *form, const QString &name, int interval) : QTimer(form), Control(this, form, name)
{
    connect(this, &QTimer::timeout, this, [this] {
        // Not while a notice waits for the database: a handler would meet it.
        if (eventsOn() && !noticeShowing())
            callHandler(m_timer);
    });
    setInterval(interval);
}

void Timer::setInterval(int milliseconds)
{
    m_interval = std::max(0, milliseconds);
    update();
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

void Timer::update()
{
    if (m_enabled && m_interval > 0)
        start(m_interval);   // VB restarts the count on each change
    else
        stop();
}

} // namespace platform::forms
