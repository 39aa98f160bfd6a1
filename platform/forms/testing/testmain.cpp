// The main of every test program: a QApplication on the offscreen platform
// (set by CTest's environment) with a screen of 1366x768, the build's own
// font configuration and the programs' fonts, the Brazilian regional pair,
// and GoogleTest.
// End is intercepted: a test that expects it installs its own handler; any
// other call fails the test instead of ending the test program.
#include "platform/build/BuildPaths.h"
#include "platform/forms/Fonts.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Offscreen, one screen of a shop's size (1366x768): windows are fitted
    // into the screen they open on.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariable("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM",
                ("offscreen:configfile=" + platform::build::sourceDir() + "/platform/forms/testing/screen-1366x768.json")
                    .toLocal8Bit());
    // The build's engine root, a lock folder of the tests' own (never the one
    // every embedded user of the machine shares) and the template database
    // built by ctest.
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", platform::build::firebirdRoot().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", (platform::build::binaryDir() + "/testdata/lock").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QEL_TEMPLATE_DB"))
        qputenv("QEL_TEMPLATE_DB", (platform::build::binaryDir() + "/template/VENDAS.FDB").toLocal8Bit());
    // The database password of the tests' servers (a new installation's
    // server makes one of its own).
    if (qEnvironmentVariableIsEmpty("QEL_DB_PASSWORD"))
        qputenv("QEL_DB_PASSWORD", "senha-dos-testes");
    // Only the fonts the project installs, whatever else the machine has
    // (and the same for the programs a test starts).
    qputenv("FONTCONFIG_FILE", (platform::build::binaryDir() + "/fonts/fonts.conf").toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName("qeltests");
    platform::forms::useProgramFonts();
    platform::vb::Regional::useBrazilian();
    platform::vb::setEndHandler([] { ADD_FAILURE() << "End called"; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
