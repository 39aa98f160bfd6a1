// The stock move of a sale line: the item and its sub-products, by the line's
// state and kind.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "main/terminal/MovimentoEstoque.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/data/Connection.h"

#include <future>

using namespace database::testing;

class Estoque : public FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        vendas::preparaItens(gConexao);
    }
};

TEST_F(Estoque, MovesTheItemAndItsSubProductsByStateAndKind)
{
    struct Caso {
        const char *nome;
        MovimentoEstoque::Movimento m;
        double item, insumo;
    };
    const Caso casos[] = {
        {"sale of 3", {"H", "N", "1", "3", "0", {}, {}}, 97, 50 - 0.6},
        {"line of 2 deleted", {"HB", "E", "1", "2", "2", {}, {}}, 102, 50.4},
        {"line changed from 2 to 5", {"H", "A", "1", "5", "2", {}, {}}, 97, 50 - 0.6},
        {"detail sold", {"G", "N", "1", "1,5", "0", {}, {}}, 98.5, 50 - 0.3},
        {"empty previous quantity", {"H", "A", "1", "1", "", {}, {}}, 99, 50 - 0.2},
    };
    for (const Caso &c : casos) {
        gConexao.Execute("Update ProdutoEstoque Set EstoqueAtual = 100 Where idItemProduto = 1");
        gConexao.Execute("Update ProdutoEstoque Set EstoqueAtual = 50 Where idItemProduto = 2");
        MovimentoEstoque::Movimenta(gConexao, c.m);
        EXPECT_DOUBLE_EQ(vendas::estoque(gConexao, 1), c.item) << c.nome;
        EXPECT_DOUBLE_EQ(vendas::estoque(gConexao, 2), c.insumo) << c.nome;
    }
}

TEST_F(Estoque, ANullStockCountsAsZero)
{
    gConexao.Execute("Update ProdutoEstoque Set EstoqueAtual = Null Where idItemProduto = 1");
    MovimentoEstoque::Movimenta(gConexao, {"H", "N", "1", "1", "0", {}, {}});
    EXPECT_EQ(vendas::estoque(gConexao, 1), -1.0);
}

TEST_F(Estoque, AQuantityThatIsNoNumberIsAnErrorAndMovesNothing)
{
    EXPECT_THROW(MovimentoEstoque::Movimenta(gConexao, {"H", "N", "1", "dois", "0", {}, {}}), platform::vb::Error);
    EXPECT_EQ(vendas::estoque(gConexao, 1), 100.0);
}

// Two registers sell at once two items each of which is the other's
// sub-product: each move takes both rows, in the order of their keys, so the
// second waits for the first instead of each holding one row the other wants.
// Both are written, each on the stock as the other left it.
TEST_F(Estoque, TwoMovesOfTheSameRowsAtOnceTakeThemInOneOrder)
{
    using platform::data::Connection;
    for (const char *sql : {"Insert Into Produto (idProduto, Descricao) Values (3, 'LEITE')",
                            "Insert Into Produto (idProduto, Descricao) Values (4, 'CREME')",
                            "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, EstoqueAtual) Values (3, 3, 10)",
                            "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, EstoqueAtual) Values (4, 4, 10)",
                            "Insert Into Insumo (idInsumo, idItemProduto, idItemInsumo, Quantidade) Values (3, 3, 4, 1)",
                            "Insert Into Insumo (idInsumo, idItemProduto, idItemInsumo, Quantidade) Values (4, 4, 3, 1)"})
        gConexao.Execute(sql);
    Connection outro, vigia;
    outro.Open(database::connectionTextFor(path));
    vigia.Open(database::connectionTextFor(path));
    // A deadlock would show as both waiting the whole time-out out.
    struct Espera {
        ~Espera() { gConexao.CommandTimeout = 30; }
    } espera;
    gConexao.CommandTimeout = 5;
    outro.CommandTimeout = 5;
    std::future<void> segundo;
    int updates = 0;
    platform::data::TransactionGuard guarda(gConexao);
    gConexao.BeginTrans();
    // The first has taken its first row when the second starts hers.
    MovimentoEstoque::Movimenta(gConexao, {"H", "N", "4", "2", "0", {}, {}}, [&](const QString &sql) {
        if (!sql.startsWith("Update") || ++updates != 2)
            return;
        segundo = std::async(std::launch::async, [&] {
            outro.BeginTrans();
            MovimentoEstoque::Movimenta(outro, {"H", "N", "3", "1", "0", {}, {}});
            outro.CommitTrans();
        });
        ASSERT_TRUE(waitForRunningStatement(vigia, "Update ProdutoEstoque"));
    });
    gConexao.CommitTrans();
    ASSERT_TRUE(segundo.valid());
    EXPECT_NO_THROW(segundo.get());
    EXPECT_EQ(vendas::estoque(gConexao, 3), 10.0 - 2 - 1);
    EXPECT_EQ(vendas::estoque(gConexao, 4), 10.0 - 2 - 1);
}

// A sub-product with no stock row has nothing to move: the sale's own item
// moves all the same.
TEST_F(Estoque, ASubProductWithoutAStockRowMovesNothing)
{
    gConexao.Execute("Update Insumo Set idItemInsumo = 9 Where idItemProduto = 1");
    MovimentoEstoque::Movimenta(gConexao, {"H", "N", "1", "2", "0", {}, {}});
    EXPECT_EQ(vendas::estoque(gConexao, 1), 98.0);
    EXPECT_EQ(vendas::estoque(gConexao, 2), 50.0);
}
