// The line writer and the stock move on the delivered database: one
// transaction for the order's creation, the line, its main line's adjustment,
// its service row, the stock move and the total; retried when another terminal
// writes the same order at once.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "database/DeliveredDatabase.h"
#include "main/terminal/GravacaoLinha.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <functional>
#include <tuple>

using namespace database::testing;
using platform::data::DbError;
using platform::data::ProviderError;
using platform::data::Recordset;
namespace engine = platform::data::engine;

namespace {

// Fixture for the tests below. They all write through the global gConexao on the database
// FreshDatabase sets up, so a test's lines, orders and stock moves build up over its own cases.
// The two builders give a line that is valid as it stands; a test changes just the fields it is
// about.
class Gravacao : public FreshDatabase {
protected:
    void SetUp() override
    {
        // The base comes first because preparaItens writes its items through gConexao, which must
        // already be on the new database.
        FreshDatabase::SetUp();
        vendas::preparaItens(gConexao);
    }
    void TearDown() override
    {
        // The observers set by the tests capture locals of the test body by reference, and those
        // are gone by now. The hook is static, so it would otherwise outlive the test and be
        // called with dangling references by a later write.
        GravacaoLinha::observaComandos(nullptr);
        FreshDatabase::TearDown();
    }

    // A line for item 1 at 2.50 with a unit cost of 1.20: the default 3 units give a subtotal of
    // 7.50 and a total cost of 3.60. It names no order, so the caller must set idComanda or use
    // primeira. The quantity goes in twice, as a number for the line and as text for the stock
    // move; changing quantidade afterwards leaves the stock text as it was.
    static GravacaoLinha::Linha linha(double quantidade = 3)
    {
        GravacaoLinha::Linha l;
        l.idItemProduto = "1";
        l.quantidade = platform::vb::Decimal::fromDouble(quantidade);
        // fromUnits takes the digits and the number of decimals: 250 with 2 is 2.50, with no
        // binary rounding on the way.
        l.valorUnitario = platform::vb::Decimal::fromUnits(250, 2);
        l.custoBruto = platform::vb::Decimal::fromUnits(120, 2);
        l.estoque = {"H", "N", "1", QString::number(quantidade), "0", {}, {}};
        return l;
    }
    // Same line plus the data for creating an order, which makes Grava open a new order instead of
    // adding to one. Each call therefore stands for the first line of another order.
    static GravacaoLinha::Linha primeira(double quantidade = 3)
    {
        GravacaoLinha::Linha l = linha(quantidade);
        l.criacao = vendas::criacao();
        return l;
    }
};

} // namespace

// The line's write takes what the sale takes in its range, whatever box or
// dialog it came from: the fee of the order it creates (to the cent, from
// 0,00) and the quantity (above zero, up to its most). A value outside is
// refused in the cashier's words, and nothing is written: no order, no
// line, no stock moved, no transaction left open.
TEST_F(Gravacao, AFeeOrAQuantityOutsideItsRangeWritesNothing)
{
    using platform::vb::Decimal;
    const QString taxa = "Taxa de Entrega inválida: a Taxa de Entrega deve ser de 0,00 até R$ 9.999.999,99. Nada foi "
                         "gravado.";
    const QString quantidade =
        "Quantidade inválida: a Quantidade deve ser maior que 0 e até 999.999.999,999. Nada foi gravado.";
    // The values sit on both sides of each limit: 10000000 is one cent over the largest fee and
    // 9999999.99 is that fee; 1000000000 is a thousandth over the largest quantity. 0.0004 is
    // above zero but under a thousandth, the smallest step the limit shows, and must be refused,
    // while 0.001 is written.
    const struct {
        const char *taxa;
        double quantidade;
        QString recusa; // empty: written
    } casos[] = {
        {"-5", 3, taxa},       {"-0.01", 3, taxa},        {"10000000", 3, taxa},         {"0", 0, quantidade},
        {"0", -1, quantidade}, {"0", 0.0004, quantidade}, {"0", 1000000000, quantidade}, {"9999999.99", 0.001, ""},
        {"0", 1000.5, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.taxa) + " " + std::to_string(c.quantidade));
        GravacaoLinha::Linha l = primeira(c.quantidade);
        // The fee is parsed straight into the line's creation data. A text that does not parse
        // ends the test here, so a wrong table entry cannot pass for a refusal.
        ASSERT_TRUE(Decimal::parse(c.taxa, l.criacao->taxa));
        // The counts and the stock are taken anew for each case, because the cases that are
        // written leave their order and line behind for those that follow.
        const double estoque = vendas::estoque(gConexao, 1);
        const qint64 pedidos = Recordset(gConexao, "Select Count(*) From Comanda").value(0).toLong();
        const qint64 linhas = Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).toLong();
        if (c.recusa.isEmpty()) {
            const auto r = GravacaoLinha::Grava(gConexao, l);
            // Coalesce lets a fee stored as null count as 0, so the "0" case holds whichever way
            // the column is filled.
            EXPECT_EQ(
                Recordset(gConexao, "Select Coalesce(VALORFRETE, 0) From Comanda Where idComanda = " + r.idComanda)
                    .value(0)
                    .toDouble(),
                QString(c.taxa).toDouble());
            EXPECT_EQ(Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).toLong(), linhas + 1);
            continue;
        }
        try {
            GravacaoLinha::Grava(gConexao, l);
            // ADD_FAILURE records the failure without leaving the test, so the checks after the
            // try still show what was written.
            ADD_FAILURE() << "written";
        } catch (const Comanda::Recusa &r) {
            EXPECT_EQ(r.texto, c.recusa);
            // A refusal's text reaches the cashier unchanged, even with no order number to name.
            EXPECT_EQ(GravacaoLinha::MensagemFalha(r, QString()), c.recusa);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        // A transaction left open here would also swallow the writes of the next cases, since they
        // share the connection.
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(Recordset(gConexao, "Select Count(*) From Comanda").value(0).toLong(), pedidos);
        EXPECT_EQ(Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).toLong(), linhas);
        EXPECT_EQ(vendas::estoque(gConexao, 1), estoque);
    }
}

// Whatever screen built the line, the writer takes its price and a detail's
// to the cent, from 0,00 to the most a money box takes, stores the subtotal
// as the price times the quantity, and refuses a price, a subtotal, the main
// line's price a "without" leaves or the item's new sale price outside its
// range in the cashier's words: no order, no line, no stock moved, the
// item's price as it was.
TEST_F(Gravacao, APriceOrASubtotalOutsideItsRangeWritesNothing)
{
    using platform::vb::Decimal;
    // Builds the expected refusal from the box's name. The wording is masculine, so it fits these
    // three names but not the fee or the quantity above.
    const auto faixa = [](const QString &caixa) {
        return caixa + " inválido: o " + caixa + " deve ser de 0,00 até R$ 9.999.999,99. Nada foi gravado.";
    };
    const QString preco = faixa("Valor Unitário");
    const QString detalhe = faixa("Valor Unitário do Detalhe");
    const QString subTotal = faixa("Sub Total");
    const auto centavos = [](qint64 c) { return Decimal::fromUnits(c, 2); };
    // Each case changes a valid line of 3 units. The price is rounded before it is multiplied:
    // 0.005 becomes 0.01 and gives 0.03, and 10.005 becomes 10.01 and gives 30.03, where the
    // unrounded price would give 30.015. 9,999,999.99 is a valid price, but times 3 it is
    // 29,999,999.97, so there the refusal names the subtotal.
    const struct {
        const char *nome;
        std::function<void(GravacaoLinha::Linha &)> monta;
        QString recusa;           // empty: written
        const char *gravada = ""; // the line stored: price and subtotal
    } casos[] = {
        {"below zero", [&](GravacaoLinha::Linha &l) { l.valorUnitario = centavos(-500); }, preco},
        {"a cent below zero", [&](GravacaoLinha::Linha &l) { l.valorUnitario = centavos(-1); }, preco},
        {"past the most", [&](GravacaoLinha::Linha &l) { l.valorUnitario = centavos(1000000000); }, preco},
        {"far past the most",
         [&](GravacaoLinha::Linha &l) {
             // With one unit the subtotal equals the price and both are out of range; the refusal
             // must still name the price.
             l.quantidade = 1;
             l.valorUnitario = centavos(9999999999999999);
         },
         preco},
        {"zero", [&](GravacaoLinha::Linha &l) { l.valorUnitario = Decimal(); }, QString(), "0.00 0.00"},
        {"half a cent", [&](GravacaoLinha::Linha &l) { l.valorUnitario = Decimal::fromUnits(5, 3); }, QString(),
         "0.01 0.03"},
        {"to the cent, times the quantity",
         [&](GravacaoLinha::Linha &l) { l.valorUnitario = Decimal::fromUnits(10005, 3); }, QString(), "10.01 30.03"},
        {"at the most",
         [&](GravacaoLinha::Linha &l) {
             // One unit is needed here: with the default 3 the subtotal would pass the most and
             // the line would be refused.
             l.quantidade = 1;
             l.valorUnitario = centavos(999999999);
         },
         QString(), "9999999.99 9999999.99"},
        {"a subtotal past the most", [&](GravacaoLinha::Linha &l) { l.valorUnitario = centavos(999999999); }, subTotal},
        {"the item's new price below zero",
         [&](GravacaoLinha::Linha &l) {
             // The line's own price stays at the valid 2.50, so the refusal can come just from the
             // new sale price, here -5.00, for the item with barcode 789. It uses the same words
             // as the line's price.
             l.precoDoProduto = GravacaoLinha::PrecoProduto{"789", centavos(-500)};
         },
         preco},
        {"the item's new price past the most",
         [&](GravacaoLinha::Linha &l) {
             l.precoDoProduto = GravacaoLinha::PrecoProduto{"789", centavos(9999999999999999)};
         },
         preco},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        GravacaoLinha::Linha l = primeira();
        c.monta(l);
        const double estoque = vendas::estoque(gConexao, 1);
        const qint64 pedidos = Recordset(gConexao, "Select Count(*) From Comanda").value(0).toLong();
        const qint64 linhas = Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).toLong();
        if (c.recusa.isEmpty()) {
            const auto r = GravacaoLinha::Grava(gConexao, l);
            Recordset g(gConexao, "Select ValorUnitario, SubTotal From ComandaMovimentoDia Where idItemComanda = " +
                                      QString::number(r.idItemComanda));
            // Compared as text, so the number of decimals counts too: a zero price must read
            // "0.00".
            EXPECT_EQ(g("ValorUnitario").toDecimal().toFixedString() + " " + g("SubTotal").toDecimal().toFixedString(),
                      c.gravada);
            continue;
        }
        try {
            GravacaoLinha::Grava(gConexao, l);
            ADD_FAILURE() << "written";
        } catch (const Comanda::Recusa &r) {
            EXPECT_EQ(r.texto, c.recusa);
        }
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(Recordset(gConexao, "Select Count(*) From Comanda").value(0).toLong(), pedidos);
        EXPECT_EQ(Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).toLong(), linhas);
        EXPECT_EQ(vendas::estoque(gConexao, 1), estoque);
        // The item's sale price is still the one it started with, which shows that a refused new
        // price did not reach the item. The text has three decimals here, unlike the line's two.
        EXPECT_EQ(Recordset(gConexao, "Select VendaAtual From ProdutoEstoque Where Barra = '789'")
                      .value(0)
                      .toDecimal()
                      .toFixedString(),
                  "2.500");
    }

    // A detail line: its own price in range, and the main line's price a
    // priced "without" leaves.
    const auto principal = GravacaoLinha::Grava(gConexao, primeira(2));
    // Writes a detail under the main line above: idLink ties it to that line's id and idSequencia
    // repeats its number. Sem goes in as type "3" with "I", the half as type "1" with "M". The
    // main line's new price is handed in ready made, so a test can pass one that is out of range.
    const auto semOuSabor = [&](GravacaoLinha::AjustePai ajuste, const Decimal &precoDetalhe,
                                const Decimal &precoPrincipal) {
        GravacaoLinha::Linha d = linha(2);
        d.idComanda = principal.idComanda;
        d.detalhe = true;
        d.idSequencia = "1";
        d.idLink = QString::number(principal.idItemComanda);
        d.idTipo = ajuste == GravacaoLinha::AjustePai::Sem ? "3" : "1";
        d.normal = ajuste == GravacaoLinha::AjustePai::Sem ? "I" : "M";
        d.valorUnitario = precoDetalhe;
        d.quantidadeDoPrincipal = 2;
        d.ajuste = ajuste;
        d.valorUnitarioPai = precoPrincipal;
        d.quantidadeMeia = 1;
        return GravacaoLinha::Grava(gConexao, d);
    };
    const qint64 linhas = Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).toLong();
    // The two halves fail on their own price, -10.00 and 10,000,000.00. The "without" has a valid
    // price of 3.00, but taking that from the main line's 2.50 leaves -0.50, so the refusal is
    // worded for the main line's price, not the detail's.
    for (const auto &[ajuste, precoDetalhe, precoPrincipal, recusa] :
         {std::tuple{GravacaoLinha::AjustePai::Meia, centavos(-1000), Decimal(), detalhe},
          std::tuple{GravacaoLinha::AjustePai::Meia, centavos(1000000000), Decimal(), detalhe},
          std::tuple{GravacaoLinha::AjustePai::Sem, centavos(300), centavos(-50), preco}}) {
        try {
            semOuSabor(ajuste, precoDetalhe, precoPrincipal);
            ADD_FAILURE() << "written";
        } catch (const Comanda::Recusa &r) {
            EXPECT_EQ(r.texto, recusa);
        }
    }
    // The main line and the lines written by the earlier cases are in this count, so it is
    // compared with the value taken just before the details.
    EXPECT_EQ(Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).toLong(), linhas);
    EXPECT_FALSE(gConexao.inTransaction());
}

// Checks the amounts of one whole write: 3 x 2.50 = 7.50 plus the fee of 4.00 gives a total of
// 11.50, and the cost is 3 x 1.20 = 3.60.
TEST_F(Gravacao, TheFirstLineCreatesTheOrderWithLineStockAndTotalTogether)
{
    GravacaoLinha::Linha l = primeira();
    l.criacao->taxa = platform::vb::Decimal::fromDouble(4);
    const auto r = GravacaoLinha::Grava(gConexao, l);
    ASSERT_FALSE(r.idComanda.isEmpty());
    // One try means that the write went through without a retry.
    EXPECT_EQ(r.tentativas, 1);
    EXPECT_EQ(r.idSequencia, 1);
    EXPECT_FALSE(r.comandaDia.isEmpty());
    Recordset linhaGravada(gConexao, "Select idItemComanda, idComanda, idSequencia, Quantidade, ValorUnitario, SubTotal, "
                                     "CustoBruto, CustoBrutoTotal, Normal, Extorno, Meia, Tamanho "
                                     "From ComandaMovimentoDia");
    // No Where is needed: the database is new for the test, so the line just written must be the
    // one row there.
    ASSERT_EQ(linhaGravada.RecordCount(), 1);
    EXPECT_EQ(linhaGravada("idItemComanda").toLong(), r.idItemComanda);
    EXPECT_EQ(linhaGravada("idComanda").text(), r.idComanda);
    EXPECT_EQ(linhaGravada("Quantidade").toDouble(), 3.0);
    EXPECT_EQ(linhaGravada("SubTotal").toDouble(), 7.5);
    // 3.6 has no exact binary form, so this allows the last-digit difference that EXPECT_EQ would
    // report; 7.5 above is exact.
    EXPECT_DOUBLE_EQ(linhaGravada("CustoBrutoTotal").toDouble(), 3.6);
    EXPECT_EQ(linhaGravada("Normal").text(), "N");
    EXPECT_EQ(linhaGravada("Extorno").text(), "N");
    EXPECT_EQ(linhaGravada("Meia").text(), "N");
    EXPECT_TRUE(linhaGravada("Tamanho").isNull());
    EXPECT_EQ(vendas::estoque(gConexao, 1), 97.0);
    // Selling item 1 also draws on item 2, its sub-product: 3 units take 0.6 from the 50 in stock,
    // while item 1 itself goes from 100 to 97.
    EXPECT_DOUBLE_EQ(vendas::estoque(gConexao, 2), 50 - 0.6);
    EXPECT_EQ(Recordset(gConexao, "Select Total From Comanda Where idComanda = " + r.idComanda)("Total").toDouble(),
              11.5);
}

// The order ends with three lines: 1 x 2.50 reversed, 2 x 2.50, and a detail of 2 x 2.50. Just the
// second counts, hence a total of 5.00; with all three it would be 12.50.
TEST_F(Gravacao, LaterLinesAreNumberedAndTheTotalLeavesOutReversedAndDetailLines)
{
    const auto r1 = GravacaoLinha::Grava(gConexao, primeira(1));
    GravacaoLinha::Linha l = linha(2);
    l.idComanda = r1.idComanda;
    const auto r2 = GravacaoLinha::Grava(gConexao, l);
    EXPECT_EQ(r2.idSequencia, 2);
    EXPECT_NE(r2.idItemComanda, r1.idItemComanda);
    // Reversed directly in the table, so the stored total still includes this line until the next
    // Grava works it out again. The detail written below is what brings it up to date.
    gConexao.Execute("Update ComandaMovimentoDia Set Extorno = 'S' Where idItemComanda = " +
                     QString::number(r1.idItemComanda));
    GravacaoLinha::Linha detalhe = linha(2);
    detalhe.idComanda = r1.idComanda;
    detalhe.detalhe = true;
    // A detail brings its main line's number instead of taking the next one, which is why r3 comes
    // back with 2 and not 3.
    detalhe.idSequencia = "2";
    detalhe.idLink = QString::number(r2.idItemComanda);
    detalhe.idTipo = "2";
    detalhe.normal = "I";
    detalhe.estoque.estadoItem = "A";
    const auto r3 = GravacaoLinha::Grava(gConexao, detalhe);
    EXPECT_EQ(r3.idSequencia, 2);
    Recordset d(gConexao, "Select idLink, idTipo, Normal From ComandaMovimentoDia Where idItemComanda = " +
                              QString::number(r3.idItemComanda));
    EXPECT_EQ(d("idLink").toLong(), r2.idItemComanda);
    EXPECT_EQ(d("idTipo").toLong(), 2);
    EXPECT_EQ(d("Normal").text(), "I");
    EXPECT_EQ(Recordset(gConexao, "Select Total From Comanda Where idComanda = " + r1.idComanda)("Total").toDouble(),
              5.0);
}

// Each new half gives every half the new quantity; a half keeps its unit cost
// and its total cost follows the quantity (never multiplied twice).
TEST_F(Gravacao, HalvesShareTheQuantityAndKeepTheirUnitCost)
{
    const auto principal = GravacaoLinha::Grava(gConexao, primeira(1));
    // Writes one half under the main line. quantidadeMeia is the share that all halves of that
    // line are to have after the write, so the latest call decides it for the earlier ones too.
    auto meia = [&](double quantidade) {
        GravacaoLinha::Linha l = linha(quantidade);
        l.idComanda = principal.idComanda;
        l.detalhe = true;
        l.idSequencia = "1";
        l.idLink = QString::number(principal.idItemComanda);
        l.idTipo = "1";
        l.normal = "M";
        // A unit cost other than 1 keeps the unit cost and the total cost apart in the checks.
        l.custoBruto = 3;
        l.ajuste = GravacaoLinha::AjustePai::Meia;
        l.quantidadeMeia = platform::vb::Decimal::fromDouble(quantidade);
        return GravacaoLinha::Grava(gConexao, l);
    };
    // The first half starts at 0.5 with a total cost of 1.50. The second write sets both to 0.33,
    // and each total becomes 3 x 0.33 = 0.99. Had the first write put 1.50 in the unit cost, the
    // second would give 0.495.
    meia(0.5);
    meia(0.33);
    Recordset halves(gConexao, "Select Quantidade, CustoBruto, CustoBrutoTotal From ComandaMovimentoDia "
                               "Where idLink = " + QString::number(principal.idItemComanda));
    // Selecting by idLink finds the halves and leaves out the main line, which keeps its own
    // quantity.
    ASSERT_EQ(halves.RecordCount(), 2);
    for (; !halves.EOF_(); halves.MoveNext()) {
        EXPECT_DOUBLE_EQ(halves("Quantidade").toDouble(), 0.33);
        EXPECT_DOUBLE_EQ(halves("CustoBruto").toDouble(), 3.0);
        EXPECT_DOUBLE_EQ(halves("CustoBrutoTotal").toDouble(), 0.99);
    }
}

// The main line of 2 units goes from 2.50 to 3.50 and its subtotal from 5.00 to 7.00. The order's
// total is also 7.00, because the detail's own 5.00 is not added to it.
TEST_F(Gravacao, APricedWithOrWithoutRewritesTheMainLine)
{
    const auto principal = GravacaoLinha::Grava(gConexao, primeira(2));
    GravacaoLinha::Linha com = linha(2);
    com.idComanda = principal.idComanda;
    com.detalhe = true;
    com.idSequencia = "1";
    com.idLink = QString::number(principal.idItemComanda);
    com.idTipo = "2";
    com.normal = "I";
    com.ajuste = GravacaoLinha::AjustePai::Com;
    // This is the main line's whole new price, not the amount the "with" adds to it.
    com.valorUnitarioPai = platform::vb::Decimal::fromUnits(350, 2);
    com.quantidadeDoPrincipal = 2;
    GravacaoLinha::Grava(gConexao, com);
    Recordset p(gConexao, "Select ValorUnitario, SubTotal From ComandaMovimentoDia Where idItemComanda = " +
                              QString::number(principal.idItemComanda));
    EXPECT_EQ(p("ValorUnitario").toDouble(), 3.5);
    EXPECT_EQ(p("SubTotal").toDouble(), 7.0);
    EXPECT_EQ(Recordset(gConexao, "Select Total From Comanda Where idComanda = " + principal.idComanda)("Total")
                  .toDouble(),
              7.0);
}

// The service number is one more than the larger maximum of both service
// tables; unchecked boxes are "N" and empty dates and diagnosis stay out.
TEST_F(Gravacao, AServiceLineGetsOneServiceRowNumberedOverBothTables)
{
    const auto r1 = GravacaoLinha::Grava(gConexao, primeira(1));
    // 41 against 7 tells the rule apart: numbering over ServicoDia alone would give 8, a number
    // under the one already in Servico.
    gConexao.Execute("Insert Into Servico (idServico, idItemComanda) Values (41, Null)");
    gConexao.Execute("Insert Into ServicoDia (idServico, idItemComanda) Values (7, Null)");
    GravacaoLinha::Linha l = linha(1);
    l.idComanda = r1.idComanda;
    l.servico.cria = true;
    // The outer spaces must go and the apostrophe must stay, so the text has to reach the
    // statement in a form the quote cannot break.
    l.servico.diagnostico = "  NAO LIGA D'AGUA ";
    // The text is month first: it must be stored as 20 December 2026. A day above 12 makes a swap
    // of the two show up.
    l.servico.dataEntregaCli = "12/20/2026";
    l.servico.pes = true;
    const auto r = GravacaoLinha::Grava(gConexao, l);
    EXPECT_EQ(r.idServico, 42);
    Recordset s(gConexao, "Select * From ServicoDia Where idServico = 42");
    ASSERT_FALSE(s.EOF_());
    EXPECT_EQ(s("idItemComanda").toLong(), r.idItemComanda);
    EXPECT_EQ(s("Diagnostico").text(), "NAO LIGA D'AGUA");
    EXPECT_EQ(s("DataEntregaCli").toDateTime().date(), QDate(2026, 12, 20));
    EXPECT_EQ(s("EntregouCli").text(), "N");
    EXPECT_EQ(s("Pes").text(), "S");
    EXPECT_EQ(s("FeitoTecnico").text(), "N");
    EXPECT_TRUE(s("DataLigCli").isNull());
    EXPECT_TRUE(s("garantiaAte").isNull());
}

// A stock failure, or any other error in the write, leaves no order, no line,
// no stock move and no service row: the first line's order goes with it.
TEST_F(Gravacao, AFailureAnywhereLeavesNothing)
{
    struct Caso {
        const char *nome;
        // Compared with startsWith against the statement as the writer sends it, spaces included.
        // Rewording a statement there, even its leading blanks, means changing it here, or the
        // case ends in "no failure".
        QString falhaEm;   // the start of the statement that fails
        // Whether the failure must reach the caller as ErroEstoque. That holds for the two stock
        // steps; the other steps let the error through as it is.
        bool noEstoque;
    };
    const Caso casos[] = {
        {"creation", "Select * From PRCRIAPEDIDO", false},
        {"line", "Insert Into ComandaMovimentoDia", false},
        {"service", "   Insert Into  ServicoDia", false},
        {"stock", "Update ProdutoEstoque", true},
        {"sub-products", "Select idItemInsumo", true},
        {"total", "Update Comanda Set Total", false},
        {"commit", "-- commit", false},
    };
    for (const Caso &c : casos) {
        // Throwing from the observer makes the write fail at the chosen step. The commit is
        // announced to it as "-- commit", so that last step can fail as well, when all the rows
        // are already in place.
        GravacaoLinha::observaComandos([&](const QString &sql) {
            if (sql.startsWith(c.falhaEm))
                throw platform::vb::Error(-2147467259, "forced");
        });
        GravacaoLinha::Linha l = primeira();
        // Without a service to create, the write would not send the service statement and that
        // case would have nothing to fail on.
        l.servico.cria = true;
        bool estoque = false;
        try {
            GravacaoLinha::Grava(gConexao, l);
            ADD_FAILURE() << c.nome << ": no failure";
        } catch (const GravacaoLinha::ErroEstoque &) {
            estoque = true;
        } catch (const platform::vb::Error &) {
        }
        EXPECT_EQ(estoque, c.noEstoque) << c.nome;
        EXPECT_FALSE(gConexao.inTransaction()) << c.nome;
        // The counts are compared with zero, not with a value taken before, because no case here
        // may leave a row; the same goes for the starting stocks of 100 and 50 below.
        EXPECT_EQ(vendas::conta(gConexao, "Comanda"), 0) << c.nome;
        EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 0) << c.nome;
        EXPECT_EQ(vendas::conta(gConexao, "ServicoDia"), 0) << c.nome;
        EXPECT_EQ(vendas::estoque(gConexao, 1), 100.0) << c.nome;
        EXPECT_EQ(vendas::estoque(gConexao, 2), 50.0) << c.nome;
    }
}

// Two forced conflicts and then a clean run make three tries. The conflict comes at the total,
// after the line and the stock move, so each failed try must be undone: otherwise there would be 4
// lines instead of 2 and a stock of 96 instead of 98.
TEST_F(Gravacao, AnUpdateConflictRunsTheWholeWriteAgain)
{
    const auto r1 = GravacaoLinha::Grava(gConexao, primeira(1));
    int conflitos = 2;
    GravacaoLinha::observaComandos([&](const QString &sql) {
        // The counter goes down just when the statement matches, since && skips the right side
        // otherwise.
        if (sql.startsWith("Update Comanda Set Total") && conflitos-- > 0) {
            ProviderError p;
            p.Number = -913;
            p.Description = "deadlock\nupdate conflicts with concurrent update";
            p.NativeError = engine::deadlock;
            // Both codes are given, the general deadlock and the update conflict with it. That is
            // a conflict worth another try, unlike the lock timeout of the next test.
            p.EngineCodes = {engine::deadlock, engine::update_conflict};
            throw DbError(p);
        }
    });
    GravacaoLinha::Linha l = linha(1);
    l.idComanda = r1.idComanda;
    const auto r = GravacaoLinha::Grava(gConexao, l);
    EXPECT_EQ(r.tentativas, 3);
    EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 2);
    EXPECT_EQ(vendas::estoque(gConexao, 1), 98.0);

    // Past the tries the conflict is the caller's, with nothing left behind.
    conflitos = 10;
    EXPECT_THROW(GravacaoLinha::Grava(gConexao, l, 3), DbError);
    EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 2);
    EXPECT_EQ(vendas::estoque(gConexao, 1), 98.0);
}

// A stock row another transaction holds past the whole wait: the write gives
// up after that one wait, with nothing left behind, instead of waiting it out
// again at every try.
TEST_F(Gravacao, ARowHeldPastTheWaitEndsTheWriteAfterOneWait)
{
    const auto r1 = GravacaoLinha::Grava(gConexao, primeira(1));
    // A second connection to the same database plays the other terminal; the same connection could
    // not block itself.
    platform::data::Connection outro;
    outro.Open(database::connectionTextFor(path));
    outro.BeginTrans();
    // Setting the column to itself locks the row without changing the stock, and the transaction
    // stays open so that the lock is held during the write below.
    outro.Execute("Update ProdutoEstoque Set EstoqueAtual = EstoqueAtual Where idItemProduto = 1");
    // Puts the wait back when the test ends, by whatever way it leaves. gConexao is global, so the
    // short wait would otherwise carry over to later tests.
    struct Espera {
        ~Espera() { gConexao.CommandTimeout = 30; }
    } espera;
    gConexao.CommandTimeout = 1;
    int tentativas = 0;
    GravacaoLinha::observaComandos([&](const QString &sql) {
        // The line's insert runs once in each try and before the stock move that waits, so
        // counting it counts the tries.
        if (sql.startsWith("Insert Into ComandaMovimentoDia"))
            ++tentativas;
    });
    GravacaoLinha::Linha l = linha(1);
    l.idComanda = r1.idComanda;
    try {
        GravacaoLinha::Grava(gConexao, l);
        ADD_FAILURE() << "the held row was written";
    } catch (const DbError &e) {
        // The engine code is what separates a wait that ran out from a conflict that is tried
        // again.
        EXPECT_TRUE(e.hasEngineCode(engine::lock_timeout)) << e.Description.toStdString();
        // The message names the number passed in, here a made-up 7, not the order the line was
        // meant for.
        EXPECT_EQ(GravacaoLinha::MensagemFalha(e, "7"),
                  "O item não foi gravado na Comanda 7: outro terminal estava gravando a mesma Comanda ou o mesmo "
                  "produto. Lance o item novamente.");
    }
    EXPECT_EQ(tentativas, 1);
    // Lets go of the row before the stock is read, so that what follows does not depend on the
    // other transaction.
    outro.RollbackTrans();
    // What is left is the first line and its one unit, 100 - 1 = 99: nothing of the write that
    // gave up.
    EXPECT_EQ(vendas::conta(gConexao, "ComandaMovimentoDia"), 1);
    EXPECT_EQ(vendas::estoque(gConexao, 1), 99.0);
}
