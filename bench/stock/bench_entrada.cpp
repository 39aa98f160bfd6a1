// The entry note on the delivered database: a note of 300 lines, each a
// different item of 2,000, opened (load, searches and grid), and posted to
// stock (every item's stock, costs and margins, the note marked) with the
// window's closing. Prints median and spread in ms.
#include "bench/Ambiente.h"
#include "common/Globals.h"
#include "main/lookup/Consultas.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kItens = 2000;
// Line i uses item i * 6, so this can grow to 333 before the lines run past the 2,000 items.
constexpr int kLinhas = 300;
constexpr int kAberturas = 31;
constexpr int kBaixas = 11;

void executa(const QString &sql)
{
    gConexao.Execute(sql);
}

void geraDados()
{
    executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'GRUPO 1')");
    executa("Insert Into Fabricante (idFabricante, NomeRazao) Values (1, 'FABRICA')");
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (14, 'KG', 'S')");
    executa("Insert Into Fornecedor (idFornecedor, NomeRazao) Values (1, 'FORNECEDOR 1')");
    executa("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'COMPRADOR')");
    executa("Execute Block As Declare i Integer = 1; Begin While (i <= " + QString::number(kItens) +
            ") Do Begin "
            "Insert Into Produto (idProduto, Descricao) Values (:i, 'PRODUTO ' || :i); "
            "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, IdFabricante, idUnidade,"
            " VendaAtual, EstoqueAtual, EstoqueMinimo) Values (:i, :i, '789' || LPad(:i, 10, '0'), 1, 1, 14,"
            " Mod(:i, 500) / 10.0, 100, 10); "
            "i = i + 1; End End");
    // The note starts unposted (BaixaMovimento 'N'), the state main restores before each posting.
    executa("Insert Into EstoqueMov (idMovimento, Tipo, TIPONOTA, BaixaMovimento, GerouContasPagar, idFornecedor,"
            " idVendedor, NumDoc, DataMovimento, TotalMovimento) Values (1, 'E', 'N', 'N', 'N', 1, 1, '1234',"
            " current_date, 1000)");
    executa("Execute Block As Declare i Integer = 1; Begin While (i <= " + QString::number(kLinhas) +
            ") Do Begin "
            "Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde, CustoBruto,"
            " PrecoCompraTot, AliqICMS, IPIPORCENTAGEM, VALIDADE) Values (:i, 1, :i * 6, 1.5, 2.25, 3.38, 18, 5,"
            " current_date + 365); "
            "i = i + 1; End End");
}

// The posting's question is answered Yes; any other box stops the benchmark.
class SoConfirma : public platform::forms::BoxResponder {
public:
    int message(const platform::forms::BoxRecord &box) override
    {
        // Matched by the beginning of the text, so rewording that question in the window makes the
        // benchmark stop here.
        if (box.text.startsWith(QStringLiteral("Você Deseja atualizar o estoque")))
            return platform::forms::vbYes;
        // Nobody is there to answer, and a box that was not foreseen means the posting left its
        // normal path, so the text is printed and the run ends.
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(box.text));
        std::exit(1);
    }
    // Hands the request to message, which ends the program unless the text is the posting
    // question; the empty string is there to satisfy the return type.
    QString input(const platform::forms::BoxRecord &box) override { return message(box), QString(); }
    void beep() override {}
    // Returning false means no file or printer was chosen.
    bool commonDialog(platform::forms::DialogRequest &) override { return false; }
};

// Used by both measures: the opening times this whole call, the posting calls it before the clock
// starts.
FrmMovimentaEstoqueEntra &abre()
{
    auto &f = forms::Default<FrmMovimentaEstoqueEntra>();
    f.setTipo("E");
    f.setKeys(0);
    f.setKey(0, "1");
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
    // The responder is registered by address, so the object has to outlive every window that may
    // raise a box; being static, it lasts until the process ends.
    static SoConfirma soConfirma;
    platform::forms::setResponder(&soConfirma);
    gCaixa = 0;
    vENDAS::ConfiguraConsultas();
    geraDados();
    std::printf("entry note, %d lines of %d items\n", kLinhas, kItens);

    std::vector<double> abertura;
    for (int i = 0; i <= kAberturas; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        auto &f = abre();
        const double ms = relogio.nsecsElapsed() / 1e6;
        // Looks at row 300 of the grid, so a note filled short of its last line fails the check.
        // Moving the cell happens after the time is taken.
        f.GridMovi->setCol(1);
        f.GridMovi->setRow(kLinhas);
        if (!f.isLoaded() || f.GridMovi->Text() != "1") {
            std::fprintf(stderr, "note not loaded\n");
            return 1;
        }
        if (i > 0) // the first opening builds the window
            abertura.push_back(ms);
        f.Unload();
    }
    imprimeBench("opening a note of 300 lines", abertura);

    std::vector<double> baixa;
    // No run is thrown away here, as the window was already built by the openings above.
    for (int i = 0; i < kBaixas; ++i) {
        // Posting marks the note, so the mark is taken back before each run; otherwise the second
        // run would meet a note already posted.
        executa("Update EstoqueMov Set BaixaMovimento = 'N' Where idMovimento = 1");
        auto &f = abre();
        f.Aba->setTab(1);
        QElapsedTimer relogio;
        relogio.start();
        f.cmdAtualizarEstoque_Click();
        const double ms = relogio.nsecsElapsed() / 1e6;
        // A successful posting closes the window itself. One still loaded means the posting did
        // not finish, and this is also why the loop has no Unload.
        if (f.isLoaded()) {
            std::fprintf(stderr, "note not posted\n");
            return 1;
        }
        baixa.push_back(ms);
    }
    const QString estoque =
        platform::data::Recordset(gConexao, "Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 6")
            .value(0)
            .text();
    std::printf("stock of a posted item after %d postings: %s\n", kBaixas, qPrintable(estoque));
    imprimeBench("posting a note of 300 lines", baixa);
    return 0;
}
