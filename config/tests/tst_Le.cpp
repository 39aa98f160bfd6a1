// Reading qel.ini into the window: files the tool did not write itself
// (older layouts, lines by hand, unknown lines), and the reader's own rules.
#include "Ambiente.h"
#include "Configuracoes.h"

#include <QImage>

using namespace platform;

class Le : public Ambiente {
protected:
    // Opens the window on a file with these lines after the first two.
    std::unique_ptr<frmConfiguraINI> abreCom(const QStringList &linhas, const QString &caixa = "Caixa:1")
    {
        gravaLinhas(QStringList{"SERVIDOR:C:\\QEL\\DADOS", caixa} + linhas);
        return abre();
    }
};

TEST_F(Le, TheRegisterLine)
{
    // Each case holds the register line, the text expected in txtCaixa and whether row 0 of lst2
    // is ticked. The word Retaguarda, in capitals or not, ticks the row and leaves the box empty;
    // a number goes to the box without its outer blanks, so " 7 " becomes "7".
    const std::tuple<const char *, const char *, bool> casos[] = {
        {"Caixa:Retaguarda", "", true}, {"caixa:retaguarda", "", true}, {"Caixa:12", "12", false},
        // Read as the sales program reads it, never cut to three digits.
        {"Caixa:1234", "1234", false},  {"Caixa: 7 ", "7", false},
    };
    for (const auto &[linha, caixa, retaguarda] : casos) {
        SCOPED_TRACE(linha);
        auto janela = abreCom({}, linha);
        EXPECT_EQ(janela->txtCaixa->Text(), caixa);
        EXPECT_EQ(janela->lst2->Selected(0), retaguarda);
        EXPECT_EQ(janela->txtbanco->Text(), "SERVIDOR:C:\\QEL\\DADOS");
    }
}

TEST_F(Le, UnknownLinesAreIgnoredAndDroppedByTheNextWrite)
{
    // The write at the end brings up its own message, which this test does not look at.
    boxes.acknowledgeOkBoxes();
    auto janela = abreCom({"Qualquer Coisa:1", "ParProdutoLinha :S", "impressaocaixa:P", "ImprRecibo   :PERDIDA",
                           "ImprRecibo    :PRIMEIRA", "ImprRecibo    :SEGUNDA", "[Secao]", ""});
    // The later line of a key wins; a key with one blank less is no key.
    EXPECT_EQ(janela->txtGertec[3]->Text(), "SEGUNDA");
    janela->GeraArquivoIni("");
    const QStringList l = linhas();
    // The file is written from the controls, so a line that reached no control is gone after a
    // write. mid(1) leaves out the location line, and the empty string in the list checks that the
    // blank line is not kept either.
    for (const char *perdida : {"Qualquer Coisa:1", "ParProdutoLinha :S", "impressaocaixa:P", "ImprRecibo   :PERDIDA",
                                "ImprRecibo    :PRIMEIRA", "[Secao]", ""})
        EXPECT_FALSE(l.mid(1).contains(perdida)) << perdida;
    EXPECT_TRUE(l.contains("ImprRecibo    :SEGUNDA"));
}

TEST_F(Le, LinesThatChooseOptions)
{
    // One file with many choices, read in one go. Several keys carry blanks before the colon; they
    // are part of the key.
    auto janela = abreCom({"BalancaPort     :3", "BalancaBaud     :1", "BalancaParidade :2", "BalancaBDad     :0",
                           "ParModoAbrirGaveta:MEC", "ParEtiquetaBalanca   :4", "ParEtqBalaCodigo:000321",
                           "ParEtqBalaValor :0012,50", "LeitorBuscaDireto:T", "MarcaLeitorBarra :2",
                           "LeitorPorta      :  5  ", "ParCortaPapel    :sweda1", "SerieNfce       :7",
                           "ModImpBema      :80mm KIOSK PRINTER", "BalancaModelPeso:Filizola-BPS15"});
    auto &f = *janela;
    // The port in the file counts from 1 and the option array from 0, so 3 chooses option 2, Com3.
    // The data bits further down are not shifted: 0 chooses option 0.
    EXPECT_EQ(f.optPortaBalanca[2]->Caption(), "Com3");
    EXPECT_TRUE(f.optPortaBalanca[2]->Value());
    EXPECT_EQ(f.PortaBalanca, 3);
    EXPECT_EQ(f.BalancaBaud, 1);
    EXPECT_EQ(f.BalancaPari, 2);
    EXPECT_EQ(f.BalancaBDad2, 0);
    EXPECT_TRUE(f.BalancaBDad[0]->Value());
    // Two options of one group share these lines: the later one is chosen.
    EXPECT_TRUE(f.optAbrirGaveta[6]->Value());
    EXPECT_FALSE(f.optAbrirGaveta[5]->Value());
    // Shifted by one like the port: the file says 4 and the option is 3.
    EXPECT_TRUE(f.optCodBalanca[3]->Value());
    // An option chosen by the reader has to enable its boxes just as a click does.
    EXPECT_TRUE(f.txtEtqBalaCodigo->Enabled());
    // Made up of a leading 2, the code and the value from the file: "2" + "000321" + "0012,50".
    EXPECT_EQ(f.lbletq->Caption(), "20003210012,50");
    EXPECT_TRUE(f.optLeitorBalancaTodos->Value());
    EXPECT_TRUE(f.optModeloLeitor[2]->Value());
    // The blanks around the 5 in the file are removed.
    EXPECT_EQ(f.txtLeitorBarra[0]->Text(), "5");
    EXPECT_TRUE(f.optCortaPapel[6]->Value());
    EXPECT_EQ(f.cboTempoEspera[2]->Text(), "7");
    // The whole model name, the long ones included.
    EXPECT_EQ(f.cboModImpBema->Text(), "80mm KIOSK PRINTER");
    EXPECT_EQ(f.cboModeloBalanca->Text(), "Filizola-BPS15");
}

TEST_F(Le, ThePrinterPort)
{
    auto rede = abreCom({"PortaImpressora :\\\\SERVIDOR\\EPSON"});
    EXPECT_EQ(rede->cboPortaImpt->Text(), "\\\\SERVIDOR\\EPSON");
    // A network path is not among the 19 ports of the list, so it is added at the end, as row 19,
    // and chosen there.
    EXPECT_EQ(rede->cboPortaImpt->ListIndex(), 19);
    EXPECT_EQ(rede->cboPortaImpt->ListCount(), 20);

    auto com3 = abreCom({"PortaImpressora :COM3"});
    EXPECT_EQ(com3->cboPortaImpt->Text(), "COM3");
    // COM3 is already in the list: it is chosen and the count does not grow.
    EXPECT_EQ(com3->cboPortaImpt->ListCount(), 19);

    // A second reading starts the lists again.
    gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1", "PortaImpressora :\\\\SERVIDOR\\EPSON", "ParDesligaPC:S"});
    rede->LeArquivoIni("1");
    // Read twice on the same window. Without clearing first, the port list would gain a second
    // copy of the path, and the counts below would grow with each reading.
    rede->LeArquivoIni("1");
    EXPECT_EQ(rede->cboPortaImpt->ListCount(), 20);
    EXPECT_EQ(rede->Lst5->ListCount(), 7);
    EXPECT_EQ(rede->lst2->ListCount(), 9);
    EXPECT_EQ(rede->lst3->ListCount(), 1);
    EXPECT_EQ(rede->cboModeloBalanca->ListCount(), 9);
    EXPECT_TRUE(rede->Lst5->Selected(0));
}

TEST_F(Le, OptionListsAreTickedFromTheirLines)
{
    // The last line differs from row 5 of lst, "ServidorAtivo    :S", only in the missing blanks
    // before the colon. That is enough for it not to tick its row.
    auto janela =
        abreCom({"Banco:SQL", "  ProviderZstyle:S", "PulaLinhaImpressa=S", "SistemaOperacional:XP", "ServidorAtivo:S"});
    EXPECT_TRUE(janela->lst2->Selected(2));
    EXPECT_TRUE(janela->lst2->Selected(4));
    EXPECT_FALSE(janela->lst2->Selected(5)); // its blanks belong to the line
    EXPECT_TRUE(janela->lst3->Selected(0));
    EXPECT_TRUE(janela->Lst5->Selected(2));
    // The count shows that no other row of this list was ticked along with it.
    EXPECT_EQ(janela->Lst5->SelCount(), 1);
}

TEST_F(Le, FlagsAreTickedOnlyByTheirExactLetters)
{
    // Each line sets a letter, and the checks below follow mostly the order of the lines. A letter
    // other than the one that a box looks for leaves it unticked.
    auto janela = abreCom({"NaoImpriveVIA   :N", "SimImpriveVIA   :S", "ParNaoImprimeCab :N", "Via Patio:N",
                           "Via Exped:S", "NaoImprimeTot    :S", "NaoImprimeTro    :N", "PesoForaPadrao  :S  ",
                           "PesoAguardarsg  :N", "ParHabilitaPorta:S", "ParReciboA4 :A4", "VerfSaTAbertoUn      :S"});
    auto &f = *janela;
    EXPECT_EQ(f.chkServicoHP[6]->Value(), 0);
    EXPECT_EQ(f.chkServicoHP[7]->Value(), 1);
    // Not every box waits for an S: here N is the letter that ticks, and the same holds for
    // PesoAguardarsg and box 22. The letter has to be looked up for each line.
    EXPECT_EQ(f.chkServicoHP[1]->Value(), 1);
    EXPECT_EQ(f.chkServicoHP[2]->Value(), 0);
    EXPECT_EQ(f.chkServicoHP[8]->Value(), 1);
    EXPECT_EQ(f.chkServicoHP[10]->Value(), 1);
    EXPECT_EQ(f.chkServicoHP[11]->Value(), 0);
    EXPECT_EQ(f.chkServicoHP[4]->Value(), 0); // compared on 23 characters: the blanks count
    EXPECT_EQ(f.chkServicoHP[22]->Value(), 1);
    EXPECT_EQ(f.chkHabPortaImp->Value(), 1);
    EXPECT_FALSE(f.optModImpressora[16]->Value()); // the receipt format keeps its two blanks
    EXPECT_EQ(f.chkServicoHP[24]->Value(), 1);
}

TEST_F(Le, TheLogoBoxesFollowTheFileBothWays)
{
    auto janela = abreCom({"LogoImprime     :S", "LogoExcluiLinha1:S"});
    EXPECT_EQ(janela->Check[0]->Value(), 1);
    gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1", "LogoImprime     :N", "LogoExcluiLinha1:S "});
    // The second reading is done on the same window, with both boxes still ticked from the first,
    // so the reader has to untick them actively.
    janela->LeArquivoIni("1");
    EXPECT_EQ(janela->Check[0]->Value(), 0);
    // "S " with a blank behind it is not S, so this box is cleared too.
    EXPECT_EQ(janela->Check[1]->Value(), 0);
}

TEST_F(Le, TheCustomerLogo)
{
    // Neither the file nor the program's own picture: the caption keeps the line.
    auto janela = abreCom({"LogoRecibo      :D:\\Logos\\loja.bmp"});
    EXPECT_EQ(janela->lblLogoCli->Caption(), "LogoRecibo      :D:\\Logos\\loja.bmp");
    EXPECT_EQ(janela->lblLogoCli->Tag(), "LogoRecibo      :D:\\Logos\\loja.bmp");
    EXPECT_TRUE(janela->imgLogo->Picture().isNull());

    // The program's own picture stands in for a missing file.
    ASSERT_TRUE(QDir(pasta.path()).mkdir("FIGURA"));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(em("FIGURA/logoentrada.jpg")));
    janela->LeArquivoIni("1");
    EXPECT_EQ(janela->lblLogoCli->Caption(), em("FIGURA/logoentrada.jpg"));
    EXPECT_EQ(janela->lblLogoCli->Tag(), "LogoRecibo      :D:\\Logos\\loja.bmp");
    EXPECT_FALSE(janela->imgLogo->Picture().isNull());

    // Each reading forgets the logo line of the one before.
    gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"});
    janela->LeArquivoIni("1");
    EXPECT_EQ(janela->lblLogoCli->Tag(), "");
}

TEST_F(Le, PicturesGoToTheirLabelsAndTheWindowsProperties)
{
    auto janela =
        abreCom({"LogoEntrada     :C:\\QEL\\Figura\\A.jpg", "LogoFotoPrincipa:Foto Excluída", "FotoRAZAZI      :*.*",
                 "LogoCracha      :", "Rec_NomeFonE    : Arial ", "Rec_EstiloFon   :NI", "Rec_Tamanho     : 9,5"});
    auto &f = *janela;
    // The path is held twice, in the property and in the label. The end of this test shows which
    // of the two wins when the window is activated.
    EXPECT_EQ(f.FotoEntrada, "C:\\QEL\\Figura\\A.jpg");
    EXPECT_EQ(f.lblLogoEntrada->Caption(), f.FotoEntrada);
    EXPECT_EQ(f.FotoEntradaPrincipal, "Foto Excluída");
    EXPECT_EQ(f.lblLogoRAZAzi->Caption(), "*.*");
    EXPECT_EQ(f.FotoCaixa, "");
    // A key with nothing after the colon empties its caption, while lblCracha[1], which has no
    // line in this file, shows its default path.
    EXPECT_EQ(f.lblCracha[0]->Caption(), "");
    EXPECT_EQ(f.lblCracha[1]->Caption(), "C:\\QEL\\Figura\\LogoRelatorio.gif");
    EXPECT_EQ(f.lblFonte[0]->Caption(), "Arial");
    EXPECT_EQ(f.lblEstilo[1]->Caption(), "NI");
    EXPECT_EQ(f.lblTamanho2->Text(), "9,5");

    // Activation copies the properties into the labels (a chooser's answer).
    f.FotoCaixa = "C:\\QEL\\Figura\\Caixa.jpg";
    // Makes the label differ from the property, so that the copy made on activation can be seen.
    f.lblLogoEntrada->setCaption("outra");
    forms::activate(&f);
    // Another window becomes active in between, so that the last activate is a true return to this
    // one, as after a chooser has been closed.
    frmConfiguraINI outra;
    forms::showActive(outra);
    forms::activate(&f);
    EXPECT_EQ(f.lblLogoCaixa->Caption(), "C:\\QEL\\Figura\\Caixa.jpg");
    EXPECT_EQ(f.lblLogoEntrada->Caption(), "C:\\QEL\\Figura\\A.jpg");
}

TEST_F(Le, SatAndHostedDatabase)
{
    // The SAT's folder box does not keep its first text without a folder line.
    criaArquivoSat();
    auto sat = abreCom({"ModeloSAT       :S"});
    EXPECT_EQ(sat->txtPastaRobo->Text(), "");
    EXPECT_EQ(sat->chkServicoHP[16]->Value(), 1);
    auto pasta = abreCom({"ModeloSAT       :S", "PastaGravaRobo  :SatTempRobo"});
    EXPECT_EQ(pasta->txtPastaRobo->Text(), "SatTempRobo");
    // The folder value SatTempRobo does two things: it fills the folder box and ticks chkSATRede.
    EXPECT_EQ(pasta->chkSATRede->Value(), 1);

    auto nuvem = abreCom({"iCloud          :S"});
    EXPECT_EQ(gHosted, "S");
    // The file does hold a location in its first line, but the hosted database leaves the box
    // empty and hidden. A write from this window therefore gives an empty first line, which the
    // round-trip test expects.
    EXPECT_EQ(nuvem->txtbanco->Text(), "");
    EXPECT_FALSE(nuvem->txtbanco->Visible());
    EXPECT_EQ(nuvem->chkServicoHP[25]->Value(), 1);
    EXPECT_TRUE(boxes.texts().isEmpty()); // ticked quietly while loading

    // gHosted keeps its value until a file says otherwise.
    auto local = abreCom({});
    EXPECT_EQ(gHosted, "S");
    // gHosted lives outside the window, so a new window does not reset it; a line with N does. The
    // round-trip test clears it before each case for that reason.
    auto outro = abreCom({"iCloud          :N"});
    EXPECT_EQ(gHosted, "N");
    EXPECT_TRUE(outro->txtbanco->Visible());
    EXPECT_EQ(outro->chkServicoHP[25]->Value(), 0);
}

TEST_F(Le, MissingShortAndEmptyFiles)
{
    // No file has been written at this point. The answer is queued first because the message comes
    // while the window opens.
    boxes.answer(forms::vbOK, "Arquivo não encontrado");
    auto sem = abre();
    EXPECT_EQ(boxes.boxes().at(0).icon, 0);
    // The lists and their default choices have to be there even when nothing could be read.
    EXPECT_EQ(sem->lst2->ListCount(), 9);
    EXPECT_EQ(sem->cboPortaImpt->Text(), "LPT1");
    EXPECT_EQ(sem->cboModeloBalanca->Text(), "Nenhuma");
    // The box still has its first text because no file was read; with a file that has no folder
    // line it ends up empty, as in the SAT test above.
    EXPECT_EQ(sem->txtPastaRobo->Text(), "C:\\TEMP");
    EXPECT_EQ(sem->txtCaractOutput->Text(), "n");

    // An empty file is not a missing one: the window opens with an empty location and without a
    // message.
    gravaBytes("");
    auto vazio = abre();
    EXPECT_EQ(vazio->txtbanco->Text(), "");
    EXPECT_EQ(vazio->lst2->ListCount(), 9);

    gravaBytes("SERVIDOR:/dados\r\n");
    auto curto = abre();
    EXPECT_EQ(curto->txtbanco->Text(), "SERVIDOR:/dados");
    // The file ends before the register line. The box stays empty, and the row for Retaguarda must
    // not be ticked in its place.
    EXPECT_EQ(curto->txtCaixa->Text(), "");
    EXPECT_FALSE(curto->lst2->Selected(0));
    // One text for the three windows: the empty and the short file were read silently.
    EXPECT_EQ(boxes.texts(), QStringList({"Arquivo não encontrado"}));
}

TEST_F(Le, OlderFilesWithOtherLineEndsAndAccents)
{
    // Bytes in Windows-1252 with bare line feeds, and a first line without the SERVIDOR prefix. A
    // hex escape in C++ runs on for as long as hex digits follow; the o, the j and the line feed
    // behind these three end them, which must stay true if the names are changed.
    gravaBytes("C:\\QEL\\DADOS\nCaixa:3\nREPRESENTANTE   :Jo\xe3o Ara\xfajo\nImprRecibo    :Impressora \x80\n");
    auto janela = abre();
    EXPECT_EQ(janela->txtCaixa->Text(), "3");
    EXPECT_EQ(janela->txtRepresentante->Text(), QString::fromUtf8("João Araújo"));
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this check
    // tells the two encodings apart.
    EXPECT_EQ(janela->txtGertec[3]->Text(), QString::fromUtf8("Impressora €"));
    boxes.acknowledgeOkBoxes();
    janela->GeraArquivoIni("");
    const QByteArray escrito = bytes();
    // The line ends become CRLF, but the location is written back as it came, without a prefix
    // added.
    EXPECT_TRUE(escrito.startsWith("C:\\QEL\\DADOS\r\nCaixa:3\r\n"));
    EXPECT_TRUE(escrito.contains("REPRESENTANTE   :Jo\xe3o Ara\xfajo\r\n"));
    EXPECT_TRUE(escrito.contains("ImprRecibo    :Impressora \x80\r\n"));
}

// A printer's number the sales program would refuse at its start is told as
// the file is read, naming its line and why; the boxes show what was read,
// and the file is saved once it is mended.
TEST_F(Le, APrintersNumberOutsideItsSenseIsToldNamingItsLine)
{
    boxes.answer(forms::vbOK, "Arquivo qel.ini, linha 3 (\"parViaImpressao  :-5\"): -5 não serve para as vias de "
                              "impressão do recibo: use de 1 a 10.\r\nArquivo qel.ini, linha 5 (\"PMargemEsqImpr  "
                              ":32767\"): 32767 não serve para a margem esquerda (em brancos): use de 0 a 40.\r\n"
                              "Arquivo qel.ini, linha 6 (\"LinhasAposImprim:-3\"): -3 não serve para as linhas em "
                              "branco após o recibo: use de 0 a 50.\r\nO BORVANTE não inicia assim: corrija o valor e "
                              "grave.");
    auto janela =
        abreCom({"parViaImpressao  :-5", "parTempoImprLinha:1000", "PMargemEsqImpr  :32767", "LinhasAposImprim:-3"});
    EXPECT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
    // The refused value stays in its box, so the user can see what to mend.
    EXPECT_EQ(janela->txtViaImpressao->Text(), "-5");
    EXPECT_EQ(janela->txtMargemEsqImpr->Text(), "32767");

    // Just the three refused values are changed. The 1000 is left alone and must appear in the
    // written file as it was read.
    janela->txtViaImpressao->setText("2");
    janela->txtMargemEsqImpr->setText("3");
    janela->txtLinhasAposImprimir->setText("8");
    boxes.answer(forms::vbOK, "Arquivo de configuração qel.ini gerado com sucesso");
    janela->GeraArquivoIni("");
    const QStringList l = linhas();
    for (const char *gravada :
         {"parViaImpressao  :2", "parTempoImprLinha:1000", "PMargemEsqImpr  :3", "LinhasAposImprim:8"})
        EXPECT_TRUE(l.contains(gravada)) << gravada;
    // Read again: nothing to tell.
    abre();
    // Two texts in total, one from the first reading and one from the write: the new reading added
    // none.
    EXPECT_EQ(boxes.texts().size(), 2u) << boxes.texts().join('\n').toStdString();
}

// A printer's number is a whole number: a fraction, which the runtime would
// round, is told by its line as it is read, and refused when saved.
TEST_F(Le, AFractionForAPrintersNumberIsToldByItsLineAndNotSaved)
{
    boxes.answer(forms::vbOK,
                 "Arquivo qel.ini, linha 3 (\"parViaImpressao  :1,5\"): \"1,5\" não é um número inteiro."
                 "\r\nArquivo qel.ini, linha 4 (\"parTempoImprLinha:2,5\"): \"2,5\" não é um número "
                 "inteiro.\r\nArquivo qel.ini, linha 6 (\"LinhasAposImprim:8.0\"): \"8.0\" não é um número "
                 "inteiro.\r\nO BORVANTE não inicia assim: corrija o valor e grave.");
    auto janela =
        abreCom({"parViaImpressao  :1,5", "parTempoImprLinha:2,5", "PMargemEsqImpr  : 3 ", "LinhasAposImprim:8.0"});
    EXPECT_EQ(boxes.texts().size(), 1u) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(janela->txtViaImpressao->Text(), "1,5");

    const QByteArray antes = bytes();
    // While saving, the message names the field on the window instead of a line of the file,
    // because the value now comes from the box.
    boxes.answer(forms::vbOK, "Vias de Impressão: \"1,5\" não é um número inteiro de -32768 a 32767. Digite um número "
                              "desse tamanho para gravar o qel.ini.");
    janela->GeraArquivoIni("");
    EXPECT_EQ(bytes(), antes);
    // Three values are still fractions, yet the write adds only one box: it stops at the first bad
    // number it meets.
    EXPECT_EQ(boxes.texts().size(), 2u) << boxes.texts().join('\n').toStdString();
}
