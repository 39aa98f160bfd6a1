/*
 * Collects the filters of a family of product, stock and sales reports and hands the chosen report
 * to the printing layer. TipoRel, which must be set before the form loads, steers it: Form_Load
 * adapts the visible filters and caption, and arquivoRelatorio picks the report file.
 * BuImprimir_Click joins that file with the query from MontaSqlRelatorio and the report's formulas
 * into one request. Each searchable filter is a visible search box with a hidden code and a hidden
 * name, kept in step by change handlers that the lookup results pass through.
 */
#include "main/reports/FrmRelMovProdutoCons.h"

#include "common/Globals.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "common/ImprimeRelatorio.h"
#include "platform/data/Connection.h"
#include "platform/forms/Events.h"
#include "platform/os/Services.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QStyle>

namespace {

// The captions of the codes that change it (their blanks are the system's).
QString legenda(const QString &codigo, const QString &tipoAgrupa)
{
    if (codigo == "EA")
        return QStringLiteral("Produto - Estoque atual ");
    if (codigo == "EE")
        return QStringLiteral("Notas fiscal de movimentação de entrada de produtos");
    if (codigo == "EM")
        return QStringLiteral("Produto que atingiu o estoque mínimo ");
    if (codigo == "EV")
        return QStringLiteral("Produto Vencido ou para Vencer");
    if (codigo == "NS")
        return QStringLiteral("Notas fiscal de movimentação de Saída de produtos");
    if (codigo == "ECV")
        return QStringLiteral("Relatório - Estoque Atual, Custo Bruto e Valor de Vendas");
    if (codigo == "ECP")
        return QStringLiteral("Relatório - Estoque Atual, Custo Bruto, % Venda e Valor de Vendas");
    if (codigo == "ECPG")
        return QStringLiteral("Estoque Atual, Custo Bruto, % Venda e Valor de Vendas - Agrupado");
    // The one code whose caption also depends on the grouping.
    if (codigo == "ECMG")
        return tipoAgrupa == "G" ? QStringLiteral("Estoque Atual e Margem   Agrupado")
                                 : QStringLiteral("Estoque Atual, Custo Bruto, % Venda, Margem e Valor de Vendas");
    if (codigo == "COMISSAO")
        return QStringLiteral("Estoque Atual, Custo Bruto, Valor de Vendas e % Comissão Vendedor");
    if (codigo == "INV")
        return QStringLiteral("Relatório de Inventário de Produtos - Após o Fechamento do Dia");
    // Codes without a caption of their own, such as V, get an empty text; Form_Load does not apply
    // it and leaves the caption from createControls.
    return QString();
}

// Codes whose caption is passed to the report as its title. INV has a caption on the form but is
// not in this list, so its report gets no title from here.
const QStringList kCodigosNomeRel = {"COMISSAO", "EM", "EA", "EV", "EE", "NS", "ECV", "ECP", "ECPG", "ECMG"};

// Places a control inside a container at a position in twips.
template <class C> C *poe(C *controle, QWidget *dentro, int esquerda, int topo, int largura, int altura)
{
    // The parent is set first because the position counts from the parent's corner. Returning the
    // control lets a call create, place and use it in one expression.
    controle->setParent(dentro);
    controle->Move(esquerda, topo, largura, altura);
    return controle;
}

} // namespace

FrmRelMovProdutoCons::FrmRelMovProdutoCons(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    // The controls stand at fixed positions, so a larger window would only add empty space.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

QString FrmRelMovProdutoCons::Key(int indice) const
{
    // Checked before the cast, since a negative index would turn into a huge unsigned one. Error 9
    // is Visual Basic's subscript out of range.
    if (indice < 0 || indice >= int(m_key.size()))
        throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo"));
    return m_key[size_t(indice)];
}

void FrmRelMovProdutoCons::setKey(int indice, const QString &valor)
{
    // Same bounds as Key: writing outside them raises the error and does not enlarge the storage.
    if (indice < 0 || indice >= int(m_key.size()))
        throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo"));
    m_key[size_t(indice)] = valor;
}

void FrmRelMovProdutoCons::createControls()
{
    setCaption(QStringLiteral("Relatório Movimentação de Produtos Vendido"));
    setTag(QStringLiteral("W8115H7635"));
    // Lets the form see keys before the focused control, which Form_KeyPress relies on.
    setKeyPreview(true);
    // Returns the button it was given, so it fits inside a call to poe.
    const auto lupa = [](forms::CommandButton *b) {
        b->setPicture(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
        return b;
    };
    // The part of the tag both date boxes share; each adds its own D entry with the name of the
    // field.
    const QString tagData = QStringLiteral("C(DT008DD/MM/YYYY)A(CH0000DataDemissao)");
    const QString tagNumero = QStringLiteral("C(NU012############0.00)");
    // Parent of the filter rows: their coordinates count from this frame, not from the form.
    QWidget *fra = poe(fraCliente.create(), this, 120, 60, 7755, 5790);

    // Period row.
    poe(lbPer.create(QStringLiteral("Data de Venda")), fra, 120, 330, 1600, 255);
    poe(txtDataDe.createTagged(tagData + QStringLiteral("D(00Data inicial)")), fra, 1800, 300, 1300, 315);
    poe(VsDe.create(), fra, 3105, 300, 255, 315);
    poe(lblAte2.create(QStringLiteral("até")), fra, 3480, 330, 400, 255);
    poe(txtDataAte.createTagged(tagData + QStringLiteral("D(00Data final)")), fra, 3900, 300, 1300, 315);
    poe(VsAte.create(), fra, 5205, 300, 255, 315);
    // Pairs each spinner with its date box so both ends of the period are wired alike.
    for (auto [t, b] : {std::pair{txtDataDe.get(), VsDe.get()}, std::pair{txtDataAte.get(), VsAte.get()}}) {
        // The range runs from 1 to -1, one step either side of zero, so the value expresses a
        // direction and not a date.
        b->setMin(1);
        b->setMax(-1);
        // Copies the two pointers, which stay valid after the loop ends; references to the loop's
        // names would not.
        b->onChange([b, t] { LmDate::ConsisteDataCheck(b, t); });
        LmDate::SetasDoSpinner(b, t);
    }

    // Group and sub-group row.
    poe(lbGrupo.create(QStringLiteral("Grupo")), fra, 120, 930, 900, 255);
    poe(txtProcura2.create(), fra, 1020, 900, 2400, 315);
    poe(lupa(cmdBusca2.create()), fra, 3435, 900, 375, 315);
    poe(lbSubGrupo.create(QStringLiteral("Sub Grupo")), fra, 3840, 930, 1020, 255);
    poe(txtProcura7.create(), fra, 4860, 900, 2280, 315);
    poe(lupa(cmdBusca7.create()), fra, 7155, 900, 375, 315);
    // Hold the chosen codes. They are created without a position because the loop further down
    // hides them.
    txtCodigo2.createTagged(QStringLiteral("A(FL0000idProdGrupo) "));
    txtCodigo7.createTagged(QStringLiteral("A(FL0000idSubGrupo)B(ProdutoEstoque)"));

    // Expiry frame, shown for "EV" in the place the group row leaves.
    poe(fraProdVencimento.create(), fra, 120, 1260, 7410, 600);
    poe(opt1.create(QStringLiteral("Todos")), fraProdVencimento.get(), 120, 240, 1000, 255);
    poe(opt2.create(QStringLiteral("Somente os Produtos Vencidos")), fraProdVencimento.get(), 1200, 240, 2700, 255);
    poe(Label4.create(QStringLiteral("Número de dias para Vencer")), fraProdVencimento.get(), 4000, 240, 2400, 255);
    poe(txtDiaVencer.createTagged(tagNumero + QStringLiteral("D(00Número de dias para Vencer)")),
        fraProdVencimento.get(), 6450, 210, 800, 315);
    // Set before the handlers are attached, so the click code of opt1 does not run and the next
    // line has to disable the days box itself.
    opt1->setValue(true);
    txtDiaVencer->setControlEnabled(false);
    fraProdVencimento->setControlVisible(false);

    // Manufacturer row, with the product-code range that is never shown.
    poe(lblProduto.create(QStringLiteral("Código Produto")), fra, 120, 1980, 1300, 255);
    poe(txtProdDe.createTagged(QStringLiteral("D(00Código Produto inicial)")), fra, 1420, 1950, 700, 315);
    poe(lblProdA.create(QStringLiteral("a")), fra, 2150, 1980, 150, 255);
    poe(txtProdAte.createTagged(QStringLiteral("D(00Código Produto final)")), fra, 2300, 1950, 700, 315);
    for (forms::Control *c :
         std::initializer_list<forms::Control *>{lblProduto.get(), txtProdDe.get(), lblProdA.get(), txtProdAte.get()})
        c->setControlVisible(false);
    poe(lbFabricante.create(QStringLiteral("Fabricante")), fra, 3120, 1980, 960, 255);
    poe(txtProcura4.create(), fra, 4080, 1950, 3060, 315);
    poe(lupa(cmdBusca4.create()), fra, 7155, 1950, 375, 315);
    txtCodigo4.createTagged(QStringLiteral("A(FL0000IdFabricante)B(ProdutoEstoque)"));

    // Barcode row.
    poe(lblBarra.create(QStringLiteral("Código de Barra")), fra, 120, 2460, 1600, 255);
    poe(txtBarraDe.createTagged(tagNumero), fra, 1800, 2430, 2200, 315);
    poe(lblBarraA.create(QStringLiteral("a")), fra, 4080, 2460, 150, 255);
    poe(txtBarraAte.createTagged(tagNumero), fra, 4300, 2430, 2200, 315);

    // Ordering.
    poe(lblClasseABC.create(QStringLiteral("Tipo Classificação")), fra, 120, 2940, 1650, 255);
    poe(cboClas1.create(forms::ComboBox::DropdownList), fra, 1800, 2910, 3000, 315);

    // Words of the description, or one product.
    poe(lblPalavras.create(QStringLiteral("Produtos com o conjunto de Palavras")), fra, 120, 3390, 3330, 255);
    poe(txtProcura1.create(), fra, 120, 3660, 7000, 315);
    poe(lupa(cmdBusca1.create()), fra, 7155, 3660, 375, 315);
    txtCodigo1.createTagged(QStringLiteral("A(FL0000idProduto)B(ProdutoEstoque)"));
    // The name boxes are created inside this list, so it must stay ahead of the wiring below that
    // takes their pointers.
    for (forms::TextBox *t : {txtCodigo1.get(), txtCodigo2.get(), txtCodigo4.get(), txtCodigo7.get(), txtNome1.create(),
                              txtNome2.create(), txtNome4.create(), txtNome7.create()})
        t->setControlVisible(false);

    // Stock sign, or minimum stock in its place. The option buttons of a
    // frame stand below its caption.
    poe(fraEstoque.create(QStringLiteral("Produto em Estoque")), fra, 120, 4020, 7410, 630);
    const char *estoque[] = {"Estoque <> 0", "Estoque Positivo", "Estoque Negativo", "Todos"};
    const int esquerdaEstoque[] = {120, 1830, 3840, 5850};
    const int larguraEstoque[] = {1650, 1950, 1950, 1400};
    for (int i = 0; i < 4; ++i)
        poe(optEstoque.create(i, QString::fromUtf8(estoque[i])), fraEstoque.get(), esquerdaEstoque[i], 315,
            larguraEstoque[i], 255);
    // Index 3 is the choice without a stock condition. Form_Load hides this frame for several
    // reports, which then keep this value.
    optEstoque[3]->setValue(true);
    // The minimum-stock choices are long: two a row, the frame reaching into
    // the place of the notes frame, which never shows with it.
    poe(fraMinimo.create(QStringLiteral("Estoque Mínimo")), fra, 120, 4020, 7410, 960);
    const char *minimo[] = {"Todos que tem Estoque Mínimo", "Estoque Atual <= Estoque Mínimo",
                            "Estoque Atual > Estoque Mínimo", "Estoque Atual = Estoque Mínimo"};
    // Comparison signs stored as tags, in the same order as the captions above. The first is empty
    // because that choice compares nothing.
    const char *comparacao[] = {"", "<=", ">", "="};
    for (int i = 0; i < 4; ++i) {
        // Two columns 3600 apart and two rows 330 apart: index 3 lands at 3720 across and 645
        // down.
        poe(optEstMinimo.create(i, QString::fromUtf8(minimo[i])), fraMinimo.get(), 120 + (i % 2) * 3600,
            315 + (i / 2) * 330, 3500, 255);
        optEstMinimo[i]->setTag(QString::fromLatin1(comparacao[i]));
    }
    optEstMinimo[0]->setValue(true);
    fraMinimo->setControlVisible(false);

    // Posted state of the stock notes.
    poe(fraNotasEntrada.create(), fra, 120, 4650, 7410, 480);
    poe(optNaoBaixada.create(QStringLiteral("Notas não baixada ")), fraNotasEntrada.get(), 120, 180, 2200, 255);
    poe(optBaixada.create(QStringLiteral("Notas baixada")), fraNotasEntrada.get(), 2500, 180, 2200, 255);
    poe(optTodas.create(QStringLiteral("Todas as Notas")), fraNotasEntrada.get(), 4900, 180, 2200, 255);
    optTodas->setValue(true);
    fraNotasEntrada->setControlVisible(false);

    // Sale price.
    poe(fraValorVenda.create(QStringLiteral("Preço do Produto")), fra, 120, 5130, 7410, 600);
    poe(optPrecoVenda.create(0, QStringLiteral("Valor de Venda >0")), fraValorVenda.get(), 120, 300, 2200, 255);
    poe(optPrecoVenda.create(1, QStringLiteral("Valor de Venda <=0")), fraValorVenda.get(), 2500, 300, 2200, 255);
    // The indexes are 0, 1 and 5, with none between, so code that walks these buttons cannot count
    // from 0 to 2.
    poe(optPrecoVenda.create(5, QStringLiteral("Todos")), fraValorVenda.get(), 4900, 300, 2200, 255);
    optPrecoVenda[5]->setValue(true);

    poe(chkZebrado.create(QStringLiteral("Imprimir linhas com 2 cores")), this, 240, 5880, 3500, 300);
    poe(BuImprimir.create(QStringLiteral("     &Imprimir")), this, 3840, 6300, 1900, 500);
    poe(cmdSair.create(QStringLiteral("     &Sair")), this, 5880, 6300, 1900, 500);

    BuImprimir->onClick(this, &FrmRelMovProdutoCons::BuImprimir_Click);
    cmdSair->onClick([this] { Unload(); });
    cmdBusca1->onClick(this, &FrmRelMovProdutoCons::cmdBusca1_Click);
    cmdBusca2->onClick(this, &FrmRelMovProdutoCons::cmdBusca2_Click);
    cmdBusca4->onClick(this, &FrmRelMovProdutoCons::cmdBusca4_Click);
    cmdBusca7->onClick(this, &FrmRelMovProdutoCons::cmdBusca7_Click);
    // Each search box with its hidden code and name: a new text drops the
    // earlier choice, so it no longer filters (the sub-group too).
    for (auto [codigo, nome, procura] : {std::tuple{txtCodigo1.get(), txtNome1.get(), txtProcura1.get()},
                                         std::tuple{txtCodigo2.get(), txtNome2.get(), txtProcura2.get()},
                                         std::tuple{txtCodigo4.get(), txtNome4.get(), txtProcura4.get()},
                                         std::tuple{txtCodigo7.get(), txtNome7.get(), txtProcura7.get()}}) {
        // An emptied code takes its name along, so a name is not left standing without the code
        // that filters.
        codigo->onChange([codigo, nome] {
            if (codigo->Text().isEmpty())
                nome->setText(QString());
        });
        // Shows a name found by a lookup in the search box. The handler below then finds both
        // texts equal and leaves the code alone, which ends the chain.
        nome->onChange([nome, procura] { procura->setText(nome->Text()); });
        procura->onChange([codigo, nome, procura] {
            // Blanks at the ends do not count as a new text. With a product chosen, changing one
            // letter of its name makes the two differ and empties the code.
            if (procura->Text().trimmed() != nome->Text().trimmed()) {
                codigo->setText(QString());
                nome->setText(QString());
            }
        });
    }
    // Leaving the first box makes the range a single barcode, replacing any end typed before. The
    // end is therefore typed last.
    txtBarraDe->onLostFocus([this] { txtBarraAte->setText(txtBarraDe->Text()); });
    // Selects the copied code, so typing replaces it at once.
    txtBarraAte->onGotFocus([this] {
        txtBarraAte->setSelStart(0);
        txtBarraAte->setSelLength(int(txtBarraAte->Text().size()));
    });
    // The number of days has no use when all products are listed, so it is emptied and locked; a
    // leftover number could otherwise still be read.
    opt1->onClick([this] {
        txtDiaVencer->setText(QString());
        txtDiaVencer->setControlEnabled(false);
    });
    // Unlocks the box, starting empty rather than from an earlier number.
    opt2->onClick([this] {
        txtDiaVencer->setText(QString());
        txtDiaVencer->setControlEnabled(true);
    });
}

void FrmRelMovProdutoCons::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // The first three entries are common to all reports. Position 3 exists only for V and COMISSAO
    // and means something different in each, so readers of the index must look at TipoRel too.
    cboClas1->Clear();
    cboClas1->AddItem(QStringLiteral("Código Produto"));
    cboClas1->AddItem(QStringLiteral("Nome Produto"));
    cboClas1->AddItem(QStringLiteral("Grupo e Nome Produto"));
    if (TipoRel == "V")
        cboClas1->AddItem(QStringLiteral("Quantidade Vendida"));
    if (TipoRel == "COMISSAO") {
        cboClas1->AddItem(QStringLiteral("Comissão Vendedor"));
        // The commission report starts with its own order; the others start by product name.
        cboClas1->setListIndex(3);
    } else {
        cboClas1->setListIndex(1);
    }
    const QString hoje = vb::formatDate(platform::os::clock().now(), QStringLiteral("dd/mm/yyyy"));
    // Filled for every report, even those that hide the dates below. BuImprimir_Click tests only
    // for empty text, so hidden dates still reach the report as formulas.
    txtDataDe->setText(hoje);
    txtDataAte->setText(txtDataDe->Text());

    // Hides the whole period row but leaves its texts alone.
    const auto escondeDatas = [this] {
        for (forms::Control *c : std::initializer_list<forms::Control *>{lbPer.get(), txtDataDe.get(), VsDe.get(),
                                                                         lblAte2.get(), txtDataAte.get(), VsAte.get()})
            c->setControlVisible(false);
    };
    // Worked out once here and applied in the branches that have a caption.
    const QString titulo = legenda(TipoRel, TipoAgrupa);
    // Both kinds of stock note ask for the posted state, so its frame appears only for them.
    if (TipoRel == "EE" || TipoRel == "NS") {
        setCaption(titulo);
        lbPer->setCaption(QStringLiteral("Data Entrada"));
        fraNotasEntrada->setControlVisible(true);
    } else if (TipoRel == "EM") {
        setCaption(titulo);
        escondeDatas();
        // The stock sign cannot be chosen here, so it is set to the choice without a condition.
        optEstoque[3]->setValue(true);
        // Both frames stand at the same spot, 4020 down, so one must be hidden when the other is
        // shown.
        fraMinimo->setControlVisible(true);
        fraEstoque->setControlVisible(false);
    } else if (TipoRel == "EA") {
        setCaption(titulo);
        escondeDatas();
    } else if (TipoRel == "EV") {
        setCaption(titulo);
        escondeDatas();
        fraProdVencimento->setControlVisible(true);
        // Tops of 930 and 900 become 330 and 300, the height of the date row just hidden. The move
        // is relative, so running it twice on the same controls would push them out of the frame.
        for (forms::Control *c :
             std::initializer_list<forms::Control *>{lbGrupo.get(), txtProcura2.get(), cmdBusca2.get(),
                                                     lbSubGrupo.get(), txtProcura7.get(), cmdBusca7.get()})
            c->Move(c->Left(), c->Top() - 600);
    } else if (TipoRel == "ECP" || TipoRel == "ECV" || TipoRel == "ECMG" || TipoRel == "COMISSAO" ||
               TipoRel == "ECPG") {
        setCaption(titulo);
        escondeDatas();
        fraEstoque->setControlVisible(false);
    } else if (TipoRel == "INV") {
        setCaption(titulo);
        // The inventory keeps its dates and only renames them.
        lbPer->setCaption(QStringLiteral("Período"));
    } else if (TipoRel == "V") {
        // Sales keep the period and the caption given by createControls.
        fraEstoque->setControlVisible(false);
    }
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmRelMovProdutoCons::Form_Unload(int &)
{
    // Dropped on closing so the next report opened on this form does not inherit the grouping.
    // TipoRel is kept, and whoever opens a grouped report must set TipoAgrupa again.
    TipoAgrupa.clear();
}

void FrmRelMovProdutoCons::Form_KeyPress(int &KeyAscii)
{
    // Return moves to the next control like Tab. Setting the key to 0 swallows it, so the focused
    // box does not receive it as well.
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
        return;
    }
    // There may be no active control, in which case the key passes unchanged. Otherwise the
    // formatter's answer replaces the key.
    if (forms::Control *ativo = ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
}

QString FrmRelMovProdutoCons::arquivoRelatorio() const
{
    // Incoming and outgoing notes share one report file.
    if (TipoRel == "NS" || TipoRel == "EE")
        return QStringLiteral("RelEstoqueEntrada1.rpt");
    const std::pair<const char *, const char *> arquivos[] = {
        {"EM", "RelEstoqueMinimo.rpt"},
        {"EA", "RelEstoqueAtual.rpt"},
        {"EV", "RelProdutoVencido.rpt"},
        {"ECV", "RelEstoqueAtualCustoValor.rpt"},
        {"INV", "RelInventarioProdutoVenda.rpt"},
        {"ECP", "RelEstoqueAtualPorc.rpt"},
        {"ECPG", "RelEstoqueAtualGrupoSub.rpt"},
        {"ECMG", "RelEstoqueAtualMarcGrupoSub.rpt"},
        {"COMISSAO", "RelEstoqueAtualComisVendas.rpt"},
    };
    // Codes are compared whole, so ECP does not catch ECPG and the order of the table does not
    // matter.
    for (const auto &[codigo, arquivo] : arquivos)
        if (TipoRel == codigo)
            return QString::fromLatin1(arquivo);
    // Reached by V and by any code not in the table. Only here does the pizza setting choose
    // between two layouts.
    return RelPizzaMeioMeio == "S" ? QStringLiteral("RelMovProdutoConsPizzaMeio.rpt")
                                   : QStringLiteral("RelMovProdutoCons.rpt");
}

void FrmRelMovProdutoCons::BuImprimir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // A product chosen through the search keeps its name as it is: upper-casing
    // it would drop the choice and list every product.
    if (txtCodigo1->Text().trimmed().isEmpty())
        txtProcura1->setText(txtProcura1->Text().toUpper());
    try {
        // Gives items without a unit the unit number 1. It runs before each print and changes the
        // whole table, not just the filtered products; if it fails, nothing is printed.
        gConexao.Execute(QStringLiteral("update produtoEstoque set idunidade = 1 where idunidade is null"));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmRelMovProdutoCons(Imprimindo)"));
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    Relatorio::Pedido pedido;
    pedido.arquivo = arquivoRelatorio();
    // A callback, so the query is built from the boxes when the printing layer asks for data. It
    // holds this form's pointer, so the form must still exist then.
    pedido.dados = [this]() -> Relatorio::Dados {
        data::Recordset rs;
        MontaSqlRelatorio(rs);
        // The recordset is moved into the report data, so rs must not be used after this.
        return platform::report::ReportData::fromRecordset(std::move(rs));
    };
    pedido.formulas = [this] {
        std::vector<Relatorio::Formula> f;
        // A blank box sends no formula at all, rather than an empty one.
        if (!txtDataDe->Text().trimmed().isEmpty())
            f.push_back({"{@Datade}", Relatorio::Literal(txtDataDe->Text())});
        if (!txtDataAte->Text().trimmed().isEmpty())
            f.push_back({"{@Dataate}", Relatorio::Literal(txtDataAte->Text())});
        if (!txtProcura2->Text().trimmed().isEmpty())
            f.push_back({"{@Grupo}", Relatorio::Literal(txtProcura2->Text())});
        // The caption is quoted by hand with a blank in front. The captions in legenda hold no
        // apostrophe; a new one that did would break the quoted text.
        if (kCodigosNomeRel.contains(TipoRel))
            f.push_back({"{@NomeRel}", "' " + Caption() + "'"});
        if (chkZebrado->Value() == 1)
            f.push_back({"{@Zebrado}", QStringLiteral("'S'")});
        // Sent for every report, with an empty literal for any grouping other than G, so an
        // earlier value cannot linger.
        f.push_back({"{@TipoAgrupa}", TipoAgrupa == "G" ? QStringLiteral("'G'") : QStringLiteral("''")});
        return f;
    };
    pedido.rotuloErro = QStringLiteral("FrmRelMovProdutoCons(Imprimindo)");
    Relatorio::Imprime(pedido);
}

namespace {

// A search button's search through a catalogue lookup into a code and a name box.
void procura(FrmConsulta1 *consulta, forms::TextBox *codigo, forms::TextBox *nome, forms::TextBox *caixa)
{
    // Works on a copy, so whatever happens to the text here does not touch the search box. The box
    // changes through the handler of the name box once a result arrives.
    QString texto = caixa->Text();
    consulta->ProcuraPeloBotao({codigo, nome}, texto, nome->Text());
}

} // namespace

void FrmRelMovProdutoCons::cmdBusca1_Click()
{
    try {
        // Set inside the try and put back after it, so the pointer is restored after a failed
        // search as well.
        forms::Screen::setMousePointer(forms::vbHourglass);
        // The buttons open their lists whatever their boxes hold, their texts the filters.
        procura(gConsProduto, txtCodigo1.get(), txtNome1.get(), txtProcura1.get());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmRelMovProdutoCons::cmdBusca2_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        // The result goes to the hidden group boxes. The visible text also becomes the report's
        // Grupo formula in BuImprimir_Click.
        procura(gConsGrupoProduto, txtCodigo2.get(), txtNome2.get(), txtProcura2.get());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmRelMovProdutoCons::cmdBusca4_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        // Same course as the product search, with the manufacturer catalogue.
        procura(gConsFabricante, txtCodigo4.get(), txtNome4.get(), txtProcura4.get());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Fabricante)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmRelMovProdutoCons::cmdBusca7_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        // Passes only the sub-group's own boxes; a group already chosen on the form is not handed
        // to the search by this call.
        procura(gConsSubGrupo, txtCodigo7.get(), txtNome7.get(), txtProcura7.get());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}
