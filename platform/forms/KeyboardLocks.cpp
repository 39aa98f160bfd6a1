/*
 * Reads the lock indicators, asking an installed source first and the X server only when there is
 * none. Without a source and without an X11 display both locks read as off.
 */
#include "platform/forms/KeyboardLocks.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>

namespace platform::forms {

namespace {

// The function-local static is built on first use, so a source can be set during static
// initialisation too.
std::function<KeyboardLocks()> &source()
{
    static std::function<KeyboardLocks()> s;
    return s;
}

bool indicator(Display *display, const char *name)
{
    Bool on = False;
    const Atom atom = XInternAtom(display, name, False);
    // The indicator's state counts only when the call succeeds; a keyboard without that indicator
    // reads as off.
    return atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
}

} // namespace

KeyboardLocks keyboardLocks()
{
    if (source())
        return source()();
    KeyboardLocks locks;
    auto *app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (Display *display = app ? app->display() : nullptr) {
        locks.numLock = indicator(display, "Num Lock");
        locks.capsLock = indicator(display, "Caps Lock");
    }
    return locks;
}

void setKeyboardLocksSource(std::function<KeyboardLocks()> s)
{
    source() = std::move(s);
}

} // namespace platform::forms
