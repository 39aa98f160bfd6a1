// The stock move of a sale line: the item and its sub-products, by the line's
// state and kind.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/terminal/MovimentoEstoque.h"
#include "main/terminal/tests/Vendas.h"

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
        {"sale of 3", {"H", "N", "1", "3", "0"}, 97, 50 - 0.6},
        {"line of 2 deleted", {"HB", "E", "1", "2", "2"}, 102, 50.4},
        {"line changed from 2 to 5", {"H", "A", "1", "5", "2"}, 97, 50 - 0.6},
        {"detail sold", {"G", "N", "1", "1,5", "0"}, 98.5, 50 - 0.3},
        {"empty previous quantity", {"H", "A", "1", "1", ""}, 99, 50 - 0.2},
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
    MovimentoEstoque::Movimenta(gConexao, {"H", "N", "1", "1", "0"});
    EXPECT_EQ(vendas::estoque(gConexao, 1), -1.0);
}

TEST_F(Estoque, AQuantityThatIsNoNumberIsAnErrorAndMovesNothing)
{
    EXPECT_THROW(MovimentoEstoque::Movimenta(gConexao, {"H", "N", "1", "dois", "0"}), platform::vb::Error);
    EXPECT_EQ(vendas::estoque(gConexao, 1), 100.0);
}
