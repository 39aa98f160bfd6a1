// qel_caixa: one register at its counter, driven line by line, for the tests
// where two registers act on one order. Reports on stdout, one line per event,
// flushed at once; every box as "caixa <text>", answered Yes.
//
//   qel_caixa <location> <register>
//       loads the screen as register <register> and says "pronto"; then runs
//       each command read from stdin and says "ok" after it:
//         vende <barcode> <quantity>   sells a line ("pedido <idComanda> <ComandaDia>")
//         abre <idComanda>             loads the order, as the open-orders list does
//         exclui <row>                 deletes the grid's row
//         altera <row> <quantity>      changes the grid row's quantity
//         cancela                      cancels the order (F11)
//         painel                       opens the payment panel (F9)
//         f8                           pays what the panel charges in cash and closes (F8)
//         novo                         starts a new sale
//         mesa <table>                 moves the order on the screen onto the table
//         junta <daily number>         joins that order into the one on the screen ("+")
//         transfere <table> <table>    moves the first table's order to the second in the tables map
//         ficha <card> <barcode> <quantity>  sells a line on the card the card dialog accepted
//                                      ("pedido <idComanda> <ComandaDia>")
//         cartao <card> <card>         moves the first card's order to the second in the card transfer
#include "common/Globals.h"
#include "main/comanda/FrmTransfereComanda.h"
#include "main/comanda/frmMesa.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/tests/Trabalhador.h"
#include "platform/data/Connection.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

using trabalhador::diz;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    trabalhador::Caixas caixas(platform::forms::vbYes);
    if (!trabalhador::inicia(args, 3, "qel_caixa <location> <register>", caixas))
        return 2;
    QTemporaryDir programa;
    trabalhador::caixa(programa, args.at(2).toInt());

    auto &tela = trabalhador::telaDeBalcao("A", "N");
    tela.Show();
    tela.txtCodigo1->setText("1");
    diz("pronto");
    char linha[256];
    while (std::fgets(linha, sizeof linha, stdin)) {
        const QStringList c = QString::fromUtf8(linha).trimmed().split(' ', Qt::SkipEmptyParts);
        const QString comando = c.value(0);
        if (comando == "vende") {
            tela.txtCodigo1->setText("1");
            trabalhador::vende(tela, c.value(1), c.value(2));
            diz("pedido " + tela.txtIdComanda->Text() + " " + tela.txtComandaDia->Caption());
        } else if (comando == "abre") {
            tela.setTipo("EI");
            tela.setKeys(0);
            tela.setKey(0, c.value(1));
            tela.CarregaDados();
            tela.txtCodigo1->setText("1");
        } else if (comando == "exclui") {
            tela.SelecionaLinhaVenda(4, c.value(1).toInt());
            tela.cmdExcluiReg_Click();
        } else if (comando == "altera") {
            tela.SelecionaLinhaVenda(4, c.value(1).toInt());
            tela.txtQuantidade->setText(c.value(2));
            tela.txtQuantidade_LostFocus();
        } else if (comando == "cancela") {
            tela.cmdCancelar_Click();
        } else if (comando == "painel") {
            tela.CmdReceber_Click();
        } else if (comando == "f8") {
            tela.txtcxMoedaRec[0]->setText(tela.lblcxValorCobrado->Text());
            tela.cmdImprimir_Click();
        } else if (comando == "novo") {
            tela.cmdNovo_Click();
        } else if (comando == "mesa") {
            tela.MudaClienteMesa = true;
            tela.setidMesa(c.value(1).toDouble());
        } else if (comando == "junta") {
            tela.JuntaComandas(c.value(1));
        } else if (comando == "transfere") {
            auto &mapa = platform::forms::Default<frmMesa>();
            mapa.Show();
            mapa.lblMesaOrigem->setText(c.value(1));
            mapa.lblMesaDestino->setText(c.value(2));
            mapa.cmdConfirmar_Click();
            mapa.Unload();
        } else if (comando == "ficha") {
            // Typed in the card dialog, the card's order is opened by the first line.
            tela.PedidoAutoManu = "M";
            tela.txtComandaFicha->setCaption(c.value(1));
            tela.txtCodigo1->setText("1");
            trabalhador::vende(tela, c.value(2), c.value(3));
            tela.PedidoAutoManu = "A";
            diz("pedido " + tela.txtIdComanda->Text() + " " + tela.txtComandaDia->Caption());
        } else if (comando == "cartao") {
            auto &dialogo = platform::forms::Default<FrmTransfereComanda>();
            dialogo.setTipoTransferencia(QStringLiteral("C"));
            dialogo.Show();
            dialogo.lblMesaOrigem->setText(c.value(1));
            dialogo.lblMesaDestino->setText(c.value(2));
            dialogo.cmdConfirmar_Click();
            if (dialogo.isLoaded())
                dialogo.Unload();
        }
        diz("ok");
    }
    return 0;
}
