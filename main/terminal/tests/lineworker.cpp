// qel_lineworker: one terminal writing order lines through the sales screen's
// line writer, for the tests that run several processes on one database.
// Reports on stdout, one line per event, flushed at once.
//
//   qel_lineworker <location> primeira --morre-em K
//       writes the first line of a new order; with K > 0 the process kills
//       itself before the K-th statement of the write (the commit counts).
//       "ok <idComanda> <idItemComanda>" or "erro <number> <message>"
//   qel_lineworker <location> linhas --comanda ID --quantas N
//       adds N lines of item 1 to order ID: "linha <idItemComanda> <idSequencia>
//       <tries>" for each, "erro <number> <message>" for a failed one, "fim".
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "main/terminal/GravacaoLinha.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/data/Connection.h"
#include "platform/vb/Regional.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

namespace {

void diz(const QString &linha)
{
    std::fputs((linha + "\n").toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString opcao(const QStringList &args, const QString &nome, const QString &padrao)
{
    const int i = args.indexOf(nome);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : padrao;
}

GravacaoLinha::Linha linhaDoItem1()
{
    GravacaoLinha::Linha l;
    l.idItemProduto = "1";
    l.quantidade = 2;
    l.valorUnitario = platform::vb::Decimal::fromUnits(250, 2);
    l.custoBruto = platform::vb::Decimal::fromUnits(120, 2);
    l.estoque = {"H", "N", "1", "2", "0", {}, {}};
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    platform::vb::Regional::useBrazilian();
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return 2;
    gTipoBanco = "FIRE";
    try {
        gConexao.Open(database::connectionTextFor(args.at(0)));
    } catch (const platform::vb::Error &e) {
        diz("erro " + QString::number(e.Number) + " " + e.Description.section('\n', 0, 0));
        return 1;
    }
    if (args.at(1) == "primeira") {
        const int morreEm = opcao(args, "--morre-em", "0").toInt();
        int comandos = 0;
        GravacaoLinha::observaComandos([&](const QString &) {
            if (++comandos == morreEm)
                std::raise(SIGKILL);
        });
        GravacaoLinha::Linha l = linhaDoItem1();
        l.criacao = vendas::criacao();
        try {
            const auto r = GravacaoLinha::Grava(gConexao, l);
            diz("ok " + r.idComanda + " " + QString::number(r.idItemComanda));
        } catch (const platform::vb::Error &e) {
            diz("erro " + QString::number(e.Number) + " " + e.Description.section('\n', 0, 0));
        }
        return 0;
    }
    if (args.at(1) == "linhas") {
        const int quantas = opcao(args, "--quantas", "1").toInt();
        GravacaoLinha::Linha l = linhaDoItem1();
        l.idComanda = opcao(args, "--comanda", "1");
        for (int i = 0; i < quantas; ++i) {
            try {
                const auto r = GravacaoLinha::Grava(gConexao, l, 50);
                diz(QString("linha %1 %2 %3").arg(r.idItemComanda).arg(r.idSequencia).arg(r.tentativas));
            } catch (const platform::vb::Error &e) {
                diz("erro " + QString::number(e.Number) + " " + e.Description.section('\n', 0, 0));
            }
        }
        diz("fim");
        return 0;
    }
    return 2;
}
