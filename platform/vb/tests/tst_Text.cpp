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
    const QByteArray raw = f.readAll();
    EXPECT_EQ(raw, QByteArray("A\xe7\xe3o \x80\r\nPre\xe7o: R$ 1,00\r\n"));
    EXPECT_EQ(readLines(path), QStringList({"Ação €", "Preço: R$ 1,00"}));
    EXPECT_THROW(readLines(dir.filePath("missing.ini")), Error);
}

TEST(App, PathsBelowTheProgramFolderIgnoreCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Reci/BK");
    QFile(dir.filePath("Reci/Recibo.TXT")).open(QIODevice::WriteOnly);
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
    setEndHandler(nullptr);
}
