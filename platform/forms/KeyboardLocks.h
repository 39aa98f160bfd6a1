#pragma once
// The keyboard's lock states (Num Lock, Caps Lock) as its indicators show
// them. On X11 they come from the X server's keyboard extension, through the
// display Qt holds; elsewhere (the offscreen platform of the tests) from the
// source a test sets, else both off.
#include <functional>

namespace platform::forms {

struct KeyboardLocks {
    bool numLock = false;
    bool capsLock = false;
};

KeyboardLocks keyboardLocks();
// Replaces the X server's reading (an empty source gives it back).
void setKeyboardLocksSource(std::function<KeyboardLocks()> source);

} // namespace platform::forms
