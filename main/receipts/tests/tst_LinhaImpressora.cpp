// The line printer in each output mode.
#include "main/receipts/tests/Impressao.h"

#include "common/Globals.h"
#include "main/receipts/Recibos.h"
#include "platform/Aliases.h"
#include "platform/vb/ComputerMap.h"

namespace devices = platform::devices;
using recibos::testing::ImpressaoTeste;

namespace {

// The calls of one library, each as "function(arg|arg)".
QStringList chamadas(const devices::SimulatedDevices &d, const QString &biblioteca)
{
    // Calls keep the order in which they were made, and those of other libraries are left out, so
    // a test can compare the whole sequence for one device.
    QStringList out;
    for (const devices::DeviceCall &c : d.callsOf(biblioteca))
        out << c.function + "(" + c.arguments.join('|') + ")";
    return out;
}

void imprime(QString &linha, QString &pula, const QString &fiscal = {}, const QString &formata = {},
             const QString &enfatizado = {}, const QString &expandido = {}, qint16 tamanho = 0)
{
    // ImprimeLinha gets local copies of the constant arguments, while linha and pula are passed
    // through by reference. Whatever it writes to those two therefore reaches the test, which is
    // how the change to "risca" is seen.
    QString descricao = "teste", f = fiscal, fo = formata, en = enfatizado, ex = expandido;
    Tarvo::ImprimeLinha(linha, pula, descricao, f, fo, en, ex, tamanho);
}

} // namespace

TEST_F(ImpressaoTeste, ImprimeNadaPrintsNothingPausesNotAndKeepsRisca)
{
    // The port mode and a pause of 5 are set as well, to show that gImprimeNada wins over both. It
    // returns before "risca" is replaced, so the caller's variable still holds the word
    // afterwards.
    gImprimeNada = "S";
    gSemImpressora = "S";
    gTempoImprLinha = 5;
    QString linha = "risca", pula;
    imprime(linha, pula);
    EXPECT_EQ(linha, "risca");
    EXPECT_EQ(pula, "");
    EXPECT_TRUE(ambiente.dispositivos->calls.empty());
    EXPECT_EQ(ambiente.servicos->sleptMilliseconds, 0);
}

TEST_F(ImpressaoTeste, PortModeWritesMarginTextBlankAndCrLfAndRiscaChangesTheCallersVariables)
{
    gSemImpressora = "S";
    gMargemEsqImpr = 3;
    gTempoImprLinha = 4;
    QString linha = "TOTAL", pula;
    imprime(linha, pula);
    // Margin 3 gives three blanks, then the text, one closing blank and CR LF. The blank is part
    // of the output, so a line is always one character longer than margin and text together.
    EXPECT_EQ(ambiente.dispositivos->portOutput.value("LPT1"), QByteArray("   TOTAL \r\n"));
    EXPECT_EQ(ambiente.servicos->sleptMilliseconds, 4);

    gMargemEsqImpr = 0;
    // Port output accumulates over calls, so it is emptied before the next line is checked on its
    // own.
    ambiente.dispositivos->portOutput.clear();
    linha = "risca";
    imprime(linha, pula);
    // The word "risca" asks for a rule of 40 dashes, and the replacement stays in the caller's
    // variable, with pula set to "S". A caller that prints the same variable again sends the
    // dashes as ordinary text.
    EXPECT_EQ(linha, QString(40, '-'));
    EXPECT_EQ(pula, "S");
    // The port mode ends its lines itself: no LF for the line-feed flag.
    EXPECT_EQ(ambiente.dispositivos->portOutput.value("LPT1"), QByteArray(40, '-') + " \r\n");
    // Opened and closed for the line.
    EXPECT_EQ(chamadas(*ambiente.dispositivos, "Port").last(), "Close(LPT1:)");

    gPortaImpressora = "COM2";
    QString acentos = "PÃO DE AÇÚCAR";
    imprime(acentos, pula);
    // Each accented letter goes out as a single byte: Ã is C3, Ç is C7 and Ú is DA, where UTF-8
    // would send two. The literal is split before CAR because C and A are hex digits and would be
    // read as part of the \xda escape.
    EXPECT_EQ(ambiente.dispositivos->portOutput.value("COM2"), QByteArray("P\xc3O DE A\xc7\xda"
                                                                          "CAR \r\n"));
}

TEST_F(ImpressaoTeste, AFailingPortGivesOneBoxPerLineAndIsReleased)
{
    gSemImpressora = "S";
    gTempoImprLinha = 2;
    ambiente.dispositivos->unavailablePorts.insert("LPT1");
    // The answer must be arranged before printing, since the boxes come up inside the calls.
    boxes.acknowledgeOkBoxes();
    Tarvo::ImprimeLinha("A");
    Tarvo::ImprimeLinha("B");
    // Each line tries the port anew and reports for itself; a failure is not remembered, so a
    // receipt of ten lines on a dead port would bring up ten boxes.
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts().at(0), "Erro função ImprimeLinha() : Imprimindo direto para impressora - LPT1/Com  -Erro "
                                   "de acesso ao caminho/arquivo");
    // The error path returns without the pause.
    EXPECT_EQ(ambiente.servicos->sleptMilliseconds, 0);
    ambiente.dispositivos->unavailablePorts.clear();
    // Once the port is back the next line prints, which shows the failed attempts did not keep it.
    // Lines A and B are lost, not queued: only C arrives.
    Tarvo::ImprimeLinha("C");
    EXPECT_EQ(ambiente.dispositivos->portOutput.value("LPT1"), QByteArray("C \r\n"));
}

TEST_F(ImpressaoTeste, Mp2032ModeSendsTextCrLfThroughFormataTXWithTheFlagsOnlyFor4000TH)
{
    gImprBematech28 = "S";
    QString linha = "TOTAL", pula = "S";
    // No 4000-TH model is set yet, so the emphasis and expansion asked for are ignored and all
    // four flags stay 0.
    imprime(linha, pula, "", "S", "S", "S");
    gModeloImpBema = "4000-TH";
    // With the model set, the last number follows the emphasis argument: "S" gives 1. The
    // following call asks for both styles but passes "N" for formatting, which brings the flags
    // back to 0.
    imprime(linha, pula, "", "S", "S", "N");
    imprime(linha, pula, "", "N", "S", "S");
    EXPECT_EQ(chamadas(*ambiente.dispositivos, "MP2032"),
              (QStringList{"FormataTX(TOTAL\r\n|3|0|0|0|0)", "FormataTX(TOTAL\r\n|3|0|0|0|1)",
                           "FormataTX(TOTAL\r\n|3|0|0|0|0)"}));
}

TEST_F(ImpressaoTeste, Mp2032AndPortModesTogetherPrintNothingButPause)
{
    // Each of these two modes gives way when the other is also on, so neither acts as a fallback.
    // The pause of 7 ms still runs, since it does not depend on anything having been printed.
    gImprBematech28 = "S";
    gSemImpressora = "S";
    gTempoImprLinha = 7;
    Tarvo::ImprimeLinha("X");
    EXPECT_TRUE(ambiente.dispositivos->calls.empty());
    EXPECT_EQ(ambiente.servicos->sleptMilliseconds, 7);
}

TEST_F(ImpressaoTeste, WindowsModePrintsInRoman17cpiAt816PointsOrTheSizeGivenAndLeavesTheDocumentOpen)
{
    gImprWindows = "S";
    gMargemEsqImpr = 2;
    QString linha = "PEDIDO", pula = "S";
    imprime(linha, pula);
    // A size of 0, the helper's default, stands for 8.16 points; any size given, here 14, replaces
    // it for that line.
    imprime(linha, pula, "", "", "", "", 14);
    const auto &ops = ambiente.impressora->operations();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].text, "  PEDIDO");
    EXPECT_EQ(ops[0].fontName, "Roman 17cpi");
    EXPECT_DOUBLE_EQ(ops[0].fontSize, 8.16);
    EXPECT_DOUBLE_EQ(ops[1].fontSize, 14);
    // Lines of one receipt share one document, so ImprimeLinha does not close it. The caller must
    // call EndDoc, as the test does, or later lines would join the same job.
    EXPECT_TRUE(platform::forms::Printer().jobOpen());
    platform::forms::Printer().EndDoc();
}

TEST_F(ImpressaoTeste, WindowsModeOnAPrinterTheMapSendsRawWritesEscPosSizes)
{
    gImprWindows = "S";
    platform::vb::ComputerMap::set("devices", "COZINHA", "/tmp/qel-cozinha-nao-usado");
    // The map entry is written in capitals and the printer chosen in lower case; the name is
    // matched without regard to case, and the output is kept under the map's spelling.
    platform::forms::setPrinterByName("cozinha");
    Tarvo::ImprimeLinha("Data: 05/03/2026");
    Tarvo::ImprimeLinha("Mesa: 4", "", 14);
    Tarvo::ImprimeLinha("2      X-SALADA", "", 11);
    // GS ! n sets the character size: 8.16 points becomes 00 (normal), 14 becomes 11 (double width
    // and height) and 11 becomes 01 (double height only). The byte count is given because the
    // first command contains a zero byte, at which a plain C string would end.
    EXPECT_EQ(ambiente.dispositivos->portOutput.value("COZINHA"), QByteArray("\x1d\x21\x00"
                                                                             "Data: 05/03/2026\r\n"
                                                                             "\x1d\x21\x11"
                                                                             "Mesa: 4\r\n"
                                                                             "\x1d\x21\x01"
                                                                             "2      X-SALADA\r\n",
                                                                             3 + 18 + 3 + 9 + 3 + 17));
    // Raw output bypasses the Windows printer object, so there is no document to close.
    EXPECT_EQ(ambiente.impressora->jobs(), 0);
}

TEST_F(ImpressaoTeste, ElginModeSendsSevenCommandsTheTextAndShowsABoxPerLine)
{
    gModeloImpressora = "ElginTP3000P";
    // This mode shows a box for every line printed, so it needs an answer even when all goes well.
    boxes.answer(platform::forms::vbOK, "Impressão");
    QString linha = "TOTAL", pula = "S";
    imprime(linha, pula);
    // The second argument of each command is its length in bytes, 3 or 2. It has to be passed
    // because several commands contain a zero byte and cannot be measured as text.
    EXPECT_EQ(
        chamadas(*ambiente.dispositivos, "Elgin"),
        (QStringList{"Wind_EnviaComando(1b 2d 00|3)", "Wind_EnviaComando(1b 46|2)", "Wind_EnviaComando(1b 35|2)",
                     "Wind_EnviaComando(1b 54|2)", "Wind_EnviaComando(1b 4d 00|3)", "Wind_EnviaComando(1b 57 00|3)",
                     "Wind_EnviaComando(1b 20 01|3)", "Wind_EnviaBuffer(TOTAL\n\n)"}));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Impressão");
    // The whole model text must match.
    gModeloImpressora = "ElginTP3000";
    Tarvo::ImprimeLinha("X");
    // Still 8, the seven commands and one text of the first line: the shorter model name sent
    // nothing.
    EXPECT_EQ(ambiente.dispositivos->callsOf("Elgin").size(), 8u);
}

TEST_F(ImpressaoTeste, FiscalReportOnlyForBemaFiscal1ModelsAndBeforeEveryOtherMode)
{
    gSemImpressora = "S";
    gModeloImpressora = "EpsonFiscal";
    QString linha = "A", pula = "S";
    // The fiscal report is asked for, but this model is not one of those served by it, so the line
    // falls through to the port mode.
    imprime(linha, pula, "S");
    EXPECT_EQ(ambiente.dispositivos->portOutput.value("LPT1"), QByteArray("A \r\n"));
    EXPECT_TRUE(ambiente.dispositivos->callsOf("BEMAFI32").empty());

    gModeloImpressora = "BemaFiscal1MDF";
    imprime(linha, pula, "S");
    EXPECT_EQ(chamadas(*ambiente.dispositivos, "BEMAFI32"),
              (QStringList{"Bematech_FI_UsaRelatorioGerencialMFD(A)", "Bematech_FI_RetornoImpressora()"}));
    // Still the single line from the first call: the fiscal report replaced the port mode and did
    // not print alongside it.
    EXPECT_EQ(ambiente.dispositivos->portOutput.value("LPT1"), QByteArray("A \r\n"));

    // The library's status goes to the printer's messages under the line printer's title.
    ambiente.dispositivos->results["Bematech_FI_UsaRelatorioGerencialMFD"] = -6;
    boxes.answer(platform::forms::vbOK, "Impressora desligada");
    imprime(linha, pula, "S");
    EXPECT_EQ(boxes.boxes().back().title, "Imprime Recibo Não Fiscal");
}

TEST_F(ImpressaoTeste, NoModeConfiguredPrintsNothingButPauses)
{
    gModeloImpressora = "OutraCoisa";
    gTempoImprLinha = 3;
    // The pause comes at the end whatever the mode, so an unknown model costs the 3 ms without any
    // output or message.
    Tarvo::ImprimeLinha("X", "S");
    EXPECT_TRUE(ambiente.dispositivos->calls.empty());
    EXPECT_EQ(ambiente.impressora->jobs(), 0);
    EXPECT_EQ(ambiente.servicos->sleptMilliseconds, 3);
}

TEST_F(ImpressaoTeste, NoModeConfiguredPrintsOnThePortWhenTheMapNamesItsPrinter)
{
    // Naming LPT1 in the map is enough to turn the port on when no mode is set. Margin and closing
    // blank are then the same as in the port mode.
    platform::vb::ComputerMap::set("devices", "LPT1", "cups:Recibo");
    gMargemEsqImpr = 2;
    QString linha = "risca", pula;
    imprime(linha, pula);
    Tarvo::ImprimeLinha("TOTAL", "S");
    // As the port mode writes: no LF for the line-feed flag.
    EXPECT_EQ(ambiente.dispositivos->portOutput.value("LPT1"),
              "  " + QByteArray(40, '-') + " \r\n  TOTAL \r\n");
    // A printer mode of its own keeps its way.
    gImprWindows = "S";
    ambiente.dispositivos->portOutput.clear();
    // The map entry is still there, but the port serves only as a last resort: with gImprWindows
    // on, the line goes to the printer object alone.
    Tarvo::ImprimeLinha("X");
    EXPECT_TRUE(ambiente.dispositivos->portOutput.isEmpty());
    EXPECT_EQ(ambiente.impressora->texts(), QStringList({"  X"}));
    platform::forms::Printer().EndDoc();
}
