// The configuration window's frame and the handlers through which one choice
// changes other controls, driven as a user drives them.
#include "Ambiente.h"
#include "Configuracoes.h"
#include "config/TelasOstrelvin.h"
#include "platform/build/BuildPaths.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/testing/FormClasses.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/Error.h"

using namespace platform;

namespace {
// The blanks at the end belong to the message. PrinterOptions compares boxes.texts(), which holds
// the shown text whole, with this constant, whereas boxes.answer is also content with a piece of
// the text, such as "gerado com sucesso" in the F2 test.
const QString kElgin = QString::fromUtf8("Baixar do Site a atualização elgin tp3000 e copiar em c:\\qel     ");
const QString kBematech = QString::fromUtf8("Baixar do Site QEL em Atualização: A Instalação da Impressora Bematech");
} // namespace

// Fixture for tests that open the window on a minimal qel.ini: a database location and register 1,
// written before the test body runs. A test that needs other lines writes the file again before it
// calls abre(), since the window reads the file as it opens. Buttons are pressed through clica,
// which takes the tab number listed in TheFrame.
class Janela : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        // Without a file on disk abre() would bring up the box "Arquivo não encontrado", which
        // these tests do not expect.
        gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"});
    }
    // A click on a button of a tab, with the tab brought up first. (An
    // option's label ends at its text, while its row spans the frame.)
    static void clica(frmConfiguraINI &f, int aba, QAbstractButton *botao)
    {
        f.SSTab1->setTab(aba);
        // click() does nothing on a disabled button, so a test that goes through here also depends
        // on the control being enabled.
        botao->click();
    }
};

TEST_F(Janela, TheFrame)
{
    auto janela = abre();
    EXPECT_EQ(janela->Caption(), "QEL Tessalino  - Versao 2.2.6");
    EXPECT_EQ(janela->SSTab1->Tabs(), 17);
    // The position in this array is the tab number that clica and setTab take: 6 is the drawer, 7
    // the scale label, 10 the simple receipt, 14 the SAT and 15 the NFC-e. Inserting or moving a
    // tab shifts those numbers in the other tests too.
    const char *const abas[] = {"Geral",
                                "Impressora",
                                "Balança Envia Peso - Sacolão",
                                "Leitor de código de Barra",
                                "Tela Vendas/Retaguarda/SatRede",
                                "Frente de Caixa - Checkout",
                                "Gaveta Automática",
                                "Etiqueta de Cód.Barra Balança",
                                "Corta Papel Impressora",
                                "Impressão A4 LX300 / Expedição",
                                "Impressora HP - Recibo Simples",
                                "Logotipo - Cliente",
                                "Gertec ou Fit / BORVANTE / Touch",
                                "Impressão em Bobina",
                                "SAT",
                                "Nfce",
                                "BORVANTE / RAZAZI"};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(janela->SSTab1->TabCaption(i), QString::fromUtf8(abas[i]));
    EXPECT_EQ(janela->cmdGerar->Caption(), QString::fromUtf8("&Gerar Arquivo de Configuração f2"));
    EXPECT_EQ(janela->lblInformacao->Caption(), "");
    // When abre() returns, loading has to be over: the SAT and NFC-e tests below show that the
    // same tick does more once the window is loaded.
    EXPECT_FALSE(CarregandoTela);
    EXPECT_TRUE(janela->SatPronto);
    EXPECT_TRUE(janela->NfcePronto);
    // With 21 rows and "20" in row 20, the list starts at zero. The SerieNfce line of the file
    // picks from it.
    EXPECT_EQ(janela->cboTempoEspera[2]->ListCount(), 21);
    EXPECT_EQ(janela->cboTempoEspera[2]->List(20), "20");
    EXPECT_EQ(janela->cboModeloBalanca->List(8), "DARUMA");
    // The lines of the lists stand beside their descriptions.
    EXPECT_EQ(janela->lst->List(5), "ServidorAtivo    :S");
    EXPECT_EQ(janela->lst2->List(0), "No caixa Retarguarda não faz venda");
    EXPECT_EQ(janela->Lst6->List(5), "ResolucaoMonitor:800");
    EXPECT_EQ(janela->lst4->List(0), "PulaLinhaImpressa=S");
}

TEST_F(Janela, PrinterOptionsChosenByTheFileActWhileLoading)
{
    // Replaces the file of SetUp, so the printer is chosen by the reader and not by a click. The
    // frame and the port box must be hidden all the same, and the model list keeps its first row
    // chosen.
    gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1", "ParImprWindows:S"});
    auto windows = abre();
    EXPECT_FALSE(windows->fraModImpBema->Visible());
    EXPECT_FALSE(windows->chkHabPortaImp->Visible());
    EXPECT_EQ(windows->cboModImpBema->ListIndex(), 0);

    gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1", "ParImprBematech28:S"});
    // The answer has to be queued before abre(), because the box appears while the window is still
    // loading.
    boxes.answer(forms::vbOK, kBematech);
    auto bema = abre();
    // A single text for the two windows opened so far also shows that ParImprWindows asked
    // nothing.
    EXPECT_EQ(boxes.texts(), QStringList({kBematech}));
    EXPECT_TRUE(bema->fraModImpBema->Visible());
}

TEST_F(Janela, PrinterOptions)
{
    auto janela = abre();
    auto &f = *janela;
    // The Elgin TP 3000 asks for its update, also when an NFC-e environment is clicked after it.
    boxes.answer(forms::vbOK, kElgin);
    // Setting the value from code runs the same handler as a click, hence the answer queued just
    // before.
    f.optModImpressora[11]->setValue(true);
    boxes.answer(forms::vbOK, kElgin);
    // The first 15 is the tab and the second the index of the option; they are equal by chance.
    // The message is the Elgin one again, although the option clicked is another.
    clica(f, 15, f.optModImpressora[15]);
    EXPECT_EQ(boxes.texts(), QStringList({kElgin, kElgin}));

    // Option 3 hides the Bematech frame. Option 0, chosen further down, must bring back both the
    // frame and the port box.
    f.optModImpressora[3]->setValue(true);
    EXPECT_FALSE(f.fraModImpBema->Visible());
    f.chkHabPortaImp->setValue(1);
    f.optModImpressora[3]->setValue(false);
    f.optModImpressora[0]->setValue(true);
    EXPECT_TRUE(f.fraModImpBema->Visible());
    EXPECT_TRUE(f.chkHabPortaImp->Visible());

    // The A4 format lets its highlight be ticked; the others clear it.
    EXPECT_FALSE(f.chkServicoHP[0]->Enabled());
    f.optModImpressora[16]->setValue(true);
    EXPECT_TRUE(f.chkServicoHP[0]->Enabled());
    f.chkServicoHP[0]->setValue(1);
    EXPECT_TRUE(f.lblInformacao->Caption().startsWith("Para utilizar recibo da pasta (RPT)"));
    // The message breaks its line with a bare carriage return followed by a blank, so a change to
    // "\n" would fail here.
    EXPECT_TRUE(f.lblInformacao->Caption().contains("\r desmarcar"));
    // Leaving the A4 format has three effects to check: the tick goes, the box is disabled and the
    // strip is emptied. A box disabled with its tick still on could not be unticked by the user.
    f.optModImpressora[18]->setValue(true);
    EXPECT_EQ(f.chkServicoHP[0]->Value(), 0);
    EXPECT_FALSE(f.chkServicoHP[0]->Enabled());
    EXPECT_EQ(f.lblInformacao->Caption(), "");
}

TEST_F(Janela, TheInformationStrip)
{
    auto janela = abre();
    auto &f = *janela;
    f.chkServicoHP[3]->setValue(1);
    EXPECT_EQ(f.lblInformacao->Caption(),
              QString::fromUtf8("Essa opção é para imprimir Recibo A4 direto sem abrir a opção do (RPT)"));
    // Box 12 has no text of its own to show, but ticking it must still remove the one left by box
    // 3.
    f.chkServicoHP[12]->setValue(1);
    EXPECT_EQ(f.lblInformacao->Caption(), "");
    // 1 - Value() flips the box whatever state the tick of box 12 left it in: 1 becomes 0 and 0
    // becomes 1. The setter thus meets a real change, and the strip must stay empty after it.
    f.chkServicoHP[3]->setValue(1 - f.chkServicoHP[3]->Value());
    EXPECT_EQ(f.lblInformacao->Caption(), "");

    // Network printing without its box loses its path.
    f.chkServicoHP[5]->setValue(1);
    // Typed after the tick, so that the untick has a path to clear.
    f.txtCaminhoNetSend->setText("\\\\PC\\QELLPT1");
    f.chkServicoHP[5]->setValue(0);
    EXPECT_EQ(f.txtCaminhoNetSend->Text(), "");
}

TEST_F(Janela, TheSatBoxActsOnlyOnceTheWindowIsLoaded)
{
    // Ticked by the file while loading: nothing else changes.
    criaArquivoSat();
    gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1", "PastaGravaRobo  :\\\\PC\\Robo", "ModeloSAT       :S",
                 "ModImpBema      :MP-4200TH"});
    auto lida = abre();
    EXPECT_EQ(lida->txtPastaRobo->Text(), "\\\\PC\\Robo");
    // Thirteen models still in the list show that the tick made by the file left it alone; the
    // same tick made by the user below brings the count to 0.
    EXPECT_EQ(lida->cboModImpBema->ListCount(), 13);
    EXPECT_EQ(lida->cboModImpBema->Text(), "MP-4200TH");
    EXPECT_FALSE(lida->optModImpressora[3]->Value());
    EXPECT_TRUE(boxes.texts().isEmpty());

    // Ticked by the user: the installed printer, no Bematech models, no SAT folder.
    gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1", "ParHabilitaPorta:S"});
    auto janela = abre();
    marcaComBanco(*janela, 16);
    EXPECT_TRUE(janela->optModImpressora[3]->Value());
    EXPECT_EQ(janela->cboModImpBema->ListCount(), 0);
    EXPECT_EQ(janela->txtPastaRobo->Text(), "");
    // The ParHabilitaPorta line had ticked this box during loading, so the 0 comes from the SAT
    // tick.
    EXPECT_EQ(janela->chkHabPortaImp->Value(), 0);
    EXPECT_FALSE(janela->fraModImpBema->Visible());
    // The installed printer clicked again with the models gone stays quiet.
    janela->chkServicoHP[16]->setValue(0);
    marcaComBanco(*janela, 16);
    // An empty list has no row to choose, so -1 is the one valid index. Choosing the installed
    // printer here must not ask for row 0, the row seen with ParImprWindows.
    EXPECT_EQ(janela->cboModImpBema->ListIndex(), -1);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(Janela, TheNfceBoxChoosesProductionOnceLoaded)
{
    gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1", "AtivaNfce       :S"});
    auto lida = abre();
    EXPECT_FALSE(lida->optModImpressora[15]->Value());
    // The file has already ticked the box. It is cleared first so that the next tick is a change,
    // now made with the window loaded.
    lida->chkServicoHP[17]->setValue(0);
    marcaComBanco(*lida, 17);
    EXPECT_TRUE(lida->optModImpressora[15]->Value());
}

TEST_F(Janela, TheHostedDatabaseBox)
{
    auto janela = abre();
    // The box belongs to the tick made by the user; a file with the iCloud line ticks the same
    // control without a message, as the reading tests check.
    boxes.answer(forms::vbOK, "Os dados serão carregado automaticamente Online");
    janela->chkServicoHP[25]->setValue(1);
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    EXPECT_FALSE(janela->txtbanco->Visible());
    janela->chkServicoHP[25]->setValue(0);
    EXPECT_TRUE(janela->txtbanco->Visible());
    // Still one text after the untick: going back to the local database brings the location box
    // back without asking anything.
    EXPECT_EQ(boxes.texts().size(), 1);
}

TEST_F(Janela, DrawerCodes)
{
    auto janela = abre();
    auto &f = *janela;
    clica(f, 6, f.optAbrirGaveta[13]);
    // Option 13 works as a shortcut: it passes the choice on to option 7 and fills the two code
    // boxes, so it does not stay chosen itself.
    EXPECT_TRUE(f.optAbrirGaveta[7]->Value());
    EXPECT_FALSE(f.optAbrirGaveta[13]->Value());
    EXPECT_EQ(f.txtGav1->Text(), "27");
    EXPECT_EQ(f.txtGav2->Text(), "118");

    // Filled with any value so that the clearing done by the next option can be seen.
    f.txtGav3[0]->setText("9");
    f.txtGav3[1]->setText("9");
    clica(f, 6, f.optOpcao[0]);
    EXPECT_EQ(f.txtGav1->Text(), "29,249,32,0,27,118,140");
    // Joining the three texts checks in one go that they are all empty, including the "118" that
    // option 13 had left in txtGav2.
    EXPECT_EQ(f.txtGav2->Text() + f.txtGav3[0]->Text() + f.txtGav3[1]->Text(), "");
    clica(f, 6, f.optOpcao[1]);
    // The second sequence replaces the first in txtGav1; nothing is appended.
    EXPECT_EQ(f.txtGav1->Text(), "27,112,0,100,200");
}

TEST_F(Janela, TokenAndSignatureBoxesWhenLeft)
{
    auto janela = abre();
    auto &f = *janela;
    // Plays a user who enters a text and moves on. The rule under test runs when the focus leaves
    // the box, so the text is read back only after cnpjContri has taken the focus. The tab comes
    // first because a control on a hidden page cannot receive the focus.
    auto sai = [&](forms::TextBox *caixa, const QString &texto) {
        f.SSTab1->setTab(caixa == f.txtCaminhoBackup[3] ? 15 : 14);
        caixa->SetFocus();
        caixa->setText(texto);
        f.cnpjContri->SetFocus();
        return caixa->Text();
    };
    EXPECT_EQ(sai(f.txtCaminhoBackup[3], "123"), "123");
    // Box 3 turns the padding on: before it "123" is left alone, after it zeros fill the text up
    // to six digits, giving "000123". Seven digits are not cut, and "12ab" is not a number and
    // stays as typed.
    f.chkServicoHP[3]->setValue(1);
    EXPECT_EQ(sai(f.txtCaminhoBackup[3], "123"), "000123");
    EXPECT_EQ(sai(f.txtCaminhoBackup[3], "1234567"), "1234567");
    EXPECT_EQ(sai(f.txtCaminhoBackup[3], "12ab"), "12ab");

    EXPECT_EQ(sai(f.txtCaminhoBackup[2], "AB CD EF"), "ABCDEF");
    // The exception depends on the exact text of cnpjContri. With the bare digits the blanks of
    // the signature are kept; the same number written with dots, slash and dash does not match,
    // and the blanks are removed again.
    f.cnpjContri->setText("61099008000141");
    EXPECT_EQ(sai(f.txtCaminhoBackup[2], "AB CD EF"), "AB CD EF");
    f.cnpjContri->setText("61.099.008/0001-41");
    EXPECT_EQ(sai(f.txtCaminhoBackup[2], "AB CD EF"), "ABCDEF");
}

TEST_F(Janela, OptionListsShowTheSameRow)
{
    auto janela = abre();
    auto &f = *janela;
    f.lst2->setListIndex(4);
    EXPECT_EQ(f.lst->ListIndex(), 4);
    // The link between lst and lst2 works in both directions, so a choice in either must leave the
    // two on one row.
    f.lst->setListIndex(2);
    EXPECT_EQ(f.lst2->ListIndex(), 2);
    EXPECT_FALSE(f.lst2->Selected(2)); // the row, never the tick
    f.lst3->setListIndex(0);
    EXPECT_EQ(f.lst4->ListIndex(), 0);
    // Lst5 and Lst6 are not tied like the pairs above: row 3 chosen in one leaves the other
    // without a row, -1.
    f.Lst5->setListIndex(3);
    EXPECT_EQ(f.Lst6->ListIndex(), -1);
}

TEST_F(Janela, TheScaleLabel)
{
    auto janela = abre();
    auto &f = *janela;
    EXPECT_FALSE(f.txtEtqBalaCodigo->Enabled());
    clica(f, 7, f.optCodBalanca[3]);
    EXPECT_TRUE(f.txtEtqBalaCodigo->Enabled());
    EXPECT_TRUE(f.txtEtqBalaValor->Enabled());
    f.txtEtqBalaValor->SetFocus();
    // With everything selected, the typed characters replace the old value instead of joining it.
    f.txtEtqBalaValor->selectAll();
    forms::type("0.250");
    forms::processPosted();
    // The typed point has become the decimal comma.
    EXPECT_EQ(f.txtEtqBalaValor->Text(), "0,250");
    // The label is a leading 2, the six-digit code and the value as typed: "2" + "000174" +
    // "0,250".
    EXPECT_EQ(f.lbletq->Caption(), "20001740,250");
    clica(f, 7, f.optCodBalanca[1]);
    EXPECT_FALSE(f.txtEtqBalaValor->Enabled());
    // Disabling this box keeps its text, unlike the two reader boxes below, which are emptied when
    // they are disabled.
    EXPECT_EQ(f.txtEtqBalaValor->Text(), "0,250");

    clica(f, 7, f.optLeitorBalancaCalcula);
    EXPECT_TRUE(f.txtPesoPosicao->Enabled());
    EXPECT_TRUE(f.txtPCCaminho[2]->Enabled());
    f.txtPCCaminho[2]->setText("2");
    clica(f, 7, f.optLeitorBalancaTodos);
    EXPECT_TRUE(f.txtPesoPosicao->Enabled());
    EXPECT_FALSE(f.txtPCCaminho[2]->Enabled());
    EXPECT_EQ(f.txtPCCaminho[2]->Text(), "");
    f.txtPesoPosicao->setText("002,320");
    clica(f, 7, f.optLeitorBalancaDireto);
    EXPECT_FALSE(f.txtPesoPosicao->Enabled());
    EXPECT_EQ(f.txtPesoPosicao->Text(), "");
}

TEST_F(Janela, TheBodyFontOfTheReceipt)
{
    auto janela = abre();
    // The two flags stand for bold and italic: both set give "NI", italic alone gives "I".
    boxes.answerFont("Arial", 12, true, true);
    clica(*janela, 10, janela->Command1);
    EXPECT_EQ(janela->lblEstilo[1]->Caption(), "NI");
    EXPECT_EQ(janela->lblTamanho2->Text(), "12");
    boxes.answerFont("Times New Roman", 9.75, false, true);
    clica(*janela, 10, janela->Command1);
    EXPECT_EQ(janela->lblEstilo[1]->Caption(), "I");
    // The size 9.75 is shown with a decimal comma.
    EXPECT_EQ(janela->lblTamanho2->Text(), "9,75");
    // This button leaves lblFonte[0] alone, the label that the Rec_NomeFonE line fills on reading.
    EXPECT_EQ(janela->lblFonte[0]->Caption(), "");
}

TEST_F(Janela, F2WritesTheFileAndClosesTheWindow)
{
    auto janela = abre();
    // The focus sits in a text box on purpose: F2 must reach the window even while the user is
    // typing.
    janela->txtRepresentante->SetFocus();
    boxes.answer(forms::vbOK, "gerado com sucesso");
    forms::press(Qt::Key_F2);
    EXPECT_FALSE(janela->isLoaded());
    // value(1) gives an empty string when the file has fewer lines, so a failed write shows as a
    // failed comparison and not as a crash.
    EXPECT_EQ(linhas().value(1), "Caixa:1");
    // Every close adds the database rule.
    ASSERT_EQ(servicos->rules.size(), 1u);
    EXPECT_EQ(servicos->rules[0].port, 3050);
    EXPECT_EQ(servicos->rules[0].name, "QEL");
    EXPECT_EQ(servicos->commands[0].commandLine,
              "netsh.exe -c firewall add portopening protocol=tcp port=3050 name = QEL");
}

TEST_F(Janela, TheWriteButtonClosesTheWindowAlsoWhenACheckStopsIt)
{
    auto janela = abre();
    janela->txtCaixa->setText("");
    // Taken before the click to prove that the refused write left the file as it was, byte for
    // byte.
    const QByteArray antes = bytes();
    boxes.answer(forms::vbOK, "Caixa Obrigatório");
    forms::click(janela->cmdGerar);
    EXPECT_FALSE(janela->isLoaded());
    EXPECT_EQ(bytes(), antes);
    EXPECT_EQ(servicos->rules.size(), 1u);
}

TEST_F(Janela, LeavingWithoutWritingAddsTheDatabaseRuleAllTheSame)
{
    auto sair = abre();
    forms::click(sair->cmdSair);
    EXPECT_FALSE(sair->isLoaded());
    auto fechar = abre();
    fechar->close();
    EXPECT_FALSE(fechar->isLoaded());
    // One rule for each window closed, whether by the exit button or by the window's own close.
    EXPECT_EQ(servicos->rules.size(), 2u);
    EXPECT_EQ(linhas(), QStringList({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"}));
}

// Every window of OSTRELVIN, read from its sources, is named as open to whoever
// runs the program (it has no login), each with what it is.
TEST(TelasOstrelvin, EveryWindowOfTheSourcesIsNamedWithWhatItIs)
{
    QStringList nomes;
    for (const platform::forms::OpenScreen &t : TelasOstrelvin()) {
        nomes << QString::fromLatin1(t.screen);
        // The reason is trimmed before it is measured, so blanks cannot stand in for an
        // explanation.
        EXPECT_GE(QString::fromUtf8(t.reason).trimmed().size(), 10) << t.screen;
    }
    // The source folders are searched when the test runs. A window class added under config
    // without an entry in TelasOstrelvin() therefore fails here, and the message gives its name.
    const QStringList falta = platform::forms::testing::unnamedForms(
        platform::forms::testing::formClasses(platform::build::sourceDir(), {"platform/forms", "config"}),
        "config/", nomes);
    EXPECT_TRUE(falta.isEmpty()) << falta.join('\n').toStdString();
}


// An error no handler of the tool catches is told once by the tool's own
// reporter, naming the window, and the tool goes on (End stays for its own
// exits).
TEST_F(Janela, AnErrorThatEscapesAHandlerIsToldOnceInTheToolsWordsAndTheToolGoesOn)
{
    auto janela = abre();
    int cliques = 0;
    janela->cmdPosInicial->onClick([&] {
        ++cliques;
        throw platform::vb::Error(13, QStringLiteral("Tipos incompatíveis"));
    });
    // In place before the first error so that any End is counted; the count is compared with zero
    // at the finish.
    forms::ExpectEnd fim;
    const int antes = int(boxes.texts().size());
    // The second round shows that the handler still runs after the first error, and that the
    // second error is told as well.
    for (int vez = 1; vez <= 2; ++vez) {
        boxes.answer(forms::vbOK, "Tipos incompatíveis(Nº: 13)");
        janela->cmdPosInicial->click();
        // An ASSERT, because back() on an empty list below would be undefined. The exact count
        // also catches an error told twice.
        ASSERT_EQ(int(boxes.texts().size()), antes + vez);
        EXPECT_EQ(boxes.texts().back(), "Tipos incompatíveis(Nº: 13)\r Sistema: " + janela->Caption());
        EXPECT_EQ(boxes.boxes().back().title, "O Sistema detectou o seguinte Erro:");
    }
    EXPECT_EQ(cliques, 2);
    EXPECT_EQ(fim.calls, 0);
    EXPECT_TRUE(janela->isLoaded());
}
