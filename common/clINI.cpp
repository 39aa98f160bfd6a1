#include "common/clINI.h"

#include "common/QelIni.h"

void clINI::configuraINI()
{
    for (const QString &linha : qelini::lines()) {
        const QString chave = linha.left(17).trimmed();
        if (chave == "mSemImpressora:S")
            m_semImpressora = "S";
        else if (chave == "LeitorPorta")
            m_leitorPorta = QString::number(qelini::integer(QelIni::valor(linha, 19, 10)));
        else if (chave == "MarcaLeitorBarra")
            m_marcaLeitorBarra = QelIni::valor(linha, 19, 10);
        else if (chave == "ParImprBematech28")
            m_parImprBematech28 = QelIni::valor(linha, 19, 10).trimmed();
    }
}
