// OSTRELVIN: the configuration tool.
#include "platform/vb/App.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("OSTRELVIN");
    platform::vb::App::setTitle("OSTRELVIN");
    QMainWindow window;
    window.setWindowTitle("OSTRELVIN");
    window.show();
    return app.exec();
}
