/*
 * Scans the lines of the ini once, matching keys by fixed columns; a repeated key keeps its last
 * value.
 */
#include "common/clINI.h"

#include "common/QelIni.h"

void clINI::configuraINI()
{
    const QStringList linhas = qelini::lines();
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &linha = linhas.at(i);
        // mSemImpressora:S takes 16 of these 17 columns, so its flag is matched as part of the
        // key.
        const QString chave = linha.left(17).trimmed();
        if (chave == "mSemImpressora:S")
            m_semImpressora = "S";
        else if (chave == "LeitorPorta")
            m_leitorPorta = QString::number(qelini::inteiro(linha, i + 1, 19, 10));
        else if (chave == "MarcaLeitorBarra")
            m_marcaLeitorBarra = QelIni::valor(linha, 19, 10);
        else if (chave == "ParImprBematech28")
            m_parImprBematech28 = QelIni::valor(linha, 19, 10).trimmed();
    }
}
