// The close of a sale: the order's status and totals, the settlement with
// its payment lines and this register's cash row with its lines, written in
// one transaction; then the printing workflow and the freeing of the daily
// and card numbers.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/Tarvo.h"
#include "main/comanda/Comanda.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Contado.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/os/Services.h"
#include "platform/vb/Error.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <stdexcept>

using dinheiro::Decimal;
using dinheiro::valor;

namespace {

// What the panel tells of an order another register changed (%1: its number).
const QString kComandaJaFechada = QStringLiteral("Comanda %1 já está Fechada, não pode ser recebida novamente");
const QString kComandaAlterada =
    QStringLiteral("A Comanda %1 foi alterada em outro terminal, confira o novo Total R$ %2");
const QString kComandaCancelada = QStringLiteral("A Comanda %1 foi cancelada em outro terminal, não pode ser recebida");
const QString kComandaTransferida = QStringLiteral(
    "A Comanda %1 foi transferida em outro terminal, não pode ser recebida. A tela começa uma nova venda.");
const QString kComandaMudouDeMesa = QStringLiteral("A Comanda %1 foi mudada para a Mesa %2 em outro terminal");
const QString kComandaSaiuDaMesa = QStringLiteral("A Comanda %1 foi retirada da Mesa %2 em outro terminal");
const QString kNadaGravado = QStringLiteral(" Nada foi gravado");

QString dataSql(const vb::Variant &v, const QString &formato)
{
    if (v.isNull() || v.isEmpty())
        return QStringLiteral("Null");
    return "'" + vb::Format(v, formato) + "'";
}

QString agoraSql() { return dataSql(vb::Variant(platform::os::clock().now()), gFormatoDataHora); }

} // namespace

void FrmVendaTerminal::LimpaProcuraCliente() { txtProcura2->setText(QString()); }

bool FrmVendaTerminal::contaComoFicou(LmError::PerdaDeConexao &perda, const QString &chave, const QString &comanda,
                                      const Comanda::Recibo &recibo, const QString &gravado, const QString &naoGravado)
{
    std::optional<DebitoPedido::Estado> agora;
    Comanda::Recibo::Gravado feito = Comanda::Recibo::Gravado::NaoSeSabe;
    try {
        if (!gConexao.inTransaction()) {
            feito = recibo.gravado();
            if (!chave.isEmpty())
                agora = DebitoPedido::LeEstado(gConexao, TabelaMovimento, chave);
        }
    } catch (const std::exception &) {
        // Still no connection: the cashier is told the order could not be read.
    }
    m_debitoCobrado.reset();
    // The screen as stored: an order that ended leaves it for the next sale.
    const auto mostraComoEsta = [this](const DebitoPedido::Estado &e) {
        if (!e.existe || e.cancelada || e.fechada) {
            if (pnlFechar->Visible())
                cmdVoltar_Click();
            cmdNovo_Click();
        } else if (!txtIdComanda->Text().trimmed().isEmpty()) {
            // The pizza's frame showed its flavours as the command left them:
            // it closes, and the order's lines name them as stored.
            if (fraDetalhe->Visible()) {
                cmdGosto->setCaption(CaptionAbrir);
                cmdGosto->setBackColor(itens::kCorVerde);
                fraDetalhe->setControlVisible(false);
                txtQuantidade->setControlEnabled(true);
                esvaziaDetalhe();
            }
            mostraComandaComoEsta(e);
        }
    };
    if (!agora || feito == Comanda::Recibo::Gravado::NaoSeSabe) {
        perda.conta(perda.conexao() + " Não foi possível ler como a Comanda " + comanda +
                    " ficou gravada: confira-a antes de fazer a operação novamente.");
        try {
            if (pnlFechar->Visible())
                cmdVoltar_Click();
        } catch (const std::exception &) {
            // The panel is down; what failed is what was told.
        }
        // Read once more when the cashier has read the box: the connection
        // back by then, every box and label shows the order as a fresh load
        // of it does, the totals too, and not what the cut command left.
        try {
            if (!chave.isEmpty())
                mostraComoEsta(DebitoPedido::LeEstado(gConexao, TabelaMovimento, chave));
        } catch (const std::exception &) {
            // Still no connection: the cashier was told to check the order.
        }
        return false;
    }
    perda.conta(perda.conexao() + " " + (feito == Comanda::Recibo::Gravado::Sim ? gravado : naoGravado) + ": " +
                Comanda::comoFicou(*agora, comanda));
    try {
        mostraComoEsta(*agora);
    } catch (const std::exception &) {
        // Another loss while the screen is set: the order was told as stored.
    }
    return true;
}

FrmVendaTerminal::ComandoContado::ComandoContado(FrmVendaTerminal &tela, QString gravado, QString naoGravado,
                                                 int alcance)
    : recibo(gConexao), chave(tela.txtIdComanda->Text().trimmed()), comanda(itens::comandaNaTela(tela)),
      m_tela(tela), m_gravado(std::move(gravado)), m_naoGravado(std::move(naoGravado))
{
    if (alcance & ReciboNaTela)
        m_reciboNaTela.emplace(tela.m_recibo, &recibo);
    if (alcance & PerdaNaTela)
        m_perdaNaTela.emplace(tela.m_perdaEmCurso, &perda);
}

FrmVendaTerminal::ComandoContado::~ComandoContado()
{
    // The command has ended before it is told: the reload that follows is
    // the screen's, as after any loss.
    m_perdaNaTela.reset();
    if (perda.houve())
        m_tela.contaComoFicou(perda, chave, comanda, recibo, m_gravado, m_naoGravado);
}

void FrmVendaTerminal::identifica(std::function<bool(platform::data::Connection &)> acha)
{
    if (m_recibo)
        m_recibo->identifica(std::move(acha));
}

bool FrmVendaTerminal::valoresGravados(platform::data::Connection &cn, const QString &tabela, const QString &idComanda,
                                       const DebitoPedido::Estado &antes, const DebitoPedido::Estado &depois)
{
    const DebitoPedido::Estado agora = DebitoPedido::LeEstado(cn, tabela, idComanda);
    if (!agora.existe)
        return false;
    // Only what this write changed is its own: another register's lines
    // or payments since are not asked.
    const auto seMudou = [](const auto &a, const auto &d, const auto &n) { return a == d || n == d; };
    return seMudou(antes.taxaEntrega, depois.taxaEntrega, agora.taxaEntrega) &&
           seMudou(antes.desconto, depois.desconto, agora.desconto) &&
           seMudou(antes.valorGarcom, depois.valorGarcom, agora.valorGarcom) &&
           seMudou(antes.mesa, depois.mesa, agora.mesa) && seMudou(antes.cliente, depois.cliente, agora.cliente) &&
           seMudou(antes.motoBoy, depois.motoBoy, agora.motoBoy) &&
           seMudou(antes.grupoVenda, depois.grupoVenda, agora.grupoVenda) &&
           seMudou(antes.consumo, depois.consumo, agora.consumo) &&
           seMudou(antes.vendedor, depois.vendedor, agora.vendedor) &&
           seMudou(antes.bloqueada, depois.bloqueada, agora.bloqueada) &&
           seMudou(antes.comandaDia, depois.comandaDia, agora.comandaDia) &&
           seMudou(antes.ficha, depois.ficha, agora.ficha);
}

void FrmVendaTerminal::gravaLinhasPagamento(const QString &tabela, const QString &coluna, const QString &chave)
{
    // The lines add up to what the settlement and the cash row record, or
    // the order object refuses them (Recusa) and the close writes nothing.
    for (const Comanda::Pagamento::Linha &l : Comanda::linhasGravadas(pagamentoDaTela()))
        gConexao.Execute("Insert Into " + tabela + " (" + coluna + ", TipoPagamento, ValorPagto) Values (" + chave +
                         ", " + QString::number(l.tipo) + ", " + dinheiro::literal(l.quantia) + ")");
}

bool FrmVendaTerminal::FechaVenda()
{
    // Each step named in the cashier's words, with the order's number.
    const QString comanda = itens::comandaNaTela(*this);
    m_passoFechamento = "ao ler a Comanda " + comanda;
    Decimal diferenca;
    try {
        const QString chave = QString::number(vb::CLng(vb::Variant(txtIdComanda->Text())));
        const int tipoCliente = cbocxTipoCliente->ListIndex();
        m_passoFechamento = "ao atualizar a Comanda " + comanda;
        QString flTipo = QStringLiteral("Null");
        qint64 cliente = 0;
        QString mensagem;
        if (!txtMesa->Text().isEmpty()) {
            flTipo = QStringLiteral("'M'");
        } else if (tipoCliente == 0) {
            flTipo = QStringLiteral("'S'");
        } else if (tipoCliente == 1) {
            flTipo = QStringLiteral("'C'");
            cliente = txtCodigo2->Text().trimmed().isEmpty() ? 0 : vb::CLng(vb::Variant(txtCodigo2->Text()));
            if (cliente == 0)
                mensagem = QStringLiteral("O Cliente é Obrigatório");
        }
        if (txtcxValorDesconto->Text().trimmed().isEmpty())
            txtcxValorDesconto->setText(QStringLiteral("0"));
        if (valor(lblcxTotalRec->Caption()) < valor(lblcxValorCobrado->Text()))
            mensagem = QStringLiteral("Valor Recebido é menor que o Valor Cobrado");
        if (!mensagem.isEmpty()) {
            forms::MsgBox(mensagem, forms::vbInformation);
            return false;
        }
        diferenca = valor(lblDebito->Caption()) - valor(lblcxValorCobrado->Text());
        const bool naoFecha = VerificaNaoFechaVenda() == "S";
        const bool quitado = diferenca == Decimal() && valor(lblTotal->Caption()) >= Decimal();
        const QString status = !naoFecha && quitado && chkMaterComanda->Value() != 1 ? QStringLiteral("F")
                                                                                     : QStringLiteral("P");
        const QDateTime servidor = Tarvo::BuscaDataHoraServidor();

        gConexao.BeginTrans();
        if (!confereComandaNoFechamento(chave))
            return false;
        m_servicoDoPagamento = servicoDoPagamento(chave, quitado);
        // The payment as the order takes it: its lines, the amount charged
        // and the discount in their ranges, the lines adding up to what is
        // charged; refused, nothing is written and the panel stays.
        Comanda::Pagamento pagamento = pagamentoDaTela();
        const QString recusa = Comanda::recusaPagamento(
            m_debitoCobrado ? *m_debitoCobrado
                            : DebitoPedido::Debito(DebitoPedido::LeEstado(gConexao, TabelaMovimento, chave)),
            comanda, pagamento);
        if (!recusa.isEmpty()) {
            gConexao.RollbackTrans();
            forms::MsgBox(recusa, forms::vbInformation);
            return false;
        }
        pagamento.status = status;
        pagamento.flTipo = flTipo;
        pagamento.dataVencimento = dataSql(vb::Variant(gDataMovimento.addDays(30)), gFormatoData);
        pagamento.valorGarcom = valor(lblGarcom->Caption());
        pagamento.cliente = cliente;
        pagamento.caixa = gCaixa;
        pagamento.hora = servidor.toString("HH:mm:ss");
        gConexao.Execute(Comanda::sqlPagamento(chave, pagamento));
        m_passoFechamento = "ao gravar o recebimento da Comanda " + comanda;
        qint32 baixa = GravaBaixaReceber();
        // A server that died may give its keys again: the settlement is
        // found by its key with its order and this register's cash row.
        if (baixa != 0)
            identifica([baixa, chave, caixa = gCaixa](platform::data::Connection &cn) {
                return Comanda::temLinha(cn, "Select B.idBaixa From BaixaReceber B Join Caixa X On X.idBaixa = "
                                             "B.idBaixa Where B.idBaixa = " +
                                                 QString::number(baixa) + " And B.idComanda = " + chave +
                                                 " And X.Caixa = " + QString::number(caixa));
            });
        // The total as every write of it is: the lines, the fee and the
        // service the settlements charged, this one's included. A settled
        // order's service is what they charged less what was given back,
        // whether the box was ticked at the end or not.
        if (baixa != 0)
            gConexao.Execute(Comanda::sqlTotalPago(TabelaMovimento, chave, status == "F"));
        m_passoFechamento = "ao gravar o caixa da Comanda " + comanda;
        const bool caixaGravado = baixa != 0 && GravaCaixa(baixa);
        if (!caixaGravado)
            throw std::runtime_error("close not written");
        if (lblcxTroco->Caption().isEmpty())
            lblcxTroco->setCaption(QStringLiteral("0"));
        // What the close stored, read back before it commits: a payment that
        // settles the order leaves it owing exactly nothing, and no payment
        // leaves it owing below zero. Otherwise nothing of it is written.
        const std::optional<DebitoPedido::Estado> gravada = comandaGravada();
        if (gravada && ((quitado && gravada->devido() != Decimal()) || gravada->devido() < Decimal())) {
            m_passoFechamento = "ao conferir a Comanda " + comanda + ": ela ficaria devendo R$ " +
                                dinheiro::moeda(gravada->devido()) + " depois deste recebimento";
            throw std::runtime_error("close does not settle the order");
        }
        gConexao.CommitTrans();
        m_comandaVista = gravada;
        m_debitoCobrado.reset();
    } catch (const Comanda::Recusa &r) {
        // The payment's lines would not record what it charges, or an amount
        // of the panel its settlement or cash row does not take (one refusal,
        // the domains'): told in the box's words, nothing of the close written.
        if (gConexao.inTransaction())
            LmDAO::DesfazTrans();
        forms::MsgBox(r.texto, forms::vbInformation);
        return false;
    } catch (const std::exception &e) {
        if (gConexao.inTransaction())
            LmDAO::DesfazTrans();
        // A lost connection: the confirm tells how the order stands once it is read again.
        if (vb::errorNumber(e) == vb::err::ConnectionLost)
            return false;
        forms::MsgBox("O Caixa não foi Fechado " + m_passoFechamento + ".", forms::vbInformation);
        forms::MsgBox(QStringLiteral("A Venda não foi realizada"), forms::vbInformation);
        return false;
    }

    // The sale stands from here: a failed print shows its own boxes and the
    // sale is not taken again.
    const double chave = vb::CDbl(vb::Variant(txtIdComanda->Text()));
    ImprimeRecibos(chave, SomaPagamentos(), valor(lblcxTroco->Caption()).toDouble(), QString(), QString());
    if (ZerarComandaReceber == "S" && diferenca == Decimal() && valor(lblTotal->Caption()) >= Decimal()) {
        try {
            gConexao.Execute(
                Comanda::sqlLiberaNumeros(QString::number(qint64(chave)), chkMaterComanda->Value() != 1));
        } catch (const std::exception &e) {
            LmError::MostraErro(e, QString(), Caption() + "(FechaVenda)");
        }
    }
    if (cmdGosto->Caption() != CaptionAbrir)
        cmdGosto_Click();
    return true;
}

// The service is the waiters' and is charged once, by the payment that
// settles the order, as the box stands then: a part payment charges none
// (the rest may yet be paid with the box unticked), unless it pays past the
// lines, the fee and the discount: what it pays beyond them is service, so
// the order never reads as owing below zero. The settling payment charges
// the order's service less what its earlier settlements charged (an order
// settled, opened again and settled again charges only the change). So the
// closings of any run of days add up to the service of the orders they
// settled. With the box unticked nothing more is charged and nothing given
// back: a service already paid (an order taken in with its payments) stays
// the order's, as its stored total counts it; only a reversal gives it back.
// Read inside the close's transaction, the order row held.
Decimal FrmVendaTerminal::servicoDoPagamento(const QString &chave, bool quitado)
{
    if (cmdGarcom->Value() != 1)
        return Decimal();
    data::Recordset rs(gConexao, "Select Coalesce(Sum(ValorGarcom), 0) From BaixaReceber Where idComanda = " + chave);
    const Decimal cobrado = rs.value(0).toDecimal();
    const Decimal servico = valor(lblGarcom->Caption());
    if (quitado)
        return servico - cobrado;
    if (!m_debitoCobrado)
        return Decimal();
    // The panel's read is the order as it stands: the close compared them.
    const Decimal semServico = m_debitoCobrado->total() - valor(txtcxValorDesconto->Text());
    const Decimal pagoDepois = m_debitoCobrado->pago + valor(lblcxValorCobrado->Text());
    const Decimal ate = std::min(servico, pagoDepois - semServico);
    return ate > cobrado ? ate - cobrado : Decimal();
}

// Holds the order row for the rest of the close and compares it with what the
// panel charged: another register may have closed it, cancelled it, paid part
// of it, or added, deleted or changed a line (to the same amount, too) since.
// Refused, the screen shows the order as stored.
bool FrmVendaTerminal::confereComandaNoFechamento(const QString &chave)
{
    EscolheTabelaMovimento();
    const DebitoPedido::Conferencia c =
        DebitoPedido::Confere(gConexao, TabelaMovimento, chave, vistaDaTela());
    const DebitoPedido::Estado &agora = c.agora;
    const QString numero = itens::comandaNaTela(*this);
    if (c.situacao == DebitoPedido::Situacao::Transferida) {
        // Merged into another order: what it owes is charged there.
        gConexao.RollbackTrans();
        forms::MsgBox(kComandaTransferida.arg(numero), forms::vbInformation);
        cmdVoltar_Click();
        cmdNovo_Click();
        return false;
    }
    // Changed since the screen read it, or since the panel read its debt
    // (when it opened, or last took the service).
    QString recusa;
    if (agora.cancelada)
        recusa = kComandaCancelada.arg(numero);
    else if (agora.fechada)
        recusa = kComandaJaFechada.arg(numero);
    else if (!c.comoNaTela() ||
             (m_debitoCobrado && (agora.pago != m_debitoCobrado->pago || agora.itens != m_debitoCobrado->itens)))
        recusa = comoMudou(c);
    if (recusa.isEmpty())
        return true;
    gConexao.RollbackTrans();
    forms::MsgBox(recusa, forms::vbInformation);
    mostraComandaComoEsta(agora);
    return false;
}

// F9: what another register did to the order since the screen read it, told
// before the panel opens. Merged, cancelled or closed there: refused, the
// screen as stored; lines or payments changed: the new total told, and the
// panel opens on the order as stored.
bool FrmVendaTerminal::confereAntesDoPainel()
{
    if (!m_comandaVista || txtIdComanda->Text().trimmed().isEmpty())
        return true;
    // A register's closing may have moved the lines to the history since the
    // screen read them: the order is read where its lines are now.
    EscolheTabelaMovimento();
    const DebitoPedido::Conferencia c =
        DebitoPedido::Compara(gConexao, TabelaMovimento, txtIdComanda->Text(), vistaDaTela());
    switch (c.situacao) {
    case DebitoPedido::Situacao::ComoNaTela:
        return true;
    case DebitoPedido::Situacao::Transferida:
        recusaComandaMudou(c);
        return false;
    case DebitoPedido::Situacao::Cancelada:
    case DebitoPedido::Situacao::Fechada:
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::MsgBox((c.situacao == DebitoPedido::Situacao::Cancelada ? kComandaCancelada : kComandaJaFechada)
                          .arg(itens::comandaNaTela(*this)),
                      forms::vbInformation);
        mostraComandaComoEsta(c.agora);
        return false;
    case DebitoPedido::Situacao::Alterada:
        break;
    }
    forms::Screen::setMousePointer(forms::vbDefault);
    forms::MsgBox(comoMudou(c), forms::vbInformation);
    mostraComandaComoEsta(c.agora);
    return true;
}

// An order changed on another register, as the panel tells it: moved to
// another table or off its table (and nothing else), or its new total.
QString FrmVendaTerminal::comoMudou(const DebitoPedido::Conferencia &c)
{
    const QString numero = itens::comandaNaTela(*this);
    if (const DebitoPedido::Estado *vista = vistaDaTela(); vista && vista->mesa != c.agora.mesa) {
        DebitoPedido::Estado semMesa = c.agora;
        semMesa.mesa = vista->mesa;
        if (semMesa == *vista)
            return c.agora.mesa.isEmpty() ? kComandaSaiuDaMesa.arg(numero, vista->mesa)
                                          : kComandaMudouDeMesa.arg(numero, c.agora.mesa);
    }
    // The total as the order's row keeps it: its lines, its fee and the
    // service its settlements charged.
    return kComandaAlterada.arg(numero, dinheiro::moeda(c.agora.total() + c.agora.servicoCobrado));
}

std::optional<DebitoPedido::Estado> FrmVendaTerminal::comandaGravada()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return std::nullopt;
    return DebitoPedido::LeEstado(gConexao, TabelaMovimento, txtIdComanda->Text());
}

void FrmVendaTerminal::lembraComandaGravada() { m_comandaVista = comandaGravada(); }

bool FrmVendaTerminal::confereComandaGravada() { return comparaComandaGravada(true); }

bool FrmVendaTerminal::comandaComoNaTela() { return comparaComandaGravada(false); }

bool FrmVendaTerminal::comparaComandaGravada(bool segura)
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return true;
    EscolheTabelaMovimento();
    const DebitoPedido::Estado *vista = vistaDaTela();
    const DebitoPedido::Conferencia c =
        segura ? DebitoPedido::Confere(gConexao, TabelaMovimento, txtIdComanda->Text(), vista)
               : DebitoPedido::Compara(gConexao, TabelaMovimento, txtIdComanda->Text(), vista);
    // A screen that never read the order stored only holds it.
    if (!vista || c.comoNaTela())
        return true;
    if (segura)
        gConexao.RollbackTrans();
    recusaComandaMudou(c);
    return false;
}

// What happened to the order, in the cashier's words, and the screen as it is
// stored now.
void FrmVendaTerminal::recusaComandaMudou(const DebitoPedido::Conferencia &c)
{
    const QScopedValueRollback recusando(m_recusandoComanda, true);
    const QString numero = itens::comandaNaTela(*this);
    const QString comanda = "A Comanda " + numero;
    forms::Screen::setMousePointer(forms::vbDefault);
    if (numero.isEmpty()) {
        // No order on the screen to name (its lines were never read): none
        // is stored for it, and nothing was written.
        forms::MsgBox(QStringLiteral("A venda da tela não tem Comanda gravada.") + kNadaGravado +
                          "; a tela começa uma nova venda.",
                      forms::vbInformation);
        cmdVoltar_Click();
        cmdNovo_Click();
        return;
    }
    if (c.situacao == DebitoPedido::Situacao::Transferida) {
        forms::MsgBox(comanda + " foi transferida em outro terminal." + kNadaGravado +
                          "; a tela começa uma nova venda.",
                      forms::vbInformation);
        cmdVoltar_Click();
        cmdNovo_Click();
        return;
    }
    forms::MsgBox(comanda + " foi " + c.como() + " em outro terminal." + kNadaGravado +
                      ": a tela mostra a Comanda como está gravada; confira-a e faça a operação novamente.",
                  forms::vbInformation);
    mostraComandaComoEsta(c.agora);
}

void FrmVendaTerminal::mostraComandaComoEsta(const DebitoPedido::Estado &agora)
{
    if (!agora.existe) {
        cmdVoltar_Click();
        cmdNovo_Click();
        return;
    }
    mostraComandaGravada(agora.fechada ? QStringLiteral("F") : QStringLiteral("P"),
                         agora.cancelada ? QStringLiteral("S") : QStringLiteral("N"));
    // An order the reload could not read has left the screen.
    if (txtIdComanda->Text().trimmed().isEmpty())
        return;
    mostraCabecalhoGravado(agora);
    // Every box a refused command touched is the stored value again.
    mostraPessoasGravadas();
}

// The fee, the discount, the table and what was paid as stored: another
// register may have merged a delivery order in, given a discount, paid part
// of it or moved the order to another table; a join or a reversal of this
// register's changed them too.
void FrmVendaTerminal::mostraCabecalhoGravado(const DebitoPedido::Estado &agora)
{
    txtTaxaEntrega->setText(dinheiro::moeda(agora.taxaEntrega));
    txtcxValorDesconto->setText(dinheiro::moeda(agora.desconto));
    if (agora.mesa != txtMesa->Text().trimmed()) {
        const QScopedValueRollback retirando(RetirandoMesa, true);
        setidMesa(agora.mesa.isEmpty() ? 0 : agora.mesa.toDouble());
        txtMesa->setText(agora.mesa);
    }
    // What was paid counts from now on, as for an order opened from the list:
    // a line of a paid order is reversed, not deleted.
    TotalPago->setCaption(dinheiro::moeda(agora.pago));
    if (agora.pago > Decimal())
        cmdExcluiReg->setControlEnabled(false);
}

void FrmVendaTerminal::mostraValoresGravados()
{
    // Showing the stored order writes nothing: the service box set to the
    // stored service is no click of the cashier's.
    const QScopedValueRollback lendo(m_lendoPedido, true);
    if (m_comandaVista)
        mostraCabecalhoGravado(*m_comandaVista);
    // The total, service, debt and the commands offered as stored after the
    // write: a reversal leaves no old service or total on the screen.
    mostraDinheiroGravado();
}

// The order on the screen as it is stored, after a refused close: its lines and
// totals, what was paid, and the item fields empty, so that nothing is written
// until the cashier acts again.
void FrmVendaTerminal::mostraComandaGravada(const QString &, const QString &)
{
    // The focus moves below confirm nothing: the last line loaded is no new line.
    const QScopedValueRollback recusando(m_recusandoComanda, true);
    const QScopedValueRollback lendo(m_lendoPedido, true);
    cmdVoltar_Click();
    // The one load, as the orders list opens it: every box from the stored
    // order (the paid and cancelled marks included), nothing of what the
    // screen showed before.
    if (!txtIdComanda->Text().trimmed().isEmpty())
        carregaComanda("    And  C.idComanda   = " + chaveComanda(), QString(), true);
    if (!isLoaded())
        return;
    // The load leaves the last line in the fields: they are emptied as for a
    // new line, its item key included, so that no focus move confirms it.
    LimpaCamposItem();
    txtCodigo4->setText(QString());
    EstadoItem = "N";
    // The lines' load moved the focus to the quantity box.
    txtProcura4->setControlEnabled(true);
    focaComoACarga();
}

void FrmVendaTerminal::showStored()
{
    if (!isLoaded())
        return;
    if (const auto gravada = comandaGravada(); gravada && gravada->existe) {
        mostraComandaGravada(QString(), QString());
        return;
    }
    limpaParaVenda();
    if (isLoaded())
        focaComoACarga();
}

void FrmVendaTerminal::focaComoACarga()
{
    if (!isLoaded() || SomenteComandaVazia == "S" || !AberturaHomemMulher.isEmpty())
        return;
    mostraLinhasDaGrade();
    // A delivery register starts on the telephone while its frame shows (as
    // the seller's search sends it there): what the cashier was typing
    // there goes on there, never into the product box.
    if (Delivery21 == "S" && ModoRestaurante == "S" && cmdVendas->Visible() && FraTel->Visible() &&
        txtProcura7->Visible() && txtProcura7->Enabled()) {
        itens::focaSePuder(txtProcura7);
        return;
    }
    itens::focaSePuder(txtProcura4);
}

// The settlement's amounts as the panel shows them, in the order of its
// columns and its cash row's (PorcDesconto ... ValorTroco), each named by its
// box: the writers check them against their columns (Grandezas::Recusa,
// nothing of the close written).
std::vector<Grandezas::Numero> FrmVendaTerminal::valoresDaBaixa() const
{
    // A text that is no number is refused as one past the column.
    const auto lido = [](const QString &coluna, const QString &texto, const QString &campo) {
        try {
            return Grandezas::Numero(coluna, valor(texto), campo);
        } catch (const std::exception &) {
            throw Grandezas::Recusa(Grandezas::daColuna(QStringLiteral("BaixaReceber"), coluna, campo)->mensagem());
        }
    };
    return {lido(QStringLiteral("PorcDesconto"), txtcxPorcDesconto->Text(), QStringLiteral("a Porc. de Desconto")),
            lido(QStringLiteral("ValorDesconto"), txtcxValorDesconto->Text(), QStringLiteral("o Desconto")),
            lido(QStringLiteral("ValorArrend"), txtcxValorArrend->Text(), QStringLiteral("o Valor Arredondamento")),
            lido(QStringLiteral("ValorCobrado"), lblcxValorCobrado->Text(), QStringLiteral("o Valor Recebido")),
            lido(QStringLiteral("ValorRecebido"), lblcxTotalRec->Caption(), QStringLiteral("o Total a Pagar")),
            {QStringLiteral("ValorGarcom"), m_servicoDoPagamento, QStringLiteral("o Serviço")},
            lido(QStringLiteral("ValorTroco"), lblcxTroco->Caption(), QStringLiteral("o Troco"))};
}

qint32 FrmVendaTerminal::GravaBaixaReceber()
{
    const QString chave = QString::number(vb::CLng(vb::Variant(txtIdComanda->Text())));
    vb::Variant inicio;
    vb::Variant abertura;
    {
        data::Recordset rs(gConexao, "Select DataInicio, DataAbertura From Comanda Where IdComanda = " + chave);
        if (!rs.EOF_()) {
            inicio = rs("DataInicio");
            abertura = rs("DataAbertura");
        }
    }
    qint32 baixa = 0;
    {
        // The key comes from the insert: another register may settle at the same moment.
        data::Recordset rs(
            gConexao,
            "Insert Into BaixaReceber (idComanda, DataOperacao, DataAbertura, PorcDesconto, ValorDesconto, "
            "ValorArrend, ValorCobrado, ValorRecebido, ValorGarcom, ValorTroco, DataPagto, UsuCodigoRec) Values (" +
                chave + ", " +
                (inicio.isNull() || inicio.isEmpty() ? QStringLiteral("Null") : LmFMT::ConverteSQL(inicio, "DT")) +
                ", " + dataSql(abertura, gFormatoDataHora) + ", " +
                Grandezas::literais(QStringLiteral("BaixaReceber"), valoresDaBaixa()).join(", ") + ", " +
                dataSql(vb::Variant(gDataMovimento), gFormatoData) + ", " +
                LmFMT::ConverteSQL(vb::Variant(gUsuario), "CH") + ") Returning idBaixa");
        baixa = qint32(rs.value(0).toLong());
    }
    // The same values the cash row's lines get, "DINHEIRO" included: the
    // day's sales read the settlement's lines.
    gravaLinhasPagamento(QStringLiteral("BaixaReceberPagDet"), QStringLiteral("idBaixa"), QString::number(baixa));
    return baixa;
}

bool FrmVendaTerminal::GravaCaixa(qint32 &idBaixa)
{
    vb::Variant dataAtual;
    vb::Variant abertura;
    {
        data::Recordset rs(gConexao,
                           "Select DataAtual, DataAbertura From Geral Where Caixa = " + QString::number(gCaixa));
        if (!rs.EOF_()) {
            dataAtual = rs("DataAtual");
            abertura = rs("DataAbertura");
        }
    }
    const QString agora = agoraSql();
    QString caixa;
    {
        // DataOperacao is a DATE column: the working date alone. The period
        // tag keeps the period's opening instant.
        data::Recordset rs(
            gConexao,
            "Insert Into Caixa (idBaixa, DataOperacao, DataFechamento, HorasOperacao, DataPrevisao, "
            "TipoMovimento, Status, PorcDesconto, ValorDesconto, ValorArrend, ValorCobrado, ValorRecebido, "
            "ValorGarcom, ValorTroco, Caixa) Values (" +
                QString::number(idBaixa) + ", " + dataSql(dataAtual, gFormatoData) + ", " +
                dataSql(abertura, gFormatoDataHora) + ", " + agora + ", " + agora + ", 'E', 'A', " +
                Grandezas::literais(QStringLiteral("Caixa"), valoresDaBaixa()).join(", ") +
                ", " + QString::number(gCaixa) + ") Returning idCaixa");
        caixa = rs.value(0).text();
    }
    gravaLinhasPagamento(QStringLiteral("CaixaPagDet"), QStringLiteral("idCaixa"), caixa);
    return true;
}
