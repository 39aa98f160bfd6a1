#pragma once
// Shows a dialog and makes it the active window, also when it opens again
// after an unload (offscreen has no window manager to activate it).
#include "platform/forms/Form.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>

namespace terminal_teste {

inline void mostra(platform::forms::Form &form)
{
    form.Show();
    if (!form.isActiveWindow())
        QApplication::setActiveWindow(&form);
    platform::forms::processPosted();
}

} // namespace terminal_teste
