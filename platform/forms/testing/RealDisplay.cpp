#include "platform/forms/testing/RealDisplay.h"

#include "platform/build/BuildPaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace platform::forms::realdisplay {

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

// The windows of a root property of type WINDOW.
QList<quint32> windowsOf(xcb_connection_t *c, xcb_window_t root, const char *property)
{
    QList<quint32> out;
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(c, property), XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (!r)
        return out;
    const int n = xcb_get_property_value_length(r) / 4;
    const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(r));
    for (int i = 0; i < n; ++i)
        out << quint32(ids[i]);
    free(r);
    return out;
}

// A connection of the checks' own, apart from the application's.
xcb_connection_t *connection()
{
    static xcb_connection_t *c = nullptr;
    if (!c && running()) {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            c = nullptr;
        }
    }
    return c;
}

xcb_window_t rootOf(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

} // namespace

QWidget *windowOf(quint32 id)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->internalWinId() && quint32(w->internalWinId()) == id)
            return w;
    return nullptr;
}

namespace {

void xdotool(const QStringList &args)
{
    QProcess::execute(QStringLiteral("xdotool"), args);
}

} // namespace

bool running() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

bool waitUntil(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    return true;
}

bool waitActive(QWidget *window, int ms)
{
    QWidget *top = window->window();
    return waitUntil(
        [top] {
            return top->isVisible() && QApplication::activeWindow() == top && top->internalWinId() &&
                   activeWindow() == quint32(top->internalWinId()) && stacking().contains(quint32(top->internalWinId()));
        },
        ms);
}

QList<quint32> stacking()
{
    xcb_connection_t *c = connection();
    return c ? windowsOf(c, rootOf(c), "_NET_CLIENT_LIST_STACKING") : QList<quint32>();
}

quint32 activeWindow()
{
    xcb_connection_t *c = connection();
    if (!c)
        return 0;
    const QList<quint32> active = windowsOf(c, rootOf(c), "_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : active.first();
}

bool inFront(const QWidget *a, const QWidget *b)
{
    const QList<quint32> order = stacking();
    const auto ia = order.indexOf(quint32(a->window()->internalWinId()));
    const auto ib = order.indexOf(quint32(b->window()->internalWinId()));
    return ia >= 0 && ib >= 0 && ia > ib;
}

QWidget *topWindow()
{
    const QList<quint32> order = stacking();
    for (auto i = order.size() - 1; i >= 0; --i)
        if (QWidget *w = windowOf(order.at(i)))
            return w;
    return nullptr;
}

QRect frameOnScreen(const QWidget *window)
{
    // As the X server has it: Qt's own idea of a window's frame follows the
    // window manager's notices, which a busy machine hands it late.
    const QWidget *top = window->window();
    xcb_connection_t *c = connection();
    if (!c || !top->internalWinId())
        return top->frameGeometry();
    const auto id = xcb_window_t(top->internalWinId());
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_translate_coordinates_reply_t *t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootOf(c), 0, 0), nullptr);
    QRect frame = top->frameGeometry();
    if (g && t) {
        frame = QRect(t->dst_x, t->dst_y, g->width, g->height);
        // The window manager's frame: left, right, top, bottom.
        xcb_get_property_reply_t *e = xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (e && xcb_get_property_value_length(e) == 16) {
            const auto *m = static_cast<const quint32 *>(xcb_get_property_value(e));
            frame.adjust(-int(m[0]), -int(m[2]), int(m[1]), int(m[3]));
        }
        free(e);
    }
    free(g);
    free(t);
    return frame;
}

QRect screenRect()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect();
}

namespace {

// The X server's input focus: where it sends the keys typed now.
quint32 inputFocus()
{
    xcb_connection_t *c = connection();
    if (!c)
        return 0;
    xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const quint32 focus = r ? quint32(r->focus) : 0;
    free(r);
    return focus;
}

// A window of this program, popups included.
bool ours(quint32 id)
{
    if (!id)
        return false;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->internalWinId() && quint32(w->internalWinId()) == id)
            return true;
    return false;
}

bool exposed(QWidget *top)
{
    return top->isVisible() && top->windowHandle() && top->windowHandle()->isExposed();
}

// The window takes the keyboard for Qt, the window manager and the X server.
bool windowTakesKeys(QWidget *top)
{
    const auto id = quint32(top->internalWinId());
    return exposed(top) && id && QApplication::activeWindow() == top && activeWindow() == id && inputFocus() == id;
}

bool takesKeys(QWidget *receiver)
{
    QWidget *popup = QApplication::activePopupWidget();
    if (!receiver) {
        if (popup)
            return exposed(popup) && ours(inputFocus());
        QWidget *active = QApplication::activeWindow();
        return active && windowTakesKeys(active);
    }
    QWidget *top = receiver->window();
    QWidget *focus = QApplication::focusWidget();
    const auto onReceiver = [receiver](QWidget *f) { return f && (f == receiver || receiver->isAncestorOf(f)); };
    if (top->windowType() == Qt::Popup) {
        // Qt hands a popup's keys to its focus widget, whichever of our
        // windows the X server sends them to.
        QWidget *inPopup = top->focusWidget() ? top->focusWidget() : top;
        return popup == top && exposed(top) && onReceiver(inPopup) && ours(inputFocus());
    }
    // A window takes them also when nothing in it holds the focus.
    return !popup && (onReceiver(focus) || (receiver == top && !focus)) && windowTakesKeys(top);
}

void sendKeys(const QString &keys)
{
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} +
            keys.split(' ', Qt::SkipEmptyParts));
}

void sendText(const QString &text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), text});
}

} // namespace

bool waitForKeys(QWidget *receiver, int ms)
{
    if (!receiver)
        return waitUntil([] { return takesKeys(nullptr); }, ms);
    // The receiver may go while it is waited for (its window closed).
    const QPointer<QWidget> alvo(receiver);
    return waitUntil([alvo] { return alvo && takesKeys(alvo); }, ms);
}

bool key(QWidget *receiver, const QString &keys)
{
    if (!waitForKeys(receiver))
        return false;
    sendKeys(keys);
    return true;
}

bool type(QWidget *receiver, const QString &text)
{
    if (!waitForKeys(receiver))
        return false;
    sendText(text);
    return true;
}

void key(const QString &keys)
{
    waitForKeys(nullptr);
    sendKeys(keys);
}

void keyDown(const QString &key)
{
    xdotool({QStringLiteral("keydown"), QStringLiteral("--clearmodifiers"), key});
}

void keyUp(const QString &key)
{
    xdotool({QStringLiteral("keyup"), QStringLiteral("--clearmodifiers"), key});
}

void bringToFront(const QWidget *window)
{
    // The keyboard too, taken away first: the window manager and the X server
    // may take the window for the active one already while the application
    // missed it (it then hears of the focus coming in).
    const QString id = QString::number(window->window()->internalWinId());
    if (xcb_connection_t *c = connection())
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(rootOf(c))});
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
}

void minimize(const QWidget *window)
{
    xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"),
             QString::number(window->window()->internalWinId())});
}

void type(const QString &text)
{
    waitForKeys(nullptr);
    sendText(text);
}

void click(const QWidget *widget)
{
    click(widget, widget->rect().center());
}

void click(const QWidget *widget, const QPoint &at)
{
    // Within its window as Qt lays it out; the window where the X server has
    // it: Qt hears of a window the window manager placed or moved late on a
    // busy machine, and a click at Qt's idea of it would miss.
    const QWidget *top = widget->window();
    const QPoint inside = widget->mapTo(top, at);
    xcb_connection_t *c = connection();
    if (!c || !top->internalWinId()) {
        clickAt(widget->mapToGlobal(at));
        return;
    }
    xcb_translate_coordinates_reply_t *t = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(top->internalWinId()), rootOf(c), 0, 0), nullptr);
    const QPoint origin = t ? QPoint(t->dst_x, t->dst_y) : top->mapToGlobal(QPoint(0, 0));
    free(t);
    clickAt(origin + inside);
}

bool clickUntil(const QWidget *widget, const std::function<bool()> &took, int ms)
{
    for (int vez = 0; vez < 2; ++vez) {
        click(widget);
        if (waitUntil(took, ms))
            return true;
    }
    return false;
}

namespace {

// True when the pointer stands at the point already, as the X server says.
bool pointerAt(const QPoint &at)
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    xcb_query_pointer_reply_t *r = xcb_query_pointer_reply(c, xcb_query_pointer(c, rootOf(c)), nullptr);
    const bool there = r && r->root_x == at.x() && r->root_y == at.y();
    free(r);
    return there;
}

} // namespace

void clickAt(const QPoint &at)
{
    // --sync waits for the pointer to arrive; one already there sends no
    // motion to wait for (xdotool would wait for it in vain).
    QStringList args{QStringLiteral("mousemove")};
    if (!pointerAt(at))
        args << QStringLiteral("--sync");
    xdotool(args << QString::number(at.x()) << QString::number(at.y()) << QStringLiteral("click")
                 << QStringLiteral("1"));
}

void doubleClickAt(const QPoint &at)
{
    QStringList args{QStringLiteral("mousemove")};
    if (!pointerAt(at))
        args << QStringLiteral("--sync");
    xdotool(args << QString::number(at.x()) << QString::number(at.y()) << QStringLiteral("click")
                 << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("1"));
}

QString screenshot(const QString &name)
{
    xcb_connection_t *c = connection();
    const QRect screen = screenRect();
    if (!c || screen.isEmpty())
        return QString();
    // Each window read on its own: Xvfb's root does not always hold what a
    // window drew.
    const auto grab = [c](xcb_window_t id, int width, int height) {
        xcb_get_image_reply_t *r = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, 0, uint16_t(width), uint16_t(height), ~0u),
            nullptr);
        QImage image;
        if (r && r->depth == 24)
            image = QImage(xcb_get_image_data(r), width, height, QImage::Format_RGB32).copy();
        free(r);
        return image;
    };
    QImage picture = grab(rootOf(c), screen.width(), screen.height());
    if (picture.isNull())
        return QString();
    QPainter painter(&picture);
    for (quint32 id : stacking())
        if (QWidget *w = windowOf(id)) {
            const QRect inner = w->geometry();
            const QImage image = grab(id, inner.width(), inner.height());
            if (!image.isNull())
                painter.drawImage(inner.topLeft(), image);
        }
    // Open popups (a list box's list, a menu) are no windows of the window
    // manager's list: they stand over everything, as drawn.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Popup) {
            const QRect inner = w->geometry();
            QImage image = grab(xcb_window_t(w->winId()), inner.width(), inner.height());
            if (image.isNull())
                image = w->grab().toImage();
            painter.drawImage(inner.topLeft(), image);
        }
    painter.end();
    const QString folder = platform::build::binaryDir() + QStringLiteral("/real-display");
    QDir().mkpath(folder);
    QString file = name;
    for (QChar &ch : file)
        if (!ch.isLetterOrNumber() && ch != '-' && ch != '_')
            ch = '_';
    const QString path = folder + "/" + file + ".png";
    picture.save(path);
    return path;
}

} // namespace platform::forms::realdisplay
