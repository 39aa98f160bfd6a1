// The lists of amounts and of columns that hold none, held against the
// catalogue of a fresh database (the delivered schema after every step):
// each numeric column is named by one list, each name of the lists is a
// column the catalogue has, named once, and each domain fits what its
// column holds.
#include "common/Globals.h"
#include "common/Grandezas.h"
#include "database/testing/FreshDatabase.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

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

// What the catalogue holds that the lists do not say right: a numeric
// column neither an amount nor named as holding none, or both, or whose
// domain does not fit it.
QStringList faltasDoCatalogo()
{
    QStringList faltas;
    for (const Coluna &c : colunasNumericas()) {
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
    return faltas;
}

class Catalogo : public database::testing::FreshDatabase {};

TEST_F(Catalogo, EveryNumericColumnIsAnAmountWithItsDomainOrNamedWithTheReason)
{
    ASSERT_GT(colunasNumericas().size(), 100u);
    const QStringList faltas = faltasDoCatalogo();
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

// The lists name each column by its name: a column added to any table, a
// table named as written by no program or one whose columns' names begin
// as a key's do, is named by neither until a list names it.
TEST_F(Catalogo, AColumnAddedToAnyTableIsSeenUntilAListNamesIt)
{
    const char *const novas[][3] = {
        {"MOEDA", "VALORNOVO", "Numeric(15,2)"},            // a table written by no program
        {"CONTADIARIO", "TOTALNOVO", "Numeric(15,2)"},      // ... another
        {"CAIXA", "IDNOVO", "Numeric(15,2)"},               // a name that begins as a key's
        {"COMANDA", "CODNOVO", "Integer"},                  // ... as a code's
        {"COMANDAMOVIMENTO", "VALORNOVO", "Numeric(15,2)"}, // a money table the programs write
    };
    for (const auto &n : novas)
        gConexao.Execute(QString("Alter Table %1 Add %2 %3").arg(n[0], n[1], n[2]));
    const QStringList faltas = faltasDoCatalogo();
    for (const auto &n : novas)
        EXPECT_TRUE(faltas.contains(QString("%1.%2: neither an amount with its domain nor named as holding none")
                                        .arg(n[0], n[1])))
            << n[0] << "." << n[1] << " not seen:\n"
            << faltas.join('\n').toStdString();
    EXPECT_EQ(faltas.size(), qsizetype(std::size(novas))) << faltas.join('\n').toStdString();
}

TEST_F(Catalogo, EveryNameOfTheListsIsAColumnTheCatalogueHasNamedOnce)
{
    QSet<QString> existem;
    for (const Coluna &c : colunasNumericas())
        existem.insert(c.tabela + "." + c.coluna);
    QStringList sobras;
    QMap<QString, int> vezes;
    for (const Grandezas::Nomeado &n : Grandezas::nomeados()) {
        const QString nome = n.tabela + "." + n.coluna;
        if (++vezes[nome] == 2)
            sobras << nome + " (named twice)";
        if (n.tabela.contains('*') || n.coluna.contains('*'))
            sobras << nome + " (a pattern, not a name)";
        else if (!existem.contains(nome))
            sobras << nome + (n.valor ? " (an amount)" : " (holds none)");
    }
    EXPECT_TRUE(sobras.isEmpty()) << "named twice, or not in the catalogue:\n" << sobras.join('\n').toStdString();
}

// The sources that write a table: Insert Into, Update, Update Or Insert Into
// or Merge Into it, its name quoted or not (in a literal, its quote escaped).
QStringList escritoresDe(const QString &tabela, const std::map<QString, QString> &fontes)
{
    const QRegularExpression escreve(
        "(insert\\s+into|update|merge\\s+into)\\s+(\\\\?\")?" + QRegularExpression::escape(tabela) + "(?![a-z0-9_$])",
        QRegularExpression::CaseInsensitiveOption);
    QStringList saida;
    for (const auto &[arquivo, texto] : fontes)
        if (escreve.match(texto).hasMatch())
            saida << arquivo;
    return saida;
}

// The sources of the three programs and their shared library, tests aside.
std::map<QString, QString> fontesDosProgramas()
{
    std::map<QString, QString> fontes;
    const QString raiz = platform::build::sourceDir();
    for (const char *pasta : {"common", "main", "config", "updater"}) {
        QDirIterator it(raiz + '/' + pasta, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString arquivo = it.next();
            if (arquivo.contains("/tests/") || arquivo.contains("/testing/"))
                continue;
            QFile f(arquivo);
            if (f.open(QIODevice::ReadOnly))
                fontes[arquivo.mid(raiz.size() + 1)] = QString::fromUtf8(f.readAll());
        }
    }
    return fontes;
}

// A table the lists name as written by no program is written by none of
// their sources: a writer added to one stands here until the table's
// amounts are in the list of amounts.
TEST(Fontes, ATableNamedAsWrittenByNoProgramIsWrittenByNone)
{
    const std::map<QString, QString> fontes = fontesDosProgramas();
    ASSERT_GT(fontes.size(), 100u);
    const QStringList tabelas = Grandezas::tabelasSemEscritor();
    ASSERT_GT(tabelas.size(), 100);
    QStringList escritas;
    for (const QString &t : tabelas)
        for (const QString &arquivo : escritoresDe(t, fontes))
            escritas << t + ": written in " + arquivo;
    EXPECT_TRUE(escritas.isEmpty()) << escritas.join('\n').toStdString();
    // The scan finds a writer in each shape a statement names its table.
    const std::map<QString, QString> exemplo = {
        {"a", "Execute(\"Insert Into CONTADIARIO (VLCREDITO) Values (\" + v + \")\");"},
        {"b", "QString(\"update  ContaDiario Set VlCredito = %1\").arg(v)"},
        {"c", "\"Insert Into \\\"CONTADIARIO\\\" Values (1, 2)\""},
        {"d", "\"Update Or Insert Into CONTADIARIO (A) Values (1)\""},
        {"e", "\"Update CONTADIARIOX Set A = 1\""},
    };
    EXPECT_EQ(escritoresDe("CONTADIARIO", exemplo), QStringList({"a", "b", "c", "d"}));
}

} // namespace