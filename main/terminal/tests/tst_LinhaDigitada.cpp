// A product typed and not confirmed when the order is sent, charged or
// printed (the kitchen ticket, the forecast), in each mode of the sales screen
// and by each key or button that does it; and a product typed on an order
// another register closed or cancelled meanwhile.
// Driven by the sales screen's own keys and clicks.
#include "common/LmMisc.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

#include <memory>

namespace {

const QString kNaoGravada =
    "Há um produto digitado e não gravado: confirme-o (Enter) ou limpe-o (Alt+O) antes de ";

class LinhaDigitada : public pagamento::Tela {
protected:
    void TearDown() override
    {
        gUsaImpressoraFiscal = "N";
        pagamento::Tela::TearDown();
    }
    // A product and its quantity typed as the cashier does, not confirmed.
    static void digita(const QString &barra, const QString &quantidade)
    {
        forms::type(barra);
        forms::press(Qt::Key_Return);
        forms::processPosted();
        forms::type(quantidade);
    }
    // The cashier picks a stored line in the grid and types another quantity
    // over its own, not confirmed.
    static void mudaQuantidade(FrmVendaTerminal &t, int linha, const QString &quantidade)
    {
        t.SelecionaLinhaVenda(4, linha);
        ASSERT_EQ(t.EstadoItem, "A");
        t.txtQuantidade->SetFocus();
        t.txtQuantidade->setSelStart(0);
        t.txtQuantidade->setSelLength(int(t.txtQuantidade->Text().size()));
        forms::type(quantidade);
    }
    // Enter from the quantity box, and a price typed over the price box's.
    static void digitaPreco(FrmVendaTerminal &t, const QString &preco)
    {
        forms::press(Qt::Key_Return);
        forms::processPosted();
        ASSERT_EQ(foco(), "lblValorVenda");
        t.lblValorVenda->setSelStart(0);
        t.lblValorVenda->setSelLength(int(t.lblValorVenda->Text().size()));
        forms::type(preco);
    }
    static QString foco()
    {
        forms::Control *c = forms::Screen::ActiveControl();
        return c ? c->Name() : QString();
    }
    // Status, total, paid and the sum of the stored lines of the order.
    static QString pedido(const QString &chave)
    {
        return valor("Select Status || ' ' || Total || ' ' || Coalesce(TotalPago, 0) || ' ' || (Select "
                     "Coalesce(Sum(SubTotal), 0) From ComandaMovimentoDia M Where M.idComanda = C.idComanda And "
                     "Normal = 'N' And (Extorno = 'N' Or Extorno Is Null)) From Comanda C Where idComanda = " +
                     chave);
    }
    static int linhas(const QString &chave)
    {
        return valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave).toInt();
    }
    int conta(const QString &texto) const
    {
        int n = 0;
        for (const QString &m : mensagens())
            n += m.startsWith(texto) ? 1 : 0;
        return n;
    }
    static bool camposVazios(FrmVendaTerminal &t)
    {
        return t.txtProcura4->Text().isEmpty() && t.txtCodigo4->Text().isEmpty() && t.txtQuantidade->Text().isEmpty();
    }
    // Another register opens the order from its list and closes or cancels it
    // through its own screen (pergunta, when given, answered Yes).
    void outroCaixa(FrmVendaTerminal &t, const std::function<void(FrmVendaTerminal &)> &faz, const char *pergunta)
    {
        const QString chave = t.txtIdComanda->Text();
        {
            FrmVendaTerminal outra;
            abreNaOutraTela(outra, chave);
            ASSERT_EQ(outra.txtIdComanda->Text(), chave);
            if (pergunta)
                boxes.answer(forms::vbYes, pergunta);
            faz(outra);
            outra.Unload();
        }
        forms::activate(&t);
    }
    static void fecha(FrmVendaTerminal &outra)
    {
        outra.CmdReceber_Click();
        outra.txtcxMoedaRec[0]->setText(outra.lblcxTotalRec->Caption());
        outra.cmdImprimir_Click();
    }
    static QString primeiraLinhaDaGrade(FrmVendaTerminal &t)
    {
        t.GridVenda->setRow(1);
        t.GridVenda->setCol(3);
        return t.GridVenda->Text();
    }
};

// What the key or click does with the order once the typed line is stored.
enum class Depois {
    Painel,   // the payment panel opens and charges it
    Envia,    // the order goes to the cashier ("Confirma Venda")
    Cozinha,  // the kitchen ticket is printed
    Previsao, // the forecast of payment forms is printed, the panel open
};

// How a sale is sent, charged or printed, and what follows it.
struct Caso {
    const char *nome;
    std::function<void(FrmVendaTerminal &)> modo;   // before the screen opens
    std::function<void(FrmVendaTerminal &)> acao;   // the key or click
    Depois depois;
    const char *status = "C";                       // of the order sent
    const char *preco = nullptr;                    // typed in the price box, where the shop types prices
    bool painel = false;                            // the line typed with the payment panel open
};

const auto f9 = [](FrmVendaTerminal &) { forms::press(Qt::Key_F9); };
const auto f5 = [](FrmVendaTerminal &) { forms::press(Qt::Key_F5); };
const auto receber = [](FrmVendaTerminal &t) { forms::click(t.CmdReceber); };
const auto enviar = [](FrmVendaTerminal &t) { forms::click(t.CmdEnviarCaixa); };
const auto modoP = [](FrmVendaTerminal &t) { t.TipoVenda = "P"; };
const auto fiscal = [](FrmVendaTerminal &) { gUsaImpressoraFiscal = "S"; };
const auto cozinha = [](FrmVendaTerminal &) { gImprimeViaCozinha = "S"; };
const auto previsao = [](FrmVendaTerminal &) { gConexao.Execute("Update CliDono2 Set ImprimePrevisao = 'S'"); };

const Caso kCasos[] = {
    {"counter F9", {}, f9, Depois::Painel},
    {"counter Receber", {}, receber, Depois::Painel},
    {"counter F9 in the price box",
     [](FrmVendaTerminal &) {
         gConexao.Execute("Update Parametros Set Ativo = 'S' "
                          "Where idCodigo = 22");
     },
     f9, Depois::Painel, "C", "12,00"},
    {"mode P F9", modoP, f9, Depois::Envia},
    {"mode P Enviar", modoP, enviar, Depois::Envia},
    {"mode T with a fiscal printer F9", fiscal, f9, Depois::Envia},
    {"mode T with a fiscal printer Enviar", fiscal, enviar, Depois::Envia},
    {"mode C F9", [](FrmVendaTerminal &t) { t.TipoVenda = "C"; }, f9, Depois::Painel},
    {"mode C Receber", [](FrmVendaTerminal &t) { t.TipoVenda = "C"; }, receber, Depois::Painel},
    {"mode D F9", [](FrmVendaTerminal &t) { t.TipoVenda = "D"; }, f9, Depois::Painel},
    {"mode S F9", [](FrmVendaTerminal &t) { t.TipoVenda = "S"; }, f9, Depois::Painel},
    {"mode P printing at the terminal F9",
     [](FrmVendaTerminal &t) {
         t.TipoVenda = "P";
         gConexao.Execute("Update CliDono Set ImprimeTerminal = 'S'");
     },
     f9, Depois::Envia, "P"},
    {"goods delivery F9",
     [](FrmVendaTerminal &) {
         gConexao.Execute("Update Or Insert Into ParametroCaixa (idCaixa, Ativo) Values (1, 'S') Matching (idCaixa)");
     },
     f9, Depois::Envia},
    {"kitchen F5", cozinha, f5, Depois::Cozinha},
    {"kitchen Enviar Cozinha", cozinha, [](FrmVendaTerminal &t) { forms::click(t.cmdEnviarCozinha); }, Depois::Cozinha},
    {"forecast F5 in the panel", previsao, f5, Depois::Previsao, "C", nullptr, true},
    {"forecast F5 in the panel, in the price box",
     [](FrmVendaTerminal &t) {
         previsao(t);
         gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo = 22");
     },
     f5, Depois::Previsao, "C", "12,00", true},
};

// Each case from the same settings.
void semAjustes()
{
    gUsaImpressoraFiscal = "N";
    gImprimeViaCozinha = "N";
    gConexao.Execute("Update CliDono Set ImprimeTerminal = 'N'");
    gConexao.Execute("Delete From ParametroCaixa");
    gConexao.Execute("Update CliDono2 Set ImprimePrevisao = 'N'");
    gConexao.Execute("Update Parametros Set Ativo = 'N' Where idCodigo = 22");
}

// What the action asks before it goes on.
void pergunta(forms::ScriptedBoxes &boxes, const Caso &c)
{
    if (c.depois == Depois::Envia)
        boxes.answer(forms::vbYes, "Confirma Venda");
}

} // namespace

TEST_F(LinhaDigitada, ALineTypedIsStoredBeforeTheOrderIsSentChargedOrPrinted)
{
    executa("Update CliDono Set EnviaCaixa = 'S'");
    cliDono2("ImprimePrevisao", "N");
    // The kitchen ticket tells how many lines the order had stored when it was printed.
    impressao_venda::rotinas().pedidoCopa = [&](double chave, const QString &, const QString &, const QString &,
                                                const QString &) {
        chamadas << "cozinha " + QString::number(linhas(QString::number(qint64(chave))));
        return Tarvo::ViaCozinha::Impressa;
    };
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nome);
        // The first line typed creates the order; a third joins two stored ones.
        for (const bool primeira : {true, false}) {
            // The panel opens on an order only.
            if (primeira && c.painel)
                continue;
            SCOPED_TRACE(primeira ? "first line" : "third line");
            semAjustes();
            chamadas.clear();
            FrmVendaTerminal &t = abreVenda(c.modo);
            if (!primeira) {
                for (const char *barra : {"789", "790"}) {
                    vende(t, barra, "1");
                    if (c.preco)
                        t.lblValorVenda_LostFocus(); // the price as it comes
                }
                ASSERT_EQ(t.lblTotal->Caption(), "12,50");
            }
            const QString antes = t.txtIdComanda->Text();
            if (c.painel) {
                forms::press(Qt::Key_F9);
                forms::processPosted();
                ASSERT_TRUE(t.pnlFechar->Visible());
                EXPECT_EQ(t.lblcxValorCobrado->Text(), "12,50");
            }
            t.txtProcura4->SetFocus();
            digita("790", "1");
            ASSERT_EQ(foco(), "txtQuantidade");
            if (c.preco)
                ASSERT_NO_FATAL_FAILURE(digitaPreco(t, c.preco));
            pergunta(boxes, c);
            c.acao(t);
            forms::processPosted();
            const QString chave = valor("Select Max(idComanda) From Comanda");
            if (!primeira) {
                EXPECT_EQ(chave, antes);
            }
            const double preco = c.preco ? 12.0 : 10.0;
            const QString total = QString::number((primeira ? 0.0 : 12.5) + preco, 'f', 2);
            const QString mostrado = QString(total).replace('.', ',');
            EXPECT_EQ(linhas(chave), primeira ? 1 : 3);
            EXPECT_EQ(valor("Select '' || ValorUnitario From ComandaMovimentoDia Where idComanda = " + chave +
                            " Order By IdItemComanda Desc Rows 1"),
                      QString::number(preco, 'f', 2));
            switch (c.depois) {
            case Depois::Envia:
                // Sent with the line, the screen ready for the next sale.
                EXPECT_EQ(pedido(chave), c.status + (" " + total) + " 0.00 " + total);
                EXPECT_EQ(t.txtIdComanda->Text(), "");
                EXPECT_EQ(primeiraLinhaDaGrade(t), "");
                EXPECT_TRUE(camposVazios(t));
                EXPECT_FALSE(t.pnlFechar->Visible());
                break;
            case Depois::Cozinha:
                // Printed with the line stored; the order stays on the screen.
                EXPECT_EQ(chamadas, QStringList{"cozinha " + QString::number(primeira ? 1 : 3)});
                EXPECT_EQ(boxes.boxes().back().text, "Enviado para Cozinha");
                EXPECT_EQ(pedido(chave), "P " + total + " 0.00 " + total);
                EXPECT_EQ(t.txtIdComanda->Text(), chave);
                EXPECT_TRUE(camposVazios(t));
                EXPECT_FALSE(t.pnlFechar->Visible());
                break;
            case Depois::Previsao:
                // The panel opened again on the new total, which the forecast
                // stores and prints; it then charges it.
                ASSERT_TRUE(t.pnlFechar->Visible());
                EXPECT_EQ(t.lblcxValorCobrado->Text(), mostrado);
                EXPECT_EQ(chamadas,
                          QStringList({"recibo S/N S 1 DINHEIRO=" + QString::number(total.toDouble()), "imprime N"}));
                EXPECT_EQ(valor("Select FormaPrev1 || ' ' || FormaPrev1Valor From Comanda Where idComanda = " + chave),
                          "903 " + total);
                pagaComF8(t);
                EXPECT_EQ(pedido(chave), "F " + total + " " + total + " " + total);
                break;
            case Depois::Painel:
                // The panel charges the line; paid, the order holds it.
                ASSERT_TRUE(t.pnlFechar->Visible());
                EXPECT_EQ(t.lblcxValorCobrado->Text(), mostrado);
                pagaComF8(t);
                EXPECT_EQ(pedido(chave), "F " + total + " " + total + " " + total);
                break;
            }
            EXPECT_EQ(conta(kNaoGravada), 0);
            executa("Delete From CaixaPagDet");
            novaTela();
        }
    }
}

TEST_F(LinhaDigitada, ALineThatCannotBeStoredKeepsTheOrderUnsentAndUnprinted)
{
    executa("Update CliDono Set EnviaCaixa = 'S'");
    cliDono2("ImprimePrevisao", "N");
    const struct {
        Depois depois;
        const char *acao; // the end of the message
    } refusados[] = {{Depois::Envia, "enviar"},
                     {Depois::Cozinha, "enviar para a cozinha"},
                     {Depois::Previsao, "imprimir a previsão"}};
    for (const Caso &c : kCasos) {
        const auto r = std::find_if(std::begin(refusados), std::end(refusados),
                                    [&](const auto &r) { return r.depois == c.depois; });
        if (r == std::end(refusados) || c.preco)
            continue;   // the panel's refusal is the counter's own test
        SCOPED_TRACE(c.nome);
        semAjustes();
        chamadas.clear();
        FrmVendaTerminal &t = abreVenda(c.modo);
        vende(t, "789", "1");
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        const QString status = valor("Select Status From Comanda Where idComanda = " + chave);
        if (c.painel) {
            forms::press(Qt::Key_F9);
            forms::processPosted();
            ASSERT_TRUE(t.pnlFechar->Visible());
        }
        executa("Create Exception ExFalha 'falha'");
        executa("Create Trigger TrFalha For ComandaMovimentoDia Before Insert Position 9 As Begin Exception ExFalha; "
                "End");
        t.txtProcura4->SetFocus();
        digita("790", "1");
        const int antes = conta(kNaoGravada + r->acao);
        c.acao(t);
        forms::processPosted();
        EXPECT_EQ(conta(kNaoGravada + r->acao), antes + 1);
        // Nothing asked, sent or printed: the order and the typed line stay on the screen.
        EXPECT_EQ(pedido(chave), status + " 12.50 0.00 12.50");
        EXPECT_EQ(chamadas, QStringList());
        EXPECT_EQ(valor("Select Coalesce(FormaPrev1, 0) From Comanda Where idComanda = " + chave), "0");
        EXPECT_EQ(t.txtIdComanda->Text(), chave);
        EXPECT_EQ(t.txtCodigo4->Text(), "2");
        EXPECT_EQ(foco(), "txtQuantidade");
        executa("Drop Trigger TrFalha");
        executa("Drop Exception ExFalha");
        // Confirmed, the line goes with the order.
        pergunta(boxes, c);
        c.acao(t);
        forms::processPosted();
        if (c.depois == Depois::Envia) {
            EXPECT_EQ(pedido(chave), c.status + QString(" 22.50 0.00 22.50"));
        } else {
            EXPECT_EQ(pedido(chave), "P 22.50 0.00 22.50");
            EXPECT_EQ(chamadas.size(), c.depois == Depois::Cozinha ? 1 : 2);
        }
        novaTela();
    }
}

TEST_F(LinhaDigitada, F8WithALineTypedInThePanelChargesTheNewTotal)
{
    // The panel open at 12,50; then, before F8, a new line typed (PO DE CAFE
    // 2), or a change typed to a stored line and not confirmed (the second
    // line, PO DE CAFE, picked in the grid and its quantity typed 3): stored
    // first, and the panel opened again on the new total, nothing closed.
    const struct {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> digita;
        int linhas;
    } casos[] = {
        {"a new line",
         [](FrmVendaTerminal &t) {
             t.txtProcura4->SetFocus();
             digita("790", "2");
         },
         3},
        {"a change to a stored line", [](FrmVendaTerminal &t) { mudaQuantidade(t, 2, "3"); }, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda();
        vende(t, "789", "1");
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        forms::press(Qt::Key_F9);
        forms::processPosted();
        ASSERT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(t.lblcxValorCobrado->Text(), "12,50");
        linha(t, 0, kDinheiro, "12,50");
        c.digita(t);
        forms::press(Qt::Key_F8);
        forms::processPosted();
        // Stored, and the panel opened again on the new total: nothing closed yet.
        EXPECT_EQ(linhas(chave), c.linhas);
        EXPECT_EQ(pedido(chave), "P 32.50 0.00 32.50");
        ASSERT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(t.lblcxValorCobrado->Text(), "32,50");
        EXPECT_TRUE(camposVazios(t));
        EXPECT_EQ(t.EstadoItem, "N");
        pagaComF8(t);
        EXPECT_EQ(pedido(chave), "F 32.50 32.50 32.50");
        EXPECT_EQ(valor("Select '' || Sum(ValorPagto) From CaixaPagDet Where idCaixa In (Select idCaixa From Caixa "
                        "Where idBaixa In (Select idBaixa From BaixaReceber Where idComanda = " +
                        chave + "))"),
                  "32.50");
        EXPECT_EQ(conta(kNaoGravada), 0);
        novaTela();
    }
}

TEST_F(LinhaDigitada, ALineTypedOnAnOrderClosedOrCancelledElsewhereIsKeptForANewOrder)
{
    const struct {
        const char *nome;
        // What the other register does to the order, through its own screen.
        std::function<void(FrmVendaTerminal &)> outroCaixa;
        const char *pergunta;   // answered Yes
        const char *como;
        const char *guardado;   // the order as the other register left it
        const char *cancelado;
    } casos[] = {
        {"closed", fecha, nullptr, "fechada", "F 12.50 12.50 12.50", "N"},
        {"cancelled",
         [](FrmVendaTerminal &outra) { outra.cmdCancelar_Click(); }, "Tem certeza que deseja cancelar esta Venda",
         "cancelada", "P 12.50 0.00 0.00", "S"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_F9}) {
            SCOPED_TRACE(tecla == Qt::Key_F9 ? "F9" : "Enter");
            FrmVendaTerminal &t = abreVenda();
            vende(t, "789", "1");
            vende(t, "790", "1");
            const QString chave = t.txtIdComanda->Text();
            const QString numero = t.txtComandaDia->Caption();
            ASSERT_FALSE(numero.isEmpty());
            outroCaixa(t, c.outroCaixa, c.pergunta);
            const QString guardado = pedido(chave);
            EXPECT_EQ(guardado, QString(c.guardado));
            EXPECT_EQ(valor("Select Cancelado From Comanda Where idComanda = " + chave), QString(c.cancelado));
            const int mensagensAntes = int(mensagens().size());
            t.txtProcura4->SetFocus();
            digita("790", "2");
            forms::press(tecla);
            forms::processPosted();
            // Told which order and why; nothing written to it.
            const QStringList ditas = mensagens().mid(mensagensAntes);
            ASSERT_FALSE(ditas.isEmpty());
            EXPECT_EQ(ditas.first(), "O item não foi gravado: a Comanda " + numero + " foi " + c.como +
                                         " em outro terminal e não recebe novos itens. O item continua na tela para "
                                         "uma nova Comanda: confirme-o (Enter) ou limpe-o (Alt+O).");
            EXPECT_EQ(pedido(chave), guardado);
            EXPECT_EQ(linhas(chave), 2);
            EXPECT_FALSE(t.pnlFechar->Visible());
            // A new sale on the screen, the item typed in it.
            EXPECT_EQ(t.txtIdComanda->Text(), "");
            EXPECT_EQ(primeiraLinhaDaGrade(t), "");
            EXPECT_EQ(t.txtCodigo4->Text(), "2");
            EXPECT_EQ(t.lblValorVenda->Text(), "10,00");
            EXPECT_EQ(LmMisc::RetornaValor(t.txtQuantidade->Text()), 2.0);
            EXPECT_EQ(foco(), "txtQuantidade");
            // Confirmed, it is sold in a new order, which is charged and paid.
            forms::press(Qt::Key_Return);
            forms::processPosted();
            const QString nova = t.txtIdComanda->Text();
            ASSERT_FALSE(nova.isEmpty());
            EXPECT_NE(nova, chave);
            EXPECT_EQ(pedido(chave), guardado);
            forms::press(Qt::Key_F9);
            forms::processPosted();
            ASSERT_TRUE(t.pnlFechar->Visible());
            EXPECT_EQ(t.lblcxValorCobrado->Text(), "20,00");
            pagaComF8(t);
            EXPECT_EQ(pedido(nova), "F 20.00 20.00 20.00");
            EXPECT_EQ(linhas(nova), 1);
            executa("Delete From CaixaPagDet");
            novaTela();
        }
    }
}

TEST_F(LinhaDigitada, InCardNumberingTheKeptItemGoesToTheNextCard)
{
    cartoes({"5"});
    FrmVendaTerminal &t = abreVenda([](FrmVendaTerminal &t) { t.PedidoAutoManu = "M"; });
    vende(t, "789", "1");
    const QString chave = t.txtIdComanda->Text();
    ASSERT_EQ(valor("Select ComandaFicha From Comanda Where idComanda = " + chave), "5");
    outroCaixa(t, fecha, nullptr);
    const QString guardado = pedido(chave);
    cartoes({"6"});
    t.txtProcura4->SetFocus();
    digita("790", "1");
    forms::press(Qt::Key_Return);
    forms::processPosted();
    EXPECT_TRUE(mensagens().last().startsWith("O item não foi gravado: a Comanda ")) << mensagens().last().toStdString();
    // The next card asked, the item typed in its sale.
    EXPECT_EQ(t.txtComandaFicha->Caption(), "6");
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    EXPECT_EQ(t.txtCodigo4->Text(), "2");
    EXPECT_EQ(foco(), "txtQuantidade");
    forms::press(Qt::Key_Return);
    forms::processPosted();
    const QString nova = t.txtIdComanda->Text();
    ASSERT_FALSE(nova.isEmpty());
    EXPECT_EQ(valor("Select ComandaFicha From Comanda Where idComanda = " + nova), "6");
    EXPECT_EQ(pedido(nova), "P 10.00 0.00 10.00");
    EXPECT_EQ(pedido(chave), guardado);
    EXPECT_EQ(linhas(chave), 1);
}

// In card numbering an order sent to the cashier leaves the screen without a
// card: the next line typed asks for one and stays in the boxes, the focus in
// its quantity. The cashier leaving the quantity box for the code box sells
// it as typed, on the card's new order; the sale typed next stores its own
// quantity, typed over the box's.
TEST_F(LinhaDigitada, InCardNumberingALineTypedBeforeTheCardIsSoldAsTyped)
{
    executa("Update CliDono Set EnviaCaixa = 'S'");
    cartoes({"5"});
    FrmVendaTerminal &t = abreVenda([](FrmVendaTerminal &t) { t.PedidoAutoManu = "M"; });
    vende(t, "789", "1");
    ASSERT_FALSE(t.txtIdComanda->Text().isEmpty());
    boxes.answer(forms::vbYes, "Confirma Venda");
    forms::click(t.CmdEnviarCaixa);
    forms::processPosted();
    ASSERT_EQ(t.txtIdComanda->Text(), "");
    ASSERT_EQ(t.txtComandaFicha->Caption().trimmed(), "");
    const int pedidos = valor("Select Count(*) From Comanda").toInt();

    cartoes({"6"});
    t.txtProcura4->SetFocus();
    digita("790", "3");
    forms::press(Qt::Key_Return);
    forms::processPosted();
    EXPECT_EQ(conta("Digitação da comanda obrigatória"), 1);
    EXPECT_EQ(t.txtComandaFicha->Caption(), "6");
    EXPECT_EQ(valor("Select Count(*) From Comanda").toInt(), pedidos);
    EXPECT_EQ(t.txtCodigo4->Text(), "2");
    EXPECT_EQ(t.txtQuantidade->Text(), "3");
    EXPECT_EQ(foco(), "txtQuantidade");

    // The cashier goes to the code box and types the next sale over it.
    forms::click(t.txtProcura4->widget());
    forms::processPosted();
    const QString chave = t.txtIdComanda->Text();
    ASSERT_FALSE(chave.isEmpty());
    EXPECT_EQ(valor("Select ComandaFicha From Comanda Where idComanda = " + chave), "6");
    ASSERT_EQ(foco(), "txtProcura4");
    digita("790", "2");
    forms::press(Qt::Key_Return);
    forms::processPosted();
    QStringList quantidades;
    for (data::Recordset rs(gConexao, "Select Quantidade From ComandaMovimentoDia Where idComanda = " + chave +
                                          " Order By idItemComanda");
         !rs.EOF_(); rs.MoveNext())
        quantidades << QString::number(rs.value(0).toDouble());
    EXPECT_EQ(quantidades, QStringList({"3", "2"}));
    EXPECT_EQ(pedido(chave), "P 50.00 0.00 50.00");
    EXPECT_EQ(conta("Digitação da comanda obrigatória"), 1);
}

TEST_F(LinhaDigitada, AChangeToALineOfAnOrderClosedOrCancelledElsewhereIsRefused)
{
    const struct {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> outroCaixa;
        const char *pergunta;
        const char *como;
    } casos[] = {
        {"closed", fecha, nullptr, "fechada"},
        {"cancelled", [](FrmVendaTerminal &outra) { outra.cmdCancelar_Click(); },
         "Tem certeza que deseja cancelar esta Venda", "cancelada"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda();
        vende(t, "789", "1");
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption();
        outroCaixa(t, c.outroCaixa, c.pergunta);
        const QString guardado = pedido(chave);
        const QString estoque = valor("Select List(EstoqueAtual) From ProdutoEstoque Where IdItemProduto In (1, 2)");
        // The cashier picks the second line and types another quantity.
        t.SelecionaLinhaVenda(4, 2);
        ASSERT_EQ(t.EstadoItem, "A");
        t.txtQuantidade->SetFocus();
        t.txtQuantidade->setText("3");
        const int mensagensAntes = int(mensagens().size());
        forms::press(Qt::Key_Return);
        forms::processPosted();
        const QStringList ditas = mensagens().mid(mensagensAntes);
        ASSERT_FALSE(ditas.isEmpty());
        EXPECT_EQ(ditas.first(), "O item não foi gravado: a Comanda " + numero + " foi " + c.como +
                                     " em outro terminal e não recebe novos itens.");
        EXPECT_EQ(pedido(chave), guardado);
        EXPECT_EQ(valor("Select Quantidade From ComandaMovimentoDia Where idComanda = " + chave +
                        " And IdItemProduto = 2"),
                  QString("1"));
        EXPECT_EQ(valor("Select List(EstoqueAtual) From ProdutoEstoque Where IdItemProduto In (1, 2)"), estoque);
        novaTela();
    }
}

// A change typed to a stored line (the line picked in the grid, its quantity
// or its price typed, not confirmed) when F9 opens the panel: the change is
// stored first, and the panel charges the order with it.
TEST_F(LinhaDigitada, AChangeTypedToALineIsStoredBeforeF9)
{
    const struct {
        const char *nome;
        const char *digitaPreco; // the shop's setting: prices typed at each line
        const char *preco;       // typed in the price box, which holds the focus at F9
        const char *linha;       // the line stored: quantity and price
        const char *cobrado;
    } casos[] = {
        {"in the quantity box", "N", nullptr, "3.000 10.00", "32,50"},
        {"in the price box", "S", "12,00", "3.000 12.00", "38,50"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        parametro(22, c.digitaPreco);
        FrmVendaTerminal &t = abreVenda();
        for (const char *barra : {"789", "790"}) {
            vende(t, barra, "1");
            if (c.preco)
                t.lblValorVenda_LostFocus(); // the price as it comes
        }
        ASSERT_EQ(t.lblTotal->Caption(), "12,50");
        const QString chave = t.txtIdComanda->Text();
        // The cashier picks the second line (PO DE CAFE) and types another quantity.
        mudaQuantidade(t, 2, "3");
        if (c.preco)
            ASSERT_NO_FATAL_FAILURE(digitaPreco(t, c.preco));
        forms::press(Qt::Key_F9);
        forms::processPosted();
        EXPECT_EQ(valor("Select Quantidade || ' ' || ValorUnitario From ComandaMovimentoDia Where idComanda = " +
                        chave + " And IdItemProduto = 2"),
                  QString(c.linha));
        ASSERT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(t.lblcxValorCobrado->Text(), c.cobrado);
        EXPECT_EQ(t.EstadoItem, "N");
        pagaComF8(t);
        const QString total = QString(c.cobrado).replace(',', '.');
        EXPECT_EQ(pedido(chave), "F " + total + " " + total + " " + total);
        EXPECT_EQ(linhas(chave), 2);
        EXPECT_EQ(conta(kNaoGravada), 0);
        executa("Delete From CaixaPagDet");
        novaTela();
    }
}
