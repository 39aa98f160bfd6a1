// BORVANTE: the back office and the sales screen.
#include "platform/vb/App.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("BORVANTE");
    platform::vb::App::setTitle("BORVANTE");
    QMainWindow window;
    window.setWindowTitle("BORVANTE");
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
