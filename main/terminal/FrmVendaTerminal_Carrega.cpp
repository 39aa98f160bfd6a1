// The sales screen's set-up: the settings it reads at each opening, the
// layout by mode, the combos, the activation and the closing.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "common/vENDAS.h"
#include "main/comanda/frmMesa.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/devices/Scale.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QScopedValueRollback>

namespace {

// Money layout for the delivery fee: two decimals are kept and thousands are grouped, so a fee of
// 5 shows with both zeros after the decimal mark.
const QString kMoeda = QStringLiteral("#,###,###,##0.00");

// The switch as stored ('S', 'N' or Null); "N" without a row.
QString parametro(qint16 codigo) { return Tarvo::LeParametroAtivo(codigo).text(); }
// Anything but "S" counts as off, a Null included. A switch that is on by default cannot go
// through here: it is compared with "N" through parametro, as 6 and 22 are.
bool ativo(qint16 codigo) { return parametro(codigo) == "S"; }

} // namespace

// Runs in a fixed order: defaults, combos, the settings the sale set-up needs, the sale or order
// itself (by Tipo), then the switches and the layout that depend on what was loaded. An order load
// that closes the screen ends it early, and an error tells and unloads.
void FrmVendaTerminal::Form_Load()
{
    try {
        MostraBotaoGaveta();
        LeConfiguracaoBalanca();
        forms::Screen::setMousePointer(forms::vbHourglass);
        VeioMesa = "N";
        chkDescontoTotal->setValue(1);
        TelaCarregada = false;
        EstadoItem = "N";
        // The defaults go in before anything is read: LeParametrosCliDono returns without touching
        // a flag when CliDono has no row, so AvisoSair, for one, then stays at this "N" instead of
        // the value of the last opening.
        for (QString *v : {&ModoRestaurante, &TrabalhaMeia, &CobraCom, &CobraSem, &TrabalhaGarcom, &MostraMesa,
                           &QuantidadeFracionada, &MeiaPelaMaior, &AvisoSair})
            *v = "N";
        lblDeb->setControlVisible(false);
        for (QString *v : {&ComandaPaga, &ExcluiItem, &ReciboCompleto, &ReciboParametro30})
            *v = "N";
        idCliente.clear();
        setidMesa(0);
        ReciboEntregaMercadoria.clear();
        txtCancelado->setText(QString());
        SairTelaTerminal.clear();
        // LeParametrosCliDono overwrites these three just when their column is not Null, so this
        // "N" is what a Null means.
        for (QString *v : {&IrClienteVenda, &Produto4Preco, &ZerarComandaReceber})
            *v = "N";
        cmdConvPedido->setControlVisible(false);
        CmdReceber->setControlEnabled(true);
        LeLimiteComanda();
        LeLimitesConfirmacao();
        IgnoraSaidaValor = "N";
        RetirandoMesa = false;
        // All payment boxes start hidden; CarregaFormasPagamento, further down, shows again as
        // many as there are active payment types, so it has to come after this loop.
        for (int i = cboFormaPagto.LBound(); i <= cboFormaPagto.UBound(); ++i) {
            cboFormaPagto[i]->setControlVisible(false);
            txtcxMoedaRec[i]->setControlVisible(false);
        }
        Carregando = true;
        // Both values are kept as the screen was opened, whatever the load in between does to
        // them: LeParametros gets the first, and the timer test near the end uses the second.
        const QString tipoInicial = Tipo();
        const QString tipoChaveInicial = TipoChave;
        ClienteCarregado = false;
        m_clienteDoPedido = false;
        CarregaTiposCliente();
        CarregaFormasPagamento();
        CarregaGruposVenda();
        if (ativo(20))
            OpcaoNaoImprimir = "S";
        // Switch 14 also turns on TrabalhaMeia and CobraCom in LeParametros, whatever 3 and 7 say.
        // The two captions are chosen as a pair, and the button starts on the opening one.
        if (ativo(14)) {
            CaptionFechar = QStringLiteral("&Fechar Serviço");
            CaptionAbrir = QStringLiteral("&Abrir Serviço");
        } else {
            CaptionFechar = QStringLiteral("&Fechar");
            CaptionAbrir = QStringLiteral("&Abrir Meia");
        }
        cmdGosto->setCaption(CaptionAbrir);
        // This and VendedorEscolha, read just below, must be known before the sale is set up:
        // carregaNovo reads both, the first through EscondeBotoesReceber.
        LeParametroCaixa();
        AlteraProduto = vENDAS::LeFlagCliDono2("AlteraProduto");
        VendedorEscolha = vENDAS::LeFlagCliDono2("VendedorEscolha");
        if (Tipo() == "N")
            carregaNovo();
        else if (Tipo() == "E")
            carregaEdicao();
        // The load of an order can close the screen; the steps below would then work on a form
        // already unloaded.
        if (!isLoaded())
            return;
        // ComandaPaga was put back to "N" above, so it is the order loaded since then that can
        // make it "S" here.
        if (ComandaPaga == "S")
            cmdExtornar->setControlVisible(true);
        // Comes after the order's load: for an order opened with "E" it copies the customer code
        // that load put in txtCodigo2.
        LeParametros(tipoInicial);
        if (!lblMesa->Caption().isEmpty())
            cmdVendas_Click();
        Carregando = false;
        // With FormChamada "M" receiving, printing, sending to the cash and changing customer or
        // product are all disabled. Carregando is raised again before cmdVendas_Click and no later
        // line here lowers it; Form_QueryUnload does. FormChamada is emptied so that the next
        // opening does not repeat this.
        if (FormChamada == "M") {
            CmdReceber->setControlEnabled(false);
            cmdImprimir->setControlEnabled(false);
            CmdEnviarCaixa->setControlEnabled(false);
            Carregando = true;
            cmdVendas_Click();
            cmdCliente->setControlEnabled(false);
            txtProcura4->setControlEnabled(false);
            FormChamada.clear();
        }
        if (ModoAtendimento == "S")
            lblcxTotalCobrado->setCaption(QStringLiteral("Valor Sinal"));
        // Has to follow LeParametros, which sets the TrabalhaGarcom that decides whether the
        // waiter's percentage is read. It may also end the program, when the previous day's cash
        // is still open.
        LeParametrosCliDono();
        if (TipoVenda == "P")
            chkPapel->setControlVisible(true);
        // carregaNovo may have placed the send button before this setting was read, so
        // MostraEnviarCaixa is asked again with the value now known.
        EnviaCaixa = Tarvo::LeFlagCliDono("EnviaCaixa");
        MostraEnviarCaixa();
        // The order's money (service included) was set by its load, from the
        // stored order, as every path that loads one sets it.
        cmdMesa->setControlVisible(TrabalhaMesa != "N");
        // LeParametros hides the telephone frame and cmdVendas when neither the service nor the
        // restaurant mode is on. This block runs later and shows them again, so with Delivery21
        // "S" the opened screen has the frame in either case.
        if (Delivery21 == "S") {
            if (tipoChaveInicial == "I")
                TimerNumeroComanda->setControlEnabled(false);
            FraTel->setControlVisible(true);
            FraTel->ZOrder(0);
            cmdVendas->setControlVisible(true);
            txtProcura2->setControlVisible(true);
            cmdCliente->setControlVisible(false);
            cmdBusca2->setControlVisible(false);
            lbCliente->setControlVisible(false);
        }
        AplicaDesabilitaCli();
        PrimeiraTrocaCliente = true;
        // Emptied so that the next opening does not inherit it; the timer test above worked on the
        // copy.
        TipoChave.clear();
        CalcularPorcGarcom = vENDAS::LeFlagCliDono2("CalcularPorcGarcom");
        HabilitaContaRec = vENDAS::LeFlagCliDono2("HabilitaContaRec");
        AplicaHabilitaContaRec();
        SexoProduto = vENDAS::LeFlagCliDono2("SexoProduto");
        TeclaInvetDireita = vENDAS::LeFlagCliDono2("TeclaInvetDireita");
        // Raised this late on purpose of order: a load that returned early or failed leaves it
        // false, as set at the top.
        TelaCarregada = true;
        TelaConsulta = "N";
        cmdPrevisao->setControlVisible(vENDAS::LeFlagCliDono2("ImprimePrevisao") == "S");
        NaoAtualizaEstoque = vENDAS::LeFlagCliDono2("NaoAtualizaEstoque");
        cmdEnviarCozinha->setControlVisible(gImprimeViaCozinha == "S");
        // An order loaded shows as after any command on it.
        if (!txtIdComanda->Text().trimmed().isEmpty())
            mostraComanda();
        LmMisc::CentraForm(this);
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        // The load stops in order: the error is told and the screen closes.
        forms::Screen::setMousePointer(forms::vbDefault);
        LmError::MostraErro(e, QString(), Caption() + "(Form_Load)");
        if (isLoaded())
            Unload();
    }
}

// Load step 15 for a new sale.
void FrmVendaTerminal::carregaNovo()
{
    setNova("N");
    // These names are put straight into the SQL that reads and writes the lines, as the cancelling
    // does with TabelaMovimento. A new sale works on the day's tables; carregaEdicao does not set
    // them itself.
    TabelaMovimento = QStringLiteral("ComandaMovimentoDia");
    TabelaServico = QStringLiteral("ServicoDia");
    // ComandaTipo "T" wins over TipoVenda: "C" with "T" goes to the last branch and hides
    // CmdReceber, while "C" without it shows the button. The remaining types keep their buttons
    // and lose the seller box.
    if (TipoVenda != "P" && TipoVenda != "S" && ComandaTipo != "T") {
        if (TipoVenda != "C") {
            txtProcura1->setControlEnabled(false);
        } else {
            cmdImprimir->setControlVisible(false);
            cmdVoltar->setControlVisible(false);
            MostraEnviarCaixa();
            CmdReceber->setControlVisible(true);
        }
    } else {
        cmdImprimir->setControlVisible(false);
        cmdVoltar->setControlVisible(false);
        CmdReceber->setControlVisible(false);
    }
    setCaption(legendaNovaVenda());
    // Without a choice of seller, the sale goes to the user logged in when BuscaVendedorUsuario
    // finds something for him, and to seller "1" otherwise. The box is filled here because
    // cmdBusca1_Click, below, runs on it.
    if (VendedorEscolha == "N")
        txtProcura1->setText(BuscaVendedorUsuario().isEmpty() ? QStringLiteral("1") : gUsuario);
    // After the branches above, since one of them shows CmdReceber and would undo the hiding.
    EscondeBotoesReceber();
    // Where a seller may be chosen, the box is opened again even if the sale type locked it above;
    // otherwise the search runs for the code just written.
    if (VendedorEscolha != "N")
        txtProcura1->setControlEnabled(true);
    else
        cmdBusca1_Click();
}

// Load step 15 for an order opened for editing.
// The list stands in front of the screen; what it picks replaces what the
// screen holds, as a card or a table does: the order through the one load,
// or a new sale.
void FrmVendaTerminal::carregaDaLista()
{
    if (Tipo() != "E") {
        cmdNovo_Click();
        return;
    }
    // The load may close the screen, so the fields below are touched just when it is still loaded.
    CarregaDados(QString());
    if (!isLoaded())
        return;
    // The last line loaded into the item fields is not confirmed again.
    LimpaCamposItem();
    EstadoItem = "N";
    // The customer as a screen just opened on the order shows it, whatever
    // the screen showed before (a new delivery's search by telephone hides
    // the customer's box): the order's delivery customer in the telephone
    // frame (the fee as stored), or the customer's box alone.
    const bool entrega = Delivery21 == "S" && (ModoAtendimento == "S" || ModoRestaurante == "S");
    // Frame and customer button exclude each other. Delivery21 "S" with a mode on gives the frame;
    // Delivery21 "N" with a mode on gives the button; with both modes off neither shows, though
    // cmdBusca2 and the label still follow Delivery21 alone.
    FraTel->setControlVisible(entrega);
    cmdVendas->setControlVisible(entrega);
    txtProcura2->setControlVisible(true);
    cmdCliente->setControlVisible(Delivery21 != "S" && (ModoAtendimento == "S" || ModoRestaurante == "S"));
    cmdBusca2->setControlVisible(Delivery21 != "S");
    lbCliente->setControlVisible(Delivery21 != "S");
    if (ModoAtendimento == "S" || ModoRestaurante == "S") {
        // Shown, not picked: nothing is written.
        const QScopedValueRollback<bool> lendo(m_lendoPedido, true);
        // The two marks go up together: the first says a customer waits to be shown, the second
        // that he came with the order, which makes mostraClienteDoTelefone leave the stored fee
        // alone.
        ClienteCarregado = true;
        m_clienteDoPedido = true;
        // mostraClienteDoTelefone searches by this box, so it is filled before the call.
        txtChaveCliente->setText(txtCodigo2->Text());
        if (entrega && !txtCodigo2->Text().trimmed().isEmpty())
            mostraClienteDoTelefone();
    }
    // Not the quantity box the lines' load left it in.
    focaComoACarga();
}

// Sets up an order opened for editing: loads it, empties the item fields its last line was left
// in, then places buttons and caption by TipoVenda. The customer is not handled here: LeParametros
// marks him as coming with the order, and Form_Activate fills the telephone frame.
void FrmVendaTerminal::carregaEdicao()
{
    setNova("E");
    TimerNumeroComanda->setControlEnabled(false);
    CarregaDados(QString());
    if (!isLoaded())
        return;
    LimpaCamposItem();
    EstadoItem = "N";
    // Types "P" and "S" cannot receive on this screen. The others can, and of those just "C"
    // leaves the seller box as it was.
    if (TipoVenda != "P" && TipoVenda != "S") {
        cmdImprimir->setControlVisible(false);
        cmdVoltar->setControlVisible(false);
        CmdEnviarCaixa->setControlVisible(false);
        CmdReceber->setControlVisible(true);
        if (TipoVenda == "C") {
            setCaption(QStringLiteral("Terminal e Caixa"));
        } else {
            txtProcura1->setControlEnabled(false);
            setCaption(QStringLiteral("Edita Venda por Terminal e Caixa"));
        }
    } else {
        cmdImprimir->setControlVisible(false);
        cmdVoltar->setControlVisible(false);
        CmdReceber->setControlVisible(false);
        setCaption(TipoVenda == "P" ? QStringLiteral("Edita Venda por Terminal")
                                    : QStringLiteral("Entradade de Serviço"));
    }
}

// Turns the numbered switches into the screen's flags, then lays the screen out from them. The
// flags come first because the layout tests them; tipo is how the screen was opened, "E" meaning
// that an order with its customer is already loaded.
void FrmVendaTerminal::LeParametros(const QString &tipo)
{
    MostraDebito = ativo(19) ? "S" : "N";
    AlteraPrecoVenda = ativo(23) ? "S" : "N";
    CobraSem = ativo(8) ? "S" : "N";
    // 6 and 22 are on unless stored 'N' (no row reads as 'N').
    DigitaValorPreparo = parametro(6) == "N" ? "N" : "S";
    DigitaValorVenda = parametro(22) == "N" ? "N" : "S";
    if (ativo(1)) {
        ModoRestaurante = "S";
        ModoAtendimento = "R";
    } else {
        ModoRestaurante = "N";
    }
    // Switch 14 is enough by itself for this flag and the next: with 3 and 7 off and 14 on, both
    // still come out "S".
    TrabalhaMeia = ativo(3) || ativo(14) ? "S" : "N";
    CobraCom = ativo(7) || ativo(14) ? "S" : "N";
    CobraSem = ativo(8) ? "S" : "N";
    TrabalhaGarcom = ativo(9) ? "S" : "N";
    MostraMesa = ativo(10) ? "S" : "N";
    QuantidadeFracionada = ativo(11) ? "S" : "N";
    ReciboCompleto = ativo(29) ? "S" : "N";
    ReciboParametro30 = ativo(30) ? "S" : "N";
    TrabalhaMotoBoy = ativo(31) ? "S" : "N";
    MeiaPelaMaior = ativo(5) ? "S" : "N";
    const bool servico = ativo(15);

    frmMotoBoy->setControlVisible(TrabalhaMotoBoy == "S");
    // Runs after switch 1 was applied, so service wins: with 1 and 15 both on, ModoRestaurante
    // stays "S" but ModoAtendimento goes from "R" to "S".
    if (servico) {
        TrabalhaServico = "S";
        PermiteMeioMeio = "S";
        ModoAtendimento = "S";
        // Column 3 gives its width to column 4 and the grid keeps its total: widths of 900 and
        // 1200 become 0 and 2100. Zeroing column 3 first would lose the 900.
        GridGosto->setColWidth(4, GridGosto->ColWidth(4) + GridGosto->ColWidth(3));
        GridGosto->setColWidth(3, 0);
        // The original moved the delete and reverse buttons to the left edge of
        // its button row; here they keep their places in the command column.
    }
    if (MostraDebito == "S")
        for (forms::Control *c : std::initializer_list<forms::Control *>{lblDebito, TotalPago, lblTotalPago1, lblDebito1})
            c->setControlVisible(true);
    if (Delivery21 == "S") {
        FraTel->setControlVisible(true);
        // ZOrder(0) brings the frame in front of the controls it overlaps; ZOrder(1), used below,
        // sends it behind them.
        FraTel->ZOrder(0);
        cmdVendas->setControlVisible(true);
        txtProcura2->setControlVisible(true);
        cmdCliente->setControlVisible(false);
        cmdBusca2->setControlVisible(false);
        lbCliente->setControlVisible(false);
    } else {
        cmdCliente->setControlVisible(true);
        txtProcura2->setControlVisible(true);
        cmdBusca2->setControlVisible(true);
        cmdVendas->setControlVisible(false);
        FraTel->setControlVisible(false);
    }
    // Must follow the Delivery21 block, because it overrides it: with both modes off, the customer
    // button, the frame and cmdVendas are hidden whichever branch ran.
    if (ModoAtendimento != "S" && ModoRestaurante != "S") {
        cmdCliente->setControlVisible(false);
        FraTel->setControlVisible(false);
        cmdVendas->setControlVisible(false);
        FraTel->ZOrder(1);
    } else {
        // The order's customer is only marked here. With Delivery21 "S", the next Form_Activate
        // finds ClienteCarregado up and fills the telephone frame, without taking the registry's
        // fee.
        if (tipo == "E") {
            ClienteCarregado = true;
            m_clienteDoPedido = true;
            txtChaveCliente->setText(txtCodigo2->Text());
        }
        PermiteMeioMeio = "S";
    }
    txtProcura4->setFontSize(10);
    txtProcura4->setFontSize(14);
    // The half-and-half button stands on the row below: the product box
    // keeps its width, a 13-digit bar code whole, in either case.
    txtProcura4->Move(1350, txtProcura4->Top(), 2900, 375);
    cmdGosto->setControlVisible(TrabalhaMeia == "S");
    cmdBusca4->Move(4265);
    lblProduto4->Move(4710, -1, 6360);
    lblItem[7]->Move(150);
    if (TrabalhaGarcom == "S") {
        cmdGarcom->setControlVisible(true);
        lblGarcom->setControlVisible(true);
    }
    if (MostraMesa == "S")
        cmdMesa->setControlVisible(true);
    QuantidadeTresCasas = QuantidadeFracionada == "S";
}

// Reads one row of CliDono. Without a row it returns at once, leaving the defaults of Form_Load
// and the waiter's percentage untouched.
void FrmVendaTerminal::LeParametrosCliDono()
{
    data::Recordset rs(gConexao, " Select TerminalFIT, TrocarClienteMesa,GrupoVendasSeg,AvisoSair,ImprimeTerminal, "
                                 "'S' PrecoPromocional,  ZerarComandaReceber, ExcluiItem,CaixaDiario,PorcGarcom,"
                                 "PedidoDiario, IrClientevenda,  PRODUTO4PRECO from CliDono");
    if (rs.EOF_())
        return;
    // For columns read through this, Null and any other text become "N". The columns tested with
    // isNull are different: a Null keeps the value the member already had.
    const auto flag = [&](const char *coluna) { return rs(coluna).text() == "S" ? QStringLiteral("S") : QStringLiteral("N"); };
    if (!rs("TerminalFIT").isNull())
        chkTravada->setControlVisible(rs("TerminalFIT").text() == "S");
    if (CriaComandaBalcao == "N")
        chkTravada->setControlEnabled(false);
    const bool grupo = rs("GrupoVendasSeg").text() == "S";
    lblGrupoVendas->setControlVisible(grupo);
    cboGrupoVendas->setControlVisible(grupo);
    AvisoSair = flag("AvisoSair");
    ImprimeTerminal = flag("ImprimeTerminal");
    ExcluiItem = flag("ExcluiItem");
    gPedidoDiario = flag("PedidoDiario");
    if (!rs("IrClientevenda").isNull())
        IrClienteVenda = rs("IrClientevenda").text();
    if (!rs("PRODUTO4PRECO").isNull())
        Produto4Preco = rs("PRODUTO4PRECO").text();
    if (!rs("TrocarClienteMesa").isNull())
        TrocarClienteMesa = rs("TrocarClienteMesa").text();
    if (!rs("ZerarComandaReceber").isNull())
        ZerarComandaReceber = rs("ZerarComandaReceber").text();
    // A stored percentage is ignored while waiters are switched off, so no service is worked out
    // from it.
    if (TrabalhaGarcom != "S") {
        PorcGarcom = 0;
    } else {
        // Null means nobody filled it in, and the user is told where to do so; a stored 0 is a
        // valid choice and passes without a message.
        if (rs("PorcGarcom").isNull()) {
            // Named as the menus and the window show it.
            forms::MsgBox(QStringLiteral("Falta preencher a \"Porcentagem Garçom\": menu Administração > Parâmetros do "
                                         "Sistema, botão \"Outros Parametros\", aba \"Geral\""),
                          forms::vbInformation);
            PorcGarcom = 0;
        } else {
            PorcGarcom = rs("PorcGarcom").toDouble();
        }
        // The 'g' format drops trailing zeros: 10 gives "10" and 12.5 gives "12.5". The number
        // goes in front of the caption as it stands, so a second call on the same button would put
        // it there twice.
        cmdGarcom->setCaption(QString::number(PorcGarcom, 'g', 15) + cmdGarcom->Caption());
    }
    // The previous day is checked just when CaixaDiario is "S". If the check answers yes, nobody
    // can sell: the recordset is closed before the connection it reads from, and the program ends.
    if (rs("CaixaDiario").text() == "S" && Tarvo::VerificaCaixaDiaAnterior()) {
        rs.Close();
        forms::MsgBox(QStringLiteral("Fechar o Caixa do Dia Anterior - Falar com o Administrador "),
                      forms::vbInformation);
        gConexao.Close();
        vb::End();
    }
}

void FrmVendaTerminal::LeParametroCaixa()
{
    // "N" is the answer when the register has no row, and EscondeBotoesReceber then leaves the
    // buttons alone. The loop takes Ativo from a row with idCaixa 1, so with gCaixa at 2 the value
    // stays "N".
    ReciboEntregaMercadoria = "N";
    data::Recordset rs(gConexao, " Select idCaixa, Cofiguracao,Ativo  from ParametroCaixa where idCaixa = " +
                                     QString::number(gCaixa));
    for (; !rs.EOF_(); rs.MoveNext())
        if (rs("idCaixa").toLong() == 1)
            ReciboEntregaMercadoria = rs("Ativo").text() == "S" ? "S" : "N";
}

void FrmVendaTerminal::LeLimiteComanda()
{
    // A missing row or a Null column leaves these values standing: no amount, and the control off.
    ValorLiberarAte = 0;
    ControleValorVendaComanda = "N";
    data::Recordset rs(gConexao, "Select ValorLiberarAte,ControleValorVendaComanda From CliDono2 ");
    if (rs.EOF_())
        return;
    if (!rs("ValorLiberarAte").isNull())
        ValorLiberarAte = rs("ValorLiberarAte").toDouble();
    if (!rs("ControleValorVendaComanda").isNull())
        ControleValorVendaComanda = rs("ControleValorVendaComanda").text();
}

// A bound not set, or not above zero, is the system's own: 1.000 units and
// 100 times the amount charged.
void FrmVendaTerminal::LeLimitesConfirmacao()
{
    QuantidadeConfirma = 1000;
    VezesValorRecebido = 100;
    data::Recordset rs(gConexao, "Select QuantidadeConfirma, VezesValorRecebido From CliDono2 ");
    if (rs.EOF_())
        return;
    // Each bound is judged alone: a stored 0 or -5 leaves the 1000 set above, a stored 250
    // replaces it, and neither affects the other bound.
    if (!rs("QuantidadeConfirma").isNull() && rs("QuantidadeConfirma").toDouble() > 0)
        QuantidadeConfirma = rs("QuantidadeConfirma").toDouble();
    if (!rs("VezesValorRecebido").isNull() && rs("VezesValorRecebido").toDouble() > 0)
        VezesValorRecebido = rs("VezesValorRecebido").toDouble();
}

void FrmVendaTerminal::MostraBotaoGaveta()
{
    if (!gModoAbrirGaveta.isEmpty())
        cmdGaveta->setControlVisible(true);
}

void FrmVendaTerminal::MostraEnviarCaixa()
{
    // Either setting is enough, and the button is hidden as well as shown here, so the call can be
    // repeated whenever EnviaCaixa changes.
    CmdEnviarCaixa->setControlVisible(EnviaCaixa == "S" || gUsaImpressoraFiscal == "S");
}

void FrmVendaTerminal::EscondeBotoesReceber()
{
    // Does nothing unless LeParametroCaixa found "S", so that one has to run first.
    if (ReciboEntregaMercadoria != "S")
        return;
    cmdImprimir->setControlVisible(false);
    cmdVoltar->setControlVisible(false);
    CmdReceber->setControlVisible(false);
}

void FrmVendaTerminal::CarregaTiposCliente()
{
    cbocxTipoCliente->AddItem(QStringLiteral("Consumidor"));
    cbocxTipoCliente->AddItem(QStringLiteral("Cliente"));
}

void FrmVendaTerminal::CarregaFormasPagamento()
{
    data::Recordset rs(gConexao, "Select TipoPagamento, Descricao from TipoPagamento Where Ativo = 'S' order by Descricao ");
    // One box per active type, up to the five there are: 3 types show 3 boxes, 8 types show 5. The
    // boxes do not share the types out; each one lists them all.
    const int visiveis = std::min(5, rs.RecordCount());
    // The loader puts the blank entry 0 in: the handlers count the payment
    // types from index 1.
    for (int i = 0; i < visiveis; ++i) {
        cboFormaPagto[i]->AddItem(QString());
        cboFormaPagto[i]->setControlVisible(true);
        txtcxMoedaRec[i]->setControlVisible(true);
    }
    // The list is in order of description, so the position says nothing about the type: its code
    // travels as the item's data.
    for (; !rs.EOF_(); rs.MoveNext())
        for (int i = 0; i <= 4; ++i)
            cboFormaPagto[i]->AddItem(rs("Descricao").text(), qint32(rs("TipoPagamento").toLong()));
}

void FrmVendaTerminal::CarregaGruposVenda()
{
    data::Recordset rs(gConexao, " Select  Descricao , idGrupoVenda From GrupoVendas ");
    for (; !rs.EOF_(); rs.MoveNext())
        cboGrupoVendas->AddItem(rs("Descricao").text(), qint32(rs("idGrupoVenda").toLong()));
    // An empty list has no entry 0 to select.
    if (cboGrupoVendas->ListCount() > 0)
        cboGrupoVendas->setListIndex(0);
}

// The order of the entries matters, as the first becomes the default. With halves allowed the list
// is Meio, Terco, Com, Sem and txtCodigo9 gets "1"; without them it is Com, Sem, Terco and it gets
// "2".
void FrmVendaTerminal::CarregaTiposPreparo()
{
    cboPreparo->Clear();
    // Remembers that Terco already went in beside Meio, so that it is not added again at the end.
    bool terco = false;
    if (ModoAtendimento == "S" || (PermiteMeioMeio == "S" && txtProdutoMeioMeio->Text().trimmed() == "S")) {
        cboPreparo->AddItem(QStringLiteral("Meio"), 1);
        cboPreparo->AddItem(QStringLiteral("Terco"), 4);
        terco = true;
    }
    cboPreparo->AddItem(QStringLiteral("Com"), 2);
    cboPreparo->AddItem(QStringLiteral("Sem"), 3);
    if (!terco)
        cboPreparo->AddItem(QStringLiteral("Terco"), 4);
    cboPreparo->setListIndex(0);
    txtCodigo9->setText(QString::number(cboPreparo->ItemData(0)));
}

// Activation can happen many times in one opening, so both jobs here are held by marks that are
// lowered once done: AcionaMesa below, and ClienteCarregado inside mostraClienteDoTelefone.
void FrmVendaTerminal::Form_Activate()
{
    if (AcionaMesa == "S") {
        cmdVendas_Click();
        cmdMesa_Click();
        forms::Default<frmMesa>().Show();
        AcionaMesa = "N";
    }
    if (!(ClienteCarregado && Delivery21 == "S"))
        return;
    mostraClienteDoTelefone();
}

// Fills the telephone frame from the customer's registry, by the key in txtChaveCliente or, when
// that is empty, by idCliente. For a customer picked on the screen it also takes the registry's
// fee and stores it; for one that came with the order it just shows him.
void FrmVendaTerminal::mostraClienteDoTelefone()
{
    // The customer put here below is the one to take the registry's fee;
    // one the search already wrote took it (or was refused it) then.
    const bool doPedido = m_clienteDoPedido;
    try {
        if (txtChaveCliente->Text().isEmpty() && !idCliente.isEmpty())
            txtChaveCliente->setText(idCliente);
        // Returns with both marks still up, so a customer key filled in later is shown at the next
        // activation.
        if (txtChaveCliente->Text().trimmed().isEmpty())
            return;
        data::Recordset rs(gConexao, "       Select  Fone,  Cliente, Endereco,Bairro,         Cidade,Referencia,"
                                     "TaxaEntrega   from Cliente Where IdCliente = " +
                                         LmFMT::ConverteSQL(txtChaveCliente->Text(), "FL"));
        // An unknown customer empties the search box alone; the captions stay as they were and the
        // marks are still lowered.
        if (rs.EOF_()) {
            txtProcura7->setText(QString());
        } else {
            lblCliente->setCaption(rs("CLIENTE").text());
            lblEndereco->setCaption(rs("Endereco").text());
            lblBairro->setCaption(rs("Bairro").text());
            lblCidade->setCaption(rs("cidade").text());
            lblReferencia->setCaption(rs("Referencia").text());
            txtCodigo7->setText(rs("Fone").text());
            // The registry's fee is the order's only when the customer was
            // picked for it; a loaded order keeps the fee it was taken with.
            if (!doPedido) {
                // A Null fee is written as "0", so that the box holds a number for the check that
                // follows.
                txtTaxaEntrega->setText(rs("TaxaEntrega").isNull() ? QStringLiteral("0")
                                                                   : vb::Format(rs("TaxaEntrega"), kMoeda));
                // The order of the tests counts: a fee taxaNaFaixa refuses is never passed on to
                // be stored, and the total is worked out again just when the storing succeeded.
                if (taxaNaFaixa(true) && gravaValoresDaTela(ValorTaxa))
                    CalculaValorTotal();
            }
        }
        ClienteCarregado = false;
        m_clienteDoPedido = false;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Atualizando Cliente)");
        // A lost connection leaves the register at its screen and order.
        if (vb::errorNumber(e) != vb::err::ConnectionLost)
            Unload();
    }
}

// Brings the customer on the screen in line with the one given; an empty cliente means the order
// has none. A caller that knows the name passes it and saves the query; without it the name is
// looked up here.
void FrmVendaTerminal::mostraClienteDaComanda(const QString &cliente, const std::optional<QString> &nome)
{
    // A customer being picked is not replaced halfway by the stored one.
    if (m_escolhendoCliente)
        return;
    const bool modo = ModoAtendimento == "S" || ModoRestaurante == "S";
    const bool entrega = Delivery21 == "S" && modo;
    // The boxes a pick fills: the delivery frame of a delivery customer
    // holds his telephone and name; an order without one holds neither.
    const bool freteComoNaTela =
        !entrega || (cliente.isEmpty() ? txtCodigo7->Text().isEmpty() && lblCliente->Caption().isEmpty()
                                       : !txtCodigo7->Text().isEmpty() && !lblCliente->Caption().isEmpty());
    // Nothing is rewritten when the screen already agrees. Code and key alone do not settle it for
    // a delivery: with both at "15" but the telephone box empty, the frame still has to be filled.
    if (txtCodigo2->Text().trimmed() == cliente && (!modo || txtChaveCliente->Text().trimmed() == cliente) &&
        freteComoNaTela)
        return;
    try {
        QString nomeDoCliente = nome.value_or(QString());
        // Looked up before the boxes are emptied, so a query that fails leaves the screen as it
        // was. A customer not found goes on with an empty name.
        if (!nome && !cliente.isEmpty()) {
            data::Recordset rs(gConexao, "Select Cliente From Cliente Where IdCliente = " +
                                             LmFMT::ConverteSQL(cliente, "FL"));
            if (!rs.EOF_())
                nomeDoCliente = rs("Cliente").text();
        }
        // Held over both the emptying and the filling, and put back on each way out, the return
        // for an order without customer and an exception included.
        const QScopedValueRollback<bool> lendo(m_lendoPedido, true);
        // Emptied as for a new order (the fee stays the order's) ...
        txtProcura7->setText(QString());
        txtCodigo7->setText(QString());
        for (forms::Label *l :
             {lblCliente.get(), lblEndereco.get(), lblBairro.get(), lblCidade.get(), lblReferencia.get()})
            l->setCaption(QString());
        txtChaveCliente->setText(QString());
        idCliente.clear();
        lblRestricao->setCaption(QString());
        txtProcura2->setText(QString());
        txtCodigo2->setText(QString());
        txtNome2->setText(QString());
        cboUltimoPedido->Clear();
        if (cliente.isEmpty())
            return;
        // ... then filled as the load fills them.
        txtNome2->setText(nomeDoCliente);
        txtCodigo2->setText(cliente);
        if (!modo)
            return;
        // Marked before the frame is filled: with 5.00 stored in the order and 8.00 in the
        // registry, the mark keeps 5.00. Without it the 8.00 would go to the box and could be
        // stored in the order.
        ClienteCarregado = true;
        m_clienteDoPedido = true;
        txtChaveCliente->setText(txtCodigo2->Text());
        if (entrega)
            mostraClienteDoTelefone();
    } catch (const std::exception &e) {
        // The error is told and the screen stays open, as the order on it is still there to work
        // on.
        LmError::MostraErro(e, QString(), Caption() + "(Atualizando Cliente)");
    }
}

// The parameters are not used, so the closing is not stopped from here, whatever the steps below
// answer.
void FrmVendaTerminal::Form_QueryUnload(int &, int)
{
    BloqueiaComanda();
    if (ModeloBalanca == "DigiPeso DP-15" || ModeloBalanca == "Toledo 9094" || ModeloBalanca == "Toledo Prix III" ||
        ModeloBalanca == "Toledo 8217") {
        // 0 means the port was not closed, whether the scale library said so or threw. The user is
        // told, and the closing goes on.
        int fechou = 0;
        try {
            fechou = platform::devices::p05().FechaPorta();
        } catch (const std::exception &) {
            fechou = 0;   // a missing scale library closes nothing either
        }
        if (fechou == 0)
            forms::MsgBox(QStringLiteral("Porta da Balança não está habilitada"));
    }
    Carregando = false;
    TelaCarregada = false;
    CriaComandaBalcao.clear();
    // Asked first, so that a table screen that is not open is left alone.
    if (forms::Default<frmMesa>().isLoaded())
        forms::Default<frmMesa>().Unload();
    // Neither "N" nor "E": a load that finds this value still set runs neither carregaNovo nor
    // carregaEdicao, so whoever opens the screen sets the type before.
    setTipo(QStringLiteral("ES"));
}

// A request for the table screen not yet served ends with this screen; otherwise the next
// activation would act on it.
void FrmVendaTerminal::Form_Unload(int &) { AcionaMesa = "N"; }
