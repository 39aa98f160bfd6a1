// The code actions of the schema steps: what a step does beyond sending
// fixed statements (reads that build statements, questions, messages).
#include "database/StepRunner.h"

#include "common/LmMisc.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Regional.h"

#include <QDate>
#include <sodium.h>
#include <memory>
#include <utility>

namespace database {

namespace {

using platform::data::Connection;
using platform::data::Recordset;
using platform::vb::Variant;
using namespace platform::forms;

// ---- Values read from a row, as the statements write them -------------------

// Whole numbers in plain digits, decimal numbers with a point, texts as
// stored; a Null gives nothing.
QString value(const Variant &v)
{
    QString s = v.text();
    if (v.type() == Variant::Type::Double || v.type() == Variant::Type::Decimal)
        s.replace(platform::vb::Regional::decimalSymbol(), '.');
    return s;
}

QString decimal(double d) { return value(Variant(d)); }

QString num(qint64 n) { return QString::number(n); }

// A text that goes between apostrophes: its own apostrophes doubled.
QString literal(const QString &text) { return platform::data::escapeQuotes(text); }
QString literal(const Variant &v) { return literal(v.text()); }

// Whether a value read is the given text; the blanks that pad a fixed-length
// column do not count.
bool is(const Variant &v, const QString &text)
{
    QString s = v.text();
    while (s.endsWith(' '))
        s.chop(1);
    return s == text;
}

// A date as 'mm/dd/yyyy'; a Null gives ''.
QString usDate(const QDateTime &d) { return platform::data::quoteDate(d, "mm/dd/yyyy"); }
QString usDate(const Variant &v) { return v.isNull() ? QStringLiteral("''") : usDate(v.toDateTime()); }

// A value cut (not rounded) to two decimal places, as the sales screen cuts
// prices through the value's text.
double truncateTwoPlaces(double v)
{
    if (v == 0)
        return v;
    const QString text = decimal(v);
    const int point = text.indexOf('.');
    if (point < 0)
        return v;
    return (text.left(point) + '.' + text.mid(point + 1, 2)).toDouble();
}

// ---- Reads -------------------------------------------------------------------

bool hasRow(Connection &cn, const QString &sql) { return !Recordset(cn, sql).EOF_(); }

// Whether a stored password is the one the earlier updater's step 986 gave
// the user PROGRAMADOR: its scrambled form (compared as the login compares
// it: trimmed, any letter case) or a hash of it (passwords are hashed
// trimmed and upper-cased).
bool senhaEmbutida(const QString &armazenada)
{
    static const QByteArray embutida = QByteArrayLiteral("PROG18");
    const QString guardada = armazenada.trimmed();
    if (guardada.startsWith(QLatin1String("$argon2"))) {
        if (sodium_init() < 0)
            throw platform::vb::Error(platform::vb::err::InvalidCall, QStringLiteral("libsodium não iniciou"));
        const QByteArray hash = guardada.toLatin1();
        return crypto_pwhash_str_verify(hash.constData(), embutida.constData(), quint64(embutida.size())) == 0;
    }
    return guardada.compare(LmMisc::CodificaSenha(QString::fromLatin1(embutida)), Qt::CaseInsensitive) == 0;
}

// Runs body on each row of a read, in the order the database returns them.
// Every row is read when the read opens, so statements sent meanwhile do not
// change the rows walked.
template <typename Body> void eachRow(Connection &cn, const QString &sql, Body body)
{
    for (Recordset rs(cn, sql); !rs.EOF_(); rs.MoveNext())
        body(rs);
}

// The document number and movement of the latest stock note of each
// product's supplier, copied into the product-supplier link.
void copyLatestNote(StepContext &c)
{
    Connection &cn = c.connection();
    eachRow(cn,
            "Select IDITEMFORN, IDFORNECEDOR, IDITEMPRODUTO, DATAULTCOMPRA From PRODUTOFORNECEDOR where "
            "IDITEMPRODUTO is not null order by DATAULTCOMPRA",
            [&](const Recordset &link) {
                const QString supplier = value(link("IDFORNECEDOR"));
                const QString product = value(link("IDITEMPRODUTO"));
                Recordset note(cn, "Select A.NUMDOC ,A.IDMOVIMENTO From ESTOQUEMOV A, EstoqueMovDetalhe M Where "
                                   "A.IDMOVIMENTO = M.IDMOVIMENTO And A.IDFORNECEDOR = " +
                                       supplier + " And M.IDITEMPRODUTO = " + product +
                                       " And A.IDMOVIMENTO = (Select Max(B.IDMOVIMENTO) From ESTOQUEMOV B, "
                                       "EstoqueMovDetalhe N Where B.IDMOVIMENTO = N.IDMOVIMENTO And B.IDFORNECEDOR = " +
                                       supplier + " And N.IDITEMPRODUTO = " + product + ")");
                if (note.EOF_() || note("NUMDOC").isNull())
                    return;
                cn.Execute("Update PRODUTOFORNECEDOR set NUMDOC = '" + literal(note("NUMDOC")) +
                           "', IDMOVIMENTO = " + value(note("IDMOVIMENTO")) +
                           " Where IDITEMFORN = " + value(link("IDITEMFORN")) + " And IDITEMPRODUTO = " + product);
            });
}

// The average gross cost of stock-note lines: the item's three latest entry
// lines up to the line's date (comparison before: "<=" or "<").
void averageLineCosts(StepContext &c, const QString &lines, const QString &before)
{
    Connection &cn = c.connection();
    eachRow(cn, lines, [&](const Recordset &line) {
        const QString id = value(line("iditemProduto"));
        const QString item = value(line("IDMOVIMENTOITEM"));
        Recordset costs(cn, "Select first 3 A.CUSTOBRUTO From ESTOQUEMOVDETALHE A, EstoqueMov B, ProdutoEstoque C "
                            "Where A.idMovimento = B.idMovimento and A.idItemproduto = C.idItemproduto And "
                            "idItemproduto = " +
                                id + " And DATAMOVIMENTO " + before + " " + usDate(line("DATAMOVIMENTO")) +
                                " And B.TipoNota = 'N' And B.Tipo = 'E' order by DATAMOVIMENTO desc");
        if (costs.EOF_()) {
            // the line's own cost; a Null one fails the step
            cn.Execute("Update ESTOQUEMOVDETALHE set CustobrutoMedio = " + decimal(line("CUSTOBRUTO").toDouble()) +
                       " Where IDMOVIMENTOITEM = " + item);
            return;
        }
        double sum = 0;
        int count = 0;
        for (; !costs.EOF_(); costs.MoveNext()) {
            const Variant cost = costs("CUSTOBRUTO");
            if (!cost.isNull()) {
                sum += cost.toDouble();
                ++count;
            }
        }
        const double average = count > 1 ? sum / count : sum;
        cn.Execute("Update ESTOQUEMOVDETALHE set CustobrutoMedio = " + decimal(truncateTwoPlaces(average)) +
                   " Where IDMOVIMENTOITEM = " + item);
    });
}

// Observation texts of two columns joined into the one new column.
void joinObservations(StepContext &c, const QString &select, const QString &key, const QString &first,
                      const QString &second, const QString &update)
{
    Connection &cn = c.connection();
    eachRow(cn, select, [&](const Recordset &rs) {
        QString text = rs(first).text();
        if (!text.isEmpty())
            text += " " + rs(second).text();
        if (!text.isEmpty())
            cn.Execute(update + " set Observacao = '" + literal(text) + "' Where " + key + " = " + value(rs(key)));
    });
}

// Product references to CFOP rows that do not exist are cleared.
void clearMissingCfop(StepContext &c, const QString &column)
{
    Connection &cn = c.connection();
    eachRow(cn, "Select idItemProduto , " + column + " From ProdutoEstoque where " + column + " is not null",
            [&](const Recordset &rs) {
                if (!hasRow(cn, "Select IDTRIBCFOP From TribCFOP Where IDTRIBCFOP = " + value(rs(column))))
                    cn.Execute("Update ProdutoEstoque set " + column +
                               " = Null Where idItemProduto = " + value(rs("IDITEMPRODUTO")));
            });
}

// The user rights of a switch of the owner record: profiles 3, 7 and 9 when
// the switch is on, every user for one particular company.
void grantBySwitch(StepContext &c, const QString &switchColumn, const QString &right)
{
    Connection &cn = c.connection();
    Recordset rs(cn, "Select First 1 " + switchColumn + ", CGC from Clidono");
    if (rs.EOF_())
        return;
    if (is(rs(switchColumn), "S"))
        cn.Execute("Update CadUsuarios set " + right + " = 'S' where CodPerfil IN(3,7,9)");
    if (is(rs("CGC"), "11222333000181"))
        cn.Execute("Update CadUsuarios set " + right + " = 'S'");
}

// The tax situation codes of the CST table, in the order they are inserted.
const std::pair<const char *, const char *> cstCodes[] = {
    {"0", "Tributado Integralmente"},
    {"10", "Tributada e com cobrança do ICMS por Substituição Tributada"},
    {"20", "20 -Com redução de base de cálculo"},
    {"30", "Isenta ou não tributada e com cobrança do ICMS por substituição tributária"},
    {"40", "Isenta"},
    {"41", "Não tributada"},
    {"50", "Suspensão"},
    {"51", "Diferimento - A exigência do preenchimento das informações do ICMS diferido fica a critério de cada UF"},
    {"60", "ICMS cobrado anteriormente por substituição tributária"},
    {"70", "Com redução de base de cálculo e cobrança do ICMS por substituição tributária"},
    {"21", "Outras (com partilha do ICMS entre a UF de origem e UF de destino ou a UF definida na legislação"},
    {"101", "Tributada pelo Simples Nacional com permissão de crédito (Classificam-se neste código as operações que "
            "permitem a indicação da alíquota do ICMS devido no Simples Nacional e o valor do crédito correspondente."},
    {"102", "Tributada pelo Simples Nacional sem permissão de crédito (Classificam-se neste código as operações que "
            "não permitem a indicação da alíquota do ICMS devido pelo Simples Nacional e do valor do crédito, e não "
            "estejam abrangidas nas hipóteses dos códigos 103, 203, 300, 400, 500 e 900."},
    {"103", "Isenção do ICMS no Simples Nacional para faixa de receita bruta (Classificam-se neste código as operações "
            "praticadas por optantes pelo Simples Nacional contemplados com isenção concedida para faixa de receita "
            "bruta nos termos da Lei Complementar nº 123, de 2006."},
    {"201", "Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por substituição "
            "tributária (Classificam-se neste código as operações que permitem a indicação da alíquota do ICMS devido "
            "pelo Simples Nacional e do valor do crédito, e com cobrança do ICMS por substituição tributária."},
    {"202", "Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por substituição "
            "tributária (Classificam-se neste código as operações que não permitem a indicação da alíquota do ICMS "
            "devido pelo Simples Nacional e do valor do crédito, e não estejam abrangidas nas hipóteses dos códigos "
            "103, 203, 300, 400, 500 e 900, e com cobrança do ICMS por substituição tributária"},
    {"203", "Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por substituição "
            "tributária (Classificam-se neste código as operações praticadas por optantes pelo Simples Nacional "
            "contemplados com isenção para faixa de receita bruta nos termos da Lei Complementar nº 123, de 2006, e "
            "com cobrança do ICMS por substituição tributária"},
    {"300", "Imune (Classificam-se neste código as operações praticadas por optantes pelo Simples Nacional "
            "contempladas com imunidade do ICMS"},
    {"400", "Não tributada pelo Simples Nacional (Classificam-se neste código as operações praticadas por optantes "
            "pelo Simples Nacional não sujeitas à tributação pelo ICMS dentro do Simples Nacional"},
    {"500", "ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação (Classificam-se "
            "neste código as operações sujeitas exclusivamente ao regime de substituição tributária na condição de "
            "substituído tributário ou no caso de antecipações"},
    {"510", "Nacional ou bem, com conteudo de Importação inferior ou Igual a 40%"},
    {"900", "Outros (Classificam-se neste código as demais operações que não se enquadrem nos códigos 101, 102, 103, "
            "201, 202, 203, 300, 400 e 500"},
};

} // namespace

QStringList createItemKeys(Connection &cn)
{
    struct Key {
        const char *column, *table, *key, *name;
    };
    static const Key keys[] = {
        {"idProduto", "Produto", "idProduto", "fkProdEstProduto"},
        {"idProdGrupo", "ProdutoGrupo", "idProdGrupo", "fkProdEstGrupo"},
        {"idSubGrupo", "SubGrupo", "idSubGrupo", "fkProdEstSubGrupo"},
        {"IdFabricante", "Fabricante", "idFabricante", "fkProdEstFabricante"},
        {"IdUnidade", "Unidade", "idUnidade", "fkProdEstUnidade"},
    };
    QStringList leftOut;
    for (const Key &k : keys) {
        const QString column = QString::fromLatin1(k.column), table = QString::fromLatin1(k.table),
                      key = QString::fromLatin1(k.key), name = QString::fromLatin1(k.name);
        if (!Recordset(cn, "Select 1 From RDB$RELATION_CONSTRAINTS Where RDB$CONSTRAINT_NAME = '" + name.toUpper() +
                               "'")
                 .EOF_())
            continue;
        QStringList items;
        eachRow(cn,
                "Select E.IDITEMPRODUTO From ProdutoEstoque E Where E." + column +
                    " Is Not Null And Not Exists (Select 1 From " + table + " T Where T." + key + " = E." + column +
                    ") Order By E.IDITEMPRODUTO",
                [&](const Recordset &rs) { items << value(rs("IDITEMPRODUTO")); });
        if (items.isEmpty())
            cn.Execute("ALTER TABLE ProdutoEstoque ADD CONSTRAINT " + name + " FOREIGN KEY (" + column +
                       ") REFERENCES " + table + " (" + key + ")");
        else
            leftOut << "Chave " + name + " não criada: produtos " + items.join(", ") + " apontam para " + table +
                           " inexistente";
    }
    return leftOut;
}

namespace {

void chavesDosItens(StepContext &c)
{
    for (const QString &line : createItemKeys(c.connection()))
        c.addLine(line);
}

// The earlier program wrote on every payment of an order (its settlement and
// its cash row) the order's whole service as it stood then; the closing adds
// what each payment charged. Each settlement, in key order within its order,
// keeps what it added to the order's service (its value less the one before
// it) and its entry cash row the same: an order paid in two parts counts its
// service once, on the first payment that carried it. The orders go in parts
// of whole orders (their settlements read by the order, the cash rows by
// their settlement's key, both indexed before the step's transaction), each
// part told to the window when done.
void servicoPorPagamento(Connection &cn, const std::function<void(qint64)> &feitos)
{
    const auto parte = [&cn](const QString &pedidos) {
        cn.Execute("EXECUTE BLOCK AS"
                   "  DECLARE pedido INTEGER; DECLARE anterior INTEGER; DECLARE baixa INTEGER;"
                   "  DECLARE servico NUMERIC(15,2); DECLARE antes NUMERIC(15,2) = 0;"
                   " BEGIN"
                   "  FOR SELECT idComanda, idBaixa, Coalesce(ValorGarcom, 0) FROM BaixaReceber"
                   "   WHERE " +
                   pedidos +
                   "   ORDER BY idComanda, idBaixa INTO :pedido, :baixa, :servico DO BEGIN"
                   "    IF (pedido IS DISTINCT FROM anterior) THEN antes = 0;"
                   "    IF (antes <> 0) THEN"
                   "     UPDATE BaixaReceber SET ValorGarcom = :servico - :antes WHERE idBaixa = :baixa;"
                   "    UPDATE Caixa SET ValorGarcom = :servico - :antes"
                   "     WHERE idBaixa = :baixa AND TipoMovimento = 'E'"
                   "       AND ValorGarcom IS DISTINCT FROM :servico - :antes;"
                   "    antes = servico;"
                   "    anterior = pedido;"
                   "  END"
                   " END");
    };
    // Parts of about this many settlements, cut between two orders.
    constexpr qint64 porParte = 5000;
    qint64 naParte = 0;
    qint64 primeiro = 0, ultimo = 0;
    for (Recordset rs(cn, "Select idComanda, Count(*) From BaixaReceber Group By idComanda Order By 1"); !rs.EOF_();
         rs.MoveNext()) {
        const qint64 baixas = rs.value(1).toLong();
        if (rs.value(0).isNull()) {
            // Settlements without an order run as one order, as they did.
            parte(QStringLiteral("idComanda IS NULL"));
            feitos(baixas);
            continue;
        }
        ultimo = rs.value(0).toLong();
        if (naParte == 0)
            primeiro = ultimo;
        naParte += baixas;
        if (naParte >= porParte) {
            parte("idComanda BETWEEN " + num(primeiro) + " AND " + num(ultimo));
            feitos(naParte);
            naParte = 0;
        }
    }
    if (naParte > 0) {
        parte("idComanda BETWEEN " + num(primeiro) + " AND " + num(ultimo));
        feitos(naParte);
    }
}

// The earlier program took a line's stock from its own item alone (the
// pizza's 999), once for the line and once again, by the line's quantity,
// for each detail line written with it; its flavours took nothing. Each main
// line that has detail lines keeps what they took of its item, so that the
// line gives back what it took.
void estoqueDosDetalhes(StepContext &c, const QString &tabela)
{
    Connection &cn = c.connection();
    c.runLong([&] {
        cn.Execute("EXECUTE BLOCK AS"
                   "  DECLARE linha INTEGER; DECLARE detalhes INTEGER;"
                   " BEGIN"
                   "  FOR SELECT idLink, Count(*) FROM " +
                   tabela +
                   "   WHERE idLink IS NOT NULL AND idLink <> idItemComanda GROUP BY idLink"
                   "   INTO :linha, :detalhes DO"
                   "   UPDATE " +
                   tabela +
                   " SET EstoqueItemDetalhes = Coalesce(Quantidade, 0) * :detalhes"
                   "    WHERE idItemComanda = :linha AND idLink IS NULL;"
                   " END");
    });
}

} // namespace

QString terminalCashRowProcedure(const QString &verb)
{
    const QStringList pieces = {
        " " + verb +
            " procedure PdvPrcCaixa (idBaixa INTEGER, DataAtual Date, DataAbertura Date, DataHora Date, "
            "ValorCobrado NUMERIC(15,2), ValorRecebido NUMERIC(15,2), ValorTroco NUMERIC(15,2), UsuCodigo "
            "Varchar(20), Caixa Integer)",
        "returns (Retorno Integer)", "as", "begin",
        "  Insert Into caixa (idBaixa, DataOperacao, DataFechamento, HorasOperacao, DataPrevisao, TipoMovimento, "
        "Status, PorcDesconto, ValorDesconto, ValorArrend, ValorCobrado, ValorRecebido, ValorGarcom, ValorTroco, "
        "UsuCodigo, Caixa)",
        // The cash row belongs to the register's open period, which is the
        // instant it opened (the day the terminal passes is that instant's
        // date): the closing counts the rows from that instant on.
        "  Values (:idBaixa, :DataAtual, Coalesce((Select Max(DataAbertura) From Geral Where Caixa = :Caixa), "
        "Cast(:DataAbertura As Timestamp)), :DataHora, :DataHora, 'E', 'A', 0, 0, 0, :ValorCobrado, :ValorRecebido,",
        // The service the payment charged, as its settlement records it: the
        // closing adds the cash rows' service.
        "   Coalesce((Select ValorGarcom From BaixaReceber Where idBaixa = :idBaixa), 0),",
        "   :ValorTroco, :UsuCodigo, :Caixa);", "  suspend;", " End"};
    return pieces.join('\r') + '\r';
}

namespace {

// A shop's own objects that use the busy terminals' procedure: altering it
// under them could leave them failing at their next call.
QStringList dependentesDoCaixaDosTerminais(Connection &cn)
{
    QStringList nomes;
    eachRow(cn,
            "Select Distinct Trim(RDB$DEPENDENT_NAME), RDB$DEPENDENT_TYPE From RDB$DEPENDENCIES"
            " Where RDB$DEPENDED_ON_NAME = 'PDVPRCCAIXA' And RDB$DEPENDED_ON_TYPE = 5"
            " And RDB$DEPENDENT_NAME <> 'PDVPRCCAIXA' Order By 1",
            [&](const Recordset &rs) {
                const qint64 tipo = rs.value(1).toLong();
                const QString oque = tipo == 5    ? QStringLiteral("procedimento")
                                     : tipo == 2  ? QStringLiteral("gatilho")
                                     : tipo == 1  ? QStringLiteral("visão")
                                     : tipo == 15 ? QStringLiteral("função")
                                                  : QStringLiteral("objeto");
                nomes << oque + " " + rs.value(0).text();
            });
    return nomes;
}

// The busy terminals' procedure brought to the one the updater makes, where
// an earlier updater made it; a step that finds a shop's own object using it
// changes nothing and says so.
// Refuses the step, before it made anything, where a shop's own object uses
// the procedure.
void caixaDosTerminaisPodeMudar(StepContext &c, int passo)
{
    Connection &cn = c.connection();
    if (!hasRow(cn, "Select 1 From RDB$PROCEDURES Where RDB$PROCEDURE_NAME = 'PDVPRCCAIXA'"))
        return;
    const QStringList dependentes = dependentesDoCaixaDosTerminais(cn);
    if (!dependentes.isEmpty())
        throw StepRefused(
            QStringLiteral("A versão %1 não foi aplicada e nada foi alterado: ela altera o procedimento "
                           "PdvPrcCaixa dos PDVs, e a loja o usa em %2, que %3 deixar de funcionar. "
                           "Peça ao Suporte para ajustar %4 e execute a atualização novamente.")
                .arg(passo)
                .arg(dependentes.join(", "))
                .arg(dependentes.size() == 1 ? QStringLiteral("pode") : QStringLiteral("podem"))
                .arg(dependentes.size() == 1 ? QStringLiteral("esse objeto") : QStringLiteral("esses objetos")));
}

void caixaDosTerminais(StepContext &c, int passo)
{
    Connection &cn = c.connection();
    if (!hasRow(cn, "Select 1 From RDB$PROCEDURES Where RDB$PROCEDURE_NAME = 'PDVPRCCAIXA'"))
        return;
    caixaDosTerminaisPodeMudar(c, passo);
    cn.Execute(terminalCashRowProcedure(QStringLiteral("alter")));
}

// The cash rows a terminal wrote through an earlier procedure: the service
// their settlement recorded, and the period they belong to. An open row
// dated at the start of its register's opening day belongs to the open
// period, which opened at an instant of that day; a closed one to the one
// period of its register that opened at an instant of its day. Each of its
// statements is told to the window (entre) before it is sent.
void mendaCaixaDosTerminais(StepContext &c, const std::function<void()> &entre)
{
    Connection &cn = c.connection();
    const auto envia = [&](const QString &sql) {
        entre();
        c.runLong([&] { cn.Execute(sql); });
    };
    envia("Update Caixa C Set ValorGarcom = (Select Coalesce(B.ValorGarcom, 0) From BaixaReceber B"
          " Where B.idBaixa = C.idBaixa)"
          " Where C.TipoMovimento = 'E' And C.idBaixa Is Not Null And Exists (Select 1 From BaixaReceber B"
          "  Where B.idBaixa = C.idBaixa And Coalesce(B.ValorGarcom, 0) Is Distinct From C.ValorGarcom)");
    envia("Update Caixa C Set DataFechamento = (Select Max(G.DataAbertura) From Geral G Where G.Caixa = C.Caixa)"
          " Where C.Status = 'A' And C.TipoMovimento = 'E' And C.idBaixa Is Not Null"
          " And Exists (Select 1 From Geral G Where G.Caixa = C.Caixa And G.DataAbertura > C.DataFechamento"
          "  And Cast(G.DataAbertura As Date) = C.DataFechamento)");
    envia("EXECUTE BLOCK AS"
          "  DECLARE caixa INTEGER; DECLARE dia DATE; DECLARE abertura TIMESTAMP;"
          " BEGIN"
          "  FOR SELECT Caixa, Cast(CXData As Date), Max(CXData) FROM CaixaFechamento"
          "   WHERE CXData > Cast(Cast(CXData As Date) As Timestamp) AND Caixa IS NOT NULL"
          "   GROUP BY Caixa, Cast(CXData As Date) HAVING Count(*) = 1"
          "   INTO :caixa, :dia, :abertura DO"
          "   UPDATE Caixa SET DataFechamento = :abertura"
          "    WHERE DataFechamento = :dia AND Status = 'F' AND TipoMovimento = 'E' AND Caixa = :caixa"
          "      AND idBaixa IS NOT NULL;"
          " END");
}

} // namespace

void installStepCode()
{
    // 123: one term row (100 %, 0 days, no interest) for every payment type.
    registerCode(123, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        int counter = 1;
        eachRow(cn, "Select TipoPagamento From TipoPagamento", [&](const Recordset &rs) {
            cn.Execute(
                "Insert Into TipoPagamentoDia (idTipoPagamentoDia,TipoPagamento, PorcPagto,Dias,PorcJuros) values(" +
                num(counter) + "," + value(rs("TipoPagamento")) + ",100,0,0)");
            ++counter;
        });
    });

    // 124: the old payment conditions go, once step 122 is recorded.
    registerCode(124, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        if (!hasRow(cn, "Select Numero From TREVANDIL Where Numero = 122"))
            return;
        cn.Execute("Drop Index idxidCondPagto");
        cn.Execute("Alter Table Comanda Drop idCondPagto");
        cn.Execute("Drop Table CondPagto");
    });

    // 143: the coupon message of the Simples Nacional, for Bema printers.
    registerCode(143, 0, [](StepContext &c) {
        c.connection().Execute(c.bemaPrinter() ? "Update CliDono set MensCupom1 ='ICMS A SER RECOLHIDO CONFORME LEI "
                                                 "COMPLEMENTAR  No 123/2006 -SIMPLES N'"
                                               : "Update CliDono set MensCupom1 =''");
    });

    // 150: scale labels: the scale codes (barcodes 2xxxx) become short codes.
    auto diverseCode = std::make_shared<QString>();
    registerCode(150, 0, [](StepContext &c) {
        const int answer = c.message("Este Cliente tem Balança que Imprime Etiqueta (Açougue ou Sacolão) - ATUALIZAR "
                                     "VERSÃO 150 \r\rAtenção: Somente Clicar no Sim se o Cliente estiver Balança que "
                                     "Imprime Etiqueta",
                                     vbYesNo + vbQuestion, "Atualizar Versão 150");
        if (answer != vbYes)
            throw StepEnds{};
    });
    registerCode(150, 1, [diverseCode](StepContext &c) {
        Recordset rs(c.connection(), "Select CodigoDiverso From CliDono");
        *diverseCode = rs.EOF_() ? QString() : rs("CodigoDiverso").text();
    });
    registerCode(150, 2, [diverseCode](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn,
                "Select barra, idItemProduto,GerarEtiqueta,Balanca , d.descricao,p.VendaAtual From produtoestoque P, "
                "Produto D Where p.idProduto=d.idProduto and barra like '2%' Order by barra",
                [&](const Recordset &rs) {
                    const QString barcode = rs("barra").text();
                    const QString id = value(rs("idItemProduto"));
                    if (barcode.size() < 5) {
                        cn.Execute("Update produtoestoque set barra = '0" + literal(barcode) +
                                   "' where idItemProduto = " + id);
                        return;
                    }
                    if (barcode.size() > 5)
                        return;
                    QString digits = barcode.mid(1, 4);
                    int n = 0;
                    while (n < digits.size() && digits.at(n).isDigit())
                        ++n;
                    QString code = num(n ? digits.left(n).toInt() : 0);
                    Recordset holder(cn, "Select idItemProduto From produtoestoque Where barra= '" + code + "'");
                    if (!holder.EOF_())
                        cn.Execute("Update produtoestoque set barra= '0" + code +
                                   "' Where idItemProduto = " + value(holder("idItemProduto")));
                    if (code == "0") {
                        code = "002";
                        c.addLine("Anotar o novo código de barra de 20000 para 002");
                    }
                    if (code == *diverseCode)
                        code = "00" + code;
                    cn.Execute("Update produtoestoque Set barra= '" + code + "' where idItemProduto = " + id);
                    cn.Execute("Update produtoestoque set GerarEtiqueta = 'S' where idItemProduto = " + id);
                });
    });

    // 151: the account group FORNECEDOR and the account type MERCADORIA.
    registerCode(151, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        if (!hasRow(cn, "Select * From ContaGrupo Where GRUPO = 'FORNECEDOR'"))
            cn.Execute("INSERT INTO ContaGrupo (IDCONTAGRUPO,GRUPO) VALUES (" +
                       num(nextId(cn, "IDCONTAGRUPO", "ContaGrupo")) + ",'FORNECEDOR')");
    });
    registerCode(151, 1, [](StepContext &c) {
        Connection &cn = c.connection();
        if (!hasRow(cn, "Select * From ContaTipo Where TIPO = 'MERCADORIA'"))
            cn.Execute("INSERT INTO ContaTipo (idContaTipo,TIPO) VALUES (" +
                       num(nextId(cn, "idContaTipo", "ContaTipo")) + ",'MERCADORIA')");
    });

    // 156: the line of the second copy of the receipt.
    registerCode(156, 0, [](StepContext &c) {
        c.addLine("Impressão da 2 via do recibo, mostrando a forma de pagamento e valor total pago \r"
                  "Local Retaguarda tipo de Pagamento :");
    });

    // 170: the line of the stock by expiry date.
    registerCode(170, 0, [](StepContext &c) {
        c.addLine("Novo Parametro Controla Baixa de Estoque por Vencimento de produto: \r"
                  " Retaguarda - Administração - Parametro do Sistema");
    });

    // 245: the barrier: the checkouts must be closed and the update run again.
    registerCode(245, 0, [](StepContext &c) { c.setPointer(0); });
    registerCode(245, 1, [](StepContext &c) { c.showClosingDialog(); });
    registerCode(245, 2, [](StepContext &c) { c.endProgram(); });

    // 276: the scale file path moves to its own table.
    registerCode(276, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        Recordset rs(cn, "Select CaminhotxtBalanca from cliDono");
        if (!rs.EOF_() && !rs("CaminhotxtBalanca").isNull())
            cn.Execute("Insert Into CaminhoBalanca ( idCaminhoBala,CamBalanca) Values ( 1, '" +
                       literal(rs("CaminhotxtBalanca")) + "')");
    });

    // 339: every NCM code goes to the group GERAL.
    registerCode(339, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        if (!hasRow(cn, "Select * from NCM"))
            return;
        cn.Execute("Insert Into NCMGrupo (idNCMGrupo,CodigoNCMGrupo,DescricaoGrupo) values (1,'1','GERAL')");
        cn.Execute("Update NCM Set idNCMGrupo = 1");
    });

    // 364: the new sales process must be applied with the programs closed.
    registerCode(364, 0, [](StepContext &c) {
        c.message("Fechar Todos DOVUZI e RAZAZI - Abrir Menu: QEL\\Atualização\\NovoProcesso ( Documentação para "
                  "aplicar o Novo Recurso )",
                  vbOKOnly);
    });

    // 392: the closed order lines take their keys from the generator of the day's lines.
    auto nextLine = std::make_shared<qint64>(0);
    registerCode(392, 0, [nextLine](StepContext &) { *nextLine = 0; });
    registerCode(392, 1, [nextLine](StepContext &c) {
        Recordset rs(c.connection(), "Select Max(IDITEMCOMANDA)+1 MaxIdComandaDia From ComandaMovimento");
        if (!rs.EOF_() && !rs("MaxIdComandaDia").isNull())
            *nextLine = rs("MaxIdComandaDia").toLong();
    });
    registerCode(392, 2, [nextLine](StepContext &c) {
        Recordset rs(c.connection(), "Select Max(IDITEMCOMANDA)+1 MaxIdComandaDia From ComandaMovimentoDia");
        if (!rs.EOF_() && !rs("MaxIdComandaDia").isNull() && rs("MaxIdComandaDia").toLong() > *nextLine)
            *nextLine = rs("MaxIdComandaDia").toLong();
    });
    registerCode(392, 3, [nextLine](StepContext &c) {
        c.connection().Execute("set GENERATOR GEN_ID_COMANDAMOVIMENTODIA TO " + num(*nextLine));
    });

    // 398, 399, 400: a failure from here on is passed over once.
    registerCode(398, 0, [](StepContext &c) { c.goOnAfterFailure(399); });
    registerCode(399, 0, [](StepContext &c) { c.goOnAfterFailure(400); });
    registerCode(400, 0, [](StepContext &c) { c.goOnAfterFailure(0); });

    // 408: the orders of an invoice move to their own table.
    registerCode(408, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "Select IDNFSAIDA , IDCOMANDA from nfSaida", [&](const Recordset &rs) {
            cn.Execute("Insert Into NFSaidaPedido (idSaiPedido, IDNFSAIDA,IDCOMANDA) Values (" +
                       num(nextId(cn, "idSaiPedido", "NFSaidaPedido")) + "," + value(rs("IDNFSAIDA")) + "," +
                       value(rs("IDCOMANDA")) + ")");
        });
    });
    registerCode(408, 1, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "Select idSaiPedido, IDNFSAIDA from NFSaidaPedido", [&](const Recordset &rs) {
            cn.Execute("Update ITEMSAIDA set idSaiPedido = " + value(rs("idSaiPedido")) +
                       " Where IDNFSAIDA = " + value(rs("IDNFSAIDA")));
        });
    });

    // 471: sellers that are users get their login.
    registerCode(471, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "Select VENDEDOR,IDVENDEDOR From Vendedor V, CADUSUARIOS C Where V.VENDEDOR = C.Usucodigo",
                [&](const Recordset &rs) {
                    if (!rs("VENDEDOR").isNull())
                        cn.Execute("Update Vendedor set USUCODIGO = '" + literal(rs("VENDEDOR")) +
                                   "' where IDVENDEDOR = " + value(rs("IDVENDEDOR")));
                });
    });

    // 475: paid instalments get the bank account of their account.
    registerCode(475, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn,
                "Select D.CODCONTADET, C.idContaMov From Conta C, Contadet D where c.CODCONTA = d.CODCONTA And "
                "d.PAGA= 'S'",
                [&](const Recordset &rs) {
                    if (!rs("idContaMov").isNull())
                        cn.Execute("Update Contadet Set idContaMov = " + value(rs("idContaMov")) +
                                   " Where CODCONTADET = " + value(rs("CODCONTADET")));
                });
    });

    // 491: the payment type PENDENCIA with its account type, group and term.
    struct Pending {
        qint64 group = 0, salesType = 0, paymentType = 0;
    };
    auto pending = std::make_shared<Pending>();
    registerCode(491, 0, [pending](StepContext &c) {
        *pending = Pending{};
        Connection &cn = c.connection();
        if (!hasRow(cn, "Select IDCONTATIPO from ContaTipo Where TIPO ='PENDENCIA'"))
            cn.Execute("INSERT INTO ContaTipo (IDCONTATIPO,TIPO) VALUES (" +
                       num(nextId(cn, "IDCONTATIPO", "ContaTipo")) + ",'PENDENCIA')");
    });
    registerCode(491, 1, [pending](StepContext &c) {
        Connection &cn = c.connection();
        Recordset rs(cn, "Select IDCONTAGRUPO from ContaGrupo Where GRUPO ='PENDENCIA'");
        if (!rs.EOF_()) {
            pending->group = platform::vb::CInt(rs("IDCONTAGRUPO"));
            return;
        }
        pending->group = nextId(cn, "IDCONTAGRUPO", "ContaGrupo");
        cn.Execute("INSERT INTO ContaGrupo (IDCONTAGRUPO,GRUPO) VALUES (" + num(pending->group) + ",'PENDENCIA')");
    });
    registerCode(491, 2, [pending](StepContext &c) {
        Connection &cn = c.connection();
        Recordset rs(cn, "Select IDCONTATIPO from ContaTipo Where TIPO ='VENDAS'");
        if (!rs.EOF_()) {
            pending->salesType = platform::vb::CInt(rs("IDCONTATIPO"));
            return;
        }
        pending->salesType = nextId(cn, "IDCONTATIPO", "ContaTipo");
        cn.Execute("INSERT INTO ContaTipo (IDCONTATIPO,TIPO) VALUES (" + num(pending->salesType) + ",'VENDAS')");
    });
    registerCode(491, 3, [pending](StepContext &c) {
        Connection &cn = c.connection();
        pending->paymentType = nextId(cn, "TIPOPAGAMENTO", "TipoPagamento");
        cn.Execute("INSERT INTO TipoPagamento (IDCONTAGRUPOVENDAS, IDCONTATIPOVENDAS,MENSAL,DIAUTIL,TERMVENDA,"
                   "PARC30DIAS,GERARCTAREC,BAIXAAUTOCLI,DIAPORCLIENTE,ESCONDERDEBITO,IMPRIMECONTRAVALE,IMPRIMESEGVIA,"
                   "SALDOPOSITIVO,DANFEFATVISTA,DESCRICAO,TIPOPAGAMENTO,DESCRICAODETALHADA,CLIOBRIENDE,CLIOBRICIDA,"
                   "CLIOBRICEP,CLIOBRIBAIRRO,CLIOBRIUF,CLIOBRICPF,CLIOBRIRG,CLIOBRIGATORIO,CLIOBRIFONE,LANCAPAGCARTAO,"
                   "LANCARECCARTAO,BAIXAAUTOOPE,BAIXAAUTOCART,ATIVO) VALUES (" +
                   num(pending->group) + "," + num(pending->salesType) +
                   ",'N','N','N','N','G','N','N','N','N','N','N','S','PENDENCIA'," + num(pending->paymentType) +
                   ",'PENDENCIA','N','N','N','N','N','N','N','N','N','N','N','N','N','S')");
    });
    registerCode(491, 4, [pending](StepContext &c) {
        Connection &cn = c.connection();
        const int key = nextId(cn, "IDTIPOPAGAMENTODIA", "TipoPagamentoDia");
        cn.Execute("INSERT INTO TipoPagamentoDia (PORCPAGTO,DIAS,PORCJUROS,TIPOPAGAMENTO,IDTIPOPAGAMENTODIA) VALUES ( "
                   "100, 0, 0," +
                   num(pending->paymentType) + " , " + num(key) + ")");
    });
    registerCode(491, 5, [](StepContext &c) {
        c.message("Foi criada uma forma de Pagamento com o nome Pendência, Excluir este Recurso para cliente que usa "
                  "somente o Checkout Frente de Caixa, ou se não existir a forma de Pagamento Pendência - Abrir o "
                  "Retaguarda - Cadatro Tipo de Pagamento",
                  vbInformation);
    });

    // 493: customers without a registration date get today's.
    registerCode(493, 0, [](StepContext &c) {
        c.connection().Execute("Update Cliente set DataCadastro = " + usDate(QDateTime(QDate::currentDate(), QTime(0, 0))) +
                               " Where DataCadastro is null");
    });

    // 502: with PAF the server name carries the data folder.
    registerCode(502, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        Recordset rs(cn, "Select NomeServidor from Clidono where PAF = 'S'");
        if (!rs.EOF_() && !rs("NomeServidor").isNull())
            cn.Execute("Update Clidono Set NomeServidor = '" + literal(rs("NomeServidor")) + ":C:\\QEL\\DADOS'");
    });

    // 503: the tax defaults of the owner record go to every CFOP.
    registerCode(503, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        Recordset rs(cn, "Select Orig, CST, modBC,CofinsPorcentagem,CofinsCST,PISPorcentagem,PISCST From CliDono2");
        if (rs.EOF_())
            throw StepEnds{};
        const std::pair<const char *, const char *> columns[] = {
            {"Orig", "OrigemProduto"},  {"CST", "CST"},
            {"modBC", "modBC"},         {"CofinsPorcentagem", "CofinsPorcentagem"},
            {"CofinsCST", "CofinsCST"}, {"PISPorcentagem", "PISPorcentagem"},
            {"PISCST", "PISCST"},
        };
        for (const auto &[read, written] : columns) {
            const Variant v = rs(read);
            if (!v.isNull())
                cn.Execute(QString("Update TribCFOP set ") + written + " = " + value(v));
        }
    });

    // 518: the freight substitution rate of the owner record goes to every CFOP.
    registerCode(518, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        Recordset rs(cn, "Select AliqSubTribFrete from Clidono2");
        if (!rs.EOF_() && !rs("AliqSubTribFrete").isNull())
            cn.Execute("Update TribCFOP set AliqIVASubTribFrete = " + value(rs("AliqSubTribFrete")).replace(',', '.'));
    });

    // 525 and 530: product-supplier links get their latest note.
    registerCode(525, 0, copyLatestNote);
    registerCode(530, 0, copyLatestNote);

    // 547: accounts get the user who received them.
    registerCode(547, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "select B.UsuCodigoRec, B.idComanda from BaixaReceber B, Conta C Where B.idComanda = C.idComanda",
                [&](const Recordset &rs) {
                    if (!rs("UsuCodigoRec").isNull())
                        cn.Execute("Update Conta set UsuCodigoVenda = '" + literal(rs("UsuCodigoRec")) +
                                   "' Where idComanda = " + value(rs("idComanda")));
                });
    });

    // 564: the automatic backup is announced.
    registerCode(564, 0, [](StepContext &c) {
        c.message("Nova Versão 564 : Faz Backup automático quando fechar o RAZAZI: Busca o Banco de dados automático.",
                  vbOKOnly);
    });

    // 600: instalments get the registration date of their account.
    registerCode(600, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "Select DataCadastro,CodConta From Conta", [&](const Recordset &rs) {
            if (!rs("DataCadastro").isNull())
                cn.Execute("Update ContaDet Set DataEmissao = " + usDate(rs("DataCadastro")) +
                           " Where CodConta = " + value(rs("CodConta")));
        });
    });

    // 651: payment type 100 moves from a VENDA segment to ESTORNO.
    auto segment = std::make_shared<QString>();
    registerCode(651, 0, [segment](StepContext &c) {
        Recordset rs(c.connection(), "SELECT S.SEGMENTO, S.idSegmento FROM TipoPagamento T , SEGMENTACAO S Where "
                                     "T.idSegmento = S.idSegmento And T.TIPOPAGAMENTO = 100");
        *segment = rs.EOF_() ? QString() : rs("SEGMENTO").text();
    });
    registerCode(651, 1, [segment](StepContext &c) {
        if (segment->left(5) != "VENDA")
            return;
        Connection &cn = c.connection();
        Recordset rs(cn, "Select Segmento,idSegmento From Segmentacao where (SEGMENTO = 'ESTORNO' OR SEGMENTO = "
                         "'EXTORNO')");
        if (!rs.EOF_()) {
            cn.Execute("Update TipoPagamento Set idSegmento = " + value(rs("idSegmento")) +
                       " Where TIPOPAGAMENTO = 100");
            return;
        }
        const QString key = num(nextId(cn, "idSegmento", "Segmentacao"));
        cn.Execute("Insert Into Segmentacao ( idSegmento,SEGMENTO) values (" + key + ",'ESTORNO')");
        cn.Execute("Update TipoPagamento Set idSegmento = " + key + " Where TIPOPAGAMENTO = 100");
    });

    // 664: accounts get the seller of their order.
    registerCode(664, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "Select idComanda From Conta where idComanda is Not Null", [&](const Recordset &rs) {
            const QString order = value(rs("idComanda"));
            Recordset seller(cn, "Select IdVendedor From Comanda where idComanda = " + order);
            if (!seller.EOF_())
                cn.Execute("Update Conta SEt idVendedor = " + value(seller("IdVendedor")) +
                           " where idComanda = " + order);
        });
    });

    // 665: the tax situation codes, each with the next key.
    for (int i = 0; i < int(std::size(cstCodes)); ++i) {
        const auto [code, text] = cstCodes[i];
        registerCode(665, i, [code, text](StepContext &c) {
            Connection &cn = c.connection();
            cn.Execute("Insert Into CST (idCST,CodigoCST, CST) Values ( " + num(nextId(cn, "idCST", "CST")) + ", '" +
                       code + "', '" + text + "')");
        });
    }

    // 667: the return reason ERRO.
    registerCode(667, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        cn.Execute("INSERT INTO Devolucao (IDDEVOLUCAO,DEVOLUCAO) VALUES (" +
                   num(nextId(cn, "IDDEVOLUCAO", "DEVOLUCAO")) + ",'ERRO')");
    });

    // 669: the payment type CREDITO DE TROCA with its segment and term.
    struct Credit {
        qint64 segment = 0, paymentType = 0;
    };
    auto credit = std::make_shared<Credit>();
    registerCode(669, 0, [credit](StepContext &c) {
        Connection &cn = c.connection();
        *credit = Credit{};
        credit->segment = nextId(cn, "idSegmento", "Segmentacao");
        cn.Execute("Insert Into Segmentacao (idSegmento, Segmento) Values (" + num(credit->segment) + ",'CREDITO')");
    });
    registerCode(669, 1, [credit](StepContext &c) {
        Connection &cn = c.connection();
        credit->paymentType = nextId(cn, "TIPOPAGAMENTO", "TipoPagamento");
        cn.Execute(
            "INSERT INTO TipoPagamento (idSegmento,SangriaSaldo,TERMVENDA,DIAUTIL,DESCRICAODETALHADA,CLIOBRIFONE,"
            "CLIOBRIGATORIO,CLIOBRIRG,CLIOBRICPF,CLIOBRIUF,CLIOBRIBAIRRO,CLIOBRICEP,CLIOBRICIDA,CLIOBRIENDE,"
            "ESCONDERDEBITO,DIAPORCLIENTE,BAIXAAUTOCLI,IMPRIMECONTRAVALE,IMPRIMESEGVIA,SALDOPOSITIVO,ATIVO,"
            "TIPOPAGAMENTO,DESCRICAO,BAIXAAUTOCART,BAIXAAUTOOPE,LANCARECCARTAO,LANCAPAGCARTAO) VALUES (" +
            num(credit->segment) +
            ",'S','N','N','CREDITO DE TROCA','N','N','N','N','N','N','N','N','N','N','N','N','N','N','N','S'," +
            num(credit->paymentType) + ",'CREDITO DE TROCA','N','N','N','N')");
    });
    registerCode(669, 2, [credit](StepContext &c) {
        Connection &cn = c.connection();
        cn.Execute("INSERT INTO TipoPagamentoDia (IDTIPOPAGAMENTODIA,TIPOPAGAMENTO,PORCJUROS,DIAS,PORCPAGTO) VALUES (" +
                   num(nextId(cn, "IDTIPOPAGAMENTODIA", "TipoPagamentoDia")) + " ," + num(credit->paymentType) +
                   ", 0, 0, 100)");
    });

    // 702, 703, 704: the next contact date, the seller and the status go to the CRM contacts.
    registerCode(702, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "Select idCRM,ProximoContato From CRM", [&](const Recordset &rs) {
            if (!rs("ProximoContato").isNull())
                cn.Execute("UPDATE CRMContato SET ProximoContato = " + usDate(rs("ProximoContato")) +
                           " Where idCRM = " + value(rs("idCRM")));
        });
    });
    registerCode(703, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "Select idCRM,idVendedor From CRM", [&](const Recordset &rs) {
            if (!rs("idVendedor").isNull())
                cn.Execute("UPDATE CRMContato SET idVendedor =" + value(rs("idVendedor")) +
                           " Where idCRM = " + value(rs("idCRM")));
        });
    });
    registerCode(704, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "Select idCRM,Status From CRM", [&](const Recordset &rs) {
            if (!rs("Status").isNull())
                cn.Execute("UPDATE CRMContato SET StatusContato ='" + literal(rs("Status")) +
                           "' Where idCRM = " + value(rs("idCRM")));
        });
    });

    // 722, 723: the two observation columns join in one long text.
    registerCode(722, 0, [](StepContext &c) {
        joinObservations(c, "Select IDACOMPDET,Obs, Obs2 From ACOMPPEDIDODET", "IDACOMPDET", "Obs", "Obs2",
                         "Update ACOMPPEDIDODET");
    });
    registerCode(723, 0, [](StepContext &c) {
        joinObservations(c, "Select IDCRMCONTATO, Descricao, Descricao2 From CRMContato", "IDCRMCONTATO", "Descricao",
                         "Descricao2", "Update CRMContato");
    });

    // 749: a pet shop starts with customer category 0.
    registerCode(749, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        Recordset rs(cn, "Select PetShop From CliDono3");
        if (!rs.EOF_() && is(rs("PetShop"), "S"))
            cn.Execute("Update CliDono Set CategoriaCliente = '0'");
    });

    // 755: supplier links get the external barcode of their product.
    registerCode(755, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn,
                "Select F.IDITEMFORN, F.IDITEMPRODUTO, Coalesce(E.BARRAEXTERNO,'') BARRAEXTERNO From PRODUTOFORNECEDOR "
                "F, ProdutoEstoque E Where F.IDITEMPRODUTO = E.IDITEMPRODUTO group by F.IDITEMFORN, F.IDITEMPRODUTO, "
                "Coalesce(E.BARRAEXTERNO,'')",
                [&](const Recordset &rs) {
                    cn.Execute("Update PRODUTOFORNECEDOR Set BARRAEXTERNO = '" + literal(rs("BARRAEXTERNO")) +
                               "' Where IDITEMFORN = " + value(rs("IDITEMFORN")) +
                               " And IDITEMPRODUTO = " + value(rs("IDITEMPRODUTO")));
                });
    });

    // 771: order lines get the printing letter of their product.
    registerCode(771, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(
            cn,
            "Select M.idItemComanda, M.idItemProduto, E.LetraImpressao From ComandaMovimentoDia M , ProdutoEstoque E "
            "Where M.idItemProduto = E.idItemProduto",
            [&](const Recordset &rs) {
                cn.Execute("Update ComandaMovimentoDia Set LetraImpressao = '" + literal(rs("LetraImpressao")) +
                           "' Where idItemComanda = " + value(rs("idItemComanda")) +
                           " And idItemProduto = " + value(rs("idItemProduto")));
            });
    });
    registerCode(771, 1, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn,
                "Select M.idItemComanda, M.idItemProduto, E.LetraImpressao From ComandaMovimento M , ProdutoEstoque E "
                "Where M.idItemProduto = E.idItemProduto",
                [&](const Recordset &rs) {
                    if (!rs("LetraImpressao").isNull())
                        cn.Execute("Update ComandaMovimento Set LetraImpressao = '" + literal(rs("LetraImpressao")) +
                                   "' Where idItemComanda = " + value(rs("idItemComanda")) +
                                   " And idItemProduto = " + value(rs("idItemProduto")));
                });
    });

    // 775: every product's average cost from its three latest note lines.
    registerCode(775, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "Select iditemProduto From ProdutoEstoque", [&](const Recordset &item) {
            const QString id = value(item("iditemProduto"));
            Recordset costs(cn, "Select first 3 A.CustoLiquido, c.CustoLiquido as CustoLiqProd From ESTOQUEMOVDETALHE "
                                "A, EstoqueMov B, ProdutoEstoque C Where A.idMovimento = B.idMovimento and "
                                "A.idItemproduto = C.idItemproduto And idItemproduto = " +
                                    id + " And B.TipoNota = 'N' order by DataEmissaoDoc desc");
            if (costs.EOF_()) {
                cn.Execute("Update ProdutoEstoque set CustobrutoMedio = Custobruto Where idItemproduto = " + id);
                return;
            }
            const Variant own = costs("CustoLiqProd");
            const double ownCost = own.isNull() ? 0 : own.toDouble();
            double sum = 0;
            int count = 0;
            for (; !costs.EOF_(); costs.MoveNext()) {
                const Variant cost = costs("CustoLiquido");
                if (!cost.isNull()) {
                    sum += cost.toDouble();
                    ++count;
                }
            }
            const double average = count > 1 ? sum / count : ownCost;
            cn.Execute("Update ProdutoEstoque set CustobrutoMedio = " + decimal(truncateTwoPlaces(average)) +
                       " Where idItemproduto = " + id);
        });
    });

    // 776: every entry and exit line's average cost at its date.
    registerCode(776, 0, [](StepContext &c) {
        averageLineCosts(c,
                         "Select iditemProduto, IDMOVIMENTOITEM, DATAMOVIMENTO, A.CUSTOBRUTO From ESTOQUEMOVDETALHE A, "
                         "EstoqueMov B, ProdutoEstoque C Where A.idMovimento = B.idMovimento and A.idItemproduto = "
                         "C.idItemproduto And B.TipoNota = 'N' And B.Tipo = 'E' aND DATAMOVIMENTO IS NOT NULL order by "
                         "DataEmissaoDoc",
                         "<=");
    });
    registerCode(776, 1, [](StepContext &c) {
        averageLineCosts(c,
                         "Select iditemProduto, IDMOVIMENTOITEM, DATAMOVIMENTO, A.CUSTOBRUTO From ESTOQUEMOVDETALHE A, "
                         "EstoqueMov B, ProdutoEstoque C Where A.idMovimento = B.idMovimento and A.idItemproduto = "
                         "C.idItemproduto And B.Tipo = 'S' order by DataEmissaoDoc",
                         "<");
    });

    // 841, 842: products lose references to CFOPs that do not exist.
    registerCode(841, 0, [](StepContext &c) { clearMissingCfop(c, "IDTRIBCFOP"); });
    registerCode(842, 0, [](StepContext &c) { clearMissingCfop(c, "idTribCFOPEntradada"); });

    // 855: every receivable is linked to its customer.
    registerCode(855, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "Select CODCONTA, idCliente From Conta where PR = 'R'", [&](const Recordset &rs) {
            if (rs("IdCliente").isNull())
                return;
            const int id = nextId(cn, "IDCONTACLIENTE", "ContaCliente");
            cn.Execute("INSERT INTO ContaCliente (CODCONTA,IDCLIENTE,IDCONTACLIENTE) VALUES ( " +
                       value(rs("CodConta")) + "," + value(rs("IdCliente")) + "," + num(id) + ")");
        });
    });

    // 909: the owner's SAT rate is the lowest rate of the CFOPs.
    registerCode(909, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        Recordset rs(cn, "Select MIn(AliqECFSAT) AliqECFSAT from TribCFOP where AliqECFSAT >0");
        if (!rs.EOF_() && !rs("AliqECFSAT").isNull())
            cn.Execute("Update Clidono set AliqECFSAT = " + value(rs("AliqECFSAT")).replace(',', '.'));
    });

    // 913: the SAT CFOP of each CFOP moves to the link table.
    registerCode(913, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "Select IDTRIBCFOP,CODFISCAL, idTribCFOPSAT From TribCFOP Where idTribCFOPSAT Is Not null",
                [&](const Recordset &rs) {
                    const int id = nextId(cn, "idTribCFOPVinculo", "TribCFOPVinculo");
                    cn.Execute("Insert Into TribCFOPVinculo ( idTribCFOPVinculo, idCFOPEntrada,CodFiscalEntrada,"
                               "idCFOPSaida) Values (" +
                               num(id) + "," + value(rs("IDTRIBCFOP")) + "," + value(rs("CODFISCAL")) + "," +
                               value(rs("idTribCFOPSAT")) + ")");
                });
    });

    // 972: the discount kind is general when a discount switch was on.
    registerCode(972, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        Recordset rs(cn, "Select Coalesce(DescontoProduto,'N') DescontoProduto From Clidono2");
        if (is(rs("DescontoProduto"), "S"))
            cn.Execute("Update Clidono2 Set TipoDesconto ='G'");
    });
    registerCode(972, 1, [](StepContext &c) {
        Connection &cn = c.connection();
        Recordset rs(cn, "Select Coalesce(DescontoVendas,'N') DescontoVendas From Clidono");
        if (is(rs("DescontoVendas"), "S"))
            cn.Execute("Update Clidono2 Set TipoDesconto ='G'");
    });

    // 986: the built-in user PROGRAMADOR, without a password until an
    // administrator gives it one: no login of it is known in advance.
    registerCode(986, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        if (hasRow(cn, "Select USUCODIGO From CADUSUARIOS WHERE USUCODIGO = 'PROGRAMADOR'"))
            return;
        cn.Execute(
            "INSERT INTO CADUSUARIOS (USUCODIGO, USUNOME, USUSENHA, USUNIVEL, USULIBERA, USUPERMITELIQ,"
            " USUAGENCIA, USULOGINSO, USUTENTATIVAS, USUSITUACAO, USUCODIGOUSU, CODEMPRESA, USUDATAINICIO,"
            " USUSENHA1, USUSENHA2, USUSENHA3, USUSENHA4, USUULTACESSO, CODPERFIL, USUOFICIAL, DESCMAXIMOGERENTE,"
            " CLIALTERARESTRICAO, CLIALTERAATIVO, CLIALTERALIMITE, CLITOTALCOMANDA, CLITOTALRECEBIDO,"
            " CLITOTALPENDENTE, DESCMAXIMOGERENTETOTAL, PRODESTATUAL, PRODESTRESERVADO, FINANCEIROUSUARIO,"
            " CONSULTARELVENDA, VISUALIZAVENDAS, LIBERAREDUCAOZ, TROCACLIENTEVENDAS, ABRECLIENTEVENDA,"
            " AUTORIZASANGRIA, AUTORIZAENTRADA, AUTORIZACAIXANUMERO, AUTORIZATRAVAUSO, CLITOTALDESCONTO,"
            " EXCLUSAO, CLITOTALRECEBIDO1, CLITOTALCOMANDA1, CLITOTALPENDENTE1, LANCAVENDAFECHADA,"
            " PERMISSAOTROCA, TROCACREDITO, VISUVENDASCLIENTE, DIAATRAZOFATURA, VISUVENDASFATURA, EXTRATOCLIENTE,"
            " VERTODOSORC, EXCLUINOTAENTRADA, LIBERAESTOQUENEG, FINGERTECH, PERMITESEGVIAUSUARIO, VERTODOSVENDAS,"
            " IDEMPRESA, ACESSARTODASEMPRESAS, FINANCEIROTROCACOMANDA, PERMITEIMPRIMIRCUPOM, LANCABANCORECEBER,"
            " LANCABANCOPAGAR, IDCONTAMOV, ALTERABOTAOPAGAMENTO, SOMENTECONSVENDAS, FINANCEIROPEDIDOCLIENTE,"
            " PRODBLOQUEIOESTOQUE) VALUES ('PROGRAMADOR', 'PROGRAMADOR', '" +
            literal(LmMisc::SenhaNaoDefinida) +
            "', 0, NULL, NULL, NULL, NULL, NULL, 'A', 'QEL', NULL, '31-AUG-2018 00:00:00', NULL, NULL, NULL,"
            " NULL, NULL, 3, NULL, 100, 'N', 'N', 'N', 'N', 'N', 'N', 100, 'S', 'N', 'N', 'N', 'O', 'S', 'S',"
            " 'N', 'S', 'S', 0, 'S', 'N', 'N', NULL, NULL, NULL, 'S', 'S', 'S', 'S', NULL, 'S', 'S', 'S', 'S',"
            " 'S', NULL, 'S', 'S', NULL, 'S', 'N', 'S', 'N', 'N', NULL, 'S', 'N', 'N', 'N')");
        c.addLine("Cadastro Usuário Programador");
    });

    // 1018: the batch settlement option moves to the second owner record.
    registerCode(1018, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        Recordset rs(cn, "Select optBaixaLote from CliDono3");
        if (!rs.EOF_() && !rs("optBaixaLote").isNull())
            cn.Execute("Update CliDono2 set BaixaPendenciaLote = '" + literal(rs("optBaixaLote")) + "'");
    });

    // 1019: payment types on credit and the batch settlement option revised.
    auto revised = std::make_shared<bool>(false);
    registerCode(1019, 0, [revised](StepContext &c) {
        Connection &cn = c.connection();
        *revised = false;
        Recordset rs(cn, "Select ControlaFiado From TipoPagamento Where ControlaFiado = 'S' And Ativo = 'S'");
        if (!rs.EOF_() && is(rs("ControlaFiado"), "S")) {
            cn.Execute("Update CliDono2 set BaixaPendenciaLote = 'S'");
            *revised = true;
        }
    });
    registerCode(1019, 1, [revised](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn, "Select TipoPagamento, GerarCtaRec From TipoPagamento Where GerarCtaRec = 'A' And Ativo = 'S'",
                [&](const Recordset &rs) {
                    const QString type = value(rs("TipoPagamento"));
                    cn.Execute("Update TipoPagamento SET GerarCtaRec = 'G' Where TipoPagamento = " + type);
                    cn.Execute("Update CliDono2 set BaixaPendenciaLote = 'F'");
                    *revised = true;
                    Recordset settle(cn, "Select BaixaAutoCli From TipoPagamento Where TipoPagamento = " + type);
                    if (!settle.EOF_())
                        cn.Execute(QString("Update TipoPagamento SET BaixaAutoCli = '") +
                                   (is(settle("BaixaAutoCli"), "S") ? "S" : "N") +
                                   "' Where TipoPagamento = " + type);
                });
    });
    registerCode(1019, 2, [revised](StepContext &c) {
        if (*revised)
            return;
        Connection &cn = c.connection();
        Recordset rs(cn,
                     "Select TipoPagamento, GerarCtaRec From TipoPagamento Where GerarCtaRec = 'N' And Ativo = 'S'");
        if (rs.EOF_())
            return;
        cn.Execute("Update TipoPagamento set GerarCtaRec = 'G' Where TipoPagamento = " + value(rs("TipoPagamento")));
        cn.Execute("Update CliDono2 set BaixaPendenciaLote = 'S'");
    });
    registerCode(1019, 3, [](StepContext &c) {
        c.message("Verificar a Forma de Negócio em Parametro de Sistema: \r Aba Vendas Configuração Principal",
                  vbInformation);
    });

    // 1057, 1059: the new user rights follow the owner's switches.
    registerCode(1057, 0, [](StepContext &c) { grantBySwitch(c, "LoginUsuario", "AutorizaCancelamento"); });
    registerCode(1059, 0, [](StepContext &c) { grantBySwitch(c, "ExcluiItem", "ExcluiItemUsuario"); });

    // 1074: the sale by business plan column must exist.
    registerCode(1074, 0,
                 [](StepContext &c) { Recordset(c.connection(), "Select VENDAPORPLANNEGOCIO from PRODUTOESTOQUE"); });

    // 1085: deliveries are in progress or delivered by their order's status.
    registerCode(1085, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        eachRow(cn,
                "Select A.IDENTREGA, m.StatusEntrega From ENTREGA A, ENTREGACOMANDA B, Comanda M Where A.idEntrega = "
                "B.idEntrega And B.idComanda = M.idComanda",
                [&](const Recordset &rs) {
                    cn.Execute(QString("Update Entrega SET BaixaEntrega ='") +
                               (is(rs("StatusEntrega"), "P") ? "A" : "E") +
                               "' Where identrega = " + value(rs("IDENTREGA")));
                });
    });

    // 1107: the web settings table, created when missing.
    registerCode(1107, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        if (!hasRow(cn,
                    "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NULL AND RDB$RELATION_NAME = "
                    "'CLIDONOWEB'"))
            cn.Execute("Create Table CLIDONOWEB ( idCliDonoWeb int primary key, ContratoMobile char(1))");
    });

    // 1116: the default sender of NF-e mail.
    registerCode(1116, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        const bool exists = hasRow(cn, "Select * From EmailDono");
        cn.Execute(
            exists ? "UPDATE EMAILDONO SET EMAILNFE = 'nfe@qel.com.br', EMAILNOMEEXIBICAO = 'NFE',"
                     " EMAILSENHA = 'Pq3R:mbwe', EMAILASSUNTO = 'Envio NFe Empresa : QEL INFORMATICA',"
                     " EMAILSMTP = 'smtp.qel.com.br', EMAILPORTA = '587', EMAILSSL = '0', EMAILATIVO = 'S',"
                     " EMAILNOMEEXIBICAOCRM = 'Protolo QEL', IDCLIENTE = 1 WHERE (IDEMAILDONO = 1);"
                   : "INSERT INTO EMAILDONO (IDEMAILDONO, EMAILNFE, EMAILNOMEEXIBICAO, EMAILSENHA, EMAILASSUNTO,"
                     " EMAILSMTP, EMAILPORTA, EMAILSSL, EMAILATIVO, EMAILNOMEEXIBICAOCRM, IDCLIENTE) VALUES (1,"
                     " 'nfe@qel.com.br', 'NFE', 'Pq3R:mbwe', 'Envio NFe Empresa : QEL INFORMATICA', 'smtp.qel.com.br',"
                     " '587', '0', 'S', 'Protolo QEL', 1);");
    });

    // 1187: a PROGRAMADOR that still holds the password the earlier updater
    // gave every database (scrambled as it stored it, or as the hash of this
    // system's login once it logged in) has no password again.
    registerCode(1187, 0, [](StepContext &c) {
        Connection &cn = c.connection();
        Recordset rs(cn, "Select UsuSenha From CadUsuarios Where UsuCodigo = 'PROGRAMADOR'");
        if (rs.EOF_() || !senhaEmbutida(rs("UsuSenha").text()))
            return;
        cn.Execute("Update CadUsuarios Set UsuSenha = '" + literal(LmMisc::SenhaNaoDefinida) +
                   "' Where UsuCodigo = 'PROGRAMADOR'");
    });

    // 1179: the items' code tables refuse deleting a row still in use. Items
    // that already point at a missing row are named and their key left out,
    // so an old database is updated all the same.
    registerCode(1179, 0, [](StepContext &c) { chavesDosItens(c); });
    // 1186: a key 1179 left out is created once no item points at a missing row.
    registerCode(1186, 0, [](StepContext &c) { chavesDosItens(c); });

    // 1188: the rows the earlier program wrote keep their meaning. It stands
    // right after 1161, before 1168, the first step of this system's own in
    // that range: a database an earlier updater brought up to date gets it
    // with 1168 not yet recorded, and every row it holds was written by the
    // earlier program. A database this system's updater made or brought up
    // (1168 recorded) holds rows of this program, which keep theirs.
    registerCode(1188, 0, [](StepContext &c) {
        if (c.versionRecorded(1168))
            return;
        Connection &cn = c.connection();
        // How far it is, in rows: the settlements, then the two line tables.
        const auto contagem = [&cn](const QString &tabela) {
            return Recordset(cn, "Select Count(*) From " + tabela).value(0).toLong();
        };
        const qint64 dia = contagem(QStringLiteral("ComandaMovimentoDia"));
        const qint64 fechadas = contagem(QStringLiteral("ComandaMovimento"));
        const qint64 total = contagem(QStringLiteral("BaixaReceber")) + dia + fechadas;
        const QString oque = QStringLiteral("linhas");
        qint64 feito = 0;
        c.progress(oque, feito, total);
        servicoPorPagamento(cn, [&](qint64 n) { c.progress(oque, feito += n, total); });
        estoqueDosDetalhes(c, QStringLiteral("ComandaMovimentoDia"));
        c.progress(oque, feito += dia, total);
        estoqueDosDetalhes(c, QStringLiteral("ComandaMovimento"));
        c.progress(oque, feito += fechadas, total);
    });

    // 1190: the busy terminals' cash-row procedure an earlier updater made
    // wrote no service on the cash row; where it exists it becomes the one
    // the updater makes now. A database without it is left without it.
    registerCode(1190, 0, [](StepContext &c) { caixaDosTerminais(c, 1190); });
    registerCheck(1190, [](StepContext &c) { caixaDosTerminaisPodeMudar(c, 1190); });

    // 1191: a shop that ran 1190 before its procedure dated the cash row in
    // its period gets that procedure; then the cash rows an earlier
    // procedure wrote, also those written while this update ran (before
    // 1190's procedure was in place), carry their settlement's service and
    // their period.
    registerCode(1191, 0, [](StepContext &c) {
        // Its four statements, each told to the window before it is sent.
        const QString oque = QStringLiteral("comandos");
        qint64 feito = 0;
        c.progress(oque, feito++, 4);
        caixaDosTerminais(c, 1191);
        mendaCaixaDosTerminais(c, [&] { c.progress(oque, feito++, 4); });
    });
    // Checked before its indexes are made.
    registerCheck(1191, [](StepContext &c) { caixaDosTerminaisPodeMudar(c, 1191); });
}

} // namespace database
