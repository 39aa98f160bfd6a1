#pragma once
// The account form of payables and receivables. Its own work comes with a
// later version; meanwhile it keeps what its openers set (the sales screen's
// "Contas a Receber" among them) and says it is not available yet.
#include "common/PendingScreen.h"
#include "main/lookup/FormCadastro.h"

class FrmContasPagRec : public PendingScreen, public FormCadastro {
public:
    FrmContasPagRec();

    // "P" payable, "R" receivable.
    QString PagarReceber;
    // The order a new receivable belongs to (Conta.idComanda).
    qint32 CodComanda = 0;

    void CarregaDados() override {}
};
