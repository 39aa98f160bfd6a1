#pragma once
// The stock exit note.
// Its own work comes with a later version; meanwhile it says so.
#include "main/lookup/CadastroPendente.h"

class FrmMovimentaEstoque : public CadastroPendente {
public:
    FrmMovimentaEstoque();

    // "S": an exit note.
    QString TipoMovimento;
};
