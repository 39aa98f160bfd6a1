#pragma once
// The fixture of the purchase-order screens: a copy of the delivered
// database, the scripted boxes, the lookup catalogue as the start-up builds
// it, two suppliers and a few stock items (units by id: 1 whole, 12 and 14
// fractional; one item without a bar code, two sharing one).
#include "common/Globals.h"
#include "main/lookup/Consultas.h"
#include "main/shell/Telas.h"
#include "main/registries/tests/CenarioCadastro.h"
#include "main/stock/FrmCompraForn.h"

class CenarioCompra : public CenarioCadastro {
protected:
    void SetUp() override
    {
        CenarioCadastro::SetUp();
        gCaixa = 0;
        gUsuario = QStringLiteral("ADM");
        RegistraTelas();
        vENDAS::ConfiguraConsultas();
        executa("Insert Into Fornecedor (idFornecedor, NomeRazao, Apelido) Values (1, 'ALFA DISTRIBUIDORA', 'ALFA')");
        executa("Insert Into Fornecedor (idFornecedor, NomeRazao, Apelido) Values (2, 'BETA ATACADO', 'BETA')");
        executa("Insert Into Fabricante (idFabricante, NomeRazao) Values (1, 'FABRICA UM')");
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'MERCEARIA')");
        for (const char *u : {"1, 'UN', 'N'", "12, 'KG2', 'S'", "14, 'KG', 'S'"})
            executa(QString("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (%1)").arg(u));
        item(1, "'7891000100011'", "ARROZ", 1, "4.50");
        item(2, "'7891000100028'", "FEIJAO", 14, "7.25");
        item(3, "'7891000100035'", "FARINHA", 12, "3.00");
        item(4, "Null", "SAL SEM BARRA", 14, "1.00");
        item(5, "'7891000100059'", "FEIJAO PRETO", 1, "8.00");
        item(6, "'7891000100059'", "FEIJAO BRANCO", 1, "8.50");
    }
    void TearDown() override
    {
        gConexao.setFaultHook(nullptr);
        for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas())
            if (*i.global && (*i.global)->isLoaded())
                (*i.global)->Unload();
        CenarioCadastro::TearDown();
    }

    static void item(int id, const char *barra, const char *nome, int unidade, const char *venda)
    {
        executa(QString("Insert Into Produto (idProduto, Descricao) Values (%1, '%2')")
                    .arg(id)
                    .arg(QString::fromUtf8(nome)));
        executa(QString("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, IdFabricante,"
                        " idUnidade, VendaAtual, EstoqueAtual, EstoqueMinimo) Values (%1, %1, %2, 1, 1, %3, %4, 10, 2)")
                    .arg(id)
                    .arg(QString::fromUtf8(barra))
                    .arg(unidade)
                    .arg(QString::fromUtf8(venda)));
    }
    static QString texto(const QString &sql)
    {
        const vb::Variant v = valor(sql);
        return v.isNull() ? QStringLiteral("<null>") : v.text();
    }
    // A stored order: header, supplier part and its lines (item, quantity, unit value).
    struct Linha {
        int item;
        const char *qtde, *valor, *subTotal;
    };
    static void pedido(int id, int fornecedor, const QString &status, const QDate &data,
                       const std::vector<Linha> &linhas, int primeiraLinha = 0)
    {
        gConexao.Execute("Insert Into PedidoCompra (idPedidoCompra, VlTotal, Data, Hora) Values (?, 0, ?, '09:15')",
                         {id, data});
        gConexao.Execute("Insert Into PedidoCompraForn (idPedidoCompraForn, idPedidoCompra, idFornecedor, VlTotal,"
                         " Status, AtualizaEstoque) Values (?, ?, ?, 0, ?, 'N')",
                         {id, id, fornecedor, status});
        int n = primeiraLinha ? primeiraLinha : id * 100;
        for (const Linha &l : linhas)
            executa(QString("Insert Into PedidoCompraItem (IdItemPedidoItem, IdItemForn, idItemProduto,"
                            " idPedidoCompraForn, Qtde, ValorUnitario, SubTotal) Values (%1, %2, %3, %4, %5, %6, %7)")
                        .arg(n++)
                        .arg(fornecedor)
                        .arg(l.item)
                        .arg(id)
                        .arg(QString::fromUtf8(l.qtde), QString::fromUtf8(l.valor), QString::fromUtf8(l.subTotal)));
        executa(QString("Update PedidoCompra Set VlTotal = (Select Coalesce(Sum(SubTotal), 0) From PedidoCompraItem"
                        " Where idPedidoCompraForn = %1) Where idPedidoCompra = %1")
                    .arg(id));
        executa(QString("Update PedidoCompraForn Set VlTotal = (Select VlTotal From PedidoCompra Where"
                        " idPedidoCompra = %1) Where idPedidoCompraForn = %1")
                    .arg(id));
    }
    static FrmCompraForn &abrePedido(const QString &tipo, const QString &chave = QString())
    {
        return abre<FrmCompraForn>(tipo, chave);
    }
    // Both stored totals of the order and the sum of its lines, as the database writes
    // them: "total/total/sum".
    static QString totais(int pedido)
    {
        return texto(QString("Select A.VlTotal || '/' || B.VlTotal || '/' || Coalesce((Select Sum(I.SubTotal) From"
                             " PedidoCompraItem I Where I.idPedidoCompraForn = B.idPedidoCompraForn), '<null>')"
                             " From PedidoCompra A, PedidoCompraForn B Where A.idPedidoCompra = B.idPedidoCompra"
                             " And A.idPedidoCompra = %1")
                         .arg(pedido));
    }
    // Chooses the supplier and the product by their search boxes, as the user types them.
    static void escolhe(FrmCompraForn &f, const QString &fornecedor, const QString &produto)
    {
        if (!fornecedor.isEmpty()) {
            // A chosen name empties the box at the first change, as typing over it does.
            f.txtProcura1->setText(QString());
            f.txtProcura1->setText(fornecedor);
            f.cmdBusca1_Click();
        }
        if (produto.isEmpty())
            return;
        f.txtProcura4->setText(produto);
        f.cmdBusca4_Click();
    }
    // Types quantity and unit value, leaving each box as the user does.
    static void digitaLinha(FrmCompraForn &f, const QString &qtde, const QString &valor)
    {
        f.txtQtde->SetFocus();
        f.txtQtde->setText(qtde);
        f.txtValorUnitario->SetFocus();
        f.txtValorUnitario->setText(valor);
        f.txtQtde->SetFocus();
        f.txtValorUnitario->SetFocus();
    }
    static QString celula(FrmCompraForn &f, int col, int row)
    {
        f.GridCompra->setCol(col);
        f.GridCompra->setRow(row);
        return f.GridCompra->Text();
    }
};
