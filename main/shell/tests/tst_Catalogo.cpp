// The lookup catalogue as the start-up builds it: its instances, the
// conditions that shape them, the working date, and every list searched.
#include "CatalogoTeste.h"

#include "main/access/FrmAdmCadUsuarios.h"
#include "main/customers/FrmCadCliDono.h"
#include "main/customers/FrmCadCliente.h"
#include "main/customers/FrmCadFornecedor.h"
#include "main/customers/FrmRelCliente.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "main/shell/FrmLogoQEL.h"
#include "main/shell/FrmMDI.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Convert.h"

using namespace platform;
using namespace shell_teste;

namespace {

// Counts the catalogue entries whose global pointer has been filled. An entry exists whether or
// not its list was built, so this number can be lower than the size of the catalogue: 61 of 62
// while parameter 12 is off.
int criadas()
{
    int n = 0;
    for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas())
        n += *i.global != nullptr;
    return n;
}

// Gives the column widths in column order as text, so a whole layout compares with one list. A
// width of 1 marks a hidden column.
QStringList larguras(FrmConsulta1 *c)
{
    QStringList l;
    for (int i = 0; i < c->Cols(); ++i)
        l << QString::number(c->TamCampo(i));
    return l;
}

} // namespace

// Building an instance configures it without loading its window, which the loop checks on each
// list that exists. Entries left null by a parameter are skipped, since there is no window to ask.
TEST_F(Catalogo, SixtyOneInstancesNoneLoadedWithParameterTwelveOff)
{
    iniciaComo();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(vENDAS::Consultas().size(), 62u);
    EXPECT_EQ(criadas(), 61);
    EXPECT_EQ(gConsCondPagto, nullptr);
    for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas())
        if (*i.global) {
            EXPECT_FALSE((*i.global)->isLoaded()) << i.nome;
        }
    // Parameter 1 off hides the table column of both order lists; EnviaCaixa off lists orders held at the terminal.
    EXPECT_EQ(gConsVendasServico->TamCampo(2), 1);
    EXPECT_EQ(gConsVendasAberto->TamCampo(2), 1);
    EXPECT_EQ(gConsVendasAberto->SqlWhere(), "C.idVendedor = V.idVendedor And C.Status = 'T' and  c.Cancelado = 'N' ");
    // The second configuration's widths.
    EXPECT_EQ(larguras(gConsClienteTelefone2), (QStringList{"1100", "2500", "2500", "700", "700", "700", "1"}));
    EXPECT_EQ(gConsClienteTelefone2->Cols(), 7);
}

TEST_F(Catalogo, ParameterTwelveParameterOneAndEnviaCaixa)
{
    // The switches are written before the start-up because it reads them while building the lists;
    // the widths and filters expected below are the result of that reading.
    executa("Update Parametros Set Ativo = 'S' Where idCodigo In (1, 12)");
    executa("Update CliDono Set EnviaCaixa = 'S'");
    iniciaComo();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(criadas(), 62);
    ASSERT_NE(gConsCondPagto, nullptr);
    EXPECT_EQ(gConsCondPagto->Nome(), "Cadastro Condição de Pagamento");
    EXPECT_EQ(gConsCondPagto->SqlWhere(), "");
    EXPECT_EQ(gConsVendasServico->TamCampo(2), 1100);
    EXPECT_EQ(gConsVendasAberto->TamCampo(2), 1100);
    // With EnviaCaixa on, the filter no longer asks for status 'T' but takes every status except
    // 'F'. Coalesce reads a null status as 'P' and a null Cancelado as 'N'; without it the
    // comparison with a null would be unknown in SQL and the order would drop out of the list.
    EXPECT_EQ(gConsVendasAberto->SqlWhere(), "C.idVendedor = V.idVendedor  And Coalesce(C.Status, 'P') <> 'F' And "
                                             "Coalesce(C.Cancelado, 'N') = 'N' ");
}

// The filters are compared as exact text, runs of spaces included, so even a change of spacing in
// the catalogue fails here.
TEST_F(Catalogo, TheFiltersBuiltInSteps)
{
    iniciaComo();
    EXPECT_EQ(gConsProdutoConserto->SqlWhere(), " T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo and "
                                                "T.TipoEstoque <>3  And T.Conserto = 'S'");
    // Three lists share this text. Its length is checked first, so that an accidental edit of the
    // long run of spaces in the expected text shows as a wrong size and not as three failing
    // filters.
    const QString itens = "                 T.idProduto     = B.idProduto  And T.idProdGrupo   = C.idProdGrupo ";
    EXPECT_EQ(itens.size(), 84);
    EXPECT_EQ(gConsProdutoCompra->SqlWhere(), itens);
    EXPECT_EQ(gConsProdutoMovimento->SqlWhere(), itens);
    EXPECT_EQ(gConsProdutoMovSaida->SqlWhere(), itens);
    EXPECT_EQ(gConsEstoqueSaida->SqlWhere(), " M.Tipo = 'S'      And M.BaixaMovimento='N' ");
    EXPECT_EQ(gConsEstoqueEntrada->SqlWhere(), "                     M.idFornecedor = F.idFornecedor     And M.Tipo = "
                                               "'E'     And M.BaixaMovimento='N'");
    EXPECT_EQ(gConsPedidoCompra->SqlWhere(),
              " A.idPedidoCompra = B.idPedidoCompra And B.idFornecedor = C.idFornecedor  And B.idFornecedor = "
              "C.idFornecedor And B.AtualizaEstoque='N' And B.status = 'N' ");
    // The working date alone: DataAbertura is a DATE.
    EXPECT_EQ(gConsMovimentoCaixa->SqlWhere(), "S.idConta = P.idConta  And S.DataAbertura = '05/10/2024'");
    EXPECT_EQ(gConsPerfilUsu->SqlTabela(), "CadPerfilUsu");
    EXPECT_EQ(gConsReceberVendas->CadBottons(), "21");
}

// The register starts with an opening date in the past. The start-up must take the server's date
// as the working date and also write it to the register's row, so both the variable and the table
// are checked.
TEST_F(Catalogo, TheRegistersOlderDateMovesToTheServerDate)
{
    executa("Insert Into Geral (ID, Caixa, DataAtual, DataAbertura) Values (1, 1, '02/01/2024', '02/01/2024')");
    iniciaComo();
    // The server's date, which the start-up read before the login.
    const QDate servidor = valor("Select Current_Date From RDB$DATABASE").toDateTime().date();
    EXPECT_EQ(gDataMovimento.date(), servidor);
    // One count covers both columns of the row. The cast drops a time of day from DataAbertura,
    // which would otherwise make a date of today differ from Current_Date.
    EXPECT_EQ(valor("Select Count(*) From Geral Where Caixa = 1 And DataAtual = Current_Date"
                    " And Cast(DataAbertura As Date) = Current_Date")
                  .toLong(),
              1);
}

TEST_F(Catalogo, TheBackOfficeChangesNoRowAndListsNoCashMovement)
{
    executa("Insert Into Geral (ID, Caixa, DataAtual, DataAbertura) Values (1, 1, '02/01/2024', '02/01/2024')");
    // The account is needed because the list joins movement and account. Without it the join alone
    // would leave the list empty, and the test would prove nothing about the date in the filter.
    insere("PlanoConta", {{"idConta", 1}, {"Conta", "ALFA PLANO"}});
    insere("MovimentoCaixa", {{"idMovimento", 1}, {"idConta", 1}, {"DataAbertura", QDate(2024, 5, 10)}});
    iniciaComo("Caixa:Retaguarda");
    EXPECT_EQ(gDataMovimento, vb::zeroDate());
    // The two counts belong together: the old date is still there and there is still one row, so
    // the start-up neither updated the register's row nor added another.
    EXPECT_EQ(valor("Select Count(*) From Geral Where DataAbertura = '02/01/2024'").toLong(), 1);
    EXPECT_EQ(valor("Select Count(*) From Geral").toLong(), 1);
    // The zero date, 30 December 1899, goes into the filter month first. No seeded movement has
    // that date, so the one of 10 May 2024 stays out of the list.
    EXPECT_EQ(gConsMovimentoCaixa->SqlWhere(), "S.idConta = P.idConta  And S.DataAbertura = '12/30/1899'");
    // An empty list, no error.
    gConsMovimentoCaixa->Show();
    gConsMovimentoCaixa->TbSql->setText("*");
    gConsMovimentoCaixa->AtualizaDados();
    EXPECT_EQ(gConsMovimentoCaixa->VSGrid->Max(), 0);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    gConsMovimentoCaixa->Unload();
}

// Dropping the column makes the start-up fail at the point where it reads EnviaCaixa, in the
// middle of building the catalogue. The answer for the error box is queued beforehand because the
// box appears during iniciaComo.
TEST_F(Catalogo, AFailingBlockIsReportedOnceAndEndsTheStartUp)
{
    executa("Alter Table CliDono Drop EnviaCaixa");
    boxes.answer(forms::vbOK, "Nome Erro :");
    iniciaComo();
    EXPECT_EQ(boxes.texts().size(), 1);
    // Blocks before the order list of the terminal stand; the rest never ran.
    EXPECT_NE(gConsVendasServico, nullptr);
    // This list exists although its filter depends on the missing column, so the instance is
    // created before the failing read. A non-null global therefore does not prove that its list
    // was fully configured.
    EXPECT_NE(gConsVendasAberto, nullptr);
    EXPECT_EQ(gConsReceberVendas, nullptr);
    EXPECT_EQ(gConsMovimentoCaixa, nullptr);
    EXPECT_EQ(gConsClienteTelefone2, nullptr);
    // The failing path has to clean up as the normal one does: the logo window is closed and the
    // mouse pointer is back to its default.
    EXPECT_FALSE(forms::Default<FrmLogoQEL>().isLoaded());
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}

namespace {

// One list with the way to open it and two searches that must find something. A null menu means
// the list is shown directly. A search text may name its column before an equals sign, as in
// "NOME=ALFA"; plain text leaves the choice of column to the list.
struct Caso {
    FrmConsulta1 **consulta;
    const char *menu;   // the item that shows it, or none
    const char *codigo; // a search by its code
    const char *nome;   // a search by its name
};

// The rows a list holds, counted by its own FROM list and filter.
long registros(FrmConsulta1 *c)
{
    // The expected total comes from the list's own table and filter, so it follows the catalogue
    // without a second copy of the numbers here.
    QString sql = "Select Count(*) From " + c->SqlTabela();
    if (!c->SqlWhere().isEmpty())
        sql += " Where " + c->SqlWhere();
    // The product detail list filters by active state when it searches, not in SqlWhere, so its
    // default choice is added by hand. The text starts with AND and therefore relies on this list
    // having a filter of its own; with an empty one the statement would lack its Where.
    if (c->Nome() == "Cadastro Detalhe do Produto")
        sql += " AND T.ativo = 'S' ";
    return data::Recordset(gConexao, sql).value(0).toLong();
}

// A button of the window's tool bar (1 New, 3 Edit, 5 Return), through its
// action: the window sits inside the main window.
void botao(FrmConsulta1 *c, int indice)
{
    c->Toolbar1->Buttons(indice)->trigger();
}

// Types the text and runs the search at once, without pressing a button. The result is in the grid
// when this returns, and "*" lists every row.
void procura(FrmConsulta1 *c, const QString &texto)
{
    c->TbSql->setText(texto);
    c->AtualizaDados();
}

} // namespace

// Opens each list as a user would, or directly when no menu shows it, then checks its headings,
// its full row count and a search by code and by name.
TEST_F(Catalogo, EveryInstanceListsAndSearches)
{
    insereFixture();
    iniciaComo();
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // Needs one row for each instance except gConsCondPagto: 62 entries less one make 61, which
    // the size check below enforces. A list added to the catalogue therefore needs a row here and
    // at least one matching record in the fixture. The codes differ with what a list searches
    // first: an id, a bar code, a telephone number or a login.
    const Caso casos[] = {
        {&gConsAgencia, "mnuCadAgencia", "1", "NOMEAGENCIA=ALFA"},
        {&gConsTipoContaCorrente, "mnuTipoContaCorrente", "1", "ALFA"},
        {&gConsContaMovimento, "mnuContaMovimento", "1", "ALFA"},
        {&gConsBanco, "mnuCadBanco", "1", "NOME=ALFA"},
        {&gConsProduto, nullptr, "1", "ALFA"},
        {&gConsTipoPagamento, "mnuCadTipoPagto", "1", "ALFA"},
        {&gConsPromoDesc, "mnuProdDescPromocao", "1", "ALFA"},
        {&gConsGrupoProduto, nullptr, "1", "ALFA"},
        {&gConsSubGrupo, "mnuProdSubGrupo", "1", "ALFA"},
        {&gConsCliClass, "mnuCadClassificacao", "1", "ALFA"},
        {&gConsLocal, "mnuCadLocalizacao", "1", "ALFA"},
        {&gConsClienteNormal, nullptr, "5551234", "NOME=ALFA"},
        {&gConsVendedor, "mnuCadFuncionario", "1", "ALFA"},
        {&gConsFornecedor, "mnuCadFornecedor", "1", "ALFA"},
        {&gConsProdutoDetalheRes, nullptr, "1", "PRODUTO=ALFA"},
        {&gConsProdutoDetalhe, "mnuEstFormacaoProd", "7891000100011", "ALFA"},
        {&gConsCliente, "mnuCadCliente", "1", "ALFA"},
        {&gConsClienteFone, nullptr, "5551234", "ALFA"},
        {&gConsUnidade, "mnuProdUnidadeMedida", "1", "ALFA"},
        {&gConsFabricante, "mnuCadFabricante", "1", "ALFA"},
        {&gConsProdutoVendaItem, nullptr, "1", "ALFA"},
        {&gConsConveniado, nullptr, "1", "ALFA"},
        {&gConsConvenio, nullptr, "1", "ALFA"},
        {&gConsDependente, nullptr, "1", "ALFA"},
        {&gConsProdutoTamanho, nullptr, "1", "ALFA"},
        {&gConsProdutoConserto, nullptr, "1", "ALFA"},
        {&gConsProdutoVendaUnidade, nullptr, "1", "ALFA"},
        {&gConsProdutoBarra, nullptr, "7891000100011", "ALFA"},
        {&gConsProdutoVenda, nullptr, "1", "ALFA"},
        {&gConsProdutoPrecos, nullptr, "1", "ALFA"},
        {&gConsMotoBoy, nullptr, "1", "ALFA"},
        {&gConsVendedorLista, nullptr, "1", "ALFA"},
        {&gConsVendasServico, "mnuVenServicos", "1", "ALFA"},
        {&gConsVendasAberto, nullptr, "2", "ALFA"},
        {&gConsReceberVendas, "mnuVendasCliente", "3", "ALFA"},
        {&gConsDependenteCliente, nullptr, "1", "DEPENDENTE=ALFA"},
        {&gConsClienteRestricao, nullptr, "1", "ALFA"},
        {&gConsPerfilUsu, "mnuAdmPerfil", "3", "ADMIN"},
        {&gConsUsuarios, "mnuAdmUsuario", "ALFA1", "ALFA"},
        {&gConsProdutoCompra, nullptr, "7891000100011", "ALFA"},
        {&gConsFornecedorAtivo, nullptr, "1", "ALFA"},
        {&gConsProdutoMovimento, nullptr, "7891000100011", "ALFA"},
        {&gConsProdutoMovSaida, nullptr, "7891000100011", "ALFA"},
        {&gConsEstoqueSaida, "mnuMovimSaidaEsto", "1", "NUMERO DOC=10"},
        {&gConsEstoqueEntrada, nullptr, "2", "ALFA"},
        {&gConsPedidoCompra, nullptr, "1", "ALFA"},
        {&gConsTipoMovimento, "mnuCxTipoMovimento", "1", "ALFA"},
        {&gConsPlanoConta, "mnuFinPlanoConta", "1", "ALFA"},
        {&gConsContaTipo, "mnuFinTipoContaPagar", "9", "ALFA"},
        {&gConsContaGrupo, "mnuFinGrupoContaPagar", "9", "ALFA"},
        {&gConsMovimentoCaixa, nullptr, "1", "ALFA"},
        {&gConsMotivoSaida, "mnuMovimSaidaEstoqueMotivo", "1", "ALFA"},
        {&gConsClienteCelular, nullptr, "99887766", "ALFA"},
        {&gConsClienteTelefone, nullptr, "5551234", "ALFA"},
        {&gConsClienteTelefone2, nullptr, "5551234", "ALFA"},
        {&gConsTipoPreparo, "mnuCadTipoPreparo", "1", "ALFA"},
        {&gConsConsumo, "mnuCadConsumo", "1", "ALFA"},
        {&gConsMesa, "mnuMesa", "1", "ALFA"},
        {&gConsGrupoVendas, "mnuCadGrupoVendas", "1", "ALFA"},
        {&gConsAtividade, "mnuVenCadAtividade", "1", "ALFA"},
        {&gConsCheckout, "mnuAdmCheckout", "1", "ALFA"},
    };
    // All but gConsCondPagto, which parameter 12 leaves out.
    ASSERT_EQ(std::size(casos), vENDAS::Consultas().size() - 1);
    for (const Caso &k : casos) {
        FrmConsulta1 *c = *k.consulta;
        ASSERT_NE(c, nullptr);
        const std::string nome = c->Nome().toStdString() + " / " + c->NomCampo(0).toStdString();
        // Taken anew for each list, so the two error boxes expected of gConsProdutoTamanho do not
        // count against the lists after it.
        const qsizetype antes = boxes.texts().size();
        if (k.menu) {
            forms::MenuItem *menu = item(k.menu);
            ASSERT_NE(menu, nullptr) << k.menu;
            menu->raiseClick();
        } else {
            c->Show();
        }
        ASSERT_TRUE(c->isLoaded()) << nome;
        // The headers in the column order; a hidden column's button stays blank.
        for (int i = 0; i < c->Cols(); ++i)
            EXPECT_EQ(c->BuCell[i]->Caption(), c->TamCampo(i) > 1 ? c->CabCampo(i) : QString())
                << nome << " column " << i;
        // This case leaves by continue before the check that no box appeared, which its two boxes
        // would fail, and so has to unload its window itself.
        if (c == gConsProdutoTamanho) {
            // Its price and size columns (T.Valor, T.Tamanho) are not columns of
            // ProdutoEstoque: the list is refused. No screen opens it.
            boxes.answer(forms::vbOK, "T.VALOR").answer(forms::vbOK, "(AtualizaDados)");
            procura(c, "*");
            EXPECT_EQ(c->VSGrid->Max(), 0);
            c->Unload();
            continue;
        }
        procura(c, "*");
        // Requiring at least one row keeps the comparison with the grid from passing when both
        // sides are zero because the fixture lacks a record. The scroll bar's maximum stands for
        // the number of rows found.
        const long todos = registros(c);
        EXPECT_GE(todos, 1) << nome;
        EXPECT_EQ(c->VSGrid->Max(), todos) << nome;
        procura(c, k.codigo);
        EXPECT_GE(c->VSGrid->Max(), 1) << nome << " code " << k.codigo;
        procura(c, k.nome);
        EXPECT_GE(c->VSGrid->Max(), 1) << nome << " name " << k.nome;
        EXPECT_EQ(boxes.texts().size(), antes) << nome << ": " << boxes.texts().join('\n').toStdString();
        c->Unload();
        // The sales screen is unloaded along with the list, so that nothing loaded by one list's
        // menu is carried into the next case.
        forms::Default<FrmVendaTerminal>().Unload();
    }
    // Stock type 3 is not for sale; the registry lists keep it.
    EXPECT_EQ(registros(gConsProdutoVenda), 1);
    EXPECT_EQ(registros(gConsProdutoVendaItem), 2);
}

TEST_F(Catalogo, TheProductDetailListFollowsTheActiveFrame)
{
    insereFixture();
    // Splits the fixture's two detail rows into one active and one inactive. The default frame
    // then finds the bar code ending in 011, the inactive option the one ending in 028, and the
    // option for all finds both.
    executa("Update ProdutoEstoque Set ativo = 'N' Where IDITEMPRODUTO = 2");
    iniciaComo();
    FrmConsulta1 *c = gConsProdutoDetalhe;
    item("mnuEstFormacaoProd")->raiseClick();
    procura(c, "*");
    EXPECT_EQ(c->VSGrid->Max(), 1);
    // Row 0 of the grid holds the headings, so the first record is row 1.
    EXPECT_EQ(c->GrdGrid->TextMatrix(1, 0), "7891000100011");
    // The search is run again after each change of option, because it is the search that applies
    // the choice to the rows.
    c->optInativo->setValue(true);
    procura(c, "*");
    EXPECT_EQ(c->VSGrid->Max(), 1);
    EXPECT_EQ(c->GrdGrid->TextMatrix(1, 0), "7891000100028");
    c->optTodos->setValue(true);
    procura(c, "*");
    EXPECT_EQ(c->VSGrid->Max(), 2);
    c->Unload();
}

namespace {

// A screen with a search group of its own: "T" a text box, "L" a label, in
// the order the screen hands them to a lookup.
class FrmChamador : public forms::Form {
public:
    // Only keeps the string of types; the controls are made from it later, in createControls, so
    // the form must be loaded before grupo or valores is called.
    explicit FrmChamador(const QString &tipos) : m_tipos(tipos) {}
    forms::ControlArray<forms::TextBox> txtCampo{this, "txtCampo"};
    forms::ControlArray<forms::Label> lblCampo{this, "lblCampo"};

    // The position in the string is also the index in the array, so the arrays have gaps: "TLT"
    // gives txtCampo 0, lblCampo 1 and txtCampo 2. The lookup fills its controls by position, so
    // this order decides which column lands in which control.
    std::vector<forms::Control *> grupo()
    {
        std::vector<forms::Control *> g;
        // One branch is cast to the common base because a conditional expression cannot find a
        // shared type for a text box pointer and a label pointer by itself.
        for (int i = 0; i < m_tipos.size(); ++i)
            g.push_back(m_tipos[i] == 'T' ? static_cast<forms::Control *>(txtCampo[i]) : lblCampo[i]);
        return g;
    }
    // Reads the controls back in the same order as grupo hands them out, the text of a box or the
    // caption of a label, so the result compares directly with the expected row.
    QStringList valores()
    {
        QStringList v;
        for (int i = 0; i < m_tipos.size(); ++i)
            v << (m_tipos[i] == 'T' ? txtCampo[i]->Text() : lblCampo[i]->Caption());
        return v;
    }

protected:
    void createControls() override
    {
        for (int i = 0; i < m_tipos.size(); ++i)
            m_tipos[i] == 'T' ? static_cast<void>(txtCampo.create(i)) : static_cast<void>(lblCampo.create(i));
        // Each array holds one element at least.
        if (!m_tipos.contains('T'))
            txtCampo.create(100);
        // Index 100 lies beyond the longest type string used here, 21 characters. The filler
        // control is thus not handed to a lookup or read back, since both loops stop at the length
        // of the string.
        if (!m_tipos.contains('L'))
            lblCampo.create(100);
    }

private:
    QString m_tipos;
};

// Starts the program over the fixture's rows and checks what a lookup hands back to the screen
// that called it. The rows are inserted before the start-up, as in the other tests that search
// them.
class CatalogoRetorno : public Catalogo {
protected:
    void SetUp() override
    {
        Catalogo::SetUp();
        insereFixture();
        iniciaComo();
    }
    // The one row the text finds, as the controls receive it.
    static QStringList traz(FrmConsulta1 *c, const QString &tipos, const QString &texto)
    {
        // The calling screen is a local object, so it must stay alive until the lookup has written
        // to its controls. This helper suits only searches that find exactly one row; a list that
        // opens for a choice would leave the controls unfilled.
        FrmChamador tela(tipos);
        tela.Show();
        QString procura = texto;
        c->Procura(tela.grupo(), procura);
        // The values are copied out before the screen is unloaded.
        const QStringList v = tela.valores();
        tela.Unload();
        return v;
    }
};

} // namespace

TEST_F(CatalogoRetorno, TheDetailFrameFromTheBarCodeAndTheServiceLists)
{
    const QStringList barra = {"7891000100011", "ALFA PRODUTO", "12,5", "ALFA GRUPO", "ALFA SUB", "S", "6", "1"};
    // Digits are a bar code, letters a name; stock type 3 is not for sale.
    EXPECT_EQ(traz(gConsProdutoBarra, "TLTTTTTT", "7891000100011"), barra);
    // A search in small letters finds the name stored in capitals, so letter case does not matter.
    // It returns the same eight values as the bar code.
    EXPECT_EQ(traz(gConsProdutoBarra, "TLTTTTTT", "alfa"), barra);
    // A single match goes straight to the controls, and the list window is not left loaded.
    EXPECT_FALSE(gConsProdutoBarra->isLoaded());
    EXPECT_EQ(traz(gConsProdutoConserto, "TLTTTTTT", "1"),
              (QStringList{"1", "ALFA PRODUTO", "12,5", "ALFA GRUPO", "ALFA SUB", "ALFA FABRICA", "4", "11"}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(CatalogoRetorno, TheTenDeliveryPhoneControlsHiddenCodeIncluded)
{
    // The nine values both telephone lists share. Each search puts its own number in front, which
    // makes the ten values for the ten controls; only that first value and the list differ.
    const QStringList cliente = {"ALFA CLIENTE", "RUA ALFA", "CENTRO", "CAMPINAS", "PRACA", "3", "1", "N", "S"};
    EXPECT_EQ(traz(gConsClienteTelefone, "TLLLLLTTLT", "5551234"), QStringList{"5551234"} + cliente);
    EXPECT_EQ(traz(gConsClienteCelular, "TLLLLLTTLT", "99887766"), QStringList{"99887766"} + cliente);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(CatalogoRetorno, AConsumptionKindArrivesRaw)
{
    // The amount reaches the label as "2,5", with a decimal comma and without being padded to two
    // places.
    EXPECT_EQ(traz(gConsConsumo, "TTL", "1"), (QStringList{"1", "ALFA CONSUMO", "2,5"}));
}

TEST_F(CatalogoRetorno, EveryControlOfThePurchaseAndStockItemLists)
{
    // The expected rows name every control because the values go in by position: the price is
    // third in the purchase list but sixth in the movement list. A column moved in the catalogue
    // would put a value into the wrong control without raising an error.
    EXPECT_EQ(
        traz(gConsProdutoCompra, "TTLLLLLLTT", "7891000100011"),
        (QStringList{"7891000100011", "ALFA PRODUTO", "12,5", "ALFA GRUPO", "ALFA FABRICA", "4", "1", "1", "S", "1"}));
    EXPECT_EQ(traz(gConsProdutoMovimento, "TTLLLLLTT", "7891000100011"),
              (QStringList{"7891000100011", "ALFA PRODUTO", "ALFA GRUPO", "1", "4", "12,5", "11", "S", "1"}));
    EXPECT_EQ(traz(gConsProdutoMovSaida, "TTTTTTTTLLTTTTTTTTTTT", "7891000100011"), (QStringList{"7891000100011",
                                                                                                 "ALFA PRODUTO",
                                                                                                 "6",
                                                                                                 "6",
                                                                                                 "12,5",
                                                                                                 "4",
                                                                                                 "1",
                                                                                                 "N",
                                                                                                 "ALFA GRUPO",
                                                                                                 "ALFA FABRICA",
                                                                                                 "30",
                                                                                                 "2",
                                                                                                 "5",
                                                                                                 "20",
                                                                                                 "25",
                                                                                                 "S",
                                                                                                 "S",
                                                                                                 "10",
                                                                                                 "5",
                                                                                                 "1",
                                                                                                 "1"}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(CatalogoRetorno, ThePurchaseOrderListNarrowedToOneSupplier)
{
    // Adds a second supplier with an order of its own, so that the narrowed list has something to
    // leave out.
    insere("Fornecedor", {{"idFornecedor", 2}, {"NomeRazao", "BETA FORNECEDOR"}});
    pedidoDeCompra(2, 2, 70);
    FrmConsulta1 *c = gConsPedidoCompra;
    // The list is a shared global instance, so its filter is saved here and put back at the end.
    // Without that, later searches through the same instance would stay limited to one supplier.
    const QString copia = c->SqlWhere();
    // As the note screens do: the supplier's condition, then an empty search, which always opens the window.
    c->setSqlWhere(copia + " And C.idFornecedor = " + "2");
    FrmChamador tela("T");
    tela.Show();
    QString texto;
    c->Procura(tela.grupo(), texto);
    ASSERT_TRUE(c->isLoaded());
    EXPECT_EQ(c->VSGrid->Max(), 1);
    EXPECT_EQ(c->GrdGrid->TextMatrix(1, 1), "BETA FORNECEDOR");
    // Return hands the row to the calling screen. That screen offered a single text box, so only
    // the first column, the order's number, comes back.
    botao(c, 5);
    EXPECT_EQ(tela.valores(), QStringList{"2"});
    c->setSqlWhere(copia);
    tela.Unload();
}

TEST_F(CatalogoRetorno, EditHandsTheBarCodeAndTheLogin)
{
    item("mnuEstFormacaoProd")->raiseClick();
    procura(gConsProdutoDetalhe, "*");
    // No row is chosen first, so Edit takes the first row of the list.
    botao(gConsProdutoDetalhe, 3);
    auto &produto = forms::Default<FrmCadProdutoVenda>();
    EXPECT_EQ(produto.Tipo(), "E");
    // Keys gives the highest key index, not a count: 0 means that there is one key, Key(0). For a
    // product it is the bar code and for a user the login, the value in the list's first column.
    EXPECT_EQ(produto.Keys(), 0);
    EXPECT_EQ(produto.Key(0), "7891000100011");
    EXPECT_TRUE(produto.isLoaded());
    EXPECT_EQ(produto.Caption(), "Edita Produto");
    produto.Unload();
    gConsProdutoDetalhe->Unload();

    item("mnuAdmUsuario")->raiseClick();
    procura(gConsUsuarios, "ALFA1");
    botao(gConsUsuarios, 3);
    auto &usuarios = forms::Default<FrmAdmCadUsuarios>();
    EXPECT_EQ(usuarios.Keys(), 0);
    EXPECT_EQ(usuarios.Key(0), "ALFA1");
    usuarios.Unload();
    gConsUsuarios->Unload();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(CatalogoRetorno, TheOrderListsHandTheOrderKeyInTheMenusSaleMode)
{
    struct Caso {
        const char *menu;
        FrmConsulta1 **lista;
        const char *pedido;
        const char *tipoVenda;
        int listados; // the open service orders, whatever their status; those in status 'D'
    };
    // The service list shows three orders and hands over the first, 1, in sale mode "S"; the
    // customers' list shows a single order, 3, in sale mode "D".
    for (const Caso &k : {Caso{"mnuVenServicos", &gConsVendasServico, "1", "S", 3},
                          Caso{"mnuVendasCliente", &gConsReceberVendas, "3", "D", 1}}) {
        FrmConsulta1 *c = *k.lista;
        // Opened from its menu item and not with Show, because the sale mode expected of the sales
        // screen below belongs to the menu.
        item(k.menu)->raiseClick();
        if (c == gConsVendasServico) {
            EXPECT_EQ(c->Caption(), "Entrada de Serviços");
        }
        procura(c, "*");
        // Asserted and not just expected, since Edit below needs a row to hand over.
        ASSERT_EQ(c->VSGrid->Max(), k.listados) << k.menu;
        botao(c, 3);
        auto &tela = forms::Default<FrmVendaTerminal>();
        EXPECT_EQ(tela.Tipo(), "E") << k.menu;
        // Read by its key: the order itself is on the screen.
        EXPECT_EQ(tela.txtIdComanda->Text(), k.pedido) << k.menu;
        EXPECT_EQ(tela.Keys(), 0);
        EXPECT_EQ(tela.Key(0), k.pedido);
        EXPECT_EQ(tela.TipoVenda, k.tipoVenda);
        // The sales screen is unloaded between the two menus so that the order and sale mode of
        // the first cannot be mistaken for those of the second.
        tela.Unload();
        c->Unload();
    }
}

TEST_F(CatalogoRetorno, CustomerAndSupplierScreensSearchAgreementsAndClassifications)
{
    auto &cliente = forms::Default<FrmCadCliente>();
    auto &fornecedor = forms::Default<FrmCadFornecedor>();
    auto &relatorio = forms::Default<FrmRelCliente>();
    // The three screens are loaded before the table below is built, because the table copies the
    // pointers to their controls and the controls must exist by then. They need not be shown for
    // the search to work.
    cliente.Load();
    fornecedor.Load();
    relatorio.Load();
    struct Caso {
        forms::TextBox *procura, *codigo, *nome;
        // A plain function pointer, which the lambdas convert to because they capture nothing;
        // each fetches its screen again through Default.
        void (*busca)();
        const char *nomeAchado;
    };
    const Caso casos[] = {
        {cliente.txtProcura5, cliente.txtCodigo5, cliente.txtNome5,
         [] { forms::Default<FrmCadCliente>().cmdBusca5_Click(); }, "ALFA CONVENIO"},
        {cliente.txtProcura8, cliente.txtCodigo8, cliente.txtNome8,
         [] { forms::Default<FrmCadCliente>().cmdBusca8_Click(); }, "ALFA CLASSE"},
        {fornecedor.txtProcura8, fornecedor.txtCodigo8, fornecedor.txtNome8,
         [] { forms::Default<FrmCadFornecedor>().cmdBusca8_Click(); }, "ALFA CLASSE"},
        {relatorio.txtProcura8, relatorio.txtCodigo8, relatorio.txtNome8,
         [] { forms::Default<FrmRelCliente>().cmdBusca8_Click(); }, "ALFA CLASSE"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nomeAchado);
        ASSERT_NE(k.procura, nullptr);
        // The word matches one row in either registry, so the code and the name are filled at once
        // and no list waits for a choice.
        k.procura->setText("alfa");
        k.busca();
        EXPECT_EQ(k.codigo->Text(), "1");
        EXPECT_EQ(k.nome->Text(), k.nomeAchado);
    }
    // The casts give the braced list a single element type; three pointers to different classes
    // would not let the loop deduce one.
    for (forms::Form *janela : {static_cast<forms::Form *>(&cliente), static_cast<forms::Form *>(&fornecedor),
                                static_cast<forms::Form *>(&relatorio)})
        janela->Unload();
}
