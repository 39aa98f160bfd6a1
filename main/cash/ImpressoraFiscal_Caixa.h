#pragma once
// Cash postings made without a form: the amount goes into this register's
// cash as a manual movement (optional), a cash row and its payment line.
// They run inside the caller's transaction and leave commit and rollback to it.
#include "platform/vb/Decimal.h"

#include <QString>

namespace ImpressoraFiscal {

// Sale reversals and product exchanges. TipoMovimento "E" into the drawer,
// "S" out of it; Descricao is cut to 50 characters; Movimento names the
// movement type and the payment type, both created on first use (with the
// segment of an exchange or reversal); GravaMovimento "S" also writes the
// MovimentoCaixa row and links the cash row to it. Sets gDataAtual to the
// register's current date. Any failure (a register without its Geral row
// included) raises to the caller, whose rollback takes everything back.
void LancaMovimentoCaixa(const QString &TipoMovimento, const platform::vb::Decimal &Valor, const QString &Descricao,
                         const QString &Movimento, const QString &GravaMovimento);
// The same posting of a cancel, its cash row carrying the service it gives
// back (Servico, in ValorGarcom), which its period's closing takes off the
// service the period charged.
void LancaMovimentoCaixaServico(const QString &TipoMovimento, const platform::vb::Decimal &Valor,
                                const QString &Descricao, const QString &Movimento, const QString &GravaMovimento,
                                const platform::vb::Decimal &Servico);

// The accounts screen's twin: the same posting, but a payment type it creates
// carries no segment and no balance flag.
void LancaMovimentoCaixaConta(const QString &TipoMovimento, const platform::vb::Decimal &Valor,
                              const QString &Descricao, const QString &Movimento, const QString &GravaMovimento);
// What an account's instalment posts: the accounts' posting of a "Financeiro"
// movement, the movement naming the instalment (CodContaDet), by which the
// instalment's rows are found (its cash row by the movement's idMovimento).
void LancaMovimentoCaixaParcela(const QString &TipoMovimento, const platform::vb::Decimal &Valor,
                                const QString &Descricao, qint32 CodContaDet);

// The cash row alone, with its one payment line of the payment type given
// (a line reversal's money out: "S" and type 100), marked for the checkout's
// copy to the server. The postings above write their cash row the same way,
// on the same clock, and leave that mark as the database's default. A
// reversal's row carries the service it gives back (Servico, in ValorGarcom),
// which its period's closing takes off the service the period charged.
void LancaCaixa(const QString &TipoMovimento, const platform::vb::Decimal &Valor, const QString &TipoPagamento,
                const platform::vb::Decimal &Servico = {});

} // namespace ImpressoraFiscal
