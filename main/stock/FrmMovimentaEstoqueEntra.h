#pragma once
// The stock entry note.
// Its own work comes with a later version; meanwhile it says so.
#include "main/lookup/CadastroPendente.h"

class FrmMovimentaEstoqueEntra : public CadastroPendente {
public:
    FrmMovimentaEstoqueEntra();

    // "E": an entry note.
    QString TipoMovimento;
};
