#pragma once
// Receipts and kitchen tickets: the receipt file reci\Recibo.txt and its
// printing, the texts written into it (40-column receipt, full-width order
// sheet, vouchers, goods-delivery receipt) and the kitchen ticket. Each line
// goes out through the line printer (main/fiscal/LinhaImpressora.h).
#include "main/fiscal/LinhaImpressora.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <array>

namespace Tarvo {

// ---- Receipt file -------------------------------------------------------------------

// reci\Recibo.txt under the program folder.
QString CaminhoArquivoRecibo();
// Prints the receipt file line by line and cuts the paper. Empty when the
// print went through; "ErroS" or "ErroN" by the operator's answer when it failed.
platform::vb::Variant ImprimeArquivoRecibo(QString &sFormata);
// Makes the named Windows printer current (after a 3-second wait).
void SetImpressoraLocalSistema(const QString &sImpressora);
// Accented and special characters replaced for the receipt printers.
QString RemoveAcentos(QString sTexto);

// ---- 40-column receipt ----------------------------------------------------------------

// One payment slot of the payment panel: the type's name and the amount.
struct PagamentoRecibo {
    QString sForma;
    double dValor = 0;
};

// Writes one copy of the 40-column receipt of the order into the receipt
// file. The first call of a print run opens the file, the call flagged as the
// last copy closes it. False after the error box.
bool GeraReciboNaoFiscal(double dIdComanda, double dValorCobrado, const QString &sTabelaMovimento, const QString &sModo,
                         const QString &sTabelaServico, double dTroco, const std::array<PagamentoRecibo, 5> &pagamentos,
                         qint16 iQuantidadePagamentos, const QString &sPrevisao, QString &sPessoas,
                         const QString &sValorPessoa, const QString &sUltimaVia, const QString &sViaCozinha);

// ---- Full-width order sheet -----------------------------------------------------------

// Writes the 92-column order sheet into the receipt file. False when the order
// has no main line (empty file, no box) or after the error box.
bool GeraReciboCompleto(double dIdComanda, double dValorCobrado, const QString &sTabelaMovimento, const QString &sModo,
                        const QString &sTabelaServico, double dValorPago, double dTroco, const QString &sMateriais);

// ---- Vouchers -------------------------------------------------------------------------

// One voucher per unit sold of every main line, into the receipt file.
platform::vb::Variant GeraValeProduto(double dIdComanda, const QString &sTabelaMovimento, const QString &sModo,
                                      const QString &sTabelaServico);

// ---- Kitchen ticket -------------------------------------------------------------------

// What became of a kitchen ticket, for the screen to tell.
enum class ViaCozinha {
    Impressa,        // printed, its lines marked
    SemImpressora,   // no kitchen printer configured (its box said so)
    NadaAImprimir,   // the order has no kitchen line to print
    Falhou,          // printing failed (its box said so)
};

// Prints the order's kitchen lines not yet printed (all with sReimpressao "S")
// on the kitchen printer and marks them printed. sMesa is the caption of the
// sales screen's table label.
ViaCozinha ImprimePedidoCopa(double dIdComanda, const QString &sTabelaMovimento, const QString &sModo,
                             const QString &sReimpressao, const QString &sMesa);

} // namespace Tarvo

// ---- Goods-delivery receipt (the sales screen's, on a goods-delivery register) ----

namespace EntregaMercadoria {

// Writes the goods-delivery receipt of the order into the receipt file.
bool GravaReciboEntregaMercadoria(double dIdComanda, const QString &sTabelaMovimento);
// Prints the receipt file straight through the non-fiscal printer library:
// True, or "ErroS"/"ErroN" by the operator's answer after a failure.
platform::vb::Variant ImprimeReciboEntregaMercadoria();

} // namespace EntregaMercadoria
