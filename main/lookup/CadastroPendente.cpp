/*
 * Chooses the caption by the mode in Tipo and, in mode "E", loads the chosen row into the form's
 * fields. Form_Load drives it: a new record only changes the caption, while an edit goes on to
 * CarregaDados, which closes the form if the read fails.
 */
#include "main/lookup/CadastroPendente.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"

CadastroPendente::CadastroPendente(const QString &legenda, bool mdiChild, const QString &legendaNovo,
                                   const QString &legendaEdita, const QString &selecao, bool chaveTexto)
    : PendingScreen(legenda, mdiChild), m_legendaNovo(legendaNovo), m_legendaEdita(legendaEdita), m_selecao(selecao),
      m_chaveTexto(chaveTexto)
{
}

void CadastroPendente::Form_Load()
{
    const QString tipo = Tipo();
    if (tipo == "N" && !m_legendaNovo.isEmpty()) {
        setCaption(m_legendaNovo);
    } else if (tipo == "E") {
        if (!m_legendaEdita.isEmpty())
            setCaption(m_legendaEdita);
        CarregaDados();
    }
}

void CadastroPendente::CarregaDados()
{
    // A numeric key loses its fraction: "12.7" binds 12, and an empty key binds 0.
    try {
        // The key travels as a bound value, never inside the statement.
        const QVariant chave = m_chaveTexto ? QVariant(Key(0)) : QVariant(qint64(vb::Val(Key(0))));
        const data::Recordset rs(gConexao, m_selecao + "?", {chave});
        LmDAO::CarregaCampos(this, rs);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}
