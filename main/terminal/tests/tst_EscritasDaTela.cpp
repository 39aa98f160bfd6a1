// What the sales screen writes into a stored order: only what the cashier's
// command changed. Leaving a box, opening the panel, a rider picked, an order
// loaded again write nothing of the other boxes' copies of stored values; a
// discount given stays with the order and every panel asks it; a refused
// command leaves the order as stored and puts its boxes back; the close
// writes the total as every other write does. Two registers are two screens.
#include "main/comanda/FrmVendaConsulta.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Connection.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace {

class EscritasDaTela : public pagamento::Tela {
public:
    void SetUp() override
    {
        pagamento::Tela::SetUp();
        segundoCaixa();
        executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (8, 'JOAO', '3333', 5, "
                "'S')");
        executa("Insert Into Vendedor (idVendedor, Vendedor, MotoBoy) Values (3, 'PEDRO', 'S')");
        parametro(9, "S");  // the service box
        parametro(19, "S"); // debt control: part payments
        executa("Update CliDono Set PorcGarcom = 10");
        // Orders opened again from the list keep the delivery mode.
        cliDono2("ComandaDelivery", "S");
    }
    void TearDown() override
    {
        gConexao.setStatementObserver({});
        gCaixa = 1;
        pagamento::Tela::TearDown();
    }

    static void f9()
    {
        forms::press(Qt::Key_F9);
        forms::processPosted();
    }
    static void f12()
    {
        forms::press(Qt::Key_F12);
        forms::processPosted();
    }
    // The amount typed into the box and left with Tab.
    static void digita(forms::TextBox *caixa, const QString &texto)
    {
        caixa->SetFocus();
        caixa->setSelStart(0);
        caixa->setSelLength(int(caixa->Text().size()));
        forms::type(texto);
        forms::press(Qt::Key_Tab);
        forms::processPosted();
    }
    void pagaComF8(FrmVendaTerminal &t, const QString &quantia)
    {
        linha(t, 0, kDinheiro, quantia);
        forms::press(Qt::Key_F8);
        forms::processPosted();
    }
    void cancela(FrmVendaTerminal &t)
    {
        boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
        t.cmdCancelar_Click();
    }
    static QString painel(FrmVendaTerminal &t) { return t.lblcxValorCobrado->Text(); }
    // Register 2 opens the order by its key, as its open-orders list does, and acts on it.
    static void caixa2(const QString &chave, const std::function<void(FrmVendaTerminal &)> &faz)
    {
        naOutraCaixa([&](FrmVendaTerminal &outra) { abreNaOutraTela(outra, chave); }, faz);
    }
    // The order's row, every column, and its lines, as stored.
    static QString gravado(const QString &chave)
    {
        QStringList partes;
        {
            data::Recordset rs(gConexao, "Select * From Comanda Where idComanda = " + chave);
            for (int i = 0; !rs.EOF_() && i < rs.FieldCount(); ++i)
                partes << rs.value(i).text();
        }
        data::Recordset rs(gConexao,
                           "Select * From ComandaMovimentoDia Where idComanda = " + chave + " Order By idItemComanda");
        for (; !rs.EOF_(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i)
                partes << rs.value(i).text();
        return partes.join('|');
    }
    // The statements that write an order's row or its lines, while it lives
    // (the hold of a command's check, which changes nothing, aside).
    QStringList &escritas()
    {
        gConexao.setStatementObserver([this](const QString &sql, const QVariantList &, bool consulta) {
            static const QRegularExpression escreve(
                QStringLiteral("^\\s*(update|insert\\s+into|delete\\s+from)\\s+(comanda|comandamovimento)"),
                QRegularExpression::CaseInsensitiveOption);
            if (!consulta && escreve.match(sql).hasMatch() && !sql.contains(QStringLiteral("Status = Status")))
                m_escritas << sql.simplified();
        });
        return m_escritas;
    }
    QStringList m_escritas;
    // Every box of the screen that takes the focus, found by walking the
    // form's controls: clicked, then left with Tab, nothing typed.
    static int percorre(FrmVendaTerminal &t)
    {
        int caixas = 0;
        const std::vector<forms::Control *> controles = t.Controls();
        for (forms::Control *c : controles) {
            const forms::ControlKind k = c->kind();
            if (k != forms::ControlKind::TextBox && k != forms::ControlKind::MaskEdBox &&
                k != forms::ControlKind::ComboBox && k != forms::ControlKind::CheckBox)
                continue;
            // As the program sees its boxes: one on a tab page not shown is
            // there to be reached, and SetFocus shows its page.
            if (!t.isLoaded() || !c->widget() || !c->Visible() || !c->Enabled())
                continue;
            forms::activate(&t);
            c->SetFocus();
            // A check box takes the focus from Tab, not a click: a click ticks it.
            if (k != forms::ControlKind::CheckBox)
                forms::click(c->widget());
            forms::processPosted();
            forms::press(Qt::Key_Tab);
            forms::processPosted();
            ++caixas;
        }
        return caixas;
    }
    // The screen in delivery mode: the fee box is at hand.
    static void entrega(FrmVendaTerminal &v) { v.Delivery21 = "S"; }
    // An order of 20,00 taken on a screen closed afterwards: a fee of 5,00
    // typed, the customer JOAO, the service ticked and 2,00 off in the panel.
    QString pedidoCheio()
    {
        FrmVendaTerminal &t = abreVenda(entrega);
        vende(t, "790", "2");
        const QString chave = t.txtIdComanda->Text();
        digita(t.txtTaxaEntrega, "5,00");
        t.txtNome2->setText("JOAO");
        t.txtCodigo2->setText("8");
        f9();
        EXPECT_TRUE(t.pnlFechar->Visible());
        forms::click(t.cmdGarcom);
        digita(t.txtcxValorDesconto, "2,00");
        f12();
        EXPECT_EQ(valor("Select VALORFRETE || ' ' || TotalDesconto || ' ' || VALORGARCOM || ' ' || IdCliente From "
                        "Comanda Where idComanda = " +
                        chave),
                  "5.00 2.00 2.50 8");
        novaTela();
        return chave;
    }
};

} // namespace

// On an order loaded from the list, on one another register closed and on
// one it cancelled after this register loaded it: every box of the screen
// clicked and left with Tab, with the panel closed, open and left again,
// writes nothing of the order.
TEST_F(EscritasDaTela, LeavingEveryBoxWithoutTypingWritesNothing)
{
    const struct {
        const char *nome;
        std::function<void(EscritasDaTela &, FrmVendaTerminal &)> caixa2; // after register 1 loaded it
    } casos[] = {
        {"loaded from the list", {}},
        {"closed on register 2",
         [](EscritasDaTela &d, FrmVendaTerminal &o) {
             f9();
             d.pagaComF8(o, o.lblcxValorCobrado->Text());
         }},
        {"cancelled on register 2", [](EscritasDaTela &d, FrmVendaTerminal &o) { d.cancela(o); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString chave = pedidoCheio();
        FrmVendaTerminal &t = pelaLista(chave);
        ASSERT_EQ(t.txtTaxaEntrega->Text().isEmpty(), false);
        if (c.caixa2)
            caixa2(chave, [&](FrmVendaTerminal &o) { c.caixa2(*this, o); });
        const QString antes = gravado(chave);
        QStringList &feitas = escritas();
        feitas.clear();
        const int caixas = percorre(t);
        EXPECT_GT(caixas, 8);
        f9();
        const int noPainel = percorre(t);
        f12();
        percorre(t);
        gConexao.setStatementObserver({});
        EXPECT_EQ(feitas, QStringList()) << feitas.join('\n').toStdString();
        EXPECT_EQ(gravado(chave), antes);
        if (!c.caixa2)
            EXPECT_GT(noPainel, caixas) << "the panel's boxes were walked too";
        novaTela();
    }
}

// A discount given in the panel and the panel left with F12: the order keeps
// it, and both registers ask the same amount; F8 then stores it.
TEST_F(EscritasDaTela, AfterF12BothRegistersAskTheSameAndF8StoresTheDiscount)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "3");
    vende(t, "789", "3");
    const QString chave = t.txtIdComanda->Text();
    f9();
    ASSERT_EQ(painel(t), "37,50");
    digita(t.txtcxValorDesconto, "3,70");
    EXPECT_EQ(painel(t), "33,80");
    f12();
    EXPECT_EQ(valor("Select TotalDesconto || '' From Comanda Where idComanda = " + chave), "3.70");
    QString naOutra;
    caixa2(chave, [&](FrmVendaTerminal &o) {
        f9();
        naOutra = painel(o);
        f12();
    });
    f9();
    EXPECT_EQ(painel(t), naOutra);
    EXPECT_EQ(painel(t), "33,80");
    EXPECT_EQ(t.txtcxValorDesconto->Text(), "3,70");
    pagaComF8(t, "33,80");
    EXPECT_EQ(valor("Select Status || ' ' || TotalDesconto || ' ' || TotalPago || ' ' || Total From Comanda Where "
                    "idComanda = " +
                    chave),
              "F 3.70 33.80 37.50");
}

// A delivery order taken with the customer's fee of 5,00, his fee raised to
// 8,00 afterwards: loaded again, the service ticked and a rider picked, the
// order keeps 5,00 and the panel asks it.
TEST_F(EscritasDaTela, ADeliveryOrderLoadedAgainKeepsTheFeeItWasTakenWith)
{
    parametro(1, "S");  // restaurant mode: the delivery frame
    parametro(31, "S"); // the rider
    FrmVendaTerminal &venda = abreVenda(entrega);
    vende(venda, "790", "1");
    const QString chave = venda.txtIdComanda->Text();
    venda.txtProcura7->setText("3333");
    venda.cmdBusca7_Click();
    forms::processPosted();
    ASSERT_EQ(valor("Select VALORFRETE || ' ' || IdCliente From Comanda Where idComanda = " + chave), "5.00 8");
    executa("Update Cliente Set TaxaEntrega = 8 Where idCliente = 8");
    FrmVendaTerminal &t = pelaLista(chave);
    t.raiseActivate();
    forms::processPosted();
    EXPECT_EQ(dinheiro::valor(t.txtTaxaEntrega->Text()), dinheiro::valor("5,00"));
    f9();
    ASSERT_TRUE(t.pnlFechar->Visible());
    forms::click(t.cmdGarcom);
    EXPECT_EQ(painel(t), "16,50");
    t.txtCodigo10[0]->setText("3");
    EXPECT_EQ(valor("Select VALORFRETE || ' ' || Coalesce(idMotoBoy, 0) From Comanda Where idComanda = " + chave),
              "5.00 3");
    pagaComF8(t, "16,50");
    EXPECT_EQ(valor("Select Status || ' ' || VALORFRETE || ' ' || Total From Comanda Where idComanda = " + chave),
              "F 5.00 16.50");
}

// Another register cancelled the order: a Tab through the fee box of this
// register's screen writes nothing; a fee typed there is refused and told.
TEST_F(EscritasDaTela, TheFeeBoxOfAnOrderCancelledElsewhereWritesNothing)
{
    FrmVendaTerminal &t = abreVenda(entrega);
    vende(t, "790", "1");
    const QString chave = t.txtIdComanda->Text();
    caixa2(chave, [&](FrmVendaTerminal &o) { cancela(o); });
    const QString antes = gravado(chave);
    QStringList &feitas = escritas();
    t.txtTaxaEntrega->SetFocus();
    forms::press(Qt::Key_Tab);
    forms::processPosted();
    EXPECT_EQ(feitas, QStringList());
    EXPECT_EQ(gravado(chave), antes);
    const int n = int(mensagens().size());
    digita(t.txtTaxaEntrega, "3,00");
    EXPECT_EQ(gravado(chave), antes);
    EXPECT_EQ(mensagens().mid(n).filter("foi cancelada em outro terminal").size(), 1)
        << mensagens().mid(n).join('\n').toStdString();
    EXPECT_EQ(valor("Select Total || ' ' || Cancelado From Comanda Where idComanda = " + chave), "10.00 S");
}

// A fee lowered on an order whose payments already cover part of it: where
// the order would owe below zero it is refused and told, the box and the
// order as stored; lowered to what the payments still leave owing, it is
// written.
TEST_F(EscritasDaTela, AFeeIsNotLoweredBelowWhatThePaymentsCover)
{
    FrmVendaTerminal &t = abreVenda(entrega);
    vende(t, "790", "2");
    const QString chave = t.txtIdComanda->Text();
    digita(t.txtTaxaEntrega, "5,00");
    f9();
    EXPECT_EQ(painel(t), "25,00");
    digita(t.lblcxValorCobrado, "22,00");
    pagaComF8(t, "22,00");
    ASSERT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "P 22.00");
    FrmVendaTerminal &l = pelaLista(chave);
    const QString antes = gravado(chave);
    const int n = int(mensagens().size());
    l.txtTaxaEntrega->setText("1,00");
    l.txtTaxaEntrega_LostFocus();
    EXPECT_EQ(gravado(chave), antes);
    EXPECT_EQ(l.txtTaxaEntrega->Text(), "5,00");
    EXPECT_EQ(mensagens().mid(n).filter("A taxa de entrega não foi alterada: a Comanda").size(), 1)
        << mensagens().mid(n).join('\n').toStdString();
    l.txtTaxaEntrega->setText("2,00");
    l.txtTaxaEntrega_LostFocus();
    EXPECT_EQ(valor("Select Status || ' ' || VALORFRETE || ' ' || Total || ' ' || TotalPago From Comanda Where "
                    "idComanda = " +
                    chave),
              "P 2.00 22.00 22.00");
    EXPECT_EQ(dinheiro::moeda(DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave).devido()), "0,00");
}

// The fee box emptied and left: the order's fee is then none, and the box
// shows it as the order opened again from the list shows it.
TEST_F(EscritasDaTela, AnEmptiedFeeBoxShowsTheFeeAsTheOrderOpenedFromTheList)
{
    for (const char *antes : {"", "5,00"}) {
        SCOPED_TRACE(std::string("fee before: ") + antes);
        FrmVendaTerminal &t = abreVenda(entrega);
        vende(t, "790", "2");
        const QString chave = t.txtIdComanda->Text();
        if (*antes)
            digita(t.txtTaxaEntrega, antes);
        t.txtTaxaEntrega->SetFocus();
        t.txtTaxaEntrega->setSelStart(0);
        t.txtTaxaEntrega->setSelLength(int(t.txtTaxaEntrega->Text().size()));
        forms::press(Qt::Key_Delete);
        ASSERT_EQ(t.txtTaxaEntrega->Text(), "");
        forms::press(Qt::Key_Tab);
        forms::processPosted();
        const QString caixa = t.txtTaxaEntrega->Text();
        EXPECT_EQ(valor("Select Coalesce(VALORFRETE, 0) || ' ' || Total From Comanda Where idComanda = " + chave),
                  "0.00 20.00");
        EXPECT_EQ(caixa, pelaLista(chave).txtTaxaEntrega->Text());
        EXPECT_EQ(caixa, "0,00");
        novaTela();
    }
}

// Refused commands: a table move of an order another register closed leaves
// its customer, on the screen and stored; a sales group picked on an order
// another register sold on does not stay in its box, and the next line of
// the order does not store it.
TEST_F(EscritasDaTela, ARefusedCommandLeavesTheOrderAndPutsItsBoxesBack)
{
    executa("Insert Into Mesa (idMesa) Values (4)");
    executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (4, 'SALAO')");
    executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (5, 'BAR')");
    executa("Update CliDono Set GrupoVendasSeg = 'S'");
    const struct {
        const char *nome;
        std::function<void(EscritasDaTela &, FrmVendaTerminal &)> caixa2;
        std::function<void(FrmVendaTerminal &)> faz;
    } casos[] = {
        {"moved to table 4 after register 2 closed it",
         [](EscritasDaTela &d, FrmVendaTerminal &o) {
             f9();
             d.pagaComF8(o, o.lblcxValorCobrado->Text());
         },
         [](FrmVendaTerminal &t) {
             t.MudaClienteMesa = true;
             t.setidMesa(4);
         }},
        {"another sales group after register 2 sold a line",
         [](EscritasDaTela &, FrmVendaTerminal &o) { vende(o, "789", "1"); },
         [](FrmVendaTerminal &t) { t.cboGrupoVendas->setListIndex(1 - t.cboGrupoVendas->ListIndex()); }},
        {"a rider picked after register 2 sold a line",
         [](EscritasDaTela &, FrmVendaTerminal &o) { vende(o, "789", "1"); },
         [](FrmVendaTerminal &t) {
             t.txtNome10[0]->setText("PEDRO");
             t.txtCodigo10[0]->setText("3");
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda();
        vende(t, "790", "1");
        t.txtNome2->setText("JOAO");
        t.txtCodigo2->setText("8");
        const QString chave = t.txtIdComanda->Text();
        const QString grupo = t.txtGrupoVenda->Text();
        ASSERT_FALSE(grupo.isEmpty());
        ASSERT_EQ(valor("Select IdCliente || ' ' || idGrupoVenda From Comanda Where idComanda = " + chave),
                  "8 " + grupo);
        caixa2(chave, [&](FrmVendaTerminal &o) { c.caixa2(*this, o); });
        const QString antes = gravado(chave);
        const int n = int(mensagens().size());
        c.faz(t);
        EXPECT_EQ(mensagens().mid(n).filter(" em outro terminal. Nada foi gravado").size(), 1)
            << mensagens().mid(n).join('\n').toStdString();
        EXPECT_EQ(gravado(chave), antes);
        // The boxes as stored: the customer, the group, no table.
        EXPECT_EQ(t.txtIdComanda->Text(), chave);
        EXPECT_EQ(t.txtCodigo2->Text(), "8");
        EXPECT_EQ(t.txtNome2->Text(), "JOAO");
        EXPECT_EQ(t.txtGrupoVenda->Text(), grupo);
        EXPECT_EQ(t.cboGrupoVendas->ItemData(t.cboGrupoVendas->ListIndex()), grupo.toInt());
        EXPECT_EQ(t.lblMesa->Caption().trimmed(), "");
        EXPECT_EQ(t.txtCodigo10[0]->Text(), "");
        if (valor("Select Status From Comanda Where idComanda = " + chave) != "F") {
            // The order's next line keeps its group.
            vende(t, "790", "1");
            EXPECT_EQ(valor("Select Count(*) || ' ' || Max(C.idGrupoVenda) From ComandaMovimentoDia M Join Comanda C "
                            "On C.idComanda = M.idComanda Where C.idComanda = " +
                            chave),
                      "3 " + grupo);
        }
        novaTela();
    }
}

// An open order with the service ticked, part-paid: its stored total is the
// one formula before and after the part payment and after F7 of a line, and
// the orders list, the load and the panel ask what it owes.
TEST_F(EscritasDaTela, OneTotalForAPartPaidOrderWithTheService)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "2");
    vende(t, "789", "3");
    const QString chave = t.txtIdComanda->Text();
    const auto total = [&] { return valor("Select Total || '' From Comanda Where idComanda = " + chave); };
    const auto devido = [&] {
        return dinheiro::moeda(DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave).devido());
    };
    f9();
    forms::click(t.cmdGarcom);
    EXPECT_EQ(painel(t), "30,25");
    EXPECT_EQ(total(), "27.50");
    digita(t.lblcxValorCobrado, "10,00");
    pagaComF8(t, "10,00");
    ASSERT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "P 10.00");
    EXPECT_EQ(total(), "27.50") << "the part payment charged no service";
    EXPECT_EQ(devido(), "17,50");
    // The load and the list read what the order owes.
    FrmVendaTerminal &l = pelaLista(chave);
    EXPECT_EQ(m_pendente, devido());
    EXPECT_EQ(l.lblDebito->Caption(), devido());
    // F7 of the 7,50 line: the same formula.
    selecionaProduto(l, "CAFE");
    executa("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (100, 'EXTORNO', 'N') "
            "Matching (TipoPagamento)");
    boxes.answer(forms::vbYes, "Extorna produto");
    l.cmdExtornar_Click();
    EXPECT_EQ(total(), "20.00");
    EXPECT_EQ(devido(), "10,00");
    f9();
    EXPECT_EQ(l.cmdGarcom->Value(), 1);
    // Without the service the panel asks what is owed, with it its share on top.
    forms::click(l.cmdGarcom);
    EXPECT_EQ(painel(l), "10,00");
    forms::click(l.cmdGarcom);
    EXPECT_EQ(painel(l), "12,00");
    pagaComF8(l, "12,00");
    EXPECT_EQ(valor("Select Status || ' ' || Total || ' ' || TotalPago From Comanda Where idComanda = " + chave),
              "F 22.00 22.00");
    EXPECT_EQ(devido(), "0,00");
    // Loaded again, the closed order owes nothing.
    carregaNaTela(l, chave);
    EXPECT_EQ(l.lblDebito->Caption(), "0,00");
}

// F8 pressed with a discount just typed, the focus still in its box, as a
// cashier does: the key confirms the box first, and the close stores what
// the order then owes, paid and discount alike, in the order, its
// settlement and the cash row; the order owes exactly 0,00.
TEST_F(EscritasDaTela, F8ConfirmsTheDiscountTypedInTheBoxItLeaves)
{
    const struct {
        const char *nome;
        const char *antes;    // a discount given first, left with Tab
        const char *digitado; // then typed, F8 with the focus in the box
        const char *gravado;  // paid and discount, stored three times
    } casos[] = {
        {"3,00 typed, then F8", "", "3,00", "17.00 3.00"},
        {"3,00 given, 0 typed, then F8", "3,00", "0", "20.00 0.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda();
        vende(t, "790", "2");
        const QString chave = t.txtIdComanda->Text();
        f9();
        ASSERT_EQ(painel(t), "20,00");
        if (*c.antes)
            digita(t.txtcxValorDesconto, c.antes);
        // Into the box as a cashier gets there: a box left may send the focus on first.
        for (int vez = 0; vez < 3 && forms::Screen::ActiveControl() != t.txtcxValorDesconto.get(); ++vez)
            t.txtcxValorDesconto->SetFocus();
        ASSERT_EQ(forms::Screen::ActiveControl(), t.txtcxValorDesconto.get());
        t.txtcxValorDesconto->setSelStart(0);
        t.txtcxValorDesconto->setSelLength(int(t.txtcxValorDesconto->Text().size()));
        forms::type(c.digitado);
        const int n = int(mensagens().size());
        forms::press(Qt::Key_F8);
        forms::processPosted();
        SCOPED_TRACE(mensagens().mid(n).join('\n').toStdString());
        EXPECT_EQ(valor("Select Status || ' ' || TotalPago || ' ' || TotalDesconto From Comanda Where idComanda = " +
                        chave),
                  QString("F ") + c.gravado);
        EXPECT_EQ(valor("Select ValorCobrado || ' ' || ValorDesconto From BaixaReceber Where idComanda = " + chave),
                  c.gravado);
        EXPECT_EQ(valor("Select C.ValorCobrado || ' ' || C.ValorDesconto From Caixa C Join BaixaReceber B On "
                        "B.idBaixa = C.idBaixa Where B.idComanda = " +
                        chave),
                  c.gravado);
        EXPECT_EQ(dinheiro::moeda(DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave).devido()), "0,00");
        novaTela();
    }
}

// The amount handed over typed into the payment line, then a discount or the
// service changing what the panel receives: the amount typed stays as typed,
// and F8 closes nothing on a figure the cashier has not seen (told, naming
// the order); F8 again closes with what the panel then shows, the change
// included, and the order owes exactly 0,00. Typed in the other order, F8
// closes at once.
TEST_F(EscritasDaTela, AnAmountTypedAsHandedOverIsNeverReplacedByTheDebt)
{
    const struct {
        const char *nome;
        bool depois;          // the discount or the service comes after the amount handed over
        bool servico;         // the service clicked instead of a discount typed
        const char *entregue; // typed into the cash line
        const char *painel;   // what the panel then receives
        const char *gravado;  // the settlement: charged, change, discount, service
    } casos[] = {
        {"20,00 handed over, then 3,00 off", true, false, "20,00", "17,00", "17.00 3.00 3.00 0.00"},
        {"20,00 handed over, then the service", true, true, "20,00", "22,00", nullptr},
        {"3,00 off, then 20,00 handed over", false, false, "20,00", "17,00", "17.00 3.00 3.00 0.00"},
        {"the service, then 25,00 handed over", false, true, "25,00", "22,00", "22.00 3.00 0.00 2.00"},
    };
    const auto digitaSemSair = [](forms::TextBox *caixa, const QString &texto) {
        for (int vez = 0; vez < 3 && forms::Screen::ActiveControl() != caixa; ++vez)
            caixa->SetFocus();
        ASSERT_EQ(forms::Screen::ActiveControl(), caixa);
        caixa->setSelStart(0);
        caixa->setSelLength(int(caixa->Text().size()));
        forms::type(texto);
        forms::processPosted();
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda();
        vende(t, "790", "2");
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption();
        f9();
        ASSERT_EQ(painel(t), "20,00");
        // The discount typed with F8 pressed in its box, or the service clicked.
        const auto mudaDebito = [&] {
            if (c.servico) {
                forms::click(t.cmdGarcom);
                forms::processPosted();
            } else {
                digitaSemSair(t.txtcxValorDesconto, "3,00");
            }
        };
        const auto entrega = [&] {
            t.cboFormaPagto[0]->setListIndex(kDinheiro);
            digitaSemSair(t.txtcxMoedaRec[0], c.entregue);
        };
        if (c.depois) {
            entrega();
            mudaDebito();
        } else {
            mudaDebito();
            if (!c.servico)
                forms::press(Qt::Key_Tab);
            forms::processPosted();
            entrega();
        }
        const int n = int(mensagens().size());
        forms::press(Qt::Key_F8);
        forms::processPosted();
        const QStringList ditas = mensagens().mid(n);
        SCOPED_TRACE(ditas.join('\n').toStdString());
        const QString baixas = "Select Count(*) From BaixaReceber Where idComanda = " + chave;
        if (c.depois) {
            // Told, and nothing of the close written; the amount typed as typed.
            ASSERT_EQ(ditas.size(), 1);
            EXPECT_TRUE(ditas[0].startsWith("A Comanda " + numero + " não foi fechada: o valor a receber mudou para R$ " +
                                            c.painel));
            EXPECT_EQ(valor(baixas), "0");
            EXPECT_EQ(valor("Select Status || ' ' || Coalesce(TotalPago, 0) From Comanda Where idComanda = " + chave),
                      "P 0.00");
            EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), c.entregue);
            EXPECT_EQ(t.lblcxValorCobrado->Text(), c.painel);
            if (!c.gravado) {
                // Less than the panel receives: the cashier types what was handed over again.
                forms::press(Qt::Key_F8);
                forms::processPosted();
                EXPECT_EQ(valor(baixas), "0");
                digitaSemSair(t.txtcxMoedaRec[0], "22,00");
            }
            forms::press(Qt::Key_F8);
            forms::processPosted();
        } else {
            EXPECT_TRUE(ditas.isEmpty());
        }
        EXPECT_EQ(valor("Select ValorCobrado || ' ' || ValorTroco || ' ' || ValorDesconto || ' ' || ValorGarcom From "
                        "BaixaReceber Where idComanda = " +
                        chave),
                  c.gravado ? c.gravado : "22.00 0.00 0.00 2.00");
        EXPECT_EQ(valor("Select Status From Comanda Where idComanda = " + chave), "F");
        EXPECT_EQ(dinheiro::moeda(DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave).devido()), "0,00");
        novaTela();
    }
}

// F7 that closes an order on the other register: the screen then shows the
// order as stored, its service box included, and showing it writes nothing
// (the service box set to the stored service is no click of the cashier's):
// the cashier is told what to hand back and that it is closed, nothing else.
TEST_F(EscritasDaTela, F7ClosingAnOrderShowsItAsStoredAndWritesNothingMore)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "1");
    vende(t, "789", "3");
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption();
    f9();
    forms::click(t.cmdGarcom);
    ASSERT_EQ(painel(t), "19,25");
    // Paid past the lines: 1,50 of it is service.
    digita(t.lblcxValorCobrado, "19,00");
    pagaComF8(t, "19,00");
    ASSERT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "P 19.00");
    executa("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (100, 'EXTORNO', 'N') "
            "Matching (TipoPagamento)");
    QStringList ditas;
    caixa2(chave, [&](FrmVendaTerminal &o) {
        // The service unticked on this register, then F7 of the 7,50 line.
        f9();
        ASSERT_TRUE(o.pnlFechar->Visible());
        if (o.cmdGarcom->Value() == 1)
            forms::click(o.cmdGarcom);
        f12();
        ASSERT_EQ(o.cmdGarcom->Value(), 0);
        selecionaProduto(o, "CAFE");
        boxes.answer(forms::vbYes, "Extorna produto");
        const int n = int(mensagens().size());
        o.cmdExtornar_Click();
        ditas = mensagens().mid(n);
        ditas.removeAll(QStringLiteral("Extorna produto"));
        // The screen shows the order as stored: closed, with the service its payment charged.
        EXPECT_EQ(o.cmdGarcom->Value(), 1);
        EXPECT_EQ(o.lblDebito->Caption(), "0,00");
    });
    SCOPED_TRACE(ditas.join('\n').toStdString());
    ASSERT_EQ(valor("Select Status From Comanda Where idComanda = " + chave), "F");
    EXPECT_EQ(dinheiro::moeda(DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave).devido()), "0,00");
    ASSERT_EQ(ditas.size(), 1);
    EXPECT_TRUE(ditas[0].contains("A Comanda " + numero + " não deve mais nada e foi fechada")) << ditas[0].toStdString();
}

// The discount stops at what the order owes without the service not yet
// charged, on the order as stored: register 2 pays 15,00 of 20,00 while
// register 1's panel is open. Register 1's discount is refused there, and the
// order's own write of the discount refuses, in the panel's words, anything
// above the 5,00 the order then owes (with a fee written along, the fee
// counts), and writes nothing; up to it, it is written.
TEST_F(EscritasDaTela, TheOrdersDiscountWriteStopsAtWhatTheOrderAsStoredOwes)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "2");
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption();
    f9();
    ASSERT_EQ(painel(t), "20,00");
    caixa2(chave, [&](FrmVendaTerminal &o) {
        f9();
        ASSERT_TRUE(o.pnlFechar->Visible());
        digita(o.lblcxValorCobrado, "15,00");
        pagaComF8(o, "15,00");
    });
    ASSERT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "P 15.00");
    // The stale panel: nothing of its discount is written.
    forms::activate(&t);
    digita(t.txtcxValorDesconto, "10,00");
    EXPECT_EQ(dinheiro::moeda(DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave).desconto), "0,00");

    const struct {
        const char *nome;
        const char *desconto;
        const char *taxa; // written along; empty: none
        const char *maximo; // refused, naming the most; empty: written
    } casos[] = {
        {"above what it owes", "10,00", "", "5,00"},
        {"a cent above", "5,01", "", "5,00"},
        {"below zero", "-1,00", "", "5,00"},
        {"with a fee that raises the most", "8,01", "3,00", "8,00"},
        {"with a fee, up to the most", "8,00", "3,00", ""},
        {"what it owes", "5,00", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const DebitoPedido::Estado vista = DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave);
        const QString antes = gravado(chave);
        Comanda::Valores v;
        v.desconto = dinheiro::valor(c.desconto);
        if (*c.taxa)
            v.taxa = dinheiro::valor(c.taxa);
        gConexao.BeginTrans();
        const Comanda::Resposta r =
            Comanda::executa(gConexao, "ComandaMovimentoDia", chave, &vista, [&](const DebitoPedido::Estado &e) {
                return Comanda::valores(e, "ComandaMovimentoDia", chave, numero, v);
            });
        if (r.gravou())
            gConexao.CommitTrans();
        else
            gConexao.RollbackTrans();
        if (*c.maximo) {
            EXPECT_FALSE(r.gravou());
            EXPECT_EQ(r.recusa, "Desconto inválido na Comanda " + numero +
                                    ": o Desconto deve ser de 0,00 até R$ " + c.maximo +
                                    ", o que a Comanda deve sem o serviço ainda não cobrado. Nada foi gravado.");
            EXPECT_EQ(gravado(chave), antes);
        } else {
            ASSERT_TRUE(r.gravou()) << r.recusa.toStdString();
            EXPECT_EQ(dinheiro::moeda(r.agora->desconto), c.desconto);
            EXPECT_EQ(dinheiro::moeda(r.agora->devido()), "0,00");
            // Back as it was for the next case: the discount, then the fee.
            Comanda::Valores semDesconto, semTaxa;
            semDesconto.desconto = dinheiro::Decimal();
            semTaxa.taxa = dinheiro::Decimal();
            for (const Comanda::Valores &volta : {semDesconto, semTaxa}) {
                const DebitoPedido::Estado agora = DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave);
                gConexao.BeginTrans();
                const bool gravou = Comanda::executa(gConexao, "ComandaMovimentoDia", chave, &agora,
                                                     [&](const DebitoPedido::Estado &e) {
                                                         return Comanda::valores(e, "ComandaMovimentoDia", chave,
                                                                                 numero, volta);
                                                     })
                                        .gravou();
                if (gravou)
                    gConexao.CommitTrans();
                else
                    gConexao.RollbackTrans();
                EXPECT_TRUE(gravou);
            }
        }
    }
}

// A customer picked by telephone brings the registry's fee, which goes
// through the fee's own refusals: on a part-paid order it would leave
// owing below zero, on a paid order it would owe again. The customer is
// written, the fee stays as stored and the cashier is told so, whether the
// order is on the screen that took it or opened from the orders list.
TEST_F(EscritasDaTela, TheFeeOfACustomerPickedByTelephoneTakesTheFeesRefusals)
{
    parametro(1, "S"); // restaurant mode: the delivery frame
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (9, 'ANA', '4444', 1, 'S')");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (10, 'RUI', '5555', 8, 'S')");
    const struct {
        const char *nome;
        const char *pago; // part-paid: this much of 25,00; empty: paid whole
        const char *fone;
        bool pelaLista;
        const char *motivo;
        const char *deve;
    } casos[] = {
        {"part-paid, on its screen", "22,00", "4444", false, "já tem R$ 22,00 pagos", "3,00"},
        {"part-paid, opened from the list", "22,00", "4444", true, "já tem R$ 22,00 pagos", "3,00"},
        {"paid and closed", "", "5555", false, "já está paga", "0,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &v = abreVenda(entrega);
        vende(v, "790", "2");
        const QString chave = v.txtIdComanda->Text();
        digita(v.txtTaxaEntrega, "5,00");
        f9();
        ASSERT_EQ(painel(v), "25,00");
        if (*c.pago)
            digita(v.lblcxValorCobrado, c.pago);
        pagaComF8(v, *c.pago ? c.pago : "25,00");
        // The list shows open orders: a paid one is opened by its key.
        FrmVendaTerminal &t = c.pelaLista ? pelaLista(chave) : v;
        if (!c.pelaLista)
            carregaNaTela(t, chave);
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        const int n = int(mensagens().size());
        t.txtProcura7->setText(c.fone);
        t.cmdBusca7_Click();
        forms::processPosted();
        const QStringList ditas = mensagens().mid(n);
        EXPECT_EQ(ditas.filter("a taxa de entrega não foi alterada").size(), 1) << ditas.join('\n').toStdString();
        EXPECT_EQ(ditas.filter(c.motivo).size(), 1) << ditas.join('\n').toStdString();
        EXPECT_EQ(ditas.filter("Nada foi gravado").size(), 0) << "the customer was" << ditas.join('\n').toStdString();
        EXPECT_EQ(valor("Select VALORFRETE || ' ' || Coalesce(IdCliente, 0) From Comanda Where idComanda = " + chave),
                  QString("5.00 ") + (QString(c.fone) == "4444" ? "9" : "10"));
        EXPECT_EQ(dinheiro::moeda(DebitoPedido::LeEstado(gConexao, "ComandaMovimentoDia", chave).devido()), c.deve);
        EXPECT_EQ(dinheiro::valor(t.txtTaxaEntrega->Text()), dinheiro::valor("5,00"));
        novaTela();
    }
}

// A delivery order whose customer, picked by telephone, brought his 5,00 fee,
// moved to a table: the move takes the customer off, the fee stays as stored.
// The panel opening on it asks the lines and the fee and writes nothing (its
// customer list set to "no customer" is no clearing of the cashier's), and
// the fee box keeps showing the fee.
TEST_F(EscritasDaTela, ThePanelOpeningOnATableOrderKeepsTheFeeAsStored)
{
    parametro(1, "S"); // restaurant mode: the delivery frame
    executa("Insert Into Mesa (idMesa) Values (4)");
    FrmVendaTerminal &t = abreVenda(entrega);
    vende(t, "790", "2");
    const QString chave = t.txtIdComanda->Text();
    t.txtProcura7->setText("3333");
    t.cmdBusca7_Click();
    forms::processPosted();
    const QString pedido = "Select VALORFRETE || ' ' || Coalesce(IdCliente, 0) || ' ' || Coalesce(idMesa, 0) From "
                           "Comanda Where idComanda = " + chave;
    ASSERT_EQ(valor(pedido), "5.00 8 0");
    t.MudaClienteMesa = true;
    t.setidMesa(4);
    forms::processPosted();
    ASSERT_EQ(valor(pedido), "5.00 0 4");
    const QString antes = gravado(chave);
    f9();
    ASSERT_TRUE(t.pnlFechar->Visible());
    EXPECT_EQ(painel(t), "25,00");
    EXPECT_EQ(gravado(chave), antes);
    f12();
    EXPECT_EQ(dinheiro::valor(t.txtTaxaEntrega->Text()), dinheiro::valor("5,00"));
    f9();
    EXPECT_EQ(painel(t), "25,00");
    EXPECT_EQ(gravado(chave), antes);
}

// Another register changed the order's sales group: this register's next
// line and its discount leave it as the other stored it, and its screen
// shows it.
TEST_F(EscritasDaTela, AnotherRegistersSalesGroupStaysThroughThisRegistersLinesAndDiscount)
{
    executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (4, 'SALAO')");
    executa("Insert Into GrupoVendas (idGrupoVenda, Descricao) Values (5, 'BAR')");
    executa("Update CliDono Set GrupoVendasSeg = 'S'");
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "1");
    const QString chave = t.txtIdComanda->Text();
    const auto grupo = [&] { return valor("Select idGrupoVenda || '' From Comanda Where idComanda = " + chave); };
    const QString meu = grupo();
    ASSERT_FALSE(meu.isEmpty());
    QString outro;
    caixa2(chave, [&](FrmVendaTerminal &o) {
        for (int i = 0; i < o.cboGrupoVendas->ListCount(); ++i)
            if (QString::number(o.cboGrupoVendas->ItemData(i)) != meu) {
                o.cboGrupoVendas->setListIndex(i);
                outro = QString::number(o.cboGrupoVendas->ItemData(i));
                break;
            }
    });
    ASSERT_EQ(grupo(), outro);
    vende(t, "790", "1");
    EXPECT_EQ(grupo(), outro);
    EXPECT_EQ(t.txtGrupoVenda->Text(), outro);
    f9();
    digita(t.txtcxValorDesconto, "1,00");
    f12();
    EXPECT_EQ(valor("Select idGrupoVenda || ' ' || TotalDesconto From Comanda Where idComanda = " + chave),
              outro + " 1.00");
}

// The panel open while another register sold on the order: a discount typed
// or the service clicked is not stored; the cashier is told, and the panel
// opens again on the order as stored, asking its new amount.
TEST_F(EscritasDaTela, APanelOverAnOrderChangedElsewhereIsToldAndShownAgain)
{
    const struct {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> faz;
    } casos[] = {
        {"a discount typed", [](FrmVendaTerminal &t) { digita(t.txtcxValorDesconto, "2,00"); }},
        {"the service clicked", [](FrmVendaTerminal &t) { forms::click(t.cmdGarcom); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda();
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        f9();
        ASSERT_EQ(painel(t), "10,00");
        caixa2(chave, [&](FrmVendaTerminal &o) { vende(o, "789", "2"); });
        const QString antes = gravado(chave);
        const int n = int(mensagens().size());
        c.faz(t);
        EXPECT_EQ(mensagens().mid(n).filter("foi alterada em outro terminal").size(), 1)
            << mensagens().mid(n).join('\n').toStdString();
        EXPECT_EQ(gravado(chave), antes);
        EXPECT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(painel(t), "15,00");
        EXPECT_EQ(t.txtcxValorDesconto->Text(), "0,00");
        EXPECT_EQ(t.cmdGarcom->Value(), 0);
        novaTela();
    }
}

// A paid order with its service, loaded here; another register reverses a
// line with its share of the service. A fee typed here is refused and told,
// and the screen shows the order as stored: its total, service and what
// was paid, not the figures it loaded.
TEST_F(EscritasDaTela, AFeeRefusedOnAnOrderChangedElsewhereShowsTheOrderAsStored)
{
    parametro(1, "S"); // restaurant mode: the delivery frame and its fee box
    FrmVendaTerminal &v = abreVenda(entrega);
    vende(v, "790", "1");
    vende(v, "789", "4");
    const QString chave = v.txtIdComanda->Text();
    f9();
    forms::click(v.cmdGarcom);
    ASSERT_EQ(painel(v), "22,00");
    pagaComF8(v, "22,00");
    ASSERT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "F 22.00");
    carregaNaTela(v, chave);
    FrmVendaTerminal &t = v;
    ASSERT_EQ(t.TotalPago->Caption(), "22,00");
    caixa2(chave, [&](FrmVendaTerminal &o) {
        selecionaProduto(o, "CAFE");
        boxes.answer(forms::vbYes, "Extorna produto");
        o.cmdExtornar_Click();
    });
    ASSERT_EQ(valor("Select Total || ' ' || TotalPago From Comanda Where idComanda = " + chave), "11.00 11.00");
    const QString antes = gravado(chave);
    const int n = int(mensagens().size());
    digita(t.txtTaxaEntrega, "3,00");
    EXPECT_EQ(gravado(chave), antes);
    EXPECT_EQ(mensagens().mid(n).filter(" em outro terminal. Nada foi gravado").size(), 1)
        << mensagens().mid(n).join('\n').toStdString();
    // As the one load shows it: the line kept (20,00 before), and 11,00 paid (22,00 before).
    EXPECT_EQ(t.lblTotal->Caption(), "10,00");
    EXPECT_EQ(t.TotalPago->Caption(), "11,00");
    EXPECT_EQ(dinheiro::valor(t.txtTaxaEntrega->Text()), dinheiro::Decimal());
}

// Every amount a sale takes in its range, whatever box it is typed in, on an
// order of 20,00 (debt control on): "-", a negative amount, nothing or 0,00
// where a part is asked, past the most and one cent past it are refused as
// the box is left, in words naming the box and its range; the box holds
// again what it held and nothing is written. Amounts to the cent inside are
// taken: the fee and the discount stored, a part or a payment with change
// closed by F8 with the lines it was paid with.
TEST_F(EscritasDaTela, EveryAmountOutsideItsRangeIsRefusedNamingTheBoxAndNothingIsWritten)
{
    enum Caixa { Taxa, Linha1, Linha2, Cobrado, Desconto };
    const QString taxa = "Taxa de Entrega inválida na Comanda %1: a Taxa de Entrega deve ser de 0,00 até R$ "
                         "9.999.999,99. Nada foi gravado. A taxa continua R$ 0,00.";
    const QString linha1 = "Valor da linha 1 do pagamento (DINHEIRO) inválido na Comanda %1: o Valor da linha 1 do "
                           "pagamento (DINHEIRO) deve ser de 0,00 até R$ 9.999.999,99. Nada foi gravado.";
    const QString linha2 = "Valor da linha 2 do pagamento (CARTAO) inválido na Comanda %1: o Valor da linha 2 do "
                           "pagamento (CARTAO) deve ser de 0,00 até R$ 9.999.999,99. Nada foi gravado.";
    const QString cobrado = "Valor Recebido inválido na Comanda %1: o Valor Recebido deve ser de 0,01 até R$ 20,00, "
                            "o que a Comanda deve. Nada foi gravado.";
    const QString desconto = "Desconto inválido na Comanda %1: o Desconto deve ser de 0,00 até R$ 20,00, o que a "
                             "Comanda deve sem o serviço ainda não cobrado. Nada foi gravado.";
    const struct {
        Caixa caixa;
        const char *texto;
        QString recusa;     // empty: taken
        const char *fica;   // the box afterwards
        const char *pedido; // taken: Status, fee, discount and what was paid, after F8 for the panel's amounts
    } casos[] = {
        {Taxa, "-", taxa, "0,00", ""},
        {Taxa, "-5,00", taxa, "0,00", ""},
        {Taxa, "10000000,00", taxa, "0,00", ""},
        {Taxa, "0,01", "", "0,01", "P 0.01 0.00 0.00"},
        {Taxa, "9999999,99", "", "9.999.999,99", "P 9999999.99 0.00 0.00"},
        {Linha1, "-", linha1, "20,00", ""},
        {Linha1, "-20,00", linha1, "20,00", ""},
        {Linha1, "10000000,00", linha1, "20,00", ""},
        {Linha1, "20,01", "", "20,01", "F 0.00 0.00 20.00"},
        {Linha2, "-", linha2, "", ""},
        {Linha2, "-10,00", linha2, "", ""},
        {Linha2, "10000000,00", linha2, "", ""},
        {Cobrado, "-", cobrado, "20,00", ""},
        {Cobrado, "-5,00", cobrado, "20,00", ""},
        {Cobrado, "", cobrado, "20,00", ""},
        {Cobrado, "0", cobrado, "20,00", ""},
        {Cobrado, "0,00", cobrado, "20,00", ""},
        {Cobrado, "20,01", cobrado, "20,00", ""},
        {Cobrado, "0,01", "", "0,01", "P 0.00 0.00 0.01"},
        {Cobrado, "19,99", "", "19,99", "P 0.00 0.00 19.99"},
        {Cobrado, "20,00", "", "20,00", "F 0.00 0.00 20.00"},
        {Desconto, "-", desconto, "0,00", ""},
        {Desconto, "-1,00", desconto, "0,00", ""},
        {Desconto, "20,01", desconto, "0,00", ""},
        {Desconto, "0,01", "", "0,01", "P 0.00 0.01 0.00"},
        {Desconto, "20,00", "", "20,00", "P 0.00 20.00 0.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.caixa) + " \"" + c.texto + "\"");
        FrmVendaTerminal &t = abreVenda(entrega);
        vende(t, "790", "2");
        const QString chave = t.txtIdComanda->Text();
        forms::TextBox *caixa = t.txtTaxaEntrega;
        if (c.caixa != Taxa) {
            f9();
            ASSERT_TRUE(t.pnlFechar->Visible());
            ASSERT_EQ(painel(t), "20,00");
            caixa = c.caixa == Linha1    ? t.txtcxMoedaRec[0]
                    : c.caixa == Linha2  ? t.txtcxMoedaRec[1]
                    : c.caixa == Cobrado ? t.lblcxValorCobrado.get()
                                         : t.txtcxValorDesconto.get();
            if (c.caixa == Linha2)
                t.cboFormaPagto[1]->setListIndex(kCartao);
        }
        const QString antes = gravado(chave);
        const int n = int(mensagens().size());
        if (*c.texto) {
            digita(caixa, c.texto);
        } else {
            // Emptied: what the box holds selected and deleted.
            caixa->SetFocus();
            caixa->setSelStart(0);
            caixa->setSelLength(int(caixa->Text().size()));
            forms::press(Qt::Key_Backspace);
            ASSERT_EQ(caixa->Text(), "");
            forms::press(Qt::Key_Tab);
            forms::processPosted();
        }
        const QStringList ditas = mensagens().mid(n);
        EXPECT_EQ(ditas.filter("Ligue para o Suporte").size(), 0) << ditas.join('\n').toStdString();
        EXPECT_EQ(caixa->Text(), c.fica);
        if (!c.recusa.isEmpty()) {
            EXPECT_EQ(ditas, QStringList{QString(c.recusa).arg(t.txtComandaDia->Caption())});
            EXPECT_EQ(gravado(chave), antes);
            novaTela();
            continue;
        }
        EXPECT_EQ(ditas, QStringList());
        if (c.caixa != Taxa && c.caixa != Desconto) {
            forms::press(Qt::Key_F8);
            forms::processPosted();
            // The lines of the settlement and of the cash row, the change off them, are what was charged.
            const QString pago = valor("Select TotalPago From Comanda Where idComanda = " + chave);
            EXPECT_EQ(valor("Select Sum(D.ValorPagto) From BaixaReceberPagDet D Join BaixaReceber B On B.idBaixa = "
                            "D.idBaixa Where B.idComanda = " +
                            chave),
                      pago);
            EXPECT_EQ(valor("Select Sum(D.ValorPagto) From CaixaPagDet D Join Caixa C On C.idCaixa = D.idCaixa Join "
                            "BaixaReceber B On B.idBaixa = C.idBaixa Where B.idComanda = " +
                            chave),
                      pago);
        }
        EXPECT_EQ(valor("Select Status || ' ' || Coalesce(VALORFRETE, 0) || ' ' || Coalesce(TotalDesconto, 0) || ' ' "
                        "|| Coalesce(TotalPago, 0) From Comanda Where idComanda = " +
                        chave),
                  c.pedido);
        novaTela();
    }
}

// A discount taken in the panel (5,00, stored), then one refused in the same
// panel ("-", below 0, past the most): the box holds again the 5,00 the
// order carries, and nothing is written, as the box says.
TEST_F(EscritasDaTela, ADiscountRefusedAfterOneTakenKeepsTheOneTaken)
{
    for (const char *recusado : {"-", "-1,00", "20,01"}) {
        SCOPED_TRACE(recusado);
        FrmVendaTerminal &t = abreVenda(entrega);
        vende(t, "790", "2");
        const QString chave = t.txtIdComanda->Text();
        f9();
        ASSERT_TRUE(t.pnlFechar->Visible());
        digita(t.txtcxValorDesconto, "5,00");
        ASSERT_EQ(valor("Select TotalDesconto || '' From Comanda Where idComanda = " + chave), "5.00");
        const QString antes = gravado(chave);
        const int n = int(mensagens().size());
        digita(t.txtcxValorDesconto, recusado);
        EXPECT_EQ(mensagens().mid(n), QStringList{"Desconto inválido na Comanda " + t.txtComandaDia->Caption() +
                                                  ": o Desconto deve ser de 0,00 até R$ 20,00, o que a Comanda deve "
                                                  "sem o serviço ainda não cobrado. Nada foi gravado."});
        EXPECT_EQ(t.txtcxValorDesconto->Text(), "5,00");
        EXPECT_EQ(t.lblcxValorCobrado->Text(), "15,00");
        EXPECT_EQ(gravado(chave), antes);
        novaTela();
    }
}

// F8 pressed with the focus still in the box a bad amount was typed in: the
// amount is refused as the box names it, and no payment is written. A
// DINHEIRO line of 30,00 with a CARTAO line of -10,00 on a 20,00 order does
// not close it; nor does an amount charged of -5,00, whatever the bound of
// the amount received would ask.
TEST_F(EscritasDaTela, F8WithABadAmountStillInItsBoxClosesNothing)
{
    const struct {
        const char *nome;
        bool cobrado; // the amount charged typed, else CARTAO in line 2
        const char *texto;
        QString recusa;
    } casos[] = {
        {"a card line below zero", false, "-10,00",
         "Valor da linha 2 do pagamento (CARTAO) inválido na Comanda %1: o Valor da linha 2 do pagamento (CARTAO) "
         "deve ser de 0,00 até R$ 9.999.999,99. Nada foi gravado."},
        {"a minus in the card line", false, "-", ""},
        {"the amount charged below zero", true, "-5,00",
         "Valor Recebido inválido na Comanda %1: o Valor Recebido deve ser de 0,01 até R$ 20,00, o que a Comanda "
         "deve. Nada foi gravado."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda(entrega);
        vende(t, "790", "2");
        const QString chave = t.txtIdComanda->Text();
        f9();
        ASSERT_TRUE(t.pnlFechar->Visible());
        const QString antes = gravado(chave);
        const int n = int(mensagens().size());
        forms::TextBox *caixa = t.lblcxValorCobrado;
        if (!c.cobrado) {
            digita(t.txtcxMoedaRec[0], "30,00");
            t.cboFormaPagto[1]->setListIndex(kCartao);
            caixa = t.txtcxMoedaRec[1];
        }
        caixa->SetFocus();
        caixa->setSelStart(0);
        caixa->setSelLength(int(caixa->Text().size()));
        forms::type(c.texto);
        forms::press(Qt::Key_F8);
        forms::processPosted();
        const QStringList ditas = mensagens().mid(n);
        const QString recusa = c.recusa.isEmpty() ? QString(casos[0].recusa) : c.recusa;
        EXPECT_EQ(ditas.value(0), recusa.arg(t.txtComandaDia->Caption())) << ditas.join('\n').toStdString();
        EXPECT_EQ(ditas.filter("Ligue para o Suporte").size(), 0) << ditas.join('\n').toStdString();
        EXPECT_EQ(gravado(chave), antes);
        EXPECT_EQ(valor("Select Count(*) From BaixaReceber Where idComanda = " + chave), "0");
        EXPECT_TRUE(t.pnlFechar->Visible());
        novaTela();
    }
}

// A customer whose registry fee is -5,00 picked by telephone (the number
// typed and Enter) before the order's first line, on an order, or coming
// back from his registry form: the customer is the order's, the fee is not
// taken and the cashier is told; nothing below zero is stored.
TEST_F(EscritasDaTela, ARegistryFeeBelowZeroIsNotTakenByTheTelephonePick)
{
    parametro(1, "S"); // restaurant mode: the delivery frame
    // Registered before the database checked the customers' fees: the
    // engine's check of the table set aside while it is stored.
    executa("Alter Trigger DOMINIO_CLIENTE Inactive");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (9, 'ANA', '4444', -5, 'S')");
    executa("Alter Trigger DOMINIO_CLIENTE Active");
    const QString faixa = "a Taxa de Entrega deve ser de 0,00 até R$ 9.999.999,99";
    enum Quando { AntesDaLinha, NaComanda, DoCadastro };
    const struct {
        const char *nome;
        Quando quando;
        QString dito;
    } casos[] = {
        {"before the first line", AntesDaLinha,
         "A taxa de entrega R$ -5,00 do cadastro do cliente não foi tomada: " + faixa + ". A taxa continua R$ 0,00."},
        {"on the order", NaComanda,
         "O cliente foi gravado, mas a taxa de entrega não foi alterada: a Comanda %1 não aceita a taxa de R$ -5,00: " +
             faixa + ". A taxa continua R$ 0,00."},
        {"back from the registry form", DoCadastro,
         "A taxa de entrega R$ -5,00 do cadastro do cliente não foi tomada na Comanda %1: " + faixa +
             ". A taxa continua R$ 0,00."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda(entrega);
        if (c.quando != AntesDaLinha)
            vende(t, "790", "2");
        const int n = int(mensagens().size());
        if (c.quando == DoCadastro) {
            t.idCliente = "9";
            t.ClienteCarregado = true;
            t.raiseActivate();
        } else {
            t.txtProcura7->SetFocus();
            forms::type("4444");
            forms::press(Qt::Key_Return);
            forms::processPosted();
        }
        const QStringList ditas = mensagens().mid(n);
        EXPECT_EQ(ditas.filter(QString(c.dito).arg(t.txtComandaDia->Caption())).size(), 1)
            << ditas.join('\n').toStdString();
        EXPECT_EQ(t.txtTaxaEntrega->Text(), "0,00");
        if (c.quando == AntesDaLinha)
            vende(t, "790", "2");
        const QString chave = t.txtIdComanda->Text();
        EXPECT_EQ(valor("Select Coalesce(VALORFRETE, 0) || ' ' || Total From Comanda Where idComanda = " + chave),
                  "0.00 20.00");
        EXPECT_EQ(valor("Select Count(*) From Comanda Where VALORFRETE < 0 Or Total < 20"), "0");
        novaTela();
    }
}

// A customer whose registry fee is -5,00 picked by telephone, the number
// typed over the box and Enter, on an order whose own fee is 5,00 (brought
// by the customer picked before, or typed) or on a paid, closed order: the
// customer is the order's, his fee is not taken, the order's fee stays as it
// was, and the cashier is told once, naming the fee stored.
TEST_F(EscritasDaTela, ARegistryFeeBelowZeroLeavesTheOrdersOwnFeeAsItWas)
{
    parametro(1, "S"); // restaurant mode: the delivery frame
    // Registered before the database checked the customers' fees: the
    // engine's check of the table set aside while it is stored.
    executa("Alter Trigger DOMINIO_CLIENTE Inactive");
    executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (9, 'ANA', '4444', -5, 'S')");
    executa("Alter Trigger DOMINIO_CLIENTE Active");
    const QString faixa = "a Taxa de Entrega deve ser de 0,00 até R$ 9.999.999,99";
    enum Antes { ClienteAntes, TaxaDigitada, PagaEFechada };
    const struct {
        const char *nome;
        Antes antes;
        QString dito;
        const char *gravado; // fee, customer and Total stored after the pick
    } casos[] = {
        {"over the customer picked before", ClienteAntes,
         "O cliente foi gravado, mas a taxa de entrega não foi alterada: a Comanda %1 não aceita a taxa de R$ -5,00: " +
             faixa + ". A taxa continua R$ 5,00.",
         "5.00 9 25.00"},
        {"on a fee typed", TaxaDigitada,
         "O cliente foi gravado, mas a taxa de entrega não foi alterada: a Comanda %1 não aceita a taxa de R$ -5,00: " +
             faixa + ". A taxa continua R$ 5,00.",
         "5.00 9 25.00"},
        {"on a paid, closed order", PagaEFechada,
         "O cliente foi gravado, mas a taxa de entrega não foi alterada: a Comanda %1 já está paga. A taxa continua "
         "R$ 0,00.",
         "0.00 9 20.00"},
    };
    const auto buscaPeloTelefone = [](FrmVendaTerminal &t, const char *fone) {
        t.txtProcura7->SetFocus();
        forms::press(Qt::Key_End);
        for (int i = int(t.txtProcura7->Text().size()); i > 0; --i)
            forms::press(Qt::Key_Backspace);
        forms::type(fone);
        forms::press(Qt::Key_Return);
        forms::processPosted();
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda(entrega);
        vende(t, "790", "2");
        const QString chave = t.txtIdComanda->Text();
        if (c.antes == ClienteAntes)
            buscaPeloTelefone(t, "3333");
        if (c.antes == TaxaDigitada)
            digita(t.txtTaxaEntrega, "5,00");
        if (c.antes == PagaEFechada) {
            f9();
            pagaComF8(t, "20,00");
            carregaNaTela(t, chave);
        }
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        const int n = int(mensagens().size());
        buscaPeloTelefone(t, "4444");
        // Back at the screen from another window: nothing more is taken or told.
        t.raiseActivate();
        forms::processPosted();
        const QStringList ditas = mensagens().mid(n);
        EXPECT_EQ(ditas, QStringList{QString(c.dito).arg(t.txtComandaDia->Caption())})
            << ditas.join('\n').toStdString();
        EXPECT_EQ(valor("Select Coalesce(VALORFRETE, 0) || ' ' || Coalesce(IdCliente, 0) || ' ' || Total From Comanda "
                        "Where idComanda = " +
                        chave),
                  c.gravado);
        EXPECT_EQ(dinheiro::moeda(dinheiro::valor(t.txtTaxaEntrega->Text())),
                  QString(c.gravado).section(' ', 0, 0).replace('.', ','));
        novaTela();
    }
}

// The fee of an order not created yet is the creation's to check, whatever
// brought it to the box: one the creation finds outside its range (put in
// the box, the box not left, by the first sale or the card) is refused in
// the fee box's words, no order is created and no line sold, and the box
// shows 0,00 again. Typed and left, the box refuses it first, and the sale
// after it creates the order without a fee. In its range it goes with the
// new order.
TEST_F(EscritasDaTela, AFeeOutsideItsRangeCreatesNoOrderWithTheFirstLineNorTheCard)
{
    const QString taxa = "Taxa de Entrega inválida: a Taxa de Entrega deve ser de 0,00 até R$ 9.999.999,99. Nada foi "
                         "gravado. A taxa continua R$ 0,00.";
    enum Como { Venda, Cartao, Digitada };
    const struct {
        Como como;
        const char *texto;
        QString recusa;     // empty: none said
        const char *pedido; // the fee and the total stored; empty: no order
    } casos[] = {
        {Venda, "-5,00", taxa, ""},
        {Venda, "-0,01", taxa, ""},
        {Venda, "-", taxa, ""},
        {Venda, "10.000.000,00", taxa, ""},
        {Cartao, "-5,00", taxa, ""},
        {Cartao, "-", taxa, ""},
        {Cartao, "10.000.000,00", taxa, ""},
        {Digitada, "-5,00", taxa, "0.00 20.00"},
        {Venda, "5,00", "", "5.00 25.00"},
        {Cartao, "5,00", "", "5.00 5.00"},
        {Venda, "9.999.999,99", "", "9999999.99 10000019.99"},
    };
    const char *nomes[] = {"sale ", "card ", "typed and left "};
    for (const auto &c : casos) {
        SCOPED_TRACE(nomes[c.como] + std::string(c.texto));
        FrmVendaTerminal &t = abreVenda(entrega);
        const int n = int(mensagens().size());
        const int antes = pedidos();
        const QString linhas = valor("Select Count(*) From ComandaMovimentoDia");
        if (c.como == Digitada) {
            digita(t.txtTaxaEntrega, c.texto);
        } else {
            t.txtProcura4->SetFocus();
            forms::processPosted();
            t.txtTaxaEntrega->setText(c.texto);
        }
        if (c.como == Cartao) {
            t.PedidoAutoManu = "M";
            t.txtComandaFicha->setCaption("45");
            t.CriaComanda();
        } else {
            vende(t, "790", "2");
        }
        const QStringList ditas = mensagens().mid(n);
        EXPECT_EQ(ditas, c.recusa.isEmpty() ? QStringList() : QStringList{c.recusa}) << ditas.join('\n').toStdString();
        if (!*c.pedido) {
            EXPECT_EQ(pedidos(), antes);
            EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), linhas);
            EXPECT_EQ(t.txtIdComanda->Text(), "");
            EXPECT_EQ(t.txtTaxaEntrega->Text(), "0,00");
            // The line stays in the fields for the cashier to confirm again.
            if (c.como == Venda)
                EXPECT_EQ(t.txtCodigo4->Text(), "2");
            novaTela();
            continue;
        }
        ASSERT_EQ(pedidos(), antes + 1);
        EXPECT_EQ(valor("Select Coalesce(VALORFRETE, 0) || ' ' || Total From Comanda Where idComanda = " +
                        t.txtIdComanda->Text()),
                  c.pedido);
        novaTela();
    }
}

// A customer picked by telephone before the order's first line brings his
// registry fee of 5,00. A fee typed over it that the box refuses (typed and
// left, or still in the box when the first sale creates the order) is
// refused in the fee box's words, which say what the fee stays; the box
// shows that fee again, and the sale creates the order with it. A fee the
// cashier typed and the box took is the one it goes back to.
TEST_F(EscritasDaTela, ARefusedFeeGoesBackToTheFeeTheNewOrderTakes)
{
    parametro(1, "S"); // restaurant mode: the delivery frame
    const QString faixa = "Taxa de Entrega inválida: a Taxa de Entrega deve ser de 0,00 até R$ 9.999.999,99. Nada foi "
                          "gravado. A taxa continua R$ %1.";
    const struct {
        const char *nome;
        const char *tomada; // typed and taken over the customer's first; empty: none
        const char *texto;
        bool deixada;     // the box left; else the sale acts with it still there
        const char *fica; // the fee the box shows again, and the order takes
    } casos[] = {
        {"below zero, left", "", "-5", true, "5,00"},
        {"a minus, left", "", "-", true, "5,00"},
        {"letters, not left", "", "abc", false, "5,00"},
        {"past the most, left", "", "10000000,00", true, "5,00"},
        {"below zero, not left", "", "-5,00", false, "5,00"},
        {"past the most, not left", "", "10000000", false, "5,00"},
        {"below zero over a fee typed", "7,00", "-5", true, "7,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda(entrega);
        t.txtProcura7->SetFocus();
        forms::type("3333");
        forms::press(Qt::Key_Return);
        forms::processPosted();
        ASSERT_EQ(dinheiro::moeda(dinheiro::valor(t.txtTaxaEntrega->Text())), "5,00");
        if (*c.tomada)
            digita(t.txtTaxaEntrega, c.tomada);
        const int n = int(mensagens().size());
        const int antes = pedidos();
        if (c.deixada) {
            digita(t.txtTaxaEntrega, c.texto);
        } else {
            t.txtTaxaEntrega->setText(c.texto);
            vende(t, "790", "2");
            EXPECT_EQ(pedidos(), antes);
        }
        EXPECT_EQ(mensagens().mid(n), QStringList{faixa.arg(c.fica)});
        EXPECT_EQ(t.txtTaxaEntrega->Text(), c.fica);
        vende(t, "790", "2");
        ASSERT_EQ(pedidos(), antes + 1);
        const QString fee = QString(c.fica).replace(',', '.');
        EXPECT_EQ(valor("Select VALORFRETE || ' ' || Total || ' ' || IdCliente From Comanda Where idComanda = " +
                        t.txtIdComanda->Text()),
                  fee + " " + QString::number(20 + fee.toDouble(), 'f', 2) + " 8");
        novaTela();
    }
}

// "Enviar Caixa" on a paid, closed order opened from the orders list, and on
// a cancelled one: refused in words before "Confirma Venda" is asked, and by
// the send itself (the order as stored, held); the status stays.
TEST_F(EscritasDaTela, EnviarCaixaOnAClosedOrCancelledOrderIsRefused)
{
    const struct {
        const char *nome;
        bool paga;      // paid and closed; else cancelled
        bool peloBotao; // the button; else the send itself
        const char *status;
        const char *dito;
    } casos[] = {
        {"paid, the button", true, true, "F N",
         "A Comanda %1 já está paga e fechada: não é enviada ao caixa. Nada foi gravado."},
        {"paid, the send", true, false, "F N",
         "A Comanda %1 já está paga e fechada: não é enviada ao caixa. Nada foi gravado."},
        {"cancelled, the button", false, true, "P S",
         "A Comanda %1 está cancelada: não é enviada ao caixa. Nada foi gravado."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda(entrega);
        vende(t, "790", "2");
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption();
        if (c.paga) {
            f9();
            pagaComF8(t, "20,00");
        } else {
            cancela(t);
        }
        ASSERT_EQ(valor("Select Status || ' ' || Cancelado From Comanda Where idComanda = " + chave), c.status);
        // Opened again by its key, as the orders list opens it.
        FrmVendaTerminal &u = t;
        carregaNaTela(u, chave);
        ASSERT_EQ(u.txtIdComanda->Text(), chave);
        u.TipoVenda = "T";
        u.CmdEnviarCaixa->setControlVisible(true);
        u.CmdEnviarCaixa->setControlEnabled(true);
        const int n = int(mensagens().size());
        if (c.peloBotao)
            forms::click(u.CmdEnviarCaixa);
        else
            EXPECT_FALSE(u.EnviaComandaCaixa());
        const QStringList ditas = mensagens().mid(n);
        EXPECT_EQ(ditas, QStringList{QString(c.dito).arg(numero)}) << ditas.join('\n').toStdString();
        EXPECT_EQ(valor("Select Status || ' ' || Cancelado From Comanda Where idComanda = " + chave), c.status);
        EXPECT_EQ(u.txtIdComanda->Text(), chave);
        novaTela();
    }
}
