// The order row: its creation (the order object's, from what the cashier
// typed for it), and the commands on its header, totals, lock and table,
// each written by the order object in the command's own transaction.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/comanda/Comanda.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <functional>

namespace {

const QString kErroGravarPedido = QStringLiteral("Erro ao gravar a Comanda ");
const QString kErroTotal = QStringLiteral("Erro ao Atualizar o Total da Comanda");
const QString kErroAlterar = QStringLiteral("Erro ao Alterar a Comanda ");

using Comanda::codigo;

// An amount typed in a box as the order's writes store it.
dinheiro::Decimal digitado(const QString &texto)
{
    return dinheiro::Decimal::fromDouble(LmMisc::RetornaValor(texto)).rounded(2);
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
        const Comanda::Criacao c = criacaoDaTela();
        gConexao.BeginTrans();
        gConexao.CommandTimeout = 60;
        mostraCriada(Comanda::cria(gConexao, c, true));
        if (!LmDAO::ConfirmaTrans())
            throw vb::Error(vb::err::GenericDatabase, QStringLiteral("Falha ao confirmar a transação"));
    } catch (const std::exception &e) {
        // No order stands without its card and totals: the whole creation is
        // undone and the screen keeps no key of it.
        if (gConexao.inTransaction())
            LmDAO::DesfazTrans();
        if (const auto *recusa = dynamic_cast<const Comanda::Recusa *>(&e)) {
            forms::MsgBox(recusa->texto, forms::vbInformation);
            taxaDaCriacaoRecusada();
        } else {
            forms::MsgBox(kErroGravarPedido + numero(e), forms::vbOKOnly);
        }
        txtIdComanda->setText(QString());
        txtComandaDia->setCaption(QString());
        return false;
    }
    if (SexoProduto == "S" && !txtCodigo2->Text().isEmpty())
        LancaProdutoSexo();
    return true;
}

Comanda::Criacao FrmVendaTerminal::criacaoDaTela()
{
    Comanda::Criacao c;
    c.vendedor = txtCodigo1->Text();
    c.cliente = txtCodigo2->Text();
    c.grupoVenda = txtGrupoVenda->Text();
    c.mesa = lblMesa->Caption();
    if (PedidoAutoManu == "M")
        c.ficha = txtComandaFicha->Caption();
    if (txtTaxaEntrega->Text().isEmpty())
        txtTaxaEntrega->setText(QStringLiteral("0"));
    // The creation checks the fee's range; one that is no number ("-") is
    // no fee of it either, and is refused in the same words. The box goes
    // back to the fee the order will take (taxaDaCriacaoRecusada), as said.
    const std::optional<dinheiro::Decimal> taxa = Comanda::dominioTaxa().le(txtTaxaEntrega->Text());
    if (!taxa)
        throw Comanda::Recusa(Comanda::dominioTaxa().mensagem() + " A taxa continua R$ " +
                              dinheiro::moeda(m_taxaDaCriacao) + ".");
    c.taxa = *taxa;
    c.pedidoDiario = gPedidoDiario == "S";
    c.noTerminal = TipoVenda == "T";
    c.servico = TrabalhaServico;
    c.caixa = gCaixa;
    c.usuario = gUsuario;
    c.dataMovimento = gDataMovimento;
    return c;
}

// The fee of an order not created, refused by its creation: the box shows
// the fee the order will take, the last one the box took.
void FrmVendaTerminal::taxaDaCriacaoRecusada()
{
    if (!Comanda::dominioTaxa().le(txtTaxaEntrega->Text()))
        txtTaxaEntrega->setText(dinheiro::moeda(m_taxaDaCriacao));
}

void FrmVendaTerminal::mostraCriada(const Comanda::Criada &criada)
{
    txtIdComanda->setText(criada.idComanda);
    txtComandaDia->setCaption(criada.comandaDia);
    // No lines yet: a total not shown is the new order's 0.
    if (lblTotal->Caption().isEmpty())
        lblTotal->setCaption(QStringLiteral("0"));
}

QString FrmVendaTerminal::BuscaComandaDia(const QString &comandaFicha)
{
    if (comandaFicha.isEmpty())
        return QString();
    // The card's open order: a paid order that kept the card holds it no
    // more. The card dialog takes digits only; a number literal keeps it so.
    data::Recordset rs(gConexao,
                       "       Select ComandaDia    From Comanda   where " + Comanda::sqlAbertaNaFicha(comandaFicha));
    if (rs.EOF_() || rs("ComandaDia").isNull())
        return QString();
    return rs("ComandaDia").text();
}

void FrmVendaTerminal::GravaComandaFicha()
{
    gravaNaComanda(
        [this](const DebitoPedido::Estado &) {
            // The card takes one open order, as when one is created on it.
            Comanda::confereFichaLivre(gConexao, txtComandaFicha->Caption(), {txtIdComanda->Text()});
            return Comanda::sqlComandaFicha(txtIdComanda->Text(), txtComandaFicha->Caption());
        },
        kErroTotal, true, QStringLiteral("O cartão"));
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
        // A read a lost connection cut is made again once it is back.
        LmError::LeDeNovoSeCaiu([this] {
            lblTotal->setCaption(
                dinheiro::moeda(DebitoPedido::LeEstado(gConexao, TabelaMovimento, txtIdComanda->Text()).total()));
        });
    } catch (const std::exception &e) {
        // A lost connection was told once, by the connection.
        if (vb::errorNumber(e) != vb::err::ConnectionLost)
            forms::MsgBox(QStringLiteral("Erro ao Executar o CalculaValorTotal"), forms::vbInformation);
    }
}

QString FrmVendaTerminal::sqlTotais(int valores)
{
    return Comanda::sqlTotais(TabelaMovimento, txtIdComanda->Text(), valoresDaTela(valores));
}

Comanda::Valores FrmVendaTerminal::valoresDaTela(int valores)
{
    if (txtcxValorDesconto->Text().isEmpty())
        txtcxValorDesconto->setText(QStringLiteral("0"));
    if (txtTaxaEntrega->Text().isEmpty())
        txtTaxaEntrega->setText(QStringLiteral("0"));
    Comanda::Valores v;
    if (valores & ValorTaxa)
        v.taxa = digitado(txtTaxaEntrega->Text());
    if (valores & ValorDesconto)
        v.desconto = dinheiro::valor(txtcxValorDesconto->Text());
    if ((valores & ValorServico) && !lblGarcom->Caption().isEmpty())
        v.servico = dinheiro::valor(lblGarcom->Caption());
    v.pedidoDiario = gPedidoDiario == "S";
    return v;
}

bool FrmVendaTerminal::gravaValoresDaTela(int valores)
{
    // Nothing is written while the screen is being set to a stored order.
    if (txtIdComanda->Text().trimmed().isEmpty() || m_recusandoComanda || m_lendoPedido)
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
    const QString comanda = itens::comandaNaTela(*this);
    Comanda::Valores v;
    try {
        // What the cashier typed, read before anything is held.
        v = valoresDaTela(valores);
    } catch (const std::exception &e) {
        falhaNaComanda(e, kErroTotal + numero(e));
        return false;
    }
    // Checked against the order as stored and held, not as the screen read it.
    const QString oQue = valores == ValorTaxa       ? QStringLiteral("A taxa de entrega")
                         : valores == ValorDesconto ? QStringLiteral("O desconto")
                         : valores == ValorServico  ? QStringLiteral("O serviço")
                                                    : QStringLiteral("A alteração dos valores");
    return gravaNaComanda(
        [&](const DebitoPedido::Estado &e) {
            return Comanda::valores(e, TabelaMovimento, txtIdComanda->Text(), comanda, v);
        },
        kErroTotal, !(valores & ValorServico), oQue);
}

bool FrmVendaTerminal::gravaNaComanda(const std::function<QString(const DebitoPedido::Estado &)> &comando,
                                      const QString &erro, bool mostraDinheiro, const QString &oQue)
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return false;
    // A lost connection is told once, naming the order: whether the values
    // this write set are stored, read back by themselves.
    LmError::PerdaDeConexao perda;
    const QString chave = txtIdComanda->Text().trimmed();
    const QString comanda = itens::comandaNaTela(*this);
    const bool painel = pnlFechar->Visible();
    Comanda::Recibo recibo(gConexao);
    const auto contaPerda = qScopeGuard([&] {
        if (!perda.houve())
            return;
        // A feminine subject ("A taxa de entrega") takes "gravada".
        const QString gravada =
            oQue.startsWith(QStringLiteral("A ")) ? QStringLiteral(" foi gravada") : QStringLiteral(" foi gravado");
        contaComoFicou(perda, chave, comanda, recibo, oQue + gravada, oQue + " não" + gravada);
        reabrePainel(painel);
        // The key that left the box does nothing more: the cashier reads how
        // the order stands first (F8 closes nothing on amounts told again).
        m_comandoRecusado = true;
    });
    Comanda::Resposta r;
    data::TransactionGuard guarda(gConexao);
    try {
        // A closing may have moved the order's lines since it was loaded.
        EscolheTabelaMovimento();
        gConexao.BeginTrans();
        r = Comanda::executa(gConexao, TabelaMovimento, txtIdComanda->Text(), vistaDaTela(), comando);
        if (r.gravou()) {
            recibo.identifica([tabela = TabelaMovimento, chave, antes = r.conferencia.agora,
                               depois = *r.agora](platform::data::Connection &cn) {
                return valoresGravados(cn, tabela, chave, antes, depois);
            });
            gConexao.CommitTrans();
        } else {
            gConexao.RollbackTrans();
        }
    } catch (const std::exception &e) {
        if (perda.houve()) {
            if (gConexao.inTransaction())
                LmDAO::DesfazTrans();
            return false;
        }
        falhaNaComanda(e, erro + numero(e));
        return false;
    }
    if (!r.gravou()) {
        recusaComando(r);
        return false;
    }
    m_comandaVista = r.agora;
    try {
        if (mostraDinheiro)
            mostraComanda();
        else
            mostraMarcasDaComanda(*m_comandaVista);
    } catch (const std::exception &) {
        // Written: a loss met by the reads after it is told as stored.
        if (!perda.houve())
            throw;
    }
    return !perda.houve();
}

void FrmVendaTerminal::recusaComando(const Comanda::Resposta &r)
{
    m_comandoRecusado = true;
    const bool painel = pnlFechar->Visible();
    if (r.recusa.isEmpty()) {
        recusaComandaMudou(r.conferencia);
    } else {
        const QScopedValueRollback recusando(m_recusandoComanda, true);
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::MsgBox(r.recusa, forms::vbInformation);
        mostraComandaComoEsta(r.conferencia.agora);
    }
    reabrePainel(painel);
}

// A panel that was open over the order refused opens again on it as stored:
// it never keeps a figure the order does not hold.
void FrmVendaTerminal::reabrePainel(bool painel)
{
    if (painel && !pnlFechar->Visible() && m_comandaVista && !txtIdComanda->Text().trimmed().isEmpty() &&
        !m_comandaVista->fechada && !m_comandaVista->cancelada)
        CmdReceber_Click();
}

void FrmVendaTerminal::mostraValoresComoGravados()
{
    try {
        lembraComandaGravada();
    } catch (const std::exception &) {
        // Still no connection: the order as the screen last read it.
    }
    try {
        mostraValoresGravados();
    } catch (const std::exception &) {
        // The boxes keep what the last read set.
    }
}

void FrmVendaTerminal::falhaNaComanda(const std::exception &e, const QString &texto)
{
    if (gConexao.inTransaction())
        LmDAO::DesfazTrans();
    // A lost connection is told once, by the connection. It may have cut the
    // write before its commit or after it: the boxes show the order as it is
    // stored, not as typed.
    if (vb::errorNumber(e) == vb::err::ConnectionLost) {
        LmError::MostraErro(e);
        mostraValoresComoGravados();
    } else {
        forms::MsgBox(texto, forms::vbCritical);
    }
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
        mostraClienteDaComanda(rs("IdCliente").text(), rs("Cliente").text());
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
    // An order the screen knows cancelled keeps its customer and fee: the
    // boxes show them as stored again and nothing is written.
    if ((colunas & (CabCliente | CabTaxa)) && clienteGuardado()) {
        mostraPessoasGravadas();
        return false;
    }
    const QString comanda = itens::comandaNaTela(*this);
    const std::optional<TaxaRetirada> retirada = m_taxaRetirada &&
                                                         m_taxaRetirada->comanda == txtIdComanda->Text().trimmed() &&
                                                         !txtCodigo2->Text().trimmed().isEmpty()
                                                     ? m_taxaRetirada
                                                     : std::nullopt;
    // The fee a customer picked by telephone brings goes past the fee's own
    // refusals: on an order that takes no such fee the customer is written
    // alone, and the cashier told.
    QString semTaxa;
    const bool gravou = gravaNaComanda(
        [&](const DebitoPedido::Estado &e) {
            Comanda::Cabecalho c;
            if (colunas & CabVendedor)
                c.vendedor = txtCodigo1->Text();
            // Checked against the order as stored: one cancelled meanwhile
            // on a screen that read it so takes no customer either.
            if (colunas & CabCliente) {
                if (const QString motivo = Comanda::motivoCliente(e); !motivo.isEmpty())
                    throw Comanda::Recusa("A Comanda " + comanda + " " + motivo + ": o cliente não foi alterado.");
                c.cliente = txtCodigo2->Text();
            }
            if (colunas & CabBloqueada)
                c.bloqueada = chkTravada->Value() == 1;
            if (colunas & CabTaxa) {
                const dinheiro::Decimal taxa = digitado(txtTaxaEntrega->Text());
                semTaxa = Comanda::motivoTaxa(e, taxa);
                if (semTaxa.isEmpty())
                    c.taxa = taxa;
                // The fee the telephone typed over the last customer took
                // comes back when his successor's is not taken.
                else if (retirada && Comanda::motivoTaxa(e, retirada->taxa).isEmpty())
                    c.taxa = retirada->taxa;
            }
            if (colunas & CabMotoBoy)
                c.motoBoy = txtCodigo10[0]->Text();
            if (colunas & CabConsumo)
                c.consumo = txtCodigo10[1]->Text();
            if (colunas & CabComandaDia)
                c.comandaDia = txtComandaDia->Caption();
            return Comanda::sqlCabecalho(TabelaMovimento, txtIdComanda->Text(), c);
        },
        kErroAlterar, true,
        (colunas & CabCliente)    ? QStringLiteral("O cliente")
        : colunas == CabTaxa      ? QStringLiteral("A taxa de entrega")
        : colunas == CabVendedor  ? QStringLiteral("O vendedor")
        : colunas == CabBloqueada ? QStringLiteral("O bloqueio")
        : colunas == CabMotoBoy   ? QStringLiteral("O entregador")
        : colunas == CabConsumo   ? QStringLiteral("O consumo")
                                  : QStringLiteral("A alteração"));
    // Refused: the customer picked is not the order's.
    if (!gravou) {
        mostraPessoasGravadas();
        return false;
    }
    if (!semTaxa.isEmpty() && m_comandaVista) {
        const QString cliente = txtCodigo2->Text().trimmed().isEmpty() ? QStringLiteral("O cliente foi retirado")
                                                                        : QStringLiteral("O cliente foi gravado");
        forms::MsgBox(cliente + ", mas a taxa de entrega não foi alterada: a Comanda " + comanda + " " +
                          semTaxa + ". A taxa continua R$ " + dinheiro::moeda(m_comandaVista->taxaEntrega) + ".",
                      forms::vbInformation);
        txtTaxaEntrega->setText(dinheiro::moeda(m_comandaVista->taxaEntrega));
    }
    return true;
}

bool FrmVendaTerminal::EnviaComandaCaixa()
{
    if (txtIdComanda->Text().isEmpty())
        return false;
    return gravaNaComanda(
        [this](const DebitoPedido::Estado &e) {
            return Comanda::enviaCaixa(e, txtIdComanda->Text(), txtCodigo1->Text(), itens::comandaNaTela(*this));
        },
        kErroAlterar, true, QStringLiteral("O envio ao caixa"));
}

// Written when the box differs from the stored flag: leaving an order that
// another register closed meanwhile writes nothing and tells nothing.
bool FrmVendaTerminal::BloqueiaComanda()
{
    if (txtIdComanda->Text().isEmpty() || m_recusandoComanda)
        return true;
    const bool bloqueada = chkTravada->Value() == 1;
    try {
        data::Recordset rs(gConexao,
                           "Select Coalesce(Bloqueada, 'N') From Comanda Where idComanda = " + chaveComanda());
        // As stored already, or an order gone and no lock asked for: nothing to write, nothing to tell.
        if (rs.EOF_() ? !bloqueada : (rs.value(0).text().trimmed() == "S") == bloqueada)
            return true;
    } catch (const std::exception &e) {
        falhaNaComanda(e, "Erro ao gravar o Bloqueio da Comanda " + itens::comandaNaTela(*this) + ": " + numero(e));
        return false;
    }
    const bool gravou = gravaNaComanda(
        [this, bloqueada](const DebitoPedido::Estado &e) {
            // An order gone is only worth telling when the lock was asked for.
            if (e.bloqueada == bloqueada)
                return QString();
            Comanda::Cabecalho c;
            c.bloqueada = bloqueada;
            return Comanda::sqlCabecalho(TabelaMovimento, txtIdComanda->Text(), c);
        },
        "Erro ao gravar o Bloqueio da Comanda " + itens::comandaNaTela(*this) + ": ", true,
        QStringLiteral("O bloqueio"));
    if (!gravou)
        mostraPessoasGravadas();
    return gravou;
}

bool FrmVendaTerminal::RetiraComandaMesa()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return false;
    if (!gravaNaComanda(
            [this](const DebitoPedido::Estado &) { return Comanda::sqlMesa(txtIdComanda->Text(), QString()); },
            kErroAlterar, true, QStringLiteral("A retirada da mesa")))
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
    const QString mesa = QString::number(qint64(idMesa()));
    const bool gravou = gravaNaComanda(
        [this, &mesa](const DebitoPedido::Estado &) {
            // The table takes one open order, as when one is created on it.
            Comanda::confereMesaLivre(gConexao, mesa, {txtIdComanda->Text()});
            return Comanda::sqlMesa(txtIdComanda->Text(), mesa);
        },
        kErroAlterar, true, "A mudança para a Mesa " + mesa);
    if (!gravou) {
        // The table label goes back to the order's table as stored.
        if (!txtIdComanda->Text().trimmed().isEmpty()) {
            const QScopedValueRollback retirando(RetirandoMesa, true);
            setidMesa(txtMesa->Text().trimmed().isEmpty() ? 0 : txtMesa->Text().toDouble());
        }
        return false;
    }
    return true;
}

void FrmVendaTerminal::txtStatus_Change()
{
    if (Carregando || txtStatus->Text() != "N")
        return;
    forms::MsgBox(QStringLiteral("Verificar o Cadastro do Cliente com a Gerência"), forms::vbInformation);
    txtProcura7->setText(QString());
}

// The fee typed is this command's own: in its range, written after the
// comparison, then shown.
void FrmVendaTerminal::txtTaxaEntrega_LostFocus()
{
    if (m_lendoPedido || m_recusandoComanda || !taxaNaFaixa())
        return;
    const bool esvaziada = txtTaxaEntrega->Text().trimmed().isEmpty();
    m_taxaRetirada.reset();
    if (gravaValoresDaTela(ValorTaxa))
        CalculaValorTotal();
    // An emptied box is no fee: it shows the order's fee as stored, as the
    // order opened again shows it.
    if (esvaziada && m_comandaVista && !txtIdComanda->Text().trimmed().isEmpty())
        txtTaxaEntrega->setText(dinheiro::moeda(m_comandaVista->taxaEntrega));
}

bool FrmVendaTerminal::taxaNaFaixa(bool doCadastro)
{
    // Before the order exists, what its creation will take stands for what is stored.
    const dinheiro::Decimal gravada = m_comandaVista ? m_comandaVista->taxaEntrega : m_taxaDaCriacao;
    const QString texto = txtTaxaEntrega->Text();
    const Grandezas::Dominio dominio = Comanda::dominioTaxa();
    const std::optional<dinheiro::Decimal> taxa = dominio.le(texto);
    // The fee as stored is no new value, whatever it is.
    bool comoGravada = false;
    try {
        comoGravada = m_comandaVista && !texto.trimmed().isEmpty() && dinheiro::valor(texto) == gravada;
    } catch (const std::exception &) {
    }
    if (taxa || comoGravada) {
        if (taxa && !m_comandaVista)
            m_taxaDaCriacao = *taxa;
        return true;
    }
    const QString comanda = itens::comandaNaTela(*this);
    QString lida = texto.trimmed();
    try {
        lida = dinheiro::moeda(dinheiro::valor(texto));
    } catch (const std::exception &) {
    }
    if (doCadastro)
        forms::MsgBox("A taxa de entrega R$ " + lida + " do cadastro do cliente não foi tomada" +
                          (comanda.isEmpty() ? QString() : " na Comanda " + comanda) + ": " + dominio.regra() +
                          ". A taxa continua R$ " + dinheiro::moeda(gravada) + ".",
                      forms::vbInformation);
    else
        forms::MsgBox(dominio.mensagem(Comanda::naComanda(comanda)) + " A taxa continua R$ " +
                          dinheiro::moeda(gravada) + ".",
                      forms::vbInformation);
    txtTaxaEntrega->setText(dinheiro::moeda(gravada));
    return false;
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
