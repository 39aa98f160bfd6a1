/*
 * Checks the Windows-1252 files and two services of the program's surroundings: finding paths
 * below a folder and ending the program. The file and path tests work in temporary folders of
 * their own, and the last test replaces the end handler for its duration.
 */
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::vb;

TEST(Text, Windows1252RoundTripWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("qel.ini");
    writeLines(path, {"Ação €", "Preço: R$ 1,00"});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are compared as well, since a matching mistake in writing and reading would
    // cancel out in readLines.
    const QByteArray raw = f.readAll();
    EXPECT_EQ(raw, QByteArray("A\xe7\xe3o \x80\r\nPre\xe7o: R$ 1,00\r\n"));
    EXPECT_EQ(readLines(path), QStringList({"Ação €", "Preço: R$ 1,00"}));
    EXPECT_THROW(readLines(dir.filePath("missing.ini")), Error);
}

// What the code page holds: each text it holds is written and read back
// the same; the first character it cannot hold is found where it stands.
TEST(Text, WhereTheFirstCharacterWindows1252CannotHoldStands)
{
    // The position counts UTF-16 units from 0, and -1 stands for a text that fits whole. Byte 0x81
    // has no character assigned, yet it must survive the way there and back.
    const struct {
        const char *nome;
        QString texto;
        qsizetype posicao;
    } casos[] = {
        {"ASCII", "C:\\QEL\\DADOS", -1},
        {"accents and the euro", QString::fromUtf8("Ação € Š ž Ÿ"), -1},
        {"unassigned byte", QString("A") + QChar(0x81), -1},
        {"emoji", QString::fromUtf8("X\xF0\x9F\x98\x80"), 1},
        {"O with double acute", QString::fromUtf8("ab\xC5\x90"), 2},
        {"right-to-left override", QString("a") + QChar(0x202E), 1},
        {"lone surrogate", QString("ab") + QChar(0xD83D) + "c", 2},
        {"line separator", QString("a") + QChar(0x2028), 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(outsideCp1252(c.texto), c.posicao);
        if (c.posicao < 0)
            EXPECT_EQ(fromCp1252(toCp1252(c.texto)), c.texto);
        else
            EXPECT_NE(fromCp1252(toCp1252(c.texto)), c.texto);
    }
}

TEST(App, PathsBelowTheProgramFolderIgnoreCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Reci/BK");
    QFile(dir.filePath("Reci/Recibo.TXT")).open(QIODevice::WriteOnly);
    // Parts that exist take the spelling on disk; a missing one, such as novo.txt, keeps the
    // spelling asked for.
    EXPECT_EQ(resolveBelow(dir.path(), "reci\\recibo.txt"), dir.path() + "/Reci/Recibo.TXT");
    EXPECT_EQ(resolveBelow(dir.path(), "\\RECI\\BK\\"), dir.path() + "/Reci/BK/");
    EXPECT_EQ(resolveBelow(dir.path(), "reci\\novo.txt"), dir.path() + "/Reci/novo.txt");
}

TEST(App, EndIsInterceptedInTests)
{
    int ended = 0;
    setEndHandler([&] { ++ended; });
    EXPECT_THROW(End(), EndCalled);
    EXPECT_EQ(ended, 1);
    // The handler refers to the local counter, so it must be removed before the test ends.
    setEndHandler(nullptr);
}
