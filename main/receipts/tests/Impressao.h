#pragma once
// The set-up of the printing tests: every printing setting of qel.ini at its
// start-up value, simulated devices and services (the clock at 05/03/2026
// 14:07), a recording Windows printer and a program folder with reci\.
#include "database/testing/FreshDatabase.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/forms/Printer.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/os/SimulatedServices.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace recibos::testing {

// The printing globals as start-up leaves them without any qel.ini line.
void configuracaoInicial();

class Ambiente {
public:
    Ambiente();
    ~Ambiente();
    platform::devices::SimulatedDevices *dispositivos = nullptr;
    platform::os::SimulatedServices *servicos = nullptr;
    std::unique_ptr<platform::forms::RecordingPrinter> impressora;
    QTemporaryDir programa;
    // The receipt file's bytes ("" when it does not exist).
    QByteArray recibo() const;
    static QByteArray ultimo; // what recibo() read last
    void escreveRecibo(const QByteArray &bytes) const;
};

// Without a database.
class ImpressaoTeste : public ::testing::Test {
protected:
    Ambiente ambiente;
    platform::forms::ScriptedBoxes boxes;
};

// With the delivered database.
class ReciboTeste : public database::testing::FormTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<Ambiente> ambiente;
    void executa(const QString &sql);
    // The products of the tests: X-SALADA (item 10, bar code 123, kitchen),
    // COCA COLA 2L (20, 7894900011517), PIZZA GRANDE (30, 45678, sold by
    // halves, kitchen), and the ingredients CATUPIRY (40), CEBOLA (50),
    // CALABRESA (60), MUSSARELA (70), bar codes 901 to 904.
    void criaProdutos();
    // An order of table 4, daily number 12, seller MARIA: 2 X-SALADA at 9,50
    // with CATUPIRY and without CEBOLA and a 30-character note, 1 COCA COLA
    // 2L at 10,00, 1 PIZZA GRANDE of size GRANDE at 18,50 in halves of
    // CALABRESA and MUSSARELA; total 47,50. Its key.
    double criaPedido();
    // One more line of the order; its key.
    qint64 linha(double pedido, int item, const QString &quantidade, const QString &unitario,
                 const QString &normal = "N", const QString &meia = "N", int tipo = 0, qint64 link = 0,
                 const QString &tamanho = QString());
    // The expected file under tests/expected, byte for byte.
    static QByteArray esperado(const QString &nome);
};

// Compares bytes and shows both as text lines when they differ.
::testing::AssertionResult mesmosBytes(const QByteArray &esperado, const QByteArray &obtido);

} // namespace recibos::testing
