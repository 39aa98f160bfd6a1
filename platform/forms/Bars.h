#pragma once
// Toolbar, StatusBar and ProgressBar.
#include "platform/forms/Control.h"

#include <QAction>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <vector>

class QLabel;

namespace platform::forms {

constexpr int tbrDefault = 0;
constexpr int tbrCheck = 1;
constexpr int tbrSeparator = 3;

// One button of a Toolbar: Index from 1 in the toolbar's order (separators
// count), Key, Caption, ToolTipText, Visible, Enabled, Value (check style).
class ToolbarButton : public QAction {
public:
    ToolbarButton(QObject *parent, int index, const QString &key, const QString &caption, int style);
    int Index() const { return m_index; }
    QString Key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString &text) { setToolTip(text); }
    QString Tag() const;
    void setTag(const QString &tag);
    int Style() const { return m_style; }
    bool Visible() const { return isVisible(); }
    void setVisible(bool visible) { QAction::setVisible(visible); }
    // The name the controls use, for form code.
    void setControlVisible(bool visible) { QAction::setVisible(visible); }
    bool Enabled() const { return isEnabled(); }
    // tbrCheck buttons: 1 pressed, 0 not.
    int Value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }

private:
    int m_index;
    QString m_key;
    int m_style;
};

// ButtonClick(Button) when the user clicks an enabled button.
class Toolbar : public QToolBar, public Control {
public:
    Toolbar(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::Toolbar; }

    // Buttons.Add: the new button goes last.
    ToolbarButton *addButton(const QString &key, const QString &caption = QString(), int style = tbrDefault,
                             const QPixmap &image = QPixmap());
    // Buttons(i) from 1, or by Key; error 35600 when there is none.
    ToolbarButton *Buttons(int index) const;
    ToolbarButton *Buttons(const QString &key) const;
    int ButtonCount() const { return int(m_buttons.size()); }

    void onButtonClick(std::function<void(ToolbarButton &Button)> handler) { m_buttonClick = std::move(handler); }

private:
    std::vector<ToolbarButton *> m_buttons;
    std::function<void(ToolbarButton &)> m_buttonClick;
};

// Panel styles: text, or a keyboard lock's state ("CAPS", "NUM"; dark when
// the lock is on, greyed when off).
constexpr int sbrText = 0;
constexpr int sbrCaps = 1;
constexpr int sbrNum = 2;

// One panel of a StatusBar, Index from 1.
class StatusPanel {
public:
    explicit StatusPanel(QLabel *label) : m_label(label) {}
    QString Text() const;
    void setText(const QString &text);
    // Width in twips.
    int Width() const;
    void setWidth(int twips);
    int Style() const { return m_style; }
    void setStyle(int style);
    // False while a lock panel's lock is off.
    bool Enabled() const;

private:
    friend class StatusBar;
    void showLocks();
    QLabel *m_label;
    int m_style = sbrText;
};

class StatusBar : public QStatusBar, public Control {
public:
    StatusBar(Form *form, const QString &name);
    ~StatusBar() override;
    ControlKind kind() const override { return ControlKind::StatusBar; }

    StatusPanel *addPanel(const QString &text = QString(), int widthTwips = -1);
    // Panels(i) from 1; error 35600 when there is none.
    StatusPanel *Panels(int index) const;
    int PanelCount() const { return int(m_panels.size()); }
    // Simple style: one text across the bar.
    QString SimpleText() const { return currentMessage(); }
    void setSimpleText(const QString &text) { showMessage(text); }
    // The lock panels read the keyboard again: when a lock key is pressed in
    // the program and when its window becomes the active one.
    void showLocks();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class StatusPanel;
    void watchLocks();
    std::vector<StatusPanel *> m_panels;
    bool m_watching = false;
};

// Min, Max and Value; a Value outside Min..Max raises error 380.
class ProgressBar : public QProgressBar, public Control {
public:
    ProgressBar(Form *form, const QString &name);
    ControlKind kind() const override { return ControlKind::ProgressBar; }
    int Min() const { return minimum(); }
    void setMin(int min) { setMinimum(min); }
    int Max() const { return maximum(); }
    void setMax(int max) { setMaximum(max); }
    int Value() const { return value() < minimum() ? minimum() : value(); }
    void setValue(int value);
};

} // namespace platform::forms
