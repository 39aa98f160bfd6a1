// Cancelling the order on the screen: its stock back, its lines logged as a
// cancelled sale and marked reversed, its amounts received zeroed, what it
// was paid taken out of the cash and its card (and by setting its daily)
// number freed, all in one transaction, from the order as stored: when another
// register changed it since the screen read it, nothing is cancelled.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "main/cash/ImpressoraFiscal_Caixa.h"
#include "main/comanda/Recibo.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Contado.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Convert.h"


void FrmVendaTerminal::cmdCancelar_Click()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return;
    cancelamentoContado([this](Comanda::Recibo &recibo) {
        if (!BloqueiaComanda())
            return;
        const QString pergunta = txtOrcamento->Text() == "S"
                                     ? QStringLiteral("Tem certeza que deseja cancelar este Orçamento")
                                     : QStringLiteral("Tem certeza que deseja cancelar esta Venda");
        if (forms::MsgBox(pergunta, forms::vbYesNo) == forms::vbNo)
            return;
        if (!cancelamentoAutorizado())
            return;
        if (!CancelaComanda(QStringLiteral("S"), &recibo))
            return;
        cmdNovo_Click();
        setNova(QStringLiteral("N"));
    });
}

void FrmVendaTerminal::cancelamentoContado(const std::function<void(Comanda::Recibo &)> &cancela)
{
    // A lost connection is told once, as the order is stored once read
    // again: whether the cancel is stored is the order's own cancel mark.
    const QString comanda = itens::comandaNaTela(*this);
    ComandoContado contado(*this, "A Comanda " + comanda + " foi cancelada", "A Comanda " + comanda + " não foi cancelada",
                           ComandoContado::PerdaNaTela);
    LmError::PerdaDeConexao &perda = contado.perda;
    try {
        cancela(contado.recibo);
    } catch (const std::exception &) {
        // Met in its checks, its write or the new sale after it: told above.
        if (!perda.houve())
            throw;
    }
}

bool FrmVendaTerminal::perdaContada() const
{
    return m_perdaEmCurso && m_perdaEmCurso->houve();
}

bool FrmVendaTerminal::CancelaComanda(const QString &codigo, Comanda::Recibo *recibo)
{
    if (txtIdComanda->Text().trimmed().isEmpty()) {
        txtQuantidade->setText(QString());
        cmdNovo_Click();
        return true;
    }
    if (codigo != "S" && codigo != "O" && codigo != "H") {
        txtCancelado->setText(QStringLiteral("N"));
        forms::Screen::setMousePointer(forms::vbDefault);
        return true;
    }
    const QString linhaNaTela = txtidItemComanda->Text();
    const QString estadoNaTela = EstadoItem;
    data::TransactionGuard guarda(gConexao);
    bool certo = false;
    bool perdida = false;
    try {
        gConexao.BeginTrans();
        if (!confereComandaGravada())
            return false;
        certo = cancelaNaTransacao(codigo);
        if (certo && recibo)
            recibo->identifica(
                [chave = LmFMT::ConverteSQL(txtIdComanda->Text(), "FL"), codigo](platform::data::Connection &cn) {
                    return Comanda::temLinha(cn, "Select idComanda From Comanda Where idComanda = " + chave +
                                                     " And Cancelado = " + LmFMT::ConverteSQL(codigo, "CH"));
                });
        if (certo) {
            // A failed commit is told once, below.
            gConexao.CommitTrans();
            txtOrcamento->setText(QString());
        }
    } catch (const std::exception &e) {
        certo = false;
        // A lost connection is the connection's to tell: no other box follows it.
        perdida = vb::errorNumber(e) == vb::err::ConnectionLost;
    }
    if (!certo) {
        // A stock move a lost connection cut is told by the command holding it.
        if (!perdida && !perdaContada())
            forms::MsgBox(QStringLiteral("Erro ao excluir um registro"), forms::vbCritical | forms::vbOKOnly);
        if (gConexao.inTransaction())
            LmDAO::DesfazTrans();
    }
    txtCancelado->setText(QStringLiteral("N"));
    forms::Screen::setMousePointer(forms::vbDefault);
    // Nothing was cancelled: the screen stays on the order, as stored, with
    // the fields the stock walk borrowed as they were.
    if (!certo) {
        txtidItemComanda->setText(linhaNaTela);
        EstadoItem = estadoNaTela;
    }
    return certo;
}

bool FrmVendaTerminal::cancelaNaTransacao(const QString &codigo)
{
    const QString chave = LmFMT::ConverteSQL(txtIdComanda->Text(), "FL");
    txtCancelado->setText(QStringLiteral("S"));
    bool certo = true;
    // The stock of each stored line goes back (or, turning a quote into an
    // order, comes out); a reversed line gave its stock back already.
    if (txtOrcamento->Text() != "S") {
        data::Recordset linhas(gConexao, "Select idItemComanda, idItemProduto, Quantidade From " + TabelaMovimento +
                                             " Where idComanda = " + chave +
                                             " And Normal = 'N' And (Extorno = 'N' Or Extorno Is Null)"
                                             " Order By idItemComanda");
        for (; certo && !linhas.EOF_(); linhas.MoveNext()) {
            EstadoItem = codigo == "H" ? QStringLiteral("N") : QStringLiteral("A");
            // The line's parts (a pizza's flavours) move with it.
            txtidItemComanda->setText(linhas("idItemComanda").text());
            AtualizaEstoque(codigo == "H" ? QStringLiteral("H") : QStringLiteral("HB"), linhas("idItemProduto").text(),
                            linhas("Quantidade").text(), certo);
        }
        EstadoItem = QStringLiteral("N");
    }
    if (certo) {
        // Only what the order brought into the drawer goes out again: an
        // unpaid order or a quote took nothing in, and a quote becoming an
        // order is paid later through the payment panel.
        dinheiro::Decimal pago;
        {
            data::Recordset rs(gConexao, "Select TotalPago From Comanda Where idComanda = " + chave);
            if (!rs.EOF_() && !rs("TotalPago").isNull())
                pago = rs("TotalPago").toDecimal();
        }
        // The service its settlements charged (less what reversals gave
        // back) goes back with the payments, as a row of this period.
        dinheiro::Decimal servico;
        {
            data::Recordset rs(gConexao,
                               "Select Coalesce(Sum(ValorGarcom), 0) From BaixaReceber Where idComanda = " + chave);
            if (!rs.EOF_())
                servico = rs.value(0).toDecimal();
        }
        Tarvo::GravaVendaCancelada(2, gCaixa, gUsuario, gUsuario, vb::CLng(vb::Variant(txtIdComanda->Text())));
        gConexao.Execute(Comanda::sqlZeraPagamentos(chave));
        // A quote turned into an order keeps its lines: the order owes them.
        if (codigo != "H")
            gConexao.Execute("Update  " + TabelaMovimento + " Set Extorno = 'S'  Where  idComanda = " + chave);
        const QString romaneio = txtComandaDia->Caption().isEmpty() ? txtIdComanda->Text() : txtComandaDia->Caption();
        if (codigo != "H" && servico > dinheiro::Decimal())
            devolveServicoCobrado(chave, servico);
        if (codigo != "H" && (pago > dinheiro::Decimal() || servico > dinheiro::Decimal()))
            devolvePagamentos(pago, "Total Romaneio: " + romaneio, servico);
        gConexao.Execute(Comanda::sqlCancela(
            chave, codigo,
            ZerarComandaReceber == "S" ? std::optional<QString>(txtComandaDia->Caption()) : std::nullopt));
    }
    return certo;
}

// What a cancelled order was paid is handed back by the cashier of this
// register, out of the drawer in front of them, as a reversal's amount is:
// the drawers that took the money keep it, so each closing matches the cash
// counted in its drawer, and no row lands in a register that closed its day.
// The row carries the service given back with it (its settlement of its own
// is written beside), so that this register's period counts it: the periods
// that counted the payments, closed or not, stay as they are.
void FrmVendaTerminal::devolvePagamentos(const dinheiro::Decimal &pago, const QString &descricao,
                                         const dinheiro::Decimal &servico)
{
    ImpressoraFiscal::LancaMovimentoCaixaServico(QStringLiteral("S"), pago, descricao,
                                                 QStringLiteral("ESTORNO VENDA C/DEBITO"), QStringLiteral("S"),
                                                 servico);
}

bool FrmVendaTerminal::cancelamentoAutorizado()
{
    if (linhasNoHistorico()) {
        forms::MsgBox(QStringLiteral("Comanda está Fechada, não pode fazer cancelamento retroativo "),
                      forms::vbInformation);
        return false;
    }
    // The authorisation asked goes by the order as stored: paid or not.
    if (!comandaComoNaTela())
        return false;
    return !cancelamentoPedeSupervisor() || autorizaSupervisor();
}

bool FrmVendaTerminal::cancelamentoPedeSupervisor()
{
    data::Recordset rs(gConexao, ComandaPaga == "S" ? " Select BaixaLoginUsuario as LoginUsuario from CliDono"
                                                    : " Select LoginUsuario from CliDono");
    return !rs.EOF_() && rs("LoginUsuario").text() == "S";
}
