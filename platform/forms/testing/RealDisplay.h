#pragma once
// What the tests at a real X display read of it and send to it: where
// windows stand, which is in front, where the focus is, as the window manager
// says. The display (Xvfb at 1366x768 with the openbox window manager) is
// started for the test program by screens/with_display.sh, which runs it on
// Qt's xcb platform. Input goes through the X server as a person's does
// (xdotool), so the window manager sees it too.
//
//   screens::... opens a form, then:
//   ASSERT_TRUE(realdisplay::waitActive(&form));
//   EXPECT_TRUE(realdisplay::inFront(&form, &main));
//   realdisplay::key(form.txtNome, "Return");
//
// Keys are typed only once what is to take them takes them (waitForKeys):
// on a busy machine a key typed before would go to the window or box that
// had the keyboard a moment before, or nowhere.
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

namespace platform::forms::realdisplay {

// True when this test program runs at the real display.
bool running();

// Runs events until condition holds or ms pass; the condition's last answer.
bool waitUntil(const std::function<bool()> &condition, int ms = 15000);
// Until the window is shown, mapped by the window manager and the active
// window both for Qt and for the X server (it has the input focus).
bool waitActive(QWidget *window, int ms = 15000);

// The X windows of the clients, bottom to top, as the window manager stacks them.
QList<quint32> stacking();
// The X window that has the focus, as the window manager says.
quint32 activeWindow();
// True when a's top-level window stands above b's in the stacking (a window
// is not in front of itself).
bool inFront(const QWidget *a, const QWidget *b);
// The top-level window of ours at the top of the stacking.
QWidget *topWindow();
// Our shown top-level window of that X window (nullptr: none).
QWidget *windowOf(quint32 id);
// Where a top-level window stands on the screen, its frame included.
QRect frameOnScreen(const QWidget *window);
// The screen's size.
QRect screenRect();

// The one wait before keys are typed: until receiver takes them, as the
// application and the X server both have it; never a wait for time.
// - A widget of a window: it holds the application's keyboard focus (it or
//   a widget inside it, such as an editable box's line), no popup is open,
//   its window is the active window for Qt, the window manager's active one
//   and the X server's input focus.
// - A widget of a popup (the list a combo box opens, a menu): that popup is
//   the one the application sends keys to, with the focus on receiver (or
//   in it), drawn on the display, and the X input focus in a window of ours.
// - nullptr: whatever the program holds in front takes them (its open popup,
//   else Qt's active window with the X input focus, which its focus widget
//   takes, or keeps while it waits, as a cashier typing ahead).
// False when it did not within ms (nothing is typed then by the two below).
bool waitForKeys(QWidget *receiver = nullptr, int ms = 15000);

// Input through the X server: a key as xdotool names it ("Return", "F4",
// "ctrl+a"), a text, a left click at the widget's centre. The keys and the
// text go to receiver once waitForKeys(receiver) holds; false, nothing
// typed, when it never did.
bool key(QWidget *receiver, const QString &keys);
bool type(QWidget *receiver, const QString &text);
// The same for whatever the program holds in front (waitForKeys(nullptr)).
void key(const QString &keys);
// The halves of key(): a key held down, and let go, for a key whose release
// comes where the display has moved the keyboard meanwhile.
void keyDown(const QString &key);
void keyUp(const QString &key);
// The window manager asked to give window the front and the keyboard, as a
// person's click on its title does.
void bringToFront(const QWidget *window);
// The window minimised as a person's click on its title bar's button does
// (the window manager asked to iconify it).
void minimize(const QWidget *window);
void type(const QString &text);
void click(const QWidget *widget);
// The same at a point of the widget (in its own coordinates): two clicks
// at one point within the double-click time are a double click for the
// toolkit, two at points apart never are.
void click(const QWidget *widget, const QPoint &at);
// A click at the widget that a person gives again, once, when it did not
// take (took still false once the wait is over): the result of took.
bool clickUntil(const QWidget *widget, const std::function<bool()> &took, int ms = 15000);
// A left click at a point of the screen (a menu bar's item, a menu's row).
void clickAt(const QPoint &at);
// A left double click at a point of the screen (a grid's row).
void doubleClickAt(const QPoint &at);

// A picture of the screen as it is (each of our windows painted in its place,
// in stacking order) into the build folder's real-display/ folder; its path.
QString screenshot(const QString &name);

} // namespace platform::forms::realdisplay
