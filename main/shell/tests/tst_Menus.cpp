/*
 * Clicks the main window's menu items and some tool bar buttons, and checks what follows: the
 * screen opened, the mode properties set on it, the message boxes shown, or the calls and bytes
 * sent to devices. The fixture starts the program with a user signed in, and each test then clicks
 * items on that running window. Screens are reached through their default instances, so a test can
 * preset a property before a click and read it afterwards, and state left by one click is still
 * there at the next. Expected box answers are queued before the click that raises the box.
 */
#include "InicioTeste.h"

#include "common/PendingScreen.h"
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
#include "main/lookup/Consultas.h"
#include "main/registries/FrmConfCliente.h"
#include "main/reports/FrmConConsultaMovimento.h"
#include "main/reports/FrmConProdutoCancelado.h"
#include "main/reports/FrmGrapProduto.h"
#include "main/reports/FrmImpBarra.h"
#include "main/reports/FrmRelMovProdutoCons.h"
#include "main/reports/FrmTabelaPreco2.h"
#include "main/shell/FrmMDI.h"
#include "main/stock/FrmConCompraForn.h"
#include "main/stock/FrmConMovimentacaoEstoqueEntra.h"
#include "main/stock/FrmMovimentaEstoque.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"
#include "platform/forms/Screen.h"
#include "platform/vb/App.h"

#include <QMenu>
#include <functional>

using namespace platform;
using namespace shell_teste;

namespace {

// Gives each test a started program. The settings file, the row in CliDono and the sign-in are
// prepared before inicia(), which returns the main window the tests click on; a test that needs
// other settings rewrites or removes the file afterwards.
class Menus : public Inicio {
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        escreveIni();
        executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
        entraComo("ADM", "vornik");
        mdi = &inicia();
        boxes.texts();
    }
    // Clicks the item and checks that the pointer went back to normal.
    void clica(forms::MenuItem *item)
    {
        item->raiseClick();
        EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault) << item->Name().toStdString();
    }
    // Short access to a form's default instance, the object whose properties the tests preset and
    // read around a click.
    template <class F> static F &tela() { return forms::Default<F>(); }
    // The window returned by inicia(), kept as a plain pointer that the fixture does not delete.
    FrmMDI *mdi = nullptr;
};

// An item, and what must be on screen after its click.
struct CasoTela {
    // Compared with the control's name as it stands, so the spelling must match, capitals
    // included, as in MnuCompraFornecedor.
    const char *menu;
    // Called after the click, so it reads the forms' state at that moment and not when the table
    // is built.
    std::function<bool()> confere;
};

// Tells whether the form's default instance is both loaded and visible; a form that is loaded but
// hidden does not count as open.
template <class F> bool aberta()
{
    auto &f = forms::Default<F>();
    return f.isLoaded() && f.isVisible();
}

} // namespace

TEST_F(Menus, EveryItemOpensItsScreenWithItsModeProperties)
{
    // Order matters here: the clicks run one after the other and the loop closes nothing in
    // between. Cases that share a form must therefore differ from what the previous one left. For
    // example, mnuFinContasReceber leaves Tipoconta at R, and mnuRelContasPagar has to bring it
    // back to P as well as set Rel.
    const CasoTela casos[] = {
        {"mnuConMovimenta", [] { return aberta<FrmConConsultaMovimento>(); }},
        {"mnuConGraficoProduto", [] { return aberta<FrmGrapProduto>(); }},
        {"mnuConProdutosCancelado", [] { return aberta<FrmConProdutoCancelado>(); }},
        {"mnuCxFecharCaixa", [] { return aberta<frmcaixaFechamento>(); }},
        {"MnuCompraFornecedor", [] { return aberta<FrmConCompraForn>(); }},
        {"mnuMovimEntradaEsto",
         [] {
             // Two forms are involved: the list of entries is on screen, while the form for a
             // single entry has only received its movement type E and must not be showing.
             return aberta<FrmConMovimentacaoEstoqueEntra>() &&
                    forms::Default<FrmMovimentaEstoqueEntra>().TipoMovimento == "E" &&
                    !forms::Default<FrmMovimentaEstoqueEntra>().isVisible();
         }},
        {"mnuEstoqueAtuCheckout",
         [] { return aberta<FrmCheckoutAtualiza>() && forms::Default<FrmCheckoutAtualiza>().Tipo == "B"; }},
        {"mnuEstoqueIntregraBalanca", [] { return aberta<FrmEnviaProdutoBalanca>(); }},
        {"mnuFinContasPagar",
         [] { return aberta<FrmconContasPagRec>() && forms::Default<FrmconContasPagRec>().Tipoconta == "P"; }},
        {"mnuFinContasReceber", [] { return forms::Default<FrmconContasPagRec>().Tipoconta == "R"; }},
        {"mnuRelTabPreco", [] { return aberta<FrmTabelaPreco2>(); }},
        {"mnuRelImpBarra39", [] { return aberta<FrmImpBarra>(); }},
        {"mnuRelContasPagar",
         [] {
             // Rel tells the report items from the plain account items, which share this form and
             // the same Tipoconta letters.
             auto &c = forms::Default<FrmconContasPagRec>();
             return c.Tipoconta == "P" && c.Rel == "P";
         }},
        {"mnuRelContasReceber",
         [] {
             auto &c = forms::Default<FrmconContasPagRec>();
             return c.Tipoconta == "R" && c.Rel == "R";
         }},
        {"mnuRelContasPagarDiario",
         [] {
             // The daily reports use the same letters as the plain report and add ModoRelatorio D;
             // the weekly ones further down use S.
             auto &c = forms::Default<FrmconContasPagRec>();
             return c.Tipoconta == "P" && c.Rel == "P" && c.ModoRelatorio == "D";
         }},
        {"mnuRelContasReceberDiario",
         [] {
             auto &c = forms::Default<FrmconContasPagRec>();
             return c.Tipoconta == "R" && c.Rel == "R" && c.ModoRelatorio == "D";
         }},
        {"mnuRelContasPagarSemana",
         [] {
             auto &c = forms::Default<FrmconContasPagRec>();
             return c.Tipoconta == "P" && c.Rel == "P" && c.ModoRelatorio == "S";
         }},
        {"mnuRelContasReceberSemana",
         [] {
             auto &c = forms::Default<FrmconContasPagRec>();
             return c.Tipoconta == "R" && c.Rel == "R" && c.ModoRelatorio == "S";
         }},
        {"mnuRelCaixaFluxo",
         [] { return aberta<FrmRelCaixaFechamento>() && forms::Default<FrmRelCaixaFechamento>().Tipo == "2"; }},
        {"mnuRelCaixaResumoVendas", [] { return aberta<FrmRelFechamentoDia>(); }},
        {"mnuRelCliente", [] { return aberta<FrmRelCliente>() && forms::Default<FrmRelCliente>().TipoRel() == "C"; }},
        {"mnuReFornecedor", [] { return forms::Default<FrmRelCliente>().TipoRel() == "F"; }},
        {"mnuRelVendasMovDesconto",
         [] {
             auto &r = forms::Default<FrmRelMovProdutoCons>();
             return aberta<FrmRelMovProdutoCons>() && r.TipoRel == "V" && r.RelPizzaMeioMeio == "N";
         }},
        {"mnuRelVendasPizzaMeioMeio",
         [] {
             // Follows the discount report on the same form with the same TipoRel V, so the change
             // of RelPizzaMeioMeio from N to S is what proves this click took effect.
             auto &r = forms::Default<FrmRelMovProdutoCons>();
             return r.TipoRel == "V" && r.RelPizzaMeioMeio == "S";
         }},
        {"mnuRelVendasVendas", [] { return aberta<FrmConConsultaMovimento>(); }},
        {"mnuRelEstoqueEntrada", [] { return forms::Default<FrmRelMovProdutoCons>().TipoRel == "EE"; }},
        {"mnuRelEstoqueEstoqueMinimo", [] { return forms::Default<FrmRelMovProdutoCons>().TipoRel == "EM"; }},
        {"mnuRelEstoqueAtual", [] { return forms::Default<FrmRelMovProdutoCons>().TipoRel == "EA"; }},
        {"mnuRelEstoqueVencido", [] { return forms::Default<FrmRelMovProdutoCons>().TipoRel == "EV"; }},
        {"mnuAdmIdentificacaoCli",
         [] { return aberta<FrmCadCliDono>() && forms::Default<FrmCadCliDono>().Tipo() == "ES"; }},
        {"mnuAdmAlteraSenha", [] { return aberta<FrmSenhaUsuario>(); }},
        {"mnuOpSenhaAtivo", [] { return aberta<FrmSenhaUsuario>(); }},
        {"mnuAdmParametrosSistema", [] { return aberta<FrmParametros>(); }},
        {"mnuAdmBackup", [] { return aberta<FrmBackup>() && forms::Default<FrmBackup>().Saida.isEmpty(); }},
        {"mnuAdmMiniSql", [] { return aberta<FrmSQL>(); }},
        {"mnuAdmArqImpresso", [] { return aberta<FrmReciboImpresso>(); }},
        {"mnuAdmConfCliente", [] { return aberta<FrmConfCliente>(); }},
        {"mnuAdmLiberarComanda", [] { return aberta<FrmLiberaValorcomanda>(); }},
        {"mnuAdmAtualizavenda", [] { return forms::Default<FrmCheckoutAtualiza>().Tipo == "C"; }},
        {"mnuSobre", [] { return aberta<FrmSobre>(); }},
    };
    // The chart of an empty shop says it has nothing to draw; the daily cash
    // report runs as it opens and, with no report files here, says so.
    boxes.answer(forms::vbOK, "Não existe Produto Cadastrado para o Gráfico");
    // The two answers are queued in the order in which the clicks raise the boxes:
    // mnuConGraficoProduto stands before mnuRelCaixaFluxo in the table. Moving those cases around
    // means moving the answers too.
    boxes.answer(forms::vbOK, "FrmRelCaixaFechamento(Imprimindo)");
    for (const CasoTela &c : casos) {
        // Stays null when no control has the name or when the control found is not a menu item;
        // the assertion below then ends the test before the null pointer is clicked.
        forms::MenuItem *item = nullptr;
        for (forms::Control *ctl : mdi->Controls())
            if (ctl->Name() == c.menu)
                item = dynamic_cast<forms::MenuItem *>(ctl);
        ASSERT_NE(item, nullptr) << c.menu;
        clica(item);
        EXPECT_TRUE(c.confere()) << c.menu;
    }
    // Just the two announced boxes may have appeared. A message from another item would raise the
    // count, and the texts are printed to show which one it was.
    EXPECT_EQ(boxes.texts().size(), 2) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(boxes.texts().value(0), "Não existe Produto Cadastrado para o Gráfico");
}

TEST_F(Menus, TheLookupItemsShowTheirLookupOrSayItIsNotAvailable)
{
    const char *itens[] = {"mnuCadClassificacao",
                           "mnuCadBanco",
                           "mnuCadAgencia",
                           "mnuTipoContaCorrente",
                           "mnuContaMovimento",
                           "mnuCadFabricante",
                           "mnuCadFornecedor",
                           "mnuCadLocalizacao",
                           "mnuMesa",
                           "mnuProdSubGrupo",
                           "mnuProdDescPromocao",
                           "mnuProdUnidadeMedida",
                           "mnuCadTipoPagto",
                           "mnuCadTipoPreparo",
                           "mnuCadFuncionario",
                           "mnuCadGrupoVendas",
                           "mnuCadConsumo",
                           "mnuCxTipoMovimento",
                           "mnuMovimSaidaEstoqueMotivo",
                           "mnuFinPlanoConta",
                           "mnuFinGrupoContaPagar",
                           "mnuFinTipoContaPagar",
                           "mnuVenCadAtividade",
                           "mnuAdmPerfil",
                           "mnuAdmUsuario",
                           "mnuAdmCheckout"};
    // Whether an item shows a box or a lookup window is left open here, so boxes are acknowledged
    // as they come instead of being queued one by one.
    boxes.acknowledgeOkBoxes();
    for (const char *nome : itens) {
        // Taken before each click, so that a notice counts only when this click added exactly one
        // box.
        const int antes = int(boxes.boxes().size());
        for (forms::Control *ctl : mdi->Controls())
            if (ctl->Name() == nome)
                clica(dynamic_cast<forms::MenuItem *>(ctl));
        // Either its lookup window came up or one box says it is not available yet.
        const bool aviso =
            int(boxes.boxes().size()) == antes + 1 && boxes.boxes().back().text == AvisoConsultaPendente();
        EXPECT_TRUE(aviso || forms::Screen::ActiveForm() != mdi) << nome;
    }
}

TEST_F(Menus, TheCustomerItemsSetPlainCustomerMode)
{
    boxes.acknowledgeOkBoxes();
    // Preset to the opposite value so that the N read afterwards can only come from the click. It
    // is set again for the tool bar button, which must reset the mode on its own.
    tela<FrmCadCliente>().Convenio = "S";
    clica(mdi->mnuCadCliente);
    EXPECT_EQ(tela<FrmCadCliente>().Convenio, "N");
    tela<FrmCadCliente>().Convenio = "S";
    mdi->cmdCliente->raiseClick();
    EXPECT_EQ(tela<FrmCadCliente>().Convenio, "N");
}

TEST_F(Menus, TheExitNotesItemSetsTheNoteFormBeforeTheLookup)
{
    boxes.acknowledgeOkBoxes();
    clica(mdi->mnuMovimSaidaEsto);
    EXPECT_EQ(tela<FrmMovimentaEstoque>().TipoMovimento, "S");
    // The movement type is set on the default instance while the form itself stays unloaded, so
    // setting the property must not bring the form up.
    EXPECT_FALSE(tela<FrmMovimentaEstoque>().isLoaded());
}

TEST_F(Menus, TheAccessItemsOpenTheirScreens)
{
    boxes.acknowledgeOkBoxes();
    // The reference is held across the following clicks, so the captions are read from one object:
    // reopening must reuse the default instance and change its mode, not replace it.
    auto &editor = forms::Default<FrmAcessibilidade>();
    // Each rights item opens the editor fresh in its own mode, also over an open one.
    clica(mdi->mnuadmAcesso);
    EXPECT_EQ(editor.Caption(), "Acessibilidade(EDIÇÃO)");
    clica(mdi->mnuOpAcessibilidade);
    EXPECT_EQ(editor.Caption(), "Acessibilidade(CONSULTA)");
    clica(mdi->mnuadmAcesso);
    EXPECT_EQ(editor.Caption(), "Acessibilidade(EDIÇÃO)");
    clica(mdi->mnuAdmParametrosSenha);
    EXPECT_TRUE(forms::Default<FrmAdmParametros>().isLoaded());
}

// Cadastros > Produto > Grupo shows the product groups' list, whose New
// opens the group's registry form.
TEST_F(Menus, GrupoShowsTheProductGroupsList)
{
    // Boxes are not acknowledged in this test; the count is kept to prove that the click shows the
    // list without raising a message.
    const auto antes = boxes.boxes().size();
    clica(mdi->mnuProdGrupo);
    // Stops the test here if the click created no list, as the lines below use the pointer
    // directly.
    ASSERT_NE(gConsGrupoProduto, nullptr);
    EXPECT_TRUE(gConsGrupoProduto->Visible());
    EXPECT_EQ(forms::Screen::ActiveForm(), gConsGrupoProduto);
    EXPECT_EQ(gConsGrupoProduto->Caption(), "Cadastro Grupo por Produto");
    EXPECT_NE(gConsGrupoProduto->FrmCadastro(), nullptr);
    EXPECT_EQ(boxes.boxes().size(), antes) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}

TEST_F(Menus, AssemblingProductsStartsTheScannerLibraryWhenItIsTheReader)
{
    boxes.acknowledgeOkBoxes();
    struct Caso {
        QStringList linhas;
        bool scanner;
    };
    // When the setting occurs more than once, the last line decides: 1 followed by 2 gives no
    // scanner, and 2 followed by 1 gives one. A value that is not a number, or no line at all,
    // also means no scanner.
    const Caso casos[] = {
        {{"MarcaLeitorBarra :1"}, true},
        {{"MarcaLeitorBarra :2"}, false},
        {{"MarcaLeitorBarra :1", "MarcaLeitorBarra :2"}, false},
        {{"MarcaLeitorBarra :2", "MarcaLeitorBarra :1"}, true},
        {{"MarcaLeitorBarra :x"}, false},
        {{}, false},
    };
    for (const Caso &c : casos) {
        // The file is rewritten while the program is running, so the click itself has to read the
        // setting; a value remembered from the start would fail the cases.
        escreveIni(c.linhas);
        // Drops the calls recorded so far; without this a case that expects none would still see
        // those of the case before.
        dispositivos->calls.clear();
        clica(mdi->mnuEstFormacaoProd);
        // The port must be opened before the scanner is enabled. The comparison covers the order,
        // the arguments and the absence of further calls to this library.
        const std::vector<devices::DeviceCall> esperado =
            c.scanner ? std::vector<devices::DeviceCall>{{"ScSweda", "SW_AbrePortaScanner", {"1"}},
                                                         {"ScSweda", "SW_HabilitaScanner", {"1"}}}
                      : std::vector<devices::DeviceCall>{};
        EXPECT_EQ(dispositivos->callsOf("ScSweda"), esperado) << c.linhas.join('|').toStdString();
    }
    // The tool bar's button shows the same lookup without the scanner.
    escreveIni({"MarcaLeitorBarra :1"});
    // Clears the calls again, so the empty list below speaks for the button alone, even though the
    // settings name the scanner.
    dispositivos->calls.clear();
    mdi->cmdMontarProdutos->raiseClick();
    EXPECT_TRUE(dispositivos->callsOf("ScSweda").empty());
}

TEST_F(Menus, AssemblingProductsWithoutQelIniEndsTheProgram)
{
    // Removed only now because SetUp has already started the program with the file in place; it is
    // the click that must find it missing.
    QFile::remove(QDir(pasta()).filePath("qel.ini"));
    boxes.answer(forms::vbOK, "Arquivo qel.INI não encontrado ");
    // Has to exist before the click, since it counts the requests to end the program that the
    // click leads to.
    forms::ExpectEnd fim;
    // Clicked directly and not through clica(), which would also check the pointer after the
    // program was told to end.
    mdi->mnuEstFormacaoProd->raiseClick();
    EXPECT_EQ(fim.calls, 1);
    EXPECT_TRUE(dispositivos->callsOf("ScSweda").empty());
}

TEST_F(Menus, TheDefaultPrinterItemOpensThePrintSetup)
{
    // Queued before the click, so that the dialog is answered with a cancel when it opens.
    boxes.cancelDialog();
    clica(mdi->mnuOpImpressora);
    // An assertion, because back() on an empty list is undefined.
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes().back().kind, forms::BoxRecord::Kind::CommonDialog);
    EXPECT_EQ(boxes.boxes().back().dialog.kind, forms::DialogRequest::Kind::PrintSetup);
}

TEST_F(Menus, TheDrawerItemCallsTheDrawerRoutine)
{
    // With no drawer mode set, the click must pass without a message; the second half sets a mode
    // and a port and expects output.
    gModoAbrirGaveta.clear();
    mdi->cmdAbrirGaveta->raiseClick();
    EXPECT_TRUE(boxes.texts().isEmpty());
    gModoAbrirGaveta = "MAB";
    gPortaImpressora = "LPT1";
    mdi->cmdAbrirGaveta->raiseClick();
    // The output recorded for the port named in gPortaImpressora must match byte for byte,
    // including the closing carriage return and line feed.
    EXPECT_EQ(dispositivos->portOutput.value("LPT1"), QByteArray("\x1b\x76\x8c\r\n"));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(Menus, TheWindowListNamesTheOpenWindows)
{
    clica(mdi->mnuRelTabPreco);
    clica(mdi->mnuAdmMiniSql);
    QMenu *lista = mdi->MJanelas->submenu();
    // The menu is never popped up in the test, so its signal is emitted by hand to have the list
    // brought up to date before its entries are read.
    emit lista->aboutToShow();
    QStringList nomes;
    for (QAction *a : lista->actions())
        nomes << a->text();
    // The match is on a whole entry, so the text must be the window's title with nothing added,
    // such as a number in front.
    EXPECT_TRUE(nomes.contains("Tabela de Preço Produto"));
    EXPECT_TRUE(nomes.contains("Mini SQL"));
}
