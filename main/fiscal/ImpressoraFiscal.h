#pragma once
// The cash drawer of the register and the reading of the Bematech fiscal
// library's return codes.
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

// The bytes that up to three decimal codes of qel.ini stand for (drawer mode
// "OUT", cut model "Generic"): the first two when the third is empty, the
// first when the other two are, else all three. A code that is empty, no
// whole number or outside 0 to 255 raises the run-time error.
QByteArray BytesDosCodigos(const QString &sCodigo1, const QString &sCodigo2, const QString &sCodigo3);

} // namespace ImpressoraFiscal
