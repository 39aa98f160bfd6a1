// The ranges of the stock's numbers, typed as the user types them: an exit
// note's quantity, an entry note's quantity, cost and rates, a purchase
// order's line. What a column does not take is refused in words naming the
// box and its range, and nothing is written: no line, no stock moved, no
// price posted. The engine keeps the same ranges for what the program did
// not write, and a shop's old rows stay writable.
#include "CenarioCompra.h"

#include "database/DomainChecks.h"
#include "main/stock/FrmMovimentaEstoque.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"


#include <map>

namespace {

const QString kQtde =
    "Quantidade inválida: a Quantidade deve ser um número maior que 0 e até 999.999.999,999. Nada foi gravado.";
const QString kCusto =
    "Preço Compra inválido: o Preço Compra deve ser um número de 0,00 até 9.999.999,99. Nada foi gravado.";
const QString kICMS = "Aliq. ICMS inválida: a Aliq. ICMS deve ser um número de 0,00 até 100,00. Nada foi gravado.";
const QString kIPI = "Alíq. IPI inválida: a Alíq. IPI deve ser um número de 0,00 até 100,00. Nada foi gravado.";
// A key past a box's length: refused in words, never dropped unsaid.
const QString kDemais = QStringLiteral("Numero de caracteres digitado excede o permitido!") + QChar('|');
const QString kValor =
    "Valor Unitário inválido: o Valor Unitário deve ser um número de 0,00 até 9.999.999,99. Nada foi gravado.";

// A case: what is typed (or pasted, when colado), the box it then shows,
// and either the refusal or the value stored.
struct Caso {
    const char *digitado;
    bool colado;
    const char *mostrado;
    QString recusa;
    const char *guardado;
};

class FaixasEstoque : public CenarioCompra {
protected:
    void SetUp() override
    {
        CenarioCompra::SetUp();
        boxes.acknowledgeOkBoxes();
        executa("Insert Into MotivoSaida (CodMotivo, Motivo) Values (1, 'QUEBRA')");
        executa("Insert Into Vendedor (idVendedor, Vendedor) Values (7, 'JOAO')");
        executa("Update ProdutoEstoque Set Custobruto = 10, MargemVendaPorc = 50, PorcAtacado = 20, UnidEmbalagem = 1");
    }
    void TearDown() override
    {
        for (forms::Form *f : {static_cast<forms::Form *>(&forms::Default<FrmMovimentaEstoque>()),
                               static_cast<forms::Form *>(&forms::Default<FrmMovimentaEstoqueEntra>()),
                               static_cast<forms::Form *>(&forms::Default<FrmCompraForn>())})
            if (f->isLoaded())
                f->Unload();
        CenarioCompra::TearDown();
    }
    // Typed key by key and left with Tab, or pasted over the box.
    static void poe(forms::TextBox *caixa, const Caso &k)
    {
        if (k.colado) {
            caixa->SetFocus();
            caixa->setText(QString::fromUtf8(k.digitado));
            return;
        }
        caixa->SetFocus();
        caixa->setText(QString());
        digitaESai(caixa, QString::fromUtf8(k.digitado));
    }
    QStringList caixasDesde(qsizetype antes) const { return boxes.texts().mid(antes); }
    // The tables whose checks the ranges of the stock notes and the purchase orders are part of.
    static QStringList tabelasDasFaixas()
    {
        return {"ESTOQUEMOVDETALHE", "ESTOQUEMOV", "PEDIDOCOMPRAITEM", "PEDIDOCOMPRA", "PEDIDOCOMPRAFORN"};
    }
    // As a database before the engine held the ranges: those checks dropped.
    static void semAsFaixas()
    {
        for (const QString &t : tabelasDasFaixas())
            executa("Drop Trigger " + database::domainTriggerName(t));
    }
    // The update makes them again.
    static void refazAsFaixas()
    {
        gConexao.BeginTrans();
        const QStringList feito = database::reconcileDomainChecks(gConexao);
        gConexao.CommitTrans();
        EXPECT_EQ(feito.size(), tabelasDasFaixas().size()) << feito.join('\n').toStdString();
    }
    static QString estoque(int item)
    {
        return texto(QString("Select EstoqueAtual || '' From ProdutoEstoque Where idItemProduto = %1").arg(item));
    }
    static FrmMovimentaEstoqueEntra &entrada()
    {
        FrmMovimentaEstoqueEntra &f = abre<FrmMovimentaEstoqueEntra>("N");
        f.txtProcura1->setText("ALFA DISTRIBUIDORA");
        f.cmdBusca1_Click();
        f.txtProcura2->setText("JOAO");
        f.cmdBusca2_Click();
        f.Aba->setTab(1);
        return f;
    }
    // A line of FEIJAO (a unit by weight): quantity 2, cost 8, ICMS 18, IPI 5, one box typed as the case says.
    void linhaDeEntrada(FrmMovimentaEstoqueEntra &f, forms::TextBox *caixa, const Caso &k)
    {
        f.txtProcura->setText(QString());
        f.txtProcura->setText("7891000100028");
        f.cmdBusca_Click();
        const std::pair<forms::TextBox *, const char *> padrao[] = {{f.txtQtde.get(), "2"},
                                                                    {f.txtCustoBruto.get(), "8"},
                                                                    {f.txtAliqICMS.get(), "18"},
                                                                    {f.txtAliqIPI.get(), "5"}};
        for (const auto &[c, v] : padrao) {
            if (c == caixa)
                poe(c, k);
            else
                digitaESai(c, QString::fromUtf8(v));
        }
        EXPECT_EQ(caixa->Text(), QString::fromUtf8(k.mostrado)) << "the box keeps every digit typed";
        forms::click(f.cmdSalvar);
        forms::processPosted();
    }
};

// Saída de Material, motive QUEBRA: the quantity typed, stock 10 before.
TEST_F(FaixasEstoque, AnExitNoteMovesStockOnlyByAQuantityAboveZeroUpToItsMost)
{
    const Caso casos[] = {
        {"-5", false, "-5", kQtde, nullptr},
        {"0", false, "0", kQtde, nullptr},
        {"-", false, "-", kQtde, nullptr},
        {"abc", true, "abc", kQtde, nullptr},
        {"1,0,5", true, "1,0,5", kQtde, nullptr},
        {"1000000000", false, "1000000000", kQtde, nullptr},
        {"99999999999999", false, "99999999999999", kQtde, nullptr},
        // The box keeps the thousandths its column keeps: what is typed
        // past them is not taken, what is pasted is taken as the box shows it.
        {"0,0005", false, "0,000", kQtde, nullptr},
        {"0,0005", true, "0,0005", QString(), "0.001"},
        {"2,5", false, "2,500", QString(), "2.500"},
        {"999999999,999", false, "999999999,999", QString(), "999999999.999"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.digitado);
        executa("Update ProdutoEstoque Set EstoqueAtual = 10 Where idItemProduto = 2");
        executa("Delete From EstoqueMovDetalhe");
        executa("Delete From EstoqueMov");
        forms::Default<FrmMovimentaEstoque>().TipoMovimento = "S";
        FrmMovimentaEstoque &f = abre<FrmMovimentaEstoque>("N");
        f.txtProcura1->setText("QUEBRA");
        f.cmdBusca1_Click();
        f.txtProcura2->setText("JOAO");
        f.cmdBusca2_Click();
        f.txtProcura->setText("7891000100028");
        f.cmdBusca_Click();
        const qsizetype antes = boxes.texts().size();
        poe(f.txtQtde, k);
        EXPECT_EQ(f.txtQtde->Text(), QString::fromUtf8(k.mostrado));
        forms::click(f.cmdSalvar);
        forms::processPosted();
        if (!k.recusa.isEmpty()) {
            EXPECT_EQ(caixasDesde(antes), k.recusa.split('|'));
            EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 0);
            EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), 0);
            EXPECT_EQ(estoque(2), "10.0000");
            EXPECT_EQ(focado(), "txtQtde");
        } else {
            EXPECT_EQ(caixasDesde(antes), QStringList());
            EXPECT_EQ(texto("Select Qtde || '' From EstoqueMovDetalhe"), QString::fromUtf8(k.guardado));
            EXPECT_EQ(texto("Select (10 - EstoqueAtual) || '' From ProdutoEstoque Where idItemProduto = 2"),
                      QString::fromUtf8(k.guardado) + "0");
        }
        f.Unload();
    }
}

// An entry note's line, each box in turn: refused, nothing stored and
// nothing posted; accepted, stored as the box shows it and posted from it.
TEST_F(FaixasEstoque, AnEntryNoteStoresAndPostsOnlyWhatItsColumnsTake)
{
    struct CasoCaixa {
        const char *caixa;
        Caso caso;
        const char *custoItem; // the item's cost once posted (with its taxes)
    };
    const CasoCaixa casos[] = {
        {"txtCustoBruto", {"-5,00", false, "-5,00", kCusto, nullptr}, nullptr},
        {"txtCustoBruto", {"-", false, "-", kCusto, nullptr}, nullptr},
        {"txtCustoBruto", {"abc", true, "abc", kCusto, nullptr}, nullptr},
        {"txtCustoBruto", {"10000000", false, "10.000.000", kCusto, nullptr}, nullptr},
        // The box takes no key past its length, and says so: the number it shows is past the most.
        {"txtCustoBruto", {"99999999999999", false, "9.999.999.999.999", kDemais + kCusto, nullptr}, nullptr},
        {"txtCustoBruto", {"0", false, "0,00", QString(), "0.00"}, "0.000"},
        {"txtCustoBruto", {"0,005", false, "0,00", QString(), "0.00"}, "0.000"},
        {"txtCustoBruto", {"0,005", true, "0,01", QString(), "0.01"}, "0.012"},
        {"txtCustoBruto", {"9999999,99", false, "9.999.999,99", QString(), "9999999.99"}, nullptr},
        {"txtAliqICMS", {"-18", false, "-18", kICMS, nullptr}, nullptr},
        {"txtAliqICMS", {"150", false, "150", kICMS, nullptr}, nullptr},
        {"txtAliqICMS", {"100,01", false, "100,01", kICMS, nullptr}, nullptr},
        {"txtAliqICMS", {"0", false, "0", QString(), "0.00"}, "8.400"},
        {"txtAliqICMS", {"0,005", false, "0,00", QString(), "0.00"}, "8.400"},
        {"txtAliqICMS", {"0,005", true, "0,005", QString(), "0.01"}, "8.401"},
        {"txtAliqICMS", {"100", false, "100", QString(), "100.00"}, "16.400"},
        {"txtAliqIPI", {"-5", false, "-5", kIPI, nullptr}, nullptr},
        {"txtAliqIPI", {"x", true, "x", kIPI, nullptr}, nullptr},
        {"txtQtde", {"0", false, "0", kQtde, nullptr}, nullptr},
        {"txtQtde", {"-5", false, "-5", kQtde, nullptr}, nullptr},
        {"txtQtde", {"-", false, "-", kQtde, nullptr}, nullptr},
        {"txtQtde", {"1000000000", false, "1000000000", kQtde, nullptr}, nullptr},
        {"txtQtde", {"0,0005", false, "0", kQtde, nullptr}, nullptr},
        {"txtQtde", {"0,001", false, "0,001", QString(), "0.001"}, nullptr},
    };
    const std::map<QString, QString> colunas = {{"txtCustoBruto", "CustoBruto"},
                                                {"txtAliqICMS", "AliqICMS"},
                                                {"txtAliqIPI", "IPIPorcentagem"},
                                                {"txtQtde", "Qtde"}};
    for (const CasoCaixa &c : casos) {
        SCOPED_TRACE(std::string(c.caixa) + " " + c.caso.digitado);
        executa("Update ProdutoEstoque Set EstoqueAtual = 10, VendaAtual = 7.25 Where idItemProduto = 2");
        FrmMovimentaEstoqueEntra &f = entrada();
        const qsizetype antes = boxes.texts().size();
        forms::TextBox *caixa = CenarioCadastro::caixa(f, c.caixa);
        linhaDeEntrada(f, caixa, c.caso);
        if (!c.caso.recusa.isEmpty()) {
            EXPECT_EQ(caixasDesde(antes), c.caso.recusa.split('|'));
            EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 0);
            EXPECT_EQ(focado(), QString::fromUtf8(c.caixa));
            f.Unload();
            EXPECT_EQ(estoque(2), "10.0000");
            continue;
        }
        EXPECT_EQ(caixasDesde(antes), QStringList());
        EXPECT_EQ(texto("Select " + colunas.at(c.caixa) + " || '' From EstoqueMovDetalhe"),
                  QString::fromUtf8(c.caso.guardado));
        // The subtotal is the stored cost times the stored quantity, to the cent.
        EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe Where PrecoCompraTot = Cast(Qtde * CustoBruto As"
                        " Numeric(15,2))"),
                  1);
        if (c.custoItem) {
            boxes.answer(forms::vbYes, "atualizar o estoque");
            f.cmdAtualizarEstoque_Click();
            EXPECT_EQ(texto("Select Custobruto || '' From ProdutoEstoque Where idItemProduto = 2"),
                      QString::fromUtf8(c.custoItem));
            EXPECT_EQ(estoque(2), "12.0000");
        }
        if (f.isLoaded())
            f.Unload();
        executa("Delete From EstoqueMovDetalhe");
        executa("Delete From EstoqueMov");
    }
}

// The entry note's document total, typed on the header tab.
TEST_F(FaixasEstoque, AnEntryNotesTotalKeepsItsColumnsRange)
{
    const QString total = "Total da Compra inválido: o Total da Compra deve ser um número de 0,00 até"
                          " 9.999.999.999,99. Nada foi gravado.";
    const Caso casos[] = {
        {"-5", false, "-5", total, nullptr},
        {"-", false, "-", total, nullptr},
        {"abc", true, "abc", total, nullptr},
        {"99999999999", false, "99.999.999.999", total, nullptr},
        {"0", false, "0", QString(), "0.00"},
        {"9999999999,99", false, "9.999.999.999,99", QString(), "9999999999.99"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.digitado);
        FrmMovimentaEstoqueEntra &f = entrada();
        f.Aba->setTab(0);
        const qsizetype antes = boxes.texts().size();
        poe(f.txtTotalMovimento, k);
        EXPECT_EQ(f.txtTotalMovimento->Text(), QString::fromUtf8(k.mostrado));
        forms::click(f.cmdSalvar);
        forms::processPosted();
        if (!k.recusa.isEmpty()) {
            EXPECT_EQ(caixasDesde(antes), QStringList{k.recusa});
            EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), 0);
        } else {
            EXPECT_EQ(caixasDesde(antes), QStringList());
            EXPECT_EQ(texto("Select TotalMovimento || '' From EstoqueMov"), QString::fromUtf8(k.guardado));
        }
        f.Unload();
        executa("Delete From EstoqueMov");
    }
}

// A purchase order's line: the quantity above zero, the unit value in its range.
TEST_F(FaixasEstoque, APurchaseOrderLineKeepsItsQuantityAndValueInRange)
{
    struct CasoPedido {
        const char *qtde, *valor;
        QString recusa;
        const char *guardado; // "qtde/valor/subtotal"
    };
    const CasoPedido casos[] = {
        {"0", "2,50", kQtde, nullptr},
        {"-1", "2,50", kQtde, nullptr},
        {"-", "2,50", kQtde, nullptr},
        {"1000000000", "2,50", kQtde, nullptr},
        {"3", "-2,50", kValor, nullptr},
        {"3", "10000000", kValor, nullptr},
        {"3", "99999999999999", kDemais + kValor, nullptr},
        {"3", "0", "Falta Preencher o Valor Unitário", nullptr},
        {"0,0005", "2,50", kQtde, nullptr},
        {"0,001", "2,50", QString(), "0.001/2.50/0.00"},
        // The box takes the cents its column keeps; the subtotal is the stored value times the quantity.
        {"3", "10,005", QString(), "3.000/10.00/30.00"},
        {"3", "10,01", QString(), "3.000/10.01/30.03"},
        {"0,333", "10,01", QString(), "0.333/10.01/3.33"},
        {"3", "9999999,99", QString(), "3.000/9999999.99/29999999.97"},
    };
    for (const CasoPedido &k : casos) {
        SCOPED_TRACE(std::string(k.qtde) + " x " + k.valor);
        FrmCompraForn &f = abrePedido("N");
        escolhe(f, "ALFA DIST", "7891000100028");
        const qsizetype antes = boxes.texts().size();
        f.txtQtde->setText(QString());
        digitaESai(f.txtQtde, QString::fromUtf8(k.qtde));
        f.txtValorUnitario->setText(QString());
        digitaESai(f.txtValorUnitario, QString::fromUtf8(k.valor));
        forms::click(f.cmdSalvar);
        forms::processPosted();
        if (!k.recusa.isEmpty()) {
            EXPECT_EQ(caixasDesde(antes), k.recusa.split('|'));
            EXPECT_EQ(conta("Select Count(*) From PedidoCompraItem"), 0);
        } else {
            EXPECT_EQ(caixasDesde(antes), QStringList());
            EXPECT_EQ(texto("Select Qtde || '/' || ValorUnitario || '/' || SubTotal From PedidoCompraItem"),
                      QString::fromUtf8(k.guardado));
        }
        f.Unload();
        executa("Delete From PedidoCompraItem");
        executa("Delete From PedidoCompraForn");
        executa("Delete From PedidoCompra");
    }
}

// Rows stored before the ranges were kept (here: the engine's net taken
// away) reach the writers that take them: an order's line of quantity 0
// imported into an entry note, a note's line of -5 posted to stock. Each is
// refused in the words of its box, and nothing of the import or the posting
// is stored.
TEST_F(FaixasEstoque, WhatWasStoredOutsideItsRangeIsRefusedByTheWriterThatTakesIt)
{
    semAsFaixas();
    pedido(10, 1, "N", QDate(2024, 6, 1), {{1, "4", "2.50", "10.00"}, {2, "0", "7.00", "0.00"}});
    FrmMovimentaEstoqueEntra &f = entrada();
    qsizetype antes = boxes.texts().size();
    f.txtidCompra->setText("10");
    EXPECT_EQ(caixasDesde(antes), QStringList{kQtde});
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 0);
    EXPECT_EQ(texto("Select AtualizaEstoque From PedidoCompraForn Where idPedidoCompraForn = 10"), "N");
    f.Unload();

    executa("Insert Into EstoqueMov (idMovimento, Tipo, TIPONOTA, BaixaMovimento, idFornecedor) Values (5, 'E', 'N',"
            " 'N', 1)");
    executa("Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde, CustoBruto, AliqICMS,"
            " IPIPorcentagem) Values (50, 5, 1, 3, 8, 18, 0)");
    executa("Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde, CustoBruto, AliqICMS,"
            " IPIPorcentagem) Values (51, 5, 2, -5, 8, 18, 0)");
    executa("Update ProdutoEstoque Set EstoqueAtual = 10");
    FrmMovimentaEstoqueEntra &nota = abre<FrmMovimentaEstoqueEntra>("E", "5");
    nota.Aba->setTab(1);
    antes = boxes.texts().size();
    boxes.answer(forms::vbYes, "atualizar o estoque");
    nota.cmdAtualizarEstoque_Click();
    EXPECT_EQ(caixasDesde(antes).mid(1), QStringList{kQtde});
    EXPECT_TRUE(nota.isLoaded());
    EXPECT_EQ(texto("Select BaixaMovimento From EstoqueMov Where idMovimento = 5"), "N");
    EXPECT_EQ(texto("Select List(EstoqueAtual || '/' || Coalesce(Custobruto, 0), ' ') From ProdutoEstoque"
                    " Where idItemProduto In (1, 2)"),
              "10.0000/10.000 10.0000/10.000");
}

// An inventory note (written by the shop's count) adjusts the stock either
// way: its line may be below zero, never 0, through the window and the
// engine alike; the posting takes it.
TEST_F(FaixasEstoque, AnInventoryNotesLineAdjustsTheCountEitherWay)
{
    executa("Insert Into EstoqueMov (idMovimento, Tipo, TIPONOTA, BaixaMovimento, idFornecedor) Values (5, 'E', 'I',"
            " 'N', 1)");
    executa("Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde, CustoBruto, AliqICMS,"
            " IPIPorcentagem) Values (50, 5, 1, -3, 8, 0, 0)");
    executa("Update ProdutoEstoque Set EstoqueAtual = 10");
    FrmMovimentaEstoqueEntra &f = abre<FrmMovimentaEstoqueEntra>("E", "5");
    f.Aba->setTab(1);
    const Caso ajuste0 = {"0", false, "0", QString(), nullptr};
    const Caso ajuste = {"-2,5", false, "-2,5", QString(), nullptr};
    qsizetype antes = boxes.texts().size();
    linhaDeEntrada(f, f.txtQtde, ajuste0);
    EXPECT_EQ(caixasDesde(antes), QStringList{"Quantidade inválida: a Quantidade deve ser um número diferente de 0, de"
                                              " -999.999.999,999 até 999.999.999,999. Nada foi gravado."});
    antes = boxes.texts().size();
    linhaDeEntrada(f, f.txtQtde, ajuste);
    EXPECT_EQ(caixasDesde(antes), QStringList());
    EXPECT_EQ(texto("Select List(Qtde, ' ') From (Select Qtde From EstoqueMovDetalhe Order By 1)"), "-3.000 -2.500");
    boxes.answer(forms::vbYes, "atualizar o estoque");
    f.cmdAtualizarEstoque_Click();
    EXPECT_EQ(estoque(1), "7.0000");
    EXPECT_EQ(estoque(2), "7.5000");
    bool recusou = false;
    try {
        gConexao.Execute("Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde) Values"
                         " (52, 5, 2, 0)");
    } catch (const data::DbError &) {
        recusou = true;
    }
    EXPECT_FALSE(recusou) << "the engine leaves an inventory note's lines to its writers";
}

// The engine's net: what no writer of the program stores is refused by the
// engine too; a shop's rows stored before the ranges keep what they hold,
// the step that adds them runs over them, and they can still be written.
TEST_F(FaixasEstoque, TheEngineKeepsTheRangesAndAShopsOldRowsStayWritable)
{
    // As a database before the step: its constraints dropped, bad rows stored.
    semAsFaixas();
    executa("Insert Into EstoqueMov (idMovimento, Tipo, BaixaMovimento) Values (1, 'S', 'N')");
    executa("Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde, CustoBruto)"
            " Values (1, 1, 2, -5, 3)");
    executa("Insert Into PedidoCompraItem (IdItemPedidoItem, idItemProduto, Qtde, ValorUnitario, SubTotal)"
            " Values (1, 2, 0, -2, 0)");
    // The step runs over them.
    refazAsFaixas();
    // Old rows stay writable in their other columns: a line's date, an order line's item.
    executa("Update EstoqueMovDetalhe Set Validade = '2025-01-01' Where idMovimentoItem = 1");
    executa("Update PedidoCompraItem Set idItemProduto = 1 Where IdItemPedidoItem = 1");
    // A new value outside its range is refused by the engine, whatever writes it.
    const char *const recusados[] = {
        "Update EstoqueMovDetalhe Set CustoBruto = -1 Where idMovimentoItem = 1",
        "Update EstoqueMovDetalhe Set IPIPorcentagem = 101 Where idMovimentoItem = 1",
        "Update EstoqueMovDetalhe Set Qtde = 0 Where idMovimentoItem = 1",
        "Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde) Values (2, 1, 2, -5)",
        "Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde, AliqICMS)"
        " Values (3, 1, 2, 1, -18)",
        "Insert Into PedidoCompraItem (IdItemPedidoItem, idItemProduto, Qtde) Values (2, 2, 0)",
        "Update PedidoCompraItem Set ValorUnitario = -3 Where IdItemPedidoItem = 1",
    };
    for (const char *sql : recusados) {
        SCOPED_TRACE(sql);
        bool recusou = false;
        try {
            gConexao.Execute(QString::fromUtf8(sql));
        } catch (const data::DbError &e) {
            recusou = QString::fromUtf8(e.what()).contains(database::kDomainException);
        }
        EXPECT_TRUE(recusou);
    }
    EXPECT_EQ(texto("Select Qtde || '/' || Validade From EstoqueMovDetalhe"), "-5.000/2025-01-01");
    EXPECT_EQ(texto("Select Qtde || '/' || idItemProduto From PedidoCompraItem"), "0.000/1");
}

} // namespace
