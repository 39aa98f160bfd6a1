// The window's small tools: network folder test, printer, badge and
// receipt-logo choosers, the receipt title font and the network-print help.
#include "Ambiente.h"
#include "platform/forms/Printer.h"

#include <QImage>

using namespace platform;

namespace {

// Each test starts from a two-line file written before any window is opened. The tests then press
// one button and read the outcome from the window's labels and boxes, from the boxes recorded in
// boxes and, for the folder test, from servicos->commands.
class Ferramentas : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"});
    }
};

TEST_F(Ferramentas, TheNetworkFolderTestOpensTheShareAndTellsWhereToLook)
{
    // The folder opener found on the PATH, then no opener at all.
    QTemporaryDir comOpener;
    QFile opener(QDir(comOpener.path()).filePath("xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\n");
    opener.close();
    // The permissions are replaced, not added to. The execute bit lets a PATH search accept the
    // script, and the shell needs the read bit to load it.
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Stays empty: used as the whole PATH, it leaves no place where an installed xdg-open could be
    // found.
    QTemporaryDir semOpener;
    // PATH belongs to the whole process, so its bytes are kept here and put back after the loop.
    const QByteArray caminhoAntes = qgetenv("PATH");
    struct Caso {
        QString path;
        QString texto;
    };
    const Caso casos[] = {
        {comOpener.path(), "Verifique na barra de tarefas, se a pasta abriu e teste a copia de um arquivo nessa pasta."},
        {semOpener.path(), QString::fromUtf8("Erro ao abrir a pasta descrição: O programa xdg-open não existe neste computador.")},
    };
    auto janela = abre();
    janela->txtCAMINHOIMPRESSORA->setText("PCSAT");
    janela->txtPastaRobo->setText("SatTempRobo");
    for (const Caso &c : casos) {
        qputenv("PATH", c.path.toLocal8Bit());
        // Emptied on each pass so that the size of 1 and the index 0 below speak of this click
        // alone.
        servicos->commands.clear();
        boxes.answer(forms::vbOK, c.texto);
        janela->btnAbrirPastaRede->click();
        ASSERT_EQ(servicos->commands.size(), 1u);
        EXPECT_EQ(servicos->commands[0].commandLine, "explorer \\\\PCSAT\\SatTempRobo\\");
        EXPECT_EQ(servicos->commands[0].style, os::WindowStyle::Minimized);
        EXPECT_FALSE(servicos->commands[0].waited);
        EXPECT_EQ(boxes.texts().back(), c.texto);
        EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    }
    qputenv("PATH", caminhoAntes);
}

TEST_F(Ferramentas, ThePrinterChooserFillsTheBoxWithTheCurrentPrinter)
{
    forms::RecordingPrinter impressoras;
    impressoras.setPrinters({{"HP LaserJet", "", ""}, {"EPSON TM-T20", "", ""}}, "HP LaserJet");
    forms::setPrinterByName("HP LaserJet");
    auto janela = abre();
    // Answers are used up in the order they are queued: the first click is cancelled, the second
    // picks the EPSON. The cancelled click still writes the current printer, set above, into the
    // box.
    boxes.cancelDialog().answerPrinter("EPSON TM-T20");
    janela->cmdBuscaImpressora->click();
    EXPECT_EQ(janela->txtGertec[2]->Text(), "HP LaserJet");
    janela->cmdBuscaImpressora->click();
    EXPECT_EQ(janela->txtGertec[2]->Text(), "EPSON TM-T20");
}

TEST_F(Ferramentas, TheBadgeChooserTakesTheFileAndACancelEmptiesTheLabel)
{
    auto janela = abre();
    boxes.answerFile("/logos/cracha.gif").cancelDialog();
    janela->cmdProcesso[1]->click();
    EXPECT_EQ(janela->lblCracha[1]->Caption(), "/logos/cracha.gif");
    // A copy, because back() names another box as soon as the second chooser below is opened.
    const forms::DialogRequest pedido = boxes.boxes().back().dialog;
    EXPECT_EQ(pedido.initDir, "C:\\");
    EXPECT_EQ(pedido.fileName, "*.*");
    EXPECT_EQ(pedido.filter, "*.*");
    EXPECT_EQ(pedido.title, QString::fromUtf8("Selecione o diretório de origem do arquivo"));
    janela->cmdProcesso[0]->click();
    EXPECT_EQ(janela->lblCracha[0]->Caption(), "");
    // The button's index picks the label, so the cancel on button 0 leaves the path of button 1 in
    // place.
    EXPECT_EQ(janela->lblCracha[1]->Caption(), "/logos/cracha.gif");
}

TEST_F(Ferramentas, TheNetworkPrintHelp)
{
    auto janela = abre();
    boxes.answer(forms::vbOK);
    janela->cmdNet->click();
    // The lines are parted by a carriage return alone, with no line feed, and several have a blank
    // before it. The comparison is exact, so both count.
    const QString esperado = QString::fromUtf8(
        "Com este Recurso pode-se imprimir em uma impressora na Com1 simulando uma lpt1\r"
        "1º Instalar uma Impressora generic text \r"
        "Imprimir uma folha teste \r"
        "Se Imprimir uma folha teste então continue \r"
        "2º Compartilhar esta Impressora com o nome QELLPT1\r"
        "NO CAMPO A DIREITA DIGITAR :\r"
        "  - Windows XP Nome Computador e Impressora Exemplo: \\\\NomePC\\QELLPT1 \r"
        "  - Windows 7  Nome Impressora Exemplo: QELLPT1 \r");
    EXPECT_EQ(boxes.texts().back(), esperado);
    EXPECT_EQ(boxes.boxes().back().buttons, forms::vbOKOnly);
    EXPECT_EQ(boxes.boxes().back().icon, 0);
}

TEST_F(Ferramentas, TheReceiptLogo)
{
    auto janela = abre();
    const QString logo = figura("Logos/loja.bmp");
    boxes.answerFile(logo);
    janela->cmdLogoCli->click();
    EXPECT_EQ(janela->lblLogoCli->Caption(), logo);
    // The Tag holds a whole settings line: the key padded with blanks to 16 characters, a colon
    // and the path.
    EXPECT_EQ(janela->lblLogoCli->Tag(), "LogoRecibo      :" + logo);
    EXPECT_FALSE(janela->imgLogo->Picture().isNull());

    // Cancelled, or a name that is not there without the fallback: nothing changes.
    boxes.cancelDialog().answerFile(em("Logos/nada.bmp"));
    janela->cmdLogoCli->click();
    janela->cmdLogoCli->click();
    EXPECT_EQ(janela->lblLogoCli->Tag(), "LogoRecibo      :" + logo);

    // A name that is not there, with the fallback picture present.
    const QString reserva = figura("Figura/LogoEntrada.jpg");
    boxes.answerFile(em("Logos/nada.bmp"));
    janela->cmdLogoCli->click();
    EXPECT_EQ(janela->lblLogoCli->Caption(), reserva);
    EXPECT_EQ(janela->lblLogoCli->Tag(), "LogoRecibo      :" + reserva);
}

TEST_F(Ferramentas, TheReceiptTitleFont)
{
    auto janela = abre();
    struct Caso {
        QString nome;
        double tamanho;
        bool negrito, italico;
        QString estilo, tamanhoTexto;
    };
    const Caso casos[] = {
        {"Arial", 12, true, true, "NI", "12"},
        {"Times New Roman", 9.75, false, true, "I", "9,75"},
        {"Courier New", 10, true, false, "N", "10"},
        {"Tahoma", 8, false, false, "", "8"},
        {"", 8, true, true, "", ""},
    };
    for (const Caso &c : casos) {
        boxes.answerFont(c.nome, c.tamanho, c.negrito, c.italico);
        janela->cmdFonteRecibo->click();
        EXPECT_EQ(janela->lblFonte[0]->Caption(), c.nome);
        EXPECT_EQ(janela->lblEstilo[0]->Caption(), c.estilo) << c.nome.toStdString();
        EXPECT_EQ(janela->lblTamanho[0]->Caption(), c.tamanhoTexto) << c.nome.toStdString();
    }
}

} // namespace
