// Products sold in sizes at the sales screen, as the cashier types them: the
// size dialog offers the item's own sizes with their prices (the price
// behind it is the size it has selected), its keys act in it alone, Enter
// chooses the size selected, and the quantity after it is typed over its 1.
#include "main/terminal/Frm4Preco.h"
#include "main/terminal/tests/Parte3.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using platform::data::Recordset;

namespace {

class Tamanhos : public parte3::Tela {
protected:
    void SetUp() override
    {
        Tela::SetUp();
        executa("Update CliDono Set PRODUTO4PRECO = 'S'");
        // CAFE in three sizes (the fourth has no price); CALABRESA, a flavour,
        // in one; MUSSARELA in none.
        executa("Update ProdutoEstoque Set TAMANHO_1 = 'P', PRECO_1 = 20, TAMANHO_2 = 'M', PRECO_2 = 30.5, "
                "TAMANHO_3 = 'G', PRECO_3 = 42, TAMANHO_4 = 'F', PRECO_4 = 0 Where idItemProduto = 1");
        executa("Update ProdutoEstoque Set TAMANHO_1 = 'UNICA', PRECO_1 = 33 Where idItemProduto = 11");
    }

    static QString foco()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("nothing");
    }
    static void digita(const QString &texto)
    {
        forms::type(texto);
        forms::processPosted();
    }
    static void tecla(Qt::Key k)
    {
        forms::press(k);
        forms::processPosted();
    }
    // The code typed into the product box and its Enter.
    static void codigo(FrmVendaTerminal &t, const QString &barra)
    {
        forms::activate(&t);
        t.txtProcura4->SetFocus();
        digita(barra);
        tecla(Qt::Key_Return);
    }
    // The size dialog shown in front, as its modal run shows it.
    static void mostra(Frm4Preco *f)
    {
        f->Show();
        forms::activate(f);
    }
    static QString linhas()
    {
        QStringList l;
        Recordset rs(gConexao, "Select idItemProduto, Quantidade, ValorUnitario, Coalesce(Trim(Tamanho), '') "
                               "From ComandaMovimentoDia Order By idItemComanda");
        for (; !rs.EOF_(); rs.MoveNext())
            l << rs.value(0).text() + "x" + rs.value(1).text() + "@" + rs.value(2).text() + rs.value(3).text();
        return l.join(' ');
    }
    int dialogos = 0;
};

} // namespace

// The half-and-half item typed where products sell in sizes: the quantity
// box holds its 1 selected, so "2" typed is two pizzas, not twelve.
TEST_F(Tamanhos, TheHalfAndHalfItemsQuantityIsTypedOverItsOne)
{
    parametro(1, "S");
    parametro(3, "S");
    FrmVendaTerminal &t = abreVenda();
    codigo(t, "999");
    EXPECT_EQ(foco(), "txtQuantidade");
    EXPECT_EQ(t.txtQuantidade->Text(), "1");
    EXPECT_EQ(t.txtQuantidade->SelText(), "1");
    digita("2");
    EXPECT_EQ(t.txtQuantidade->Text(), "2");
    tecla(Qt::Key_Return);
    ASSERT_TRUE(t.fraDetalhe->Visible());
    EXPECT_EQ(foco(), "txtProcura8");
    // A flavour with one size on sale takes it without a dialog, at its price.
    boxes.onModal<Frm4Preco>([this](Frm4Preco *) { return ++dialogos, 0; });
    digita("1101");
    tecla(Qt::Key_Return);
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(t.txtValor8->Text(), "33,00");
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas(), "999x2@33UNICA 11x2@33UNICA");
}

// The dialog shows the item's own sizes: a size without a price is not
// offered; behind it the price is that of the size selected (P), never
// another size's or the cost. Enter chooses the size selected.
TEST_F(Tamanhos, TheDialogOffersThePricedSizesAndEnterChoosesTheOneSelected)
{
    FrmVendaTerminal &t = abreVenda();
    QString atras, ofertas;
    boxes.onModal<Frm4Preco>([&](Frm4Preco *f) {
        ++dialogos;
        mostra(f);
        atras = t.lblValorVenda->Text();
        for (forms::OptionButton *o : {f->opt1.get(), f->opt2.get(), f->opt3.get(), f->opt4.get()})
            if (o->Visible())
                ofertas += o->Caption().trimmed() + ";";
        tecla(Qt::Key_Return);
        return 0;
    });
    codigo(t, "789");
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(ofertas, "F1 - P;F2 - M;F3 - G;");
    EXPECT_EQ(atras, "20,00");
    EXPECT_EQ(t.lblValorVenda->Text(), "20,00");
    EXPECT_EQ(foco(), "txtQuantidade");
    EXPECT_EQ(t.txtQuantidade->SelText(), "1");
    digita("3");
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas(), "1x3@20P");

    // A flavourless product with no size on sale is sold at its own price.
    boxes.onModal<Frm4Preco>([this](Frm4Preco *) { return ++dialogos, 0; });
    codigo(t, "790");
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(t.lblValorVenda->Text(), "10,00");
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas(), "1x3@20P 2x1@10");
}

// F2 in the dialog chooses M there and nowhere else: its release, which the
// display hands to the sales screen once the dialog has closed, asks nothing
// of the order behind (F2 there cancels it). A size clicked, a quantity and
// Enter store the line.
TEST_F(Tamanhos, TheDialogsKeysActInItAloneAndAClickedSizeSells)
{
    FrmVendaTerminal &t = abreVenda();
    boxes.onModal<Frm4Preco>([](Frm4Preco *f) {
        mostra(f);
        tecla(Qt::Key_Return);
        return 0;
    });
    codigo(t, "789");
    tecla(Qt::Key_Return);
    const QString chave = t.txtIdComanda->Text();
    ASSERT_FALSE(chave.isEmpty());

    boxes.onModal<Frm4Preco>([&t](Frm4Preco *f) {
        mostra(f);
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_F2);
        // Its release comes once the screen behind has the keyboard again.
        QTimer::singleShot(0, &t, [&t] {
            forms::activate(&t);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F2);
        });
        return 0;
    });
    const int caixas = int(boxes.texts().size());
    codigo(t, "789");
    forms::processPosted();
    EXPECT_EQ(boxes.texts().mid(caixas), QStringList());
    EXPECT_EQ(t.txtIdComanda->Text(), chave);
    EXPECT_EQ(t.lblValorVenda->Text(), "30,50");
    EXPECT_EQ(foco(), "txtQuantidade");
    digita("2");
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas(), "1x1@20P 1x2@30,5M");
    EXPECT_EQ(Recordset(gConexao, "Select Cancelado From Comanda").value(0).text(), "N");

    boxes.onModal<Frm4Preco>([](Frm4Preco *f) {
        mostra(f);
        forms::click(f->opt3);
        return 0;
    });
    codigo(t, "789");
    EXPECT_EQ(foco(), "txtQuantidade");
    digita("4");
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas(), "1x1@20P 1x2@30,5M 1x4@42G");
}
