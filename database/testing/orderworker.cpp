// qel_orderworker: one terminal's work on a database, for the tests and the
// benchmark that run several processes at once. Reports on stdout, one line
// per event, flushed at once (a killed worker loses nothing it reported).
//
//   qel_orderworker <location> orders [--seconds S] [--count N] [--until FILE] [--lines L] [--stock ITEM]
//                   [--insumo SUB] [--caixa C] [--die-at K]
//       creates orders as the sales screen does (PRCRIAPEDIDO, L lines, the
//       order total; with --stock each line then takes one from ITEM's stock,
//       the take running again on the row another committed meanwhile), one
//       transaction each, run again on a conflict the take did not settle.
//       With --insumo as well, the odd lines sell ITEM, taking one from it and
//       0,2 from SUB (its sub-product), and the even lines sell two SUB, each
//       line's rows taken in the order of their keys as the sales screen does:
//       "attach <ms>", "order <idComanda> <ComandaDia>",
//       "error <engine code> <sql code> <message>", "done <orders>". With
//       --until it goes on, past N orders, until FILE exists. With --die-at
//       it kills itself (SIGKILL) just before its K-th begin, statement or
//       commit, as a terminal switched off at that point.
//   qel_orderworker <location> stock --item ITEM [--hold MS] [--timeout S]
//       takes one from ITEM's stock and holds the transaction MS ms before
//       committing: "ok" or "error <engine code> <sql code> <message>". A
//       take that meets another committed meanwhile runs again on its row.
//
//   qel_orderworker <location> pay
//       a busy terminal paying through the procedure PdvPrcCaixa as it stands,
//       one payment a line read from stdin, "<idComanda> <value> <service>":
//       the settlement (BaixaReceber) and its cash row through the procedure,
//       given the day of register 1's open period (Geral) as the terminals
//       give it, in one transaction: "paid <idBaixa>" once committed, or
//       "error ...". Ends at the end of its input: "done <payments>".
//
// <location> is a file (embedded engine) or host/port:file (a server).
#include "database/DeliveredDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <unistd.h>

using platform::data::Connection;
using platform::data::DbError;
using platform::data::Recordset;

namespace {

void say(const QString &line)
{
    std::fputs((line + "\n").toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void sayError(const DbError &e)
{
    say(QString("error %1 %2 %3").arg(e.NativeError).arg(e.SqlCode).arg(e.Description.section('\n', 0, 0)));
}

QString option(const QStringList &args, const QString &name, const QString &fallback)
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

int orders(Connection &cn, const QStringList &args)
{
    const double seconds = option(args, "--seconds", "0").toDouble();
    const int count = option(args, "--count", "0").toInt();
    const int lines = option(args, "--lines", "3").toInt();
    const QString stock = option(args, "--stock", "");
    const QString insumo = option(args, "--insumo", "");
    const QString caixa = option(args, "--caixa", "1");
    const QString until = option(args, "--until", "");
    const int dieAt = option(args, "--die-at", "0").toInt();
    // Steps counted per order: an order run again counts its steps again.
    int calls = 0;
    if (dieAt > 0)
        cn.setFaultHook([dieAt, &calls](const QString &) {
            if (++calls == dieAt)
                ::kill(::getpid(), SIGKILL);
        });
    QElapsedTimer clock;
    clock.start();
    int made = 0;
    const auto goesOn = [&] {
        if (!until.isEmpty())
            return made < count || !QFile::exists(until);
        return (count <= 0 || made < count) && (seconds <= 0 || clock.elapsed() < seconds * 1000);
    };
    while (goesOn()) {
        const int callsBefore = calls;
        try {
            cn.BeginTrans();
            Recordset rs(cn,
                         "Select * From PRCRIAPEDIDO ('12/13/2026 08:00:00', '08:15', '12/13/2026', 'P', 0, 'S', Null, "
                         "Null, Null, Null, Null, 1, " +
                             caixa + ", 'N', 'S', '-1', 'A', 'N')");
            const qint64 id = rs.value(0).toLong();
            const qint64 dia = rs.value(1).toLong();
            for (int k = 1; k <= lines; ++k)
                cn.Execute("Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA, IDSEQUENCIA, IDITEMPRODUTO, "
                           "QUANTIDADE, VALORUNITARIO, SUBTOTAL, NORMAL) Values (0, ?, ?, 1, 1, 2.50, 2.50, 'S')",
                           {id, k});
            cn.Execute("Update Comanda Set Total = (Select Sum(SubTotal) From ComandaMovimentoDia Where IDCOMANDA = ?) "
                       "Where idComanda = ?",
                       {id, id});
            // The stock rows last, just before the commit: a row every
            // terminal takes from is held as briefly as can be.
            const auto take = [&](const QString &item, const char *amount) {
                cn.ExecuteAccumulating("Update ProdutoEstoque Set EstoqueAtual = Coalesce(EstoqueAtual,0) - " +
                                       QString::fromLatin1(amount) + " Where IDITEMPRODUTO = " + item);
            };
            for (int k = 1; !stock.isEmpty() && k <= lines; ++k) {
                if (insumo.isEmpty()) {
                    take(stock, "1");
                } else if (k % 2 == 1) {
                    const bool itemFirst = stock.toLongLong() < insumo.toLongLong();
                    take(itemFirst ? stock : insumo, itemFirst ? "1" : "0.2");
                    take(itemFirst ? insumo : stock, itemFirst ? "0.2" : "1");
                } else {
                    take(insumo, "2");
                }
            }
            cn.CommitTrans();
            ++made;
            say(QString("order %1 %2").arg(id).arg(dia));
        } catch (const DbError &e) {
            if (cn.inTransaction())
                cn.RollbackTrans();
            // A conflict the take did not settle: the order runs again, as the
            // sales screen's line writer does.
            if (e.hasEngineCode(platform::data::engine::update_conflict))
                calls = callsBefore;
            else
                sayError(e);
        }
    }
    say(QString("done %1").arg(made));
    return 0;
}

int stock(Connection &cn, const QStringList &args)
{
    const QString item = option(args, "--item", "1");
    const int hold = option(args, "--hold", "0").toInt();
    cn.CommandTimeout = option(args, "--timeout", "30").toInt();
    for (;;) {
        try {
            cn.BeginTrans();
            cn.ExecuteAccumulating("Update ProdutoEstoque Set EstoqueAtual = EstoqueAtual - 1 Where IDITEMPRODUTO = " +
                                   item);
            QThread::msleep(hold);
            cn.CommitTrans();
            say("ok");
            return 0;
        } catch (const DbError &e) {
            if (cn.inTransaction())
                cn.RollbackTrans();
            // A conflict the take did not settle: the transaction runs again.
            if (e.hasEngineCode(platform::data::engine::update_conflict))
                continue;
            sayError(e);
            return 1;
        }
    }
}

} // namespace

int pay(Connection &cn)
{
    int paid = 0;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        const QStringList fields = QString::fromLatin1(buffer).simplified().split(' ');
        if (fields.size() != 3)
            continue;
        const QString order = QString::number(fields[0].toInt());
        const QString value = QString::number(fields[1].toDouble(), 'f', 2);
        const QString service = QString::number(fields[2].toDouble(), 'f', 2);
        try {
            cn.BeginTrans();
            const QString day = Recordset(cn, "Select Cast(DataAbertura As Date) From Geral Where Caixa = 1")
                                    .value(0)
                                    .toDateTime()
                                    .toString("MM/dd/yyyy");
            const QString settlement =
                Recordset(cn, "Insert Into BaixaReceber (idComanda, ValorCobrado, ValorRecebido, "
                              "ValorGarcom) Values (" +
                                  order + ", " + value + ", " + value + ", " + service + ") Returning idBaixa")
                    .value(0)
                    .text();
            Recordset(cn, "Select * From PdvPrcCaixa (" + settlement + ", Current_Date, '" + day + "', Current_Date, " +
                              value + ", " + value + ", 0, 'PDV', 1)");
            cn.CommitTrans();
            ++paid;
            say("paid " + settlement);
        } catch (const DbError &e) {
            if (cn.inTransaction())
                cn.RollbackTrans();
            sayError(e);
        }
    }
    say(QString("done %1").arg(paid));
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: qel_orderworker <location> orders|stock|pay [options]\n", stderr);
        return 2;
    }
    Connection cn;
    try {
        QElapsedTimer attach;
        attach.start();
        cn.Open(database::connectionTextFor(args.at(1)));
        say(QString("attach %1").arg(attach.elapsed()));
    } catch (const DbError &e) {
        sayError(e);
        return 1;
    }
    if (args.at(2) == "pay")
        return pay(cn);
    return args.at(2) == "stock" ? stock(cn, args) : orders(cn, args);
}
