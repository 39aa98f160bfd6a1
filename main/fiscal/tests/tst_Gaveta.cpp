// The cash drawer in every mode and the paper cut in every model.
#include "common/Globals.h"
#include "main/fiscal/BemaFiscal.h"
#include "main/fiscal/ImpressoraFiscal.h"
#include "platform/Aliases.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/testing/ErrorOf.h"
#include "platform/forms/testing/ScriptedBoxes.h"

#include "platform/vb/ComputerMap.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace devices = platform::devices;

namespace {

// Sets the drawer and cutter globals, calls AbrirGavetaCaixa or CortaPapel, and checks what left
// the program. Output is seen in three places: bytes in the simulated port, library calls recorded
// by the simulated devices, and message boxes caught by boxes. SetUp must run before anything
// touches a device, since it swaps in the simulation and empties the settings, leaving each test
// to fill in only those it needs. The last test goes back to the real devices and reads the bytes
// through a pseudo-terminal.
class Gaveta : public ::testing::Test {
protected:
    // The settings are process-wide. With an empty mode or cut model nothing is sent, so a test
    // that forgets to choose one sees no calls instead of a leftover from the test before.
    void SetUp() override
    {
        sim = &devices::useSimulatedDevices();
        gPortaImpressora = "LPT1";
        gModoAbrirGaveta.clear();
        gTabelaCodigo1.clear();
        gTabelaCodigo2.clear();
        gTabelaCodigo3.clear();
        gModeloCortaPapel.clear();
        gCortaCodigo1.clear();
        gCortaCodigo2.clear();
        gCortaCodigo3.clear();
        gImprBematech28.clear();
        gModeloImpressora.clear();
        gModeloImpBema.clear();
        gUsaImpressoraFiscal = "N";
    }
    void TearDown() override
    {
        devices::useRealDevices();
        gModeloImpressora.clear();
        gModoAbrirGaveta.clear();
        gModeloCortaPapel.clear();
    }
    // Every call as "Library:Function(a|b)".
    QStringList chamadas() const
    {
        QStringList out;
        // Command bytes appear as hex followed by their count: 1b 76 8c|3 is a three-byte command.
        for (const devices::DeviceCall &c : sim->calls)
            out << c.library + ":" + c.function + "(" + c.arguments.join('|') + ")";
        return out;
    }
    devices::SimulatedDevices *sim = nullptr;
    forms::ScriptedBoxes boxes;
};

// A pseudo-terminal pair: the program writes to the slave's name as to a
// serial device; the test reads what arrives at the master.
class Pty {
public:
    // The slave can be opened only after grantpt and unlockpt, so the order of these calls
    // matters. O_NOCTTY keeps the pair from becoming the controlling terminal of the test process.
    Pty()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(m_master);
        unlockpt(m_master);
        name = QString::fromLocal8Bit(ptsname(m_master));
        // Held open so the line stays up between the program's openings.
        m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
        // Raw mode switches off output processing. With it on, the terminal could turn the LF of
        // each CR LF into another CR LF, and 1b 6d 0d 0a would arrive as five bytes instead of
        // four.
        termios modo{};
        tcgetattr(m_slave, &modo);
        cfmakeraw(&modo);
        tcsetattr(m_slave, TCSANOW, &modo);
    }
    ~Pty()
    {
        ::close(m_slave);
        ::close(m_master);
    }
    // Collects until at least esperados bytes have come. One read may bring more than asked, and
    // the surplus is returned too, so extra output makes the comparison fail.
    QByteArray read(int esperados)
    {
        QByteArray lidos;
        while (lidos.size() < esperados) {
            pollfd p{m_master, POLLIN, 0};
            // The five seconds apply to each wait, not to the whole read. On timeout or error the
            // bytes gathered so far are returned, so a silent device fails the test instead of
            // hanging it.
            if (poll(&p, 1, 5000) <= 0)
                break;
            char buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            lidos.append(buffer, n);
        }
        return lidos;
    }
    // The slave's path, which the last test puts into the device map as the target of COM1.
    QString name;

private:
    int m_master = -1;
    int m_slave = -1;
};

} // namespace

TEST_F(Gaveta, PortModesWriteTheirBytesAndCrLfToThePrinterPort)
{
    const struct {
        QString modo;
        // The lengths are given explicitly because the MAE command contains a zero byte, at which
        // a plain literal would end.
        QByteArray bytes;
    } casos[] = {
        {"MAB", QByteArray("\x1b\x76\x8c\r\n", 5)}, {"BE2", QByteArray("\x1b\x76\r\n", 4)},
        {"MAE", QByteArray("\x1b\x70\x00\r\n", 5)}, {"MAD", QByteArray("\x1b\x70\x8c\r\n", 5)},
        {"MEC", QByteArray("\x1b\x70\x30\r\n", 5)}, {"DAN", QByteArray("\x1b\x70\r\n", 4)},
        {"DEB", QByteArray("\x1b\x26\x30\r\n", 5)},
    };
    for (const auto &c : casos) {
        sim->portOutput.clear();
        gModoAbrirGaveta = c.modo;
        ImpressoraFiscal::AbrirGavetaCaixa();
        EXPECT_EQ(sim->portOutput.value("LPT1"), c.bytes) << c.modo.toStdString();
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Gaveta, OutModeWritesTheGivenCodesOrFailsWithItsMessage)
{
    gModoAbrirGaveta = "OUT";
    const struct {
        // Codes are decimal text, one byte each: 27 and 112 become 1b 70. Empty codes at the end
        // are left out, but an empty one before a filled one, a number above 255 or plain text
        // makes the whole command fail.
        QString c1, c2, c3;
        QByteArray bytes; // empty: the failure message
    } casos[] = {
        {"27", "112", "", QByteArray("\x1b\x70\r\n")},
        {"27", "", "", QByteArray("\x1b\r\n")},
        {"27", "118", "73", QByteArray("\x1b\x76\x49\r\n")},
        {"", "", "", QByteArray()},
        {"27", "", "5", QByteArray()},
        {"300", "", "", QByteArray()},
        {"ab", "", "", QByteArray()},
    };
    for (const auto &c : casos) {
        sim->portOutput.clear();
        gTabelaCodigo1 = c.c1;
        gTabelaCodigo2 = c.c2;
        gTabelaCodigo3 = c.c3;
        // The answer has to be queued before the call, because the box comes up while
        // AbrirGavetaCaixa is running.
        if (c.bytes.isEmpty())
            boxes.answer(forms::vbOK,
                         "Erro ao Abrir Gavega Função AbrirGavetaCaixa  Variavel ParModoAbrirGaveta = OUT");
        ImpressoraFiscal::AbrirGavetaCaixa();
        // A port that was never written gives an empty array, so the failing rows also show that
        // no partial command went out.
        EXPECT_EQ(sim->portOutput.value("LPT1"), c.bytes) << c.c1.toStdString() << "/" << c.c3.toStdString();
    }
}

TEST_F(Gaveta, UnknownModesDoNothingAndAFailingPortIsReportedAndReleased)
{
    // The lower-case and the padded MAB show that modes are compared exactly, without folding case
    // or trimming.
    for (const QString modo : {"", "PAI", "mab", "MAB "}) {
        gModoAbrirGaveta = modo;
        ImpressoraFiscal::AbrirGavetaCaixa();
    }
    EXPECT_TRUE(sim->calls.empty());
    EXPECT_TRUE(boxes.boxes().empty());

    gModoAbrirGaveta = "MAB";
    gPortaImpressora = "LPT2";
    // Makes the simulation refuse this port, so the failure happens on opening and not on an
    // unknown mode.
    sim->unavailablePorts.insert("LPT2");
    boxes.answer(forms::vbOK);
    ImpressoraFiscal::AbrirGavetaCaixa();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Erro ao Abrir Gavega Função AbrirGavetaCaixa Erro ao Abrir a Gaveta - Ligação "
                                     "Direta Serial - PC Variavel ParModoAbrirGaveta = MAB");
    // Nothing stays open: the next opening of a free port works.
    sim->unavailablePorts.clear();
    ImpressoraFiscal::AbrirGavetaCaixa();
    EXPECT_EQ(sim->portOutput.value("LPT2"), QByteArray("\x1b\x76\x8c\r\n"));
}

TEST_F(Gaveta, GenericCutWritesItsCodesAndOtherModelsSendNothing)
{
    // With no cut model set, the result is 0 and no device is touched.
    EXPECT_EQ(BemaFiscal().CortaPapel(), 0);
    EXPECT_TRUE(sim->calls.empty());
    gModeloCortaPapel = "Generic";
    gCortaCodigo1 = "27";
    gCortaCodigo2 = "109";
    EXPECT_EQ(BemaFiscal().CortaPapel(), 0);
    EXPECT_EQ(sim->portOutput.value("LPT1"), QByteArray("\x1b\x6d\r\n"));
    sim->portOutput.clear();
    // The third code is already empty from SetUp, so only the first byte and CR LF remain.
    gCortaCodigo2.clear();
    BemaFiscal().CortaPapel();
    EXPECT_EQ(sim->portOutput.value("LPT1"), QByteArray("\x1b\r\n"));
    // A code that is no whole number reaches the caller.
    gCortaCodigo1 = "x";
    // Unlike the drawer, which turns a bad code into a message box, the cut lets the error out, so
    // its callers have to handle it.
    EXPECT_EQ(forms::errorOf([] { BemaFiscal().CortaPapel(); }), 13);
}

TEST_F(Gaveta, BematechReturnCodesShowTheirMessages)
{
    QString t1, t2, titulo = "Título";
    qint16 codigo = -6;
    // A negative code brings its message under the given title and is returned unchanged.
    boxes.answer(forms::vbOK, "Impressora desligada ou cabo de comunicação desconectado.");
    EXPECT_EQ(ImpressoraFiscal::AnalisaRetornoBematech(t1, t2, titulo, codigo), -6);
    EXPECT_EQ(boxes.boxes().back().title, "Título");
    // Code 1 makes the method look at the printer status. With no status bit set it returns 1 and
    // shows nothing.
    codigo = 1;
    EXPECT_EQ(ImpressoraFiscal::AnalisaRetornoBematech(t1, t2, titulo, codigo), 1);
    // Two bits set together give two message lines, and their sum, 130, is the middle number in
    // the text. The result becomes -100 instead of the 1 passed in.
    sim->st1 = 128 + 2;
    boxes.answer(forms::vbOK, "Status da Impressora:  6, 130, 0\r\nFim de Papel\rCupom fiscal aberto\r");
    EXPECT_EQ(ImpressoraFiscal::AnalisaRetornoBematech(t1, t2, titulo, codigo), -100);
    // This bit alone changes the result to 50 without a box, which the final count of two
    // confirms.
    sim->st1 = 64;
    EXPECT_EQ(ImpressoraFiscal::AnalisaRetornoBematech(t1, t2, titulo, codigo), 50);
    EXPECT_EQ(boxes.boxes().size(), 2u);
}

TEST_F(Gaveta, LibraryAndFiscalModes)
{
    const struct {
        // For ORB, bematech28 set to S leaves out opening and closing the port around the command.
        // For FIS, modelo picks the library, and an empty one leads to no call at all.
        QString modo, bematech28, modelo;
        QStringList chamadas;
    } casos[] = {
        {"ORB", "", "", {"MP2032:IniciaPorta(LPT1)", "MP2032:ComandoTX(1b 76 8c|3)", "MP2032:FechaPorta()"}},
        {"ORB", "S", "", {"MP2032:ComandoTX(1b 76 8c|3)"}},
        {"TP3", "", "", {"Elgin:Wind_EnviaComando(1b 76 41|3)"}},
        {"FIS", "", "BemaFiscal1",
         {"BEMAFI32:Bematech_FI_AcionaGaveta()", "BEMAFI32:Bematech_FI_RetornoImpressora()"}},
        {"FIS", "", "sweda1", {"CONVECF:ECF_AcionaGaveta()"}},
        {"FIS", "", "", {}},
    };
    for (const auto &c : casos) {
        // The calls pile up across cases, so each comparison needs an empty list to start from.
        sim->calls.clear();
        gModoAbrirGaveta = c.modo;
        gImprBematech28 = c.bematech28;
        gModeloImpressora = c.modelo;
        ImpressoraFiscal::AbrirGavetaCaixa();
        EXPECT_EQ(chamadas(), c.chamadas) << c.modo.toStdString() << c.modelo.toStdString();
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Gaveta, ALibraryThatFailsShowsTheBoxNamingTheMode)
{
    const struct {
        QString modo, biblioteca, caixa;
    } casos[] = {
        {"FIS", "BEMAFI32", "Erro ao Abrir Gavega Função AbrirGavetaCaixa  Variavel ParModoAbrirGaveta = FIS"},
        {"ORB", "MP2032",
         "Erro ao Abrir Gavega Função AbrirGavetaCaixa Erro ao Abrir a Gaveta - Usando o Software Bematech Variavel "
         "ParModoAbrirGaveta = ORB"},
        {"TP3", "Elgin", "Erro ao Abrir Gavega Função AbrirGavetaCaixa  Variavel ParModoAbrirGaveta = TP3"},
    };
    // Only FIS looks at the printer model here; without one it would make no call and there would
    // be no failure to report.
    gModeloImpressora = "BemaFiscal1";
    for (const auto &c : casos) {
        // The assignment replaces the previous set, so exactly one library is absent in each case.
        sim->missingLibraries = {c.biblioteca};
        gModoAbrirGaveta = c.modo;
        boxes.answer(forms::vbOK);
        ImpressoraFiscal::AbrirGavetaCaixa(); // returns normally
        EXPECT_EQ(boxes.boxes().back().text, c.caixa);
    }
    // On this computer the fiscal libraries are absent: the box, never success.
    devices::useRealDevices();
    // The printer model is still BemaFiscal1, so the real devices must lead to the same text as
    // the simulated absence.
    gModoAbrirGaveta = "FIS";
    boxes.answer(forms::vbOK);
    ImpressoraFiscal::AbrirGavetaCaixa();
    EXPECT_EQ(boxes.boxes().back().text, casos[0].caixa);
}

TEST_F(Gaveta, EveryCutModel)
{
    const struct {
        // Bema4000 depends on two more settings. An empty modImpBema, or MP-4200TH together with
        // usaFiscal S, configures the model and cuts with 1; the other combinations listed go
        // straight to a cut with 0.
        QString modelo, modImpBema, usaFiscal;
        QStringList chamadas;
        // Not a plain success flag: Bema4000 cuts and answers 0, the same value as an unknown
        // model that sends nothing.
        qint16 resultado;
    } casos[] = {
        {"", "", "N", {}, 0},
        {"Bema2000", "", "N", {"BEMAFI32:Bematech_FI_AcionaGuilhotinaMFD(1)", "BEMAFI32:Bematech_FI_RetornoImpressora()"}, 1},
        {"Bema4000", "MP-4200TH", "S", {"MP2032:ConfiguraModeloImpressora(0)", "MP2032:AcionaGuilhotina(1)"}, 0},
        {"Bema4000", "MP-4200TH", "N", {"MP2032:AcionaGuilhotina(0)"}, 0},
        {"Bema4000", "4000-TH", "S", {"MP2032:AcionaGuilhotina(0)"}, 0},
        {"Bema4000", "MP-2500TH", "N", {"MP2032:AcionaGuilhotina(0)"}, 0},
        {"Bema4000", "", "N", {"MP2032:ConfiguraModeloImpressora(0)", "MP2032:AcionaGuilhotina(1)"}, 0},
        {"ElginTP3000", "", "N", {"Elgin:Wind_EnviaComando(1d 56 01|3)"}, 1},
        {"ElginTP3000S", "", "N", {"Elgin:Wind_EnviaComando(1d 56 01|3)"}, 1},
        {"epson1", "", "N", {"InterfaceEpson:EPSON_Impressora_Cortar_Papel()",
                              "InterfaceEpson:EPSON_Obter_Estado_ImpressoraEX(" + QString(16, ' ') + "|" +
                                  QString(16, ' ') + "|" + QString(4, ' ') + "|" + QString(100, ' ') + ")"}, 1},
        {"EPSON1", "", "N", {}, 0},
        {"ElginFiscal", "", "N", {"Elgin:Elgin_AcionaGuilhotinaMFD(1)", "Elgin:Elgin_VerificaEstadoImpressora()"}, 1},
        {"sweda1", "", "N", {"CONVECF:ECF_VerificaFlagCorteMFD(1)"}, 0},
        {"Generic ", "", "N", {}, 0},
    };
    for (const auto &c : casos) {
        sim->calls.clear();
        gModeloCortaPapel = c.modelo;
        gModeloImpBema = c.modImpBema;
        gUsaImpressoraFiscal = c.usaFiscal;
        EXPECT_EQ(BemaFiscal().CortaPapel(), c.resultado) << c.modelo.toStdString();
        EXPECT_EQ(chamadas(), c.chamadas) << c.modelo.toStdString() << " " << c.modImpBema.toStdString();
    }
    EXPECT_TRUE(boxes.boxes().empty());

    // Daruma answers the library's code; a failing Bema2000 still answers 1
    // after its box; a failing ElginFis answers -1.
    gModeloCortaPapel = "daruma1";
    // Results are keyed by function name and stand in for what the library would answer.
    sim->results["eAcionarGuilhotina_ECF_Daruma"] = 4;
    EXPECT_EQ(BemaFiscal().CortaPapel(), 4);
    // The last case of the table recorded no call, so the first Daruma entry belongs to the cut
    // just made.
    EXPECT_EQ(sim->callsOf("DarumaFramework").front().arguments, QStringList{"0"});
    gModeloCortaPapel = "Bema2000";
    sim->results["Bematech_FI_AcionaGuilhotinaMFD"] = -6;
    boxes.answer(forms::vbOK, "Impressora desligada");
    EXPECT_EQ(BemaFiscal().CortaPapel(), 1);
    EXPECT_EQ(boxes.boxes().back().title, "Cortar Final Papel - OSTRELVINura desativar ");
    gModeloCortaPapel = "ElginFis";
    sim->results["Elgin_AcionaGuilhotinaMFD"] = -5;
    boxes.answer(forms::vbOK, "Erro ao abrir a porta");
    EXPECT_EQ(BemaFiscal().CortaPapel(), -1);
}

TEST_F(Gaveta, GenericCutCodesThatCannotBeSentAreRefusedBeforeThePortOpens)
{
    gModeloCortaPapel = "Generic";
    const struct {
        QString c1, c2, c3;
        // In these cases 13 answers a missing first code or a gap, and 5 a number that does not
        // fit in a byte, such as 300 or -1.
        int erro;
    } casos[] = {
        {"", "", "", 13},
        {"", "27", "", 13},
        {"27", "", "109", 13},
        {"27", "300", "", 5},
        {"-1", "", "", 5},
    };
    for (const auto &c : casos) {
        sim->calls.clear();
        gCortaCodigo1 = c.c1;
        gCortaCodigo2 = c.c2;
        gCortaCodigo3 = c.c3;
        EXPECT_EQ(forms::errorOf([] { BemaFiscal().CortaPapel(); }), c.erro) << c.c1.toStdString();
        // An empty call list shows that the codes are checked before the port is touched, so a bad
        // second code cannot leave the first one sent.
        EXPECT_TRUE(sim->calls.empty()) << c.c1.toStdString();
    }
    gCortaCodigo1 = "27";
    gCortaCodigo2 = "105";
    // A zero is a real code and is sent as a byte, whereas an empty text means no code.
    gCortaCodigo3 = "0";
    EXPECT_EQ(BemaFiscal().CortaPapel(), 0);
    EXPECT_EQ(sim->portOutput.value("LPT1"), QByteArray("\x1b\x69\x00\r\n", 5));
}

TEST_F(Gaveta, ADrawerModeAndTheGenericCutReachASerialDeviceThroughTheMap)
{
    devices::useRealDevices();
    Pty pty;
    ASSERT_FALSE(pty.name.isEmpty());
    // The program keeps using the name COM1; the map sends it to the pseudo-terminal with speed,
    // parity, data bits and stop bits.
    vb::ComputerMap::set("devices", "COM1", "serial:" + pty.name + ",9600,N,8,1");
    gPortaImpressora = "COM1";
    gModoAbrirGaveta = "MAE";
    ImpressoraFiscal::AbrirGavetaCaixa();
    // All five bytes must arrive, including the zero in the middle, which shows that the data is
    // not handled as zero-terminated text on its way.
    EXPECT_EQ(pty.read(5), QByteArray("\x1b\x70\x00\r\n", 5));
    gModeloCortaPapel = "Generic";
    gCortaCodigo1 = "27";
    gCortaCodigo2 = "109";
    EXPECT_EQ(BemaFiscal().CortaPapel(), 0);
    EXPECT_EQ(pty.read(4), QByteArray("\x1b\x6d\r\n", 4));
    EXPECT_TRUE(boxes.boxes().empty());
    // Line settings the port cannot take: the drawer's box, nothing sent.
    vb::ComputerMap::set("devices", "COM1", "serial:" + pty.name + ",9600,Q,8,1");
    // Q is not a parity setting, so the failure comes from the line settings although the terminal
    // itself is still there.
    boxes.answer(forms::vbOK, "Cabo Original RS11 - Elgin  Variavel ParModoAbrirGaveta = MAE");
    ImpressoraFiscal::AbrirGavetaCaixa();
    EXPECT_EQ(boxes.boxes().size(), 1u);
    // The entry points to a terminal that disappears with this test, so it must not stay in the
    // map for later ones.
    vb::ComputerMap::reload();
}
