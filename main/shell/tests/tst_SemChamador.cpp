/*
 * Calls routines of the main window and of vENDAS directly and checks the rows they write or the
 * boxes they show. The fixture gives the linking tests two suppliers and three items, so a full
 * linking makes six rows. The payables test fills its own tables anew for each case.
 */
#include "ShellTeste.h"

#include "main/shell/FrmMDI.h"
#include "main/shell/vENDAS.h"

using namespace platform;
using namespace shell_teste;

namespace {

// The main window's routines that no menu calls.
class SemChamador : public NaBase {
protected:
    void SetUp() override
    {
        NaBase::SetUp();
        escreveIni();
        for (int f : {1, 2})
            executa(QString("Insert Into Fornecedor (idFornecedor, NomeRazao) Values (%1, 'F%1')").arg(f));
        for (int i : {10, 11, 12})
            executa(QString("Insert Into ProdutoEstoque (IDITEMPRODUTO) Values (%1)").arg(i));
    }
    static QStringList ligacoes()
    {
        QStringList pares;
        data::Recordset rs(gConexao, "Select IdItemForn, IdFornecedor, IdItemProduto, ValorUnitario, LoteMinimo,"
                                     " ValorLote From ProdutoFornecedor Order By IdItemForn");
        for (; !rs.EOF_(); rs.MoveNext())
            pares << QString("%1:%2-%3:%4")
                         .arg(rs.value(0).text(), rs.value(1).text(), rs.value(2).text(),
                              rs.value(3).text() + "/" + rs.value(4).text() + "/" + rs.value(5).text());
        return pares;
    }
};

} // namespace

TEST_F(SemChamador, EverySupplierIsLinkedToEveryItemAgainAtEachRun)
{
    auto &mdi = forms::Default<FrmMDI>();
    // The second run does not skip pairs already linked: it adds the same six under new ids, 7 to
    // 12, which makes 12 rows. Within a run the items go in turn, each with supplier 1 and then 2.
    for (int vez = 0; vez < 2; ++vez) {
        boxes.answer(forms::vbOK, "Associando os Fornecedores com os Produtos - Aguarde Associação sendo Executada ");
        boxes.answer(forms::vbOK, "Associação Executada com Sucesso");
        mdi.AssociaFornecedoresProdutos();
    }
    const QStringList pares = ligacoes();
    ASSERT_EQ(pares.size(), 12);
    EXPECT_EQ(pares.mid(0, 6), (QStringList{"1:1-10:0/0/0", "2:2-10:0/0/0", "3:1-11:0/0/0", "4:2-11:0/0/0",
                                            "5:1-12:0/0/0", "6:2-12:0/0/0"}));
    EXPECT_TRUE(pares.at(6).startsWith("7:1-10:"));
}

TEST_F(SemChamador, ASupplierIsLinkedToEveryItem)
{
    // A link that exists beforehand shows two things: new ids follow the highest one, 41 to 43
    // after 40, and the row of supplier 1 is left as it was.
    executa("Insert Into ProdutoFornecedor (IdItemForn, IdFornecedor, IdItemProduto) Values (40, 1, 10)");
    EXPECT_TRUE(vENDAS::AssociaFornecedorProduto(2, "F"));
    EXPECT_EQ(ligacoes(), (QStringList{"40:1-10://", "41:2-10:0/0/0", "42:2-11:0/0/0", "43:2-12:0/0/0"}));
}

TEST_F(SemChamador, TheProductsRoutineShowsTheProductLookup)
{
    boxes.answer(forms::vbOK, "não está disponível");
    forms::Default<FrmMDI>().AbreCadastroProdutos();
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(SemChamador, APayableDueTodayIsAnnounced)
{
    struct Caso {
        const char *pr;
        const char *vencimento;
        const char *paga;
        const char *cancelada;
        bool aviso;
    };
    // The first case meets all the conditions: payable, due on the day taken as today, not paid
    // and not cancelled. Each of the others changes a single field, which is enough to silence the
    // notice.
    const Caso casos[] = {
        {"P", "05/10/2024", "N", "N", true},  {"P", "05/10/2024", "S", "N", false},
        {"P", "05/10/2024", "N", "S", false}, {"R", "05/10/2024", "N", "N", false},
        {"P", "05/11/2024", "N", "N", false},
    };
    for (const Caso &c : casos) {
        // The rows are cleared because each case uses key 1 again, the details first since they
        // refer to Conta.
        executa("Delete From ContaDet");
        executa("Delete From Conta");
        executa(QString("Insert Into Conta (CodConta, PR) Values (1, '%1')").arg(c.pr));
        executa(QString("Insert Into ContaDet (CODCONTADET, CodConta, DataVcto, Paga, cancelada)"
                        " Values (1, 1, '%1', '%2', '%3')")
                    .arg(c.vencimento, c.paga, c.cancelada));
        // The list of boxes grows over the cases, so only the difference tells whether this one
        // showed a box.
        const auto antes = boxes.boxes().size();
        if (c.aviso)
            boxes.answer(forms::vbOK, "Hoje tem conta para Pagar");
        forms::Default<FrmMDI>().AvisaContasPagarHoje();
        EXPECT_EQ(boxes.boxes().size() - antes, c.aviso ? 1u : 0u) << c.pr << c.vencimento << c.paga << c.cancelada;
    }
}
