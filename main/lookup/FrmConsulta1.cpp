/*
 * Runs a search window: a row of heading buttons over a paged grid, with a scroll bar whose value
 * is the number of the current record, counted from 1. The column setters describe the list first,
 * because Form_Load builds the grid, the headings and the field combo from them. A search puts its
 * text in m_textoProcura, opens m_rs through abreConsulta, and mostraResultado then sets the bar's
 * range; each change of the bar loads the page that holds the record and marks its row.
 * m_modoConsulta decides what choosing a row does: 0 opens the registry form, 1 fills a list of
 * controls, 2 writes one coded text to a single control.
 */
#include "main/lookup/FrmConsulta1.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/lookup/Consulta_Comum.h"
#include "main/lookup/FormCadastro.h"
#include "main/lookup/FrmConsulta1_Comum.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

using namespace consulta1;
using consulta::escreve;
using consulta::foca;
using consulta::poe;

namespace {

// This hint is real text in the search box, so TbSql_KeyPress compares against it and empties the
// box on the first ordinary key.
const QString kSemPesquisa = QStringLiteral("[Pressione Enter ou Digitar o Nome para Pesquisa]");
// Both limits cap the scroll bar's Max, and with it the highest record number the user can reach
// in the list.
constexpr int kLimiteJanela = 29000;    // a search from the window
constexpr int kLimiteRetorno = 30000;   // a hand-back call
constexpr int kLinhasPadrao = 16;

// Design geometry, in twips.
constexpr int kAlturaPainel = 555;
constexpr int kAlturaFrame1 = 960;
constexpr int kAlturaBotao = 225;   // the header buttons, and so the header row
constexpr int kAlturaLinha = 240;
constexpr int kAlturaLinhaAlta = 1100;
constexpr int kLarguraRolagem = 255;
constexpr int kEsquerdaGrade = 120;
constexpr int kTopoGrade = 300;
constexpr int kEsquerdaTbSql = 120;
constexpr int kLarguraSair = 1215;
// The top panel's tool bar and "F4 (Novo)" (to 4620), then Fechar and its margin.
constexpr int kLarguraMinimaPainel = 4620 + 60 + kLarguraSair + kEsquerdaTbSql + 150;
constexpr int kLarguraToolbar2 = 375;
constexpr int kAlturaStatus = 315;
// The colour follows VB's order, with red in the lowest byte, so 0x0000FF is red and not blue.
constexpr qint64 kVermelho = 0x0000FF;
constexpr int kTeclaF3 = forms::vbKeyF1 + 2;
constexpr int kTeclaF4 = forms::vbKeyF1 + 3;

// Strips every "&", unlike cabSemAtalho, which loses only the first: "&A&B" gives "AB" here and
// "A&B" there.
QString semAtalhos(QString cabecalho) { return cabecalho.remove('&'); }

// The heading buttons' height, and so the header row's: the design's, or
// more when their font needs it to show a caption whole within the frame.
int alturaDosBotoes(const QPushButton *botao)
{
    // The style is asked for its frame width in pixels, and the sum is turned into twips. At 15
    // twips per pixel, a 17-pixel font with a 2-pixel frame gives (17 + 4) * 15 = 315, which wins
    // over the design's 225.
    QStyleOptionButton opcao;
    opcao.initFrom(botao);
    const int moldura = 2 * botao->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, botao);
    return std::max(kAlturaBotao, (botao->fontMetrics().height() + moldura) * forms::TwipsPerPixel);
}

void ponteiroConsulta(int tipo) { forms::Screen::setMousePointer(tipo); }

// Both callers throw this inside their own try block, so a result that did not open ends up as a
// message to the user and not as an exception leaving the window.
[[noreturn]] void resultadoFechado()
{
    throw vb::Error(3704, QStringLiteral("A operação não é permitida quando o objeto está fechado."));
}

} // namespace

FrmConsulta1::FrmConsulta1(QWidget *parent) : Form(parent) { setMDIChild(true); }

FrmConsulta1::~FrmConsulta1() = default;

// ---- column model --------------------------------------------------------------------------

FrmConsulta1::Coluna &FrmConsulta1::coluna(int i)
{
    // Any index outside 0 to Cols() - 1 raises VB's error 9, so a setter called before setCols has
    // made room for its column throws and writes nothing.
    if (i < 0 || i >= int(m_colunas.size()))
        throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo"));
    return m_colunas[size_t(i)];
}

// Shares the range check of the other overload; the cast is harmless because that overload only
// looks the element up and changes nothing.
const FrmConsulta1::Coluna &FrmConsulta1::coluna(int i) const { return const_cast<FrmConsulta1 *>(this)->coluna(i); }

// Forgets what was worked out about the current columns and table. Each setter that alters the
// table, the number of columns or a column's name or SQL must call it, or later searches would go
// on with facts about the old list.
void FrmConsulta1::esqueceAnalise()
{
    m_tiposColunas.clear();
    m_desempateConhecido = false;
}

// Gives null when there is no registry window, even if m_cadastro is still set, so callers test
// the result before each use.
FormCadastro *FrmConsulta1::FrmCadastro() const { return m_janelaCadastro ? m_cadastro : nullptr; }

void FrmConsulta1::setFrmCadastro(FormCadastro *cadastro)
{
    m_cadastro = cadastro;
    m_janelaCadastro = cadastro ? cadastro->Janela() : nullptr;
}

void FrmConsulta1::setSqlTabela(const QString &texto)
{
    m_sqlTabela = texto;
    esqueceAnalise();
}

void FrmConsulta1::setSqlWhere(const QString &texto)
{
    // The comparison has to come before the assignment. A new filter drops only the tie-break
    // knowledge, since the column types do not depend on it, and setting the same text again costs
    // nothing.
    if (texto != m_sqlWhere)
        m_desempateConhecido = false;
    m_sqlWhere = texto;
}

void FrmConsulta1::setCols(int n)
{
    // Replaces every column with a blank one, so it has to run before the other column setters;
    // whatever they set earlier is lost. A negative count is taken as zero.
    m_colunas.assign(size_t(std::max(0, n)), Coluna());
    esqueceAnalise();
}

void FrmConsulta1::setNomCampo(int i, const QString &texto)
{
    coluna(i).nom = texto;
    esqueceAnalise();
}

void FrmConsulta1::setSqlCampo(int i, const QString &texto)
{
    coluna(i).sql = texto + " ";
    esqueceAnalise();
}

// The flag arrives as text and goes through the Variant's conversion to Boolean, as the one in
// setPesqLike does.
void FrmConsulta1::setNumCampo(int i, const QString &texto) { coluna(i).num = vb::Variant(texto).toBool(); }

void FrmConsulta1::setPesqLike(int i, const QString &texto) { coluna(i).like = vb::Variant(texto).toBool(); }

void FrmConsulta1::setCabCampo(int i, const QString &texto)
{
    Coluna &c = coluna(i);
    c.cab = texto;
    // Only the first "&" goes.
    const int p = texto.indexOf('&');
    c.cabSemAtalho = p < 0 ? texto : texto.left(p) + texto.mid(p + 1);
}

// Records per page, not counting the header row. Zero or a negative m_rows falls back to 16.
int FrmConsulta1::paginaL() const { return m_rows > 0 ? m_rows : kLinhasPadrao; }

// Grid row of record v within its page, from 1 to the page length. With 16 rows, record 20 is on
// row 4, record 17 on row 1, and record 16 leaves remainder 0 and so is on row 16.
int FrmConsulta1::linhaAtual(int v) const
{
    const int r = v % paginaL();
    return r == 0 ? paginaL() : r;
}

// ---- the window ----------------------------------------------------------------------------

void FrmConsulta1::createControls()
{
    setCaption(QStringLiteral(" "));
    // The size tag is read back in Form_Load, which keeps the height and replaces the width.
    setTag(QStringLiteral("W7095H6570"));

    SSPanel1.create();
    Toolbar1.create();
    const auto botao = [&](const QString &chave, const QString &legenda, const QString &dica) {
        Toolbar1->addButton(chave, legenda)->setToolTipText(dica);
    };
    // Separators take up index numbers too: Novo is 1, Edita 3, Retorna 5 and Imprime 7. Form_Load
    // and Toolbar1_ButtonClick rely on these positions, so a button added in between shifts both.
    botao("Novo", QStringLiteral("Novo"), QStringLiteral("Novo Cadastro"));
    Toolbar1->addButton(QString(), QString(), forms::tbrSeparator);
    botao("Edita", QStringLiteral("Edita"), QStringLiteral("Edita Dados"));
    Toolbar1->addButton(QString(), QString(), forms::tbrSeparator);
    botao("Retorna", QStringLiteral("Retorna"), QStringLiteral("Restorna Dados"));
    Toolbar1->addButton(QString(), QString(), forms::tbrSeparator);
    botao("Imprime", QStringLiteral("Imprime"), QStringLiteral("Imprime Dados"));
    fraProdutoConsulta.create();
    optTodos.create(QStringLiteral("Todos"));
    optAtivo.create(QStringLiteral("Ativo"));
    optInativo.create(QStringLiteral("Inativo"));
    cmdSair.create(QStringLiteral("     &Fechar"));
    lblMostra.create(QStringLiteral("F4 (Novo)"));
    lblMostra->setForeColor(kVermelho);

    Frame1.create();
    Label12.create(QStringLiteral("Pesquisa(F3)"));
    cbCampo.create(forms::ComboBox::DropdownList);
    TbSql.create();
    TbSql->setForeColor(kVermelho);
    TbSql->setText(kSemPesquisa);
    Toolbar2.create();
    // The search button: a picture, its text in the tool tip.
    Toolbar2->addButton("Procura", QString(), forms::tbrDefault,
                        QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16))
        ->setToolTipText(QStringLiteral("Procura Dados"));

    SSFrame1.create();
    GrdGrid.create();
    GrdGrid->setFixedCols(0);
    GrdGrid->setFixedRows(1);
    GrdGrid->setRows(kLinhasPadrao + 1);
    GrdGrid->setCols(2);
    // The grid's own scroll bars stay off because it holds just one page; VSGrid moves through the
    // whole result.
    GrdGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GrdGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the first heading button is made here. Form_Load adds the others once the number of
    // columns is known, and the index in BuCell is the column number.
    BuCell.add(0, new forms::CommandButton(this, QStringLiteral("BuCell")));
    // A header sorts when it is clicked, never when the focus lands on it
    // by itself (a window shown, a focused box going away on closing).
    BuCell[0]->setFocusPolicy(Qt::ClickFocus);
    VSGrid.create();
    VSGrid->setMin(0);
    VSGrid->setMax(0);
    LogoTipo.create();

    StatusBar1.create();
    StatusBar1->addPanel(QStringLiteral("Resgistro Corrente: 0/0"), 3600);
    StatusBar1->addPanel(QString(), 600)->setStyle(forms::sbrNum);
    StatusBar1->addPanel(QString(), 600)->setStyle(forms::sbrCaps);

    // Design layout; Form_Load widens it to the columns.
    const int largura = 7095;
    poe(SSPanel1.get(), this, 0, 0, largura, kAlturaPainel);
    poe(Toolbar1.get(), SSPanel1, 60, 60, 3600, 435);
    poe(lblMostra.get(), SSPanel1, 3720, 180, 900, 255);
    poe(fraProdutoConsulta.get(), SSPanel1, 4620, 0, 2670, 520, false);
    poe(optTodos.get(), fraProdutoConsulta, 60, 180, 840, 255);
    poe(optAtivo.get(), fraProdutoConsulta, 900, 180, 780, 255);
    poe(optInativo.get(), fraProdutoConsulta, 1680, 180, 930, 255);
    poe(cmdSair.get(), SSPanel1, largura - kLarguraSair - 270, 90, kLarguraSair, 375);
    poe(Frame1.get(), this, 0, kAlturaPainel, largura, kAlturaFrame1);
    poe(Label12.get(), Frame1, kEsquerdaTbSql, 210, 1200, 255);
    poe(cbCampo.get(), Frame1, 1320, 150, 2800, 315);
    poe(TbSql.get(), Frame1, kEsquerdaTbSql, 540, 5000, 315);
    poe(Toolbar2.get(), Frame1, 5300, 510, kLarguraToolbar2, 375);
    poe(SSFrame1.get(), this, 0, kAlturaPainel + kAlturaFrame1, largura, 4500);
    poe(GrdGrid.get(), SSFrame1, kEsquerdaGrade, kTopoGrade, 6000, 4100);
    poe(BuCell[0], SSFrame1, kEsquerdaGrade, kTopoGrade - 10, 1000, kAlturaBotao);
    poe(VSGrid.get(), SSFrame1, 6200, kTopoGrade - 20, kLarguraRolagem, 4080);
    poe(LogoTipo.get(), SSFrame1, 0, 0, 1200, 870, false);
    poe(StatusBar1.get(), this, 0, 6570 - kAlturaStatus, largura, kAlturaStatus);
    optAtivo->setValue(true);

    Toolbar1->onButtonClick([this](forms::ToolbarButton &b) { Toolbar1_ButtonClick(b); });
    Toolbar2->onButtonClick([this](forms::ToolbarButton &b) { Toolbar2_ButtonClick(b); });
    cmdSair->onClick(this, &FrmConsulta1::cmdSair_Click);
    cbCampo->onClick(this, &FrmConsulta1::cbCampo_Click);
    cbCampo->onKeyPress(this, &FrmConsulta1::cbCampo_KeyPress);
    TbSql->onKeyDown(this, &FrmConsulta1::TbSql_KeyDown);
    TbSql->onKeyPress(this, &FrmConsulta1::TbSql_KeyPress);
    BuCell[0]->onGotFocus([this] { BuCell_GotFocus(0); });
    GrdGrid->onClick(this, &FrmConsulta1::GrdGrid_Click);
    GrdGrid->onDblClick(this, &FrmConsulta1::GrdGrid_DblClick);
    GrdGrid->onKeyDown(this, &FrmConsulta1::GrdGrid_KeyDown);
    GrdGrid->onKeyPress(this, &FrmConsulta1::GrdGrid_KeyPress);
    GrdGrid->onKeyUp(this, &FrmConsulta1::GrdGrid_KeyUp);
    GrdGrid->onMouseUp([this](int b, int s, double x, double y) { GrdGrid_MouseUp(b, s, x, y); });
    VSGrid->onChange(this, &FrmConsulta1::VSGrid_Change);
    VSGrid->onGotFocus(this, &FrmConsulta1::VSGrid_GotFocus);
}

void FrmConsulta1::Form_Load()
{
    ponteiroConsulta(forms::vbHourglass);
    const int L = paginaL();
    // One row more than the page length, for the header row.
    GrdGrid->setRows(L + 1);
    m_sufixoOrdem = " ";
    m_janelaCarregada = "S";
    fraProdutoConsulta->setControlVisible(m_nome == DetalheProduto);
    // m_rowHeight works as a switch: any positive value picks the tall row of 1100 twips, and the
    // value itself is not used as a height.
    const int alturaLinha = m_rowHeight > 0 ? kAlturaLinhaAlta : kAlturaLinha;
    for (int r = 1; r < GrdGrid->Rows(); ++r)
        GrdGrid->setRowHeight(r, alturaLinha);
    setCaption(m_nome);

    // New and Edit as the registry form and CadBottons say; Return only in the hand-back modes.
    const bool temCadastro = FrmCadastro() != nullptr;
    if (temCadastro) {
        if (m_cadBottons.isEmpty())
            m_cadBottons = "11";
        // The first character governs Novo and the second Edita, each together with the separator
        // after it. "10" shows Novo alone, and a text of one character hides Edita because the
        // missing one is not "1".
        const bool novo = m_cadBottons.mid(0, 1) == "1", edita = m_cadBottons.mid(1, 1) == "1";
        Toolbar1->Buttons(1)->setControlVisible(novo);
        Toolbar1->Buttons(2)->setControlVisible(novo);
        Toolbar1->Buttons(3)->setControlVisible(edita);
        Toolbar1->Buttons(4)->setControlVisible(edita);
    } else {
        for (int b = 1; b <= 4; ++b)
            Toolbar1->Buttons(b)->setControlVisible(false);
        lblMostra->setControlVisible(false);
    }
    // The mode must be set before the window loads, as procuraComJanela and Acha do, for Return to
    // appear.
    Toolbar1->Buttons(5)->setControlVisible(m_modoConsulta >= 1);
    Toolbar1->Buttons(6)->setControlVisible(m_modoConsulta >= 1);
    Toolbar1->Buttons(7)->setControlVisible(true);

    int esquerdaRolagem = kEsquerdaGrade;
    VSGrid->setLargeChange(L);
    const int colunas = Cols();
    // The extra column at the end is where SelecionaItem parks the cursor, so that a whole row
    // looks selected and no single cell stands out.
    GrdGrid->setCols(colunas + 1);
    GrdGrid->setColWidth(colunas, 1);   // the spare column, never filled
    int larguraGrade = 1;
    const int alturaBotao = alturaDosBotoes(BuCell[0]);
    GrdGrid->setRowHeight(0, alturaBotao);
    const int topoBotoes = kTopoGrade - 10;

    m_qtdChaves = 0;
    m_larguras.assign(size_t(colunas), 0);
    int esquerdaColuna = 0;
    for (int i = 0; i < colunas; ++i) {
        // This is a copy, so the widening below never reaches the column model. The final width is
        // kept in m_larguras, from which GrdGrid_MouseUp restores it.
        Coluna c = m_colunas[size_t(i)];
        // A shown column is at least as wide as its heading button's caption
        // and as the widest value of the database column it lists.
        if (c.tam > 1) {
            const int cabecalho = (BuCell[0]->fontMetrics().horizontalAdvance(semAtalhos(c.cab)) + 10) *
                                  forms::TwipsPerPixel;
            c.tam = std::max({c.tam, cabecalho, ColunasDaGrade::larguraDoItem(GrdGrid.get(), m_sqlTabela, c.nom, c.mas)});
        }
        m_larguras[size_t(i)] = c.tam;
        // editaCadastro uses this count for the size of the key, so the key flags have to be set
        // before the window loads.
        if (c.key)
            ++m_qtdChaves;
        // Column 0 already has its button from createControls.
        if (i != 0) {
            auto *b = new forms::CommandButton(this, QStringLiteral("BuCell"));
            BuCell.add(i, b);
            b->setParent(SSFrame1);
            b->setFocusPolicy(Qt::ClickFocus);
            b->onGotFocus([this, i] { BuCell_GotFocus(i); });
        }
        GrdGrid->setColWidth(i, c.tam);
        GrdGrid->setColAlignment(i, c.ali);
        larguraGrade += c.tam;
        forms::CommandButton *b = BuCell[i];
        // A width of 1 marks a hidden column. It gets no visible heading, yet its cells are filled
        // like the rest, so it can still supply a key or a returned value.
        if (c.tam == 1) {
            b->setControlVisible(false);
        } else {
            b->setCaption(c.cab);
            b->Move(kEsquerdaGrade + esquerdaColuna, topoBotoes, c.tam, alturaBotao);
            b->setControlVisible(true);
            esquerdaRolagem += c.tam;
        }
        esquerdaColuna += c.tam;
        // Hidden columns are listed in the combo too, which keeps the combo's positions equal to
        // the column numbers.
        cbCampo->AddItem(semAtalhos(c.cab), i);
    }
    if (cbCampo->ListCount() > 0)
        cbCampo->setListIndex(0);

    // Ten twips of slack per column. With shown columns of 1000 and 2000 twips the bar starts at
    // 120 + 3000 + 20 = 3140, and the grid is 1 + 3000 + 255 = 3256 wide.
    esquerdaRolagem += 10 * colunas;
    // Sends the grid to the back, so that the heading buttons laid over its header row stay
    // visible and clickable.
    GrdGrid->ZOrder(1);
    // With 16 normal rows and the design's heading height this is 225 + 16 * 240 + 60 = 4125.
    const int alturaGrade = alturaBotao + (GrdGrid->Rows() - 1) * alturaLinha + 60;
    VSGrid->Move(esquerdaRolagem, topoBotoes - 10, kLarguraRolagem, alturaGrade - 20);
    larguraGrade += kLarguraRolagem;
    GrdGrid->Move(kEsquerdaGrade, kTopoGrade, larguraGrade, alturaGrade);

    // Never narrower than its top panel: the tool bar, "F4 (Novo)" and Fechar side by side.
    const int larguraQuadro = std::max(kEsquerdaGrade + esquerdaRolagem + kLarguraRolagem,
                                       kLarguraMinimaPainel - 120);
    const int alturaQuadro = kTopoGrade + alturaGrade + 120;
    // For the two columns of 1000 and 2000 the list needs 120 + 3140 + 255 = 3515, less than the
    // panel's minimum of 6165 - 120 = 6045, so the frames are 6045 wide and the window 6165.
    SSFrame1->Move(0, kAlturaPainel + kAlturaFrame1, larguraQuadro, alturaQuadro);
    Frame1->Move(0, kAlturaPainel, larguraQuadro, kAlturaFrame1);

    // The size tag keeps its height and takes the width of the frames.
    double largura = 0, altura = 0;
    LmMisc::LeTamanhoForm(Tag().toUpper(), largura, altura);
    const int larguraJanela = larguraQuadro + 120;
    setTag("W" + QString::number(larguraJanela) + "H" + QString::number(qint64(altura)));

    SSPanel1->Move(0, 0, larguraJanela, kAlturaPainel);
    cmdSair->Move(larguraJanela - kLarguraSair - (kEsquerdaTbSql + 150), 90, kLarguraSair, 375);
    // The search button sits against the right edge and the box takes what is left: in a frame of
    // 6045 the button starts at 5550 and the box is 5310 wide.
    const int esquerdaToolbar2 = larguraQuadro - kLarguraToolbar2 - kEsquerdaTbSql;
    Toolbar2->Move(esquerdaToolbar2, 510, kLarguraToolbar2, 375);
    TbSql->Move(kEsquerdaTbSql, 540, esquerdaToolbar2 - 2 * kEsquerdaTbSql, 315);
    StatusBar1->Move(0, kAlturaPainel + kAlturaFrame1 + alturaQuadro, larguraJanela, kAlturaStatus);

    GrdGrid->setRow(1);
    LmMisc::CentraForm(this);
    ponteiroConsulta(forms::vbDefault);
}

void FrmConsulta1::Form_Unload(int &Cancel)
{
    if (FormCadastro *cadastro = FrmCadastro()) {
        // The registry form opened from here goes with it, never with what
        // was typed there and not saved unasked.
        if (cadastro->Janela()->isLoaded() && !cadastro->podeFechar()) {
            Cancel = 1;
            return;
        }
        // Reached only when the registry form is not loaded or has agreed to close; a refusal has
        // already cancelled this unload with all the state below untouched.
        cadastro->Janela()->Unload();
    }
    m_janelaCarregada.clear();
    // Ends the hand-back mode, so the next opening from a menu counts as a plain list and
    // MostraLista searches at once.
    m_modoConsulta = 0;
    // The next opening lists in the order the loaded window lists in, even
    // when a screen's search opens it before it loads.
    m_sufixoOrdem = " ";
}

void FrmConsulta1::cmdSair_Click() { Unload(); }

void FrmConsulta1::trazParaFrente() { Show(); }

void FrmConsulta1::MostraLista()
{
    // Must be read before Show, which makes the window visible and would hide whether this is a
    // fresh opening. A list already on screen keeps its result, and in a hand-back mode the caller
    // has already prepared one.
    const bool aberta = isLoaded() && isVisible();
    Show();
    // A registry opened from a menu shows what it holds; the search box is
    // still there to narrow it.
    if (!aberta && isLoaded() && m_modoConsulta == 0)
        procuraDados();
}

QString FrmConsulta1::legenda() { return isLoaded() ? Caption() : m_nome; }

// ---- searches from the window --------------------------------------------------------------

void FrmConsulta1::AtualizaDados()
{
    try {
        ponteiroConsulta(forms::vbHourglass);
        // The user's text is kept aside because the box is overwritten with the text actually
        // searched while the result is built, and is put back at the end.
        const QString guardado = TbSql->Text().trimmed();
        if (guardado.isEmpty())
            TbSql->setText(Todos);
        m_textoProcura = TbSql->Text().trimmed();
        if (!abreConsulta(paginaL())) {
            // Nothing may page through or hand back a result that never opened.
            VSGrid->setMin(0);
            VSGrid->setMax(0);
            LimpaGrid();
            // A lost connection was told once, by the connection.
            if (m_conexaoCaiu) {
                ponteiroConsulta(forms::vbDefault);
                return;
            }
            // Throws into the catch below, which shows the message and resets the pointer.
            resultadoFechado();
        }
        TbSql->setText(m_textoProcura);
        mostraResultado(kLimiteJanela);
        mostraNotaPesquisa();
        TbSql->setText(guardado);
        ponteiroConsulta(forms::vbDefault);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), legenda() + "(AtualizaDados)");
        ponteiroConsulta(forms::vbDefault);
    }
}

void FrmConsulta1::mostraResultado(int limite)
{
    m_limite = limite;
    // A closed result and an open one without a first record end the same way: the bar at 0/0 and
    // blank rows. Max 0 is the sign of an empty list that the other methods test.
    if (!m_rs.isOpen() || m_rs.linhas(1, 1).empty()) {
        VSGrid->setMin(0);
        VSGrid->setMax(0);
        LimpaGrid();
        return;
    }
    // The first page shows at once; the count, when the page did not tell
    // it, follows before anything else is read from the user.
    const int conhecida = m_rs.contagemConhecida();
    // With the count unknown the bar first covers a single page, for example 16 records, and is
    // extended below once contaAte has counted up to the limit.
    VSGrid->setMax(conhecida >= 0 ? std::min(conhecida, limite) : std::min(paginaL(), limite));
    VSGrid->setMin(1);
    // Setting the bar to the value it already has raises no change, so the page must be loaded by
    // hand when it stands at 1; otherwise VSGrid_Change does the loading.
    if (VSGrid->Value() == 1) {
        m_posicao = 1;
        AtualizaGrid();
    } else {
        VSGrid->setValue(1);
    }
    if (conhecida < 0) {
        // Paints the first page before the count, which may take a while. SelecionaItem afterwards
        // rewrites the total in the status bar.
        GrdGrid->Refresh();
        VSGrid->setMax(m_rs.contaAte(limite));
        SelecionaItem();
    }
}

void FrmConsulta1::mostraNotaPesquisa()
{
    // Over the panels until the next search: the text searched is not the one typed.
    StatusBar1->setSimpleText(m_caracteresRetirados ? kNotaCaracteresRetirados : QString());
}

void FrmConsulta1::Toolbar2_ButtonClick(forms::ToolbarButton &) { procuraDados(); }

void FrmConsulta1::procuraDados()
{
    ponteiroConsulta(forms::vbHourglass);
    // Searches run in capitals, except on the column headed "CodBarra", whose text is searched
    // just as typed.
    if (cbCampo->Text() != "CodBarra")
        TbSql->setText(TbSql->Text().toUpper());
    // An empty box is searched as "?", and the user's own text comes back afterwards, so the "?"
    // does not stay in a box that was left blank.
    const QString guardado = TbSql->Text();
    if (guardado.trimmed() == "?" || guardado.trimmed().isEmpty())
        TbSql->setText("?");
    AtualizaDados();
    TbSql->setText(guardado);
    // With nothing found the focus returns to the box for another try; otherwise it goes to the
    // grid, so the arrow keys work at once.
    if (VSGrid->Max() <= 0)
        foca(TbSql);
    else
        foca(GrdGrid);
    ponteiroConsulta(forms::vbDefault);
}

void FrmConsulta1::cbCampo_Click() { TbSql->setText(QString()); }

void FrmConsulta1::cbCampo_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13)
        foca(TbSql);
}

void FrmConsulta1::TbSql_KeyDown(int &KeyCode, int)
{
    switch (KeyCode) {
    case kTeclaF3: foca(cbCampo); break;
    case forms::vbKeyDown:
        // The press happens in the box but the release arrives at the grid, where GrdGrid_KeyUp
        // would step to the next record. The flag makes it skip that step, so the selection stays
        // on the current record.
        m_setaPendente = true;
        foca(GrdGrid);
        break;
    case kTeclaF4:
        if (FrmCadastro())
            novoCadastro();
        break;
    default: break;
    }
}

void FrmConsulta1::TbSql_KeyPress(int &KeyAscii)
{
    // Setting KeyAscii to 0 swallows the key. Enter searches, Esc closes the window, and an
    // apostrophe never gets into the box, in line with procuraComJanela, which removes it from the
    // text it is given.
    switch (KeyAscii) {
    case 13:
        KeyAscii = 0;
        procuraDados();
        return;
    case '\'': KeyAscii = 0; return;
    case 27:
        KeyAscii = 0;
        Unload();
        return;
    default:
        if (TbSql->Text() == kSemPesquisa)
            TbSql->setText(QString());
    }
}

void FrmConsulta1::BuCell_GotFocus(int Index)
{
    // The focus leaves the heading at once, so that another click on the same heading raises
    // GotFocus again.
    foca(GrdGrid);
    // Must be compared before m_colunaOrdem is updated. A click on a new column sorts ascending
    // and a second one on it descending; further clicks on that column stay descending.
    m_sufixoOrdem = Index == m_colunaOrdem ? " Desc " : "  ";
    m_colunaOrdem = Index;
    AtualizaDados();
}

// ---- the paged grid ------------------------------------------------------------------------

void FrmConsulta1::VSGrid_Change()
{
    const int v = VSGrid->Value();
    if (VSGrid->Max() != 0) {
        // Finds the page from the record number. With 16 rows, record 20 is on row 4 and its page
        // starts at 20 - 4 + 1 = 17.
        const int r = linhaAtual(v);
        GrdGrid->setRow(r);
        m_posicao = v - r + 1;
        AtualizaGrid();
    }
    SelecionaItem();
    // Remembers the last value handled here. The click and key handlers compare it with the bar's
    // value to tell that the page on screen is up to date.
    VSGrid->setTag(QString::number(v));
}

void FrmConsulta1::VSGrid_GotFocus() { foca(GrdGrid); }

// Reads the page that starts at m_posicao and writes it to the grid, leaving the current row where
// it was. Rows past the last record, and cells the record does not have, are blanked so nothing of
// the previous page remains. With Max 0 nothing is read.
void FrmConsulta1::AtualizaGrid()
{
    const int linha = GrdGrid->Row();
    if (VSGrid->Max() != 0) {
        const int L = paginaL();
        const std::vector<ConsultaPaginada::Linha> linhas = m_rs.linhas(m_posicao, L);
        for (int r = 1; r <= L && r < GrdGrid->Rows(); ++r) {
            for (int i = 0; i < Cols(); ++i) {
                const bool temRegistro = r - 1 < int(linhas.size()) && i < int(linhas[size_t(r - 1)].size());
                GrdGrid->setTextMatrix(r, i, temRegistro ? textoCelula(i, linhas[size_t(r - 1)][size_t(i)]) : QString());
            }
        }
    }
    GrdGrid->setRow(linha);
    SelecionaItem();
}

QString FrmConsulta1::textoCelula(int i, const vb::Variant &valor) const
{
    // A null becomes an empty cell before any mask is applied.
    if (valor.isNull())
        return QString();
    const QString mascara = m_colunas[size_t(i)].mas;
    return mascara.isEmpty() ? valor.text() : vb::Format(valor, mascara);
}

void FrmConsulta1::LimpaGrid()
{
    for (int r = 1; r < GrdGrid->Rows(); ++r)
        for (int i = 0; i < Cols(); ++i)
            GrdGrid->setTextMatrix(r, i, QString());
    GrdGrid->setRow(1);
    SelecionaItem();
}

// Marks the whole current row, stores its number in the grid's Tag and refreshes the
// "current/total" text. An empty list, or a cursor on the header, falls back to row 1.
// GrdGrid_Click and GrdGrid_KeyUp read the Tag to undo moves the grid made by itself.
void FrmConsulta1::SelecionaItem()
{
    if (VSGrid->Max() == 0 || GrdGrid->Row() == 0)
        GrdGrid->setRow(1);
    const int sobra = GrdGrid->Cols() - 1;
    GrdGrid->setCol(sobra);
    GrdGrid->setSelection(GrdGrid->Row(), GrdGrid->Row(), 0, sobra);
    GrdGrid->setTag(vb::Str(GrdGrid->Row()));
    StatusBar1->Panels(1)->setText("Registro Corrente: " + vb::Format(VSGrid->Value(), "###,###,###,##0") + "/" +
                                   vb::Format(VSGrid->Max(), "###,###,###,##0"));
}

void FrmConsulta1::GrdGrid_Click()
{
    const int v = VSGrid->Value();
    const int clicada = GrdGrid->Row();
    // Turns the clicked row into a record number. With record 20 current on row 4, a click on row
    // 6 gives 20 + 6 - 4 = 22. On a partly filled last page the result can exceed Max, and the
    // click is then refused.
    const int t = v + clicada - linhaAtual(v);
    if (VSGrid->Max() != 0 && t >= 1 && t <= VSGrid->Max()) {
        VSGrid->setValue(t);
        if (VSGrid->Tag() == QString::number(VSGrid->Value())) {
            GrdGrid->setRow(clicada);
            SelecionaItem();
        }
    } else {
        // No record there: the row of the current record stays selected.
        GrdGrid->setRow(int(vb::Val(GrdGrid->Tag())));
        SelecionaItem();
    }
}

void FrmConsulta1::GrdGrid_DblClick() { escolheLinha(); }

// Shared by double click and Enter. In the hand-back modes the row is returned; otherwise it is
// opened for editing, or a new record is started when the list is empty. Without a registry form a
// plain list does nothing.
void FrmConsulta1::escolheLinha()
{
    SelecionaItem();
    forms::DoEvents();
    if (m_modoConsulta == 1 || m_modoConsulta == 2)
        retornaDados();
    else if (FrmCadastro())
        VSGrid->Max() != 0 ? editaCadastro() : novoCadastro();
}

// "F4 (Novo)" holds on a listed row too, where a list with rows puts the focus.
void FrmConsulta1::GrdGrid_KeyDown(int &KeyCode, int)
{
    if (KeyCode == kTeclaF4 && FrmCadastro())
        novoCadastro();
}

void FrmConsulta1::GrdGrid_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13)
        escolheLinha();
    else if (KeyAscii == 27)
        foca(TbSql);
}

void FrmConsulta1::GrdGrid_KeyUp(int &KeyCode, int)
{
    // Movement is in record numbers, kept within 1 and Max. With 16 rows and 30 records, Page Down
    // from 20 would reach 36 and stops at 30, and Page Up from 10 stops at 1.
    const int v = VSGrid->Value(), M = VSGrid->Max(), L = paginaL();
    switch (KeyCode) {
    case forms::vbKeyDown:
        if (v + 1 <= M) {
            // Swallows the release of the Down key that brought the focus here from the search
            // box.
            if (!m_setaPendente)
                VSGrid->setValue(v + 1);
            m_setaPendente = false;
        }
        break;
    case forms::vbKeyUp:
        if (v - 1 > 0)
            VSGrid->setValue(v - 1);
        break;
    case forms::vbKeyPageDown:
        if (M != 0)
            VSGrid->setValue(v + L > M ? M : v + L);
        break;
    case forms::vbKeyPageUp:
        if (M != 0)
            VSGrid->setValue(v - L <= 0 ? 1 : v - L);
        break;
    case forms::vbKeyEnd:
        if (M != 0)
            VSGrid->setValue(M);
        break;
    case forms::vbKeyHome:
        if (M != 0)
            VSGrid->setValue(1);
        break;
    case kTeclaF3: foca(cbCampo); break;
    default: break;
    }
    // The grid moved its own cursor on the key: the current record's row is the one to show.
    if (VSGrid->Tag() == QString::number(VSGrid->Value())) {
        GrdGrid->setRow(int(vb::Val(GrdGrid->Tag())));
        SelecionaItem();
    }
}

void FrmConsulta1::GrdGrid_MouseUp(int, int, double, double)
{
    // Back to the widths the window opened with: a drag on a border does not stay.
    for (int i = 0; i < Cols() && i < int(m_larguras.size()); ++i)
        GrdGrid->setColWidth(i, m_larguras[size_t(i)]);
    GrdGrid->setColWidth(Cols(), 1);
}

// ---- hand-back -----------------------------------------------------------------------------

void FrmConsulta1::Procura(const std::vector<forms::Control *> &resposta, QString &procura, const QString &)
{
    procuraComJanela(resposta, procura, false);
}

void FrmConsulta1::ProcuraNaLista(const std::vector<forms::Control *> &resposta, QString &procura)
{
    // The list opens even for a single match, where Procura would fill the controls directly.
    procuraComJanela(resposta, procura, true);
}

void FrmConsulta1::ProcuraPeloBotao(const std::vector<forms::Control *> &resposta, QString &procura,
                                    const QString &escolhido)
{
    // When the text is the one already chosen, the list is shown even for a single match, so the
    // user can pick something else and does not just get the same record again.
    const QString texto = procura.trimmed();
    procuraComJanela(resposta, procura, !texto.isEmpty() && texto == escolhido.trimmed());
}

void FrmConsulta1::procuraComJanela(const std::vector<forms::Control *> &resposta, QString &procura, bool sempre)
{
    try {
        m_controlesRetorno.clear();
        for (forms::Control *controle : resposta) {
            // A null control still takes a place in the list, since the k-th control receives the
            // k-th column. All are emptied before the search, so a search that finds nothing
            // leaves them blank.
            m_controlesRetorno.emplace_back(controle ? controle->object() : nullptr);
            escreve(m_controlesRetorno.back(), QString());
        }
        // Changes the caller's string as well: "o'brien" comes back as "OBRIEN".
        procura = procura.toUpper().remove('\'');
        m_textoProcura = listaTudo(procura) ? Todos : procura;
        if (!abreConsulta(2)) {
            // A lost connection was told once, by the connection: the
            // controls stay empty, nothing found.
            if (m_conexaoCaiu)
                return;
            resultadoFechado();
        }
        // Exactly one match goes straight to the controls and no window appears. A request for the
        // full list opens the window even if it holds a single record.
        if (!sempre && m_textoProcura != Todos && m_rs.contagemConhecida() == 1) {
            preencheControles(m_rs.linhas(1, 1).front());
            return;
        }
        // Has to precede trazParaFrente, because Form_Load decides by it whether Return is shown.
        m_modoConsulta = 1;
        TbSql->setText(m_textoProcura);
        mostraResultado(kLimiteRetorno);
        mostraNotaPesquisa();
        trazParaFrente();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), legenda() + " (Procura)");
        ponteiroConsulta(forms::vbDefault);
    }
}

// Stops at the shorter of the two lists, so extra controls stay empty. The values go out as plain
// text, without the column's mask.
void FrmConsulta1::preencheControles(const ConsultaPaginada::Linha &linha)
{
    for (size_t k = 0; k < m_controlesRetorno.size() && k < linha.size(); ++k)
        escreve(m_controlesRetorno[k], linha[k].text());
}

// Fills one control with a text built from the columns whose numbers appear in retorno. A single
// match is written without a window; several matches, or a blank search text, open the list in
// mode 2.
void FrmConsulta1::Acha(forms::Control *resposta, const QString &retorno, const QString &procura)
{
    m_controleRetorno = resposta ? resposta->object() : nullptr;
    m_colunasRetorno = retorno;
    m_textoProcura = procura.trimmed();
    if (!m_textoProcura.isEmpty() && listaTudo(m_textoProcura))
        m_textoProcura = Todos;
    if (m_textoProcura.isEmpty()) {
        escreve(m_controleRetorno, QString());
        m_modoConsulta = 2;
        TbSql->setText(QString());
        // Closing the result makes mostraResultado take its empty branch, so a blank search shows
        // an empty list and not the rows of an earlier one.
        m_rs.fecha();
        m_caracteresRetirados = false;
        mostraResultado(kLimiteRetorno);
        mostraNotaPesquisa();
        trazParaFrente();
        return;
    }
    if (!abreConsulta(2))
        return;
    if (m_textoProcura != Todos && m_rs.contagemConhecida() == 1) {
        const ConsultaPaginada::Linha linha = m_rs.linhas(1, 1).front();
        QString texto;
        // Each requested column adds its number followed by its masked value in parentheses. With
        // "02" requested and the values 15 and ANA in columns 0 and 2, the control receives
        // "0(15)2(ANA)".
        for (int i = 0; i < Cols() && i < int(linha.size()); ++i) {
            const QString numero = QString::number(i);
            if (m_colunasRetorno.contains(numero))
                texto += numero + "(" + textoCelula(i, linha[size_t(i)]) + ")";
        }
        escreve(m_controleRetorno, texto);
        return;
    }
    escreve(m_controleRetorno, QString());
    m_modoConsulta = 2;
    TbSql->setText(m_textoProcura);
    mostraResultado(kLimiteRetorno);
    mostraNotaPesquisa();
    trazParaFrente();
}

// Hands back the selected row as the grid shows it, masks included, then closes the window, which
// also resets the mode. Outside modes 1 and 2 it neither writes nor closes.
void FrmConsulta1::retornaDados()
{
    const int linha = GrdGrid->Row();
    if (m_modoConsulta == 1) {
        for (size_t k = 0; k < m_controlesRetorno.size() && int(k) < Cols(); ++k)
            escreve(m_controlesRetorno[k], GrdGrid->TextMatrix(linha, int(k)));
    } else if (m_modoConsulta == 2) {
        // Column numbers are looked up as pieces of one string, so with more than ten columns they
        // take two digits; a bare "1" would also be found inside "10". Column 3 of 12 is then
        // looked up and written as "03".
        const bool doisDigitos = Cols() > 10;
        QString texto;
        for (int i = 0; i < Cols(); ++i) {
            const QString numero = doisDigitos ? QString::asprintf("%02d", i) : QString::number(i);
            if (m_colunasRetorno.contains(numero))
                texto += numero + "(" + GrdGrid->TextMatrix(linha, i) + ")";
        }
        escreve(m_controleRetorno, texto);
    } else {
        return;
    }
    Unload();
}

// ---- the registry form ---------------------------------------------------------------------

void FrmConsulta1::Toolbar1_ButtonClick(forms::ToolbarButton &Button)
{
    // The even positions are separators, so they have no case here.
    switch (Button.Index()) {
    case 1: novoCadastro(); break;
    case 3: editaCadastro(); break;
    case 5: retornaDados(); break;
    case 7:
        ponteiroConsulta(forms::vbHourglass);
        ImprimeDados();
        ponteiroConsulta(forms::vbDefault);
        break;
    default: break;
    }
}

void FrmConsulta1::novoCadastro()
{
    FormCadastro *cadastro = FrmCadastro();
    if (!cadastro)
        return;
    ponteiroConsulta(forms::vbHourglass);
    cadastro->Novo();
    ponteiroConsulta(forms::vbDefault);
}

void FrmConsulta1::editaCadastro()
{
    FormCadastro *cadastro = FrmCadastro();
    if (!cadastro)
        return;
    ponteiroConsulta(forms::vbHourglass);
    // An empty list, or a list without a key column, has nothing to edit.
    if (VSGrid->Max() == 0 || m_qtdChaves == 0) {
        ponteiroConsulta(forms::vbDefault);
        return;
    }
    cadastro->setTipo(m_tipoEdicao);
    // Takes the highest key index, not the count: with two key columns it receives 1, and the loop
    // below fills keys 0 and 1 in column order.
    cadastro->setKeys(m_qtdChaves - 1);
    const int linha = GrdGrid->Row();
    const int sobra = GrdGrid->Cols() - 1;
    int k = 0;
    for (int i = 0; i < Cols(); ++i) {
        if (!m_colunas[size_t(i)].key)
            continue;
        // The key is taken from the grid's text, so a key column with a mask delivers the masked
        // form.
        cadastro->setKey(k++, GrdGrid->TextMatrix(linha, i));
        GrdGrid->setCol(sobra);
    }
    cadastro->Janela()->Show();
    ponteiroConsulta(forms::vbDefault);
}

void FrmConsulta1::Form_Activate()
{
    FormCadastro *cadastro = FrmCadastro();
    QString guardado;
    // An "S" as the second character of Tipo marks a record just saved. Only then is the list
    // searched again; any other activation just marks the row and places the focus.
    if (cadastro && cadastro->Tipo().mid(1, 1) == "S") {
        guardado = TbSql->Text();
        int coluna = 0;
        // Builds the text for the repeated search. With the combo on NOME and ANA in the box it
        // becomes "NOME=ANA"; a request for everything becomes a blank box, which AtualizaDados
        // turns into the full list.
        if (listaTudo(guardado))
            TbSql->setText(QString());
        else if (!colunaPorCabecalho(guardado, coluna))   // a "<header>=<value>" text is searched as it is
            TbSql->setText(cbCampo->Text() + "=" + guardado);
        // Read before the search, which takes the bar back to the start, so the user can be
        // returned to the same record number.
        const int v = VSGrid->Value();
        AtualizaDados();
        if (v != 0 && v != VSGrid->Value()) {
            const int M = VSGrid->Max();
            // The list may have become shorter. Coming from record 20 with 19 left, the bar goes
            // to 19. If it already stands on Max, setting it again would raise no change, so the
            // handler is called directly.
            if (v > M) {
                if (VSGrid->Value() == M)
                    VSGrid_Change();
                else
                    VSGrid->setValue(M);
            } else {
                VSGrid->setValue(v);
            }
        }
        // Only a saved mark is taken back: an edit still open keeps its mode.
        cadastro->setTipo(QString());
    }
    SelecionaItem();
    // Puts back what the user had typed in place of the built "<header>=<value>" text.
    if (!guardado.isEmpty())
        TbSql->setText(guardado);
    if (VSGrid->Max() == 0)
        foca(TbSql);
    else
        foca(GrdGrid);
}
