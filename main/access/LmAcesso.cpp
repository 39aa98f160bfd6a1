/*
 * Turns the rights rows of the login's profile into hidden menus, disabled buttons and refused
 * screens. AjustaMnuTAG has to run first, because it writes the access ids into the menus' Tags;
 * AjustaInterface then looks those ids up in the rights table, hides what is denied and appends
 * the outcome to the same Tags. From then on the Tags and the menus' visibility are the shared
 * record that AbreTelaDoMenu, PodeAbrirTela and EscondeBotoesNegados consult. PermiteAlterar and
 * PerfilSemAcessos query CadAcessMenu directly instead. Two static tables tie a screen's name to
 * menu paths or declare it open.
 */
#include "main/access/LmAcesso.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/access/MenuPrincipal.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Error.h"

namespace LmAcesso {

namespace {

// Ignores case because the window mixes prefixes: both "mnuCx" and "MnuCompra" count as menus.
bool eMenu(const forms::Control *c) { return c->Name().left(3).toUpper() == "MNU"; }

// The login's profile as a piece of SQL, so that the queries comparing CodPerfil with gPerfil all
// format it the same way.
QString perfilSQL() { return LmFMT::ConverteSQL(gPerfil, "FL"); }

} // namespace

// The ids are text and are compared as text, so the leading zero counts: "0100" and "100" are
// different rights. The menu names must repeat the controls' exact spelling, capitals included
// ("MnuCompra", "mnuadmAcesso"), since AjustaMnuTAG matches them case by case. An id may not be
// given to two menus, or one rights row would govern both.
const std::vector<MenuAcesso> &MenusComAcesso()
{
    // Built on the first call and kept until the program ends, so the returned reference and the
    // pointers in it stay valid for callers.
    static const std::vector<MenuAcesso> tabela = {
        {"mnuCadastro", "0100"},
        {"mnuCadCliente", "0101"},
        {"mnuCadClassificacao", "0123"},
        {"mnuCadBanco", "0106"},
        {"mnuCadAgencia", "0103"},
        {"mnuTipoContaCorrente", "0104"},
        {"mnuContaMovimento", "0105"},
        {"mnuCadFabricante", "0107"},
        {"mnuCadFornecedor", "0108"},
        {"mnuCadLocalizacao", "0109"},
        {"mnuMesa", "0110"},
        {"mnuProd", "0112"},
        {"mnuProdGrupo", "0114"},
        {"mnuProdSubGrupo", "0115"},
        {"mnuProdDescPromocao", "0116"},
        {"mnuProdUnidadeMedida", "0117"},
        {"mnuCadTipoPagto", "0118"},
        {"mnuCadTipoPreparo", "0119"},
        {"mnuCadFuncionario", "0120"},
        {"mnuCadGrupoVendas", "0121"},
        {"mnuCadConsumo", "0126"},
        {"mnuCon", "0200"},
        {"mnuConMovimenta", "0201"},
        {"mnuConGraficoProduto", "0210"},
        {"mnuConProdutosCancelado", "0205"},
        {"mnuCx", "0300"},
        {"mnuCxEntradaMov", "0301"},
        {"mnuCxSaidaMov", "0302"},
        {"mnuCxFecharCaixa", "0303"},
        {"mnuCxTipoMovimento", "0305"},
        {"MnuCompra", "0350"},
        {"MnuCompraFornecedor", "0351"},
        {"mnuEstoque", "0500"},
        {"mnuEstFormacaoProd", "0501"},
        {"mnuMovim", "0502"},
        {"mnuMovimEntradaEsto", "0503"},
        {"mnuMovimSaidaEsto", "0504"},
        {"mnuMovimSaidaEstoqueMotivo", "0505"},
        {"mnuEstoqueAtuCheckout", "0510"},
        {"mnuEstoqueIntregraBalanca", "0515"},
        {"mnuFin", "0600"},
        {"mnuFinContasPagar", "0601"},
        {"mnuFinContasReceber", "0602"},
        {"mnuFinPlanoConta", "0603"},
        {"mnuFinGrupoContaPagar", "0604"},
        {"mnuFinTipoContaPagar", "0610"},
        {"mnuVendas", "0700"},
        {"mnuVenTermCaixa", "0702"},
        {"mnuVenTerminalTraco", "0706"},
        {"mnuVenTerminal", "0701"},
        {"mnuVendasCliente", "0703"},
        {"mnuVenServicosTraco", "0707"},
        {"mnuVenServicos", "0704"},
        {"mnuVenAcomptraco", "0708"},
        {"mnuVenCadAtividade", "0705"},
        {"mnuVenAberturaComanda", "0712"},
        {"mnuVenAberturaHomemMulher", "0714"},
        {"mnuVenAbreComanda2", "0715"},
        {"mnuVenBalcao", "0716"},
        {"mnuVenComandaNaoRecebe", "0720"},
        {"mnuVenComandaCaixa", "0724"},
        {"mnuRel", "0800"},
        {"mnuRelTabPreco", "0801"},
        {"mnuRelImpBarra39", "0807"},
        {"mnuRelFinanceiro", "0802"},
        {"mnuRelContasPagar", "0803"},
        {"mnuRelContasReceber", "0804"},
        {"mnuRelContasPagarDiario", "0810"},
        {"mnuRelContasReceberDiario", "0811"},
        {"mnuRelContasPagarSemana", "0808"},
        {"mnuRelContasReceberSemana", "0809"},
        {"mnuRelCaixa", "0827"},
        {"mnuRelCaixaFluxo", "0828"},
        {"mnuRelCaixaResumoVendas", "0829"},
        {"mnuRelCliente", "0825"},
        {"mnuReFornecedor", "0826"},
        {"mnuRelVendas", "0830"},
        {"mnuRelVendasMovDesconto", "0835"},
        {"mnuRelVendasPizzaMeioMeio", "0841"},
        {"mnuRelVendasVendas", "0836"},
        {"mnuRelEstoque", "0840"},
        {"mnuRelEstoqueEntrada", "0845"},
        {"mnuRelEstoqueEstoqueMinimo", "0846"},
        {"mnuRelEstoqueAtual", "0847"},
        {"mnuRelEstoqueVencido", "0848"},
        {"mnuAdm", "1000"},
        {"mnuAdmIdentificacaoCli", "1001"},
        {"mnuAdmPerfil", "1002"},
        {"mnuAdmUsuario", "1003"},
        {"mnuadmAcesso", "1004"},
        {"mnuAdmParametrosSenha", "1005"},
        {"mnuAdmAlteraSenha", "1006"},
        {"mnuAdmParametrosSistema", "1007"},
        {"mnuAdmBackup", "1009"},
        {"mnuAdmMiniSql", "1010"},
        {"mnuAdmArqImpresso", "1011"},
        {"mnuAdmCheckout", "1013"},
        {"mnuAdmConfCliente", "1015"},
        {"mnuAdmLiberarComanda", "1020"},
        {"mnuAdmAtualizavenda", "1022"},
    };
    return tabela;
}

// Works in two passes, clearing and then writing, so that nothing of an earlier login survives. It
// must come before AjustaInterface, which passes over menus with an empty Tag and appends its
// result to whatever the Tag already holds.
void AjustaMnuTAG()
{
    try {
        forms::Form *janela = forms::mdiMainForm();
        // Without the main window there is nothing to tag; this raises an error instead of
        // returning as if the ids had been written.
        if (!janela)
            throw vb::Error(91, QStringLiteral("Variável de objeto ou variável do bloco With não definida"));
        const std::vector<forms::Control *> controles = janela->Controls();
        // Clears the menus outside the table too. Those keep an empty Tag, which later means that
        // no right governs them.
        for (forms::Control *c : controles)
            if (eMenu(c))
                c->setTag(QString());
        for (const MenuAcesso &m : MenusComAcesso())
            for (forms::Control *c : controles)
                if (c->Name() == QLatin1String(m.menu)) {
                    // For mnuCadBanco this writes "R(0106)". It replaces the whole Tag, so any
                    // other mark on a menu has to be added after this step.
                    c->setTag(QStringLiteral("R(%1)").arg(QLatin1String(m.id)));
                    break;
                }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "", "(AjustaMnuTAG)");
    }
}

// Reads the profile's rows once and then searches them for every tagged menu. Expects AjustaMnuTAG
// to have just run: a second run over the same Tags would append a second A(...) mark. The table
// named by tabela needs the columns CodPerfil, AceId and AceSN.
bool AjustaInterface(forms::Form *janela, const QString &tabela)
{
    try {
        data::Recordset rs(gConexao, "Select * From " + tabela + " Where CodPerfil = " + perfilSQL());
        // A freshly opened recordset already at its end has no rows. Returning here leaves the
        // menus and their Tags untouched, so the caller must heed the False: nothing has been
        // hidden.
        if (rs.EOF_()) {
            forms::MsgBox(QStringLiteral("Não exitem Niveis de Acessibilidade para este Usuário!\r\n\r\n"
                                         "O perfil deste usuário não tem acesso a nenhum menu. ") +
                              OndeDarAcessos() + QStringLiteral(" Depois disso, entre novamente."),
                          forms::vbExclamation);
            return false;
        }
        // Each menu is judged by its own id alone. Denying a parent does not mark its children
        // here; veCaminho makes up for that by checking every level of a path.
        for (forms::Control *c : janela->Controls()) {
            // An empty Tag means that the menu is not in the table of ids, as with mnuOpcao, so it
            // stays as it is for every profile.
            if (!eMenu(c) || c->Tag().isEmpty())
                continue;
            // Takes the id back out of the Tag: "R(0106)" gives 0106.
            const QString id = LmMisc::LeTag("R", c->object());
            bool achou = false;
            // The search for the previous menu left the cursor wherever it stopped, so each search
            // has to go back to the first row.
            for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
                // Trimmed because a column padded with blanks would otherwise never equal the
                // four-digit id.
                if (rs("AceId").text().trimmed() != id)
                    continue;
                achou = true;
                // Anything but "S" denies, a blank value included.
                const bool ve = rs("AceSN").text().trimmed() == "S";
                // Tested before the right itself, so that a row with "S" cannot bring such a menu
                // back. Emptying the Tag also drops its id, and the menu then carries neither R
                // nor A.
                if (!c->Visible()) {
                    // Hidden in the window's design: never offered.
                    c->setTag(QString());
                } else if (ve) {
                    // Appended, not replaced, because the id is still needed afterwards: "R(0106)"
                    // becomes "R(0106)A(S)".
                    c->setTag(c->Tag() + "A(S)");
                } else {
                    // Hiding alters what the user sees; the A(N) mark records that the rights did
                    // it, which EscondeBotoesNegados and veCaminho read later.
                    c->setControlVisible(false);
                    c->setTag(c->Tag() + "A(N)");
                }
                // The first row with the id decides; a repeated row for the same menu is not
                // looked at.
                break;
            }
            // A menu without a row is denied, so an id newly added to the table stays hidden from
            // existing profiles until they are granted it. PermiteAlterar takes the opposite view
            // of a missing row.
            if (!achou) {
                c->setControlVisible(false);
                c->setTag(c->Tag() + "A(N)");
            }
        }
        // True says that the rights were applied, not that some menu is left visible.
        return true;
    } catch (const std::exception &e) {
        // Menus handled before the error keep their new state and the rest keep the old one, so a
        // False from here may leave the window partly adjusted.
        LmError::MostraErro(e, "", "(AjustaInterface())");
        return false;
    }
}

// Governs changing data, not seeing the screen: it reads AceAltera where AjustaInterface reads
// AceSN. The rights always come from CadAcessMenu here, while AjustaInterface is told its table.
QString PermiteAlterar(forms::Form *tela, const QString &idAcesso)
{
    try {
        data::Recordset rs(gConexao, " Select * From CadAcessMenu Where CodPerfil = " + perfilSQL() +
                                         " And AceId = '" + idAcesso + "'");
        // The order of the test matters: the field is read only when there is a row. No row means
        // that the profile may change the data.
        const bool pode = rs.EOF_() || rs("AceAltera").text() == "S";
        // Sets the buttons both ways, so one that a previous call disabled is enabled again when
        // the right allows it. Controls of other kinds, and buttons without the E(1) mark at the
        // start of their Tag, are left alone.
        for (forms::Control *c : tela->Controls())
            if (c->kind() == forms::ControlKind::CommandButton && c->Tag().startsWith("E(1)"))
                c->setControlEnabled(pode);
        // A caller that tests only for "N" would treat an error as permission, since the handler
        // below returns an empty string.
        return pode ? QStringLiteral("S") : QStringLiteral("N");
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "", "PermiteAlterar");
        return QString();
    }
}

// Takes the profile as an argument and does not touch gPerfil, so it can be asked about any
// profile. It catches nothing: a database error reaches the caller and is not mistaken for a
// profile without rights.
bool PerfilSemAcessos(qint64 codPerfil)
{
    // Asks for at most one row holding a constant, since only the existence of a row matters.
    // Being at the end straight after opening means that there is none.
    return data::Recordset(gConexao, "Select First 1 1 From CadAcessMenu Where CodPerfil = " +
                                         QString::number(codPerfil))
        .EOF_();
}

// A complete sentence with its full stop; AjustaInterface sets it between two others and supplies
// the spaces itself.
QString OndeDarAcessos()
{
    return QStringLiteral("O Administrador (login ADM) dá os acessos do perfil em Administração > Controle de "
                          "Usuário Para Acessar os Módulos do Sistema - (Menu do Sistema).");
}

bool LoginEmbutido()
{
    // "-1" has to match exactly, while the other login is compared without outer blanks or case,
    // so " suporte " also passes.
    return gUsuario == "-1" || gUsuario.trimmed().toUpper() == "SUPORTE";
}

// Only ever hides, so a button already hidden for another reason stays hidden. Run it after the
// login has marked the menus, or the first pass finds no A(N) to act on. Errors of the query go to
// the caller.
void EscondeBotoesNegados(const std::vector<std::pair<forms::Control *, forms::Control *>> &pares)
{
    // Leaves before the query as well, so these logins do not depend on any rights row.
    if (LoginEmbutido())
        return;
    // A menu the login's rights hid (its row says "N", or it has none).
    for (const auto &[menu, botao] : pares)
        if (LmMisc::LeTag("A", menu->object()) == "N")
            botao->setControlVisible(false);
    // Goes back to the table after the Tags have been checked, so a denial stored since the login
    // also takes effect on the buttons.
    QString sql = "Select * From CadAcessMenu   ";
    if (!gPerfil.isEmpty())
        sql += " Where CodPerfil = " + perfilSQL();
    data::Recordset rs(gConexao, sql);
    // The recordset opens on its first row, so the loop needs no MoveFirst.
    for (; !rs.EOF_(); rs.MoveNext()) {
        // Only an explicit "N" counts in this pass. Blank values and missing rows were already
        // covered above through the A(N) mark that AjustaInterface gave their menus.
        if (rs("AceSN").text().trimmed() != "N")
            continue;
        // The pairs are searched to the end without stopping at a match, because several buttons
        // may lead to the same menu.
        const QString id = rs("AceId").text().trimmed();
        for (const auto &[menu, botao] : pares)
            if (LmMisc::LeTag("R", menu->object()) == id)
                botao->setControlVisible(false);
    }
}

namespace {

// Whether the login sees each menu of the path; the menus' captions in nomes.
bool veCaminho(const QStringList &caminho, QStringList &nomes)
{
    // Starts as granted and can only turn false, so one denied level refuses the whole path. An
    // empty path stays granted.
    bool ve = true;
    // Goes on after a denial, so that nomes holds every level and the message can show the full
    // path.
    for (const QString &nome : caminho) {
        const forms::MenuItem *item = MenuPrincipal::menu(nome);
        // A name that the main menu does not know counts as denied, so a misspelt path refuses the
        // screen instead of opening it. Having no caption, it goes into the message under its own
        // name.
        if (!item) {
            ve = false;
            nomes << nome;
            continue;
        }
        // Drops the "&" that marks the shortcut letter, which would look odd in a message:
        // "&Caixa" reads "Caixa".
        nomes << item->Caption().remove(QLatin1Char('&')).trimmed();
        // Hidden by the rights of the login, or never offered.
        if (!item->Visible() || LmMisc::LeTag("A", item->object()) == "N")
            ve = false;
    }
    return ve;
}

// Joins the levels from the menu bar down, so two captions A and B read "A / B".
void avisaNegado(const QStringList &nomes)
{
    forms::MsgBox(QStringLiteral("Acesso Negado: o perfil deste usuário não tem acesso ao Menu ") +
                      nomes.join(QStringLiteral(" / ")) + ".",
                  forms::vbExclamation);
}

} // namespace

bool AbreTelaDoMenu(const QStringList &caminho)
{
    // Both cases return before the menus are consulted; veCaminho would count every menu as
    // missing if there were no main window.
    if (LoginEmbutido() || !forms::mdiMainForm())
        return true;
    QStringList nomes;
    if (veCaminho(caminho, nomes))
        return true;
    // The names are collected in either case but shown only on a refusal, so a granted path opens
    // without a message.
    avisaNegado(nomes);
    return false;
}

namespace {

// The entries of the sales screen, whose right its own dialogs take.
const std::vector<const char *> &entradasDeVenda()
{
    // Seeing one of these entries is enough for every screen that uses the list. A new entry to
    // the sales screen has to be added here, or a profile holding only that entry is refused the
    // screen and its dialogs.
    static const std::vector<const char *> menus = {
        "mnuVendas/mnuVenTermCaixa", "mnuVendas/mnuVenTerminal", "mnuVendas/mnuVendasCliente",
        "mnuVendas/mnuVenServicos", "mnuVendas/mnuVenAbreComanda2", "mnuVendas/mnuVenBalcao",
        "mnuVendas/mnuVenComandaNaoRecebe", "mnuVendas/mnuVenComandaCaixa"};
    return menus;
}

} // namespace

// PodeAbrirTela stops at the first entry that matches the name, so all the paths of a screen
// belong in a single entry; a second one with the same name would never be read. Within an entry
// one visible path is enough, and the first path should be the one worth naming in a refusal.
const std::vector<TelaDoMenu> &TelasDosMenus()
{
    // Each sales entry below receives its own copy of this list when the map is built on the first
    // call.
    const std::vector<const char *> &vendas = entradasDeVenda();
    // clang-format off
    static const std::vector<TelaDoMenu> mapa = {
        // Cadastros
        {"FrmCadCliente", {"mnuCadastro/mnuCadCliente"}},
        {"FrmClienteClass", {"mnuCadastro/mnuCadClassificacao"}},
        {"FrmCadBanco", {"mnuCadastro/mnuCadBanco"}},
        {"FrmCadAgencia", {"mnuCadastro/mnuCadAgencia"}},
        {"FrmTipoContaCorrente", {"mnuCadastro/mnuTipoContaCorrente"}},
        {"FrmCadContasMov", {"mnuCadastro/mnuContaMovimento"}},
        {"FrmCadFabricante", {"mnuCadastro/mnuCadFabricante"}},
        {"FrmCadFornecedor", {"mnuCadastro/mnuCadFornecedor"}},
        {"FrmLocal", {"mnuCadastro/mnuCadLocalizacao"}},
        {"FrmcadMesa", {"mnuCadastro/mnuMesa"}},
        {"FrmGrupoProduto", {"mnuCadastro/mnuProd/mnuProdGrupo"}},
        {"FrmSubGrupoProduto", {"mnuCadastro/mnuProd/mnuProdSubGrupo"}},
        {"FrmPromoDesc", {"mnuCadastro/mnuProd/mnuProdDescPromocao"}},
        {"FrmUnidade", {"mnuCadastro/mnuProd/mnuProdUnidadeMedida"}},
        {"FrmTipoPagamento", {"mnuCadastro/mnuCadTipoPagto"}},
        {"FrmTipoPreparo", {"mnuCadastro/mnuCadTipoPreparo"}},
        {"FrmCadVendedor", {"mnuCadastro/mnuCadFuncionario"}},
        {"FrmGrupoVendas", {"mnuCadastro/mnuCadGrupoVendas"}},
        {"FrmConsumo", {"mnuCadastro/mnuCadConsumo"}},
        // The compact customer registry, a customer's dependants and agreements.
        {"frmCadClienteCompacto", {"mnuCadastro/mnuCadCliente"}},
        {"FrmCadDependente", {"mnuCadastro/mnuCadCliente"}},
        {"FrmCadConvenio", {"mnuCadastro/mnuCadCliente"}},
        // Payment conditions: no route shows them; they go with the payment kinds.
        {"FrmCondPagto", {"mnuCadastro/mnuCadTipoPagto"}},
        // Consulta
        {"FrmConConsultaMovimento", {"mnuCon/mnuConMovimenta", "mnuRel/mnuRelVendas/mnuRelVendasVendas"}},
        {"FrmConProdutoCancelado", {"mnuCon/mnuConProdutosCancelado"}},
        {"FrmGrapProduto", {"mnuCon/mnuConGraficoProduto"}},
        // Caixa: an entry or a withdrawal by its own menu.
        {"FrmCadMovCaixa:E", {"mnuCx/mnuCxEntradaMov"}},
        {"FrmCadMovCaixa:S", {"mnuCx/mnuCxSaidaMov"}},
        {"FrmCadMovCaixa:", {"mnuCx/mnuCxEntradaMov", "mnuCx/mnuCxSaidaMov"}},
        {"FrmConCadMovCaixa", {"mnuCx/mnuCxEntradaMov", "mnuCx/mnuCxSaidaMov"}},
        {"frmcaixaFechamento", {"mnuCx/mnuCxFecharCaixa"}},
        // The register's working date: moved as a closing moves it.
        {"FrmDataAbertura", {"mnuCx/mnuCxFecharCaixa"}},
        {"FrmTipoMovimento", {"mnuCx/mnuCxTipoMovimento"}},
        // Compras
        {"FrmConCompraForn", {"MnuCompra/MnuCompraFornecedor"}},
        {"FrmCompraForn", {"MnuCompra/MnuCompraFornecedor"}},
        // Estoque
        // The product registry, its reduced form and the base products (the
        // names the items are sold by, which the product registry writes too),
        // from a menu, a report's product search or another screen alike.
        {"FrmCadProdutoVenda", {"mnuEstoque/mnuEstFormacaoProd"}},
        {"FrmCadProdRes", {"mnuEstoque/mnuEstFormacaoProd"}},
        {"FrmProduto", {"mnuEstoque/mnuEstFormacaoProd"}},
        {"FrmConMovimentacaoEstoqueEntra", {"mnuEstoque/mnuMovim/mnuMovimEntradaEsto"}},
        {"FrmMovimentaEstoqueEntra", {"mnuEstoque/mnuMovim/mnuMovimEntradaEsto"}},
        {"FrmMovimentaEstoque", {"mnuEstoque/mnuMovim/mnuMovimSaidaEsto"}},
        {"FrmMotivoSaida", {"mnuEstoque/mnuMovim/mnuMovimSaidaEstoqueMotivo"}},
        {"FrmCheckoutAtualiza", {"mnuEstoque/mnuEstoqueAtuCheckout", "mnuAdm/mnuAdmAtualizavenda"}},
        {"FrmEnviaProdutoBalanca", {"mnuEstoque/mnuEstoqueIntregraBalanca"}},
        // Financeiro: payables and receivables by their own menus.
        {"FrmconContasPagRec:P", {"mnuFin/mnuFinContasPagar", "mnuRel/mnuRelFinanceiro/mnuRelContasPagar",
                                  "mnuRel/mnuRelFinanceiro/mnuRelContasPagarDiario",
                                  "mnuRel/mnuRelFinanceiro/mnuRelContasPagarSemana"}},
        {"FrmconContasPagRec:R", {"mnuFin/mnuFinContasReceber", "mnuRel/mnuRelFinanceiro/mnuRelContasReceber",
                                  "mnuRel/mnuRelFinanceiro/mnuRelContasReceberDiario",
                                  "mnuRel/mnuRelFinanceiro/mnuRelContasReceberSemana"}},
        {"FrmContasPagRec:P", {"mnuFin/mnuFinContasPagar"}},
        {"FrmContasPagRec:R", {"mnuFin/mnuFinContasReceber"}},
        {"FrmContasPagRec:", {"mnuFin/mnuFinContasPagar", "mnuFin/mnuFinContasReceber"}},
        {"FrmconContasPagRec:", {"mnuFin/mnuFinContasPagar", "mnuFin/mnuFinContasReceber"}},
        {"FrmPlanoConta", {"mnuFin/mnuFinPlanoConta"}},
        {"FrmContaGrupo", {"mnuFin/mnuFinGrupoContaPagar"}},
        {"FrmTipoConta", {"mnuFin/mnuFinTipoContaPagar"}},
        // Vendas: the sales screen, its open-orders list and the dialogs they
        // open (the card, the tables map, the transfer, the split...), from
        // any of its entries.
        {"FrmVendaTerminal", vendas},
        {"FrmVendaConsulta", vendas},
        {"FrmNumeroComanda", vendas},
        {"FrmTransfereComanda", vendas},
        {"frmMesa", vendas},
        {"FrmDividirConta", vendas},
        {"Frm4Preco", vendas},
        {"FrmInformaProduto", vendas},
        {"FrmProdutoPorc", vendas},
        {"FrmVendaTerminalExtra", vendas},
        {"FrmConsultaPreco", vendas},
        {"FrmAcompPedido", vendas},
        {"FrmMetragem", vendas},
        {"FrmCadAtividade", {"mnuVendas/mnuVenCadAtividade"}},
        // Relatórios
        {"FrmTabelaPreco2", {"mnuRel/mnuRelTabPreco"}},
        {"FrmRelTabela", {"mnuRel/mnuRelTabPreco"}},
        {"FrmImpBarra", {"mnuRel/mnuRelImpBarra39"}},
        {"FrmRelCaixaFechamento", {"mnuRel/mnuRelCaixa/mnuRelCaixaFluxo"}},
        {"FrmRelFechamentoDia", {"mnuRel/mnuRelCaixa/mnuRelCaixaResumoVendas"}},
        {"FrmRelCliente", {"mnuRel/mnuRelCliente", "mnuRel/mnuReFornecedor"}},
        {"FrmRelMovProdutoCons", {"mnuRel/mnuRelVendas/mnuRelVendasMovDesconto",
                                  "mnuRel/mnuRelVendas/mnuRelVendasPizzaMeioMeio",
                                  "mnuRel/mnuRelEstoque/mnuRelEstoqueEntrada",
                                  "mnuRel/mnuRelEstoque/mnuRelEstoqueEstoqueMinimo",
                                  "mnuRel/mnuRelEstoque/mnuRelEstoqueAtual",
                                  "mnuRel/mnuRelEstoque/mnuRelEstoqueVencido"}},
        // Administração
        {"FrmCadCliDono", {"mnuAdm/mnuAdmIdentificacaoCli"}},
        {"FrmPerfilUsu", {"mnuAdm/mnuAdmPerfil"}},
        {"FrmAdmCadUsuarios", {"mnuAdm/mnuAdmUsuario"}},
        {"FrmAdmParametros", {"mnuAdm/mnuAdmParametrosSenha"}},
        // The rights editor edits under Administração and shows the user's
        // own rights under Opção, which every profile sees.
        {"FrmAcessibilidade:E", {"mnuAdm/mnuadmAcesso"}},
        {"FrmAcessibilidade:C", {"mnuOpcao/mnuOpAcessibilidade"}},
        {"FrmAcessibilidade:", {"mnuAdm/mnuadmAcesso"}},
        {"FrmSenhaUsuario", {"mnuAdm/mnuAdmAlteraSenha", "mnuOpcao/mnuOpSenhaAtivo"}},
        {"FrmParametros", {"mnuAdm/mnuAdmParametrosSistema"}},
        // Opened from the system parameters' screen.
        {"FrmParametros2", {"mnuAdm/mnuAdmParametrosSistema"}},
        {"FrmParametroCaixa", {"mnuAdm/mnuAdmParametrosSistema"}},
        // The backup of the menu; the one offered on leaving is open (TelasAbertas).
        {"FrmBackup:", {"mnuAdm/mnuAdmBackup"}},
        {"FrmSQL", {"mnuAdm/mnuAdmMiniSql"}},
        // The console's table cleaner, and the developers' utilities that no
        // menu shows: the support console's right.
        {"frmLimpaTabela", {"mnuAdm/mnuAdmMiniSql"}},
        {"GeraScript", {"mnuAdm/mnuAdmMiniSql"}},
        {"frmEmail", {"mnuAdm/mnuAdmMiniSql"}},
        {"FrmReciboImpresso", {"mnuAdm/mnuAdmArqImpresso"}},
        {"FrmCadCheckout", {"mnuAdm/mnuAdmCheckout"}},
        {"FrmConfCliente", {"mnuAdm/mnuAdmConfCliente"}},
        {"FrmLiberaValorcomanda", {"mnuAdm/mnuAdmLiberarComanda"}},
    };
    // clang-format on
    return mapa;
}

// PodeAbrirTela reads only the names; the texts record why no right is asked. An entry takes
// effect only if the map has none under the same key, because the map is searched first. Listing
// one mode, as in "FrmBackup:S", opens that mode alone and leaves the others to the map's
// "FrmBackup:".
const std::vector<forms::OpenScreen> &TelasAbertas()
{
    // clang-format off
    static const std::vector<forms::OpenScreen> lista = {
        {"FrmMDI", "the main window: its menus and buttons are what the rights hide"},
        {"FrmAcesso", "the login: shown before anyone is known"},
        {"FrmSobre", "the about box: the program's version and owner; opens nothing"},
        {"FrmLogoQEL", "the start-up panel: each of its buttons shows a menu's screen, which takes that menu's right"},
        {"FrmConsulta1", "a search list: rows to pick; its Novo, Edita and F4 open its registry by name, which takes "
                         "its own right"},
        {"FrmCons", "the product and parameter search: rows to pick; its Novo and Edita open registries that take "
                    "their own rights"},
        {"FrmUsuario", "the supervisor's box: asks for the login and password of whoever confirms; opens nothing"},
        {"Frm_Preview_Crystal", "the preview of a report that a screen taking its own right filled; writes nothing"},
        {"FrmBackup:S", "the backup offered to every user leaving the program when this computer's qel.ini names "
                        "a backup folder"},
        {"PendingScreen", "says that a screen comes with a later version; shows no rows and writes nothing"},
        {"CadastroPendente", "a registry that comes with a later version: says so; writes nothing"},
    };
    // clang-format on
    return lista;
}

// Searches by the full name first and by the class with its colon second, each time in the map and
// then in the open list. The first match settles the answer, and without any match the screen is
// refused.
bool PodeAbrirTela(forms::Form &tela)
{
    // The main window is the program itself: its menus carry the rights.
    if (LoginEmbutido() || !forms::mdiMainForm() || &tela == forms::mdiMainForm())
        return true;
    const QString nome = tela.screenName();
    // Keeps the class and the colon: in "FrmCadMovCaixa:E" the colon is at index 14, so 15
    // characters remain, "FrmCadMovCaixa:". Without a colon indexOf gives -1, the length becomes 0
    // and the key is empty.
    const QString modo = nome.left(nome.indexOf(QLatin1Char(':')) + 1);
    // The exact name goes through both lists before the wider key is tried. "FrmBackup:S" is thus
    // found among the open screens before "FrmBackup:" could ask for the backup menu's right.
    for (const QString &chave : {nome, modo}) {
        // A screen without a mode has no second key to try.
        if (chave.isEmpty())
            continue;
        for (const TelaDoMenu &t : TelasDosMenus()) {
            if (chave != QLatin1String(t.tela))
                continue;
            // Holds the captions of the first path, kept for the message in case every path is
            // denied.
            QStringList primeiro;
            for (const char *menu : t.menus) {
                QStringList nomes;
                // The path is cut at the slashes into its levels, all of which must be seen,
                // whereas a single path is enough for the screen.
                if (veCaminho(QString::fromLatin1(menu).split('/'), nomes))
                    return true;
                // Filled on the first denied path and not replaced afterwards, since veCaminho
                // adds a name for every level.
                if (primeiro.isEmpty())
                    primeiro = nomes;
            }
            avisaNegado(primeiro);
            // Ends the search instead of trying the wider key. Otherwise a denied
            // "FrmCadMovCaixa:E" would go on to "FrmCadMovCaixa:", which the withdrawal menu alone
            // can open.
            return false;
        }
        // Reached only when the map has no entry for this key, and before the next key is tried.
        for (const forms::OpenScreen &aberta : TelasAbertas())
            if (chave == QLatin1String(aberta.screen))
                return true;
    }
    // A screen that neither a menu nor the list of open screens names opens
    // for no one: a new route never opens it unasked.
    forms::MsgBox(QStringLiteral("Acesso Negado: nenhum menu do sistema dá acesso à tela ") + nome + ".",
                  forms::vbExclamation);
    // The message gives the full name with its mode, which is the key to add to one of the two
    // lists when a new screen ends up here.
    return false;
}

} // namespace LmAcesso
