#pragma once
// The cash-movement registry form: an entry or a withdrawal of cash for a
// register. One shared instance, shown without waiting. Its own work comes
// with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmCadMovCaixa : public PendingScreen {
public:
    FrmCadMovCaixa();

    // "E" entry, "S" withdrawal.
    QString TipoMovimento;
    // "N" new movement; empty reads as "N".
    QString Tipo() const { return m_tipo.isEmpty() ? QStringLiteral("N") : m_tipo; }
    void setTipo(const QString &tipo) { m_tipo = tipo; }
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

private:
    QString m_tipo;
};
