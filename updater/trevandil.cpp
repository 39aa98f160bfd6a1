// TREVANDIL: the database updater.
#include "platform/vb/App.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("TREVANDIL");
    platform::vb::App::setTitle("TREVANDIL");
    QMainWindow window;
    window.setWindowTitle("TREVANDIL");
    window.show();
    return app.exec();
}
