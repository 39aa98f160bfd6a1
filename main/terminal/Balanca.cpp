/*
 * Turns the scale lines of the settings into a Configuracao and uses it to read weights and price
 * labels. The weighing loop gets its reading, its retry question and its search check as
 * callbacks, so it doesn't know whether a weight came from a library or from the serial port. Text
 * becomes a number through one lenient reader, which reports failure, and a strict one built on
 * it, which raises error 13. A label's code and price are cut out separately, each by its own
 * setting.
 */
#include "main/terminal/Balanca.h"

#include "common/QelIni.h"
#include "platform/devices/MSComm.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace vb = platform::vb;

namespace Balanca {

namespace {

// A number written with the decimal comma (blanks around allowed).
bool leNumero(const QString &texto, double &valor)
{
    // "1,5" reads as 1.5, but "1.234,5" fails, because the replaced comma leaves two points. Blank
    // text returns before valor is touched, while other unreadable text sets it to 0.
    QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    t.replace(',', '.');
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

double numero(const QString &texto)
{
    double v = 0;
    if (!leNumero(texto, v))
        throw vb::Error(vb::err::TypeMismatch, QStringLiteral("Tipos incompatíveis"));
    return v;
}

// Cuts toward zero, so "2,9" gives 2; blank text raises the error rather than giving 0.
int inteiro(const QString &texto) { return int(numero(texto)); }

} // namespace

Configuracao LeConfiguracao(const QStringList &linhas)
{
    Configuracao c;
    for (const QString &linha : linhas) {
        if (QelIni::T(linha, "BalancaModelPeso:", 17))
            c.ModeloBalanca = QelIni::valor(linha, 18, 20);
        else if (QelIni::T(linha, "BalancaPort     :", 17))
            c.BalancaPorta = QelIni::valorNumero(linha, 18, 20);
        else if (QelIni::T(linha, "BalancaBaud     :", 17))
            c.BalancaBaud = QelIni::valorNumero(linha, 18, 20);
        else if (QelIni::T(linha, "BalancaParidade :", 17))
            c.BalancaParidade = QelIni::valorNumero(linha, 18, 20);
        else if (QelIni::T(linha, "BalancaBDad     :", 17))
            c.BalancaBitsDados = QelIni::valorNumero(linha, 18, 20);
        else if (QelIni::T(linha, "PosicaoKilo     :", 17))
            c.PosicaoKilo = QelIni::valorAparado(linha, 18, 20);
        else if (QelIni::T(linha, "PosicaoGrama    :", 17))
            c.PosicaoGrama = QelIni::valorAparado(linha, 18, 20);
        else if (QelIni::T(linha, "ParEtiquetaBalanc", 17))
            c.TamanhoCodigoEtiqueta = QelIni::valor(linha, 23, 20);
        else if (QelIni::T(linha, "ParEtqBalaCodigo:", 17))
            c.MascaraCodigoEtiqueta = QelIni::valor(linha, 18, 20);
        else if (QelIni::T(linha, "ParEtqBalaValor :", 17)) {
            c.MascaraValorEtiqueta.clear();
            // Every character but the comma becomes a digit place, so "0000,00" is kept as
            // "####,##".
            for (const QChar ch : QelIni::valorAparado(linha, 18, 20))
                c.MascaraValorEtiqueta += ch == ',' ? ',' : '#';
        }
    }
    // Done after the loop so that the mask decides the code's length wherever its line stands: a
    // mask of five characters gives "5", whatever the size line says.
    if (!c.MascaraCodigoEtiqueta.isEmpty())
        c.TamanhoCodigoEtiqueta = QString::number(c.MascaraCodigoEtiqueta.size());
    return c;
}

// Built on FechaPortaNoFim, so a model added there is opened at load as well.
bool AbrePortaNaCarga(const QString &modelo)
{
    return modelo == "Filizola-BPS15" || FechaPortaNoFim(modelo);
}

bool FechaPortaNoFim(const QString &modelo)
{
    return modelo == "DigiPeso DP-15" || modelo == "Toledo 9094" || modelo == "Toledo Prix III" ||
           modelo == "Toledo 8217";
}

QString ConfiguracaoSerial(qint32 baud, qint32 paridade, qint32 bits)
{
    // Codes outside the list fall to the last choice: 9600, no parity, seven bits. A Configuracao
    // left at its defaults gives "2400,n,7,1".
    const QString velocidade = baud == 0 ? "2400" : baud == 1 ? "4800" : "9600";
    const QString letra = paridade == 1 ? "o" : paridade == 2 ? "e" : paridade == 3 ? "s" : "n";
    return velocidade + "," + letra + "," + (bits == 1 ? "8" : "7") + ",1";
}

QString LePesoDireto(platform::devices::MSComm &porta, const Configuracao &c)
{
    porta.setSettings(ConfiguracaoSerial(c.BalancaBaud, c.BalancaParidade, c.BalancaBitsDados));
    // A port the barcode reader holds open is used on the port it has.
    if (!porta.PortOpen()) {
        porta.setCommPort(qint16(c.BalancaPorta));
        porta.setPortOpen(true);
    }
    porta.setOutput(QString(QChar(5)));
    // The wait depends on the clock: 750 ms when called at .250 of a second.
    porta.waitForInput(1000 - platform::os::clock().now().time().msec());
    const QString recebido = porta.Input();
    porta.setPortOpen(false);
    QString peso;
    for (const QChar ch : recebido)
        if ((ch >= '0' && ch <= '9') || ch == '.')
            peso += ch;
    return peso.trimmed();
}

bool Pesa(const Configuracao &c, const Pesagem &p, QString &quantidade)
{
    // Converted before the first reading, so a bad position setting raises its error before the
    // scale is asked.
    const int kilo = inteiro(c.PosicaoKilo);
    const int grama = inteiro(c.PosicaoGrama);
    for (;;) {
        if (p.procurando && !p.procurando())
            return true;
        // The library leaves seven characters in its buffer.
        QString peso = p.le().left(7).leftJustified(7, ' ');
        if (peso.trimmed().isEmpty())
            peso = "0,000";
        double v = 0;
        if (!leNumero(peso.left(kilo) + peso.mid(kilo, grama), v))
            peso = "0,000";
        if (leNumero(peso, v) && v > 0) {
            // With positions 2 and 3, "01350" passes as a number, then splits into "01" and "350";
            // Val drops the leading zero and the result is "1,350".
            quantidade = QString::number(qint64(vb::Val(peso.left(kilo)))) + "," + peso.mid(kilo, grama);
            return true;
        }
        if (!p.tentaDeNovo())
            return false;
    }
}

bool CodigoEtiqueta(const QString &texto, const Configuracao &c, QString &barra)
{
    if (texto.size() <= 11 || !texto.startsWith('2'))
        return false;
    const int tamanho = int(vb::Val(c.TamanhoCodigoEtiqueta));
    // Going through a number drops leading zeros: with size 4, "2012300002320" gives "0123" and so
    // "123".
    barra = QString::number(qint64(vb::Val(texto.mid(1, tamanho))));
    return true;
}

QString ValorEtiqueta(const QString &texto, const Configuracao &c)
{
    const int L = texto.size();
    const int M = c.MascaraValorEtiqueta.size();
    // The + 1 makes up for the comma, which has a place in the mask but none on the label. For
    // "2012300002320" and "####,##" the start is 13 - 7 + 1 = 7, the part "002320" and the value
    // "0023,20". An empty mask leaves no value, and numero raises the error.
    const QString parte = texto.mid(qMax(0, L - M + 1), 10);
    QString valor;
    int i = 0;
    // The comma takes no character of the label.
    for (const QChar ch : c.MascaraValorEtiqueta) {
        if (ch == ',')
            valor += ',';
        else if (i < parte.size())
            valor += parte.at(i++);
    }
    return vb::formatNumber(TruncaDecimais(numero(valor), 2), "#,###,###,##0.00");
}

double TruncaDecimais(double valor, int casas)
{
    if (valor == 0)
        return 0;
    // Cutting the text avoids binary remainders: 0.29 times 100 falls just below 29 and would be
    // cut to 0.28, while "0.29000000" keeps its 29.
    const QString texto = QString::number(valor, 'f', 8);
    const int ponto = texto.indexOf('.');
    const QString inteira = ponto < 0 ? texto : texto.left(ponto);
    const QString decimais = ponto < 0 ? QStringLiteral("0") : texto.mid(ponto + 1, 8);
    return (inteira + "." + decimais.left(casas)).toDouble();
}

} // namespace Balanca
