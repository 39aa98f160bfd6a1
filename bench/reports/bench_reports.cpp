// The sales reports on a generated year of a busy shop: 100,000 orders with
// 400,000 lines (nine in ten in closed periods) over 2,000 items. Times the
// movement query's "Exibir" for the year, its print from the click to the
// preview on screen, and the products-sold report "V" for the year (also its
// database side alone).
// Prints median and spread in ms.
#include "bench/Ambiente.h"
#include "common/Frm_Preview_Crystal.h"
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "main/lookup/Consultas.h"
#include "main/reports/FrmConConsultaMovimento.h"
#include "main/reports/FrmRelMovProdutoCons.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The order lines pick their items with a literal 2000 in the SQL of geraDados, so a change here
// has to be made there too.
constexpr int kItens = 2000;
constexpr int kPedidos = 100000;
// The orders are written with a total of 40, which is four lines of 10; another number of lines
// needs another total.
constexpr int kLinhasPorPedido = 4;
// Orders up to this number put their lines in ComandaMovimento and the rest in
// ComandaMovimentoDia, which gives 360,000 and 40,000 lines.
constexpr int kPedidosFechados = 90000;
// The movement query is quick enough to be timed more often.
constexpr int kVezes = 3;
constexpr int kVezesMovimento = 5;

// Orders are five minutes apart, so the 100,000th falls 500,000 minutes after the start, in
// mid-December, and the whole set stays inside the year the reports ask for. Beyond about 105,000
// orders the last ones would leave it. Items follow Mod(i * 4 + j, 2000) + 1: order 1 takes items
// 5 to 8, order 500 takes 1 to 4, and each item ends up with 200 lines.
void geraDados()
{
    gConexao.Execute("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'GRUPO 1')");
    gConexao.Execute("Insert Into Unidade (idUnidade, Descricao, QTDecimal) Values (1, 'UN', '0')");
    // Stock items are numbered 1 to kItens without gaps, so each number the order lines compute
    // has its item.
    gConexao.Execute("Execute Block As Declare i Integer = 1; Begin While (i <= " + QString::number(kItens) +
                     ") Do Begin "
                     "Insert Into Produto (idProduto, Descricao) Values (:i, 'PRODUTO ' || :i); "
                     "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, idUnidade,"
                     " VendaAtual, EstoqueAtual, EstoqueMinimo) Values (:i, :i, '789' || LPad(:i, 10, '0'), 1, 1,"
                     " Mod(:i, 500) / 10.0 + 1, 100, 10); "
                     "i = i + 1; End End");
    // Orders spread over 2023; each with four lines of four items.
    gConexao.Execute(
        "Execute Block As Declare i Integer = 1; Declare j Integer; Declare d Timestamp; Begin While (i <= " +
        QString::number(kPedidos) +
        ") Do Begin "
        "d = DateAdd(Minute, :i * 5, Timestamp '2023-01-01 08:00:00'); "
        "Insert Into Comanda (idComanda, ComandaDia, DataAbertura, DataInicio, HoraInicio, Status, Cancelado,"
        " Total, TotalPago, TotalDesconto, BaixaSN, Caixa, UsuCodigoVenda) Values (:i, Mod(:i, 500) + 1, :d,"
        " Cast(:d As Date), '08:00', 'F', 'N', 40, 40, 0, 'S', Mod(:i, 3) + 1, 'PROGRAMADOR'); "
        "j = 0; While (j < " +
        QString::number(kLinhasPorPedido) +
        ") Do Begin "
        "If (i <= " +
        QString::number(kPedidosFechados) +
        ") Then Insert Into ComandaMovimento (IDITEMCOMANDA, IDCOMANDA, IDITEMPRODUTO, QUANTIDADE, VALORUNITARIO,"
        " SUBTOTAL, CUSTOBRUTO, CUSTOBRUTOTOTAL, NORMAL, EXTORNO) Values (0, :i, Mod(:i * 4 + :j, 2000) + 1, 1, 10,"
        " 10, 4, 4, 'N', 'N'); "
        "Else Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA, IDITEMPRODUTO, QUANTIDADE, VALORUNITARIO,"
        " SUBTOTAL, CUSTOBRUTO, CUSTOBRUTOTOTAL, NORMAL, EXTORNO) Values (0, :i, Mod(:i * 4 + :j, 2000) + 1, 1, 10,"
        " 10, 4, 4, 'N', 'N'); "
        "j = j + 1; End "
        "i = i + 1; End End");
}

} // namespace

int main(int argc, char **argv)
{
    // The model returned here is what abreBorvanteBench opens the database from. The temporary
    // folder is declared before that call and lives until main returns.
    const QString modelo = preparaAmbienteBench();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!abreBorvanteBench(modelo, pasta))
        return 1;
    // The report definitions the build copied beside the programs.
    platform::vb::App::setPath(platform::build::binDir());
    gCaixa = 0;
    // The lookups are set up before any window is created.
    vENDAS::ConfiguraConsultas();
    QElapsedTimer geracao;
    geracao.start();
    geraDados();
    std::printf("a year of %d orders, %d lines, %d items (generated in %.1f s)\n", kPedidos,
                kPedidos * kLinhasPorPedido, kItens, geracao.elapsed() / 1000.0);
    // The index statistics as the daily closings leave them.
    QElapsedTimer estatisticas;
    estatisticas.start();
    // Firebird does not refresh index selectivity as rows are inserted, so without this step the
    // optimizer would plan the reports from figures older than the load. It has to come after
    // geraDados and before the first measure.
    const int indices = LmDAO::AtualizaEstatisticasIndices(gConexao);
    std::printf("statistics of %d indexes recomputed in %.2f s\n", indices, estatisticas.elapsed() / 1000.0);
    // Takes the connection string rather than gConexao itself. This one object serves every
    // comparison below, while each measure has a ComparaMotorBench of its own.
    MotorPuroBench motor(gConexao.ConnectionString());

    auto &movimento = forms::Default<FrmConConsultaMovimento>();
    movimento.Show();
    // Typed after Show, so these are the dates in place when the query runs. They are written day
    // first.
    movimento.txtDataDe->setText("01/01/2023");
    movimento.txtDataAte->setText("31/12/2023");
    ComparaMotorBench exibir(gConexao, motor);
    medeEImprimeBench("movement query, Exibir for the year", exibir, kVezesMovimento, [&] {
        movimento.cmdExibir_Click();
        // An empty total means the query listed nothing, and its time would be worthless. A return
        // would leave just the lambda, so the failure ends the process.
        if (movimento.lblTotalCom->Caption().isEmpty()) {
            std::fprintf(stderr, "nothing listed\n");
            std::exit(1);
        }
    });
    // This is the shared default window that the print opens by itself; the reference is taken
    // early so that both reports can check it.
    auto &preview = forms::Default<Frm_Preview_Crystal>();
    ComparaMotorBench impressao(gConexao, motor);
    medeEImprimeBench("movement query, print to the preview on screen", impressao, kVezesMovimento, [&] {
        movimento.cmdImprimir_Click();
        // Delivers the pending Qt events, painting included, so that drawing the preview counts in
        // the time.
        QApplication::processEvents();
        if (!preview.isLoaded()) {
            std::fprintf(stderr, "no preview\n");
            std::exit(1);
        }
    });
    // Without this the preview of the movement query would still be loaded, and the first check of
    // the products-sold report would pass whatever its own print did.
    preview.Unload();
    movimento.Unload();

    auto &vendidos = forms::Default<FrmRelMovProdutoCons>();
    // Both choices are made before Show, so the window opens already set to this report.
    vendidos.TipoRel = "V";
    vendidos.RelPizzaMeioMeio = "N";
    vendidos.Show();
    vendidos.txtDataDe->setText("01/01/2023");
    vendidos.txtDataAte->setText("31/12/2023");
    ComparaMotorBench vendidosImpressao(gConexao, motor);
    medeEImprimeBench("products sold \"V\", print to the preview on screen", vendidosImpressao, kVezes, [&] {
        vendidos.BuImprimir_Click();
        QApplication::processEvents();
        if (!preview.isLoaded()) {
            std::fprintf(stderr, "no preview\n");
            std::exit(1);
        }
    });
    // Its database side alone: the listing's rows read.
    ComparaMotorBench vendidosBanco(gConexao, motor);
    medeEImprimeBench("products sold \"V\", its rows read", vendidosBanco, kVezes, [&] {
        // A new recordset on each run, so the rows are queried again and not taken from the run
        // before.
        data::Recordset rs;
        // Uses the dates typed above, since the window has stayed open. No preview is built here,
        // so the gap between this time and the previous one is the cost of producing the report.
        vendidos.MontaSqlRelatorio(rs);
        if (rs.RecordCount() == 0) {
            std::fprintf(stderr, "nothing sold\n");
            std::exit(1);
        }
    });
    return 0;
}
