// The stock and products-sold report selector: the screen for every code,
// its queries on a small fixture, the products-sold listing, the searches,
// and every report file printed and exported.
#include "CenarioRelatorios.h"

#include "main/lookup/Consultas.h"
#include "main/shell/Telas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/reports/FrmRelMovProdutoCons.h"
#include "platform/forms/testing/PdfText.h"
#include "platform/report/Renderer.h"
#include "platform/vb/Format.h"

#include <QTemporaryDir>

namespace {

// Drives one report form through its report codes and checks the screen, the SQL, the rows, the
// formulas sent to the report and the text of the PDFs. SetUp seeds items, lots, stock notes and
// sales; tela sets the code, shows the form and hands it over; the tests fill boxes and then query
// or print. The expected figures all come from those seeded rows, so a changed number there moves
// results in several tests. A form must be unloaded before another code can rearrange its screen.
class Seletor : public CenarioRelatorios {
protected:
    void SetUp() override
    {
        CenarioRelatorios::SetUp();
        RegistraTelas();
        vENDAS::ConfiguraConsultas();
        executa("Insert Into SubGrupo (idSubGrupo, Descricao) Values (1, 'REFRIS')");
        executa("Insert Into Fabricante (idFabricante, NomeRazao) Values (1, 'FABRICA')");
        item(1, "111", "Refri Lata", {}, 1);
        item(2, "222", "SUCO", {}, 1);
        item(3, "333", "XBURGUER", {}, 2);
        // The last argument leaves item 4 without a unit; the products-sold test expects the form
        // to have given it unit 1.
        item(4, "444", "AGUA", {}, 2, {});
        // An update and not an insert: the group rows must already be there once the items are
        // made.
        executa("Update ProdutoGrupo Set Descricao = 'BEBIDAS' Where idProdGrupo = 1");
        executa("Update ProdutoGrupo Set Descricao = 'LANCHES' Where idProdGrupo = 2");
        // Item 1 stands above its minimum, 10 over 5, and is the one item given a sub-group and a
        // manufacturer, so filters on those can find nothing else.
        executa("Update ProdutoEstoque Set EstoqueAtual = 10, EstoqueMinimo = 5, VendaAtual = 5, Custobruto = 2,"
                " CustoLiquido = 2.1, MargemVendaPorc = 150, MargemVenda = 3, ComissaoVend = 2, idSubGrupo = 1,"
                " IdFabricante = 1 Where IDITEMPRODUTO = 1");
        // Negative and below its minimum, -2 under 3, and the one item without a sale price, which
        // the price filter looks for.
        executa("Update ProdutoEstoque Set EstoqueAtual = -2, EstoqueMinimo = 3, VendaAtual = 0, ComissaoVend = 1"
                " Where IDITEMPRODUTO = 2");
        // Stock and minimum are both zero: the item meets "at or below the minimum" yet falls out
        // of the list that asks for a minimum above zero.
        executa("Update ProdutoEstoque Set EstoqueAtual = 0, EstoqueMinimo = 0, VendaAtual = 12.5, ComissaoVend = 5"
                " Where IDITEMPRODUTO = 3");
        // Stock equals the minimum, 7 and 7, so it passes both the "at or below" and the "equal"
        // filter.
        executa("Update ProdutoEstoque Set EstoqueAtual = 7, EstoqueMinimo = 7, VendaAtual = 1, ComissaoVend = 3"
                " Where IDITEMPRODUTO = 4");
        // Validity lots: expired three days ago, in a week, settled, today.
        lote(1, 1, "2024-06-10", "N");
        // Lies exactly on the end of the seven-day window counted from the 13th.
        lote(2, 1, "2024-06-20", "N");
        // Settled, so the validity report must leave it out although its date has long passed.
        lote(3, 1, "2024-05-01", "S");
        // A lot that ends today still counts as about to expire: the window starts on the 13th and
        // the expired list stops on the 12th.
        lote(4, 2, "2024-06-13", "N");
        // Stock notes: an entry note posted, an exit note, an inventory note.
        nota(1, "E", "N", "2024-06-13", "S", 1, "10", "2.00", "10");
        nota(2, "S", "N", "2024-06-13", "N", 2, "1", "1.00", "0");
        // An inventory note is an entry too, but its 5 units must appear neither among the entry
        // notes nor in the purchased quantity of item 3.
        nota(3, "E", "I", "2024-06-13", "S", 3, "5", "1.00", "0");
        // Dated before the default period, so it shows once the date limits are gone.
        nota(4, "E", "N", "2024-06-01", "N", 3, "4", "3.00", "0");
        // Sales of the 13th: closed and open lines, two prices, a reversed
        // line, a half-and-half line and a cancelled order.
        pedido(1, "N", "2024-06-13");
        // The cancelled order; the 7 units sold on it below must not reach any sum.
        pedido(2, "S", "2024-06-13");
        pedido(3, "N", "2024-06-12");
        venda("ComandaMovimento", 1, 1, "2", "5.00", "2.00", "N", "N");
        // The same item at another price, which makes a separate row in the products-sold listing.
        venda("ComandaMovimento", 1, 1, "1", "4.50", "2.00", "N", "N");
        // ComandaMovimentoDia holds the lines of the open period and ComandaMovimento those of
        // closed ones; the products-sold listing adds both together, while the inventory keeps
        // them in separate columns.
        venda("ComandaMovimentoDia", 1, 1, "3", "5.00", "2.00", "N", "N");
        // A reversed line: 9 units that would stand out in any sum that failed to skip them.
        venda("ComandaMovimentoDia", 1, 1, "9", "5.00", "2.00", "N", "S");
        // NORMAL is M for a half-and-half line. 0.5 at 6.25 makes 3.125, a figure with a third
        // decimal that shows in the inventory total.
        venda("ComandaMovimentoDia", 1, 3, "0.5", "6.25", "3.00", "M", "N");
        venda("ComandaMovimento", 2, 1, "7", "5.00", "2.00", "N", "N");
        venda("ComandaMovimento", 3, 3, "1", "12.50", "4.00", "N", "N");
    }
    // The search forms sit behind global pointers that outlast a test, so one left loaded would
    // reach the next test. A pointer may still be null, hence the double check, and the base class
    // is torn down last.
    void TearDown() override
    {
        for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas())
            if (*i.global && (*i.global)->isLoaded())
                (*i.global)->Unload();
        CenarioRelatorios::TearDown();
    }
    // Every lot has 10 in, 4 out and a balance of 6, which is the 6,000 the validity PDF must
    // show. The date is pasted into the SQL and the rest is bound.
    static void lote(int id, int item, const char *validade, const char *baixa)
    {
        executa(QString("Insert Into ESTOQUEVALIDADE (IDVALIDADE, IDITEMPRODUTO, DTVALIDADE, QTENTRADA, QTSAIDA,"
                        " QTSALDO, BAIXASALDO) Values (?, ?, '%1', 10, 4, 6, ?)")
                    .arg(validade),
                {id, item, baixa});
    }
    // Writes a header and a single detail line that share the same id. The cost fills both the
    // purchase price and the gross cost, and the package size is 1, so quantities need no
    // conversion.
    static void nota(int id, const char *tipo, const char *tipoNota, const char *data, const char *baixada, int item,
                     const char *qtde, const char *custo, const char *icms)
    {
        executa(QString("Insert Into EstoqueMov (idMovimento, Tipo, TipoNota, DataMovimento, BaixaMovimento,"
                        " idVendedor) Values (?, ?, ?, '%1', ?, 5)")
                    .arg(data),
                {id, tipo, tipoNota, baixada});
        // The three texts replace %1, %2 and %3 in one pass, and %2 appears twice for the two cost
        // columns.
        executa(QString("Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, IDITEMPRODUTO, QTDE,"
                        " QTEmbalagem, PrecoCompra, CustoBruto, AliqICMS, AtualizaPrecos)"
                        " Values (?, ?, ?, %1, 1, %2, %2, %3, 'S')")
                    .arg(qtde, custo, icms),
                {id, id, item});
    }
    // The one date serves as both start and opening date of the order.
    static void pedido(int id, const char *cancelado, const char *data)
    {
        executa(
            QString("Insert Into Comanda (idComanda, Cancelado, DataInicio, DataAbertura) Values (?, ?, '%1', '%1')")
                .arg(data),
            {id, cancelado});
    }
    // Subtotal and total cost are worked out by the database from the pasted numbers, so they
    // cannot disagree with quantity and price: 2 at 5.00 costing 2.00 gives 10.00 and 4.00. The
    // table name chooses between closed and open periods.
    static void venda(const char *tabela, int comanda, int item, const char *qtde, const char *valor, const char *custo,
                      const char *normal, const char *extorno)
    {
        executa(QString("Insert Into %1 (IDITEMCOMANDA, IDCOMANDA, IDITEMPRODUTO, QUANTIDADE, VALORUNITARIO, SUBTOTAL,"
                        " CUSTOBRUTO, CUSTOBRUTOTOTAL, NORMAL, EXTORNO) Values (0, ?, ?, %2, %3, %2 * %3, %4, %2 * %4,"
                        " ?, ?)")
                    .arg(tabela, qtde, valor, custo),
                {comanda, item, normal, extorno});
    }
    // The code goes in before the form is shown because loading arranges the screen by it. On a
    // form that is already open only the later queries and prints follow the new code.
    FrmRelMovProdutoCons &tela(const QString &codigo, const QString &meio = "N")
    {
        auto &t = forms::Default<FrmRelMovProdutoCons>();
        t.TipoRel = codigo;
        t.RelPizzaMeioMeio = meio;
        mostra(t);
        return t;
    }
    static QStringList itens(forms::ComboBox &cbo)
    {
        QStringList l;
        for (int i = 0; i < cbo.ListCount(); ++i)
            l << cbo.List(i);
        return l;
    }
    // Runs the path the print uses, so the boxes are tidied as a side effect, and a statement the
    // database refuses comes out as data::DbError.
    static data::Recordset executaConsulta(FrmRelMovProdutoCons &t)
    {
        data::Recordset rs;
        t.MontaSqlRelatorio(rs);
        return rs;
    }
    // Rewinds first, so the whole column is read wherever the cursor stood. A null becomes a
    // visible marker, which keeps it apart from an empty text.
    static QStringList coluna(data::Recordset rs, const QString &campo)
    {
        QStringList l;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            l << (rs(campo).isNull() ? QStringLiteral("<null>") : rs(campo).text());
        return l;
    }
};

// Opens, prints and closes the form once for each code. XYZ stands for an unknown code: it gets
// the caption and file of the products-sold report, but with the stock frame visible and without
// the order by quantity.
TEST_F(Seletor, TheScreenForEveryCode)
{
    // The five flags say which groups of controls are visible. ordem is the order selected on
    // opening: 1, by name, except for COMISSAO, which starts on its own fourth entry. nomeRel
    // tells whether the caption is sent to the report as its title.
    struct Caso {
        const char *codigo, *meio;
        const char *legenda;
        const char *rotuloData;
        bool datas, estoque, minimo, notas, vencimento;
        QStringList ordens;
        int ordem;
        const char *arquivo;
        bool nomeRel;
    };
    const QStringList tres = {"Código Produto", "Nome Produto", "Grupo e Nome Produto"};
    const Caso casos[] = {
        {"EA", "N", "Produto - Estoque atual ", "Data de Venda", false, true, false, false, false, tres, 1,
         "RelEstoqueAtual.rpt", true},
        {"EE", "N", "Notas fiscal de movimentação de entrada de produtos", "Data Entrada", true, true, false, true,
         false, tres, 1, "RelEstoqueEntrada1.rpt", true},
        {"EM", "N", "Produto que atingiu o estoque mínimo ", "Data de Venda", false, false, true, false, false, tres, 1,
         "RelEstoqueMinimo.rpt", true},
        {"EV", "N", "Produto Vencido ou para Vencer", "Data de Venda", false, true, false, false, true, tres, 1,
         "RelProdutoVencido.rpt", true},
        {"V", "N", "Relatório Movimentação de Produtos Vendido", "Data de Venda", true, false, false, false, false,
         tres + QStringList{"Quantidade Vendida"}, 1, "RelMovProdutoCons.rpt", false},
        {"V", "S", "Relatório Movimentação de Produtos Vendido", "Data de Venda", true, false, false, false, false,
         tres + QStringList{"Quantidade Vendida"}, 1, "RelMovProdutoConsPizzaMeio.rpt", false},
        {"NS", "N", "Notas fiscal de movimentação de Saída de produtos", "Data Entrada", true, true, false, true, false,
         tres, 1, "RelEstoqueEntrada1.rpt", true},
        {"ECV", "N", "Relatório - Estoque Atual, Custo Bruto e Valor de Vendas", "Data de Venda", false, false, false,
         false, false, tres, 1, "RelEstoqueAtualCustoValor.rpt", true},
        {"ECP", "N", "Relatório - Estoque Atual, Custo Bruto, % Venda e Valor de Vendas", "Data de Venda", false, false,
         false, false, false, tres, 1, "RelEstoqueAtualPorc.rpt", true},
        {"ECPG", "N", "Estoque Atual, Custo Bruto, % Venda e Valor de Vendas - Agrupado", "Data de Venda", false, false,
         false, false, false, tres, 1, "RelEstoqueAtualGrupoSub.rpt", true},
        {"ECMG", "N", "Estoque Atual, Custo Bruto, % Venda, Margem e Valor de Vendas", "Data de Venda", false, false,
         false, false, false, tres, 1, "RelEstoqueAtualMarcGrupoSub.rpt", true},
        {"COMISSAO", "N", "Estoque Atual, Custo Bruto, Valor de Vendas e % Comissão Vendedor", "Data de Venda", false,
         false, false, false, false, tres + QStringList{"Comissão Vendedor"}, 3, "RelEstoqueAtualComisVendas.rpt",
         true},
        {"INV", "N", "Relatório de Inventário de Produtos - Após o Fechamento do Dia", "Período", true, true, false,
         false, false, tres, 1, "RelInventarioProdutoVenda.rpt", false},
        {"XYZ", "N", "Relatório Movimentação de Produtos Vendido", "Data de Venda", true, true, false, false, false,
         tres, 1, "RelMovProdutoCons.rpt", false},
    };
    platform::report::SimulatedEngine motor;
    const QStringList campos = {"{@Datade}", "{@Dataate}", "{@Grupo}", "{@NomeRel}", "{@Zebrado}", "{@TipoAgrupa}"};
    // The formulas are declared for every file before anything is printed. Some codes share a
    // file, such as EE and NS, which then is simply declared twice with the same names.
    for (const Caso &k : casos)
        motor.define(k.arquivo, campos);
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.codigo) + k.meio);
        auto &t = tela(k.codigo, k.meio);
        EXPECT_EQ(t.Caption(), QString::fromUtf8(k.legenda));
        EXPECT_EQ(t.lbPer->Caption(), QString::fromUtf8(k.rotuloData));
        EXPECT_EQ(t.txtDataDe->Visible(), k.datas);
        EXPECT_EQ(t.VsAte->Visible(), k.datas);
        EXPECT_EQ(t.fraEstoque->Visible(), k.estoque);
        EXPECT_EQ(t.fraMinimo->Visible(), k.minimo);
        EXPECT_EQ(t.fraNotasEntrada->Visible(), k.notas);
        EXPECT_EQ(t.fraProdVencimento->Visible(), k.vencimento);
        // The validity screen moves the group row up by 600, to 330 for the label and 300 for the
        // button, while the manufacturer row stays where it is.
        EXPECT_EQ(t.lbGrupo->Top(), k.vencimento ? 930 - 600 : 930);
        EXPECT_EQ(t.cmdBusca7->Top(), k.vencimento ? 900 - 600 : 900);
        EXPECT_EQ(t.lbFabricante->Top(), 1980);
        EXPECT_EQ(itens(*t.cboClas1), k.ordens);
        EXPECT_EQ(t.cboClas1->ListIndex(), k.ordem);
        EXPECT_EQ(t.txtDataDe->Text(), "13/06/2024");
        // Differs from the opening date, so the formula below proves that the box is read at print
        // time. It is passed on even for codes whose date row is hidden.
        t.txtDataDe->setText("01/06/2024");
        t.chkZebrado->setValue(1);
        // Words typed without choosing a group do not hold up the print, and the formula receives
        // them as typed.
        t.txtProcura2->setText("BEB");
        forms::click(t.BuImprimir);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        ASSERT_TRUE(preview().Visible());
        EXPECT_EQ(preview().Report->name(), k.arquivo);
        EXPECT_EQ(motor.formulaText(k.arquivo, "{@Datade}"), "'01/06/2024'");
        EXPECT_EQ(motor.formulaText(k.arquivo, "{@Dataate}"), "'13/06/2024'");
        EXPECT_EQ(motor.formulaText(k.arquivo, "{@Grupo}"), "'BEB'");
        // The title carries a blank after the opening quote. Where no title is sent, the formula
        // text stays empty, without even the quotes.
        EXPECT_EQ(motor.formulaText(k.arquivo, "{@NomeRel}"),
                  k.nomeRel ? "' " + QString::fromUtf8(k.legenda) + "'" : QString());
        EXPECT_EQ(motor.formulaText(k.arquivo, "{@Zebrado}"), "'S'");
        EXPECT_EQ(motor.formulaText(k.arquivo, "{@TipoAgrupa}"), "''");
        // Both are closed so that the next code arranges a fresh screen and a visible preview can
        // only belong to the next print.
        t.Unload();
        preview().Unload();
    }
}

// The caption is fixed when the form loads, but TipoRel is read again at each print, so the two
// can differ on a form left open.
TEST_F(Seletor, AnotherCodeWhileOpenAndTheGroupedVariant)
{
    platform::report::SimulatedEngine motor;
    auto &t = tela("EA");
    // The menu of another report on the open screen: the print follows the new code.
    t.TipoRel = "V";
    mostra(t);
    EXPECT_EQ(t.Caption(), "Produto - Estoque atual ");
    forms::click(t.BuImprimir);
    EXPECT_EQ(preview().Report->name(), "RelMovProdutoCons.rpt");
    t.Unload();
    // Has to be set before the form loads, because the caption checked next already depends on it.
    t.TipoAgrupa = "G";
    auto &u = tela("ECMG");
    EXPECT_EQ(u.Caption(), "Estoque Atual e Margem   Agrupado");
    motor.define("RelEstoqueAtualMarcGrupoSub.rpt", {"{@TipoAgrupa}", "{@Datade}"});
    forms::click(u.BuImprimir);
    EXPECT_EQ(motor.formulaText("RelEstoqueAtualMarcGrupoSub.rpt", "{@TipoAgrupa}"), "'G'");
    // The date row is hidden but its start date is not blank.
    EXPECT_EQ(motor.formulaText("RelEstoqueAtualMarcGrupoSub.rpt", "{@Datade}"), "'13/06/2024'");
    u.Unload();
    // Unloading clears the grouping, so the next report opened does not inherit it.
    EXPECT_EQ(u.TipoAgrupa, "");
}

// Every case opens a fresh form, changes some boxes and checks three things: a fragment of the
// statement, the bound values, and the rows in their order.
TEST_F(Seletor, ItemStockQueries)
{
    struct Caso {
        const char *codigo;
        // Runs once the form is shown, so it works on the opening values of the boxes: order by
        // name and no filter.
        std::function<void(FrmRelMovProdutoCons &)> criterio;
        const char *trecho;
        QVariantList valores;
        // The result column named IdItemProduto carries the barcode, so item 4 reads as 444; the
        // filter on T.IdItemProduto, by contrast, compares the item's number.
        QStringList itens;
    };
    // By name the items come as AGUA, Refri Lata, SUCO, XBURGUER, hence 444, 111, 222, 333. By
    // commission they run 1, 2, 3, 5, hence 222, 111, 444, 333.
    const Caso casos[] = {
        {"EA",
         [](auto &) {},
         "  Where P.idProduto     = T.idProduto    And T.idProdGrupo   = G.idProdGrupo  Order by  2 ",
         {},
         {"444", "111", "222", "333"}},
        {"EM", [](auto &) {}, "    And  T.EstoqueMinimo >0 ", {}, {"444", "111", "222"}},
        {"EM",
         [](auto &t) { t.optEstMinimo[1]->setValue(true); },
         "    And T.EstoqueAtual <= T.EstoqueMinimo  ",
         {},
         {"444", "222", "333"}},
        {"EM",
         [](auto &t) { t.optEstMinimo[2]->setValue(true); },
         "    And T.EstoqueAtual > T.EstoqueMinimo  ",
         {},
         {"111"}},
        {"EM",
         [](auto &t) { t.optEstMinimo[3]->setValue(true); },
         "    And T.EstoqueAtual = T.EstoqueMinimo  ",
         {},
         {"444", "333"}},
        {"EA", [](auto &t) { t.optEstoque[0]->setValue(true); }, " And T.EstoqueAtual <>0 ", {}, {"444", "111", "222"}},
        {"EA", [](auto &t) { t.optEstoque[2]->setValue(true); }, " And T.EstoqueAtual <0 ", {}, {"222"}},
        {"EA", [](auto &t) { t.optPrecoVenda[1]->setValue(true); }, "  And T.VendaAtual <=0", {}, {"222"}},
        {"EA",
         [](auto &t) {
             // SUCO, XBURGUER and AGUA hold a U and Refri Lata does not. The bound text is %U%,
             // three characters long, which is the length in the CAST.
             t.txtProcura1->setText("U");
             t.cboClas1->setListIndex(0);
         },
         "  And P.Descricao Like CAST(? AS VARCHAR(3)) ESCAPE '\\' Order by  1 ",
         {"%U%"},
         {"222", "333", "444"}},
        {"EA",
         [](auto &t) {
             // With the start barcode blank the end one stands for both, and equal ends turn into
             // a single equality instead of a range.
             t.txtBarraAte->setText("222");
             t.txtCodigo2->setText("1");
         },
         "  And T.idProdGrupo = 1  And T.Barra = CAST(? AS VARCHAR(3))",
         {"222"},
         {"222"}},
        {"EA",
         [](auto &t) {
             // Barcodes compare as text: 111 and 222 lie between 1 and 3, but 333 sorts after 3.
             // The sub-group and manufacturer then leave item 1 alone.
             t.txtBarraDe->setText("1");
             t.txtBarraAte->setText("3");
             t.txtCodigo4->setText("1");
             t.txtCodigo7->setText("1");
         },
         "  And T.idSubGrupo = 1  And T.Barra >= CAST(? AS VARCHAR(1)) And T.Barra <= CAST(? AS VARCHAR(1))  And "
         "T.IDFABRICANTE = 1",
         {"1", "3"},
         {"111"}},
        {"EA",
         [](auto &t) {
             // The blank after the second 10 does not count: both boxes give the same number, so
             // one equality is written. There is no item 10, hence no rows.
             t.txtProdDe->setText("10");
             t.txtProdAte->setText("10 ");
         },
         "  And T.IdItemProduto = 10",
         {},
         {}},
        {"EV", [](auto &) {}, "    And V.BAIXASALDO ='N' Order", {}, {"111", "111", "222"}},
        {"EV", [](auto &t) { t.opt2->setValue(true); }, "    And V.DTVALIDADE <=  '06/12/2024'", {}, {"111"}},
        {"EV",
         [](auto &t) {
             // Turns the search to lots already expired. With no number of days it takes
             // everything up to yesterday, the 12th, which finds lot 1 of the 10th.
             t.opt2->setValue(true);
             // Two days back from the 13th covers the 11th and the 12th, so lot 1 of the 10th just
             // misses. Without opt2 the days count forward: 7 covers the 13th to the 20th, both
             // included, and finds lots 4 and 2.
             t.txtDiaVencer->setText("2");
         },
         "    And V.DTVALIDADE >=  '06/11/2024'    And V.DTVALIDADE <=  '06/12/2024'",
         {},
         {}},
        {"EV",
         [](auto &t) { t.txtDiaVencer->setText("7"); },
         "    And V.DTVALIDADE >=  '06/13/2024'    And V.DTVALIDADE <=  '06/20/2024'",
         {},
         {"111", "222"}},
        {"ECV",
         [](auto &) {},
         "   ,     T.Custobruto    ,     T.CustoLiquido    ,     T.VendaAtual    From",
         {},
         {"444", "111", "222", "333"}},
        {"ECMG",
         [](auto &t) { t.cboClas1->setListIndex(2); },
         "    ,T.MargemVendaPorc     , (Select Sub.DESCRICAO From SUBGRUPO Sub Where Sub.IDSUBGRUPO   = "
         "T.IDSUBGRUPO) SubGrupo    ,     T.MargemVenda    From",
         {},
         {"111", "222", "444", "333"}},
        {"COMISSAO",
         [](auto &) {},
         "   ,     T.COMISSAOVEND   From ProdutoEstoque   T, Order by  12 ",
         {},
         {"222", "111", "444", "333"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.codigo) + ": " + k.trecho);
        auto &t = tela(k.codigo);
        k.criterio(t);
        const FrmRelMovProdutoCons::Consulta c = t.MontaConsulta();
        const QString trecho = QString::fromUtf8(k.trecho);
        // This case's fragment never occurs in the SQL as one piece. It marks the commission
        // report, whose extra column and ending are checked apart because the joins and conditions
        // lie between them.
        if (trecho.contains(" From ProdutoEstoque   T, Order")) {
            EXPECT_TRUE(c.sql.contains("   ,     T.COMISSAOVEND   From ProdutoEstoque   T,")) << c.sql.toStdString();
            EXPECT_TRUE(c.sql.endsWith(" Order by  12 ")) << c.sql.toStdString();
        } else {
            EXPECT_TRUE(c.sql.contains(trecho)) << c.sql.toStdString();
        }
        EXPECT_EQ(c.valores, k.valores);
        // The statement is built a second time here, by the print's own path, so the rows also
        // prove that building it twice gives the same result.
        EXPECT_EQ(coluna(executaConsulta(t), "IdItemProduto"), k.itens);
        t.Unload();
    }
}

// The stock by name lists names as the shop reads them, whatever their case
// and accents: "Pão de Queijo" before "pastel" before "Pizza".
TEST_F(Seletor, TheStockByNameSortsAsTheShopReads)
{
    // The three new items have group 3 to themselves, so the filter below keeps the seeded items
    // out of the comparison.
    item(5, "555", "Pizza", {}, 3);
    item(6, "666", QString::fromUtf8("Pão de Queijo"), {}, 3);
    item(7, "777", "pastel", {}, 3);
    auto &t = tela("EA");
    t.txtCodigo2->setText("3");
    t.cboClas1->setListIndex(1);
    // Ordering by character code would give Pizza, Pão de Queijo, pastel, since capitals come
    // before small letters and ã after i.
    EXPECT_EQ(coluna(executaConsulta(t), "Produto"),
              QStringList({QString::fromUtf8("Pão de Queijo"), "pastel", "Pizza"}));
    // By group then name: the same within the group.
    t.cboClas1->setListIndex(2);
    EXPECT_EQ(coluna(executaConsulta(t), "Produto"),
              QStringList({QString::fromUtf8("Pão de Queijo"), "pastel", "Pizza"}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(Seletor, ValidityCostAndInventoryColumns)
{
    auto &t = tela("EV");
    data::Recordset rs = executaConsulta(t);
    EXPECT_EQ(rs.FieldCount(), 12);
    EXPECT_EQ(rs.Field(8).Name.toUpper(), "DTVALIDADE");
    // The box shows 0 and not a blank, and 0 sets no date limit: the default validity query has
    // just the condition on the balance.
    EXPECT_EQ(t.txtDiaVencer->Text(), "0");
    t.Unload();

    auto &e = tela("ECPG");
    rs = executaConsulta(e);
    EXPECT_EQ(rs.FieldCount(), 13);
    // The first row by name is AGUA, which has no sub-group; the sub-select then yields null and
    // the item is still listed.
    EXPECT_EQ(coluna(rs, "SubGrupo").value(0), "<null>");
    e.Unload();

    // Inventory: sales of closed and open periods apart, without reversed
    // lines or cancelled orders; purchases from normal entry notes.
    auto &i = tela("INV");
    i.txtDataDe->setText("13/06/2024");
    // Only the end barcode is given, which narrows the inventory to the one item.
    i.txtBarraAte->setText("111");
    rs = executaConsulta(i);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.FieldCount(), 18);
    const std::pair<const char *, const char *> somas[] = {
        {"QTDEVendida", "3,00"},    {"CUSTOBRUTOTOTAL", "6,00"}, {"VendaTotal", "14,50"}, {"QTDEVendidaDia", "3,00"},
        {"CustoCompraDia", "6,00"}, {"VendaTotalDia", "15,00"},  {"CustoCompra", "2,00"}, {"QTComprada", "10,00"},
    };
    // For item 1 on the 13th, closed lines give 2 + 1 units and 10,00 + 4,50, and the open line
    // gives 3 units and 15,00. The 9 reversed and 7 cancelled units are in neither. Note 1
    // supplies the 10 bought at 2,00.
    for (const auto &[campo, esperado] : somas)
        EXPECT_EQ(vb::Format(rs(campo), "0.00"), esperado) << campo;
    // Without a start date the sums run over every period.
    i.txtDataDe->setText("");
    // A query copies the end barcode into a blank start box, so 111 has to be cleared or the range
    // would run from 111 to 333.
    i.txtBarraDe->setText("");
    i.txtBarraAte->setText("333");
    rs = executaConsulta(i);
    // The one unit of item 3 sold on the 12th. Its half unit is an open line and belongs to the
    // other set of columns.
    EXPECT_EQ(vb::Format(rs("QTDEVendida"), "0.00"), "1,00");
    // The 4 units of note 4, from the 1st; the 5 of the inventory note are not a purchase.
    EXPECT_EQ(vb::Format(rs("QTComprada"), "0.00"), "4,00");
    i.Unload();
}

TEST_F(Seletor, StockNotesAndTheBoxesItNormalises)
{
    auto &t = tela("EE");
    data::Recordset rs = executaConsulta(t);
    // On the 13th there are two entries, but note 3 is an inventory note, and note 4 is too early
    // for the default period.
    EXPECT_EQ(coluna(rs, "Nota"), QStringList({"1"}));
    EXPECT_EQ(rs.FieldCount(), 16);
    // The note's cost of 2,00 with its 10 per cent of ICMS makes 2,20, and the sale price of 5,00
    // less 2,20 leaves the margin of 2,80.
    EXPECT_EQ(vb::Format(rs("CustoBruto"), "0.00"), "2,20");
    EXPECT_EQ(vb::Format(rs("MargemVenda"), "0.00"), "2,80");
    EXPECT_EQ(rs("Unidade").text(), "UN");
    // An end date left blank drops the start date, on screen too; a blank
    // start barcode takes the end's.
    t.txtDataDe->setText("01/06/2024");
    t.txtDataAte->setText("");
    t.txtBarraAte->setText("333");
    // Building the statement also rewrites the boxes, so the two checks on the screen have to come
    // after this call.
    const FrmRelMovProdutoCons::Consulta c = t.MontaConsulta();
    EXPECT_EQ(t.txtDataDe->Text(), "");
    EXPECT_EQ(t.txtBarraDe->Text(), "333");
    EXPECT_FALSE(c.sql.contains("DataMovimento >="));
    EXPECT_TRUE(c.sql.contains("  And E.Barra >= CAST(? AS VARCHAR(3))  And E.Barra <= CAST(? AS VARCHAR(3))"));
    EXPECT_EQ(c.valores, QVariantList({"333", "333"}));
    // With no date limit left, the range on barcode 333 reaches note 4 of the 1st; note 3, of the
    // same item, is still left out as inventory.
    EXPECT_EQ(coluna(executaConsulta(t), "Nota"), QStringList({"4"}));
    // Asks for notes not yet posted. The only one among the normal entries is note 4, outside the
    // period set below, so the list comes out empty.
    t.optNaoBaixada->setValue(true);
    t.txtBarraDe->setText("");
    t.txtBarraAte->setText("");
    t.txtDataAte->setText("13/06/2024");
    t.txtDataDe->setText("13/06/2024");
    EXPECT_TRUE(t.MontaConsulta().sql.contains("  And M.DataMovimento >= '06/13/2024'  And M.DataMovimento  <= "
                                               "'06/13/2024'  And M.BaixaMovimento='N'  And M.Tipo='E'"));
    EXPECT_EQ(coluna(executaConsulta(t), "Nota"), QStringList());
    t.Unload();
    auto &s = tela("NS");
    // Note 2 is the only exit note. It is not posted and still appears, so the form opens without
    // a filter on posting.
    EXPECT_EQ(coluna(executaConsulta(s), "Nota"), QStringList({"2"}));
}

TEST_F(Seletor, ProductsSoldOfClosedAndOpenPeriods)
{
    auto &t = tela("V");
    t.txtDataDe->setText("13/06/2024");
    data::Recordset rs = executaConsulta(t);
    EXPECT_EQ(rs.FieldCount(), 13);
    // Two prices, two rows; closed and open lines at one price merged.
    EXPECT_EQ(coluna(rs, "IDITEMPRODUTO"), QStringList({"111", "111"}));
    // Both rows belong to one item, so the order by name does not settle which comes first;
    // sorting the joined texts makes the comparison independent of that.
    const auto linhasDe = [](data::Recordset &r) {
        QStringList linhas;
        for (r.MoveFirst(); !r.EOF_(); r.MoveNext())
            linhas << QStringList{vb::Format(r("VendaAtual"), "0.00"), vb::Format(r("QtdeVendida"), "0.00"),
                                  vb::Format(r("TotalVenda"), "0.00"), vb::Format(r("ValorLucro"), "0.00")}
                          .join(' ');
        linhas.sort();
        return linhas;
    };
    const QStringList linhas = linhasDe(rs);
    // At 5,00 there are 2 closed and 3 open units: 25,00 sold and 5 x (5,00 - 2,00) = 15,00 of
    // profit. At 4,50 there is one unit, with a profit of 2,50. Reversed, cancelled and
    // half-and-half lines are absent.
    EXPECT_EQ(linhas, QStringList({"4,50 1,00 4,50 2,50", "5,00 5,00 25,00 15,00"}));
    // Picking the item by barcode (its lines found through the item) lists
    // the same rows as the whole catalogue matched to the lines.
    t.txtBarraDe->setText("111");
    t.txtBarraAte->setText("111");
    rs = executaConsulta(t);
    EXPECT_EQ(linhasDe(rs), linhas);
    t.txtBarraDe->setText("");
    t.txtBarraAte->setText("");
    // Ordered by quantity sold, highest first.
    t.cboClas1->setListIndex(3);
    // Column 9 is the quantity sold; this is the one order that runs downwards.
    EXPECT_TRUE(t.MontaConsulta().sql.endsWith(" Order by  9  Desc "));
    rs = executaConsulta(t);
    QStringList quantidades;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        quantidades << vb::Format(rs("QtdeVendida"), "0.00");
    EXPECT_EQ(quantidades, QStringList({"5,00", "1,00"}));
    // Half-and-half lines only.
    t.RelPizzaMeioMeio = "S";
    // The setting is read when the query is built, so changing it on the open form is enough.
    rs = executaConsulta(t);
    EXPECT_EQ(coluna(rs, "IDITEMPRODUTO"), QStringList({"333"}));
    // The whole period of the 12th and 13th, main lines.
    t.RelPizzaMeioMeio = "N";
    t.txtDataDe->setText("12/06/2024");
    t.cboClas1->setListIndex(0);
    // The 12th adds item 3 from order 3. The order is by code now, with item 1 still on two rows
    // for its two prices.
    EXPECT_EQ(coluna(executaConsulta(t), "IDITEMPRODUTO"), QStringList({"111", "111", "333"}));
    // Nothing sold: the print says so.
    t.txtDataDe->setText("01/01/2020");
    t.txtDataAte->setText("01/01/2020");
    boxes.answer(forms::vbOK, "Não existem dados para visualização do relatório.");
    forms::click(t.BuImprimir);
    EXPECT_FALSE(preview().isLoaded());
    // The item without a unit got one before the query.
    EXPECT_EQ(valor("Select IdUnidade From ProdutoEstoque Where IDITEMPRODUTO = 4").toLong(), 1);
}

// Checks that merged lines add up their profits and that quantities are not cut to two decimals on
// the way.
TEST_F(Seletor, ProductsSoldAddsTheProfitOfEveryLineAndKeepsThreeDecimalsOfQuantity)
{
    // Its own day, apart from the sales seeded in SetUp, so nothing else enters the sums.
    pedido(4, "N", "2024-06-20");
    // Two and three units at 5,00 costing 2,00, in closed lines only; a third
    // of a kilo of another item.
    venda("ComandaMovimento", 4, 1, "2", "5.00", "2.00", "N", "N");
    venda("ComandaMovimento", 4, 1, "3", "5.00", "2.00", "N", "N");
    // 0.333 x 9.00 is 2.997, shown as 3,00; the profit of 0.333 x 5.00 is 1.665, shown as 1,67.
    // Cut to two decimals, the quantity would read 0,330.
    venda("ComandaMovimento", 4, 2, "0.333", "9.00", "4.00", "N", "N");
    auto &t = tela("V");
    t.txtDataDe->setText("20/06/2024");
    t.txtDataAte->setText("20/06/2024");
    data::Recordset rs = executaConsulta(t);
    QStringList linhas;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        linhas << QStringList{rs("IDITEMPRODUTO").text(), vb::Format(rs("QtdeVendida"), "0.000"),
                              vb::Format(rs("TotalVenda"), "0.00"), vb::Format(rs("ValorLucro"), "0.00")}
                      .join(' ');
    linhas.sort();
    // The two lines of item 1 share a price and merge: 2 x 3,00 + 3 x 3,00 = 15,00.
    EXPECT_EQ(linhas, QStringList({"111 5,000 25,00 15,00", "222 0,333 3,00 1,67"}));
}

TEST_F(Seletor, ProductsSoldLeavesAnyTableOfTheOldScratchNameAlone)
{
    // The listing once went through a shared table of this name; whatever the
    // database holds under it (the updater's, another station's rows, none),
    // the rows are the same and the table keeps what it had.
    const QString colunas = "(IDITEMPRODUTO Varchar(20), PRODUTO VARCHAR(80), NOMEGRUPO VARCHAR(30),"
                            " ESTOQUEATUAL DECIMAL(15,2), ESTOQUEMINIMO DECIMAL(15,2), CUSTOBRUTO DECIMAL(15,2),"
                            " VENDAATUAL DECIMAL(15,2), VALORLUCRO DECIMAL(15,2), QTDEVENDIDA DECIMAL(15,2),"
                            " TotalVenda DECIMAL(15,2), UNIDADE VARCHAR(15), DATAINICIO Date, QTDecimal Integer)";
    // Counts the table's columns in Firebird's own catalogue, which gives 0 instead of an error
    // when the table does not exist. Names written without quotes are stored there in capitals.
    const auto campos = [] {
        return valor("Select Count(*) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = 'RELPRODVENDIDO'").toLong();
    };
    // antes prepares the table, and campos is the number of columns expected after it; -1 leaves
    // the number unchecked. The cases depend on their order, as each starts from the table the one
    // before left.
    struct Caso {
        const char *tabela;
        std::function<void()> antes;
        long campos;
    };
    const Caso casos[] = {
        {"the updater's wider table", [] {}, -1},
        {"a table of the old shape with another station's rows",
         [&] {
             executa("Drop Table RELPRODVENDIDO");
             executa("Create Table RELPRODVENDIDO " + colunas);
             // A row that would show up as item 999 if the listing read this table, and that must
             // still be there afterwards.
             executa("Insert Into RelProdVendido (IDITEMPRODUTO, QtdeVendida) Values ('999', 99)");
         },
         13},
        {"none", [] { executa("Drop Table RELPRODVENDIDO"); }, 0},
    };
    auto &t = tela("V");
    t.txtDataDe->setText("12/06/2024");
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.tabela);
        k.antes();
        const long antes = campos();
        if (k.campos >= 0) {
            EXPECT_EQ(antes, k.campos);
        }
        EXPECT_EQ(coluna(executaConsulta(t), "IDITEMPRODUTO"), QStringList({"111", "111", "333"}));
        // The same number of columns as before: the listing has neither altered nor dropped the
        // table, nor created it where there was none.
        EXPECT_EQ(campos(), antes);
        // Counting rows in a missing table would fail, so this is skipped when there is none. The
        // old-shape table must keep its single row, and the updater's must stay empty.
        if (antes > 0) {
            EXPECT_EQ(valor("Select Count(*) From RelProdVendido").toLong(), k.campos == 13 ? 1 : 0);
        }
    }
    // A read the database refuses (no order chosen) leaves no transaction open.
    t.cboClas1->setListIndex(-1);
    // With no order chosen the statement ends after Order by, which is a syntax error for the
    // database.
    EXPECT_THROW(executaConsulta(t), data::DbError);
    EXPECT_FALSE(gConexao.inTransaction());
    t.cboClas1->setListIndex(0);
    // The form and the connection must go on working after the failure, with all three rows back.
    EXPECT_EQ(coluna(executaConsulta(t), "IDITEMPRODUTO").size(), 3);
}

TEST_F(Seletor, ProductsSoldShowsLongGroupNamesAndStockWithTwoDecimals)
{
    // A group name longer than the old table's 30 characters once failed the
    // whole print; the stock keeps two decimals and the unit's decimals are a
    // number, as the listing always showed them.
    const QString grupo = "BEBIDAS QUENTES E FRIAS DA CASA E DO BALCAO";
    // 43 characters, against the 30 of the old column.
    executa("Update ProdutoGrupo Set Descricao = ? Where idProdGrupo = 1", {grupo});
    // Both values fall halfway at the third decimal and are rounded up: 7.125 to 7,13 and 2.005 to
    // 2,01.
    executa("Update ProdutoEstoque Set EstoqueAtual = 7.1250, EstoqueMinimo = 2.005 Where IDITEMPRODUTO = 1");
    // Given here as text, while the listing has to return it as an integer.
    executa("Update Unidade Set QTDecimal = '3' Where idUnidade = (Select idUnidade From ProdutoEstoque"
            " Where IDITEMPRODUTO = 1)");
    auto &t = tela("V");
    t.txtDataDe->setText("12/06/2024");
    t.txtDataAte->setText("12/06/2024");
    t.RelPizzaMeioMeio = "N";
    // Item 1 has no sale on the 12th in SetUp, so this order brings it into the listing next to
    // item 3.
    pedido(5, "N", "2024-06-12");
    venda("ComandaMovimento", 5, 1, "1", "5.00", "2.00", "N", "N");
    data::Recordset rs = executaConsulta(t);
    // The rows are searched for item 1 instead of counted on by position. The assertion after the
    // loop stops the test if it is missing, since the fields would then be read past the end.
    for (rs.MoveFirst(); !rs.EOF_() && rs("IDITEMPRODUTO").text() != "111";)
        rs.MoveNext();
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(rs("NomeGrupo").text(), grupo);
    EXPECT_EQ(rs("EstoqueAtual").text(), "7,13");
    EXPECT_EQ(rs("EstoqueMinimo").text(), "2,01");
    EXPECT_EQ(rs("QTDecimal").type(), vb::Variant::Type::Integer);
    EXPECT_EQ(rs("QTDecimal").text(), "3");
}

TEST_F(Seletor, RefusedStatementsAreReportedAsThePrintsFailure)
{
    auto &t = tela("EA");
    t.txtProdDe->setText("10");
    // A start number with a blank end is refused under the name of the end box: nothing is copied
    // from one to the other as with barcodes.
    t.txtProdAte->setText("");
    boxes.answer(forms::vbOK, QString::fromUtf8("CÓDIGO PRODUTO FINAL aceita somente números."));
    forms::click(t.BuImprimir);
    EXPECT_FALSE(preview().isLoaded());
    t.txtProdDe->setText("");
    // An apostrophe in the words is a value, never SQL.
    t.txtProcura1->setText("D'AGUA");
    // Part of the message is enough for the answer to match. Getting "no data" here shows that the
    // statement ran and the apostrophe broke nothing.
    boxes.answer(forms::vbOK, "Não existem dados");
    forms::click(t.BuImprimir);
    t.txtProcura1->setText("");
    // No order chosen: the statement ends in " Order by " and the database refuses it.
    t.cboClas1->setListIndex(-1);
    boxes.answer(forms::vbOK, "FrmRelMovProdutoCons(Imprimindo)");
    forms::click(t.BuImprimir);
}

// The period and number boxes as a user types them and prints: a text that
// is no date or no number is refused naming the box, before any statement
// runs; no preview, no engine's words, no routine's name.
TEST_F(Seletor, TheDatesAndNumbersAreRefusedInWordsNamingTheBox)
{
    // Names the box to spoil. The cases are built before the form is opened, so they cannot hold
    // pointers to its boxes.
    enum Caixa { De, Ate, Dias, ProdDe, ProdAte };
    // Some texts nearly pass: the 31st of February, a month 13, and 2O24 and 1O, which have the
    // letter O in place of a zero.
    const struct {
        const char *relatorio;
        Caixa caixa;
        const char *texto, *palavras;
    } casos[] = {
        {"EE", De, "31/02/2024", "DATA INICIAL: data inválida."},
        {"NS", Ate, "abc", "DATA FINAL: data inválida."},
        {"V", De, "1/13/2024", "DATA INICIAL: data inválida."},
        {"V", Ate, "01/02/2O24", "DATA FINAL: data inválida."},
        {"EV", Dias, "dez", "NÚMERO DE DIAS PARA VENCER aceita somente números."},
        {"EA", ProdDe, "1O", "CÓDIGO PRODUTO INICIAL aceita somente números."},
        {"EA", ProdAte, "'; --", "CÓDIGO PRODUTO FINAL aceita somente números."},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.relatorio) + ": " + k.texto);
        auto &t = tela(k.relatorio);
        // All five boxes start out valid, so the refusal can only come from the one overwritten
        // below.
        t.txtDataDe->setText("01/01/2024");
        t.txtDataAte->setText("31/01/2024");
        t.txtProdDe->setText("1");
        t.txtProdAte->setText("3");
        t.txtDiaVencer->setText("5");
        forms::TextBox *caixa = k.caixa == De       ? t.txtDataDe.get()
                                : k.caixa == Ate    ? t.txtDataAte.get()
                                : k.caixa == Dias   ? t.txtDiaVencer.get()
                                : k.caixa == ProdDe ? t.txtProdDe.get()
                                                    : t.txtProdAte.get();
        caixa->setText(QString::fromUtf8(k.texto));
        // The recorded messages pile up over the cases; remembering how many there were lets the
        // check look at the new ones and demand exactly one.
        const int vistas = int(boxes.texts().size());
        boxes.answer(forms::vbOK, QString::fromUtf8(k.palavras));
        forms::click(t.BuImprimir);
        EXPECT_EQ(boxes.texts().mid(vistas), QStringList{QString::fromUtf8(k.palavras)});
        EXPECT_FALSE(preview().isLoaded());
        t.Unload();
    }
}

// The product's words as a user types them and prints the stock: any name
// of up to the column's 20 letters is found (the "%" around it do not count
// against the column), a longer text finds nothing, "%" and "_" are
// themselves, and a character the column cannot hold is refused naming the
// box and the character, before any statement runs.
TEST_F(Seletor, TheProductsWordsAreSearchedAsTextWhateverTheirLength)
{
    // 19 and 20 letters, so with a % on each side the patterns have 21 and 22, more than the
    // column's 20. The shorter name begins the longer one and therefore finds both items.
    item(5, "555", "PAO DE QUEIJO MINEI", {}, 1);
    item(6, "666", "PAO DE QUEIJO MINEIR", {}, 1);
    const QString recusa =
        QString::fromUtf8(", que o banco de dados não aceita. Retire-o ou troque-o por outro para pesquisar.");
    // palavras is the end of the refusal message and is empty when the text is accepted. An
    // accepted text with no items expects the "no data" message instead.
    const struct {
        QString texto;
        QStringList itens;
        QString palavras;
    } casos[] = {
        {"PAO DE QUEIJO MINEI", {"555", "666"}, ""},
        {"PAO DE QUEIJO MINEIR", {"666"}, ""},
        {"PAO DE QUEIJO MINEIRO", {}, ""},
        {"QUEIJO MINEIR", {"666"}, ""},
        {"100%", {}, ""},
        {"PAO_DE", {}, ""},
        {"D'AGUA", {}, ""},
        {QString("PAO") + QChar(0), {}, QString::fromUtf8("tem o caractere invisível U+0000") + recusa},
        {QString("PAO") + QChar(0xD800), {}, QString::fromUtf8("tem o caractere invisível U+D800") + recusa},
    };
    auto &t = tela("EA");
    for (const auto &k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        // A new engine for every case, so the rows read below cannot be left over from an earlier
        // print.
        platform::report::SimulatedEngine motor;
        // A choice still in place would make the next edit empty the box instead of keeping the
        // typed words.
        t.txtCodigo1->setText("");
        t.txtProcura1->setText(k.texto);
        const int vistas = int(boxes.texts().size());
        // One of three outcomes: a refusal, the "no data" message, or silence when rows are found.
        const QString esperado = !k.palavras.isEmpty() ? k.palavras : k.itens.isEmpty() ? "Não existem dados" : "";
        if (!esperado.isEmpty())
            boxes.answer(forms::vbOK, esperado);
        forms::click(t.BuImprimir);
        const QStringList ditas = boxes.texts().mid(vistas);
        // Stops the test on a wrong count, because the refusal branch reads the first message
        // straight away.
        ASSERT_EQ(ditas.size(), esperado.isEmpty() ? 0 : 1) << ditas.join('|').toStdString();
        if (!k.palavras.isEmpty()) {
            EXPECT_TRUE(ditas.at(0).endsWith(k.palavras)) << ditas.at(0).toStdString();
            EXPECT_FALSE(ditas.at(0).contains("Sistema:"));
            EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
            // A refused text prints nothing, so there are no rows to compare.
            continue;
        }
        QStringList itens;
        const platform::report::ReportData dados = motor.rows("RelEstoqueAtual.rpt");
        const int barra = dados.fieldIndex("Barra");
        for (const auto &linha : dados.rows)
            itens << linha.at(size_t(barra)).text();
        // The report comes ordered by name; sorting by barcode makes the comparison independent of
        // that.
        itens.sort();
        EXPECT_EQ(itens, k.itens);
        if (preview().isLoaded())
            preview().Unload();
    }
}

TEST_F(Seletor, SearchesKeepOrDropTheirChoice)
{
    auto &t = tela("EA");
    // A product chosen by the search keeps filtering, its name in lower case too.
    t.txtCodigo1->setText("1");
    // Filling in the name also writes it to the search box. This must not count as the user's
    // edit, which would drop the code chosen just before.
    t.txtNome1->setText("Refri Lata");
    EXPECT_EQ(t.txtProcura1->Text(), "Refri Lata");
    platform::report::SimulatedEngine motor;
    forms::click(t.BuImprimir);
    // The print leaves a chosen name in its own case: upper-casing it would be an edit and would
    // lose the choice.
    EXPECT_EQ(t.txtCodigo1->Text(), "1");
    ASSERT_EQ(motor.rows("RelEstoqueAtual.rpt").rows.size(), 1u);
    // The first edit drops the choice and the box; typed words are
    // upper-cased before the print.
    t.txtProcura1->setText("suco");
    // The first edit after a choice empties the box as well, which is why the word is set a second
    // time below.
    EXPECT_EQ(t.txtCodigo1->Text(), "");
    EXPECT_EQ(t.txtProcura1->Text(), "");
    t.txtProcura1->setText("suco");
    forms::click(t.BuImprimir);
    EXPECT_EQ(t.txtProcura1->Text(), "SUCO");
    // One row again, but now SUCO found by its words; had the old choice survived, the two
    // conditions together would find nothing.
    EXPECT_EQ(motor.rows("RelEstoqueAtual.rpt").rows.size(), 1u);
    // The sub-group: clearing its box drops the choice as the others do.
    t.txtProcura7->setText("REF");
    // A single sub-group matches REF, and its code is filled in at once.
    t.cmdBusca7_Click();
    EXPECT_EQ(t.txtCodigo7->Text(), "1");
    t.txtProcura7->setText("");
    EXPECT_EQ(t.txtCodigo7->Text(), "");
    // The group and the manufacturer.
    t.txtProcura2->setText("LANCH");
    t.cmdBusca2_Click();
    EXPECT_EQ(t.txtCodigo2->Text(), "2");
    t.txtProcura4->setText("FABR");
    t.cmdBusca4_Click();
    EXPECT_EQ(t.txtCodigo4->Text(), "1");
    // Enter never searches.
    preview().Unload();
    mostra(t);
    t.txtProcura4->setText("X");
    // The key goes to whichever control has the focus, so it has to be on this box for the check
    // to mean anything.
    t.txtProcura4->SetFocus();
    forms::press(Qt::Key_Return);
    EXPECT_FALSE(gConsFabricante->isLoaded());
}

// Prints without the simulated engine, so each report is laid out, exported and read back as text.
TEST_F(Seletor, EveryReportFileReadsAsItsListing)
{
    struct Caso {
        const char *codigo, *meio;
        // Texts from the headings together with figures of the fixture. The 18,13 of the inventory
        // is its open sales: 15,00 of item 1 and 3,125 of the half unit of item 3.
        QStringList textos;
    };
    const Caso casos[] = {
        {"EA",
         "N",
         {"Produto - Estoque atual", "Código de Barra", "Estoque Mínimo", "Refri Lata", "10,000", "Total Geral"}},
        {"EM", "N", {"Produto que atingiu o estoque mínimo", "SUCO", "-2,000"}},
        {"EV", "N", {"Produto Vencido ou para Vencer", "Validade", "20/06/2024", "6,000"}},
        {"EE", "N", {"movimentação de entrada de produtos", "Nota: 1", "Custo Bruto", "2,20"}},
        {"NS", "N", {"movimentação de Saída de produtos", "Nota: 2", "SUCO"}},
        {"ECV", "N", {"Estoque Atual, Custo Bruto e Valor de Vendas", "Custo Líquido", "2,10"}},
        {"ECP", "N", {"% Venda e Valor de Vendas", "150,00"}},
        {"ECPG", "N", {"Agrupado", "Grupo: BEBIDAS", "Sub Grupo: REFRIS"}},
        {"ECMG", "N", {"Margem e Valor de Vendas", "Margem", "3,00"}},
        {"COMISSAO", "N", {"% Comissão Vendedor", "% Comissão", "5,00"}},
        {"INV", "N", {"Relatório de Inventário de Produtos", "Qtde Vend.", "Total Vend", "14,50", "18,13"}},
        {"V",
         "N",
         {"Relatório Movimentação de Produtos Vendido", "Período: 12/06/2024 a 13/06/2024", "Total Venda", "25,00",
          "12,50"}},
        {"V", "S", {"Pizza Meio a Meio", "XBURGUER", "6,25"}},
    };
    const QTemporaryDir pasta;
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.codigo) + k.meio);
        auto &t = tela(k.codigo, k.meio);
        // Starting on the 12th brings in the sale of item 3 that day and its 12,50. The inventory
        // stays on the 13th alone, which its expected totals rely on.
        if (t.txtDataDe->Visible() && QString(k.codigo) != "INV")
            t.txtDataDe->setText("12/06/2024");
        if (QString(k.codigo) == "INV")
            t.txtDataDe->setText("13/06/2024");
        forms::click(t.BuImprimir);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        ASSERT_TRUE(preview().Visible());
        // The second setting is part of the name because V is printed twice, and the files would
        // otherwise overwrite each other.
        const QString pdf = pasta.filePath(QString(k.codigo) + k.meio + ".pdf");
        platform::report::exportPdf(*preview().Report, pdf);
        const QString texto = platform::forms::testing::pdfText(pdf);
        for (const QString &esperado : k.textos)
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
        // Closing both lets the next code lay out its own screen and keeps this preview from
        // passing for the next one.
        t.Unload();
        preview().Unload();
    }
}

} // namespace
