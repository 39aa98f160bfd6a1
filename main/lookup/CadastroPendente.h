#pragma once
// A registry form whose own screen comes with a later version: it keeps the
// registry-form protocol (Tipo, Key, Keys, CarregaDados) for the lookups that
// open it, takes its caption from the mode and loads the chosen row, and
// otherwise says that the screen is not available yet. The screen's own class
// replaces it without touching the lookups.
#include "common/PendingScreen.h"
#include "main/lookup/FormCadastro.h"

class CadastroPendente : public PendingScreen, public FormCadastro {
public:
    // selecao: the statement up to the key's value, which CarregaDados binds:
    // the number Key(0) starts with, or Key(0) itself when chaveTexto.
    CadastroPendente(const QString &legenda, bool mdiChild, const QString &legendaNovo, const QString &legendaEdita,
                     const QString &selecao, bool chaveTexto = false);

    // Reads the row named by Key(0); a failure is reported and the form unloads.
    void CarregaDados() override;

protected:
    void Form_Load() override;
    void setLegendas(const QString &legendaNovo, const QString &legendaEdita)
    {
        m_legendaNovo = legendaNovo;
        m_legendaEdita = legendaEdita;
    }

private:
    QString m_legendaNovo, m_legendaEdita, m_selecao;
    bool m_chaveTexto;
};
