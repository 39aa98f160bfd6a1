// The product registry on the delivered database with 100,000 sellable items
// and 3 checkout terminals (CliDono.PAF on):
//   - opening the screen on an item (load by bar code, settings, rights);
//   - saving a new item with its base product and its checkout queue;
//   - the kitchen flag set for a group of 100,000 items.
// Prints median and spread in ms.
#include "bench/Ambiente.h"
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Sizes both the SQL loop that fills the tables and the range from which main draws its items, so
// a barcode asked for in the timings has a row behind it.
constexpr int kItens = 100000;
constexpr int kVezes = 31;
constexpr int kVezesGrupo = 5;

// Runs on the global connection, so main must have opened the database before geraDados is called.
void executa(const QString &sql)
{
    gConexao.Execute(sql);
}

QString barra(int item)
{
    // Scatters the item number over seven digits: item 1 gives 7890048271 and item 100000 gives
    // 7890085519. The modulus is prime and larger than kItens, so no two items share a code. The
    // product reaches 4,827,100,000 at the last item, past 32 bits, hence the qint64. geraDados
    // repeats the formula in SQL, and the two must change together.
    return QString("789%1").arg((qint64(item) * 48271) % 1000003, 7, 10, QChar('0'));
}

void geraDados()
{
    executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'GRUPO 1')");
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'N')");
    // The loop runs inside the server as one statement, which spares a round trip for each row.
    // Product and stock item share the number i, and all of them fall in group 1, the group the
    // last measure updates.
    executa("Execute Block As Declare i Integer = 1; Begin While (i <= " + QString::number(kItens) +
            ") Do Begin "
            "Insert Into Produto (idProduto, Descricao) Values (:i, 'PRODUTO ' || :i); "
            "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, idUnidade, VendaAtual, "
            "CUSTOBRUTO, UnidEmbalagem, CapEmbalagem, EstoqueAtual, TipoEstoque, Ativo) Values (:i, :i, '789' || "
            "LPad(Mod(:i * 48271, 1000003), 7, '0'), 1, 1, Mod(:i, 5000) / 100.0 + 1, Mod(:i, 3000) / "
            "100.0 + 1, 1, 1, 1000, '1', 'S'); "
            "i = i + 1; End End");
    executa("Insert Into CliDono (IDCLIENTE, Cliente, PAF) Values (1, 'Loja', 'S')");
    for (int c = 1; c <= 3; ++c)
        executa(QString("Insert Into CHECKOUT (IDCAIXA) Values (%1)").arg(c));
}

FrmCadProdutoVenda &abre(const QString &tipo, const QString &chave = QString())
{
    // Type and key are set before Show because the window loads from them. A new item ("N") is
    // opened with the default empty key.
    auto &f = forms::Default<FrmCadProdutoVenda>();
    f.setTipo(tipo);
    f.setKeys(0);
    f.setKey(0, chave);
    f.Show();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    const QString modelo = preparaAmbienteBench();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!abreBorvanteBench(modelo, pasta))
        return 1;
    geraDados();
    std::printf("product registry, %d items, 3 checkouts\n", kItens);

    std::vector<double> abertura;
    // Runs 32 times for 31 samples.
    for (int i = 0; i <= kVezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        // The step of 7919 shares no factor with kItens, so the items do not repeat: run 0 opens
        // item 1, run 1 item 7920 and run 13 item 2948.
        FrmCadProdutoVenda &f = abre("E", barra(1 + (i * 7919) % kItens));
        const double ms = relogio.nsecsElapsed() / 1e6;
        // Checked after the time is taken, so a window that came up without its item stops the
        // program and its time is not reported.
        if (!f.isLoaded() || f.CodigoId->Text().isEmpty()) {
            std::fprintf(stderr, "item not loaded\n");
            return 1;
        }
        if (i > 0) // the first opening builds the window
            abertura.push_back(ms);
        f.Unload();
    }
    imprimeBench("opening the screen on an item", abertura);

    std::vector<double> gravacao;
    for (int i = 0; i <= kVezes; ++i) {
        FrmCadProdutoVenda &f = abre("N");
        f.txtProcura1->setText(QString("NOVO %1").arg(i));
        // Code and name are both filled in directly, matching the group and unit rows of
        // geraDados, and the lookups stay out of the measure.
        f.txtNome2->setText("GRUPO 1");
        f.txtCodigo2->setText("1");
        f.txtNome3->setText("UN");
        f.txtCodigo3->setText("1");
        f.txtCustoBruto->setText("10,00");
        QElapsedTimer relogio;
        relogio.start();
        f.cmdSalvar_Click();
        const double ms = relogio.nsecsElapsed() / 1e6;
        // The type moves from "N" to "ES" once the item is saved, which is how a refused save is
        // told apart.
        if (f.Tipo() != "ES") {
            std::fprintf(stderr, "new item not saved\n");
            return 1;
        }
        if (i > 0)
            gravacao.push_back(ms);
        f.Unload();
    }
    const QString fila =
        platform::data::Recordset(gConexao, "Select Count(*) From ProdutoEstoqueCheck").value(0).text();
    std::printf("queue rows after the saves: %s\n", qPrintable(fila));
    imprimeBench("saving a new item with its checkout queue", gravacao);

    std::vector<double> grupo;
    FrmCadProdutoVenda &f = abre("E", barra(1));
    f.Aba->setTab(3);
    f.txtCodigo20->setText("1");
    for (int i = 0; i < kVezesGrupo; ++i) {
        // Alternates 0, 1, 0, 1, 0, so from the second run on the flag asked for differs from the
        // one the previous run set.
        f.chkCopa->setValue(i % 2);
        QElapsedTimer relogio;
        relogio.start();
        f.cmdTodosProdutos_Click();
        grupo.push_back(relogio.nsecsElapsed() / 1e6);
    }
    imprimeBench("kitchen flag over a group of 100,000 items", grupo);
    f.Unload();
    // The windows go while the connection is still open; f must not be used after this.
    forms::destroyDefaultInstances();
    gConexao.Close();
    return 0;
}
