#pragma once
// The tab control: pages made with addTab, Tab the page up (0-based),
// Click(PreviousTab) whenever Tab changes, by the user or by code. Controls on
// a page not shown still count as Visible; SetFocus on one brings its page
// up without Click.
#include "platform/forms/Control.h"

#include <QTabWidget>

namespace platform::forms {

class TabControl : public QTabWidget, public Control {
public:
    TabControl(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::TabControl; }

    // A new page with its caption; lay the page's controls out in it.
    QWidget *addTab(const QString &caption);
    int Tabs() const { return count(); }
    int Tab() const { return currentIndex(); }
    void setTab(int tab);
    QString TabCaption(int tab) const { return tabText(tab); }
    void setTabCaption(int tab, const QString &caption) { setTabText(tab, caption); }
    bool TabVisible(int tab) const { return isTabVisible(tab); }
    void setTabVisible(int tab, bool visible) { QTabWidget::setTabVisible(tab, visible); }
    bool TabEnabled(int tab) const { return isTabEnabled(tab); }
    void setTabEnabled(int tab, bool enabled) { QTabWidget::setTabEnabled(tab, enabled); }

    void onClick(std::function<void(int PreviousTab)> handler) { m_click = std::move(handler); }
    void showPageQuietly(QWidget *page);

private:
    std::function<void(int)> m_click;
    int m_previous = -1;
    bool m_quiet = false;
};

} // namespace platform::forms
