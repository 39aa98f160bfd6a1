// Halves, thirds, "with" and "without" lines through the detail frame: the
// three price rules, the half mark, the grid's description, a detail changed
// and deleted, and the order's total equal to its lines after each.
#include "common/Globals.h"
#include "database/testing/EarlierUpdater.h"
#include "main/access/FrmUsuario.h"
#include "main/admin/FrmParametros.h"
#include "main/cash/FrmRelFechamentoDia.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/terminal/GravacaoLinha.h"
#include "main/terminal/tests/Pagamento.h"
#include "main/terminal/tests/Parte3.h"
#include "main/terminal/tests/Retrato.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

using platform::data::Recordset;

namespace {

class Meias : public parte3::Tela {
protected:
    // A pizza in halves: the main line opens the frame.
    FrmVendaTerminal &pizza(const std::function<void(FrmVendaTerminal &)> &modo = {})
    {
        FrmVendaTerminal &tela = abreVenda(modo);
        vende(tela, "999", "1");
        EXPECT_TRUE(tela.fraDetalhe->Visible());
        EXPECT_EQ(tela.cmdGosto->Caption(), tela.CaptionFechar);
        return tela;
    }
    static QString foco()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("nothing");
    }
    static QString preparos(FrmVendaTerminal &t)
    {
        QStringList l;
        for (int i = 0; i < t.cboPreparo->ListCount(); ++i)
            l << t.cboPreparo->List(i);
        return l.join(',') + " [" + t.cboPreparo->Text() + "]";
    }
    static void tecla(Qt::Key k)
    {
        forms::press(k);
        forms::processPosted();
    }
    static void digita(const QString &texto)
    {
        forms::type(texto);
        forms::processPosted();
    }
    // The pizza started as the cashier does it: typed (999, Enter, the
    // quantity, Enter) or through "Abrir Meia" (the quantity typed over its 1).
    static void comecaPizza(FrmVendaTerminal &t, bool botao, const QString &quantidade)
    {
        forms::activate(&t);
        if (botao) {
            forms::click(t.cmdGosto);
            forms::processPosted();
            // The kinds of the half-and-half item, its halves first and chosen.
            EXPECT_EQ(preparos(t), "Meio,Terco,Com,Sem [Meio]");
        } else {
            t.txtProcura4->SetFocus();
            digita("999");
            tecla(Qt::Key_Return);
        }
        // The quantity's 1 waits selected: what the cashier types replaces it.
        EXPECT_EQ(foco(), "txtQuantidade");
        EXPECT_EQ(t.txtQuantidade->Text(), "1");
        EXPECT_EQ(t.txtQuantidade->SelText(), "1");
        digita(quantidade);
        tecla(Qt::Key_Return);
    }
    // A flavour by its code, Enter, and Enter on the preparation kind.
    static void sabor(const QString &codigo)
    {
        digita(codigo);
        tecla(Qt::Key_Return);
        EXPECT_EQ(foco(), "cboPreparo") << codigo.toStdString();
        tecla(Qt::Key_Return);
        EXPECT_EQ(foco(), "txtProcura8") << codigo.toStdString();
    }
    static QString linhaPrincipal(const char *coluna)
    {
        return Recordset(gConexao, QString("Select %1 From ComandaMovimentoDia Where idLink Is Null").arg(coluna))
            .value(0)
            .text();
    }
};

// A database as a shop sets it up: its flavours in its own group 1, and the
// half-and-half item only as the parameter screen makes it.
class MeiasDoParametro : public Meias {
protected:
    void SetUp() override
    {
        Meias::SetUp();
        executa("Delete From ProdutoEstoque Where idItemProduto = 999");
        executa("Delete From Produto Where idProduto = 999");
    }
    // Switches 1 and 3 ticked and saved through the screen's own button; the
    // shop's group 1 renamed when asked.
    void ligaPizzaria()
    {
        auto &p = forms::Default<FrmParametros>();
        forms::showActive(p);
        for (int codigo : {1, 3}) {
            int linha = 1;
            for (; linha <= p.GrdPara->MaxRows(); ++linha)
                if (celula(p.GrdPara, 1, linha) == QString::number(codigo))
                    break;
            ASSERT_LE(linha, p.GrdPara->MaxRows()) << "switch " << codigo << " is not on the screen";
            p.GrdPara->setCol(2);
            p.GrdPara->setRow(linha);
            p.GrdPara->setText("1");
        }
        boxes.answer(forms::vbYes, "Você deseja Salvar ");
        boxes.answer(forms::vbYes, "Grupo 1 \"PIZZAS\" passa a ser \"PIZZA\"");
        forms::click(p.cmdSalvar);
        p.Unload();
    }
};

} // namespace

TEST_F(Meias, TwoHalvesUnderTheAverageRuleWithTheirQuantitiesMarkAndGrid)
{
    parametro(1, "S");
    parametro(3, "S");
    FrmVendaTerminal &tela = pizza();
    detalhe(tela, "1101", "Meio");
    EXPECT_EQ(linhaPrincipal("Meia"), "S");
    detalhe(tela, "1201", "Meio");

    Recordset meias(gConexao, "Select Quantidade, ValorUnitario, SubTotal, CustoBruto, CustoBrutoTotal, Normal, idTipo "
                              "From ComandaMovimentoDia Where idLink Is Not Null Order By idItemComanda");
    ASSERT_EQ(meias.RecordCount(), 2);
    for (; !meias.EOF_(); meias.MoveNext()) {
        EXPECT_EQ(meias("Quantidade").toDouble(), 0.5);
        EXPECT_EQ(meias("Normal").text(), "M");
        EXPECT_EQ(meias("idTipo").toLong(), 1);
        EXPECT_DOUBLE_EQ(meias("CustoBrutoTotal").toDouble(), meias("CustoBruto").toDouble() * 0.5);
    }
    EXPECT_EQ(linhaPrincipal("ValorUnitario").toDouble(), 35.0);
    // It costs what its flavours cost, half each: 12,00 and 16,00.
    EXPECT_EQ(linhaPrincipal("CustoBruto").toDouble(), 14.0);
    EXPECT_EQ(total(), 35.0);
    EXPECT_EQ(tela.lblTotal->Caption(), "35,00");
    EXPECT_EQ(tela.lblValorVenda->Text(), "35,00");
    // The detail grid's rows.
    EXPECT_EQ(celula(tela.GridGosto, 2, 1), "1101");
    EXPECT_EQ(celula(tela.GridGosto, 3, 1), "Meio");
    EXPECT_EQ(celula(tela.GridGosto, 4, 2), "MUSSARELA");
    EXPECT_EQ(celula(tela.GridGosto, 5, 2), "40,00");
    EXPECT_EQ(celula(tela.GridGosto, 9, 2), "12");

    // Closing the frame reloads the sale grid: green, with the halves named.
    tela.cmdGosto_Click();
    EXPECT_FALSE(tela.fraDetalhe->Visible());
    EXPECT_EQ(celula(tela.GridVenda, 4, 1), "PIZZA MEIO: CALABRESA e MUSSARELA");
    EXPECT_EQ(celula(tela.GridVenda, 6, 1), "35,00");
    EXPECT_EQ(tela.GridVenda->BackColor(), 0x00FF00);
}

TEST_F(Meias, ThePriceRulesAsATableOfCases)
{
    struct Linha {
        int tipo;          // 1 half, 2 with, 3 without, 4 third
        double preco;
        double custo;
    };
    struct Caso {
        const char *nome;
        const char *maior;     // MeiaPelaMaior
        const char *servico;   // ModoAtendimento
        std::vector<Linha> linhas;
        double preco;
        double custo;
    };
    const std::vector<Caso> casos = {
        {"dearest", "S", "N", {{1, 30, 10}, {1, 40, 20}}, 40, 15},
        {"dearest ignores a with", "S", "N", {{1, 30, 10}, {1, 40, 20}, {2, 5, 1}}, 40, 15},
        {"average", "N", "N", {{1, 30, 10}, {1, 40, 20}}, 35, 15},
        {"average plus a with", "N", "N", {{1, 30, 10}, {1, 40, 20}, {2, 5, 1}}, 40, 15},
        {"thirds cost a third each", "N", "N", {{4, 10, 3}, {4, 12, 6}, {4, 14, 9}}, 36, 6},
        {"three halves", "N", "N", {{1, 30, 0}, {1, 40, 0}, {1, 20, 0}}, 30, 0},
        {"only thirds", "N", "N", {{4, 10, 0}, {4, 12, 0}, {4, 14, 0}}, 36, 0},
        {"service sum", "N", "S", {{1, 30, 0}, {1, 45, 0}, {2, 9, 0}}, 75, 0},
        {"no details", "N", "N", {}, 0, 0},
    };
    FrmVendaTerminal &tela = abreVenda();
    for (const Caso &c : casos) {
        executa("Delete From ComandaMovimentoDia");
        executa("Insert Into ComandaMovimentoDia (idComanda, idItemProduto, idSequencia, Quantidade, ValorUnitario, "
                "SubTotal, Normal, Meia, CustoBruto, CustoBrutoTotal) Values (1, 999, 1, 2, 0, 0, 'N', 'S', 7, 14)");
        const QString chave = Recordset(gConexao, "Select Max(idItemComanda) From ComandaMovimentoDia").value(0).text();
        for (const Linha &l : c.linhas)
            executa(QString("Insert Into ComandaMovimentoDia (idComanda, idItemProduto, idSequencia, Quantidade, "
                            "ValorUnitario, SubTotal, idLink, idTipo, Normal, CustoBruto) Values (1, 11, 1, 1, %1, "
                            "%1, %2, %3, '%4', %5)")
                        .arg(l.preco)
                        .arg(chave)
                        .arg(l.tipo)
                        .arg(l.tipo == 1 ? "M" : l.tipo == 4 ? "T" : "I")
                        .arg(l.custo));
        tela.MeiaPelaMaior = c.maior;
        tela.ModoAtendimento = c.servico;
        tela.txtidItemComanda->setText(chave);
        tela.txtQuantidade->setText("2");
        EXPECT_EQ(tela.CalculaMeioMeio(), c.preco) << c.nome;
        Recordset rs(gConexao, "Select ValorUnitario, SubTotal, CustoBruto, CustoBrutoTotal From ComandaMovimentoDia "
                               "Where idItemComanda = " + chave);
        EXPECT_EQ(rs("ValorUnitario").toDouble(), c.preco) << c.nome;
        EXPECT_EQ(rs("SubTotal").toDouble(), 2 * c.preco) << c.nome;
        EXPECT_EQ(rs("CustoBruto").toDouble(), c.custo) << c.nome;
        EXPECT_EQ(rs("CustoBrutoTotal").toDouble(), 2 * c.custo) << c.nome;
    }
}

TEST_F(Meias, PricedAndUnpricedWithAndWithoutAndTheMarkOfTheFirstLine)
{
    parametro(1, "S");
    parametro(3, "S");
    parametro(7, "S");   // "with" is charged
    FrmVendaTerminal &tela = pizza();
    tela.CobraSem = "N";
    // A first "with" line marks the main line 'C' and raises its price.
    detalhe(tela, "1401", "Com");
    EXPECT_EQ(linhaPrincipal("Meia"), "C");
    EXPECT_EQ(linhaPrincipal("ValorUnitario").toDouble(), 5.0);
    // An unpriced "without" is stored at 0 and leaves the price.
    detalhe(tela, "1501", "Sem");
    EXPECT_EQ(numero("Select ValorUnitario From ComandaMovimentoDia Where idTipo = 3"), 0.0);
    EXPECT_EQ(linhaPrincipal("ValorUnitario").toDouble(), 5.0);
    EXPECT_EQ(total(), somaLinhas());
    // Charged "without" lowers it.
    tela.CobraSem = "S";
    detalhe(tela, "1501", "Sem");
    EXPECT_EQ(linhaPrincipal("ValorUnitario").toDouble(), 2.0);
    EXPECT_EQ(total(), 2.0);
    EXPECT_EQ(tela.lblTotal->Caption(), "2,00");
    // Reopening the frame derives the mark again from the first line.
    tela.cmdGosto_Click();
    executa("Update ComandaMovimentoDia Set Meia = 'N' Where idLink Is Null");
    tela.SelecionaLinhaVenda(4, 1);
    tela.cmdGosto_Click();
    EXPECT_EQ(linhaPrincipal("Meia"), "C");
    EXPECT_EQ(celula(tela.GridGosto, 3, 1), "Com");
}

TEST_F(Meias, ADetailChangedAndDeletedKeepsTheTotalEqualToTheLines)
{
    parametro(1, "S");
    parametro(3, "S");
    FrmVendaTerminal &tela = pizza();
    detalhe(tela, "1101", "Meio");
    detalhe(tela, "1201", "Meio");
    // The second half's price goes from 40 to 50: the average follows.
    tela.GridGosto->SetFocus();
    tela.SelecionaLinhaSabor(1, 2);
    EXPECT_EQ(tela.EstadoSabor, "A");
    EXPECT_EQ(tela.SaborSelecionado, "S");
    EXPECT_FALSE(tela.txtProcura8->Enabled());
    EXPECT_EQ(tela.txtCodigo9->Text(), "1");
    tela.txtValor8->setText("50");
    tela.txtValor8_LostFocus();
    EXPECT_EQ(numero("Select ValorUnitario From ComandaMovimentoDia Where idLink Is Not Null And idItemProduto = 12"),
              50.0);
    EXPECT_EQ(numero("Select Quantidade From ComandaMovimentoDia Where idItemProduto = 12"), 0.5);
    EXPECT_EQ(linhaPrincipal("ValorUnitario").toDouble(), 40.0);
    EXPECT_EQ(total(), 40.0);
    EXPECT_EQ(tela.lblTotal->Caption(), "40,00");
    EXPECT_EQ(tela.txtDebito->Text(), "40,00");
    EXPECT_EQ(celula(tela.GridGosto, 5, 2), "50,00");

    // Delete on the selected row takes it out and reprices by the rest.
    tela.GridGosto->SetFocus();
    tela.SelecionaLinhaSabor(1, 1);
    tela.ExcluiSabor();
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia Where idLink Is Not Null"), 1.0);
    EXPECT_EQ(linhaPrincipal("ValorUnitario").toDouble(), 50.0);
    EXPECT_EQ(total(), 50.0);
    EXPECT_EQ(tela.lblTotal->Caption(), "50,00");
    EXPECT_EQ(celula(tela.GridGosto, 4, 1), "MUSSARELA");
    EXPECT_EQ(celula(tela.GridGosto, 1, 2), "");
    EXPECT_EQ(tela.SaborSelecionado, "N");
    EXPECT_EQ(tela.EstadoSabor, "N");
}

// The pizza's commands and the lines' as a cashier gives them, each writing
// the order's row (its creation and its total included) inside its own
// transaction: nothing of the order is written after a command's commit,
// where a lost connection would leave what the command did not write, or
// tell a failure of a command that was stored.
TEST_F(Meias, TheCommandsOnAPizzaAndALineWriteTheOrderOnlyInsideTheirTransactions)
{
    parametro(1, "S");
    parametro(3, "S");
    QStringList fora;
    gConexao.setStatementFaultHook([&fora](const QString &sql) {
        const QString texto = sql.simplified().toLower();
        if (!gConexao.inTransaction() && (texto.contains("update comanda ") || texto.contains("prcriapedido")))
            fora << sql.simplified().left(80);
    });
    const auto semGancho = qScopeGuard([] { gConexao.setStatementFaultHook({}); });
    FrmVendaTerminal &tela = pizza();
    // The first flavour creates the order with the pizza's line; a second; one's price changed; one deleted.
    detalhe(tela, "1101", "Meio");
    detalhe(tela, "1201", "Meio");
    tela.GridGosto->SetFocus();
    tela.SelecionaLinhaSabor(1, 2);
    tela.txtValor8->setText("50");
    tela.txtValor8_LostFocus();
    tela.GridGosto->SetFocus();
    tela.SelecionaLinhaSabor(1, 1);
    tela.ExcluiSabor();
    tela.cmdGosto_Click();
    EXPECT_EQ(total(), 50.0);
    // A line sold, its quantity changed, and deleted.
    vende(tela, "789", "2");
    selecionaProduto(tela, "CAFE");
    tela.txtQuantidade->setText("3");
    tela.txtQuantidade_LostFocus();
    EXPECT_EQ(total(), 57.5);
    selecionaProduto(tela, "CAFE");
    boxes.answer(forms::vbYes, "Exclui produto");
    tela.cmdExcluiReg_Click();
    EXPECT_EQ(total(), 50.0);
    EXPECT_EQ(total(), somaLinhas());
    EXPECT_EQ(fora, QStringList()) << boxes.texts().join('|').toStdString();
}

// The stock a pizza takes: each half half a unit of its flavour, each third
// a third, a "with" a whole portion, their sub-products with them, and the
// pizza's own item one unit as any main line; deleting a flavour gives its
// share to the others; deleting the pizza's line, or cancelling the order,
// gives everything back. Each case on a new order, as the change of each
// item's stock (CALABRESA has 0,2 of CEBOLA in it).
TEST_F(Meias, APizzaMovesTheStockOfItsFlavoursBySharesAndOfTheirSubProducts)
{
    parametro(1, "S");
    parametro(3, "S");
    executa("Insert Into Insumo (idInsumo, idItemProduto, idItemInsumo, Quantidade) Values (2, 11, 15, 0.2)");
    const int itens[] = {999, 11, 12, 13, 14, 15};
    enum Fim { Fica, ExcluiSabor1, ExcluiPizza, CancelaPedido, QuantidadeTres };
    const struct {
        const char *nome;
        const char *quantidade;
        std::vector<std::pair<const char *, const char *>> detalhes; // flavour, kind
        Fim fim;
        std::vector<double> muda; // 999, CALABRESA, MUSSARELA, PORTUGUESA, BACON, CEBOLA
    } casos[] = {
        {"two halves", "1", {{"1101", "Meio"}, {"1201", "Meio"}}, Fica, {-1, -0.5, -0.5, 0, 0, -0.1}},
        {"two halves of two pizzas", "2", {{"1101", "Meio"}, {"1201", "Meio"}}, Fica, {-2, -1, -1, 0, 0, -0.2}},
        {"three thirds",
         "1",
         {{"1101", "Terco"}, {"1201", "Terco"}, {"1301", "Terco"}},
         Fica,
         {-1, -0.3333, -0.3334, -0.3333, 0, -0.0667}},
        {"two halves and a with",
         "1",
         {{"1101", "Meio"}, {"1201", "Meio"}, {"1401", "Com"}},
         Fica,
         {-1, -0.5, -0.5, 0, -1, -0.1}},
        {"a half deleted: the other takes the whole",
         "1",
         {{"1101", "Meio"}, {"1201", "Meio"}},
         ExcluiSabor1,
         {-1, 0, -1, 0, 0, 0}},
        {"the pizza's line deleted",
         "1",
         {{"1101", "Meio"}, {"1201", "Meio"}, {"1401", "Com"}},
         ExcluiPizza,
         {0, 0, 0, 0, 0, 0}},
        {"the order cancelled",
         "1",
         {{"1101", "Terco"}, {"1201", "Terco"}, {"1301", "Terco"}},
         CancelaPedido,
         {0, 0, 0, 0, 0, 0}},
        {"the pizza's quantity changed to three",
         "1",
         {{"1101", "Meio"}, {"1201", "Meio"}},
         QuantidadeTres,
         {-3, -1.5, -1.5, 0, 0, -0.3}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<double> antes;
        for (int item : itens)
            antes.push_back(vendas::estoque(gConexao, item));
        FrmVendaTerminal &tela = abreVenda();
        vende(tela, "999", c.quantidade);
        ASSERT_TRUE(tela.fraDetalhe->Visible());
        for (const auto &[sabor, preparo] : c.detalhes)
            detalhe(tela, sabor, preparo);
        const QString chave = tela.txtIdComanda->Text();
        ASSERT_EQ(numero("Select Count(*) From ComandaMovimentoDia Where idLink Is Not Null And idComanda = " + chave),
                  double(c.detalhes.size()));
        if (c.fim == ExcluiSabor1) {
            tela.GridGosto->SetFocus();
            tela.SelecionaLinhaSabor(1, 1);
            tela.ExcluiSabor();
        } else if (c.fim == ExcluiPizza) {
            tela.cmdGosto_Click();
            tela.SelecionaLinhaVenda(4, 1);
            boxes.answer(forms::vbYes, "Exclui produto");
            tela.cmdExcluiReg_Click();
            EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), 0.0);
        } else if (c.fim == CancelaPedido) {
            boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
            tela.cmdCancelar_Click();
        } else if (c.fim == QuantidadeTres) {
            tela.cmdGosto_Click();
            tela.SelecionaLinhaVenda(4, 1);
            ASSERT_EQ(tela.EstadoItem, "A");
            tela.txtQuantidade->setText("3");
            tela.txtQuantidade_LostFocus();
        }
        for (size_t i = 0; i < std::size(itens); ++i)
            EXPECT_NEAR(vendas::estoque(gConexao, itens[i]) - antes[i], c.muda[i], 1e-9) << "item " << itens[i];
        novaTela();
    }
}

// The pizza's quantity changed from 1 to 3: each of its lines keeps its own
// share of the pizza, at its own cost (CALABRESA costs 12,00, MUSSARELA
// 16,00, BACON 2,00): each half 1,5, a priced "with" a whole portion of each.
TEST_F(Meias, APizzasQuantityChangedKeepsEachDetailLinesShareAndCost)
{
    parametro(1, "S");
    parametro(3, "S");
    parametro(7, "S");
    FrmVendaTerminal &tela = pizza();
    detalhe(tela, "1101", "Meio");
    detalhe(tela, "1201", "Meio");
    detalhe(tela, "1401", "Com");
    const QString detalhes = "Select List(Quantidade || ' ' || CustoBruto || ' ' || CustoBrutoTotal, ' | ') From "
                             "(Select * From ComandaMovimentoDia Where idLink Is Not Null Order By idItemComanda)";
    ASSERT_EQ(valor(detalhes), "0.500 12.00 6.00 | 0.500 16.00 8.00 | 1.000 2.00 2.00");
    tela.cmdGosto_Click();
    EXPECT_EQ(celula(tela.GridVenda, 4, 1), "PIZZA MEIO: CALABRESA e MUSSARELA");
    tela.SelecionaLinhaVenda(4, 1);
    ASSERT_EQ(tela.EstadoItem, "A");
    tela.txtQuantidade->setText("3");
    tela.txtQuantidade_LostFocus();
    EXPECT_EQ(linhaPrincipal("Quantidade"), "3");
    EXPECT_EQ(valor(detalhes), "1.500 12.00 18.00 | 1.500 16.00 24.00 | 3.000 2.00 6.00");
    // Its row names its halves once, as a load of the order shows it.
    EXPECT_EQ(celula(tela.GridVenda, 4, 1), "PIZZA MEIO: CALABRESA e MUSSARELA");
    EXPECT_EQ(celula(tela.GridVenda, 5, 1), "3");
}

// Pizzas the earlier program sold, in a shop updated since: each took the
// pizza's item (and its box) once for its line and once again for each of
// its halves, and nothing of its flavours. Deleted or cancelled after the
// update, or joined into another order and deleted there, each gives back
// what it took, the stock as before it was sold;
// changed from 1 to 3, it takes two more of its own item and none of its
// flavours, and its halves keep their share.
TEST_F(Meias, AnEarlierProgramsPizzaGivesBackWhatItTook)
{
    parametro(1, "S");
    parametro(3, "S");
    produto(16, "CAIXA PIZZA", "1601", 0, 1, "N");
    executa("Insert Into Insumo (idInsumo, idItemProduto, idItemInsumo, Quantidade) Values (3, 999, 16, 1)");
    database::testing::makeEarlierUpdaterDatabase(gConexao);
    for (const char *pedido : {"81", "82", "83", "84"}) {
        executa(QString("Insert Into Comanda (idComanda, ComandaDia, idVendedor, Status, Total, TotalPago, Caixa, "
                        "Cancelado, DataAbertura) Values (%1, %1, 1, 'A', 35, 0, 1, 'N', Current_Timestamp)")
                    .arg(pedido));
        const QString pizza = valor(QString("Insert Into ComandaMovimentoDia (idComanda, idItemProduto, idSequencia, "
                                            "Quantidade, ValorUnitario, SubTotal, Meia, Normal, Extorno) Values "
                                            "(%1, 999, 1, 1, 35, 35, 'S', 'N', 'N') Returning idItemComanda")
                                        .arg(pedido));
        for (const char *sabor : {"11", "12"})
            executa(QString("Insert Into ComandaMovimentoDia (idComanda, idItemProduto, idSequencia, Quantidade, "
                            "ValorUnitario, SubTotal, Meia, idLink, idTipo, Normal, Extorno, CustoBruto, "
                            "CustoBrutoTotal) Values (%1, %2, 1, 0.5, 35, 35, 'N', %3, 1, 'M', 'N', 1, 0.5)")
                        .arg(pedido, sabor, pizza));
        executa("Update ProdutoEstoque Set EstoqueAtual = EstoqueAtual - 3 Where idItemProduto In (999, 16)");
    }
    database::testing::runStepsNotRecorded(gConexao);

    const int itens[] = {999, 16, 11, 12};
    const struct {
        const char *nome;
        const char *pedido;
        std::function<void(FrmVendaTerminal &)> faz;
        std::vector<double> muda; // 999, CAIXA PIZZA, CALABRESA, MUSSARELA
    } casos[] = {
        {"deleted",
         "81",
         [&](FrmVendaTerminal &t) {
             // The line clicked in the grid, then the delete button.
             t.GridVenda->SetFocus();
             t.SelecionaLinhaVenda(4, 1);
             boxes.answer(forms::vbYes, "Exclui produto");
             t.cmdExcluiReg_Click();
         },
         {3, 3, 0, 0}},
        {"cancelled",
         "82",
         [&](FrmVendaTerminal &t) {
             boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
             t.cmdCancelar_Click();
         },
         {3, 3, 0, 0}},
        {"changed from 1 to 3",
         "83",
         [&](FrmVendaTerminal &t) {
             t.SelecionaLinhaVenda(4, 1);
             ASSERT_EQ(t.EstadoItem, "A");
             t.txtQuantidade->setText("3");
             t.txtQuantidade_LostFocus();
         },
         {-2, -2, 0, 0}},
        {"joined into a new order, then deleted",
         nullptr,
         [&](FrmVendaTerminal &t) {
             vende(t, "790", "1");
             t.JuntaComandas("84");
             int pizza = 1;
             while (pizza < t.GridVenda->MaxRows() && celula(t.GridVenda, 30, pizza) != "999")
                 ++pizza;
             t.GridVenda->SetFocus();
             t.SelecionaLinhaVenda(4, pizza);
             ASSERT_EQ(t.txtCodigo4->Text(), "999");
             boxes.answer(forms::vbYes, "Exclui produto");
             t.cmdExcluiReg_Click();
         },
         {3, 3, 0, 0}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<double> antes;
        for (int item : itens)
            antes.push_back(vendas::estoque(gConexao, item));
        FrmVendaTerminal &tela = abreVenda();
        if (c.pedido) {
            tela.txtIdComanda->setText(c.pedido);
            recarrega(tela);
        }
        c.faz(tela);
        for (size_t i = 0; i < std::size(itens); ++i)
            EXPECT_NEAR(vendas::estoque(gConexao, itens[i]) - antes[i], c.muda[i], 1e-9) << "item " << itens[i];
        novaTela();
    }
    // The deleted and the cancelled pizzas' stock as before they were sold.
    EXPECT_NEAR(vendas::estoque(gConexao, 999), 95, 1e-9);
    EXPECT_NEAR(vendas::estoque(gConexao, 16), 95, 1e-9);
    EXPECT_EQ(valor("Select List(Quantidade, ' ') From ComandaMovimentoDia Where idComanda = 83 And idLink Is Not "
                    "Null"),
              "1.500 1.500");
}

TEST_F(Meias, ConfirmingWithoutKindOrFlavourWritesNothing)
{
    parametro(1, "S");
    parametro(3, "S");
    FrmVendaTerminal &tela = pizza();
    tela.txtCodigo9->setText("");
    boxes.answer(forms::vbOK, "Falta Preencher o Tipo de Preparo");
    tela.txtValor8_LostFocus();
    tela.txtCodigo9->setText("1");
    tela.txtProcura8->setText("XYZ");
    tela.txtValor8_LostFocus();
    EXPECT_EQ(tela.txtProcura8->Text(), "");
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia Where idLink Is Not Null"), 0.0);
    // The closed period refuses a detail delete.
    tela.TabelaMovimento = "ComandaMovimento";
    boxes.answer(forms::vbOK, "é de um período de caixa já fechado: não pode fazer exclusão retroativa.");
    tela.ExcluiSabor();
}

TEST_F(Meias, TheSearchBoxForgetsAChoiceOnItsFirstChange)
{
    parametro(1, "S");
    parametro(3, "S");
    FrmVendaTerminal &tela = pizza();
    tela.txtProcura8->setText("1101");
    tela.cmdBusca8_Click();
    EXPECT_EQ(tela.lblProduto8->Caption(), "CALABRESA");
    EXPECT_EQ(tela.txtValor8->Text(), "30,00");
    EXPECT_EQ(tela.txtCodigo8Prod->Text(), "11");
    EXPECT_EQ(tela.txtCustoBrutoMeio->Text(), "12");
    tela.txtProcura8->setText("12");
    EXPECT_EQ(tela.txtCodigo8->Text(), "");
    EXPECT_EQ(tela.lblProduto8->Caption(), "");
    EXPECT_EQ(tela.txtValor8->Text(), "");
    EXPECT_EQ(tela.txtCodigo8Prod->Text(), "");
}

TEST_F(Meias, HighlightResetGivesColumnFourItsRowsColour)
{
    FrmVendaTerminal &tela = abreVenda();
    vende(tela, "789", "1");
    vende(tela, "790", "1");
    tela.SelecionaLinhaVenda(4, 1);
    tela.GridVenda->setCol(4);
    tela.GridVenda->setRow(1);
    EXPECT_EQ(tela.GridVenda->BackColor(), 0xC0FFFF);
    tela.SelecionaLinhaVenda(4, 2);
    tela.GridVenda->setCol(4);
    tela.GridVenda->setRow(1);
    EXPECT_EQ(tela.GridVenda->BackColor(), 0xFFFFB9);
}

TEST_F(MeiasDoParametro, AHalfAndHalfPizzaSoldWithTheItemTheParameterScreenMadeAndTheButtonAfterACancel)
{
    ligaPizzaria();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(valor("Select Barra From ProdutoEstoque Where idItemProduto = 999"), "999");
    FrmVendaTerminal &tela = abreVenda();
    forms::activate(&tela);
    ASSERT_TRUE(tela.cmdGosto->Visible());
    EXPECT_EQ(tela.cmdGosto->Caption(), "&Abrir Meia");

    // "Abrir Meia" with an empty product box: the half-and-half item, one of it.
    forms::click(tela.cmdGosto);
    EXPECT_TRUE(tela.fraDetalhe->Visible());
    EXPECT_EQ(tela.txtCodigo4->Text(), "999");
    EXPECT_EQ(tela.lblProduto4->Caption(), "PIZZA MEIO");
    EXPECT_EQ(tela.txtQuantidade->Text(), "1");
    EXPECT_EQ(foco(), "txtQuantidade");
    forms::press(Qt::Key_Return);
    forms::processPosted();
    EXPECT_EQ(foco(), "txtProcura8");
    // The pizza waits in the fields for its flavours: nothing is stored yet.
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), "0");

    // Two flavours as halves, each by its bar code and Enter.
    for (const char *sabor : {"1101", "1201"}) {
        forms::type(sabor);
        forms::press(Qt::Key_Return);
        forms::processPosted();
        EXPECT_EQ(foco(), "cboPreparo") << sabor;
        QStringList preparos;
        for (int i = 0; i < tela.cboPreparo->ListCount(); ++i)
            preparos << tela.cboPreparo->List(i);
        EXPECT_EQ(preparos.join(','), "Meio,Terco,Com,Sem") << sabor;
        EXPECT_EQ(tela.cboPreparo->Text(), "Meio");
        forms::press(Qt::Key_Return);
        forms::processPosted();
        EXPECT_EQ(foco(), "txtProcura8") << sabor;
    }
    Recordset meias(gConexao, "Select idItemProduto, Quantidade, ValorUnitario, Normal, idTipo From ComandaMovimentoDia "
                              "Where idLink Is Not Null Order By idItemComanda");
    QStringList linhas;
    for (; !meias.EOF_(); meias.MoveNext())
        linhas << QStringList{meias.value(0).text(), meias.value(1).text(), meias.value(2).text(), meias.value(3).text(),
                              meias.value(4).text()}
                      .join('|');
    EXPECT_EQ(linhas.join(' '), "11|0,5|30|M|1 12|0,5|40|M|1");
    EXPECT_EQ(linhaPrincipal("idItemProduto"), "999");
    // The average of the halves.
    EXPECT_EQ(linhaPrincipal("ValorUnitario").toDouble(), 35.0);
    EXPECT_EQ(linhaPrincipal("Meia"), "S");
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia Where idLink Is Null"), 1.0);
    EXPECT_EQ(total(), 35.0);
    EXPECT_EQ(tela.lblTotal->Caption(), "35,00");

    // The frame closed: the pizza's line named by its halves; then a coffee.
    forms::click(tela.cmdGosto);
    EXPECT_EQ(celula(tela.GridVenda, 4, 1), "PIZZA MEIO: CALABRESA e MUSSARELA");
    EXPECT_EQ(tela.cmdGosto->Caption(), "&Abrir Meia");
    tela.txtProcura4->SetFocus();
    forms::type("789");
    forms::press(Qt::Key_Return);
    forms::processPosted();
    ASSERT_EQ(foco(), "txtQuantidade");
    forms::press(Qt::Key_Return);
    forms::processPosted();
    EXPECT_EQ(total(), 37.5);

    // Cancelled, the next order starts with the button as the screen opened.
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
    forms::click(tela.cmdCancelar);
    forms::processPosted();
    EXPECT_EQ(valor("Select Cancelado From Comanda"), "S");
    EXPECT_EQ(tela.txtIdComanda->Text(), "");
    EXPECT_EQ(tela.cmdGosto->Caption(), "&Abrir Meia");
}

// Another register sells a line on the order while this screen has the
// pizza's frame open: a flavour deleted or added here is refused, nothing of
// the flavours nor their stock moves, and the cashier is told.
TEST_F(Meias, AFlavourDeletedOrAddedOnAnOrderAnotherRegisterChangedIsRefused)
{
    parametro(1, "S");
    parametro(3, "S");
    const QString estoque = "Select List(EstoqueAtual) From (Select EstoqueAtual From ProdutoEstoque Where "
                            "idItemProduto In (11, 12, 13) Order By idItemProduto)";
    const struct {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> faz;
    } casos[] = {
        {"a flavour deleted",
         [](FrmVendaTerminal &t) {
             t.GridGosto->SetFocus();
             t.SelecionaLinhaSabor(1, 1);
             t.ExcluiSabor();
         }},
        {"a third flavour added", [](FrmVendaTerminal &t) { detalhe(t, "1301", "Meio"); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = pizza();
        detalhe(t, "1101", "Meio");
        detalhe(t, "1201", "Meio");
        const QString chave = t.txtIdComanda->Text();
        const QString antesEstoque = valor(estoque);
        {
            FrmVendaTerminal outra;
            abreNaOutraTela(outra, chave);
            outra.txtCodigo1->setText("1");
            vende(outra, "790", "1");
            outra.Unload();
        }
        forms::activate(&t);
        boxes.answer(forms::vbOK, "A Comanda " + t.txtComandaDia->Caption() +
                                      " foi alterada em outro terminal. Nada foi gravado: a tela mostra a Comanda "
                                      "como está gravada; confira-a e faça a operação novamente.");
        c.faz(t);
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idLink Is Not Null And idComanda = " + chave),
                  "2");
        EXPECT_EQ(valor(estoque), antesEstoque);
        novaTela();
    }
}

// The pizza as the cashier types it and through "Abrir Meia": either way the
// frame opens on the quantity's Enter with "Meio" chosen, and nothing is
// stored (no order, no line) until the first flavour, which stores the order,
// the pizza's line and the flavour together.
TEST_F(Meias, APizzaTypedOrOpenedByTheButtonStoresNothingBeforeItsFirstFlavour)
{
    parametro(1, "S");
    parametro(3, "S");
    const struct {
        const char *nome;
        bool botao;
        const char *quantidade;
        const char *digitaValor;   // parameter 22
        double total;
    } casos[] = {
        {"typed, one pizza", false, "1", "N", 35},
        {"typed, two pizzas, the price box on", false, "2", "S", 70},
        {"the button, one pizza", true, "1", "N", 35},
        {"the button, two pizzas, the price box on", true, "2", "S", 70},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        parametro(22, c.digitaValor);
        const double estoque999 = vendas::estoque(gConexao, 999);
        FrmVendaTerminal &t = abreVenda();
        comecaPizza(t, c.botao, c.quantidade);
        EXPECT_TRUE(t.fraDetalhe->Visible());
        EXPECT_EQ(t.cmdGosto->Caption(), "&Fechar");
        EXPECT_EQ(foco(), "txtProcura8");
        EXPECT_EQ(preparos(t), "Meio,Terco,Com,Sem [Meio]");
        EXPECT_EQ(t.txtCodigo9->Text(), "1");
        EXPECT_FALSE(t.txtQuantidade->Enabled());
        EXPECT_EQ(valor("Select Count(*) From Comanda"), "0");
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), "0");
        EXPECT_EQ(t.txtIdComanda->Text(), "");

        sabor("1101");
        const QString chave = t.txtIdComanda->Text();
        ASSERT_FALSE(chave.isEmpty());
        EXPECT_EQ(valor("Select List(idItemProduto || ':' || Normal || ':' || Meia) From ComandaMovimentoDia "
                        "Where idComanda = " + chave),
                  "999:N:S,11:M:N");
        EXPECT_EQ(valor("Select idLink From ComandaMovimentoDia Where idItemProduto = 11"),
                  valor("Select idItemComanda From ComandaMovimentoDia Where idItemProduto = 999"));
        EXPECT_EQ(t.txtidItemComanda->Text(),
                  valor("Select idItemComanda From ComandaMovimentoDia Where idItemProduto = 999"));
        sabor("1201");
        EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia Where idLink Is Null"), 1.0);
        EXPECT_EQ(linhaPrincipal("Quantidade").toDouble(), QString(c.quantidade).toDouble());
        EXPECT_EQ(linhaPrincipal("ValorUnitario").toDouble(), 35.0);
        EXPECT_EQ(total(), c.total);
        EXPECT_EQ(total(), somaLinhas());
        EXPECT_EQ(t.lblTotal->Caption(), QString::number(c.total, 'f', 2).replace('.', ','));
        // One row in the sale grid, at the pizza's price.
        EXPECT_EQ(celula(t.GridVenda, 30, 1), "999");
        EXPECT_EQ(celula(t.GridVenda, 7, 1), QString::number(c.total, 'f', 2).replace('.', ','));
        EXPECT_EQ(celula(t.GridVenda, 1, 2), "");
        // The pizza's own item moved once per pizza.
        EXPECT_NEAR(vendas::estoque(gConexao, 999) - estoque999, -QString(c.quantidade).toDouble(), 1e-9);
        t.cmdGosto_Click();
        EXPECT_EQ(celula(t.GridVenda, 4, 1), "PIZZA MEIO: CALABRESA e MUSSARELA");
        novaTela();
        executa("Delete From ComandaMovimentoDia");
        executa("Delete From Comanda");
    }
}

// A pizza typed on an order that has a line: once sold, and once its frame
// is closed, the screen shows the order as stored (its total and what it
// owes), and it is the screen a fresh load of the order shows, the frame's
// boxes empty.
TEST_F(Meias, APizzaTypedOnAnOrderShowsTheStoredOrderAndClosesWithItsFrameEmpty)
{
    parametro(1, "S");
    parametro(3, "S");
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "2");
    const QString chave = t.txtIdComanda->Text();
    ASSERT_FALSE(chave.isEmpty());
    EXPECT_EQ(t.lblDebito->Caption(), "20,00");

    // Two pizzas of halves at 35,00: 70,00 more.
    comecaPizza(t, false, "2");
    sabor("1101");
    sabor("1201");
    EXPECT_EQ(total(), 90.0);
    EXPECT_EQ(total(), somaLinhas());
    for (const QString &mostrado : {t.lblTotal->Caption(), t.lblDebito->Caption(), t.txtDebito->Text()})
        EXPECT_EQ(mostrado, "90,00");
    // The first half deleted: two pizzas at the other's 40,00.
    t.GridGosto->SetFocus();
    t.SelecionaLinhaSabor(1, 1);
    t.ExcluiSabor();
    EXPECT_EQ(total(), 100.0);

    forms::click(t.cmdGosto);
    forms::processPosted();
    EXPECT_FALSE(t.fraDetalhe->Visible());
    for (const QString &mostrado : {t.lblTotal->Caption(), t.lblDebito->Caption(), t.txtDebito->Text()})
        EXPECT_EQ(mostrado, "100,00");
    for (forms::TextBox *caixa : {t.txtProcura8.get(), t.txtCodigo8.get(), t.txtValor8.get(), t.txtCodigo8Prod.get(),
                                  t.txtidItemComanda8.get(), t.txtPreco4Meio.get(), t.txtCustoBrutoMeio.get()})
        EXPECT_EQ(caixa->Text(), "") << caixa->objectName().toStdString();
    EXPECT_EQ(t.lblTotalG->Caption(), "");

    // The whole screen against the same order opened from the orders list.
    const QMap<QString, QString> visto = retrato_tela::retrato(t, false);
    novaTela();
    FrmVendaTerminal &lista = abre([&](FrmVendaTerminal &n) {
        n.TelaConsulta = "S";
        n.setTipo("EI");
        n.setKeys(1);
        n.setKey(0, chave);
    });
    lista.txtCodigo1->setText("1");
    ASSERT_EQ(lista.txtIdComanda->Text(), chave);
    const QStringList d = retrato_tela::diferencas(retrato_tela::retrato(lista, false), visto);
    EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
}

// A pizza given up before any flavour (the frame closed, or a new sale)
// leaves nothing: no order, no line, no stock moved; the next item is sold
// as any other, in a new order. On an order with lines, the order keeps
// exactly its lines.
TEST_F(Meias, APizzaGivenUpBeforeItsFlavoursLeavesNothing)
{
    parametro(1, "S");
    parametro(3, "S");
    const struct {
        const char *nome;
        bool botao;
        bool comPedido;   // the order already has a coffee
    } casos[] = {
        {"typed, new order", false, false},
        {"the button, new order", true, false},
        {"typed, order with a line", false, true},
        {"the button, order with a line", true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        executa("Delete From ComandaMovimentoDia");
        executa("Delete From Comanda");
        FrmVendaTerminal &t = abreVenda();
        if (c.comPedido)
            vende(t, "789", "1");
        const QString estoques = valor("Select List(EstoqueAtual) From (Select EstoqueAtual From ProdutoEstoque "
                                       "Order By idItemProduto)");
        const QString pedidos = valor("Select List(idComanda || ':' || Total || ':' || Cancelado) From Comanda");
        comecaPizza(t, c.botao, "1");
        ASSERT_TRUE(t.fraDetalhe->Visible());
        // Closed with the button, as the cashier does.
        forms::click(t.cmdGosto);
        forms::processPosted();
        EXPECT_FALSE(t.fraDetalhe->Visible());
        EXPECT_EQ(t.txtCodigo4->Text(), "");
        EXPECT_EQ(foco(), "txtProcura4");
        EXPECT_EQ(valor("Select List(idComanda || ':' || Total || ':' || Cancelado) From Comanda"), pedidos);
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), c.comPedido ? "1" : "0");
        EXPECT_EQ(valor("Select List(EstoqueAtual) From (Select EstoqueAtual From ProdutoEstoque Order By "
                        "idItemProduto)"),
                  estoques);
        // The next item by keys: a line of its own.
        digita("790");
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        EXPECT_EQ(valor("Select List(idItemProduto) From (Select idItemProduto From ComandaMovimentoDia Order By "
                        "idItemComanda)"),
                  c.comPedido ? "1,2" : "2");
        EXPECT_EQ(total(), c.comPedido ? 12.5 : 10.0);
        EXPECT_EQ(valor("Select Count(*) From Comanda"), "1");
        novaTela();
    }
}

// The first flavour's write fails: the pizza's line and the order it would
// have opened are undone with it, the pizza stays in the fields, and the
// flavour typed again stores both.
TEST_F(Meias, AFirstFlavourNotStoredTakesThePizzasLineAndTheNewOrderWithIt)
{
    parametro(1, "S");
    parametro(3, "S");
    FrmVendaTerminal &t = abreVenda();
    comecaPizza(t, false, "1");
    ASSERT_TRUE(t.fraDetalhe->Visible());
    const QString estoques =
        valor("Select List(EstoqueAtual) From (Select EstoqueAtual From ProdutoEstoque Order By idItemProduto)");
    GravacaoLinha::observaComandos([](const QString &sql) {
        if (sql.startsWith("Insert Into ComandaMovimentoDia") && sql.contains("idLink"))
            throw platform::vb::Error(3146, QStringLiteral("falha plantada"));
    });
    struct Fim {
        ~Fim() { GravacaoLinha::observaComandos(nullptr); }
    } fim;
    boxes.answer(forms::vbOK, "O item não foi gravado e a Comanda não foi aberta");
    digita("1101");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_EQ(valor("Select Count(*) From Comanda"), "0");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), "0");
    EXPECT_EQ(valor("Select List(EstoqueAtual) From (Select EstoqueAtual From ProdutoEstoque Order By "
                    "idItemProduto)"),
              estoques);
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    EXPECT_EQ(t.txtidItemComanda->Text(), "");
    EXPECT_EQ(t.txtCodigo4->Text(), "999");
    EXPECT_TRUE(t.fraDetalhe->Visible());
    EXPECT_EQ(celula(t.GridVenda, 1, 1), "");

    GravacaoLinha::observaComandos(nullptr);
    t.txtProcura8->SetFocus();
    t.txtProcura8->setText(QString());
    sabor("1101");
    EXPECT_EQ(valor("Select List(idItemProduto) From (Select idItemProduto From ComandaMovimentoDia Order By "
                    "idItemComanda)"),
              "999,11");
    EXPECT_EQ(total(), 30.0);
    EXPECT_EQ(valor("Select Count(*) From Comanda"), "1");
}

// Where the shop does not sell halves (the restaurant switch off), the
// half-and-half item typed with its quantity says how one is sold and
// stores nothing.
TEST_F(Meias, TheHalfAndHalfItemTypedWhereHalvesAreNotSoldSaysHowToSellOne)
{
    parametro(3, "S");
    FrmVendaTerminal &t = abreVenda();
    forms::activate(&t);
    t.txtProcura4->SetFocus();
    digita("999");
    tecla(Qt::Key_Return);
    ASSERT_EQ(foco(), "txtQuantidade");
    digita("1");
    boxes.answer(forms::vbOK, "Pizza meio a meio: peça ao administrador para ligar, em Administração > Parâmetros "
                              "do Sistema, os parâmetros 1");
    tecla(Qt::Key_Return);
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), "0");
    EXPECT_EQ(foco(), "txtQuantidade");
    for (const auto &b : boxes.texts())
        EXPECT_NE(b, "O Usuário está operando errado - Ligue para o Suporte 01");
}

// A half-and-half pizza stands only with a flavour: deleting its last one
// takes the pizza's line along, giving back the stock of both, and the pizza
// waits in the fields for its flavours as before the first; a flavour typed
// then stores it again. The order keeps its other lines and their total.
TEST_F(Meias, APizzasLastFlavourDeletedTakesThePizzasLineWithIt)
{
    parametro(1, "S");
    parametro(3, "S");
    const struct {
        const char *nome;
        bool comCafe;
        bool reaberta;   // the frame closed, the pizza's row chosen again and its frame opened
    } casos[] = {{"after a coffee", true, false}, {"after a coffee, opened again from the grid", true, true}};
    const QString estoques =
        "Select List(EstoqueAtual) From (Select EstoqueAtual From ProdutoEstoque Order By idItemProduto)";
    const QString itens =
        "Select List(idItemProduto) From (Select idItemProduto From ComandaMovimentoDia Order By idItemComanda)";
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        executa("Delete From ComandaMovimentoDia");
        executa("Delete From Comanda");
        FrmVendaTerminal &t = abreVenda();
        if (c.comCafe)
            vende(t, "789", "1");
        const QString antes = valor(estoques);
        comecaPizza(t, false, "1");
        sabor("1101");
        sabor("1201");
        ASSERT_EQ(valor(itens), c.comCafe ? "1,999,11,12" : "999,11,12");
        if (c.reaberta) {
            t.cmdGosto_Click();
            t.SelecionaLinhaVenda(4, 2);
            ASSERT_EQ(t.EstadoItem, "A");
            t.cmdGosto_Click();
            ASSERT_TRUE(t.fraDetalhe->Visible());
            ASSERT_EQ(celula(t.GridGosto, 2, 2), "1201");
        }
        for (int vez = 0; vez < 2; ++vez) {
            t.GridGosto->SetFocus();
            t.SelecionaLinhaSabor(1, 1);
            t.ExcluiSabor();
        }
        EXPECT_EQ(valor(itens), c.comCafe ? "1" : "");
        EXPECT_EQ(valor(estoques), antes);
        EXPECT_EQ(total(), c.comCafe ? 2.5 : 0.0);
        EXPECT_EQ(t.txtidItemComanda->Text(), "");
        EXPECT_EQ(t.EstadoItem, "N");
        EXPECT_EQ(t.txtCodigo4->Text(), "999");
        EXPECT_TRUE(t.fraDetalhe->Visible());
        EXPECT_EQ(foco(), "txtProcura8");
        EXPECT_EQ(celula(t.GridGosto, 1, 1), "");
        EXPECT_EQ(celula(t.GridVenda, 30, 1), c.comCafe ? "1" : "");
        EXPECT_EQ(celula(t.GridVenda, 30, 2), "");
        // Another flavour: the pizza again, at its price.
        t.txtProcura8->SetFocus();
        sabor("1301");
        EXPECT_EQ(valor(itens), c.comCafe ? "1,999,13" : "999,13");
        EXPECT_EQ(numero("Select ValorUnitario From ComandaMovimentoDia Where idItemProduto = 999"), 20.0);
        EXPECT_EQ(total(), c.comCafe ? 22.5 : 20.0);
        EXPECT_EQ(total(), somaLinhas());
        novaTela();
    }
}

// The pizza was the order's only line: its last flavour deleted ends the
// order as its last line's delete does. Nothing of it stays open: no line,
// no order owing or open under its key, the stock as before; the screen is
// ready for a new sale, the frame closed.
TEST_F(Meias, TheLastFlavourOfAnOrdersOnlyPizzaEndsTheOrder)
{
    parametro(1, "S");
    parametro(3, "S");
    FrmVendaTerminal &t = abreVenda();
    const QString estoques =
        "Select List(EstoqueAtual) From (Select EstoqueAtual From ProdutoEstoque Order By idItemProduto)";
    const QString antes = valor(estoques);
    comecaPizza(t, true, "1");
    sabor("1101");
    const QString chave = t.txtIdComanda->Text();
    ASSERT_FALSE(chave.isEmpty());
    t.GridGosto->SetFocus();
    t.SelecionaLinhaSabor(1, 1);
    t.ExcluiSabor();
    forms::processPosted();
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), "0");
    EXPECT_EQ(valor("Select Count(*) From Comanda Where idComanda = " + chave +
                    " And Coalesce(Cancelado, 'N') = 'N'"),
              "0");
    EXPECT_EQ(valor(estoques), antes);
    EXPECT_FALSE(t.fraDetalhe->Visible());
    EXPECT_EQ(t.cmdGosto->Caption(), "&Abrir Meia");
    EXPECT_EQ(t.txtCodigo4->Text(), "");
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    EXPECT_EQ(foco(), "txtProcura4");
}

namespace {

// Halves on an order paid through the panel, as a cashier pays it.
class MeiasPagas : public pagamento::Tela {};

} // namespace

// A flavour follows its line: on an order with payments (part-paid and kept
// open, or paid and closed) a flavour is not deleted and its price is not
// lowered, refused in the words of the main line's change (F7 gives back);
// nothing of the order, its lines or the stock moves. A part-paid order's
// flavour may go up, as its line may.
TEST_F(MeiasPagas, AFlavourOfAnOrderWithPaymentsIsNotDeletedNorLowered)
{
    parametro(1, "S");
    parametro(3, "S");
    parametro(19, "S"); // part payments
    const QString estoque = "Select List(EstoqueAtual) From (Select EstoqueAtual From ProdutoEstoque Order By "
                            "idItemProduto)";
    const QString paga = "O item não foi alterado: a Comanda %1 já tem pagamentos. Para tirar um produto dela use "
                         "Extornar (F7).";
    const QString fechada = "O item não foi alterado: a Comanda %1 está fechada. Para tirar um produto dela use "
                            "Extornar (F7).";
    enum Acao { Exclui, Baixa, Sobe };
    const struct {
        const char *nome;
        const char *parte; // the part paid of 45,00; empty: paid whole
        Acao acao;
        QString recusa; // empty: written
    } casos[] = {
        {"part-paid, a flavour deleted", "36,00", Exclui, paga},
        {"part-paid, a flavour's price lowered", "36,00", Baixa, paga},
        {"closed, a flavour deleted", "", Exclui, fechada},
        {"closed, a flavour's price lowered", "", Baixa, fechada},
        {"closed, a flavour's price raised", "", Sobe, fechada},
        {"part-paid, a flavour's price raised", "36,00", Sobe, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // CALABRESA 30,00 and MUSSARELA 40,00 in halves (35,00) and a 10,00 line.
        FrmVendaTerminal &t = abreVenda();
        vende(t, "999", "1");
        ASSERT_TRUE(t.fraDetalhe->Visible());
        detalhe(t, "1101", "Meio");
        detalhe(t, "1201", "Meio");
        t.cmdGosto_Click();
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        ASSERT_EQ(valor("Select '' || Total From Comanda Where idComanda = " + chave), "45.00");
        if (*c.parte)
            pagaParte(t, c.parte);
        else
            pagaTudo(t);
        carregaNaTela(t, chave);
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        // The pizza's line (its code 999) picked in the grid and its flavours opened.
        for (int r = 1; r <= t.GridVenda->MaxRows(); ++r)
            if (celula(t.GridVenda, 3, r).trimmed() == "999") {
                t.SelecionaLinhaVenda(4, r);
                break;
            }
        ASSERT_FALSE(t.txtidItemComanda->Text().isEmpty());
        t.cmdGosto_Click();
        ASSERT_EQ(celula(t.GridGosto, 4, 2), "MUSSARELA");
        ASSERT_TRUE(t.fraDetalhe->Visible());
        const QString antes = valor("Select Total || ' ' || Coalesce(TotalPago, 0) || ' ' || Status From Comanda "
                                    "Where idComanda = " +
                                    chave) +
                              " | " +
                              valor("Select List(idItemComanda || ':' || ValorUnitario || ':' || Quantidade) From "
                                    "(Select * From ComandaMovimentoDia Where idComanda = " +
                                    chave + " Order By idItemComanda)") +
                              " | " + valor(estoque);
        const int n = int(mensagens().size());
        t.GridGosto->SetFocus();
        t.SelecionaLinhaSabor(1, 1);
        if (c.acao == Exclui) {
            t.ExcluiSabor();
        } else {
            t.txtValor8->setText(c.acao == Baixa ? "20,00" : "36,00");
            t.txtValor8_LostFocus();
        }
        const QStringList ditas = mensagens().mid(n);
        const QString depois = valor("Select Total || ' ' || Coalesce(TotalPago, 0) || ' ' || Status From Comanda "
                                     "Where idComanda = " +
                                     chave) +
                               " | " +
                               valor("Select List(idItemComanda || ':' || ValorUnitario || ':' || Quantidade) From "
                                     "(Select * From ComandaMovimentoDia Where idComanda = " +
                                     chave + " Order By idItemComanda)") +
                               " | " + valor(estoque);
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(ditas, QStringList());
            EXPECT_EQ(
                valor("Select '' || ValorUnitario From ComandaMovimentoDia Where idItemProduto = 11 And idComanda = " +
                      chave),
                "36.00");
        } else {
            EXPECT_EQ(ditas, QStringList{c.recusa.arg(t.txtComandaDia->Caption().trimmed().isEmpty()
                                                          ? chave
                                                          : t.txtComandaDia->Caption().trimmed())});
            EXPECT_EQ(depois, antes);
            // The flavours shown as stored, none picked.
            EXPECT_EQ(celula(t.GridGosto, 4, 1), "CALABRESA");
            EXPECT_EQ(celula(t.GridGosto, 4, 2), "MUSSARELA");
            EXPECT_EQ(t.EstadoSabor, "N");
        }
        // Nothing owes below zero.
        EXPECT_GE(DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave).devido(), DebitoPedido::Decimal());
        novaTela();
    }
}

// The day summary counts each sale once. An order holding a pizza in parts
// is listed by its settlement alone, which holds its other lines too; an
// order without one, by its lines. Sold, paid in cash and closed through
// the screens: a plain order, halves alone, halves and a drink, thirds, two
// pizzas.
TEST_F(MeiasPagas, TheDaySummaryCountsEachSaleOnce)
{
    parametro(1, "S");
    parametro(3, "S");
    struct Pizza {
        QStringList sabores;
        const char *preparo;
    };
    const struct {
        const char *nome;
        std::vector<Pizza> pizzas;
        QStringList itens;   // bar codes sold one each after the pizzas
        const char *cobrado; // what the panel charges and the cashier pays
    } casos[] = {
        {"plain", {}, {"790", "790"}, "20,00"},
        {"halves alone", {{{"1101", "1201"}, "Meio"}}, {}, "35,00"},
        {"halves and a drink", {{{"1101", "1201"}, "Meio"}}, {"790"}, "45,00"},
        {"thirds", {{{"1101", "1201", "1301"}, "Terco"}}, {}, "90,00"},
        {"two pizzas", {{{"1101", "1201"}, "Meio"}, {{"1201", "1301"}, "Meio"}}, {}, "65,00"},
    };
    const auto servico = [](const QString &dia, const QString &cobrado) {
        return dia.left(7).leftJustified(9) + "Vista  " + cobrado.leftJustified(8) + "  " +
               QString("DINHEIRO").leftJustified(12);
    };
    QStringList linhas;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda();
        for (const Pizza &p : c.pizzas) {
            vende(t, "999", "1");
            ASSERT_TRUE(t.fraDetalhe->Visible());
            for (const QString &sabor : p.sabores)
                detalhe(t, sabor, p.preparo);
            t.cmdGosto_Click();
        }
        for (const QString &item : c.itens)
            vende(t, item, "1");
        const QString chave = t.txtIdComanda->Text();
        tecla(t, Qt::Key_F9);
        ASSERT_EQ(t.lblcxValorCobrado->Text(), c.cobrado);
        pagaComF8(t);
        ASSERT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave),
                  QString("F ") + QString(c.cobrado).replace(',', '.'));
        const QString dia = valor("Select Coalesce(ComandaDia, '') From Comanda Where idComanda = " + chave);
        if (c.pizzas.empty())
            for (int i = 0; i < c.itens.size(); ++i)
                linhas << QString("PO DE CAFE").leftJustified(25) + QString("10,00").rightJustified(7) + "  DINHEIRO";
        else
            linhas << servico(dia, c.cobrado);
        novaTela();
    }
    fechaPelaTela();

    QDir(platform::vb::App::Path()).mkdir("rpt");
    auto &r = forms::Default<FrmRelFechamentoDia>();
    forms::showActive(r);
    const QString hoje = gDataMovimento.toString("dd/MM/yyyy");
    r.txtDataDe->setText(hoje);
    r.txtDataAte->setText(hoje);
    r.cboCaixa->setListIndex(0);
    ASSERT_TRUE(r.EscreveResumo());
    QFile f(platform::vb::App::resolve("rpt\\RelFeDia.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList arquivo = platform::vb::fromCp1252(f.readAll()).split("\r\n");
    r.Unload();
    // The rows between the group's header and its total.
    const qsizetype inicio = arquivo.indexOf("Grupo Serviço: Sem Grupo") + 2;
    const qsizetype fim = arquivo.indexOf("     Total Grupo1         255,00");
    ASSERT_GT(inicio, 1) << arquivo.join('\n').toStdString();
    ASSERT_GT(fim, inicio) << arquivo.join('\n').toStdString();
    EXPECT_EQ(arquivo.mid(inicio, fim - inicio), linhas);
    EXPECT_TRUE(arquivo.contains("     Total Geral 255,00")) << arquivo.join('\n').toStdString();
}

// Where the shop asks the supervisor to take a product off an order, a
// flavour's price typed down and a flavour deleted with its key ask as the
// line's delete does; nobody authorising, the pizza stays as stored. A price
// typed up asks nobody.
TEST_F(Meias, AFlavourTypedDownOrDeletedByItsKeyAsksTheSupervisorTheShopAsksFor)
{
    parametro(1, "S");
    parametro(3, "S");
    executa("Update CliDono Set ExcluiItem = 'S'");
    int pedidas = 0;
    QString perfil;
    boxes.onModal<FrmUsuario>([&](FrmUsuario *) {
        ++pedidas;
        forms::Default<FrmVendaTerminal>().TipoOperador = perfil;
        return 0;
    });
    FrmVendaTerminal &tela = pizza();
    detalhe(tela, "1101", "Meio");
    detalhe(tela, "1201", "Meio");
    const auto sabores = [] {
        return valor("Select List(idItemProduto || ':' || ValorUnitario) From (Select idItemProduto, ValorUnitario "
                     "From ComandaMovimentoDia Where idLink Is Not Null Order By idItemComanda)");
    };
    const QString antes = sabores();
    struct Passo {
        const char *nome;
        int linha;
        const char *preco; // typed; null: Delete pressed
        const char *perfil;
        int pedidas;
        bool muda;
    };
    const Passo passos[] = {
        {"price typed down, nobody", 2, "30", "", 1, false},
        {"deleted by Delete, nobody", 1, nullptr, "", 2, false},
        {"price typed up", 2, "50", "", 2, true},
        {"deleted by Delete, the supervisor", 1, nullptr, "SUPERVISOR", 3, true},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.nome);
        perfil = p.perfil;
        const QString guardado = sabores();
        forms::activate(&tela);
        tela.GridGosto->SetFocus();
        tela.SelecionaLinhaSabor(1, p.linha);
        if (p.preco) {
            tela.txtValor8->setText(p.preco);
            tela.txtValor8_LostFocus();
        } else {
            forms::press(Qt::Key_Delete);
            forms::processPosted();
        }
        EXPECT_EQ(pedidas, p.pedidas);
        EXPECT_EQ(sabores() != guardado, p.muda) << sabores().toStdString();
    }
    EXPECT_NE(sabores(), antes);
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia Where idLink Is Not Null"), 1.0);
}

// An order holding a "with" and a "without" line that the shop does not
// charge (switches 7 and 8 off, as delivered), typed as the cashier types
// them: each stored with no quantity of its own. F2 cancels it (its stock
// back, each line in the cancelled-sale log as stored), and the same order
// as a quote turns into an order that keeps its lines.
TEST_F(Meias, AnOrderWithUnchargedWithAndWithoutLinesIsCancelledByF2AndAsAQuoteTurnedIntoAnOrder)
{
    parametro(1, "S");
    parametro(3, "S");
    const struct {
        const char *nome;
        bool orcamento;
        const char *cancelado;  // the order's mark afterwards
        const char *estoque;    // the flavour's stock afterwards
    } casos[] = {{"F2", false, "S", "100.0000"}, {"the quote converted", true, "H", "99.0000"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        novaTela();
        executa("Update ProdutoEstoque Set EstoqueAtual = 100");
        FrmVendaTerminal &t = abreVenda();
        ASSERT_EQ(t.CobraCom, "N");
        ASSERT_EQ(t.CobraSem, "N");
        comecaPizza(t, false, "1");
        sabor("1101");
        // "Com" and "Sem" chosen in "Preparo" by the arrows, as the cashier does.
        for (const auto &[codigo, abaixo] : {std::pair<const char *, int>{"1401", 2}, {"1501", 3}}) {
            digita(codigo);
            tecla(Qt::Key_Return);
            ASSERT_EQ(foco(), "cboPreparo") << codigo;
            for (int i = 0; i < abaixo; ++i)
                tecla(Qt::Key_Down);
            tecla(Qt::Key_Return);
            ASSERT_EQ(foco(), "txtProcura8") << codigo;
        }
        const QString chave = t.txtIdComanda->Text();
        ASSERT_FALSE(chave.isEmpty());
        const QString linhas = "Select List(idItemProduto || ':' || Quantidade, ' ') From (Select idItemProduto, "
                               "Quantidade From %1 Where idComanda = " +
                               chave + " Order By idItemComanda)";
        ASSERT_EQ(valor(linhas.arg("ComandaMovimentoDia")), "999:1.000 11:1.000 14:0.000 15:0.000");
        forms::click(t.cmdGosto);
        const qsizetype vistas = boxes.texts().size();
        if (c.orcamento) {
            // No screen of the system makes a quote: it arrives stored as it comes.
            // A quote moved no stock: the conversion takes the flavour's out.
            executa("Update Comanda Set Cancelado = 'O' Where idComanda = " + chave);
            executa("Update ProdutoEstoque Set EstoqueAtual = 100");
            recarrega(t);
            ASSERT_EQ(t.txtOrcamento->Text(), "S");
            boxes.answer(forms::vbYes, "Converter Orçamento para Pedido");
            forms::click(t.cmdConvPedido);
        } else {
            boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
            t.txtProcura4->SetFocus();
            tecla(Qt::Key_F2);
        }
        for (const QString &m : boxes.texts().mid(vistas))
            EXPECT_FALSE(m.contains("Erro")) << m.toStdString();
        EXPECT_EQ(valor("Select Cancelado From Comanda Where idComanda = " + chave), c.cancelado);
        EXPECT_EQ(valor(linhas.arg("VendaCancelada").replace("idItemComanda", "idVendaCance")),
                  "999:1.000 11:1.000 14:0.000 15:0.000");
        EXPECT_EQ(valor("Select EstoqueAtual || '' From ProdutoEstoque Where idItemProduto = 11"), c.estoque);
        // The order converted keeps its lines, none reversed.
        if (c.orcamento)
            EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where Extorno = 'S' And idComanda = " + chave),
                      "0");
    }
}
