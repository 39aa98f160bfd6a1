// qel_parte3worker: a terminal's sales screen deleting, reversing, cancelling
// or joining on a database, for the tests that stop a process dead in the
// middle. Reports on stdout, one line per event, flushed at once.
//
//   qel_parte3worker <location> <idComanda> <operation> [<daily number>] [--morre-em <operation> <n>]
//       loads the order and runs the operation: "exclui" and "extorna" on its
//       first grid line, "altera" the quantity of its first grid line to 3,
//       "cancela" the whole order, "junta" the order of that daily number,
//       "fecha" the payment of what it owes in cash, "vende" a new sale (the
//       order left, two CAFE typed as the cashier does); each database
//       operation as "<operation> <n>"; then "conta <executes before the first
//       commit> <commits>", "depois <executes after the first commit>" and
//       "fim". With
//       --morre-em the process kills itself (SIGKILL) at the n-th database
//       operation of that kind ("execute", "commit") of the operation itself.
//       With --espera-em it says "espera" there instead and goes on when a line
//       comes on stdin. "fecha-espera" opens the payment panel, says "painel"
//       and confirms when a line comes on stdin.
#include "common/Globals.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/tests/Trabalhador.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>

using trabalhador::diz;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    trabalhador::Caixas caixas(platform::forms::vbYes); // questions answered Yes
    if (!trabalhador::inicia(args, 4,
                             "qel_parte3worker <location> <idComanda> <operation> [<daily number>] "
                             "[--morre-em <op> <n>]",
                             caixas))
        return 2;
    QTemporaryDir programa;
    trabalhador::terminal(programa);
    gPedidoDiario = "N";

    auto &tela = trabalhador::telaDeBalcao("A", "EI");
    tela.setKeys(0);
    tela.setKey(0, args.at(2));
    // Shown (offscreen): the operations give the product box the focus.
    tela.Show();
    if (tela.txtIdComanda->Text() != args.at(2)) {
        diz("sem pedido");
        return 1;
    }

    const QString operacao = args.at(3);
    // A new sale starts before the operation: leaving the order is no part of it.
    if (operacao == "vende") {
        tela.cmdNovo_Click();
        tela.txtCodigo1->setText(QStringLiteral("1"));
    }
    int executes = 0;
    int commits = 0;
    int antesDoCommit = -1;   // the statements of the operation's own transaction
    const int morreIndice = int(args.indexOf("--morre-em"));
    const QString morreOp = morreIndice > 0 ? args.value(morreIndice + 1) : QString();
    const int morreN = morreIndice > 0 ? args.value(morreIndice + 2).toInt() : 0;
    const int esperaIndice = int(args.indexOf("--espera-em"));
    const QString esperaOp = esperaIndice > 0 ? args.value(esperaIndice + 1) : QString();
    const int esperaN = esperaIndice > 0 ? args.value(esperaIndice + 2).toInt() : 0;
    const auto esperaLinha = [] {
        char linha[64];
        return std::fgets(linha, sizeof linha, stdin) != nullptr;
    };
    gConexao.setFaultHook([&](const QString &op) {
        const int n = op == "execute" ? ++executes : op == "commit" ? ++commits : 0;
        if (op == "commit" && antesDoCommit < 0)
            antesDoCommit = executes;
        diz(QString("%1 %2").arg(op).arg(n));
        if (op == morreOp && n == morreN) {
            diz("morre");
            std::raise(SIGKILL);
        }
        if (op == esperaOp && n == esperaN) {
            diz("espera");
            esperaLinha();
        }
    });
    if (operacao == "exclui" || operacao == "extorna") {
        tela.SelecionaLinhaVenda(4, 1);
        if (operacao == "exclui")
            tela.cmdExcluiReg_Click();
        else
            tela.cmdExtornar_Click();
    } else if (operacao == "altera") {
        tela.SelecionaLinhaVenda(4, 1);
        tela.txtQuantidade->setText(QStringLiteral("3"));
        tela.txtQuantidade_LostFocus();
    } else if (operacao == "vende") {
        trabalhador::vende(tela, QStringLiteral("789"), QStringLiteral("2"));
        diz("pedido " + tela.txtIdComanda->Text());
    } else if (operacao == "cancela") {
        tela.CancelaComanda(QStringLiteral("S"));
    } else if (operacao == "junta") {
        tela.JuntaComandas(args.value(4));
    } else if (operacao == "fecha") {
        tela.CmdReceber_Click();
        tela.txtcxMoedaRec[0]->setText(tela.lblcxTotalRec->Caption());
        tela.cmdImprimir_Click();
    } else if (operacao == "fecha-espera") {
        tela.CmdReceber_Click();
        tela.txtcxMoedaRec[0]->setText(tela.lblcxTotalRec->Caption());
        diz("painel");
        esperaLinha();
        tela.cmdImprimir_Click();
    }
    gConexao.setFaultHook({});
    diz(QString("conta %1 %2").arg(antesDoCommit).arg(commits));
    diz(QString("depois %1").arg(antesDoCommit < 0 ? 0 : executes - antesDoCommit));
    diz("fim");
    return 0;
}
