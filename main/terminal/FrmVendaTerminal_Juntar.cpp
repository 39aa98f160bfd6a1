// Joining another open order into the one on the screen ("+"), and the two
// labels whose change acts on the order: the table label (the table map's
// choice: load the table's order, start a sale on a free table, or move the
// order onto it) and the customer's restriction.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/Tarvo.h"
#include "main/comanda/Comanda.h"
#include "main/comanda/FrmNumeroComanda.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Contado.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QScopeGuard>

namespace {

QString fl(const vb::Variant &valor) { return LmFMT::ConverteSQL(valor, "FL"); }
QString ch(const vb::Variant &valor) { return valor.isNull() ? QStringLiteral("Null") : LmFMT::ConverteSQL(valor, "CH"); }

// Copies one line of the line table "origem" into the order "pedido", whose
// lines are in "destino" (a detail line under "vinculo"), and gives the key
// the table's trigger gave the copy. An order kept open through its
// register's closing has its lines in the history: the lines it takes go
// there, and those of such an order come from there. The copy keeps the
// line's cost, so that what the shop earned on it still counts, and its size,
// so that a line sold at a size's price still names it.
QString copiaLinha(const QString &idItemComanda, const QString &pedido, const QString &vinculo, bool principal,
                   const QString &origem, const QString &destino)
{
    data::Recordset rs(gConexao,
                       "Select idSequencia, idItemProduto, Quantidade, valorUnitario, SubTotal, idLink, meia, "
                       "normal, idTipo, EXTORNO, CustoBruto, CustoBrutoTotal, METRLARGURA, METRALTURA, "
                       "USUCODIGOCANCELA, IPIPORCENTAGEM, ALIQICMS, EstoqueItemDetalhes, Tamanho From " +
                           origem + " Where idItemComanda = " + idItemComanda);
    QString colunas = "IdComanda, idSequencia, idItemProduto, Quantidade, valorUnitario, SubTotal, idLink, meia, "
                      "normal, idTipo, Extorno, CustoBruto, CustoBrutoTotal, Tamanho";
    QString valores = pedido + "," + fl(rs("idSequencia")) + "," + fl(rs("idItemProduto")) + "," +
                      fl(rs("Quantidade")) + "," + fl(rs("valorUnitario")) + "," + fl(rs("SubTotal")) + "," +
                      (principal ? QStringLiteral("Null") : vinculo) + "," + ch(rs("meia")) + "," + ch(rs("normal")) +
                      "," + fl(rs("idTipo")) + "," + ch(rs("EXTORNO")) + "," + fl(rs("CustoBruto")) + "," +
                      fl(rs("CustoBrutoTotal")) + "," + ch(rs("Tamanho"));
    // A line the earlier program sold keeps what its detail lines took.
    if (principal) {
        colunas += ", METRLARGURA, METRALTURA, USUCODIGOCANCELA, IPIPORCENTAGEM, ALIQICMS, EstoqueItemDetalhes";
        valores += "," + fl(rs("METRLARGURA")) + "," + fl(rs("METRALTURA")) + "," + ch(rs("USUCODIGOCANCELA")) + "," +
                   fl(rs("IPIPORCENTAGEM")) + "," + fl(rs("ALIQICMS")) + "," + fl(rs("EstoqueItemDetalhes"));
    }
    data::Recordset chave(gConexao, "       Insert Into " + destino + " (" + colunas + ") Values (" + valores +
                                        ") Returning idItemComanda");
    return chave.value(0).text();
}

} // namespace

void FrmVendaTerminal::PedeComandaJuntar()
{
    auto &cartao = forms::Default<FrmNumeroComanda>();
    cartao.JuntarComanda = QStringLiteral("S");
    cartao.Show(forms::vbModal);
    if (!cartao.ComandaFicha.isEmpty())
        JuntaComandas(cartao.ComandaFicha);
}

void FrmVendaTerminal::JuntaComandas(const QString &ComandaDia)
{
    const QString numero = LmFMT::ConverteSQL(ComandaDia, "FL");
    if (txtIdComanda->Text().trimmed().isEmpty()) {
        forms::MsgBox(QStringLiteral("Não há pedido na tela para juntar a comanda."), forms::vbInformation);
        return;
    }
    const QString nosso = LmFMT::ConverteSQL(txtIdComanda->Text(), "FL");
    // A lost connection is told once, naming the order: whether the join is
    // stored is the other order's lines found on this one by their new keys
    // (or, without lines, the other order's row gone).
    ComandoContado contado(*this, "O Pedido " + ComandaDia.trimmed() + " foi juntado",
                           "O Pedido " + ComandaDia.trimmed() + " não foi juntado", ComandoContado::SoDoComando);
    LmError::PerdaDeConexao &perda = contado.perda;
    Comanda::Recibo &recibo = contado.recibo;
    QString outro, tabelaDele;
    try {
        // Each order's lines are in one table: the day's, or the history's for an
        // order kept open through its register's closing. The other order's
        // lines come to this order's table.
        EscolheTabelaMovimento();
        // Only another open, uncancelled order joins; the daily number may name
        // older orders too, so the order goes by its key.
        {
            data::Recordset rs(gConexao,
                               "Select C.idComanda, C.Status, C.Cancelado, (Select First 1 1 From "
                               "ComandaMovimentoDia D Where D.idComanda = C.idComanda) as NoDia, (Select First 1 1 "
                               "From ComandaMovimento M Where M.idComanda = C.idComanda) as NoHistorico From "
                               "Comanda C Where C.ComandaDia = " +
                                   numero + " Order By C.idComanda Desc");
            QString motivo = "Pedido " + ComandaDia.trimmed() + " não encontrado.";
            for (; !rs.EOF_() && outro.isEmpty(); rs.MoveNext()) {
                if (rs("idComanda").text() == txtIdComanda->Text().trimmed())
                    motivo = QStringLiteral("Não é possível juntar o pedido com ele mesmo.");
                else if (rs("Cancelado").text() == "S")
                    motivo = "Pedido " + ComandaDia.trimmed() + " está cancelado e não pode ser juntado.";
                else if (rs("Status").text() == "F")
                    motivo = "Pedido " + ComandaDia.trimmed() + " já está pago e não pode ser juntado.";
                else {
                    outro = rs("idComanda").text();
                    tabelaDele = rs("NoDia").isNull() && !rs("NoHistorico").isNull()
                                     ? QStringLiteral("ComandaMovimento")
                                     : QStringLiteral("ComandaMovimentoDia");
                }
            }
            if (outro.isEmpty()) {
                forms::MsgBox(motivo, forms::vbInformation);
                return;
            }
        }
    } catch (const std::exception &) {
        // A loss met before anything was written is told as the join not stored.
        if (perda.houve())
            return;
        throw;
    }
    data::TransactionGuard guarda(gConexao);
    try {
        gConexao.BeginTrans();
        // Both orders held, in the order of their keys, and read as stored:
        // this one as the screen shows it, the other still open (another
        // register may have paid, cancelled or merged it since it was found).
        const auto [nossa, dele] =
            DebitoPedido::Confere(gConexao, TabelaMovimento, {txtIdComanda->Text(), vistaDaTela()},
                                  {outro, nullptr, tabelaDele});
        if (!nossa.comoNaTela()) {
            gConexao.RollbackTrans();
            recusaComandaMudou(nossa);
            return;
        }
        // A paid or cancelled order takes no other order's lines.
        if (nossa.agora.fechada || nossa.agora.cancelada) {
            LmDAO::DesfazTrans();
            forms::MsgBox(
                "O Pedido " + ComandaDia.trimmed() + " não foi juntado: a Comanda " + itens::comandaNaTela(*this) +
                    (nossa.agora.cancelada ? QStringLiteral(" está cancelada.") : QStringLiteral(" já está paga.")) +
                    QStringLiteral(" Nada foi gravado."),
                forms::vbInformation);
            return;
        }
        if (!dele.comoNaTela()) {
            LmDAO::DesfazTrans();
            forms::MsgBox("Pedido " + ComandaDia.trimmed() + " foi " +
                              (dele.situacao == DebitoPedido::Situacao::Transferida  ? QStringLiteral("transferido")
                               : dele.situacao == DebitoPedido::Situacao::Cancelada ? QStringLiteral("cancelado")
                                                                                     : QStringLiteral("pago")) +
                              " em outro terminal e não pode ser juntado.",
                          forms::vbInformation);
            return;
        }
        // A closing may have moved the other order's lines since it was
        // found: they are taken where they are now.
        if (data::Recordset(gConexao, "Select First 1 1 From ComandaMovimentoDia Where idComanda = " + outro).EOF_() &&
            !data::Recordset(gConexao, "Select First 1 1 From ComandaMovimento Where idComanda = " + outro).EOF_())
            tabelaDele = QStringLiteral("ComandaMovimento");
        const QString principais = "       select D.idItemComanda, D.IdComanda ,D.idLink    From " + tabelaDele +
                                   " D Where D.idLink is Null   And D.idComanda = " + outro;
        const bool comDetalhes = Tarvo::LeParametroAtivo(3).text() == "S" || Tarvo::LeParametroAtivo(14).text() == "S";
        QString copiada;
        {
            data::Recordset linhas(gConexao, principais);
            for (; !linhas.EOF_(); linhas.MoveNext()) {
                const QString chave = linhas("idItemComanda").text();
                const QString nova = copiaLinha(chave, nosso, QString(), true, tabelaDele, TabelaMovimento);
                if (copiada.isEmpty())
                    copiada = nova;
                if (!comDetalhes)
                    continue;
                data::Recordset detalhes(gConexao, "       select idItemComanda, IdComanda,idLink    From " +
                                                       tabelaDele + "   where idLink = " + chave);
                for (; !detalhes.EOF_(); detalhes.MoveNext())
                    copiaLinha(detalhes("idItemComanda").text(), nosso, nova, false, tabelaDele, TabelaMovimento);
            }
        }
        {
            data::Recordset linhas(gConexao, principais);
            for (; !linhas.EOF_(); linhas.MoveNext()) {
                const QString chave = linhas("idItemComanda").text();
                gConexao.Execute(" Delete From  " + tabelaDele + "  where idLink =  " + chave);
                gConexao.Execute(" Delete From  " + tabelaDele + "  where idItemComanda =  " + chave);
            }
        }
        // What was paid on the other order, and its delivery fee, come with
        // its lines, as when the back office merges two orders: nothing is
        // charged a second time, and nothing it owed is lost. The order
        // object writes them, and this order's total, and the other goes.
        Comanda::junta(gConexao, TabelaMovimento, outro, nosso, QString(), gPedidoDiario == "S");
        recibo.identifica([tabela = TabelaMovimento, copiada, nosso, outro](platform::data::Connection &cn) {
            if (copiada.isEmpty())
                return !Comanda::temLinha(cn, "Select idComanda From Comanda Where idComanda = " + outro);
            return Comanda::temLinha(cn, "Select idItemComanda From " + tabela + " Where idItemComanda = " + copiada +
                                             " And idComanda = " + nosso);
        });
        gConexao.CommitTrans();
    } catch (const Comanda::Recusa &recusa) {
        // A fee or a discount the two would make together out of its range.
        if (gConexao.inTransaction())
            LmDAO::DesfazTrans();
        forms::MsgBox(recusa.texto, forms::vbInformation);
        return;
    } catch (const std::exception &e) {
        if (perda.houve()) {
            if (gConexao.inTransaction())
                LmDAO::DesfazTrans();
            return;
        }
        falhaNaComanda(e, "Junta Comanda: o Pedido " + ComandaDia.trimmed() + " não foi juntado à Comanda " +
                              itens::comandaNaTela(*this) + ". Nada foi gravado.");
        return;
    }
    // The order as stored now, as every path that loads one shows it: the
    // other order's lines, fee and what it was paid came with it.
    try {
        mostraComandaGravada(QString(), QString());
    } catch (const std::exception &) {
        // Joined: a loss met by the reload is told as stored, and shows it.
        if (perda.houve())
            return;
        throw;
    }
    if (perda.houve())
        return;
    LimpaCamposItem();
    EstadoItem = "N";
    TerminalCaixa = false;
    // The telephone frame shows the order's delivery customer as stored:
    // emptying it would take him and his fee off the joined order.
    txtProcura1->setControlEnabled(true);
    txtProcura4->setControlEnabled(true);
    txtProcura4->SetFocus();
}

void FrmVendaTerminal::lblMesa_Change()
{
    if (RetirandoMesa)
        return;
    if (MudaClienteMesa) {
        MudaComandaParaMesa();
    } else if (lblMesa->Caption().trimmed() != txtMesa->Text().trimmed()) {
        txtMesa->setText(lblMesa->Caption());
        if (MesaVazia) {
            if (!Carregando) {
                txtProcura2->setText(QString());
                LimpaPagamento();
                LimpaCamposItem();
                LimpaGrid();
                txtLink->setText(QString());
                EstadoItem = "N";
                txtProcura7->setText(QString());
                txtProcura4->setControlEnabled(true);
                lblPedido->setControlVisible(false);
                txtComandaDia->setControlVisible(false);
                cmdVendas_Click();
                txtProcura4->SetFocus();
            }
        } else if (TipoChave == "I") {
            // The map handed over the table's open order ("EI" and its key).
            CarregaDados(QString());
            if (!isLoaded())
                return;
            LimpaCamposItem();
            EstadoItem = "N";
            TerminalCaixa = false;
            // The telephone frame shows the order's delivery customer as the
            // load set it: emptying it would take him and his fee off.
            txtProcura1->setControlEnabled(true);
            txtProcura4->setControlEnabled(true);
            cmdVendas_Click();
            txtProcura4->SetFocus();
        }
    }
    TelaConsulta = "N";
}

void FrmVendaTerminal::lblRestricao_Change()
{
    if (lblRestricao->Caption() == "S") {
        forms::MsgBox(QStringLiteral("Favor verificar o cadastro de Cliente"), forms::vbInformation);
        txtProcura2->setText(QString());
        txtProcura7->setText(QString());
    } else if (!lblRestricao->Caption().isEmpty() && lblRestricao->Caption() != "Não") {
        // A customer's flag other than "S" reads "Não"; no customer, nothing.
        lblRestricao->setCaption(QStringLiteral("Não"));
    }
}
