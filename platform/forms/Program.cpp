#include "platform/forms/Program.h"

#include "platform/vb/App.h"

#include <QApplication>
#include <QMainWindow>

namespace platform::forms {

int runProgram(int argc, char **argv, const QString &title)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(title);
    vb::App::setTitle(title);
    QMainWindow window;
    window.setWindowTitle(title);
    window.resize(1024, 700);
    window.show();
    return app.exec();
}

} // namespace platform::forms
