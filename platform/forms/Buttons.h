#pragma once
// Command buttons, option buttons and check boxes (plain and 3-D kinds).
#include "platform/forms/Control.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace platform::forms {

// Click on a mouse click, on Enter or Space while focused, and on Value = True.
// Default: Enter anywhere else on the form clicks it (unless a button has the
// focus); Cancel: Esc anywhere on the form clicks it. One of each per form;
// without them Enter and Esc press nothing.
class CommandButton : public QPushButton, public Control {
public:
    CommandButton(Form *form, const QString &name, const QString &caption = QString());
    // Qt's own default-button machinery stays off: these are the form's.
    bool Default() const { return m_default; }
    void setDefault(bool on);
    bool Cancel() const { return m_cancel; }
    void setCancel(bool on);
    enum class Role { Default, Cancel };
    // The form's enabled, visible button of that role, or nullptr.
    static CommandButton *defaultOf(Form *form, Role role);
    ControlKind kind() const override { return ControlKind::CommandButton; }
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    void setPicture(const QPixmap &picture);
    bool Value() const { return false; }
    void setValue(bool value);

private:
    void claim(Role role);
    bool m_default = false;
    bool m_cancel = false;
};

// Option buttons are exclusive among those of one container. Click when the
// option becomes selected, by the user or by Value = True.
class OptionButton : public QRadioButton, public Control {
public:
    OptionButton(Form *form, const QString &name, const QString &caption = QString());
    ControlKind kind() const override { return m_kind; }
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    bool Value() const { return isChecked(); }
    // False clears the option even when it is the group's selected one.
    void setValue(bool value);

protected:
    OptionButton(Form *form, const QString &name, const QString &caption, ControlKind kind);

private:
    ControlKind m_kind;
};

class OptionButton3D : public OptionButton {
public:
    OptionButton3D(Form *form, const QString &name, const QString &caption = QString());
};

// Value 0 unchecked, 1 checked, 2 grayed; the user toggles between 0 and 1.
// Click whenever Value changes, by the user or by code.
class CheckBox : public QCheckBox, public Control {
public:
    CheckBox(Form *form, const QString &name, const QString &caption = QString());
    ControlKind kind() const override { return ControlKind::CheckBox; }
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    int Value() const;
    void setValue(int value);

protected:
    void nextCheckState() override;
};

// Value True/False; Click whenever it changes.
class CheckBox3D : public QCheckBox, public Control {
public:
    CheckBox3D(Form *form, const QString &name, const QString &caption = QString());
    ControlKind kind() const override { return ControlKind::CheckBox3D; }
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    bool Value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }
};

} // namespace platform::forms
