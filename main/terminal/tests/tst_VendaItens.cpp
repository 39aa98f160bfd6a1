// The item side of the sales screen, offscreen on the delivered database:
// finding a product by barcode and scale label, confirming new and changed
// lines with their refusals, the card limit, weighing, and the grid of a
// reloaded order.
#include "common/Globals.h"
#include "main/terminal/tests/TerminalTeste.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/Frm4Preco.h"
#include "main/terminal/GravacaoLinha.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/data/Recordset.h"
#include "platform/devices/Devices.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/SimulatedServices.h"

#include "platform/vb/ComputerMap.h"

#include <QApplication>
#include <functional>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

using platform::data::Recordset;
namespace devices = platform::devices;

namespace {

// Each test opens the sales screen with a seller filled in, searches a product and leaves the
// quantity or price box, which is what confirms a line. The outcome is then compared in several
// places: the line's table, the stock, the order total, the grid and the entry fields. The tests
// share three products, a queue of expected message boxes, simulated devices and an observer of
// the SQL commands of the line's write. Settings, devices and observers have to be in place before
// the search or confirmation that uses them.
class VendaItens : public terminal_teste::Terminal {
protected:
    void SetUp() override
    {
        Terminal::SetUp();
        vendasItens();
        // Parameter 22 starts at "N"; the test of a changed price turns it and parameter 23 to "S"
        // before opening the screen.
        parametro(22, "N");
        sim = &devices::useSimulatedDevices();
    }
    void TearDown() override
    {
        // Observers capture locals of the test by reference, so none may outlive it. Clearing here
        // also covers a test that ended early.
        GravacaoLinha::observaComandos(nullptr);
        Terminal::TearDown();
        devices::useRealDevices();
    }

    // The expected numbers in the tests rest on these rows. Item 1 (barcode 789) costs 1,20, sells
    // at 2,50 and has 100 in stock; item 2 (790) sells at 10 with 50 in stock. Both are sold in
    // whole units. Item 3 (174) sells at 40 by the kilo, in fractions, and is marked for the
    // scale.
    static void vendasItens()
    {
        executa("Insert Into Produto (idProduto, Descricao) Values (1, 'CAFE')");
        executa("Insert Into Produto (idProduto, Descricao) Values (2, 'PO DE CAFE')");
        executa("Insert Into Produto (idProduto, Descricao) Values (3, 'QUEIJO')");
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'BEBIDAS')");
        executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'N')");
        executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (14, 'KG', 'S', 'N')");
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
                "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (1, 1, '789', 2.50, 1.20, 100, 1, 1, '1', "
                "'N', 'N')");
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
                "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (2, 2, '790', 10, 5, 50, 1, 1, '1', 'N', "
                "'N')");
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
                "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (3, 3, '174', 40, 20, 10, 1, 14, '1', "
                "'S', 'N')");
    }

    // The seller's code is filled in here because a search without one is refused with a message.
    FrmVendaTerminal &abreVenda()
    {
        FrmVendaTerminal &t = abre();
        t.txtCodigo1->setText("1");
        return t;
    }

    // Runs the search button's handler directly. For a scale label or a product weighed with
    // success this alone also confirms the line; otherwise it only fills the fields.
    static void busca(FrmVendaTerminal &tela, const QString &texto)
    {
        tela.txtProcura4->setText(texto);
        tela.cmdBusca4_Click();
    }
    // Setting the text does not move the focus, so the handler that confirms the line is called by
    // hand. When the write succeeds the fields come back empty; after a refusal what they hold
    // depends on the reason.
    static void vende(FrmVendaTerminal &tela, const QString &barra, const QString &quantidade)
    {
        busca(tela, barra);
        tela.txtQuantidade->setText(quantidade);
        tela.txtQuantidade_LostFocus();
    }
    // Reading a cell moves the grid's current column and row. Row 0 holds the headings, so the
    // first sale line is row 1.
    static QString celula(FrmVendaTerminal &tela, int col, int row)
    {
        tela.GridVenda->setCol(col);
        tela.GridVenda->setRow(row);
        return tela.GridVenda->Text();
    }

    devices::SimulatedDevices *sim = nullptr;
};

} // namespace

TEST_F(VendaItens, ABarcodeFillsTheLineAndLeavingTheQuantityWritesShowsAndTotalsIt)
{
    FrmVendaTerminal &tela = abreVenda();
    busca(tela, "789");
    EXPECT_EQ(tela.txtCodigo4->Text(), "1");
    EXPECT_EQ(tela.lblProduto4->Caption(), "CAFE");
    EXPECT_EQ(tela.txtQuantidade->Text(), "1");
    EXPECT_EQ(tela.ProdutoBuscado, "S");
    tela.txtQuantidade->setText("3");
    // The subtotal follows the quantity as it changes, 3 x 2,50 = 7,50, before anything is
    // written.
    EXPECT_EQ(tela.lblSubTotal->Caption(), "7,50");
    tela.txtQuantidade_LostFocus();

    Recordset linha(gConexao, "Select idComanda, idSequencia, Quantidade, SubTotal From ComandaMovimentoDia");
    ASSERT_EQ(linha.RecordCount(), 1);
    EXPECT_EQ(linha("idComanda").text(), tela.txtIdComanda->Text());
    EXPECT_EQ(linha("SubTotal").toDouble(), 7.5);
    EXPECT_EQ(celula(tela, 4, 1), "CAFE");
    EXPECT_EQ(celula(tela, 5, 1), "3");
    EXPECT_EQ(celula(tela, 6, 1), "2,50");
    EXPECT_EQ(celula(tela, 30, 1), "1");
    EXPECT_EQ(tela.lblTotal->Caption(), "7,50");
    EXPECT_EQ(Recordset(gConexao, "Select Total From Comanda")("Total").toDouble(), 7.5);
    // The sale of 3 takes the stock from 100 to 97 in the same confirmation.
    EXPECT_EQ(vendas::estoque(gConexao, 1), 97.0);
    // The fields are clear for the next line.
    EXPECT_EQ(tela.txtProcura4->Text(), "");
    EXPECT_EQ(tela.txtCodigo4->Text(), "");
    EXPECT_FALSE(tela.txtProcura1->Enabled());

    vende(tela, "790", "1");
    EXPECT_EQ(celula(tela, 2, 2), "2");
    // The order total adds the new line to the one already there: 7,50 + 10,00.
    EXPECT_EQ(tela.lblTotal->Caption(), "17,50");
}

// The grid shows the sale, code to subtotal; what the row keeps for the
// entry boxes is in columns the cashier does not scroll into.
TEST_F(VendaItens, TheGridShowsTheSaleWithoutScrollingSideways)
{
    FrmVendaTerminal &tela = abreVenda();
    vende(tela, "789", "3");
    QStringList vistas;
    // A column counts as seen only if it is neither hidden nor of zero width. The headings are
    // then read from row 0, so their order is checked as well as their names.
    for (int c = 1; c <= 30; ++c)
        if (!tela.GridVenda->ColHidden(c) && tela.GridVenda->ColWidth(c) > 0) {
            tela.GridVenda->setCol(c);
            tela.GridVenda->setRow(0);
            vistas << tela.GridVenda->Text();
        }
    EXPECT_EQ(vistas, (QStringList{"Código", "Produto", "Quantidade", "Valor Venda", "SubTotal"}));
    // The hidden cells still hold the row.
    EXPECT_EQ(celula(tela, 30, 1), "1");
    EXPECT_EQ(celula(tela, 26, 1), "0");
}

// The product's cost and prices under "Estoque" read as money, and go with
// the product once its line is written.
TEST_F(VendaItens, TheCostAndPricesUnderStockReadAsMoneyAndGoWithTheLine)
{
    // One-decimal values are stored on purpose: 2.1 has to read "2,10", which a plain
    // number-to-text conversion would not give.
    executa("Update ProdutoEstoque Set CustoBruto = 2.1, VendaAtual = 6.5, VendaAtacado = 2.1 Where IDITEMPRODUTO = 1");
    FrmVendaTerminal &tela = abreVenda();
    busca(tela, "789");
    EXPECT_EQ(QStringList({tela.lbl3Custo->Caption(), tela.lbl3Varejo->Caption(), tela.lbl3Atacado->Caption()}),
              QStringList({"2,10", "6,50", "2,10"}));
    tela.txtQuantidade->setText("1");
    tela.txtQuantidade_LostFocus();
    EXPECT_EQ(QStringList({tela.lbl3Custo->Caption(), tela.lbl3Varejo->Caption(), tela.lbl3Atacado->Caption()}),
              QStringList({"", "", ""}));
}

TEST_F(VendaItens, AGridLineClickedAndConfirmedIsUpdatedNotAdded)
{
    FrmVendaTerminal &tela = abreVenda();
    vende(tela, "789", "2");
    // The second argument is the grid row. Selecting it loads the stored line into the entry
    // fields and sets the state to "A", which makes the next confirmation an update.
    tela.SelecionaLinhaVenda(1, 1);
    EXPECT_EQ(tela.EstadoItem, "A");
    EXPECT_EQ(tela.txtQuantidade->Text(), "2");
    EXPECT_EQ(tela.txtQuantidadeAnte->Text(), "2");
    tela.txtQuantidade->setText("5");
    tela.txtQuantidade_LostFocus();
    EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 1);
    EXPECT_EQ(Recordset(gConexao, "Select Quantidade From ComandaMovimentoDia")("Quantidade").toDouble(), 5.0);
    // The first sale left 98; raising the line from 2 to 5 takes only the 3 more, giving 95.
    // Deducting the full 5 again would give 93.
    EXPECT_EQ(vendas::estoque(gConexao, 1), 95.0);
    EXPECT_EQ(tela.EstadoItem, "N");
    EXPECT_EQ(celula(tela, 5, 1), "5");
    EXPECT_EQ(tela.lblTotal->Caption(), "12,50");
    // The header row disables the detail button.
    tela.SelecionaLinhaVenda(1, 0);
    EXPECT_FALSE(tela.cmdGosto->Enabled());
    EXPECT_EQ(tela.cmdGosto->Caption(), "&Abrir Meia");
}

TEST_F(VendaItens, LinesAreRefusedOnAClosedPeriodALockedOrderAndWithoutASeller)
{
    FrmVendaTerminal &tela = abreVenda();
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        QString mensagem;   // empty: refused in silence
    };
    const Caso casos[] = {
        {"closed period", [&] { tela.TabelaMovimento = "ComandaMovimento"; },
         "Comanda está Fechada, não pode fazer vendas retroativa "},
        {"locked", [&] { tela.chkTravada->setValue(1); }, "Comanda está Bloqueada para Venda!"},
        {"paid", [&] { tela.ComandaPaga = "S"; }, ""},
        {"cancelled", [&] { tela.txtCancelado->setText("S"); }, ""},
    };
    // Every flag is put back to its open state first, so that each case is refused for its own
    // reason alone. The search runs before the case is prepared: the product is then already in
    // the fields and the refusal comes on leaving the quantity.
    for (const Caso &c : casos) {
        tela.TabelaMovimento = "ComandaMovimentoDia";
        tela.chkTravada->setValue(0);
        tela.ComandaPaga = "N";
        tela.txtCancelado->setText("");
        tela.EstadoItem = "N";
        busca(tela, "789");
        c.prepara();
        // The silent cases queue no answer, because no box is expected from them.
        if (!c.mensagem.isEmpty())
            boxes.answer(forms::vbOK, c.mensagem);
        tela.txtQuantidade->setText("1");
        tela.txtQuantidade_LostFocus();
        EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 0) << c.nome;
        EXPECT_EQ(tela.txtCodigo4->Text(), "1") << c.nome << ": the fields keep the line";
    }
    tela.txtProcura4->setText("");
    // Without a seller the refusal comes earlier, at the search itself, so no product reaches the
    // fields.
    tela.txtCodigo1->setText("");
    boxes.answer(forms::vbOK, "Vendedor Obrigatorio ");
    busca(tela, "789");
    EXPECT_EQ(tela.txtCodigo4->Text(), "");
}

TEST_F(VendaItens, TheCardLimitRefusesALineAndLocksAtTheLimitExactly)
{
    cliDono2("ControleValorVendaComanda", "S");
    cliDono2("ValorLiberarAte", 10);
    FrmVendaTerminal &tela = abreVenda();
    tela.ControleValorVendaComanda = "S";
    tela.ValorLiberarAte = 10;
    // 5 x 2,50 = 12,50 passes the limit of 10. Unlike the refusals for a closed or locked order,
    // this one is checked to empty the search box.
    boxes.answer(forms::vbOK, " Limite da comanda excedito para este valor");
    vende(tela, "789", "5");   // 12,50
    EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 0);
    EXPECT_EQ(tela.txtProcura4->Text(), "");
    // 4 x 2,50 meets the limit exactly, so the comparison must let an equal total through and
    // still lock the order afterwards.
    vende(tela, "789", "4");   // 10,00: accepted, and the order locks
    EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 1);
    EXPECT_EQ(tela.chkTravada->Value(), 1);
    // The next line is stopped by the lock, with its own message, and not by the limit check.
    boxes.answer(forms::vbOK, "Comanda está Bloqueada para Venda!");
    vende(tela, "790", "1");
    EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 1);
}

TEST_F(VendaItens, AScaleLabelConfirmsOneUnitAtItsPrice)
{
    qelIni({"ParEtqBalaCodigo:000174", "ParEtqBalaValor :0023,20"});
    FrmVendaTerminal &tela = abreVenda();
    // After the leading 2 come 000174, which finds barcode 174, and 002320, read as 23,20. The
    // label's price replaces the registered 40, the quantity is 1, and the search confirms the
    // line without a stop at the quantity box.
    busca(tela, "2000174002320");
    Recordset linha(gConexao, "Select idItemProduto, Quantidade, ValorUnitario From ComandaMovimentoDia");
    ASSERT_EQ(linha.RecordCount(), 1);
    EXPECT_EQ(linha("idItemProduto").toLong(), 3);
    EXPECT_EQ(linha("Quantidade").toDouble(), 1.0);
    EXPECT_EQ(linha("ValorUnitario").toDouble(), 23.2);
    EXPECT_EQ(celula(tela, 3, 1), "174");
    // Eleven characters are a barcode: no item has it, and the screen says so.
    boxes.answer(forms::vbOK, "Código de barra não encontrado");
    busca(tela, "20001740023");
    EXPECT_EQ(tela.txtCodigo4->Text(), "");
    EXPECT_EQ(boxes.texts().back(), "Código de barra não encontrado");
}

TEST_F(VendaItens, AScaleProductIsWeighedAndConfirmedOrAskedAgain)
{
    qelIni({"BalancaModelPeso:Toledo 9094", "PosicaoKilo     :2", "PosicaoGrama    :3"});
    FrmVendaTerminal &tela = abreVenda();
    // With the two position settings above, the reading 01350 becomes a quantity of 1,35.
    sim->scale.weight = "01350";
    busca(tela, "174");
    Recordset linha(gConexao, "Select Quantidade From ComandaMovimentoDia");
    ASSERT_EQ(linha.RecordCount(), 1);
    EXPECT_EQ(linha("Quantidade").toDouble(), 1.35);

    // Zero asks again; No gives up: the search box empties, no line.
    sim->scale.weight = "00000";
    boxes.answer(forms::vbNo, "Buscar peso na Balança");
    busca(tela, "174");
    // The one line is that of the first weighing; giving up on the second adds none.
    EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 1);
    EXPECT_EQ(tela.txtProcura4->Text(), "");
}

// The price typed over the box becomes the item's sale price in the line's
// own write: its row held and written once, after the line's insert and
// before its commit.
TEST_F(VendaItens, AChangedPriceBecomesTheItemsSalePrice)
{
    parametro(22, "S");
    parametro(23, "S");
    FrmVendaTerminal &tela = abreVenda();
    busca(tela, "789");
    tela.txtQuantidade->setText("1");
    // The price box's focus handlers are called as a pair around the change. With the parameters
    // set above, leaving the price is what confirms the line, so the observer is installed just
    // before that call.
    tela.lblValorVenda_GotFocus();
    tela.lblValorVenda->setText("3,00");
    QStringList comandos;
    GravacaoLinha::observaComandos([&comandos](const QString &sql) {
        // Only inserts, statements on ProdutoEstoque and the commit marker are kept, each cut to
        // its first four words. The positions compared below are therefore positions among these,
        // and other statements may run in between.
        if (sql.contains("Insert Into", Qt::CaseInsensitive) || sql.contains("ProdutoEstoque", Qt::CaseInsensitive) ||
            sql == "-- commit")
            comandos << sql.simplified().section(' ', 0, 3);
    });
    tela.lblValorVenda_LostFocus();
    GravacaoLinha::observaComandos(nullptr);
    // At least four entries are needed: the line's insert, the select that holds the item's row,
    // the price update and the commit.
    ASSERT_GE(comandos.size(), 4);
    // The item's row held, then its price and margins written, in one statement.
    const qsizetype insere = comandos.indexOf("Insert Into ComandaMovimentoDia (");
    EXPECT_EQ(comandos.indexOf("Select idItemProduto, Custobruto, PRECO_1,"), insere + 1)
        << comandos.join('\n').toStdString();
    EXPECT_EQ(comandos.indexOf("Update ProdutoEstoque Set VendaAtual"), insere + 2);
    EXPECT_EQ(comandos.count("Update ProdutoEstoque Set VendaAtual"), 1);
    EXPECT_LT(comandos.indexOf("Update ProdutoEstoque Set VendaAtual"), comandos.indexOf("-- commit"));
    Recordset item(gConexao, "Select VendaAtual, MargemVenda From ProdutoEstoque Where Barra = '789'");
    EXPECT_EQ(item("VendaAtual").toDouble(), 3);
    // The margin is the new price less the cost, 3,00 - 1,20 = 1,80, compared with a tolerance
    // because it is floating point.
    EXPECT_NEAR(item("MargemVenda").toDouble(), 1.8, 1e-9);
    EXPECT_EQ(Recordset(gConexao, "Select ValorUnitario From ComandaMovimentoDia")("ValorUnitario").toDouble(), 3);
}

TEST_F(VendaItens, AScaleProductWithoutAModelAsksForTheQuantity)
{
    FrmVendaTerminal &tela = abreVenda();
    // No scale model is configured in this test, so the marked product cannot be weighed. The box
    // says so, and the quantity stays at 1 for the cashier to change, with no line written yet.
    boxes.answer(forms::vbOK, "Produto Marcado: Balança Ligada no PC - Falta configurar o OSTRELVIN a Balança Toledo");
    busca(tela, "174");
    EXPECT_EQ(tela.txtQuantidade->Text(), "1");
    EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 0);
}

// A failed write keeps the line in the fields and the grid as stored, and one
// box says what went wrong, on which order, that the line was not written and
// what to do; never a bare error number. A connection lost has told its own.
TEST_F(VendaItens, AFailedWriteKeepsTheLineInTheFieldsAndSaysWhy)
{
    using platform::data::DbError;
    using platform::data::ProviderError;
    namespace engine = platform::data::engine;
    // Builds the error as the database layer would throw it. The first engine code also becomes
    // the native error, so the list must not be empty, and it is read before the list is moved
    // away.
    const auto erroDoMotor = [](qint32 sqlCode, std::vector<qint32> codigos, const char *texto) {
        ProviderError p;
        p.Number = sqlCode;
        p.Description = texto;
        p.NativeError = codigos.front();
        p.EngineCodes = std::move(codigos);
        return DbError(p);
    };
    struct Caso {
        const char *nome;
        const char *falhaEm; // the start of the statement that fails, at every try
        std::function<void()> falha;
        QString caixa; // empty: no box
    };
    // The failures strike at different statements of the write, so the checks below also show that
    // whatever had run before the failing one is undone.
    const Caso casos[] = {
        {"a stock move refused", "Update ProdutoEstoque",
         [&] { throw erroDoMotor(-802, {engine::arith_except}, "arithmetic exception, numeric overflow"); },
         "Erro ao Atualizar o Estoque: a quantidade ou o valor passa do limite do cadastro. O item não foi gravado "
         "na Comanda 1; confira a quantidade e o cadastro do produto."},
        {"another register at every try", "Insert Into ComandaMovimentoDia",
         [&] {
             // The observer throws again at each new try, so trying again cannot succeed, and the
             // cashier gets a single box at the end instead of one for each try.
             throw erroDoMotor(-913, {engine::deadlock, engine::update_conflict},
                               "deadlock\nupdate conflicts with concurrent update");
         },
         "O item não foi gravado na Comanda 1: outro terminal estava gravando a mesma Comanda ou o mesmo produto. "
         "Lance o item novamente."},
        {"a row held past the wait", "Update ProdutoEstoque",
         [&] { throw erroDoMotor(-901, {engine::lock_timeout}, "lock time-out on wait transaction"); },
         "O item não foi gravado na Comanda 1: outro terminal estava gravando a mesma Comanda ou o mesmo produto. "
         "Lance o item novamente."},
        {"any other failure", "Update Comanda Set ServAtualizado",
         [&] { throw platform::vb::Error(-2147467259, "Falha de teste."); },
         "Erro ao gravar a Comanda 1: Falha de teste. O item não foi gravado; confira o item e lance-o novamente."},
        {"a lost connection already told", "Insert Into ComandaMovimentoDia",
         [&] {
             platform::data::ConnectionLost perdida("A conexão com o banco de dados caiu e foi restabelecida.",
                                                    erroDoMotor(-902, {335544727}, "Error writing data"));
             // This flag says the user has already been told of the lost connection; the screen
             // must then add no box of its own.
             perdida.Reported = true;
             throw perdida;
         },
         QString()},
    };
    FrmVendaTerminal &tela = abreVenda();
    // One good line comes first, so that there is a stored grid row and a total of 2,50 which the
    // failures must leave alone.
    vende(tela, "789", "1");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        GravacaoLinha::observaComandos([&](const QString &sql) {
            if (sql.startsWith(c.falhaEm))
                c.falha();
        });
        // The number of boxes is compared before and after, which catches a second box and also a
        // box in the case that expects silence.
        const qsizetype antes = boxes.texts().size();
        if (!c.caixa.isEmpty())
            boxes.answer(forms::vbOK, c.caixa);
        vende(tela, "790", "2");
        GravacaoLinha::observaComandos(nullptr);
        EXPECT_EQ(boxes.texts().size(), antes + (c.caixa.isEmpty() ? 0 : 1)) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 1);
        // A move that survived the failure would show as 48 here, and the total below as 22,50.
        // The product and the quantity stay in the fields so that the line can be confirmed again.
        EXPECT_EQ(vendas::estoque(gConexao, 2), 50.0);
        EXPECT_EQ(tela.txtCodigo4->Text(), "2");
        EXPECT_EQ(tela.txtQuantidade->Text(), "2");
        EXPECT_EQ(celula(tela, 2, 2), "");
        EXPECT_EQ(tela.lblTotal->Caption(), "2,50");
    }
}

TEST_F(VendaItens, AReloadedOrderShowsSizesReversedLinesAndThreeDecimals)
{
    FrmVendaTerminal &tela = abreVenda();
    vende(tela, "789", "1");
    vende(tela, "790", "2");
    const QString pedido = tela.txtIdComanda->Text();
    // The rows are changed behind the screen's back, so the grid can show the size and the
    // reversal only by reading them again.
    gConexao.Execute("Update ComandaMovimentoDia Set Tamanho = 'GRANDE' Where idItemProduto = 1");
    gConexao.Execute("Update ComandaMovimentoDia Set Extorno = 'S' Where idItemProduto = 2");
    tela.QuantidadeTresCasas = true;
    tela.CarregaItens(QString(), QString(), QString());
    EXPECT_EQ(celula(tela, 4, 1), "CAFE GRANDE");
    EXPECT_EQ(celula(tela, 5, 1), "1,000");
    EXPECT_EQ(celula(tela, 4, 2), "PO DE CAFE -  Extornado ");
    EXPECT_EQ(celula(tela, 25, 2), "S");
    // A reversed line keeps its own subtotal of 2 x 10,00 in the grid but is left out of the order
    // total, which stays at 2,50.
    EXPECT_EQ(celula(tela, 7, 2), "20,00");
    EXPECT_EQ(tela.lblTotal->Caption(), "2,50");
    EXPECT_EQ(tela.Tipo(), "N");

    // Lines a daily closing moved: the loader switches to the closed period's tables.
    gConexao.Execute("Insert Into ComandaMovimento (idItemComanda, idComanda, idSequencia, idItemProduto, Quantidade, "
                     "ValorUnitario, SubTotal, Normal, Extorno, Tamanho) Select idItemComanda, idComanda, idSequencia, "
                     "idItemProduto, Quantidade, ValorUnitario, SubTotal, Normal, Extorno, Tamanho "
                     "From ComandaMovimentoDia");
    // The rows are deleted only after the copy. With the day's table empty, the loader finds the
    // order's lines in the closed one and changes both table names that the screen works with.
    gConexao.Execute("Delete From ComandaMovimentoDia");
    tela.setTipo("E");
    tela.CarregaItens(QString(), QString(), QString());
    EXPECT_EQ(tela.TabelaMovimento, "ComandaMovimento");
    EXPECT_EQ(tela.TabelaServico, "Servico");
    EXPECT_EQ(celula(tela, 4, 1), "CAFE GRANDE");
    EXPECT_EQ(tela.txtIdComanda->Text(), pedido);
}

// The quantity box takes what the item's unit allows: whole numbers, or
// decimals for a fractional unit.
TEST_F(VendaItens, TheQuantityFollowsTheUnit)
{
    FrmVendaTerminal &tela = abreVenda();
    busca(tela, "789");
    EXPECT_EQ(tela.txtQuantidade->Tag(), "C(I+12)\"");
    tela.txtQuantidade->setText("");
    tela.txtQuantidade->SetFocus();
    forms::type("1,5");
    // The unit of item 1 takes no fractions, so the comma is dropped and the digits close up to
    // 15.
    EXPECT_EQ(tela.txtQuantidade->Text(), "15");
    // Item 3 is marked for a scale that is not configured here, so its search first shows this
    // box. The quantity is then emptied, for the typed keys to be the whole text.
    boxes.answer(forms::vbOK, "Produto Marcado: Balança Ligada no PC - Falta configurar o OSTRELVIN a Balança Toledo");
    busca(tela, "174");
    tela.txtQuantidade->setText("");
    tela.txtQuantidade->SetFocus();
    EXPECT_EQ(tela.txtQuantidade->Tag(), " C(NU018#########0.000)");
    forms::type("1,5");
    EXPECT_EQ(tela.txtQuantidade->Text(), "1,5");
}

TEST_F(VendaItens, APriceWithDiscountReplacesThePriceAndAPromotionShowsOnASelectedLine)
{
    // The discount price is stored before the search, which then offers 2,00 as the price and
    // keeps 2,50 beside it as the normal one.
    executa("Update ProdutoEstoque Set VendacDesconto = 2 Where idItemProduto = 1");
    FrmVendaTerminal &tela = abreVenda();
    busca(tela, "789");
    EXPECT_EQ(tela.lblValorVenda->Text(), "2,00");
    EXPECT_EQ(tela.lblVlNormal->Caption(), "2,50");
    EXPECT_EQ(tela.lblValorVenda1->Caption(), "Vl.c/Desconto");
    EXPECT_EQ(tela.lblValorNormal->Caption(), "Valor Normal");

    // A promotion by hours over the whole day, looked up once the item key is known.
    executa("Insert Into ProdutoPromocao (idPromo, idItemProduto, Valor, DataInicio, DataFinal, Ativo, HorasEntrada) "
            "Values (1, 2, 7.5, '2000-01-20 00:00:00', '2000-01-21 23:59:59', 'S', 'S')");
    gPrecoPromocional = "S";
    vende(tela, "790", "1");
    busca(tela, "790");
    EXPECT_EQ(tela.lblValorVenda->Text(), "10,00");   // the search looks up no promotion
    // The promotion appears on selecting the stored line of item 2, where 7,50 takes the place of
    // 10,00 and the label changes with it.
    tela.SelecionaLinhaVenda(1, 1);
    EXPECT_EQ(tela.lblValorVenda->Text(), "7,50");
    EXPECT_EQ(tela.lblValorVenda1->Caption(), "Vl.Promocional");
}

TEST_F(VendaItens, AnHoursPromotionCountsOnlyInsideItsHours)
{
    // An afternoon window, 14:00 to 18:00, on the reference day of afternoons.
    executa("Insert Into ProdutoPromocao (idPromo, idItemProduto, Valor, DataInicio, DataFinal, Ativo, HorasEntrada) "
            "Values (1, 2, 7.5, '2000-01-20 14:00:00', '2000-01-20 18:00:00', 'S', 'S')");
    gPrecoPromocional = "S";
    platform::os::SimulatedServices &servicos = platform::os::useSimulatedServices();
    FrmVendaTerminal &tela = abreVenda();
    vende(tela, "790", "1");
    for (const auto &[hora, preco] : std::vector<std::pair<QTime, QString>>{
             {QTime(15, 30), "7,50"}, {QTime(9, 0), "10,00"}, {QTime(18, 30), "10,00"}}) {
        // The date is far from the one stored in the promotion, so only the time of day can
        // decide: 15:30 is inside the window, 9:00 before it and 18:30 after it. The line is
        // selected again each time because that is what looks the price up.
        servicos.current = QDateTime(QDate(2026, 12, 14), hora);
        tela.SelecionaLinhaVenda(1, 1);
        EXPECT_EQ(tela.lblValorVenda->Text(), preco) << hora.toString().toStdString();
    }
    // The loop uses EXPECT, so a wrong price still gets here and the real clock is back for the
    // next test.
    platform::os::useRealServices();
}

TEST_F(VendaItens, APromotionIsChargedOnlyWhenActiveAndOnTheDaysOrHoursOfItsWindow)
{
    // Rows as the product screen stores them: dates at midnight of the first
    // and last day, hours on the reference days.
    struct Caso {
        const char *ativo, *horas, *inicio, *fim;
        QDateTime agora;
        const char *preco;
    };
    // In the day cases the last day counts whole although it is stored as its midnight: 30 June at
    // 23:59:59 still has the promotion and 1 July at 00:00:01 does not. An inactive row gives the
    // normal 10,00 even inside its window, by days or by hours.
    const Caso casos[] = {
        {"S", "N", "2026-06-13", "2026-06-30", QDateTime(QDate(2026, 6, 20), QTime(10, 0)), "9,90"},
        {"S", "N", "2026-06-13", "2026-06-30", QDateTime(QDate(2026, 6, 13), QTime(0, 0, 1)), "9,90"},
        {"S", "N", "2026-06-13", "2026-06-30", QDateTime(QDate(2026, 6, 30), QTime(23, 59, 59)), "9,90"},
        {"S", "N", "2026-06-13", "2026-06-30", QDateTime(QDate(2026, 7, 1), QTime(0, 0, 1)), "10,00"},
        {"S", "N", "2026-06-13", "2026-06-30", QDateTime(QDate(2026, 6, 12), QTime(23, 59)), "10,00"},
        {"N", "N", "2026-06-13", "2026-06-30", QDateTime(QDate(2026, 6, 20), QTime(10, 0)), "10,00"},
        {"N", "S", "2000-01-20 12:00:00", "2000-01-20 23:59:59", QDateTime(QDate(2026, 6, 20), QTime(15, 0)), "10,00"},
        {"S", "S", "2000-01-20 12:00:00", "2000-01-20 23:59:59", QDateTime(QDate(2026, 6, 20), QTime(15, 0)), "5,00"},
        {"S", "S", "2000-01-20 12:00:00", "2000-01-20 23:59:59", QDateTime(QDate(2026, 6, 20), QTime(9, 0)), "10,00"},
    };
    gPrecoPromocional = "S";
    platform::os::SimulatedServices &servicos = platform::os::useSimulatedServices();
    FrmVendaTerminal &tela = abreVenda();
    vende(tela, "790", "1");
    for (const Caso &c : casos) {
        // Each case reuses promotion key 1, so the row of the case before has to go first.
        executa("Delete From ProdutoPromocao");
        // Promotions by hours are priced 5 and those by days 9,90, so the price shown also tells
        // which kind was applied.
        executa(QString("Insert Into ProdutoPromocao (idPromo, idItemProduto, Valor, DataInicio, DataFinal, Ativo, "
                        "HorasEntrada) Values (1, 2, %1, '%2', '%3', '%4', '%5')")
                    .arg(QString(c.horas) == "S" ? "5" : "9.9", c.inicio, c.fim, c.ativo, c.horas));
        servicos.current = c.agora;
        tela.SelecionaLinhaVenda(1, 1);
        EXPECT_EQ(tela.lblValorVenda->Text(), c.preco)
            << c.ativo << c.horas << " " << c.agora.toString().toStdString();
    }
    platform::os::useRealServices();
}

TEST_F(VendaItens, AFourSizeProductTakesThePriceAndSizeOfTheSizeChosen)
{
    executa("Update ProdutoEstoque Set TAMANHO_1 = 'PEQ', PRECO_1 = 20, TAMANHO_2 = 'MED', PRECO_2 = 30.5 "
            "Where idItemProduto = 1");
    FrmVendaTerminal &tela = abreVenda();
    tela.Produto4Preco = "S";
    tela.TelaConsulta = "N";
    // The answer to the size dialog is registered before the search, which opens it and waits for
    // it. F2 picks the second size, MED at 30,50.
    boxes.onModal<Frm4Preco>([](Frm4Preco *f) { return escolheTamanho(f, Qt::Key_F2); });
    busca(tela, "789");
    EXPECT_EQ(tela.lblValorVenda->Text(), "30,5");
    EXPECT_EQ(tela.lblProduto4->Caption(), "CAFE MED");
    EXPECT_EQ(tela.txtQuantidade->Text(), "1");
    tela.txtQuantidade_LostFocus();
    // The size is stored with the line as well as shown after the product's name, so a reload can
    // show it again.
    EXPECT_EQ(Recordset(gConexao, "Select Tamanho From ComandaMovimentoDia")("Tamanho").text(), "MED");
}

// Model "DIRETO": the weight is asked of a serial scale on the main window's
// port (a pseudo-terminal answering as the scale does).
TEST_F(VendaItens, ADirectScaleIsAskedOverTheSerialPort)
{
    // The simulated devices from SetUp are put aside so that the weighing goes through the real
    // serial port code.
    devices::useRealDevices();
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    ASSERT_EQ(grantpt(mestre), 0);
    ASSERT_EQ(unlockpt(mestre), 0);
    // The other end of the pseudo-terminal stands in for COM5, the port that BalancaPort names
    // below. It can be opened only once it has been granted and unlocked, as done above.
    platform::vb::ComputerMap::set("devices", "COM5", QString::fromLocal8Bit(ptsname(mestre)));
    // The scale answers from its own thread because the search waits for the weight on this one.
    // It gives up after five seconds without a request, so the join below cannot hang on it.
    std::thread balanca([&] {
        pollfd p{mestre, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0)
            return;
        char ch = 0;
        // The reply goes out only if the byte received is 5; a wrong request gets no answer and
        // the quantity check then fails.
        if (read(mestre, &ch, 1) == 1 && ch == 5) {
            // The array ends with a zero byte that is not part of the reply, hence the size less
            // one.
            const char resposta[] = "+00,750kg\r\n";
            [[maybe_unused]] const ssize_t n = write(mestre, resposta, sizeof resposta - 1);
        }
    });
    qelIni({"BalancaModelPeso:DIRETO", "BalancaPort     :5", "BalancaBaud     :2", "BalancaBDad     :1",
            "PosicaoKilo     :2", "PosicaoGrama    :3"});
    FrmVendaTerminal &tela = abreVenda();
    busca(tela, "174");
    // The thread reads and writes this descriptor, so it has to end before the descriptor is
    // closed.
    balanca.join();
    ::close(mestre);
    platform::vb::ComputerMap::reload();
    Recordset linha(gConexao, "Select Quantidade From ComandaMovimentoDia");
    ASSERT_EQ(linha.RecordCount(), 1);
    // The reply +00,750kg is read as 0,75, with its sign, comma and unit left aside.
    EXPECT_EQ(linha("Quantidade").toDouble(), 0.75);
}
