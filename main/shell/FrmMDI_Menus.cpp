// The menu tree of the main window: each item sets the mode properties of
// its screen and shows it, or shows a lookup of the catalogue. The handlers
// check no rights (the login hid what the profile may not use) and trap no
// errors: the screens handle their own.
#include "main/shell/FrmMDI.h"

#include "main/access/FrmAcessibilidade.h"
#include "main/access/FrmAdmParametros.h"
#include "main/access/FrmSenhaUsuario.h"
#include "main/admin/FrmBackup.h"
#include "main/admin/FrmParametros.h"
#include "main/admin/FrmSQL.h"
#include "main/admin/FrmSobre.h"
#include "main/cash/FrmReciboImpresso.h"
#include "main/cash/FrmRelCaixaFechamento.h"
#include "main/cash/FrmRelFechamentoDia.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/checkout/FrmCheckoutAtualiza.h"
#include "main/comanda/FrmLiberaValorcomanda.h"
#include "main/customers/FrmCadCliDono.h"
#include "main/customers/FrmCadCliente.h"
#include "main/customers/FrmRelCliente.h"
#include "main/finance/FrmconContasPagRec.h"
#include "main/fiscal/FrmEnviaProdutoBalanca.h"
#include "main/fiscal/ImpressoraFiscal.h"
#include "main/lookup/Consultas.h"
#include "main/registries/FrmConfCliente.h"
#include "main/reports/FrmConConsultaMovimento.h"
#include "main/reports/FrmConProdutoCancelado.h"
#include "main/reports/FrmGrapProduto.h"
#include "main/reports/FrmImpBarra.h"
#include "main/reports/FrmRelMovProdutoCons.h"
#include "main/reports/FrmTabelaPreco2.h"
#include "main/shell/Ampulheta.h"
#include "common/QelIni.h"
#include "main/stock/FrmConCompraForn.h"
#include "main/stock/FrmConMovimentacaoEstoqueEntra.h"
#include "main/stock/FrmMovimentaEstoque.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"
#include "platform/devices/Devices.h"
#include "platform/forms/Printer.h"

// ---- Cadastros -------------------------------------------------------------------

void FrmMDI::mnuCadCliente_Click()
{
    Ampulheta ampulheta;
    // The flag goes to the customer form, but what opens here is the lookup, so the value has to
    // be in the form's default instance before the lookup appears; nothing later in this handler
    // sets it.
    forms::Default<FrmCadCliente>().Convenio = "N";
    MostraConsulta(gConsCliente);
}

// ---- Caixa -----------------------------------------------------------------------

void FrmMDI::mnuCxEntradaMov_Click()
{
    // The local object lives to the closing brace, so it covers the whole of MovimentaCaixa,
    // including the modal authorisation that may run inside it.
    Ampulheta ampulheta;
    // Flag "N" skips GaranteTipoMovimento and the preset description, so an entry goes straight to
    // the authorisation check, which runs only when GerenteMovimenta is "S", and then to the
    // movement screen with type "E".
    MovimentaCaixa("E", "N");
}

void FrmMDI::mnuCxSaidaMov_Click()
{
    Ampulheta ampulheta;
    // Type "S" with flag "S" first makes sure a SAIDA row exists in TipoMovimento and presets that
    // description; any other type sent with this flag would be treated as ABERTURA DE CAIXA.
    MovimentaCaixa("S", "S");
}

// ---- Estoque ---------------------------------------------------------------------

void FrmMDI::mnuEstFormacaoProd_Click()
{
    Ampulheta ampulheta;
    montaProdutos();
}

// Scans the INI lines for the reader setting, starts the scanner when it is 1, then opens the
// product lookup in either case. The key is compared after trimming the first 17 characters, and
// the value is read separately from position 19. If the key appears more than once, the last line
// wins; if it is absent, marcaLeitor stays 0 and no scanner starts.
void FrmMDI::montaProdutos()
{
    qint16 marcaLeitor = 0;
    for (const QString &linha : qelini::lines())
        if (linha.left(17).trimmed() == "MarcaLeitorBarra") {
            // The configuration tool writes a digit; anything else starts no scanner.
            bool numero = false;
            // Trimming drops the padding before the conversion, so " 1 " gives 1, while an empty
            // value or "1x" makes toInt report failure and the line counts as 0.
            const int valor = QelIni::valor(linha, 19, 10).trimmed().toInt(&numero);
            marcaLeitor = numero ? qint16(valor) : qint16(0);
        }
    // Only 1 is handled here. The serial reader, type 2, is opened by AbrePortaLeitor in the main
    // window's port code, so for 2 this step is passed over.
    if (marcaLeitor == 1) {
        qint16 porta = 1;
        qint32 habilita = 1;
        platform::devices::scSweda().SW_AbrePortaScanner(porta);
        platform::devices::scSweda().SW_HabilitaScanner(habilita);
    }
    MostraConsulta(gConsProdutoDetalhe);
}

void FrmMDI::mnuMovimEntradaEsto_Click()
{
    Ampulheta ampulheta;
    // The type is stored in FrmMovimentaEstoqueEntra although the form shown next is
    // FrmConMovimentacaoEstoqueEntra, so it waits in the first form's default instance instead of
    // being passed to the one on screen.
    forms::Default<FrmMovimentaEstoqueEntra>().TipoMovimento = "E";
    forms::Default<FrmConMovimentacaoEstoqueEntra>().Show();
}

void FrmMDI::mnuMovimSaidaEsto_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmMovimentaEstoque>().TipoMovimento = "S";
    MostraConsulta(gConsEstoqueSaida);
}

// ---- Administração ---------------------------------------------------------------

void FrmMDI::mnuAdmIdentificacaoCli_Click()
{
    Ampulheta ampulheta;
    auto &dono = forms::Default<FrmCadCliDono>();
    dono.setTipo("ES");
    dono.Show();
}

namespace {

// The rights editor opens fresh in the mode asked: "E" edit, "C" consult.
void mostraAcessibilidade(const QString &estilo)
{
    Ampulheta ampulheta;
    auto &editor = forms::Default<FrmAcessibilidade>();
    // Unloading first matters when the editor is already open in the other mode: after
    // mnuadmAcesso_Click left it in "E", a call with "C" closes it, stores "C" and shows it again.
    // The guard skips Unload for a form that is not loaded. The same reference is used afterwards,
    // so this relies on Unload leaving the object itself alive.
    if (editor.isLoaded())
        editor.Unload();
    editor.setEstiloAcesso(estilo);
    editor.Show();
}

} // namespace

void FrmMDI::mnuadmAcesso_Click()
{
    mostraAcessibilidade("E");
}

void FrmMDI::mnuAdmParametrosSenha_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmAdmParametros>().Show();
}

void FrmMDI::mnuAdmAlteraSenha_Click()
{
    Ampulheta ampulheta;
    // mnuOpSenhaAtivo_Click opens this same form, and neither handler sets a mode, so the form
    // gets no property telling it which item was used.
    forms::Default<FrmSenhaUsuario>().Show();
}

// ---- Opção -----------------------------------------------------------------------

void FrmMDI::mnuOpImpressora_Click()
{
    Ampulheta ampulheta;
    // The program's printer follows the computer's default printer.
    forms::Printer().selectDevice(forms::Printer().backend().defaultPrinter());
    mostraDialogoImpressora();
}

void FrmMDI::mostraDialogoImpressora()
{
    // The flags are set first because they decide which dialog ShowPrinter brings up:
    // cdlPDPrintSetup asks for the print setup dialog instead of the ordinary print dialog.
    CDImpPadrao->setFlags(forms::cdlPDPrintSetup);
    CDImpPadrao->ShowPrinter();
}

void FrmMDI::mnuOpAcessibilidade_Click()
{
    mostraAcessibilidade("C");
}

void FrmMDI::mnuOpSenhaAtivo_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmSenhaUsuario>().Show();
}

void FrmMDI::cmdAbrirGaveta_Click()
{
    ImpressoraFiscal::AbrirGavetaCaixa();
}

void FrmMDI::mnuSobre_Click()
{
    forms::Default<FrmSobre>().Show();
}

void FrmMDI::mnuSair_Click()
{
    Unload();
}

// ---- the items that show one screen or one lookup -----------------------------------

void FrmMDI::mnuCadClassificacao_Click()
{
    Ampulheta ampulheta;
    // The pattern of the lookup items: the argument picks the catalogue entry, and the handler
    // keeps no result, so whatever the user does in the lookup is dealt with there and not here.
    MostraConsulta(gConsCliClass);
}

void FrmMDI::mnuCadBanco_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsBanco);
}

void FrmMDI::mnuCadAgencia_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsAgencia);
}

void FrmMDI::mnuTipoContaCorrente_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsTipoContaCorrente);
}

void FrmMDI::mnuContaMovimento_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsContaMovimento);
}

void FrmMDI::mnuCadFabricante_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsFabricante);
}

void FrmMDI::mnuCadFornecedor_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsFornecedor);
}

void FrmMDI::mnuCadLocalizacao_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsLocal);
}

void FrmMDI::mnuMesa_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsMesa);
}

// The product groups' list, where groups are registered outside the product
// form's search as well.
void FrmMDI::mnuProdGrupo_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsGrupoProduto);
}

void FrmMDI::mnuProdSubGrupo_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsSubGrupo);
}

void FrmMDI::mnuProdDescPromocao_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsPromoDesc);
}

void FrmMDI::mnuProdUnidadeMedida_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsUnidade);
}

void FrmMDI::mnuCadTipoPagto_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsTipoPagamento);
}

void FrmMDI::mnuCadTipoPreparo_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsTipoPreparo);
}

void FrmMDI::mnuCadFuncionario_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsVendedor);
}

void FrmMDI::mnuCadGrupoVendas_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsGrupoVendas);
}

void FrmMDI::mnuCadConsumo_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsConsumo);
}

void FrmMDI::mnuConMovimenta_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmConConsultaMovimento>().Show();
}

void FrmMDI::mnuConGraficoProduto_Click()
{
    forms::Default<FrmGrapProduto>().Show();
}

void FrmMDI::mnuConProdutosCancelado_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmConProdutoCancelado>().Show();
}

void FrmMDI::mnuCxFecharCaixa_Click()
{
    Ampulheta ampulheta;
    forms::Default<frmcaixaFechamento>().Show();
}

void FrmMDI::mnuCxTipoMovimento_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsTipoMovimento);
}

void FrmMDI::MnuCompraFornecedor_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmConCompraForn>().Show();
}

void FrmMDI::mnuMovimSaidaEstoqueMotivo_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsMotivoSaida);
}

void FrmMDI::mnuEstoqueAtuCheckout_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmCheckoutAtualiza>();
    // "B" here and "C" in mnuAdmAtualizavenda_Click tell apart the two uses of one form, so each
    // item must write Tipo before Show or it could open with the other's last value.
    tela.Tipo = "B";
    tela.Show();
}

void FrmMDI::mnuEstoqueIntregraBalanca_Click()
{
    forms::Default<FrmEnviaProdutoBalanca>().Show();
}

void FrmMDI::mnuFinContasPagar_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmconContasPagRec>();
    // One form serves payables and receivables, with "P" here and "R" in
    // mnuFinContasReceber_Click. Since the default instance is shared, the letter is written on
    // every opening and does not rely on the last one.
    tela.Tipoconta = "P";
    tela.Show();
}

void FrmMDI::mnuFinContasReceber_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmconContasPagRec>();
    tela.Tipoconta = "R";
    tela.Show();
}

void FrmMDI::mnuFinPlanoConta_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsPlanoConta);
}

void FrmMDI::mnuFinGrupoContaPagar_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsContaGrupo);
}

void FrmMDI::mnuFinTipoContaPagar_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsContaTipo);
}

void FrmMDI::mnuVenCadAtividade_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsAtividade);
}

void FrmMDI::mnuRelTabPreco_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmTabelaPreco2>().Show();
}

void FrmMDI::mnuRelImpBarra39_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmImpBarra>().Show();
}

void FrmMDI::mnuRelContasPagar_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmconContasPagRec>();
    tela.Tipoconta = "P";
    // Rel is what separates this item from mnuFinContasPagar_Click. It takes the same letter as
    // Tipoconta: "P" and "P" here, "R" and "R" for receivables.
    tela.Rel = "P";
    tela.Show();
}

void FrmMDI::mnuRelContasReceber_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmconContasPagRec>();
    tela.Tipoconta = "R";
    tela.Rel = "R";
    tela.Show();
}

void FrmMDI::mnuRelContasPagarDiario_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmconContasPagRec>();
    tela.Tipoconta = "P";
    tela.Rel = "P";
    // "D" selects the daily variant; the other two properties are the same as in
    // mnuRelContasPagar_Click. Receivables follow the same scheme, giving "R", "R", "D".
    tela.ModoRelatorio = "D";
    tela.Show();
}

void FrmMDI::mnuRelContasReceberDiario_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmconContasPagRec>();
    tela.Tipoconta = "R";
    tela.Rel = "R";
    tela.ModoRelatorio = "D";
    tela.Show();
}

void FrmMDI::mnuRelContasPagarSemana_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmconContasPagRec>();
    tela.Tipoconta = "P";
    tela.Rel = "P";
    // "S" is the weekly counterpart of "D", not the yes flag that "S" stands for in
    // RelPizzaMeioMeio or UsadoTerminal.
    tela.ModoRelatorio = "S";
    tela.Show();
}

void FrmMDI::mnuRelContasReceberSemana_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmconContasPagRec>();
    tela.Tipoconta = "R";
    tela.Rel = "R";
    tela.ModoRelatorio = "S";
    tela.Show();
}

void FrmMDI::mnuRelCaixaFluxo_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmRelCaixaFechamento>();
    tela.Tipo = "2";
    tela.Show();
}

void FrmMDI::mnuRelCaixaResumoVendas_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmRelFechamentoDia>().Show();
}

void FrmMDI::mnuRelCliente_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmRelCliente>();
    tela.setTipoRel("C");
    tela.Show();
}

void FrmMDI::mnuReFornecedor_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmRelCliente>();
    tela.setTipoRel("F");
    tela.Show();
}

void FrmMDI::mnuRelVendasMovDesconto_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmRelMovProdutoCons>();
    tela.TipoRel = "V";
    // Written as "N" explicitly because mnuRelVendasPizzaMeioMeio_Click puts "S" in the same
    // default instance; without this line that choice could carry over into the discount report.
    tela.RelPizzaMeioMeio = "N";
    tela.Show();
}

void FrmMDI::mnuRelVendasPizzaMeioMeio_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmRelMovProdutoCons>();
    tela.TipoRel = "V";
    tela.RelPizzaMeioMeio = "S";
    tela.Show();
}

void FrmMDI::mnuRelVendasVendas_Click()
{
    Ampulheta ampulheta;
    // The same form as in mnuConMovimenta_Click, opened with no mode set, so a change to it shows
    // up under both menu items.
    forms::Default<FrmConConsultaMovimento>().Show();
}

void FrmMDI::mnuRelEstoqueEntrada_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmRelMovProdutoCons>();
    // The stock reports use the form that also serves the sales reports and differ by a two-letter
    // TipoRel: "EE" entries, "EM" minimum stock, "EA" current stock, "EV" expired goods. The codes
    // must match what the form tests, since an unknown text is not rejected here.
    tela.TipoRel = "EE";
    tela.Show();
}

void FrmMDI::mnuRelEstoqueEstoqueMinimo_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmRelMovProdutoCons>();
    tela.TipoRel = "EM";
    tela.Show();
}

void FrmMDI::mnuRelEstoqueAtual_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmRelMovProdutoCons>();
    tela.TipoRel = "EA";
    tela.Show();
}

void FrmMDI::mnuRelEstoqueVencido_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmRelMovProdutoCons>();
    tela.TipoRel = "EV";
    tela.Show();
}

void FrmMDI::mnuAdmPerfil_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsPerfilUsu);
}

void FrmMDI::mnuAdmUsuario_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsUsuarios);
}

void FrmMDI::mnuAdmParametrosSistema_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmParametros>().Show();
}

void FrmMDI::mnuAdmBackup_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmBackup>().Show();
}

void FrmMDI::mnuAdmMiniSql_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmSQL>().Show();
}

void FrmMDI::mnuAdmArqImpresso_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmReciboImpresso>().Show();
}

void FrmMDI::mnuAdmCheckout_Click()
{
    Ampulheta ampulheta;
    MostraConsulta(gConsCheckout);
}

void FrmMDI::mnuAdmConfCliente_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmConfCliente>().Show();
}

void FrmMDI::mnuAdmLiberarComanda_Click()
{
    Ampulheta ampulheta;
    forms::Default<FrmLiberaValorcomanda>().Show();
}

void FrmMDI::mnuAdmAtualizavenda_Click()
{
    Ampulheta ampulheta;
    auto &tela = forms::Default<FrmCheckoutAtualiza>();
    // "C" instead of the "B" of mnuEstoqueAtuCheckout_Click, on the same form.
    tela.Tipo = "C";
    tela.Show();
}
