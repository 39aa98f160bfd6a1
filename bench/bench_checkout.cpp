// The refresh of a checkout terminal: 10,000 queued items with their code
// rows (100 units, groups, sub-groups, places, manufacturers, tax codes)
// copied from the private server into an embedded terminal database; and the
// registry's save that queues them. Prints the median and the spread.
//   bench_checkout [--items N] [--runs R]
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/checkout/BancoCheckout.h"
#include "main/checkout/FrmCadCheckout.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/ComputerMap.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace database::testing;

namespace {

// Needs at least one time. Once sorted, the front and back are the fastest and slowest runs, and
// the middle index gives the median, the upper of the two middle times when the count is even.
void report(const char *what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%s: median %.0f ms, spread %.0f-%.0f ms over %zu runs\n", what, ms[ms.size() / 2], ms.front(),
                ms.back(), ms.size());
}

} // namespace

// The server, the code rows and the items are made once; each run then times a save and a refresh
// against them. A server that does not start or a refresh that fails ends the program with status
// 1, before any figures are printed.
int main(int argc, char **argv)
{
    // The database password the private server is started with and the
    // program connects with, as the tests have it.
    if (qEnvironmentVariableIsEmpty("QEL_DB_PASSWORD"))
        qputenv("QEL_DB_PASSWORD", "senha-dos-testes");
    // Must be set before the QApplication is built, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int itens = 10000, runs = 3;
    const QStringList args = app.arguments();
    // Stops one short of the end, so an option given last without its value is ignored and keeps
    // its default.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--items")
            itens = args[i + 1].toInt();
        if (args[i] == "--runs")
            runs = args[i + 1].toInt();
    }
    // Declared before the server, so the folder with the database is removed only after the server
    // object is gone.
    QTemporaryDir dir;
    const QString path = copyTemplate(dir);
    PrivateServer server(dir.filePath("run"));
    QString output;
    if (!server.start(output)) {
        std::fprintf(stderr, "%s\n", qPrintable(output));
        return 1;
    }
    gTipoBanco = "FIRE";
    gConexao.Open(database::connectionTextFor(server.location(path)));
    // One transaction holds all the preparation, up to CommitTrans, so other connections see the
    // rows only when they are complete.
    gConexao.BeginTrans();
    gConexao.Execute("Insert Into CliDono (idCliente, NomeServidor) Values (1, 'SERVIDOR')");
    // The delivered database already holds some code rows (tax codes 10, 11...):
    // the generated ones take their keys over.
    for (int i = 1; i <= 100; ++i) {
        // One arg call fills both places of %1: for 7 the row is (7, 'UN7').
        gConexao.Execute(QString("Update Or Insert Into Unidade (IdUnidade, Descricao) Values (%1, 'UN%1') "
                                 "Matching (IdUnidade)").arg(i));
        gConexao.Execute(QString("Update Or Insert Into SubGrupo (IdSubGrupo, Descricao) Values (%1, 'SG%1') "
                                 "Matching (IdSubGrupo)").arg(i));
        gConexao.Execute(QString("Update Or Insert Into LocalProduto (IdLocal, Localizacao) Values (%1, 'L%1') "
                                 "Matching (IdLocal)").arg(i));
        gConexao.Execute(QString("Update Or Insert Into ProdutoGrupo (IdProdGrupo, Descricao, PorcMargemVenda) "
                                 "Values (%1, 'G%1', 12.5) Matching (IdProdGrupo)")
                             .arg(i));
        gConexao.Execute(QString("Update Or Insert Into Fabricante (IdFabricante, Apelido) Values (%1, 'F%1') "
                                 "Matching (IdFabricante)").arg(i));
        gConexao.Execute(QString("Update Or Insert Into TribCFOP (IdTribCFOP, Descricao) Values (%1, 'T%1') "
                                 "Matching (IdTribCFOP)").arg(i));
    }
    // The loop runs inside the engine, so 10,000 items take one statement instead of 20,000
    // inserts. Mod(:i, 100) + 1 stays within 1 to 100, the keys made above: item 250 gets code 51,
    // item 100 gets code 1. Its bar code is '789' followed by its number, so no two items share
    // one.
    gConexao.Execute(QString("Execute Block As Declare i Integer = 1; Begin While (i <= %1) Do Begin "
                             "Insert Into Produto (IdProduto, Descricao, DescricaoImp) Values (:i, 'PRODUTO ' || :i, "
                             "'IMP'); "
                             "Insert Into ProdutoEstoque (IdItemProduto, IdProduto, IdUnidade, IdSubGrupo, IdLocal, "
                             "IdProdGrupo, IdFabricante, IdTribCFOP, VendaAtual, EstoqueAtual, Barra, Ativo, "
                             "DataCadastro) Values (:i, :i, Mod(:i, 100) + 1, Mod(:i, 100) + 1, Mod(:i, 100) + 1, "
                             "Mod(:i, 100) + 1, Mod(:i, 100) + 1, Mod(:i, 100) + 1, 9.99, 10, '789' || :i, 'S', "
                             "Current_Date); i = i + 1; End End")
                         .arg(itens));
    gConexao.Execute("Insert Into Checkout (IdCaixa, CaminhoBanco, Caminho) Values (1, 'CAIXA1', 'C:\\QEL\\CAIXA1')");
    gConexao.CommitTrans();
    using platform::vb::ComputerMap;
    // The rows and the form name computers and Windows folders; these entries tie the names to the
    // private server's port and to folders under the temporary one.
    ComputerMap::set("computers", "SERVIDOR", QString("127.0.0.1/%1").arg(server.port()));
    ComputerMap::set("roots", "C:\\QEL\\DADOS", dir.path());
    ComputerMap::set("computers", "CAIXA1", "local");
    ComputerMap::set("roots", "C:\\QEL\\CAIXA1", dir.filePath("caixa1"));
    // The folder has to exist before the runs, since QFile::copy does not create it.
    QDir().mkpath(dir.filePath("caixa1"));

    platform::forms::ScriptedBoxes boxes;
    boxes.acknowledgeOkBoxes(true);
    std::vector<double> salvar, atualizar;
    for (int r = 0; r < runs; ++r) {
        // The registry's save of terminal 1 queues every item for it.
        auto &f = platform::forms::Default<FrmCadCheckout>();
        f.setTipo("N");
        platform::forms::showActive(f);
        // Deleted in each run, so that every save starts from a registry without terminal 1.
        gConexao.Execute("Delete From Checkout Where IdCaixa = 1");
        f.TbCodigo->setText("1");
        f.TBNome->setText("CAIXA1");
        f.Text1->setText("C:\\QEL\\CAIXA1");
        f.txtServidor->setText("SERVIDOR");
        // Started once the form is shown and filled, so only the click on the save button is
        // timed.
        QElapsedTimer t;
        t.start();
        platform::forms::click(f.cmdSalvar);
        salvar.push_back(t.elapsed());
        // f refers to the form destroyed here and must not be used after this.
        platform::forms::destroyDefaultInstances();

        const QString terminal = dir.filePath("caixa1/VENDAS.FDB");
        // QFile::copy refuses to overwrite, so the last run's file has to go first; otherwise the
        // refresh would work on a database already filled.
        QFile::remove(terminal);
        QFile::copy(qEnvironmentVariable("QEL_TEMPLATE_DB"), terminal);
        // The copy takes over the template's permissions, which may not allow the writing that the
        // refresh does.
        QFile::setPermissions(terminal, QFile::ReadOwner | QFile::WriteOwner);
        BancoCheckout banco;
        qint16 caixa = 1;
        QString tipo;
        // Restarted here to leave the copying of the file out of the refresh's time.
        t.start();
        const bool ok = banco.AtualizaBanco(caixa, tipo);
        atualizar.push_back(t.elapsed());
        if (!ok) {
            // The texts of the boxes shown so far are printed as the explanation of the failure.
            std::fprintf(stderr, "refresh failed: %s\n", qPrintable(boxes.texts().join('\n')));
            return 1;
        }
    }
    std::printf("%d items\n", itens);
    report("registry save queueing them", salvar);
    report("terminal refresh", atualizar);
    // gConexao is global and would outlive the server, which is local to main, so it is closed
    // while the server is still there.
    gConexao.Close();
    return 0;
}
