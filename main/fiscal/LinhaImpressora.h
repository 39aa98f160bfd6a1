#pragma once
// The line printer through which every printed line passes: receipts, kitchen
// tickets and the fiscal printers' non-fiscal reports alike.
#include <QString>

namespace Tarvo {

// Prints one line on the receipt printer in the output mode of qel.ini. "risca"
// becomes the 40-hyphen rule (and sPulaLinha "S") in the caller's variables.
// A failure shows its box and returns: the caller goes on with its next line.
void ImprimeLinha(QString &sLinha, QString &sPulaLinha, QString &sDescricao, QString &sFiscal, QString &sFormata,
                  QString &sEnfatizado, QString &sExpandido, qint16 &iTamanhoFonte);
// The same for callers that pass only the text, the line-feed flag and the
// Windows printer's font size.
void ImprimeLinha(const QString &sLinha, const QString &sPulaLinha = QString(), qint16 iTamanhoFonte = 0);
// The pause after each printed line: gTempoImprLinha milliseconds.
void TempoImprimirLinha();

} // namespace Tarvo
