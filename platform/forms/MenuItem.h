#pragma once
// A menu item is a control of its form (Name "mnu...", Tag, Visible,
// Enabled, Checked) over a QAction; Click when the user picks it. An item
// with sub-items owns the menu they go into. The caption "-" makes a
// separator bar.
#include "platform/forms/Control.h"

#include <QAction>

class QMenu;

namespace platform::forms {

class MenuItem : public QAction, public Control {
public:
    MenuItem(Form *form, const QString &name, const QString &caption);
    ~MenuItem() override;
    ControlKind kind() const override { return ControlKind::MenuItem; }

    QString Caption() const { return text(); }
    void setCaption(const QString &caption)
    {
        setText(caption);
        setSeparator(caption == "-");
    }
    bool Checked() const { return isChecked(); }
    void setChecked(bool checked);
    bool Enabled() const override { return isEnabled(); }
    void setControlEnabled(bool enabled) override { setEnabled(enabled); }
    bool Visible() const override { return isVisible(); }
    void setControlVisible(bool visible) override { setVisible(visible); }

    // The menu of this item's sub-items, made on first use.
    QMenu *submenu();

private:
    QMenu *m_menu = nullptr;
};

} // namespace platform::forms
