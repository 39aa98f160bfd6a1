#pragma once
// Which window stands in front of which. A form opened from another (its
// opener) comes in front of it and takes the focus; while it is open, the
// opener's code may move the opener's focus without bringing the opener back
// over it; when it closes, the opener comes back in front with its focus.
//
// - A top-level form opened from another top-level form is owned by it (the
//   window manager keeps it in front of its owner); one opened while the MDI
//   main window is still starting up is owned by the main window, so that it
//   stays in front once the main window shows.
// - An MDI child opened from a top-level form (a lookup of the sales screen)
//   is shown as a window of its own owned by that form, not inside the main
//   window behind it.
// - Boxes and dialogs are owned by the window in front when they open.
class QWidget;

namespace platform::forms {

class Form;

// The window the user works in: the active window, else the window of the
// form activated last, else the MDI main window while it is shown.
QWidget *frontWindow();

// Makes window (a top-level widget about to show) owned by owner's window, or
// by nobody when owner is nullptr.
void setOwner(QWidget *window, QWidget *owner);

namespace stacking {

// The form that opens `form` now: the form in front, when shown and other
// than `form` itself.
Form *openerOf(const Form *form);

// The window that owns a top-level `form` opened by `opener` (nullptr: none).
QWidget *ownerFor(const Form *form, const Form *opener);

// True when an MDI child opened by `opener` shows as a window of its own.
bool floatsOver(const Form *opener);

// Makes an MDI child a window of its own owned by owner, taking it out of the
// main window's area; it is not shown yet.
void standApart(Form *form, QWidget *owner);

// The MDI main window showed: the windows its start-up opened before it come
// again in front of it (a window manager takes no owner that was not shown).
void mainShown(Form *main);

} // namespace stacking

} // namespace platform::forms
