// The product registry screen: opening, loading, settings, prices and quantities,
// its searches and its closing.
#include "CenarioProduto.h"

#include "common/LmMisc.h"
#include "platform/forms/Buttons.h"

namespace {

// Adds nothing to the fixture, which supplies abre, the message boxes and the seeded rows.
class ProdutoVenda : public CenarioProduto {};

// The tag is a control's binding text: A( ) holds the field, B( ) the table, C( ) the format or
// length and D( ) the words used for it in messages.
QString tag(forms::Control *c)
{
    return c->Tag();
}

} // namespace

// An empty type counts as a new item: both openings must read "N" afterwards and show the same
// defaults.
TEST_F(ProdutoVenda, OpensForANewItem)
{
    for (const QString &tipo : {QStringLiteral("N"), QString()}) {
        FrmCadProdutoVenda &f = abre(tipo);
        ASSERT_TRUE(f.isLoaded());
        EXPECT_EQ(f.Tipo(), "N");
        EXPECT_EQ(f.Caption(), "Novo Produto");
        // Delete and the tabs for promotions and sub-products wait for a saved item. Tab 3 is not
        // among them: a search further down uses it on a new item.
        EXPECT_FALSE(f.cmdExcluir->Enabled());
        EXPECT_TRUE(f.cmdNovoProd->Enabled());
        EXPECT_FALSE(f.Aba->TabEnabled(1));
        EXPECT_FALSE(f.Aba->TabEnabled(2));
        EXPECT_EQ(f.txtUnidEmbalagem->Text(), "1,000");
        EXPECT_EQ(f.txtCapEmbalagem->Text(), "1,000");
        EXPECT_EQ(f.txtDataCadastro->Text(), "13/06/2024");
        EXPECT_EQ(f.chkHoras->Value(), 1);
        EXPECT_EQ(tag(f.txtDataInicio), "A(CH0000DataInicio)B(ProdutoPromocao)");
        EXPECT_EQ(f.cboClasseABC->Text(), "A");
        // Compares the value attached to the selected entry, not its position in the list.
        EXPECT_EQ(f.cboTipoEstoque->ItemData(f.cboTipoEstoque->ListIndex()), 1);
        // No entry selected, unlike the two lists above, which start with a choice.
        EXPECT_EQ(f.cboPromocao->ListIndex(), -1);
        EXPECT_EQ(f.mTabela, "ProdutoEstoque");
        EXPECT_EQ(tag(f.CodigoId), "A(FL1001idItemProduto)B(ProdutoEstoque)");
        EXPECT_EQ(f.txtCheckoutAtualizado->Text(), "N");
        EXPECT_FALSE(f.chkMeio->Visible());
        EXPECT_FALSE(f.chkConserto->Visible());
        EXPECT_FALSE(f.txtImp->Visible());
        EXPECT_FALSE(f.fraSexo->Visible());
        EXPECT_FALSE(f.fra4Preco->Visible());
        f.Unload();
    }
}

// The key given is the bar code, and the item found has code 10. Its unit decides the decimals of
// the package and stock boxes.
TEST_F(ProdutoVenda, LoadsTheItemByBarCodeWithDecimalsByUnit)
{
    struct Caso {
        int unidade;
        const char *unidEmbalagem, *estoque, *rotuloEmbalagem, *nomeUnidade;
    };
    // Unit 12 has two decimals and unit 7 three. Unit 20 has no fixed number, so 12.5 shows as
    // "12,5" and 1 as "1". The minimum named in the tag is 0,01 for unit 12 and 0,001 for the
    // other two.
    const Caso casos[] = {
        {12, "1,00", "12,50", "D(00A Unidade de Embalagem deve ser pelo menos 0,01  )", "LITRO"},
        {7, "1,000", "12,500", "D(00A Unidade de Embalagem deve ser pelo menos 0,001  )", "QUILO"},
        {20, "1", "12,5", "D(00A Unidade de Embalagem deve ser pelo menos 0,001  )", "PECA"},
    };
    for (const Caso &k : casos) {
        // Written to the row before opening, since the unit is read when the item loads.
        executa(QStringLiteral("Update ProdutoEstoque set IdUnidade = %1 Where IDITEMPRODUTO = 10").arg(k.unidade));
        FrmCadProdutoVenda &f = abre("E", "7891000100011");
        ASSERT_TRUE(f.isLoaded());
        EXPECT_EQ(f.Caption(), "Edita Produto");
        EXPECT_TRUE(f.cmdExcluir->Enabled());
        EXPECT_FALSE(f.CodigoId->Enabled());
        EXPECT_EQ(f.CodigoId->Text(), "10");
        EXPECT_EQ(f.txtNom0->Text(), "7891000100011");
        EXPECT_EQ(f.txtProcura1->Text(), "ALFA PRODUTO");
        EXPECT_EQ(f.txtProcura2->Text(), "ALFA GRUPO");
        EXPECT_EQ(f.txtProcura3->Text(), k.nomeUnidade);
        EXPECT_EQ(f.txtUnidEmbalagem->Text(), k.unidEmbalagem) << k.unidade;
        EXPECT_EQ(f.txtEstoAtual->Text(), k.estoque) << k.unidade;
        EXPECT_TRUE(tag(f.txtUnidEmbalagem).contains(k.rotuloEmbalagem)) << k.unidade;
        EXPECT_EQ(f.txtVendaAtual->Text(), "15,00");
        EXPECT_EQ(f.txtValorMagem->Text(), "5,00");
        EXPECT_EQ(f.txtValorDesconto->Text(), "1,50");
        // The price of 15,00 less the discount of 1,50. Loading shows two decimals here, while a
        // recalculation leaves three, as in the price cases below.
        EXPECT_EQ(f.txtVendacDesconto->Text(), "13,50");
        EXPECT_EQ(f.lblVendacDesconto->Caption(), "13,50");
        // This label does not follow the unit: it reads "12,5" in the three cases.
        EXPECT_EQ(f.lblEstoqueComprado->Caption(), "12,5");
        EXPECT_TRUE(f.Aba->TabEnabled(1));
        f.Unload();
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// The load fails while the screen is opening, so the error is reported and the reference returned
// is to a form that is no longer loaded.
TEST_F(ProdutoVenda, AMissingItemIsReportedAndTheScreenCloses)
{
    // Queued before abre, because the box opens inside that call.
    boxes.answer(forms::vbOK, "(CarregaDados)");
    FrmCadProdutoVenda &f = abre("E", "NAO EXISTE");
    EXPECT_FALSE(f.isLoaded());
    // The report carries the screen's caption and the step that failed.
    EXPECT_TRUE(ultimaCaixa().contains("Edita Produto(CarregaDados)")) << ultimaCaixa().toStdString();
}

// Pasted as it is into an SQL literal, the apostrophe would end the text after AB. The item has to
// be found by the whole key.
TEST_F(ProdutoVenda, AnApostropheInTheKeyIsLookedUpAsText)
{
    item(11, "AB'C", 1, 1, 12);
    FrmCadProdutoVenda &f = abre("E", "AB'C");
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.CodigoId->Text(), "11");
}

// Cases share one database, so each starts by putting the settings back, then changes its own,
// opens the item and checks the screen.
TEST_F(ProdutoVenda, SettingsChangeTheScreen)
{
    // prepara runs before the screen opens and confere after it; nome labels the case and also
    // decides the key it is opened with.
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        std::function<void(FrmCadProdutoVenda &)> confere;
    };
    // The name limit goes into the C part of the tag: 15 gives CH015, 100 is cut to CH020, and 10
    // leaves the tag without a C part.
    const std::vector<Caso> casos = {
        {"name limit 10", [] { executa("Update CliDono2 set TamanhoProduto = 10"); },
         [](FrmCadProdutoVenda &f) { EXPECT_EQ(f.txtProcura1->Tag(), "D(00O Produto)"); }},
        {"name limit 15", [] { executa("Update CliDono2 set TamanhoProduto = 15"); },
         [](FrmCadProdutoVenda &f) { EXPECT_EQ(f.txtProcura1->Tag(), "D(00O Produto)C(CH015)"); }},
        {"name limit 100, never above the column", [] { executa("Update CliDono2 set TamanhoProduto = 100"); },
         [](FrmCadProdutoVenda &f) { EXPECT_EQ(f.txtProcura1->Tag(), "D(00O Produto)C(CH020)"); }},
        {"print name", [] { executa("Update CliDono set Produto2Desc = 'S'"); },
         [](FrmCadProdutoVenda &f) {
             EXPECT_TRUE(f.txtImp->Visible());
             EXPECT_TRUE(f.lblProd2->Visible());
         }},
        {"four prices", [] { executa("Update CliDono set Produto4Preco = 'S'"); },
         [](FrmCadProdutoVenda &f) {
             // The frame with the four prices takes the place of the single price box, which is
             // hidden together with the wholesale percentage label.
             EXPECT_TRUE(f.fra4Preco->Visible());
             EXPECT_FALSE(f.txtVendaAtual->Visible());
             EXPECT_FALSE(f.lblPorcAtacado->Visible());
             EXPECT_EQ(f.mUsa4Precos, "S");
         }},
        {"manual stock and scale",
         [] { executa("Update CliDono set EstoqueManual = 'S', IntegraBalanca = 'S'"); },
         [](FrmCadProdutoVenda &f) {
             // With manual stock on, the quantity cannot be typed on this screen.
             EXPECT_FALSE(f.txtEstoAtual->Enabled());
             EXPECT_TRUE(f.chkBalanca->Visible());
         }},
        {"sex", [] { executa("Update CliDono2 set SexoProduto = 'S'"); },
         [](FrmCadProdutoVenda &f) { EXPECT_TRUE(f.fraSexo->Visible()); }},
        {"parameter 14", [] { parametro(14, "S"); },
         [](FrmCadProdutoVenda &f) {
             // The same check box serves another purpose under this parameter: it changes its
             // caption as well as becoming visible.
             EXPECT_EQ(f.chkMeio->Caption(), "Serviço Prestado");
             EXPECT_TRUE(f.chkMeio->Visible());
             EXPECT_TRUE(f.chkConserto->Visible());
         }},
        {"parameter 3, item 999", [] {
             // Parameter 3 shows the check box for bar code 999 and not for another item, as the
             // next case confirms. The bar code changes here, so the loop has to open the item by
             // "999".
             parametro(3, "S");
             executa("Update ProdutoEstoque set Barra = '999' Where IDITEMPRODUTO = 10");
         },
         [](FrmCadProdutoVenda &f) { EXPECT_TRUE(f.chkMeio->Visible()); }},
        {"parameter 3, other item", [] { parametro(3, "S"); },
         [](FrmCadProdutoVenda &f) { EXPECT_FALSE(f.chkMeio->Visible()); }},
        {"parameter 1 hides repair", [] {
             // Parameter 3 is on here as well, so the repair box is checked with both parameters
             // set.
             parametro(3, "S");
             parametro(1, "S");
         },
         [](FrmCadProdutoVenda &f) {
             EXPECT_FALSE(f.chkConserto->Visible());
             EXPECT_EQ(f.mParametro1, "S");
         }},
        {"parameter 12", [] { parametro(12, "S"); },
         [](FrmCadProdutoVenda &f) { EXPECT_EQ(f.cboTipoEstoque->ListCount(), 4); }},
        {"parameters 29 and 30", [] {
             parametro(29, "S");
             parametro(30, "S");
         },
         [](FrmCadProdutoVenda &f) {
             EXPECT_TRUE(f.chkporconta->Visible());
             // Column 5 takes its 13 from column 2, which drops from 41.25 to 28.25, so the two
             // together stay as wide. This needs both parameters; 29 alone leaves column 2 at
             // 41.25.
             EXPECT_DOUBLE_EQ(f.GridInsumo->ColWidth(5), 13);
             EXPECT_DOUBLE_EQ(f.GridInsumo->ColWidth(2), 41.25 - 13);
         }},
        {"parameter 29 alone", [] { parametro(29, "S"); },
         [](FrmCadProdutoVenda &f) {
             EXPECT_FALSE(f.chkporconta->Visible());
             EXPECT_DOUBLE_EQ(f.GridInsumo->ColWidth(2), 41.25);
         }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Covers the columns and parameters that the cases touch. A new case that sets another one
        // must have it reset here, or it would carry over into the cases that follow.
        executa("Update CliDono set Produto2Desc = 'N', Produto4Preco = 'N', EstoqueManual = 'N', IntegraBalanca = 'N'");
        executa("Update CliDono2 set TamanhoProduto = Null, SexoProduto = 'N'");
        executa("Update ProdutoEstoque set Barra = '7891000100011' Where IDITEMPRODUTO = 10");
        for (int p : {1, 3, 12, 14, 29, 30})
            parametro(p, "N");
        k.prepara();
        // The std::string makes this a comparison of contents; two char pointers would be compared
        // by address.
        FrmCadProdutoVenda &f = abre("E", k.nome == std::string("parameter 3, item 999") ? "999" : "7891000100011");
        ASSERT_TRUE(f.isLoaded());
        k.confere(f);
        f.Unload();
        // Unload keeps the instance. Destroying it makes the next case build its controls anew,
        // without the captions, widths and hidden boxes of this one. The reference f must not be
        // used after this.
        forms::destroyDefaultInstances();
    }
}

// ---- prices -------------------------------------------------------------------------------------

namespace {

// One price calculation: the boxes as they stand, the one box that is left, and the texts expected
// afterwards.
struct Preco {
    const char *nome;
    // Put into the boxes as text, without leaving them, so that no calculation starts yet.
    const char *custo, *unidades, *margemPorc, *atacadoPorc, *descontoPorc;
    // The box left last and what is typed into it ("" leaves the cost).
    const char *campo, *digitado;
    // Written just as the boxes show them, so the formats differ: the discounted price has three
    // decimals, and the wholesale price has no thousands separator.
    const char *valorMargem, *venda, *margemAtacado, *valorAtacado, *valorDesconto, *vendaDesconto, *porcMargem;
};

} // namespace

// Margin is cost times percentage, and the price is cost plus margin divided by the units in the
// package. The wholesale price is worked out likewise with its own percentage. The discount is a
// percentage of the price and is taken off it.
TEST_F(ProdutoVenda, PricesFollowTheFormulasOnExactDecimals)
{
    // Box of 12: 50 % of 24,00 is 12,00, and 36,00 over 12 gives 3,00. Price typed on two units:
    // 30,00 times 2 less 10,00 leaves a margin of 50,00, or 500 %. Halfway: 50 % of 0,05 is 0,025,
    // rounded to 0,03. Halfway discount: 0,05 % of 10,00 is 0,005, rounded to 0,01, which leaves
    // 9,990.
    const Preco casos[] = {
        {"percentage 50", "10,00", "1", "50", "", "", "txtMargemVendaPorc", "50", "5,00", "15,00", "0,00", "10,00", "0",
         "0,000", "50,00"},
        // Cost and margin are the package's; the price is the unit's share of both.
        {"two units", "10,00", "2", "50", "", "", "txtMargemVendaPorc", "50", "5,00", "7,50", "0,00", "5,00", "0",
         "0,000", "50,00"},
        {"box of 12 at 24,00 with 50 %", "24,00", "12", "50", "", "", "txtMargemVendaPorc", "50", "12,00", "3,00",
         "0,00", "2,00", "0", "0,000", "50,00"},
        {"wholesale 20 on two units", "10,00", "2", "", "20", "", "txtPorcAtacado", "20", "0,00", "5,00", "2,00",
         "6,00", "0", "0,000", "0,00"},
        {"price typed", "10,00", "1", "", "", "", "txtVendaAtual", "15,00", "5,00", "15,00", "0,00", "10,00", "0",
         "0,000", "50,00"},
        {"price typed on two units", "10,00", "2", "", "", "", "txtVendaAtual", "30,00", "50,00", "30,00", "0,00",
         "5,00", "0", "0,000", "500,00"},
        // The percentage keeps the four decimals it is stored with, so the price stays.
        {"price typed near the cost", "1.000,00", "1", "", "", "", "txtVendaAtual", "1001,23", "1,23", "1.001,23",
         "0,00", "1000,00", "0", "0,000", "0,123"},
        {"cost left again after that", "1.000,00", "1", "0,123", "", "", "txtCustoBruto", "1.000,00", "1,23",
         "1.001,23", "0,00", "1000,00", "0", "0,000", "0,123"},
        {"price typed without cost", "", "1", "", "", "", "txtVendaAtual", "12,00", "0,00", "0,00", "0,00", "0,00",
         "0", "0,000", "1200,00"},
        {"discount 10", "10,00", "1", "50", "", "10", "txtDescontoPorc", "10", "5,00", "15,00", "0,00", "10,00",
         "1,50", "13,500", "50,00"},
        {"margin value typed", "3,00", "1", "", "", "", "txtValorMagem", "1", "1,00", "4,00", "0,00", "3,00", "0",
         "0,000", "33,3333"},
        // Halfway values go away from zero, as shown and as stored.
        {"halfway", "0,05", "1", "50", "", "", "txtMargemVendaPorc", "50", "0,03", "0,08", "0,00", "0,05", "0",
         "0,000", "50,00"},
        // The discount value has the two decimals it is stored with; the price follows it.
        {"halfway discount", "10,00", "1", "", "", "0,05", "txtDescontoPorc", "0,05", "0,00", "10,00", "0,00",
         "10,00", "0,01", "9,990", "0,00"},
        {"large cost", "9.999.999.999,99", "1", "", "", "", "txtCustoBruto", "9999999999,99", "0,00",
         "9.999.999.999,99", "0,00", "9999999999,99", "0", "0,000", "0,00"},
        {"not a number reads 0", "abc", "1", "50", "", "", "txtCustoBruto", "abc", "0,00", "0,00", "0,00", "0,00",
         "0", "0,000", "50,00"},
    };
    // One form serves the whole table, which is why the loop clears the results and sets the
    // inputs again.
    FrmCadProdutoVenda &f = abre("N");
    for (const Preco &k : casos) {
        SCOPED_TRACE(k.nome);
        // The calculated boxes are emptied first, so that a figure left by the previous case
        // cannot pass for a result of this one.
        for (forms::TextBox *c : {f.txtValorMagem.get(), f.txtVendaAtual.get(), f.txtMargemAtacado.get(),
                                  f.txtvalorAtacado.get(), f.txtValorDesconto.get(), f.txtVendacDesconto.get()})
            c->setText(QString());
        f.txtCustoBruto->setText(k.custo);
        f.txtUnidEmbalagem->setText(k.unidades);
        f.txtMargemVendaPorc->setText(k.margemPorc);
        f.txtPorcAtacado->setText(k.atacadoPorc);
        f.txtDescontoPorc->setText(k.descontoPorc);
        forms::TextBox *campo = nullptr;
        // The case names its box as text, so the box is looked up among the form's controls; a
        // misspelt name stops at the check below.
        for (forms::Control *c : f.Controls())
            if (c->Name() == k.campo)
                campo = dynamic_cast<forms::TextBox *>(c);
        ASSERT_NE(campo, nullptr);
        campo->setText(k.digitado);
        // Setting the text does not calculate anything; leaving the box does, and the event is
        // raised directly here without moving the real focus.
        campo->raiseLostFocus();
        EXPECT_EQ(f.txtValorMagem->Text(), k.valorMargem);
        EXPECT_EQ(f.txtVendaAtual->Text(), k.venda);
        EXPECT_EQ(f.txtMargemAtacado->Text(), k.margemAtacado);
        EXPECT_EQ(f.txtvalorAtacado->Text(), k.valorAtacado);
        EXPECT_EQ(f.txtValorDesconto->Text(), k.valorDesconto);
        EXPECT_EQ(f.txtVendacDesconto->Text(), k.vendaDesconto);
        // The percentage is an input in some cases and a result in others: a typed price or margin
        // value rewrites it, 1,00 on a cost of 3,00 giving 33,3333.
        EXPECT_EQ(f.txtMargemVendaPorc->Text(), k.porcMargem);
    }
    // Text that is not a number and a missing cost are taken as 0 without a message.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// The units divide the price, and an empty box counts as 0. The margin needs no division and is
// still worked out, 50 % of 10,00 being 5,00; then the message stops the rest.
TEST_F(ProdutoVenda, ZeroUnitsPerPackageStopsBeforeThePrices)
{
    FrmCadProdutoVenda &f = abre("N");
    f.txtCustoBruto->setText("10,00");
    // A figure that the formulas would not give here: with one unit the price would be 15,00.
    // Finding 99,00 afterwards shows that the price step was not reached.
    f.txtVendaAtual->setText("99,00");
    f.txtMargemVendaPorc->setText("50");
    f.txtUnidEmbalagem->setText("");
    boxes.answer(forms::vbOK, "Unidade por Embalagem dever ser pelo menos ,001");
    f.txtMargemVendaPorc->raiseLostFocus();
    EXPECT_EQ(f.txtValorMagem->Text(), "5,00");
    EXPECT_EQ(f.txtVendaAtual->Text(), "99,00");
}

// The box and the label hold the same amount, 15,00 less 1,50, but the box shows it with three
// decimals and the label with two.
TEST_F(ProdutoVenda, TheDiscountedPriceLabelShowsTwoDecimals)
{
    FrmCadProdutoVenda &f = abre("N");
    f.txtCustoBruto->setText("10,00");
    f.txtMargemVendaPorc->setText("50");
    f.txtDescontoPorc->setText("10");
    f.txtDescontoPorc->raiseLostFocus();
    EXPECT_EQ(f.txtVendacDesconto->Text(), "13,500");
    EXPECT_EQ(f.lblVendacDesconto->Caption(), "13,50");
    // Leaving the discount box does not touch the net cost; that is filled in when the cost box is
    // left.
    EXPECT_EQ(f.txtCustoLiquidoa->Text(), "");
    f.txtCustoBruto->raiseLostFocus();
    EXPECT_EQ(f.txtCustoLiquidoa->Text(), "10,00");
}

// Choosing a group offers its margins to a new item, while an existing item keeps the ones it has.
TEST_F(ProdutoVenda, GroupMarginsAreCopiedForANewItemOnly)
{
    for (const QString &tipo : {QStringLiteral("N"), QStringLiteral("E")}) {
        FrmCadProdutoVenda &f = abre(tipo, "7891000100011");
        // Margins set by hand, so that a copy from the group would be noticed.
        f.txtMargemVendaPorc->setText("1,00");
        f.txtPorcAtacado->setText("2,00");
        f.txtVendaAtual->setText("15,00");
        // A first change forgets the chosen group and empties the box.
        f.txtProcura2->setText("BETA GRUPO");
        // The loaded item had a group chosen, so its first text was swallowed; this second one
        // stays for the search.
        f.txtProcura2->setText("BETA GRUPO");
        f.cmdBusca2_Click();
        EXPECT_EQ(f.txtCodigo2->Text(), "2");
        // Choosing this group leaves the typed margin alone for either type.
        EXPECT_EQ(f.txtMargemVendaPorc->Text(), "1,00") << tipo.toStdString();
        f.txtProcura2->setText("ALFA GRUPO");
        EXPECT_EQ(f.txtProcura2->Text(), "");
        EXPECT_EQ(f.txtCodigo2->Text(), "");
        f.txtProcura2->setText("ALFA GRUPO");
        f.cmdBusca2_Click();
        EXPECT_EQ(f.txtCodigo2->Text(), "1");
        // Makes sure the group has a margin at all; otherwise two empty texts would be equal below
        // and prove nothing.
        EXPECT_FALSE(f.txtMargVendaGrupo->Text().isEmpty());
        EXPECT_EQ(f.txtMargemVendaPorc->Text(), tipo == "N" ? f.txtMargVendaGrupo->Text() : "1,00") << tipo.toStdString();
        EXPECT_EQ(f.txtPorcAtacado->Text(), tipo == "N" ? f.txtMargAtacadoGrupo->Text() : "2,00") << tipo.toStdString();
        // Copying the margins does not recalculate the price; that waits until a price box is
        // left.
        EXPECT_EQ(f.txtVendaAtual->Text(), "15,00");
        f.Unload();
    }
}

// The same unit can get different decimals depending on how the screen came to it: loading the
// item, pressing the unit button or coming back from another tab.
TEST_F(ProdutoVenda, DecimalsByUnitOnTheFourOccasions)
{
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    // Loaded with unit 12: two decimals.
    EXPECT_EQ(f.txtEstoAtual->Text(), "12,50");
    // The unit button: three decimals for any fractional unit.
    // (a first change forgets the unit chosen and empties the box)
    f.txtProcura3->setText("LITR");
    // Part of the name is enough for the button, since one unit matches it.
    f.txtProcura3->setText("LITR");
    f.cmdBusca3_Click();
    EXPECT_EQ(f.txtEstoAtual->Text(), "12,500");
    EXPECT_EQ(f.txtUnidEmbalagem->Text(), "1,000");
    f.Unload();
    // The formats set above live in the controls, so the second half starts from a new instance; f
    // is not valid after this.
    forms::destroyDefaultInstances();
    FrmCadProdutoVenda &g = abre("E", "7891000100011");
    // Another tab and back: the package units get three decimals, the stock keeps two.
    g.Aba->setTab(1);
    g.Aba->setTab(0);
    // The tags are read here because the C part is where the format is kept.
    EXPECT_TRUE(g.txtUnidEmbalagem->Tag().contains("C(NU018#########0.000)"));
    EXPECT_TRUE(g.txtEstoAtual->Tag().contains("C(NU018#########0.00)"));
    // A search text that matches one unit: the button's occasion for that unit.
    // The first change forgets the chosen unit and empties the box.
    g.txtProcura3->setText("PECA");
    EXPECT_EQ(g.txtProcura3->Text(), "");
    EXPECT_EQ(g.txtCodigo3->Text(), "");
    g.txtProcura3->setText("PECA");
    g.cmdBusca3_Click();
    EXPECT_EQ(g.txtCodigo3->Text(), "20");
    // Unit 20 takes the format away altogether, so the stock loses its trailing zero: "12,50"
    // becomes "12,5".
    EXPECT_FALSE(g.txtEstoAtual->Tag().contains("C("));
    EXPECT_EQ(g.txtEstoAtual->Text(), "12,5");
}

// The result of raiseValidate tells whether leaving the box is refused: true for 31 February,
// which does not exist, false for an empty box and for a real date.
TEST_F(ProdutoVenda, TheValidityDateIsChecked)
{
    FrmCadProdutoVenda &f = abre("N");
    f.txtValidadeProduto->setText("31/02/2024");
    boxes.answer(forms::vbOK, "Data inválida.");
    EXPECT_TRUE(f.txtValidadeProduto->raiseValidate());
    f.txtValidadeProduto->setText("");
    EXPECT_FALSE(f.txtValidadeProduto->raiseValidate());
    f.txtValidadeProduto->setText("28/02/2024");
    EXPECT_FALSE(f.txtValidadeProduto->raiseValidate());
}

// Each tab works on its own table. Switching rewrites the tags, so that the code box points to the
// table of the tab shown and the boxes checked from the tab left behind lose their binding.
TEST_F(ProdutoVenda, TheTabSwitchRebindsTheControls)
{
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    f.Aba->setTab(1);
    EXPECT_EQ(f.mTabela, "ProdutoPromocao");
    EXPECT_EQ(f.CodigoId->Tag(), "A(FL0000idItemProduto)B(ProdutoPromocao)");
    EXPECT_TRUE(f.txtCustoBruto->Tag().isEmpty());
    EXPECT_EQ(f.txtValor->Tag(), "A(FL0000Valor)B(ProdutoPromocao)C(NU015#,###,###,##0.00)D(00O Valor)");
    f.Aba->setTab(2);
    EXPECT_EQ(f.mTabela, "Insumo");
    // The promotion value was bound a moment ago on tab 1; on tab 2 its tag is empty.
    EXPECT_TRUE(f.txtValor->Tag().isEmpty());
    EXPECT_EQ(f.txtChave->Tag(), "A(FL1001idInsumo)B(Insumo)");
    f.Aba->setTab(3);
    EXPECT_EQ(f.mTabela, "ProdutoFornecedor");
    EXPECT_EQ(f.CodigoId->Tag(), "A(FL0001IdItemProduto)B(ProdutoFornecedor)");
    f.Aba->setTab(0);
    EXPECT_EQ(f.mTabela, "ProdutoEstoque");
    EXPECT_EQ(f.CodigoId->Tag(), "A(FL1001idItemProduto)B(ProdutoEstoque)");
    // Coming back must restore the whole binding, with format and message words, not just the
    // field and the table.
    EXPECT_EQ(f.txtCustoBruto->Tag(),
              "A(FL0000Custobruto)B(ProdutoEstoque)C(NU015#,###,###,##0.00)D(00O Custo Bruto)");
    // The search box has message words but no field: the unit's code is held by another box.
    EXPECT_EQ(f.txtProcura3->Tag(), "D(00A Unidade)");
}

// Goes through the search groups on one form: list opened on an empty box, single match filled in
// directly, choice made from the list, and choice forgotten by typing.
TEST_F(ProdutoVenda, LookupGroupsSearchByTheirRules)
{
    executa("Insert Into Consumo (idConsumo, Consumo, ConsumoValor) Values (3, 'CONSUMO MINIMO', 25.5)");
    executa("Insert Into Fabricante (idFabricante, NomeRazao) Values (4, 'FABRICA X')");
    FrmCadProdutoVenda &f = abre("N");
    // The maker's button opens its list with the box empty too.
    f.cmdBusca4_Click();
    EXPECT_TRUE(gConsFabricante->isLoaded() && gConsFabricante->Visible());
    // Closed without a choice, so that the next search starts with no list open.
    gConsFabricante->Unload();
    // One match fills the group without a window; the focus goes on.
    f.txtProcura4->setText("FABRICA");
    f.cmdBusca4_Click();
    EXPECT_EQ(f.txtCodigo4->Text(), "4");
    EXPECT_EQ(f.txtProcura4->Text(), "FABRICA X");
    // After a direct match the focus moves on to the group's search box.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtProcura2");
    // The consumption group always searches again; the value comes as the lookup gives it.
    f.txtProcura10->setText("CONSUMO");
    f.cmdBusca10_Click();
    EXPECT_EQ(f.txtCodigo10->Text(), "3");
    // A direct match hands over the bare value, 25.5, without the second decimal that the list's
    // grid shows.
    EXPECT_EQ(f.lblValorConsumo->Caption(), "25,5");
    // Pressed on the name chosen, its list opens to choose again.
    f.lblValorConsumo->setCaption("");
    f.cmdBusca10_Click();
    ASSERT_TRUE(gConsConsumo->isLoaded() && gConsConsumo->Visible());
    gConsConsumo->GrdGrid->setRow(1);
    gConsConsumo->Toolbar1->Buttons(5)->trigger();
    // The chosen row is handed back by posted work, which has to run before the boxes are read.
    forms::processPosted();
    EXPECT_EQ(f.txtCodigo10->Text(), "3");
    // As the list's grid shows it.
    EXPECT_EQ(f.lblValorConsumo->Caption(), "25,50");
    // Typing into a box that shows a chosen name forgets the row.
    f.txtProcura10->setText("CONSUMO MINIMOX");
    EXPECT_EQ(f.txtCodigo10->Text(), "");
    EXPECT_EQ(f.txtProcura10->Text(), "");
    // The value belongs to the row that was forgotten and is cleared along with its code.
    EXPECT_EQ(f.lblValorConsumo->Caption(), "");
    // An empty group search opens the window on the whole list.
    f.cmdBusca2_Click();
    EXPECT_TRUE(gConsGrupoProduto->isLoaded() && gConsGrupoProduto->Visible());
    // The sub-product group forgets its group and quantity too.
    f.txtNome5->setText("ALFA PRODUTO");
    f.lblGrupoInsumo1->setCaption("ALFA GRUPO");
    f.txtQuantInsumo->setText("2,000");
    f.txtProcura5->setText("X");
    EXPECT_EQ(f.lblGrupoInsumo1->Caption(), "");
    EXPECT_EQ(f.txtQuantInsumo->Text(), "");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// Each search button of the screen, its list opened over the screen with
// every row ("?"), the second row picked and "Retorna": the screen is there
// with what was typed before, and the row picked in its search group. The
// button pressed again on the name chosen opens its list again.
TEST_F(ProdutoVenda, EachSearchReturnsToTheScreenWithWhatWasTypedAndTheRowPicked)
{
    // Makes sure that the lists have a second row, which is the one picked. Groups and units
    // already have theirs from the fixture.
    for (const char *sql : {"Insert Into Fabricante (idFabricante, NomeRazao) Values (4, 'FABRICA X')",
                            "Insert Into Fabricante (idFabricante, NomeRazao) Values (5, 'FABRICA Y')",
                            "Insert Into SubGrupo (idSubGrupo, Descricao) Values (1, 'MASSAS')",
                            "Insert Into SubGrupo (idSubGrupo, Descricao) Values (2, 'MOLHOS')",
                            "Insert Into LocalProduto (idLocal, Localizacao) Values (1, 'BALCAO')",
                            "Insert Into LocalProduto (idLocal, Localizacao) Values (2, 'ESTOQUE')",
                            "Insert Into Consumo (idConsumo, Consumo, ConsumoValor) Values (3, 'CONSUMO MINIMO', 25.5)",
                            "Insert Into Consumo (idConsumo, Consumo, ConsumoValor) Values (4, 'RODIZIO', 50)",
                            "Insert Into PromoDesc (idPromoDesc, Descricao) Values (1, 'NATAL')",
                            "Insert Into PromoDesc (idPromoDesc, Descricao) Values (2, 'PASCOA')",
                            "Insert Into Produto (idProduto, Descricao) Values (2, 'BETA PRODUTO')"})
        executa(sql);
    // Gives the sub-product list its second row, an item of the new base product.
    item(11, "7891000100028", 2, 2, 7);
    // The four controls of a search group: the box typed in, its button, and the boxes that keep
    // the code and the name chosen.
    struct Grupo {
        forms::TextBox *caixa;
        forms::CommandButton *botao;
        forms::TextBox *codigo, *nome;
    };
    using F = FrmCadProdutoVenda;
    // grupo is a function because the controls can be picked once the form is there, and lista is
    // the address of the list's global pointer, so the pointer is read at the moment of use.
    const struct {
        const char *nome;
        QString tipo; // "N" a new item typed in, "E" the fixture's item changed
        int aba;      // the tab of the search group
        Grupo (*grupo)(F &);
        FrmConsulta1 **lista;
        // The code ends at the first space and the rest is the name: "2 BETA GRUPO" is code 2 and
        // name "BETA GRUPO". The checks split it the same way.
        QString escolhido; // the code and the name handed back
    } buscas[] = {
        {"group", "N", 0,
         [](F &f) {
             return Grupo{f.txtProcura2, f.cmdBusca2, f.txtCodigo2, f.txtNome2};
         },
         &gConsGrupoProduto, "2 BETA GRUPO"},
        {"unit", "N", 0,
         [](F &f) {
             return Grupo{f.txtProcura3, f.cmdBusca3, f.txtCodigo3, f.txtNome3};
         },
         &gConsUnidade, "12 LITRO"},
        {"maker", "N", 0,
         [](F &f) {
             return Grupo{f.txtProcura4, f.cmdBusca4, f.txtCodigo4, f.txtNome4};
         },
         &gConsFabricante, "5 FABRICA Y"},
        {"subgroup", "N", 0,
         [](F &f) {
             return Grupo{f.txtProcura7, f.cmdBusca7, f.txtCodigo7, f.txtNome7};
         },
         &gConsSubGrupo, "2 MOLHOS"},
        {"location", "N", 0,
         [](F &f) {
             return Grupo{f.txtProcura8, f.cmdBusca8, f.txtCodigo8, f.txtNome8};
         },
         &gConsLocal, "2 ESTOQUE"},
        {"consumption", "N", 0,
         [](F &f) {
             return Grupo{f.txtProcura10, f.cmdBusca10, f.txtCodigo10, f.txtNome10};
         },
         &gConsConsumo, "4 RODIZIO"},
        {"group of the kitchen tab", "N", 3,
         [](F &f) {
             return Grupo{f.txtProcura20, f.cmdBusca20, f.txtCodigo20, f.txtNome20};
         },
         &gConsGrupoProduto, "2 BETA GRUPO"},
        {"promotion", "E", 1,
         [](F &f) {
             return Grupo{f.txtProcura9, f.cmdBusca9, f.txtCodigo9, f.txtNome9};
         },
         &gConsPromoDesc, "2 PASCOA"},
        {"sub-product", "E", 2,
         [](F &f) {
             return Grupo{f.txtProcura5, f.cmdBusca5, f.txtCodigo5, f.txtNome5};
         },
         &gConsProdutoVendaItem, "11 BETA PRODUTO"},
    };
    for (const auto &b : buscas) {
        SCOPED_TRACE(b.nome);
        F &f = abre(b.tipo, "7891000100011");
        // What the user typed before the search.
        if (b.tipo == "N") {
            f.txtBarra->setText("2002");
            f.txtProcura1->setText("BUFFET KG");
        }
        // Cost and price are typed on the first tab before the switch, so they have to survive the
        // change of tab as well as the search.
        f.txtCustoBruto->setText("30,00");
        f.txtVendaAtual->setText("59,90");
        f.Aba->setTab(b.aba);
        const Grupo g = b.grupo(f);
        g.caixa->setText("?");
        forms::click(g.botao);
        // The reference stays usable after the list closes, as it is asked below whether it is
        // still loaded.
        FrmConsulta1 &lista = **b.lista;
        ASSERT_TRUE(lista.isLoaded() && lista.Visible());
        lista.GrdGrid->setRow(2);
        lista.Toolbar1->Buttons(5)->trigger();
        forms::processPosted();
        EXPECT_FALSE(lista.isLoaded());
        ASSERT_TRUE(f.isLoaded() && f.Visible());
        EXPECT_EQ(g.codigo->Text() + " " + g.nome->Text().trimmed(), b.escolhido);
        EXPECT_EQ(g.caixa->Text().trimmed(), b.escolhido.section(' ', 1));
        EXPECT_EQ(f.txtBarra->Text(), b.tipo == "N" ? "2002" : "7891000100011");
        EXPECT_EQ(f.txtProcura1->Text(), b.tipo == "N" ? "BUFFET KG" : "ALFA PRODUTO");
        EXPECT_EQ(f.txtCustoBruto->Text(), "30,00");
        // 59,90 stays as typed: coming back from a search does not work the price out again from
        // the cost of 30,00.
        EXPECT_EQ(f.txtVendaAtual->Text(), "59,90");
        // Pressed again with the name chosen in its box: the list opens all
        // the same, the box's text its filter, to choose another.
        forms::click(g.botao);
        ASSERT_TRUE(lista.isLoaded() && lista.Visible());
        EXPECT_TRUE(lista.TbSql->Text().endsWith(b.escolhido.section(' ', 1))) << lista.TbSql->Text().toStdString();
        // With the name as the filter, the row chosen before comes first, so row 1 must give the
        // same code and name again.
        lista.GrdGrid->setRow(1);
        lista.Toolbar1->Buttons(5)->trigger();
        forms::processPosted();
        EXPECT_FALSE(lista.isLoaded());
        EXPECT_EQ(g.codigo->Text() + " " + g.nome->Text().trimmed(), b.escolhido);
        // Closed without saving, as the user is asked.
        f.Aba->setTab(0);
        boxes.answer(forms::vbYes, "Deseja fechar a tela sem gravar?");
        forms::click(f.cmdSair);
        EXPECT_FALSE(f.isLoaded());
    }
    // Items 10 and 11 and no more: none of the new items typed in was saved.
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque"), 2);
    // Nor was the cost of 30,00 typed over the existing item; compared as a decimal, without going
    // through a double.
    EXPECT_EQ(valor("Select CustoBruto From ProdutoEstoque Where IDITEMPRODUTO = 10").toDecimal(),
              platform::vb::Decimal(10));
}

// A window that would close the screen with boxes typed and not saved asks
// first: its close box, "Sair" and the products list it was opened from.
// "Não" keeps it open with what was typed; nothing typed, nothing is asked.
TEST_F(ProdutoVenda, ClosingWithTypedBoxesNotSavedAsksFirst)
{
    // The whole text of the question, because the counts below look for entries equal to it and
    // not for a fragment.
    const QString pergunta =
        QStringLiteral("Os dados digitados neste produto não foram gravados. Deseja fechar a tela sem gravar?");
    using F = FrmCadProdutoVenda;
    // Three ways of closing, run against both types. The last one ignores the form it is given and
    // closes the list behind it, which must ask about the form all the same.
    const struct {
        const char *nome;
        void (*fecha)(F &);
    } janelas[] = {
        {"the close box", [](F &f) { f.close(); }},
        {"Sair", [](F &f) { forms::click(f.cmdSair); }},
        {"the products list closing", [](F &) { gConsProdutoDetalhe->Unload(); }},
    };
    for (const QString &tipo : {QStringLiteral("N"), QStringLiteral("E")}) {
        for (const auto &j : janelas) {
            SCOPED_TRACE(tipo.toStdString() + " " + j.nome);
            // The list is shown first in every round, since the third way closes it and the other
            // two are checked with it open.
            gConsProdutoDetalhe->MostraLista();
            // Opened and closed untouched: no question.
            F &f = abre(tipo, "7891000100011");
            // Noted after opening, so that just the boxes caused by closing are compared.
            const qsizetype antes = boxes.texts().size();
            j.fecha(f);
            EXPECT_FALSE(f.isLoaded());
            EXPECT_EQ(boxes.texts().size(), antes) << boxes.texts().join('\n').toStdString();
            // Typed into: "Não" keeps it open as typed, "Sim" closes it.
            gConsProdutoDetalhe->MostraLista();
            F &g = abre(tipo, "7891000100011");
            // Earlier rounds have asked the same question; this round must add two, one answered
            // "Não" and one "Sim".
            const qsizetype perguntas = boxes.texts().count(pergunta);
            // Differs from the stored 15,00, which is what makes the form count as having unsaved
            // data.
            g.txtVendaAtual->setText("16,00");
            boxes.answer(forms::vbNo, pergunta);
            j.fecha(g);
            ASSERT_TRUE(g.isLoaded());
            EXPECT_EQ(g.txtVendaAtual->Text(), "16,00");
            // "Não" also stops the list from closing when the list was the window being closed.
            EXPECT_TRUE(gConsProdutoDetalhe->isLoaded());
            boxes.answer(forms::vbYes, pergunta);
            j.fecha(g);
            EXPECT_FALSE(g.isLoaded());
            EXPECT_EQ(boxes.texts().count(pergunta), perguntas + 2);
            // After "Sim" the list can be open or closed, depending on the way used; the next
            // round starts with it closed.
            if (gConsProdutoDetalhe->isLoaded())
                gConsProdutoDetalhe->Unload();
        }
    }
    // "Sim" throws the typed 16,00 away: the row still has its 15.
    EXPECT_EQ(valor("Select VendaAtual From ProdutoEstoque Where IDITEMPRODUTO = 10").toDecimal(),
              platform::vb::Decimal(15));
}
