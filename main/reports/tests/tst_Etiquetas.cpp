// Code 39 bars and the barcode label screen: the symbol table, spans and
// drawing; the lists, the listing and adding by barcode; sheet labels and
// Metrologic labels as the printer records them; the selection rows.
#include "CenarioRelatorios.h"

#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "main/reports/Codigo39.h"
#include "main/reports/FrmImpBarra.h"
#include "platform/forms/Printer.h"
#include "platform/forms/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Op = forms::PrintOperation;

// ---- Code 39 -----------------------------------------------------------------------------------

// The published table, each character's nine elements with 1 for a wide one.
const std::pair<const char *, const char *> kTabela[] = {
    {"0", "000110100"}, {"1", "100100001"}, {"2", "001100001"}, {"3", "101100000"}, {"4", "000110001"},
    {"5", "100110000"}, {"6", "001110000"}, {"7", "000100101"}, {"8", "100100100"}, {"9", "001100100"},
    {"A", "100001001"}, {"B", "001001001"}, {"C", "101001000"}, {"D", "000011001"}, {"E", "100011000"},
    {"F", "001011000"}, {"G", "000001101"}, {"H", "100001100"}, {"I", "001001100"}, {"J", "000011100"},
    {"K", "100000011"}, {"L", "001000011"}, {"M", "101000010"}, {"N", "000010011"}, {"O", "100010010"},
    {"P", "001010010"}, {"Q", "000000111"}, {"R", "100000110"}, {"S", "001000110"}, {"T", "000010110"},
    {"U", "110000001"}, {"V", "011000001"}, {"W", "111000000"}, {"X", "010010001"}, {"Y", "110010000"},
    {"Z", "011010000"}, {"-", "010000101"}, {".", "110000100"}, {" ", "011000100"}, {"$", "010101000"},
    {"/", "010100010"}, {"+", "010001010"}, {"%", "000101010"}, {"*", "010010100"},
};

// The order of the replacements matters: wide elements become 2 first, then narrow ones become 1.
// The other way round, every element would end as 2. Example: "000110100" gives "111221211".
QString digitos(const char *largos)
{
    QString p = QString::fromLatin1(largos);
    p.replace('1', '2').replace('0', '1');
    return p;
}

TEST(Codigo39, EveryCharacterHasItsPublishedPattern)
{
    // The list is separated by commas and holds the 43 data characters and the asterisk.
    const QStringList caracteres = Codigo39::Caracteres.split(',');
    ASSERT_EQ(caracteres.size(), 44);
    QStringList vistos;
    for (const auto &[c, largos] : kTabela) {
        SCOPED_TRACE(c);
        // One character gives three patterns: start, the character itself and stop. The one under
        // test is therefore s[1].
        const QStringList s = Codigo39::Simbolo(QString::fromLatin1(c));
        ASSERT_EQ(s.size(), 3);
        EXPECT_EQ(s[1], digitos(largos));
        // Each Code 39 character has exactly three wide elements among its nine.
        EXPECT_EQ(s[1].count('2'), 3);
        // Two characters with the same pattern could not be told apart by a scanner.
        EXPECT_FALSE(vistos.contains(s[1]));
        vistos << s[1];
    }
    EXPECT_EQ(Codigo39::StartStop, digitos("010010100"));
    // Written out as literals, so these two checks do not depend on digitos().
    EXPECT_EQ(Codigo39::Simbolo("0")[1], "111221211");
    EXPECT_EQ(Codigo39::Simbolo("A")[1], "211112112");
}

TEST(Codigo39, SymbolsAndSpans)
{
    const QString inicio = Codigo39::StartStop;
    struct Caso {
        QString texto;
        int padroes;
        double largura;
        QString igualA;   // encodes as this text
    };
    // A pattern is 6 narrow elements of 20 and 3 wide ones of 40, 240 in all, plus a gap of 20
    // that the last pattern lacks: n patterns measure n * 260 - 20, so "123" with start and stop
    // gives 5 * 260 - 20 = 1280. Characters outside the table are dropped before the limit of 19
    // is applied, so 19 sevens and "#" still encode, while 20 sevens give no pattern and width 0.
    const Caso casos[] = {
        {"123", 5, 1280, ""},
        {"7891000100103", 15, 3880, ""},
        {"00000000", 10, 10 * 260 - 20, ""},
        {"ab-1", 6, 1540, "AB-1"},
        {"A B", 5, 1280, ""},
        {"1*2", 5, 1280, ""},
        {QString::fromUtf8("Ç1#á2"), 4, 1020, "12"},
        {"", 2, 500, ""},
        {"ÇÁ#", 2, 500, ""},
        {QString(19, '7'), 21, 21 * 260 - 20, ""},
        {QString(20, '7'), 0, 0, ""},
        {QString(19, '7') + "#", 21, 21 * 260 - 20, ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        const QStringList s = Codigo39::Simbolo(k.texto);
        EXPECT_EQ(s.size(), k.padroes);
        EXPECT_EQ(Codigo39::Largura(k.texto), k.largura);
        // A text over the limit returns an empty list, on which front() and back() must not be
        // called.
        if (!s.isEmpty()) {
            EXPECT_EQ(s.front(), inicio);
            EXPECT_EQ(s.back(), inicio);
        }
        // An empty igualA means that the case has no equivalent text to compare with.
        if (!k.igualA.isEmpty()) {
            EXPECT_EQ(s, Codigo39::Simbolo(k.igualA));
        }
    }
    // A blank inside the text is encoded as a character of its own, and an asterisk gets the
    // start/stop pattern.
    EXPECT_EQ(Codigo39::Simbolo("A B")[2], "122111211");
    EXPECT_EQ(Codigo39::Simbolo("1*2")[2], inicio);
}

TEST(Codigo39, DrawsFilledBarsAtTheGivenPlace)
{
    struct Caso {
        QString texto;
        bool desenha;
        int barras;
    };
    // Nine elements alternate between bars and spaces, which makes five bars a pattern: "123" has
    // 5 patterns and 25 bars, and the empty text still draws start and stop, 10 bars. With the
    // flag off, or with 20 characters, nothing is drawn.
    const Caso casos[] = {{"123", true, 25}, {"123", false, 0}, {QString(20, '1'), true, 0}, {"", true, 10}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        // Created anew in each round, so the recorded operations belong to this case alone. It is
        // not passed on: DesenhaCodigo39 takes no printer argument.
        forms::RecordingPrinter impressora;
        Codigo39::DesenhaCodigo39(k.texto, 200, 300, k.desenha);
        std::vector<Op> barras;
        for (const Op &op : impressora.operations())
            if (op.kind == Op::Kind::FilledBox)
                barras.push_back(op);
        ASSERT_EQ(int(barras.size()), k.barras);
        if (barras.empty())
            continue;
        // The first bar is a narrow one: 20 wide and 400 high, with its top left corner at the
        // place given.
        EXPECT_EQ(barras.front().x1, 200);
        EXPECT_EQ(barras.front().y1, 300);
        EXPECT_EQ(barras.front().x2, 220);
        EXPECT_EQ(barras.front().y2, 700);
        EXPECT_EQ(barras.front().colour, 0);
        // The last bar ends exactly at the computed width, so Largura counts no gap after the stop
        // pattern. For "123" that is 200 + 1280 = 1480.
        EXPECT_EQ(barras.back().x2, 200 + Codigo39::Largura(k.texto));
    }
}

// ---- the label screen --------------------------------------------------------------------------

class Etiquetas : public CenarioRelatorios {
protected:
    // Product 1 has every field, a promotion and the shelf mark; product 2 lacks barcode, short
    // name and unit and sits in group 2; product 3 lacks the price. The tests below depend on
    // these gaps.
    void SetUp() override
    {
        CenarioRelatorios::SetUp();
        boxes.expectAllAnswered();
        executa("Update or Insert Into TipoPromocao (idTipoPromo, Promocao) Values (1, 'OFERTA') Matching (idTipoPromo)");
        produto(1, "7891000100103", "REFRIGERANTE LATA", "REFRI", "12.5", 1, 1);
        produto(2, "", "AGUA", QVariant(), "1234.5", 2, QVariant());
        produto(3, "7891000300307", "BISCOITO RECHEADO CH", QVariant(), QVariant(), 1, 1);
        executa("Update ProdutoEstoque Set idTipoPromo = 1, EtiqGondola = 'S' Where idItemProduto = 1");
    }
    static void produto(int id, const QString &barra, const QString &nome, const QVariant &imp, const QVariant &preco,
                        int grupo, const QVariant &unidade)
    {
        item(id, barra, nome, imp, grupo, unidade);
        // item() stores the barcode as text, so an empty one is turned into null here.
        executa("Update ProdutoEstoque Set VendaAtual = ?, Barra = ? Where idItemProduto = ?",
                {preco, barra.isEmpty() ? QVariant() : QVariant(barra), id});
    }
    FrmImpBarra &tela()
    {
        auto &t = forms::Default<FrmImpBarra>();
        mostra(t);
        return t;
    }
    static QStringList linhas(forms::ListBox &l)
    {
        QStringList out;
        for (int i = 0; i < l.ListCount(); ++i)
            out << l.List(i);
        return out;
    }
    static void marcaTodas(FrmImpBarra &t)
    {
        for (int i = 0; i < t.lstPreco->ListCount(); ++i)
            t.lstPreco->setSelected(i, true);
    }
    // Counts the rows of all users, so a row left behind under another name would show up too.
    static int selecoes() { return valor("Select Count(*) From CodRelaciona").toLong(); }
    // The tests number the printed jobs from 1; the default 0 is used where a single job was
    // printed.
    static std::vector<Op> textos(forms::RecordingPrinter &p, int job = 0)
    {
        std::vector<Op> out;
        for (const Op &op : p.operations(job))
            if (op.kind == Op::Kind::Text)
                out.push_back(op);
        return out;
    }
    static int barras(forms::RecordingPrinter &p, int job = 0)
    {
        int n = 0;
        // Adds 1 for each filled box. A 13-digit barcode has 15 patterns with start and stop,
        // hence 75 bars.
        for (const Op &op : p.operations(job))
            n += op.kind == Op::Kind::FilledBox;
        return n;
    }
};

TEST_F(Etiquetas, OpensOnThe6280KindWithItsLists)
{
    auto &t = tela();
    EXPECT_EQ(t.Caption(), "ETIQUETA");
    EXPECT_EQ(t.cbRel->ListIndex(), 0);
    EXPECT_EQ(t.cbRel->List(1), "Etiqueta Meetle Metrologic - 11cm x 3 cm - (Cod.Barra,Produto,Preço,Unidade)");
    EXPECT_TRUE(t.chkCodBarra->Visible());
    EXPECT_EQ(t.chkCodBarra->Value(), 1);
    EXPECT_EQ(t.txtMargemSup->Text(), "7");
    EXPECT_TRUE(t.txtMargemSup->Visible());
    EXPECT_FALSE(t.cmdMudarTamanho->Visible());
    EXPECT_EQ(t.CboGrupo->ListIndex(), -1);
    EXPECT_EQ(t.CboGrupo->List(0), "TODOS");
    EXPECT_GT(entrada(*t.CboGrupo, "GRUPO 1"), 0);
    EXPECT_GT(entrada(*t.CboGrupo, "GRUPO 2"), 0);
    EXPECT_EQ(t.cboClas1->Text(), "Produto");
    EXPECT_EQ(t.txtEtqProd->Text(), "16");
    EXPECT_EQ(t.txtEtqBarra->Text(), "13");
    EXPECT_EQ(t.txtEtqValor->Text(), "23");
    EXPECT_EQ(t.lstPreco->ListCount(), 0);
}

TEST_F(Etiquetas, ListsByGroupCodeRangeAndShelfMark)
{
    auto &t = tela();
    t.txtCodDe->setText("1");
    forms::click(t.cmdExibir);
    // An empty end code takes over the start code, so one typed code lists one item.
    EXPECT_EQ(t.txtCodate->Text(), "1");
    EXPECT_EQ(linhas(*t.lstPreco), QStringList{"REFRIGERANTE LATA - R$  12.5"});
    EXPECT_EQ(t.lstPreco->Selected(0), false);

    t.txtCodDe->setText("1");
    t.txtCodate->setText("2");
    // Entry 2 orders by code, which puts product 1 first; by name AGUA would lead.
    t.cboClas1->setListIndex(2);
    forms::click(t.cmdExibir);
    EXPECT_EQ(linhas(*t.lstPreco), (QStringList{"REFRIGERANTE LATA - R$  12.5", "AGUA - R$  1234.5"}));
    EXPECT_EQ(chaves(*t.lstPreco), (QList<qint32>{1, 2}));

    // A group chosen lists at once.
    t.CboGrupo->setListIndex(entrada(*t.CboGrupo, "GRUPO 2"));
    // The range 1 to 2 is still in the boxes, so the group filter is what removes product 1.
    EXPECT_EQ(chaves(*t.lstPreco), QList<qint32>{2});

    // Codes that are no number: refused naming the box, before any statement runs.
    t.CboGrupo->setListIndex(0);
    for (const auto &[de, ate, palavras] :
         {std::tuple{"1 or 1=1", "2", "CÓDIGO DO PRODUTO INICIAL aceita somente números."},
          std::tuple{"1", "2'; --", "CÓDIGO DO PRODUTO FINAL aceita somente números."}}) {
        t.txtCodDe->setText(de);
        t.txtCodate->setText(ate);
        boxes.answer(forms::vbOK, QString::fromUtf8(palavras));
        forms::click(t.cmdExibir);
        EXPECT_EQ(boxes.texts().last(), QString::fromUtf8(palavras));
        EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
    }
    // A product without price: the listing fails in its words.
    t.txtCodDe->setText("");
    t.txtCodate->setText("");
    boxes.answer(forms::vbOK, "Erro ao preencher o Produto");
    forms::click(t.cmdExibir);
    // The order is still by code: products 1 and 2 are listed before the null price of product 3
    // raises the error, and their lines remain.
    EXPECT_EQ(t.lstPreco->ListCount(), 2);

    // The Metrologic kind with shelf labels on lists the marked item; the
    // next listing lists all again.
    executa("Update CliDono2 Set ParEtiqGondola = 'S'");
    // With a price, product 3 no longer stops the full listing expected below.
    executa("Update ProdutoEstoque Set VendaAtual = 3 Where idItemProduto = 3");
    // Choosing the kind fills the list without a click on cmdExibir, and swaps the top margin box
    // for the button that changes the text sizes.
    t.cbRel->setListIndex(1);
    EXPECT_EQ(chaves(*t.lstPreco), QList<qint32>{1});
    EXPECT_TRUE(t.cmdMudarTamanho->Visible());
    EXPECT_FALSE(t.txtMargemSup->Visible());
    EXPECT_TRUE(t.lblMsg->Caption().startsWith("Impressora Padrão Meetle Metrologic"));
    forms::click(t.cmdExibir);
    EXPECT_EQ(t.lstPreco->ListCount(), 3);
    // Shown once, the bars box stays visible.
    t.cbRel->setListIndex(2);
    EXPECT_TRUE(t.chkCodBarra->Visible());
    EXPECT_TRUE(t.txtMargemSup->Visible());
}

TEST_F(Etiquetas, AddsByBarcodeWithTheChosenName)
{
    auto &t = tela();
    // The blanks around the code are trimmed before the lookup.
    t.txtBarra->setText(" 7891000100103 ");
    forms::click(t.cmdAdiciona);
    EXPECT_EQ(t.txtBarra->Text(), "");
    // The first line was added with the short name REFRI; from here on the full product name is
    // used.
    t.OptProdN->setValue(true);
    t.txtBarra->setText("7891000100103");
    forms::click(t.cmdAdiciona);
    // A code that matches nothing adds no line and raises no message, as the two checks below
    // confirm.
    t.txtBarra->setText("78'91");
    forms::click(t.cmdAdiciona);
    EXPECT_EQ(linhas(*t.lstPreco),
              (QStringList{"REFRI - R$  12.5 - OFERTA", "REFRIGERANTE LATA - R$  12.5 - OFERTA"}));
    // The same item may stand in the list twice, which is how several labels of it are printed.
    EXPECT_EQ(chaves(*t.lstPreco), (QList<qint32>{1, 1}));
    EXPECT_TRUE(boxes.texts().isEmpty());
    // The first click ticks all lines and the second clears them.
    forms::click(t.chkTodos);
    EXPECT_TRUE(t.lstPreco->Selected(0) && t.lstPreco->Selected(1));
    forms::click(t.chkTodos);
    EXPECT_FALSE(t.lstPreco->Selected(0) || t.lstPreco->Selected(1));
}

TEST_F(Etiquetas, SheetLabelsAtTheirPlacesAndSizes)
{
    struct Caso {
        int kind;
        const char *margem;
        double topo, texto, tamProduto, tamPreco;
    };
    // The margin counts 100 units for each whole number typed, so "7" moves the labels down by
    // 700. An empty, negative or fractional text gives no margin at all. Kind 2 starts its text at
    // 100 instead of 200 and uses size 8 for both lines.
    const Caso casos[] = {{0, "7", 700, 200, 9, 10}, {2, "7", 700, 100, 8, 8}, {0, "", 0, 200, 9, 10},
                          {0, "-3", 0, 200, 9, 10},  {0, "2,5", 0, 200, 9, 10}};
    auto &t = tela();
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::to_string(k.kind) + k.margem);
        forms::RecordingPrinter impressora;
        t.cbRel->setListIndex(k.kind);
        t.txtMargemSup->setText(k.margem);
        t.lstPreco->Clear();
        // Four labels are the fewest that fill the three columns of a row and begin the next one.
        for (const char *barra : {"7891000100103", "7891000100103", "7891000100103", "7891000100103"}) {
            t.txtBarra->setText(barra);
            forms::click(t.cmdAdiciona);
        }
        marcaTodas(t);
        forms::click(t.cmdPrint);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        ASSERT_EQ(impressora.jobs(), 1);
        const std::vector<Op> l = textos(impressora);
        // Two text lines for each of the four labels; the bars are recorded as boxes, not as text.
        ASSERT_EQ(l.size(), 8u);
        // Label 1: product line, then price line; label 2 in column 2; label 4 on row 2.
        EXPECT_EQ(l[0].x1, k.texto);
        EXPECT_EQ(l[0].y1, k.topo + 100);
        EXPECT_EQ(l[0].fontSize, k.tamProduto);
        EXPECT_EQ(l[0].text, QString("REFRIGERANTE LATA").leftJustified(30));
        EXPECT_EQ(l[1].y1, k.topo + 750);
        EXPECT_EQ(l[1].fontSize, k.tamPreco);
        // The price is filled with blanks so that the unit starts at the same place for short and
        // long prices.
        EXPECT_EQ(l[1].text, "7891000100103  R$ 12,50        UN");
        // The columns are 4000 apart and the rows 1450. With text at 200 the labels begin at 200,
        // 4200 and 8200, and the fourth returns to 200 one row lower.
        EXPECT_EQ(l[2].x1, k.texto + 4000);
        EXPECT_EQ(l[4].x1, k.texto + 8000);
        EXPECT_EQ(l[6].x1, k.texto);
        EXPECT_EQ(l[6].y1, k.topo + 1450 + 100);
        // Four labels of 15 patterns with five bars each, 300 in all.
        EXPECT_EQ(barras(impressora), 4 * 15 * 5);
        for (const Op &op : impressora.operations())
            if (op.kind == Op::Kind::FilledBox && op.x1 < 4000) {
                EXPECT_GE(op.x1, 200);
                // The bars stand 350 below the top of their label, between the product line at 100
                // and the price line at 750. With margin 7 that is 1050 in the first row and 2500
                // in the second.
                EXPECT_TRUE(op.y1 == k.topo + 350 || op.y1 == k.topo + 1450 + 350);
            }
        // The rows that pass the selection to the report must be gone once the print is over.
        EXPECT_EQ(selecoes(), 0);
    }
}

TEST_F(Etiquetas, ThirtyOneLabelsOnTwoPagesAndTheTextsOfEmptyFields)
{
    for (int i = 4; i <= 31; ++i)
        produto(i, QString::number(1000 + i), QStringLiteral("ITEM %1").arg(i, 2, 10, QChar('0')), QVariant(), "1", 1, 1);
    // A price is needed to list the item; it is gone by the time it prints.
    executa("Update ProdutoEstoque Set VendaAtual = 5 Where idItemProduto = 3");
    auto &t = tela();
    // Ordered by code, item n becomes label n, which the positions checked below rely on.
    t.cboClas1->setListIndex(2);
    forms::click(t.cmdExibir);
    ASSERT_EQ(t.lstPreco->ListCount(), 31);
    executa("Update ProdutoEstoque Set VendaAtual = Null Where idItemProduto = 3");
    forms::click(t.chkTodos);
    t.chkCodBarra->setValue(0);
    forms::RecordingPrinter impressora;
    forms::click(t.cmdPrint);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // A page holds 30 labels, ten rows of three, and each page is a job of its own.
    ASSERT_EQ(impressora.jobs(), 2);
    // Thirty labels with two lines each; the item left over gives the two lines of the second
    // page.
    EXPECT_EQ(textos(impressora, 1).size(), 60u);
    EXPECT_EQ(textos(impressora, 2).size(), 2u);
    EXPECT_EQ(barras(impressora, 1), 0);
    // The 31st starts the new page at row 1, column 1.
    EXPECT_EQ(textos(impressora, 2)[0].y1, 800);
    EXPECT_EQ(textos(impressora, 2)[0].x1, 200);
    const std::vector<Op> l = textos(impressora, 1);
    // A name padded to 30; no price "0"; no barcode and no unit.
    EXPECT_EQ(l[5].text, "7891000300307  R$ 0   UN");
    // Each label takes two entries, so l[4] and l[5] belong to item 3.
    EXPECT_EQ(l[4].text, QString("BISCOITO RECHEADO CH").leftJustified(30));
    // Item 2 has neither barcode nor unit: eight zeros and "UN" take their places.
    EXPECT_EQ(l[3].text, "00000000  R$ 1.234,50     UN");
    // Thirty labels exactly: one page, closed once.
    executa("Update ProdutoEstoque Set VendaAtual = 5 Where idItemProduto = 3");
    // Without item 31 the list fills one page exactly, the case in which a new page could be
    // started for nothing.
    executa("Delete From ProdutoEstoque Where idItemProduto = 31");
    forms::click(t.cmdExibir);
    // The box is still ticked from the first print, while the new listing starts unticked. One
    // click clears the box and the second ticks all lines.
    forms::click(t.chkTodos);
    forms::click(t.chkTodos);
    t.chkCodBarra->setValue(1);
    forms::RecordingPrinter outra;
    forms::click(t.cmdPrint);
    EXPECT_EQ(outra.jobs(), 1);
    EXPECT_EQ(textos(outra).size(), 60u);
    // The bars of the item without barcode: ten patterns.
    int primeira = 0;
    // Counts the bars of label 2 by its place: second column, from 4200, in the first row, at 700
    // + 350 = 1050.
    for (const Op &op : outra.operations())
        primeira += op.kind == Op::Kind::FilledBox && op.y1 == 1050 && op.x1 >= 4200 && op.x1 < 8000;
    // The eight zeros with start and stop make ten patterns of five bars.
    EXPECT_EQ(primeira, 50);
}

TEST_F(Etiquetas, MetrologicLabelsInTheirSizesAndTheShelfReset)
{
    executa("Update CliDono2 Set ParEtiqGondola = 'S'");
    executa("Update ProdutoEstoque Set VendaAtual = 3, EtiqGondola = 'S' Where idItemProduto = 3");
    struct Caso {
        const char *produto, *barra, *valor;
        double tp, tb, tv;
    };
    // Whole numbers are taken as typed. An empty text, a word or a fraction falls back to the
    // default of its own box: 16 for the product, 13 for the barcode and 23 for the price. In the
    // last case only the 25 is kept.
    const Caso casos[] = {{"20", "14", "30", 20, 14, 30}, {"", "", "", 16, 13, 23}, {"x", "1,5", "25", 16, 13, 25}};
    auto &t = tela();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.produto);
        // Printing removes the marks, so every round has to set them again.
        executa("Update ProdutoEstoque Set EtiqGondola = 'S' Where idItemProduto In (1, 3)");
        // Leaving the kind and choosing it again makes the screen list the marked items afresh.
        t.cbRel->setListIndex(0);
        t.cbRel->setListIndex(1);
        ASSERT_EQ(t.lstPreco->ListCount(), 2);
        marcaTodas(t);
        t.txtEtqProd->setText(k.produto);
        t.txtEtqBarra->setText(k.barra);
        t.txtEtqValor->setText(k.valor);
        forms::RecordingPrinter impressora;
        boxes.answer(forms::vbOK, "Aguarde a Impressão ");
        forms::click(t.cmdPrint);
        EXPECT_EQ(boxes.boxes().back().title, "Etiqueta");
        // One job for each of the two labels and a closing one.
        ASSERT_EQ(impressora.jobs(), 3);
        // By name: the biscuit first, then the soft drink.
        // The empty first line leaves no text.
        const std::vector<Op> l = textos(impressora, 2);
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[0].text, "REFRIGERANTE LATA");
        EXPECT_EQ(l[0].fontSize, k.tp);
        EXPECT_EQ(l[0].fontName, "Arial");
        EXPECT_TRUE(l[0].fontBold);
        EXPECT_EQ(l[1].text, "Cod Barra :7891000100103");
        EXPECT_EQ(l[1].fontSize, k.tb);
        EXPECT_EQ(l[2].text, "Valor R$ " + QString("12,50").leftJustified(10) + "     UN");
        EXPECT_EQ(l[2].fontSize, k.tv);
        EXPECT_EQ(textos(impressora, 3).back().text, "  ");
        // Both marked items were printed, so with shelf labels on no mark is left.
        EXPECT_EQ(valor("Select Count(*) From ProdutoEstoque Where EtiqGondola = 'S'").toLong(), 0);
    }
    // An unusable text stays in the box although 16 was used for printing; only an empty box is
    // filled in.
    EXPECT_EQ(t.txtEtqProd->Text(), "x");
    // Empty boxes received their defaults.
    t.txtEtqProd->setText("");
    forms::RecordingPrinter impressora;
    // Item 2 is marked but not printed below. It is the one mark in the table, so the final count
    // of 1 shows that no mark was cleared.
    executa("Update ProdutoEstoque Set EtiqGondola = 'S' Where idItemProduto = 2");
    executa("Update CliDono2 Set ParEtiqGondola = 'N'");
    executa("Update ProdutoEstoque Set idUnidade = Null Where idItemProduto = 3");
    t.lstPreco->Clear();
    t.txtBarra->setText("7891000300307");
    forms::click(t.cmdAdiciona);
    marcaTodas(t);
    boxes.answer(forms::vbOK, "Aguarde a Impressão ");
    forms::click(t.cmdPrint);
    EXPECT_EQ(t.txtEtqProd->Text(), "16");
    // An item without unit: two blanks; with the shelf labels off the marks stay.
    EXPECT_EQ(textos(impressora, 1)[2].text, "Valor R$ " + QString("3,00").leftJustified(10) + "     " + "  ");
    EXPECT_EQ(valor("Select Count(*) From ProdutoEstoque Where EtiqGondola = 'S'").toLong(), 1);
}

TEST_F(Etiquetas, EveryMetrologicLabelBeginsWithASmallBlankLine)
{
    // Product 3 begins without a price and needs one to enter the list.
    executa("Update ProdutoEstoque Set VendaAtual = 3 Where idItemProduto = 3");
    auto &t = tela();
    t.cbRel->setListIndex(1);
    t.lstPreco->Clear();
    for (const char *barra : {"7891000100103", "7891000300307"}) {
        t.txtBarra->setText(barra);
        forms::click(t.cmdAdiciona);
    }
    marcaTodas(t);
    forms::RecordingPrinter impressora;
    boxes.answer(forms::vbOK, "Aguarde a Impressão ");
    forms::click(t.cmdPrint);
    ASSERT_EQ(impressora.jobs(), 3);
    // The height of one line of the label's font at 6 points, as the printer measures it.
    auto &medida = forms::Printer();
    medida.setFontName("Arial");
    medida.setFontBold(true);
    medida.setFontSize(6);
    // Measured with the same name, weight and size as the blank line, so the test holds no fixed
    // height that would depend on the installed fonts.
    const double linhaBranca = medida.TextHeight();
    ASSERT_GT(linhaBranca, 0);
    for (int job : {1, 2}) {
        SCOPED_TRACE(job);
        const std::vector<Op> l = textos(impressora, job);
        ASSERT_EQ(l.size(), 3u);
        // The product line stands below the blank one, which is smaller than it.
        EXPECT_DOUBLE_EQ(l[0].twips.top(), linhaBranca);
        EXPECT_LT(linhaBranca, l[0].twips.height());
        // The remaining lines follow without a gap, each top on the bottom of the line before.
        EXPECT_DOUBLE_EQ(l[1].twips.top(), l[0].twips.bottom());
        EXPECT_DOUBLE_EQ(l[2].twips.top(), l[1].twips.bottom());
    }
    // The closing job's two blanks stand on its first line.
    EXPECT_DOUBLE_EQ(textos(impressora, 3).at(0).twips.top(), 0);
}

TEST_F(Etiquetas, SizesAreSavedWithTheirDefaults)
{
    auto &t = tela();
    t.cbRel->setListIndex(1);
    forms::click(t.cmdMudarTamanho);
    EXPECT_TRUE(t.fraTamFone->Visible());
    t.txtEtqProd->setText("20");
    // The sample label follows the size while it is typed, before anything is saved.
    EXPECT_EQ(t.lblProduto->font().pointSizeF(), 20);
    t.txtEtqProd->setText("");
    // An empty box leaves the sample at its last size; the default comes in on saving.
    EXPECT_EQ(t.lblProduto->font().pointSizeF(), 20);
    t.txtEtqBarra->setText("12,5");
    t.txtEtqValor->setText("40");
    forms::click(t.cmdSalvar);
    EXPECT_FALSE(t.fraTamFone->Visible());
    // The empty product size is saved as 16 and the fraction "12,5" as 13, both defaults; 40 is
    // stored as typed.
    EXPECT_EQ(valor("Select EtqProd || '/' || EtqBarra || '/' || EtqValor From CliDono2").text(), "16/13/40");
    t.txtEtqProd->setText("1");
    forms::click(t.cmdMudarTamanho);
    // Opening the size panel reads the saved values again, so the unsaved "1" is dropped.
    EXPECT_EQ(t.txtEtqProd->Text(), "16");
    EXPECT_EQ(t.txtEtqValor->Text(), "40");
}

TEST_F(Etiquetas, NoUserNoDataAndNoSelectionRowLeft)
{
    auto &t = tela();
    forms::RecordingPrinter impressora;
    gUsuario.clear();
    t.txtBarra->setText("7891000100103");
    forms::click(t.cmdAdiciona);
    forms::click(t.chkTodos);
    // The line is ticked, so the refusal comes from the empty user and not from an empty
    // selection.
    boxes.answer(forms::vbOK, "Usuário não autorizado para este relatório");
    forms::click(t.cmdPrint);
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    gUsuario = "ADM";
    // This click clears the tick, so the next print has a user but no item.
    forms::click(t.chkTodos);
    boxes.answer(forms::vbOK, "Não existem dados para visualização do relatório.");
    forms::click(t.cmdPrint);
    // Neither attempt may start a print job.
    EXPECT_EQ(impressora.jobs(), 0);
    EXPECT_EQ(selecoes(), 0);

    // Another copy under the same user is writing its selection meanwhile:
    // this print neither sees nor deletes it.
    data::Connection outra;
    outra.Open(database::connectionTextFor(path));
    // The transaction stays open during the print, so the row for item 2 is written but not
    // committed.
    outra.BeginTrans();
    outra.Execute("Insert Into CodRelaciona (CodRela, Usuario) Values (2, 'ADM')");
    forms::click(t.chkTodos);
    forms::click(t.cmdPrint);
    ASSERT_EQ(impressora.jobs(), 1);
    // Two lines are one label, that of item 1. Had the print picked up the other row, there would
    // be four.
    EXPECT_EQ(textos(impressora).size(), 2u);
    // The commit has to come before the count, since this connection cannot see the row until
    // then. The one row found belongs to the other connection, so the print deleted only its own.
    outra.CommitTrans();
    EXPECT_EQ(selecoes(), 1);
}

} // namespace
