#pragma once
// The printing routines the sales screen's close calls, in one place: the
// receipt writers, the receipt-file printer, the kitchen ticket and the cash
// drawer. They start as the real routines; a test puts recorders in their place.
#include "main/receipts/Recibos.h"

#include <array>
#include <functional>

namespace impressao_venda {

struct Rotinas {
    std::function<bool(double, const QString &)> reciboEntrega;
    std::function<bool(double, double, const QString &, const QString &, const QString &, double, double,
                       const QString &)>
        reciboCompleto;
    std::function<bool(double, double, const QString &, const QString &, const QString &, double,
                       const std::array<Tarvo::PagamentoRecibo, 5> &, qint16, const QString &, QString &,
                       const QString &, const QString &, const QString &)>
        reciboNaoFiscal;
    std::function<platform::vb::Variant(double, const QString &, const QString &, const QString &)> vale;
    std::function<platform::vb::Variant(QString &)> imprimeArquivo;
    std::function<platform::vb::Variant()> imprimeEntrega;
    std::function<Tarvo::ViaCozinha(double, const QString &, const QString &, const QString &, const QString &)>
        pedidoCopa;
    std::function<void()> abreGaveta;
};

// The routines in use.
Rotinas &rotinas();
// Puts the real routines back.
void restaura();

} // namespace impressao_venda
