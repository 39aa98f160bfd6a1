#pragma once
// General routines of the main program: the server's clock and the
// register's working date, the settings flags, customer credit, the report
// selection list, the cancelled-sale log, fixed-width fields for export
// files, and waiting.
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QString>

namespace Tarvo {

// ---- Server clock, working date and cash day ------------------------------------

// The database server's date and time (the local date when the server
// returns no row).
QDateTime BuscaDataHoraServidor();
// Fixes this register's working date in Geral and in gDataMovimento, once at
// start-up; returns it as "dd/mm/yyyy" ("" for the back office, register 0).
QString AjustaDataAbertura(const QString &sNaoUsado = QString());
// True when a cash row of this register is still open from a working day
// earlier than gDataMovimento.
bool VerificaCaixaDiaAnterior();
// The balance after the register's last cash closing, exact; 0 when it never closed.
platform::vb::Decimal BuscaSaldoCaixa(int iCaixa);
// The current value of a Firebird generator (left unchanged); Empty when the
// server returns no row.
platform::vb::Variant LeValorGerador(const QString &sGerador);

// ---- Settings -------------------------------------------------------------------

// Ativo of the numbered parameter as stored (Null stays Null); "N" when the
// parameter has no row. Callers compare it with "S".
platform::vb::Variant LeParametroAtivo(qint16 iCodigo);
// "S" when the owner company's flag column holds 'S', else "N".
QString LeFlagCliDono(const QString &sCampo);

// ---- Customer credit --------------------------------------------------------------

// dLimite minus the customer's open receivable instalments.
double CalculaSaldoDisponivel(qint32 idCliente, double dLimite);
// Stores the available credit in Cliente.ValorSaldo, for one customer, or
// (idCliente 0) for every customer with open receivable instalments.
void AtualizaSaldoCliente(qint32 idCliente);

// ---- The user's selection list of the price-list and label reports ----------------

void LimpaCodRelaciona();
void GravaCodRelaciona(double dCodigo);

// ---- Cancelled sales ----------------------------------------------------------------

// Copies order lines into VendaCancelada as they are stored: the line
// idCodigo (iTipo 1) or every line of the order idCodigo (any other iTipo).
void GravaVendaCancelada(qint16 iTipo, int iCaixa, const QString &sUsuVenda, const QString &sUsuCance,
                         qint32 idCodigo);

// ---- Fixed-width fields -------------------------------------------------------------

// The value as text padded with blanks to iTamanho: "C" centred, "D" right,
// anything else left. A text longer than the field shows "Erro ao Formatar
// Texto" and gives "".
QString AlinhaTexto(const platform::vb::Variant &vValor, qint16 iTamanho, const QString &sAlinhamento);
// The number as zero-padded digits: iTamanho digits with iDecimais of them
// decimals, no separator ("S", the default) or "." ("N", which takes one of
// the places: iTamanho is lowered by one in the caller's variable). An empty
// sSeparador becomes "S" in the caller's variable. Alignment "E" left, "D"
// right, "C" centred, anything else none. A failure shows "Erro ao Formatar
// Número" and gives "".
QString FormataNumero(const platform::vb::Variant &vValor, qint16 &iTamanho, qint16 iDecimais, QString &sSeparador,
                      const QString &sAlinhamento);

// ---- Waiting ------------------------------------------------------------------------

// Returns when iSegundos seconds have passed since the call; the windows are
// not served meanwhile.
void AguardaSegundos(const qint16 &iSegundos);

} // namespace Tarvo
