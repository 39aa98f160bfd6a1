// The batch settlement of the accounts list: every listed instalment still
// open is marked paid today at its listed value, in one transaction.
#include "main/finance/FrmconContasPagRec.h"

#include "common/Globals.h"
#include "common/GravacaoContada.h"
#include "common/Grandezas.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/Tarvo.h"
#include "main/finance/ContasPagRec_Comum.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

namespace {

// The grid's value column, as a refusal names it.
const QString kCampoValor = QStringLiteral("O campo Valor");

} // namespace

void FrmconContasPagRec::cmdLote_Click()
{
    if (forms::MsgBox(QStringLiteral("Baixar todas as contas acima, não paga "), forms::vbYesNo + forms::vbQuestion) !=
        forms::vbYes)
        return;
    forms::Spread &g = *grd;
    const auto celula = [&g](int col, int row) {
        g.setCol(col);
        g.setRow(row);
        return g.Text();
    };
    // A lost connection is told by the settled instalments read back as
    // written by the batch's transaction.
    QStringList baixadas;
    LmError::GravacaoContada contada(QStringLiteral("a baixa em lote"),
                                     QStringLiteral("as contas na lista (Exibir)"));
    try {
        gConexao.BeginTrans();
        const QString hoje = LmFMT::ConverteSQL(vb::Variant(platform::os::clock().now()), QStringLiteral("DT"));
        for (int linha = 1; linha <= g.MaxRows(); ++linha) {
            if (celula(2, linha).isEmpty())
                break;
            if (celula(13, linha) != "N" || celula(10, linha).trimmed() != "N")
                continue;
            // The row is addressed by its own key: another instalment of the
            // same number (a cancelled one) stays as it is.
            const QString detalhe = LmFMT::ConverteSQL(vb::Variant(celula(12, linha)), QStringLiteral("FL"));
            const QString conta = LmFMT::ConverteSQL(vb::Variant(celula(1, linha)), QStringLiteral("FL"));
            contas::Decimal valor;
            if (!platform::vb::parseRegionalNumber(celula(9, linha).trimmed(), valor))
                throw vb::Error(vb::err::TypeMismatch, QStringLiteral("Tipos incompatíveis"));
            // Paid at its value, both checked against their columns. Settled
            // or cancelled elsewhere since the listing: left as it is.
            gConexao.Execute("       UPDATE ContaDet SET BAIXACAIXA='N',PAGA='S',PROVISIONADO='N', "
                             "        DATAPGTO     = " +
                             hoje + ", " +
                             Grandezas::atribuicoes(QStringLiteral("ContaDet"),
                                                    {{QStringLiteral("VALORPAGO"), valor, kCampoValor},
                                                     {QStringLiteral("VALORPARCELA"), valor, kCampoValor}}) +
                             "," + "        VALORJUROS   = 0  " + "  Where CODCONTADET  = " + detalhe +
                             "    And Coalesce(Trim(PAGA), 'N') <> 'S'    And CANCELADA = 'N'");
            baixadas << detalhe.trimmed();
            data::Recordset rs(gConexao, "Select IDCLIENTE From CONTA WHERE   CODCONTA = " + conta);
            if (!rs.EOF_() && !rs("IDCLIENTE").isNull())
                Tarvo::AtualizaSaldoCliente(qint32(rs("IDCLIENTE").toLong()));
        }
        if (!baixadas.isEmpty()) {
            contada.nomeia("a baixa em lote das parcelas " + baixadas.join(", "));
            contada.identificaEscrita(QStringLiteral("ContaDet"),
                                      "CODCONTADET In (" + baixadas.join(',') + ") And PAGA = 'S'");
        }
        gConexao.CommitTrans();
        contada.confirma();
    } catch (const Grandezas::Recusa &r) {
        // A listed value no instalment takes: none of the batch is settled.
        if (gConexao.inTransaction())
            gConexao.RollbackTrans();
        forms::MsgBox(r.texto, forms::vbExclamation);
        return;
    } catch (const std::exception &e) {
        if (!contada.caiu()) {
            LmError::MostraErro(e, QStringLiteral("Erro ao Baixa em lote"), QStringLiteral("Contas a Pagar"),
                                QStringLiteral("S"));
            return;
        }
    }
    // Told before the list shows the instalments as stored, when it can.
    contada.conta();
    if (!gConexao.attached())
        return;
    cmdExibir_Click();
}
