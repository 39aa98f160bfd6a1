// Printing the receipt file, the printer selection, the accent removal, and
// a receipt reaching a file, a network printer and a CUPS queue.
#include "main/receipts/tests/Impressao.h"

#include "common/Globals.h"
#include "main/receipts/Recibos.h"
#include "platform/Aliases.h"
#include "platform/vb/App.h"
#include "platform/vb/ComputerMap.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace devices = platform::devices;
using recibos::testing::ImpressaoTeste;

// The port mode (gSemImpressora "S") sends the file to LPT1, where the simulated devices collect
// the bytes, so one comparison checks splitting, line endings and the cut together.
TEST_F(ImpressaoTeste, ReceiptFileLinesGoOutOneByOneWithCrAloneEndingALineAndTheCutAfter)
{
    gSemImpressora = "S";
    gModeloCortaPapel = "Generic";
    gCortaCodigo1 = "27";
    gCortaCodigo2 = "109";
    ambiente.escreveRecibo("LINHA 1\r\nAB\rCD\r\nE\nF\r\nrisca\r\n\r\n");
    QString formata;
    EXPECT_TRUE(Tarvo::ImprimeArquivoRecibo(formata).isEmpty());
    // Each printed line gains a blank and CR LF. "AB\rCD" becomes two lines, "E\nF" stays one with
    // its LF inside, "risca" turns into a rule of 40 hyphens and the empty line goes out as a
    // blank. The cut comes last: codes 27 and 109 as the bytes 1b and 6d, with their own CR LF.
    EXPECT_EQ(ambiente.dispositivos->portOutput.value("LPT1"),
              QByteArray("LINHA 1 \r\nAB \r\nCD \r\nE\nF \r\n") + QByteArray(40, '-') + " \r\n \r\n\x1b\x6d\r\n");
}

TEST_F(ImpressaoTeste, FormatFlagWith4000THGivesEmphasisAndExpandedByTheLine)
{
    gImprBematech28 = "S";
    gModeloImpBema = "4000-TH";
    ambiente.escreveRecibo("LANCHONETE BOA VISTA\r\nData: 05/03/2026\r\nX-SALADA\r\n");
    QString formata = "S";
    Tarvo::ImprimeArquivoRecibo(formata);
    QStringList flags;
    // The arguments from the fifth on are the two format flags; the first four are left out of the
    // comparison.
    for (const devices::DeviceCall &c : ambiente.dispositivos->callsOf("MP2032"))
        flags << c.arguments.mid(4).join(',');
    // One pair per line of the file, in order: the heading gets both flags, the date line neither,
    // the item line only the first.
    EXPECT_EQ(flags, (QStringList{"1,1", "0,0", "1,0"})); // expanded, emphasised
    formata = "N";
    // Without this the calls of the first print would still be in the list, and their "1,1" would
    // fail the check for "N".
    ambiente.dispositivos->calls.clear();
    Tarvo::ImprimeArquivoRecibo(formata);
    for (const devices::DeviceCall &c : ambiente.dispositivos->callsOf("MP2032"))
        EXPECT_EQ(c.arguments.mid(4).join(','), "0,0");
}

TEST_F(ImpressaoTeste, WindowsModeEndsTheDocumentAlsoForAnEmptyFileAndNothingModeStillCuts)
{
    gImprWindows = "S";
    ambiente.escreveRecibo("A\r\nB\r\n");
    QString formata;
    Tarvo::ImprimeArquivoRecibo(formata);
    EXPECT_EQ(ambiente.impressora->texts(), (QStringList{"A", "B"}));
    EXPECT_FALSE(platform::forms::Printer().jobOpen());

    // Windows mode goes off first, so that the second half runs in the mode that prints nothing,
    // where the cut still reaches LPT1.
    gImprWindows = "N";
    gImprimeNada = "S";
    gModeloCortaPapel = "Generic";
    // Only the first cut code is set, so the cut is the single byte 1b and CR LF, even with an
    // empty receipt file.
    gCortaCodigo1 = "27";
    ambiente.escreveRecibo("");
    EXPECT_TRUE(Tarvo::ImprimeArquivoRecibo(formata).isEmpty());
    EXPECT_EQ(ambiente.dispositivos->portOutput.value("LPT1"), QByteArray("\x1b\r\n"));
}

TEST_F(ImpressaoTeste, AMissingReceiptFileAsksAndAnswersErroSOrErroN)
{
    QString formata;
    // No receipt file has been written yet, so the print fails with error 53 (file not found),
    // whose number ends the question. Yes gives "ErroS", No gives "ErroN".
    boxes.answer(platform::forms::vbYes,
                 "    O Recibo não pode ser Impresso     \r\n      Impressora fora da rede - 53");
    EXPECT_EQ(Tarvo::ImprimeArquivoRecibo(formata).toString(), "ErroS");
    boxes.answer(platform::forms::vbNo);
    EXPECT_EQ(Tarvo::ImprimeArquivoRecibo(formata).toString(), "ErroN");
    EXPECT_EQ(boxes.boxes()[0].buttons, platform::forms::vbYesNo);
    // A failing cut fails the print too.
    ambiente.escreveRecibo("A\r\n");
    // The receipt itself can be read now, but the Generic model has no cut code set in this test.
    // The cut raises error 13, which leads to the same question and answer as a failed line.
    gModeloCortaPapel = "Generic";
    boxes.answer(platform::forms::vbNo, "Impressora fora da rede - 13");
    EXPECT_EQ(Tarvo::ImprimeArquivoRecibo(formata).toString(), "ErroN");
}

TEST_F(ImpressaoTeste, APrinterThatIsNotThereIsAskedAboutOnceWithWhatToDo)
{
    const QString mapa = platform::vb::ComputerMap::file();
    const struct {
        const char *nome;
        const char *porta; // the port mode, or no mode and the map's line
        const char *mapeada;
        QString orientacao;
    } casos[] = {
        {"port mode, port the map lacks", "S", "",
         "A impressora do recibo está na porta LPT1, que o mapa deste computador (" + mapa +
             ") não indica.\r\nIndique a impressora na seção [devices] do mapa, por exemplo: LPT1 = cups:<fila da "
             "impressora>"},
        {"no mode, port the map names", "N", "cups:Recibo",
         "A impressora do recibo (LPT1 = cups:Recibo) não respondeu.\r\nVerifique se ela está ligada e conectada, ou "
         "corrija a linha LPT1 da seção [devices] de " + mapa + "."},
    };
    // Three lines, so that a print which asked again at each failing line would show more than one
    // box.
    ambiente.escreveRecibo("A\r\nB\r\nC\r\n");
    ambiente.dispositivos->unavailablePorts.insert("LPT1");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        gSemImpressora = c.porta;
        platform::vb::ComputerMap::reload();
        // An empty entry writes no LPT1 line, which leaves the map without the port, as the first
        // case needs.
        if (*c.mapeada)
            platform::vb::ComputerMap::set("devices", "LPT1", c.mapeada);
        const size_t antes = boxes.boxes().size();
        boxes.answer(platform::forms::vbNo);
        QString formata;
        EXPECT_EQ(Tarvo::ImprimeArquivoRecibo(formata).toString(), "ErroN");
        // Stops here if no box came up, since back() on an empty list is undefined.
        ASSERT_EQ(boxes.boxes().size(), antes + 1);
        EXPECT_EQ(boxes.boxes().back().text, "    O Recibo não pode ser Impresso     \r\n      Impressora fora da rede - "
                                             "75\r\n\r\n" + c.orientacao);
        EXPECT_EQ(boxes.boxes().back().buttons, platform::forms::vbYesNo);
        EXPECT_TRUE(ambiente.dispositivos->portOutput.isEmpty());
    }
    // A printer mode that is no port has nothing to add.
    gSemImpressora = "N";
    // In Windows mode the missing file gives error 53 and the text ends at the number: the advice
    // about the map and LPT1 belongs to the port cases above.
    gImprWindows = "S";
    ambiente.dispositivos->unavailablePorts.clear();
    QFile::remove(platform::vb::App::resolve("reci\\Recibo.txt"));
    boxes.answer(platform::forms::vbNo, "Impressora fora da rede - 53");
    QString formata;
    Tarvo::ImprimeArquivoRecibo(formata);
    EXPECT_TRUE(boxes.boxes().back().text.endsWith("Impressora fora da rede - 53"));
}

TEST_F(ImpressaoTeste, PrinterSelectionWaitsThreeSecondsAndMatchesNamesInUpperCase)
{
    Tarvo::SetImpressoraLocalSistema("cozinha");
    EXPECT_EQ(platform::forms::Printer().DeviceName(), "COZINHA");
    // The simulated services add up the time slept, so the wait can be checked from the count.
    EXPECT_GE(ambiente.servicos->sleptMilliseconds, 3000);
    // A name that matches no printer leaves the current one selected and shows no box.
    Tarvo::SetImpressoraLocalSistema("NENHUMA");
    EXPECT_EQ(platform::forms::Printer().DeviceName(), "COZINHA");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(RemoveAcentos, ReplacesAsTheTableSays)
{
    const struct {
        QString de, para;
    } casos[] = {
        {"  Pão de Açúcar  ", "Pao de Acucar"},
        {"R$ 5,00", "R  5,00"},
        {"50%", "50 "},
        {"CAFÉ Nº 2", "CAFE No 2"},
        {"ÁÄÀÃÂ ÉËÈÊ ÍÏÌÎ ÓÖÒÕÔ ÚÜÙÛ Ç", "AAAAA EEEE IIII OOOOO UUUU C"},
        {"1ª 2² 3³ 4° 5€ \"a\" 'b' §¬&£@#*¨ ¢", "1a 22 33 4o 5C  a   b           c"},
        {"NOTA\rX ", "NOTA\rX"},
    };
    // Blanks at the ends are removed before the characters are replaced: "50%" keeps the blank its
    // percent sign becomes, while the typed blank ending "NOTA\rX " is gone. A replaced character
    // leaves exactly one character, so "R$ 5,00" keeps its length, and a CR inside the text stays.
    for (const auto &c : casos)
        EXPECT_EQ(Tarvo::RemoveAcentos(c.de), c.para) << c.de.toStdString();
}

namespace {

// A receipt of three lines through the port mode to LPT1, as the map sends it.
QByteArray imprimeReciboPelaPorta()
{
    // The caller must have named the LPT1 destination in the map before this call, as the print
    // starts here.
    gSemImpressora = "S";
    QString formata;
    const platform::vb::Variant r = Tarvo::ImprimeArquivoRecibo(formata);
    EXPECT_TRUE(r.isEmpty()) << r.text().toStdString();
    // These bytes repeat the text written by ReciboReal::SetUp, with the blank and CR LF the print
    // adds; change the two together. No cut model is set, so nothing follows the last line.
    return QByteArray("PEDIDO 12 \r\nX-SALADA \r\nTOTAL 18,00 \r\n");
}

class ReciboReal : public ImpressaoTeste {
protected:
    void SetUp() override
    {
        // The fixture's members, with their simulated devices, are built before SetUp runs, so the
        // real devices chosen here are the ones in force during the test.
        devices::useRealDevices();
        ambiente.escreveRecibo("PEDIDO 12\r\nX-SALADA\r\nTOTAL 18,00\r\n");
    }
    QTemporaryDir destino;
};

} // namespace

TEST_F(ReciboReal, ReachesTheFileTheMapNames)
{
    platform::vb::ComputerMap::set("devices", "LPT1", destino.filePath("lp0"));
    const QByteArray esperado = imprimeReciboPelaPorta();
    QFile f(destino.filePath("lp0"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), esperado);
}

TEST_F(ReciboReal, ReachesANetworkPrinterAsOneJob)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    // The server listens on a free port picked by the system, so the map line is written only once
    // that port is known.
    platform::vb::ComputerMap::set("devices", "LPT1", "tcp:127.0.0.1:" + QString::number(servidor.serverPort()));
    const QByteArray esperado = imprimeReciboPelaPorta();
    // The print has already returned by now; its connection waited in the listening socket's queue
    // until this call takes it.
    ASSERT_TRUE(servidor.waitForNewConnection(5000));
    QTcpSocket *conexao = servidor.nextPendingConnection();
    QByteArray recebido;
    // The printer side may close before everything is read, so the loop also goes on while bytes
    // remain buffered. Two seconds without data end it, so a connection left open cannot hang the
    // test.
    while (conexao->state() == QAbstractSocket::ConnectedState || conexao->bytesAvailable() > 0) {
        if (conexao->bytesAvailable() == 0 && !conexao->waitForReadyRead(2000))
            break;
        recebido += conexao->readAll();
    }
    EXPECT_EQ(recebido, esperado);
    // One job: no second connection.
    EXPECT_FALSE(servidor.waitForNewConnection(100));
}

TEST_F(ReciboReal, ReachesARawCupsQueueAsOneJob)
{
    // A CUPS client that records its arguments and the job it is given.
    const QString cliente = destino.filePath("lp");
    {
        QFile f(cliente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Both files are appended to, so a second run of the client would add a second line to
        // args and fail the comparison below.
        f.write("#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/args\"\ncat >> \"$(dirname \"$0\")/job\"\n");
    }
    // The block above has closed the script by now: Linux refuses to run a file still open for
    // writing. The owner's execute right is needed to start it.
    QFile::setPermissions(cliente, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::vb::ComputerMap::set("programs", "lp", cliente);
    platform::vb::ComputerMap::set("devices", "LPT1", "cups:Recibo");
    const QByteArray esperado = imprimeReciboPelaPorta();
    QFile job(destino.filePath("job")), args(destino.filePath("args"));
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(job.readAll(), esperado);
    // The queue name is what follows "cups:" in the map, and the raw option has CUPS pass the
    // bytes on unfiltered.
    EXPECT_EQ(args.readAll(), QByteArray("-d Recibo -o raw\n"));
}

TEST_F(ReciboReal, ARefusedJobFailsThePrint)
{
    // This program takes no job and exits with status 1, which the print must report as error 57
    // instead of counting the receipt as printed.
    platform::vb::ComputerMap::set("programs", "lp", "/bin/false");
    platform::vb::ComputerMap::set("devices", "LPT1", "cups:Recibo");
    gSemImpressora = "S";
    boxes.answer(platform::forms::vbNo, "Impressora fora da rede - 57");
    QString formata;
    EXPECT_EQ(Tarvo::ImprimeArquivoRecibo(formata).toString(), "ErroN");
}
