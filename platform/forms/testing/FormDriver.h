#pragma once
// Driving forms in tests on the offscreen platform: showing and activating
// windows, and clicks and keys that travel the way a user's do (through the
// window, so the event filter sees them before Qt moves the focus).
#include <QString>
#include <Qt>

class QWidget;

namespace platform::forms {

class Form;

// Shows the form (loading it) and makes it the active window.
void showActive(Form &form);
// Makes a shown window active again (offscreen has no window manager to do it
// when another window closes).
void activate(QWidget *window);
// Runs posted events: sent keys, queued calls, deferred deletions, and the
// keys a notice kept, to the last.
void processPosted();

// A left click on the widget, through its window.
void click(QWidget *widget);
// One key to the active window's focus widget, through the window; nothing
// posted meanwhile runs (see processPosted).
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString());
// Types each character as a key.
void type(const QString &text);
// A held key: the press, repeated presses with X11's auto-repeat releases
// in between, and the final release.
void hold(Qt::Key key, const QString &text, int repeats);
// The parts of a held key, each to the window active when it comes (a key
// held past the window its press closed or opened): the press, the
// auto-repeat's release and press pairs, and the real release.
void keyDown(Qt::Key key, const QString &text = QString());
void autoRepeat(Qt::Key key, const QString &text, int repeats);
void keyUp(Qt::Key key, const QString &text = QString());

// Counts End calls while it lives; afterwards End fails the test again.
struct ExpectEnd {
    ExpectEnd();
    ~ExpectEnd();
    int calls = 0;
};

} // namespace platform::forms
