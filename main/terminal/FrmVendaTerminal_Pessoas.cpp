// The persons on the order: seller, customer, delivery rider, consumption and
// the delivery customer found by telephone, each through its search box,
// lookup button and code/name pair; every change of customer, rider or
// consumption is written into the order's header at once.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/vENDAS.h"
#include "main/customers/FrmCadCliente.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"

#include <QScopedValueRollback>

namespace {

const QString kMoeda = QStringLiteral("#,###,###,##0.00");
constexpr qint64 kCorBotao = 0x8000000F; // the system's button face

// Runs a catalogue lookup into the controls; one this version does not build
// yet says so.
void procura(FrmConsulta1 *consulta, const std::vector<forms::Control *> &controles, QString texto)
{
    if (!consulta) {
        forms::MsgBox(AvisoConsultaPendente(), forms::vbInformation);
        return;
    }
    consulta->Procura(controles, texto);
}

bool numerico(const QString &texto)
{
    bool ok = false;
    texto.toDouble(&ok);
    return ok;
}

// Restores the default pointer however the procedure ends.
struct Ampulheta {
    Ampulheta() { forms::Screen::setMousePointer(forms::vbHourglass); }
    ~Ampulheta() { forms::Screen::setMousePointer(forms::vbDefault); }
};

} // namespace

using itens::focaSePuder;

// ---- seller -----------------------------------------------------------------------------------------

void FrmVendaTerminal::cmdBusca1_Click()
{
    Ampulheta ampulheta;
    try {
        const QString procurado = txtProcura1->Text().trimmed();
        if (procurado.isEmpty() || procurado != txtNome1->Text().trimmed()) {
            procura(gConsVendedorLista, {txtCodigo1, txtNome1}, txtProcura1->Text());
            // On to the next box where it can take the focus: an order being
            // loaded may hold it disabled until its own state is set.
            if (Delivery21 == "S" && ModoRestaurante == "S" && cmdVendas->Visible()) {
                focaSePuder(txtProcura7);
            } else if (ReciboEntregaMercadoria != "S") {
                if (ModoRestaurante == "S" || !Carregando)
                    focaSePuder(txtProcura4);
            } else if (txtProcura4->Enabled() && !Carregando) {
                focaSePuder(txtProcura4);
            }
        } else if (!Carregando) {
            focaSePuder(txtProcura4);
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
}

void FrmVendaTerminal::txtCodigo1_Change()
{
    if (txtCodigo1->Text().isEmpty())
        txtNome1->setText(QString());
}

void FrmVendaTerminal::txtNome1_Change()
{
    if (!txtNome1->Text().isEmpty())
        txtProcura1->setText(txtNome1->Text());
}

void FrmVendaTerminal::txtProcura1_Change()
{
    if (txtNome1->Text().trimmed() != txtProcura1->Text().trimmed()) {
        txtCodigo1->setText(QString());
        txtNome1->setText(QString());
    }
}

void FrmVendaTerminal::txtProcura1_GotFocus()
{
    txtProcura1->setSelStart(0);
    txtProcura1->setSelLength(int(txtProcura1->Text().size()));
}

// ---- customer -------------------------------------------------------------------------------------

void FrmVendaTerminal::cmdBusca2_Click()
{
    try {
        // A cancelled order takes no customer: the boxes show the order's again.
        if (clienteGuardado()) {
            mostraClienteGuardado();
            return;
        }
        if (!txtMesa->Text().isEmpty() &&
            forms::MsgBox(QStringLiteral("Mudar o Mesa para Cliente ?"), forms::vbYesNo | forms::vbExclamation,
                          QStringLiteral("Mesa Cliente")) == forms::vbNo)
            return;
        Ampulheta ampulheta;
        const QString procurado = txtProcura2->Text().trimmed();
        if (procurado.isEmpty() || procurado != txtNome2->Text().trimmed()) {
            forms::Default<FrmCadCliente>().Convenio = "N";
            {
                const QScopedValueRollback escolhendo(m_escolhendoCliente, true);
                procura(gConsClienteRestricao, {txtCodigo2, txtNome2, lblRestricao}, txtProcura2->Text().toUpper());
            }
            mostraClienteEscolhido();
            if (txtProcura4->Enabled())
                txtProcura4->SetFocus();
        } else {
            forms::SendKeys(QStringLiteral("{TAB}"));
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Cliente)");
    }
}

void FrmVendaTerminal::txtCodigo2_Change()
{
    // Loading an order shows its customer; only a customer the operator
    // picks writes the header and takes the order off its table.
    // Not written (refused or failed): the customer shown is the stored one again.
    // The customer picked by telephone brings the registry's fee with it: the
    // pick writes the customer, and that fee with the total counting it.
    // Before the order exists the registry's fee waits in the box: one
    // outside its range is not taken.
    if (!m_lendoPedido && txtIdComanda->Text().trimmed().isEmpty())
        taxaNaFaixa(true);
    if (!m_lendoPedido && !AtualizaCabecalhoComanda(CabCliente | (taxaMudou() ? CabTaxa : 0)))
        return;
    // A customer so picked took his registry's fee (or was refused it) now:
    // the activation that follows the pick shows him without taking it again.
    if (!m_lendoPedido && !txtCodigo2->Text().trimmed().isEmpty()) {
        m_clienteDoPedido = true;
        m_taxaRetirada.reset();
    }
    // The total from the order as the header write left it: a delivery
    // customer's fee counts at once, on the label and in the row.
    CalculaValorTotal();
    if (!txtCodigo2->Text().isEmpty()) {
        if (!txtMesa->Text().isEmpty() && !m_lendoPedido)
            RetiraComandaMesa();
        CarregaUltimosPedidos();
    } else {
        txtNome2->setText(QString());
        cboUltimoPedido->Clear();
    }
}

void FrmVendaTerminal::txtNome2_Change()
{
    if (!txtNome2->Text().isEmpty()) {
        txtProcura2->setText(txtNome2->Text());
    } else {
        txtProcura2->setText(QString());
        if (!txtIdComanda->Text().isEmpty() && !m_lendoPedido)
            AtualizaCabecalhoComanda(CabCliente);
    }
}

void FrmVendaTerminal::txtProcura2_Change()
{
    if (clienteGuardado() && !m_lendoPedido)
        return;
    if (txtNome2->Text().trimmed() != txtProcura2->Text().trimmed()) {
        txtCodigo2->setText(QString());
        txtNome2->setText(QString());
    }
}

void FrmVendaTerminal::lbCliente_Click() { txtProcura2->setText(lbCliente->Caption()); }

// ---- rider and consumption ------------------------------------------------------------------------

void FrmVendaTerminal::cmdBusca10_Click(int Index)
{
    Ampulheta ampulheta;
    try {
        if (Index == 1)
            procura(gConsConsumo, {txtCodigo10[1], txtNome10[1], lblValorConsumo}, txtProcura10[1]->Text());
        else
            procura(gConsMotoBoy, {txtCodigo10[0], txtNome10[0]}, txtProcura10[0]->Text());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando)");
    }
}

void FrmVendaTerminal::txtCodigo10_Change(int Index)
{
    // The rider or the consumption picked: that column alone (the copy, index 2, is none).
    if (!m_lendoPedido)
        AtualizaCabecalhoComanda(Index == 0 ? CabMotoBoy : Index == 1 ? CabConsumo : 0);
    if (Index != 1)
        return;
    if (txtCodigo10[1]->Text().trimmed().isEmpty()) {
        txtCodigo10[1]->setText(txtCodigo10[2]->Text());
        return;
    }
    txtCodigo10[2]->setText(txtCodigo10[1]->Text());
    data::Recordset rs(gConexao, "Select ConsumoValor From Consumo Where idconsumo = " +
                                     LmFMT::ConverteSQL(txtCodigo10[1]->Text(), "FL"));
    if (!rs.EOF_())
        lblValorConsumo->setCaption(vb::Format(rs("ConsumoValor"), kMoeda));
}

void FrmVendaTerminal::txtNome10_Change(int Index)
{
    if (!txtNome10[Index]->Text().isEmpty())
        txtProcura10[Index]->setText(txtNome10[Index]->Text());
    else
        txtProcura10[Index]->setText(QString());
}

void FrmVendaTerminal::txtProcura10_Change(int Index)
{
    if (txtNome10[Index]->Text().trimmed() != txtProcura10[Index]->Text().trimmed()) {
        txtCodigo10[Index]->setText(QString());
        txtNome10[Index]->setText(QString());
        lblValorConsumo->setCaption(QString());
    }
}

// ---- delivery customer by telephone --------------------------------------------------------------

void FrmVendaTerminal::cmdBusca7_Click()
{
    Ampulheta ampulheta;
    try {
        // A cancelled order takes no customer: the boxes show the order's again.
        if (clienteGuardado()) {
            mostraClienteGuardado();
            return;
        }
        auto &cadastro = forms::Default<FrmCadCliente>();
        QString procurado = txtProcura7->Text().trimmed();
        QString tipoAchado = QStringLiteral("N");
        if (!procurado.isEmpty() && numerico(procurado)) {
            // The number is compared as text, like the mobile: a stored phone
            // that is no number must not break the search.
            data::Recordset fone(gConexao, "Select Fone From Cliente  where Fone = CAST(? AS VARCHAR(60))",
                                 {procurado});
            bool achou = !fone.EOF_();
            if (!achou) {
                data::Recordset celular(gConexao,
                                        "Select Celular From Cliente where Celular = CAST(? AS VARCHAR(60))",
                                        {procurado});
                achou = !celular.EOF_();
                tipoAchado = achou ? QStringLiteral("S") : QStringLiteral("N");
            }
            if (!achou) {
                if (forms::MsgBox(QStringLiteral("Cliente não cadastrado Cadastrar agora ?"),
                                  forms::vbYesNo | forms::vbQuestion, QStringLiteral("Pesq.Cliente")) == forms::vbNo) {
                    cmdVendas_Click();
                    return;
                }
                // The new customer comes back to this order.
                cadastro.Origem = QStringLiteral("FrmVendaTerminal");
                cadastro.Fone = txtProcura7->Text();
                cadastro.Convenio = "N";
                cadastro.setTipo(QStringLiteral("N"));
                cadastro.Show();
                // A profile denied the customers' registry was told so.
                if (!cadastro.Visible())
                    return;
                ClienteCarregado = true;
                m_clienteDoPedido = false;
                return;
            }
        }
        if (procurado != txtCodigo7->Text().trimmed()) {
            if (procurado == "?" || procurado == "*")
                procurado.clear();
            cadastro.Origem = QStringLiteral("FrmVendaTerminal");
            ClienteCarregado = true;
            m_clienteDoPedido = false;
            const std::vector<forms::Control *> controles{txtCodigo7,     lblCliente,    lblEndereco, lblBairro,
                                                          lblCidade,      lblReferencia, txtTaxaEntrega,
                                                          txtChaveCliente, lblRestricao, txtStatus};
            {
                const QScopedValueRollback escolhendo(m_escolhendoCliente, true);
                if (tipoAchado == "S") {
                    cadastro.Celular = procurado;
                    cadastro.Convenio = "N";
                    procura(gConsClienteCelular, controles, procurado);
                } else {
                    cadastro.Fone = procurado;
                    cadastro.Convenio = "N";
                    procura(gConsClienteTelefone, controles, procurado);
                }
            }
            mostraClienteEscolhido();
            // The registry's status served the check of this pick (an
            // inactive customer is refused as it is read).
            txtStatus->setText(QString());
        } else {
            if (txtChaveCliente->Text().trimmed().isEmpty()) {
                cadastro.Convenio = "N";
                cadastro.setTipo(QStringLiteral("N"));
            } else {
                cadastro.setTipo(QStringLiteral("E"));
                cadastro.setKeys(0);
                cadastro.setKey(0, txtChaveCliente->Text());
            }
            cadastro.Show();
            if (!cadastro.Visible())
                return;
            ClienteCarregado = true;
            m_clienteDoPedido = false;
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Fornecedor)");
        // A search a lost connection cut picked nothing: the telephone and
        // the customer's boxes show the order's as stored, as the order
        // opened on a screen just opened shows them.
        if (vb::errorNumber(e) == vb::err::ConnectionLost && !txtIdComanda->Text().trimmed().isEmpty()) {
            try {
                mostraClienteGuardado();
            } catch (const std::exception &) {
                // Still no connection: what the search left stays, the loss told.
            }
        }
    }
}

// The pick ended: the customer the order holds now (picked, or the stored
// one again after a refusal), as a screen just opened on it shows it.
void FrmVendaTerminal::mostraClienteEscolhido()
{
    if (txtIdComanda->Text().trimmed().isEmpty() || !m_comandaVista)
        return;
    mostraClienteDaComanda(m_comandaVista->cliente);
    // Nothing picked (the search cut by a lost connection, or its list
    // left): the boxes the search emptied show the order's as stored.
    const QScopedValueRollback lendo(m_lendoPedido, true);
    if (txtCodigo7->Text().trimmed().isEmpty())
        txtProcura7->setText(QString());
    if (txtTaxaEntrega->Text().trimmed().isEmpty())
        txtTaxaEntrega->setText(dinheiro::moeda(m_comandaVista->taxaEntrega));
}

void FrmVendaTerminal::txtCodigo7_Change()
{
    if (!txtCodigo7->Text().isEmpty()) {
        txtProcura7->setText(txtCodigo7->Text());
        if (!PrimeiraTrocaCliente && !txtMesa->Text().trimmed().isEmpty() && !m_lendoPedido)
            RetiraComandaMesa();
        PrimeiraTrocaCliente = false;
        if (IrClienteVenda == "S")
            cmdVendas_Click();
        return;
    }
    lblRestricao->setCaption(QString());
    lblRestricao->setBackColor(kCorBotao);
    for (forms::Label *l : {lblCliente.get(), lblEndereco.get(), lblBairro.get(), lblCidade.get(), lblReferencia.get()})
        l->setCaption(QString());
    // The screen set to the stored order (a load) or the panel opening on an
    // order without a customer (taken off by a table move) shows the fee as
    // stored and writes nothing: only the cashier's own clearing of the
    // customer takes the fee with it, written with the customer. A fee the
    // order cannot lose stays, and the cashier is told, the focus still in
    // the box he is typing in.
    const bool doCaixa = !m_lendoPedido && !m_abrindoPainel;
    const bool taxaTirada = doCaixa && LmMisc::RetornaValor(txtTaxaEntrega->Text()) > 0;
    const std::optional<TaxaRetirada> antes =
        taxaTirada && m_comandaVista
            ? std::optional(TaxaRetirada{txtIdComanda->Text().trimmed(), m_comandaVista->taxaEntrega})
            : std::nullopt;
    if (taxaTirada)
        txtTaxaEntrega->setText(QStringLiteral("0"));
    txtChaveCliente->setText(QString());
    if (doCaixa && txtTaxaEntrega->Text().isEmpty())
        txtTaxaEntrega->setText(QStringLiteral("0"));
    // No customer was written (there was none): the fee alone.
    if (taxaTirada && taxaMudou() && gravaValoresDaTela(ValorTaxa))
        CalculaValorTotal();
    // Taken with the customer: the next pick may have to give it back.
    if (antes && antes->taxa > platform::vb::Decimal() && m_comandaVista &&
        m_comandaVista->taxaEntrega == platform::vb::Decimal())
        m_taxaRetirada = antes;
    if (ModoRestaurante == "S")
        idCliente.clear();
    txtStatus->setText(QString());
}

bool FrmVendaTerminal::clienteGuardado() const
{
    return !txtIdComanda->Text().trimmed().isEmpty() &&
           (txtCancelado->Text().trimmed() == "S" || (m_comandaVista && m_comandaVista->cancelada));
}

// The customer as stored in every box, the search boxes included.
void FrmVendaTerminal::mostraClienteGuardado()
{
    mostraPessoasGravadas();
    const QScopedValueRollback lendo(m_lendoPedido, true);
    txtProcura7->setText(txtCodigo7->Text());
    txtProcura2->setText(txtNome2->Text());
}

void FrmVendaTerminal::txtProcura7_Change()
{
    // Typed on an order that keeps its customer: a search, not a clearing.
    if (clienteGuardado() && !m_lendoPedido)
        return;
    if (txtProcura7->Text().trimmed() != txtCodigo7->Text().trimmed()) {
        txtCodigo7->setText(QString());
    } else if (txtCodigo7->Text().trimmed().isEmpty()) {
        txtChaveCliente->setText(QString());
        idCliente.clear();
    }
}

void FrmVendaTerminal::txtChaveCliente_Change() { txtCodigo2->setText(txtChaveCliente->Text()); }

void FrmVendaTerminal::lblCliente_Change() { txtNome2->setText(lblCliente->Caption()); }

// ---- last items and customer by name -------------------------------------------------------------

void FrmVendaTerminal::CarregaUltimosPedidos()
{
    // A read a lost connection cut is made again once it is back; a loss
    // that stays goes on to whoever tells it (no box of the list's own).
    try {
        LmError::LeDeNovoSeCaiu([this] { leUltimosPedidos(); });
    } catch (const std::exception &e) {
        if (vb::errorNumber(e) == vb::err::ConnectionLost)
            throw;
        forms::MsgBox("Erro ao Pesquisar o Ultimo Pedido" + QString::number(vb::errorNumber(e)));
    }
}

void FrmVendaTerminal::leUltimosPedidos()
{
    // The list is read whole each time: read again for the same customer
    // (after a command on his order) it lists each item once.
    cboUltimoPedido->Clear();
    const QString primeiros =
        gTipoBanco == "FIRE" ? QStringLiteral("       Select First 5 ") : QStringLiteral("       Select  top 5  ");
    for (const QString &tabela : {QStringLiteral("ComandaMovimento"), QStringLiteral("ComandaMovimentoDia")}) {
        data::Recordset rs(gConexao,
                           primeiros +
                               " A.idItemComanda, A.idItemProduto, A.Meia, C.Descricao, M.DataInicio, "
                               "M.idComanda   From Comanda M, " +
                               tabela +
                               " A, ProdutoEstoque B, Cliente T, Produto C  Where M.idComanda = A.idComanda"
                               "    And A.idItemProduto = B.idItemProduto    And B.idProduto = C.idProduto"
                               "    And M.idCliente = T.idCliente    And M.idCliente = " +
                               LmFMT::ConverteSQL(txtCodigo2->Text(), "FL") +
                               "    And A.Normal = 'N'  Group by A.idItemComanda, A.idItemProduto, A.Meia, "
                               "C.Descricao, M.DataInicio, M.idComanda  Order by M.DataInicio desc, M.idComanda");
        for (; !rs.EOF_(); rs.MoveNext()) {
            QString texto;
            if (rs("Meia").text() == "S") {
                data::Recordset meias(gConexao, "Select C.Descricao From " + tabela +
                                                    " A, ProdutoEstoque B, Produto C  Where A.idItemProduto = "
                                                    "B.idItemProduto And B.idProduto = C.idProduto"
                                                    "   And A.Normal = 'M' And A.idLink = " +
                                                    LmFMT::ConverteSQL(rs("idItemComanda"), "FL") +
                                                    " Order by A.idItemComanda");
                QStringList partes;
                for (; !meias.EOF_(); meias.MoveNext())
                    partes << meias("Descricao").text();
                texto = "Meia: " + partes.join(" e ");
            } else {
                texto = rs("Descricao").text();
            }
            cboUltimoPedido->AddItem(vb::Format(rs("DataInicio"), vb::Regional::shortDateFormat()) + " - " + texto);
        }
    }
    if (cboUltimoPedido->ListCount() > 0)
        cboUltimoPedido->setListIndex(0);
}

void FrmVendaTerminal::BuscaClienteNome(const QString &nome)
{
    // The name travels bound: an apostrophe in it cannot break the statement.
    const QString busca = "Select IDCLIENTE From  CLIENTE Where CLIENTE = CAST(? AS VARCHAR(200))";
    {
        data::Recordset rs(gConexao, busca, {nome});
        if (!rs.EOF_()) {
            txtNome2->setText(nome);
            txtCodigo2->setText(rs("IDCLIENTE").text());
            return;
        }
    }
    gConexao.Execute(" Insert Into CLIENTE (idCliente, CLIENTE) Values ( " +
                         QString::number(vENDAS::BuscaProximoCodigo("idCliente", "Cliente")) + ", ?)",
                     {nome});
    data::Recordset rs(gConexao, busca, {nome});
    if (!rs.EOF_()) {
        txtNome2->setText(nome);
        txtCodigo2->setText(rs("IDCLIENTE").text());
    }
}
