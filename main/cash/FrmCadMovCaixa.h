#pragma once
// The cash-movement registry form: an entry or a withdrawal of cash for a
// register. One shared instance, shown without waiting. Its own work comes
// with a later version; meanwhile it says so.
#include "main/lookup/CadastroPendente.h"

class FrmCadMovCaixa : public CadastroPendente {
public:
    FrmCadMovCaixa();

    // "E" entry, "S" withdrawal.
    QString TipoMovimento;
    // The register of the movement.
    qint16 Caixa = 0;
    // "S": opened for this register from the main window.
    QString UsadoTerminal;
    // A movement type to pre-select.
    QString DescricaoMovimento;
    // Who authorised the movement ("S" while an authorisation is asked);
    // cleared when the window closes.
    QString UsuarioGerente;

protected:
    void Form_Unload(int &Cancel) override;
};
