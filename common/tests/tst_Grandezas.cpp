// The lists of amounts and of columns that hold none, held against the
// catalogue of a fresh database (the delivered schema after every step):
// each numeric column is named by one list, each name of the lists is a
// column the catalogue has, named once, and each domain fits what its
// column holds.
#include "common/Globals.h"
#include "common/Grandezas.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Recordset.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

using Grandezas::Decimal;

namespace {

struct Coluna {
    QString tabela, coluna;
    int tipo = 0;      // the engine's field type: 7 SMALLINT, 8 INTEGER, 16 BIGINT, 10 FLOAT, 27 DOUBLE
    int precisao = 0;  // the declared digits, 0 when the type has none
    int casas = 0;     // the decimals the column keeps
};

std::vector<Coluna> colunasNumericas()
{
    platform::data::Recordset rs(
        gConexao,
        "Select Trim(rf.RDB$RELATION_NAME), Trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
        "       Coalesce(f.RDB$FIELD_PRECISION, 0), Coalesce(f.RDB$FIELD_SCALE, 0) "
        "  From RDB$RELATION_FIELDS rf "
        "  Join RDB$FIELDS f On f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "  Join RDB$RELATIONS r On r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
        " Where Coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 And r.RDB$VIEW_BLR Is Null And f.RDB$COMPUTED_BLR Is Null "
        "   And f.RDB$FIELD_TYPE In (7, 8, 16, 10, 27) "
        " Order By 1, 2");
    std::vector<Coluna> saida;
    for (; !rs.EOF_(); rs.MoveNext())
        saida.push_back({rs.value(0).text(), rs.value(1).text(), int(rs.value(2).toLong()), int(rs.value(3).toLong()),
                         -int(rs.value(4).toLong())});
    return saida;
}

// The most the column holds: its declared digits, else what its integer holds.
std::optional<Decimal> maisQueCabe(const Coluna &c)
{
    if (c.tipo == 10 || c.tipo == 27)
        return std::nullopt;
    qint64 unidades = 0;
    if (c.precisao > 0) {
        unidades = 1;
        for (int i = 0; i < c.precisao; ++i)
            unidades *= 10;
        unidades -= 1;
    } else {
        unidades = c.tipo == 7 ? 32767 : c.tipo == 8 ? 2147483647 : std::numeric_limits<qint64>::max();
    }
    return Decimal::fromUnits(unidades, c.casas);
}

// Why the domain does not fit its column: it would keep decimals the column
// drops, or take values the column cannot hold. Empty when it fits.
QString naoCabe(const Coluna &c, const Grandezas::Dominio &d)
{
    if (d.casas() > c.casas)
        return QString("keeps %1 decimals, the column %2").arg(d.casas()).arg(c.casas);
    if (const std::optional<Decimal> mais = maisQueCabe(c); mais && (d.maximo() > *mais || d.minimo() < -*mais))
        return "takes " + d.minimo().toString() + " .. " + d.maximo().toString() + ", the column holds up to " +
               mais->toString();
    if (d.minimo() > d.maximo())
        return QStringLiteral("takes nothing");
    return QString();
}

class Catalogo : public database::testing::FreshDatabase {};

TEST_F(Catalogo, EveryNumericColumnIsAnAmountWithItsDomainOrNamedWithTheReason)
{
    const std::vector<Coluna> colunas = colunasNumericas();
    ASSERT_GT(colunas.size(), 100u);
    QStringList faltas;
    for (const Coluna &c : colunas) {
        const std::optional<Grandezas::Dominio> d = Grandezas::daColuna(c.tabela, c.coluna);
        const QString motivo = Grandezas::semValor(c.tabela, c.coluna);
        const QString nome = c.tabela + "." + c.coluna;
        if (!d && motivo.isEmpty())
            faltas << nome + ": neither an amount with its domain nor named as holding none";
        else if (d && !motivo.isEmpty())
            faltas << nome + ": an amount and named as holding none (" + motivo + ")";
        else if (d)
            if (const QString porque = naoCabe(c, *d); !porque.isEmpty())
                faltas << nome + ": its domain does not fit the column: " + porque;
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

TEST_F(Catalogo, EveryNameOfTheListsIsAColumnTheCatalogueHasNamedOnce)
{
    const std::vector<Coluna> colunas = colunasNumericas();
    QStringList sobras;
    QMap<QString, int> vezes;
    for (const Grandezas::Nomeado &n : Grandezas::nomeados())
        if (++vezes[n.tabela + "." + n.coluna] == 2)
            sobras << n.tabela + "." + n.coluna + " (named twice)";
    for (const Grandezas::Nomeado &n : Grandezas::nomeados()) {
        const bool existe = std::any_of(colunas.begin(), colunas.end(), [&](const Coluna &c) {
            return Grandezas::nomeia(n.tabela, c.tabela) && Grandezas::nomeia(n.coluna, c.coluna);
        });
        if (!existe)
            sobras << n.tabela + "." + n.coluna + (n.valor ? " (an amount)" : " (holds none)");
    }
    EXPECT_TRUE(sobras.isEmpty()) << "named twice, or not in the catalogue:\n" << sobras.join('\n').toStdString();
}

} // namespace
