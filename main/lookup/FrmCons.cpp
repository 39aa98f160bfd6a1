/*
 * Shows the rows of a configured query in a grid, where the user can search, order, edit or pick
 * them. setConsultaQEL opens it to browse, and Procura opens it to hand the chosen row back to a
 * caller's controls; m_modoRetorno tells the two apart (0 and 1). A query opens through
 * AbreConsulta into the paged m_rs, and PreencheGrid and carregaAte then copy its rows to the grid
 * page by page as the user scrolls. The filter text and its values must be set before
 * AbreConsulta, and the columns before the load.
 */
#include "main/lookup/FrmCons.h"
#include "main/lookup/IndiceTrigrama.h"

#include "common/LmError.h"
#include "common/LmMisc.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/lookup/Consulta_Comum.h"
#include "main/lookup/FormCadastro.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <limits>

using consulta::escreve;
using consulta::foca;
using consulta::poe;

namespace {

constexpr int kLarguraProjeto = 4845;
constexpr int kAlturaJanela = 6615;
constexpr int kColunasGrade = 30; // more than any query uses
constexpr int kPagina = 50;       // rows read at a time
// Function key codes are consecutive, so F1 plus 5 is F6.
constexpr int kTeclaF6 = forms::vbKeyF1 + 5;
// The colour is written with blue in the high byte, so 0x800000 is a dark blue and not a red.
constexpr qint64 kAzulEscuro = 0x800000;
const QString kFormatoContagem = QStringLiteral("###,###,###,##0");

void ponteiro(int tipo)
{
    forms::Screen::setMousePointer(tipo);
}

bool numerico(const QString &texto)
{
    return vb::IsNumeric(vb::Variant(texto));
}

// Matches whole words: "from" is not found inside "valid_from" or "fromage", because a letter,
// digit, "_" or "$" beside it belongs to the same word.
bool palavraEm(const QString &texto, int i, QLatin1String palavra)
{
    const int n = int(palavra.size());
    if (texto.mid(i, n).compare(palavra, Qt::CaseInsensitive) != 0)
        return false;
    const auto separa = [](QChar c) { return !c.isLetterOrNumber() && c != '_' && c != '$'; };
    return (i == 0 || separa(texto.at(i - 1))) && (i + n >= texto.size() || separa(texto.at(i + n)));
}

// Splits "Select <items> from <tables>" at the FROM outside parentheses and quotes.
void separaSelect(const QString &sql, QString &itens, QString &origem)
{
    const int select = int(sql.indexOf(QLatin1String("select"), 0, Qt::CaseInsensitive));
    int profundidade = 0;
    bool aspas = false;
    for (int i = select < 0 ? 0 : select + 6; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A doubled quote inside a literal switches the flag twice, so the state after it is right
        // again.
        if (c == '\'')
            aspas = !aspas;
        if (aspas)
            continue;
        // The depth skips the FROM of a subselect among the items: "Select (Select x From y) From
        // z" splits at the second one.
        if (c == '(')
            ++profundidade;
        else if (c == ')')
            --profundidade;
        else if (profundidade == 0 && palavraEm(sql, i, QLatin1String("from"))) {
            // "Select a, b From t" gives " a, b " as itens and " From t" as origem, which keeps
            // its FROM so that the two can be joined again.
            itens = sql.mid(select + 6, i - select - 6);
            origem = " " + sql.mid(i);
            return;
        }
    }
    // Without a FROM at the outer level there is nothing to open, so the caller gets an error and
    // not half a statement.
    throw vb::Error(3001, QStringLiteral("Argumentos incorretos, fora do intervalo permitido ou em conflito."));
}

// The text after a leading keyword ("Where", "Order By", "from"), trimmed.
QString semPalavra(const QString &texto, const QString &palavra)
{
    // A text that lacks the keyword comes back just trimmed, so callers may pass it with or
    // without.
    const QString t = texto.trimmed();
    return t.startsWith(palavra, Qt::CaseInsensitive) ? t.mid(palavra.size()).trimmed() : t;
}

} // namespace

FrmCons::FrmCons(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    setFixedBorder();
}

FrmCons::~FrmCons() = default;

// ---- column model and properties -------------------------------------------------------------

FrmCons::Coluna &FrmCons::coluna(int i)
{
    // Raises the subscript error for a column that setTotCol did not make, so that a wrong index
    // does not reach outside the vector.
    if (i < 0 || i >= int(m_colunas.size()))
        throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo"));
    return m_colunas[size_t(i)];
}

const FrmCons::Coluna &FrmCons::coluna(int i) const
{
    // Shares the range check of the version above, which changes nothing itself.
    return const_cast<FrmCons *>(this)->coluna(i);
}

void FrmCons::setTotCol(int n)
{
    // n is the last index and not a count: 3 makes four columns, 0 to 3, and -1 makes none.
    if (n < -1)
        throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo"));
    // The old columns are replaced by blank ones, so this has to run before the setters of the
    // columns; the tie-breaker belonged to the former query and is worked out again.
    m_colunas.assign(size_t(n + 1), Coluna());
    m_desempateConhecido = false;
}

void FrmCons::setTamQEL(int i, const QString &texto)
{
    coluna(i).tam = vb::CInt(vb::Variant(texto));
}

void FrmCons::setFormCadastro(FormCadastro *cadastro)
{
    m_cadastro = cadastro;
    m_janelaCadastro = cadastro ? cadastro->Janela() : nullptr;
    // Form_Load shows the registry buttons by this mark.
    m_temCadastro = true;
    m_modoRetorno = 0;
}

FormCadastro *FrmCons::Cadastro() const
{
    // The window pointer decides, so callers have to be ready for null even after setFormCadastro.
    return m_janelaCadastro ? m_cadastro : nullptr;
}

// ---- the window ------------------------------------------------------------------------------

void FrmCons::createControls()
{
    setCaption(QStringLiteral(" "));
    // The Tag holds the window's size as "W4845H6615"; MontaGrid reads it back, widens it and
    // writes it again.
    setTag("W" + QString::number(kLarguraProjeto) + "H" + QString::number(kAlturaJanela));
    // The form has to see the keys before its controls do, as Form_KeyDown moves the focus between
    // them with Enter, Esc and the arrows.
    setKeyPreview(true);

    SSPanel1.create();
    Toolbar1.create();
    // Positions matter, separators included: Novo is 1, Edita 3, Retorna 5 and Imprime 7, the
    // numbers Form_Load and Toolbar1_ButtonClick go by.
    Toolbar1->addButton(QStringLiteral("Novo"), QStringLiteral("Novo"))->setToolTipText(QStringLiteral("Novos Dados"));
    Toolbar1->addButton(QString(), QString(), forms::tbrSeparator);
    Toolbar1->addButton(QStringLiteral("Edita"), QStringLiteral("Edita"))
        ->setToolTipText(QStringLiteral("Edita Dados"));
    Toolbar1->addButton(QString(), QString(), forms::tbrSeparator);
    Toolbar1->addButton(QStringLiteral("Retorna"), QStringLiteral("Retorna"))
        ->setToolTipText(QStringLiteral("Restorna Dados"));
    Toolbar1->addButton(QString(), QString(), forms::tbrSeparator);
    Toolbar1->addButton(QStringLiteral("Imprime"), QStringLiteral("Imprime"))
        ->setToolTipText(QStringLiteral("Imprime Dados"));
    cmdSair.create(QStringLiteral("&Fechar"));
    lblMostra.create(QStringLiteral("F4 (Novo)"));

    Frame1.create();
    Label12.create(QStringLiteral("Pesquisa(F3)"));
    cbCampo.create(forms::ComboBox::DropdownList);
    TbSql.create();
    TbSql->setForeColor(kAzulEscuro);
    cmdBusca7.create(QStringLiteral("Busca"));

    grd.create();
    grd->setMaxCols(kColunasGrade);
    grd->setMaxRows(0);

    StatusBar1.create();
    StatusBar1->addPanel(QStringLiteral("Registro Corrente: 0/0"), 3000);
    StatusBar1->addPanel(QString(), 600)->setStyle(forms::sbrNum);
    StatusBar1->addPanel(QString(), 600)->setStyle(forms::sbrCaps);

    // Design layout, in twips; the load widens it to the query's columns.
    const int largura = kLarguraProjeto;
    poe(SSPanel1.get(), this, 0, 0, largura, 555);
    // The tool bar as wide as its four buttons, "F4 (Novo)" after it.
    const int larguraBarra = std::max(2900, (Toolbar1->sizeHint().width() + 4) * forms::TwipsPerPixel);
    poe(Toolbar1.get(), SSPanel1, 60, 60, larguraBarra, 435);
    poe(lblMostra.get(), SSPanel1, larguraBarra + 100, 180, 900, 255);
    poe(cmdSair.get(), SSPanel1, largura - 1000, 90, 900, 375);
    poe(Frame1.get(), this, 0, 555, largura, 900);
    poe(Label12.get(), Frame1, 60, 150, 1170, 255);
    poe(cbCampo.get(), Frame1, 1245, 120, 2455, 315);
    poe(TbSql.get(), Frame1, 90, 480, 3900, 315);
    poe(cmdBusca7.get(), Frame1, 4050, 450, 600, 375);
    poe(grd.get(), this, 90, 1500, largura - 250, 4335);
    poe(StatusBar1.get(), this, 0, kAlturaJanela - 400, largura, 315);

    Toolbar1->onButtonClick([this](forms::ToolbarButton &b) { Toolbar1_ButtonClick(b); });
    cmdSair->onClick(this, &FrmCons::cmdSair_Click);
    cmdBusca7->onClick(this, &FrmCons::cmdBusca7_Click);
    grd->onClick([this](int c, int r) { grd_Click(c, r); });
    grd->onDblClick([this](int c, int r) { grd_DblClick(c, r); });
    grd->onKeyDown(this, &FrmCons::grd_KeyDown);
    grd->onKeyUp(this, &FrmCons::grd_KeyUp);
    grd->onLostFocus(this, &FrmCons::grd_LostFocus);
    grd->onTopLeftChange([this] { grd_TopLeftChange(); });
}

void FrmCons::Form_Load()
{
    setCaption(m_nomeFom);
    // The count of key columns serves editaCadastro, which passes the count minus one as the last
    // key index.
    if (m_modoAbertura == "S")
        for (const Coluna &c : m_colunas)
            if (c.cha == "S")
                ++m_qtdChaves;
    // Has to come before the rows, because it ends by clearing the text of the grid.
    MontaGrid();
    // A browse has opened its query before the window loads, so the rows are ready to copy;
    // Procura fills the grid itself once Load returns.
    if (m_modoAbertura == "S")
        PreencheGrid();
    PreencheCampos();
    if (m_temCadastro) {
        for (int b = 1; b <= 4; ++b)
            Toolbar1->Buttons(b)->setControlVisible(true);
    } else {
        // Hides Novo and Edita with their separators, and Imprime, since no registry form was
        // given; Retorna stays.
        for (int b : {1, 2, 3, 4, 7})
            Toolbar1->Buttons(b)->setControlVisible(false);
        lblMostra->setControlVisible(false);
        Toolbar1->Buttons(5)->setControlVisible(true);
    }
    MarcaLinha(1, 1);
    // Used up by this load: a later one leaves the grid alone unless setConsultaQEL sets "S"
    // again.
    m_modoAbertura = "N";
    LmMisc::CentraForm(this);
    // With no row to choose, the user starts in the search box; the window is shown first so that
    // the box can take the focus.
    if (m_qtdRegistros == 0) {
        Show();
        foca(TbSql);
    }
}

void FrmCons::MontaGrid()
{
    m_larguraGrade = 400;
    // Row and Col are the grid's cursor for the property calls below, so they are saved here and
    // put back once the columns are done.
    const int linha = grd->Row(), col = grd->Col();
    QString tabelas;
    const QStringList itens = ColunasDaGrade::itensDoSelect(m_sql, &tabelas);
    for (int i = 0; i <= TotCol(); ++i) {
        const Coluna &c = m_colunas[size_t(i)];
        const int g = i + 1;
        // A shown column is as wide as the widest value of the database column it lists.
        const int largura =
            c.tam > 0 ? std::max(c.tam, ColunasDaGrade::larguraDoItem(grd.get(), tabelas, itens.value(i), c.mas)) : 0;
        grd->setColWidth(g, grd->TwipsToColWidth(largura)); // 0 hides the column
        // Read back from the grid because the width was converted on the way in; columnWidth
        // counts columns from 0 and answers in pixels, hence g - 1 and the factor.
        m_larguraGrade += grd->ColHidden(g) ? 0 : grd->columnWidth(g - 1) * forms::TwipsPerPixel;
        grd->setCol(g);
        // Row -1 stands for the whole column, so the alignment also holds for rows loaded later;
        // row 0 is the header.
        grd->setRow(-1);
        grd->setTypeHAlign(c.ali == "D"   ? forms::Spread::TypeHAlignRight
                           : c.ali == "C" ? forms::Spread::TypeHAlignCenter
                                          : forms::Spread::TypeHAlignLeft);
        grd->setRow(0);
        grd->setText(c.cab);
    }
    // Query column i sits in grid column i + 1, so TotCol() + 2 is the first one the query does
    // not use.
    for (int g = TotCol() + 2; g <= grd->MaxCols(); ++g)
        grd->setColHidden(g, true);
    grd->setRow(linha);
    grd->setCol(col);
    LimpaGrid();

    double largura = 0, altura = 0;
    LmMisc::LeTamanhoForm(Tag().toUpper(), largura, altura);
    int larguraJanela = int(largura);
    // A grid of 5000 twips in a window of 4845 makes the window 5250 wide, before the minimum
    // below is applied.
    if (m_larguraGrade >= larguraJanela)
        larguraJanela = m_larguraGrade + 250;
    // Never so narrow that "Fechar" covers the tool bar's note.
    larguraJanela = std::max(larguraJanela, (lblMostra->x() + lblMostra->width()) * forms::TwipsPerPixel + 1100);
    setTag("W" + QString::number(larguraJanela) + "H" + QString::number(kAlturaJanela));
    grd->Move(90, 1500, m_larguraGrade, 4335);
    SSPanel1->Move(0, 0, larguraJanela, 555);
    cmdSair->Move(larguraJanela - 1000, 90, 900, 375);
    Frame1->Move(0, 555, larguraJanela, 900);
    StatusBar1->Move(0, kAlturaJanela - 400, larguraJanela, 315);
}

void FrmCons::PreencheCampos()
{
    cbCampo->Clear();
    // Columns without a search expression are left out, so the list position may differ from the
    // column index; the index travels as item data, which MontaFiltro reads.
    for (int i = 0; i <= TotCol(); ++i)
        if (!m_colunas[size_t(i)].pes.isEmpty())
            cbCampo->AddItem(m_colunas[size_t(i)].cab, i);
    if (cbCampo->ListCount() > 0)
        cbCampo->setListIndex(0);
}

void FrmCons::Form_Activate()
{
    FormCadastro *cadastro = Cadastro();
    // After an edit or a delete the list is read again with the search text emptied, so a row that
    // no longer fits the old search still shows.
    if (m_modoRetorno == 0 && cadastro && cadastro->Tipo() == "ES") {
        // Kept as given: the mark is not taken back, so every activation searches while it stays.
        TbSql->setText(QString());
        foca(TbSql);
        BuscaDados();
    } else {
        MarcaLinha(1, 1);
        foca(grd);
    }
}

void FrmCons::Form_Unload(int &)
{
    // A browse takes its registry form down with it; a hand-back window leaves that form alone.
    if (m_modoRetorno == 0)
        if (FormCadastro *cadastro = Cadastro())
            cadastro->Janela()->Unload();
    // Back to browsing, so that the next opening does not hand rows to the controls of this
    // caller; Procura sets 1 again.
    m_modoRetorno = 0;
}

void FrmCons::cmdSair_Click()
{
    Unload();
}

void FrmCons::avisaSemConsulta(const QString &nome)
{
    forms::MsgBox("A pesquisa \"" + nome + "\" não está disponível.", forms::vbExclamation);
}

// ---- the query -------------------------------------------------------------------------------

bool FrmCons::filtroVazio() const
{
    // The pattern of an empty text; a "%" typed is searched as itself, escaped.
    for (const QVariant &v : m_valoresFiltro)
        if (v.toString() == QLatin1String("%%"))
            return true;
    return false;
}

void FrmCons::mostraNotaPesquisa()
{
    // Over the panels until the next search: the text searched is not the one typed.
    StatusBar1->setSimpleText(m_caracteresRetirados ? kNotaCaracteresRetirados : QString());
}

// ordem has to be the order in which plano walks its index, because AbreConsulta then passes no
// tie-breaker.
void FrmCons::setPlanoTudo(const QString &plano, const QString &ordem, const QStringList &indices,
                           const QString &planoTexto)
{
    m_planoTudo = plano;
    m_ordemTudo = ordem;
    m_indicesTudo = indices;
    m_planoTexto = planoTexto;
}

void FrmCons::AbreConsulta(int primeiras)
{
    // Reset before anything can return or fail, so an early way out leaves a closed, empty result
    // and no rows counted from the last one.
    m_rs.fecha();
    m_carregadas = 0;
    m_qtdRegistros = 0;
    // An empty text compared with Like finds nothing by rule: no query runs.
    if (filtroVazio())
        return;
    QString itens, tabelas;
    separaSelect(m_sql, itens, tabelas);
    // A query without an Order By is ordered by its first column, "1" being a position in the
    // select list.
    const QString ordemQuery = m_orderBy.trimmed().isEmpty() ? QStringLiteral("1") : semPalavra(m_orderBy, "Order By");
    // The tie-breaker makes the order total, without which pages read separately could repeat or
    // skip rows of equal order. It is worked out once per query and kept joined by line breaks.
    if (!m_desempateConhecido) {
        m_desempate = desempateUnico(semPalavra(tabelas, "from"), semPalavra(m_where, "Where"), ordemQuery).join('\n');
        m_desempateConhecido = true;
    }
    // The plan names indexes, so it is used just where the database has them; a search text or a
    // clicked header needs the general statement below.
    if (m_filtroProcura.trimmed().isEmpty() && m_colunaOrdem == 0 && !m_planoTudo.isEmpty() &&
        indicesExistem(m_indicesTudo)) {
        // Everything in the query's own order: the index gives the first rows at once, and
        // its walk is a total order, so no sort and no tie-breaker.
        m_rs.abre(itens, tabelas + "  " + m_where + "  ", m_ordemTudo, QString(), m_valoresFiltro, primeiras,
                  m_planoTudo, m_planoTexto);
        m_qtdRegistros = m_rs.contagemConhecida();
        return;
    }
    QString ordem = ordemQuery;
    // The clicked column goes first, by position, and the query's own order follows: column 3
    // descending over "nome" gives "3 Desc, nome".
    if (m_colunaOrdem > 0)
        ordem = QString::number(m_colunaOrdem) + (m_sentidoOrdem == 2 ? " Desc" : "") + ", " + ordemQuery;
    QString desempate;
    // Tested first because splitting an empty text still yields one empty key, which would leave a
    // dangling comma in the order.
    if (!m_desempate.isEmpty())
        for (const QString &chave : m_desempate.split('\n'))
            desempate += ", " + chave;
    // A clicked header rules this path out, as the trigram statement brings its own fixed order.
    if (m_filtroTexto && m_colunaOrdem == 0 && abrePorTrigrama(itens, tabelas, primeiras))
        return;
    // A text search reads every row, as the count of the whole list does: left to the optimizer, a
    // database whose index statistics were never taken joins from the items and looks each product
    // up by key, several times slower.
    const QString plano =
        m_filtroTexto && !m_planoTexto.isEmpty() && indicesExistem(m_indicesTudo) ? m_planoTexto : QString();
    m_rs.abre(itens, tabelas + "  " + m_where + "  " + m_filtroProcura + " ", ordem, desempate, m_valoresFiltro,
              primeiras, plano, plano);
    m_qtdRegistros = m_rs.contagemConhecida(); // -1: counted after the first rows are shown
}

bool FrmCons::abrePorTrigrama(const QString &itens, const QString &tabelas, int primeiras)
{
    // The index covers one column, so a search on another one goes back to the plain Like.
    if (m_colunaTrigrama.isEmpty() || m_colunaLike.trimmed().compare(m_colunaTrigrama, Qt::CaseInsensitive) != 0)
        return false;
    const QString trigrama = IndiceTrigrama::maisRaro(m_textoLike);
    // With no piece to look up, false sends the search on to the plain statement.
    if (trigrama.isEmpty())
        return false;
    // The plain search's statement, walking only the products that hold the piece, in the
    // query's own order: a total order, so no sort and no tie-breaker.
    QVariantList valores = m_valoresFiltro;
    // Goes last among the values, because the join that uses it stands at the end of the
    // statement.
    valores << trigrama;
    // The Like stays in the statement, since a row that holds the piece need not hold the whole
    // text.
    m_rs.abre(itens, tabelas + IndiceTrigrama::kTabela + "  " + m_where + "  " + m_filtroProcura + IndiceTrigrama::kJuncao,
              IndiceTrigrama::kOrdem, QString(), valores, primeiras, IndiceTrigrama::kPlano,
              IndiceTrigrama::kPlanoContagem);
    m_qtdRegistros = m_rs.contagemConhecida(); // -1: counted after the first rows are shown
    return true;
}

void FrmCons::LimpaGrid()
{
    const int linha = grd->Row(), col = grd->Col();
    // Column -1 with row -1 stands for the whole sheet, so text and marking colour go in one call
    // each.
    grd->setCol(-1);
    grd->setRow(-1);
    grd->setAction(forms::Spread::ActionClearText);
    grd->setBackColor(CorLinha);
    grd->setRow(linha);
    grd->setCol(col);
}

void FrmCons::PreencheGrid()
{
    grd->setMaxRows(0);
    m_carregadas = 0;
    if (m_rs.isOpen()) {
        carregaAte(kPagina);
        grd->setRow(m_carregadas + 1);
    }
    atualizaSituacao(m_carregadas > 0 ? 1 : 0);
    if (m_rs.isOpen() && m_qtdRegistros < 0) {
        // The first rows show before the count runs.
        grd->Refresh();
        // The limit is the largest int, so the count runs to the end; the status bar, which showed
        // the rows loaded so far, then gets the real total.
        m_qtdRegistros = m_rs.contaAte(std::numeric_limits<int>::max());
        atualizaSituacao(m_carregadas > 0 ? 1 : 0);
    }
}

void FrmCons::carregaAte(int ate)
{
    const int linha = grd->Row(), col = grd->Col();
    // A negative total means not counted yet, so the loop then ends at ate or at an empty page.
    // Whole pages are asked for: with 50 rows loaded and ate 51, rows 51 to 100 are requested.
    while (m_rs.isOpen() && m_carregadas < ate && (m_qtdRegistros < 0 || m_carregadas < m_qtdRegistros)) {
        const std::vector<ConsultaPaginada::Linha> linhas = m_rs.linhas(m_carregadas + 1, kPagina);
        // Reading a page may settle the total, and PreencheGrid then has no count to run.
        if (m_rs.contagemConhecida() >= 0)
            m_qtdRegistros = m_rs.contagemConhecida();
        if (linhas.empty())
            break;
        const int primeira = m_carregadas + 1;
        // The grid grows before the cells are written, as the new rows must exist to receive their
        // text.
        grd->setMaxRows(m_carregadas + int(linhas.size()));
        for (int r = 0; r < int(linhas.size()); ++r) {
            const ConsultaPaginada::Linha &campos = linhas[size_t(r)];
            grd->setRow(primeira + r);
            for (int i = 0; i <= TotCol() && i < int(campos.size()); ++i) {
                const vb::Variant &valor = campos[size_t(i)];
                const QString &mascara = m_colunas[size_t(i)].mas;
                grd->setCol(i + 1);
                if (mascara.isEmpty())
                    grd->setText(valor.text());
                else if (!valor.isNull() && !valor.text().isEmpty()) // a masked Null leaves the cell as it is
                    grd->setText(vb::Format(valor, mascara));
            }
        }
        m_carregadas += int(linhas.size());
    }
    grd->setRow(linha);
    grd->setCol(col);
}

void FrmCons::atualizaSituacao(int linha)
{
    // Until the count has run, the rows loaded so far stand in for the total.
    const int total = m_qtdRegistros >= 0 ? m_qtdRegistros : m_carregadas;
    StatusBar1->Panels(1)->setText("Registro Corrente: " + vb::Format(linha, kFormatoContagem) + "/" +
                                   vb::Format(total, kFormatoContagem));
}

// ---- marking rows ----------------------------------------------------------------------------

void FrmCons::pintaLinha(int linha, qint64 cor)
{
    // The marked row can lie beyond a shorter new result, so it is skipped there; row 0, the
    // header, is accepted.
    if (linha < 0 || linha > grd->MaxRows())
        return;
    const int r = grd->Row(), c = grd->Col();
    grd->setRow(linha);
    grd->setCol(-1);
    grd->setBackColor(cor);
    grd->setRow(r);
    grd->setCol(c);
}

void FrmCons::MarcaLinha(int coluna, int linha)
{
    if (linha == 0) {
        // A header: the whole result again, ordered by that column.
        m_sentidoOrdem = m_sentidoOrdem == 1 ? 2 : 1;
        // An empty result needs no ordering, and a column past those of the query has no position
        // to order by.
        if (m_qtdRegistros > 0 && coluna >= 1 && coluna <= TotCol() + 1) {
            m_colunaOrdem = coluna;
            try {
                ponteiro(forms::vbHourglass);
                // The filter and its values are still those of the last search, so the same rows
                // come back in the new order.
                AbreConsulta(kPagina);
                PreencheGrid();
                ponteiro(forms::vbDefault);
            } catch (const std::exception &e) {
                // Closes the result and empties the grid, so that scrolling does not go on reading
                // after the failure; carregaAte stops when m_rs is closed.
                m_rs.fecha();
                m_qtdRegistros = 0;
                grd->setMaxRows(0);
                m_carregadas = 0;
                LmError::MostraErro(e, QString(), m_nomeFom + "(AbreConsulta)");
                ponteiro(forms::vbDefault);
            }
        }
    }
    // The old mark goes before the new one is painted, so marking the same row twice leaves it
    // marked.
    pintaLinha(m_linhaMarcada, CorLinha);
    pintaLinha(linha, CorMarcada);
    m_linhaMarcada = linha;
    grd->setRow(linha);
    if (linha >= 1 && linha <= grd->MaxRows())
        grd->SetActiveCell(std::max(1, grd->ActiveCol()), linha);
    atualizaSituacao(linha);
}

int FrmCons::linhaCorrente() const
{
    // At least 1, so that a grid with no active row does not read the header as data.
    return std::max(1, grd->ActiveRow());
}

QString FrmCons::textoCelula(int coluna, int linha)
{
    // Text() reads the cell under Row and Col, so both are moved there and put back for the
    // caller.
    const int r = grd->Row(), c = grd->Col();
    grd->setRow(linha);
    grd->setCol(coluna);
    const QString texto = grd->Text();
    grd->setRow(r);
    grd->setCol(c);
    return texto;
}

void FrmCons::grd_Click(int Col, int Row)
{
    MarcaLinha(Col, Row);
}

void FrmCons::grd_DblClick(int, int Row)
{
    // A double click on the header opens nothing, and a row with a blank first cell counts as no
    // row.
    if (Row == 0 || textoCelula(1, linhaCorrente()).trimmed().isEmpty())
        return;
    // Pending events run first, because what follows may close this window or show another.
    forms::DoEvents();
    if (m_modoRetorno != 0)
        retornaDados();
    else if (Cadastro())
        editaCadastro();
}

void FrmCons::grd_LostFocus()
{
    pintaLinha(m_linhaMarcada, CorMarcada);
}

void FrmCons::grd_TopLeftChange()
{
    // With TopRow 40 and 20 visible rows this asks for row 60; if 50 are loaded, carregaAte reads
    // the next page.
    carregaAte(grd->TopRow() + grd->VisibleRows());
}

void FrmCons::grd_KeyDown(int &KeyCode, int)
{
    const int ativa = std::max(1, grd->ActiveRow());
    switch (KeyCode) {
    case forms::vbKeyUp:
    case forms::vbKeyDown:
        // Up on the first row leaves the grid for the search box, the reverse of Down in that box.
        if (ativa == 1 && KeyCode == forms::vbKeyUp) {
            pintaLinha(m_linhaMarcada, CorLinha);
            foca(TbSql);
        } else {
            if (KeyCode == forms::vbKeyDown)
                carregaAte(ativa + 1); // the row below is read before the grid moves to it
            // The grid has not moved yet, so this marks the row being left; grd_KeyUp marks the
            // one arrived at.
            MarcaLinha(grd->ActiveCol(), ativa);
        }
        break;
    case forms::vbKeyPageDown:
        // Reads the rows of the next screen before the grid jumps to them.
        carregaAte(ativa + grd->VisibleRows());
        break;
    default:
        break;
    }
}

void FrmCons::grd_KeyUp(int &KeyCode, int)
{
    if (KeyCode != forms::vbKeyUp && KeyCode != forms::vbKeyDown)
        return;
    const int ativa = std::max(1, grd->ActiveRow());
    if (ativa == 1 && KeyCode == forms::vbKeyUp)
        foca(TbSql);
    else
        MarcaLinha(grd->ActiveCol(), ativa);
}

// ---- keys ------------------------------------------------------------------------------------

void FrmCons::Form_KeyDown(int &KeyCode, int)
{
    const forms::Control *ativo = ActiveControl();
    const bool naBusca = ativo == TbSql.get(), naGrade = ativo == grd.get(), noCampo = ativo == cbCampo.get();
    // Column list, search box and grid form a ladder. Enter goes from the list to the box,
    // searches there, and in the grid picks or edits the row; Esc climbs back from grid to box to
    // list, and closes the window from the list.
    switch (KeyCode) {
    case forms::vbKeyDown:
        if (naBusca) {
            MarcaLinha(1, 1);
            foca(grd);
        }
        break;
    case forms::vbKeyUp:
        if (naBusca)
            foca(cbCampo);
        break;
    case forms::vbKeyEscape:
        if (naGrade) {
            pintaLinha(m_linhaMarcada, CorLinha);
            foca(TbSql);
        } else if (naBusca) {
            foca(cbCampo);
        } else if (noCampo) {
            KeyCode = 0;
            Unload();
        }
        break;
    case forms::vbKeyReturn:
        if (naBusca) {
            BuscaDados();
        } else if (naGrade) {
            // Zeroed so that the Enter is not passed on to the grid after the row was handed back
            // or its form opened.
            KeyCode = 0;
            if (m_modoRetorno != 0)
                retornaDados();
            else
                editaCadastro();
        } else if (noCampo) {
            foca(TbSql);
        }
        break;
    default:
        break;
    }
}

void FrmCons::Form_KeyUp(int &KeyCode, int Shift)
{
    // Works from whichever control has the focus, and leaves F6 with Shift or another modifier
    // alone.
    if (KeyCode == kTeclaF6 && Shift == 0) {
        KeyCode = 0;
        Unload();
    }
}

// ---- the window's own search -----------------------------------------------------------------

void FrmCons::cmdBusca7_Click()
{
    BuscaDados();
}

QString FrmCons::comparada(const QString &coluna) const
{
    QString itens, tabelas;
    // separaSelect leaves the FROM in tabelas, and it is cut off here to pass the bare table list.
    separaSelect(m_sql, itens, tabelas);
    return semCaixaNemAcento(coluna, semPalavra(tabelas, "from"));
}

void FrmCons::MontaFiltro()
{
    // Everything of the last search is cleared first, because a blank text returns at once and
    // must leave no filter behind.
    m_filtroProcura.clear();
    m_valoresFiltro.clear();
    m_filtroTexto = false;
    m_textoLike.clear();
    m_colunaLike.clear();
    m_caracteresRetirados = false;
    const QString t = m_tbProcura;
    if (t.trimmed().isEmpty())
        return;
    // The query's own Where already stands in the statement, so the search joins it with And and
    // starts a Where just when there is none.
    m_filtroProcura = m_where.trimmed().isEmpty() ? " Where " : " And ";
    const int escolhida = cbCampo->ListIndex();
    const int k = escolhida >= 0 ? int(cbCampo->ItemData(escolhida)) : 0;
    // Column 0 is looked up by equality, others by pattern. With column 0 chosen, "12" is compared
    // with column 0, while "MARIA" goes to column 1 with Like; "12" with column 2 chosen is a Like
    // on column 2.
    if (numerico(t) && k == 0) {
        // A bar code is text: compared bare, one stored code with a letter would fail every search.
        if (tipQEL(0) == "A")
            m_filtroProcura += comparacaoTexto(PesQEL(0), " = ", t, m_valoresFiltro, &m_caracteresRetirados);
        else
            m_filtroProcura += comparacaoNumero(PesQEL(0), t, m_valoresFiltro);
    } else {
        m_filtroProcura += comparacaoPadrao(comparada(PesQEL(k == 0 ? 1 : k)), " Like ", t, true, m_valoresFiltro,
                                            &m_caracteresRetirados);
        m_filtroTexto = true;
        // Text and column are kept for abrePorTrigrama, which compares the column with the indexed
        // one and picks a piece of the text.
        m_textoLike = textoDoBanco(t);
        m_colunaLike = PesQEL(k == 0 ? 1 : k);
    }
}

void FrmCons::BuscaDados()
{
    try {
        ponteiro(forms::vbHourglass);
        LimpaGrid();
        TbSql->setText(TbSql->Text().toUpper());
        // Apostrophes are dropped from the text searched, while the box goes on showing them.
        m_tbProcura = TbSql->Text().remove('\'');
        // MontaFiltro writes the filter and values AbreConsulta puts in the statement, and
        // PreencheGrid copies what that opened, so the order is fixed.
        MontaFiltro();
        AbreConsulta(kPagina);
        PreencheGrid();
        mostraNotaPesquisa();
        ponteiro(forms::vbDefault);
    } catch (const std::exception &e) {
        // Rows of the previous search must not stay on show under a text whose search failed.
        m_rs.fecha();
        m_qtdRegistros = 0;
        grd->setMaxRows(0);
        m_carregadas = 0;
        atualizaSituacao(0);
        LmError::MostraErro(e, QString(), m_nomeFom + "(AbreConsulta)");
        ponteiro(forms::vbDefault);
    }
}

// ---- browse ----------------------------------------------------------------------------------

void FrmCons::setConsultaQEL(const QString &nome)
{
    // An unknown name gets a message and no window; m_pesquisa still takes the name.
    if (!ConsultaConhecida(nome)) {
        m_pesquisa = nome;
        avisaSemConsulta(nome);
        return;
    }
    setPesquisa(nome);
    // Set before Show, so that Form_Load counts the key columns and copies the rows opened below.
    m_modoAbertura = "S";
    try {
        AbreConsulta(kPagina);
    } catch (const std::exception &e) {
        // After the message the window still opens, with an empty list, and the user can search
        // from there.
        m_rs.fecha();
        m_qtdRegistros = 0;
        LmError::MostraErro(e, QString(), m_nomeFom + "(AbreConsulta)");
    }
    Show();
}

void FrmCons::Toolbar1_ButtonClick(forms::ToolbarButton &Button)
{
    switch (Button.Index()) {
    case 1:
        novoCadastro();
        break;
    case 3:
        editaCadastro();
        break;
    case 5:
        retornaDados();
        break;
    default:
        break;
    }
}

void FrmCons::novoCadastro()
{
    FormCadastro *cadastro = Cadastro();
    if (!cadastro)
        return;
    cadastro->Novo();
}

void FrmCons::editaCadastro()
{
    FormCadastro *cadastro = Cadastro();
    if (!cadastro)
        return;
    cadastro->setTipo(QStringLiteral("E"));
    // Keys holds the last index: two key columns give 1, and their cells become Key(0) and Key(1)
    // in column order.
    cadastro->setKeys(m_qtdChaves - 1);
    int k = 0;
    for (int i = 0; i <= TotCol(); ++i)
        if (m_colunas[size_t(i)].cha == "S")
            cadastro->setKey(k++, textoCelula(i + 1, linhaCorrente()));
    // Shown last, because the form's load reads the mode and the keys set above.
    cadastro->Janela()->Show();
}

// ---- hand-back -------------------------------------------------------------------------------

void FrmCons::Procura(const std::vector<forms::Control *> &Resposta, QString &Procura, const QString &mPesqVirtual,
                      const QString &)
{
    try {
        // "N" keeps Form_Load from filling the grid, which this method does itself after Load.
        m_modoAbertura = "N";
        setPesquisa(mPesqVirtual);
        m_controlesRetorno.clear();
        for (forms::Control *controle : Resposta) {
            // A null control keeps its place in the list, so that positions go on matching the
            // columns.
            m_controlesRetorno.emplace_back(controle ? controle->object() : nullptr);
            // Emptied before the search, so no old values remain when nothing is found or the
            // window closes without a choice.
            escreve(m_controlesRetorno.back(), QString());
        }
        // Procura is the caller's own string, so the caller sees the cleaned text too.
        Procura = Procura.toUpper().remove('\'');
        m_tbProcura = Procura;
        m_caracteresRetirados = false;
        m_codigoNaoEncontrado = false;
        if (!ConsultaConhecida(mPesqVirtual)) {
            avisaSemConsulta(mPesqVirtual);
            return;
        }
        m_rs.fecha();
        m_qtdRegistros = 0;
        // With no Where text at all the query is not run, and the window opens empty for the user
        // to search. A Where made of blanks counts as present, and the search then begins it with
        // " Where ".
        if (!m_where.isEmpty()) {
            m_filtroProcura.clear();
            m_valoresFiltro.clear();
            m_filtroTexto = false;
            m_textoLike.clear();
            m_colunaLike.clear();
            // "*" asks for the whole list, so it adds no filter.
            if (Procura != "*") {
                m_filtroProcura = m_where.trimmed().isEmpty() ? " Where " : " And ";
                // A number is looked up in column 0 by equality, any other text in column 1 by
                // pattern.
                m_filtroTexto = !numerico(Procura);
                if (m_filtroTexto) {
                    m_filtroProcura += comparacaoPadrao(comparada(PesQEL(1)), " Like ", Procura, true, m_valoresFiltro,
                                                        &m_caracteresRetirados);
                    m_textoLike = textoDoBanco(Procura);
                    m_colunaLike = PesQEL(1);
                }
                else if (tipQEL(0) == "A")
                    m_filtroProcura +=
                        comparacaoTexto(PesQEL(0), " = ", Procura, m_valoresFiltro, &m_caracteresRetirados);
                else
                    m_filtroProcura += comparacaoNumero(PesQEL(0), Procura, m_valoresFiltro);
            }
            // The first page, read once: it tells a single match and fills the list.
            AbreConsulta(kPagina);
            // A single match goes straight to the controls, and no window opens.
            if (m_qtdRegistros == 1) {
                const ConsultaPaginada::Linha linha = m_rs.linhas(1, 1).front();
                for (int i = 0; i <= TotCol(); ++i) {
                    // The caller has to pass a control for each column here: a shorter list raises
                    // the subscript error after the first ones were written.
                    if (i >= int(m_controlesRetorno.size()))
                        throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo"));
                    escreve(m_controlesRetorno[size_t(i)], linha[size_t(i)].text());
                }
                return;
            }
            // A code that no row holds: an empty list would offer nothing to choose.
            if (m_qtdRegistros == 0 && Procura != "*" && !m_filtroTexto) {
                // No window opens and the controls stay empty, so this mark is what tells an
                // unknown code apart; "*" and text searches go on to show the empty list.
                m_codigoNaoEncontrado = true;
                return;
            }
        }
        // Load sets up the columns and clears the grid, so the rows can go in just after it.
        Load();
        PreencheGrid();
        mostraNotaPesquisa();
        // Set before Show, so that the activation does not search again over a saved registry
        // form, and Enter or a double click hands the row back.
        m_modoRetorno = 1;
        Show();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), m_nomeFom + " (Procura)");
        ponteiro(forms::vbDefault);
    }
}

void FrmCons::retornaDados()
{
    if (m_modoRetorno == 1) {
        // A caller that passed fewer controls gets the first columns.
        const int linha = linhaCorrente();
        // Grid column i + 1 goes to control i as the cell shows it, mask applied; the single match
        // in Procura writes the value without its mask.
        for (int i = 0; i <= TotCol() && i < int(m_controlesRetorno.size()); ++i)
            escreve(m_controlesRetorno[size_t(i)], textoCelula(i + 1, linha));
    }
    // Comes last, because Form_Unload puts the mode back to 0 and the cells are still needed
    // above.
    Unload();
}
