// The configuration window: its load, activation, keyboard and closing, the
// option lists it fills itself, and the handlers through which one choice
// changes other controls.
#include "config/frmConfiguraINI.h"

#include "common/LmMisc.h"
#include "config/MDL.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

// Starts false, so handlers act normally until Form_Load raises it.
bool CarregandoTela = false;
// Empty until the file is read. Form_Load compares it with exactly "S", so an empty or other value
// counts as a local database and shows txtbanco.
QString gHosted;

using namespace platform;

namespace {

// One row of a pair of lists. The texts are UTF-8 literals and go into the lists exactly as
// written, so the blanks inside a line such as "ServidorAtivo    :S" are part of it.
struct LinhaDaLista {
    const char *linha;
    const char *descricao;
};

// The general option list: the line (narrow list lst) and its description (lst2).
const LinhaDaLista kListaGeral[] = {
    {"Caixa:Retaguarda", "No caixa Retarguarda não faz venda"},
    {"Banco:fire", "Banco de dados Firebird"},
    {"Banco:SQL", "Banco de dados SQL Server "},
    {"AvisarContasPagar:S", "Avisar quando tem conta para pagar quando entra no sistema - QEL"},
    {"ProviderZstyle:S", "Usar a conexão com o Banco de Dados: Provider ZStyle - Padrão é não selecionar"},
    {"ServidorAtivo    :S", "QEL.INI Se o Servidor cair faz conexão local"},
    {"ParDiretoValorSai:S", "Na Tela Sangria levar o cursor direto para o Valor"},
    {"ParF2PorOperaraca:S", "Manter a tecla F2 selecionada após fazer uma venda com quantidade diferente de 1"},
    {"ParGravaCopiaRecibo:S",
     "Retaguarda Grava cópia do recibo na pasta C:\\QEL\\Reci - Versão não fiscal ou orçamentos"},
};

// The checkout option list (Lst6 / Lst5).
const LinhaDaLista kListaCheckout[] = {
    {"ParDesligaPC:S", "Desliga o Computador quando sai do Sistema Chechout ou Saida desligamento automático após a "
                       "Redução Z "},
    {"SistemaOperacional:WIN98",
     "Sistema Operacional Win 98 usado para desligar o computador quando sai do sistema QELChecout"},
    {"SistemaOperacional:XP",
     "Sistema Operacional Win XP usado para desligar o computador quando sai do sistema QELChecout"},
    {"desabilitaBarra:S", "Desabilitar a Barra de Rolagem na Tela do Checkout Terminal"},
    {"desabilitamini:S", "Desabilitar o botão de minimizar e fechar na tela de Entrada do Sistema"},
    {"ResolucaoMonitor:800", "Resolução do Monitor 800 x 600 - Baixar versão no Site"},
    {"BloqueiAbertuPDV:S", "Permite Abrir Apenas Um PDV por Máquina"},
};

// The line-skip list (lst4 / lst3).
const LinhaDaLista kListaPulaLinha[] = {
    {"PulaLinhaImpressa=S", "Pula uma linha entre uma venda e outra na Impressão"},
};

// The position here is the row number in cboModeloBalanca. "Nenhuma" must stay first, because
// PreencheListas selects row 0 as the starting choice, and a model inserted in the middle shifts
// the rows after it.
const char *const kModelosBalanca[] = {"Nenhuma",     "Toledo Prix III", "Toledo 9094",
                                       "Toledo 8217", "DigiPeso DP-15",  "Filizola-BPS15",
                                       "DIRETO",      "DIRETO ELGIN",    "DARUMA"};

// N is deduced from the table, so a row added to a table needs no count changed anywhere.
template <std::size_t N>
void preencheLista(forms::ListBox *linhas, forms::ListBox *descricoes, const LinhaDaLista (&itens)[N])
{
    // Both lists are emptied first, so filling them again gives the same rows instead of doubling
    // them.
    linhas->Clear();
    descricoes->Clear();
    // Each line and its description go in together, so that a row has the
    // same index in both lists.
    for (const LinhaDaLista &item : itens) {
        linhas->AddItem(QString::fromUtf8(item.linha));
        descricoes->AddItem(QString::fromUtf8(item.descricao));
    }
}

// The two lists of a pair show the same row.
void acompanha(forms::ListBox *origem, forms::ListBox *destino)
{
    // ListIndex is -1 when no row is selected, and the other list then keeps its row. Row 0 is a
    // real row, which is why the test is not against zero. The copied index is valid because
    // preencheLista gives both lists the same number of rows.
    if (origem->ListIndex() != -1)
        destino->setListIndex(origem->ListIndex());
}

// Compared as exact text with cnpjContri in txtCaminhoBackup_LostFocus, so the same number typed
// with dots, slash or dash does not match.
const QString kCnpjTesteSat = QStringLiteral("61099008000141");

} // namespace

frmConfiguraINI::frmConfiguraINI(QWidget *parent) : Form(parent) {}

void frmConfiguraINI::CentralizaFormulario(forms::Form *form)
{
    LmMisc::CentraForm(form);
}

qint16 frmConfiguraINI::InString(const QString &inicio, const QString &texto1, const QString &texto2)
{
    return LmMisc::InString(inicio, texto1, texto2);
}

// Attaches the controls to their handlers. The controls must already exist, since each one is used
// through its pointer or array here. For control arrays the lambda captures i by value, so each
// control passes its own index to the shared handler.
void frmConfiguraINI::ligaEventos()
{
    cmdSair->onClick(this, &frmConfiguraINI::cmdSair_Click);
    cmdGerar->onClick(this, &frmConfiguraINI::cmdGerar_Click);
    // Walking from LBound to UBound takes in buttons added to the array later, but expects every
    // index between the two to have a control.
    for (int i = optModImpressora.LBound(); i <= optModImpressora.UBound(); ++i)
        optModImpressora[i]->onClick([this, i] { optModImpressora_Click(i); });
    for (int i = chkServicoHP.LBound(); i <= chkServicoHP.UBound(); ++i)
        chkServicoHP[i]->onClick([this, i] { chkServicoHP_Click(i); });
    for (int i = optAbrirGaveta.LBound(); i <= optAbrirGaveta.UBound(); ++i)
        optAbrirGaveta[i]->onClick([this, i] { optAbrirGaveta_Click(i); });
    for (int i : {0, 1})
        optOpcao[i]->onClick([this, i] { optOpcao_Click(i); });
    // Just these two boxes of the array have a rule to apply when the user leaves them.
    for (int i : {2, 3})
        txtCaminhoBackup[i]->onLostFocus([this, i] { txtCaminhoBackup_LostFocus(i); });
    lst->onClick(this, &frmConfiguraINI::lst_Click);
    lst2->onClick(this, &frmConfiguraINI::lst2_Click);
    // Ticking a row must move the partner list as a click does. The row number the event brings is
    // dropped, because lst2_Click reads ListIndex itself.
    lst2->onItemCheck([this](int) { lst2_Click(); });
    lst3->onClick(this, &frmConfiguraINI::lst3_Click);
    lst3->onItemCheck([this](int) { lst3_Click(); });
    lst4->onClick(this, &frmConfiguraINI::lst4_Click);
    Command1->onClick(this, &frmConfiguraINI::Command1_Click);

    // All four options share a handler that ignores its index and looks at option 3 instead.
    for (int i = 0; i <= 3; ++i)
        optCodBalanca[i]->onClick([this, i] { optCodBalanca_Click(i); });
    optLeitorBalancaDireto->onClick(this, &frmConfiguraINI::optLeitorBalancaDireto_Click);
    optLeitorBalancaCalcula->onClick(this, &frmConfiguraINI::optLeitorBalancaCalcula_Click);
    optLeitorBalancaTodos->onClick(this, &frmConfiguraINI::optLeitorBalancaTodos_Click);
    txtEtqBalaCodigo->onChange(this, &frmConfiguraINI::txtEtqBalaCodigo_Change);
    txtEtqBalaValor->onChange(this, &frmConfiguraINI::txtEtqBalaValor_Change);
    txtEtqBalaValor->onKeyPress(this, &frmConfiguraINI::txtEtqBalaValor_KeyPress);
    txtPesoPosicao->onKeyPress(this, &frmConfiguraINI::txtPesoPosicao_KeyPress);

    for (int i : {0, 1})
        btnAbrir[i]->onClick([this, i] { btnAbrir_Click(i); });
    btnFechar->onClick(this, &frmConfiguraINI::btnFechar_Click);
    btnPeso->onClick(this, &frmConfiguraINI::btnPeso_Click);
    cmdPosInicial->onClick(this, &frmConfiguraINI::cmdPosInicial_Click);
    cmdAbrePorta->onClick(this, &frmConfiguraINI::cmdAbrePorta_Click);
    cmdFechaPorta->onClick(this, &frmConfiguraINI::cmdFechaPorta_Click);
    cmdTestar->onClick(this, &frmConfiguraINI::cmdTestar_Click);
    cmdNet->onClick(this, &frmConfiguraINI::cmdNet_Click);
    btnAbrirPastaRede->onClick(this, &frmConfiguraINI::btnAbrirPastaRede_Click);
    cmdBuscaImpressora->onClick(this, &frmConfiguraINI::cmdBuscaImpressora_Click);
    for (int i : {0, 1})
        cmdProcesso[i]->onClick([this, i] { cmdProcesso_Click(i); });
    cmdFotoentrada->onClick(this, &frmConfiguraINI::cmdFotoentrada_Click);
    cmdTelaVendas->onClick(this, &frmConfiguraINI::cmdTelaVendas_Click);
    cmdFotoCaixa->onClick(this, &frmConfiguraINI::cmdFotoCaixa_Click);
    cmdFotoRAZAZI->onClick(this, &frmConfiguraINI::cmdFotoRAZAZI_Click);
    cmdLogoCli->onClick(this, &frmConfiguraINI::cmdLogoCli_Click);
    cmdFonteRecibo->onClick(this, &frmConfiguraINI::cmdFonteRecibo_Click);
    for (int i = 0; i <= 7; ++i)
        cmdImprimir[i]->onClick([this, i] { cmdImprimir_Click(i); });
    cmdConsultarSAT->onClick(this, &frmConfiguraINI::cmdConsultarSAT_Click);
    cmdConsultarStatusOp->onClick(this, &frmConfiguraINI::cmdConsultarStatusOp_Click);
    cmdIncluirDLLSAT->onClick(this, &frmConfiguraINI::cmdIncluirDLLSAT_Click);
    chkSATRede->onClick(this, &frmConfiguraINI::chkSATRede_Click);
    cmdsat5->onClick(this, &frmConfiguraINI::cmdsat5_Click);
    cnpjContri->onLostFocus(this, &frmConfiguraINI::cnpjContri_LostFocus);
    WebBrowser1.onDocumentComplete([this](const QString &url) { WebBrowser1_DocumentComplete(url); });
    WebBrowser1.onNavigateError(
        [this](const QString &url, const QString &motivo) { WebBrowser1_NavigateError(url, motivo); });
}

// ---- the lists the window fills itself ---------------------------------

void frmConfiguraINI::PreencheListas()
{
    // The narrow list is passed first and the description list second; swapped arguments would put
    // the configuration lines where the descriptions belong.
    preencheLista(lst, lst2, kListaGeral);
    preencheLista(Lst6, Lst5, kListaCheckout);
    cboModeloBalanca->Clear();
    for (const char *modelo : kModelosBalanca)
        cboModeloBalanca->AddItem(QString::fromUtf8(modelo));
    // Comes after the loop because row 0 does not exist until the models are added.
    cboModeloBalanca->setListIndex(0);
}

void frmConfiguraINI::PreencheListaPulaLinha()
{
    // Lines go to lst4 and descriptions to lst3, so here the higher-numbered list is the one with
    // the configuration lines.
    preencheLista(lst4, lst3, kListaPulaLinha);
}

void frmConfiguraINI::PreencheTempoEspera()
{
    // The blank row comes first so that the row number equals the waiting time: row 0 is empty,
    // row 5 reads "5" and row 20 reads "20". The combo is not cleared here, so a second call on
    // the same window would add the rows again.
    cboTempoEspera[2]->AddItem(QString());
    for (int serie = 1; serie <= 20; ++serie)
        cboTempoEspera[2]->AddItem(QString::number(serie));
}

// ---- load, activation, keyboard, closing -------------------------------

void frmConfiguraINI::Form_Load()
{
    // Both flags go down before the file is read. Ticks that the load restores on chkServicoHP 16
    // and 17 would otherwise run the steps meant for a user's click, such as emptying txtPastaRobo
    // or loading the certificates.
    SatPronto = false;
    NfcePronto = false;
    // Must be up before the first control changes and stay up until box 25 is set below, or
    // loading a hosted configuration would show the user the message about online data.
    CarregandoTela = true;
    PreencheTempoEspera();
    // Comes before the checks below, which depend on the controls and on gHosted as the file left
    // them.
    LeArquivoIni(QString());
    CarregaModelosSat();
    if (txtPastaRobo->Text() == "SatTempRobo")
        chkSATRede->setValue(1);
    // Applies to a loaded choice of the Windows printer the same hiding and resetting that a click
    // on option 3 does.
    if (optModImpressora[3]->Value())
        escolheImpressoraWindows();
    // Goes up once the SAT settings are in place, while NfcePronto waits until LeConfigNfce is
    // done, so that a tick on box 17 during that read does not change the printer option or load
    // certificates.
    SatPronto = true;
    if (chkServicoHP[17]->Value() == 1)
        LeConfigNfce();
    NfcePronto = true;
    if (gHosted != "S") {
        chkServicoHP[25]->setValue(0);
        txtbanco->setControlVisible(true);
    } else {
        txtbanco->setControlVisible(false);
        txtbanco->setText(QString());
        chkServicoHP[25]->setValue(1);
    }
    CentralizaFormulario(this);
    // Removes any hint that the click handlers wrote into the label while the options were being
    // restored.
    lblInformacao->setCaption(QString());
    CarregandoTela = false;
    WebBrowser1.Navigate(QStringLiteral("about:blank"));
    PreencheAssinaturaHomologacao();
    forms::Screen::setMousePointer(forms::vbDefault);
}

void frmConfiguraINI::Form_Activate()
{
    // Runs each time the window becomes active, so the labels show the current values of the four
    // picture fields when the user returns from another window of the tool.
    lblLogoEntrada->setCaption(FotoEntrada);
    lblLogoPrincipal->setCaption(FotoEntradaPrincipal);
    lblLogoCaixa->setCaption(FotoCaixa);
    lblLogoRAZAzi->setCaption(FotoRAZAZI);
}

void frmConfiguraINI::Form_KeyDown(int &KeyCode, int)
{
    // vbKeyF1 is 112, so the sum is 113, the code of F2. The key does what the cmdGerar button
    // does, closing included.
    if (KeyCode == forms::vbKeyF1 + 1) // F2
        cmdGerar_Click();
}

void frmConfiguraINI::Form_QueryUnload(int &, int)
{
    // The firewall port is requested on each closing, whether or not a file was written. The
    // cancel argument is left untouched, so this handler does not hold the window open.
    AbrePortaBanco();
}

void frmConfiguraINI::cmdSair_Click()
{
    // Leaves without calling GeraArquivoIni, but Form_QueryUnload still runs.
    Unload();
}

void frmConfiguraINI::cmdGerar_Click()
{
    // The window closes whatever the write did: the user opens the tool
    // again to mend a field that a check refused.
    GeraArquivoIni(QString());
    Unload();
}

void frmConfiguraINI::AbrePortaBanco()
{
    // Port 3050 is the usual Firebird port. The command is started detached, so closing the window
    // does not wait for netsh.
    const os::RunResult r = os::processStarter().startDetached(
        QStringLiteral("netsh.exe -c firewall add portopening protocol=tcp port=3050 name = QEL"),
        os::WindowStyle::Minimized);
    // started reports just the launch of netsh, not whether the rule was accepted; the message
    // covers the case where the command could not be run.
    if (!r.started)
        forms::MsgBox(QStringLiteral("Para trabalhar com o QEL em Rede habilitar a porta 3050 no Firewall do Windows"));
}

void frmConfiguraINI::AbrePortaTef()
{
    // Same command for port 4096, but a failed launch is ignored and the user is told nothing.
    os::processStarter().startDetached(
        QStringLiteral("netsh.exe -c firewall add portopening protocol=tcp port=4096 name =TEF"),
        os::WindowStyle::Minimized);
}

// ---- choices that change other controls --------------------------------

void frmConfiguraINI::escolheImpressoraWindows()
{
    // The installed Windows printer needs neither the Bematech model nor the
    // printer's own port.
    if (cboModImpBema->ListCount() > 0)
        cboModImpBema->setListIndex(0);
    // The default branch of optModImpressora_Click shows this frame and the port box again when
    // another model is picked.
    fraModImpBema->setControlVisible(false);
    // Unticked before it is hidden, so no tick stays on a box the user cannot see. Showing the box
    // later does not bring the old tick back.
    chkHabPortaImp->setValue(0);
    chkHabPortaImp->setControlVisible(false);
}

void frmConfiguraINI::optModImpressora_Click(int Index)
{
    // Looks at the buttons themselves, while the rest of the handler goes by Index.
    if (optModImpressora[11]->Value() || optModImpressora[12]->Value())
        forms::MsgBox(QStringLiteral("Baixar do Site a atualização elgin tp3000 e copiar em c:\\qel     "));
    if (Index == 2)
        forms::MsgBox(QStringLiteral("Baixar do Site QEL em Atualização: A Instalação da Impressora Bematech"));
    // Options 16 to 18 affect just the availability of chkServicoHP 0 and leave the Bematech frame
    // and the port box as they were.
    switch (Index) {
    case 3:
        escolheImpressoraWindows();
        break;
    case 16:
        chkServicoHP[0]->setControlEnabled(true);
        break;
    case 17:
    case 18:
        // Unticked before it is disabled; otherwise the box could stay ticked with no way for the
        // user to clear it.
        chkServicoHP[0]->setValue(0);
        chkServicoHP[0]->setControlEnabled(false);
        break;
    default:
        fraModImpBema->setControlVisible(true);
        chkHabPortaImp->setControlVisible(true);
        break;
    }
}

void frmConfiguraINI::chkServicoHP_Click(int Index)
{
    // Value 1 is ticked. The greyed state of a check box, value 2, counts as not ticked here.
    const bool marcado = chkServicoHP[Index]->Value() == 1;
    switch (Index) {
    case 0:
        lblInformacao->setCaption(
            marcado ? QStringLiteral(
                          "Para utilizar recibo da pasta (RPT), entrar no parametos de sistema na aba geral e ") +
                          "\r" +
                          QString::fromUtf8(
                              " desmarcar a opção Impressora Recibo Simples17 e Marcar a opção Imprime Recibo em Folha "
                              "Grande (A4)...")
                    : QString());
        break;
    case 3:
        lblInformacao->setCaption(
            marcado ? QStringLiteral("Essa opção é para imprimir Recibo A4 direto sem abrir a opção do (RPT)")
                    : QString());
        break;
    case 5:
        // Unticking discards the path, while ticking leaves the text as it is.
        if (!marcado)
            txtCaminhoNetSend->setText(QString());
        lblInformacao->setCaption(QString());
        break;
    case 16:
        // Before SatPronto is up the tick comes from the load, and txtPastaRobo must survive
        // because Form_Load still compares it with "SatTempRobo".
        if (SatPronto && marcado) {
            txtPastaRobo->setText(QString());
            // The SAT prints through the installed Windows printer.
            if (optModImpressora[3]->Value())
                optModImpressora_Click(3);
            else
                optModImpressora[3]->setValue(true);
            // The emptied list is one reason escolheImpressoraWindows checks ListCount before
            // selecting row 0: a later click on option 3 finds no rows.
            cboModImpBema->Clear();
            chkHabPortaImp->setValue(0);
            cmdImprimir_Click(3);
        }
        // Not tied to SatPronto, so the component is also configured when the tick comes from the
        // load. CriaComponentesSat then runs for both states of the box, after the configuration.
        if (marcado)
            ConfiguraComponenteSat();
        CriaComponentesSat();
        lblInformacao->setCaption(QString());
        break;
    case 17:
        if (marcado && NfcePronto) {
            optModImpressora[15]->setValue(true);
            cmdImprimir_Click(2);
            // A failure to load the certificates ends as a message. The tick and the printer
            // option already chosen stay, and the window remains usable.
            try {
                CarregaCertificados();
            } catch (const std::exception &e) {
                forms::MsgBox(vb::errorDescription(e));
            }
        }
        lblInformacao->setCaption(QString());
        break;
    case 25:
        lblInformacao->setCaption(QString());
        // Form_Load sets the tick and the visibility of txtbanco itself, so the handler stops
        // before the message.
        if (CarregandoTela)
            break;
        if (!marcado) {
            txtbanco->setControlVisible(true);
        } else {
            forms::MsgBox(
                QStringLiteral("Os dados serão carregado automaticamente Online, não precisa preencher nenhum caminho"),
                forms::vbInformation);
            // Hides the box and keeps its text, so unticking brings back the location typed
            // before. Form_Load, by contrast, empties it for a hosted database.
            txtbanco->setControlVisible(false);
        }
        break;
    default:
        lblInformacao->setCaption(QString());
        break;
    }
}

void frmConfiguraINI::optAbrirGaveta_Click(int Index)
{
    // The 4000 TH has no line of its own: it is the other-model mode with its codes.
    if (Index != 13)
        return;
    // If this selection raises a click, the handler is entered again with index 7 and returns at
    // its first test. The codes are written after the selection, so they are the final content of
    // the boxes.
    optAbrirGaveta[7]->setValue(true);
    txtGav1->setText(QStringLiteral("27"));
    txtGav2->setText(QStringLiteral("118"));
}

void frmConfiguraINI::optOpcao_Click(int Index)
{
    // The whole sequence goes into txtGav1, separated by commas. The other three boxes are emptied
    // so that codes from an earlier choice are not mixed with it.
    txtGav1->setText(Index == 0 ? QStringLiteral("29,249,32,0,27,118,140") : QStringLiteral("27,112,0,100,200"));
    txtGav2->setText(QString());
    txtGav3[0]->setText(QString());
    txtGav3[1]->setText(QString());
}

void frmConfiguraINI::txtCaminhoBackup_LostFocus(int Index)
{
    // Box 3 is padded just when chkServicoHP 3 is ticked and the text is a number: "12" becomes
    // "000012", while an empty or non-numeric text stays as typed. Box 2 loses every blank, inner
    // ones included, unless cnpjContri holds the test number at that moment.
    forms::TextBox *caixa = txtCaminhoBackup[Index];
    if (Index == 3) {
        // The id token as six digits.
        if (chkServicoHP[3]->Value() == 1 && vb::IsNumeric(caixa->Text()))
            caixa->setText(vb::Format(vb::CDbl(caixa->Text()), QStringLiteral("000000")));
    } else if (Index == 2) {
        // The AC signature goes without blanks, except the test one.
        if (cnpjContri->Text() != kCnpjTesteSat)
            caixa->setText(QString(caixa->Text()).remove(' '));
    }
}

void frmConfiguraINI::lst_Click()
{
    // Each of the four list handlers copies its own row to its partner, so the pair stays together
    // whichever side the user clicks.
    acompanha(lst, lst2);
}
void frmConfiguraINI::lst2_Click()
{
    acompanha(lst2, lst);
}
void frmConfiguraINI::lst3_Click()
{
    acompanha(lst3, lst4);
}
void frmConfiguraINI::lst4_Click()
{
    acompanha(lst4, lst3);
}

void frmConfiguraINI::Command1_Click()
{
    comd->setFlags(1); // screen fonts
    comd->ShowFont();
    // Bold gives "N", italic gives "I", both give "NI", and a plain font leaves the text empty.
    QString estilo;
    if (comd->FontBold())
        estilo = QStringLiteral("N");
    if (comd->FontItalic())
        estilo += QStringLiteral("I");
    lblEstilo[1]->setCaption(estilo);
    lblTamanho2->setText(vb::CStr(comd->FontSize()));
}

// ---- the scale label ---------------------------------------------------

void frmConfiguraINI::optCodBalanca_Click(int)
{
    // Read from option 3 rather than from the clicked index, so the result is right for each of
    // the four buttons. Disabling the boxes keeps their text.
    const bool personalizada = optCodBalanca[3]->Value();
    txtEtqBalaCodigo->setControlEnabled(personalizada);
    txtEtqBalaValor->setControlEnabled(personalizada);
}

void frmConfiguraINI::optLeitorBalancaDireto_Click()
{
    // The direct mode uses neither field, so both are emptied before being locked and no old value
    // remains in them.
    txtPesoPosicao->setText(QString());
    txtPesoPosicao->setControlEnabled(false);
    txtPCCaminho[2]->setText(QString());
    txtPCCaminho[2]->setControlEnabled(false);
}

void frmConfiguraINI::optLeitorBalancaCalcula_Click()
{
    // The calculating mode opens both fields and keeps whatever they hold; after a switch from the
    // direct mode they start empty.
    txtPesoPosicao->setControlEnabled(true);
    txtPCCaminho[2]->setControlEnabled(true);
}

void frmConfiguraINI::optLeitorBalancaTodos_Click()
{
    // Halfway between the other two modes: the weight position can be edited and keeps its text,
    // while the path is emptied and locked.
    txtPesoPosicao->setControlEnabled(true);
    txtPCCaminho[2]->setText(QString());
    txtPCCaminho[2]->setControlEnabled(false);
}

void frmConfiguraINI::txtEtqBalaCodigo_Change()
{
    // Shows how the label code is put together: a fixed 2, then the code part, then the value
    // part. With "1234" and "0125" the caption is "212340125".
    lbletq->setCaption(QStringLiteral("2") + txtEtqBalaCodigo->Text() + txtEtqBalaValor->Text());
}

void frmConfiguraINI::txtEtqBalaValor_Change()
{
    // Either box changes the same caption, so both go through one method.
    txtEtqBalaCodigo_Change();
}

void frmConfiguraINI::txtEtqBalaValor_KeyPress(int &KeyAscii)
{
    // KeyAscii is a reference, so the changed key is what reaches the box: typing "12.5" gives
    // "12,5". Pasted text does not pass through key presses.
    if (KeyAscii == '.')
        KeyAscii = ',';
}

void frmConfiguraINI::txtPesoPosicao_KeyPress(int &KeyAscii)
{
    // The weight position follows the same rule of the decimal comma, so a change to that handler
    // changes this box too.
    txtEtqBalaValor_KeyPress(KeyAscii);
}
