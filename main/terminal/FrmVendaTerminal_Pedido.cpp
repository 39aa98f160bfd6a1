// The order row: its creation through PRCRIAPEDIDO with the daily number the
// database gives it, the card number, and the writers of its header, totals,
// lock and table, each one UPDATE built from what the screen shows.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QScopedValueRollback>
#include <QTime>
#include <functional>

namespace {

const QString kErroGravarPedido = QStringLiteral("Erro ao gravar a Comanda ");
const QString kErroTotal = QStringLiteral("Erro ao Atualizar o Total da Comanda");
const QString kErroAlterar = QStringLiteral("Erro ao Alterar a Comanda ");

// A code of the header as a number literal; empty is Null. A code that is no
// number is refused (run-time error 13) before anything is written.
QString codigo(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Null");
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw vb::Error(vb::err::TypeMismatch, QStringLiteral("Tipo incompatível"));
    return QString::number(n);
}

QString numero(const std::exception &e) { return QString::number(vb::errorNumber(e)); }

} // namespace

// ---- creation -----------------------------------------------------------------------------------

std::optional<bool> FrmVendaTerminal::CriaComanda()
{
    if (!txtIdComanda->Text().isEmpty())
        return std::nullopt;
    if (PedidoAutoManu == "M" && txtComandaFicha->Caption().trimmed().isEmpty()) {
        forms::MsgBox(QStringLiteral("Digitação da comanda obrigatória Para mudar entrar em Administração: "
                                     "Configuração por Cliente"),
                      forms::vbOKOnly);
        PedeNumeroComanda();
        return false;
    }
    data::TransactionGuard guarda(gConexao);
    try {
        const QString sql = SqlCriaComanda();
        gConexao.BeginTrans();
        gConexao.CommandTimeout = 60;
        QString chave;
        {
            data::Recordset rs(gConexao, sql);
            if (!rs.EOF_())
                chave = QString::number(vb::CLng(rs.value(0)));
        }
        GravaCriacao(chave);
        if (!LmDAO::ConfirmaTrans())
            throw vb::Error(vb::err::GenericDatabase, QStringLiteral("Falha ao confirmar a transação"));
    } catch (const std::exception &e) {
        // No order stands without its card and totals: the whole creation is
        // undone and the screen keeps no key of it.
        forms::MsgBox(kErroGravarPedido + numero(e), forms::vbOKOnly);
        if (gConexao.inTransaction())
            LmDAO::DesfazTrans();
        txtIdComanda->setText(QString());
        txtComandaDia->setCaption(QString());
        return false;
    }
    if (SexoProduto == "S" && !txtCodigo2->Text().isEmpty())
        LancaProdutoSexo();
    return true;
}

QString FrmVendaTerminal::SqlCriaComanda()
{
    const qint32 vendedor = vb::CLng(vb::Variant(txtCodigo1->Text()));
    QString tipo = QStringLiteral("S");
    if (!lblMesa->Caption().trimmed().isEmpty())
        tipo = QStringLiteral("M");
    else if (!txtCodigo2->Text().trimmed().isEmpty())
        tipo = QStringLiteral("C");
    data::Recordset geral(gConexao, "Select DataAtual, DataAbertura From Geral  Where Caixa =  " + QString::number(gCaixa));
    if (geral.EOF_())
        throw vb::Error(3021, QStringLiteral("Nenhum registro de Geral para este caixa"));
    const QString abertura = vb::Format(geral("DataAbertura"), gFormatoDataHora);
    const QString status = TipoVenda == "T" ? QStringLiteral("P") : QStringLiteral("T");
    if (lblTotal->Caption().isEmpty())
        lblTotal->setCaption(QStringLiteral("0"));
    return "Select * From PRCRIAPEDIDO ( '" + abertura + "','" + QTime::currentTime().toString("HH:mm:ss") + "'," +
           LmFMT::ConverteSQL(gDataMovimento, "DT") + "," + LmFMT::ConverteSQL(status, "CH") + "," +
           LmFMT::ConverteSQL(lblTotal->Caption(), "FL") + "," + LmFMT::ConverteSQL(tipo, "CH") + "," +
           LmFMT::ConverteSQL(TrabalhaServico, "CH") + "," + LmFMT::ConverteSQL(txtGrupoVenda->Text(), "FL") + "," +
           LmFMT::ConverteSQL(txtCodigo2->Text(), "FL") + ",Null," + LmFMT::ConverteSQL(lblMesa->Caption(), "FL") +
           "," + QString::number(vendedor) + "," + QString::number(gCaixa) + ",'N','S'," +
           LmFMT::ConverteSQL(gUsuario, "CH") + ",'A','N')";
}

void FrmVendaTerminal::GravaCriacao(const QString &chave)
{
    // A procedure that answers no key created nothing this screen may use.
    if (chave.isEmpty() || chave == "0")
        throw vb::Error(3021, QStringLiteral("O pedido não foi criado"));
    txtIdComanda->setText(chave);
    if (PedidoAutoManu == "M")
        gConexao.Execute("Update Comanda Set ComandaFicha  = " + LmFMT::ConverteSQL(txtComandaFicha->Caption(), "FL") +
                         " Where idComanda = " + chaveComanda());
    data::Recordset rs(gConexao, "select ComandaDia From Comanda Where idComanda = " + chaveComanda());
    if (!rs.EOF_())
        txtComandaDia->setCaption(rs("ComandaDia").text());
    if (txtTaxaEntrega->Text().isEmpty())
        txtTaxaEntrega->setText(QStringLiteral("0"));
    if (LmMisc::RetornaValor(txtTaxaEntrega->Text()) > 0 || gPedidoDiario == "S")
        gConexao.Execute(sqlTotais(true));
}

QString FrmVendaTerminal::BuscaComandaDia(const QString &comandaFicha)
{
    if (comandaFicha.isEmpty())
        return QString();
    // The card dialog takes digits only; a number literal keeps it so.
    data::Recordset rs(gConexao, "       Select ComandaDia    From Comanda   where ComandaFicha = " +
                                     codigo(comandaFicha));
    if (rs.EOF_() || rs("ComandaDia").isNull())
        return QString();
    return rs("ComandaDia").text();
}

void FrmVendaTerminal::GravaComandaFicha()
{
    gravaNaComanda(
        [this] {
            return "Update Comanda Set ComandaFicha  = " + LmFMT::ConverteSQL(txtComandaFicha->Caption(), "FL") +
                   " Where idComanda = " + chaveComanda();
        },
        kErroTotal);
}

void FrmVendaTerminal::LancaProdutoSexo()
{
    if (TipoSexoProduto.isEmpty())
        return;
    {
        data::Recordset rs(gConexao, "Select first 1 IDITEMPRODUTO, Barra From ProdutoEstoque where Sexo = " +
                                         LmFMT::ConverteSQL(TipoSexoProduto, "CH"));
        if (!rs.EOF_()) {
            txtProcura4->setText(rs("IDITEMPRODUTO").text());
            cmdBusca4_Click();
        }
    }
    TipoSexoProduto.clear();
}

// ---- header and totals ------------------------------------------------------------------------------

void FrmVendaTerminal::CalculaValorTotal()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return;
    try {
        if (txtTaxaEntrega->Text().isEmpty())
            txtTaxaEntrega->setText(QStringLiteral("0"));
        lblTotal->setCaption(
            dinheiro::moeda(DebitoPedido::LeEstado(gConexao, TabelaMovimento, txtIdComanda->Text()).total()));
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Erro ao Executar o CalculaValorTotal"), forms::vbInformation);
    }
}

QString FrmVendaTerminal::sqlTotais(bool daTela, int valores)
{
    if (txtcxValorDesconto->Text().isEmpty())
        txtcxValorDesconto->setText(QStringLiteral("0"));
    if (txtTaxaEntrega->Text().isEmpty())
        txtTaxaEntrega->setText(QStringLiteral("0"));
    // The total of the lines as stored when it is written, not as the screen
    // last read them: another register may have sold on the order since. The
    // fee is the stored one unless this command writes the screen's.
    const QString taxa = daTela && (valores & ValorTaxa)
                             ? LmFMT::ConverteSQL(vb::Variant(LmMisc::RetornaValor(txtTaxaEntrega->Text())), "FL")
                             : QStringLiteral("Coalesce(VALORFRETE, 0)");
    const QString total = DebitoPedido::sqlTotal(TabelaMovimento, txtIdComanda->Text(), taxa);
    QString sql = "Update Comanda Set Total = " + total;
    // No order owes below zero: lines taken off below its discount bring the
    // discount down to what is left, in the same statement.
    if (!(daTela && (valores & ValorDesconto))) {
        const QString resta = "((" + total + ") - Coalesce(TotalPago, 0))";
        sql += ", TotalDesconto = Case When Coalesce(Cancelado, 'N') <> 'S' And Coalesce(TotalDesconto, 0) > " +
               resta + " Then MaxValue(0, " + resta + ") Else TotalDesconto End";
    }
    if (!txtGrupoVenda->Text().trimmed().isEmpty())
        sql += ", idGrupoVenda = " + LmFMT::ConverteSQL(txtGrupoVenda->Text(), "FL");
    // A quote becomes an order again; a cancelled order stays cancelled.
    sql += ", Cancelado = Case When Cancelado = 'S' Then 'S' Else 'N' End";
    if (daTela && (valores & ValorTaxa))
        sql += ", VALORFRETE = " + LmFMT::ConverteSQL(txtTaxaEntrega->Text(), "FL");
    if (daTela && (valores & ValorDesconto))
        sql += ", TotalDesconto = " + LmFMT::ConverteSQL(txtcxValorDesconto->Text(), "FL");
    if (daTela && (valores & ValorServico) && !lblGarcom->Caption().isEmpty())
        sql += ", VALORGARCOM = " + LmFMT::ConverteSQL(lblGarcom->Caption(), "FL");
    if (gPedidoDiario == "S")
        sql += ", ComandaVendadia = 'S'";
    sql += ", ServAtualizado = 'N'";
    return sql + " Where idComanda = " + chaveComanda();
}

void FrmVendaTerminal::AtualizaTotalComanda()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return;
    try {
        gConexao.Execute(sqlTotais());
    } catch (const std::exception &e) {
        forms::MsgBox(kErroTotal + numero(e));
    }
}

bool FrmVendaTerminal::gravaValoresDaTela(bool avisa, int valores)
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return true;
    // Values as stored are no change of this command's: only those the
    // cashier changed are written, and none changed writes nothing at all.
    if (m_comandaVista) {
        const auto igual = [](const QString &texto, const dinheiro::Decimal &gravado) {
            try {
                return dinheiro::valor(texto) == gravado;
            } catch (const std::exception &) {
                return false;
            }
        };
        if (igual(txtTaxaEntrega->Text(), m_comandaVista->taxaEntrega))
            valores &= ~ValorTaxa;
        if (igual(txtcxValorDesconto->Text(), m_comandaVista->desconto))
            valores &= ~ValorDesconto;
        if (lblGarcom->Caption().isEmpty() || igual(lblGarcom->Caption(), m_comandaVista->valorGarcom))
            valores &= ~ValorServico;
    }
    if (valores == 0)
        return true;
    // A paid or cancelled order takes no fee, discount or service: it would
    // owe again, or owe below zero. Its boxes go back to what is stored.
    if (m_comandaVista && (m_comandaVista->fechada || m_comandaVista->cancelada)) {
        forms::MsgBox("A Comanda " + itens::comandaNaTela(*this) +
                          (m_comandaVista->cancelada ? QStringLiteral(" está cancelada") : QStringLiteral(" já está paga")) +
                          ": a taxa de entrega, o desconto e o serviço não são alterados. Nada foi gravado.",
                      forms::vbInformation);
        txtTaxaEntrega->setText(dinheiro::moeda(m_comandaVista->taxaEntrega));
        txtcxValorDesconto->setText(dinheiro::moeda(m_comandaVista->desconto));
        if (!lblGarcom->Caption().isEmpty())
            lblGarcom->setCaption(dinheiro::moeda(m_comandaVista->valorGarcom));
        return false;
    }
    // A fee lowered below what the order's payments already cover would leave
    // it owing below zero with nothing given back: refused, the box as stored.
    if (m_comandaVista && (valores & ValorTaxa)) {
        const DebitoPedido::Estado &e = *m_comandaVista;
        // Read as the write reads it.
        const dinheiro::Decimal taxa =
            dinheiro::Decimal::fromDouble(LmMisc::RetornaValor(txtTaxaEntrega->Text())).rounded(2);
        if (taxa < e.taxaEntrega && e.devido() - e.taxaEntrega + taxa < dinheiro::Decimal()) {
            forms::MsgBox("A taxa de entrega não foi alterada: a Comanda " + itens::comandaNaTela(*this) + " já tem R$ " +
                              dinheiro::moeda(e.pago) + " pagos e ficaria com débito abaixo de zero. Nada foi gravado.",
                          forms::vbInformation);
            txtTaxaEntrega->setText(dinheiro::moeda(e.taxaEntrega));
            return false;
        }
    }
    data::TransactionGuard guarda(gConexao);
    try {
        gConexao.BeginTrans();
        if (avisa) {
            if (!confereComandaGravada())
                return false;
        } else if (!DebitoPedido::Confere(gConexao, TabelaMovimento, txtIdComanda->Text(),
                                          vistaDaTela())
                        .comoNaTela()) {
            // The close refuses it and tells what changed.
            gConexao.RollbackTrans();
            return false;
        }
        gConexao.Execute(sqlTotais(true, valores));
        const std::optional<DebitoPedido::Estado> gravada = comandaGravada();
        gConexao.CommitTrans();
        m_comandaVista = gravada;
        return true;
    } catch (const std::exception &e) {
        if (gConexao.inTransaction())
            gConexao.RollbackTrans();
        forms::MsgBox(kErroTotal + numero(e));
        return false;
    }
}

bool FrmVendaTerminal::gravaNaComanda(const std::function<QString()> &sql, const QString &erro)
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return false;
    data::TransactionGuard guarda(gConexao);
    try {
        const QString texto = sql();
        if (texto.isEmpty())
            return true;
        gConexao.BeginTrans();
        const DebitoPedido::Conferencia c =
            DebitoPedido::Confere(gConexao, TabelaMovimento, txtIdComanda->Text(), vistaDaTela());
        if (!c.comoNaTela()) {
            gConexao.RollbackTrans();
            recusaComandaMudou(c);
            return false;
        }
        gConexao.Execute(texto);
        const std::optional<DebitoPedido::Estado> gravada = comandaGravada();
        gConexao.CommitTrans();
        m_comandaVista = gravada;
        return true;
    } catch (const std::exception &e) {
        falhaNaComanda(e, erro + numero(e));
    }
    return false;
}

void FrmVendaTerminal::falhaNaComanda(const std::exception &e, const QString &texto)
{
    if (gConexao.inTransaction())
        LmDAO::DesfazTrans();
    // A lost connection is told once, by the connection.
    if (vb::errorNumber(e) == vb::err::ConnectionLost)
        LmError::MostraErro(e);
    else
        forms::MsgBox(texto, forms::vbCritical);
}

void FrmVendaTerminal::mostraPessoasGravadas()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return;
    try {
        data::Recordset rs(gConexao, "Select C.IdCliente, (Select Cliente From Cliente Where IdCliente = C.IdCliente) "
                                     "Cliente, C.Bloqueada, C.idGrupoVenda, C.idMotoBoy, (Select Vendedor From "
                                     "Vendedor Where idVendedor = C.idMotoBoy) MotoBoy, C.idConsumo From Comanda C "
                                     "Where C.idComanda = " +
                                         chaveComanda());
        if (rs.EOF_())
            return;
        const QScopedValueRollback lendo(m_lendoPedido, true);
        chkTravada->setValue(rs("Bloqueada").text() == "S" ? 1 : 0);
        if (txtCodigo2->Text().trimmed() != rs("IdCliente").text()) {
            txtNome2->setText(rs("Cliente").text());
            txtCodigo2->setText(rs("IdCliente").text());
        }
        // The sales group as stored: a group refused does not stay for the next line.
        if (!rs("idGrupoVenda").isNull()) {
            const qint64 grupo = rs("idGrupoVenda").toLong();
            for (int i = 0; i < cboGrupoVendas->ListCount(); ++i)
                if (cboGrupoVendas->ItemData(i) == grupo) {
                    cboGrupoVendas->setListIndex(i);
                    break;
                }
            txtGrupoVenda->setText(QString::number(grupo));
        } else {
            cboGrupoVendas->setListIndex(-1);
            txtGrupoVenda->setText(QString());
        }
        // The rider and the consumption as stored.
        if (txtCodigo10[0]->Text().trimmed() != rs("idMotoBoy").text()) {
            txtNome10[0]->setText(rs("MotoBoy").text());
            txtCodigo10[0]->setText(rs("idMotoBoy").text());
        }
        if (txtCodigo10[1]->Text().trimmed() != rs("idConsumo").text()) {
            if (rs("idConsumo").isNull()) {
                // Blanked, the box takes back its copy: the copy goes first.
                txtCodigo10[2]->setText(QString());
                txtCodigo10[1]->setText(QString());
                lblValorConsumo->setCaption(QString());
            } else {
                txtCodigo10[1]->setText(rs("idConsumo").text());
            }
        }
    } catch (const std::exception &) {
        // The write's failure was told; the fields stay as typed.
    }
}

bool FrmVendaTerminal::AtualizaCabecalhoComanda(int colunas)
{
    if (txtIdComanda->Text().isEmpty() || !TelaCarregada || colunas == 0)
        return true;
    const bool gravou = gravaNaComanda(
        [this, colunas] {
            QStringList sets;
            if (colunas & CabVendedor)
                sets << "idVendedor = " + codigo(txtCodigo1->Text());
            if (colunas & CabCliente)
                sets << "IdCliente = " + codigo(txtCodigo2->Text());
            if (colunas & CabBloqueada)
                sets << QStringLiteral("Bloqueada = '") + (chkTravada->Value() == 1 ? "S" : "N") + "'";
            if (colunas & CabTaxa) {
                // The fee with the total that counts it.
                const QString taxa =
                    LmFMT::ConverteSQL(vb::Variant(LmMisc::RetornaValor(txtTaxaEntrega->Text())), "FL");
                sets << "VALORFRETE = " + taxa
                     << "Total = " + DebitoPedido::sqlTotal(TabelaMovimento, txtIdComanda->Text(), taxa);
            }
            if (colunas & CabMotoBoy)
                sets << "idMotoBoy = " + codigo(txtCodigo10[0]->Text());
            if (colunas & CabConsumo)
                sets << "idConsumo = " + codigo(txtCodigo10[1]->Text());
            if (colunas & CabComandaDia)
                sets << "ComandaDia = " + codigo(txtComandaDia->Caption());
            return "      Update Comanda Set " + sets.join(", ") + " Where idComanda  = " + chaveComanda();
        },
        kErroAlterar);
    // Refused: the customer picked is not the order's.
    if (!gravou)
        mostraPessoasGravadas();
    return gravou;
}

bool FrmVendaTerminal::EnviaComandaCaixa()
{
    if (txtIdComanda->Text().isEmpty())
        return false;
    return gravaNaComanda(
        [this] {
            return "      Update Comanda Set idVendedor = " + codigo(txtCodigo1->Text()) +
                   ",                    Status = 'C' Where idComanda  = " + chaveComanda();
        },
        kErroAlterar);
}

// Written when the box differs from the stored flag: leaving an order that
// another register closed meanwhile writes nothing and tells nothing.
bool FrmVendaTerminal::BloqueiaComanda()
{
    if (txtIdComanda->Text().isEmpty() || m_recusandoComanda)
        return true;
    const QString bloqueada = chkTravada->Value() == 1 ? QStringLiteral("S") : QStringLiteral("N");
    const bool gravou = gravaNaComanda(
        [this, &bloqueada] {
            data::Recordset rs(gConexao,
                               "Select Coalesce(Bloqueada, 'N') From Comanda Where idComanda = " + chaveComanda());
            // An order gone is only worth telling when the lock was asked for.
            if (rs.EOF_() ? bloqueada == "N" : rs.value(0).text() == bloqueada)
                return QString();
            return "Update Comanda Set Bloqueada = '" + bloqueada + "' Where idcomanda = " + chaveComanda();
        },
        "Erro ao gravar o Bloqueio da Comanda " + itens::comandaNaTela(*this) + ": ");
    if (!gravou)
        mostraPessoasGravadas();
    return gravou;
}

bool FrmVendaTerminal::RetiraComandaMesa()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return false;
    if (!gravaNaComanda(
            [this] {
                return " Update Comanda Set idMesa = Null, FlTipo = 'S'  Where idComanda = " +
                       QString::number(vb::CLng(vb::Variant(txtIdComanda->Text())));
            },
            kErroAlterar))
        return false;
    RetirandoMesa = true;
    setidMesa(0);
    RetirandoMesa = false;
    return true;
}

bool FrmVendaTerminal::MudaComandaParaMesa()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return false;
    MudaClienteMesa = false;
    const bool gravou = gravaNaComanda(
        [this] {
            return " Update Comanda Set idMesa = " + QString::number(idMesa(), 'g', 15) +
                   "  , FlTipo = 'M', idCliente = Null  Where idComanda = " +
                   QString::number(vb::CLng(vb::Variant(txtIdComanda->Text())));
        },
        kErroAlterar);
    if (!gravou) {
        // The table label goes back to the order's table as stored.
        if (!txtIdComanda->Text().trimmed().isEmpty()) {
            const QScopedValueRollback retirando(RetirandoMesa, true);
            setidMesa(txtMesa->Text().trimmed().isEmpty() ? 0 : txtMesa->Text().toDouble());
        }
        return false;
    }
    lblPedido->setControlVisible(false);
    txtComandaDia->setControlVisible(false);
    return true;
}

void FrmVendaTerminal::txtStatus_Change()
{
    if (Carregando || txtStatus->Text() != "N")
        return;
    forms::MsgBox(QStringLiteral("Verificar o Cadastro do Cliente com a Gerência"), forms::vbInformation);
    txtProcura7->setText(QString());
}

// The fee typed is this command's own: written after the comparison, then shown.
void FrmVendaTerminal::txtTaxaEntrega_LostFocus()
{
    if (gravaValoresDaTela(true, ValorTaxa))
        CalculaValorTotal();
}

// The fee box differs from the order's fee as the screen last read it stored:
// a customer picked by telephone brought the registry's.
bool FrmVendaTerminal::taxaMudou()
{
    if (!m_comandaVista)
        return !txtTaxaEntrega->Text().trimmed().isEmpty();
    try {
        return dinheiro::valor(txtTaxaEntrega->Text()) != m_comandaVista->taxaEntrega;
    } catch (const std::exception &) {
        return false;
    }
}
