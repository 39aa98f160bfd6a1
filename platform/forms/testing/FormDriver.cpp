/*
 * Sends mouse and key events into Qt at the window level, so that a test drives a form through the
 * same delivery that real input takes. The key functions look up the active window when called and
 * record a test failure if there is none. Keys go in without running the event loop, so what their
 * handlers post stays queued until processPosted drains it. Showing or activating a window ends
 * with that drain, so a test starts typing on a settled form.
 */
#include "platform/forms/testing/FormDriver.h"

#include "platform/forms/Form.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace platform::forms {

namespace {

QWindow *activeWindowHandle()
{
    QWidget *w = QApplication::activeWindow();
    if (!w) {
        // The failure is recorded but the test goes on, so callers have to cope with null.
        ADD_FAILURE() << "No active window to send keys to";
        return nullptr;
    }
    return w->windowHandle();
}

} // namespace

// At least three passes run, because handling one event may post another. While typedKeysGoing()
// holds, the passes go on, up to 100000, so that keys which never end cannot hang the test.
void processPosted()
{
    // Keys a notice kept go one at a time, each once the passes of the event
    // loop the one before set going have run, as typed keys do.
    for (int i = 0; i < 3 || (typedKeysGoing() && i < 100000); ++i) {
        QCoreApplication::sendPostedEvents();
        // Deferred deletions are asked for by type, since processEvents alone may leave them
        // queued when no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void activate(QWidget *window)
{
    window->activateWindow();
    QElapsedTimer t;
    t.start();
    // Activation may arrive as an event, so events run in slices of up to 20 ms for about 2
    // seconds. A window still inactive then fails the test, but the posted events are run all the
    // same.
    while (!window->isActiveWindow() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!window->isActiveWindow())
        ADD_FAILURE() << "Window " << window->objectName().toStdString() << " did not become active";
    processPosted();
}

void showActive(Form &form)
{
    form.Show();
    activate(&form);
}

void click(QWidget *widget)
{
    // A person scrolls a window fitted into the screen to what they click.
    for (QWidget *p = widget->parentWidget(); p; p = p->parentWidget())
        if (auto *rolagem = qobject_cast<QScrollArea *>(p))
            rolagem->ensureWidgetVisible(widget);
    QWidget *top = widget->window();
    // The window finds the widget under the point itself, so one lying on top gets the click. A
    // 40x20 button at (100, 50) in its window is clicked at (119, 59).
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(top, widget->rect().center()));
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    if (QWindow *w = activeWindowHandle()) {
        // Text given by the caller wins; only Return, Escape and Space get their character filled
        // in, and other keys without text go with none.
        QString t = text;
        if (t.isEmpty() && key == Qt::Key_Return)
            t = QStringLiteral("\r");
        else if (t.isEmpty() && key == Qt::Key_Escape)
            t = QString(QChar(27));
        else if (t.isEmpty() && key == Qt::Key_Space)
            t = QStringLiteral(" ");
        // Straight to the window, without the event processing QTest adds, so
        // that keys the handler sends are still pending afterwards.
        qt_handleKeyEvent(w, QEvent::KeyPress, key, modifiers, t, false, 1);
        // The release goes to the window that got the press, even if the press made another one
        // active; keyDown and keyUp look the window up separately.
        qt_handleKeyEvent(w, QEvent::KeyRelease, key, modifiers, t, false, 1);
    }
}

void type(const QString &text)
{
    for (const QChar c : text) {
        // A character outside ASCII has no key code here and travels by its text alone: "é" (233)
        // gives 0 and goes as Key_unknown with "é". No Shift is sent for capitals.
        const int ascii = c.unicode() < 128 ? c.unicode() : 0;
        press(ascii ? qtKeyForAscii(ascii) : Qt::Key_unknown, Qt::NoModifier, QString(c));
    }
}

void hold(Qt::Key key, const QString &text, int repeats)
{
    QWindow *w = activeWindowHandle();
    if (!w)
        return;
    // With repeats = 2 this sends six events: the press, two auto-repeat pairs and the final
    // release, all to the window active at the start.
    qt_handleKeyEvent(w, QEvent::KeyPress, key, Qt::NoModifier, text, false, 1);
    for (int i = 0; i < repeats; ++i) {
        qt_handleKeyEvent(w, QEvent::KeyRelease, key, Qt::NoModifier, text, true, 1);
        qt_handleKeyEvent(w, QEvent::KeyPress, key, Qt::NoModifier, text, true, 1);
    }
    qt_handleKeyEvent(w, QEvent::KeyRelease, key, Qt::NoModifier, text, false, 1);
}

void keyDown(Qt::Key key, const QString &text)
{
    if (QWindow *w = activeWindowHandle())
        qt_handleKeyEvent(w, QEvent::KeyPress, key, Qt::NoModifier, text, false, 1);
}

void autoRepeat(Qt::Key key, const QString &text, int repeats)
{
    for (int i = 0; i < repeats; ++i) {
        // Looked up anew for each pair, and again between its release and press, since a handler
        // may open or close a window. Without one the loop ends instead of failing once per
        // repeat.
        QWindow *w = activeWindowHandle();
        if (!w)
            return;
        qt_handleKeyEvent(w, QEvent::KeyRelease, key, Qt::NoModifier, text, true, 1);
        if (QWindow *now = activeWindowHandle())
            qt_handleKeyEvent(now, QEvent::KeyPress, key, Qt::NoModifier, text, true, 1);
    }
}

void keyUp(Qt::Key key, const QString &text)
{
    if (QWindow *w = activeWindowHandle())
        qt_handleKeyEvent(w, QEvent::KeyRelease, key, Qt::NoModifier, text, false, 1);
}

ExpectEnd::ExpectEnd()
{
    // The handler keeps a pointer to this object, so the destructor must replace it. It installs
    // the failing handler, not the earlier one, so two of these should not overlap in life.
    vb::setEndHandler([this] { ++calls; });
}

ExpectEnd::~ExpectEnd()
{
    vb::setEndHandler([] { ADD_FAILURE() << "End called"; });
}

} // namespace platform::forms
