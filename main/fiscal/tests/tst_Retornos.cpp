// The printers' return codes and states turned into messages and values.
#include "main/fiscal/ImpressoraFiscal.h"
#include "platform/Aliases.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/App.h"

#include <gtest/gtest.h>

namespace devices = platform::devices;

namespace {

// Gives each test the simulated printer devices and a scripted answer to OK boxes, so a message
// box is recorded instead of waiting for a person. Tests set the simulated replies through sim,
// call ImpressoraFiscal, then compare what boxes recorded.
class Retornos : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = &devices::useSimulatedDevices();
        boxes.acknowledgeOkBoxes();
    }
    // Puts the real devices back, because SetUp switched them for the whole process and not just
    // for this object.
    void TearDown() override { devices::useRealDevices(); }
    // Flattens the recorded boxes to their texts in the order they appeared, so one comparison
    // checks number, order and wording; an empty list means no box was shown.
    QStringList textos() const
    {
        QStringList out;
        for (const auto &b : boxes.boxes())
            out << b.text;
        return out;
    }
    // Points at the object useSimulatedDevices returned by reference; the fixture does not own it
    // and must not delete it.
    devices::SimulatedDevices *sim = nullptr;
    forms::ScriptedBoxes boxes;
};

} // namespace

// With ACK 6, ST1 64 and ST1 192 (128 + 64) both give 50 without a box, so the 128 bit changes
// nothing there. ST1 1 with ST2 128 gives -100 and one box that joins the message of each byte.
TEST_F(Retornos, BematechStatusBitsAndCodes)
{
    // status is what the library returned, while ack, st1 and st2 are the bytes the simulated
    // printer reports. texto1 and texto2 are joined into extra text: "Cupom " and "3" follow the
    // ST2 message when there is one, and form a box of their own when the bytes are clear, leaving
    // status 1 as it was.
    const struct {
        qint16 status, ack, st1, st2;
        QString texto1, texto2;
        qint16 resultado;
        QStringList caixas;
        int icone;
    } casos[] = {
        {1, 6, 0, 0, "", "", 1, {}, 0},
        {-27, 6, 0, 0, "", "", -27, {}, 0},
        // A refusal with clear status bytes keeps the library's status.
        {1, 21, 0, 0, "", "", 1, {"Status da Impressora: 21\r\nComando não executado"}, forms::vbInformation},
        {-27, 21, 0, 0, "", "", -27, {"Status da Impressora: 21\r\nComando não executado"}, forms::vbInformation},
        {1, 6, 64, 0, "", "", 50, {}, 0},
        {1, 6, 192, 0, "", "", 50, {}, 0},
        {1, 6, 1, 128, "", "", -100,
         {"Status da Impressora:  6, 1, 128\r\nNúmero de parâmetros inválido no comando\rTipo de Parâmetro de "
          "comando inválido\r"},
         forms::vbInformation},
        {1, 6, 0, 4, "Cupom ", "3", -100,
         {"Status da Impressora:  6, 0, 4\r\nCancelamento não permitido\r\r\nCupom 3"}, forms::vbInformation},
        {1, 6, 0, 0, "Cupom ", "3", 1, {"Cupom 3"}, forms::vbInformation},
        {-9, 6, 0, 0, "", "", -9, {}, 0},
        {0, 6, 0, 0, "", "", 0, {"Erro de comunicação com a impressora."}, forms::vbCritical},
        {-24, 6, 0, 0, "", "", -24, {"Forma de pagamento não programada."}, forms::vbExclamation},
    };
    for (const auto &c : casos) {
        // A new script per row drops the boxes of the row before. It also drops the prepared
        // answers, so acknowledgeOkBoxes has to be called again.
        boxes = forms::ScriptedBoxes();
        boxes.acknowledgeOkBoxes();
        sim->ack = c.ack;
        sim->st1 = c.st1;
        sim->st2 = c.st2;
        // The call gets modifiable copies, so nothing it does to them can reach the table or the
        // values printed when a check fails.
        QString t1 = c.texto1, t2 = c.texto2, titulo = "Título";
        qint16 status = c.status;
        EXPECT_EQ(ImpressoraFiscal::AnalisaRetornoBematech(t1, t2, titulo, status), c.resultado)
            << c.status << "/" << c.ack << "/" << c.st1 << "/" << c.st2;
        EXPECT_EQ(textos(), c.caixas) << c.status << "/" << c.st1 << "/" << c.st2;
        // back() needs at least one box, so title and icon are compared just for rows that expect
        // one; the icone of 0 in the silent rows is not compared.
        if (!c.caixas.isEmpty()) {
            EXPECT_EQ(boxes.boxes().back().title, "Título");
            EXPECT_EQ(boxes.boxes().back().icon, c.icone);
        }
    }
}

// Each state arrives as 16 characters of 0 and 1. Counting the fiscal text from 0, position 3 is
// the intervention mode, and positions 4 and 5 are read as a pair: 10 is a full memory, 01 one
// running out, 11 a read or write error. That is why 0001110000000000 expects two messages and not
// three.
TEST_F(Retornos, EpsonStateTexts)
{
    // status is the result of the state call itself. The last row sets it to 5 with all flags on
    // and expects just "ERRO", so a failed call must hide the flags.
    const struct {
        QString impressora, fiscal;
        int status;
        qint16 resultado;
        QStringList caixas;
    } casos[] = {
        {QString(16, '0'), QString(16, '0'), 0, 0, {}},
        {"0000000000000010", "0000100000000000", 0, 1, {"Sem papel - Memória Fiscal cheia - "}},
        {"1110000111110010", "0001110000000000", 0, 1,
         {"Impressora Offline - Erro de impressão - Tampa superior aberta - Aguardando retirada do papel - "
          "Aguardando inserção do papel - Sensor inferior da estação de cheque Acionado - Sensor superior da "
          "estação do cheque Acionado - Sensor de autenticação Acionado - Sem papel - Modo de Intervenção "
          "Técnica - Erro de leitura/escrita da Memória Fiscal - "}},
        {QString(16, '0'), "0000010000000000", 0, 1, {"Memória Fiscal em esgotamento - "}},
        {QString(16, '1'), QString(16, '1'), 5, 1, {"ERRO"}},
    };
    for (const auto &c : casos) {
        boxes = forms::ScriptedBoxes();
        boxes.acknowledgeOkBoxes();
        sim->epsonImpressora = c.impressora;
        sim->epsonFiscal = c.fiscal;
        sim->results["EPSON_Obter_Estado_ImpressoraEX"] = c.status;
        EXPECT_EQ(ImpressoraFiscal::AnalisaEstadoEpson(0, "EPSON_Fiscal_Pagamento"), c.resultado);
        EXPECT_EQ(textos(), c.caixas);
    }
    // The arguments are blank texts already at their full lengths of 16, 16, 4 and 100, so this
    // pins the buffer sizes passed to the library.
    const auto chamada = sim->callsOf("InterfaceEpson").back();
    EXPECT_EQ(chamada.arguments, (QStringList{QString(16, ' '), QString(16, ' '), QString(4, ' '), QString(100, ' ')}));
}

// Status 1 answers true even when the state check fails, though that failure shows a box. Status 0
// first asks the printer for its own error: when that works the box names it, and when it returns
// 0 a general communication text is shown. With mostra false the answer is still false, but no box
// appears.
TEST_F(Retornos, ElginCodesAndStateCheck)
{
    const struct {
        qint16 status;
        bool mostra;
        int retornoImpressora, estado;
        bool resposta;
        QStringList titulos, caixas;
    } casos[] = {
        {1, true, 1, 1, true, {}, {}},
        {1, true, 1, 0, true, {"BORVANTE"}, {"Erro conexão Elgin ACK =  6, ST1 =  0, ST2 =  0 Variavel iRetorno = 0"}},
        {0, true, 1, 1, false, {"ElginFit32 - Erro na comunicação."}, {"Erro nº: 5 - Sem papel" + QString(91, ' ')}},
        {0, true, 0, 1, false, {"ElginFit32"}, {"Erro na comunicação."}},
        {0, false, 1, 1, false, {}, {}},
        {-2, true, 1, 1, false, {"ElginFit32"}, {"Parâmetro inválido na função."}},
        {-4, true, 1, 1, false, {"ElginFit32"},
         {"O arquivo de inicialização Elgin.ini não foi encontrado no diretório de sistema do Windows."}},
        {-5, true, 1, 1, false, {"ElginFit32"}, {"Erro ao abrir a porta de comunicação."}},
        {-27, true, 1, 1, false, {"ElginFit32"}, {"Status da impressora diferente de 6,0,0 (ACK, ByVal ST1 e ST2)."}},
        {99, true, 1, 1, false, {"ElginFit32"}, {"Ocorreu um erro desconhecido. Erro nº 99"}},
    };
    // Number 5 and "Sem papel" show up just in the row where the printer's own error is read. That
    // text is 9 characters and the row adds 91 blanks, so the message carries the whole
    // 100-character buffer. The application title is set because the state check's box uses it.
    sim->elginErro = 5;
    sim->texts["Elgin_RetornoImpressora"] = "Sem papel";
    vb::App::setTitle("BORVANTE");
    for (const auto &c : casos) {
        boxes = forms::ScriptedBoxes();
        boxes.acknowledgeOkBoxes();
        // Cleared for each row, so that calls.back() further down can only be a call made by this
        // row.
        sim->calls.clear();
        sim->results["Elgin_RetornoImpressora"] = c.retornoImpressora;
        sim->results["Elgin_VerificaEstadoImpressora"] = c.estado;
        EXPECT_EQ(ImpressoraFiscal::AnalisaRetornoElgin(c.status, c.mostra), c.resposta) << c.status;
        EXPECT_EQ(textos(), c.caixas) << c.status;
        QStringList titulos;
        for (const auto &b : boxes.boxes())
            titulos << b.title;
        EXPECT_EQ(titulos, c.titulos) << c.status;
        // The state check runs after every answer.
        EXPECT_EQ(sim->calls.back().function, "Elgin_VerificaEstadoImpressora");
    }
}

// The texts "Sem Erro" and "Sem Aviso" mean nothing to report, even with trailing blanks, and must
// open no box; other texts open one box each, the error before the warning.
TEST_F(Retornos, DarumaErrorAndWarningTexts)
{
    sim->texts["eInterpretarErro_ECF_Daruma"] = "Sem Erro   ";
    sim->texts["eInterpretarAviso_ECF_Daruma"] = "Sem Aviso  ";
    sim->results["eInterpretarAviso_ECF_Daruma"] = 3;
    // Status goes in and comes out through the same variable: -12 is passed to the first library
    // call as text, and the variable ends as 3, the result set for the warning call.
    qint16 status = -12;
    EXPECT_EQ(ImpressoraFiscal::AnalisaRetornoDaruma(status), 3);
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(sim->callsOf("DarumaFramework").front().arguments, (QStringList{"-12", QString(200, ' ')}));

    // These are the numbers the simulated printer reports as its last error and warning. The call
    // now starts with status 3, left by the first half.
    sim->darumaErro = 78;
    sim->darumaAviso = 2;
    sim->texts["eInterpretarErro_ECF_Daruma"] = "Papel acabou";
    sim->texts["eInterpretarAviso_ECF_Daruma"] = "Pouco papel";
    EXPECT_EQ(ImpressoraFiscal::AnalisaRetornoDaruma(status), 3);
    // The 200-character buffer reaches the message untrimmed, so the expected texts are padded to
    // the same length.
    EXPECT_EQ(textos(), (QStringList{"Mensagem de Erro:  " + QString("Papel acabou").leftJustified(200),
                                     "Mensagem de Aviso:  " + QString("Pouco papel").leftJustified(200)}));
    // The last library call must be given the warning number 2, not the status the test passed in.
    EXPECT_EQ(sim->calls.back().arguments.front(), "2");
}

// In "  Abc 12-x  " the small letters and the hyphen go, the blank between A and 12 stays and the
// outer blanks are trimmed, which leaves "A 12". Accented capitals go too, so "ÇÃO 7" becomes "O
// 7", and a tab does not count as a blank.
TEST_F(Retornos, FiltraTextoFiscalKeepsCapitalsDigitsAndInnerBlanks)
{
    const struct {
        QString texto, filtrado;
    } casos[] = {
        {"  Abc 12-x  ", "A 12"},
        {"ÇÃO 7", "O 7"},
        {"     ", ""},
        {"MP-4000 TH FI", "MP4000 TH FI"},
        {"\tA", "A"},
        {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ImpressoraFiscal::FiltraTextoFiscal(c.texto), c.filtrado) << c.texto.toStdString();
}
