// FrmCons: the five built-in queries, configured by name.
#include "main/lookup/FrmCons.h"
#include "main/lookup/FormCadastro.h"

#include "common/LmError.h"
#include "platform/forms/FormRegistry.h"

namespace {

// Turns a query name into the window's settings: title, columns, select text, base conditions,
// order and, for the product queries, access plans and the word-search column. setPesquisa clears
// the plan settings and then runs the one configuring method the name selects. The product methods
// pass a column list through colunas, which fills the column model and returns the joined SELECT
// items, and complete the sql with the shared FROM text. The other two use colunas for the columns
// only and write their sql out whole, so list and select must be kept in the same order by hand.
// AbreConsulta later runs what is set here.
const QString kProdutoTerminal3 = QStringLiteral("ProdutoTerminal3");
const QString kProdutoTerminal4 = QStringLiteral("ProdutoTerminal4");
const QString kGrupo = QStringLiteral("Grupo");
const QString kParametroCaixa = QStringLiteral("PesqParametroCaixa");
const QString kProdutoTerminal3Compacto = QStringLiteral("ProdutoTerminal3Compacto");

// A # prints a digit only where there is one and a 0 prints in any case, so in this notation
// 1234.5 reads 1,234.50 and zero reads 0.00.
const QString kDinheiro = QStringLiteral("#,###,###,###,##0.00");
const QString kPesquisaProdutos = QStringLiteral("Pesquisa de Produtos");

// One column: its SELECT item (product queries), header, width, alignment,
// mask, search expression, and its type (product queries) or key flag.
struct ColunaQEL {
    // The item text is raw SQL that carries its own comma, and the word Select in the first
    // column. marca has no meaning of its own: the setter passed to colunas decides whether it is
    // stored as the type ("A") or as the key flag ("S").
    QString item, cab, tam, ali, mas, pes, marca;
};

// Sellable items with their base product and group; stock type 3 is raw material, never sold.
const QString kFromProdutos =
    QStringLiteral("    from ProdutoEstoque T, ") + "         Produto B,  " + "         ProdutoGrupo C   ";
// An inner join written as conditions: an item whose product or group has no match drops out of
// the list. An item with a null TipoEstoque drops out too, because null <> 3 is not true in SQL.
const QString kWhereProdutos = QStringLiteral("     Where T.idProduto   = B.idProduto ") +
                               "     And T.idProdGrupo = C.idProdGrupo " + "     and T.TipoEstoque <>3 ";
// The leading blank matters, as the clauses are separate texts that get joined. B is the alias
// given in kFromProdutos; renaming an alias there means changing it here, in the conditions, in
// the plans and in the column lists.
const QString kOrderByProdutos = QStringLiteral(" Order By B.Descricao");
// The whole item list walks the description index; each product's items follow in key order.
const QString kPlanoProdutos = QStringLiteral(
    "Plan Join (B Order idxProdutoDescricao, T Index (idxProdEstoqueProduto), C Index (PK_PRODUTOGRUPO))");
// A text search reads every product once and finds its items by the product's index.
const QString kPlanoTextoProdutos =
    QStringLiteral("Plan Join (B Natural, T Index (idxProdEstoqueProduto), C Index (PK_PRODUTOGRUPO))");
// The product key after the description settles ties: two products with the same description keep
// a fixed order, and the items of one are not mixed with those of the other.
const QString kOrdemPlanoProdutos = QStringLiteral("B.Descricao, B.idProduto");
// Has to name each index that the two plans above use, since this list decides whether the
// database can run them. An index added to a plan but not here would go unchecked.
const QStringList kIndicesPlanoProdutos = {"idxProdutoDescricao", "idxProdEstoqueProduto", "PK_PRODUTOGRUPO"};

// A scalar subquery rather than a fourth joined table: an item without a subgroup stays in the
// list with a null here, where a join condition would remove it. The same holds for the
// manufacturer, unit and Metragem lookups below.
const QString kSubGrupo = QStringLiteral(
    "         ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub   ,  ");
const QString kFabricante = QStringLiteral(
    "         ( Select D.NomeRazao From Fabricante D Where D.IdFabricante = T.IdFabricante)AS NomeRazao   , ");
// Inside the parentheses c and C are the same alias, since unquoted SQL names ignore case, and
// mean Unidade. It hides the outer C, which is ProdutoGrupo, so the group cannot be reached from
// within this subquery.
const QString kUnidade =
    QStringLiteral("         (Select c.MedidaFracao From Unidade c Where C.idUnidade = T.idUnidade) as unidade ,  ");
// Ends in a comma because further columns follow it in two of the product queries.
// ConfiguraProdutoTerminal3Compacto, where it comes last, cuts that comma by matching the exact
// ending, blanks included.
const QString kMetragem =
    QStringLiteral("         (Select c.Metragem From Unidade c Where C.idUnidade = T.idUnidade) as Metragem , ");

} // namespace

// Exact, case-sensitive match: "PesqParametroCaixa" is known, "ParametroCaixa" is not. A name
// added here also needs its branch in setPesquisa, or it would count as known and configure
// nothing.
bool FrmCons::ConsultaConhecida(const QString &nome)
{
    return nome == kProdutoTerminal3 || nome == kProdutoTerminal4 || nome == kGrupo || nome == kParametroCaixa ||
           nome == kProdutoTerminal3Compacto;
}

void FrmCons::setPesquisa(const QString &nome)
{
    // Stored before the name is matched, so Pesquisa() returns the given name even when it selects
    // no query or its configuration fails.
    m_pesquisa = nome;
    // Only the product queries set plans and a word-search column. Without this reset, switching
    // the same window from a product query to Grupo would leave it with a plan naming tables that
    // its sql does not have.
    setPlanoTudo(QString(), QString(), QStringList());
    setColunaTrigrama(QString());
    // Names compare exactly; any other configures nothing.
    try {
        if (nome == kProdutoTerminal3)
            ConfiguraProdutoTerminal3();
        else if (nome == kProdutoTerminal4)
            ConfiguraProdutoTerminal4();
        else if (nome == kGrupo)
            ConfiguraGrupo();
        else if (nome == kParametroCaixa)
            ConfiguraParametroCaixa();
        else if (nome == kProdutoTerminal3Compacto)
            ConfiguraProdutoTerminal3Compacto();
    } catch (const std::exception &e) {
        // An exception ends here and does not reach the caller. Settings made before it stay, so
        // the window can be left partly configured.
        LmError::MostraErro(e, QString(), "ConsultaVirtual" + nome);
        // The configuring methods set the hourglass first and restore the pointer last; an
        // exception skips that last step, so it is done here.
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

namespace {

// Steps 3 and 4 of every configuration; the SELECT items of a product query joined into its sql.
QString colunas(FrmCons &f, const std::vector<ColunaQEL> &lista, void (FrmCons::*marca)(int, const QString &))
{
    // Must come before the setters below, because it recreates the columns empty and would wipe
    // what they stored. It takes the highest index, not the count: 19 entries give setTotCol(18),
    // columns 0 to 18.
    f.setTotCol(int(lista.size()) - 1);
    QString itens;
    for (int i = 0; i < int(lista.size()); ++i) {
        const ColunaQEL &c = lista[size_t(i)];
        f.setCabQEL(i, c.cab);
        f.setTamQEL(i, c.tam);
        f.setAliQEL(i, c.ali);
        f.setMasQEL(i, c.mas);
        f.setPesQEL(i, c.pes);
        // With a null setter the flag text is ignored and the column keeps the empty type and key
        // it got from setTotCol.
        if (marca)
            (f.*marca)(i, c.marca);
        // Joined as they stand, with no separator added. A reordered list must still start with
        // the item holding Select and end with one that has no comma.
        itens += c.item;
    }
    return itens;
}

} // namespace

// Fills 19 columns, with the barcode in column 0 and idItemProduto in column 14. Columns of width
// 0 still hold a position, and Procura hands column i to control i, so inserting or removing one
// shifts the values the callers receive. VendaAtual is selected twice, as columns 3 and 15, the
// second under the alias VendaAtu.
void FrmCons::ConfiguraProdutoTerminal3()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    setNomeFom(kPesquisaProdutos);
    const QString itens = colunas(*this,
                                  {
                                      {"        Select T.Barra  , ", "Barra", "800", "D", "", "T.Barra", "A"},
                                      {"         B.Descricao , ", "Produto", "3500", "", "", "B.Descricao", ""},
                                      {"         T.CUSTOBRUTO, ", "CustoBruto", "900", "D", kDinheiro, "", ""},
                                      {"         T.VendaAtual, ", "Varejo", "900", "D", kDinheiro, "", ""},
                                      {"         T.VENDAATACADO,  ", "Atacado", "900", "D", kDinheiro, "", ""},
                                      {"         C.Descricao ,  ", "Grupo", "1100", "", "", "C.descricao", ""},
                                      {kSubGrupo, "SubGrupo", "0", "", "", "", ""},
                                      {kFabricante, "Fabricante", "0", "", "", "", ""},
                                      {"         T.EstoqueAtual , ", "Estoque", "900", "D", "", "", ""},
                                      {"         T.VendacDesconto, ", "Com Desconto", "1000", "D", kDinheiro, "", ""},
                                      {"         T.Meio, ", "Meio", "0", "", "", "", ""},
                                      {"         T.TipoEstoque,  ", "TipoEstoque", "0", "", "", "", ""},
                                      {kUnidade, "Unidade", "0", "", "", "", ""},
                                      {"         T.idUnidade ,  ", "idUnidade", "0", "", "", "", ""},
                                      {"         T.idItemProduto, ", "idItemProduto", "0", "", "", "", ""},
                                      {"         T.VendaAtual  as VendaAtu ,", "Varejo", "0", "", "", "", ""},
                                      {kMetragem, "Metragem", "0", "", "", "", ""},
                                      {"         T.idConsumo,  ", "idConsumo", "0", "", "", "", ""},
                                      {"         T.Balanca  ", "Balanca", "0", "", "", "", ""},
                                  },
                                  &FrmCons::settipQEL);
    // The list's last item has no comma and kFromProdutos starts with blanks, so the two join into
    // a valid select.
    setSql(itens + kFromProdutos);
    setWhere(kWhereProdutos);
    setOrderBy(kOrderByProdutos);
    setPlanoTudo(kPlanoProdutos, kOrdemPlanoProdutos, kIndicesPlanoProdutos, kPlanoTextoProdutos);
    setColunaTrigrama(QStringLiteral("B.Descricao"));
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Has 21 columns, showing PRECO_1 to PRECO_4 where ProdutoTerminal3 has cost and sale prices. The
// aliases of columns 0 and 14 are crossed: T.Barra comes out as idItemProduto and t.idItemProduto
// as Barra, so values must be taken by position, not by field name. Column 18 is the constant 'S'
// in every row.
void FrmCons::ConfiguraProdutoTerminal4()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    setNomeFom(kPesquisaProdutos);
    // Kept as given: columns 17 and 18 carry each other's header (the hand-back goes by position).
    const QString itens =
        colunas(*this,
                {
                    {"        Select T.Barra idItemProduto, ", "Código", "800", "D", "", "T.Barra", "A"},
                    {"         B.Descricao , ", "Produto", "3500", "", "", "B.Descricao", ""},
                    {"         T.PRECO_1, ", "Preco1", "900", "D", kDinheiro, "", ""},
                    {"         T.PRECO_2, ", "Preco2", "900", "D", kDinheiro, "", ""},
                    {"         T.PRECO_3,  ", "Preco3", "900", "D", kDinheiro, "", ""},
                    {"         C.Descricao ,  ", "Grupo", "1", "", "", "C.descricao", ""},
                    {kSubGrupo, "SubGrupo", "0", "", "", "", ""},
                    {kFabricante, "Fabricante", "0", "", "", "", ""},
                    {"         T.EstoqueAtual , ", "Estoque", "1", "D", "", "", ""},
                    {"         T.PRECO_4, ", "Preco4", "1000", "D", kDinheiro, "", ""},
                    {"         T.Meio, ", "Meio", "0", "", "", "", ""},
                    {"         T.TipoEstoque,  ", "TipoEstoque", "0", "", "", "", ""},
                    {kUnidade, "Unidade", "0", "", "", "", ""},
                    {"         T.idUnidade ,  ", "idUnidade", "0", "", "", "", ""},
                    {"         t.idItemProduto Barra , ", "idItemProduto", "0", "", "", "", ""},
                    {"         T.VendaAtual  as VendaAtu ,", "Varejo", "0", "", "", "", ""},
                    {kMetragem, "Metragem", "0", "", "", "", ""},
                    {"         TAMANHO_1,", "TrabalhaQuatroPreco", "0", "", "", "", ""},
                    {"         'S' TrabalhaQuatroPreco, ", "TAMANHO_1", "0", "", "", "", ""},
                    {"         T.idConsumo, ", "idConsumo", "0", "", "", "", ""},
                    {"         T.CUSTOBRUTO  ", "CUSTOBRUTO", "0", "", "", "", ""},
                },
                &FrmCons::settipQEL);
    setSql(itens + kFromProdutos);
    setWhere(kWhereProdutos);
    setOrderBy(kOrderByProdutos);
    setPlanoTudo(kPlanoProdutos, kOrdemPlanoProdutos, kIndicesPlanoProdutos, kPlanoTextoProdutos);
    setColunaTrigrama(QStringLiteral("B.Descricao"));
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Has 17 columns, with the two codes in the opposite places to ProdutoTerminal3: idItemProduto is
// column 0 and the barcode column 14. A caller's list of controls for one query therefore does not
// fit the other.
void FrmCons::ConfiguraProdutoTerminal3Compacto()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    setNomeFom(kPesquisaProdutos);
    QString metragemFinal = kMetragem;
    // Metragem is the last item here, and a comma before "from" would be a syntax error.
    // QString::replace changes nothing when the text is not found, so an edit to the ending of
    // kMetragem must be repeated here.
    metragemFinal.replace(" as Metragem , ", " as Metragem  ");
    const QString itens =
        colunas(*this,
                {
                    {"        Select T.idItemProduto, ", "Código", "800", "D", "", "T.idItemProduto", ""},
                    {"         B.Descricao , ", "Produto", "2000", "", "", "B.Descricao", ""},
                    {"         T.CUSTOBRUTO, ", "CustoBruto", "0", "D", kDinheiro, "", ""},
                    {"         T.VendaAtual, ", "Varejo", "900", "D", kDinheiro, "", ""},
                    {"         T.VENDAATACADO,  ", "Atacado", "0", "D", kDinheiro, "", ""},
                    {"         C.Descricao ,  ", "Grupo", "700", "", "", "C.descricao", ""},
                    {kSubGrupo, "SubGrupo", "0", "", "", "", ""},
                    {kFabricante, "Fabricante", "0", "", "", "", ""},
                    {"         T.EstoqueAtual , ", "Estoque", "700", "D", "", "", ""},
                    {"         T.VendacDesconto, ", "Com Desconto", "1000", "D", kDinheiro, "", ""},
                    {"         T.Meio, ", "Meio", "0", "", "", "", ""},
                    {"         T.TipoEstoque,  ", "TipoEstoque", "0", "", "", "", ""},
                    {kUnidade, "Unidade", "0", "", "", "", ""},
                    {"         T.idUnidade ,  ", "idUnidade", "0", "", "", "", ""},
                    {"         T.Barra , ", "Barra", "0", "", "", "", ""},
                    {"         T.VendaAtual  as VendaAtu ,", "Varejo", "0", "", "", "", ""},
                    {metragemFinal, "Metragem", "0", "", "", "", ""},
                },
                nullptr); // no type: the code is searched as a number
    setSql(itens + kFromProdutos);
    setWhere(kWhereProdutos);
    setOrderBy(kOrderByProdutos);
    setPlanoTudo(kPlanoProdutos, kOrdemPlanoProdutos, kIndicesPlanoProdutos, kPlanoTextoProdutos);
    setColunaTrigrama(QStringLiteral("B.Descricao"));
    forms::Screen::setMousePointer(forms::vbDefault);
}

// A short list with its own registry form. The column items are empty, so the text colunas returns
// is not used.
void FrmCons::ConfiguraGrupo()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    setNomeFom(QStringLiteral("Pesquisa de Grupos"));
    // dynamic_cast gives null when the name yields no form or one that is not a FormCadastro, and
    // that null is passed on without an error.
    setFormCadastro(dynamic_cast<FormCadastro *>(forms::formByName(QStringLiteral("FrmGrupoProduto"))));
    colunas(*this,
            {
                {"", "idProdGrupo", "1000", "D", "", "idProdGrupo", "S"},
                {"", "Descricao", "2200", "", "", "Descricao", ""},
            },
            &FrmCons::setChaQEL);
    setSql(QStringLiteral("        Select idProdGrupo, Descricao from ProdutoGrupo "));
    // Set to empty explicitly, so that the product conditions, with their T, B and C aliases, do
    // not remain from an earlier query.
    setWhere(QString());
    setOrderBy(QStringLiteral(" Order By Descricao"));
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Works like ConfiguraGrupo, with four columns and idCaixa as the key.
void FrmCons::ConfiguraParametroCaixa()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    setNomeFom(QStringLiteral("Parametrização por caixa "));
    setFormCadastro(dynamic_cast<FormCadastro *>(forms::formByName(QStringLiteral("FrmParametroCaixa"))));
    colunas(*this,
            {
                {"", "Caixa", "1000", "C", "", "idCaixa", "S"},
                {"", "Parametro", "5500", "", "", "NomePar", ""},
                {"", "Cofiguração", "2500", "", "", "Cofiguracao", ""},
                {"", "Ativo", "1000", "", "", "Ativo", ""},
            },
            &FrmCons::setChaQEL);
    // Field order must follow the column list above, because headers and values meet only by
    // position. Cofiguracao is spelled the same here and in that column's search expression, and
    // the two have to stay equal to the database's field name.
    setSql(QStringLiteral("        Select idCaixa, NomePar,Cofiguracao, Ativo from ParametroCaixa "));
    setWhere(QString());
    setOrderBy(QStringLiteral(" Order By idCaixa"));
    forms::Screen::setMousePointer(forms::vbDefault);
}
