// Opening, the controls and their Tags, loading an item, the tab switch and the keys.
#include "main/products/FrmCadProdutoVenda.h"

#include "common/CaixaValor.h"
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "common/vENDAS.h"
#include "main/access/LmAcesso.h"
#include "main/access/MenuPrincipal.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The key Tag of CodigoId while the form works on ProdutoEstoque. The promotion, input and fourth
// tabs give the same box Tags of their own tables, so both Form_Load and the return to the first
// tab put this one back.
const QString kTagCodigoIdProduto = QStringLiteral("A(FL1001idItemProduto)B(ProdutoEstoque)");
// Kept as a constant because LimpaTags(0) empties the Tag of txtCustoBruto on each tab change, and
// the first tab must then restore the column, the mask and the message of the D section together.
const QString kTagCustoBruto =
    QStringLiteral("A(FL0000Custobruto)B(ProdutoEstoque)C(NU015#,###,###,##0.00)D(00O Custo Bruto)");
const QString kTagCapEmbalagem = QStringLiteral(
    "A(FL0000CapEmbalagem)B(ProdutoEstoque)C(NU018#########0.000)D(00A Capacidade por Embalagem deve ser pelo "
    "menos 0,001  )");
// There is a D section alone, with no A or B: the unit's search box belongs to no column. The unit
// is stored through the hidden txtCodigo3.
const QString kTagProcura3 = QStringLiteral("D(00A Unidade)");
const QString kTagUnidEmbalagem = QStringLiteral(
    "A(FL0000UnidEmbalagem)B(ProdutoEstoque)C(NU018#########0.000)D(00A Unidade de Embalagem deve ser pelo "
    "menos 0,001  )");
const QString kTagPromocao = QStringLiteral("A(CH00I001idTipoPromo)B(ProdutoEstoque)C(CH001) ");

} // namespace

// Today as day/month/year text, the same layout as the DT008DD/MM/YYYY masks of the date boxes it
// is written to. The day comes from the platform clock, so a replaced clock changes it here too.
QString FrmCadProdutoVenda::hoje()
{
    return vb::formatDate(platform::os::clock().now(), QStringLiteral("dd/mm/yyyy"));
}

// The mode the form is really in, which can differ from the one it was opened with. With m_tipo
// empty, an empty m_idNaTela gives "N" and an id such as "57" gives "E"; a mode that is not empty
// is returned as it is.
QString FrmCadProdutoVenda::modo() const
{
    // The lookup empties the mode after a save; the item still shown is then edited.
    if (m_tipo.isEmpty())
        return m_idNaTela.isEmpty() ? QStringLiteral("N") : QStringLiteral("E");
    return m_tipo;
}

FrmCadProdutoVenda::FrmCadProdutoVenda()
{
    setMDIChild(true);
    // The item's boxes are written by their Tags.
    LmDAO::DefineTabelaDoForm(this, QStringLiteral("ProdutoEstoque"));
}

// ---- controls ------------------------------------------------------------------------------

namespace {
// Builds a caption that no other code needs to reach again, so it is given to the form and the
// layout and has no member. Captions that Form_Load shows or hides have their own Ref and are
// created through it instead.
forms::Label *rotulo(forms::Form *f, QGridLayout *g, const QString &nome, const QString &texto, int linha, int coluna)
{
    auto *l = new forms::Label(f, nome, texto);
    g->addWidget(l, linha, coluna);
    return l;
}
} // namespace

void FrmCadProdutoVenda::createControls()
{
    setCaption(QStringLiteral("Cadastro Produto para Venda"));
    setTag(QStringLiteral("W11460H7500"));
    // Lets the form see the keys before the focused control does; Form_KeyPress and Form_KeyUp
    // depend on it for Enter, F2 and F6.
    setKeyPreview(true);
    auto *tudo = new QVBoxLayout(this);
    // The heading goes above the tab control, not inside a page, so the bar code, product, group
    // and unit stay in view whichever tab is open.
    PnTitle.create();
    tudo->addWidget(PnTitle);
    criaCabecalho(PnTitle);
    Aba.create();
    tudo->addWidget(Aba);
    // The order of these four calls fixes the tab numbers: product 0, promotion 1, inputs 2, other
    // resources 3. Aba_Click switches on those numbers and Form_Load disables 1 and 2 by number,
    // so a page added in between must be matched there.
    criaAbaProduto(Aba->addTab(QStringLiteral("ProdutoVenda")));
    criaAbaPromocao(Aba->addTab(QStringLiteral("Preço Promocional")));
    criaAbaInsumo(Aba->addTab(QStringLiteral("Insumo -  Produto Derivado")));
    criaAbaOutros(Aba->addTab(QStringLiteral("Outros Recursos")));
    // Must follow the four pages: it goes straight to the controls they create, and a Ref has
    // nothing behind it until its create call has run.
    ligaEventos();
    // The margins in percent show the thousandth the price is worked back
    // to, and store the margin shown (their columns keep four decimals).
    for (forms::TextBox *porcentagem : {txtMargemVendaPorc.get(), txtPorcAtacado.get()}) {
        // The A section starts with six characters of type and digits before the column name:
        // "FL0000MargemVendaPorc" gives "MargemVendaPorc", and "FL0000PorcAtacado" gives
        // "PorcAtacado". A Tag with a longer prefix, such as the CH00I001 ones of the combos,
        // would need another cut.
        const QString coluna = LmMisc::LeTag("A", porcentagem).mid(6);
        // The column's own name and limits are kept and just the number of decimals is replaced,
        // by 3. When no domain is known for the column, the box is left as it was created.
        if (const auto d = Grandezas::daColuna(QStringLiteral("ProdutoEstoque"), coluna,
                                               LmDAO::NomeDoCampo(porcentagem, coluna)))
            CaixaValor::Liga(porcentagem, Grandezas::Dominio(d->campo(), 3, d->minimo(), d->maximo()));
    }
}

// Each lookup is a set of controls: the visible txtProcura box where the user types, the hidden
// txtCodigo box whose Tag ties the chosen id to the item's row, and the hidden txtNome box with
// the name. A new lookup needs the whole set, since the visible box alone stores nothing.
void FrmCadProdutoVenda::criaCabecalho(QWidget *pai)
{
    auto *g = new QGridLayout(pai);
    // Hidden controls are still created and tagged, because the Tags are what load and write the
    // row; not being shown does not take a box out of it. They are left out of the grid, so they
    // use no cell.
    const auto oculta = [](forms::Control *c) { c->setControlVisible(false); };
    rotulo(this, g, "lblBarra", QStringLiteral("Cód.Barra"), 0, 0);
    g->addWidget(txtBarra.createTagged(QStringLiteral("A(CH0000Barra)C(CH016)B(ProdutoEstoque)")), 0, 1);
    // The same 16 as in the C(CH016) section of the Tag above; change both together.
    txtBarra->setMaxLength(16);
    rotulo(this, g, "lblProduto", QStringLiteral("Produto"), 0, 2);
    g->addWidget(txtProcura1.createTagged(QStringLiteral("D(00O Produto)")), 0, 3);
    g->addWidget(cmdBusca.create(), 0, 4);
    oculta(txtCodigo1.createTagged(QStringLiteral("A(FL0000idProduto)B(ProdutoEstoque)")));
    oculta(txtNome1.create());
    rotulo(this, g, "lblGrupo", QStringLiteral("Grupo"), 1, 0);
    g->addWidget(txtProcura2.create(), 1, 1);
    g->addWidget(cmdBusca2.create(), 1, 2);
    oculta(txtCodigo2.createTagged(QStringLiteral("A(FL0000idProdGrupo)B(ProdutoEstoque)D(00O Grupo)")));
    oculta(txtNome2.create());
    rotulo(this, g, "lblSubGrupo", QStringLiteral("Sub Grupo"), 1, 3);
    g->addWidget(txtProcura7.create(), 1, 4);
    g->addWidget(cmdBusca7.create(), 1, 5);
    oculta(txtCodigo7.createTagged(QStringLiteral("A(FL0000idSubGrupo)B(ProdutoEstoque)")));
    oculta(txtNome7.create());
    rotulo(this, g, "lblFabricante", QStringLiteral("Fabricante"), 2, 0);
    g->addWidget(txtProcura4.create(), 2, 1);
    g->addWidget(cmdBusca4.create(), 2, 2);
    oculta(txtCodigo4.createTagged(QStringLiteral("A(FL0000IdFabricante)B(ProdutoEstoque)")));
    oculta(txtNome4.create());
    rotulo(this, g, "lblUnidade", QStringLiteral("Unidade"), 2, 3);
    g->addWidget(txtProcura3.createTagged(kTagProcura3), 2, 4);
    g->addWidget(cmdBusca3.create(), 2, 5);
    oculta(txtCodigo3.createTagged(QStringLiteral("A(FL0000IdUnidade)B(ProdutoEstoque)")));
    oculta(txtNome3.create());
    oculta(TXTMedidaFracao.create());
    g->addWidget(lblProd2.create(QStringLiteral("Produto Impressão")), 3, 0);
    g->addWidget(txtImp.create(), 3, 1, 1, 2);
    txtImp->setMaxLength(24);
    g->addWidget(chkMeio.createTagged(QStringLiteral("A(Meio)B(ProdutoEstoque)"), QStringLiteral("Meio a Meio")), 3, 3);
    // Hidden to begin with. Form_Load shows it again according to parameters 3 and 14 and, with
    // parameter 3 alone, the bar code.
    chkMeio->setControlVisible(false);
    g->addWidget(chkConserto.createTagged(QStringLiteral("A(Conserto)B(ProdutoEstoque)"), QStringLiteral("Conserto")),
                 3, 4);
    // This Tag lasts until the form opens: Form_Load clears it through LimpaTags and sets
    // kTagCodigoIdProduto, which has no mask.
    oculta(CodigoId.createTagged(QStringLiteral("A(FL1000idItemProduto)B(ProdutoEstoque)C(NU012############0.00)")));
    oculta(txtNom0.create());
    oculta(txtProduto2.create());
    oculta(txtAtualizaGrupo.create());
    oculta(txtMargVendaGrupo.create());
    oculta(txtMargAtacadoGrupo.create());
    fraGrade.create(QStringLiteral("Cod.Grade"));
    auto *grade = new QHBoxLayout(fraGrade);
    grade->addWidget(cboGrade.createTagged(QStringLiteral("A(CH00I025Grade)B(ProdutoEstoque) ")));
    grade->addWidget(txtIdGrade.createTagged(QStringLiteral("A(FL0000idGrade)B(ProdutoEstoque)")));
    g->addWidget(fraGrade, 3, 5);
    // Hiding the frame also hides the grade combo and its id box, which sit inside it, so neither
    // needs hiding by itself.
    fraGrade->setControlVisible(false);
}

// The first sixteen boxes come from a table, laid out four pairs to a row. What follows is placed
// by hand from the next free row, with linha moving down as each row is finished. Hidden boxes in
// between keep columns of the item that the user does not edit directly.
void FrmCadProdutoVenda::criaAbaProduto(QWidget *pai)
{
    auto *fora = new QVBoxLayout(pai);
    frmPrincipal.create(QStringLiteral("BloquearPreco"));
    frmPrincipal->setTag(QStringLiteral("DescontoPrazo"));
    fora->addWidget(frmPrincipal);
    auto *g = new QGridLayout(frmPrincipal);
    txtUnidadeMed.create()->setControlVisible(false);
    // One caption and box pair. The members are pointers to the Refs because the controls do not
    // exist yet when the table is filled. With legenda set, the caption is a member that Form_Load
    // can hide, and nomeRotulo stays empty; with legenda null, rotulo makes a plain label called
    // nomeRotulo.
    struct Campo {
        forms::Ref<forms::TextBox> *caixa;
        forms::Ref<forms::Label> *legenda;
        const char *nomeRotulo, *rotulo, *tag;
    };
    const Campo campos[] = {
        {&txtCustoBruto, nullptr, "lblCustoBruto", "Preço Compra",
         "A(FL0000Custobruto)B(ProdutoEstoque)C(NU015#,###,###,##0.00)D(00O Custo Bruto) "},
        {&txtMargemVendaPorc, &lblMargemVendaPorc, "", "% Margem Venda",
         " A(FL0000MargemVendaPorc)B(ProdutoEstoque)C(NU018#########0.00##)"},
        {&txtValorMagem, &lblValorMagem, "", "Valor Margem Venda",
         "A(FL0000MargemVenda)B(ProdutoEstoque)C(NU015#,###,###,##0.00)"},
        {&txtVendaAtual, &lblVendaAtual, "", "Venda Atual",
         "A(FL0000VendaAtual)B(ProdutoEstoque)C(NU015#,###,###,##0.00)"},
        {&txtComissao, nullptr, "lblComissao", "% Vendedor",
         " A(FL0000ComissaoVend)B(ProdutoEstoque)C(NU018#########0.00)"},
        {&txtPorcAtacado, &lblPorcAtacado, "", "% Margem Atacado",
         " A(FL0000PorcAtacado)B(ProdutoEstoque)C(NU018#########0.00##)"},
        {&txtMargemAtacado, &lblMargemAtacado, "", "Valor Margem Atac",
         "A(FL0000MargemAtacado)B(ProdutoEstoque)C(NU015#,###,###,##0.00)"},
        {&txtvalorAtacado, &lblvalorAtacado, "", "Valor Atacado",
         "A(FL0000VENDAATACADO)B(ProdutoEstoque)C(NU018#########0.00)"},
        {&txtDescontoPorc, nullptr, "lblDescontoPorc", "% Desc Venda",
         " A(FL0000DescontoPorc)B(ProdutoEstoque)C(NU018#########0.00)"},
        {&txtIPIPorc, nullptr, "lblIPIPorc", "% IPI", " A(FL0000IPIPorcentagem)B(ProdutoEstoque)C(NU018#########0.00)"},
        {&txtPorcICMS, nullptr, "lblPorcICMS", "% ICMS", " A(FL0000AliqICMS)B(ProdutoEstoque)C(NU018#########0.00)"},
        {&txtEstoMinimo, nullptr, "lblEstoMinimo", "Estoque Mínimo",
         "A(FL0000EstoqueMinimo)B(ProdutoEstoque)C(NU018#########0.000)"},
        {&txtEstoAtual, nullptr, "lblEstoAtual", "Estoque Atual",
         "A(FL0000EstoqueAtual)B(ProdutoEstoque)C(NU018#########0.000)"},
        {&txtUnidEmbalagem, nullptr, "lblUnidEmbalagem", "Unid. Embalagem",
         "A(FL0000UnidEmbalagem)B(ProdutoEstoque)C(NU018#########0.000)D(00A Unidade de Embalagem deve ser pelo "
         "menos 0,001  ) "},
        {&txtCapEmbalagem, nullptr, "lblCapEmbalagem", "Cap.Embalagem",
         "A(FL0000CapEmbalagem)B(ProdutoEstoque)C(NU018#########0.000)D(00A Capacidade por Embalagem deve ser pelo "
         "menos 0,001  ) "},
        {&txtPesoGR, nullptr, "lblPesoGR", "Peso Grama", "A(FL0000PesoGR)B(ProdutoEstoque)C(NU018#########0.000)"},
    };
    int i = 0;
    for (const Campo &c : campos) {
        // Each pair takes two grid columns. The sixth entry, txtPorcAtacado, has i = 5, so linha
        // is 1 and coluna is 2: the caption goes in column 2 and the box in column 3.
        const int linha = i / 4, coluna = (i % 4) * 2;
        // Captions and Tags hold accented letters and are read as UTF-8. Control names are plain
        // ASCII, so Latin-1 is enough for them below.
        const QString texto = QString::fromUtf8(c.rotulo);
        if (c.legenda) {
            g->addWidget(c.legenda->create(texto), linha, coluna);
        } else {
            rotulo(this, g, QString::fromLatin1(c.nomeRotulo), texto, linha, coluna);
        }
        g->addWidget(c.caixa->createTagged(QString::fromUtf8(c.tag)), linha, coluna + 1);
        ++i;
    }
    txtCustoBruto->setBackColor(0x00C0FFC0);
    // Colours are in the Visual Basic order of blue, green, red: 0x00C0FFFF is full red and green
    // with less blue, a light yellow. Read as red, green, blue it would be a light cyan.
    for (auto *amarelo : {&txtMargemVendaPorc, &txtValorMagem, &txtPorcAtacado, &txtMargemAtacado})
        (*amarelo)->setBackColor(0x00C0FFFF);
    txtVendaAtual->setBackColor(0x00C0FFC0);
    txtvalorAtacado->setBackColor(0x00C0FFC0);
    // Rounds up to the first row the table left free: with 16 entries (16 + 3) / 4 is 4, as rows 0
    // to 3 are full. A seventeenth entry would make it 5, so the rest of the page moves down by
    // itself.
    int linha = (i + 3) / 4;
    txtValorDesconto.createTagged(QStringLiteral("A(FL0000DescontoValor)B(ProdutoEstoque)C(NU015#,###,###,##0.00)"))
        ->setControlVisible(false);
    // The discounted price is held by this hidden box, which is tied to the column. The user sees
    // lblVendacDesconto, kept in step by the onChange handler set in ligaEventos, so code that
    // changes the price must write the box and not the label.
    txtVendacDesconto
        .createTagged(QStringLiteral("A(FL0000VendacDesconto)B(ProdutoEstoque)C(NU015#,###,###,##0.000)"))
        ->setControlVisible(false);
    rotulo(this, g, "lblVendaComDesconto", QStringLiteral("Venda com Desc."), linha, 0);
    g->addWidget(lblVendacDesconto.create(), linha, 1);
    // A mask and no column: the label is not part of the row. CarregaDados takes the mask from
    // here when it formats the discounted price.
    lblVendacDesconto->setTag(QStringLiteral("C(NU015#,###,###,##0.00)"));
    txtCustoLiquidoa.createTagged(QStringLiteral("A(FL0000CustoLiquido)B(ProdutoEstoque)C(NU015#,###,###,##0.00)"))
        ->setControlVisible(false);
    // Same arrangement as the discounted price: the hidden box carries the column and
    // lblEstoqueComprado shows it.
    txtEstoqueComprado
        .createTagged(QStringLiteral("C(NU015#,###,###,##0.000)A(FL0000EstoqueComprado)B(ProdutoEstoque)"))
        ->setControlVisible(false);
    rotulo(this, g, "lblEstoqueCompradoTitulo", QStringLiteral("Estoque Comprado"), linha, 2);
    g->addWidget(lblEstoqueComprado.create(), linha, 3);
    ++linha;
    rotulo(this, g, "lblTipoEstoque", QStringLiteral("Tipo de Estoque"), linha, 0);
    g->addWidget(cboTipoEstoque.createTagged(QStringLiteral("A(CH00I001TipoEstoque)B(ProdutoEstoque)C(CH001) "),
                                             forms::ComboBox::DropdownList),
                 linha, 1, 1, 3);
    rotulo(this, g, "lblClasseABC", QStringLiteral("Classe ABC"), linha, 4);
    g->addWidget(cboClasseABC.createTagged(QStringLiteral("A(CH00I001ClasseABC)B(ProdutoEstoque)C(CH001) "),
                                           forms::ComboBox::DropdownList),
                 linha, 5);
    rotulo(this, g, "lblPromocao", QStringLiteral("Promoção"), linha, 6);
    g->addWidget(cboPromocao.createTagged(kTagPromocao, forms::ComboBox::DropdownList), linha, 7);
    ++linha;
    rotulo(this, g, "lblDataCadastro", QStringLiteral("Data de Cadastro"), linha, 0);
    g->addWidget(txtDataCadastro.createTagged(
                     QStringLiteral("A(dt0000DataCadastro)B(ProdutoEstoque)C(DT008DD/MM/YYYY)")),
                 linha, 1);
    // Disabled because the registration date is not typed: Form_Load writes today's date for a new
    // item, and an existing item shows the stored one.
    txtDataCadastro->setControlEnabled(false);
    rotulo(this, g, "lblDataAlterado", QStringLiteral("Data Alterado"), linha, 2);
    g->addWidget(txtDataAlterado.createTagged(
                     QStringLiteral("A(DT0000DataAlterado)B(ProdutoEstoque)C(DT008DD/MM/YYYY)")),
                 linha, 3);
    txtDataAlterado->setControlEnabled(false);
    rotulo(this, g, "lblValidadeProduto", QStringLiteral("Validade Produto"), linha, 4);
    g->addWidget(txtValidadeProduto.createTagged(
                     QStringLiteral("A(DT0000VaidadeProduto)B(ProdutoEstoque)C(DT008DD/MM/YYYY)")),
                 linha, 5);
    rotulo(this, g, "lblQTDiaValido", QStringLiteral("Quant.Dias Válido"), linha, 6);
    g->addWidget(txtQTDiaValido.createTagged(QStringLiteral("A(FL0000QTDiaValido)B(ProdutoEstoque)")), linha, 7);
    ++linha;
    rotulo(this, g, "lblLocal", QStringLiteral("Local/Setor"), linha, 0);
    g->addWidget(txtProcura8.create(), linha, 1, 1, 2);
    g->addWidget(cmdBusca8.create(), linha, 3);
    txtCodigo8.createTagged(QStringLiteral("A(FL0000idLocal)B(ProdutoEstoque)"))->setControlVisible(false);
    txtNome8.create()->setControlVisible(false);
    rotulo(this, g, "lblConsumo", QStringLiteral("Consumo"), linha, 4);
    g->addWidget(txtProcura10.create(), linha, 5);
    g->addWidget(cmdBusca10.create(), linha, 6);
    txtCodigo10.createTagged(QStringLiteral("A(FL0000IDConsumo)B(ProdutoEstoque)"))->setControlVisible(false);
    txtNome10.create()->setControlVisible(false);
    g->addWidget(lblValorConsumo.create(), linha, 7);
    txtCheckoutAtualizado.createTagged(QStringLiteral("A(CH0000CheckoutAtualizado)B(ProdutoEstoque)"))
        ->setControlVisible(false);
    txtCheckoutAtualizado->setText(QStringLiteral("N"));
    ++linha;
    fraVenda.create(QStringLiteral("Venda"));
    auto *venda = new QHBoxLayout(fraVenda);
    // The two buttons name the same column, Ativo, with a different letter, S or N, in front of
    // it, so the pair stands for one value of the row. Ativo is chosen below, and a new item
    // therefore starts as active.
    venda->addWidget(Option1.createTagged(QStringLiteral("A( SAtivo)B(ProdutoEstoque)"), QStringLiteral("Ativo")));
    venda->addWidget(
        optInativo.createTagged(QStringLiteral("A( NAtivo)B(ProdutoEstoque)"), QStringLiteral("Inativo")));
    Option1->setValue(true);
    g->addWidget(fraVenda, linha, 0, 1, 2);
    g->addWidget(chkBalanca.createTagged(QStringLiteral("A(Balanca)B(ProdutoEstoque)"),
                                         QStringLiteral("Integra com Balança")),
                 linha, 2, 1, 2);
    // Created without a Tag, unlike its neighbours: it is a choice about the next registration,
    // not a column of the item.
    g->addWidget(chkRepetir.create(QStringLiteral("Repetir para o próximo cadastro")), linha, 4, 1, 2);
    g->addWidget(chkGerarEtiqueta.createTagged(QStringLiteral("A(GerarEtiqueta)B(ProdutoEstoque)"),
                                               QStringLiteral("Gerar Etiqueta")),
                 linha, 6, 1, 2);
    ++linha;
    fraSexo.create(QStringLiteral("Sexo"));
    auto *sexo = new QHBoxLayout(fraSexo);
    // The "not used" choice has no Tag, while the other two share the column Sexo with the letters
    // F and M. It is chosen by default, and the frame stays hidden unless Form_Load finds the flag
    // SexoProduto at "S".
    sexo->addWidget(OptSexo_0.create(QStringLiteral("Não Usa")));
    sexo->addWidget(optRestricao_3.createTagged(QStringLiteral("A( FSexo)B(ProdutoEstoque)"), QStringLiteral("Fem.")));
    sexo->addWidget(OptSexo_2.createTagged(QStringLiteral("A( MSexo)B(ProdutoEstoque)"), QStringLiteral("Masc.")));
    OptSexo_0->setValue(true);
    g->addWidget(fraSexo, linha, 0, 1, 2);
    fraSexo->setControlVisible(false);
    fra4Preco.create(QStringLiteral("Até 4 Preço de Venda"));
    auto *quatro = new QGridLayout(fra4Preco);
    quatro->addWidget(new forms::Label(this, "lblTamanho", QStringLiteral("Tamanho")), 0, 1);
    quatro->addWidget(new forms::Label(this, "lblPreco4", QStringLiteral("Venda Atual")), 0, 2);
    // The index runs from 1 because it also builds the column names: k = 2 gives TAMANHO_2 and
    // PRECO_2. Grid row 0 is left for the headings. A fifth size would need its two columns in
    // ProdutoEstoque as well as a new limit here.
    for (int k = 1; k <= 4; ++k) {
        quatro->addWidget(new forms::Label(this, QStringLiteral("lbl4Preco%1").arg(k), QString::number(k)), k, 0);
        quatro->addWidget(
            txtTAMANHO.createTagged(k, QStringLiteral("A(CH0000TAMANHO_%1)C(CH010)B(ProdutoEstoque)").arg(k)), k, 1);
        txtTAMANHO[k]->setMaxLength(10);
        quatro->addWidget(txtPRECO.createTagged(
                              k, QStringLiteral("A(FL0000PRECO_%1)B(ProdutoEstoque)C(NU015#,###,###,##0.00)").arg(k)),
                          k, 2);
        // A size's price is named by its column's caption and its row's.
        if (const auto dominio = Grandezas::daColuna(QStringLiteral("ProdutoEstoque"), QStringLiteral("PRECO_%1").arg(k),
                                                     QStringLiteral("O campo Venda Atual do Tamanho %1").arg(k)))
            CaixaValor::Liga(txtPRECO[k], *dominio);
    }
    g->addWidget(fra4Preco, linha, 2, 1, 4);
    // Shown by Form_Load when the flag Produto4Preco is "S", in which case the single price and
    // margin boxes are hidden in its place.
    fra4Preco->setControlVisible(false);
    ++linha;
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdSalvar.create(QStringLiteral("&Salvar (F2)")));
    // The "E(1)" Tag puts a button under the user's rights: LmAcesso::PermiteAlterar enables such
    // buttons when the form opens. Anything that must stay disabled has to be set after that call.
    botoes->addWidget(cmdExcluir.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Excluir")));
    botoes->addWidget(cmdNovoProd.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Novo")));
    botoes->addWidget(cmdSair.create(QStringLiteral("Sai&r (F6)")));
    g->addLayout(botoes, linha, 0, 1, 8);
}

// The fields of this page are created without Tags on purpose of use: Aba_Click gives them theirs
// on entering the tab, so they are tied to ProdutoPromocao only while it is being worked on.
void FrmCadProdutoVenda::criaAbaPromocao(QWidget *pai)
{
    auto *g = new QGridLayout(pai);
    g->addWidget(GridPromo.create(), 0, 0, 1, 6);
    GridPromo->setMaxCols(9);
    GridPromo->setMaxRows(500);
    // Headings and widths are two lists in step, one entry for each of the 9 columns, in grid
    // order. The grid counts columns from 1 and the lists from 0, hence the c - 1 in the loop.
    const char *cabecalhos[] = {"idPromo",        "Código Promoção", "Descrição da Promoção",
                                "Valor",          "Ativo",           "Data Início",
                                "Data Final",     "Data Cadastro",   "OrdemHorario"};
    // A width of 0 hides the column, a positive one sets it, and -1 leaves the grid's own width.
    // So the two code columns are hidden and "Data Cadastro", the eighth, keeps the default.
    const double larguras[] = {0, 0, 39.1, 7.62, 4.62, 9.37, 9.5, -1, 10};
    for (int c = 1; c <= 9; ++c) {
        // The grid writes text to its current cell, so column and row are chosen first; row 0 is
        // the heading.
        GridPromo->setCol(c);
        GridPromo->setRow(0);
        GridPromo->setText(QString::fromUtf8(cabecalhos[c - 1]));
        if (larguras[c - 1] == 0)
            GridPromo->setColHidden(c, true);
        else if (larguras[c - 1] > 0)
            GridPromo->setColWidth(c, larguras[c - 1]);
    }
    g->addWidget(new forms::Label(this, "lbProduto_1", QStringLiteral("Desc. Promoção")), 1, 0);
    g->addWidget(txtProcura9.create(), 1, 1, 1, 2);
    g->addWidget(cmdBusca9.create(), 1, 3);
    txtCodigo9.create()->setControlVisible(false);
    txtNome9.create()->setControlVisible(false);
    // Holds the key of the promotion row, not of the item; the user never sees it.
    txtidPromo.create()->setControlVisible(false);
    g->addWidget(new forms::Label(this, "Label4", QStringLiteral("Valor")), 2, 0);
    g->addWidget(txtValor.create(), 2, 1);
    g->addWidget(chkAtivoPromo.create(QStringLiteral("Ativo")), 2, 2);
    g->addWidget(new forms::Label(this, "Label5", QStringLiteral("Data de Cadastro")), 2, 3);
    g->addWidget(txtDataCadastroPro.create(), 2, 4);
    g->addWidget(chkHoras.create(QStringLiteral("Horas Entrada")), 3, 0);
    g->addWidget(lblInicio.create(QStringLiteral("Data de Início")), 3, 1);
    g->addWidget(txtDataInicio.create(), 3, 2);
    g->addWidget(lblFinal.create(QStringLiteral("Data Final")), 3, 3);
    g->addWidget(txtDataFinal.create(), 3, 4);
    txtDataInicio->setMask(QStringLiteral("##/##/####"));
    txtDataFinal->setMask(QStringLiteral("##/##/####"));
    g->addWidget(new forms::Label(this, "lbProduto_2", QStringLiteral("Ordem Horário Cobrança")), 4, 0);
    g->addWidget(cboOrdemHorario.create(forms::ComboBox::DropdownList), 4, 1, 1, 3);
    // The second argument, 1 or 2, goes with the entry apart from its position: Form_Load chooses
    // position 0, which is the entry numbered 1.
    cboOrdemHorario->AddItem(QStringLiteral("Preço do dia   ( 12:00 horas até 23:59:59 horas) "), 1);
    cboOrdemHorario->AddItem(QStringLiteral("Preço vidara dia ( 00:00 horas até 11:00 horas )"), 2);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdNovo.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Novo")));
    botoes->addWidget(cmdSalvarPromo.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Salvar")));
    botoes->addWidget(cmdExcluirPromo.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Excluir")));
    botoes->addWidget(cmdSairPromo.create(QStringLiteral("Sai&r")));
    g->addLayout(botoes, 5, 0, 1, 6);
}

void FrmCadProdutoVenda::criaAbaInsumo(QWidget *pai)
{
    auto *g = new QGridLayout(pai);
    g->addWidget(new forms::Label(this, "lblGrupoInsumo_0", QStringLiteral("Produtos para Dar Baixa em Estoque")), 0,
                 0, 1, 6);
    g->addWidget(GridInsumo.create(), 1, 0, 1, 6);
    GridInsumo->setMaxCols(6);
    GridInsumo->setMaxRows(500);
    const char *cabecalhos[] = {"Código", "Produto", "Grupo", "Quantidade", "Conta Cliente", "idChave"};
    // The widths of 0 hide "Conta Cliente" and "idChave". Form_Load may show the first of them
    // again; the row's key stays hidden.
    const double larguras[] = {12.25, 41.25, 20.75, 15, 0, 0};
    for (int c = 1; c <= 6; ++c) {
        GridInsumo->setCol(c);
        GridInsumo->setRow(0);
        GridInsumo->setText(QString::fromUtf8(cabecalhos[c - 1]));
        if (larguras[c - 1] == 0)
            GridInsumo->setColHidden(c, true);
        else
            GridInsumo->setColWidth(c, larguras[c - 1]);
    }
    g->addWidget(new forms::Label(this, "lbProduto_0", QStringLiteral("Produto")), 2, 0);
    g->addWidget(txtProcura5.create(), 2, 1, 1, 2);
    g->addWidget(cmdBusca5.create(), 2, 3);
    // This Tag and that of txtChave are cleared when the form opens and set again by Aba_Click on
    // entering the tab, so a change to either text has to be made in both places.
    txtCodigo5.createTagged(QStringLiteral("A(FL0000idItemInsumo)B(Insumo)D(00O Produto )"))
        ->setControlVisible(false);
    txtNome5.create()->setControlVisible(false);
    g->addWidget(new forms::Label(this, "lblGrupoInsumo_2", QStringLiteral("Grupo")), 3, 0);
    g->addWidget(lblGrupoInsumo1.create(), 3, 1, 1, 2);
    g->addWidget(new forms::Label(this, "lblQuantInsumo", QStringLiteral("Quantidade")), 4, 0);
    g->addWidget(txtQuantInsumo.create(), 4, 1);
    g->addWidget(chkporconta.createTagged(QStringLiteral("A(contacliente)B(Insumo)")), 4, 2);
    g->addWidget(lblporconta.create(QStringLiteral("Por conta do cliente")), 4, 3);
    // Hidden together with its caption, which is a separate label; Form_Load shows the two
    // together when parameters 29 and 30 are both "S".
    chkporconta->setControlVisible(false);
    lblporconta->setControlVisible(false);
    txtChave.createTagged(QStringLiteral("A(FL1001idInsumo)B(Insumo)"))->setControlVisible(false);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdNovo1.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Novo")));
    botoes->addWidget(cmdSalvar1.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Salvar")));
    botoes->addWidget(cmdExcluir1.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Excluir")));
    botoes->addWidget(cmdSair1.create(QStringLiteral("Sai&r")));
    g->addLayout(botoes, 5, 0, 1, 6);
}

// chkCopa belongs to the item's row, but the group lookup here has no Tags: it picks the products
// cmdTodosProdutos applies to and is not the item's own group, which is txtCodigo2 in the heading.
void FrmCadProdutoVenda::criaAbaOutros(QWidget *pai)
{
    auto *g = new QGridLayout(pai);
    g->addWidget(chkCopa.createTagged(QStringLiteral("A(ImpressoraCaminho)B(ProdutoEstoque)"),
                                      QStringLiteral("Imprime Pedido na Impressora da Copa  ")),
                 0, 0, 1, 4);
    g->addWidget(new forms::Label(this, "lbGrupo20", QStringLiteral("Grupo")), 1, 0);
    g->addWidget(txtProcura20.create(), 1, 1);
    g->addWidget(cmdBusca20.create(), 1, 2);
    txtCodigo20.create()->setControlVisible(false);
    txtNome20.create()->setControlVisible(false);
    g->addWidget(cmdTodosProdutos.create(QStringLiteral("Aplicar para o Grupo ou Todos")), 2, 0, 1, 2);
    cmdTodosProdutos->setToolTipText(
        QStringLiteral("Aplicar para todos os Grupos Escolhido ou não marcar para todos os produtos"));
    g->addWidget(cmdSalvarOutros.create(QStringLiteral("&Salvar")), 2, 2);
    // Row 3 is empty and takes the spare height, which keeps the controls together at the top of
    // the page.
    g->setRowStretch(3, 1);
}

// Connects the controls once, at the end of createControls. Lambdas are used where the event
// passes values or where one handler serves two boxes; the lookups and the price boxes are
// connected by ligaGrupos and ligaPrecos.
void FrmCadProdutoVenda::ligaEventos()
{
    Aba->onClick([this](int anterior) { Aba_Click(anterior); });
    cmdSalvar->onClick(this, &FrmCadProdutoVenda::cmdSalvar_Click);
    cmdExcluir->onClick(this, &FrmCadProdutoVenda::cmdExcluir_Click);
    cmdNovoProd->onClick(this, &FrmCadProdutoVenda::cmdNovoProd_Click);
    cmdSair->onClick(this, &FrmCadProdutoVenda::cmdSair_Click);
    cmdSalvarOutros->onClick(this, &FrmCadProdutoVenda::cmdSalvarOutros_Click);
    cmdTodosProdutos->onClick(this, &FrmCadProdutoVenda::cmdTodosProdutos_Click);
    chkHoras->onClick(this, &FrmCadProdutoVenda::chkHoras_Click);
    cmdNovo1->onClick(this, &FrmCadProdutoVenda::cmdNovo1_Click);
    cmdSair1->onClick(this, &FrmCadProdutoVenda::cmdSair1_Click);
    cmdNovo->onClick(this, &FrmCadProdutoVenda::cmdNovo_Click);
    cmdSairPromo->onClick(this, &FrmCadProdutoVenda::cmdSairPromo_Click);
    GridInsumo->onClick([this](int col, int row) { GridInsumo_Click(col, row); });
    cmdSalvar1->onClick(this, &FrmCadProdutoVenda::cmdSalvar1_Click);
    cmdExcluir1->onClick(this, &FrmCadProdutoVenda::cmdExcluir1_Click);
    cmdSalvarPromo->onClick(this, &FrmCadProdutoVenda::cmdSalvarPromo_Click);
    cmdExcluirPromo->onClick(this, &FrmCadProdutoVenda::cmdExcluirPromo_Click);
    cboPromocao->onClick(this, &FrmCadProdutoVenda::cboPromocao_Click);
    // Both dates share one check, which is told which box it is looking at and can hold the focus
    // there by setting Cancel.
    txtDataInicio->onValidate([this](bool &Cancel) { txtDataPromocao_Validate(txtDataInicio, Cancel); });
    txtDataFinal->onValidate([this](bool &Cancel) { txtDataPromocao_Validate(txtDataFinal, Cancel); });
    GridPromo->onClick([this](int col, int row) { GridPromo_Click(col, row); });
    // Works for a change from any source, loading included, so no caller has to refresh the label.
    txtVendacDesconto->onChange([this] {
        lblVendacDesconto->setCaption(vb::formatNumber(numero(txtVendacDesconto), QStringLiteral("#,###,###,##0.00")));
    });
    txtEstoqueComprado->onChange([this] {
        // Shown with the decimals the number has, not a fixed count: the number's text uses a
        // point, which is changed for the regional symbol, so 12.5 reads "12,5" where that symbol
        // is the comma.
        lblEstoqueComprado->setCaption(numero(txtEstoqueComprado).toString().replace('.', vb::Regional::decimalSymbol()));
    });
    ligaGrupos();
    ligaPrecos();
}

// ---- opening ------------------------------------------------------------------------------

void FrmCadProdutoVenda::Form_Load()
{
    // The opening runs in a fixed order: reset the state, read the settings, fill the lists, load
    // or prepare the item, then apply visibility and rights, and last record the starting values.
    // Steps below rely on earlier ones, so moving one needs care.
    forms::Screen::setMousePointer(forms::vbHourglass);
    mUsaDescricaoImp = "N";
    // With no id on the screen modo() cannot take the form for an edit; CarregaDados sets the id
    // once an item has been read.
    m_idNaTela.clear();
    m_origem.clear();
    m_digitada = nullptr;
    m_produtoInserido.clear();
    // The argument 1 spares the Tags of the cost, capacity, unit and package boxes, which the item
    // needs straight away. CodigoId does lose its Tag here and gets it back below.
    LimpaTags(1);
    // Has to follow the reset of mUsaDescricaoImp to "N", since it can only raise it to "S". The
    // result is applied to txtImp near the end.
    CarregaParametrosProduto();
    cboOrdemHorario->setListIndex(0);
    mUsa4Precos = "N";
    // With up to four prices by size, the single sale and wholesale prices, their margins and
    // their captions give way to the size table. The boxes are hidden, not removed, and keep their
    // Tags.
    if (Tarvo::LeFlagCliDono(QStringLiteral("Produto4Preco")) == "S") {
        fra4Preco->setControlVisible(true);
        mUsa4Precos = "S";
        for (forms::Control *c : std::initializer_list<forms::Control *>{
                 txtVendaAtual, txtValorMagem, txtMargemAtacado, txtvalorAtacado, txtMargemVendaPorc, txtPorcAtacado,
                 lblVendaAtual, lblValorMagem, lblMargemAtacado, lblvalorAtacado, lblMargemVendaPorc, lblPorcAtacado})
            c->setControlVisible(false);
    }
    // The lists are filled before an item is loaded or a first entry chosen: a stored value can be
    // shown, or position 0 picked, only once the entries exist.
    PreencheTipoEstoque();
    PreencheClasseABC();
    PreencheTipoPromocao();
    LimpaTagsInsumo();
    Aba->setTab(0);
    mTabela = "ProdutoEstoque";
    // Needed before CarregaDados, which reads the item's id back from this box into m_idNaTela.
    CodigoId->setTag(kTagCodigoIdProduto);
    mCarregado = false;
    mParametro1 = Tarvo::LeParametroAtivo(1).text() == "S" ? "S" : "N";
    const QString tipo = Tipo();
    if (tipo == "N") {
        chkHoras->setValue(1);
        setCaption(QStringLiteral("Novo Produto"));
        cmdExcluir->setControlEnabled(false);
        cboTipoEstoque->setListIndex(0);
        cboClasseABC->setListIndex(0);
        // One unit, not a thousand: the comma is the decimal mark and the text follows the three
        // decimals of the box's mask. It also meets the minimum of 0,001 named in the Tag's
        // message.
        txtUnidEmbalagem->setText(QStringLiteral("1,000"));
        txtCapEmbalagem->setText(QStringLiteral("1,000"));
        txtDataCadastro->setText(hoje());
        // Promotions and inputs are rows that carry the item's id, and a new item has none yet, so
        // their tabs stay closed.
        Aba->setTabEnabled(1, false);
        Aba->setTabEnabled(2, false);
    } else if (tipo == "E") {
        setCaption(QStringLiteral("Edita Produto"));
        cmdExcluir->setControlEnabled(true);
        CarregaDados();
        // CarregaDados handles its own errors by showing a message and closing the form; in that
        // case the rest of the opening must not run on it.
        if (!isLoaded())
            return;
        CodigoId->setControlEnabled(false);
    }
    const bool parametro3 = Tarvo::LeParametroAtivo(3).text() == "S";
    const bool parametro14 = Tarvo::LeParametroAtivo(14).text() == "S";
    // Parameter 14 takes precedence: chkMeio is then shown with the caption for a service. With
    // parameter 3 alone it is shown just for the item whose bar code is "999". With neither, both
    // it and chkConserto are hidden. The bar code is read here, so this has to come after the item
    // is loaded.
    if (parametro3 || parametro14) {
        if (parametro14) {
            chkMeio->setCaption(QStringLiteral("Serviço Prestado"));
            // Left open by design: shown, since the base product's "SERV " prefix reads it.
            chkMeio->setControlVisible(true);
        } else if (txtBarra->Text() == "999") {
            chkMeio->setControlVisible(true);
        }
    } else {
        chkMeio->setControlVisible(false);
        chkConserto->setControlVisible(false);
    }
    if (Tarvo::LeParametroAtivo(29).text() == "S" && Tarvo::LeParametroAtivo(30).text() == "S") {
        chkporconta->setControlVisible(true);
        lblporconta->setControlVisible(true);
        // The column for the customer's account takes its room from the product name: 41.25 - 13
        // leaves 28.25 for the name and 13 for the new column, so the total width is unchanged.
        GridInsumo->setColWidth(2, GridInsumo->ColWidth(2) - 13);
        GridInsumo->setColHidden(5, false);
        GridInsumo->setColWidth(5, 13);
    }
    if (mParametro1 == "S")
        chkConserto->setControlVisible(false);
    LmMisc::CentraForm(this);
    LmAcesso::PermiteAlterar(this, MenuPrincipal::idDoMenu(QStringLiteral("mnuEstFormacaoProd")));
    // The rights enable every "E(1)" button; a new item has nothing to deactivate yet.
    if (tipo == "N")
        cmdExcluir->setControlEnabled(false);
    mCarregado = true;
    txtImp->setControlVisible(mUsaDescricaoImp == "S");
    lblProd2->setControlVisible(mUsaDescricaoImp == "S");
    if (vENDAS::LeFlagCliDono2(QStringLiteral("SexoProduto")) == "S")
        fraSexo->setControlVisible(true);
    // Written after CarregaDados, which may have put the stored value in this box. An item stored
    // with "S" therefore shows "N" from here on, and that is what a save finds.
    txtCheckoutAtualizado->setText(QStringLiteral("N"));
    if (tipo == "N")
        guardaNovoInicial();
    // Called last, once the fields set by the opening have their values. CarregaDados also calls
    // it, but before txtCheckoutAtualizado was put back to "N".
    guardaGravado();
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Applies the settings of CliDono and CliDono2 to the controls. Where a table has no row the form
// keeps what createControls and Form_Load gave it.
void FrmCadProdutoVenda::CarregaParametrosProduto()
{
    const data::Recordset dono(gConexao,
                               QStringLiteral("Select EstoqueManual, IntegraBalanca, Produto2Desc From CliDono"));
    if (!dono.empty()) {
        // "S" in EstoqueManual locks the current stock box; another value leaves it open to
        // typing.
        txtEstoAtual->setControlEnabled(dono("EstoqueManual").text() != "S");
        chkBalanca->setControlVisible(dono("IntegraBalanca").text() == "S");
        if (dono("Produto2Desc").text() == "S")
            mUsaDescricaoImp = "S";
    }
    // The name is written by hand, not through the Tags: its box takes the
    // column's length here, for what is typed; a longer text pasted is
    // refused by the save in words.
    const int coluna = LmDAO::TamanhoColuna(QStringLiteral("Produto"), QStringLiteral("Descricao"));
    txtProcura1->setTypedMaxLength(coluna);
    const data::Recordset tamanho(gConexao, QStringLiteral("Select TamanhoProduto From  CliDono2 "));
    if (!tamanho.empty() && !tamanho("TamanhoProduto").isNull()) {
        const qint64 limite = tamanho("TamanhoProduto").toLong();
        // A size of 10 or less is ignored. Otherwise the smaller of the setting and the column is
        // added to the Tag: a setting of 60 with a column of 50 adds "C(CH050)" after "D(00O
        // Produto)". When the column's length is not known, coluna is not above 0 and the setting
        // is used as it is.
        if (limite > 10) {
            // Three digits, as the binding reads them; never more than Produto.Descricao holds.
            const qint64 largura = coluna > 0 ? std::min<qint64>(limite, coluna) : limite;
            txtProcura1->setTag(txtProcura1->Tag() + QStringLiteral("C(CH%1)").arg(largura, 3, 10, QChar('0')));
        }
    }
}

// Each entry carries a number from 1, one more than its position: position 0 is the number 1. The
// service type, 4, is offered only with parameter 12 at "S". Clearing first keeps a second opening
// from doubling the list.
void FrmCadProdutoVenda::PreencheTipoEstoque()
{
    cboTipoEstoque->Clear();
    cboTipoEstoque->AddItem(QStringLiteral("Simples (É Vendido Entra e Sai do Estoque)"), 1);
    cboTipoEstoque->AddItem(QStringLiteral("Produto Acabado (É Vendido, Entra e Sai do Estoque)"), 2);
    cboTipoEstoque->AddItem(QStringLiteral("Matéria Prima (não é vendido, Entra e Saí do Estoque)"), 3);
    if (Tarvo::LeParametroAtivo(12).text() == "S")
        cboTipoEstoque->AddItem(QStringLiteral("Prestação Serviço ( Não Movimenta Estoque )"), 4);
}

// The entries have no number beside them, unlike the stock types: the letter is all there is to
// the choice.
void FrmCadProdutoVenda::PreencheClasseABC()
{
    cboClasseABC->Clear();
    for (const char *c : {"A", "B", "C"})
        cboClasseABC->AddItem(QString::fromLatin1(c));
}

// The query brings the id with the name because idTipoPromo is the column the combo's Tag is tied
// to; the name is there to be read and to sort by.
void FrmCadProdutoVenda::PreencheTipoPromocao()
{
    LmMisc::InsereDadosCb(cboPromocao, QStringLiteral("Select Promocao, idTipoPromo From TipoPromocao order by Promocao"),
                          QStringLiteral("S"), QStringLiteral("-1"));
}

// Unties the boxes that change meaning from tab to tab. With 1 the four product boxes keep their
// Tags; with another value they lose them too, and the first tab must restore them. Boxes outside
// both lists, such as txtBarra, keep their Tags on each tab.
void FrmCadProdutoVenda::LimpaTags(int tipo)
{
    if (tipo != 1)
        for (forms::TextBox *c : {txtCustoBruto.get(), txtCapEmbalagem.get(), txtProcura3.get(), txtUnidEmbalagem.get()})
            c->setTag(QString());
    for (forms::Control *c : std::initializer_list<forms::Control *>{
             CodigoId, txtCodigo9, txtidPromo, txtValor, txtDataInicio, txtDataFinal, chkAtivoPromo, txtDataCadastroPro,
             chkHoras, cboOrdemHorario, txtChave, txtQuantInsumo, txtCodigo5, chkporconta})
        c->setTag(QString());
    // The one text this method empties; the other boxes lose their Tag and keep what they show.
    // Aba_Click writes today's date here again on the promotion tab.
    txtDataCadastroPro->setText(QString());
}

// The same clearing for the three boxes of the input tab alone, leaving the other Tags as they
// are. Aba_Click sets these three on entering tab 2.
void FrmCadProdutoVenda::LimpaTagsInsumo()
{
    for (forms::Control *c : std::initializer_list<forms::Control *>{txtCodigo5, txtQuantInsumo, txtChave})
        c->setTag(QString());
}

// ---- loading an item --------------------------------------------------------------------------

void FrmCadProdutoVenda::CarregaDados()
{
    // The item as stored: no box follows another's typing.
    m_origem.clear();
    // The whole load is one block: an error in a later query also ends in the message and the
    // closing, so a half-filled item is not left open for editing.
    try {
        // Product and group are joined, so an item whose product or group row is gone is not found
        // at all. The place comes from a subquery instead: an item without one is still read, with
        // Localizacao null.
        const QString sql = QStringLiteral("       SELECT A.*,    "
                                           "        C.Descricao as DescGrupo, "
                                           "        B.Descricao as DescProduto, B.DescricaoImp, "
                                           "        (Select Localizacao from LocalProduto where idLocal = A.idLocal) "
                                           "as Localizacao"
                                           "   From ProdutoEstoque A,"
                                           "        Produto      B,"
                                           "        ProdutoGrupo C"
                                           "  Where A.idProduto    = B.idProduto"
                                           "    and A.idProdGrupo  = C.idProdGrupo"
                                           "    and A.Barra = ?");
        // The bar code travels as a bound value.
        const data::Recordset rs(gConexao, sql, {Key(0)});
        // Fills the tagged controls from the columns of A. The texts set by hand below are names
        // from other tables, boxes with no Tag, or amounts that are formatted again.
        LmDAO::CarregaCampos(this, rs);
        txtNom0->setText(txtBarra->Text());
        if (!rs("DESCRICAOIMP").isNull())
            txtImp->setText(rs("DESCRICAOIMP").text());
        txtNome1->setText(rs("DescProduto").text());
        txtNome2->setText(rs("DescGrupo").text());
        txtNome8->setText(rs("Localizacao").text());
        // Takes the display mask out of a control's own Tag by skipping the five characters of
        // type and length: "NU015#,###,###,##0.00" gives "#,###,###,##0.00". Changing the mask in
        // the Tag is thus enough to change it here.
        const auto mascara = [](forms::Control *c) { return LmMisc::LeTag("C", c->object()).mid(5); };
        // A null amount stays blank, so a price never given can be told from a price of zero.
        const auto reformata = [](const vb::Variant &v, const QString &m) {
            return v.isNull() ? QString() : vb::formatNumber(v.toDecimal(), m);
        };
        txtVendaAtual->setText(reformata(rs("VendaAtual"), mascara(txtVendaAtual)));
        txtValorMagem->setText(reformata(rs("MargemVenda"), mascara(txtValorMagem)));
        txtValorDesconto->setText(reformata(rs("DescontoValor"), mascara(txtValorDesconto)));
        // The mask comes from the label, the control the user sees; writing the box then updates
        // that label through its onChange.
        txtVendacDesconto->setText(reformata(rs("VendacDesconto"), mascara(lblVendacDesconto)));
        // An item without a unit skips the query. A code with no matching row leaves the name, the
        // fraction and txtUnidadeMed as they were. The manufacturer, subgroup and consumption
        // lookups below follow the same pattern.
        if (!txtCodigo3->Text().trimmed().isEmpty()) {
            const data::Recordset u(gConexao,
                                    "        Select T.Descricao as NomeUnidade, MedidaFracao, idUnidade "
                                    "    From Unidade     T "
                                    "   Where T.idUnidade =" +
                                        LmFMT::ConverteSQL(txtCodigo3->Text(), "FL"));
            if (!u.empty()) {
                txtNome3->setText(u("NomeUnidade").text());
                TXTMedidaFracao->setText(u("MedidaFracao").text());
                txtUnidadeMed->setText(u("IDUNIDADE").text());
            }
        }
        if (!txtCodigo4->Text().trimmed().isEmpty()) {
            const data::Recordset f(gConexao, "      Select  F.NomeRazao as NomeFabricante"
                                              "  From  Fabricante   F"
                                              "  Where F.idFabricante = " +
                                                  LmFMT::ConverteSQL(txtCodigo4->Text(), "FL"));
            if (!f.empty())
                txtNome4->setText(f("NomeFabricante").text());
        }
        if (!txtCodigo7->Text().trimmed().isEmpty()) {
            const data::Recordset s(gConexao, "        Select T.Descricao as DescricaoSub"
                                              "    From SubGrupo     T "
                                              "   Where T.idSubGrupo =" +
                                                  LmFMT::ConverteSQL(txtCodigo7->Text(), "FL"));
            if (!s.empty())
                txtNome7->setText(s("DescricaoSub").text());
        }
        // Placed after the unit query, which has by now filled TXTMedidaFracao and txtUnidadeMed,
        // and run just for an item that has a unit.
        if (!txtCodigo3->Text().trimmed().isEmpty())
            decimaisPorUnidade(1);
        if (!txtCodigo10->Text().trimmed().isEmpty()) {
            const data::Recordset c(gConexao, "      Select Consumo, ConsumoValor "
                                              "  From  Consumo "
                                              "  Where idConsumo = " +
                                                  LmFMT::ConverteSQL(txtCodigo10->Text(), "FL"));
            if (!c.empty()) {
                txtNome10->setText(c("Consumo").text());
                // The consumption's value is shown for reading only and is not part of the item; a
                // null one leaves the label blank.
                lblValorConsumo->setCaption(
                    c("ConsumoValor").isNull()
                        ? QString()
                        : vb::formatNumber(c("ConsumoValor").toDecimal(), QStringLiteral("#,###,###,##0.00")));
                txtProcura10->setText(c("Consumo").text());
            }
        }
        // Set once the item has been read in full. From here modo() answers "E" even when the
        // lookup has emptied m_tipo.
        m_idNaTela = CodigoId->Text().trimmed();
        guardaGravado();
    } catch (const std::exception &e) {
        // The message comes before the closing because it uses the form's caption. Callers learn
        // of the failure from isLoaded().
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

// ---- tabs and keys ----------------------------------------------------------------------------

void FrmCadProdutoVenda::Aba_Click(int)
{
    // The Tags of the tab being left are cleared first and those of the new tab set afterwards;
    // the other way round would wipe what was just set. Together with mTabela they decide which
    // table the shared boxes speak for.
    LimpaTags(0);
    switch (Aba->Tab()) {
    case 0:
        // Puts back what LimpaTags(0) has just taken from the item's boxes. A box added to its
        // first list must be restored here too, or it loses its column after the first visit to
        // another tab.
        txtCustoBruto->setTag(kTagCustoBruto);
        txtCapEmbalagem->setTag(kTagCapEmbalagem);
        txtProcura3->setTag(kTagProcura3);
        tagUnidEmbalagemPadrao();
        CodigoId->setTag(kTagCodigoIdProduto);
        mTabela = "ProdutoEstoque";
        break;
    case 1:
        // Entering the tab starts on a new row; this is also why the tab's New button is disabled
        // at the end of the case.
        mModoAba = "N";
        mTabela = "ProdutoPromocao";
        LimpaGridPromocao();
        // The same box now carries the link from the promotion to its item. The promotion's own
        // key is txtidPromo, tagged FL1001 as CodigoId is on the first tab.
        CodigoId->setTag(QStringLiteral("A(FL0000idItemProduto)B(ProdutoPromocao)"));
        txtCodigo9->setTag(QStringLiteral("A(FL0000idPromoDesc)B(ProdutoPromocao)D(00A Descrição da Promoção )"));
        txtidPromo->setTag(QStringLiteral("A(FL1001idPromo)B(ProdutoPromocao)"));
        txtValor->setTag(QStringLiteral("A(FL0000Valor)B(ProdutoPromocao)C(NU015#,###,###,##0.00)D(00O Valor)"));
        cboOrdemHorario->setTag(QStringLiteral("A(CH00I001OrdemHorario)B(ProdutoPromocao)C(CH001) "));
        chkAtivoPromo->setTag(QStringLiteral("A(Ativo)B(ProdutoPromocao)"));
        chkHoras->setTag(QStringLiteral("A(HorasEntrada)B(ProdutoPromocao)"));
        txtDataCadastroPro->setTag(QStringLiteral("A(DT0000DataCadastro)B(ProdutoPromocao)C(DT008DD/MM/YYYY)"));
        aplicaModoHoras();
        // LimpaTags has just emptied this box, so the date is written again on each entry to the
        // tab.
        txtDataCadastroPro->setText(hoje());
        PreencheGridPromocao();
        LimpaCamposPromocao();
        // The focus is moved only if the box can take it: rights or settings may have left it
        // disabled or hidden.
        if (txtProcura9->Enabled() && txtProcura9->Visible())
            txtProcura9->SetFocus();
        cmdNovo->setControlEnabled(false);
        break;
    case 2:
        mModoAba = "N";
        mTabela = "Insumo";
        // Emptied before it is filled below, so that rows from an earlier visit to the tab do not
        // stay under the new ones.
        LimpaGridInsumo();
        txtChave->setTag(QStringLiteral("A(FL1001idInsumo)B(Insumo)"));
        // As on the promotion tab, the item's id is a plain column of the Insumo row, whose key is
        // txtChave.
        CodigoId->setTag(QStringLiteral("A(FL0000idItemProduto)B(Insumo)"));
        txtQuantInsumo->setTag(QStringLiteral("A(FL0000Quantidade)C(NU018#########0.000)B(Insumo)D(00A Quantidade)"));
        txtCodigo5->setTag(QStringLiteral("A(FL0000idItemInsumo)B(Insumo)D(00O Produto )"));
        chkporconta->setTag(QStringLiteral("A(contacliente)B(Insumo)"));
        PreencheGridInsumo();
        if (txtProcura5->Enabled() && txtProcura5->Visible())
            txtProcura5->SetFocus();
        cmdNovo1->setControlEnabled(false);
        break;
    case 3:
        mTabela = "ProdutoFornecedor";
        mModoAba = "N";
        CodigoId->setTag(QStringLiteral("A(FL0001IdItemProduto)B(ProdutoFornecedor)"));
        break;
    default:
        break;
    }
}

// First lets the focused control's format accept or change the key, then gives Enter its meaning.
// In five search boxes (group, unit, input product, place and promotion) Enter starts the search;
// elsewhere it moves on as Tab does.
void FrmCadProdutoVenda::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Uses up the Enter so that the control does not handle it as well.
    KeyAscii = 0;
    // The argument false marks a search started from the box itself and not from its button.
    if (ativo == txtProcura2.get())
        procuraGrupo(2, false);
    else if (ativo == txtProcura3.get())
        procuraUnidade(false);
    else if (ativo == txtProcura5.get())
        procuraGrupo(5, false);
    else if (ativo == txtProcura8.get())
        procuraGrupo(8, false);
    else if (ativo == txtProcura9.get())
        procuraGrupo(9, false);
    else
        forms::SendKeys(QStringLiteral("{TAB}"));
}

// F2 saves; F6 saves and then closes. They are handled on key up, and a key pressed with Shift,
// Ctrl or Alt is ignored.
void FrmCadProdutoVenda::Form_KeyUp(int &KeyCode, int Shift)
{
    if (Shift != 0)
        return;
    // Function keys have consecutive codes, so F1 + 1 is F2 and F1 + 5 is F6, the keys named in
    // the button captions.
    if (KeyCode != forms::vbKeyF1 + 1 && KeyCode != forms::vbKeyF1 + 5)
        return;
    // Decided: on the other tabs the keys save the item, as the tab-3 button does.
    if (Aba->Tab() != 0)
        Aba->setTab(0);
    const bool fecha = KeyCode == forms::vbKeyF1 + 5;
    // Runs with tab 0 in front, where the boxes have the Tags of ProdutoEstoque. The save may
    // close the form itself, so isLoaded() is tested before podeFechar(), which would otherwise be
    // asked about a form already gone.
    cmdSalvar_Click();
    // A save refused leaves what was typed: closing it asks first.
    if (fecha && isLoaded() && podeFechar())
        Unload();
}

// Leaves without saving, unlike F6. podeFechar() can refuse, and the form then stays open with
// what was typed.
void FrmCadProdutoVenda::cmdSair_Click()
{
    if (podeFechar())
        Unload();
}
