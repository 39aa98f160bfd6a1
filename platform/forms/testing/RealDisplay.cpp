#include "platform/forms/testing/RealDisplay.h"

#include "platform/build/BuildPaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace platform::forms::realdisplay {

namespace {

bool &runningNow()
{
    static bool on = false;
    return on;
}

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "real display: %s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

// Starts a program with its output to /dev/null (keepFd stays open for it).
pid_t spawn(const std::vector<std::string> &args, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);   // ends with the test program, however it ends
        const int null = ::open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd)
                ::close(fd);
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void stop(qint64 pid)
{
    if (pid <= 0)
        return;
    ::kill(pid_t(pid), SIGTERM);
    int status = 0;
    for (int i = 0; i < 200; ++i) {   // up to two seconds, then for good
        if (waitpid(pid_t(pid), &status, WNOHANG) != 0)
            return;
        usleep(10000);
    }
    ::kill(pid_t(pid), SIGKILL);
    waitpid(pid_t(pid), &status, 0);
}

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
    if (!c && runningNow()) {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            c = nullptr;
        }
    }
    return c;
}

xcb_window_t rootOf(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

QWidget *ourWindow(quint32 id)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->internalWinId() && quint32(w->internalWinId()) == id)
            return w;
    return nullptr;
}

void xdotool(const QStringList &args)
{
    QProcess::execute(QStringLiteral("xdotool"), args);
}

} // namespace

Display::Display()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        fail("pipe failed");
    m_server = spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1366x768x24", "-nolisten",
                      "tcp", "-dpi", "96"},
                     pipeFds[1]);
    ::close(pipeFds[1]);
    // Xvfb writes the display it took once it accepts clients.
    std::string number;
    pollfd p{pipeFds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos) {
        if (poll(&p, 1, 30000) <= 0)
            fail("Xvfb did not start (is the package xvfb installed?)");
        char buffer[32];
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0)
            fail("Xvfb did not start (is the package xvfb installed?)");
        number.append(buffer, size_t(got));
    }
    ::close(pipeFds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r'))
        number.pop_back();
    m_name = QString::fromStdString(":" + number);
    qputenv("DISPLAY", m_name.toLocal8Bit());
    m_manager = spawn({"openbox", "--sm-disable"});

    // The window manager is there once it marks the root window.
    xcb_connection_t *c = xcb_connect(m_name.toLocal8Bit().constData(), nullptr);
    if (!c || xcb_connection_has_error(c))
        fail("cannot connect to " + m_name.toStdString());
    const xcb_window_t root = rootOf(c);
    QElapsedTimer t;
    t.start();
    while (windowsOf(c, root, "_NET_SUPPORTING_WM_CHECK").isEmpty()) {
        if (t.elapsed() > 30000)
            fail("openbox did not start (is the package openbox installed?)");
        int status = 0;
        if (waitpid(pid_t(m_manager), &status, WNOHANG) != 0)
            fail("openbox ended at once (is the package openbox installed?)");
        usleep(20000);
    }
    xcb_disconnect(c);
    qputenv("QT_QPA_PLATFORM", "xcb");
    runningNow() = true;
}

Display::~Display()
{
    runningNow() = false;
    stop(m_manager);
    stop(m_server);
}

bool running() { return runningNow(); }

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
        if (QWidget *w = ourWindow(order.at(i)))
            return w;
    return nullptr;
}

QRect frameOnScreen(const QWidget *window) { return window->window()->frameGeometry(); }

QRect screenRect()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect();
}

void key(const QString &keys)
{
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys.split(' ', Qt::SkipEmptyParts));
}

void type(const QString &text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), text});
}

void click(const QWidget *widget)
{
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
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
        if (QWidget *w = ourWindow(id)) {
            const QRect inner = w->geometry();
            const QImage image = grab(id, inner.width(), inner.height());
            if (!image.isNull())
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
