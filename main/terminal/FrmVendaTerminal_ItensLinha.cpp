// Item entry of the sales screen: confirming a line, writing it, the card
// limit and the stock move.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Contado.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "main/terminal/GravacaoLinha.h"
#include "main/terminal/MovimentoEstoque.h"
#include "main/terminal/RegrasItem.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <cmath>
#include <utility>

using namespace itens;

namespace {

const QString kQuantidadeAlta = QStringLiteral("Quantidade %1 é maior que %2, Confirma a Quantidade?");
// Outside its range a quantity is refused (Comanda::dominioQuantidade);
// above the shop's bound (QuantidadeConfirma) it is asked again.
const QString kComandaNaoRecebe =
    QStringLiteral("O item não foi gravado: a Comanda %1 está %2 e não recebe novos itens.");
const QString kAlteradaComItem =
    QStringLiteral(" foi alterada em outro terminal: o item foi gravado e a tela mostra a Comanda como está gravada.");
const QString kProdutoJaExtornado = QStringLiteral("Produto já extornado");
const QString kLinhaDeComandaPaga =
    QStringLiteral("O item não foi alterado: a Comanda %1 já tem pagamentos. Para tirar um produto dela use "
                   "Extornar (F7).");
const QString kLinhaDeComandaFechada =
    QStringLiteral("O item não foi alterado: a Comanda %1 está %2. Para tirar um produto dela use Extornar (F7).");
const QString kLinhaParaNovaComanda =
    QStringLiteral(" O item continua na tela para uma nova Comanda: confirme-o (Enter) ou limpe-o (Alt+O).");

// The order changed on another register under a line that rests on it.
class ComandaMudou : public vb::Error {
public:
    ComandaMudou() : vb::Error(0, QStringLiteral("Comanda alterada em outro terminal")) {}
};

} // namespace

// ---- confirming a line ----------------------------------------------------------------------

void FrmVendaTerminal::lblValorVenda_LostFocus()
{
    // A line kept for a new order waits for the cashier's Enter: Tab, a click
    // or a command leaves it in the fields, unwritten.
    if (linhaMantidaSemEnter())
        return;
    // F9 confirmed the line before opening the panel: the focus going into
    // the panel confirms nothing again.
    if (m_abrindoPainel)
        return;
    // A line read back by a load is shown, not typed: the focus the load
    // moves (a product in sizes puts it in the search box) confirms nothing.
    if (m_lendoPedido)
        return;
    // The confirmation moves the focus (a half-and-half line disables the
    // quantity box to open its frame): the focus leaving a box meanwhile
    // does not confirm the same line a second time.
    if (m_confirmandoLinha)
        return;
    m_confirmandoLinha = true;
    struct Fim {
        bool &flag;
        ~Fim() { flag = false; }
    } fim{m_confirmandoLinha};
    if (IgnoraSaidaValor == "S") {
        IgnoraSaidaValor = "N";
        return;
    }
    if (txtQuantidade->Text().trimmed().isEmpty() || InformaProdutoAberto) {
        InformaProdutoAberto = false;
        return;
    }
    try {
        const auto voltaAQuantidade = [this] {
            try {
                txtQuantidade->SetFocus();
            } catch (const std::exception &) {
                // A disabled quantity box: the message alone tells.
            }
        };
        // The quantity's range: the line keeps three decimals, and a quantity
        // that rounds to 0 there is no quantity, as 0 and below are not.
        if (!Comanda::dominioQuantidade().le(txtQuantidade->Text())) {
            forms::MsgBox(Comanda::dominioQuantidade().mensagem(Comanda::naComanda(comandaNaTela(*this))),
                          forms::vbInformation);
            voltaAQuantidade();
            return;
        }
        // The price's range, whatever put it in the box (typed, the registry,
        // a scale label): one that is no number or falls outside is refused,
        // and the box shows again what it held before it was typed over.
        const std::optional<vb::Decimal> preco = Comanda::dominioPreco().le(lblValorVenda->Text());
        if (!preco) {
            forms::MsgBox(Comanda::dominioPreco().mensagem(Comanda::naComanda(comandaNaTela(*this))),
                          forms::vbInformation);
            voltaAoPreco();
            return;
        }
        // Typed past the cent, the box shows the price the line keeps.
        if (dinheiro::valor(lblValorVenda->Text()) != *preco)
            lblValorVenda->setText(dinheiro::moeda(*preco));
        const double quantidade = LmMisc::RetornaValor(txtQuantidade->Text());
        // An order loaded closed takes no more lines: the line is kept for a new sale.
        const auto confirmaPeloFoco = [] {
            const forms::Control *c = forms::Screen::ActiveControl();
            return !c || (c->Name() != "cmdExcluiReg" && c->Name() != "GridVenda");
        };
        if ((ComandaPaga == "S" || txtCancelado->Text() == "S") && EstadoItem == "N" &&
            !txtIdComanda->Text().trimmed().isEmpty() && !txtCodigo4->Text().trimmed().isEmpty() &&
            txtidItemComanda->Text().trimmed().isEmpty() && !Carregando && !m_lendoPedido && confirmaPeloFoco()) {
            mostraFalha(kComandaNaoRecebe.arg(comandaNaTela(*this),
                                              ComandaPaga == "S" ? QStringLiteral("fechada") : QStringLiteral("cancelada")) +
                        kLinhaParaNovaComanda);
            novaVendaComALinha();
            return;
        }
        // A line picked to change that is reversed, or whose order is closed
        // or cancelled, is not changed: the cashier is told why and the
        // fields let go of the line, as after any line.
        if (EstadoItem == "A" && !Carregando && !m_lendoPedido && confirmaPeloFoco()) {
            QString recusa;
            if (txtExtornada->Text().trimmed() == "S")
                recusa = kProdutoJaExtornado;
            else if (ComandaPaga == "S" || txtCancelado->Text() == "S")
                recusa = kLinhaDeComandaFechada.arg(
                    comandaNaTela(*this), ComandaPaga == "S" ? QStringLiteral("fechada") : QStringLiteral("cancelada"));
            if (!recusa.isEmpty()) {
                forms::MsgBox(recusa, forms::vbInformation);
                largaLinha();
                return;
            }
        }
        if (ComandaPaga == "S")
            return;
        if (quantidade > QuantidadeConfirma &&
            forms::MsgBox(
                kQuantidadeAlta.arg(
                    txtQuantidade->Text().trimmed(),
                    vb::formatNumber(QuantidadeConfirma,
                                     QuantidadeConfirma == std::floor(QuantidadeConfirma) ? "#,##0" : "#,##0.000")),
                forms::vbQuestion + forms::vbYesNo) != forms::vbYes) {
            voltaAQuantidade();
            return;
        }
        if (txtCancelado->Text() == "S")
            EstadoItem = "E";
        const forms::Control *foco = forms::Screen::ActiveControl();
        const QString nomeFoco = foco ? foco->Name() : QString();
        if (nomeFoco == "cmdExcluiReg")
            return;
        // Clicking the grid confirms no ordinary line; a line measured by area is confirmed even then.
        if (nomeFoco == "GridVenda" && lblMetragem->Caption() != "S")
            return;
        // A line picked to change asks it with the change, whose tell holds
        // a lost connection met there.
        if (EstadoItem != "A" && vendaRetroativa()) {
            forms::MsgBox(kVendaRetroativa, forms::vbInformation);
            return;
        }
        if (chkTravada->Value() == 1) {
            forms::MsgBox(QStringLiteral("Comanda está Bloqueada para Venda!"), forms::vbInformation);
            return;
        }
        lblValorVenda1->setCaption(QStringLiteral("Valor Unitário"));
        lblValorVenda->setBackColor(kCorJanela);
        aplicaVinculoQuantidade();
        txtQuantidade->setText(LmFMT::RetornaTextoFormatado(txtQuantidade.get()));
        // The line keeps three decimals: the line and the stock move take the same quantity.
        const vb::Decimal exata = vb::CDec(vb::Variant(txtQuantidade->Text()));
        if (exata.rounded(3) != exata)
            txtQuantidade->setText(vb::formatNumber(exata.rounded(3), "#,##0.000"));
        // Nor one that the unit's two decimals make 0.
        if (exata.rounded(3) <= vb::Decimal())
            return;
        if (!txtProcura4->Text().trimmed().isEmpty() && !txtCodigo1->Text().trimmed().isEmpty() &&
            !txtQuantidade->Text().trimmed().isEmpty())
            lblSubTotal->setCaption(dinheiro::moeda(GravacaoLinha::SubTotal(*preco, exata.rounded(3))));

        if (EstadoItem == "N") {
            if (!txtCodigo4->Text().trimmed().isEmpty()) {
                if (ControleValorVendaComanda == "S" && VerificaLimiteComanda()) {
                    LimpaCamposItem();
                    txtProcura4->setControlEnabled(true);
                    txtProcura4->SetFocus();
                    return;
                }
                // A half-and-half pizza's line is written with its first flavour.
                if (pizzaPorGravar()) {
                    abreSabores();
                    return;
                }
                // Shown only once stored: a failed write keeps the line in the fields,
                // and the grid keeps what is stored. The write itself stored the
                // order's totals and set the total label.
                const QString produto = "O item " + lblProduto4->Caption().trimmed();
                if (GravaItem("H")) {
                    // The line is stored: a loss met while it is shown is told so.
                    LmError::PerdaDeConexao perda;
                    const auto mostrada = qScopeGuard([&] {
                        if (perda.houve())
                            contaLinha(perda, Comanda::Recibo::Gravado::Sim, txtIdComanda->Text().trimmed(),
                                       comandaNaTela(*this), produto);
                    });
                    MostraLinhaGrid("N");
                    if (txtProdutoMeioMeio->Text().trimmed() == "S" && PermiteMeioMeio == "S") {
                        // Not shown now: a later showing reads the stock again.
                        if (m_comandaVista)
                            m_comandaVista->estoqueLido = false;
                        abreDetalheDaLinha();
                        return;
                    }
                    // Another register changed the order meanwhile: its lines as stored.
                    if (std::exchange(m_mostraComandaGravada, false))
                        mostraComandaGravada(QString(), QString());
                    else
                        mostraComanda();
                    LimpaCamposItem();
                    txtProcura4->setControlEnabled(true);
                    if (PedidoAutoManu != "M") {
                        txtProcura4->SetFocus();
                    } else if (txtComandaFicha->Caption().trimmed().isEmpty()) {
                        LimpaGrid();
                        PedeNumeroComanda();
                    } else if (AberturaHomemMulher.isEmpty()) {
                        txtProcura4->SetFocus();
                    }
                } else if (std::exchange(m_linhaParaNovaComanda, false)) {
                    novaVendaComALinha();
                    return;
                }
            }
        } else if (EstadoItem == "A") {
            AlteraItem("H");
        }
        txtProcura1->setControlEnabled(false);
    } catch (const std::exception &e) {
        mostraFalha(GravacaoLinha::MensagemFalha(e, comandaNaTela(*this)));
    }
}

// The order on the screen was closed or cancelled on another register: a new
// sale starts and the typed item is entered again in it, with the quantity and
// the price as typed, for the cashier to confirm it into a new order.
void FrmVendaTerminal::novaVendaComALinha()
{
    const QString procura = txtProcura4->Text();
    const QString item = txtCodigo4->Text();
    const QString quantidade = txtQuantidade->Text();
    const QString preco = lblValorVenda->Text();
    cmdNovo_Click();
    if (!isLoaded())
        return;
    txtProcura4->setText(procura);
    // Without a seller (chosen at each sale) the search waits for one.
    if (txtCodigo1->Text().trimmed().isEmpty())
        return;
    cmdBusca4_Click();
    if (txtCodigo4->Text() != item)
        return;
    txtQuantidade->setText(quantidade);
    // With four prices the size just chosen gives the price.
    if (Produto4Preco != "S")
        lblValorVenda->setText(preco);
    lblSubTotal->setCaption(
        emReais(LmMisc::RetornaValor(lblValorVenda->Text()) * LmMisc::RetornaValor(txtQuantidade->Text())));
    txtQuantidade->setControlEnabled(true);
    m_linhaMantida = true;
    try {
        txtQuantidade->SetFocus();
    } catch (const std::exception &) {
        // The screen not shown: the fields hold the item all the same.
    }
}

void FrmVendaTerminal::abreDetalheDaLinha()
{
    txtQuantidade->setControlEnabled(false);
    txtProcura4->setControlEnabled(false);
    cmdGosto->setCaption(CaptionFechar);
    cmdGosto->setBackColor(kCorVermelha);
    fraDetalhe->setControlVisible(true);
    CarregaTiposPreparo();
    CarregaSabores();
    txtProcura8->setControlEnabled(true);
    cmdBusca8->setControlEnabled(true);
    if (ModoAtendimento == "S") {
        cboPreparo->setControlVisible(false);
        lblPreparo->setControlVisible(false);
        fraDetalhe->setCaption(QStringLiteral("Detalhe Serviço"));
    }
    txtProcura8->SetFocus();
}

void FrmVendaTerminal::lblValorVenda_Change()
{
    if (lblValorVendaAnterior->Text().trimmed().isEmpty())
        lblValorVendaAnterior->setText(lblValorVenda->Text());
}

void FrmVendaTerminal::lblValorVenda_GotFocus()
{
    if (m_precoAoEntrar.isNull())
        m_precoAoEntrar = lblValorVenda->Text();
    lblValorVenda->setSelStart(0);
    lblValorVenda->setSelLength(lblValorVenda->Text().size());
}

// ---- the card limit -------------------------------------------------------------------------

bool FrmVendaTerminal::VerificaLimiteComanda()
{
    if (lblValorLiberarAte->Caption().isEmpty())
        lblValorLiberarAte->setCaption(QStringLiteral("0"));
    switch (RegrasItem::VerificaLimite(LmMisc::RetornaValor(lblTotal->Caption()),
                                       LmMisc::RetornaValor(lblSubTotal->Caption()), ValorLiberarAte,
                                       LmMisc::RetornaValor(lblValorLiberarAte->Caption()))) {
    case RegrasItem::Limite::Recusa:
        forms::MsgBox(QStringLiteral(" Limite da comanda excedito para este valor"), forms::vbInformation);
        return true;
    case RegrasItem::Limite::Bloqueia:
        chkTravada->setValue(1);
        return false;
    case RegrasItem::Limite::Aceita:
        break;
    }
    return false;
}

// ---- writing lines --------------------------------------------------------------------------

qint64 FrmVendaTerminal::ProximaSequencia()
{
    try {
        data::Recordset rs(gConexao, "       Select max(idSequencia) as idSequencia1 from " + TabelaMovimento +
                                         " Where IdComanda  = " + LmFMT::ConverteSQL(txtIdComanda->Text(), "FL"));
        return rs.EOF_() || rs("idSequencia1").isNull() ? 1 : rs("idSequencia1").toLong() + 1;
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("erro ao Atualizar a Nova Sequencia"), forms::vbInformation);
        return 1;
    }
}

// A new line goes where the order's lines are now: the closing of a
// register may have moved them to the history since the screen read them.
// An order kept open through that closing takes it there; one of a closed
// period that was settled or cancelled takes none (true: refuse the line).
bool FrmVendaTerminal::vendaRetroativa()
{
    if (!txtIdComanda->Text().trimmed().isEmpty())
        EscolheTabelaMovimento();
    return TabelaMovimento == "ComandaMovimento" && !abertaNoHistorico();
}

// The order on the screen, its lines in the history, is open: not paid and
// closed, nor cancelled.
bool FrmVendaTerminal::abertaNoHistorico()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return false;
    const DebitoPedido::Estado e = DebitoPedido::LeEstado(gConexao, TabelaMovimento, txtIdComanda->Text());
    return e.existe && !e.fechada && !e.cancelada;
}

bool FrmVendaTerminal::GravaItem(const QString &tipo)
{
    if (m_recusandoComanda)
        return false;
    GravacaoLinha::Linha l;
    // The order as the write found it held, and as it left it.
    bool mudou = false;
    DebitoPedido::Conferencia agora;
    std::optional<DebitoPedido::Estado> vista;
    // A lost connection is told once, naming the order: whether the line is
    // stored is its row found by its key (an order created with it comes
    // with it, or not at all). A line stored is shown as written.
    LmError::PerdaDeConexao perda;
    Comanda::Recibo recibo(gConexao);
    const auto naoGravado = [&](const QString &idComanda, const QString &comanda, const QString &oQue) {
        if (idComanda.trimmed().isEmpty())
            perda.conta(perda.conexao() + " " + oQue + QStringLiteral(" não foi gravado e a Comanda não foi aberta."));
        else
            contaLinha(perda, recibo.gravado(), idComanda.trimmed(), comanda, oQue);
    };
    try {
        if (txtIdComanda->Text().trimmed().isEmpty()) {
            // The order is created in the line's own write: both are stored or neither.
            if (PedidoAutoManu == "M" && txtComandaFicha->Caption().trimmed().isEmpty()) {
                forms::MsgBox(QStringLiteral("Digitação da comanda obrigatória Para mudar entrar em Administração: "
                                             "Configuração por Cliente"),
                              forms::vbOKOnly);
                PedeNumeroComanda();
                return false;
            }
            l.criacao = criacaoDaTela();
            l.aposCriarPedido = [this](const Comanda::Criada &criada) { mostraCriada(criada); };
        }
        // A closing may have moved the order's lines since it was loaded:
        // the line goes where they are now.
        if (!txtIdComanda->Text().trimmed().isEmpty())
            EscolheTabelaMovimento();
        l.idComanda = txtIdComanda->Text();
        l.comanda = comandaNaTela(*this);
        l.produto = tipo == "H" ? lblProduto4->Caption() : lblProduto8->Caption();
        l.tabelaMovimento = TabelaMovimento;
        l.tabelaServico = TabelaServico;
        const bool principal = tipo == "H";
        const QString numero = comandaNaTela(*this);
        // The quantity as the line keeps it (its range is the write's check).
        const auto quantidadeDigitada = [this] {
            return Comanda::dominioQuantidade().le(txtQuantidade->Text()).value_or(vb::Decimal());
        };
        vb::Decimal quantidade;
        if (principal) {
            l.idItemProduto = QString::number(qint64(LmMisc::RetornaValor(txtCodigo4->Text())));
            quantidade = quantidadeDigitada();
            l.valorUnitario =
                Comanda::dominioPreco().valor(lblValorVenda->Text(), Comanda::naComanda(numero)).decimal();
            l.normal = "N";
            if (AlteraPrecoVenda == "S")
                l.precoDoProduto = AlteraValorProduto();
        } else {
            l.detalhe = true;
            const int preparo = int(vb::Val(txtCodigo9->Text()));
            l.normal = preparo == 1 ? "M" : preparo == 4 ? "T" : "I";
            l.idItemProduto = QString::number(qint64(LmMisc::RetornaValor(txtCodigo8Prod->Text())));
            const QString kind = txtCodigo9->Text().trimmed();
            if ((kind == "2" && CobraCom == "N") || (kind == "3" && CobraSem == "N")) {
                txtValor8->setText(QStringLiteral("0"));
                lblTotalG->setCaption(QStringLiteral("0"));
            } else {
                quantidade = quantidadeDigitada();
                l.valorUnitario =
                    Comanda::dominioPrecoDetalhe().valor(txtValor8->Text(), Comanda::naComanda(numero)).decimal();
                // Its subtotal: its price times the pizza's quantity.
                l.quantidadeDoPrincipal = quantidade;
            }
            l.idLink = txtidItemComanda->Text();
            l.idTipo = txtCodigo9->Text();
            l.idSequencia = txtSequencia->Text();
        }
        if (l.normal == "M") {
            int partes = 1;
            for (int linha = 1; linha <= GridGosto->MaxRows(); ++linha) {
                GridGosto->setRow(linha);
                GridGosto->setCol(1);
                if (GridGosto->Text().isEmpty())
                    break;
                ++partes;
            }
            quantidade = quantidade.divided(vb::Decimal(partes), 3);
        }
        l.quantidade = quantidade;
        if (txtCustoBruto3Produto->Text().isEmpty())
            txtCustoBruto3Produto->setText(QStringLiteral("0"));
        if (lbl3Custo->Caption().isEmpty())
            lbl3Custo->setCaption(QStringLiteral("0"));
        // A detail line costs what its own item (the flavour, the ingredient)
        // costs, as the flavour lookup gave it.
        const QString custo = !principal             ? txtCustoBrutoMeio->Text()
                              : Produto4Preco == "S" ? txtCustoBruto3Produto->Text()
                                                     : lbl3Custo->Caption();
        l.custoBruto = vb::Decimal::fromDouble(moeda(custo));
        l.metrLargura = vb::Decimal::fromDouble(MetrLargura);
        l.metrAltura = vb::Decimal::fromDouble(MetrAltura);
        l.tamanho = m_tamanhoProduto;

        // The main line's new price for a priced "with" or "without".
        const QString kind = txtCodigo9->Text().trimmed();
        if (!principal && l.normal == "I" && ((CobraCom == "S" && kind == "2") || (CobraSem == "S" && kind == "3"))) {
            l.ajuste = kind == "2" ? GravacaoLinha::AjustePai::Com : GravacaoLinha::AjustePai::Sem;
            if (lblValorVenda->Text().isEmpty())
                lblValorVenda->setText(QStringLiteral("0"));
            const vb::Decimal preco = dinheiro::mostrado(dinheiro::valor(lblValorVenda->Text()));
            l.valorUnitarioPai = preco + (kind == "2" ? l.valorUnitario : -l.valorUnitario);
            l.quantidadeDoPrincipal = quantidadeDigitada();
        } else if (l.normal == "M") {
            l.ajuste = GravacaoLinha::AjustePai::Meia;
            l.quantidadeMeia = quantidade.rounded(2);
        }
        if (ModoAtendimento == "S" && txtIdServico->Text().isEmpty() && txtProdutoMeioMeio->Text() == "S") {
            // The diagnosis typed before the line is written is checked as
            // its box's leave checks it: refused in words naming the box,
            // nothing written, the line left in the fields.
            if (LmDAO::RecusaCampo(txtDiagnostico, TabelaServico, QStringLiteral("Diagnostico")))
                return false;
            l.servico.cria = true;
            l.servico.diagnostico = txtDiagnostico->Text().trimmed();
            const auto data = [](const QString &texto) {
                return texto.trimmed().isEmpty() ? QString() : vb::Format(vb::CDate(texto), gFormatoData);
            };
            l.servico.dataEntregaCli = data(txtDataEntregaCli->Text());
            l.servico.dataLigCli = data(txtDataLigCli->Text());
            l.servico.garantiaAte = data(txtgarantiaAte->Text());
            l.servico.entregouCli = chkEntregouCli->Value() == 1;
            l.servico.pes = chkPes->Value() == 1;
            l.servico.feitoTecnico = chkFeitoTecnico->Value() == 1;
        }
        l.moveEstoque = NaoAtualizaEstoque != "S";
        // A new main line has no parts yet; a detail line moves the parts of
        // its main line (GravacaoLinha), not the entry fields' item.
        l.estoque = movimentoEstoque(tipo, txtCodigo4->Text(), txtQuantidade->Text());
        l.estoque.idItemComanda.clear();
        // The order's totals row is written by the line's own write, from the lines
        // as they stand inside it; an order the write creates takes the fee typed with them.
        // A detail line's half mark and price rule go in the same write.
        const int preparo = int(vb::Val(txtCodigo9->Text()));
        const bool primeiroDetalhe = !principal && [this] {
            GridGosto->setRow(1);
            GridGosto->setCol(1);
            return GridGosto->Text().trimmed().isEmpty();
        }();
        const bool meioMeio = !principal && (preparo == 1 || preparo == 4);
        const bool taxaDaCriacao = l.criacao && l.criacao->taxa > dinheiro::Decimal();
        l.totalDoPedido = [this, primeiroDetalhe, meioMeio, preparo, taxaDaCriacao](const QString &) {
            if (primeiroDetalhe)
                gravaMarcaMeia(preparo);
            if (meioMeio)
                m_precoMeio = CalculaMeioMeio();
            gConexao.Execute(sqlTotais(taxaDaCriacao ? ValorTaxa : 0));
        };
        // The order as the write leaves it; a main line's with its lines'
        // stock after the line's own move, which the screen then shows
        // without another read.
        l.releitura = [this, &vista, principal](const QString &idComanda) {
            vista = principal ? DebitoPedido::LeEstadoComEstoque(gConexao, TabelaMovimento, idComanda)
                              : DebitoPedido::LeEstado(gConexao, TabelaMovimento, idComanda);
            // The lines and the fee as stored: another register may have merged a delivery order in.
            lblTotal->setCaption(dinheiro::moeda(vista->total()));
        };
        // Lines another register added meanwhile do not stop a new main line,
        // which rests on none of them: it is written, and the screen then shows
        // the order as stored. A detail line rests on its main line as the
        // screen shows it: it is not written.
        l.vista = vistaDaTela();
        // A pizza's first flavour brings the pizza's line, which rests on no
        // other line either (FrmVendaTerminal_Meias.cpp).
        const bool comPizza = !principal && m_pizzaPorGravar;
        if (comPizza) {
            l.principal = m_pizzaPorGravar;
            l.aposPrincipal = [this](qint64 chave, qint64 posicao) {
                txtidItemComanda->setText(QString::number(chave));
                txtSequencia->setText(QString::number(posicao));
            };
        }
        l.aoSegurarPedido = [&mudou, &agora, principal, comPizza](const DebitoPedido::Conferencia &c) {
            agora = c;
            mudou = c.situacao == DebitoPedido::Situacao::Alterada;
            if (mudou && !principal && !comPizza)
                throw ComandaMudou();
        };
        if (m_soMontaLinha) {
            *m_soMontaLinha = l;
            return true;
        }
    } catch (const std::exception &e) {
        if (perda.houve()) {
            naoGravado(txtIdComanda->Text(), comandaNaTela(*this),
                       "O item " + (tipo == "H" ? lblProduto4->Caption() : lblProduto8->Caption()).trimmed());
            return false;
        }
        mostraFalha(GravacaoLinha::MensagemFalha(e, comandaNaTela(*this)));
        if (txtIdComanda->Text().trimmed().isEmpty())
            taxaDaCriacaoRecusada();
        return false;
    }

    const QString idComandaAntes = txtIdComanda->Text();
    const QString comandaAntes = comandaNaTela(*this);
    const QString totalAntes = lblTotal->Caption();
    std::optional<GravacaoLinha::Resultado> porGravar;
    QString comandaDaLinha = comandaAntes;
    l.antesDoCommit = [&](const GravacaoLinha::Resultado &feito) {
        porGravar = feito;
        comandaDaLinha = comandaNaTela(*this);
        // A server that died may give its keys again: the line is found by
        // its key with its order and item.
        recibo.identifica([tabela = l.tabelaMovimento, item = l.idItemProduto, feito](platform::data::Connection &cn) {
            return Comanda::temLinha(cn, "Select idItemComanda From " + tabela +
                                             " Where idItemComanda = " + QString::number(feito.idItemComanda) +
                                             " And idComanda = " + feito.idComanda + " And idItemProduto = " + item);
        });
    };
    const QString oQue = "O item " + l.produto.trimmed();
    bool mostrada = false;
    // The screen after the line is stored.
    const auto mostraGravada = [&](const GravacaoLinha::Resultado &r) {
        mostrada = true;
        txtQuantidadeAnte->setText(l.estoque.quantidade);
        if (tipo == "H") {
            txtSequencia->setText(QString::number(r.idSequencia));
            txtidItemComanda->setText(QString::number(r.idItemComanda));
        } else {
            txtidItemComanda8->setText(QString::number(r.idItemComanda));
        }
        if (l.ajuste == GravacaoLinha::AjustePai::Com || l.ajuste == GravacaoLinha::AjustePai::Sem) {
            lblValorVenda->setText(dinheiro::moeda(l.valorUnitarioPai));
            lblSubTotal->setCaption(
                dinheiro::moeda(GravacaoLinha::SubTotal(l.valorUnitarioPai, *l.quantidadeDoPrincipal)));
        }
        if (r.idServico > 0)
            txtIdServico->setText(QString::number(r.idServico));
        m_comandaVista = vista;
        if (perda.houve())
            return;
        if (tipo != "H" && (txtCodigo9->Text().trimmed() == "1" || txtCodigo9->Text().trimmed() == "4"))
            mostraMeioMeio(m_precoMeio);
        if (mudou) {
            if (vista)
                mostraCabecalhoGravado(*vista);
            forms::MsgBox("A Comanda " + comandaNaTela(*this) + kAlteradaComItem, forms::vbInformation);
            m_mostraComandaGravada = true;
        }
    };
    try {
        const GravacaoLinha::Resultado r = GravacaoLinha::Grava(gConexao, l);
        mostraGravada(r);
        return true;
    } catch (const ComandaMudou &) {
        lblTotal->setCaption(totalAntes);
        recusaComandaMudou(agora);
        return false;
    } catch (const GravacaoLinha::ComandaFechada &e) {
        // A main line is kept for a new order, which its confirmation starts.
        if (tipo == "H") {
            m_linhaParaNovaComanda = true;
            mostraFalha(GravacaoLinha::MensagemFalha(e, comandaAntes) + kLinhaParaNovaComanda);
        } else {
            ComandaPaga = QStringLiteral("S");
            mostraFalha(GravacaoLinha::MensagemFalha(e, comandaAntes));
        }
    } catch (const std::exception &e) {
        if (perda.houve() && porGravar) {
            const Comanda::Recibo::Gravado feito = recibo.gravado();
            if (feito == Comanda::Recibo::Gravado::Sim) {
                // Stored before the loss: the screen is as after the write,
                // so that nothing of it is typed again.
                if (txtIdComanda->Text().trimmed().isEmpty()) {
                    txtIdComanda->setText(porGravar->idComanda);
                    if (!porGravar->comandaDia.isEmpty())
                        txtComandaDia->setCaption(porGravar->comandaDia);
                }
                if (!mostrada)
                    mostraGravada(*porGravar);
                contaLinha(perda, feito, porGravar->idComanda, comandaDaLinha, oQue);
                return true;
            }
            if (feito == Comanda::Recibo::Gravado::NaoSeSabe) {
                contaLinha(perda, feito, porGravar->idComanda, comandaDaLinha, oQue);
                return false;
            }
        }
        if (!perda.houve()) {
            mostraFalha(GravacaoLinha::MensagemFalha(e, comandaAntes));
            if (precoEmCausa(e))
                voltaAoPreco();
        }
    }
    // An order created by this write was undone with it, and so was its total.
    lblTotal->setCaption(totalAntes);
    if (idComandaAntes.isEmpty()) {
        txtIdComanda->setText(QString());
        txtComandaDia->setCaption(QString());
        taxaDaCriacaoRecusada();
    }
    if (perda.houve())
        naoGravado(idComandaAntes, comandaAntes, oQue);
    return false;
}

// A line's write a lost connection cut: told once, naming the order as it
// is stored; the screen is set by the write's own path (the line shown as
// stored, or left in the fields).
void FrmVendaTerminal::contaLinha(LmError::PerdaDeConexao &perda, Comanda::Recibo::Gravado feito,
                                  const QString &idComanda, const QString &comanda, const QString &oQue)
{
    std::optional<DebitoPedido::Estado> agora;
    try {
        agora = DebitoPedido::LeEstado(gConexao, TabelaMovimento, idComanda);
    } catch (const std::exception &) {
        // Still no connection.
    }
    if (!agora || feito == Comanda::Recibo::Gravado::NaoSeSabe) {
        perda.conta(perda.conexao() + " Não foi possível ler como a Comanda " + comanda +
                    " ficou gravada: confira-a antes de lançar o item novamente.");
        return;
    }
    perda.conta(perda.conexao() + " " + oQue +
                (feito == Comanda::Recibo::Gravado::Sim ? QStringLiteral(" foi gravado: ")
                                                        : QStringLiteral(" não foi gravado: ")) +
                Comanda::comoFicou(*agora, comanda));
    // What the screen shows of the order's money is what is stored.
    if (feito == Comanda::Recibo::Gravado::Sim)
        lblTotal->setCaption(emReais(agora->total().toDouble()));
}

bool FrmVendaTerminal::AlteraItem(const QString &tipo)
{
    if (m_recusandoComanda)
        return false;
    // A lost connection is told once, as the order is stored once read
    // again: whether the change is stored is what it set on the line's row.
    const QString produto = "O produto " + (tipo == "H" ? lblProduto4 : lblProduto8)->Caption().trimmed();
    ComandoContado contado(*this, produto + " foi alterado", produto + " não foi alterado",
                           ComandoContado::ReciboNaTela | ComandoContado::PerdaNaTela);
    LmError::PerdaDeConexao &perda = contado.perda;
    try {
        if (!gravaAlteracao(tipo))
            return false;
        if (tipo == "H") {
            // Every line as stored, the changed one among them (a pizza's
            // row already names its flavours).
            CarregaItens(QString(), QString(), QString());
            mostraComanda();
            LimpaCamposItem();
            txtProcura4->setControlEnabled(true);
            txtProcura4->SetFocus();
            EstadoItem = "N";
        } else {
            QString modo = QStringLiteral("A");
            MostraLinhaSabor(modo);
            mostraComanda();
            txtProcura8->setText(QString());
            txtProcura8->setControlEnabled(true);
            txtProcura8->SetFocus();
        }
        return true;
    } catch (const std::exception &) {
        // Met in its reads, its write or the showing after it: told above.
        if (!perda.houve())
            throw;
        return false;
    }
}

bool FrmVendaTerminal::gravaAlteracao(const QString &tipo)
{
    // A line or a flavour typed down takes part of the product off the
    // order: the supervisor first, where the shop asks one for a delete.
    bool retroativa = false;
    bool baixado = false;
    try {
        retroativa = tipo == "H" && vendaRetroativa();
        baixado =
            !retroativa && ExcluiItem == "S" && ((tipo == "H" && linhaBaixada()) || (tipo == "G" && saborBaixado()));
    } catch (const std::exception &) {
        // Met before anything was written: told as the line not changed.
        if (perdaContada())
            return false;
        throw;
    }
    if (retroativa) {
        forms::MsgBox(kVendaRetroativa, forms::vbInformation);
        return false;
    }
    if (baixado && !supervisorParaRetirar(false)) {
        if (tipo == "H")
            aposExclusao();
        else
            saborComoGravado();
        return false;
    }
    // A flavour of an order loaded closed or cancelled is refused as its line.
    if (tipo == "G" && m_comandaVista && (m_comandaVista->fechada || m_comandaVista->cancelada)) {
        forms::MsgBox(recusaLinhaDeComandaPaga(*m_comandaVista), forms::vbInformation);
        saborComoGravado();
        return false;
    }
    data::TransactionGuard guarda(gConexao);
    try {
        gConexao.BeginTrans();
        // A line of an order closed, cancelled or merged on another register is
        // not changed; nor one whose order changed there since the screen read it
        // (the line deleted, its quantity changed): the change and its stock
        // move go by the line as stored.
        const DebitoPedido::Conferencia c = GravacaoLinha::SeguraComandaAberta(
            gConexao, TabelaMovimento, txtIdComanda->Text(), vistaDaTela());
        if (m_comandaVista && !c.comoNaTela()) {
            gConexao.RollbackTrans();
            recusaComandaMudou(c);
            return false;
        }
        // A reversed line is not changed, nor lowered one of an order with
        // payments: what was paid beyond the order goes back only through the
        // reversal. The screen shows the line as stored again.
        if (tipo == "H") {
            const QString recusa = recusaAlteracaoDaLinha(c.agora);
            if (!recusa.isEmpty()) {
                gConexao.RollbackTrans();
                forms::MsgBox(recusa, forms::vbInformation);
                aposExclusao();
                return false;
            }
        }
        // A flavour follows its line: its price is not lowered on an order
        // with payments.
        if (tipo == "G") {
            const QString recusa = recusaAlteracaoDoSabor(c.agora);
            if (!recusa.isEmpty()) {
                gConexao.RollbackTrans();
                forms::MsgBox(recusa, forms::vbInformation);
                saborComoGravado();
                return false;
            }
        }
        // A failed stock move has told what was not written.
        if (!alteraItemNaTransacao(tipo))
            return false;
        // The price typed becomes the item's sale price with the line's change.
        if (tipo == "H" && AlteraPrecoVenda == "S")
            if (const auto novo = AlteraValorProduto())
                GravacaoLinha::GravaPrecoProduto(gConexao, *novo, comandaNaTela(*this));
        // A changed detail line reprices its main line in the same write.
        if (tipo == "G")
            m_precoMeio = CalculaMeioMeio();
        gravaTotalComanda();
        const std::optional<DebitoPedido::Estado> gravada = comandaGravada();
        gConexao.CommitTrans();
        m_comandaVista = gravada;
        if (tipo == "G")
            mostraMeioMeio(m_precoMeio);
        return true;
    } catch (const GravacaoLinha::ComandaFechada &e) {
        if (gConexao.inTransaction())
            gConexao.RollbackTrans();
        mostraFalha(GravacaoLinha::MensagemFalha(e, comandaNaTela(*this)));
        mostraComandaComoEsta(DebitoPedido::LeEstado(gConexao, TabelaMovimento, txtIdComanda->Text()));
        return false;
    } catch (const std::exception &e) {
        if (gConexao.inTransaction())
            gConexao.RollbackTrans();
        mostraFalha(GravacaoLinha::MensagemFalha(e, comandaNaTela(*this)));
        if (precoEmCausa(e))
            voltaAoPreco();
        return false;
    }
}

// A price refused: the box shows again what it held before it was typed
// over, the focus in it.
bool FrmVendaTerminal::precoEmCausa(const std::exception &e)
{
    if (dynamic_cast<const GravacaoLinha::PrecoRecusado *>(&e))
        return true;
    // A subtotal past the most, of a price typed over the one the box showed:
    // the price typed is refused with it.
    return dynamic_cast<const GravacaoLinha::SubTotalRecusado *>(&e) && !m_precoAoEntrar.isNull() &&
           m_precoAoEntrar != lblValorVenda->Text();
}

void FrmVendaTerminal::voltaAoPreco()
{
    if (!m_precoAoEntrar.isNull())
        lblValorVenda->setText(m_precoAoEntrar);
    focaSePuder(lblValorVenda.get());
}

// A line of an order closed or cancelled is not changed, nor taken off or
// lowered one of an order with payments: what was paid goes back only
// through the reversal. Empty when the order takes it.
QString FrmVendaTerminal::recusaLinhaDeComandaPaga(const DebitoPedido::Estado &agora)
{
    if (agora.fechada || agora.cancelada)
        return kLinhaDeComandaFechada.arg(comandaNaTela(*this),
                                          agora.cancelada ? QStringLiteral("cancelada") : QStringLiteral("fechada"));
    if (agora.pago > vb::Decimal())
        return kLinhaDeComandaPaga.arg(comandaNaTela(*this));
    return QString();
}

// Why the main line in the fields may not be changed as typed; empty when it may.
QString FrmVendaTerminal::recusaAlteracaoDaLinha(const DebitoPedido::Estado &agora)
{
    data::Recordset rs(gConexao, "Select Quantidade, SubTotal, Extorno, idComanda From " + TabelaMovimento +
                                     " Where idItemComanda = " + LmFMT::ConverteSQL(txtidItemComanda->Text(), "FL"));
    if (rs.EOF_())
        return QString();
    // A line the grid kept of another order is not changed from this one's screen.
    if (QString::number(rs("idComanda").toLong()) != QString::number(qint64(vb::Val(txtIdComanda->Text()))))
        return "A linha escolhida não é da Comanda " + comandaNaTela(*this) +
               ". Nada foi gravado; a tela mostra as linhas da Comanda como estão gravadas.";
    if (rs("Extorno").text() == "S")
        return kProdutoJaExtornado;
    if (agora.pago <= vb::Decimal())
        return QString();
    // As the change would write them.
    const vb::Decimal quantidade = vb::Decimal::fromDouble(vb::CDbl(txtQuantidade->Text())).rounded(3);
    const vb::Decimal subTotal = vb::Decimal::fromDouble(vb::CDbl(lblSubTotal->Caption())).rounded(2);
    const vb::Decimal quantidadeAntes = rs("Quantidade").isNull() ? vb::Decimal() : rs("Quantidade").toDecimal();
    const vb::Decimal subTotalAntes = rs("SubTotal").isNull() ? vb::Decimal() : rs("SubTotal").toDecimal();
    if (quantidade < quantidadeAntes.rounded(3) || subTotal < subTotalAntes.rounded(2))
        return recusaLinhaDeComandaPaga(agora);
    return QString();
}

bool FrmVendaTerminal::alteraItemNaTransacao(const QString &tipo)
{
    // Exact amounts, each in its range whatever built it: the price typed
    // by the one parse, the subtotal its price times its quantity.
    const QString numero = comandaNaTela(*this);
    const auto quantidadeDigitada = [this] {
        return Comanda::dominioQuantidade().le(txtQuantidade->Text()).value_or(vb::Decimal());
    };
    vb::Decimal quantidade;
    vb::Decimal preco;
    vb::Decimal subTotal;
    QString chave;
    QString idTipo;
    if (tipo == "H") {
        if (!Comanda::dominioQuantidade().le(txtQuantidade->Text()))
            throw Comanda::Recusa(Comanda::dominioQuantidade().mensagem(Comanda::naComanda(numero)));
        quantidade = quantidadeDigitada();
        if (lblValorVenda->Text().isEmpty())
            lblValorVenda->setText(QStringLiteral("0"));
        preco = Comanda::dominioPreco().valor(lblValorVenda->Text(), Comanda::naComanda(numero)).decimal();
        subTotal = GravacaoLinha::SubTotal(preco, quantidade);
        GravacaoLinha::ConfereValores(preco, subTotal, false, numero);
        lblSubTotal->setCaption(dinheiro::moeda(subTotal));
        chave = QString::number(vb::CLng(txtidItemComanda->Text()));
    } else if (tipo == "D") {
        quantidade = quantidadeDigitada();
        if (lblValorVenda->Text().isEmpty())
            lblValorVenda->setText(QStringLiteral("0"));
        const vb::Decimal detalhe =
            Comanda::dominioPrecoDetalhe().valor(txtValor8->Text(), Comanda::naComanda(numero)).decimal();
        preco = dinheiro::mostrado(dinheiro::valor(lblValorVenda->Text())) +
                (cboPreparo->Text() == "Sem" ? detalhe : -detalhe);
        subTotal = GravacaoLinha::SubTotal(preco, quantidade);
        GravacaoLinha::ConfereValores(preco, subTotal, false, numero);
        lblValorVenda->setText(dinheiro::moeda(preco));
        lblSubTotal->setCaption(dinheiro::moeda(subTotal));
        chave = txtidItemComanda->Text();
    } else {
        preco = Comanda::dominioPrecoDetalhe().valor(txtValor8->Text(), Comanda::naComanda(numero)).decimal();
        subTotal = GravacaoLinha::SubTotal(preco, quantidadeDigitada());
        GravacaoLinha::ConfereValores(preco, subTotal, true, numero);
        lblSubTotal->setCaption(dinheiro::moeda(subTotal));
        chave = txtidItemComanda8->Text();
        idTipo = LmFMT::ConverteSQL(txtCodigo9->Text(), "FL");
        // The detail line keeps its stored quantity (a half keeps its share).
        data::Recordset rs(gConexao, "Select Quantidade From " + TabelaMovimento + " Where idItemComanda = " +
                                         LmFMT::ConverteSQL(chave, "FL"));
        quantidade = rs.EOF_() || rs("Quantidade").isNull() ? vb::Decimal() : rs("Quantidade").toDecimal();
    }
    const auto fl = [](const vb::Decimal &v) { return dinheiro::literal(v); };
    // The line's quantity as stored: its detail lines keep their share of it.
    vb::Decimal antes;
    // The line's unit cost as stored: a change of its quantity or price does
    // not change what the item cost. A line stored without one takes the cost
    // the item's boxes show.
    vb::Variant custoGravado;
    {
        data::Recordset rs(gConexao, "Select Quantidade, CustoBruto From " + TabelaMovimento +
                                         " Where idItemComanda = " + LmFMT::ConverteSQL(chave, "FL"));
        antes = rs.EOF_() || rs("Quantidade").isNull() ? vb::Decimal() : rs("Quantidade").toDecimal();
        if (!rs.EOF_())
            custoGravado = rs("CustoBruto");
    }
    const vb::Decimal custo = !custoGravado.isNull() && !custoGravado.isEmpty()
                                  ? custoGravado.toDecimal()
                                  : vb::Decimal::fromDouble(LmMisc::RetornaValor(
                                        Produto4Preco == "S" ? txtCustoBruto3Produto->Text() : lbl3Custo->Caption()));
    QString sql = "      Update " + TabelaMovimento + "   Set Quantidade    = " + fl(quantidade) + "," +
                  "       MetrLargura    = " + fl(vb::Decimal::fromDouble(MetrLargura)) + "," +
                  "       MetrAltura     = " + fl(vb::Decimal::fromDouble(MetrAltura)) + "," +
                  "       CustoBruto = " + fl(custo) + "," + "       CustoBrutoTotal = " + fl(quantidade * custo) +
                  "," + "       ValorUnitario = " + fl(preco) + "," + "      SubTotal       = " + fl(subTotal);
    if (!idTipo.isEmpty())
        sql += "      ,idTipo       = " + idTipo;
    sql += " Where idItemComanda  = " + LmFMT::ConverteSQL(chave, "FL");
    gConexao.Execute(sql);
    // The line's or the flavour's change is what it set on its row, read
    // back as written (a flavour's delete reprices its pizza, and is known
    // by its own row).
    if (tipo != "D") {
        data::Recordset rs(gConexao, "Select Quantidade, ValorUnitario, SubTotal From " + TabelaMovimento +
                                         " Where idItemComanda = " + LmFMT::ConverteSQL(chave, "FL"));
        if (!rs.EOF_())
            identifica([tabela = TabelaMovimento, linha = LmFMT::ConverteSQL(chave, "FL"),
                        como = " And Quantidade = " + fl(rs("Quantidade").toDecimal()) +
                               " And ValorUnitario = " + fl(rs("ValorUnitario").toDecimal()) +
                               " And SubTotal = " + fl(rs("SubTotal").toDecimal())](platform::data::Connection &cn) {
                return Comanda::temLinha(cn, "Select idItemComanda From " + tabela + " Where idItemComanda = " + linha +
                                                 como);
            });
    }
    // Each linked line keeps its own share of the line: two halves of a
    // pizza changed from 1 to 3 are 1,5 each, and each costs its share.
    const QString parte = antes.sign() == 0 ? fl(quantidade) : "Quantidade * " + fl(quantidade) + " / " + fl(antes);
    gConexao.Execute("      Update  " + TabelaMovimento +
                     (gTipoBanco.toUpper() == "SQL" ? "   Set SubTotal   = isNull(valorUnitario,0) * "
                                                    : "   Set SubTotal   = valorUnitario * ") +
                     fl(quantidade) + "," + "    Quantidade    = " + parte + "," +
                     "    CustoBrutoTotal = CustoBruto * " + parte +
                     " Where idLink     = " + LmFMT::ConverteSQL(chave, "FL"));
    // A detail line's items and shares do not change with its price: its
    // stock moved when it was written and moves again when it is deleted.
    bool certo = true;
    if (tipo == "H")
        AtualizaEstoque(tipo, QString(), QString(), certo);
    return certo;
}

void FrmVendaTerminal::gravaTotalComanda()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return;
    gConexao.Execute(sqlTotais());
}

// ---- the stock move of a line ---------------------------------------------------------------

MovimentoEstoque::Movimento FrmVendaTerminal::movimentoEstoque(const QString &tipo, const QString &item,
                                                               const QString &quantidade)
{
    MovimentoEstoque::Movimento m;
    m.tipo = tipo;
    m.estadoItem = EstadoItem;
    // A main line's parts (its halves, thirds, "with" ingredients) move with it.
    if (tipo.startsWith('H')) {
        m.idItemComanda = txtidItemComanda->Text().trimmed();
        m.tabelaMovimento = TabelaMovimento;
    }
    if (!item.isEmpty()) {
        m.idItemProduto = item;
        m.quantidade = quantidade;
        m.quantidadeAnte = quantidade;
    } else {
        m.idItemProduto = txtCodigo4->Text();
        m.quantidade = txtQuantidade->Text();
        if (txtQuantidadeAnte->Text().isEmpty())
            txtQuantidadeAnte->setText(QStringLiteral("0"));
        m.quantidadeAnte = txtQuantidadeAnte->Text();
    }
    return m;
}

bool FrmVendaTerminal::AtualizaEstoqueDetalhe(const QString &idDetalhe, bool entrou)
{
    if (NaoAtualizaEstoque == "S")
        return true;
    try {
        MovimentoEstoque::MovimentaDetalhe(gConexao, TabelaMovimento, txtidItemComanda->Text(), idDetalhe, entrou);
        return true;
    } catch (const std::exception &e) {
        if (gConexao.inTransaction())
            gConexao.RollbackTrans();
        mostraFalha(GravacaoLinha::MensagemFalhaEstoque(e, comandaNaTela(*this)));
        return false;
    }
}

void FrmVendaTerminal::AtualizaEstoque(const QString &tipo, const QString &item, const QString &quantidade,
                                       bool &resultado)
{
    resultado = true;
    if (NaoAtualizaEstoque == "S")
        return;
    try {
        const MovimentoEstoque::Movimento m = movimentoEstoque(tipo, item, quantidade);
        if (!item.isEmpty())
            txtQuantidadeAnte->setText(quantidade);
        MovimentoEstoque::Movimenta(gConexao, m);
    } catch (const std::exception &e) {
        if (gConexao.inTransaction())
            gConexao.RollbackTrans();
        mostraFalha(GravacaoLinha::MensagemFalhaEstoque(e, comandaNaTela(*this)));
        resultado = false;
    }
}
