/*
 * Builds the main program's screens as named entries, each with a closure that opens its window
 * when called and returns the widget. venda, vendaComLinhas and pesquisa make entries for one
 * window in several states. The closures work on default forms, the global connection and some
 * global settings, so the database must be open and the order of steps inside them matters. The
 * remaining functions serve checks on these windows: which database column a grid column shows,
 * which overlaps are intended and how the main window comes to the front of a real display.
 */
#include "screens/MainScreens.h"

#include "screens/ScreenRun.h"

#include "common/Globals.h"
#include "main/access/FrmAcessibilidade.h"
#include "main/access/FrmAcesso.h"
#include "main/access/FrmAdmCadUsuarios.h"
#include "main/access/FrmAdmParametros.h"
#include "main/access/FrmPerfilUsu.h"
#include "main/access/FrmSenhaUsuario.h"
#include "main/access/FrmUsuario.h"
#include "main/access/SenhaSegura.h"
#include "main/admin/FrmBackup.h"
#include "main/admin/FrmParametros.h"
#include "main/admin/FrmParametros2.h"
#include "main/admin/FrmSQL.h"
#include "main/admin/FrmSobre.h"
#include "main/admin/frmLimpaTabela.h"
#include "main/cash/FrmCadMovCaixa.h"
#include "main/cash/FrmConCadMovCaixa.h"
#include "main/cash/FrmDataAbertura.h"
#include "main/cash/FrmParametroCaixa.h"
#include "main/cash/FrmReciboImpresso.h"
#include "main/cash/FrmRelCaixaFechamento.h"
#include "main/cash/FrmRelFechamentoDia.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/checkout/FrmCadCheckout.h"
#include "main/checkout/FrmCheckoutAtualiza.h"
#include "main/comanda/FrmConsumo.h"
#include "main/comanda/FrmDividirConta.h"
#include "main/comanda/FrmLiberaValorcomanda.h"
#include "main/comanda/FrmNumeroComanda.h"
#include "main/comanda/FrmTipoPreparo.h"
#include "main/comanda/FrmTransfereComanda.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "main/comanda/FrmcadMesa.h"
#include "main/comanda/frmMesa.h"
#include "main/customers/FrmCadCliDono.h"
#include "main/customers/FrmCadCliente.h"
#include "main/customers/FrmCadDependente.h"
#include "main/customers/FrmCadFornecedor.h"
#include "main/customers/FrmRelCliente.h"
#include "main/customers/frmCadClienteCompacto.h"
#include "main/finance/FrmCadContasMov.h"
#include "main/finance/FrmContasPagRec.h"
#include "main/finance/FrmconContasPagRec.h"
#include "main/fiscal/FrmEnviaProdutoBalanca.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmCons.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/FrmCadProdRes.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "main/products/FrmPromoDesc.h"
#include "main/registries/FrmCadAgencia.h"
#include "main/registries/FrmCadAtividade.h"
#include "main/registries/FrmCadBanco.h"
#include "main/registries/FrmCadConvenio.h"
#include "main/registries/FrmCadFabricante.h"
#include "main/registries/FrmCadVendedor.h"
#include "main/registries/FrmClienteClass.h"
#include "main/registries/FrmCondPagto.h"
#include "main/registries/FrmConfCliente.h"
#include "main/registries/FrmContaGrupo.h"
#include "main/registries/FrmGrupoProduto.h"
#include "main/registries/FrmGrupoVendas.h"
#include "main/registries/FrmLocal.h"
#include "main/registries/FrmMotivoSaida.h"
#include "main/registries/FrmPlanoConta.h"
#include "main/registries/FrmProduto.h"
#include "main/registries/FrmSubGrupoProduto.h"
#include "main/registries/FrmTipoConta.h"
#include "main/registries/FrmTipoContaCorrente.h"
#include "main/registries/FrmTipoMovimento.h"
#include "main/registries/FrmTipoPagamento.h"
#include "main/registries/FrmUnidade.h"
#include "main/reports/FrmConConsultaMovimento.h"
#include "main/reports/FrmConProdutoCancelado.h"
#include "main/reports/FrmConsultaPreco.h"
#include "main/reports/FrmGrapProduto.h"
#include "main/reports/FrmImpBarra.h"
#include "main/reports/FrmRelMovProdutoCons.h"
#include "main/reports/FrmRelTabela.h"
#include "main/reports/FrmTabelaPreco2.h"
#include "main/shell/FrmLogoQEL.h"
#include "main/shell/FrmMDI.h"
#include "main/shell/Telas.h"
#include "main/stock/FrmCompraForn.h"
#include "main/stock/FrmConCompraForn.h"
#include "main/stock/FrmConMovimentacaoEstoqueEntra.h"
#include "main/stock/FrmMovimentaEstoque.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"
#include "main/terminal/Frm4Preco.h"
#include "main/terminal/FrmAcompPedido.h"
#include "main/terminal/FrmInformaProduto.h"
#include "main/terminal/FrmMetragem.h"
#include "main/terminal/FrmProdutoPorc.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/FrmVendaTerminalExtra.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/devices/Devices.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/RealDisplay.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

namespace forms = platform::forms;
using screens::Screen;
using screens::forma;

// Stores "S" or "N" in the parameter's row. It is an Update alone, so a code without a row is not
// added and the call changes nothing.
void parametroDaTela(int codigo, bool ativo)
{
    gConexao.Execute(QString("Update Parametros Set Ativo = '%1' Where idCodigo = %2").arg(ativo ? "S" : "N").arg(codigo));
}

// The sales screen in one of its modes: the opener's members, the numbered
// switches of the mode, then `depois` once it shows (a frame opened).
Screen venda(const QString &estado, const std::function<void(FrmVendaTerminal &)> &modo,
             const std::vector<int> &chaves = {},
             const std::function<void(FrmVendaTerminal &)> &depois = {})
{
    // Everything is captured by copy, because modo, chaves and depois are parameters that are gone
    // by the time the screen is opened. Nothing is written to the database until then.
    return {"FrmVendaTerminal " + estado, [=]() -> QWidget * {
                // All seven switches are written each time, so a mode does not inherit them from
                // the screen opened before. With chaves {1, 3}, parameters 1 and 3 become "S" and
                // 9, 14, 15, 19 and 31 become "N". A code outside this list has no effect in
                // chaves; a mode that needs another switch has to add it here too.
                for (int codigo : {1, 3, 9, 14, 15, 19, 31})
                    parametroDaTela(codigo, std::find(chaves.begin(), chaves.end(), codigo) != chaves.end());
                auto &t = forms::Default<FrmVendaTerminal>();
                // These six settings are the base state, made before modo runs, so that a mode
                // names only what differs. "delivery", for one, changes TipoVenda to "C" and
                // Delivery21 to "S" and keeps the other four.
                t.TipoVenda = "T";
                t.Delivery21 = "N";
                t.PedidoAutoManu = "A";
                t.TrabalhaMesa = "N";
                t.AcionaMesa = "N";
                t.setTipo("N");
                // Runs before the window is shown, so the form opens with the mode's values
                // already in its members.
                modo(t);
                screens::mostra(t);
                // Work the form posted while opening is done first, so that depois changes a
                // window that has settled.
                forms::processPosted();
                // The default is an empty std::function, and calling that would throw
                // std::bad_function_call.
                if (depois)
                    depois(t);
                return &t;
            }};
}

// A stored order of n lines (three items in turn), once; its key.
QString pedidoComLinhas(int n)
{
    const auto executa = [](const QString &sql) { gConexao.Execute(sql); };
    // The group and the unit come before the stock rows that name them. Update Or Insert with
    // Matching updates a row whose key is there already, so these statements can run again for an
    // order of another length without a duplicate key.
    executa("Update Or Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (901, 'BEBIDAS') "
            "Matching (idProdGrupo)");
    executa("Update Or Insert Into Unidade (idUnidade, Descricao) Values (901, 'UN') Matching (idUnidade)");
    const char *const nomes[] = {"REFRI LATA", "CERVEJA", "AGUA MINERAL"};
    for (int i = 0; i < 3; ++i) {
        executa(QString("Update Or Insert Into Produto (idProduto, Descricao) Values (%1, '%2') Matching (idProduto)")
                    .arg(901 + i)
                    .arg(nomes[i]));
        // Item and product share one key, since a single arg fills both places of %1. The three
        // rounds give item 901 barcode 1001 and price 6, item 902 barcode 1002 and price 10, and
        // item 903 barcode 1003 and price 14.
        executa(QString("Update Or Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, "
                        "EstoqueAtual, idProdGrupo, idUnidade, TipoEstoque, Ativo) Values (%1, %1, '%2', %3, 100, "
                        "901, 901, '1', 'S') Matching (IDITEMPRODUTO)")
                    .arg(901 + i)
                    .arg(1001 + i)
                    .arg(6 + 4 * i));
    }
    // The key follows from the number of lines, so orders of different lengths stand side by side:
    // 3 lines give 9003 and 20 lines give 9020.
    const QString chave = QString::number(9000 + n);
    // An order with this key is taken as it stands, without a look at its lines. To change what
    // the lines hold, start from a database without the order, or the old lines stay.
    if (platform::data::Recordset(gConexao, "Select Count(*) From Comanda Where idComanda = " + chave)
            .value(0)
            .toLong() > 0)
        return chave;
    // The order's row is stored before its lines. Its opening date is that of cash desk 1 in
    // Geral, and it is Null when Geral has no such row. Total is stored as 0 and not as the sum of
    // the lines.
    executa("Insert Into Comanda (idComanda, ComandaDia, idVendedor, Status, Cancelado, Caixa, DataInicio, "
            "DataAbertura, Total) Values (" +
            chave + ", " + QString::number(n) +
            ", 1, 'P', 'N', 1, Current_Date, (Select DataAbertura From Geral Where Caixa = 1), 0)");
    for (int linha = 1; linha <= n; ++linha)
        executa(QString("Insert Into ComandaMovimentoDia (idComanda, idSequencia, idItemProduto, Quantidade, "
                        "ValorUnitario, SubTotal, Normal, Meia, Extorno) Values (%1, %2, %3, 1, %4, %4, 'N', 'N', "
                        "'N')")
                    .arg(chave)
                    .arg(linha)
                    .arg(901 + (linha - 1) % 3)
                    .arg(6 + 4 * ((linha - 1) % 3)));
    return chave;
}

// The sales screen on a stored order of n lines, opened by its key as the
// orders list opens it: the grid as the cashier reads the order.
Screen vendaComLinhas(const QString &estado, int n)
{
    return venda(estado, [n](FrmVendaTerminal &t) {
        // The order is made when the screen is opened, not when the list is built, as it needs the
        // database by then.
        const QString chave = pedidoComLinhas(n);
        // This comes after venda's own setTipo("N") and replaces it, so the form opens with "EI"
        // and the order's key.
        t.setTipo("EI");
        t.setKeys(0);
        t.setKey(0, chave);
    });
}

// The product and parameter search window browsing one of its queries.
Screen pesquisa(const QString &nome)
{
    // The query's name becomes part of the screen's name, which keeps the entries for this one
    // window apart, as in "FrmCons Grupo". The query is set before the window is shown.
    return {"FrmCons " + nome, [nome]() -> QWidget * {
                auto &f = forms::Default<FrmCons>();
                f.setConsultaQEL(nome);
                screens::mostra(f);
                return &f;
            }};
}

} // namespace

namespace screens {


// Lists the screens in the order they are written here, several of them more than once in
// different states. An entry's name is also its key in sobreposicoesDoBorvante: "FrmVendaTerminal
// " and the state "detalhe" make the key under which that state's overlap is found. Renaming a
// state therefore means renaming its key there as well.
std::vector<Screen> telasDoBorvante()
{
    return {
        venda("terminal", [](FrmVendaTerminal &) {}),
        vendaComLinhas("com 3 linhas", 3),
        vendaComLinhas("com 20 linhas", 20),
        venda("terminal e caixa", [](FrmVendaTerminal &t) { t.TipoVenda = "C"; }),
        venda("restaurante", [](FrmVendaTerminal &t) { t.TipoVenda = "C"; }, {1, 3, 9, 19, 31}),
        // With the kitchen's printing on, a received order's commands: the
        // kitchen button and its reprint box, and the reversal of an item.
        venda(
            "restaurante com cozinha",
            [](FrmVendaTerminal &t) {
                t.TipoVenda = "C";
                // A global setting, switched on here because the form has to open with it; the
                // closure that runs after the window shows switches it off.
                gImprimeViaCozinha = "S";
            },
            {1, 3, 9, 19, 31},
            [](FrmVendaTerminal &t) {
                // Set to a fixed "N" and not to an earlier value, so that the screens opened next
                // start without the kitchen's printing.
                gImprimeViaCozinha = "N";
                t.chkReimpressao->setControlVisible(true);
                t.cmdExtornar->setControlVisible(true);
            }),
        venda("delivery",
              [](FrmVendaTerminal &t) {
                  t.TipoVenda = "C";
                  t.Delivery21 = "S";
              },
              {1, 3, 9, 31}),
        venda(
            "servico", [](FrmVendaTerminal &t) { t.TipoVenda = "S"; }, {14, 15},
            [](FrmVendaTerminal &t) { t.fraServico->setControlVisible(true); }),
        venda(
            "detalhe", [](FrmVendaTerminal &t) { t.TipoVenda = "C"; }, {1, 3},
            [](FrmVendaTerminal &t) { t.fraDetalhe->setControlVisible(true); }),
        venda(
            "pagamento", [](FrmVendaTerminal &t) { t.TipoVenda = "C"; }, {9, 19, 31},
            [](FrmVendaTerminal &t) {
                // Indexes 0 to 4 of both control arrays are made visible, so the panel is seen
                // with five payment rows and not only with those a fresh sale shows.
                for (int i = 0; i <= 4; ++i) {
                    t.cboFormaPagto[i]->setControlVisible(true);
                    t.txtcxMoedaRec[i]->setControlVisible(true);
                }
                t.pnlFechar->setControlVisible(true);
            }),
        venda(
            "delivery e servico",
            [](FrmVendaTerminal &t) {
                t.TipoVenda = "T";
                t.Delivery21 = "S";
                t.TrabalhaMesa = "S";
            },
            {15}, [](FrmVendaTerminal &t) { t.fraServico->setControlVisible(true); }),
        {"FrmMDI", []() -> QWidget * { return &principal(); }},
        {"FrmLogoQEL",
         []() -> QWidget * {
             // Called for its effect alone: the main window is there before the logo form is asked
             // for. The logo form is returned without a call to mostra here.
             principal();
             return &forms::Default<FrmLogoQEL>();
         }},
        forma<Frm4Preco>("Frm4Preco",
                         [](Frm4Preco &f) {
                             f.setIDITEMPRODUTO("7891000100103");
                             f.setProduto4("7891000100103");
                         }),
        forma<FrmInformaProduto>("FrmInformaProduto",
                                 [](FrmInformaProduto &f) { f.setIDITEMPRODUTO("7891000100103"); }),
        forma<FrmAcessibilidade>("FrmAcessibilidade", [](FrmAcessibilidade &f) { f.setEstiloAcesso("E"); }),
        // Consulting shows the rights of the user's own profile.
        {"FrmAcessibilidade consulta",
         []() -> QWidget * {
             // The profile is swapped only while the form opens. The current one is kept, the
             // lowest CodPerfil on file takes its place, and the old one returns after mostra, so
             // later screens run under the profile they expect. On an empty table Min gives Null,
             // which text() turns into an empty text where toString() would raise error 94.
             const QString perfil = gPerfil;
             gPerfil = platform::data::Recordset(gConexao, "Select Min(CodPerfil) From CadPerfilUsu").value(0).text();
             auto &f = forms::Default<FrmAcessibilidade>();
             f.setEstiloAcesso("C");
             screens::mostra(f);
             gPerfil = perfil;
             return &f;
         }},
        forma<FrmProdutoPorc>("FrmProdutoPorc",
                              [](FrmProdutoPorc &f) {
                                  f.setKeys(2);
                                  f.setKey(0, "1");
                                  f.setKey(1, "1");
                                  f.TabelaMovimento = "ComandaMovimentoDia";
                                  f.TipoAlteracao = "O";
                              }),
        forma<FrmVendaTerminalExtra>("FrmVendaTerminalExtra",
                                     [](FrmVendaTerminalExtra &f) {
                                         f.setKeys(1);
                                         f.setKey(0, "1");
                                     }),
        {"FrmConsulta1 Cliente por Telefone",
         []() -> QWidget * {
             // The global pointer is read when the closure runs, so the lookup must be set up by
             // then, though not yet when the list is built.
             screens::mostra(*gConsClienteTelefone);
             return gConsClienteTelefone;
         }},
        forma<FrmAcesso>("FrmAcesso"),
        forma<FrmAdmCadUsuarios>("FrmAdmCadUsuarios"),
        forma<FrmAdmParametros>("FrmAdmParametros"),
        forma<FrmPerfilUsu>("FrmPerfilUsu"),
        forma<FrmSenhaUsuario>("FrmSenhaUsuario"),
        forma<FrmUsuario>("FrmUsuario"),
        forma<FrmBackup>("FrmBackup"),
        forma<frmLimpaTabela>("frmLimpaTabela"),
        forma<FrmParametros>("FrmParametros"),
        forma<FrmParametros2>("FrmParametros2"),
        forma<FrmSobre>("FrmSobre"),
        forma<FrmSQL>("FrmSQL"),
        forma<FrmCadMovCaixa>("FrmCadMovCaixa"),
        forma<frmcaixaFechamento>("frmcaixaFechamento"),
        forma<FrmConCadMovCaixa>("FrmConCadMovCaixa"),
        forma<FrmDataAbertura>("FrmDataAbertura"),
        forma<FrmParametroCaixa>("FrmParametroCaixa"),
        forma<FrmReciboImpresso>("FrmReciboImpresso"),
        forma<FrmRelCaixaFechamento>("FrmRelCaixaFechamento"),
        forma<FrmRelFechamentoDia>("FrmRelFechamentoDia"),
        forma<FrmCadCheckout>("FrmCadCheckout"),
        forma<FrmCheckoutAtualiza>("FrmCheckoutAtualiza"),
        forma<FrmcadMesa>("FrmcadMesa"),
        forma<FrmConsumo>("FrmConsumo"),
        forma<FrmDividirConta>("FrmDividirConta"),
        forma<FrmLiberaValorcomanda>("FrmLiberaValorcomanda"),
        forma<frmMesa>("frmMesa"),
        forma<FrmNumeroComanda>("FrmNumeroComanda"),
        forma<FrmTipoPreparo>("FrmTipoPreparo"),
        forma<FrmTransfereComanda>("FrmTransfereComanda"),
        forma<FrmVendaConsulta>("FrmVendaConsulta"),
        forma<FrmCadCliDono>("FrmCadCliDono"),
        forma<FrmCadCliente>("FrmCadCliente"),
        forma<frmCadClienteCompacto>("frmCadClienteCompacto"),
        forma<FrmCadDependente>("FrmCadDependente"),
        forma<FrmCadFornecedor>("FrmCadFornecedor"),
        forma<FrmRelCliente>("FrmRelCliente"),
        forma<FrmCadContasMov>("FrmCadContasMov"),
        forma<FrmconContasPagRec>("FrmconContasPagRec"),
        // The choice of grouping its print offers first.
        {"FrmconContasPagRec quebra",
         []() -> QWidget * {
             auto &f = forms::Default<FrmconContasPagRec>();
             screens::mostra(f);
             // Shown directly after the window, without going through the print command, so the
             // screen is seen in this state and nothing is printed.
             f.sPanelQuebra->setControlVisible(true);
             return &f;
         }},
        forma<FrmContasPagRec>("FrmContasPagRec"),
        forma<FrmEnviaProdutoBalanca>("FrmEnviaProdutoBalanca"),
        forma<FrmCons>("FrmCons"),
        pesquisa("ProdutoTerminal3"),
        pesquisa("ProdutoTerminal4"),
        pesquisa("ProdutoTerminal3Compacto"),
        pesquisa("Grupo"),
        pesquisa("PesqParametroCaixa"),
        forma<FrmCadProdRes>("FrmCadProdRes"),
        forma<FrmCadProdutoVenda>("FrmCadProdutoVenda"),
        forma<FrmPromoDesc>("FrmPromoDesc"),
        forma<FrmCadAgencia>("FrmCadAgencia"),
        forma<FrmCadAtividade>("FrmCadAtividade"),
        forma<FrmCadBanco>("FrmCadBanco"),
        forma<FrmCadConvenio>("FrmCadConvenio"),
        forma<FrmCadFabricante>("FrmCadFabricante"),
        forma<FrmCadVendedor>("FrmCadVendedor"),
        forma<FrmClienteClass>("FrmClienteClass"),
        forma<FrmCondPagto>("FrmCondPagto"),
        forma<FrmConfCliente>("FrmConfCliente"),
        forma<FrmContaGrupo>("FrmContaGrupo"),
        forma<FrmGrupoProduto>("FrmGrupoProduto"),
        forma<FrmGrupoVendas>("FrmGrupoVendas"),
        forma<FrmLocal>("FrmLocal"),
        forma<FrmMotivoSaida>("FrmMotivoSaida"),
        forma<FrmPlanoConta>("FrmPlanoConta"),
        forma<FrmProduto>("FrmProduto"),
        forma<FrmSubGrupoProduto>("FrmSubGrupoProduto"),
        forma<FrmTipoConta>("FrmTipoConta"),
        forma<FrmTipoContaCorrente>("FrmTipoContaCorrente"),
        forma<FrmTipoMovimento>("FrmTipoMovimento"),
        forma<FrmTipoPagamento>("FrmTipoPagamento"),
        forma<FrmUnidade>("FrmUnidade"),
        forma<FrmConConsultaMovimento>("FrmConConsultaMovimento"),
        forma<FrmConProdutoCancelado>("FrmConProdutoCancelado"),
        forma<FrmConsultaPreco>("FrmConsultaPreco"),
        forma<FrmGrapProduto>("FrmGrapProduto"),
        forma<FrmImpBarra>("FrmImpBarra"),
        forma<FrmRelMovProdutoCons>("FrmRelMovProdutoCons"),
        forma<FrmRelMovProdutoCons>("FrmRelMovProdutoCons estoque minimo",
                                    [](FrmRelMovProdutoCons &f) { f.TipoRel = "EM"; }),
        forma<FrmRelMovProdutoCons>("FrmRelMovProdutoCons notas de entrada",
                                    [](FrmRelMovProdutoCons &f) { f.TipoRel = "EE"; }),
        forma<FrmRelTabela>("FrmRelTabela"),
        forma<FrmTabelaPreco2>("FrmTabelaPreco2"),
        forma<FrmCompraForn>("FrmCompraForn"),
        forma<FrmConCompraForn>("FrmConCompraForn"),
        forma<FrmConMovimentacaoEstoqueEntra>("FrmConMovimentacaoEstoqueEntra"),
        forma<FrmMovimentaEstoque>("FrmMovimentaEstoque"),
        forma<FrmMovimentaEstoqueEntra>("FrmMovimentaEstoqueEntra"),
        forma<FrmAcompPedido>("FrmAcompPedido"),
        forma<FrmMetragem>("FrmMetragem"),
    };
}

// Tells which database column, format and heading belong to a grid's columns. It finds the form
// that holds the grid, looks it up in a fixed table and, failing that, asks the two lookup
// windows, whose columns depend on their query. A grid known to none of them gives an empty list.
std::vector<ColunaDaGrade> gradesDoBorvante(QTableWidget *grade)
{
    std::vector<ColunaDaGrade> lista;
    // The grid can lie inside frames or panels, so the climb goes through as many parents as it
    // takes to reach a Form. A grid that belongs to no form ends with a null pointer and the empty
    // list. The grid itself must not be null.
    QObject *dono = grade->parent();
    while (dono && !dynamic_cast<forms::Form *>(dono))
        dono = dono->parent();
    if (!dono)
        return lista;
    // The lists filled by their forms' code: the grid's column, the database
    // column whose values it shows and the format the form writes them with.
    static const QString data = QStringLiteral("dd/mm/yyyy"), moeda = QStringLiteral("#,###,###,##0.00");
    // A key is the form's class name, a dot and the grid's object name, such as
    // "FrmCompraForn.GridCompra"; renaming either one loses the entry without an error. Two grid
    // columns may name the same database column, as columns 4 and 6 do with Comanda.Total. The
    // barcode columns have an empty format.
    static const std::map<QString, std::vector<ColunaDaGrade>> listas{
        {"FrmconContasPagRec.grd",
         {{3, "ContaDet.DataVcto", data, "Data Vencimento"}, {8, "ContaDet.ValorParcela", moeda, "Valor"}}},
        {"FrmContasPagRec.grdConta",
         {{1, "ContaDet.DataVcto", data, "Data Vcto"},
          {3, "ContaDet.ValorParcela", moeda, "Valor Parc."},
          {6, "ContaDet.DataPgto", data, "Data Pagto"},
          {7, "ContaDet.ValorJuros", moeda, "Valor Juros"},
          {8, "ContaDet.ValorDesc", moeda, "Valor Desconto"},
          {9, "ContaDet.ValorPago", moeda, "Valor Pago"}}},
        {"FrmConCadMovCaixa.grd",
         {{1, "MovimentoCaixa.DataOperacao", data, "Período"}, {5, "MovimentoCaixa.Valor", moeda, "Valor"}}},
        {"FrmRelCaixaFechamento.GridResumo1",
         {{2, "MovimentoCaixa.DataOperacao", data, "Data"}, {5, "MovimentoCaixa.Valor", moeda, "Valor"}}},
        {"FrmConProdutoCancelado.GrdComanda",
         {{1, "VendaCancelada.DataAbertura", data, "Data da Venda"},
          {3, "ProdutoEstoque.Barra", "", "CodBarra"},
          {6, "VendaCancelada.ValorUnitario", moeda, "Valor Unitário"},
          {7, "VendaCancelada.SubTotal", moeda, "Valor Total"}}},
        {"FrmConConsultaMovimento.GrdComanda",
         {{1, "Comanda.DataAbertura", data, "Data da Venda"},
          {3, "Comanda.DataAbertura", data, "Data Fechamento"},
          {4, "Comanda.Total", moeda, "Total Comanda"},
          {5, "Comanda.TotalPago", moeda, "Total Recebido"},
          {6, "Comanda.Total", moeda, "Total Pendente"},
          {7, "Comanda.TotalDesconto", moeda, "Total Desconto"}}},
        {"FrmCompraForn.GridCompra",
         {{1, "ProdutoEstoque.Barra", "", "Barra"},
          {5, "PedidoCompraItem.ValorUnitario", moeda, "Valor Unitário"},
          {6, "PedidoCompraItem.SubTotal", moeda, "SubTotal"}}},
        {"FrmMovimentaEstoqueEntra.GridMovi",
         {{2, "ProdutoEstoque.Barra", "", "Barra"},
          {5, "EstoqueMovDetalhe.CustoBruto", moeda, "Preço Compra"},
          {6, "EstoqueMovDetalhe.CustoBruto", moeda, "Sub Total"},
          {7, "EstoqueMovDetalhe.Validade", data, "Validade"}}},
        {"FrmMovimentaEstoque.GridMovi",
         {{1, "ProdutoEstoque.Barra", "", "Código"},
          {4, "EstoqueMovDetalhe.CustoBruto", moeda, "Custo Bruto"},
          {5, "EstoqueMovDetalhe.CustoBruto", moeda, "Sub Total"},
          {11, "ProdutoEstoque.VendaAtacado", moeda, "ValorAtacado"}}},
        {"FrmConCompraForn.grd",
         {{2, "PedidoCompra.Data", data, "DataCompra"}, {4, "PedidoCompra.VlTotal", moeda, "Valor"}}},
        {"FrmConMovimentacaoEstoqueEntra.grd", {{3, "EstoqueMov.TotalMovimento", moeda, "Valor"}}},
        // The sale grid's amounts keep their widths: at their columns' largest
        // they would push the subtotal out of the grid beside the product.
        {"FrmVendaTerminal.GridVenda", {{2, "ProdutoEstoque.Barra", "", "Código"}}},
        {"frmcaixaFechamento.GridResumo1",
         {{2, "MovimentoCaixa.DataOperacao", data, "Data Movimento"},
          {5, "MovimentoCaixa.Valor", moeda, "Valor Total"}}},
    };
    // The table is asked first, so an entry there decides the answer and the lookup windows below
    // are not consulted for that grid.
    if (const auto l = listas.find(forms::classNameOf(dono) + "." + grade->objectName());
        l != listas.end())
        return l->second;
    // The comparison with the form's own grid matters: another table widget on the same window
    // would otherwise receive this grid's columns. The column's number, name, format and heading
    // all come from the form, so they follow the query it is set up with.
    if (auto *c = dynamic_cast<FrmConsulta1 *>(dono); c && grade == c->GrdGrid.get()) {
        // A column of one twip is hidden.
        for (int i = 0; i < c->Cols(); ++i)
            if (c->TamCampo(i) > 1)
                lista.push_back({i, ColunasDaGrade::colunaDoItem(c->SqlTabela(), c->NomCampo(i)), c->MasCampo(i),
                                 c->CabecalhoSemAtalho(i)});
    } else if (auto *p = dynamic_cast<FrmCons *>(dono); p && grade == p->grd.get()) {
        // Filled by itensDoSelect through the pointer, so that call must come before the loop that
        // passes it on.
        QString tabelas;
        const QStringList itens = ColunasDaGrade::itensDoSelect(p->sql(), &tabelas);
        // The bound is included: a TotCol() of 3 means columns 0 to 3. A column of width 0 is left
        // out. value(i) gives an empty text when the Select has fewer items than the grid has
        // columns, where indexing would run past the end.
        for (int i = 0; i <= p->TotCol(); ++i)
            if (p->TamQEL(i) > 0)
                lista.push_back({i, ColunasDaGrade::colunaDoItem(tabelas, itens.value(i)), p->MasQEL(i), p->CabQEL(i)});
    }
    return lista;
}

// Every lookup the program sets up, by the name of its pointer.
std::vector<Screen> consultasDoBorvante()
{
    // Each name is paired with the address of the global pointer and not with the lookup it holds,
    // so the pointer can be read again when a screen is opened.
    const std::pair<const char *, FrmConsulta1 **> lista[] = {
        {"Agencia", &gConsAgencia},
        {"TipoContaCorrente", &gConsTipoContaCorrente},
        {"ContaMovimento", &gConsContaMovimento},
        {"Banco", &gConsBanco},
        {"Produto", &gConsProduto},
        {"TipoPagamento", &gConsTipoPagamento},
        {"PromoDesc", &gConsPromoDesc},
        {"GrupoProduto", &gConsGrupoProduto},
        {"SubGrupo", &gConsSubGrupo},
        {"CliClass", &gConsCliClass},
        {"Local", &gConsLocal},
        {"ClienteNormal", &gConsClienteNormal},
        {"Vendedor", &gConsVendedor},
        {"Fornecedor", &gConsFornecedor},
        {"ProdutoDetalheRes", &gConsProdutoDetalheRes},
        {"ProdutoDetalhe", &gConsProdutoDetalhe},
        {"Cliente", &gConsCliente},
        {"ClienteFone", &gConsClienteFone},
        {"Unidade", &gConsUnidade},
        {"Fabricante", &gConsFabricante},
        {"ProdutoVendaItem", &gConsProdutoVendaItem},
        {"Conveniado", &gConsConveniado},
        {"Convenio", &gConsConvenio},
        {"Dependente", &gConsDependente},
        {"ProdutoTamanho", &gConsProdutoTamanho},
        {"ProdutoConserto", &gConsProdutoConserto},
        {"ProdutoVendaUnidade", &gConsProdutoVendaUnidade},
        {"ProdutoBarra", &gConsProdutoBarra},
        {"ProdutoVenda", &gConsProdutoVenda},
        {"ProdutoPrecos", &gConsProdutoPrecos},
        {"MotoBoy", &gConsMotoBoy},
        {"VendedorLista", &gConsVendedorLista},
        {"VendasServico", &gConsVendasServico},
        {"VendasAberto", &gConsVendasAberto},
        {"ReceberVendas", &gConsReceberVendas},
        {"DependenteCliente", &gConsDependenteCliente},
        {"ClienteRestricao", &gConsClienteRestricao},
        {"PerfilUsu", &gConsPerfilUsu},
        {"Usuarios", &gConsUsuarios},
        {"ProdutoCompra", &gConsProdutoCompra},
        {"FornecedorAtivo", &gConsFornecedorAtivo},
        {"ProdutoMovimento", &gConsProdutoMovimento},
        {"ProdutoMovSaida", &gConsProdutoMovSaida},
        {"EstoqueSaida", &gConsEstoqueSaida},
        {"EstoqueEntrada", &gConsEstoqueEntrada},
        {"PedidoCompra", &gConsPedidoCompra},
        {"TipoMovimento", &gConsTipoMovimento},
        {"PlanoConta", &gConsPlanoConta},
        {"ContaTipo", &gConsContaTipo},
        {"ContaGrupo", &gConsContaGrupo},
        {"MovimentoCaixa", &gConsMovimentoCaixa},
        {"MotivoSaida", &gConsMotivoSaida},
        {"ClienteCelular", &gConsClienteCelular},
        {"ClienteTelefone", &gConsClienteTelefone},
        {"ClienteTelefone2", &gConsClienteTelefone2},
        {"TipoPreparo", &gConsTipoPreparo},
        {"Consumo", &gConsConsumo},
        {"Mesa", &gConsMesa},
        {"CondPagto", &gConsCondPagto},
        {"GrupoVendas", &gConsGrupoVendas},
        {"Atividade", &gConsAtividade},
        {"Checkout", &gConsCheckout},
    };
    // The pointers are tested when the list is built, so the lookups must be set up before this
    // function is called; one that is still null then gets no screen, even if it is set up later.
    std::vector<Screen> telas;
    // One a setting leaves out (parameter 12 off) is not set up.
    for (const auto &[nome, consulta] : lista)
        if (*consulta)
            telas.push_back({QString("FrmConsulta1 ") + nome, [consulta]() -> QWidget * {
                                 // The closure holds a copy of the global's address, which stays
                                 // valid after the local table is gone. It opens the lookup the
                                 // global points to at that moment.
                                 screens::mostra(**consulta);
                                 return *consulta;
                             }});
    return telas;
}

// Builds the About box's overlaps: the frame with the picture, then each of the twelve labels with
// both of them, 25 texts in all. In each pair the two names stand in alphabetical order, as in the
// other lists here.
static QStringList sobreOFundo()
{
    QStringList lista{"overlap: Frame1 x Image1"};
    for (const char *rotulo : {"Label3", "Label5", "Label6", "Label7", "Label8", "lblCompanyProduct", "lblContato",
                               "lblDireitos", "lblEmail", "lblSite", "lblTelefone", "lblVersion"}) {
        lista << QString("overlap: Frame1 x %1").arg(rotulo) << QString("overlap: Image1 x %1").arg(rotulo);
    }
    return lista;
}

// Gives the main window, registered as the MDI main form. With ativa false it returns at once and
// leaves the windows as they are. With ativa true it first gets the splash out of the way by
// clicking on it, as a user would, and then waits for the main window to be active. Trouble with
// the splash is recorded as a test failure, but the window is returned all the same.
FrmMDI &principalNaTela(bool ativa)
{
    namespace rd = platform::forms::realdisplay;
    FrmMDI &mdi = principal();
    forms::useMdiMainForm<FrmMDI>();
    if (!ativa)
        return mdi;
    // The start's splash stands in front of the main window once both show:
    // a click on it closes it, and the main window is in front again.
    auto &sobre = forms::Default<FrmSobre>();
    if (sobre.isVisible()) {
        // windowHandle() is null until a window has its native counterpart, so it is tested before
        // isExposed(). The order on screen is asked for only once both windows are exposed. A
        // splash that closes by itself also ends the wait, so false means that the time ran out.
        const bool naFrente = rd::waitUntil([&] {
            return !sobre.isVisible() || (sobre.windowHandle() && sobre.windowHandle()->isExposed() &&
                                          mdi.windowHandle() && mdi.windowHandle()->isExposed() &&
                                          rd::topWindow() == &sobre);
        });
        // Asked again, since the wait also succeeds when the splash has closed in the meantime,
        // and then there is nothing to click.
        if (sobre.isVisible()) {
            // The failure does not stop the function: the clicks are still tried, so the caller's
            // test can go on with the main window.
            if (!naFrente)
                ADD_FAILURE() << "the splash is not in front of the main window: "
                              << rd::screenshot("splash atras").toStdString();
            // A click that does not take is given again, as a person does;
            // the splash behind the main window is out of the way already.
            for (int vez = 0; vez < 3 && sobre.isVisible() && rd::inFront(&sobre, &mdi); ++vez) {
                // From the second try on, the splash's position is logged as X reports it and as
                // Qt believes it; when the two differ, the click may have landed beside the
                // window.
                if (vez > 0)
                    qWarning("the splash is still in front after a click: at %d,%d for X, %d,%d for Qt",
                             rd::frameOnScreen(&sobre).x(), rd::frameOnScreen(&sobre).y(), sobre.x(), sobre.y());
                rd::click(sobre.Image1);
                // Waits for either outcome, the splash closed or the main window ahead of it.
                // Without the wait the loop would test its condition before the click had worked
                // and click once more.
                rd::waitUntil([&] { return !sobre.isVisible() || rd::inFront(&mdi, &sobre); });
            }
            // A splash that is still visible but behind the main window counts as out of the way,
            // by the same test that ends the loop.
            if (sobre.isVisible() && rd::inFront(&sobre, &mdi))
                ADD_FAILURE() << "a click on the splash did not close it: "
                              << rd::screenshot("splash aberta").toStdString();
        }
    }
    // The window may become active unaided once the splash is gone. Only if it does not is it
    // raised and given a second wait, whose result is not checked.
    if (!rd::waitActive(&mdi, 5000)) {
        rd::bringToFront(&mdi);
        rd::waitActive(&mdi);
    }
    return mdi;
}

// Overlaps the screens have on purpose.
const std::map<QString, QStringList> &sobreposicoesDoBorvante()
{
    // Built once, at the first call, and kept. The lookups' names come from consultasDoBorvante,
    // so that first call has to come after the lookups are set up; one that appears later would
    // have no entry.
    static const std::map<QString, QStringList> lista = [] {
        // The keys are whole screen names, state included, so an overlap is allowed in the state
        // that has it and not in the window's other states.
        std::map<QString, QStringList> l{
        // The detail frame of a line opens over the sale grid in its place.
        {"FrmVendaTerminal detalhe", {"overlap: fraDetalhe x fraVenda"}},
        // The payment panel opens over the item panel and the sale grid.
        {"FrmVendaTerminal pagamento", {"overlap: FraPreco x pnlFechar", "overlap: fraVenda x pnlFechar"}},
        // An order loaded leaves the quantity box in the whole-number format
        // of twelve digits, wider than its place beside the price: its width
        // is the quantity box's to settle, with the amount boxes.
        {"FrmVendaTerminal com 3 linhas", {"overlap: lblValorVenda x txtQuantidade"}},
        {"FrmVendaTerminal com 20 linhas", {"overlap: lblValorVenda x txtQuantidade"}},
        // The lookup draws its own heading buttons and scroll bar on its grid.
        {"FrmConsulta1 Cliente por Telefone", {"overlap: BuCell x GrdGrid", "overlap: GrdGrid x VSGrid"}},
        // The About box writes its texts over its background frame and picture.
        {"FrmSobre", sobreOFundo()},
        // The choice of grouping of the accounts' print opens over their list.
        {"FrmconContasPagRec quebra", {"overlap: grd x sPanelQuebra"}},
        };
        // Each lookup is the same window with another query, so it gets the overlaps of the entry
        // above: "FrmConsulta1 Agencia" receives the same two texts. That entry must be in the map
        // before this loop, or the lookups would all get empty lists. Adding keys does not disturb
        // the entry being copied, as a std::map leaves its elements in place.
        for (const Screen &consulta : consultasDoBorvante())
            l[consulta.name] = l["FrmConsulta1 Cliente por Telefone"];
        return l;
    }();
    return lista;
}

} // namespace screens

