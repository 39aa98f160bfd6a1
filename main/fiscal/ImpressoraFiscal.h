#pragma once
// The cash drawer of the register and the reading of the fiscal printers'
// return codes and states, one routine per make. Printer conditions become
// message boxes and a value; no routine raises for them.
#include <QByteArray>
#include <QString>

namespace ImpressoraFiscal {

// Opens the cash drawer in the drawer mode of qel.ini (gModoAbrirGaveta); a
// mode it does not know does nothing. Reports its own failures; the caller
// always goes on.
void AbrirGavetaCaixa();

// Turns a return code of BEMAFI32.DLL into the printer's messages under the
// title; answers the code, or -100 / 50 from the printer's status bytes.
qint16 AnalisaRetornoBematech(QString &sTexto1, QString &sTexto2, QString &sTitulo, qint16 &iRetorno);

// Epson: reads the printer's and the fiscal state and shows the conditions
// that hold in one box; 1 when a box was shown, else 0. Neither argument is
// used.
qint16 AnalisaEstadoEpson(qint16 iRetorno, const QString &sFuncao);

// Elgin: the box of a status other than 1 (those of status 0 only when
// bMostra), then the printer's state check; true for status 1.
bool AnalisaRetornoElgin(qint16 iRetorno, bool bMostra);
// The library's last error as "Erro nº: <n> - <text>"; true when it answered.
bool MensagemRetornoElgin(QString &sMensagem);
// Shows the ACK and status bytes when the printer does not answer normally.
void VerificaEstadoElgin();

// Daruma: shows the last command's error and warning texts, unless they say
// there is none. The argument takes each call's status; answers the last.
qint16 AnalisaRetornoDaruma(qint16 &iRetorno);

// Keeps upper-case letters A to Z, digits and inner blanks of a text read
// back from a printer.
QString FiltraTextoFiscal(const QString &sTexto);

// The bytes that up to three decimal codes of qel.ini stand for (drawer mode
// "OUT", cut model "Generic"): the first two when the third is empty, the
// first when the other two are, else all three. A code that is empty, no
// whole number or outside 0 to 255 raises the run-time error.
QByteArray BytesDosCodigos(const QString &sCodigo1, const QString &sCodigo2, const QString &sCodigo3);

} // namespace ImpressoraFiscal
