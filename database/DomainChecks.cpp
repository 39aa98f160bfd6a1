#include "database/DomainChecks.h"

#include "common/Grandezas.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QSet>
#include <utility>

namespace database {

namespace {

using Grandezas::Dominio;

// Inside the domain, as the writers' check takes it.
QString dentro(const Dominio &d, const QString &valor)
{
    QString c = valor + (d.minimoRecusado() ? " > " : " >= ") + d.minimo().toString() + " And " + valor +
                " <= " + d.maximo().toString();
    if (d.zeroRecusado())
        c += " And " + valor + " <> 0";
    return c;
}

// The triggers' position: after any other of the table's, so that a value
// another trigger computes is checked too.
constexpr int kPosicao = 32000;
// A trigger before insert or update, as the catalogue types it.
constexpr int kAntesDeIncluirOuAlterar = 17;

// The columns the database holds, "TABLE.COLUMN".
QSet<QString> colunasDoBanco(platform::data::Connection &cn)
{
    QSet<QString> saida;
    for (platform::data::Recordset rs(cn, "Select Trim(RDB$RELATION_NAME) || '.' || Trim(RDB$FIELD_NAME) "
                                          "From RDB$RELATION_FIELDS");
         !rs.EOF_(); rs.MoveNext())
        saida.insert(rs.value(0).text());
    return saida;
}

// The table whose rows the transaction copies as their source stores them
// (copyAsStored), read only once a value is outside its domain.
QString copiaDe()
{
    return "RDB$GET_CONTEXT('USER_TRANSACTION', '" + kCopyContext + "')";
}

} // namespace

QString domainTriggerName(const QString &table)
{
    return kDomainTriggerPrefix + table.toUpper();
}

std::map<QString, QString> domainTriggerSources(const QStringList &columns)
{
    const QSet<QString> existe(columns.begin(), columns.end());
    // Per table: every column inside its range, and each column's check.
    std::map<QString, std::pair<QStringList, QStringList>> partes;
    for (const Grandezas::Guarda &g : Grandezas::guardas()) {
        if (!columns.isEmpty() && !existe.contains(g.tabela + '.' + g.coluna))
            continue;
        const QString v = "New." + g.coluna;
        QString recusa = "Not (" + dentro(g.dominio, v) + ") And " + v + " Is Distinct From Old." + g.coluna;
        if (g.outro)
            recusa += " And Not (" + dentro(*g.outro, v) + " And " + g.quando + ")";
        auto &[todas, ifs] = partes[g.tabela];
        todas << dentro(g.dominio, v);
        ifs << "    If (" + recusa + ") Then If (" + copiaDe() + " Is Distinct From '" + g.tabela +
                   "') Then Exception " + kDomainException + " '" + g.tabela + '.' + g.coluna + "';";
    }
    // A row whose amounts are all inside their ranges (or empty) passes on
    // the one test, reading nothing; the columns' checks, which name the
    // column refused, run only when one is outside.
    std::map<QString, QString> saida;
    for (const auto &[tabela, p] : partes)
        saida[tabela] = "AS\nBEGIN\n  If (Not (" + p.first.join(" And ") + ")) Then\n  BEGIN\n" +
                        p.second.join('\n') + "\n  END\nEND";
    return saida;
}

QStringList reconcileDomainChecks(platform::data::Connection &cn)
{
    QStringList feito;
    if (platform::data::Recordset(cn, "Select 1 From RDB$EXCEPTIONS Where RDB$EXCEPTION_NAME = ?", {kDomainException})
            .EOF_()) {
        cn.Execute("Create Exception " + kDomainException + " 'Valor fora do dominio da coluna'");
        feito << "criada a exceção " + kDomainException;
    }
    const QSet<QString> colunas = colunasDoBanco(cn);
    const std::map<QString, QString> fontes = domainTriggerSources(QStringList(colunas.begin(), colunas.end()));

    struct Existente {
        QString tabela, fonte;
        bool certo;
    };
    std::map<QString, Existente> existentes;
    for (platform::data::Recordset rs(cn,
                                      "Select Trim(RDB$TRIGGER_NAME), Trim(RDB$RELATION_NAME), RDB$TRIGGER_SOURCE, "
                                      "Coalesce(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE "
                                      "From RDB$TRIGGERS Where RDB$TRIGGER_NAME Starting With ?",
                                      {kDomainTriggerPrefix});
         !rs.EOF_(); rs.MoveNext())
        existentes[rs.value(0).text()] = {rs.value(1).text(), rs.value(2).text(),
                                          rs.value(3).toLong() == 0 &&
                                              rs.value(4).toLong() == kAntesDeIncluirOuAlterar &&
                                              rs.value(5).toLong() == kPosicao};

    // Those of a table the domain table no longer names go first.
    for (const auto &[nome, e] : existentes) {
        const auto f = fontes.find(e.tabela);
        if (f == fontes.end() || domainTriggerName(e.tabela) != nome) {
            cn.Execute("Drop Trigger " + nome);
            feito << "retirada a verificação " + nome;
        }
    }
    for (const auto &[tabela, fonte] : fontes) {
        const QString nome = domainTriggerName(tabela);
        const auto e = existentes.find(nome);
        if (e != existentes.end() && e->second.tabela == tabela && e->second.certo &&
            e->second.fonte.trimmed() == fonte)
            continue;
        cn.Execute("Create Or Alter Trigger " + nome + " For " + tabela + " Active Before Insert Or Update Position " +
                   QString::number(kPosicao) + "\n" + fonte);
        feito << (e == existentes.end() ? "criada a verificação " : "refeita a verificação ") + nome;
    }
    return feito;
}

} // namespace database
