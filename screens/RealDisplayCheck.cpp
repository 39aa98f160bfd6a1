/*
 * Opens windows on a real display and notes what a person would see wrong in them: not shown, cut,
 * behind another window, or with the keyboard elsewhere. A check waits for the window system to
 * settle, judges what it finds and hands failures to fault(), which gathers them in m_faults until
 * expectNone() turns the list into a single test failure. Forms inside the main window's area are
 * judged against that area and its stacking, other windows against the screen and the window
 * manager; subWindowOf() tells the two apart. opened() is the full check, and the others serve
 * windows opened from, or closed back to, an opener.
 */
#include "screens/RealDisplayCheck.h"

#include "platform/forms/Form.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/RealDisplay.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace screens {

namespace rd = platform::forms::realdisplay;

namespace {

// A rectangle 800 wide and 600 high at 10, -5 reads "800x600+10+-5".
QString size(const QRect &r)
{
    return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QString nameOf(const QWidget *w)
{
    return w ? platform::forms::classNameOf(w) : QStringLiteral("none");
}

// Null for a window of its own, which is how callers choose between the area's rules and the
// screen's.
QMdiSubWindow *subWindowOf(QWidget *w)
{
    return w && !w->isWindow() ? qobject_cast<QMdiSubWindow *>(w->parentWidget()) : nullptr;
}

// Only descendants count, not the window itself. Strong and wheel focus include the Tab bit,
// click-only focus does not. Ask once the window shows, since children of a hidden window are not
// visible.
bool takesFocus(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return true;
    return false;
}

} // namespace

void expectEachOpensAtTheRealDisplay(const QString &run, const std::vector<Screen> &screens)
{
    ASSERT_TRUE(rd::running()) << "the real display did not start";
    const QuietBoxes quiet;
    RealDisplayCheck check(run);
    for (const Screen &tela : screens) {
        QWidget *janela = nullptr;
        try {
            janela = tela.open();
        } catch (const std::exception &e) {
            // The exception becomes a fault so the remaining screens still open; janela stays
            // null, which skips opened().
            check.fault(tela.name, QString("did not open: ") + e.what());
        }
        if (janela)
            check.opened(tela.name, janela, nullptr);
        // Clears this screen's forms before the next opens; janela must not be used after this.
        platform::forms::destroyDefaultInstances();
        platform::forms::processPosted();
    }
    check.expectNone();
}

// A repeated name and text is kept and photographed once. The picture is taken at once, while the
// window is still as the check found it.
void RealDisplayCheck::fault(const QString &name, const QString &text)
{
    const QString line = name + ": " + text;
    if (m_faults.contains(line))
        return;
    m_faults << line;
    rd::screenshot(m_run + " " + name);
}

void RealDisplayCheck::expectNone() const
{
    EXPECT_TRUE(m_faults.isEmpty()) << m_faults.join('\n').toStdString();
}

void RealDisplayCheck::whole(const QString &name, QWidget *window)
{
    const QRect screen = rd::screenRect();
    if (QMdiSubWindow *sub = subWindowOf(window)) {
        // Inside the main window's area, or the area scrolls to all of it.
        QMdiArea *area = sub->mdiArea();
        // right() is x + width - 1, hence the >=. With a view 800 wide and a scroll maximum of
        // 200, a 1000-wide form at x 0 ends at 999 and passes; at x 1 it ends at 1000 and fails.
        const QRect r = sub->geometry();
        const QSize view = area->viewport()->size();
        if (r.left() < 0 || r.top() < 0 || r.right() >= view.width() + area->horizontalScrollBar()->maximum() ||
            r.bottom() >= view.height() + area->verticalScrollBar()->maximum())
            fault(name, "cut by the main window's area: " + size(r) + " in " + size(QRect(QPoint(0, 0), view)));
        // A plain widget without a layout gives an invalid hint, so no least size is asked of it.
        const QSize least = window->minimumSizeHint();
        if (least.isValid() && (window->width() < least.width() || window->height() < least.height()))
            fault(name, QString("collapsed: %1x%2, needs %3x%4")
                            .arg(window->width()).arg(window->height()).arg(least.width()).arg(least.height()));
        return;
    }
    // Once the window manager has placed it (a maximised window moves as it maps).
    rd::waitUntil([&] { return screen.contains(rd::frameOnScreen(window)); });
    // Read again because the wait's result is dropped: a window that never fits is reported where
    // it ended up.
    const QRect frame = rd::frameOnScreen(window);
    if (!screen.contains(frame))
        fault(name, "off the screen: " + size(frame));
}

// Judges the focus as it is now, without waiting. A window with nothing to Tab to passes even with
// no focus.
void RealDisplayCheck::focusInside(const QString &name, QWidget *window)
{
    if (!takesFocus(window))
        return;
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        fault(name, "no focus");
    else if (focus != window && !window->isAncestorOf(focus))
        fault(name, "the focus is outside, on " + focus->objectName() + " of " +
                        nameOf(focus->window()));
}

void RealDisplayCheck::opened(const QString &name, QWidget *window, QWidget *opener)
{
    if (!window) {
        fault(name, "did not open");
        return;
    }
    if (!rd::waitUntil([window] { return window->isVisible(); })) {
        fault(name, "did not show");
        return;
    }
    if (QMdiSubWindow *sub = subWindowOf(window)) {
        QWidget *main = sub->window();
        // The window manager only knows the main window, so that must be active, and within its
        // area the form must be both the active child and the last in stacking order, which is the
        // topmost.
        const bool front = rd::waitUntil([&] {
            return rd::waitActive(main, 200) && sub->mdiArea()->activeSubWindow() == sub &&
                   sub->mdiArea()->subWindowList(QMdiArea::StackingOrder).last() == sub;
        });
        if (!front)
            fault(name, "not the active window in front of the main window");
        if (opener && opener->window() != main)
            fault(name, QString("inside the main window, not in front of %1").arg(nameOf(opener->window())));
    } else {
        // Active, then stacked as the window manager settles it: a window
        // opened at start-up takes the keyboard as it maps, and the program
        // raises it over the others once the main window shows.
        if (!rd::waitActive(window))
            fault(name, "not the active window (the window manager's active window is another)");
        if (opener && !rd::waitUntil([&] { return rd::inFront(window, opener); }))
            fault(name, QString("behind %1").arg(nameOf(opener->window())));
        // Being ahead of the opener is not enough, as a third window could still cover both.
        if (opener && !rd::waitUntil([&] { return rd::topWindow() == window->window(); }))
            fault(name, "not at the top of the program's windows");
    }
    whole(name, window);
    // Gives the focus time to arrive; focusInside() then decides and words the fault. Without a
    // Tab stop there is nothing to wait for.
    if (takesFocus(window))
        rd::waitUntil([window] { return QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget()); });
    focusInside(name, window);
}

// Asks less than opened(): neither activation nor focus is required. opener must not be null, as
// the fault names its window.
void RealDisplayCheck::inFront(const QString &name, QWidget *window, QWidget *opener)
{
    if (!window || !rd::waitUntil([window] { return window->isVisible(); })) {
        fault(name, "did not show");
        return;
    }
    if (!rd::waitUntil([&] { return rd::inFront(window, opener); }))
        fault(name, QString("behind %1").arg(nameOf(opener->window())));
    whole(name, window);
}

void RealDisplayCheck::focusOn(const QString &name, QWidget *control)
{
    if (!rd::waitUntil([control] { return QApplication::focusWidget() == control; }))
        fault(name, QString("the focus is on %1, not on %2")
                        .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "nothing",
                             control->objectName()));
}

// With focus given, that very control must hold the keyboard; with null, anywhere inside the
// opener will do. opener itself must not be null.
void RealDisplayCheck::cameBack(const QString &name, QWidget *opener, QWidget *focus)
{
    QWidget *top = opener->window();
    const bool back = rd::waitUntil([&] {
        QMdiSubWindow *sub = subWindowOf(opener);
        return rd::waitActive(top, 200) && rd::topWindow() == top &&
               (!sub || sub->mdiArea()->activeSubWindow() == sub);
    });
    // Reports Qt's active window beside the window manager's, since the two can differ, and leaves
    // out the focus check, which would mean little with another window in front.
    if (!back) {
        QMdiSubWindow *sub = subWindowOf(opener);
        fault(name, QString("did not come back in front (active: %1, X active: %2, on top: %3%4)")
                        .arg(nameOf(QApplication::activeWindow()), nameOf(rd::windowOf(rd::activeWindow())),
                             nameOf(rd::topWindow()))
                        .arg(sub && sub->mdiArea()->activeSubWindow() != sub ? ", another child active" : ""));
        return;
    }
    if (focus)
        focusOn(name, focus);
    else
        focusInside(name, opener);
}

} // namespace screens
