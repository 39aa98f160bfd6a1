/*
 * Turns a text into Code 39 bar patterns, measures them and draws them on the printer. Simbolo
 * does the translation, and both Largura and DesenhaCodigo39 walk its result with the same widths,
 * so a change of spacing in one must be made in the other.
 */
#include "main/reports/Codigo39.h"

#include "platform/forms/Printer.h"

namespace Codigo39 {

const QString Caracteres =
    QStringLiteral("0,1,2,3,4,5,6,7,8,9,A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z,-,.,SP,$,/,+,%,*");

const QString Padroes = QStringLiteral(
    "111221211,211211112,112211112,212211111,111221112,211221111,112221111,111211212,211211211,112211211,"
    "211112112,112112112,212112111,111122112,211122111,112122111,111112212,211112211,112112211,111122211,"
    "211111122,112111122,212111121,111121122,211121121,112121121,111111222,211111221,112111221,111121221,"
    "221111112,122111112,222111111,121121112,221121111,122121111,121111212,221111211,122111211,121212111,"
    "121211121,121112121,111212121,121121211");

const QString StartStop = QStringLiteral("121121211");

QStringList Simbolo(const QString &texto)
{
    // The two lists are matched by position, so an entry added to one needs its partner at the
    // same place in the other.
    static const QStringList caracteres = Caracteres.split(',');
    static const QStringList padroes = Padroes.split(',');
    QStringList simbolo{StartStop};
    for (const QChar c : texto) {
        const QString entrada = c == ' ' ? QStringLiteral("SP") : QString(c).toUpper();
        const qsizetype i = caracteres.indexOf(entrada);
        if (i < 0)
            continue;
        // The list already holds the start pattern, so its size is one more than the characters
        // taken: at the 20th known character it is 20, above 19, and the text is refused.
        if (simbolo.size() > MaximoCaracteres)
            return {};
        simbolo << padroes.at(i);
    }
    simbolo << StartStop;
    return simbolo;
}

double Largura(const QString &texto)
{
    const QStringList simbolo = Simbolo(texto);
    if (simbolo.isEmpty())
        return 0;
    double largura = 0;
    for (const QString &padrao : simbolo) {
        // A pattern has six narrow and three wide elements, 12 units or 240 twips, and 20 more for
        // the gap. One character makes three patterns: 3 * 260 - 20 = 760.
        for (const QChar d : padrao)
            largura += d.digitValue() * LarguraNarrow;
        largura += LarguraNarrow;
    }
    // The gap after the stop pattern is not part of the bars.
    return largura - LarguraNarrow;
}

void DesenhaCodigo39(const QString &texto, double X, double Y, bool desenha)
{
    if (!desenha)
        return;
    auto &impressora = platform::forms::Printer();
    double x = X;
    for (const QString &padrao : Simbolo(texto)) {
        // Each pattern starts again with a bar; spaces just move x on. An empty symbol draws
        // nothing, as the loop has no pattern to walk.
        bool barra = true;
        for (const QChar d : padrao) {
            const double largura = d.digitValue() * LarguraNarrow;
            if (barra)
                impressora.Line(x, Y, x + largura, Y + AlturaBarra, 0, platform::forms::LineShape::BF);
            barra = !barra;
            x += largura;
        }
        x += LarguraNarrow;
    }
}

} // namespace Codigo39
