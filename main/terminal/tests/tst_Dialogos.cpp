// The size dialog and the price-kind dialog of the sales screen, offscreen.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/terminal/Frm4Preco.h"
#include "main/terminal/FrmInformaProduto.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>

using namespace database::testing;

namespace {

// Shown and made the active window, as the offscreen platform allows.
void mostraDialogo(forms::Form &form)
{
    form.Show();
    // The key presses in the cases name no target window, so the dialog has to be the active one
    // before any of them is sent.
    if (!form.isActiveWindow())
        QApplication::setActiveWindow(&form);
    forms::processPosted();
}

class Dialogos : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        vendas::preparaItens(gConexao);
        // Only three sizes get a name and a price; the fourth is left alone, which is what the
        // first case needs to see it hidden. The last two columns supply the 2,10 and 3,90 that
        // the price-kind cases expect, while cost and retail come from the prepared items.
        gConexao.Execute("Update ProdutoEstoque Set TAMANHO_1 = 'PEQ', PRECO_1 = 20, TAMANHO_2 = 'MED', PRECO_2 = "
                         "30.50, TAMANHO_3 = 'GRANDE', PRECO_3 = 42, VENDAATACADO = 2.1, VENDAATUAL2 = 3.9 "
                         "Where idItemProduto = 1");
    }

    // Barcode, then product text, then showing: the dialog has its input before it appears. The
    // default barcode finds item 1, the row updated above.
    Frm4Preco &tamanhos(const QString &barra = "789")
    {
        auto &f = forms::Default<Frm4Preco>();
        f.setIDITEMPRODUTO(barra);
        f.setProduto4("PIZZA");
        mostraDialogo(f);
        return f;
    }
};

} // namespace

TEST_F(Dialogos, TheSizeDialogShowsTheFourSizesAndTheirPrices)
{
    Frm4Preco &f = tamanhos();
    EXPECT_EQ(f.Caption(), "Valores de Produto");
    EXPECT_EQ(f.lblProduto->Caption(), "PIZZA : CAFE");
    EXPECT_EQ(f.opt1->Caption(), "F1 - PEQ ");
    EXPECT_EQ(f.opt3->Caption(), "F3 - GRANDE ");
    EXPECT_EQ(f.opt4->Caption(), "F4 -  ");
    EXPECT_EQ(f.lblPreco2->Caption(), "30,50");
    // A known item with no fourth price reads "0" here, unlike an unknown barcode, whose price
    // labels stay empty.
    EXPECT_EQ(f.lblPreco4->Caption(), "0");
    // A size without a price is none on sale: not offered.
    EXPECT_TRUE(f.opt3->Visible());
    EXPECT_FALSE(f.opt4->Visible());
    EXPECT_FALSE(f.lblPreco4->Visible());
    EXPECT_TRUE(f.opt1->Value());
    EXPECT_EQ(f.cmdCancelar->Caption(), "Escolher");
}

TEST_F(Dialogos, AFunctionKeyOrAClickChoosesTheSize)
{
    struct Caso {
        const char *nome;
        std::function<void(Frm4Preco &)> acao;
        QString valor, tamanho;
    };
    // The value handed back drops the trailing zero the label shows: 30.50 is "30,50" on screen
    // and "30,5" here. The size keeps a trailing space.
    const Caso casos[] = {
        {"F2", [](Frm4Preco &) { forms::press(Qt::Key_F2); }, "30,5", "MED "},
        {"F1", [](Frm4Preco &) { forms::press(Qt::Key_F1); }, "20", "PEQ "},
        {"click on 3", [](Frm4Preco &f) { forms::click(f.opt3); }, "42", "GRANDE "},
        {"Escolher with size 1", [](Frm4Preco &f) { forms::click(f.cmdCancelar); }, "20", "PEQ "},
    };
    for (const Caso &c : casos) {
        // Opened again on each pass, since every choice closes the dialog.
        Frm4Preco &f = tamanhos();
        c.acao(f);
        EXPECT_TRUE(f.Escolheu()) << c.nome;
        EXPECT_EQ(f.ValorInfoProd(), c.valor) << c.nome;
        EXPECT_EQ(f.TamanhoProduto(), c.tamanho) << c.nome;
        EXPECT_FALSE(f.isVisible()) << c.nome;
    }
}

TEST_F(Dialogos, EscolherWithAnotherSizeSelectedClosesWithoutAChoice)
{
    Frm4Preco &f = tamanhos();
    // Clicking an option chooses at once, so signals are blocked to leave size 2 merely selected
    // when the button is pressed.
    f.opt2->blockSignals(true);
    f.opt2->setChecked(true);
    f.opt2->blockSignals(false);
    forms::click(f.cmdCancelar);
    EXPECT_FALSE(f.Escolheu());
    EXPECT_FALSE(f.isVisible());
    // Shift+F2 is no choice.
    Frm4Preco &g = tamanhos();
    forms::press(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_TRUE(g.isVisible());
    // The same key without Shift still chooses, so it was the modifier that made the earlier press
    // count for nothing.
    forms::press(Qt::Key_F2);
    EXPECT_TRUE(g.Escolheu());
}

TEST_F(Dialogos, AnUnknownBarcodeShowsZeroPricesAndTheCaptionAlone)
{
    Frm4Preco &f = tamanhos("555");
    EXPECT_EQ(f.lblProduto->Caption(), "PIZZA");
    EXPECT_EQ(f.lblPreco1->Caption(), "");
    EXPECT_EQ(f.opt1->Caption(), "F1 -");
    // With no item found, a size key leaves nothing chosen.
    forms::press(Qt::Key_F1);
    EXPECT_FALSE(f.Escolheu());
}

TEST_F(Dialogos, ThePriceKindDialogHandsBackThePriceBesideTheChosenKind)
{
    struct Caso {
        const char *nome;
        forms::OptionButton *(*opcao)(FrmInformaProduto &);
        QString valor;
    };
    // Prices here keep two decimals, "2,50", where the size dialog would hand back "2,5".
    const Caso casos[] = {
        {"cost", [](FrmInformaProduto &f) { return f.optCusto.get(); }, "1,20"},
        {"retail", [](FrmInformaProduto &f) { return f.optVarejo.get(); }, "2,50"},
        {"wholesale", [](FrmInformaProduto &f) { return f.optAtacado.get(); }, "2,10"},
        {"extra", [](FrmInformaProduto &f) { return f.optExtra.get(); }, "3,90"},
    };
    for (const Caso &c : casos) {
        auto &f = forms::Default<FrmInformaProduto>();
        f.setIDITEMPRODUTO("789");
        mostraDialogo(f);
        EXPECT_EQ(f.lblestoque->Caption(), "100") << c.nome;
        // From the second pass on, this also checks that the previous choice does not carry over
        // into the reopened dialog.
        EXPECT_FALSE(f.Escolheu());
        forms::click(c.opcao(f));
        EXPECT_TRUE(f.Escolheu()) << c.nome;
        EXPECT_EQ(f.ValorInfoProd(), c.valor) << c.nome;
        EXPECT_FALSE(f.isVisible()) << c.nome;
    }
}
