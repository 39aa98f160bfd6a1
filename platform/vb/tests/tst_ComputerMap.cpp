/*
 * Checks how a computer name and a Windows path turn into one database location. The test writes
 * its own map file, names it in QEL_MAP, reloads the map and compares five pairs, among them names
 * that differ from the map in case or blanks.
 */
#include "platform/vb/ComputerMap.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using platform::vb::ComputerMap;

TEST(ComputerMap, DatabaseLocationsGoThroughTheComputersAndTheRoots)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("computer.map");
    {
        // The block closes the file, so its text is on disk before reload reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream(&f) << "[computers]\nSERVIDOR = 127.0.0.1/3051\nPdv1 = local\n"
                           "[roots]\nC:\\QEL\\DADOS = /srv/qel/dados\n";
    }
    qputenv("QEL_MAP", file.toLocal8Bit());
    ComputerMap::reload();
    const struct {
        const char *computador, *caminho, *esperado;
    } casos[] = {
        {"SERVIDOR", "C:\\QEL\\DADOS\\VENDAS.FDB", "127.0.0.1/3051:/srv/qel/dados/VENDAS.FDB"},
        {" servidor ", "c:\\qel\\dados\\VENDAS.FDB", "127.0.0.1/3051:/srv/qel/dados/VENDAS.FDB"},
        {"PDV1", "C:\\QEL\\DADOS\\\\VENDAS.FDB", "/srv/qel/dados/VENDAS.FDB"},   // embedded
        {"192.168.0.7", "C:\\QEL\\DADOS\\VENDAS.FDB", "192.168.0.7:/srv/qel/dados/VENDAS.FDB"},
        {"PDV2", "D:\\LOJA\\VENDAS.FDB", "PDV2:D:\\LOJA\\VENDAS.FDB"},   // no root: the path as named
    };
    for (const auto &c : casos)
        EXPECT_EQ(ComputerMap::databaseLocation(c.computador, c.caminho), QString(c.esperado)) << c.computador;
    // The variable goes first and the reload second, so that later tests don't run on this map.
    qunsetenv("QEL_MAP");
    ComputerMap::reload();
}
