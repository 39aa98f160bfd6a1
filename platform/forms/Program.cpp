#include "platform/forms/Program.h"

#include "platform/forms/Control.h"
#include "platform/forms/Fonts.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QMainWindow>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform::forms {

namespace {

void prepare(const QString &title)
{
    QApplication::setApplicationName(title);
    vb::App::setTitle(title);
    useProgramFonts();
    useQtTranslations();
}

bool anyWindowShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            return true;
    return false;
}

// Ends the event loop once no window is shown any more: a form that unloads
// only hides, which Qt's own last-window rule does not notice.
class LastWindowWatch : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow())
            QTimer::singleShot(0, qApp, [] {
                if (!anyWindowShown())
                    QCoreApplication::quit();
            });
        return false;
    }
};

// The write end of the pipe that carries an ending signal to the event loop.
int &endingSignalPipe()
{
    static int fd = -1;
    return fd;
}

void onEndingSignal(int signal)
{
    // Only what a signal handler may do: one byte down the pipe.
    const int fd = endingSignalPipe();
    if (fd >= 0) {
        const char n = char(signal);
        [[maybe_unused]] const ssize_t written = ::write(fd, &n, 1);
    }
}

// A logout or a shutdown (SIGTERM), or Ctrl+C (SIGINT), ends the program as
// End does: every connection is closed, rolling back what a transaction left
// open, and the windows go with the process. The event loop acts on it, a
// box's own loop included; a statement running then finishes first.
void endOnSignals(QObject *owner)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    endingSignalPipe() = fds[1];
    auto *notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [fd = fds[0]] {
        char n = 0;
        while (::read(fd, &n, 1) > 0) {
        }
        try {
            vb::End();
        } catch (const vb::EndCalled &) {
            // a test's End: the program is over for it
        }
    });
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace

bool startProgram(const QString &title, const std::function<void()> &start)
{
    prepare(title);
    callHandler(start);
    return anyWindowShown();
}

int runProgram(int argc, char **argv, const QString &title, const std::function<void()> &start)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    endOnSignals(&app);
    if (!startProgram(title, start))
        return 0;
    // Watched from here on only: the start-up's own boxes and modal login
    // come and go before any window stays.
    LastWindowWatch watch;
    app.installEventFilter(&watch);
    return app.exec();
}

int runProgram(int argc, char **argv, const QString &title)
{
    QApplication app(argc, argv);
    endOnSignals(&app);
    prepare(title);
    QMainWindow window;
    window.setWindowTitle(title);
    window.resize(1024, 700);
    window.show();
    return app.exec();
}

} // namespace platform::forms
