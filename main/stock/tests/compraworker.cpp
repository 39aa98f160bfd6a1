// qel_compraworker: a station saving new purchase orders through the order
// window, for the test that runs two at once. Reports on stdout, one line per
// event, flushed at once.
//
//   qel_compraworker <location> <count> <supplier> <bar code> <bar code>
//       saves <count> orders of two lines (one of each item, quantity 1,
//       unit value 2,50 and 1,25): "order <idPedidoCompra>" or "box <text>",
//       then "done".
//   qel_compraworker <location> <count> saida <bar code> <bar code>
//       saves <count> exit notes of two lines (one of each item, quantity 1):
//       "note <idMovimento>" or "box <text>", then "done".
//   qel_compraworker <location> <count> entrada <bar code> <bar code>
//       saves and posts <count> entry notes of supplier 1 with two lines (one
//       of each item, quantity 2): "entry <idMovimento>", then "done".
//   qel_compraworker <location> 1 corta <baixa|saida|importa> <note or order> [<n>]
//       posts the entry note, saves an exit line of one of item 1 on the exit
//       note, or imports the order into the entry note; each write operation
//       reported as "op <operation> <k>"; with <n> the process kills itself
//       (SIGKILL) before its n-th write operation; then "done".
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "main/lookup/Consultas.h"
#include "main/shell/Telas.h"
#include "main/stock/FrmCompraForn.h"
#include "main/stock/FrmMovimentaEstoque.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/CaixasRelatadas.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

namespace {

using platform::forms::diz;

void linha(FrmCompraForn &f, const QString &barra, const QString &valor)
{
    f.txtProcura4->setText(barra);
    f.cmdBusca4_Click();
    f.txtQtde->setText(QStringLiteral("1"));
    f.txtValorUnitario->setText(valor);
    f.lblSubTotal->setCaption(valor);
    f.cmdSalvar_Click();
}

void saida(FrmMovimentaEstoque &f, const QString &barra)
{
    f.txtProcura->setText(QString());
    f.txtProcura->setText(barra);
    f.cmdBusca_Click();
    f.txtQtde->setText(QStringLiteral("1"));
    f.cmdSalvar_Click();
}

void entrada(FrmMovimentaEstoqueEntra &f, const QString &barra)
{
    f.txtProcura->setText(QString());
    f.txtProcura->setText(barra);
    f.cmdBusca_Click();
    f.txtQtde->setText(QStringLiteral("2"));
    f.txtCustoBruto->setText(QStringLiteral("3"));
    f.cmdSalvar_Click();
}

// Runs one write of a stored note, stopped dead before the n-th operation when asked.
void corta(const QString &oque, const QString &chave, int morre)
{
    int k = 0;
    gConexao.setFaultHook([&](const QString &operacao) {
        if (operacao == "rollback")
            return;
        ++k;
        diz(QString("op %1 %2").arg(operacao).arg(k));
        if (k == morre) {
            diz(QStringLiteral("morre"));
            std::raise(SIGKILL);
        }
    });
    if (oque == "saida") {
        auto &f = platform::forms::Default<FrmMovimentaEstoque>();
        f.TipoMovimento = QStringLiteral("S");
        f.setTipo(QStringLiteral("E"));
        f.setKeys(0);
        f.setKey(0, chave);
        f.Show();
        saida(f, QStringLiteral("789000000001"));
        return;
    }
    auto &f = platform::forms::Default<FrmMovimentaEstoqueEntra>();
    f.setTipo(QStringLiteral("E"));
    f.setKeys(0);
    f.setKey(0, oque == "baixa" ? chave : QStringLiteral("1"));
    f.Show();
    f.Aba->setTab(1);
    if (oque == "baixa")
        f.cmdAtualizarEstoque_Click();
    else
        f.txtidCompra->setText(chave);
    gConexao.setFaultHook(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fputs("usage: qel_compraworker <location> <count> <supplier> <bar code> <bar code>\n", stderr);
        return 2;
    }
    platform::vb::Regional::useBrazilian();
    platform::vb::App::setTitle(QStringLiteral("BORVANTE"));
    // The posting's question is answered Yes; every box is still reported.
    platform::forms::CaixasRelatadas caixas(platform::forms::vbYes);
    platform::forms::setResponder(&caixas);
    gConexao.Open(database::connectionTextFor(args.at(1)));
    gCaixa = 0;
    gUsuario = QStringLiteral("ADM");
    RegistraTelas();
    vENDAS::ConfiguraConsultas();
    const int total = args.at(2).toInt();
    if (args.at(3) == "corta") {
        corta(args.at(4), args.at(5), args.value(6).toInt());
        diz("done");
        return 0;
    }
    if (args.at(3) == "entrada") {
        for (int i = 0; i < total; ++i) {
            auto &f = platform::forms::Default<FrmMovimentaEstoqueEntra>();
            f.TipoMovimento = QStringLiteral("E");
            f.setTipo(QStringLiteral("N"));
            f.Show();
            f.txtCodigo1->setText(QStringLiteral("1"));
            f.txtNome1->setText(QStringLiteral("ALFA"));
            f.Aba->setTab(1);
            entrada(f, args.at(4));
            entrada(f, args.at(5));
            const QString nota = f.txtidMovimento->Text();
            f.cmdAtualizarEstoque_Click();
            diz("entry " + nota + (f.isLoaded() ? QStringLiteral(" open") : QString()));
            if (f.isLoaded())
                f.Unload();
        }
        diz("done");
        return 0;
    }
    if (args.at(3) == "saida") {
        for (int i = 0; i < total; ++i) {
            auto &f = platform::forms::Default<FrmMovimentaEstoque>();
            f.TipoMovimento = QStringLiteral("S");
            f.setTipo(QStringLiteral("N"));
            f.Show();
            f.txtCodigo1->setText(QStringLiteral("1"));
            f.txtNome1->setText(QStringLiteral("QUEBRA"));
            saida(f, args.at(4));
            saida(f, args.at(5));
            diz("note " + f.txtidMovimento->Text());
            f.Unload();
        }
        diz("done");
        return 0;
    }
    for (int i = 0; i < total; ++i) {
        auto &f = platform::forms::Default<FrmCompraForn>();
        f.setTipo(QStringLiteral("N"));
        f.Show();
        f.txtCodigo1->setText(args.at(3));
        f.txtNome1->setText(QStringLiteral("FORNECEDOR"));
        linha(f, args.at(4), QStringLiteral("2,50"));
        linha(f, args.at(5), QStringLiteral("1,25"));
        diz("order " + f.txtidPedidoCompraF->Text());
        f.Unload();
    }
    diz("done");
    return 0;
}
