/*
 * Edits one item of ProdutoEstoque, new (Tipo "N") or existing (Tipo "E"), with its base product,
 * group, prices and stock figures. The controls' Tags name their table, column and mask, and LmDAO
 * loads and writes the row from them; values shown in controls without a column reach hidden
 * tagged boxes through change handlers. Leaving a price box recalculates the others from the cost
 * and the percentage. Saving a new item clears the form for the next one, while saving a change or
 * deleting sets Tipo to "ES" and unloads it.
 */
#include "main/products/FrmCadProdRes.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "main/access/LmAcesso.h"
#include "main/access/MenuPrincipal.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/Foco.h"
#include "main/products/ValoresProduto.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <cmath>

using platform::vb::Decimal;

namespace {

const QString kTabela = QStringLiteral("ProdutoEstoque");
const QString kTagCodigo = QStringLiteral("A(FL1001idItemProduto)B(ProdutoEstoque)");
const QString kUmaUnidade = QStringLiteral("1,000");
const qint64 kAmarelo = 0x00C0FFFF;
const qint64 kVerde = 0x00C0FFC0;
const Decimal kCem(100);

using produtos::foca;

// Takes the C part of the control's Tag and drops its first five characters, so that only the
// number mask is left: C(NU015#,###,###,##0.00) gives #,###,###,##0.00. A Tag with a prefix of
// another length would yield a wrong mask.
QString mascaraDe(const forms::Control *c)
{
    return LmMisc::LeTag("C", c->object()).mid(5);
}

} // namespace

FrmCadProdRes::FrmCadProdRes()
{
    setMDIChild(true);
    // The item's boxes are written by their Tags.
    LmDAO::DefineTabelaDoForm(this, QStringLiteral("ProdutoEstoque"));
}

QString FrmCadProdRes::hoje()
{
    return vb::formatDate(platform::os::clock().now(), QStringLiteral("dd/mm/yyyy"));
}

// ---- controls ------------------------------------------------------------------------------

void FrmCadProdRes::createControls()
{
    setCaption(QStringLiteral("Cadastro Produto para Venda"));
    setTag(QStringLiteral("W11460H4635"));
    setKeyPreview(true);
    auto *g = new QGridLayout(this);
    const auto oculta = [](forms::Control *c) { c->setControlVisible(false); };
    const auto rotulo = [this, g](const char *nome, const QString &texto, int linha, int coluna) {
        auto *l = new forms::Label(this, QString::fromLatin1(nome), texto);
        g->addWidget(l, linha, coluna);
        return l;
    };

    g->addWidget(Lb1.create(1, QStringLiteral("Código para Venda")), 0, 0);
    g->addWidget(CodigoId.createTagged(kTagCodigo), 0, 1);
    g->addWidget(Lb1.create(0, QStringLiteral("Produto")), 0, 2);
    g->addWidget(txtProcura1.create(), 0, 3, 1, 3);
    // The code in this hidden box is what gets saved. The search box beside it has no Tag, so a
    // typed name counts only once cmdBusca_Click has turned it into a code. The group's boxes
    // below are split the same way and are served by procuraGrupo.
    oculta(txtCodigo1.createTagged(QStringLiteral("A(FL0000idProduto)B(ProdutoEstoque)D(00O Produto)")));
    oculta(txtNome1.create());
    oculta(cmdBusca.create());
    g->addWidget(lbGrupo.create(QStringLiteral("Grupo")), 1, 0);
    g->addWidget(txtProcura2.create(), 1, 1, 1, 2);
    g->addWidget(cmdBusca2.create(QStringLiteral("...")), 1, 3);
    oculta(txtCodigo2.createTagged(QStringLiteral("A(FL0000idProdGrupo)B(ProdutoEstoque)D(00O Grupo)")));
    oculta(txtNome2.create());
    g->addWidget(chkMeio.createTagged(QStringLiteral("A(Meio)B(ProdutoEstoque)"), QStringLiteral("Meio a Meio")), 1, 4);
    for (forms::Control *c : std::initializer_list<forms::Control *>{CodigoId, txtProcura1, txtProcura2})
        c->setBackColor(kAmarelo);

    rotulo("lblCustoBruto", QStringLiteral("Custo Bruto "), 2, 0);
    g->addWidget(txtCustoBruto.createTagged(
                     QStringLiteral("A(FL0000Custobruto)B(ProdutoEstoque)C(NU015#,###,###,##0.00)D(00O Custo Bruto) ")),
                 2, 1);
    rotulo("lblMargemVendaPorc", QStringLiteral("% Margem Venda"), 2, 2);
    g->addWidget(txtMargemVendaPorc.createTagged(
                     QStringLiteral(" A(FL0000MargemVendaPorc)B(ProdutoEstoque)C(NU018#########0.00##)")),
                 2, 3);
    rotulo("lblValorMagem", QStringLiteral("Valor Margem"), 2, 4);
    g->addWidget(
        txtValorMagem.createTagged(QStringLiteral("A(FL0000MargemVenda)B(ProdutoEstoque)C(NU015#,###,###,##0.00)")), 2,
        5);
    rotulo("lblVendaAtual", QStringLiteral("Venda Atual"), 3, 0);
    g->addWidget(txtVendaAtual.create(), 3, 1);
    // This Tag has a mask but no column: the label only shows the price, and the hidden
    // txtVendaAtuala carries it to the VendaAtual column. The net cost is split in the same way.
    txtVendaAtual->setTag(QStringLiteral("C(NU015#,###,###,##0.00)"));
    txtVendaAtual->setFrameStyle(QFrame::Box | QFrame::Plain);
    txtVendaAtual->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtVendaAtual->setBackColor(kVerde);
    oculta(txtVendaAtuala.createTagged(
        QStringLiteral("A(FL0000VendaAtual)B(ProdutoEstoque)C(NU015#,###,###,##0.00)")));
    g->addWidget(lblCustoLiquido.create(QStringLiteral("Custo Líquido")), 3, 2);
    g->addWidget(txtCustoLiquido.create(), 3, 3);
    txtCustoLiquido->setTag(QStringLiteral("C(NU015#,###,###,##0.00)"));
    oculta(lblCustoLiquido);
    oculta(txtCustoLiquido);
    oculta(txtCustoLiquidoa.createTagged(
        QStringLiteral("A(FL0000CustoLiquido)B(ProdutoEstoque)C(NU015#,###,###,##0.00)")));

    rotulo("lblEstoMinimo", QStringLiteral("Estoque Mínimo"), 4, 0);
    g->addWidget(txtEstoMinimo.createTagged(
                     QStringLiteral("A(FL0000EstoqueMinimo)B(ProdutoEstoque)C(NU018#########0.000)")),
                 4, 1);
    rotulo("lblEstoAtual", QStringLiteral("Estoque Atual"), 4, 2);
    g->addWidget(
        txtEstoAtual.createTagged(QStringLiteral("A(FL0000EstoqueAtual)B(ProdutoEstoque)C(NU018#########0.000)")), 4,
        3);
    rotulo("lblTipoEstoque", QStringLiteral("Tipo de Estoque"), 5, 0);
    g->addWidget(cboTipoEstoque.createTagged(QStringLiteral("A(CH00I001TipoEstoque)B(ProdutoEstoque)C(CH001) "),
                                             forms::ComboBox::DropdownList),
                 5, 1, 1, 3);
    rotulo("lblDataCadastro", QStringLiteral("Data de Cadastro"), 6, 0);
    g->addWidget(txtDataCadastro.createTagged(
                     QStringLiteral("A(dt0000DataCadastro)B(ProdutoEstoque)C(DT008DD/MM/YYYY)")),
                 6, 1);
    txtDataCadastro->setControlEnabled(false);
    rotulo("lblDataAlterado", QStringLiteral("Data Alterado"), 6, 2);
    g->addWidget(txtDataAlterado.createTagged(
                     QStringLiteral("A(DT0000DataAlterado)B(ProdutoEstoque)C(DT008DD/MM/YYYY)")),
                 6, 3);
    txtDataAlterado->setControlEnabled(false);
    g->addWidget(chkAtivo.createTagged(QStringLiteral("A(Ativo)B(ProdutoEstoque)"), QStringLiteral("Ativo")), 6, 4);
    chkAtivo->setValue(1);
    // Hidden, but part of the row all the same. Both packaging boxes are set to 1,000 for a new
    // item, in Form_Load and again in PreparaNovoProduto once the fields have been cleared.
    oculta(txtUnidEmbalagem.createTagged(
        QStringLiteral("A(FL0000UnidEmbalagem)B(ProdutoEstoque)C(NU018#########0.000)D(00A Unidade de Embalagem deve "
                       "ser pelo menos 0,001  ) ")));
    oculta(txtCapEmbalagem.createTagged(
        QStringLiteral("A(FL0000CapEmbalagem)B(ProdutoEstoque)C(NU018#########0.000)D(00A Capacidade por Embalagem "
                       "deve ser pelo menos 0,001  ) ")));

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdSalvar.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Salvar")));
    botoes->addWidget(cmdExcluir.createTagged(QStringLiteral("E(1)"), QStringLiteral("&Excluir")));
    botoes->addWidget(cmdSair.create(QStringLiteral("Sai&r")));
    g->addLayout(botoes, 7, 0, 1, 6);

    // Chains each control to the one before it to set the Tab order. Form_KeyPress turns Return
    // into Tab outside the two search boxes, so this list is also the path Return takes; a new
    // input box needs its place here.
    QWidget *anterior = nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{CodigoId, txtProcura1, txtProcura2, cmdBusca2, txtCustoBruto,
                                                       txtMargemVendaPorc, txtValorMagem, txtEstoMinimo, txtEstoAtual,
                                                       cboTipoEstoque, cmdSalvar, cmdExcluir, cmdSair, chkMeio,
                                                       chkAtivo}) {
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
    // Has to come last, because the handlers are attached to controls that must already exist.
    ligaEventos();
}

void FrmCadProdRes::ligaEventos()
{
    cmdBusca->onClick(this, &FrmCadProdRes::cmdBusca_Click);
    cmdBusca2->onClick(this, &FrmCadProdRes::cmdBusca2_Click);
    cmdSalvar->onClick(this, &FrmCadProdRes::cmdSalvar_Click);
    cmdExcluir->onClick(this, &FrmCadProdRes::cmdExcluir_Click);
    cmdSair->onClick(this, &FrmCadProdRes::cmdSair_Click);
    // The search trios: an emptied code forgets the name, the name shows in the
    // search box, and an edited search text forgets code and name.
    for (auto [codigo, nome, procura] : {std::tuple{txtCodigo1.get(), txtNome1.get(), txtProcura1.get()},
                                         std::tuple{txtCodigo2.get(), txtNome2.get(), txtProcura2.get()}}) {
        codigo->onChange([codigo, nome] {
            if (codigo->Text().isEmpty())
                nome->setText(QString());
        });
        nome->onChange([nome, procura] { procura->setText(nome->Text().isEmpty() ? QString() : nome->Text()); });
        procura->onChange([codigo, nome, procura] {
            // Writing a name also writes the search box, which calls this handler in turn. The
            // texts then match and it stops here; without this test, loading or choosing a product
            // would wipe the code just set.
            if (procura->Text().trimmed() == nome->Text().trimmed())
                return;
            codigo->setText(QString());
            nome->setText(QString());
        });
    }
    // Only the hidden copies are saved.
    txtCustoLiquido->onChange([this] { txtCustoLiquidoa->setText(txtCustoLiquido->Caption()); });
    txtVendaAtual->onChange([this] { txtVendaAtuala->setText(txtVendaAtual->Caption()); });
    for (forms::TextBox *c : {txtCustoBruto.get(), txtMargemVendaPorc.get(), txtValorMagem.get(), txtEstoMinimo.get(),
                              txtEstoAtual.get()})
        c->onGotFocus([c] {
            c->setSelStart(0);
            c->setSelLength(int(c->Text().size()));
        });
    txtCustoBruto->onLostFocus(this, &FrmCadProdRes::txtCustoBruto_LostFocus);
    txtMargemVendaPorc->onLostFocus(this, &FrmCadProdRes::txtMargemVendaPorc_LostFocus);
    txtValorMagem->onLostFocus(this, &FrmCadProdRes::txtValorMagem_LostFocus);
    // Rewrites the typed quantity through the box's own mask, with three decimals. The two stock
    // boxes take no part in the price calculation, so nothing else is refreshed.
    for (forms::TextBox *c : {txtEstoMinimo.get(), txtEstoAtual.get()})
        c->onLostFocus([c] { escreve(c, numero(c->Text())); });
}

void FrmCadProdRes::PreencheTipoEstoque()
{
    // The number given with each line is its stock type, not its position: type 1 sits at index 0,
    // the one a new item starts with. Type 4 is offered only while parameter 12 is "S".
    cboTipoEstoque->Clear();
    cboTipoEstoque->AddItem(QStringLiteral("Simples (É Vendido Entra e Sai do Estoque)"), 1);
    cboTipoEstoque->AddItem(QStringLiteral("Produto Acabado (É Vendido, Entra e Sai do Estoque)"), 2);
    cboTipoEstoque->AddItem(QStringLiteral("Matéria Prima (não é vendido, Entra e Saí do Estoque)"), 3);
    if (Tarvo::LeParametroAtivo(12).text() == "S")
        cboTipoEstoque->AddItem(QStringLiteral("Prestação Serviço ( Não Movimenta Estoque )"), 4);
}

// ---- opening and loading ------------------------------------------------------------------------

void FrmCadProdRes::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // The name is written by hand, not through the Tags: its box takes the
    // column's length here, for what is typed; a longer text pasted is
    // refused in words before it is written.
    txtProcura1->setTypedMaxLength(LmDAO::TamanhoColuna(QStringLiteral("Produto"), QStringLiteral("Descricao")));
    // The list must be filled before anything is picked in it, be it index 0 for a new item or the
    // stored type that CarregaDados brings.
    PreencheTipoEstoque();
    CodigoId->setTag(kTagCodigo);
    // Tipo must be set before the form loads, and for "E" also Key(0), which CarregaDados reads.
    // Any other value skips both branches and leaves the boxes as they were created.
    const QString tipo = Tipo();
    if (tipo == "N") {
        setCaption(QStringLiteral("Novo Produto"));
        cmdExcluir->setControlEnabled(false);
        cboTipoEstoque->setListIndex(0);
        txtUnidEmbalagem->setText(kUmaUnidade);
        txtCapEmbalagem->setText(kUmaUnidade);
        txtDataCadastro->setText(hoje());
    } else if (tipo == "E") {
        setCaption(QStringLiteral("Edita Produto"));
        cmdExcluir->setControlEnabled(true);
        CarregaDados();
        // CarregaDados unloads the form when it fails, so the rest of the setup must not run on
        // it. This early return skips the last line of the method, hence the pointer is restored
        // here as well.
        if (!isLoaded()) {
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        // An existing item keeps its code, product and group. PreparaNovoProduto enables these
        // three boxes again when the form moves on to a new item.
        for (forms::Control *c : std::initializer_list<forms::Control *>{CodigoId, txtProcura1, txtProcura2})
            c->setControlEnabled(false);
    }
    chkMeio->setControlVisible(Tarvo::LeParametroAtivo(3).text() == "S");
    LmMisc::CentraForm(this);
    // Comes after the enabling above: from here to the end of the method controls are only
    // disabled, so whatever the access rights switch off stays off.
    LmAcesso::PermiteAlterar(this, MenuPrincipal::idDoMenu(QStringLiteral("mnuEstFormacaoProd")));
    if (tipo == "E") {
        // 999 and 1000 are the parameter screen's items.
        if (CodigoId->Text() == "999") {
            // While parameter 1 is "S", item 999 can be looked at but neither saved nor deleted
            // here. Item 1000 only loses its delete button, whatever that parameter says.
            if (Tarvo::LeParametroAtivo(1).text() == "S")
                for (forms::Control *c : std::initializer_list<forms::Control *>{
                         txtCustoBruto, txtMargemVendaPorc, txtValorMagem, txtEstoAtual, txtEstoMinimo, cboTipoEstoque,
                         cmdExcluir, cmdSalvar})
                    c->setControlEnabled(false);
        } else if (CodigoId->Text() == "1000") {
            cmdExcluir->setControlEnabled(false);
        }
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmCadProdRes::CarregaDados()
{
    try {
        // The number Key(0) holds, as the key column compares it.
        const double numeroChave = vb::Val(Key(0));
        // A whole number is bound as an integer and any other as a double: "25" goes as 25, while
        // "2.5" stays 2.5 instead of being cut to 2 and opening another item.
        const QVariant chave = numeroChave == std::floor(numeroChave) ? QVariant(qint64(numeroChave))
                                                                       : QVariant(numeroChave);
        // Both joins are inner, so an item whose product or group row is missing gives no row at
        // all, not one with empty names.
        const data::Recordset rs(gConexao,
                                 QStringLiteral("Select A.*, B.Descricao as DescProduto, C.Descricao as DescGrupo"
                                                "  From ProdutoEstoque A"
                                                "  Join Produto B on B.idProduto = A.idProduto"
                                                "  Join ProdutoGrupo C on C.idProdGrupo = A.idProdGrupo"
                                                " Where A.idItemProduto = ?"),
                                 {chave});
        LmDAO::CarregaCampos(this, rs);
        // The names come from the joined tables and have no Tag, so they are set by hand. Their
        // change handlers copy them to the two search boxes.
        txtNome1->setText(rs("DescProduto").text());
        txtNome2->setText(rs("DescGrupo").text());
        const auto mostra = [](const vb::Variant &v, const forms::Control *c) {
            // A null price shows as an empty text, which keeps it apart from a stored zero, shown
            // as a formatted 0.
            return v.isNull() ? QString() : vb::formatNumber(v.toDecimal(), mascaraDe(c));
        };
        // The two labels have no column in their Tags, so CarregaCampos cannot fill them. Setting
        // their captions also feeds the hidden copies, through the handlers attached in
        // ligaEventos.
        txtCustoLiquido->setCaption(mostra(rs("CustoLiquido"), txtCustoLiquido));
        txtVendaAtual->setCaption(mostra(rs("VendaAtual"), txtVendaAtual));
        txtValorMagem->setText(mostra(rs("MargemVenda"), txtValorMagem));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        // The form does not stay open on an item it could not read. Form_Load finds out through
        // isLoaded and stops.
        Unload();
    }
}

// ---- prices -------------------------------------------------------------------------------------

Decimal FrmCadProdRes::numero(const QString &texto)
{
    return ValoresProduto::numero(texto);
}

void FrmCadProdRes::escreve(forms::Control *c, const Decimal &valor)
{
    // The text is cut to the decimals of the control's own mask, so a value read back from the
    // control is the rounded one. The control needs a C part in its Tag; a label takes the text as
    // its caption.
    const QString texto = vb::formatNumber(valor, mascaraDe(c));
    if (auto *rotulo = dynamic_cast<forms::Label *>(c))
        rotulo->setCaption(texto);
    else
        forms::textControlOf(c->object())->setText(texto);
}

// Derives everything from the gross cost and the percentage. With a cost of 3.33 and a margin of
// 10, the net cost is 3.33, the margin value 10 * 3.33 / 100 = 0.333, written as 0.33, and the
// sale price 3.33 + 0.33 = 3.66. The order matters, since the sale price must add the margin value
// as shown. Whoever changes one of the inputs calls this last.
void FrmCadProdRes::RecalculaPrecos()
{
    // Each step reads what the step before wrote, rounded to two decimals.
    escreve(txtCustoLiquido, numero(txtCustoBruto->Text()));
    escreve(txtValorMagem,
            ValoresProduto::divide(numero(txtMargemVendaPorc->Text()) * numero(txtCustoLiquido->Caption()), kCem));
    escreve(txtVendaAtual, numero(txtCustoLiquido->Caption()) + numero(txtValorMagem->Text()));
    escreve(txtMargemVendaPorc, numero(txtMargemVendaPorc->Text()));
}

void FrmCadProdRes::txtCustoBruto_LostFocus()
{
    // The percentage is kept when the cost changes, so the margin value and the sale price follow
    // the new cost.
    escreve(txtCustoBruto, numero(txtCustoBruto->Text()));
    RecalculaPrecos();
}

void FrmCadProdRes::txtMargemVendaPorc_LostFocus()
{
    escreve(txtValorMagem,
            ValoresProduto::divide(numero(txtMargemVendaPorc->Text()) * numero(txtCustoLiquido->Caption()), kCem));
    escreve(txtMargemVendaPorc, numero(txtMargemVendaPorc->Text()));
    RecalculaPrecos();
}

void FrmCadProdRes::txtValorMagem_LostFocus()
{
    // Turns a typed margin value back into the percentage, because RecalculaPrecos starts from the
    // percentage. With a cost of 8.00, a value of 2.00 gives 100 * (2 / 8) = 25, from which the
    // recalculation gets 2.00 again and a sale price of 10.00. A cost of zero has no percentage to
    // give, so the division is skipped and the old one stays.
    const Decimal custo = numero(txtCustoLiquido->Caption());
    if (custo.sign() != 0)
        escreve(txtMargemVendaPorc, kCem * ValoresProduto::divide(numero(txtValorMagem->Text()), custo));
    escreve(txtValorMagem, numero(txtValorMagem->Text()));
    RecalculaPrecos();
}

// ---- keys ---------------------------------------------------------------------------------------

void FrmCadProdRes::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    // The active control's format sees the key first and may replace it; the test for Return below
    // works on what is left.
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    if (ativo == txtProcura1.get()) {
        cmdBusca_Click();
    } else if (ativo == txtProcura2.get()) {
        procuraGrupo(false);
    } else {
        // Return is swallowed and a Tab sent in its place, so it moves to the next control. The
        // two search boxes are handled before this, because there Return starts the search, which
        // sets the focus itself.
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

// ---- the searches -------------------------------------------------------------------------------

void FrmCadProdRes::cmdBusca_Click()
{
    try {
        const QString texto = txtProcura1->Text();
        // The name already matches the chosen product, so only the focus moves. Two empty boxes
        // match as well, which keeps a blank name from being inserted as a product further down.
        if (texto.trimmed() == txtNome1->Text().trimmed()) {
            forms::SendKeys(QStringLiteral("{TAB}"));
            return;
        }
        // A name no base product has becomes one: what its column cannot hold is refused.
        if (LmDAO::RecusaCampo(txtProcura1, QStringLiteral("Produto"), QStringLiteral("Descricao")))
            return;
        forms::Screen::setMousePointer(forms::vbHourglass);
        QString codigo;
        const data::Recordset rs(gConexao, QStringLiteral("Select idProduto, Descricao from Produto Where Descricao = ?"),
                                 {texto.trimmed()});
        if (!rs.empty()) {
            codigo = rs("idProduto").text();
        } else {
            // A name no base product has becomes one at once.
            const data::Recordset maximo(gConexao, QStringLiteral("Select Max(idProduto) as ProxCod From Produto"));
            // The next code is the highest one plus one: 41 gives 42. Max over an empty table is
            // null, and the first product then gets 1.
            codigo = QString::number(maximo("ProxCod").isNull() ? 1 : maximo("ProxCod").toLong() + 1);
            // The base product is written now, before the item itself is saved. Closing the form
            // without saving does not remove it.
            gConexao.Execute(QStringLiteral("Insert Into Produto (idProduto, Descricao) Values(?, ?)"),
                             {codigo.toLongLong(), texto});
        }
        txtCodigo1->setText(codigo);
        // Setting the name after the code leaves the three boxes in agreement, so a second Return
        // on the same text just moves on.
        txtNome1->setText(texto);
        foca(txtProcura2);
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        forms::Screen::setMousePointer(forms::vbDefault);
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
}

void FrmCadProdRes::cmdBusca2_Click() { procuraGrupo(true); }

// The button passes true and opens the lookup whatever the box holds. Return passes false and
// searches only when the text is blank or differs from the chosen group's name; with that name
// unchanged it goes straight to the cost box.
void FrmCadProdRes::procuraGrupo(bool sempre)
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        QString texto = txtProcura2->Text();
        if (sempre)
            gConsGrupoProduto->ProcuraPeloBotao({txtCodigo2, txtNome2}, texto, txtNome2->Text());
        else if (texto.trimmed().isEmpty() || texto.trimmed() != txtNome2->Text())
            gConsGrupoProduto->Procura({txtCodigo2, txtNome2}, texto);
        foca(txtCustoBruto);
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        forms::Screen::setMousePointer(forms::vbDefault);
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
}

// ---- save, new item, delete, close ------------------------------------------------------------

void FrmCadProdRes::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // A name may have been typed without pressing Return. Searching here gives it a code, or
    // creates the product, before the fields are checked; if the search refuses the name, the code
    // stays empty.
    if (txtCodigo1->Text().isEmpty())
        cmdBusca_Click();
    // A true result means that a field was refused, and nothing is written.
    if (LmMisc::ConsisteCampos(this, Tipo())) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // Both boxes are changed before the write, so their old texts are kept to be put back if it
    // does not go through.
    const QString codigoAntes = CodigoId->Text(), alteradoAntes = txtDataAlterado->Text();
    try {
        if (Tipo().startsWith('N')) {
            if (CodigoId->Text().trimmed().isEmpty()) {
                const data::Recordset rs(gConexao, QStringLiteral("SELECT MAX(IDITEMPRODUTO)as ProxCod  FROM "
                                                                  "ProdutoEstoque Where IDITEMPRODUTO not in(999,1000)"));
                // Items 999 and 1000 are left out of the maximum, or numbering would jump past
                // them at once. A highest code of 998 gives 999, which is taken, so 1001 is used;
                // the next save finds 1001 and gives 1002. With no other items the first code is
                // 1.
                qint64 novo = rs("ProxCod").isNull() ? 1 : rs("ProxCod").toLong() + 1;
                if (novo == 999)
                    novo = 1001;
                CodigoId->setText(QString::number(novo));
            }
            const LmDAO::RetornoInsere r = LmDAO::InsereAutoSQL(this, kTabela, QStringLiteral("Inclui"));
            if (!r.Gravou) {
                // Nothing written: a code this save numbered is numbered again by the next.
                CodigoId->setText(codigoAntes);
            } else {
                if (CodigoId->Text().trimmed().isEmpty())
                    CodigoId->setText(r.Chave.text());
                setTipo(QStringLiteral("ES"));
                cmdExcluir->setControlEnabled(true);
                PreparaNovoProduto();
                // Written after PreparaNovoProduto, which clears the fields and does not set this
                // date. The form stays open for the next item, and Form_Load will not run again to
                // fill it.
                txtDataCadastro->setText(hoje());
            }
        } else if (forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"),
                                 forms::vbYesNo | forms::vbQuestion, Caption()) == forms::vbYes) {
            // The date has its own column in the Tag, so it must be in the box before the row is
            // written.
            txtDataAlterado->setText(hoje());
            if (LmDAO::InsereAutoSQL(this, kTabela, QStringLiteral("Altera")).Gravou) {
                setTipo(QStringLiteral("ES"));
                forms::Screen::setMousePointer(forms::vbDefault);
                cmdSair_Click();
                return;
            }
            // Nothing was written, so the box goes back to the date the row still has.
            txtDataAlterado->setText(alteradoAntes);
        }
    } catch (const std::exception &e) {
        // A code numbered by this save is taken back, leaving the box empty again; the next try
        // then works out a fresh number instead of reusing this one.
        CodigoId->setText(codigoAntes);
        LmError::MostraErro(e, QString(), Caption() + "(Gravando)");
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmCadProdRes::PreparaNovoProduto()
{
    LmFMT::LimpaCampos(this);
    // These two labels are emptied by hand, and their change handlers empty the hidden copies too.
    // Otherwise the last item's net cost and sale price could be saved with the next one.
    txtCustoLiquido->setCaption(QString());
    txtVendaAtual->setCaption(QString());
    for (forms::Control *c : std::initializer_list<forms::Control *>{CodigoId, txtProcura1, txtProcura2})
        c->setControlEnabled(true);
    txtUnidEmbalagem->setText(kUmaUnidade);
    txtCapEmbalagem->setText(kUmaUnidade);
    cboTipoEstoque->setListIndex(0);
    // Makes the next save insert a row; any Tipo that does not start with N would ask to confirm a
    // change.
    setTipo(QStringLiteral("N"));
    foca(CodigoId);
}

// Why an item may not go yet: it is on a note or an order still to be
// completed, which would lose its line. Empty when nothing holds it.
QString FrmCadProdRes::usoPendente(const QVariant &item)
{
    // Each entry pairs a query, with the item as its single parameter, and the message shown when
    // it finds a row. Coalesce makes an empty flag count as not completed. The last query has no
    // such condition: any row of the item in that table holds it.
    static const std::pair<const char *, const char *> usos[] = {
        {"Select First 1 1 From EstoqueMovDetalhe D Join EstoqueMov M On M.idMovimento = D.idMovimento"
         " Where D.idItemProduto = ? And M.Tipo = 'E' And Coalesce(M.BaixaMovimento, 'N') <> 'S'",
         "O Produto não pode ser excluído, porque está em uma Nota de Entrada ainda não baixada no estoque!"},
        {"Select First 1 1 From PedidoCompraItem I Join PedidoCompraForn F On F.idPedidoCompraForn ="
         " I.idPedidoCompraForn Where I.idItemProduto = ? And Coalesce(F.AtualizaEstoque, 'N') <> 'S'",
         "O Produto não pode ser excluído, porque está em um Pedido de Compra em aberto!"},
        {"Select First 1 1 From ComandaMovimentoDia Where IdItemProduto = ?",
         "O Produto não pode ser excluído, porque está em uma venda do caixa ainda não fechada!"},
    };
    // The checks run in order and the first hit decides the message, so an item held by both a
    // note and an order reports the note.
    for (const auto &[sql, mensagem] : usos)
        if (!platform::data::Recordset(gConexao, QString::fromLatin1(sql), {item}).EOF_())
            return QString::fromUtf8(mensagem);
    return QString();
}

void FrmCadProdRes::cmdExcluir_Click()
{
    // A new item has no row yet: there is nothing to delete.
    if (CodigoId->Text().trimmed().isEmpty())
        return;
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        // Asked before the confirmation, so nobody confirms a deletion that would then be refused.
        const QString pendente = usoPendente(CodigoId->Text().trimmed().toLongLong());
        if (!pendente.isEmpty()) {
            forms::Screen::setMousePointer(forms::vbDefault);
            forms::MsgBox(pendente, forms::vbInformation, Caption());
            return;
        }
        // The delete runs only after a Yes, and the form closes only if at least one row went. On
        // a No, or with no row deleted, it stays open as it was.
        if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                          forms::vbYesNo | forms::vbQuestion, Caption()) == forms::vbYes &&
            LmDAO::AutoSql(this, kTabela, QStringLiteral("Exclui")) > 0) {
            setTipo(QStringLiteral("ES"));
            forms::Screen::setMousePointer(forms::vbDefault);
            cmdSair_Click();
            return;
        }
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        forms::Screen::setMousePointer(forms::vbDefault);
        LmError::MostraErro(e, QString(), Caption() + "(Excluindo Produto)");
    }
}

void FrmCadProdRes::cmdSair_Click()
{
    // A successful change or deletion ends here too, so the form closes the same way as with the
    // button. Tipo is set before Unload, while the form is still loaded.
    setTipo(QStringLiteral("ES"));
    Unload();
}
