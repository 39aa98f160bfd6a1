// qel_produtoworker: a station saving new items on the product registry, for
// the test that runs two at once. Reports on stdout, one line per event,
// flushed at once.
//
//   qel_produtoworker <location> <register> <count> <name prefix>
//       as register <register>, saves <count> new items, each with a base product of its own named
//       <name prefix> <n>; a save the database refused is pressed again, as a
//       user would after the message. Every box: "caixa <text>"; each item:
//       "item <IDITEMPRODUTO> <idProduto> <saves>"; then "done".
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "main/lookup/Consultas.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "main/shell/Telas.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/CaixasRelatadas.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <cstdio>

using platform::forms::diz;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fputs("usage: qel_produtoworker <location> <register> <count> <name prefix>\n", stderr);
        return 2;
    }
    platform::vb::Regional::useBrazilian();
    platform::vb::App::setTitle(QStringLiteral("BORVANTE"));
    platform::forms::CaixasRelatadas caixas;
    platform::forms::setResponder(&caixas);
    gConexao.Open(database::connectionTextFor(args.at(1)));
    gCaixa = qint16(args.at(2).toInt());
    gUsuario = QStringLiteral("ADM");
    gPerfil = QStringLiteral("1");
    RegistraTelas();
    vENDAS::ConfiguraConsultas();
    const int total = args.at(3).toInt();
    for (int i = 1; i <= total; ++i) {
        auto &f = platform::forms::Default<FrmCadProdutoVenda>();
        f.setTipo(QStringLiteral("N"));
        f.Show();
        f.txtProcura1->setText(args.at(4) + " " + QString::number(i));
        f.txtNome2->setText(QStringLiteral("ALFA GRUPO"));
        f.txtCodigo2->setText(QStringLiteral("1"));
        f.txtNome3->setText(QStringLiteral("LITRO"));
        f.txtCodigo3->setText(QStringLiteral("12"));
        f.txtCustoBruto->setText(QStringLiteral("10,00"));
        int salvamentos = 0;
        while (f.Tipo() != "ES" && salvamentos < 50) {
            ++salvamentos;
            f.cmdSalvar_Click();
        }
        diz(QString("item %1 %2 %3").arg(f.CodigoId->Text(), f.txtCodigo1->Text()).arg(salvamentos));
        f.Unload();
    }
    diz(QStringLiteral("done"));
    return 0;
}
