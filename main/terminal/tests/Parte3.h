#pragma once
// What the tests of halves, deletes, keys, joins and cancels share: a pizza
// sold in halves with its flavours and ingredients, the flavour lookup, and
// small readers of the order's rows.
#include "common/Globals.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/terminal/tests/Balcao.h"
#include "main/terminal/tests/TerminalTeste.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace parte3 {

class Tela : public terminal_teste::Terminal {
protected:
    void SetUp() override
    {
        Terminal::SetUp();
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'PIZZAS')");
        executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'N')");
        // item, description, bar code, price, cost, half-and-half
        produto(1, "CAFE", "789", 2.5, 1.2, "N");
        produto(2, "PO DE CAFE", "790", 10, 5, "N");
        produto(999, "PIZZA MEIO", "999", 0, 0, "S");
        produto(11, "CALABRESA", "1101", 30, 12, "N");
        produto(12, "MUSSARELA", "1201", 40, 16, "N");
        produto(13, "PORTUGUESA", "1301", 20, 8, "N");
        produto(14, "BACON", "1401", 5, 2, "N");
        produto(15, "CEBOLA", "1501", 3, 1, "N");
        executa("Insert Into Insumo (idInsumo, idItemProduto, idItemInsumo, Quantidade) Values (1, 1, 2, 0.2)");
        parametro(22, "N");
        gConsProdutoBarra = new FrmConsulta1();
        gConsProdutoBarra->setNome("Produto para Venda");
        gConsProdutoBarra->setSqlTabela("ProdutoEstoque T, Produto B,  ProdutoGrupo C ");
        gConsProdutoBarra->setSqlWhere(" T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo and "
                                       "T.TipoEstoque <>3");
        const char *campos[] = {"T.Barra", "B.Descricao ", "T.VendaAtual", " + C.Descricao ",
                                " ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS "
                                "DescricaoSub   ",
                                "'S' as Preco4 ", "T.CUSTOBRUTO", "T.idItemProduto"};
        gConsProdutoBarra->setCols(8);
        for (int i = 0; i < 8; ++i) {
            gConsProdutoBarra->setNomCampo(i, campos[i]);
            gConsProdutoBarra->setCabCampo(i, campos[i]);
            gConsProdutoBarra->setTamCampo(i, 1000);
            gConsProdutoBarra->setKeyCampo(i, i == 0);
            gConsProdutoBarra->setTipCampo(i, i < 2);
        }
    }
    void TearDown() override
    {
        delete gConsProdutoBarra;
        gConsProdutoBarra = nullptr;
        Terminal::TearDown();
    }

    static void produto(int item, const char *nome, const char *barra, double preco, double custo, const char *meio)
    {
        executa(QString("Insert Into Produto (idProduto, Descricao) Values (%1, '%2')").arg(item).arg(nome));
        executa(QString("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, "
                        "EstoqueAtual, idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (%1, %1, '%2', %3, "
                        "%4, 100, 1, 1, '1', 'N', '%5')")
                    .arg(item)
                    .arg(barra)
                    .arg(preco)
                    .arg(custo)
                    .arg(meio));
    }

    FrmVendaTerminal &abreVenda(const std::function<void(FrmVendaTerminal &)> &modo = {})
    {
        FrmVendaTerminal &t = abre(modo);
        t.txtCodigo1->setText("1");
        return t;
    }
    // The order on the screen loaded again, as a list reopens it.
    static void recarrega(FrmVendaTerminal &t) { carregaNaTela(t, t.txtIdComanda->Text()); }
    // A new sales screen opens the order by its key, as the open-orders list does.
    FrmVendaTerminal &carrega(const QString &chave)
    {
        FrmVendaTerminal &t = abreVenda();
        carregaNaTela(t, chave);
        EXPECT_EQ(t.txtIdComanda->Text(), chave);
        return t;
    }
    static void carregaNaTela(FrmVendaTerminal &t, const QString &chave) { balcao::carrega(t, chave); }
    static void vende(FrmVendaTerminal &tela, const QString &barra, const QString &quantidade)
    {
        tela.txtProcura4->setText(barra);
        tela.cmdBusca4_Click();
        tela.txtQuantidade->setText(quantidade);
        tela.txtQuantidade_LostFocus();
    }
    // A detail line typed into the open frame: flavour, kind, and its price
    // when given.
    static void detalhe(FrmVendaTerminal &tela, const QString &barra, const QString &preparo,
                        const QString &preco = QString())
    {
        tela.txtProcura8->setText(barra);
        tela.cmdBusca8_Click();
        for (int i = 0; i < tela.cboPreparo->ListCount(); ++i)
            if (tela.cboPreparo->List(i) == preparo)
                tela.cboPreparo->setListIndex(i);
        if (!preco.isNull())
            tela.txtValor8->setText(preco);
        tela.txtValor8_LostFocus();
    }
    static QString celula(forms::Spread *g, int col, int row)
    {
        g->setCol(col);
        g->setRow(row);
        return g->Text();
    }
    // The grid's first line of the product named, selected as the cashier
    // clicks it; none when the grid has no such line.
    static void selecionaProduto(FrmVendaTerminal &t, const QString &produto)
    {
        for (int r = 1; r <= t.GridVenda->MaxRows(); ++r)
            if (celula(t.GridVenda, 4, r).trimmed() == produto) {
                t.SelecionaLinhaVenda(4, r);
                return;
            }
    }
    static double numero(const QString &sql)
    {
        platform::data::Recordset rs(gConexao, sql);
        return rs.EOF_() || rs.value(0).isNull() ? -1 : rs.value(0).toDouble();
    }
    static double total() { return numero("Select Total From Comanda"); }
    // The order's total by its lines.
    static double somaLinhas()
    {
        return numero("Select Coalesce(Sum(SubTotal), 0) From ComandaMovimentoDia Where Normal = 'N' And "
                      "(Extorno = 'N' Or Extorno Is Null)");
    }
};

} // namespace parte3
