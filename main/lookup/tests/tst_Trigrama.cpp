// The product lists' word search through the index of description pieces:
// the same rows, in the same order, as the plain Like over every description,
// and the index kept by the database as products change.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/lookup/FrmCons.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"

namespace {

class Trigrama : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'GERAL')");
        // Apostrophes, accents, words at either end, repeated letters, texts
        // shorter than a piece, blanks, one description on several products
        // whose items' keys interleave, and a lower-case one.
        const QStringList descricoes = {
            "ARROZ TIO JOAO",  "ARROZ",           "FEIJAO ARROZ",    "D'AGUA SUCO",      "SUCO D'AGUA",
            "AÇÚCAR CRISTAL",  "ACUCAR",          "AAAA",            "AA",               "A",
            "MOLHO  TOMATE",   "ARROZ ",          "BANANA",          "ANANAS",           "ARROZ",
            "arroz integral",  "PAO DE QUEIJO",   "QUEIJO",          "AÇAÍ 1L",          "ÁGUA MINERAL",
        };
        for (int i = 0; i < descricoes.size(); ++i)
            gConexao.Execute("Insert Into Produto (idProduto, Descricao) Values (?, ?)", {i + 1, descricoes[i]});
        // Item keys out of step with the products, two items on one product, one raw material.
        int item = 100;
        for (int p = descricoes.size(); p >= 1; --p)
            gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, TipoEstoque) "
                             "Values (?, ?, ?, 1, ?)",
                             {item++, p, QString::number(item), p == 7 ? "3" : "1"});
        gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, TipoEstoque) "
                         "Values (50, 2, '50', 1, '1')");
    }

    static void executa(const QString &sql) { gConexao.Execute(sql); }
    static data::Recordset le(const QString &sql) { return data::Recordset(gConexao, sql); }

    // The items a search lists, in its order, and whether the index served it.
    static QStringList procura(const QString &texto, bool &porIndice)
    {
        FrmCons c;
        QString t = texto;
        const std::vector<forms::Control *> controles(19, nullptr);
        c.Procura(controles, t, "ProdutoTerminal3");
        QStringList itens;
        porIndice = c.rsConsulta().Sql().contains("ProdutoTrigrama");
        if (c.rsConsulta().isOpen())
            for (data::Recordset rs = c.rsConsulta().tudo(); !rs.EOF_(); rs.MoveNext())
                itens << rs("idItemProduto").text();
        c.Unload();
        return itens;
    }
    // The plain Like over every description ("%" and "_" as themselves), whatever the case and accents, in the
    // lists' order. Equal descriptions: the
    // walk of the pieces goes by product, a product's items as they are stored; the plain
    // search sorts by item.
    static QStringList esperado(const QString &texto, bool porIndice = true)
    {
        QStringList itens;
        data::Recordset rs(
            gConexao,
            "Select T.IDITEMPRODUTO From ProdutoEstoque T, Produto B, ProdutoGrupo C "
            "Where T.idProduto = B.idProduto And T.idProdGrupo = C.idProdGrupo And T.TipoEstoque <> 3 "
            "And B.Descricao Collate WIN_PTBR Like CAST(? AS VARCHAR(200)) ESCAPE '\\' Order By B.Descricao, " +
                QString(porIndice ? "B.idProduto, T.RDB$DB_KEY" : "T.IDITEMPRODUTO"),
            {"%" + data::escapeLike(texto.toUpper().remove('\'')) + "%"});
        for (; !rs.EOF_(); rs.MoveNext())
            itens << rs.value(0).text();
        return itens;
    }
    void confere(const QStringList &textos)
    {
        for (const QString &t : textos) {
            bool porIndice = false;
            const QStringList achados = procura(t, porIndice);
            EXPECT_EQ(achados, esperado(t, porIndice)) << t.toStdString();
            const QString limpo = t.toUpper().remove('\'');
            EXPECT_EQ(porIndice, limpo.size() >= 3 && !limpo.contains('%') && !limpo.contains('_')) << t.toStdString();
        }
    }
};

} // namespace

TEST_F(Trigrama, FindsWhatTheLikeFindsInItsOrder)
{
    confere({"ARROZ", "ARRO", "RROZ", "OZ ", "ROZ ", "Z", "AR", "AAA", "AAAA", "AAAAA", "AA", "A", "ANA", "NANA",
             "D'AG", "DAGUA", "D'AGUA", "AGUA", "ÁGUA", "AÇÚ", "ÇÚC", "UCAR", "AÇAÍ", "  ", "O  T", "QUEIJO", "JO",
             "IJO", "A_R", "AR%Z", "XYZ", "ARROZ TIO JOAO", "INTEGRAL", "CAR", "SUCO"});
}

TEST_F(Trigrama, FollowsTheItemsAndProductsAsTheyChange)
{
    // A product renamed, an item moved to another product, an item deleted, a new item.
    executa("Update Produto set Descricao = 'CAFE EXPRESSO' Where idProduto = 1");
    executa("Update ProdutoEstoque set idProduto = 13 Where idProduto = 2 And IDITEMPRODUTO = 50");
    executa("Delete From ProdutoEstoque Where idProduto = 3");
    executa("Insert Into Produto (idProduto, Descricao) Values (99, 'ARROZ PARBOILIZADO')");
    executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, TipoEstoque) Values (77, 99, "
            "'77', 1, '1')");
    // A description that only differs by a trailing blank.
    executa("Update Produto set Descricao = 'ARROZ ' Where idProduto = 2");
    confere({"ARROZ", "ROZ ", "CAFE", "EXPR", "TIO", "BANA", "FEIJ", "PARB"});
    executa("Delete From ProdutoEstoque Where idProduto = 4");
    executa("Delete From Produto Where idProduto = 4");
    confere({"AGUA", "D'AG"});
    EXPECT_EQ(le("Select Count(*) From ProdutoTrigrama Where idProduto Not In (Select idProduto From Produto)")
                  .value(0)
                  .toLong(),
              0);
    // Every distinct piece once per product: "ARROZ " holds ARR, RRO, ROZ and "OZ ".
    EXPECT_EQ(le("Select Count(*) From ProdutoTrigrama Where idProduto = 2").value(0).toLong(), 4);
    // Pieces that differ only in case or accents are one: "Pão PAO" holds Pão, "ão ", "o P" and " PA".
    executa("Update Produto set Descricao = 'Pão PAO' Where idProduto = 2");
    EXPECT_EQ(le("Select Count(*) From ProdutoTrigrama Where idProduto = 2").value(0).toLong(), 4);
    confere({"PAO", "pão", "ÃO P"});
}

TEST_F(Trigrama, CountsWhatItLists)
{
    for (int i = 0; i < 120; ++i) {
        gConexao.Execute("Insert Into Produto (idProduto, Descricao) Values (?, ?)",
                         {1000 + i, QString("ARROZ %1").arg(i % 7)});
        gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, TipoEstoque) "
                         "Values (?, ?, ?, 1, '1')",
                         {5000 - i, 1000 + i, QString::number(5000 - i)});
    }
    FrmCons c;
    QString t = "RROZ ";
    const std::vector<forms::Control *> controles(19, nullptr);
    c.Procura(controles, t, "ProdutoTerminal3");
    ASSERT_TRUE(c.rsConsulta().Sql().contains("ProdutoTrigrama"));
    EXPECT_EQ(c.QtdRegistros(), esperado("RROZ ").size());
    EXPECT_EQ(c.LinhasCarregadas(), 50);
    c.Unload();
    confere({"RROZ ", "ARROZ 3", "Z 6"});
}
