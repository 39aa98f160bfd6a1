#include "platform/forms/Program.h"

#include "platform/forms/Control.h"
#include "platform/forms/Fonts.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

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
    prepare(title);
    QMainWindow window;
    window.setWindowTitle(title);
    window.resize(1024, 700);
    window.show();
    return app.exec();
}

} // namespace platform::forms
