// Deleting and reversing the line selected in the sale grid: a delete takes
// an unpaid line out of the order and gives its stock back; a reversal keeps
// a paid line marked reversed, takes it out of the order's amounts and pays
// it out of the cash with payment type 100. Each is one transaction.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/access/FrmUsuario.h"
#include "main/cash/ImpressoraFiscal_Caixa.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "main/terminal/GravacaoLinha.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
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

// A failed delete or reversal: nothing was written, and the screen goes back
// to entering lines with the total that is stored.
void FrmVendaTerminal::falhaExclusao(const std::exception *erro)
{
    // A lost connection is told once: by the connection's own box when it
    // has shown it (nothing was written), by its text otherwise.
    const auto *perdida = dynamic_cast<const platform::data::ConnectionLost *>(erro);
    if (!perdida)
        forms::MsgBox(kErroExcluir, forms::vbCritical);
    else if (!perdida->Reported)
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

// The screen after a committed delete or reversal: the grid and the total
// rebuilt from the database, the fields ready for a new line.
void FrmVendaTerminal::aposExclusao()
{
    lblTotal->setCaption(QString());
    LimpaGrid();
    CarregaItens(QString(), QString(), QString());
    // A reversal gives back part of what was paid: the screen shows it as stored.
    mostraValoresGravados();
    LimpaCamposItem();
    EstadoItem = "N";
    txtLink->setText(QString());
    txtProcura8->setText(QString());
    LimpaGridGosto();
    if (cmdGosto->Caption() == CaptionFechar)
        cmdGosto_Click();
    txtProcura4->setControlEnabled(true);
    txtProcura4->SetFocus();
    if (!txtIdComanda->Text().trimmed().isEmpty())
        AtualizaTotalComanda();
    TelaConsulta = "N";
    forms::Screen::setMousePointer(forms::vbDefault);
}

// The service of the lines an order keeps after a reversal: the service's
// percentage of them, or, when this register charges none, the service
// servico was on the order before the line left, in proportion.
Decimal FrmVendaTerminal::servicoDoQueFica(const DebitoPedido::Debito &fica, const Decimal &linha,
                                           const Decimal &servico) const
{
    if (PorcGarcom > 0)
        return fica.servico(Decimal::fromDouble(PorcGarcom));
    const Decimal antes = fica.total() + linha;
    if (antes <= Decimal())
        return Decimal();
    return (servico * fica.total()).divided(antes, 2);
}

// The service an order's settlements charged comes down by quanto, from the
// last settlement back, each with the cash row that took it in: the closing
// counts the service its cash rows carry.
void FrmVendaTerminal::tiraServicoCobrado(const QString &chave, Decimal quanto)
{
    std::vector<std::pair<QString, Decimal>> baixas;
    {
        data::Recordset rs(gConexao, "Select idBaixa, ValorGarcom From BaixaReceber Where idComanda = " + chave +
                                         " And ValorGarcom > 0 Order By idBaixa Desc");
        for (; !rs.EOF_(); rs.MoveNext())
            baixas.emplace_back(rs("idBaixa").text(), rs("ValorGarcom").toDecimal());
    }
    for (const auto &[baixa, garcom] : baixas) {
        if (quanto <= Decimal())
            break;
        const QString tira = dinheiro::literal(std::min(quanto, garcom));
        gConexao.Execute("Update BaixaReceber Set ValorGarcom = ValorGarcom - " + tira + " Where idBaixa = " + baixa);
        gConexao.Execute("Update Caixa Set ValorGarcom = Case When ValorGarcom > " + tira + " Then ValorGarcom - " +
                         tira + " Else 0 End Where idBaixa = " + baixa +
                         " And TipoMovimento = 'E' And ValorGarcom > 0");
        quanto = quanto - std::min(quanto, garcom);
    }
}

void FrmVendaTerminal::cmdExcluiReg_Click()
{
    if (txtidItemComanda->Text().trimmed().isEmpty())
        return;
    if (forms::MsgBox(QStringLiteral("Exclui produto"), forms::vbYesNo, vb::App::Title()) == forms::vbNo)
        return;
    if (TabelaMovimento == "ComandaMovimento") {
        forms::MsgBox(QStringLiteral("Comanda está Fechada, não pode fazer exclusão retroativa "), forms::vbInformation);
        return;
    }
    if (ExcluiItem == "S" && !autorizaSupervisor())
        return;
    forms::Screen::setMousePointer(forms::vbHourglass);
    EstadoItem = "E";
    TelaConsulta = "S";

    if (cmdGosto->Caption() == CaptionFechar) {
        // The frame is open: its selected detail line goes, with the stock
        // move in the same write.
        SaborSelecionado = "S";
        ExcluindoItem = "S";
        int tecla = 46;
        Form_KeyUp(tecla, 0);
        ExcluindoItem.clear();
        if (!txtIdComanda->Text().trimmed().isEmpty())
            AtualizaTotalComanda();
        TelaConsulta = "N";
        EstadoItem = "N";
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }

    const QScopedValueRollback operacao(gOperacaoEmCurso, "a exclusão do produto " + txtNome4->Text().trimmed() +
                                                              " da Comanda " + itens::comandaNaTela(*this));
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
        // The main line goes with its detail lines, the stock it took (as
        // stored) and the order's total; the stock first, while the detail
        // lines tell what the line's parts took.
        const QString chave = fl(txtidItemComanda->Text());
        QString item;
        QString quantidade;
        {
            data::Recordset rs(gConexao, "Select idItemProduto, Quantidade, Extorno From " + TabelaMovimento +
                                             " Where idItemComanda = " + chave);
            if (rs.EOF_()) {
                falhaExclusao();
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
        }
        bool certo = true;
        AtualizaEstoque(QStringLiteral("HB"), item, quantidade, certo);
        if (!certo) {
            falhaExclusao();
            return;
        }
        gConexao.Execute("Delete From  " + TabelaMovimento + " Where idLink  = " + chave);
        gConexao.Execute("Delete From  " + TabelaMovimento + " Where idItemComanda  = " + chave);
        gravaTotalComanda();
        if (!LmDAO::ConfirmaTrans()) {
            falhaExclusao();
            return;
        }
    } catch (const std::exception &e) {
        falhaExclusao(&e);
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
        return;
    }
    if (forms::MsgBox(QStringLiteral("Extorna produto"), forms::vbYesNo) == forms::vbNo)
        return;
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
        if (!rs.EOF_() && rs("LoginUsuario").text() == "S" && !autorizaSupervisor())
            return;
    }
    forms::Screen::setMousePointer(forms::vbHourglass);
    EstadoItem = "E";
    // A lost connection's box names what it cut.
    const QScopedValueRollback operacao(gOperacaoEmCurso, "o extorno do produto " + txtNome4->Text().trimmed() +
                                                              " na Comanda " + itens::comandaNaTela(*this));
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
        gConexao.Execute("Update  " + TabelaMovimento + " Set Extorno = 'S'  Where idItemComanda  = " + linha);
        const DebitoPedido::Estado depois = DebitoPedido::LeEstado(gConexao, TabelaMovimento, txtIdComanda->Text());
        // The service follows the lines kept: its percentage of what is left,
        // never more than it was. What the settlements charged above that goes
        // back with the line.
        const Decimal servicoAntes = depois.servicoCobrado;
        const Decimal servicoCobrado = std::min(servicoAntes, servicoDoQueFica(depois, subTotal, servicoAntes));
        const Decimal servicoDevolvido = servicoAntes - servicoCobrado;
        if (servicoDevolvido > Decimal())
            tiraServicoCobrado(chave, servicoDevolvido);
        // What the line gives back of what was paid: what the payments now
        // exceed what the order owes by (its lines, fee and service charged,
        // less its discount), at most the line and its service and never more
        // than was paid. An order that still owes more than it was paid gives
        // nothing back.
        const Decimal devido = depois.devido(servicoCobrado, depois.desconto);
        const Decimal devolvido = std::max(Decimal(), std::min({subTotal + servicoDevolvido, -devido, depois.pago}));
        QString sql = QStringLiteral("Update Comanda Set");
        if (devolvido > Decimal()) {
            const QString v = dinheiro::literal(devolvido);
            if (gTipoBanco.toUpper() == "SQL")
                sql += "    TotalRecebido = isNull(TotalRecebido,0) - " + v +
                       ",    TotalPago = isNull(TotalPago,0) - " + v + ",";
            else
                sql += "    TotalRecebido = TotalRecebido - " + v + ",    TotalPago     = TotalPago - " + v + ",";
        }
        // No order owes below zero: a discount above what is left comes down to it.
        const Decimal resto = devido + devolvido;
        if (resto < Decimal())
            sql += " TotalDesconto = " + dinheiro::literal(std::max(Decimal(), depois.desconto + resto)) + ",";
        // The service the screen keeps for the order follows the lines as well.
        if (depois.valorGarcom > Decimal()) {
            const Decimal garcom = std::min(depois.valorGarcom, servicoDoQueFica(depois, subTotal, depois.valorGarcom));
            if (garcom != depois.valorGarcom)
                sql += " VALORGARCOM = " + dinheiro::literal(garcom) + ",";
        }
        gConexao.Execute(sql + "    Total = " + DebitoPedido::sqlTotal(TabelaMovimento, txtIdComanda->Text()) +
                         "  Where idComanda = " + chave);
        // The stock of the line as stored goes back, whatever the fields show.
        bool certo = true;
        AtualizaEstoque(QStringLiteral("HB"), item, quantidade, certo);
        if (!certo) {
            falhaExclusao();
            return;
        }
        // What it gives back leaves this register's cash: a cash-out row paid
        // with payment type 100.
        if (devolvido > Decimal())
            ImpressoraFiscal::LancaCaixa(QStringLiteral("S"), devolvido, QStringLiteral("100"));
        if (!LmDAO::ConfirmaTrans()) {
            falhaExclusao();
            return;
        }
    } catch (const std::exception &e) {
        falhaExclusao(&e);
        return;
    }
    aposExclusao();
}
