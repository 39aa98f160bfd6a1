/*
 * Checks that clipboard text comes back unchanged and that saved settings stay apart by
 * application and section.
 */
#include "platform/os/Desktop.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::os;

TEST(Desktop, ClipboardKeepsBareCarriageReturns)
{
    setClipboardText("a\rb\r");
    EXPECT_EQ(clipboardText(), "a\rb\r");
    setClipboardText("");
    EXPECT_EQ(clipboardText(), "");
}

TEST(Desktop, SettingsArePerApplicationAndSection)
{
    QTemporaryDir dir;
    // Set before the first access, so that user settings in INI format go to the temporary folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    EXPECT_EQ(GetSetting("QEL", "Todos", "CaminhoDominio", "nada"), "nada");
    SaveSetting("QEL", "Todos", "CaminhoDominio", "servidor");
    SaveSetting("QEL", "Outros", "CaminhoDominio", "outro");
    EXPECT_EQ(GetSetting("QEL", "Todos", "CaminhoDominio"), "servidor");
    EXPECT_EQ(GetSetting("QEL", "Outros", "CaminhoDominio"), "outro");
    // Without a default, a missing value reads as "".
    EXPECT_EQ(GetSetting("OUTRO", "Todos", "CaminhoDominio"), "");
}
