// Prices typed at the sale, as the cashier types them: the line's price box
// (parameter 22), a detail's price in the pizza's frame, and the price that
// becomes the item's sale price (parameter 23). Each amount is taken to the
// cent in its range; one that is no number or falls outside is refused in
// the cashier's words naming the box and the range, nothing is written, and
// the box shows again what it held.
#include "main/terminal/Dinheiro.h"
#include "main/terminal/GravacaoLinha.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>
#include <QClipboard>

namespace {

const QString kPrecoRecusado = QStringLiteral(
    "Valor Unitário inválido%1: o Valor Unitário deve ser de 0,00 até R$ 9.999.999,99. Nada foi gravado.");
const QString kDetalheRecusado = QStringLiteral("Valor Unitário do Detalhe inválido%1: o Valor Unitário do Detalhe "
                                                "deve ser de 0,00 até R$ 9.999.999,99. Nada foi gravado.");
const QString kSubTotalRecusado =
    QStringLiteral("Sub Total inválido%1: o Sub Total deve ser de 0,00 até R$ 9.999.999,99. Nada foi gravado.");

// A price typed and what becomes of it: refused (with the refusal's text),
// or stored as preco with the subtotal subTotal.
struct Caso {
    const char *digitado;
    const char *quantidade;
    const char *preco;    // stored, "." decimals; nullptr: refused
    const char *subTotal; // stored
    const QString *recusa = &kPrecoRecusado;
};

const Caso kPrecos[] = {
    {"-5,00", "3", nullptr, nullptr},
    {"-10", "3", nullptr, nullptr},
    {"-0,01", "1", nullptr, nullptr},
    {"-", "3", nullptr, nullptr},
    {"abc", "3", nullptr, nullptr},
    {"0", "3", "0.00", "0.00"},
    {"0,005", "3", "0.01", "0.03"},
    {"10,005", "3", "10.01", "30.03"},
    {"9.999.999,99", "1", "9999999.99", "9999999.99"},
    {"10.000.000,00", "1", nullptr, nullptr},
    {"99.999.999.999.999,00", "1", nullptr, nullptr},
    {"99999999999999,99", "1", nullptr, nullptr},
    {"9.999.999,99", "2", nullptr, nullptr, &kSubTotalRecusado},
};

class PrecoDigitado : public pagamento::Tela {
protected:
    static QString foco()
    {
        forms::Control *c = forms::Screen::ActiveControl();
        return c ? c->Name() : QString();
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
    // The box's whole text typed over, as the cashier does once in it.
    static void sobre(forms::TextBox *caixa, const QString &texto)
    {
        caixa->setSelStart(0);
        caixa->setSelLength(int(caixa->Text().size()));
        digita(texto);
    }
    // A product, its quantity and a price typed over the price box, each
    // with Enter.
    static void vendeDigitando(FrmVendaTerminal &t, const QString &barra, const QString &quantidade,
                               const QString &preco)
    {
        forms::activate(&t);
        t.txtProcura4->SetFocus();
        digita(barra);
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), "txtQuantidade");
        sobre(t.txtQuantidade.get(), quantidade);
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), "lblValorVenda");
        sobre(t.lblValorVenda.get(), preco);
        tecla(Qt::Key_Return);
    }
    // The order's lines as stored: "price subtotal" each, in the order written.
    static QStringList linhas()
    {
        QStringList l;
        for (platform::data::Recordset rs(gConexao, "Select ValorUnitario, SubTotal From ComandaMovimentoDia "
                                                    "Order By idItemComanda");
             !rs.EOF_(); rs.MoveNext())
            l << rs("ValorUnitario").toDecimal().toFixedString() + " " + rs("SubTotal").toDecimal().toFixedString();
        return l;
    }
    static QString item(const char *barra)
    {
        return valor(QString("Select VendaAtual || ' ' || MargemVenda || ' ' || MargemVendaPorc || ' ' || "
                             "EstoqueAtual From ProdutoEstoque Where Barra = '%1'")
                         .arg(barra));
    }
    // The boxes shown since the n-th.
    QStringList desde(size_t n) const
    {
        QStringList l;
        for (size_t i = n; i < boxes.boxes().size(); ++i)
            l << boxes.boxes()[i].text;
        return l;
    }
    static QString naComanda(FrmVendaTerminal &t)
    {
        return t.txtIdComanda->Text().isEmpty() ? QString() : " na Comanda " + t.txtComandaDia->Caption().trimmed();
    }
};

} // namespace

// Over the price box of a new line, on a new sale and on an order that has a
// line, and over the price of a line picked in the grid to change: a price
// refused writes nothing (no order, no line, no stock moved, the line picked
// as stored) and the box shows what it held, the focus in it (a subtotal
// past the most refuses the price typed too); a price taken
// is stored to the cent and the subtotal is the stored price times the
// quantity.
TEST_F(PrecoDigitado, TheLinesPriceIsTakenToTheCentInItsRange)
{
    parametro(22, "S");
    enum Modo { Nova, NaComanda, Alteracao };
    for (const Modo modo : {Nova, NaComanda, Alteracao}) {
        for (const Caso &c : kPrecos) {
            SCOPED_TRACE(std::string(modo == Nova        ? "new sale "
                                     : modo == NaComanda ? "on an order "
                                                         : "a change ") +
                         c.digitado + " x " + c.quantidade);
            executa("Delete From ComandaMovimentoDia");
            executa("Delete From Comanda");
            executa("Update ProdutoEstoque Set EstoqueAtual = 100");
            FrmVendaTerminal &t = abreVenda();
            QStringList antes;
            if (modo != Nova) {
                ASSERT_NO_FATAL_FAILURE(vendeDigitando(t, "790", "1", "10,00"));
                antes = linhas();
                ASSERT_EQ(antes, QStringList{"10.00 10.00"});
            }
            QString recusa;
            size_t vistas = 0;
            if (modo == Alteracao) {
                t.SelecionaLinhaVenda(4, 1);
                ASSERT_EQ(t.EstadoItem, "A");
                forms::activate(&t);
                t.txtQuantidade->SetFocus();
                sobre(t.txtQuantidade.get(), c.quantidade);
                tecla(Qt::Key_Return);
                ASSERT_EQ(foco(), "lblValorVenda");
                ASSERT_EQ(t.lblValorVenda->Text(), "10,00");
                sobre(t.lblValorVenda.get(), c.digitado);
                recusa = c.preco ? QString() : c.recusa->arg(naComanda(t));
                if (!c.preco)
                    boxes.answer(forms::vbOK, recusa);
                vistas = boxes.boxes().size();
                tecla(Qt::Key_Return);
            } else {
                recusa = c.preco ? QString() : c.recusa->arg(naComanda(t));
                if (!c.preco)
                    boxes.answer(forms::vbOK, recusa);
                vistas = boxes.boxes().size();
                ASSERT_NO_FATAL_FAILURE(vendeDigitando(t, "789", c.quantidade, c.digitado));
            }
            EXPECT_EQ(desde(vistas), recusa.isEmpty() ? QStringList() : QStringList{recusa});
            const QString estoque = modo == Nova ? "100" : "99";
            if (!c.preco) {
                EXPECT_EQ(linhas(), antes);
                EXPECT_EQ(pedidos(), modo == Nova ? 0 : 1);
                EXPECT_EQ(valor("Select Cast(EstoqueAtual As Integer) From ProdutoEstoque Where Barra = '789'"), "100");
                EXPECT_EQ(valor("Select Cast(EstoqueAtual As Integer) From ProdutoEstoque Where Barra = '790'"),
                          estoque);
                // A subtotal past the most refuses the price typed with it.
                if (c.recusa == &kPrecoRecusado || c.recusa == &kSubTotalRecusado) {
                    EXPECT_EQ(t.lblValorVenda->Text(), modo == Alteracao ? "10,00" : "2,50");
                    EXPECT_EQ(foco(), "lblValorVenda");
                }
            } else if (modo == Alteracao) {
                EXPECT_EQ(linhas(), QStringList{QString(c.preco) + " " + c.subTotal});
                EXPECT_EQ(valor("Select '' || Total From Comanda"), c.subTotal);
            } else {
                // The grid shows the line as stored.
                const auto mostrado = [](const char *v) {
                    platform::vb::Decimal d;
                    EXPECT_TRUE(platform::vb::Decimal::parse(v, d));
                    return dinheiro::moeda(d);
                };
                const int linha = modo == Nova ? 1 : 2;
                EXPECT_EQ(celula(t.GridVenda, 6, linha), mostrado(c.preco));
                EXPECT_EQ(celula(t.GridVenda, 7, linha), mostrado(c.subTotal));
                QStringList depois = antes;
                depois << QString(c.preco) + " " + c.subTotal;
                EXPECT_EQ(linhas(), depois);
                EXPECT_EQ(valor("Select '' || (Total - " + QString(modo == Nova ? "0" : "10") + ") From Comanda"),
                          c.subTotal);
            }
            novaTela();
        }
    }
}

// After a line of 50,00 the cashier types two lines at -5,00: both are
// refused, the order is charged 50,00 and only its five units leave stock.
TEST_F(PrecoDigitado, LinesRefusedBelowZeroLeaveTheOrderAndTheStockAsSold)
{
    parametro(22, "S");
    FrmVendaTerminal &t = abreVenda();
    ASSERT_NO_FATAL_FAILURE(vendeDigitando(t, "790", "5", "10,00"));
    for (int i = 0; i < 2; ++i) {
        boxes.answer(forms::vbOK, kPrecoRecusado.arg(naComanda(t)));
        const size_t vistas = boxes.boxes().size();
        ASSERT_NO_FATAL_FAILURE(vendeDigitando(t, "790", "1", "-5,00"));
        EXPECT_EQ(desde(vistas), QStringList{kPrecoRecusado.arg(naComanda(t))});
        // Given up as the cashier does: Alt+O clears the line.
        t.LimpaCamposItem();
    }
    EXPECT_EQ(t.lblTotal->Caption(), "50,00");
    tecla(Qt::Key_F9);
    ASSERT_TRUE(t.pnlFechar->Visible());
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "50,00");
    pagaComF8(t);
    EXPECT_EQ(valor("Select Status || ' ' || Total || ' ' || TotalPago From Comanda"), "F 50.00 50.00");
    EXPECT_EQ(valor("Select Cast(EstoqueAtual As Integer) From ProdutoEstoque Where Barra = '790'"), "95");
}

// A detail's price typed in the pizza's frame: a half of CALABRESA (30,00)
// with another of MUSSARELA (40,00) typed over. Refused, nothing is stored
// (neither the half nor the pizza it would bring), the box shows the
// flavour's price again; taken, the half keeps it to the cent.
TEST_F(PrecoDigitado, ADetailsPriceIsTakenToTheCentInItsRange)
{
    parametro(1, "S");
    parametro(3, "S");
    parametro(6, "S");
    // The box takes digits, one decimal separator, two decimals and a sign,
    // up to its length, and groups thousands: what it shows is what Enter
    // confirms.
    const struct {
        const char *digitado;
        const char *mostrado;
        const char *preco; // the half stored; nullptr: refused
        const char *pizza; // the pizza's price: the average of its halves
    } casos[] = {
        {"-10,00", "-10,00", nullptr, nullptr},
        {"-0,01", "-0,01", nullptr, nullptr},
        {"-50,00", "-50,00", nullptr, nullptr},
        {"-", "-", nullptr, nullptr},
        {"abc", "40,00", "40.00", "35.00"},
        {"0", "0", "0.00", "15.00"},
        {"0,005", "0,00", "0.00", "15.00"},
        {"10,005", "10,00", "10.00", "20.00"},
        {"9999999,99", "9.999.999,99", "9999999.99", "5000014.99"},
        {"10000000", "10.000.000", nullptr, nullptr},
        {"99999999999999,99", "9.999.999.999.999", nullptr, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        executa("Delete From ComandaMovimentoDia");
        executa("Delete From Comanda");
        FrmVendaTerminal &t = abreVenda();
        forms::activate(&t);
        t.txtProcura4->SetFocus();
        digita("999");
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), "txtQuantidade");
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), "txtProcura8");
        // The first half at its own price.
        digita("1101");
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), "cboPreparo");
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), "txtValor8");
        tecla(Qt::Key_Return);
        ASSERT_EQ(linhas(), QStringList({"30.00 30.00", "30.00 30.00"}));
        // The second typed over.
        ASSERT_EQ(foco(), "txtProcura8");
        digita("1201");
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), "txtValor8");
        ASSERT_EQ(t.txtValor8->Text(), "40,00");
        t.txtValor8->setSelStart(0);
        t.txtValor8->setSelLength(int(t.txtValor8->Text().size()));
        // Each key typed, "-" first, is shown with no error.
        digita(c.digitado);
        EXPECT_EQ(t.txtValor8->Text(), c.mostrado);
        const QString recusa = c.preco ? QString() : kDetalheRecusado.arg(naComanda(t));
        if (!c.preco)
            boxes.answer(forms::vbOK, recusa);
        const size_t vistas = boxes.boxes().size();
        tecla(Qt::Key_Return);
        EXPECT_EQ(desde(vistas), recusa.isEmpty() ? QStringList() : QStringList{recusa});
        if (!c.preco) {
            EXPECT_EQ(linhas(), QStringList({"30.00 30.00", "30.00 30.00"}));
            EXPECT_EQ(t.txtValor8->Text(), "40,00");
            EXPECT_EQ(foco(), "txtValor8");
            EXPECT_EQ(valor("Select '' || Total From Comanda"), "30.00");
        } else {
            EXPECT_EQ(linhas(),
                      QStringList({QString(c.pizza) + " " + c.pizza, "30.00 30.00", QString(c.preco) + " " + c.preco}));
            EXPECT_EQ(valor("Select '' || Total From Comanda"), c.pizza);
        }
        novaTela();
    }
}

// A "-" or letters in the detail's price box while it is typed: its total
// shows 0,00 and no error box comes up.
TEST_F(PrecoDigitado, ADetailsPriceBoxTakesAnyKeyWhileTyped)
{
    parametro(1, "S");
    parametro(3, "S");
    FrmVendaTerminal &t = abreVenda();
    t.txtQuantidade->setText("2");
    const struct {
        const char *texto, *total;
    } casos[] = {{"-", "0,00"}, {"-1", "0,00"}, {"a", "0,00"}, {"1,", "2,00"}, {"12,50", "25,00"}, {"10,005", "20,02"}};
    for (const auto &c : casos) {
        t.txtValor8->setText(c.texto);
        EXPECT_EQ(t.lblTotalG->Caption(), c.total) << c.texto;
    }
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join('\n').toStdString();
}

// Parameter 23: the price typed reaches the item (price, margin and margin
// in percent) only with its line, in its write; a price or a quantity
// refused leaves the item as it was; an item that costs nothing takes a
// margin of 0 %. A price the line takes but that gives the item a margin
// past what the registry keeps (CAFE costs 1,20: above 120.001,19 its
// margin passes 9.999.999,99 %) is refused naming the price box, typed or
// pasted: nothing is written and the box shows the price it held.
TEST_F(PrecoDigitado, ThePriceTypedBecomesTheItemsPriceOnlyWithItsLine)
{
    parametro(22, "S");
    parametro(23, "S");
    produto(16, "AGUA", "1601", 4, 0, "N");
    const QString kQuantidade =
        "Quantidade inválida: a Quantidade deve ser maior que 0 e até 999.999.999,999. Nada foi gravado.";
    const QString kMargem =
        "Valor Unitário inválido: o Valor Unitário deve ser de 0,00 até R$ 120.001,19, pois ele passa a ser o "
        "preço do produto, e acima disso a % Margem Venda sobre o Preço Compra de R$ 1,20 passa de 9.999.999,99. "
        "Nada foi gravado.";
    const char *kComoEstava = "2.500 1.300 108.3300 100.0000";
    enum Como { Digitado, Colado };
    const struct {
        const char *barra;
        const char *quantidade;
        const char *digitado;
        QString recusa;     // empty: the line is stored
        const char *depois; // the item: price, margin, margin %, stock
        Como como = Digitado;
    } casos[] = {
        {"789", "1", "3,00", "", "3.000 1.800 150.0000 99.0000"},
        {"789", "1", "2,50", "", "2.500 1.300 108.3300 99.0000"}, // as shown: not written
        {"789", "1", "-5,00", kPrecoRecusado.arg(""), kComoEstava},
        {"789", "1", "-", kPrecoRecusado.arg(""), kComoEstava},
        {"789", "1", "abc", kPrecoRecusado.arg(""), kComoEstava},
        {"789", "1", "abc", kPrecoRecusado.arg(""), kComoEstava, Colado},
        {"789", "1", "99999999999999,99", kPrecoRecusado.arg(""), kComoEstava},
        {"789", "1", "0", "", "0.000 -1.200 -100.0000 99.0000"},
        {"789", "1", "0,005", "", "0.010 -1.190 -99.1667 99.0000"},
        {"789", "1", "0,005", "", "0.010 -1.190 -99.1667 99.0000", Colado},
        {"789", "1", "120.001,19", "", "120001.190 119999.990 9999999.1667 99.0000"},
        {"789", "1", "120.001,20", kMargem, kComoEstava},
        {"789", "1", "120.001,20", kMargem, kComoEstava, Colado},
        {"789", "1", "9.999.999,99", kMargem, kComoEstava},
        {"789", "0", "12,00", kQuantidade, kComoEstava},
        {"789", "-1", "12,00", kQuantidade, kComoEstava},
        {"1601", "1", "12,00", "", "12.000 12.000 0.0000 99.0000"}, // costs nothing
        {"1601", "1", "9.999.999,99", "", "9999999.990 9999999.990 0.0000 99.0000"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.barra) + " " + c.quantidade + " x " + c.digitado +
                     (c.como == Colado ? " pasted" : " typed"));
        executa("Delete From ComandaMovimentoDia");
        executa("Delete From Comanda");
        executa("Update ProdutoEstoque Set EstoqueAtual = 100, MargemVenda = VendaAtual - CustoBruto, "
                "MargemVendaPorc = Case When CustoBruto = 0 Then 0 Else (VendaAtual - CustoBruto) / CustoBruto * "
                "100 End");
        executa("Update ProdutoEstoque Set VendaAtual = 2.5, MargemVenda = 1.3, MargemVendaPorc = 108.33 "
                "Where Barra = '789'");
        FrmVendaTerminal &t = abreVenda();
        if (!c.recusa.isEmpty())
            boxes.answer(forms::vbOK, c.recusa);
        const size_t vistas = boxes.boxes().size();
        forms::activate(&t);
        t.txtProcura4->SetFocus();
        digita(c.barra);
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), "txtQuantidade");
        sobre(t.txtQuantidade.get(), c.quantidade);
        tecla(Qt::Key_Return);
        const bool noPreco = foco() == "lblValorVenda";
        const QString antes = t.lblValorVenda->Text();
        if (noPreco) {
            if (c.como == Colado) {
                QApplication::clipboard()->setText(QString::fromUtf8(c.digitado));
                t.lblValorVenda->setSelStart(0);
                t.lblValorVenda->setSelLength(int(t.lblValorVenda->Text().size()));
                forms::press(Qt::Key_V, Qt::ControlModifier);
                ASSERT_EQ(t.lblValorVenda->Text(), QString::fromUtf8(c.digitado));
            } else {
                sobre(t.lblValorVenda.get(), c.digitado);
            }
            tecla(Qt::Key_Return);
        }
        EXPECT_EQ(desde(vistas), c.recusa.isEmpty() ? QStringList() : QStringList{c.recusa});
        EXPECT_EQ(item(c.barra), c.depois);
        EXPECT_EQ(linhas().size(), c.recusa.isEmpty() ? 1 : 0);
        EXPECT_EQ(pedidos(), c.recusa.isEmpty() ? 1 : 0);
        EXPECT_FALSE(gConexao.inTransaction());
        // A price refused: the box as it was, for the cashier to type again.
        if (noPreco && !c.recusa.isEmpty() && c.recusa != kQuantidade) {
            EXPECT_EQ(t.lblValorVenda->Text(), antes);
            EXPECT_EQ(foco(), "lblValorVenda");
        }
        novaTela();
    }
}

// The item's price goes in the line's own write: a line that fails (its
// stock row held by a failure planted at the stock move) leaves the item's
// price as it was.
TEST_F(PrecoDigitado, ALineThatFailsLeavesTheItemsPrice)
{
    parametro(22, "S");
    parametro(23, "S");
    FrmVendaTerminal &t = abreVenda();
    const QString antes = item("789");
    GravacaoLinha::observaComandos([](const QString &sql) {
        if (sql.contains("EstoqueMov", Qt::CaseInsensitive) || sql.contains("EstoqueAtual", Qt::CaseInsensitive))
            throw platform::vb::Error(5, QStringLiteral("falha no estoque"));
    });
    boxes.answer(forms::vbOK, "O item não foi gravado");
    const size_t vistas = boxes.boxes().size();
    ASSERT_NO_FATAL_FAILURE(vendeDigitando(t, "789", "1", "3,00"));
    GravacaoLinha::observaComandos(nullptr);
    EXPECT_EQ(desde(vistas).size(), 1);
    EXPECT_EQ(item("789"), antes);
    EXPECT_TRUE(linhas().isEmpty());
}

// A price refused in the box stops F9 as Enter does: the refusal, then the
// line still in the fields keeps the panel closed; nothing is written.
TEST_F(PrecoDigitado, F9WithARefusedPriceOpensNoPanelAndWritesNothing)
{
    parametro(22, "S");
    FrmVendaTerminal &t = abreVenda();
    ASSERT_NO_FATAL_FAILURE(vendeDigitando(t, "790", "1", "10,00"));
    forms::activate(&t);
    t.txtProcura4->SetFocus();
    digita("789");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    ASSERT_EQ(foco(), "lblValorVenda");
    sobre(t.lblValorVenda.get(), "-5,00");
    const QString recusa = kPrecoRecusado.arg(naComanda(t));
    boxes.answer(forms::vbOK, recusa);
    boxes.answer(forms::vbOK, "Há um produto digitado e não gravado");
    const size_t vistas = boxes.boxes().size();
    tecla(Qt::Key_F9);
    const QStringList vistos = desde(vistas);
    ASSERT_EQ(vistos.size(), 2) << vistos.join('\n').toStdString();
    EXPECT_EQ(vistos[0], recusa);
    EXPECT_FALSE(t.pnlFechar->Visible());
    EXPECT_EQ(t.lblValorVenda->Text(), "2,50");
    EXPECT_EQ(linhas(), QStringList{"10.00 10.00"});
    EXPECT_EQ(valor("Select '' || Total From Comanda"), "10.00");
}
