// The programs' fonts and Qt's own texts: every family the system names is
// drawn with the installed family chosen for it, whatever the machine has, and
// the window menu of a form inside the main window reads in Portuguese.
#include "platform/forms/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <gtest/gtest.h>

using namespace platform::forms;

TEST(Fonts, TheWindowsFamiliesOfArialsMetricsAreDrawnWithTheirMetricCompatibleFamilies)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto &[windows, installed] : cases)
        EXPECT_EQ(QFontInfo(QFont(windows)).family(), installed) << windows;
}

TEST(Fonts, EveryFamilyTheSystemNamesResolvesToItsInstalledFamilyInEveryStyle)
{
    for (const auto &[windows, installed] : familySubstitutes())
        for (const bool bold : {false, true}) {
            QFont font(windows, 12);
            font.setBold(bold);
            EXPECT_EQ(QFontInfo(font).family(), installed) << windows.toStdString() << (bold ? " bold" : "");
        }
}

TEST(Fonts, ControlsThatNameNoFamilyUseTheProgramsFont)
{
    const QFontInfo font(QApplication::font());
    EXPECT_EQ(font.family(), kProgramFontFamily);
    EXPECT_EQ(font.pointSizeF(), kProgramFontPoints);
}

// The tests see only the fonts the project installs: another installed font
// (Debian's URW fonts come with Ghostscript) cannot change what they measure.
TEST(Fonts, TheTestsSeeOnlyTheProjectsFonts)
{
    QStringList families = QFontDatabase::families();
    families.sort();
    // The six families, and the generic names that point at them.
    const QStringList expected = {"DejaVu Sans",      "DejaVu Sans Mono", "DejaVu Serif", "Liberation Mono",
                                  "Liberation Sans",  "Liberation Serif", "Monospace",    "Sans Serif",
                                  "Serif"};
    EXPECT_EQ(families, expected);
}

TEST(QtTexts, TheWindowMenuOfAFormInsideTheMainWindowIsInPortuguese)
{
    ASSERT_TRUE(useQtTranslations()) << "Qt's translations are missing: scripts/install-deps.sh installs them";
    EXPECT_TRUE(useQtTranslations());   // a second call changes nothing
    QMdiArea area;
    QMdiSubWindow *child = area.addSubWindow(new QWidget);
    QStringList texts;
    for (QAction *action : child->systemMenu()->actions())
        if (!action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts, QStringList({"&Restaurar", "&Mover", "&Tamanho", "Mi&nimizar", "Ma&ximizar", "Sempre &visível",
                                  "Fe&char"}));
}
