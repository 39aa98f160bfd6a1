// The main of every test program: a QApplication on the offscreen platform
// (set by CTest's environment), the Brazilian regional pair, and GoogleTest.
#include "platform/vb/Regional.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("qeltests");
    platform::vb::Regional::useBrazilian();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
