// The device tests of the window: the scale through its library and over the
// serial port (simulated, and a pseudo-terminal standing in for a serial
// scale), the reader's port, the paper cut, and the label settings.
#include "Ambiente.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/vb/ComputerMap.h"

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

// Adds simulated devices to the base fixture. Tests load their answers and failures into sim
// before a click, then compare the calls it recorded, in order.
class Dispositivos : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        sim = &devices::useSimulatedDevices();
        // The file must be written before a test calls abre, whose load reads it. BalancaPort 2 is
        // why the tests put the scale's reply in serialAnswers[2].
        gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "1", "BalancaPort     :2", "BalancaBaud     :2", "BalancaBDad     :1",
                     "BalancaParidade :0"});
    }
    void TearDown() override
    {
        // The base class destroys the default windows while the simulated devices are still in
        // use; the real ones come back afterwards.
        Ambiente::TearDown();
        devices::useRealDevices();
    }
    // The model is set in the loaded window and not in qel.ini, so it replaces whatever the load
    // chose.
    std::unique_ptr<frmConfiguraINI> abreComModelo(const QString &modelo)
    {
        auto janela = abre();
        janela->cboModeloBalanca->setText(modelo);
        return janela;
    }
    std::vector<devices::DeviceCall> chamadas(const QString &biblioteca) const { return sim->callsOf(biblioteca); }

    // Address of the object that useSimulatedDevices returns by reference; the fixture never frees
    // it.
    devices::SimulatedDevices *sim = nullptr;
};

using Chamadas = std::vector<devices::DeviceCall>;

} // namespace

TEST_F(Dispositivos, TheDirectModelTurnsTheLibraryButtonsAwayAndReadsOverTheSerialPort)
{
    auto janela = abreComModelo("DIRETO");
    // Replies are queued before the clicks because the boxes open inside click. Each button gets
    // its own reply, and the empty P05 list then proves that neither reached the library.
    boxes.answer(forms::vbOK, "Usar o Pega Peso").answer(forms::vbOK, "Usar o Pega Peso");
    janela->btnAbrir[0]->click();
    janela->btnFechar->click();
    EXPECT_EQ(boxes.boxes()[0].icon, forms::vbInformation);
    EXPECT_TRUE(chamadas("P05").empty());

    // Digits and points are kept from the reply: "ST,GS,+001.250kg" becomes "001.250", without the
    // letters, commas and plus sign.
    sim->serialAnswers[2] = "ST,GS,+001.250kg\r\n";
    boxes.answer(forms::vbOK, "Peso Balança 001.250");
    janela->btnPeso->click();
    EXPECT_EQ(janela->lbPeso->Caption(), "001.250");
    // The order counts: settings and port before opening, then request, wait, read and close. "05"
    // is the request byte in hexadecimal. The fixture's clock stands at 9:30:00.000, so a full
    // 1000 ms remain to the next second.
    const Chamadas esperado = {
        {"MSComm", "Settings", {"9600,N,8,1"}}, {"MSComm", "CommPort", {"2"}}, {"MSComm", "PortOpen", {"True"}},
        {"MSComm", "Output", {"05"}},           {"MSComm", "Wait", {"1000"}},  {"MSComm", "Input", {}},
        {"MSComm", "PortOpen", {"False"}},
    };
    EXPECT_EQ(chamadas("MSComm"), esperado);
    EXPECT_TRUE(chamadas("P05").empty());
}

TEST_F(Dispositivos, DiretoElginOpensAndClosesThroughTheLibraryAndReadsOverTheSerialPort)
{
    auto janela = abreComModelo("DIRETO ELGIN");
    boxes.answer(forms::vbOK, "PortaBalanca").answer(forms::vbOK, "Abriu!").answer(forms::vbOK, "Fechou!");
    janela->btnAbrir[0]->click();
    janela->btnFechar->click();
    EXPECT_EQ(chamadas("P05").size(), 2u);
    boxes.answer(forms::vbOK, "Peso Balança");
    janela->btnPeso->click();
    // The count is still the two calls from opening and closing, so the weight did not come
    // through the library.
    EXPECT_EQ(chamadas("P05").size(), 2u);
    EXPECT_FALSE(chamadas("MSComm").empty());
}

TEST_F(Dispositivos, OpeningThePortSavesTheWindowQuietlyAndUsesTheSavedCodes)
{
    auto janela = abreComModelo("Toledo Prix III");
    janela->optPortaBalanca[2]->setValue(true);
    janela->optBalancaBaud[1]->setValue(true);
    janela->optParidade[2]->setValue(true);
    janela->BalancaBDad[0]->setValue(true);
    boxes.answer(forms::vbOK, "PortaBalanca").answer(forms::vbOK, "Abriu!");
    janela->btnAbrir[0]->click();
    // The script above names just "PortaBalanca"; here the whole text is compared. Port option 2
    // becomes code 3, one more than its index, while baud 1, data bits 0 and parity 2 keep their
    // index.
    EXPECT_EQ(boxes.texts(), (QStringList{"PortaBalanca  3 BalancaBaud  1 BalancaBDad2 0 BalancaPari 2", "Abriu!"}));
    EXPECT_EQ(boxes.boxes()[1].title, "P05 - VB");
    EXPECT_TRUE(linhas().contains("BalancaPort     :3"));
    // The library gets the codes as texts in the order port, baud, data bits, parity.
    EXPECT_EQ(chamadas("P05"), (Chamadas{{"P05", "AbrePorta", {"3", "1", "0", "2"}}}));
    EXPECT_EQ(janela->Retorno, 1);
    // The reading back leaves every option list with its rows once.
    EXPECT_EQ(janela->lst->ListCount(), 9);

    // The same button now goes through its failures: a result of 0 gives "Erro!", and a missing
    // library gives the error's own text. The box with the codes comes first both times, so it
    // does not depend on the library.
    sim->scale.abrePortaResult = 0;
    boxes.answer(forms::vbOK, "PortaBalanca").answer(forms::vbOK, "Erro!");
    janela->btnAbrir[0]->click();
    sim->scale.missing = true;
    boxes.answer(forms::vbOK, "PortaBalanca")
        .answer(forms::vbOK, "Erro ao abrir descrição: Arquivo não encontrado: P05.DLL ");
    janela->btnAbrir[0]->click();
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
    EXPECT_EQ(boxes.texts().back(), "Erro ao abrir descrição: Arquivo não encontrado: P05.DLL ");
}

TEST_F(Dispositivos, TheLibraryVersionCloseAndWeightShowTheirResults)
{
    auto janela = abreComModelo("Filizola-BPS15");
    // Button 1 of the array asks for the version, whereas button 0 opens the port.
    janela->btnAbrir[1]->click();
    EXPECT_EQ(janela->Label4[1]->Caption(), "P05_P05A: V. 2.10");

    // A weight is put in by hand so that its clearing by the close button can be seen.
    janela->lbPeso->setCaption("123");
    boxes.answer(forms::vbOK, "Fechou!");
    janela->btnFechar->click();
    EXPECT_EQ(janela->lbPeso->Caption(), "");
    sim->scale.fechaPortaResult = 0;
    boxes.answer(forms::vbOK, "Erro!");
    janela->btnFechar->click();

    janela->btnPeso->click();
    EXPECT_EQ(janela->lbPeso->Caption(), "01250");
    // The second argument is five blanks, as wide as the weight "01250" that comes back.
    EXPECT_EQ(chamadas("P05").back(), (devices::DeviceCall{"P05", "PegaPeso", {"0", "     ", "C:\\"}}));
    // A result of 0 from the weighing puts "Erro" in the label; no reply is queued, since no box
    // is expected.
    sim->scale.pegaPesoResult = 0;
    janela->btnPeso->click();
    EXPECT_EQ(janela->lbPeso->Caption(), "Erro");

    sim->scale.hasVersion = false;
    boxes.answer(forms::vbOK, "DLL Antiga");
    janela->btnAbrir[1]->click();
    // Just the start and the end are compared, which leaves the error description between them
    // open.
    EXPECT_TRUE(boxes.texts().back().startsWith("Erro ao abrir descrição: ")) << boxes.texts().back().toStdString();
    EXPECT_TRUE(boxes.texts().back().endsWith(" DLL Antiga"));
    // With the library gone altogether, the weight button reports through a box, unlike the plain
    // failed result above.
    sim->scale.missing = true;
    boxes.answer(forms::vbOK, "Erro ao buscar peso descrição: Arquivo não encontrado: P05.DLL");
    janela->btnPeso->click();
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
}

TEST_F(Dispositivos, TheDirectReadingKeepsDigitsAndPointsOfWhatTheScaleSent)
{
    struct Caso {
        QByteArray resposta;
        QString envio;
        QString pedido;
        QString peso;
    };
    // envio is the text of txtCaractOutput and pedido the byte sent, in hexadecimal. An empty box
    // or a small "n" sends 05; other texts send 50, a capital "N" included, so the case matters.
    // In the replies a comma is dropped, not turned into a point: "01,250" gives "01250".
    const Caso casos[] = {
        {"ST,GS,+001.250kg", "n", "05", "001.250"},
        {"01,250", "", "05", "01250"},
        {"", "P", "50", ""},
        {" 2.5 ", "N", "50", "2.5"},
        {"x", "qualquer", "50", ""},
    };
    auto janela = abreComModelo("DIRETO");
    // The option on the screen is not the port the reading uses.
    janela->optPortaBalanca[5]->setValue(true);
    for (const Caso &c : casos) {
        // Clearing the record each round makes positions 1 and 3 below the CommPort and Output
        // calls of this reading.
        sim->calls.clear();
        sim->serialAnswers[2] = c.resposta;
        janela->txtCaractOutput->setText(c.envio);
        boxes.answer(forms::vbOK);
        janela->btnPeso->click();
        EXPECT_EQ(boxes.texts().back(), "Peso Balança " + c.peso) << c.resposta.constData();
        EXPECT_EQ(janela->lbPeso->Caption(), c.peso);
        // Option 5 would be port 6 by the index-plus-one rule used when saving; the reading stays
        // on port 2, loaded from qel.ini.
        EXPECT_EQ(chamadas("MSComm")[1], (devices::DeviceCall{"MSComm", "CommPort", {"2"}}));
        EXPECT_EQ(chamadas("MSComm")[3], (devices::DeviceCall{"MSComm", "Output", {c.pedido}}));
    }
}

TEST_F(Dispositivos, TheDirectReadingWaitsOnlyToTheNextWholeSecond)
{
    // From 23:59:59.700 there are 300 ms to the next second. That second is also midnight, so the
    // sum has to hold when the date changes.
    servicos->current = QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 700));
    auto janela = abreComModelo("DIRETO");
    boxes.answer(forms::vbOK, "Peso Balança");
    janela->btnPeso->click();
    EXPECT_EQ(chamadas("MSComm")[4], (devices::DeviceCall{"MSComm", "Wait", {"300"}}));
}

TEST_F(Dispositivos, TheDirectReadingFailsWithoutAPortOrWhileTheReaderHoldsIt)
{
    // Replaces the fixture's file with one that names no scale port, so the reading fails while
    // setting the port. The error text follows the box's fixed text without a space.
    gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "1"});
    auto janela = abreComModelo("DIRETO");
    boxes.answer(forms::vbOK, "Erro ao Buscar o Peso da Balança");
    janela->btnPeso->click();
    EXPECT_EQ(boxes.texts().back(), "Erro ao Buscar o Peso da BalançaValor de propriedade inválido");

    janela->txtLeitorBarra[0]->setText("4");
    janela->cmdAbrePorta->click();
    // The reader already holds port 4. The scale's port is set straight in the field because this
    // qel.ini gives none, and the reading then meets an open port.
    janela->PortaBalanca = 4;
    boxes.answer(forms::vbOK, "Erro ao Buscar o Peso da Balança");
    janela->btnPeso->click();
    EXPECT_EQ(boxes.texts().back(), "Erro ao Buscar o Peso da BalançaA porta já está aberta");
    // A reading that fails must not close a port it did not open: the reader keeps it.
    EXPECT_TRUE(janela->MSComm1.PortOpen());
}

TEST_F(Dispositivos, TheReaderPortOpensWithTheFourSettingsAndReportsWhatFails)
{
    auto janela = abre();
    janela->txtLeitorBarra[0]->setText("3");
    janela->cmdAbrePorta->click();
    janela->cmdFechaPorta->click();
    // The reader sets the port before the settings, the reverse of the scale's reading, and the
    // comparison depends on that order.
    const Chamadas esperado = {{"MSComm", "CommPort", {"3"}},
                               {"MSComm", "Settings", {"9600,N,7,1"}},
                               {"MSComm", "PortOpen", {"True"}},
                               {"MSComm", "PortOpen", {"False"}}};
    EXPECT_EQ(chamadas("MSComm"), esperado);
    EXPECT_TRUE(boxes.texts().isEmpty());

    struct Caso {
        QString porta;
        QString paridade;
    };
    sim->busySerialPorts.insert(5);
    // Three different failures: a port that is no number, an unknown parity letter, and a port
    // marked busy. Each must leave the port closed, or the next round would start with it open.
    for (const Caso &c : {Caso{"x", "N"}, Caso{"3", "Z"}, Caso{"5", "N"}}) {
        janela->txtLeitorBarra[0]->setText(c.porta);
        // Box 1 holds the parity; writing it each round puts a valid "N" back after the "Z".
        janela->txtLeitoOutro[1]->setText(c.paridade);
        boxes.answer(forms::vbOK, "Erro ao Abrir a Porta do Leitor");
        janela->cmdAbrePorta->click();
        EXPECT_FALSE(janela->MSComm1.PortOpen()) << c.porta.toStdString();
    }
}

TEST_F(Dispositivos, ThePaperCutTestSendsTheCodesAndALineEnd)
{
    // An empty erro marks a row that must send its bytes; the other rows expect that message and
    // no bytes at all.
    struct Caso {
        QString c1, c2, c3, porta;
        QByteArray bytes;
        QString erro;
    };
    sim->unavailablePorts.insert("LPT2");
    // Codes become bytes followed by CR LF: 27 and 109 give 1b 6d 0d 0a. Empty boxes after the
    // last code are left out, but an empty first box or a gap, as in 27, empty, 5, is an error.
    // The row with code 0 states its length of 5, because its zero byte would otherwise end the
    // text early. The twenty-digit code covers a number too large for an integer.
    const Caso casos[] = {
        {"27", "109", "", "COM1", QByteArray("\x1b\x6d\r\n"), ""},
        {"27", "", "", "COM1", QByteArray("\x1b\r\n"), ""},
        {"27", "105", "0", "LPT1", QByteArray("\x1b\x69\x00\r\n", 5), ""},
        // A code box that holds no byte, a port that cannot take them: which, and what to do.
        {"", "", "", "COM1", "", "Código de corte \"\" inválido: digite em cada código um número de 0 a 255."},
        {"27", "", "5", "COM1", "", "Código de corte \"\" inválido: digite em cada código um número de 0 a 255."},
        {"300", "", "", "COM1", "", "Código de corte \"300\" inválido: digite em cada código um número de 0 a 255."},
        {"99999999999999999999", "", "", "COM1", "",
         "Código de corte \"99999999999999999999\" inválido: digite em cada código um número de 0 a 255."},
        {"27", "", "", "LPT2", "",
         "Não foi possível enviar os códigos à porta LPT2: Erro de acesso ao caminho/arquivo. Confira a porta do teste."},
        {"27", "", "", "XYZ", "",
         "Não foi possível enviar os códigos à porta XYZ: Nome ou número de arquivo incorreto. Confira a porta do "
         "teste."},
    };
    auto janela = abre();
    for (const Caso &c : casos) {
        sim->portOutput.clear();
        sim->calls.clear();
        janela->txtCorta1->setText(c.c1);
        janela->txtCorta2->setText(c.c2);
        janela->txtCorta3->setText(c.c3);
        janela->txtPortaTeste->setText(c.porta);
        if (!c.erro.isEmpty())
            boxes.answer(forms::vbOK, c.erro);
        janela->cmdTestar->click();
        if (!c.erro.isEmpty()) {
            EXPECT_EQ(boxes.texts().back(), c.erro);
        }
        // For a port that received nothing, value returns an empty array, which is what the
        // failing rows expect.
        EXPECT_EQ(sim->portOutput.value(c.porta), c.bytes) << c.c1.toStdString() << " " << c.porta.toStdString();
        const Chamadas porta = chamadas("Port");
        // Stops the test here, since front on an empty list is undefined.
        ASSERT_FALSE(porta.empty());
        // Open is the first call even in rows with a bad code, so the codes are refused after the
        // port is opened. The port name gets a colon: "COM1" becomes "COM1:".
        EXPECT_EQ(porta.front(), (devices::DeviceCall{"Port", "Open", {c.porta + ":"}}));
        // Opened, it is closed again whatever happened.
        if (porta.size() > 1) {
            EXPECT_EQ(porta.back().function, "Close");
        }
    }
    // The last box, from the XYZ row, has no icon, unlike the scale's information boxes.
    EXPECT_EQ(boxes.boxes().back().icon, 0);
}

TEST_F(Dispositivos, TheWeightPositionHelpShowsTheWorkedExample)
{
    auto janela = abre();
    boxes.answer(forms::vbOK);
    janela->cmdPosInicial->click();
    // The points in the sample only separate and are not counted: 000000.0000000.000 has 6 + 7 + 3
    // = 16 characters, and 2080.000.00000000000000 has 4 + 3 + 14 = 21.
    EXPECT_EQ(boxes.texts().front(),
              "Exemplo: 000000.0000000.0002.2080.000.00000000000000\r\n"
              "Tamanho do Kilo da Esquerda para Direita   :  2   ( 02  )\r\n"
              "Posição Inicial para Retornar o Kilo       : 16   ( 000000.0000000.000 ) \r\n"
              "Tamanho da Grama da Direita par a Esquerda : 21   ( 2080.000.00000000000000 ) \r\n"
              "\r\n"
              "Exemplo: 000000 0000000 0002208000000000000000000\r\n");
}

TEST_F(Dispositivos, TheLabelSettingsKeepEachOtherConsistent)
{
    auto janela = abre();
    EXPECT_FALSE(janela->txtEtqBalaCodigo->Enabled());
    janela->optCodBalanca[3]->setValue(true);
    EXPECT_TRUE(janela->txtEtqBalaCodigo->Enabled());
    EXPECT_TRUE(janela->txtEtqBalaValor->Enabled());
    janela->txtEtqBalaCodigo->setText("000174");
    janela->txtEtqBalaValor->setText("002320");
    // The sample label is a leading 2, the six digits of the code and the six of the value, 13 in
    // all.
    EXPECT_EQ(janela->lbletq->Caption(), "2000174002320");
    janela->optCodBalanca[1]->setValue(true);
    EXPECT_FALSE(janela->txtEtqBalaValor->Enabled());
    // Leaving option 3 disables the value box but keeps its text, unlike the boxes further down,
    // which are emptied.
    EXPECT_EQ(janela->txtEtqBalaValor->Text(), "002320");

    janela->optLeitorBalancaCalcula->setValue(true);
    EXPECT_TRUE(janela->txtPesoPosicao->Enabled());
    EXPECT_TRUE(janela->txtPCCaminho[2]->Enabled());
    // Keys go to the focused control, so the focus must be set before typing; the typed point
    // comes out as a comma.
    janela->txtPesoPosicao->SetFocus();
    forms::type("0.250");
    EXPECT_EQ(janela->txtPesoPosicao->Text(), "0,250");
    janela->txtPCCaminho[2]->setText("2");
    // This option keeps the weight position usable and empties just txtPCCaminho[2]; the direct
    // option below then disables and empties the weight position as well.
    janela->optLeitorBalancaTodos->setValue(true);
    EXPECT_TRUE(janela->txtPesoPosicao->Enabled());
    EXPECT_FALSE(janela->txtPCCaminho[2]->Enabled());
    EXPECT_EQ(janela->txtPCCaminho[2]->Text(), "");
    janela->optLeitorBalancaDireto->setValue(true);
    EXPECT_FALSE(janela->txtPesoPosicao->Enabled());
    EXPECT_EQ(janela->txtPesoPosicao->Text(), "");
}

// A pseudo-terminal stands in for a scale on COM3: it answers the request
// character with its weight, as a serial scale does.
TEST_F(Dispositivos, AScaleOnARealSerialDeviceAnswersTheDirectReading)
{
    // Replaces the simulator chosen in SetUp, so that the reading goes through a real serial
    // device.
    devices::useRealDevices();
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
    // grantpt and unlockpt must succeed before the other end, named by ptsname, can be opened.
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    ASSERT_EQ(grantpt(mestre), 0);
    ASSERT_EQ(unlockpt(mestre), 0);
    // COM3 now leads to the pseudo-terminal's other end; it has to match the BalancaPort 3 written
    // below.
    vb::ComputerMap::set("devices", "COM3", QString::fromLocal8Bit(ptsname(mestre)));
    // Stays at -1 if no request arrives, which the check for 5 at the end then reports. It is
    // atomic because the scale's thread writes it.
    std::atomic<int> pedido{-1};
    std::thread balanca([&] {
        pollfd p{mestre, POLLIN, 0};
        // The five-second limit lets the thread end, and join return, even if the window never
        // sends a request.
        if (poll(&p, 1, 5000) <= 0)
            return;
        char c = 0;
        if (read(mestre, &c, 1) == 1) {
            pedido = c;
            const char resposta[] = "ST,GS,+002.480kg\r\n";
            // The length leaves out the text's closing zero byte, which is not part of the reply.
            [[maybe_unused]] const ssize_t n = write(mestre, resposta, sizeof resposta - 1);
        }
    });
    gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "1", "BalancaPort     :3"});
    auto janela = abreComModelo("DIRETO");
    boxes.answer(forms::vbOK, "Peso Balança");
    janela->btnPeso->click();
    // The thread must be finished before its descriptor is closed and before pedido is read.
    balanca.join();
    ::close(mestre);
    vb::ComputerMap::reload();
    // This is the byte the simulated tests list as "05", the request sent when no other character
    // is chosen.
    EXPECT_EQ(pedido.load(), 5);
    EXPECT_EQ(boxes.texts().back(), "Peso Balança 002.480");
    EXPECT_EQ(janela->lbPeso->Caption(), "002.480");
    EXPECT_FALSE(janela->MSComm1.PortOpen());
}
