// The purchase order on the delivered database: an order of 300 lines opened
// (load, grid and total), each line a different item of 2,000.
// Prints median and spread in ms.
#include "bench/Ambiente.h"
#include "common/Globals.h"
#include "main/lookup/Consultas.h"
#include "main/stock/FrmCompraForn.h"
#include "platform/data/Connection.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kItens = 2000;
// The total checked in main, 1.014,00, depends on this count.
constexpr int kLinhas = 300;
constexpr int kVezes = 31;

void executa(const QString &sql)
{
    gConexao.Execute(sql);
}

// Groups, maker, unit and supplier go in first because the rows after them refer to their numbers.
// Unit 14 is marked as fractional, which suits the quantity of 1.5 on the order lines.
void geraDados()
{
    executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'GRUPO 1')");
    executa("Insert Into Fabricante (idFabricante, NomeRazao) Values (1, 'FABRICA')");
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (14, 'KG', 'S')");
    executa("Insert Into Fornecedor (idFornecedor, NomeRazao) Values (1, 'FORNECEDOR 1')");
    executa("Execute Block As Declare i Integer = 1; Begin While (i <= " + QString::number(kItens) +
            ") Do Begin "
            "Insert Into Produto (idProduto, Descricao) Values (:i, 'PRODUTO ' || :i); "
            "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, IdFabricante, idUnidade,"
            " VendaAtual, EstoqueAtual, EstoqueMinimo) Values (:i, :i, '789' || LPad(:i, 10, '0'), 1, 1, 14,"
            " Mod(:i, 500) / 10.0 + 1, 100, 10); "
            "i = i + 1; End End");
    // The order and its supplier part are stored with a total of 0, so the total main expects
    // cannot come from these rows and has to be worked out from the lines.
    executa("Insert Into PedidoCompra (idPedidoCompra, VlTotal, Data, Hora) Values (1, 0, current_date, '08:00')");
    executa("Insert Into PedidoCompraForn (idPedidoCompraForn, idPedidoCompra, idFornecedor, VlTotal, Status,"
            " AtualizaEstoque) Values (1, 1, 1, 0, 'S', 'N')");
    // Each line is 1.5 x 2.25 = 3.375, stored rounded as 3.38. The step of 6 spreads the lines
    // over the item table, so neighbouring lines do not use neighbouring items.
    executa("Execute Block As Declare i Integer = 1; Begin While (i <= " + QString::number(kLinhas) +
            ") Do Begin "
            "Insert Into PedidoCompraItem (IdItemPedidoItem, IdItemForn, idItemProduto, idPedidoCompraForn, Qtde,"
            " ValorUnitario, SubTotal) Values (:i, 1, :i * 6, 1, 1.5, 2.25, 3.38); "
            "i = i + 1; End End");
}

} // namespace

int main(int argc, char **argv)
{
    const QString modelo = preparaAmbienteBench();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!abreBorvanteBench(modelo, pasta))
        return 1;
    // Terminal number and lookups are set before the window is first created.
    gCaixa = 0;
    vENDAS::ConfiguraConsultas();
    geraDados();
    std::printf("purchase order, %d lines of %d items\n", kLinhas, kItens);

    std::vector<double> abertura;
    for (int i = 0; i <= kVezes; ++i) {
        auto &f = forms::Default<FrmCompraForn>();
        // Type and key must be in place before Show, which loads the order they name. The clock
        // starts after them, so the measure is Show alone.
        f.setTipo("E");
        f.setKeys(0);
        f.setKey(0, "1");
        QElapsedTimer relogio;
        relogio.start();
        f.Show();
        const double ms = relogio.nsecsElapsed() / 1e6;
        // 300 lines of 3.38 make 1,014.00, shown with a point for thousands and a comma for
        // decimals. A single missing line changes the text, so this check covers the whole load.
        if (!f.isLoaded() || f.lblVlTotalF->Caption() != "1.014,00") {
            std::fprintf(stderr, "order not loaded (total %s)\n", qPrintable(f.lblVlTotalF->Caption()));
            return 1;
        }
        if (i > 0) // the first opening builds the window
            abertura.push_back(ms);
        // Closing the window makes the next Show load the order again.
        f.Unload();
    }
    imprimeBench("opening an order of 300 lines", abertura);
    return 0;
}
