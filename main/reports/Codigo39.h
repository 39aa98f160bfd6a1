#pragma once
// Code 39 bars for the product labels: the barcode text becomes the start
// character, one pattern per known character and the stop character, each
// pattern nine elements (bar, space, ... bar), narrow 20 twips and wide 40,
// with a narrow gap after every pattern. No check character, no quiet zone
// and no text: the caller prints its own line below the bars.
#include <QString>
#include <QStringList>

namespace Codigo39 {

// Character list in the order of the Code 39 values, then the start/stop
// character; "SP" stands for the blank.
extern const QString Caracteres;
// The pattern of each entry of Caracteres: nine digits, 1 narrow, 2 wide.
extern const QString Padroes;
// The start and stop pattern (that of "*").
extern const QString StartStop;

constexpr double LarguraNarrow = 20;   // twips per unit of a pattern digit
constexpr double AlturaBarra = 400;
// More characters than this do not fit one label's symbol.
constexpr int MaximoCaracteres = 19;

// The patterns of the symbol, start and stop included. Lower case reads as
// upper case, characters outside the list are dropped; a text with more
// than MaximoCaracteres known characters gives no symbol at all (a cut
// symbol would scan as another code).
QStringList Simbolo(const QString &texto);

// Width of the symbol's bars from the first bar's left edge to the last
// bar's right edge, in twips; 0 when there is no symbol.
double Largura(const QString &texto);

// Draws the bars with their top-left corner at (X, Y) twips on the current
// page of the program's printer. Nothing is drawn while desenha is off.
void DesenhaCodigo39(const QString &texto, double X, double Y, bool desenha);

} // namespace Codigo39
