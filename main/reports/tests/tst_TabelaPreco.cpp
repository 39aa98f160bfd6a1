// Price lists, flyers and shelf cards: the listing per kind, adding by
// barcode, the packed records, each print with its file, rows and two-colour
// field, the nine report files read as PDFs; the price table and the chart.
#include "CenarioRelatorios.h"

#include "main/lookup/Consultas.h"
#include "main/shell/Telas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/reports/FrmGrapProduto.h"
#include "main/reports/FrmRelTabela.h"
#include "main/reports/FrmTabelaPreco2.h"
#include "main/shell/vENDAS.h"
#include "platform/forms/testing/PdfText.h"
#include "platform/forms/testing/QtPrinters.h"
#include "platform/report/Renderer.h"

#include <QTemporaryDir>

namespace {

using platform::report::ReportData;
using vb::Variant;

// Three products are set up so that each rule has one that passes and one that does not. Item 1 is
// active, has a print name and is the one with a promotion. Item 2 is inactive and carries a
// discount price. Item 3 has neither print name nor active flag. Changing a price, group or flag
// here moves the expected orders, record counts and PDF texts of the tests below.
class Precos : public CenarioRelatorios {
protected:
    void SetUp() override
    {
        CenarioRelatorios::SetUp();
        boxes.expectAllAnswered();
        executa("Update or Insert Into TipoPromocao (idTipoPromo, Promocao) Values (1, 'OFERTA') Matching (idTipoPromo)");
        produto(1, "7891000100103", "REFRIGERANTE LATA", "REFRI", "12.5", 1, "S");
        // A print name of blanks only counts as none, like the null one of item 3: the listing
        // test expects both under their description.
        produto(2, "7891000200200", "SUCO LARANJA", "   ", "1234.5", 2, "N");
        produto(3, "7891000300307", "AGUA MINERAL", QVariant(), "2", 1, QVariant());
        // The stock of 2.5 is deliberately fractional, since kind 7 turns stock into a number of
        // labels.
        executa("Update ProdutoEstoque Set idTipoPromo = 1, CUSTOBRUTO = 8, VENDAATACADO = 11, EstoqueAtual = 2.5 "
                "Where idItemProduto = 1");
        // The amounts agree with the price of 1234.5: 1234.5 - 900 gives the margin of 334.5, and
        // 1234.5 - 1000 gives the discount of 234.5 that the kind 5 print is checked for.
        executa("Update ProdutoEstoque Set VendacDesconto = 1000, CUSTOBRUTO = 900, DescontoPorc = 19, "
                "MargemVendaPorc = 37, MargemVenda = 334.5, EstoqueAtual = 3 Where idItemProduto = 2");
    }
    // The base fixture's item() creates the product first; the update then fills price and active
    // flag on its ProdutoEstoque row. A null QVariant for ativo stores a null flag, which the
    // active-only listing leaves out just as it does "N".
    static void produto(int id, const QString &barra, const QString &nome, const QVariant &imp, const QVariant &preco,
                        int grupo, const QVariant &ativo)
    {
        item(id, barra, nome, imp, grupo);
        executa("Update ProdutoEstoque Set VendaAtual = ?, Ativo = ? Where idItemProduto = ?", {preco, ativo, id});
    }
    FrmTabelaPreco2 &tela()
    {
        auto &t = forms::Default<FrmTabelaPreco2>();
        mostra(t);
        return t;
    }
    // The code boxes are emptied first, because a range left by an earlier step would narrow the
    // list. The list is then rebuilt for the kind and order chosen at that moment, so the kind has
    // to be set before this is called.
    static void todos(FrmTabelaPreco2 &t)
    {
        t.txtCodDe->setText("");
        t.txtCodate->setText("");
        forms::click(t.cmdExibir);
        for (int i = 0; i < t.lstPreco->ListCount(); ++i)
            t.lstPreco->setSelected(i, true);
    }
    // Builds rows as the packers receive them, without a database. Only the barcode and the stock
    // matter to the tests; promotion and unit are null on purpose. estoques.value(i) yields a
    // default Variant past the end of the list, so callers that don't look at stock may pass an
    // empty list.
    static ReportData selecao(const QStringList &barras, const QList<Variant> &estoques)
    {
        ReportData d;
        d.fields = {"IDITEMPRODUTO", "PRODUTO", "GRUPO", "VENDAATUAL", "PROMOCAOX", "UNIDADE", "ESTOQUEATUAL"};
        for (int i = 0; i < barras.size(); ++i)
            d.rows.push_back({Variant(barras[i]), Variant("P" + barras[i]), Variant("G"), Variant(1.5), Variant::null(),
                              Variant::null(), estoques.value(i)});
        return d;
    }
    // A packed record holds six columns for each place, the first being the item's code, so
    // columns 0, 6, 12 and 18 tell whether the four places are taken. The caller must pass no more
    // places than the record has.
    static int cheios(const std::vector<Variant> &registro, int vagas)
    {
        int n = 0;
        for (int s = 0; s < vagas; ++s)
            n += !registro[size_t(s * 6)].isNull();
        return n;
    }
    // Exports what the preview holds at that moment, so a print must have been shown before. The
    // folder is static and lives until the program ends; each caller passes its own name, which
    // keeps the exports in separate files.
    static QString pdf(const QString &nome)
    {
        static QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(nome + ".pdf");
        platform::report::exportPdf(*preview().Report, arquivo);
        return platform::forms::testing::pdfText(arquivo);
    }
};

TEST_F(Precos, OpensOnTheFirstKindAndKindsListTheirItems)
{
    auto &t = tela();
    EXPECT_EQ(t.Caption(), "Tabela de Preço Produto");
    EXPECT_EQ(t.cbRel->ListIndex(), 0);
    EXPECT_EQ(t.cbRel->ListCount(), 8);
    EXPECT_EQ(t.CboGrupo->ListIndex(), -1);
    EXPECT_EQ(t.cboClas1->Text(), "Produto");
    EXPECT_EQ(t.lstPreco->ListCount(), 0);
    EXPECT_FALSE(t.chkZebrado->Visible());
    EXPECT_FALSE(t.txtQT->Visible());

    // One listing: the kind, whether only active items are wanted, the code range as typed, and
    // the expected keys in list order.
    struct Caso {
        int kind;
        bool ativo;
        const char *de, *ate;
        QList<qint32> itens;
    };
    // Without a range the order is by description: AGUA, REFRIGERANTE, SUCO, hence 3, 1, 2. Kind 1
    // keeps the item with a promotion and kind 5 the one with a discount. A start code without an
    // end, as in "2" and "", lists that single item and not everything from 2 upwards.
    const Caso casos[] = {
        {0, false, "", "", {3, 1, 2}},
        {1, false, "", "", {1}},
        {5, false, "", "", {2}},
        {0, true, "", "", {1}},
        {0, false, "2", "", {2}},
        {0, false, "1", "2", {1, 2}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.kind);
        t.cbRel->setListIndex(k.kind);
        t.chkAtivo->setValue(k.ativo ? 1 : 0);
        t.txtCodDe->setText(k.de);
        t.txtCodate->setText(k.ate);
        forms::click(t.cmdExibir);
        EXPECT_EQ(chaves(*t.lstPreco), k.itens);
    }
    EXPECT_EQ(t.txtCodate->Text(), "2");
    t.chkAtivo->setValue(0);
    // The last case left 1 and 2 in the code boxes; this empties them, so that the listing checked
    // next has all three items.
    todos(t);
    t.cbRel->setListIndex(0);
    forms::click(t.cmdExibir);
    // The print name when it has one; the price as plain number text.
    EXPECT_EQ(t.lstPreco->List(0), "AGUA MINERAL - R$  2 - ");
    EXPECT_EQ(t.lstPreco->List(1), "REFRI - R$  12.5 - OFERTA");
    EXPECT_EQ(t.lstPreco->List(2), "SUCO LARANJA - R$  1234.5 - ");
    // A group lists at once; "Código Produto" orders by barcode.
    t.cboClas1->setListIndex(2);
    t.CboGrupo->setListIndex(entrada(*t.CboGrupo, "GRUPO 1"));
    // Items 1 and 3 are the ones in group 1. By description item 3 would come first, so 1 before 3
    // shows that the barcode decides: 7891000100103 is below 7891000300307.
    EXPECT_EQ(chaves(*t.lstPreco), (QList<qint32>{1, 3}));
    // Codes that are no number: refused naming the box, the list kept.
    const QStringList antes = {t.lstPreco->List(0), t.lstPreco->List(1)};
    t.txtCodDe->setText("1;");
    // The answer has to be queued before the click, because the message comes up while the click
    // is still being handled.
    boxes.answer(forms::vbOK, QString::fromUtf8("CÓDIGO DO PRODUTO INICIAL aceita somente números."));
    forms::click(t.cmdExibir);
    EXPECT_EQ((QStringList{t.lstPreco->List(0), t.lstPreco->List(1)}), antes);

    // Kind 7 shows the quantity and its caption; a kind change empties
    // (its group reset lists again: the code fixed first).
    t.txtCodDe->setText("");
    t.cbRel->setListIndex(7);
    EXPECT_TRUE(t.txtQT->Visible());
    EXPECT_EQ(t.Caption(), "Etiqueta - Imprime a quantidade de produto em estoque ou marcar Quantidade por Produto");
    EXPECT_EQ(t.lstPreco->ListCount(), 0);
    EXPECT_EQ(t.CboGrupo->ListIndex(), -1);
    for (int kind : {2, 3, 4, 5, 6}) {
        // Ticked before each change, so that the zero expected afterwards comes from the change of
        // kind and not from a box that was never set.
        t.chkZebrado->setValue(1);
        t.cbRel->setListIndex(kind);
        EXPECT_EQ(t.chkZebrado->Visible(), kind >= 3 && kind <= 5) << kind;
        EXPECT_EQ(t.chkZebrado->Value(), 0);
    }
}

TEST_F(Precos, AddsByBarcodeAndClears)
{
    auto &t = tela();
    t.cbRel->setListIndex(1);
    // Surrounding blanks are ignored and the same code twice gives two rows. A code with a quote
    // in it and an unknown code add nothing and raise no message. The box is emptied in each case,
    // ready for the next scan.
    for (const char *barra : {" 7891000200200 ", "7891000200200", "78'91", "0000"}) {
        t.txtBarra->setText(barra);
        forms::click(t.cmdAdiciona);
        EXPECT_EQ(t.txtBarra->Text(), "");
    }
    // Kind 1 lists promotions, and item 2 has none: adding by barcode does not apply the filter of
    // the kind.
    EXPECT_EQ(chaves(*t.lstPreco), (QList<qint32>{2, 2}));
    EXPECT_EQ(t.lstPreco->List(0), "SUCO LARANJA - R$  1234.5 - ");
    t.chkTodos->setValue(1);
    EXPECT_TRUE(t.lstPreco->Selected(1));
    forms::click(t.cmdLimpar);
    EXPECT_EQ(t.lstPreco->ListCount(), 0);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(Precos, PacksTwoOrFourItemsARecord)
{
    const ReportData cinco = selecao({"1", "2", "3", "4", "5"}, {});
    // Five items at two a record need three records, the last with its second half null. Each half
    // has six fields named with its number at the end, so the second half begins at column 6.
    // Stock is not carried over, and the group moves behind the promotion.
    const ReportData dois = FrmTabelaPreco2::DuasPorRegistro(cinco);
    ASSERT_EQ(dois.rows.size(), 3u);
    EXPECT_EQ(dois.fields.size(), 12);
    EXPECT_EQ(dois.fields.mid(0, 7), (QStringList{"IDITEMPRODUTO1", "PRODUTO1", "VENDAATUAL1", "PROMOCAOX1", "GRUPO1",
                                                  "UNIDADE1", "IDITEMPRODUTO2"}));
    EXPECT_EQ(dois.rows[0][6].text(), "2");
    EXPECT_EQ(dois.rows[2][0].text(), "5");
    EXPECT_TRUE(dois.rows[2][6].isNull());
    EXPECT_TRUE(dois.rows[0][3].isText());   // a null promotion arrives empty
    EXPECT_EQ(dois.rows[0][3].text(), "");

    struct Caso {
        QList<Variant> estoques;
        QString quantidade;
        std::vector<int> registros;   // items in each record
    };
    // A blank or "0" quantity takes the labels from stock. 2.5 counts as 2 and 3.5 as 4; zero,
    // negative and null stock give no label. A typed quantity replaces the stock: "3" for two
    // items gives six labels, in records of 4 and 2. When the labels fill their records exactly,
    // or there are none, an empty record still closes the list, which is why {4, 0} and {0} are
    // expected.
    const Caso casos[] = {
        {{Variant(2.5), Variant(3.0)}, "", {4, 1}},
        {{Variant(2.0), Variant(2.0)}, "", {4, 0}},
        {{Variant(2.0), Variant(2.0)}, "0", {4, 0}},
        {{Variant(0.0), Variant(-1.0)}, "3", {4, 2}},
        {{Variant(0.0), Variant(-1.0)}, "", {0}},
        {{Variant(3.5), Variant::null()}, "", {4, 0}},
    };
    for (const Caso &k : casos) {
        const ReportData quatro = FrmTabelaPreco2::QuatroPorRegistro(selecao({"1", "2"}, k.estoques), k.quantidade);
        // This has to stop the test on a wrong count, since the loop below indexes the records by
        // the expected number.
        ASSERT_EQ(quatro.rows.size(), k.registros.size()) << k.quantidade.toStdString();
        EXPECT_EQ(quatro.fields.size(), 24);
        EXPECT_EQ(quatro.fields.last(), "UNIDADE4");
        for (size_t r = 0; r < k.registros.size(); ++r)
            EXPECT_EQ(cheios(quatro.rows[r], 4), k.registros[r]);
    }
    // Stock 2.5 and 3: items 1, 1, 2, 2 | 2.
    const ReportData q = FrmTabelaPreco2::QuatroPorRegistro(selecao({"1", "2"}, {Variant(2.5), Variant(3.0)}), "");
    // Column 12 is the code of the third place and column 0 that of the first, so these two lines
    // check where item 2 starts and that its third label runs over into the next record.
    EXPECT_EQ(q.rows[0][12].text(), "2");
    EXPECT_EQ(q.rows[1][0].text(), "2");
}

TEST_F(Precos, EveryKindPrintsItsFileRowsAndTwoColourField)
{
    // What one kind sends to the printer: its report file, the number of records and of fields,
    // and the text of the {@Zebrado} field.
    struct Caso {
        int kind;
        const char *arquivo;
        int registros, campos;
        const char *zebrado;   // with the box ticked
    };
    // The record counts follow from three ticked items: one record each for kinds 0, 1, 4 and 5,
    // and two for the kinds that pack pairs. Kind 7 makes 2 labels for item 1 and 3 for item 2,
    // which already need a second record of four.
    const Caso casos[] = {
        {0, "RelPrecoPromocional1Folha.rpt", 3, 6, ""},
        {1, "RelPrecoPromocional.rpt", 3, 6, ""},
        {2, "RelPrecoProduto 35 mm x 100mm.rpt", 2, 12, ""},
        {3, "RelPrecoProduto2PorLinha.rpt", 2, 12, "'S'"},
        {4, "RelPrecoProdPrecos3.rpt", 3, 8, "'S'"},
        {5, "RelPrecoProdDesconto.rpt", 3, 12, "'S'"},
        {6, "RelPrecoProdutroValorGrande.rpt", 2, 12, ""},
        {7, "RptEtqProdutoQT.rpt", 2, 24, ""},
    };
    platform::report::SimulatedEngine motor;
    auto &t = tela();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.arquivo);
        t.cbRel->setListIndex(k.kind);
        t.cboClas1->setListIndex(2);
        // Kinds 1 and 5 list fewer items: the print takes what is ticked.
        todos(t);
        for (const char *barra : {"7891000100103", "7891000200200", "7891000300307"}) {
            t.txtBarra->setText(barra);
            forms::click(t.cmdAdiciona);
        }
        // Adding by barcode puts rows behind those already listed, so items may stand there twice.
        // With kind 0 the list has six rows and rows 3 to 5 are ticked; with kind 1 it has four
        // and rows 1 to 3 are ticked. Each product is thus printed once.
        for (int i = 0; i < t.lstPreco->ListCount(); ++i)
            t.lstPreco->setSelected(i, i >= t.lstPreco->ListCount() - 3);
        // The box is shown for kinds 3, 4 and 5 only, the same ones whose case expects 'S'.
        if (t.chkZebrado->Visible())
            t.chkZebrado->setValue(1);
        forms::click(t.cmdImprimir);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        const ReportData d = motor.rows(k.arquivo);
        EXPECT_EQ(int(d.rows.size()), k.registros);
        EXPECT_EQ(d.fields.size(), k.campos);
        EXPECT_EQ(motor.formulaText(k.arquivo, "{@Zebrado}"), k.zebrado);
        EXPECT_TRUE(preview().Visible());
        // A print must leave no rows behind in CodRelaciona, or the selection of one print could
        // reach the next.
        EXPECT_EQ(valor("Select Count(*) From CodRelaciona").toLong(), 0);
        if (k.kind == 0) {
            // The barcode as idItemProduto, by barcode; Descricao, not the print name.
            EXPECT_EQ(d.rows[0][0].text(), "7891000100103");
            EXPECT_EQ(d.rows[0][1].text(), "REFRIGERANTE LATA");
            EXPECT_EQ(d.fields.mid(0, 6),
                      (QStringList{"IDITEMPRODUTO", "PRODUTO", "GRUPO", "VENDAATUAL", "PROMOCAOX", "UNIDADE"}));
        }
        if (k.kind == 5) {
            // Row 1 is item 2, as the print is ordered by barcode: 1234.5 less the discount price
            // of 1000 leaves 234.5.
            EXPECT_EQ(d.rows[1][d.fieldIndex("ValorDesconto")].toDouble(), 234.5);
        }
    }
    // Unticked: the field keeps the report's formula.
    platform::report::SimulatedEngine outro;
    t.cbRel->setListIndex(4);
    todos(t);
    forms::click(t.cmdImprimir);
    EXPECT_EQ(outro.rows("RelPrecoProdPrecos3.rpt").rows.size(), 3u);
    EXPECT_EQ(outro.formulaText("RelPrecoProdPrecos3.rpt", "{@Zebrado}"), "");
}

TEST_F(Precos, NoUserNoDataAndQuantities)
{
    platform::report::SimulatedEngine motor;
    auto &t = tela();
    todos(t);
    gUsuario.clear();
    boxes.answer(forms::vbOK, "Usuário não autorizado para este relatório");
    forms::click(t.cmdImprimir);
    // With no user name the print is refused before anything reaches the engine, even though all
    // items are ticked.
    EXPECT_TRUE(motor.calls().empty());
    // The user is put back so that the next refusal can come only from the empty selection.
    gUsuario = "ADM";
    for (int i = 0; i < t.lstPreco->ListCount(); ++i)
        t.lstPreco->setSelected(i, false);
    boxes.answer(forms::vbOK, "Não existem dados para visualização do relatório.");
    forms::click(t.cmdImprimir);

    t.cbRel->setListIndex(7);
    todos(t);
    // Fractions of a label are refused outright, not rounded as stock is. The message names the
    // quantity box, and the same list prints once the number is whole.
    t.txtQT->setText("2,5");
    boxes.answer(forms::vbOK, "A Quantidade por Produto deve ser um número inteiro.");
    forms::click(t.cmdImprimir);
    t.txtQT->setText("3");
    forms::click(t.cmdImprimir);
    // Three items, three labels each: nine vagas in three records.
    EXPECT_EQ(motor.rows("RptEtqProdutoQT.rpt").rows.size(), 3u);
    EXPECT_EQ(valor("Select Count(*) From CodRelaciona").toLong(), 0);
}

TEST_F(Precos, TheReportsReadAsTheirItems)
{
    // The texts are looked for anywhere in the PDF, so neither their order nor their position is
    // checked. They do check the formats: 1234.5 must read 1.234,50, with a point for thousands
    // and a comma for decimals.
    struct Caso {
        int kind;
        std::vector<const char *> textos;
    };
    const Caso casos[] = {
        {0, {"OFERTA", "REFRIGERANTE LATA", "R$ 12,50", "SUCO LARANJA", "R$ 1.234,50"}},
        {1, {"OFERTA", "REFRIGERANTE LATA", "R$ 12,50"}},
        {2, {"REFRIGERANTE LATA", "R$ 12,50", "SUCO LARANJA", "AGUA MINERAL", "R$ 2,00"}},
        {3, {"REFRIGERANTE LATA", "R$ 12,50", "SUCO LARANJA", "R$ 1.234,50"}},
        {4, {"Lista de Preço - Venda, Compra e Atacado", "Atacado", "REFRIGERANTE LATA", "8,00", "11,00"}},
        {5, {"Produtos com Desconto", "Com Desconto", "SUCO LARANJA", "1.000,00", "234,50"}},
        {6, {"REFRIGERANTE LATA", "R$ 12,50", "R$ 1.234,50"}},
        {7, {"REFRIGERANTE LATA", "R$ 12,50", "SUCO LARANJA"}},
    };
    auto &t = tela();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.kind);
        t.cbRel->setListIndex(k.kind);
        for (const char *barra : {"7891000100103", "7891000200200", "7891000300307"}) {
            t.txtBarra->setText(barra);
            forms::click(t.cmdAdiciona);
        }
        // For kind 1 only the first row is ticked, which is item 1, the product with the
        // promotion. The other kinds print all three rows.
        for (int i = 0; i < t.lstPreco->ListCount(); ++i)
            t.lstPreco->setSelected(i, k.kind != 1 || i == 0);
        forms::click(t.cmdImprimir);
        // The export below reads the report out of the preview, so the test must not go on without
        // one.
        ASSERT_TRUE(preview().Visible());
        const QString texto = pdf(QString::number(k.kind));
        for (const char *esperado : k.textos)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
}

// ---- the price table -----------------------------------------------------------------------------

class TabelaPrecos : public Precos {
protected:
    FrmRelTabela &tabela()
    {
        auto &t = forms::Default<FrmRelTabela>();
        mostra(t);
        return t;
    }
};

TEST_F(TabelaPrecos, CodeRangesGroupAndOrder)
{
    auto &t = tabela();
    EXPECT_EQ(t.Caption(), "Relatório Tabela de Preços");
    EXPECT_EQ(t.cboClas1->Text(), "Nome Produto");
    EXPECT_EQ(t.txtProdDe->Text(), "");
    // What is typed and chosen, then the end of the SQL it must produce and the keys that this SQL
    // returns.
    struct Caso {
        const char *de, *ate, *grupo;
        int ordem;
        const char *condicoes;
        QList<qint32> itens;
    };
    // Equal ends become one comparison with a single value, different ends a range with two. The
    // order index 0, 1 or 2 sorts by code, by name, or by group and then name. In the last case
    // both items share group 1, so the name decides and item 3 precedes item 1.
    const Caso casos[] = {
        {"", "", "", 1, " Order by 2 ", {3, 1, 2}},
        {"2", "2", "", 1, " And T.IdItemProduto = ? Order by 2 ", {2}},
        {"1", "2", "", 0, " And T.IdItemProduto >= ? And T.IdItemProduto <= ? Order by 1 ", {1, 2}},
        {"", "", "1", 2, " And T.idProdGrupo = ? Order by 3, 2 ", {3, 1}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.condicoes);
        t.txtProdDe->setText(k.de);
        t.txtProdAte->setText(k.ate);
        t.txtCodigo2->setText(k.grupo);
        t.cboClas1->setListIndex(k.ordem);
        const FrmRelTabela::Consulta c = t.MontaConsulta();
        EXPECT_TRUE(c.sql.endsWith(QString("T.idProdGrupo = G.idProdGrupo") + k.condicoes)) << c.sql.toStdString();
        // The query is run as well as compared, which shows that the values match the question
        // marks in number and order.
        const data::Recordset rs(gConexao, c.sql, c.valores);
        QList<qint32> itens;
        for (data::Recordset r = rs; !r.EOF_(); r.MoveNext())
            itens << r("IdItemProduto").toLong();
        EXPECT_EQ(itens, k.itens);
        EXPECT_EQ(rs.FieldCount(), 5);
    }
    // Leaving the first box copies it; emptied, it empties the second.
    forms::activate(&t);
    t.txtProdAte->setText("");
    t.txtProdDe->setText("3");
    // The copy is made on leaving the box, not on changing its text, so the focus has to be in the
    // first box before it moves to the second.
    t.txtProdDe->SetFocus();
    t.txtProdAte->SetFocus();
    EXPECT_EQ(t.txtProdAte->Text(), "3");
    t.txtProdDe->setText("");
    t.txtProdDe->SetFocus();
    t.txtProdAte->SetFocus();
    EXPECT_EQ(t.txtProdAte->Text(), "");
    // Enter moves on.
    t.txtProdDe->SetFocus();
    forms::press(Qt::Key_Return, Qt::NoModifier, "\r");
    // Posted events are handled before the focus is read, so that a move made through the queue
    // has taken place.
    forms::processPosted();
    EXPECT_NE(forms::Screen::ActiveControl(), static_cast<forms::Control *>(t.txtProdDe.get()));
}

TEST_F(TabelaPrecos, PrintsWithTheGroupTextAndReportsARangeWithoutEnd)
{
    platform::report::SimulatedEngine motor;
    auto &t = tabela();
    forms::click(t.BuImprimir);
    EXPECT_EQ(motor.rows("RelTabelaPreco.rpt").rows.size(), 3u);
    EXPECT_EQ(motor.rows("RelTabelaPreco.rpt").fields,
              (QStringList{"IDITEMPRODUTO", "PRODUTO", "NOMEGRUPO", "VENDAATUAL", "UNIDADE"}));
    EXPECT_EQ(motor.formulaText("RelTabelaPreco.rpt", "{@Grupo}"), "");

    // Typed but not picked: every group, the text in the field.
    t.txtProcura2->setText("BEB'IDAS");
    forms::click(t.BuImprimir);
    EXPECT_EQ(motor.rows("RelTabelaPreco.rpt").rows.size(), 3u);
    EXPECT_EQ(motor.formulaText("RelTabelaPreco.rpt", "{@Grupo}"), "'BEB'IDAS'");

    // A range without its end, or a code of letters: refused naming the box.
    for (const auto &[de, ate, palavras] : {std::tuple{"1", "", "CÓDIGO PRODUTO FINAL aceita somente números."},
                                           std::tuple{"1A", "3", "CÓDIGO PRODUTO INICIAL aceita somente números."}}) {
        t.txtProdDe->setText(de);
        t.txtProdAte->setText(ate);
        // The valid range of the engine's earlier prints plays no part here: each round queues its
        // own answer, and last() picks the message of that round.
        boxes.answer(forms::vbOK, QString::fromUtf8(palavras));
        forms::click(t.BuImprimir);
        EXPECT_EQ(boxes.texts().last(), QString::fromUtf8(palavras));
    }

    // Both ends are numbers and so pass the check of the boxes, but no product has code 99: this
    // is the refusal for an empty result, not for bad input.
    t.txtProdDe->setText("99");
    t.txtProdAte->setText("99");
    boxes.answer(forms::vbOK, "Não existem dados para visualização do relatório.");
    forms::click(t.BuImprimir);
}

TEST_F(TabelaPrecos, TheGroupSearchAndThePdf)
{
    // The search works through the registered screens and their lookups, so both must be set up
    // before the search button is pressed.
    RegistraTelas();
    vENDAS::ConfiguraConsultas();
    auto &t = tabela();
    t.txtProcura2->setText("GRUPO 2");
    forms::click(t.cmdBusca2);
    // A text that names one group exactly picks it at once: the code box is filled without a
    // choice from the list.
    EXPECT_EQ(t.txtCodigo2->Text(), "2");
    EXPECT_EQ(t.txtProcura2->Text(), "GRUPO 2");
    // Pressed on the chosen group's name: its list opens to choose again.
    forms::click(t.cmdBusca2);
    ASSERT_TRUE(gConsGrupoProduto->isLoaded() && gConsGrupoProduto->Visible());
    gConsGrupoProduto->GrdGrid->setRow(1);
    gConsGrupoProduto->Toolbar1->Buttons(5)->trigger();
    // The choice reaches the price table through posted events; the code box is read only after
    // they have run.
    forms::processPosted();
    EXPECT_EQ(t.txtCodigo2->Text(), "2");
    forms::click(t.BuImprimir);
    ASSERT_TRUE(preview().Visible());
    const QString texto = pdf("tabela");
    for (const char *esperado : {"Tabela de Preços", "Grupo: GRUPO 2", "SUCO LARANJA", "1.234,50", "UN"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Item 3 belongs to group 1, so its absence shows that the chosen group narrows the rows and
    // is not just printed in the heading.
    EXPECT_FALSE(texto.contains("AGUA MINERAL"));
    // Editing the text drops the group.
    t.txtProcura2->setText("GRUPO");
    EXPECT_EQ(t.txtCodigo2->Text(), "");
    t.setKeys(1);
    t.setKey(1, "x");
    EXPECT_EQ(t.Key(1), "x");
    // Keys count from 1, and after setKeys(1) there is just one; asking for the second raises an
    // error and does not return an empty text.
    EXPECT_THROW(t.Key(2), vb::Error);
}

// ---- the chart -------------------------------------------------------------------------------------

TEST_F(Precos, TheChartNeedsTenDescriptions)
{
    // Queued before the form is shown, because the message comes up during the showing. Three
    // descriptions are too few for the chart, yet the form stays visible with no values.
    boxes.answer(forms::vbOK, "Não existe Produto Cadastrado para o Gráfico");
    auto &g = forms::Default<FrmGrapProduto>();
    mostra(g);
    EXPECT_EQ(g.Caption(), "Maiores Vendas");
    EXPECT_TRUE(g.Visible());
    EXPECT_TRUE(g.Valores().isEmpty());
    // Unloaded so that the next showing loads its data again and sees the products added in
    // between.
    g.Unload();

    // Nine more descriptions make twelve, enough for the ten points. The numbers are padded to two
    // digits, so that PRODUTO 04 sorts before PRODUTO 10.
    for (int i = 4; i <= 12; ++i)
        produto(i, QString::number(100 + i), QStringLiteral("PRODUTO %1").arg(i, 2, 10, QChar('0')), QVariant(),
                QVariant(i), 1, "S");
    // Same description: one point at the higher price; a null price as 0.
    produto(13, "113", "PRODUTO 04", QVariant(), "40", 1, "S");
    // Item 5 is the only product with its description, so the highest price of that group is null
    // too. In PRODUTO 04, by contrast, 40 wins over the 4 of item 4.
    executa("Update ProdutoEstoque Set VendaAtual = Null Where idItemProduto = 5");
    auto &h = forms::Default<FrmGrapProduto>();
    mostra(h);
    const QStringList rotulos = h.Rotulos();
    const QList<double> valores = h.Valores();
    ASSERT_EQ(rotulos.size(), 10);
    ASSERT_EQ(valores.size(), 10);
    // The query has no Order By, so the expected points are taken from the database in the order
    // it gives them, not from a fixed list.
    const data::Recordset rs(gConexao, "Select first 10 Max(a.VendaAtual) as VendaAtual, B.Descricao from "
                                       "ProdutoEstoque A, Produto B Where A.idProduto = B.idProduto group by b.Descricao");
    data::Recordset r = rs;
    for (int i = 0; i < 10; ++i, r.MoveNext()) {
        EXPECT_EQ(rotulos[i], r("Descricao").text());
        EXPECT_EQ(valores[i], r("VendaAtual").isNull() ? 0.0 : r("VendaAtual").toDouble());
    }
    EXPECT_TRUE(rotulos.contains("PRODUTO 04"));
    EXPECT_EQ(valores[rotulos.indexOf("PRODUTO 04")], 40);
    EXPECT_EQ(valores[rotulos.indexOf("PRODUTO 05")], 0);
}

} // namespace
