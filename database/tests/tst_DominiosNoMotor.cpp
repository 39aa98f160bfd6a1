// The engine's check of the amounts: read from the catalogue, every amount
// column of the table of domains is guarded as its entry says, and by
// nothing else; an update makes the checks what the table says; and a new
// writer of a money column, whatever shape its statement takes, is refused
// by the engine in words, with nothing written.
#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmError.h"
#include "database/DomainChecks.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using Grandezas::Decimal;
using platform::data::Recordset;

namespace {

// One column's check as a trigger holds it.
struct Linha {
    QString tabela, coluna;
    QString minimo, maximo;
    bool minimoRecusado = false, zeroRecusado = false;
    bool temOutro = false;
    QString outroMinimo, outroMaximo, quando;
    bool outroZeroRecusado = false;
};

// A column's range as its check and the table's one test write it.
QString dentroDe(const Linha &l)
{
    const QString v = "New." + l.coluna;
    return v + (l.minimoRecusado ? " > " : " >= ") + l.minimo + " And " + v + " <= " + l.maximo +
           (l.zeroRecusado ? " And " + v + " <> 0" : "");
}

// The lines of the domains' triggers, read from the catalogue; faltas gets
// what is not such a line, and each trigger not made as the checks are.
std::vector<Linha> linhasDoMotor(QStringList &faltas)
{
    // A trigger is "AS BEGIN If (Not (<inside> And <inside> ...)) Then BEGIN <the columns' checks> END END":
    // one test of every column inside its range, in the order of the columns' checks, then each column's
    // "If (Not (<inside>) And New.C Is Distinct From Old.C[ And Not (<inside> And <condition>)]) Then If
    // (<the table copied> Is Distinct From 'T') Then Exception DOMINIO_RECUSADO 'T.C';", <inside> being
    // "New.C >= a And New.C <= b[ And New.C <> 0]".
    const QString dentro =
        QStringLiteral("New\\.(\\w+) (>=|>) (-?[0-9.]+) And New\\.\\w+ <= (-?[0-9.]+)( And New\\.\\w+ <> 0)?");
    const QString outro =
        QStringLiteral("New\\.\\w+ >= (-?[0-9.]+) And New\\.\\w+ <= (-?[0-9.]+)( And New\\.\\w+ <> 0)?");
    const QRegularExpression linha(
        "^\\s*If \\(Not \\(" + dentro + "\\) And New\\.(\\w+) Is Distinct From Old\\.(\\w+)" + "(?: And Not \\(" +
        outro + " And (.+)\\))?\\) Then If \\(RDB\\$GET_CONTEXT\\('USER_TRANSACTION', '" + database::kCopyContext +
        "'\\) Is Distinct From '(\\w+)'\\) Then Exception " + database::kDomainException + " '(\\w+)\\.(\\w+)';$");
    const QRegularExpression umTeste(QStringLiteral("^If \\(Not \\((.+)\\)\\) Then$"));
    std::vector<Linha> saida;
    for (Recordset rs(gConexao, "Select Trim(RDB$TRIGGER_NAME), Trim(RDB$RELATION_NAME), RDB$TRIGGER_SOURCE, "
                                "Coalesce(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_TYPE From RDB$TRIGGERS "
                                "Where RDB$TRIGGER_NAME Starting With '" +
                                    database::kDomainTriggerPrefix + "'");
         !rs.EOF_(); rs.MoveNext()) {
        const QString nome = rs.value(0).text(), tabela = rs.value(1).text();
        if (nome != database::domainTriggerName(tabela))
            faltas << nome + ": on table " + tabela;
        if (!database::domainTriggerSources().count(tabela))
            faltas << nome + ": on a table whose amounts the table of domains does not name";
        if (rs.value(3).toLong() != 0 || rs.value(4).toLong() != 17)
            faltas << nome + ": inactive, or not before insert or update";
        QStringList textos;
        for (const QString &texto : rs.value(2).text().split('\n'))
            if (!texto.trimmed().isEmpty())
                textos << texto.trimmed();
        const bool moldura = textos.size() >= 3 && textos.front() == "AS" && textos[1] == "BEGIN" &&
                             textos.back() == "END";
        const QRegularExpressionMatch teste = textos.size() >= 6 ? umTeste.match(textos[2]) : QRegularExpressionMatch();
        if (!moldura || (textos.size() > 3 && (!teste.hasMatch() || textos[3] != "BEGIN" ||
                                               textos[textos.size() - 2] != "END"))) {
            faltas << nome + ": not one test of every column followed by the columns' checks";
            continue;
        }
        QStringList dentros;
        for (qsizetype i = 4; i + 2 < textos.size(); ++i) {
            const QString &t = textos[i];
            const QRegularExpressionMatch m = linha.match(t);
            if (!m.hasMatch()) {
                faltas << nome + ": a line that is no column's check: " + t;
                continue;
            }
            Linha l;
            l.tabela = m.captured(13);
            l.coluna = m.captured(14);
            if (l.tabela != tabela || m.captured(12) != tabela || m.captured(1) != l.coluna || m.captured(6) != l.coluna ||
                m.captured(7) != l.coluna)
                faltas << nome + ": a line that checks one column and names another: " + t;
            l.minimoRecusado = m.captured(2) == ">";
            l.minimo = m.captured(3);
            l.maximo = m.captured(4);
            l.zeroRecusado = !m.captured(5).isEmpty();
            l.temOutro = !m.captured(8).isEmpty();
            l.outroMinimo = m.captured(8);
            l.outroMaximo = m.captured(9);
            l.outroZeroRecusado = !m.captured(10).isEmpty();
            l.quando = m.captured(11);
            dentros << dentroDe(l);
            saida.push_back(l);
        }
        // The one test lets through only what every column's check does.
        if (teste.hasMatch() && teste.captured(1) != dentros.join(" And "))
            faltas << nome + ": its one test of every column is not its columns' ranges: " + teste.captured(1);
    }
    return saida;
}

bool igual(const QString &texto, const Decimal &valor)
{
    Decimal lido;
    return Decimal::parse(texto, lido) && lido == valor;
}

// What differs between the catalogue's checks and the table of domains.
QStringList diferencas()
{
    QStringList faltas;
    std::map<QString, Linha> doMotor;
    for (const Linha &l : linhasDoMotor(faltas))
        if (!doMotor.emplace(l.tabela + '.' + l.coluna, l).second)
            faltas << l.tabela + '.' + l.coluna + ": checked twice";
    QSet<QString> colunas;
    for (Recordset rs(gConexao,
                      "Select Trim(RDB$RELATION_NAME) || '.' || Trim(RDB$FIELD_NAME) From RDB$RELATION_FIELDS");
         !rs.EOF_(); rs.MoveNext())
        colunas.insert(rs.value(0).text());
    QSet<QString> tabelas;
    for (const Grandezas::Guarda &g : Grandezas::guardas()) {
        const QString nome = g.tabela + '.' + g.coluna;
        tabelas.insert(g.tabela);
        if (!colunas.contains(nome)) {
            faltas << nome + ": an amount the database does not hold";
            continue;
        }
        const auto it = doMotor.find(nome);
        if (it == doMotor.end()) {
            faltas << nome + ": not checked by the engine";
            continue;
        }
        const Linha l = it->second;
        doMotor.erase(it);
        const Grandezas::Dominio &d = g.dominio;
        if (!igual(l.minimo, d.minimo()) || !igual(l.maximo, d.maximo()) || l.minimoRecusado != d.minimoRecusado() ||
            l.zeroRecusado != d.zeroRecusado())
            faltas << nome + ": the engine takes " + (l.minimoRecusado ? "above " : "from ") + l.minimo + " to " +
                          l.maximo + (l.zeroRecusado ? " but 0" : "") + ", its domain " + d.regra();
        if (l.temOutro != g.outro.has_value() ||
            (g.outro && (!igual(l.outroMinimo, g.outro->minimo()) || !igual(l.outroMaximo, g.outro->maximo()) ||
                         l.outroZeroRecusado != g.outro->zeroRecusado() || l.quando != g.quando)))
            faltas << nome + ": the engine's second range differs from its entry's";
    }
    for (const auto &[nome, l] : doMotor)
        faltas << nome + ": checked by the engine, and no amount of the table of domains";
    // Nothing else guards them: no check constraint on their tables.
    for (Recordset rs(gConexao,
                      "Select Trim(RDB$RELATION_NAME), Trim(RDB$CONSTRAINT_NAME) From RDB$RELATION_CONSTRAINTS "
                      "Where RDB$CONSTRAINT_TYPE = 'CHECK'");
         !rs.EOF_(); rs.MoveNext())
        if (tabelas.contains(rs.value(0).text()))
            faltas << rs.value(0).text() + ": guarded by the check constraint " + rs.value(1).text() +
                          " beside its domains";
    return faltas;
}

class DominiosNoMotor : public database::testing::FormTest {};

TEST_F(DominiosNoMotor, EveryAmountColumnIsGuardedByTheEngineAsItsDomainSays)
{
    ASSERT_GT(Grandezas::guardas().size(), 300u);
    const QStringList faltas = diferencas();
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

// The catalogue's checks made otherwise than the table says, as after an
// entry of the table was added, changed or taken out: the test sees each,
// and the next update makes them what the table says.
TEST_F(DominiosNoMotor, AnUpdateMakesTheChecksWhatTheTableOfDomainsSays)
{
    const std::map<QString, QString> fontes = database::domainTriggerSources();
    QString conta = fontes.at("CONTADET");
    conta.replace("New.VALORPAGO >= 0 ", "New.VALORPAGO >= -10 ");
    const auto faz = [](const QString &tabela, const QString &fonte) {
        gConexao.Execute("Create Or Alter Trigger " + database::domainTriggerName(tabela) + " For " + tabela +
                         " Active Before Insert Or Update Position 32000\n" + fonte);
    };
    faz("CONTADET", conta);                                                   // an entry changed
    // The one test of every column letting through what a column's check refuses.
    QStringList estoque = fontes.at("PRODUTOESTOQUE").split('\n');
    estoque[2].replace(QRegularExpression("New\\.VENDAATUAL >=? \\S+"), "New.VENDAATUAL >= -10");
    faz("PRODUTOESTOQUE", estoque.join('\n'));
    gConexao.Execute("Drop Trigger " + database::domainTriggerName("CAIXA")); // an entry added
    faz("MOEDA", "AS\nBEGIN\nEND");                                           // an entry taken out
    const QStringList faltas = diferencas();
    const auto viu = [&](const QString &trecho) {
        return std::any_of(faltas.begin(), faltas.end(), [&](const QString &f) { return f.startsWith(trecho); });
    };
    EXPECT_TRUE(viu("CONTADET.VALORPAGO: the engine takes from -10 to 9999999999.99"))
        << faltas.join('\n').toStdString();
    EXPECT_TRUE(viu("CAIXA.VALORGARCOM: not checked by the engine")) << faltas.join('\n').toStdString();
    EXPECT_TRUE(viu("DOMINIO_MOEDA: on a table whose amounts")) << faltas.join('\n').toStdString();
    EXPECT_TRUE(viu("DOMINIO_PRODUTOESTOQUE: its one test of every column is not its columns' ranges"))
        << faltas.join('\n').toStdString();

    gConexao.BeginTrans();
    const QStringList feito = database::reconcileDomainChecks(gConexao);
    gConexao.CommitTrans();
    EXPECT_EQ(feito, QStringList({"retirada a verificação DOMINIO_MOEDA", "criada a verificação DOMINIO_CAIXA",
                                  "refeita a verificação DOMINIO_CONTADET",
                                  "refeita a verificação DOMINIO_PRODUTOESTOQUE"}));
    EXPECT_EQ(diferencas(), QStringList());
    // Once made, a later update finds nothing to change.
    gConexao.BeginTrans();
    EXPECT_EQ(database::reconcileDomainChecks(gConexao), QStringList());
    gConexao.CommitTrans();
}

// A new writer of a money column (the cash row's service), in each shape a
// statement can take, writing a value outside the column's domain: the
// engine refuses it, the error reporter tells it in words naming the column
// (the box, once a writer named it), and the transaction is undone: nothing
// written, the row before it in the same transaction neither.
TEST_F(DominiosNoMotor, ANewWriterOfAMoneyColumnIsRefusedByTheEngineWhateverItsShape)
{
    gConexao.Execute("Insert Into Caixa (idCaixa, ValorCobrado, ValorGarcom) Values (1, 10, 3)");
    // An Insert with no column list: a value for each of the table's columns, in order.
    QStringList todas;
    for (Recordset rs(gConexao, "Select Trim(RDB$FIELD_NAME) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = "
                                "'CAIXA' Order By RDB$FIELD_POSITION");
         !rs.EOF_(); rs.MoveNext())
        todas << rs.value(0).text();
    const QString v = "-5";
    const QString tabela = "Caixa";
    struct Forma {
        const char *nome;
        std::function<QString()> comando;
    };
    const std::vector<Forma> formas = {
        {"a value joined into an Update", [&] { return "Update Caixa Set ValorGarcom = " + v + " Where idCaixa = 1"; }},
        {"a value joined into an Insert",
         [&] { return "Insert Into Caixa (idCaixa, ValorGarcom) Values (2, " + v + ")"; }},
        {"values put in by QString::arg",
         [&] { return QString("Update Caixa Set ValorGarcom = %1 Where idCaixa = %2").arg(v).arg(1); }},
        {"an Insert with no column list",
         [&] {
             QStringList valores;
             for (const QString &c : todas)
                 valores << (c == "IDCAIXA" ? "2" : c == "VALORGARCOM" ? v : "Null");
             return "Insert Into Caixa Values (" + valores.join(", ") + ")";
         }},
        {"a quoted table name", [&] { return "Update \"CAIXA\" Set ValorGarcom = " + v + " Where idCaixa = 1"; }},
        {"a column name built in code",
         [&] { return "Update Caixa Set " + QString("Valor") + QString("Garcom") + " = " + v + " Where idCaixa = 1"; }},
        {"a checked column beside a raw one",
         [&] {
             return "Update Caixa Set " +
                    Grandezas::atribuicoes("CAIXA", {{"VALORCOBRADO", Decimal(12), "o Valor Cobrado"}}) +
                    ", ValorGarcom = " + v + " Where idCaixa = 1";
         }},
        {"a statement built in a variable",
         [&] {
             QString sql = "Update Caixa Set ";
             sql += "ValorGarcom = ";
             sql += v;
             sql += " Where idCaixa = 1";
             return sql;
         }},
        {"the table named in a variable",
         [&] { return "Update " + tabela + " Set ValorGarcom = " + v + " Where idCaixa = 1"; }},
    };
    const QString recusa =
        "O campo VALORGARCOM de CAIXA deve ser um número de 0,00 até 9.999.999.999,99. Nada foi gravado.";
    ASSERT_EQ(Grandezas::rotulo("CAIXA", "VALORGARCOM"), QString());
    for (const Forma &f : formas) {
        SCOPED_TRACE(f.nome);
        const qsizetype antes = boxes.texts().size();
        boxes.answer(platform::forms::vbOK, recusa);
        try {
            gConexao.BeginTrans();
            gConexao.Execute("Insert Into Caixa (idCaixa, ValorCobrado) Values (3, 1)");
            gConexao.Execute(f.comando());
            gConexao.CommitTrans();
            ADD_FAILURE() << "written: " << f.comando().toStdString();
        } catch (const std::exception &e) {
            LmError::MostraErro(e, "", "Teste", "S");
        }
        EXPECT_EQ(boxes.texts().mid(antes), QStringList{recusa});
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(database::testing::queryText(gConexao, "Select List(idCaixa || ':' || ValorCobrado || ':' || "
                                                         "ValorGarcom) From Caixa"),
                  "1:10.00:3.00");
    }
    // Once a screen's writer named the column's box, the refusal names the box.
    Grandezas::confere("CAIXA", "VALORGARCOM", Decimal(1), "o Serviço");
    const QString doServico = "Serviço inválido: o Serviço deve ser um número de 0,00 até 9.999.999.999,99. "
                              "Nada foi gravado.";
    boxes.answer(platform::forms::vbOK, doServico);
    try {
        gConexao.Execute(formas.front().comando());
        ADD_FAILURE() << "written";
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "Erro ao gravar", "Teste");
    }
    EXPECT_EQ(boxes.texts().back(), doServico);
}

} // namespace

namespace {

// A copy of stored rows writes its source's values as stored: a day's line
// stored before the engine checked the lines (its check dropped to make
// one) moves into the closed lines with the context the closing sets, and
// only that table's rows pass; without it the engine refuses the copy.
TEST_F(DominiosNoMotor, ACopyOfStoredRowsWritesItsSourcesValuesAsStored)
{
    gConexao.Execute("Drop Trigger " + database::domainTriggerName("COMANDAMOVIMENTODIA"));
    gConexao.Execute("Insert Into ComandaMovimentoDia (idItemComanda, idComanda, Quantidade, SubTotal) "
                     "Values (900, 1, 1, -3)");
    gConexao.BeginTrans();
    database::reconcileDomainChecks(gConexao);
    gConexao.CommitTrans();
    const QString copia = "Insert Into ComandaMovimento (idItemComanda, idComanda, Quantidade, SubTotal) "
                          "Select idItemComanda, idComanda, Quantidade, SubTotal From ComandaMovimentoDia";
    const auto contexto = [](const QString &tabela) {
        gConexao.Execute("Select RDB$SET_CONTEXT('USER_TRANSACTION', '" + database::kCopyContext + "', " + tabela +
                         ") From RDB$DATABASE");
    };
    const auto recusa = [](const QString &sql) {
        try {
            gConexao.Execute(sql);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what()).contains(database::kDomainException);
        }
        return false;
    };
    gConexao.BeginTrans();
    EXPECT_TRUE(recusa(copia));
    contexto("'CAIXA'");
    EXPECT_TRUE(recusa(copia));
    contexto("'COMANDAMOVIMENTO'");
    EXPECT_FALSE(recusa(copia));
    EXPECT_TRUE(recusa("Insert Into Caixa (idCaixa, ValorGarcom) Values (1, -5)"));
    gConexao.CommitTrans();
    EXPECT_EQ(database::testing::queryText(gConexao, "Select SubTotal From ComandaMovimento"), "-3");
    // The context ends with its transaction.
    gConexao.BeginTrans();
    EXPECT_TRUE(recusa("Update ComandaMovimento Set SubTotal = -4"));
    gConexao.RollbackTrans();
}

} // namespace

namespace {

// What the program stores on purpose is inside its domain: an uncharged
// detail line ("com" or "sem" a topping) of quantity 0 and its copy in the
// cancelled-sale log, a reversal's settlement giving the service back below
// zero. A main line of quantity 0 is still refused.
TEST_F(DominiosNoMotor, WhatTheProgramStoresOnPurposeIsInsideItsDomain)
{
    gConexao.Execute("Insert Into ComandaMovimentoDia (idItemComanda, idComanda, Quantidade) Values (1, 1, 1)");
    gConexao.Execute("Insert Into ComandaMovimentoDia (idItemComanda, idComanda, idLink, Quantidade, SubTotal) "
                     "Values (2, 1, 1, 0, 0)");
    gConexao.Execute("Insert Into VendaCancelada (IDCOMANDA, QUANTIDADE, VALORUNITARIO, SUBTOTAL) Values (1, 0, 0, 0)");
    gConexao.Execute("Insert Into BaixaReceber (idBaixa, idComanda, ValorGarcom) Values (1, 1, -2.50)");
    bool recusou = false;
    try {
        gConexao.Execute("Insert Into ComandaMovimentoDia (idItemComanda, idComanda, Quantidade) Values (3, 1, 0)");
    } catch (const std::exception &e) {
        recusou = QString::fromUtf8(e.what()).contains("COMANDAMOVIMENTODIA.QUANTIDADE");
    }
    EXPECT_TRUE(recusou);
}

} // namespace
