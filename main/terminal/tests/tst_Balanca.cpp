// The scale settings, the weighing loop, the direct reading over a serial port
// (a pseudo-terminal answering as a scale) and the price-embedded labels.
#include "main/terminal/Balanca.h"
#include "platform/devices/Devices.h"
#include "platform/devices/MSComm.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"

#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace devices = platform::devices;

// Where a key appears twice, as BalancaModelPeso does, the later line replaces the earlier one.
// Spaces before the colon and around the value do not count: " 2 " is read as "2".
TEST(Balanca, ReadsTheScaleAndLabelLinesTheLastOneWinning)
{
    const QStringList linhas = {
        "C:\\QEL\\DADOS",
        "1",
        "BalancaModelPeso:Toledo 9094",
        "BalancaModelPeso:DIRETO",
        "BalancaPort     :3",
        "BalancaBaud     :2",
        "BalancaParidade :1",
        "BalancaBDad     :1",
        "PosicaoKilo     : 2 ",
        "PosicaoGrama    :3",
        "ParEtiquetaBalanca   :5",
        "ParEtqBalaValor :0023,20",
    };
    Balanca::Configuracao c = Balanca::LeConfiguracao(linhas);
    EXPECT_EQ(c.ModeloBalanca, "DIRETO");
    EXPECT_EQ(c.BalancaPorta, 3);
    EXPECT_EQ(c.BalancaBaud, 2);
    EXPECT_EQ(c.BalancaParidade, 1);
    EXPECT_EQ(c.BalancaBitsDados, 1);
    EXPECT_EQ(c.PosicaoKilo, "2");
    EXPECT_EQ(c.PosicaoGrama, "3");
    EXPECT_EQ(c.TamanhoCodigoEtiqueta, "5");
    // Each digit of the configured value becomes a # and the comma stays where it was, so 0023,20
    // gives four places before it and two after.
    EXPECT_EQ(c.MascaraValorEtiqueta, "####,##");

    // A code mask decides the code's length, whatever the other line says.
    c = Balanca::LeConfiguracao({"ParEtiquetaBalanca   :4", "ParEtqBalaCodigo:000174"});
    EXPECT_EQ(c.TamanhoCodigoEtiqueta, "6");
    // With no lines at all the code length falls back to 4 and the model stays empty.
    EXPECT_EQ(Balanca::LeConfiguracao({}).TamanhoCodigoEtiqueta, "4");
    EXPECT_TRUE(Balanca::LeConfiguracao({}).ModeloBalanca.isEmpty());
}

TEST(Balanca, ModelsAndSerialSettings)
{
    EXPECT_TRUE(Balanca::AbrePortaNaCarga("Filizola-BPS15"));
    EXPECT_FALSE(Balanca::FechaPortaNoFim("Filizola-BPS15"));
    EXPECT_TRUE(Balanca::AbrePortaNaCarga("Toledo Prix III"));
    EXPECT_TRUE(Balanca::FechaPortaNoFim("Toledo 8217"));
    // The DIRETO models do not open the port at load; LePesoDireto, tested below, starts from a
    // closed port and leaves it closed.
    EXPECT_FALSE(Balanca::AbrePortaNaCarga("DIRETO ELGIN"));
    EXPECT_FALSE(Balanca::AbrePortaNaCarga("DIRETO"));
    // The arguments are positions in the lists of baud, parity and data bits, not the values
    // themselves: 2, 0, 1 gives 9600, n, 8. The stop bit is 1 in each case here.
    EXPECT_EQ(Balanca::ConfiguracaoSerial(2, 0, 1), "9600,n,8,1");
    EXPECT_EQ(Balanca::ConfiguracaoSerial(0, 3, 0), "2400,s,7,1");
    EXPECT_EQ(Balanca::ConfiguracaoSerial(1, 2, 0), "4800,e,7,1");
}

TEST(Balanca, WeighsUntilAWeightAboveZeroOrTheOperatorGivesUp)
{
    Balanca::Configuracao c;
    c.PosicaoKilo = "2";
    c.PosicaoGrama = "3";
    struct Caso {
        const char *nome;
        QStringList leituras;
        QList<bool> respostas;
        bool pesou;
        QString quantidade;
        int perguntas;
        int procuraAte = 99; // readings made while the search text is there
    };
    // With two kilo digits and three gram digits, "01350" splits into 01 and 350 and reads
    // "1,350". A case with the search text gone still returns true, but leaves the quantity empty.
    const Caso casos[] = {
        {"first reading", {"01350"}, {}, true, "1,350", 0},
        {"zero then weight", {"00000", "00250"}, {true}, true, "0,250", 1},
        {"blank then No", {"   "}, {false}, false, "", 1},
        {"negative counts as none", {"-0500", "02000"}, {true}, true, "2,000", 1},
        {"not a number", {"AB123", "00100"}, {true}, true, "0,100", 1},
        {"cut to seven", {"0125099999"}, {}, true, "1,250", 0},
        {"no search text: no reading", {"01350"}, {}, true, "", 0, 0},
        {"search text gone after a Yes", {"00000", "01350"}, {true}, true, "", 1, 1},
    };
    for (const Caso &caso : casos) {
        int leitura = 0;
        int perguntas = 0;
        Balanca::Pesagem p;
        // value() past the end of a list gives an empty reading or a No, so a loop that asks once
        // too often ends and shows up in the count of questions instead of hanging.
        p.le = [&] { return caso.leituras.value(leitura++); };
        p.tentaDeNovo = [&] { return caso.respostas.value(perguntas++); };
        p.procurando = [&] { return leitura < caso.procuraAte; };
        QString quantidade;
        EXPECT_EQ(Balanca::Pesa(c, p, quantidade), caso.pesou) << caso.nome;
        EXPECT_EQ(quantidade, caso.quantidade) << caso.nome;
        EXPECT_EQ(perguntas, caso.perguntas) << caso.nome;
    }
    // Without the number of kilo digits a good reading cannot be split, and Pesa throws instead of
    // returning a weight.
    c.PosicaoKilo.clear();
    Balanca::Pesagem p{[] { return QStringLiteral("01350"); }, [] { return false; }};
    QString q;
    EXPECT_THROW(Balanca::Pesa(c, p, q), platform::vb::Error);
}

TEST(Balanca, LabelsWithAndWithoutCommaInTheMask)
{
    Balanca::Configuracao c = Balanca::LeConfiguracao({"ParEtqBalaCodigo:000174", "ParEtqBalaValor :0023,20"});
    QString barra;
    // The label splits as 2, 000174, 002320: the leading 2, six digits of code, whose zeros are
    // dropped, and six of price.
    ASSERT_TRUE(Balanca::CodigoEtiqueta("2000174002320", c, barra));
    EXPECT_EQ(barra, "174");
    EXPECT_EQ(Balanca::ValorEtiqueta("2000174002320", c), "23,20");
    c.MascaraValorEtiqueta = "######";
    // The same six digits under a mask without a comma are whole units, so 002320 reads 2.320,00
    // instead of 23,20.
    EXPECT_EQ(Balanca::ValorEtiqueta("2000174002320", c), "2.320,00");
    // Eleven characters, or not starting with "2": a barcode.
    EXPECT_FALSE(Balanca::CodigoEtiqueta("20001740023", c, barra));
    EXPECT_FALSE(Balanca::CodigoEtiqueta("7000174002320", c, barra));
    // No mask configured: the price reads as no number.
    c.MascaraValorEtiqueta.clear();
    EXPECT_THROW(Balanca::ValorEtiqueta("2000174002320", c), platform::vb::Error);
}

TEST(Balanca, TruncatesWithoutRounding)
{
    EXPECT_DOUBLE_EQ(Balanca::TruncaDecimais(12.349, 2), 12.34);
    EXPECT_DOUBLE_EQ(Balanca::TruncaDecimais(0, 2), 0);
    EXPECT_DOUBLE_EQ(Balanca::TruncaDecimais(23.2, 2), 23.2);
    // The cut goes towards zero; rounding down would give -2.0.
    EXPECT_DOUBLE_EQ(Balanca::TruncaDecimais(-1.999, 1), -1.9);
}

// A pseudo-terminal on COM4 answers the ENQ as a serial scale does.
TEST(Balanca, TheDirectReadingAsksTheSerialScale)
{
    devices::useRealDevices();
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    ASSERT_EQ(grantpt(mestre), 0);
    ASSERT_EQ(unlockpt(mestre), 0);
    platform::vb::ComputerMap::set("devices", "COM4", QString::fromLocal8Bit(ptsname(mestre)));
    std::atomic<int> pedido{-1};
    std::thread balanca([&] {
        pollfd p{mestre, POLLIN, 0};
        // The five-second limit lets the thread end, and join() return, when no request comes;
        // pedido then stays -1.
        if (poll(&p, 1, 5000) <= 0)
            return;
        char ch = 0;
        if (read(mestre, &ch, 1) == 1) {
            pedido = ch;
            const char resposta[] = "ST,GS,+01,350kg\r\n";
            // The terminating zero of the array is not sent.
            [[maybe_unused]] const ssize_t n = write(mestre, resposta, sizeof resposta - 1);
        }
    });
    Balanca::Configuracao c;
    c.BalancaPorta = 4;
    c.BalancaBaud = 2;
    c.BalancaBitsDados = 1;
    devices::MSComm porta;
    const QString peso = Balanca::LePesoDireto(porta, c);
    // The thread must finish before the descriptor it uses is closed and its result is checked.
    balanca.join();
    ::close(mestre);
    platform::vb::ComputerMap::reload();
    // 5 is the ASCII code of ENQ.
    EXPECT_EQ(pedido.load(), 5);
    // Only the digits of the answer remain: +01,350kg becomes 01350, the form Pesa splits.
    EXPECT_EQ(peso, "01350");
    EXPECT_FALSE(porta.PortOpen());
    EXPECT_EQ(porta.Settings(), "9600,n,8,1");
}
