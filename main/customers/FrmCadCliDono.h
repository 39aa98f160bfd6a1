#pragma once
// The owner company's registry window over the one row of CliDono. Its own
// work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmCadCliDono : public PendingScreen {
public:
    FrmCadCliDono();

    // "N" create the row, "E" edit it, "ES" from the menu; empty reads as "N".
    QString Tipo() const { return m_tipo.isEmpty() ? QStringLiteral("N") : m_tipo; }
    void setTipo(const QString &tipo) { m_tipo = tipo; }

private:
    QString m_tipo;
};
