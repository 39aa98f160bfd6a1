#pragma once
// Reads four keys of qel.ini (the barcode reader, the non-fiscal printer
// library and the printer-less mode) into read-only properties, empty until
// configuraINI runs.
#include <QString>

class clINI {
public:
    QString MarcaLeitorBarra() const { return m_marcaLeitorBarra; }
    QString ParImprBematech28() const { return m_parImprBematech28; }
    QString SemImpressora() const { return m_semImpressora; }
    QString LeitorPorta() const { return m_leitorPorta; }

    // Fills the properties; a missing file ends the program, other errors
    // reach the caller.
    void configuraINI();

private:
    QString m_marcaLeitorBarra;
    QString m_parImprBematech28;
    QString m_semImpressora;
    QString m_leitorPorta;
};
