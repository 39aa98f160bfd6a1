// The database columns a lookup's grid lists and the widest value of each.
#include "main/lookup/ColunasDaGrade.h"

#include "database/testing/FreshDatabase.h"
#include "platform/vb/Regional.h"

#include <gtest/gtest.h>

namespace {

// Checks ColunasDaGrade from the text of a query to the width of a column: a Select is split into
// its items and its From list, each item is resolved to a TABLE.COLUMN name, and that name gives
// the widest value a grid may have to show. The tests feed literal strings to its static functions
// and compare the returned text. SetUp switches to the Brazilian regional settings after the base
// set-up, because the expected values are written that way, with day before month, a comma for
// decimals and a point for thousands.
class ColunasDaGradeTest : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        platform::vb::Regional::useBrazilian();
    }
};

TEST_F(ColunasDaGradeTest, AnItemNamesItsColumnByAliasOrByTheTableThatHoldsIt)
{
    // The uneven spacing around the names is part of the input. T, B and C are the aliases that
    // the items below refer to, and case does not matter: "c.Descricao" finds the alias C.
    const QString produtos = "ProdutoEstoque T, Produto B,  ProdutoGrupo C ";
    struct Caso {
        QString tabelas, item, coluna;
    };
    // An unqualified name goes to the listed table that has such a column, so TAMANHO_1 resolves
    // to PRODUTOESTOQUE. A subselect, a constant, an unknown alias and a name the table does not
    // hold, such as Apelido in Banco, all give the empty string.
    const Caso casos[] = {
        {produtos, "T.Barra", "PRODUTOESTOQUE.BARRA"},
        {produtos, "        Select T.Barra  , ", "PRODUTOESTOQUE.BARRA"},
        {produtos, "T.Barra idItemProduto, ", "PRODUTOESTOQUE.BARRA"},
        {produtos, "         T.VendaAtual  as VendaAtu ,", "PRODUTOESTOQUE.VENDAATUAL"},
        {produtos, "B.Descricao ", "PRODUTO.DESCRICAO"},
        {produtos, "c.Descricao", "PRODUTOGRUPO.DESCRICAO"},
        {produtos, "TAMANHO_1,", "PRODUTOESTOQUE.TAMANHO_1"},
        {produtos, "( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub", ""},
        {produtos, "'S' TrabalhaQuatroPreco, ", ""},
        {produtos, "X.Barra", ""},
        {" Banco C, Agencia B ", "c.Nome", "BANCO.NOME"},
        {" Banco C, Agencia B ", "B.AgeNome", "AGENCIA.AGENOME"},
        {"Banco", "idBanco", "BANCO.IDBANCO"},
        {"Banco", "Apelido", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ColunasDaGrade::colunaDoItem(c.tabelas, c.item), c.coluna) << c.item.toStdString();
}

TEST_F(ColunasDaGradeTest, TheItemsOfASelectAndItsFromList)
{
    QString tabelas;
    // Only commas outside parentheses and quotes split the list: the subselect keeps its "In (1,
    // 2)" and 'a,b' stays one item. The inner From does not end the items either, and the table
    // list stops before Where.
    EXPECT_EQ(ColunasDaGrade::itensDoSelect("  Select T.Barra, (Select Max(a) From X Where b In (1, 2)) As M, 'a,b' "
                                            "From ProdutoEstoque T, Produto B Where T.idProduto = B.idProduto "
                                            "Order By 2",
                                            &tabelas),
              (QStringList{" T.Barra", " (Select Max(a) From X Where b In (1, 2)) As M", " 'a,b' "}));
    EXPECT_EQ(tabelas.trimmed(), "ProdutoEstoque T, Produto B");
    EXPECT_EQ(ColunasDaGrade::itensDoSelect("Select idCaixa, NomePar from ParametroCaixa ", &tabelas),
              (QStringList{" idCaixa", " NomePar "}));
    EXPECT_EQ(tabelas.trimmed(), "ParametroCaixa");
    // A statement that is not a Select yields no items.
    EXPECT_TRUE(ColunasDaGrade::itensDoSelect("Update Banco Set Nome = 'A'", &tabelas).isEmpty());
}

TEST_F(ColunasDaGradeTest, TheWidestValueOfEachKindAsTheGridWritesIt)
{
    struct Caso {
        QString coluna, formato, valor;
    };
    // The digits follow the declared precision: NUMERIC(12,2) leaves ten digits before the comma
    // and two after, DECIMAL(15,4) leaves eleven and four. A column that is not in the database,
    // such as BANCO.APELIDO, gives an empty value.
    const Caso casos[] = {
        {"MOVIMENTOCAIXA.DATAOPERACAO", "dd/mm/yyyy", "30/12/2026"},
        {"MOVIMENTOCAIXA.DATAOPERACAO", "", "30/12/2026"},
        // The longest name of a month the format writes.
        {"MOVIMENTOCAIXA.DATAOPERACAO", "dd \"de\" mmmm", "28 de fevereiro"},
        {"COMANDA.DATAABERTURA", "", "30/12/2026 23:59:59"},
        {"BANCO.NOME", "", QString(20, '9')}, // a name: as much as a grid shows of it
        {"BANCO.NUMERO", "", "999"},          // a code whole
        // An amount: negative, a sign more; NUMERIC(12,2).
        {"PRODUTOESTOQUE.PRECO_1", "#,###,###,###,##0.00", "-9.999.999.999,99"},
        {"PRODUTOESTOQUE.ESTOQUEATUAL", "", "-99999999999,9999"}, // a quantity, DECIMAL(15,4)
        {"BANCO.IDBANCO", "", "9999999999"},                      // an integer key at its largest
        {"BANCO.APELIDO", "", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ColunasDaGrade::maiorValor(c.coluna, c.formato), c.valor) << c.coluna.toStdString();
}

} // namespace
