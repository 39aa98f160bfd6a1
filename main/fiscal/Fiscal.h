#pragma once
// A short summary of one register's open cash period on the receipt printer,
// as a non-fiscal printout: header, the balance carried over from the last
// closing, one line per group of cash rows, and the resulting balance.
#include "platform/data/Recordset.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QString>

class Fiscal {
public:
    // The start of the period (compared with each cash row's period start).
    void setDataFechamento(const QDateTime &valor) { m_DataFechamento = valor; }
    QDateTime DataFechamento() const { return m_DataFechamento; }
    // The register; 0 or less: every register.
    void setidCaixa(qint16 valor) { m_idCaixa = valor; }
    qint16 idCaixa() const { return m_idCaixa; }
    // The operator's code shown on the printout.
    void setUsuarioCodigo(const QString &valor) { m_UsuarioCodigo = valor; }
    QString UsuarioCodigo() const { return m_UsuarioCodigo; }

    // Prints the summary when TipoImpressora is 1.
    void LeituraX(qint16 &TipoImpressora);
    // The period's cash rows grouped by payment or movement type, of the
    // logged-in user, sorted by kind: one copy in rstRetorno, another returned.
    platform::data::Recordset MovimentoCaixa(platform::data::Recordset &rstRetorno);
    // Feeds the blank lines after a printout and ends the Windows document.
    void FinalImpressao();
    // True when the period has a cash row; Empty otherwise.
    platform::vb::Variant CaixaAberto();

private:
    void ImprimeNaoFiscal();

    QDateTime m_DataFechamento;
    qint16 m_idCaixa = 0;
    QString m_UsuarioCodigo;
};
