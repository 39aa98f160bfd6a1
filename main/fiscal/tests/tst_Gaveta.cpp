// The cash drawer and the paper cut in the modes written to the printer port.
#include "common/Globals.h"
#include "main/fiscal/BemaFiscal.h"
#include "main/fiscal/ImpressoraFiscal.h"
#include "platform/Aliases.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/testing/ErrorOf.h"
#include "platform/forms/testing/ScriptedBoxes.h"

#include <gtest/gtest.h>

namespace devices = platform::devices;

namespace {

class Gaveta : public ::testing::Test {
protected:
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
    }
    void TearDown() override { devices::useRealDevices(); }
    devices::SimulatedDevices *sim = nullptr;
    forms::ScriptedBoxes boxes;
};

} // namespace

TEST_F(Gaveta, PortModesWriteTheirBytesAndCrLfToThePrinterPort)
{
    const struct {
        QString modo;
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
        if (c.bytes.isEmpty())
            boxes.answer(forms::vbOK,
                         "Erro ao Abrir Gavega Função AbrirGavetaCaixa  Variavel ParModoAbrirGaveta = OUT");
        ImpressoraFiscal::AbrirGavetaCaixa();
        EXPECT_EQ(sim->portOutput.value("LPT1"), c.bytes) << c.c1.toStdString() << "/" << c.c3.toStdString();
    }
}

TEST_F(Gaveta, UnknownModesDoNothingAndAFailingPortIsReportedAndReleased)
{
    for (const QString modo : {"", "PAI", "mab", "MAB "}) {
        gModoAbrirGaveta = modo;
        ImpressoraFiscal::AbrirGavetaCaixa();
    }
    EXPECT_TRUE(sim->calls.empty());
    EXPECT_TRUE(boxes.boxes().empty());

    gModoAbrirGaveta = "MAB";
    gPortaImpressora = "LPT2";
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
    EXPECT_EQ(BemaFiscal().CortaPapel(), 0);
    EXPECT_TRUE(sim->calls.empty());
    gModeloCortaPapel = "Generic";
    gCortaCodigo1 = "27";
    gCortaCodigo2 = "109";
    EXPECT_EQ(BemaFiscal().CortaPapel(), 0);
    EXPECT_EQ(sim->portOutput.value("LPT1"), QByteArray("\x1b\x6d\r\n"));
    sim->portOutput.clear();
    gCortaCodigo2.clear();
    BemaFiscal().CortaPapel();
    EXPECT_EQ(sim->portOutput.value("LPT1"), QByteArray("\x1b\r\n"));
    // A code that is no whole number reaches the caller.
    gCortaCodigo1 = "x";
    EXPECT_EQ(forms::errorOf([] { BemaFiscal().CortaPapel(); }), 13);
}

TEST_F(Gaveta, BematechReturnCodesShowTheirMessages)
{
    QString t1, t2, titulo = "Título";
    qint16 codigo = -6;
    boxes.answer(forms::vbOK, "Impressora desligada ou cabo de comunicação desconectado.");
    EXPECT_EQ(ImpressoraFiscal::AnalisaRetornoBematech(t1, t2, titulo, codigo), -6);
    EXPECT_EQ(boxes.boxes().back().title, "Título");
    codigo = 1;
    EXPECT_EQ(ImpressoraFiscal::AnalisaRetornoBematech(t1, t2, titulo, codigo), 1);
    sim->st1 = 128 + 2;
    boxes.answer(forms::vbOK, "Status da Impressora:  6, 130, 0\r\nFim de Papel\rCupom fiscal aberto\r");
    EXPECT_EQ(ImpressoraFiscal::AnalisaRetornoBematech(t1, t2, titulo, codigo), -100);
    sim->st1 = 64;
    EXPECT_EQ(ImpressoraFiscal::AnalisaRetornoBematech(t1, t2, titulo, codigo), 50);
    EXPECT_EQ(boxes.boxes().size(), 2u);
}
