/*
 * Ties Qt's push buttons, radio buttons and check boxes to the Click event of Control, by
 * connecting one Qt signal per control to raiseClick. The Value setters work on Qt's own state, so
 * a change by code and one by the user reach the handler through the same signal. Default and
 * Cancel are flags on the command buttons themselves; the form's control list is walked to keep
 * them single and to find their holder.
 */
#include "platform/forms/Buttons.h"

#include "platform/forms/Form.h"

namespace platform::forms {

CommandButton::CommandButton(Form *form, const QString &name, const QString &caption)
    : QPushButton(caption, form), Control(this, form, name)
{
    setAutoDefault(false);
    QPushButton::setDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { raiseClick(); });
}

void CommandButton::setPicture(const QPixmap &picture)
{
    setIcon(QIcon(picture));
    setIconSize(picture.size());
}

void CommandButton::setDefault(bool on)
{
    // The others lose the flag before this button takes it: with A as default, B.setDefault(true)
    // clears A, then marks B. Turning it off touches no other button.
    if (on)
        claim(Role::Default);
    m_default = on;
}

void CommandButton::setCancel(bool on)
{
    if (on)
        claim(Role::Cancel);
    m_cancel = on;
}

void CommandButton::claim(Role role)
{
    if (!form())
        return;
    for (Control *c : form()->Controls())
        if (auto *b = dynamic_cast<CommandButton *>(c); b && b != this)
            (role == Role::Default ? b->m_default : b->m_cancel) = false;
}

CommandButton *CommandButton::defaultOf(Form *form, Role role)
{
    for (Control *c : form->Controls()) {
        auto *b = dynamic_cast<CommandButton *>(c);
        // The first holder ends the search even when disabled or hidden, for claim leaves no
        // second one to try.
        if (b && (role == Role::Default ? b->m_default : b->m_cancel))
            return b->isEnabled() && b->isVisible() ? b : nullptr;
    }
    return nullptr;
}

void CommandButton::setValue(bool value)
{
    // Qt's click does nothing on a disabled button, so no Click comes then.
    if (value)
        click();
}

OptionButton::OptionButton(Form *form, const QString &name, const QString &caption)
    : OptionButton(form, name, caption, ControlKind::OptionButton)
{
}

OptionButton::OptionButton(Form *form, const QString &name, const QString &caption, ControlKind kind)
    : QRadioButton(caption, form), Control(this, form, name), m_kind(kind)
{
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // toggled also fires on the option that loses the selection; this test drops that one.
        if (on)
            raiseClick();
    });
}

void OptionButton::setValue(bool value)
{
    if (value || !isChecked()) {
        setChecked(value);
        return;
    }
    // Qt keeps one option of a group selected; the system may clear them all.
    setAutoExclusive(false);
    setChecked(false);
    // Back on, or this option would no longer give way when another is selected.
    setAutoExclusive(true);
}

OptionButton3D::OptionButton3D(Form *form, const QString &name, const QString &caption)
    : OptionButton(form, name, caption, ControlKind::OptionButton3D)
{
}

CheckBox::CheckBox(Form *form, const QString &name, const QString &caption)
    : QCheckBox(caption, form), Control(this, form, name)
{
    setTristate(true);
    connect(this, &QCheckBox::stateChanged, this, [this](int) { raiseClick(); });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int value)
{
    // Refused before the state is touched, so a value such as 3 raises no Click.
    if (value < 0 || value > 2)
        invalidPropertyValue();
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::nextCheckState()
{
    // Grayed is set only by code; a click goes to checked or back to unchecked.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

CheckBox3D::CheckBox3D(Form *form, const QString &name, const QString &caption)
    : QCheckBox(caption, form), Control(this, form, name)
{
    connect(this, &QAbstractButton::toggled, this, [this](bool) { raiseClick(); });
}

} // namespace platform::forms
