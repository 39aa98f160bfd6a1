/*
 * Backs a form's menu item with a QAction: triggering it raises Click, and its submenu is built on
 * first request.
 */
#include "platform/forms/MenuItem.h"

#include "platform/forms/Form.h"

#include <QMenu>

namespace platform::forms {

MenuItem::MenuItem(Form *form, const QString &name, const QString &caption)
    : QAction(caption, form), Control(this, form, name)
{
    setSeparator(caption == "-");
    connect(this, &QAction::triggered, this, [this] { raiseClick(); });
}

// setMenu() takes no ownership and the menu has no parent, so it is deleted here.
MenuItem::~MenuItem() { delete m_menu; }

void MenuItem::setChecked(bool checked)
{
    // A QAction shows its check mark only while checkable.
    setCheckable(true);
    QAction::setChecked(checked);
}

QMenu *MenuItem::submenu()
{
    if (!m_menu) {
        m_menu = new QMenu(text());
        setMenu(m_menu);
    }
    return m_menu;
}

} // namespace platform::forms
