// Deleting and reversing the line selected in the sale grid: a delete takes
// an unpaid line out of the order and gives its stock back; a reversal keeps
// a paid line marked reversed, takes it out of the order's amounts and pays
// it out of the cash with payment type 100. Each is one transaction.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/access/FrmUsuario.h"
#include "main/cash/ImpressoraFiscal_Caixa.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Contado.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "main/terminal/GravacaoLinha.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/forms/Screen.h"
#include "platform/vb/App.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>
#include <vector>

using namespace itens;
using dinheiro::Decimal;

namespace {

const QString kErroExcluir = QStringLiteral("Erro ao excluir um registro");

QString fl(const QString &texto)
{
    return LmFMT::ConverteSQL(texto, "FL");
}

// A cell of the grid's current row (the row the selection addressed).
QString celulaAtual(forms::Spread *grade, int col)
{
    grade->setCol(col);
    return grade->Text();
}

} // namespace

bool FrmVendaTerminal::autorizaSupervisor()
{
    TipoOperador.clear();
    auto &usuario = forms::Default<FrmUsuario>();
    usuario.setUsuarioTerminal(QStringLiteral("S"));
    usuario.setOperacao(QStringLiteral("S"));
    usuario.Show(forms::vbModal);
    if (TipoOperador == "ADMINISTRADOR" || TipoOperador == "SUPERVISOR")
        return true;
    if (!TipoOperador.isEmpty())
        forms::MsgBox("Operador com o perfil de :" + TipoOperador + " não permitido", forms::vbInformation);
    return false;
}

bool FrmVendaTerminal::supervisorParaRetirar(bool encerraPedido)
{
    const bool pede = ExcluiItem == "S" || (encerraPedido && cancelamentoPedeSupervisor());
    return !pede || autorizaSupervisor();
}

bool FrmVendaTerminal::ultimaLinhaDoPedido()
{
    // As the delete decides it: an order of the day's numbering, or a quote, does not end.
    if (gPedidoDiario == "S" || Tipo() == "E" || txtidItemComanda->Text().trimmed().isEmpty())
        return false;
    const QString chave = fl(txtidItemComanda->Text());
    data::Recordset rs(gConexao, "Select First 1 1 From " + TabelaMovimento + " Where idComanda = " +
                                     fl(txtIdComanda->Text()) + " And idItemComanda <> " + chave +
                                     " And (idLink Is Null Or idLink <> " + chave + ")");
    return rs.EOF_();
}

bool FrmVendaTerminal::linhaBaixada()
{
    data::Recordset rs(gConexao, "Select Quantidade, ValorUnitario From " + TabelaMovimento +
                                     " Where idItemComanda = " + fl(txtidItemComanda->Text()));
    if (rs.EOF_())
        return false;
    // As the change would write them.
    const vb::Decimal quantidade = vb::Decimal::fromDouble(vb::CDbl(txtQuantidade->Text())).rounded(3);
    const vb::Decimal preco =
        vb::Decimal::fromDouble(lblValorVenda->Text().isEmpty() ? 0.0 : vb::CDbl(lblValorVenda->Text())).rounded(2);
    const bool menos = !rs("Quantidade").isNull() && quantidade < rs("Quantidade").toDecimal().rounded(3);
    const bool maisBarato = !rs("ValorUnitario").isNull() && preco < rs("ValorUnitario").toDecimal().rounded(2);
    return menos || maisBarato;
}

// A failed delete or reversal: nothing was written, and the screen goes back
// to entering lines with the total that is stored.
void FrmVendaTerminal::falhaExclusao(const std::exception *erro)
{
    // A lost connection is told once: by the command, as the order is stored,
    // when it met the loss; else by the connection's own box when it has
    // shown it (nothing was written), by its text otherwise.
    const auto *perdida = dynamic_cast<const platform::data::ConnectionLost *>(erro);
    const bool contada = m_perdaEmCurso && m_perdaEmCurso->houve();
    if (!contada && !perdida)
        forms::MsgBox(kErroExcluir, forms::vbCritical);
    else if (!contada && !perdida->Reported)
        forms::MsgBox(perdida->Description +
                          (gOperacaoEmCurso.isEmpty() ? QString() : "\r\nA operação era " + gOperacaoEmCurso + "."),
                      forms::vbCritical);
    if (gConexao.inTransaction())
        LmDAO::DesfazTrans();
    forms::Screen::setMousePointer(forms::vbDefault);
    // Ready for a new line: the selected line leaves the fields, so that it
    // is not written again as a new one.
    LimpaCamposItem();
    EstadoItem = "N";
    TelaConsulta = "N";
    CalculaValorTotal();
    txtProcura4->setControlEnabled(true);
    txtProcura4->SetFocus();
}

// A command refused on the line picked in the grid: the line stays as
// stored and the fields are the next line's again.
void FrmVendaTerminal::largaLinha()
{
    LimpaCamposItem();
    txtCodigo4->setText(QString());
    EstadoItem = QStringLiteral("N");
    txtProcura4->setControlEnabled(true);
}

// The screen after a committed delete or reversal: the grid and the total
// rebuilt from the database, the fields ready for a new line.
void FrmVendaTerminal::aposExclusao()
{
    lblTotal->setCaption(QString());
    LimpaGrid();
    CarregaItens(QString(), QString(), QString());
    // The order's last line went: the order ended, and the screen is the next sale's.
    if (txtIdComanda->Text().trimmed().isEmpty()) {
        TelaConsulta = "N";
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // A reversal gives back part of what was paid: the screen shows it as stored.
    mostraValoresGravados();
    mostraUltimosPedidos();
    LimpaCamposItem();
    EstadoItem = "N";
    txtLink->setText(QString());
    txtProcura8->setText(QString());
    LimpaGridGosto();
    if (cmdGosto->Caption() == CaptionFechar)
        cmdGosto_Click();
    txtProcura4->setControlEnabled(true);
    txtProcura4->SetFocus();
    TelaConsulta = "N";
    forms::Screen::setMousePointer(forms::vbDefault);
}

// The service of the lines an order keeps after a reversal: the share of
// them the order was charged (servico on the lines and fee before the line
// left), whatever the register's own setting is.
Decimal FrmVendaTerminal::servicoDoQueFica(const DebitoPedido::Debito &fica, const Decimal &linha,
                                           const Decimal &servico)
{
    const Decimal antes = fica.total() + linha;
    if (antes <= Decimal() || servico <= Decimal())
        return Decimal();
    return std::min(servico, (servico * fica.total()).divided(antes, 2));
}

// The service a reversal gives back is a settlement of the order of its own,
// charging the service back (a negative ValorGarcom, nothing paid: the
// amount given back is checked as a service, and stored below zero), written
// on the working date of the register that gives it back: the settlements of
// earlier periods, which their closings counted, stay as they were.
void FrmVendaTerminal::devolveServicoCobrado(const QString &chave, const Decimal &quanto)
{
    QString dataAtual = QStringLiteral("Null");
    QString abertura = QStringLiteral("Null");
    {
        data::Recordset rs(gConexao, "Select DataAtual, DataAbertura From Geral Where Caixa = " +
                                         QString::number(gCaixa));
        if (!rs.EOF_()) {
            dataAtual = data::quoteDate(rs("DataAtual").toDateTime(), gFormatoData);
            abertura = data::quoteDate(rs("DataAbertura").toDateTime(), gFormatoDataHora);
        }
    }
    gConexao.Execute("Insert Into BaixaReceber (idComanda, DataOperacao, DataAbertura, PorcDesconto, ValorDesconto, "
                     "ValorArrend, ValorCobrado, ValorRecebido, ValorGarcom, ValorTroco, DataPagto, UsuCodigoRec) "
                     "Values (" +
                     chave + ", " + dataAtual + ", " + abertura + ", 0, 0, 0, 0, 0, -(" +
                     Grandezas::confere(QStringLiteral("BaixaReceber"), QStringLiteral("ValorGarcom"), quanto,
                                        QStringLiteral("o Serviço devolvido"))
                         .toString() +
                     "), 0, " + dataAtual + ", " +
                     LmFMT::ConverteSQL(vb::Variant(gUsuario), "CH") + ")");
}

// What a reversal of a line of subTotal does to the order read as depois
// (the line already marked reversed): the service the order keeps is its
// share of the lines kept as charged, and what the settlements charged
// above it goes back; the payments beyond what the order then owes come back
// (at most the line and its service, never more than was paid); the discount
// comes down to what the order owes without the service not yet charged; an
// order with payments that then owes nothing is closed.
FrmVendaTerminal::Reversao FrmVendaTerminal::reversao(const DebitoPedido::Estado &depois, const Decimal &subTotal)
{
    Reversao r;
    r.descontoAntes = depois.desconto;
    const Decimal servicoAntes = depois.servicoCobrado;
    const Decimal servicoCobrado = servicoDoQueFica(depois, subTotal, servicoAntes);
    r.servicoDevolvido = servicoAntes - servicoCobrado;
    const Decimal devido = depois.devido(servicoCobrado, depois.desconto);
    r.devolvido = std::max(Decimal(), std::min({subTotal + r.servicoDevolvido, -devido, depois.pago}));
    const Decimal resto = devido + r.devolvido;
    r.desconto = resto < Decimal() ? std::max(Decimal(), depois.desconto + resto) : depois.desconto;
    // The service the order row keeps: a settled order's is what its
    // settlements charged less what was given back; an open order's (the
    // service ticked, not yet charged) follows the lines kept.
    if (depois.fechada)
        r.valorGarcom = servicoCobrado;
    else
        r.valorGarcom = depois.valorGarcom > Decimal() ? servicoDoQueFica(depois, subTotal, depois.valorGarcom)
                                                       : depois.valorGarcom;
    // Closed, it owes nothing of a service ticked and not yet charged either.
    r.fecha = !depois.fechada && !depois.cancelada && depois.pago > Decimal() &&
              depois.devido(servicoCobrado, r.desconto) + r.devolvido == Decimal() && r.valorGarcom <= servicoCobrado;
    if (r.fecha)
        r.valorGarcom = servicoCobrado;
    return r;
}

void FrmVendaTerminal::cmdExcluiReg_Click()
{
    if (txtidItemComanda->Text().trimmed().isEmpty())
        return;
    if (forms::MsgBox(QStringLiteral("Exclui produto"), forms::vbYesNo, vb::App::Title()) == forms::vbNo)
        return;
    // A lost connection is told once, as the order is stored once read
    // again: whether the delete is stored is the line's row, gone.
    const QString produto = "O produto " + lblProduto4->Caption().trimmed();
    ComandoContado contado(*this, produto + " foi excluído", produto + " não foi excluído",
                           ComandoContado::ReciboNaTela | ComandoContado::PerdaNaTela);
    LmError::PerdaDeConexao &perda = contado.perda;
    // The detail frame's line asks as its own delete does; the order's last
    // line ends the order, a cancel.
    const bool doDetalhe = cmdGosto->Caption() == CaptionFechar;
    bool noHistorico = false;
    bool ultima = false;
    try {
        noHistorico = linhasNoHistorico();
        ultima = !noHistorico && !doDetalhe && ultimaLinhaDoPedido();
    } catch (const std::exception &) {
        // Met before anything was written: told as the line not deleted.
        if (perda.houve())
            return;
        throw;
    }
    if (noHistorico) {
        forms::MsgBox(kExclusaoRetroativa.arg(itens::comandaNaTela(*this)), forms::vbInformation);
        largaLinha();
        return;
    }
    // Refused, the line picked leaves the fields as on the order loaded afresh.
    if (!doDetalhe && !supervisorParaRetirar(ultima)) {
        largaLinha();
        return;
    }
    forms::Screen::setMousePointer(forms::vbHourglass);
    EstadoItem = "E";
    TelaConsulta = "S";

    if (doDetalhe) {
        // The frame is open: its selected detail line goes, with the stock
        // move in the same write.
        SaborSelecionado = "S";
        ExcluindoItem = "S";
        int tecla = 46;
        Form_KeyUp(tecla, 0);
        ExcluindoItem.clear();
        TelaConsulta = "N";
        EstadoItem = "N";
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }

    const QScopedValueRollback operacao(gOperacaoEmCurso, "a exclusão do produto " + lblProduto4->Caption().trimmed() +
                                                              " da Comanda " + itens::comandaNaTela(*this));
    bool terminou = false;
    data::TransactionGuard guarda(gConexao);
    try {
        gConexao.BeginTrans();
        // The order as stored first: a line another register deleted or
        // changed meanwhile is not deleted, nor its stock given back again.
        if (!confereComandaGravada()) {
            EstadoItem = "N";
            TelaConsulta = "N";
            return;
        }
        // A closing that moved the lines since the question: nothing goes.
        if (TabelaMovimento == "ComandaMovimento") {
            LmDAO::DesfazTrans();
            EstadoItem = "N";
            TelaConsulta = "N";
            forms::Screen::setMousePointer(forms::vbDefault);
            forms::MsgBox(kExclusaoRetroativa.arg(itens::comandaNaTela(*this)), forms::vbInformation);
            largaLinha();
            return;
        }
        // The main line goes with its detail lines, the stock it took (as
        // stored) and the order's total; the stock first, while the detail
        // lines tell what the line's parts took.
        const QString chave = fl(txtidItemComanda->Text());
        QString item;
        QString quantidade;
        Decimal subTotal;
        {
            data::Recordset rs(gConexao, "Select idItemProduto, Quantidade, Extorno, SubTotal, Normal, idComanda From " +
                                             TabelaMovimento + " Where idItemComanda = " + chave);
            if (rs.EOF_()) {
                falhaExclusao();
                return;
            }
            // A line the grid kept of another order is not deleted from this one's screen.
            if (QString::number(rs("idComanda").toLong()) != QString::number(qint64(vb::Val(txtIdComanda->Text())))) {
                LmDAO::DesfazTrans();
                forms::MsgBox("A linha escolhida não é da Comanda " + itens::comandaNaTela(*this) +
                                  ". Nada foi gravado; a tela mostra as linhas da Comanda como estão gravadas.",
                              forms::vbInformation);
                aposExclusao();
                return;
            }
            // A reversed line (a cancelled order's lines are) gave its stock
            // back when it was reversed: it is not deleted.
            if (rs("Extorno").text() == "S") {
                LmDAO::DesfazTrans();
                forms::MsgBox(QStringLiteral("Produto já extornado"), forms::vbInformation);
                aposExclusao();
                return;
            }
            item = rs("idItemProduto").text();
            quantidade = rs("Quantidade").text();
            if (rs("Normal").text().trimmed() == "N" && !rs("SubTotal").isNull())
                subTotal = rs("SubTotal").toDecimal();
        }
        identifica([tabela = TabelaMovimento, chave](platform::data::Connection &cn) {
            return !Comanda::temLinha(cn, "Select idItemComanda From " + tabela + " Where idItemComanda = " + chave);
        });
        bool certo = true;
        AtualizaEstoque(QStringLiteral("HB"), item, quantidade, certo);
        if (!certo) {
            falhaExclusao();
            return;
        }
        gConexao.Execute("Delete From  " + TabelaMovimento + " Where idLink  = " + chave);
        gConexao.Execute("Delete From  " + TabelaMovimento + " Where idItemComanda  = " + chave);
        // The service ticked follows the lines kept, as the panel shows it.
        {
            const DebitoPedido::Estado depois =
                DebitoPedido::LeEstado(gConexao, TabelaMovimento, txtIdComanda->Text());
            const Decimal garcom = servicoDoQueFica(depois, subTotal, depois.valorGarcom);
            if (depois.valorGarcom > Decimal() && garcom != depois.valorGarcom)
                gConexao.Execute(Comanda::sqlValorGarcom(txtIdComanda->Text(), garcom));
        }
        gravaTotalComanda();
        // The order's last line gone, the order ends cancelled with it, in
        // this transaction: no order is left open without lines and owing
        // nothing, whatever stops the register in between.
        if (gPedidoDiario != "S" && Tipo() != "E") {
            data::Recordset rs(gConexao, "Select First 1 1 From " + TabelaMovimento +
                                             " Where idComanda = " + fl(txtIdComanda->Text()));
            terminou = rs.EOF_();
        }
        if (terminou && !cancelaNaTransacao(QStringLiteral("S"))) {
            txtCancelado->setText(QStringLiteral("N"));
            falhaExclusao();
            return;
        }
        if (!LmDAO::ConfirmaTrans()) {
            txtCancelado->setText(QStringLiteral("N"));
            falhaExclusao();
            return;
        }
    } catch (const std::exception &e) {
        txtCancelado->setText(QStringLiteral("N"));
        falhaExclusao(&e);
        return;
    }
    if (terminou) {
        // Ended as every order ends: the next sale starts from nothing of it.
        txtCancelado->setText(QStringLiteral("N"));
        TelaConsulta = "N";
        forms::Screen::setMousePointer(forms::vbDefault);
        cmdNovo_Click();
        return;
    }
    aposExclusao();
}

void FrmVendaTerminal::cmdExtornar_Click()
{
    if (txtidItemComanda->Text().trimmed().isEmpty())
        return;
    if (celulaAtual(GridVenda, 25).trimmed() == "S") {
        forms::MsgBox(QStringLiteral("Produto já extornado"), forms::vbInformation);
        largaLinha();
        return;
    }
    if (forms::MsgBox(QStringLiteral("Extorna produto"), forms::vbYesNo) == forms::vbNo)
        return;
    // A lost connection is told once, as the order is stored once read
    // again: whether the reversal is stored is the line's own mark.
    const QString produto = "O produto " + lblProduto4->Caption().trimmed();
    ComandoContado contado(*this, produto + " foi extornado", produto + " não foi extornado",
                           ComandoContado::ReciboNaTela | ComandoContado::PerdaNaTela);
    // The order as the cashier knows it, also once its daily number is freed.
    const QString &comanda = contado.comanda;
    {
        data::Recordset rs(gConexao, " Select TIPOPAGAMENTO from TIPOPAGAMENTO where TIPOPAGAMENTO = 100 and "
                                     "DESCRICAO ='EXTORNO' ");
        if (rs.EOF_()) {
            forms::MsgBox(QStringLiteral("Para extornar você precisa de um Cadatro de Tipo de Pagamento Codigo = "
                                         "100, Descricao = EXTORNO e  Ativo = N "),
                          forms::vbOKOnly);
            return;
        }
    }
    {
        data::Recordset rs(gConexao, " Select BaixaExcluiItem AS LoginUsuario from CliDono");
        if (!rs.EOF_() && rs("LoginUsuario").text() == "S" && !autorizaSupervisor()) {
            largaLinha();
            return;
        }
    }
    forms::Screen::setMousePointer(forms::vbHourglass);
    EstadoItem = "E";
    Reversao feita;
    // A lost connection's box names what it cut.
    const QScopedValueRollback operacao(gOperacaoEmCurso, "o extorno do produto " + lblProduto4->Caption().trimmed() +
                                                              " na Comanda " + comanda);
    data::TransactionGuard guarda(gConexao);
    try {
        const QString chave = fl(txtIdComanda->Text());
        const QString linha = fl(txtidItemComanda->Text());
        gConexao.BeginTrans();
        // The order as stored first, as for every command: one another register
        // changed, paid, cancelled or merged meanwhile is not reversed from what
        // the screen still shows. The line's item, quantity and amount are then
        // read as stored.
        if (!confereComandaGravada()) {
            EstadoItem = "N";
            return;
        }
        Decimal subTotal;
        QString item;
        QString quantidade;
        {
            const QString sql = "Select M.SubTotal, M.Extorno, M.idItemProduto, M.Quantidade From " + TabelaMovimento +
                                " M Where M.idComanda = " + chave + " And M.idItemComanda = " + linha;
            data::Recordset rs(gConexao, sql, {}, data::Reading::EmptyReadAgain);
            if (rs.EOF_()) {
                falhaExclusao();
                return;
            }
            if (rs("Extorno").text() == "S") {
                LmDAO::DesfazTrans();
                forms::MsgBox(QStringLiteral("Produto já extornado"), forms::vbInformation);
                aposExclusao();
                return;
            }
            subTotal = rs("SubTotal").isNull() ? Decimal() : rs("SubTotal").toDecimal();
            item = rs("idItemProduto").text();
            quantidade = rs("Quantidade").text();
        }
        identifica([tabela = TabelaMovimento, linha](platform::data::Connection &cn) {
            return Comanda::temLinha(cn, "Select idItemComanda From " + tabela + " Where idItemComanda = " + linha +
                                             " And Extorno = 'S'");
        });
        gConexao.Execute("Update  " + TabelaMovimento + " Set Extorno = 'S'  Where idItemComanda  = " + linha);
        const DebitoPedido::Estado depois = DebitoPedido::LeEstado(gConexao, TabelaMovimento, txtIdComanda->Text());
        const Reversao r = reversao(depois, subTotal);
        if (r.servicoDevolvido > Decimal())
            devolveServicoCobrado(chave, r.servicoDevolvido);
        Comanda::Reversao escrita;
        escrita.devolvido = r.devolvido;
        if (r.desconto != depois.desconto)
            escrita.desconto = r.desconto;
        if (r.valorGarcom != depois.valorGarcom)
            escrita.valorGarcom = r.valorGarcom;
        // An order the line leaves owing nothing is settled as a payment
        // settles it: closed unless "Manter Comanda Aberta" is ticked, its
        // daily number freed when the shop frees numbers on payment, and its
        // card with it unless the order is kept open.
        const bool mantem = chkMaterComanda->Value() == 1;
        escrita.fecha = r.fecha && !mantem;
        gConexao.Execute(Comanda::sqlReversao(TabelaMovimento, txtIdComanda->Text(), escrita));
        if (r.fecha && ZerarComandaReceber == "S")
            gConexao.Execute(Comanda::sqlLiberaNumeros(txtIdComanda->Text(), !mantem));
        // The stock of the line as stored goes back, whatever the fields show.
        bool certo = true;
        AtualizaEstoque(QStringLiteral("HB"), item, quantidade, certo);
        if (!certo) {
            falhaExclusao();
            return;
        }
        // What it gives back leaves this register's cash: a cash-out row paid
        // with payment type 100.
        // The row carries the service given back with it, so that the closing
        // of this register's period counts it.
        if (r.devolvido > Decimal() || r.servicoDevolvido > Decimal())
            ImpressoraFiscal::LancaCaixa(QStringLiteral("S"), r.devolvido, QStringLiteral("100"), r.servicoDevolvido);
        if (!LmDAO::ConfirmaTrans()) {
            falhaExclusao();
            return;
        }
        feita = r;
        feita.mantida = r.fecha && mantem;
        feita.fecha = escrita.fecha;
    } catch (const std::exception &e) {
        falhaExclusao(&e);
        return;
    }
    aposExclusao();
    // What the cashier hands over, and a discount that came down with the line.
    QStringList avisos;
    if (feita.devolvido > Decimal())
        avisos << "Devolva ao cliente R$ " + dinheiro::moeda(feita.devolvido) + " da Comanda " + comanda + ".";
    if (feita.desconto < feita.descontoAntes)
        avisos << "O desconto da Comanda " + comanda + " baixou de " + dinheiro::moeda(feita.descontoAntes) +
                      " para " + dinheiro::moeda(feita.desconto) + " (" +
                      dinheiro::moeda(feita.descontoAntes - feita.desconto) +
                      " a menos): o desconto não passa do que a Comanda deve.";
    if (feita.fecha)
        avisos << "A Comanda " + comanda + " não deve mais nada e foi fechada.";
    if (feita.mantida)
        avisos << "A Comanda " + comanda + " não deve mais nada e continua aberta (Manter Comanda Aberta).";
    if (!avisos.isEmpty())
        forms::MsgBox(avisos.join('\n'), forms::vbInformation);
}
