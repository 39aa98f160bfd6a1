/*
 * Checks how the settings in qel.ini become calls on the bar code reader and the printer port. The
 * reader tests write the ini file, start the main window and compare the calls the device fake
 * recorded meanwhile. The printer test starts the window once, then sets the port globals by hand
 * and calls the routine directly. The last test reads the ini class alone, without a window.
 */
#include "InicioTeste.h"

#include "main/shell/FrmMDI.h"
#include "common/clINI.h"

using namespace platform;
using namespace shell_teste;

namespace {

class Portas : public Inicio {
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
        entraComo("ADM", "vornik");
    }
    // Turns each recorded call of one library into "function arguments" text, in call order. The
    // trim drops the space left after a call without arguments, such as "SW_FechaPortaScanner".
    QStringList chamadas(const QString &biblioteca)
    {
        QStringList feitas;
        for (const auto &c : dispositivos->callsOf(biblioteca))
            feitas << (c.function + " " + c.arguments.join(' ')).trimmed();
        return feitas;
    }
};

} // namespace

TEST_F(Portas, TheReaderPortOpensByItsKind)
{
    struct Caso {
        QStringList linhas;
        QStringList scanner;
        QStringList serial;
        QString caixa;
    };
    // Kind 1 goes to ScSweda with the port as argument. Kind 2 goes to MSComm, its four line
    // settings joined as baud, parity, data bits and stop bits: 4800, E, 7, 2 give "4800,E,7,2".
    // Without reader lines neither library is called.
    const Caso casos[] = {
        {{"MarcaLeitorBarra :1", "LeitorPorta      :3"},
         {"SW_HabilitaScanner 0", "SW_FechaPortaScanner", "SW_AbrePortaScanner 3", "SW_HabilitaScanner 1"},
         {},
         ""},
        {{"MarcaLeitorBarra :2", "LeitorPorta      :3", "ParLeitorBaud   :4800", "ParLeitorParid  :E",
          "ParLeitorDataBit:7", "ParLeitorStopBit:2"},
         {},
         {"CommPort 3", "Settings 4800,E,7,2", "PortOpen True"},
         ""},
        {{}, {}, {}, ""},
        // A value that is no number: the line and what to do, and no port.
        {{"MarcaLeitorBarra :x"},
         {},
         {},
         "Arquivo qel.ini, linha 3 (\"MarcaLeitorBarra :x\"): \"x\" não é um número (inteiro de -32768 a 32767). "
         "Corrija o valor no OSTRELVIN."},
    };
    for (const Caso &c : casos) {
        escreveIni(c.linhas);
        dispositivos->calls.clear();
        // The answer must be waiting before the start, because the box comes up during it.
        if (!c.caixa.isEmpty())
            boxes.answer(forms::vbOK, c.caixa);
        inicia();
        EXPECT_EQ(chamadas("ScSweda"), c.scanner) << c.linhas.join('|').toStdString();
        EXPECT_EQ(chamadas("MSComm"), c.serial) << c.linhas.join('|').toStdString();
        // Drops the main window, so that the next case starts a new one from its own ini lines.
        forms::destroyDefaultInstances();
    }
}

TEST_F(Portas, ABusySerialReaderIsReported)
{
    escreveIni({"MarcaLeitorBarra :2", "LeitorPorta      :5", "ParLeitorBaud   :9600", "ParLeitorParid  :N",
                "ParLeitorDataBit:8", "ParLeitorStopBit:1"});
    dispositivos->busySerialPorts.insert(5);
    boxes.answer(forms::vbOK, "Erro ao Abrir Porta Leitor");
    inicia();
    EXPECT_FALSE(forms::Default<FrmMDI>().MSComm1.PortOpen());
}

TEST_F(Portas, ThePrinterPortGetsItsSerialSettings)
{
    escreveIni();
    FrmMDI &mdi = inicia();
    struct Caso {
        QString habilita, semImpressora, porta, baud, paridade, bits, parada;
        QStringList serial;
        QString mensagem;
    };
    // Blank settings fall back to 9600,N,8,1, and a port that opens is closed again at once. An
    // LPT port, or "N" in either of the first two fields, leaves MSComm untouched. Parity X is
    // refused at Settings, so only CommPort was recorded.
    const Caso casos[] = {
        {"S", "S", "COM2", "", "", "", "", {"CommPort 2", "Settings 9600,N,8,1", "PortOpen True", "PortOpen False"}, ""},
        {"S", "S", "COM12", "4800", "E", "7", "2",
         {"CommPort 1", "Settings 4800,E,7,2", "PortOpen True", "PortOpen False"}, ""},
        {"S", "S", "LPT1", "", "", "", "", {}, ""},
        {"S", "N", "COM2", "", "", "", "", {}, ""},
        {"N", "S", "COM2", "", "", "", "", {}, ""},
        {"S", "S", "COM2", "9600", "X", "8", "1", {"CommPort 2"},
         "Erro ao definir a impressora  6  Configuração: 9600,X,8,1Valor de propriedade inválido"},
    };
    for (const Caso &c : casos) {
        gHabilitaPorta = c.habilita;
        gSemImpressora = c.semImpressora;
        gPortaImpressora = c.porta;
        gPortaSerialBaud = c.baud;
        gPortaSerialParidade = c.paridade;
        gPortaSerialDataBits = c.bits;
        gPortaSerialStopBits = c.parada;
        dispositivos->calls.clear();
        if (!c.mensagem.isEmpty())
            boxes.answer(forms::vbOK, c.mensagem);
        mdi.ConfiguraPortaImpressora();
        EXPECT_EQ(chamadas("MSComm"), c.serial) << c.porta.toStdString();
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(boxes.boxes().back().text, c.mensagem);
        }
    }
}

TEST_F(Portas, clINIReadsItsFourKeys)
{
    escreveIni({"mSemImpressora:S", "LeitorPorta      : 4", "MarcaLeitorBarra :2", "ParImprBematech28:S  "});
    clINI ini;
    // Constructing the object reads nothing, though the file is already there; configuraINI fills
    // the values, without the blanks around them.
    EXPECT_EQ(ini.MarcaLeitorBarra(), "");
    ini.configuraINI();
    EXPECT_EQ(ini.SemImpressora(), "S");
    EXPECT_EQ(ini.LeitorPorta(), "4");
    EXPECT_EQ(ini.MarcaLeitorBarra(), "2");
    EXPECT_EQ(ini.ParImprBematech28(), "S");
}
