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

// True when a printed line can reach a printer in the output mode of qel.ini:
// false when that mode prints nothing ("nothing", no mode while this
// computer's map names no port, a Windows printer on a computer without
// printers), so that no one is asked whether a print came out.
bool ImprimeEmAlgumaImpressora();
// True when the lines go to the receipt printer's port (gPortaImpressora):
// the port mode of qel.ini, or no printer mode chosen there while this
// computer's map names the port.
bool ImprimeNaPorta();
// Opens and releases the receipt printer's port once, so that a print finds
// a printer that is not there before its first line (errors 52 and 75, as
// the port gives them), not at every line. Nothing when ImprimeNaPorta is false.
void VerificaPortaImpressora();
// What to do when the receipt printer's port fails: the port, where it goes
// and the map's line that names it. Empty when the lines do not go to a port.
QString OrientacaoPortaImpressora();

} // namespace Tarvo
