#pragma once
// Key sending and yielding, as the system's code calls them.
#include <QString>

namespace platform::forms {

// Posts keys to the focused control of the active window: they arrive after
// the running handler returns and pass KeyPreview, KeyPress and Validate
// like typed keys; they are dropped when another window became active.
// Accepts "{TAB}", "{ENTER}" or "~", "{ESC}", "{BS}", "{DEL}", arrows and
// "{F1}".."{F12}", "+" "^" "%" for Shift, Ctrl and Alt, and plain characters.
void SendKeys(const QString &keys);

// Lets pending events run (only where the system yields on purpose).
void DoEvents();

} // namespace platform::forms
