#include "platform/forms/TabControl.h"

#include "platform/forms/Form.h"

namespace platform::forms {

TabControl::TabControl(Form *form, const QString &name) : QTabWidget(form), Control(this, form, name)
{
    // More tabs than the window's width holds scroll in their bar (arrows at
    // its end) rather than widening the window past the screen.
    setUsesScrollButtons(true);
    connect(this, &QTabWidget::currentChanged, this, [this](int now) {
        const int previous = m_previous;
        m_previous = now;
        if (m_quiet || !eventsOn() || !m_click)
            return;
        callHandler([&] { m_click(previous); });
    });
}

QWidget *TabControl::addTab(const QString &caption)
{
    auto *page = new QWidget;
    const bool first = count() == 0;
    m_quiet = true;
    QTabWidget::addTab(page, caption);
    m_quiet = false;
    if (first)
        m_previous = 0;
    return page;
}

void TabControl::setTab(int tab)
{
    if (tab < 0 || tab >= count())
        invalidPropertyValue();
    setCurrentIndex(tab);
}

void TabControl::showPageQuietly(QWidget *page)
{
    m_quiet = true;
    setCurrentWidget(page);
    m_quiet = false;
}

} // namespace platform::forms
