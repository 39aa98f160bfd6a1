#pragma once
// Which window stands in front of which. A form opened from another (its
// opener) comes in front of it and takes the focus; while it is open, the
// opener's code may move the opener's focus without bringing the opener back
// over it; when it closes, the opener comes back in front with its focus.
//
// - A top-level form opened from another form is owned by that form's window
//   (the window manager keeps it in front of its owner); one opened while the MDI
//   main window is still starting up is owned by the main window, so that it
//   stays in front once the main window shows.
// - An MDI child opened from a top-level form (a lookup of the sales screen)
//   is shown as a window of its own owned by that form, not inside the main
//   window behind it; one that stands apart (Form::StandsApart) as a window
//   of its own owned by the main window.
// - A top-level form opened from the main window or one of its children is
//   owned by the main window; the window a form is opened from is the active
//   form, else the window in front (the form that had it just closed).
// - Boxes and dialogs are owned by the window in front when they open.
// - A window owned by the main window stands over it as a window of the
//   whole program (overTheMain): minimised, it goes alone.
// - An unowned form (Form::Unowned, the splash) is owned by no window: shown
//   during start-up it is raised over the main window once that shows, and
//   any window the user takes afterwards comes in front of it.
// - Every window asks the window manager to be the active one as it shows
//   (the window manager then raises it and gives it the keyboard), and the
//   window it stood over asks it back as it hides: its opener, else its owner.
//   An opener that owns the form and asked for no focus meanwhile gets the
//   front back from the window manager (an owner gets it from its owned
//   window), so that its activation fires once, as it comes back.
// - A window hidden or closed is never the active form and takes no key: the
//   display's late word that it has the keyboard is dropped as it is read
//   (watchLateActivation), a late activation that still reaches it activates
//   no form, and a key handed to it goes to the active window's focus
//   (EventFilter). Nothing takes the front from another window for it.
class QWidget;

namespace platform::forms {

class Form;

// The window the user works in: the active window, else the window of the
// form activated last, else the MDI main window while it is shown.
QWidget *frontWindow();

// Makes window (a top-level widget about to show) owned by owner's window, or
// by nobody when owner is nullptr. From then on the window asks to be the
// active one each time it shows, and a box or dialog gives the front back to
// its owner when it hides.
void setOwner(QWidget *window, QWidget *owner);

namespace stacking {

// A window of ours opens, or code shows it again (a form, a box, a dialog): a
// window closed before leaves the front to it (the window it stood over does
// not come back over this one).
void opening(QWidget *window);

// The form that opens `form` now: the form in front, when shown and other
// than `form` itself.
Form *openerOf(const Form *form);

// The window that owns a top-level `form` opened by `opener` (nullptr: none).
QWidget *ownerFor(const Form *form, const Form *opener);

// The window an MDI child opened by `opener` is owned by when it shows as a
// window of its own, nullptr when it opens inside the main window: the opener
// when it stands apart from the main window (a lookup of the sales screen),
// else the main window while a window of ours that the main window owns is
// shown over it (the child would open behind that one, the window manager
// keeping an owned window above its owner), or when the child stands apart
// (Form::StandsApart).
QWidget *floatOwner(const Form *form, const Form *opener);

// Makes an MDI child a window of its own owned by owner, taking it out of the
// main window's area; it is not shown yet.
void standApart(Form *form, QWidget *owner);

// The MDI main window showed: the windows its start-up opened before it come
// again in front of it (a window manager takes no owner that was not shown),
// the unowned ones (the splash) only raised over it, still owned by none.
void mainShown(Form *main);
// True while a window the start-up showed before the main window still waits
// to come in front of it (the main window not yet shown and mapped).
bool startupPending();
// The start-up's window last brought in front of the main window (the one
// given the keyboard then), while it is shown; nullptr when none.
Form *startupFront();

// At a display's connection: from now on, the display's late word that a
// window of ours hidden or closed has the keyboard (or is to be activated) is
// dropped as it is read, so that the toolkit never makes it the active window
// nor hands it the keys. Installed once; nothing elsewhere.
void watchLateActivation();

// A top-level window of ours hides (at a display): with no window shown
// active, the window the toolkit counts the one with the keyboard becomes the
// active one.
void hiding(QWidget *window);

// Asks the window manager to keep the window (top-level, about to show) out
// of the task bar and the pager.
void outOfTheTaskbar(QWidget *window);

// A window the main window owns, shown (the sales screen, a lookup or a box
// of the main window): the window manager keeps it in front of the main
// window as a window of the whole program rather than of the main window
// alone, so that minimising it leaves the main window in sight (a window
// owned by another takes its owner down with it), and the one of them opened
// last stands in front of the others. Windows call it as they show.
void overTheMain(QWidget *window);

} // namespace stacking

} // namespace platform::forms
