// The detail frame of the sales screen: halves, thirds, "with" and "without"
// lines of the main line in the entry fields, the half-and-half price rule,
// the halves' description in the sale grid and the grid's highlight reset.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Contado.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "main/terminal/GravacaoLinha.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/forms/Screen.h"

#include <QScopedValueRollback>

using namespace itens;

namespace {

constexpr qint64 kCorDetalheMeias = 0xFFEC00;  // RGB(0, 236, 255)
constexpr int kLinhasDetalhe = 12;

// The half-and-half item typed where the shop does not sell halves.
const QString kComoVenderMeia = QStringLiteral(
    "Pizza meio a meio: peça ao administrador para ligar, em Administração > Parâmetros do Sistema, os "
    "parâmetros 1 (\"Trabalhar com mesas e delivery (restaurante/pizzaria)\") e 3 (\"Venda de produtos meio a "
    "meio (pizza)\"). Depois, na venda: 999, Enter, a quantidade, Enter e os sabores (código, Enter, Enter), "
    "ou o botão \"Abrir Meia\".");


} // namespace

void FrmVendaTerminal::criaControlesDetalhe()
{
    fraDetalhe->setCaption(QStringLiteral("Detalhe da Pizza"));
    static const char *const cabecalhos[] = {"idItemComanda", "Código",      "Tipo Preparo", "Produto",   "Valor Unitário",
                                             "Valor Total",   "CodigoPreparo", "CustoBruto", "Codigo8"};
    GridGosto->setMaxCols(9);
    GridGosto->setMaxRows(kLinhasDetalhe);
    for (int c = 1; c <= 9; ++c)
        escreve(GridGosto, c, 0, QString::fromUtf8(cabecalhos[c - 1]));
    for (int c : {1, 7, 8, 9}) {
        GridGosto->setColWidth(c, 0);
        GridGosto->setColHidden(c, true);
    }
    GridGosto->setColWidth(2, 12);
    GridGosto->setColWidth(3, 12);
    GridGosto->setColWidth(4, 40);
    GridGosto->setColWidth(5, 12);
    GridGosto->setColWidth(6, 12);
    LimpaGridGosto();

    // The frame's handlers report a failure with their own name.
    const auto guarda = [this](const char *rotina, void (FrmVendaTerminal::*f)()) {
        return [this, rotina, f] { protegido(rotina, f); };
    };
    cmdBusca8->onClick(this, &FrmVendaTerminal::cmdBusca8_Click);
    cboPreparo->onClick(guarda("cboPreparo_Click", &FrmVendaTerminal::cboPreparo_Click));
    cboPreparo->onLostFocus(guarda("cboPreparo_LostFocus", &FrmVendaTerminal::cboPreparo_LostFocus));
    txtValor8->onChange(guarda("txtValor8_Change", &FrmVendaTerminal::txtValor8_Change));
    txtValor8->onGotFocus(guarda("txtValor8_GotFocus", &FrmVendaTerminal::txtValor8_GotFocus));
    txtValor8->onLostFocus(guarda("txtValor8_LostFocus", &FrmVendaTerminal::txtValor8_LostFocus));
    txtProcura8->onChange(guarda("txtProcura8_Change", &FrmVendaTerminal::txtProcura8_Change));
    txtCodigo8->onChange(guarda("txtCodigo8_Change", &FrmVendaTerminal::txtCodigo8_Change));
    txtNome8->onChange(guarda("txtNome8_Change", &FrmVendaTerminal::txtNome8_Change));
    GridGosto->onClick([this](int Col, int Row) {
        try {
            SelecionaLinhaSabor(Col, Row);
        } catch (const std::exception &e) {
            LmError::MostraErro(e, QString(), Caption() + "(SelecionaLinhaSabor)");
        }
    });
    GridGosto->onDblClick([this](int, int) { protegido("GridGosto_DblClick", &FrmVendaTerminal::cmdGosto_Click); });
    GridGosto->onLostFocus([this] {
        if (SaborSelecionado == "S")
            SaborSelecionado = "N";
    });

    // Deleting, reversing, cancelling, the two labels and the notes button.
    cmdExcluiReg->onClick(guarda("cmdExcluiReg_Click", &FrmVendaTerminal::cmdExcluiReg_Click));
    cmdExtornar->onClick(guarda("cmdExtornar_Click", &FrmVendaTerminal::cmdExtornar_Click));
    cmdCancelar->onClick(guarda("cmdCancelar_Click", &FrmVendaTerminal::cmdCancelar_Click));
    cmdExtornar->setCaption(QStringLiteral("Extornar Produto(F7)"));
    lblMesa->onChange(guarda("lblMesa_Change", &FrmVendaTerminal::lblMesa_Change));
    lblRestricao->onChange(guarda("lblRestricao_Change", &FrmVendaTerminal::lblRestricao_Change));
    cmdObs->onClick(this, &FrmVendaTerminal::cmdObs_Click);
}

// ---- the pizza's line and its first flavour --------------------------------------------------

// The line in the entry fields is a new half-and-half pizza: its price comes
// from its flavours, and it is stored with the first of them.
bool FrmVendaTerminal::pizzaPorGravar() const
{
    // In service entry the flag marks a service product, whose line stands alone.
    return EstadoItem == "N" && txtidItemComanda->Text().trimmed().isEmpty() &&
           txtProdutoMeioMeio->Text().trimmed() == "S" && PermiteMeioMeio == "S" && ModoAtendimento != "S";
}

void FrmVendaTerminal::abreSabores()
{
    // Opened already ("Abrir Meia"): the quantity was confirmed, the
    // flavours come next.
    if (cmdGosto->Caption() == CaptionFechar && fraDetalhe->Visible()) {
        txtQuantidade->setControlEnabled(false);
        txtProcura4->setControlEnabled(false);
        txtProcura8->setControlEnabled(true);
        cmdBusca8->setControlEnabled(true);
        // Its list of flavours, empty: the first typed is a new one.
        CarregaSabores();
        if (forms::Screen::ActiveControl() != txtProcura8.get())
            txtProcura8->SetFocus();
        return;
    }
    abreDetalheDaLinha();
}

void FrmVendaTerminal::enterNaPizza()
{
    if (fraDetalhe->Visible() && txtProcura8->Enabled()) {
        // Leaving the quantity confirms the pizza's line (nothing is written
        // before its first flavour).
        txtProcura8->SetFocus();
        return;
    }
    if (PermiteMeioMeio == "S" && txtProdutoMeioMeio->Text().trimmed() == "S") {
        // Typed without the button: the quantity confirmed opens the flavours.
        txtQuantidade_LostFocus();
        return;
    }
    forms::MsgBox(kComoVenderMeia, forms::vbInformation);
}

bool FrmVendaTerminal::gravaSabor()
{
    if (!pizzaPorGravar())
        return GravaItem(QStringLiteral("G"));
    // The pizza's line as its own write would store it, taken along by the
    // flavour's write: both are stored, or neither.
    auto pizza = std::make_shared<GravacaoLinha::Linha>();
    {
        const QScopedValueRollback<GravacaoLinha::Linha *> soMonta(m_soMontaLinha, pizza.get());
        if (!GravaItem(QStringLiteral("H")))
            return false;
    }
    pizza->criacao.reset();
    pizza->aposCriarPedido = {};
    pizza->totalDoPedido = {};
    pizza->releitura = {};
    pizza->aoSegurarPedido = {};
    pizza->vista = nullptr;
    m_pizzaPorGravar = pizza;
    const bool gravou = GravaItem(QStringLiteral("G"));
    m_pizzaPorGravar.reset();
    if (!gravou) {
        // Undone with the flavour: the pizza waits in the fields again.
        txtidItemComanda->setText(QString());
        txtSequencia->setText(QString());
        return false;
    }
    txtQuantidadeAnte->setText(pizza->estoque.quantidade);
    MostraLinhaGrid(QStringLiteral("N"));
    return true;
}

// ---- flavour lookup and the frame's boxes ---------------------------------------------------

void FrmVendaTerminal::cmdBusca8_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        txtPreco4Meio->setText(QString());
        const QString procurado = txtProcura8->Text().trimmed();
        if (procurado.isEmpty() || procurado != txtNome8->Text().trimmed()) {
            QString texto = txtProcura8->Text();
            FrmConsulta1 *consulta = ModoAtendimento != "S" ? gConsProdutoBarra : gConsProdutoConserto;
            if (!consulta) {
                forms::MsgBox(AvisoConsultaPendente(), forms::vbInformation);
            } else if (ModoAtendimento != "S") {
                consulta->Procura({txtCodigo8, lblProduto8, txtValor8, txtGrupo4, txtSubGrupo4, txtPreco4Meio,
                                   txtCustoBrutoMeio, txtCodigo8Prod},
                                  texto);
            } else {
                // The service list hands its columns in another order: its first
                // is the item key; the key and the cost follow the code box.
                consulta->Procura({txtCodigo8, lblProduto8, txtValor8, txtGrupo4, txtSubGrupo4}, texto);
            }
            txtValor8->setText(vb::CStr(LmMisc::RetornaValor(txtValor8->Text())));
            txtValor8->setText(LmFMT::RetornaTextoFormatado(txtValor8));
            if (ModoAtendimento != "S") {
                cboPreparo->setControlEnabled(true);
                cboPreparo->SetFocus();
            } else {
                forms::SendKeys(QStringLiteral("{TAB}"));
            }
        } else {
            forms::SendKeys(QStringLiteral("{TAB}"));
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmVendaTerminal::txtProcura8_Change()
{
    if (txtProcura8->Text().trimmed() == txtNome8->Text().trimmed())
        return;
    txtCodigo8->setText(QString());
    lblProduto8->setCaption(QString());
    txtCodigo8Prod->setText(QString());
}

void FrmVendaTerminal::txtCodigo8_Change()
{
    if (!txtCodigo8->Text().isEmpty()) {
        txtNome8->setText(txtCodigo8->Text());
        if (ModoAtendimento == "S") {
            // A service item's code is its key; its cost is read by name.
            txtCodigo8Prod->setText(txtCodigo8->Text());
            data::Recordset rs(gConexao, "Select CUSTOBRUTO From ProdutoEstoque Where idItemProduto = " +
                                             LmFMT::ConverteSQL(txtCodigo8->Text(), "FL"));
            txtCustoBrutoMeio->setText(rs.EOF_() ? QString() : rs("CUSTOBRUTO").text());
        }
        return;
    }
    txtValor8->setText(QString());
    if (cboPreparo->ListCount() > 0) {
        cboPreparo->setListIndex(0);
        txtCodigo9->setText(QString::number(cboPreparo->ItemData(0)));
    }
    txtNome8->setText(QString());
    txtidItemComanda8->setText(QString());
    txtCodigo8Prod->setText(QString());
}

void FrmVendaTerminal::txtNome8_Change()
{
    if (txtNome8->Text().trimmed() != txtProcura8->Text().trimmed())
        txtProcura8->setText(txtNome8->Text());
}

void FrmVendaTerminal::cboPreparo_Click()
{
    if (cboPreparo->ListIndex() >= 0)
        txtCodigo9->setText(QString::number(cboPreparo->ItemData(cboPreparo->ListIndex())));
}

void FrmVendaTerminal::cboPreparo_LostFocus()
{
    if (txtCodigo8->Text().trimmed().isEmpty() || txtCodigo9->Text().trimmed().isEmpty())
        return;
    if (DigitaValorPreparo == "N") {
        txtValor8->setControlEnabled(false);
        txtValor8_LostFocus();
    } else {
        txtValor8->setControlEnabled(true);
    }
}

void FrmVendaTerminal::txtValor8_Change()
{
    // While it is typed the box holds what is no amount yet ("-", "1,"):
    // the total shows 0,00 until it is one in its range.
    const std::optional<vb::Decimal> valor = Comanda::dominioPrecoDetalhe().le(txtValor8->Text());
    const std::optional<vb::Decimal> quantidade = Comanda::dominioQuantidade().le(txtQuantidade->Text());
    lblTotalG->setCaption(
        dinheiro::moeda(valor && quantidade ? GravacaoLinha::SubTotal(*valor, *quantidade) : vb::Decimal()));
}

void FrmVendaTerminal::txtValor8_GotFocus()
{
    m_valorSaborAoEntrar = txtValor8->Text();
    txtValor8->setSelStart(0);
    txtValor8->setSelLength(txtValor8->Text().size());
}

// ---- confirming a detail line ---------------------------------------------------------------

void FrmVendaTerminal::txtValor8_LostFocus()
{
    // The frame closed under the price box (its order ended): nothing to confirm.
    if (!fraDetalhe->Visible())
        return;
    if (txtCodigo9->Text().trimmed().isEmpty()) {
        forms::MsgBox(QStringLiteral("Falta Preencher o Tipo de Preparo"), forms::vbInformation);
        cboPreparo->setControlEnabled(true);
        cboPreparo->SetFocus();
        return;
    }
    if (txtCodigo8->Text().trimmed().isEmpty()) {
        txtProcura8->setText(QString());
        txtProcura8->SetFocus();
        return;
    }
    // The detail's price in its range, whatever put it in the box: one that
    // is no number or falls outside is refused, nothing is written, and the
    // box shows again what it held before it was typed over.
    if (!Comanda::dominioPrecoDetalhe().le(txtValor8->Text())) {
        forms::MsgBox(Comanda::dominioPrecoDetalhe().mensagem(Comanda::naComanda(comandaNaTela(*this))),
                      forms::vbInformation);
        if (!m_valorSaborAoEntrar.isNull())
            txtValor8->setText(m_valorSaborAoEntrar);
        focaSePuder(txtValor8.get());
        return;
    }
    if (EstadoSabor == "N") {
        // A lost connection met before the flavour's write or after it is
        // told as the flavour not stored, or stored, naming the order.
        const QString sabor = "O item " + lblProduto8->Caption().trimmed();
        const auto contaSabor = [&](LmError::PerdaDeConexao &perda, Comanda::Recibo::Gravado feito) {
            contaLinha(perda, feito, txtIdComanda->Text().trimmed(), comandaNaTela(*this), sabor);
        };
        {
            LmError::PerdaDeConexao perda;
            bool retroativa = false;
            try {
                retroativa = vendaRetroativa();
            } catch (const std::exception &) {
                if (!perda.houve())
                    throw;
                contaSabor(perda, Comanda::Recibo::Gravado::Nao);
                return;
            }
            // A flavour is a new line as any other.
            if (retroativa) {
                forms::MsgBox(kVendaRetroativa, forms::vbInformation);
                LimpaProcuraSabor();
                txtProcura8->SetFocus();
                return;
            }
        }
        // The line, its main line's mark and price and the order's total are
        // one write; nothing is shown of a write that failed.
        if (!gravaSabor())
            return;
        {
            LmError::PerdaDeConexao perda;
            try {
                QString modo = QStringLiteral("N");
                MostraLinhaSabor(modo);
                // The order's total, and what it owes, as stored after the write.
                mostraComanda();
            } catch (const std::exception &e) {
                // A connection still gone since the write told its loss has
                // nothing more to say.
                if (!perda.houve() && vb::errorNumber(e) != vb::err::ConnectionLost)
                    throw;
                if (perda.houve())
                    contaSabor(perda, Comanda::Recibo::Gravado::Sim);
            }
        }
        LimpaProcuraSabor();
        txtProcura8->setControlEnabled(true);
        txtProcura8->SetFocus();
    } else if (EstadoSabor == "A") {
        // The changed line, its main line's price and the order's total are
        // one write; the total shown is the one stored.
        AlteraItem(QStringLiteral("G"));
    }
}

// ---- the detail grid --------------------------------------------------------------------------

void FrmVendaTerminal::SelecionaLinhaSabor(int Col, int Row)
{
    if (Row == 0)
        return;
    forms::Spread *g = GridGosto.get();
    g->setCol(-1);
    g->setRow(-1);
    g->setBackColor(kCorDetalheMeias);
    g->SetActiveCell(Col < 1 ? 1 : Col, Row);
    txtProcura8->setText(QString());
    if (celula(g, 1, Row).trimmed().isEmpty()) {
        cboPreparo->setControlEnabled(true);
        txtProcura8->setControlEnabled(true);
        cmdBusca8->setControlEnabled(true);
        EstadoSabor = "N";
        SaborSelecionado = "N";
        txtProcura8->SetFocus();
        return;
    }
    SaborSelecionado = "S";
    EstadoSabor = "A";
    txtProcura8->setControlEnabled(false);
    cmdBusca8->setControlEnabled(false);
    cboPreparo->setControlEnabled(false);
    txtidItemComanda8->setText(celula(g, 1, Row));
    txtProcura8->setText(celula(g, 2, Row));
    txtCodigo8->setText(celula(g, 2, Row));
    txtCodigo8Prod->setText(celula(g, 9, Row));
    lblProduto8->setCaption(celula(g, 4, Row));
    const QString preparo = celula(g, 3, Row).trimmed().toUpper();
    for (int i = 0; i < cboPreparo->ListCount(); ++i)
        if (cboPreparo->List(i).trimmed().toUpper() == preparo) {
            cboPreparo->setListIndex(i);
            break;
        }
    txtValor8->setText(celula(g, 5, Row));
    g->setRow(Row);
    g->setCol(-1);
    g->setBackColor(kCorVerde);
    cmdGosto->setControlEnabled(true);
}

void FrmVendaTerminal::MostraLinhaSabor(QString &Modo)
{
    forms::Spread *g = GridGosto.get();
    const QString chave = Modo == "A" ? txtidItemComanda8->Text().trimmed() : QString();
    // The grid grows with the main line's details.
    const int linha = linhaDaChave(g, 1, chave, Modo == "A", kCorDetalheMeias);
    if (linha == 0)
        return;
    const QString preparo = cboPreparo->Text();
    escreve(g, 1, linha, txtidItemComanda8->Text());
    escreve(g, 2, linha, txtCodigo8->Text());
    escreve(g, 9, linha, txtCodigo8Prod->Text());
    escreve(g, 3, linha, preparo);
    escreve(g, 4, linha, lblProduto8->Caption());
    escreve(g, 5, linha, emReais(LmMisc::RetornaValor(txtValor8->Text())));
    escreve(g, 6, linha, emReais(LmMisc::RetornaValor(lblTotalG->Caption())));
    escreve(g, 7, linha, preparo);
    escreve(g, 8, linha, txtCustoBrutoMeio->Text());
    // A new line's first row wrote the mark in the line's own write; a
    // reloaded list derives it again from its first line.
    if (Modo == "B" && linha == 1 && cboPreparo->ListIndex() >= 0)
        gravaMarcaMeia(cboPreparo->ItemData(cboPreparo->ListIndex()));
}

void FrmVendaTerminal::gravaMarcaMeia(int idTipo)
{
    gConexao.Execute("       Update  " + TabelaMovimento + (idTipo == 1 ? " set Meia = 'S'" : "  set Meia = 'C'") +
                     " Where idItemComanda = " + LmFMT::ConverteSQL(txtidItemComanda->Text(), "FL"));
}

void FrmVendaTerminal::LimpaProcuraSabor() { txtProcura8->setText(QString()); }

void FrmVendaTerminal::esvaziaDetalhe()
{
    m_valorSaborAoEntrar = QString();
    SaborSelecionado = "N";
    EstadoSabor = "N";
    txtProcura8->setText(QString());
    // The flavour's code first: emptying it empties its name, price and line key.
    txtCodigo8->setText(QString());
    lblProduto8->setCaption(QString());
    txtidItemComanda8->setText(QString());
    txtCodigo8Prod->setText(QString());
    txtPreco4Meio->setText(QString());
    txtCustoBrutoMeio->setText(QString());
    txtValor8->setText(QString());
    txtValor8->setControlEnabled(true);
    lblTotalG->setCaption(QString());
    // The kinds come with the next line's product.
    cboPreparo->Clear();
    txtCodigo9->setText(QString());
    LimpaGridGosto();
}

namespace {

QString sqlSabores(const QString &tabela, const QString &chave)
{
    return "       Select M.idItemComanda,        M.idSequencia,        M.idItemProduto,        M.Quantidade,"
           "        M.ValorUnitario,        M.Meia,        M.idLink,        M.idTipo,        E.Barra   From " +
           tabela + " M,        ProdutoEstoque       E  Where M.idItemProduto = E.idItemProduto   And idLink = " +
           LmFMT::ConverteSQL(chave, "FL");
}

} // namespace

void FrmVendaTerminal::CarregaSabores()
{
    try {
        txtProcura8->setText(QString());
        LimpaGridGosto();
        // A pizza not stored yet has no flavours.
        if (txtidItemComanda->Text().trimmed().isEmpty()) {
            setTipo(QStringLiteral("N"));
            CalculaValorTotal();
            EstadoSabor = "N";
            return;
        }
        data::Recordset rs(gConexao, sqlSabores(TabelaMovimento, txtidItemComanda->Text()));
        if (rs.EOF_())
            gConexao.Execute("       Update  " + TabelaMovimento + "  set Meia = 'N' Where idItemComanda = " +
                             LmFMT::ConverteSQL(txtidItemComanda->Text(), "FL"));
        for (; !rs.EOF_(); rs.MoveNext()) {
            txtProcura8->setText(QString());
            // The service list is searched by item key, the flavour list by bar code.
            txtProcura8->setText(ModoAtendimento == "S" ? rs("idItemProduto").text() : rs("Barra").text());
            cmdBusca8_Click();
            txtidItemComanda8->setText(rs("idItemComanda").text());
            txtValor8->setText(rs("ValorUnitario").text());
            const qint64 tipo = rs("idTipo").isNull() ? -1 : rs("idTipo").toLong();
            for (int i = 0; i < cboPreparo->ListCount(); ++i)
                if (cboPreparo->ItemData(i) == tipo) {
                    cboPreparo->setListIndex(i);
                    break;
                }
            QString modo = QStringLiteral("B");
            MostraLinhaSabor(modo);
            LimpaProcuraSabor();
        }
        rs.Close();
        setTipo(QStringLiteral("N"));
        CalculaValorTotal();
        EstadoSabor = "N";
    } catch (const std::exception &e) {
        // A lost connection is the connection's to tell, or the command's
        // that holds it: its error number is no order's.
        if (vb::errorNumber(e) == vb::err::ConnectionLost)
            LmError::MostraErro(e);
        else
            forms::MsgBox(kErroGravar + QString::number(vb::errorNumber(e)), forms::vbOKOnly);
    }
}

bool FrmVendaTerminal::saborBaixado()
{
    data::Recordset rs(gConexao, "Select ValorUnitario From " + TabelaMovimento +
                                     " Where idItemComanda = " + LmFMT::ConverteSQL(txtidItemComanda8->Text(), "FL"));
    if (rs.EOF_() || rs.value(0).isNull())
        return false;
    // As the change would write it.
    const vb::Decimal preco = vb::Decimal::fromDouble(LmMisc::RetornaValor(txtValor8->Text())).rounded(2);
    return preco < rs.value(0).toDecimal().rounded(2);
}

QString FrmVendaTerminal::recusaAlteracaoDoSabor(const DebitoPedido::Estado &agora)
{
    const QString recusa = recusaLinhaDeComandaPaga(agora);
    if (recusa.isEmpty() || agora.fechada || agora.cancelada)
        return recusa;
    data::Recordset rs(gConexao, "Select ValorUnitario From " + TabelaMovimento +
                                     " Where idItemComanda = " + LmFMT::ConverteSQL(txtidItemComanda8->Text(), "FL"));
    if (rs.EOF_() || rs.value(0).isNull())
        return QString();
    // As the change would write it.
    const vb::Decimal preco = vb::Decimal::fromDouble(LmMisc::RetornaValor(txtValor8->Text())).rounded(2);
    return preco < rs.value(0).toDecimal().rounded(2) ? recusa : QString();
}

void FrmVendaTerminal::saborComoGravado()
{
    // The grid shows the flavours as stored: a refused change never reached it.
    SaborSelecionado = "N";
    EstadoSabor = "N";
    txtidItemComanda8->setText(QString());
    LimpaProcuraSabor();
    txtValor8->setText(QString());
    txtProcura8->setControlEnabled(true);
    cmdBusca8->setControlEnabled(true);
    cboPreparo->setControlEnabled(true);
    GridGosto->setCol(-1);
    GridGosto->setRow(-1);
    GridGosto->setBackColor(kCorDetalheMeias);
}

// ---- deleting a detail line -----------------------------------------------------------------

void FrmVendaTerminal::ExcluiSabor()
{
    const auto exclui = [this] {
        if (!excluiSabor())
            return;
        // The order ended with its only pizza: the frame is closed.
        if (!fraDetalhe->Visible())
            return;
        txtProcura8->setControlEnabled(true);
        SaborSelecionado = "N";
        EstadoSabor = "N";
        cmdBusca8->setControlEnabled(true);
        txtProcura8->SetFocus();
    };
    // Through "Excluir" the delete's own receipt holds it, and tells it.
    if (m_recibo) {
        exclui();
        return;
    }
    // A lost connection is told once, as the order is stored once read
    // again: whether the delete is stored is the flavour's row, gone.
    const QString produto = "O produto " + lblProduto8->Caption().trimmed();
    ComandoContado contado(*this, produto + " foi excluído", produto + " não foi excluído",
                           ComandoContado::ReciboNaTela | ComandoContado::PerdaNaTela);
    LmError::PerdaDeConexao &perda = contado.perda;
    try {
        exclui();
    } catch (const std::exception &) {
        // Met while the pizza is shown after the write: told above.
        if (!perda.houve())
            throw;
    }
}

bool FrmVendaTerminal::excluiSabor()
{
    const bool meioMeio = txtProdutoMeioMeio->Text().trimmed() == "S";
    const QString preparo = cboPreparo->Text();
    // A flavour leaving asks as a line's delete; the pizza's last flavour
    // takes the pizza with it, and the order's only line ends the order.
    bool noHistorico = false;
    bool encerra = false;
    try {
        noHistorico = linhasNoHistorico();
        if (!noHistorico && meioMeio && PermiteMeioMeio == "S" && ModoAtendimento != "S") {
            const QString pizza = LmFMT::ConverteSQL(txtidItemComanda->Text(), "FL");
            encerra = data::Recordset(gConexao, "Select First 1 1 From " + TabelaMovimento + " Where idLink = " +
                                                    pizza + " And idItemComanda <> " +
                                                    LmFMT::ConverteSQL(txtidItemComanda8->Text(), "FL"))
                          .EOF_() &&
                      ultimaLinhaDoPedido();
        }
    } catch (const std::exception &) {
        // Met before anything was written: told as the flavour not deleted.
        if (perdaContada())
            return false;
        throw;
    }
    if (noHistorico) {
        forms::MsgBox(kExclusaoRetroativa.arg(comandaNaTela(*this)), forms::vbInformation);
        return false;
    }
    if (!supervisorParaRetirar(encerra)) {
        saborComoGravado();
        return false;
    }
    // A half-and-half pizza stands only with a flavour: its last flavour
    // takes the pizza's line with it, and the pizza waits in the fields for
    // its flavours again, as before the first.
    bool semPizza = false;
    bool semLinhas = false;
    bool terminou = false;
    // The line, its main line's price and mark and the order's total are one write.
    data::TransactionGuard guarda(gConexao);
    try {
        gConexao.BeginTrans();
        // A flavour of an order changed on another register is not deleted;
        // nor one of an order with payments, as its line is not.
        if (!confereComandaGravada())
            return false;
        if (const QString recusa = m_comandaVista ? recusaLinhaDeComandaPaga(*m_comandaVista) : QString();
            !recusa.isEmpty()) {
            gConexao.RollbackTrans();
            forms::MsgBox(recusa, forms::vbInformation);
            saborComoGravado();
            return false;
        }
        // The other flavours take the deleted one's share of the pizza.
        if (!AtualizaEstoqueDetalhe(txtidItemComanda8->Text(), false)) {
            if (!perdaContada())
                forms::MsgBox(QStringLiteral("Erro ao excluir um registro"), forms::vbCritical);
            return false;
        }
        const QString sabor = LmFMT::ConverteSQL(txtidItemComanda8->Text(), "FL");
        gConexao.Execute("Delete From " + TabelaMovimento + " Where idItemComanda = " + sabor);
        identifica([tabela = TabelaMovimento, sabor](platform::data::Connection &cn) {
            return !Comanda::temLinha(cn, "Select idItemComanda From " + tabela + " Where idItemComanda = " + sabor);
        });
        const QString pizza = LmFMT::ConverteSQL(txtidItemComanda->Text(), "FL");
        semPizza = meioMeio && PermiteMeioMeio == "S" && ModoAtendimento != "S" &&
                   data::Recordset(gConexao, "Select Count(*) From " + TabelaMovimento + " Where idLink = " + pizza)
                           .value(0)
                           .toLong() == 0;
        if (semPizza) {
            QString item;
            QString quantidade;
            {
                data::Recordset rs(gConexao, "Select idItemProduto, Quantidade From " + TabelaMovimento +
                                                 " Where idItemComanda = " + pizza);
                if (!rs.EOF_()) {
                    item = rs("idItemProduto").text();
                    quantidade = rs("Quantidade").text();
                }
            }
            if (!item.isEmpty()) {
                bool certo = true;
                // Given back, as a deleted line's stock.
                const QScopedValueRollback<QString> estado(EstadoItem, QStringLiteral("E"));
                AtualizaEstoque(QStringLiteral("HB"), item, quantidade, certo);
                if (!certo) {
                    if (!perdaContada())
                        forms::MsgBox(QStringLiteral("Erro ao excluir um registro"), forms::vbCritical);
                    return false;
                }
            }
            gConexao.Execute("Delete From " + TabelaMovimento + " Where idItemComanda = " + pizza);
            gravaTotalComanda();
            semLinhas = data::Recordset(gConexao, "Select Count(*) From " + TabelaMovimento + " Where idComanda = " +
                                                      LmFMT::ConverteSQL(txtIdComanda->Text(), "FL"))
                            .value(0)
                            .toLong() == 0;
            // The order's last line gone, the order ends cancelled with it, in
            // this transaction, as after its last line's delete: no order is
            // left open without lines, whatever stops the register in between.
            terminou = semLinhas && gPedidoDiario != "S" && Tipo() != "E";
            if (terminou && !cancelaNaTransacao(QStringLiteral("S"))) {
                txtCancelado->setText(QStringLiteral("N"));
                return false;
            }
            const std::optional<DebitoPedido::Estado> gravada = comandaGravada();
            gConexao.CommitTrans();
            m_comandaVista = gravada;
        } else {
            if (preparo != "Terco" && preparo != "Meio" && !alteraItemNaTransacao(QStringLiteral("D")))
                return false;
            if (meioMeio)
                m_precoMeio = CalculaMeioMeio();
            {
                data::Recordset rs(gConexao, sqlSabores(TabelaMovimento, txtidItemComanda->Text()));
                if (rs.EOF_())
                    gConexao.Execute("       Update  " + TabelaMovimento + "  set Meia = 'N' Where idItemComanda = " +
                                     LmFMT::ConverteSQL(txtidItemComanda->Text(), "FL"));
                else
                    gravaMarcaMeia(rs("idTipo").isNull() ? 0 : int(rs("idTipo").toLong()));
            }
            gravaTotalComanda();
            const std::optional<DebitoPedido::Estado> gravada = comandaGravada();
            gConexao.CommitTrans();
            m_comandaVista = gravada;
        }
    } catch (const std::exception &e) {
        txtCancelado->setText(QStringLiteral("N"));
        if (gConexao.inTransaction())
            gConexao.RollbackTrans();
        LmError::MostraErro(e, QString(), Caption() + "(ExcluiSabor)");
        CalculaValorTotal();
        return false;
    }
    // The pizza was the order's only line: the order ends as after its
    // last line's delete.
    if (semLinhas) {
        // Nothing of the pizza nor of its flavour is left to be written as
        // the focus leaves the frame.
        SaborSelecionado = "N";
        EstadoSabor = "N";
        LimpaProcuraSabor();
        txtProcura8->setControlEnabled(true);
        cmdBusca8->setControlEnabled(true);
        txtidItemComanda8->setText(QString());
        LimpaCamposItem();
        EstadoItem = "N";
        if (terminou) {
            // Ended as every order ends: the next sale starts from nothing of it.
            txtCancelado->setText(QStringLiteral("N"));
            cmdNovo_Click();
            return true;
        }
        aposExclusao();
        return true;
    }
    if (semPizza) {
        // The pizza's row leaves the sale grid, the rows below it moving up
        // (the frame's closing loads the grid again as stored).
        forms::Spread *g = GridVenda.get();
        const QString posicao = txtSequencia->Text().trimmed();
        for (int r = 1; !posicao.isEmpty() && r <= g->MaxRows(); ++r) {
            if (celula(g, 2, r).trimmed() != posicao)
                continue;
            for (int abaixo = r; abaixo <= g->MaxRows(); ++abaixo)
                for (int c = 1; c <= g->MaxCols(); ++c)
                    escreve(g, c, abaixo, abaixo < g->MaxRows() ? celula(g, c, abaixo + 1) : QString());
            break;
        }
        // The pizza waits in the fields as a new line, for its first flavour.
        EstadoItem = "N";
        txtidItemComanda->setText(QString());
        txtSequencia->setText(QString());
        txtidItemComanda8->setText(QString());
        lblValorVenda->setText(emReais(0));
        lblSubTotal->setCaption(emReais(0));
        CarregaSabores();
        CalculaValorTotal();
        return true;
    }
    CarregaSabores();
    if (meioMeio)
        mostraMeioMeio(m_precoMeio);
    CalculaValorTotal();
    return true;
}

// ---- the half-and-half price ----------------------------------------------------------------

double FrmVendaTerminal::CalculaMeioMeio()
{
    const QString k = LmFMT::ConverteSQL(txtidItemComanda->Text(), "FL");
    const auto numero = [](const vb::Variant &v) { return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(); };
    double preco = 0;
    // Whichever rule prices it, the pizza costs what its flavours cost, each
    // its share (1/n of n halves or thirds): the products sold show its
    // profit, and the flavours' stock moves by the same shares.
    double custo = 0;
    {
        data::Recordset rs(gConexao, "Select Sum(CustoBruto) as TotalCustoBruto, Count(*) TotalPizzas From " +
                                         TabelaMovimento + " Where idLink = " + k + "  AND idTipo in (1,4) ");
        if (!rs("TotalCustoBruto").isNull() && numero(rs("TotalPizzas")) > 0)
            custo = numero(rs("TotalCustoBruto")) / numero(rs("TotalPizzas"));
    }
    if (MeiaPelaMaior == "S") {
        data::Recordset rs(gConexao, "Select Max(ValorUnitario) as ValorUnitario From   " + TabelaMovimento +
                                         " Where idLink = " + k + "  AND idTipo in (1,4) ");
        preco = numero(rs("ValorUnitario"));
    } else if (ModoAtendimento == "S") {
        data::Recordset rs(gConexao, "Select Sum(ValorUnitario) as ValorUnitario From " + TabelaMovimento +
                                         " Where idLink = " + k + "  AND idTipo = 1");
        preco = numero(rs("ValorUnitario"));
    } else {
        data::Recordset media(gConexao, "Select Avg(ValorUnitario) as ValorUnitario From  " + TabelaMovimento +
                                            " Where idLink = " + k + "  AND Normal in ('N','M') ");
        data::Recordset soma(gConexao, "Select SUM(ValorUnitario) as ValorUnitario  From  " + TabelaMovimento +
                                           " Where idLink = " + k + "  AND idTipo <> 1");
        preco = numero(media("ValorUnitario"));
        if (!soma("ValorUnitario").isNull() && numero(soma("ValorUnitario")) > 0)
            preco += numero(soma("ValorUnitario"));
    }
    // The price as the unit-price box shows it, and the subtotal it makes, in
    // their ranges as any line's (a sum of flavours can pass the most).
    const vb::Decimal exato = vb::Decimal::fromDouble(preco).rounded(2);
    const vb::Decimal subTotal =
        GravacaoLinha::SubTotal(exato, Comanda::dominioQuantidade().le(txtQuantidade->Text()).value_or(vb::Decimal()));
    GravacaoLinha::ConfereValores(exato, subTotal, false, comandaNaTela(*this));
    const auto fl = [](double v) { return LmFMT::ConverteSQL(vb::Variant(v), "FL"); };
    gConexao.Execute("       Update  " + TabelaMovimento + " set ValorUnitario   = " + dinheiro::literal(exato) + "," +
                     "            SubTotal = " + dinheiro::literal(subTotal) + "," +
                     "            CustoBruto      = " + fl(custo) + "," +
                     "            CUSTOBRUTOTOTAL = Quantidade * " + fl(custo) + " Where idItemComanda = " + k);
    return exato.toDouble();
}

void FrmVendaTerminal::mostraMeioMeio(double preco)
{
    lblValorVenda->setText(emReais(preco));
    lblSubTotal->setCaption(emReais(LmMisc::RetornaValor(txtQuantidade->Text()) * preco));
    // The main line's row of the sale grid.
    forms::Spread *g = GridVenda.get();
    const QString posicao = txtSequencia->Text().trimmed();
    int linha = posicao.isEmpty() ? g->Row() : 0;
    for (int r = 1; !posicao.isEmpty() && r <= g->MaxRows(); ++r)
        if (celula(g, 2, r).trimmed() == posicao) {
            linha = r;
            break;
        }
    // A pizza written with its first flavour has no row yet: its row is
    // written whole right after.
    if (linha < 1)
        return;
    escreve(g, 6, linha, lblValorVenda->Text());
    escreve(g, 7, linha, lblSubTotal->Caption());
}

// ---- the sale grid's part --------------------------------------------------------------------

void FrmVendaTerminal::DescreveSabores()
{
    try {
        // Cut by a lost connection that came back, the flavours are read
        // again: the line is named as a load names it.
        QStringList nomes;
        LmError::MostraDeNovoSeCaiu([&] {
            data::Recordset rs(gConexao, "       Select C.Descricao    From " + TabelaMovimento +
                                             " A,         ProdutoEstoque B,         Produto     C "
                                             "  Where A.idItemProduto = B.idItemProduto"
                                             "    And B.idProduto     = C.idProduto    And A.Normal        = 'M' "
                                             "    And A.idLink        = " +
                                             LmFMT::ConverteSQL(txtidItemComanda->Text(), "FL"));
            nomes.clear();
            for (; !rs.EOF_(); rs.MoveNext())
                nomes << rs("Descricao").text();
        });
        const int n = int(nomes.size());
        QString separador = QStringLiteral(": ");
        for (int k = 1; k <= n; ++k) {
            lblProduto4->setCaption(lblProduto4->Caption() + separador + nomes[k - 1]);
            separador = n == 2 || k == n - 1 ? QStringLiteral(" e ") : QStringLiteral(" , ");
        }
    } catch (const std::exception &e) {
        // A lost connection is the connection's to tell, or the command's
        // that holds it: its error number is no order's.
        if (vb::errorNumber(e) == vb::err::ConnectionLost)
            LmError::MostraErro(e);
        else
            forms::MsgBox(kErroGravar + QString::number(vb::errorNumber(e)), forms::vbOKOnly);
    }
}

void FrmVendaTerminal::RestauraCoresGrid()
{
    forms::Spread *g = GridVenda.get();
    for (int r = 1; r <= g->MaxRows(); ++r) {
        if (celula(g, 3, r).trimmed().isEmpty())
            break;
        const qint64 cor = g->BackColor();
        g->setCol(4);
        g->setBackColor(cor);
    }
}
