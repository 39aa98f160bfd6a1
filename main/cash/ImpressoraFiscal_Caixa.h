#pragma once
// Cash postings made without a form: the amount goes into this register's
// cash as a manual movement (optional), a cash row and its payment line.
// They run inside the caller's transaction and leave commit and rollback to it.
#include <QString>

namespace ImpressoraFiscal {

// TipoMovimento "E" into the drawer, "S" out of it; Descricao is cut to 50
// characters; Movimento names the movement type and the payment type, both
// created on first use; GravaMovimento "S" also writes the MovimentoCaixa
// row and links the cash row to it. A database failure goes up to the caller.
void LancaMovimentoCaixa(const QString &TipoMovimento, double Valor, const QString &Descricao,
                         const QString &Movimento, const QString &GravaMovimento);

} // namespace ImpressoraFiscal
