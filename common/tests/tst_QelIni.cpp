/*
 * Checks how a settings file is read, in two layers: string helpers that match a line to a key or
 * cut a value out of a fixed column, and functions that find the file and split it into lines. The
 * helpers depend on their arguments alone. The file functions look in the folder held by vb::App,
 * so the last test points it at a temporary directory and clears it at the end.
 */
#include "common/QelIni.h"
#include "platform/vb/App.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(QelIni, TheFourWaysOfMatchingAKey)
{
    struct Caso {
        const char *linha;
        char modo;
        const char *chave;
        // Characters taken from the start of the line, not the key's length. With 23, the
        // 18-character PesoForaPadrao line is compared whole, so one trailing blank makes it
        // differ. L takes no length.
        int n;
        bool casa;
    };
    const Caso casos[] = {
        {"ImprRecibo    :EPSON", 'P', "ImprRecibo    :", 15, true},
        {"ImprRecibo   :EPSON", 'P', "ImprRecibo    :", 15, false},  // one blank less
        {"imprrecibo    :EPSON", 'P', "ImprRecibo    :", 15, false}, // case counts
        {"parViaImpressao  :2", 'P', "parViaImpressa", 14, true},
        {"PesoForaPadrao  :S", 'P', "PesoForaPadrao  :S", 23, true},
        {"PesoForaPadrao  :S ", 'P', "PesoForaPadrao  :S", 23, false},
        {"parLinhaEntrePro :1", 'T', "parLinhaEntrePro", 17, true},
        {"  PortaImpressora :COM3", 'T', "PortaImpressora", 15, false},
        {"PortaImpressora :COM3", 'T', "PortaImpressora  ", 15, true},
        {"impressaocaixa:p", 'C', "IMPRESSAOCAIXA:P", 16, true},
        {"IMPRESSAOCAIXA:X", 'C', "IMPRESSAOCAIXA:P", 16, false},
        {"  ProviderZstyle:S  ", 'L', "ProviderZstyle:S", 0, true},
        {"\tProviderZstyle:S", 'L', "ProviderZstyle:S", 0, false}, // only blanks are removed
    };
    for (const Caso &c : casos) {
        const QString linha = QString::fromUtf8(c.linha), chave = QString::fromUtf8(c.chave);
        const bool casa = c.modo == 'P'   ? QelIni::P(linha, chave, c.n)
                          : c.modo == 'T' ? QelIni::T(linha, chave, c.n)
                          : c.modo == 'C' ? QelIni::C(linha, chave, c.n)
                                          : QelIni::L(linha, chave);
        EXPECT_EQ(casa, c.casa) << c.linha << " " << c.modo << c.n;
    }
}

TEST(QelIni, ValuesFromAFixedColumn)
{
    // Columns count from 1: the colon is character 15, so the value starts at 16.
    EXPECT_EQ(QelIni::valor("ImprRecibo    :EPSON TM", 16, 200), "EPSON TM");
    EXPECT_EQ(QelIni::valor("Caixa:1234", 7, 3), "123");
    // The line has 17 characters, so a start at 18 lies past its end and gives empty text.
    EXPECT_EQ(QelIni::valor("LogoEntrada     :", 18, 150), "");
    EXPECT_EQ(QelIni::valorAparado("ParTempoAguarde : 5 ", 18, 30), "5");
    EXPECT_EQ(QelIni::valorNumero("BalancaPort     :3", 18, 20), 3);
    EXPECT_EQ(QelIni::valorNumero("BalancaPort     :x", 18, 20), 0);
    EXPECT_EQ(QelIni::apara("  a b  "), "a b");
}

TEST(QelIni, ReadsTheFileOfTheProgramFolderIgnoringTheCaseOfItsName)
{
    QTemporaryDir pasta;
    platform::vb::App::setPath(pasta.path());
    EXPECT_FALSE(QelIni::existe());
    EXPECT_TRUE(QelIni::leLinhas().isEmpty());
    QFile f(QDir(pasta.path()).filePath("QEL.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte E3 is ã in the Windows code page and would not be valid UTF-8 here; the last line
    // has no line end and must still be returned.
    f.write("C:\\QEL\\DADOS\r\nCaixa:1\r\nREPRESENTANTE   :Jo\xe3o\nBanco:fire");
    f.close();
    EXPECT_TRUE(QelIni::existe());
    EXPECT_EQ(QelIni::leLinhas(),
              QStringList({"C:\\QEL\\DADOS", "Caixa:1", QString::fromUtf8("REPRESENTANTE   :João"), "Banco:fire"}));
    platform::vb::App::setPath(QString());
}
