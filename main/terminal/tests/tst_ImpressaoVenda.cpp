// The printing workflow of the close, the kitchen command, the forecast of
// payment forms and the footer's further commands.
#include "main/finance/FrmContasPagRec.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QScopedValueRollback>
#include <QTemporaryDir>

namespace {

class Impressao : public pagamento::Tela {
protected:
    // A paid close of 30,00 in cash.
    void fecha(FrmVendaTerminal &t)
    {
        t.CmdReceber_Click();
        t.txtcxMoedaRec[0]->setText("30,00");
        t.cmdImprimir_Click();
    }
    static QStringList copias()
    {
        return QDir(platform::vb::App::resolve("reci\\BK")).entryList(QDir::Files);
    }
};

} // namespace

TEST_F(Impressao, CopiesAndExtraPrints)
{
    executa("Update CliDono Set ImprimeRecibo = 'S', ImprimeVale = 'N'");
    gViasImpressao = 2;
    FrmVendaTerminal &t = vendaDe(3);
    fecha(t);
    EXPECT_EQ(chamadas, QStringList({"recibo N/N  1 DINHEIRO=30", "recibo S/S  1 DINHEIRO=30", "imprime N",
                                     "imprime N", "imprime N", "gaveta", "gaveta"}));
    EXPECT_FALSE(QFile::exists(recibo()));
    // The daily number in six digits, the day and month, the hour and minute.
    const QString dia = valor("Select Coalesce(ComandaDia, 0) From Comanda");
    EXPECT_EQ(copias(), QStringList({QString("%1-0503-1407.txt").arg(dia.toInt(), 6, 10, QChar('0'))}))
        << copias().join(",").toStdString();
}

TEST_F(Impressao, NoCopyCountWritesOnceAndPrintsOnce)
{
    executa("Update CliDono Set ImprimeRecibo = 'S'");
    gViasImpressao = 0;
    FrmVendaTerminal &t = vendaDe(3);
    fecha(t);
    EXPECT_EQ(chamadas, QStringList({"recibo S/  1 DINHEIRO=30", "imprime N", "gaveta", "gaveta"}));
}

// A count of copies below none (set by no qel.ini the program takes) prints
// the receipt once all the same, and says why it is one.
TEST_F(Impressao, ANegativeCopyCountPrintsOnceAndSaysSo)
{
    executa("Update CliDono Set ImprimeRecibo = 'S'");
    gViasImpressao = -5;
    FrmVendaTerminal &t = vendaDe(3);
    boxes.answer(forms::vbOK, "As vias de impressão do qel.ini (parViaImpressao) são -5, o que não serve: o recibo "
                              "sai em uma via. Corrija o valor no OSTRELVIN (de 1 a 10).");
    fecha(t);
    EXPECT_EQ(chamadas, QStringList({"recibo S/  1 DINHEIRO=30", "imprime N", "gaveta", "gaveta"}));
    EXPECT_EQ(copias().size(), 1);
    EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join('\n').toStdString();
}

TEST_F(Impressao, VouchersWithoutReceiptsArePrintedInTheExtraPrints)
{
    executa("Update CliDono Set ImprimeRecibo = 'N', ImprimeVale = 'S'");
    FrmVendaTerminal &t = vendaDe(3);
    fecha(t);
    EXPECT_EQ(chamadas, QStringList({"vale", "imprime S", "gaveta", "gaveta"}));
    EXPECT_EQ(copias().size(), 1);
}

TEST_F(Impressao, QuestionsWhenFullPrintingIsOn)
{
    executa("Update CliDono Set ImprimeRecibo = 'S'");
    cliDono2("HabilitaImprCompleta", "S");
    FrmVendaTerminal &t = vendaDe(3);
    boxes.answer(forms::vbNo, "Impressão finalizada ?")
        .answer(forms::vbYes, "Imprimir Novamente ?")
        .answer(forms::vbYes, "Impressão finalizada ?");
    fecha(t);
    EXPECT_EQ(chamadas, QStringList({"recibo S/N  1 DINHEIRO=30", "imprime N", "imprime N", "gaveta", "gaveta"}));
    EXPECT_EQ(copias().size(), 1);
    // The printer's "ErroN" on the reprint ends the workflow: no drawer from it, no backup.
    chamadas.clear();
    impressoes = 0;
    falhaNaImpressao = 2;
    novaTela();
    FrmVendaTerminal &u = vendaDe(3);
    boxes.answer(forms::vbNo, "Impressão finalizada ?").answer(forms::vbYes, "Imprimir Novamente ?");
    fecha(u);
    EXPECT_EQ(chamadas, QStringList({"recibo S/N  1 DINHEIRO=30", "imprime N", "imprime N", "gaveta"}));
    EXPECT_EQ(valor("Select Count(*) From Comanda Where Status = 'F'"), "2");
}

TEST_F(Impressao, NotPrintingKeepsTheFile)
{
    executa("Update CliDono Set ImprimeRecibo = 'S'");
    FrmVendaTerminal &t = vendaDe(3);
    t.chkPapel->setValue(1);
    fecha(t);
    EXPECT_EQ(chamadas, QStringList({"recibo S/N  1 DINHEIRO=30", "gaveta"}));
    EXPECT_TRUE(QFile::exists(recibo()));
    EXPECT_TRUE(copias().isEmpty());
}

TEST_F(Impressao, FullSheetAndGoodsDelivery)
{
    executa("Update CliDono Set ImprimeRecibo = 'S'");
    parametro(29, "S");
    parametro(30, "S");
    FrmVendaTerminal &t = vendaDe(3);
    fecha(t);
    EXPECT_EQ(chamadas.mid(0, 2), QStringList({"completo S", "imprime N"}));
    novaTela();
    chamadas.clear();
    executa("Update Or Insert Into ParametroCaixa (idCaixa, Ativo) Values (1, 'S') Matching (idCaixa)");
    FrmVendaTerminal &u = vendaDe(3);
    u.CmdReceber_Click();
    // The panel closes the sale at once with the amount to pay; it ticks "Não Imprimir" first,
    // so the receipt is written and not printed.
    EXPECT_EQ(chamadas, QStringList({"entrega ComandaMovimentoDia", "gaveta"}));
    EXPECT_EQ(valor("Select Count(*) From Comanda Where Status = 'F'"), "2");
    EXPECT_FALSE(u.pnlFechar->Visible());
}

// The kitchen command tells what became of the ticket: sent only when it was
// printed; a missing printer and a failed print have said why in their own
// box, and nothing is told as sent after them.
TEST_F(Impressao, KitchenCommandTellsWhatBecameOfTheTicket)
{
    const QString nada = QStringLiteral("Nada foi enviado para a cozinha: a Comanda não tem item de cozinha a imprimir.");
    const struct {
        const char *nome;
        Tarvo::ViaCozinha resultado;
        bool naoImprimir; // "Não Imprimir" ticked
        QStringList caixas; // the boxes after the ticket's own
        QStringList chamadas;
    } casos[] = {
        {"printed", Tarvo::ViaCozinha::Impressa, false, {"Enviado para Cozinha"}, {"cozinha S 7"}},
        {"nothing to print", Tarvo::ViaCozinha::NadaAImprimir, false, {nada}, {"cozinha S 7"}},
        {"no kitchen printer", Tarvo::ViaCozinha::SemImpressora, false, {}, {"cozinha S 7"}},
        {"the print failed", Tarvo::ViaCozinha::Falhou, false, {}, {"cozinha S 7"}},
        {"not printing", Tarvo::ViaCozinha::Impressa, true,
         {"Nada foi enviado para a cozinha: \"Não Imprimir\" está marcado."}, {}},
    };
    gImprimeViaCozinha = "S";
    FrmVendaTerminal &t = vendaDe(3);
    t.lblMesa->setCaption("7");
    t.chkReimpressao->setValue(1);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        chamadas.clear();
        viaCozinha = c.resultado;
        t.chkPapel->setValue(c.naoImprimir ? 1 : 0);
        const int antes = int(mensagens().size());
        t.cmdEnviarCozinha_Click();
        EXPECT_EQ(chamadas, c.chamadas);
        EXPECT_EQ(mensagens().mid(antes), c.caixas);
    }
    // The kitchen printing off: nothing printed, and the box says where it is turned on.
    t.chkPapel->setValue(0);
    gImprimeViaCozinha = "N";
    chamadas.clear();
    const int antes = int(mensagens().size());
    t.cmdEnviarCozinha_Click();
    EXPECT_EQ(chamadas, QStringList());
    EXPECT_EQ(mensagens().mid(antes), QStringList{FrmVendaTerminal::ViaCozinhaDesligada()});
}

// F5 with the kitchen printing on and no kitchen printer configured, through
// the ticket's own routine: its box says what is missing, and nothing is
// told as sent nor marked printed.
TEST_F(Impressao, F5WithoutAKitchenPrinterIsNotToldAsSent)
{
    impressao_venda::rotinas().pedidoCopa = Tarvo::ImprimePedidoCopa;
    gImprimeViaCozinha = "S";
    const QScopedValueRollback<QString> semImpressora(gImpressoraCopa, QString());
    executa("Update ProdutoEstoque Set ImpressoraCaminho = 'S'");
    FrmVendaTerminal &t = vendaDe(3);
    t.txtProcura4->SetFocus();
    const int antes = int(mensagens().size());
    forms::press(Qt::Key_F5);
    forms::processPosted();
    EXPECT_EQ(mensagens().mid(antes), QStringList{"Falta configurar a Impressora no OSTRELVIN"});
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where ImprimiuCopa = 'S'"), "0");
}

TEST_F(Impressao, F5WithoutTheKitchenTicketSaysWhyNothingWasSent)
{
    gImprimeViaCozinha = "N";
    FrmVendaTerminal &t = vendaDe(3);
    EXPECT_FALSE(t.cmdEnviarCozinha->Visible());
    const QString linhas = valor("Select Count(*) From ComandaMovimentoDia");
    // A dish typed and not yet entered stays in its box.
    t.txtProcura4->SetFocus();
    t.txtProcura4->setText("789");
    boxes.answer(forms::vbOK, FrmVendaTerminal::ViaCozinhaDesligada());
    forms::press(Qt::Key_F5);
    EXPECT_EQ(chamadas, QStringList());
    EXPECT_EQ(boxes.texts().filter("Nada foi enviado para a cozinha").size(), 1) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(t.txtProcura4->Text(), "789");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), linhas);
}

TEST_F(Impressao, ForecastIsStoredPrintedAndLoadedAgain)
{
    executa("Update CliDono Set ImprimeRecibo = 'S'");
    FrmVendaTerminal &t = vendaDe(5);
    const QString chave = t.txtIdComanda->Text();
    t.CmdReceber_Click();
    linha(t, 0, kDinheiro, "30,00");
    linha(t, 1, kCartao, "20,00");
    t.txtcxMoedaRec[4]->setText("1,00");
    t.cmdPrevisao_Click();
    EXPECT_EQ(valor("Select FormaPrev1 || ' ' || FormaPrev1Valor || ' ' || FormaPrev2 || ' ' || FormaPrev2Valor || ' "
                    "' || Coalesce(FormaPrev3, -1) || ' ' || Coalesce(FormaPrev4Valor, -1) From Comanda Where "
                    "idComanda = " + chave),
              "903 30.00 901 20.00 -1 -1.00");
    // Printed once in forecast mode: no reprint, drawer or backup.
    EXPECT_EQ(chamadas, QStringList({"recibo S/N S 2 DINHEIRO=30 CARTAO=20", "imprime N"}));
    EXPECT_TRUE(QFile::exists(recibo()));
    EXPECT_TRUE(t.pnlFechar->Visible());
    t.cmdVoltar_Click();
    t.CmdReceber_Click();
    EXPECT_EQ(t.cboFormaPagto[0]->Text(), "DINHEIRO");
    EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), "30,000");
    EXPECT_EQ(t.cboFormaPagto[1]->Text(), "CARTAO");
    EXPECT_EQ(t.txtcxMoedaRec[1]->Text(), "20,000");
    // A type without an amount stores nothing; the second press overwrites the first.
    linha(t, 1, kCartao, "");
    t.cmdPrevisao_Click();
    EXPECT_EQ(valor("Select Coalesce(FormaPrev2, -1) || ' ' || Coalesce(FormaPrev2Valor, -1) From Comanda Where "
                    "idComanda = " + chave),
              "-1 -1.00");
    // A stored type made inactive is not found: the line keeps what the opening put there.
    executa("Update Comanda Set FormaPrev1 = 902 Where idComanda = " + chave);
    executa("Update TipoPagamento Set Ativo = 'N' Where TipoPagamento = 902");
    novaTela();
    FrmVendaTerminal &u = abreVenda();
    u.setTipo("EI");
    u.setKeys(0);
    u.setKey(0, chave);
    u.CarregaDados();
    u.CmdReceber_Click();
    EXPECT_EQ(u.cboFormaPagto[0]->Text(), "DINHEIRO");
}

TEST_F(Impressao, SendingToTheCashier)
{
    FrmVendaTerminal &t = vendaDe(3);
    const QString chave = t.txtIdComanda->Text();
    boxes.answer(forms::vbNo, "Confirma Venda");
    t.CmdEnviarCaixa_Click();
    EXPECT_EQ(valor("Select Status From Comanda"), "P");
    boxes.answer(forms::vbYes, "Confirma Venda");
    t.CmdEnviarCaixa_Click();
    EXPECT_EQ(valor("Select Status From Comanda"), "C");
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    // Other modes do nothing.
    novaTela();
    FrmVendaTerminal &u = vendaDe(3);
    u.TipoVenda = "C";
    u.CmdEnviarCaixa_Click();
    EXPECT_EQ(valor("Select Count(*) From Comanda Where Status = 'C'"), "1");
}

TEST_F(Impressao, ReceivableAccountOfTheOrder)
{
    FrmVendaTerminal &t = vendaDe(3);
    const QString chave = t.txtIdComanda->Text();
    t.CmdReceber_Click();
    // The account screen's lookups are not built here: each search says so.
    boxes.acknowledgeOkBoxes();
    boxes.answer(forms::vbYes, "Confirme Lançamentos - DINHEIRO");
    t.cmdCheque_Click();
    auto &conta = forms::Default<FrmContasPagRec>();
    EXPECT_EQ(conta.Tipo(), "N");
    EXPECT_EQ(conta.PagarReceber, "R");
    EXPECT_EQ(QString::number(conta.CodComanda), chave);
    conta.Unload();
    executa("Insert Into Conta (CodConta, idComanda) Values (55, " + chave + ")");
    t.cmdCheque_Click();
    EXPECT_EQ(conta.Tipo(), "E");
    EXPECT_EQ(conta.Key(0), "55");
    conta.Unload();
}

TEST_F(Impressao, LeavingTheScreen)
{
    executa("Update CliDono Set AvisoSair = 'S'");
    FrmVendaTerminal &t = vendaDe(1);
    boxes.answer(forms::vbNo, "Fechar Tela de Vendas");
    t.cmdSair_Click();
    EXPECT_TRUE(t.isLoaded());
    boxes.answer(forms::vbYes, "Fechar Tela de Vendas");
    t.cmdSair_Click();
    EXPECT_FALSE(t.isLoaded());
    executa("Update CliDono Set AvisoSair = 'N'");
    forms::destroyDefaultInstances();
    FrmVendaTerminal &u = vendaDe(1);
    u.cmdSair_Click();
    EXPECT_FALSE(u.isLoaded());
}

TEST_F(Impressao, DetailButtonInServiceMode)
{
    parametro(15, "S");
    parametro(14, "S");
    FrmVendaTerminal &t = abreVenda();
    t.cmdGosto_Click();
    EXPECT_FALSE(t.fraDetalhe->Visible());
    t.txtProcura4->setText("789");
    t.cmdBusca4_Click();
    t.cmdGosto_Click();
    EXPECT_TRUE(t.fraDetalhe->Visible());
    EXPECT_EQ(t.fraDetalhe->Caption(), "Detalhe Serviço");
    EXPECT_FALSE(t.cboPreparo->Visible());
    EXPECT_EQ(t.cmdGosto->Caption(), "&Fechar Serviço");
    t.cmdGosto_Click();
    EXPECT_EQ(t.cmdGosto->Caption(), "&Abrir Serviço");
}

namespace {

// The set-up a new shop starts with: the company as the first start records
// it, a qel.ini without printing lines, the system's own receipt writers and
// printer, and no map unless a test writes one.
class ImpressaoPadrao : public pagamento::Tela {
protected:
    void SetUp() override
    {
        Tela::SetUp();
        impressao_venda::restaura();
        boxes.acknowledgeOkBoxes(false);
        gImprimeNada = gSemImpressora = gImprBematech28 = gImprWindows = "N";
        gPortaImpressora = "LPT1";
        gLinhasAposImprim = 8;
        gViasImpressao = 1;
        gTempoImprLinha = 0;
        gMargemEsqImpr = 0;
        for (QString *vazio : {&gModeloImpressora, &gModeloCortaPapel, &gModoAbrirGaveta, &gModeloImpBema})
            vazio->clear();
    }
    void TearDown() override
    {
        platform::vb::ComputerMap::reload();
        Tela::TearDown();
    }
    // A sale of 3 PO DE CAFE (30,00) paid with 50,00 in cash.
    FrmVendaTerminal &vendeEPaga()
    {
        FrmVendaTerminal &t = vendaDe(3);
        t.CmdReceber_Click();
        t.txtcxMoedaRec[0]->setText("50,00");
        t.cmdImprimir_Click();
        return t;
    }
    static QStringList copias() { return QDir(platform::vb::App::resolve("reci\\BK")).entryList(QDir::Files); }
    static QString copia()
    {
        const QStringList nomes = copias();
        return nomes.size() == 1 ? platform::vb::readLines(platform::vb::App::resolve("reci\\BK\\" + nomes[0])).join('\n')
                                 : QString("(%1 cópias)").arg(nomes.size());
    }
    QTemporaryDir destino;
};

} // namespace

TEST_F(ImpressaoPadrao, TheReceiptIsWrittenPrintedNowhereAndKeptWithoutAQuestion)
{
    vendeEPaga();
    EXPECT_EQ(valor("Select Status From Comanda"), "F");
    EXPECT_EQ(mensagens(), QStringList());
    // Printed, the receipt file went to the saved receipts.
    EXPECT_FALSE(QFile::exists(recibo()));
    const QString texto = copia();
    EXPECT_TRUE(texto.contains("Nao Fiscal - PEDIDO N.: ")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("DINHEIRO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("20,00")) << texto.toStdString(); // the change
}

TEST_F(ImpressaoPadrao, ThePrinterTheMapNamesGetsTheReceipt)
{
    platform::vb::ComputerMap::set("devices", "LPT1", destino.filePath("lp0"));
    vendeEPaga();
    EXPECT_EQ(mensagens(), QStringList());
    QFile impressora(destino.filePath("lp0"));
    ASSERT_TRUE(impressora.open(QIODevice::ReadOnly));
    const QString impresso = platform::vb::fromCp1252(impressora.readAll());
    // The print and the extra copy of the one copy configured, each line as the port mode writes it.
    QString esperado;
    for (const QString &linha : copia().split('\n'))
        esperado += linha + " \r\n";
    EXPECT_EQ(impresso, esperado + esperado);
}

TEST_F(ImpressaoPadrao, AMissingPrinterIsToldWhatToDoAndTheSaleGoesOnWhenAskedTo)
{
    platform::vb::ComputerMap::set("devices", "LPT1", destino.filePath("desligada/lp0"));
    const QString pergunta = "    O Recibo não pode ser Impresso     \r\n      Impressora fora da rede - 75\r\n\r\n"
                             "A impressora do recibo (LPT1 = " + destino.filePath("desligada/lp0") +
                             ") não respondeu.\r\nVerifique se ela está ligada e conectada, ou corrija a linha "
                             "LPT1 da seção [devices] de " + platform::vb::ComputerMap::file() + ".";
    boxes.answer(forms::vbYes, pergunta).answer(forms::vbYes, pergunta);
    vendeEPaga();
    // One question for the print and one for its extra copy, none for their
    // lines; Yes goes on as printed.
    EXPECT_EQ(mensagens(), QStringList({pergunta, pergunta}));
    EXPECT_EQ(valor("Select Status From Comanda"), "F");
    EXPECT_TRUE(copia().contains("Nao Fiscal - PEDIDO N.: "));
}
