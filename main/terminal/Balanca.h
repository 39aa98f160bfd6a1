#pragma once
// Scales of the sales screen: the scale settings of qel.ini, the weighing of a
// scale product (through the scale library or straight from a serial port)
// and the price-embedded labels that label scales print.
#include <QString>
#include <QStringList>
#include <functional>

namespace platform::devices {
class MSComm;
}

namespace Balanca {

// The scale and label lines of qel.ini.
struct Configuracao {
    QString ModeloBalanca;        // as written; empty: no scale
    qint32 BalancaPorta = 0;
    qint32 BalancaBaud = 0;       // 0 2400, 1 4800, 2 9600
    qint32 BalancaParidade = 0;   // 0 none, 1 odd, 2 even, 3 space
    qint32 BalancaBitsDados = 0;  // 0 seven, 1 eight
    QString PosicaoKilo;          // characters of the kilo part of a weight
    QString PosicaoGrama;         // characters of the gram part after it
    QString TamanhoCodigoEtiqueta = QStringLiteral("4");
    QString MascaraCodigoEtiqueta;
    QString MascaraValorEtiqueta; // "#" a digit, "," the decimal comma
};

Configuracao LeConfiguracao(const QStringList &linhasQelIni);

// The models whose library port the screen opens at load, and closes when it closes.
bool AbrePortaNaCarga(const QString &modelo);
bool FechaPortaNoFim(const QString &modelo);

// The serial settings of the codes: "9600,n,8,1".
QString ConfiguracaoSerial(qint32 baud, qint32 paridade, qint32 bits);

// One direct reading: ENQ sent on the port, what arrives up to the next whole
// second, its digits and points. Errors of the port are raised.
QString LePesoDireto(platform::devices::MSComm &porta, const Configuracao &c);

// One weighing: reads until a weight above zero comes, asking whether to read
// again after each that does not (a negative weight counts as none).
struct Pesagem {
    std::function<QString()> le;          // the weight text of one reading
    std::function<bool()> tentaDeNovo;    // the "Buscar peso na Balança" question
    std::function<bool()> procurando;     // the search text is there (none: always)
};
// True with the quantity text ("1,350") when a weight came; true with no text
// when the search text is gone before a reading; false when the operator gave
// up. Position settings that are no numbers are error 13.
bool Pesa(const Configuracao &c, const Pesagem &p, QString &quantidade);

// A price-embedded label: more than 11 characters, the first "2", then the
// code, the price at the end. CodigoEtiqueta gives the barcode the code part
// stands for (false when the text is no label); ValorEtiqueta the price,
// formatted ("23,20"), walking the value mask over the label's end. A price
// that reads as no number is error 13.
bool CodigoEtiqueta(const QString &texto, const Configuracao &c, QString &barra);
QString ValorEtiqueta(const QString &texto, const Configuracao &c);

// The value cut (not rounded) after the given decimals; 12,349 → 12,34.
double TruncaDecimais(double valor, int casas);

} // namespace Balanca
