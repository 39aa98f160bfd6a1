// Products sold in sizes at the sales screen, as the cashier types them: the
// size dialog offers the item's own sizes with their prices (the price
// behind it is the size it has selected), its keys act in it alone, Enter
// chooses the size selected, and the quantity after it is typed over its 1.
#include "main/terminal/Frm4Preco.h"
#include "main/terminal/tests/Parte3.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>
#include <QComboBox>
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

// The arrows move the dialog's selection and choose nothing: the dialog
// stays, Down twice selects G, Up M, and Enter chooses the one selected. For a
// flavour in sizes the same: the arrows reach nothing behind the dialog, the
// flavour's "Preparo" stays as it was.
TEST_F(Tamanhos, TheDialogsArrowsMoveItsSelectionAndEnterChooses)
{
    FrmVendaTerminal &t = abreVenda();
    QStringList vistos;
    const auto setas = [&vistos](Frm4Preco *f, std::initializer_list<Qt::Key> teclas) {
        mostra(f);
        for (const Qt::Key k : teclas) {
            tecla(k);
            if (!f->isLoaded())
                return;
            for (forms::OptionButton *o : {f->opt1.get(), f->opt2.get(), f->opt3.get(), f->opt4.get()})
                if (o->Value())
                    vistos << o->Caption().trimmed() + (o->hasFocus() ? "*" : "");
        }
        tecla(Qt::Key_Return);
    };
    boxes.onModal<Frm4Preco>([&](Frm4Preco *f) {
        setas(f, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right});
        return 0;
    });
    codigo(t, "789");
    EXPECT_EQ(vistos, QStringList({"F2 - M*", "F3 - G*", "F3 - G*", "F2 - M*", "F1 - P*", "F2 - M*"}));
    EXPECT_EQ(t.lblValorVenda->Text(), "30,50");
    EXPECT_EQ(foco(), "txtQuantidade");
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas(), "1x1@30,5M");

    // A flavour in sizes: Down twice and Enter choose its G; "Preparo" stays.
    parametro(1, "S");
    parametro(3, "S");
    executa("Update ProdutoEstoque Set TAMANHO_1 = 'P', PRECO_1 = 33, TAMANHO_2 = 'M', PRECO_2 = 36, "
            "TAMANHO_3 = 'G', PRECO_3 = 46 Where idItemProduto = 11");
    novaTela();
    FrmVendaTerminal &p = abreVenda();
    codigo(p, "999");
    tecla(Qt::Key_Return);
    ASSERT_TRUE(p.fraDetalhe->Visible());
    QString preparo;
    vistos.clear();
    boxes.onModal<Frm4Preco>([&](Frm4Preco *f) {
        preparo = p.cboPreparo->Text();
        setas(f, {Qt::Key_Down, Qt::Key_Down});
        return 0;
    });
    digita("1101");
    tecla(Qt::Key_Return);
    EXPECT_EQ(vistos, QStringList({"F2 - M*", "F3 - G*"}));
    EXPECT_EQ(p.txtValor8->Text(), "46,00");
    EXPECT_EQ(p.cboPreparo->Text(), preparo);
}

// A key held down in the dialog acts in it alone, its repeats included: F2
// held chooses M, and its repeats, which reach the sales screen once the
// dialog has closed, ask nothing of the order behind (F2 there cancels it);
// Enter held chooses the size selected, and its repeats do not sell the line
// at the quantity's 1 before the quantity is typed.
TEST_F(Tamanhos, AKeyHeldInTheDialogRepeatsInItAlone)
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
    const struct {
        Qt::Key key;
        const char *text;
        const char *linhas;
    } casos[] = {{Qt::Key_F2, "", "1x1@20P 1x2@30,5M"}, {Qt::Key_Return, "\r", "1x1@20P 1x2@30,5M 1x2@20P"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linhas);
        boxes.onModal<Frm4Preco>([&c](Frm4Preco *f) {
            mostra(f);
            forms::keyDown(c.key, c.text);
            return 0;
        });
        const int caixas = int(boxes.texts().size());
        const QString antes = linhas();
        codigo(t, "789");
        ASSERT_EQ(foco(), "txtQuantidade");
        // The key still held: the display repeats it to the screen in front.
        forms::activate(&t);
        forms::autoRepeat(c.key, c.text, 4);
        forms::keyUp(c.key, c.text);
        forms::processPosted();
        EXPECT_EQ(boxes.texts().mid(caixas), QStringList());
        EXPECT_EQ(linhas(), antes);
        EXPECT_EQ(t.txtIdComanda->Text(), chave);
        EXPECT_EQ(foco(), "txtQuantidade");
        EXPECT_EQ(t.txtQuantidade->SelText(), "1");
        digita("2");
        tecla(Qt::Key_Return);
        EXPECT_EQ(linhas(), c.linhas);
    }
    EXPECT_EQ(Recordset(gConexao, "Select Cancelado From Comanda").value(0).text(), "N");
}

// The quantity typed after the size is one of the quantity's range, as
// every quantity a sale takes: 0, none, a sign or one past its most is
// refused in the quantity's words, the line is not sold and no order is
// created; the cashier types it again in the box. One in its range sells
// the size chosen. "-1" is no quantity: the sign stays in the box and the
// line is refused, never sold as 1.
TEST_F(Tamanhos, TheQuantityAfterTheSizeIsRefusedOutsideItsRange)
{
    const QString recusa =
        "Quantidade inválida: a Quantidade deve ser maior que 0 e até 999.999.999,999. Nada foi gravado.";
    const struct {
        const char *texto;
        QString dito;       // empty: sold
        const char *linhas; // sold
    } casos[] = {
        {"0", recusa, ""},           {"000", recusa, ""},    {"-1", recusa, ""},       {"1000000000", recusa, ""},
        {"99999999999", recusa, ""}, {"2", "", "1x2@30,5M"}, {"12", "", "1x12@30,5M"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        FrmVendaTerminal &t = abreVenda();
        boxes.onModal<Frm4Preco>([](Frm4Preco *f) {
            mostra(f);
            tecla(Qt::Key_F2);
            return 0;
        });
        codigo(t, "789");
        ASSERT_EQ(foco(), "txtQuantidade");
        ASSERT_EQ(t.txtQuantidade->SelText(), "1");
        const int n = int(boxes.texts().size());
        if (!c.dito.isEmpty())
            boxes.answer(forms::vbOK, c.dito);
        digita(c.texto);
        tecla(Qt::Key_Return);
        const QStringList ditas = boxes.texts().mid(n);
        if (c.dito.isEmpty()) {
            EXPECT_EQ(ditas, QStringList());
            EXPECT_EQ(linhas(), c.linhas);
        } else {
            EXPECT_EQ(ditas, QStringList{c.dito}) << t.txtQuantidade->Text().toStdString();
            EXPECT_EQ(linhas(), "");
            EXPECT_EQ(pedidos(), 0);
            EXPECT_EQ(foco(), "txtQuantidade");
            // Typed again in the box, a quantity of its range sells the size chosen.
            t.txtQuantidade->setSelStart(0);
            t.txtQuantidade->setSelLength(int(t.txtQuantidade->Text().size()));
            digita("3");
            tecla(Qt::Key_Return);
            EXPECT_EQ(boxes.texts().mid(n), ditas);
            EXPECT_EQ(linhas(), "1x3@30,5M");
        }
        novaTela();
        executa("Delete From ComandaMovimentoDia");
        executa("Delete From Comanda");
    }
}

// The sale's amounts wait to be typed over: the discount and the payment
// lines, entered by a click, hold their whole value selected, so
// what the cashier types is the amount and not digits added to it.
TEST_F(Tamanhos, ThePanelsAmountsWaitSelectedWhenEntered)
{
    executa("Update CliDono Set PRODUTO4PRECO = 'N'");
    FrmVendaTerminal &t = abreVenda();
    codigo(t, "790");
    tecla(Qt::Key_Return);
    ASSERT_FALSE(t.txtIdComanda->Text().isEmpty());
    tecla(Qt::Key_F9);
    ASSERT_TRUE(t.pnlFechar->Visible());
    const std::pair<const char *, forms::TextBox *> caixas[] = {
        {"desconto", t.txtcxValorDesconto.get()},
        {"primeiro pagamento", t.txtcxMoedaRec[0]},
    };
    for (const auto &[nome, caixa] : caixas) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(caixa->Visible());
        // Off it first, then in again by a click.
        t.cmdImprimir->SetFocus();
        forms::processPosted();
        forms::click(caixa);
        forms::processPosted();
        EXPECT_EQ(QApplication::focusWidget(), caixa);
        EXPECT_FALSE(caixa->Text().isEmpty());
        EXPECT_EQ(caixa->SelText(), caixa->Text());
    }
}

// A discount refused ("-5" or "-", Tab, the box's OK; the service ticked
// first or not; part payments on or not), then the cashier goes back to the
// discount box by a click or by Shift+Tab: the box has the focus with its
// 0,00 selected, and the key typed next goes into it, not into the DINHEIRO
// line; left by Tab, it is the discount.
TEST_F(Tamanhos, AfterARefusedDiscountTheKeyTypedGoesIntoTheBoxClicked)
{
    executa("Update CliDono Set PRODUTO4PRECO = 'N'");
    parametro(9, "S"); // the service box
    executa("Update CliDono Set PorcGarcom = 10");
    // With part payments the amount charged takes the Tab out of the
    // discount; its leaving sends the focus on to the cash line on Tab
    // alone, not when the cashier goes back to the discount by a click or
    // by Shift+Tab.
    enum Volta { Clique, ShiftTab };
    const struct {
        const char *digitado;
        bool servico;
        bool parcial;
        Volta volta;
    } casos[] = {{"-5", false, false, Clique},  {"-", true, false, Clique}, {"-", false, false, ShiftTab},
                 {"-5", true, false, Clique},   {"-", true, true, Clique},  {"-5", false, true, Clique},
                 {"-5", false, true, ShiftTab}, {"-", true, true, ShiftTab}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + (c.servico ? " com serviço" : "") +
                     (c.parcial ? " com pagamento parcial" : "") + (c.volta == Clique ? ", clique" : ", Shift+Tab"));
        parametro(19, c.parcial ? "S" : "N");
        novaTela();
        FrmVendaTerminal &t = abreVenda();
        codigo(t, "790");
        tecla(Qt::Key_Return);
        const QString chave = t.txtIdComanda->Text();
        ASSERT_FALSE(chave.isEmpty());
        tecla(Qt::Key_F9);
        ASSERT_TRUE(t.pnlFechar->Visible());
        if (c.servico) {
            forms::click(t.cmdGarcom);
            forms::processPosted();
        }
        forms::click(t.txtcxValorDesconto);
        forms::processPosted();
        ASSERT_EQ(QApplication::focusWidget(), t.txtcxValorDesconto.get());
        tecla(Qt::Key_End);
        for (int i = 0; i < 6; ++i)
            tecla(Qt::Key_Backspace);
        digita(c.digitado);
        ASSERT_EQ(t.txtcxValorDesconto->Text(), c.digitado);
        const int antes = int(boxes.texts().size());
        boxes.answer(forms::vbOK, "Desconto inválido");
        tecla(Qt::Key_Tab);
        EXPECT_EQ(boxes.texts().mid(antes).size(), 1);
        EXPECT_EQ(foco(), c.parcial ? "lblcxValorCobrado" : "cmdImprimir");
        const QString dinheiro = t.txtcxMoedaRec[0]->Text();
        if (c.volta == Clique) {
            forms::click(t.txtcxValorDesconto);
            forms::processPosted();
        } else {
            tecla(Qt::Key_Backtab);
        }
        EXPECT_EQ(foco(), "txtcxValorDesconto");
        EXPECT_EQ(t.txtcxValorDesconto->SelText(), "0,00") << t.txtcxValorDesconto->Text().toStdString();
        digita("3");
        EXPECT_EQ(t.txtcxValorDesconto->Text(), "3");
        EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), dinheiro);
        tecla(Qt::Key_Tab);
        EXPECT_EQ(valor("Select TotalDesconto || '' From Comanda Where idComanda = " + chave), "3.00");
        EXPECT_EQ(boxes.texts().mid(antes).size(), 1) << boxes.texts().mid(antes).join(" / ").toStdString();
    }
}

// With part payments, after a refused discount the focus is in the amount
// charged: another box of the panel the cashier clicks keeps it, and the
// keys typed go there; Tab or Enter out of a sound amount charged still goes
// on to the cash line.
TEST_F(Tamanhos, AfterARefusedDiscountAnotherBoxClickedKeepsTheFocus)
{
    executa("Update CliDono Set PRODUTO4PRECO = 'N'");
    parametro(19, "S");
    enum Saida { Clique, Tab, Enter };
    const struct {
        const char *nome;
        Saida saida;
        std::function<QWidget *(FrmVendaTerminal &)> clicada;
        const char *digitado;
    } casos[] = {
        {"segunda linha", Clique, [](FrmVendaTerminal &t) -> QWidget * { return t.txtcxMoedaRec[1]; }, "7"},
        {"tipo da primeira linha", Clique, [](FrmVendaTerminal &t) -> QWidget * { return t.cboFormaPagto[0]; }, ""},
        {"Tab", Tab, {}, ""},
        {"Enter", Enter, {}, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        novaTela();
        FrmVendaTerminal &t = abreVenda();
        codigo(t, "790");
        tecla(Qt::Key_Return);
        tecla(Qt::Key_F9);
        ASSERT_TRUE(t.pnlFechar->Visible());
        forms::click(t.txtcxValorDesconto);
        forms::processPosted();
        digita("-5");
        boxes.answer(forms::vbOK, "Desconto inválido");
        tecla(Qt::Key_Tab);
        ASSERT_EQ(foco(), "lblcxValorCobrado");
        if (c.saida != Clique) {
            tecla(c.saida == Tab ? Qt::Key_Tab : Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), t.txtcxMoedaRec[0]);
            EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), "10,00");
            continue;
        }
        QWidget *clicada = c.clicada(t);
        forms::click(clicada);
        forms::processPosted();
        // The list a click opens is closed as it came.
        if (auto *lista = qobject_cast<QComboBox *>(clicada))
            lista->hidePopup();
        EXPECT_EQ(QApplication::focusWidget(), clicada);
        if (*c.digitado) {
            const QString dinheiro = t.txtcxMoedaRec[0]->Text();
            digita(c.digitado);
            EXPECT_EQ(static_cast<QLineEdit *>(clicada)->text(), c.digitado);
            EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), dinheiro);
        }
    }
}

// Parameter 23 with products in sizes, two registers selling one after the
// other: the price typed for a size is the price the next sale of that size
// offers, on either register, and the item's retail price is its first size
// on sale, as the registry keeps it. PRATO DO DIA sells in one size (taken
// without the dialog); CAFE in P, M and G. A price typed as offered writes
// nothing; a size given away at 0,00 stays on sale at its price.
TEST_F(Tamanhos, ThePriceTypedForASizeIsWhatTheNextSaleOfItOffersOnEitherRegister)
{
    parametro(22, "S");
    parametro(23, "S");
    produto(20, "PRATO DO DIA", "2001", 25, 8, "N");
    executa("Update ProdutoEstoque Set TAMANHO_1 = 'UNICO', PRECO_1 = 25 Where idItemProduto = 20");
    executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (2, 2, current_date, current_timestamp)");
    FrmVendaTerminal &um = abreVenda();
    FrmVendaTerminal dois;
    gCaixa = 2;
    abreNovaVenda(dois);
    dois.txtCodigo1->setText("1");
    gCaixa = 1;
    const auto item = [](int id) {
        return Recordset(gConexao, QString("Select Coalesce(PRECO_1, 0) || ' ' || Coalesce(PRECO_2, 0) || ' ' || "
                                           "Coalesce(PRECO_3, 0) || ' ' || VendaAtual || ' ' || MargemVenda || ' ' || "
                                           "MargemVendaPorc From ProdutoEstoque Where idItemProduto = %1")
                                       .arg(id))
            .value(0)
            .text();
    };
    executa("Update ProdutoEstoque Set MargemVenda = 17, MargemVendaPorc = 212.5 Where idItemProduto = 20");
    executa("Update ProdutoEstoque Set MargemVenda = 1.3, MargemVendaPorc = 108.33 Where idItemProduto = 1");
    const struct {
        int caixa;
        const char *barra;
        Qt::Key tamanho; // its key in the size dialog
        const char *oferecido;
        const char *digitado;
        const char *item; // the item after the line: PRECO_1 to 3, retail price, margin, margin %
    } passos[] = {
        {1, "2001", Qt::Key_F1, "25,00", "28,00", "28.00 0.00 0.00 28.000 20.000 250.0000"},
        {2, "2001", Qt::Key_F1, "28,00", "30,00", "30.00 0.00 0.00 30.000 22.000 275.0000"},
        {1, "2001", Qt::Key_F1, "30,00", "32,00", "32.00 0.00 0.00 32.000 24.000 300.0000"},
        {2, "2001", Qt::Key_F1, "32,00", "32,00", "32.00 0.00 0.00 32.000 24.000 300.0000"},
        {1, "789", Qt::Key_F2, "30,50", "33,00", "20.00 33.00 42.00 2.500 1.300 108.3300"},
        {2, "789", Qt::Key_F2, "33,00", "34,00", "20.00 34.00 42.00 2.500 1.300 108.3300"},
        {1, "789", Qt::Key_F1, "20,00", "22,00", "22.00 34.00 42.00 22.000 20.800 1733.3333"},
        {2, "789", Qt::Key_F3, "42,00", "0", "22.00 34.00 42.00 22.000 20.800 1733.3333"},
        {1, "789", Qt::Key_F1, "22,00", "21,00", "21.00 34.00 42.00 21.000 19.800 1650.0000"},
        {2, "789", Qt::Key_F2, "34,00", "34,00", "21.00 34.00 42.00 21.000 19.800 1650.0000"},
    };
    QStringList vendidas;
    for (const auto &p : passos) {
        SCOPED_TRACE(QString("register %1, %2 %3").arg(p.caixa).arg(p.barra, p.digitado).toStdString());
        FrmVendaTerminal &t = p.caixa == 1 ? um : dois;
        gCaixa = p.caixa;
        const Qt::Key tamanho = p.tamanho;
        boxes.onModal<Frm4Preco>([tamanho](Frm4Preco *f) { return escolheTamanho(f, tamanho); });
        codigo(t, p.barra);
        EXPECT_EQ(t.lblValorVenda->Text(), p.oferecido);
        ASSERT_EQ(foco(), "txtQuantidade");
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), "lblValorVenda");
        t.lblValorVenda->setSelStart(0);
        t.lblValorVenda->setSelLength(int(t.lblValorVenda->Text().size()));
        digita(p.digitado);
        tecla(Qt::Key_Return);
        gCaixa = 1;
        EXPECT_EQ(item(QString(p.barra) == "789" ? 1 : 20), p.item);
        vendidas << QString(p.digitado);
        EXPECT_EQ(Recordset(gConexao, "Select Count(*) From ComandaMovimentoDia").value(0).toLong(), vendidas.size());
    }
    EXPECT_EQ(pedidos(), 2);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    gCaixa = 2;
    dois.Unload();
    gCaixa = 1;
}
