/*
 * Enters and edits one account payable or receivable (Conta) and its instalments (ContaDet).
 * Tagged boxes tie the screen to the two tables, and hidden ones carry the columns whose visible
 * control has no tag. Form_Load starts a blank entry or loads an account by its key, then applies
 * what the caller handed over from an order or a stock entry note. Each search fills a hidden code
 * and name, and change handlers keep those in step with the search box. Form_Unload drops the
 * hand-over and cancels a stored account that has no instalments.
 */
#include "main/finance/FrmContasPagRec.h"

#include "common/CaixaValor.h"
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/vENDAS.h"
#include "main/access/LmAcesso.h"
#include "main/customers/BuscaRegistro.h"
#include "main/customers/FrmCadCliente.h"
#include "main/finance/ContasPagRec_Comum.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/TelaVenda.h"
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

using namespace contas;

namespace {

// The two plan tags, like the two supplier tags, differ only in the closing D part, which makes
// the box required and names it in the message. Swapping a box's tag while the screen is open is
// how the requirement moves between plan and supplier.
const QString kTagPlano = QStringLiteral("A(FL0000idPlano)B(Conta)");
const QString kTagPlanoObrigatorio = QStringLiteral("A(FL0000idPlano)B(Conta)D(00A Planejada)");
const QString kTagFornecedor = QStringLiteral("A(FL0000idFornecedor)B(Conta)");
const QString kTagFornecedorObrigatorio = QStringLiteral("A(FL0000idFornecedor)B(Conta)D(00O Fornecedor)");
const QString kTagIdComanda = QStringLiteral("A(FL0000idComanda)B(Conta)");
// Both the button's caption and the mark by which cmdComanda_Click knows that the document is a
// stock entry note, so the text must stay the same in both places.
const QString kAbrirNota = QStringLiteral("Abrir Nota");

// A label and its box, side by side in the next row of the grid.
void par(QGridLayout *grade, int linha, int coluna, QWidget *rotulo, QWidget *caixa, int largura = 1)
{
    grade->addWidget(rotulo, linha, coluna);
    grade->addWidget(caixa, linha, coluna + 1, 1, largura);
}

QWidget *escondido(forms::TextBox *caixa)
{
    // The box is returned so that hiding it and adding it to a layout fit in one expression.
    caixa->setControlVisible(false);
    return caixa;
}

} // namespace

FrmContasPagRec::FrmContasPagRec(QWidget *parent) : Form(parent) {}

void FrmContasPagRec::createControls()
{
    setCaption(QStringLiteral("Contas a Pagar e Receber"));
    setTag(QStringLiteral("W11460H6540"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    // The three builders create the controls that the layout below places, so they must run first.
    criaCabecalho();
    criaGrade();
    criaParcela();
    grade->addWidget(fraConta, 0, 0);
    grade->addWidget(grdConta, 1, 0);
    auto *parcela = new QGridLayout;
    grade->addLayout(parcela, 2, 0);
    par(parcela, 0, 0, lblDataVcto, txtDataVcto);
    par(parcela, 0, 2, lblParcela, txtParcela);
    par(parcela, 0, 4, lblValorParcela, txtValorParcela);
    par(parcela, 0, 6, lblDocumento, txtDocumento);
    par(parcela, 0, 8, lblDocumento2, txtDocumento2);
    par(parcela, 1, 0, lblPago, cboPago);
    par(parcela, 1, 2, lblDataPgto, txtDataPgto);
    par(parcela, 1, 4, lblValorJuros, txtValorJuros);
    par(parcela, 1, 6, lblValorDesc, txtValorDesc);
    par(parcela, 1, 8, lblValorPago, txtValorPago);
    parcela->addWidget(chkProvisao, 2, 0, 1, 2);
    parcela->addWidget(chkCaixa, 2, 2, 1, 2);
    parcela->addWidget(lblCancelada, 2, 4, 1, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdSalvar);
    botoes->addWidget(cmdExcluir);
    botoes->addWidget(cmdSair);
    parcela->addLayout(botoes, 2, 6, 1, 4);
    // These boxes hold ContaDet columns with no box of their own on the screen, such as the S or N
    // behind a check box. They share one cell because none of them is seen.
    for (forms::TextBox *c : {txtCodContaDet.get(), CodContaDet.get(), txtPago.get(), txtProv.get(),
                              txtCanceladaDet.get(), txtBaixaCaixa.get(), txtDataFechamento.get(), txtIdCaixa.get()})
        parcela->addWidget(escondido(c), 3, 0);
    // Wired last, when every control exists and the starting values are set, so that building the
    // screen runs none of the handlers.
    ligaEventos();
}

void FrmContasPagRec::criaCabecalho()
{
    fraConta.create();
    auto *g = new QGridLayout(fraConta);
    lblCodConta.create(QStringLiteral("Código Lanc."));
    txtCodConta.createTagged(QStringLiteral("A(IN1000CodConta)B(Conta)"));
    txtCodConta->setControlEnabled(false);
    par(g, 0, 0, lblCodConta, txtCodConta);

    fraTipoConta.create();
    auto *opcoes = new QHBoxLayout(fraTipoConta);
    opcoes->addWidget(optTipoConta.createTagged(QStringLiteral("A( PTipoConta)B(Conta)"), QStringLiteral("Planejada")));
    opcoes->addWidget(
        optFornecedor.createTagged(QStringLiteral("A( FTipoConta)B(Conta)"), QStringLiteral("Fornecedor")));
    // Chosen before the click handler is wired. The handler empties the search box and names,
    // which are created only further down.
    optTipoConta->setValue(true);
    g->addWidget(fraTipoConta, 0, 2, 1, 3);

    // The counterpart's hidden code boxes come first: the save checks them first.
    lblProcura1.create(QStringLiteral("Conta"));
    txtProcura1.create();
    botaoBusca(cmdBusca1);
    // The screen starts as a payable against a plan, so the plan is required and the supplier is
    // not. The option handlers and relabelReceber change this later.
    txtCodigoPlano1.createTagged(kTagPlanoObrigatorio);
    txtNomePlano1.create();
    txtCodigoFornecedor1.createTagged(kTagFornecedor);
    txtNomeFornecedor1.create();
    // Plan, supplier and customer each have a code box and column of their own, though all three
    // are looked up through the single box txtProcura1.
    txtCodigo5.createTagged(QStringLiteral("A(FL0000idCliente)B(Conta)"));
    txtNome5.create();
    // The label takes column 0, the box columns 1 to 3 and the search button column 4. The right
    // half of the header starts at column 5.
    par(g, 1, 0, lblProcura1, txtProcura1, 3);
    g->addWidget(cmdBusca1, 1, 4);

    lblProcura2.create(QStringLiteral("Centro de Custo"));
    txtProcura2.create();
    botaoBusca(cmdBusca2);
    txtCodigo2.createTagged(QStringLiteral("A(FL0000idContaGrupo)B(Conta)D(00O Centro de Custo)"));
    txtNome2.create();
    par(g, 2, 0, lblProcura2, txtProcura2, 3);
    g->addWidget(cmdBusca2, 2, 4);

    lblProcura3.create(QStringLiteral("Tipo"));
    txtProcura3.create();
    botaoBusca(cmdBusca3);
    txtCodigo3.createTagged(QStringLiteral("A(FL0000idContaTipo)B(Conta)D(00O Tipo)"));
    txtNome3.create();
    par(g, 3, 0, lblProcura3, txtProcura3, 3);
    g->addWidget(cmdBusca3, 3, 4);

    lblDescricao.create(QStringLiteral("Descricao "));
    txtDescricao.createTagged(QStringLiteral("A(CH0000Descricao)B(Conta)C(CH040)"));
    par(g, 4, 0, lblDescricao, txtDescricao, 3);
    lblDataCadastro.create(QStringLiteral("Data Cadastro"));
    txtDataCadastro.createTagged(QStringLiteral("A(DT0000DataCadastro)B(Conta)C(DT008DD/MM/YYYY)"));
    par(g, 0, 5, lblDataCadastro, txtDataCadastro);
    lblValorTotal.create(QStringLiteral("Valor Total"));
    txtValorTotal.createTagged(QStringLiteral("A(FL0000ValorTotal)B(Conta)C(N+018") + kMascaraValor + ")");
    txtValorTotal->setAlignment(Qt::AlignRight);
    par(g, 1, 5, lblValorTotal, txtValorTotal);
    // Any keys: the save refuses a count that is no whole number.
    lblQTParcela.create(QStringLiteral("Qtde Parcelas"));
    txtQTParcela.createTagged(QStringLiteral("A(IN0000QTParcela)B(Conta)"));
    par(g, 2, 5, lblQTParcela, txtQTParcela);
    lblContaCorrente.create(QStringLiteral("Conta Corrente"));
    // The list has no tag. Its click copies the chosen account's id to txtContaMovimento, which
    // carries the column; cbEmpresa works the same way through txtEmpresa.
    cboContaCorrente.create(forms::ComboBox::DropdownList);
    par(g, 3, 5, lblContaCorrente, cboContaCorrente);
    lblEmpresa.create(QStringLiteral("Empresa"));
    cbEmpresa.create(forms::ComboBox::DropdownList);
    par(g, 4, 5, lblEmpresa, cbEmpresa);
    // Tagged as the order's id for a new account. mostraDocumento takes the tag away when the box
    // is to show some other number.
    txtidComanda.createTagged(kTagIdComanda);
    txtidComanda->setControlVisible(false);
    cmdComanda.create(QStringLiteral("Abre pedido"));
    cmdComanda->setControlVisible(false);
    g->addWidget(txtidComanda, 5, 5);
    g->addWidget(cmdComanda, 5, 6);

    for (forms::TextBox *c :
         {txtNomePlano1.get(), txtNomeFornecedor1.get(), txtNome5.get(), txtNome2.get(), txtNome3.get(),
          txtCodigoPlano1.get(), txtCodigoFornecedor1.get(), txtCodigo5.get(), txtCodigo2.get(), txtCodigo3.get()})
        g->addWidget(escondido(c), 6, 0);
    txtPagarReceber.createTagged(QStringLiteral("A(CH0000PR)B(Conta)"));
    txtContaMovimento.createTagged(QStringLiteral("A(FL0000idContaMov)B(Conta)"));
    txtEmpresa.createTagged(QStringLiteral("A(FL0000Empresa)B(Conta)"));
    txtidMovimento.createTagged(QStringLiteral("A(FL0000idMovimento)B(Conta)"));
    // Created without a tag: it is given one only while it holds the id of an order whose daily
    // number is on show.
    txtidComandaInterna.create();
    txtCanceladaConta.createTagged(QStringLiteral("A(CH0000cancelada)B(Conta)"));
    for (forms::TextBox *c : {txtPagarReceber.get(), txtContaMovimento.get(), txtEmpresa.get(), txtidMovimento.get(),
                              txtidComandaInterna.get(), txtCanceladaConta.get()})
        g->addWidget(escondido(c), 6, 0);
}

void FrmContasPagRec::criaParcela()
{
    txtCodContaDet.createTagged(QStringLiteral("A(IN1000CODCONTADET)B(ContaDet)"));
    CodContaDet.createTagged(QStringLiteral("A(IN0000CodConta)B(ContaDet)"));
    lblDataVcto.create(QStringLiteral("Vencimento"));
    lblParcela.create(QStringLiteral("Parcela"));
    txtParcela.createTagged(QStringLiteral("A(IN0000Parcela)B(ContaDet)C(I+004)D(00O Número da Parcela)"));
    txtDataVcto.createTagged(QStringLiteral("A(DT0000DataVcto)B(ContaDet)C(DT008DD/MM/YYYY)D(00O Vencimento)"));
    lblValorParcela.create(QStringLiteral("Valor Parcela"));
    txtValorParcela.createTagged(QStringLiteral("A(FL0000ValorParcela)B(ContaDet)C(N+018") + kMascaraValor +
                                 ")D(00O Valor da Parcela)");
    lblDocumento.create(QStringLiteral("Cheque"));
    txtDocumento.createTagged(QStringLiteral("A(CH0000Documento)B(ContaDet)C(CH025)"));
    lblDocumento2.create(QStringLiteral("Doc2"));
    txtDocumento2.createTagged(QStringLiteral("A(CH0000Documento2)B(ContaDet)C(CH025)"));
    lblPago.create(QStringLiteral("Conta Paga"));
    cboPago.create(forms::ComboBox::DropdownList);
    lblDataPgto.create(QStringLiteral("Data Pagto"));
    txtDataPgto.createTagged(QStringLiteral("A(DT0000DataPgto)B(ContaDet)C(DT008DD/MM/YYYY)"));
    lblValorJuros.create(QStringLiteral("Vl.Juros"));
    txtValorJuros.createTagged(QStringLiteral("A(FL0000ValorJuros)B(ContaDet)C(N+018") + kMascaraValor + ")");
    lblValorDesc.create(QStringLiteral("Vl.Desconto"));
    txtValorDesc.createTagged(QStringLiteral("A(FL0000ValorDesc)B(ContaDet)C(N+018") + kMascaraValor + ")");
    lblValorPago.create(QStringLiteral("Vl.Pago"));
    txtValorPago.createTagged(QStringLiteral("A(FL0000ValorPago)B(ContaDet)C(N+018") + kMascaraValor + ")");
    for (forms::TextBox *c : {txtValorParcela.get(), txtValorJuros.get(), txtValorDesc.get(), txtValorPago.get()})
        c->setAlignment(Qt::AlignRight);
    chkProvisao.create(QStringLiteral("Provisionado"));
    chkCaixa.create(QStringLiteral("Baixar Caixa"));
    lblCancelada.create(QStringLiteral("Cancelada"));
    lblCancelada->setForeColor(0x0000FF);
    lblCancelada->setControlVisible(false);
    txtPago.createTagged(QStringLiteral("A(CH0000Paga)B(ContaDet)"));
    txtProv.createTagged(QStringLiteral("A(CH0000Provisionado)B(ContaDet)"));
    txtCanceladaDet.createTagged(QStringLiteral("A(CH0000cancelada)B(ContaDet)"));
    txtBaixaCaixa.createTagged(QStringLiteral("A(CH0000BaixaCaixa)B(ContaDet)"));
    // An instalment starts as not taken to the cash.
    txtBaixaCaixa->setText(QStringLiteral("N"));
    txtDataFechamento.createTagged(QStringLiteral("A(DT0000DataFechamento)B(ContaDet)"));
    txtIdCaixa.createTagged(QStringLiteral("A(IN0000idCaixa)B(ContaDet)"));
    cmdSalvar.create(QStringLiteral("&Salvar"));
    cmdExcluir.create(QStringLiteral("&Cancelar Parcela"));
    cmdSair.create(QStringLiteral("Sai&r"));
}

void FrmContasPagRec::criaGrade()
{
    grdConta.create();
    grdConta->setMaxCols(kColunas);
    grdConta->setMaxRows(kLinhasGrade);
    static const char *const titulos[kColunas] = {
        "Cod.Detalhe", "Data Vcto",      "Parcela",    "Valor Parc.", "Documento", "Conta Paga", "Data Pagto",
        "Valor Juros", "Valor Desconto", "Valor Pago", "Prov",        "Prov",      "Cancelada"};
    static const double larguras[kColunas] = {8, 10, 6, 12, 12, 8, 10, 10, 12, 12, 5, 12, 8};
    // Row 0 is the heading row. Grid columns count from 1 and the two arrays from 0, so column 4
    // takes titulos[3], \"Valor Parc.\", and its width of 12.
    grdConta->setRow(0);
    for (int c = 1; c <= kColunas; ++c) {
        grdConta->setCol(c);
        grdConta->setText(QString::fromUtf8(titulos[c - 1]));
        grdConta->setColWidth(c, larguras[c - 1]);
    }
    // Dates whole, money at its column's largest.
    ColunasDaGrade::ajusta(*grdConta, {{2, "ContaDet.DataVcto", "dd/mm/yyyy"},
                                       {4, "ContaDet.ValorParcela", kMascaraGrade},
                                       {7, "ContaDet.DataPgto", "dd/mm/yyyy"},
                                       {8, "ContaDet.ValorJuros", kMascaraGrade},
                                       {9, "ContaDet.ValorDesc", kMascaraGrade},
                                       {10, "ContaDet.ValorPago", kMascaraGrade}});
}

void FrmContasPagRec::ligaEventos()
{
    cmdSalvar->onClick(this, &FrmContasPagRec::cmdSalvar_Click);
    cmdExcluir->onClick(this, &FrmContasPagRec::cmdExcluir_Click);
    cmdSair->onClick(this, &FrmContasPagRec::cmdSair_Click);
    cmdBusca1->onClick(this, &FrmContasPagRec::cmdBusca1_Click);
    cmdBusca2->onClick(this, &FrmContasPagRec::cmdBusca2_Click);
    cmdBusca3->onClick(this, &FrmContasPagRec::cmdBusca3_Click);
    cmdComanda->onClick(this, &FrmContasPagRec::cmdComanda_Click);
    grdConta->onClick([this](int Col, int Row) { grdConta_Click(Col, Row); });
    // While m_semClique is up, a choice made by code does not run the handler meant for the user's
    // own choice.
    cboPago->onClick([this] {
        if (!m_semClique)
            cboPago_Click();
    });
    optTipoConta->onClick(this, &FrmContasPagRec::optTipoConta_Click);
    optFornecedor->onClick(this, &FrmContasPagRec::optFornecedor_Click);
    // The column stores a letter, so the check box is kept as S or N in its hidden box.
    chkProvisao->onClick([this] { txtProv->setText(chkProvisao->Value() == 1 ? "S" : "N"); });
    // Entry 0 is the blank one and -1 means no choice. Both empty the box, so that the blank
    // entry's datum of 0 is not taken for an account.
    cboContaCorrente->onClick([this] {
        const int i = cboContaCorrente->ListIndex();
        txtContaMovimento->setText(i > 0 ? QString::number(cboContaCorrente->ItemData(i)) : QString());
    });
    cbEmpresa->onClick([this] { txtEmpresa->setText(cbEmpresa->Text()); });

    // Search trios: an emptied code empties its name, a name is shown in its search box.
    const auto codigoNome = [](forms::TextBox *codigo, forms::TextBox *nome, forms::TextBox *procura) {
        codigo->onChange([codigo, nome] {
            if (codigo->Text().isEmpty())
                nome->setText(QString());
        });
        nome->onChange([nome, procura] { procura->setText(nome->Text()); });
    };
    codigoNome(txtCodigoPlano1, txtNomePlano1, txtProcura1);
    codigoNome(txtCodigoFornecedor1, txtNomeFornecedor1, txtProcura1);
    codigoNome(txtCodigo5, txtNome5, txtProcura1);
    codigoNome(txtCodigo2, txtNome2, txtProcura2);
    codigoNome(txtCodigo3, txtNome3, txtProcura3);
    // The supplier's handler carries the emptying rule as well, and moves on to the cost centre
    // when a code arrives while m_preenchendoGrid is set.
    txtCodigoFornecedor1->onChange([this] {
        if (txtCodigoFornecedor1->Text().isEmpty())
            txtNomeFornecedor1->setText(QString());
        else if (m_preenchendoGrid)
            foca(txtProcura2);
    });
    // The counterpart's box has a handler of its own, because which code and name it must clear
    // depends on the kind of account.
    txtProcura1->onChange(this, &FrmContasPagRec::txtProcura1_Change);
    // Text that differs from the found name no longer stands for the found code, so both are
    // cleared. Otherwise the save would store the earlier code beneath the newly typed text.
    const auto procura = [](forms::TextBox *procura, forms::TextBox *codigo, forms::TextBox *nome) {
        procura->onChange([procura, codigo, nome] {
            if (procura->Text().trimmed() == nome->Text().trimmed())
                return;
            codigo->setText(QString());
            nome->setText(QString());
        });
    };
    procura(txtProcura2, txtCodigo2, txtNome2);
    procura(txtProcura3, txtCodigo3, txtNome3);

    txtValorTotal->onLostFocus(this, &FrmContasPagRec::txtValorTotal_LostFocus);
    txtValorParcela->onLostFocus(this, &FrmContasPagRec::txtValorParcela_LostFocus);
    // Interest and discount share one handler, which is told the box and the column it belongs to.
    txtValorJuros->onLostFocus([this] { valorJurosDesc_LostFocus(txtValorJuros, QStringLiteral("ValorJuros")); });
    txtValorDesc->onLostFocus([this] { valorJurosDesc_LostFocus(txtValorDesc, QStringLiteral("ValorDesc")); });
    txtValorPago->onLostFocus(this, &FrmContasPagRec::txtValorPago_LostFocus);
    // Cancel goes through by reference, so the shared date check can refuse to let the user leave
    // the box.
    txtDataVcto->onValidate([this](bool &Cancel) { data_Validate(txtDataVcto, Cancel); });
    txtDataPgto->onValidate([this](bool &Cancel) { data_Validate(txtDataPgto, Cancel); });
    // The whole text is selected on entry, so that typing replaces the old value instead of adding
    // to it.
    for (forms::TextBox *c : {txtDataVcto.get(), txtDataPgto.get(), txtParcela.get(), txtValorParcela.get(),
                              txtValorJuros.get(), txtValorDesc.get()})
        c->onGotFocus([c] {
            c->setSelStart(0);
            c->setSelLength(int(c->Text().size()));
        });
}

void FrmContasPagRec::Form_Load()
{
    // The pair is copied into the lambda by name because C++17 does not let a lambda capture a
    // structured binding directly. The copies also keep the handler valid after the loop. The
    // box's domain is asked for when the lambda is called, not here.
    for (const auto &[caixa, coluna] : caixasDeValor())
        CaixaValor::LigaComoOForm(caixa, [this, caixa = caixa, coluna = coluna] { return dominio(caixa, coluna); });
    // Each way out of this method has to put the default pointer back.
    forms::Screen::setMousePointer(forms::vbHourglass);
    mTabelaConta = QStringLiteral("Conta");
    mTabelaDetalhe = QStringLiteral("ContaDet");
    m_preenchendoGrid = false;

    // With the blank at index 0, company n sits at index n. CarregaDados relies on this when it
    // uses the stored number as a list index.
    cbEmpresa->AddItem(QString());
    for (int i = 1; i <= 10; ++i)
        cbEmpresa->AddItem(QString::number(i));
    cbEmpresa->setListIndex(0);
    // The entry's text is the account's name and number; its datum the account.
    {
        cboContaCorrente->Clear();
        cboContaCorrente->AddItem(QString(), 0);
        // A failed query is shown and the load goes on, with whatever accounts were already added
        // after the blank entry.
        try {
            data::Recordset rs(gConexao,
                               QStringLiteral(" Select  CtaNome ,  NumContaCor    , idContaMov From ContaMovimento "));
            for (; !rs.EOF_(); rs.MoveNext())
                cboContaCorrente->AddItem(rs("CtaNome").text() + " " + rs("NumContaCor").text(),
                                          qint32(rs("idContaMov").toLong()));
        } catch (const std::exception &e) {
            LmError::MostraErro(e, QString(), Caption() + "(Form_Load)");
        }
    }
    cboPago->AddItem(QStringLiteral("Sim"));
    cboPago->AddItem(QStringLiteral("Não"));
    // The answer starts as \"Não\": an instalment is open until someone says it was paid.
    escolhePago(false);
    txtProv->setText(QStringLiteral("N"));

    const QString tipo = Tipo();
    if (tipo == "N") {
        LimpaDetalhe();
        cbEmpresa->AddItem(QString());
        setCaption(receber() ? QStringLiteral("Nova Conta a Receber") : QStringLiteral("Nova Conta a Pagar"));
        cmdExcluir->setControlEnabled(false);
        const QString hoje = platform::os::clock().now().date().toString(QStringLiteral("dd/MM/yyyy"));
        // Today is set before any hand-over is read, so an order without an opening date keeps
        // today as its due date.
        txtDataCadastro->setText(hoje);
        txtDataVcto->setText(hoje);
        txtPago->setText(QStringLiteral("N"));
        setKeys(1);
        // A new account may come from an order, and zero means that the caller handed none over.
        if (CodComanda != 0)
            CarregaDadosComanda();
        txtCanceladaConta->setText(QStringLiteral("N"));
        txtCanceladaDet->setText(QStringLiteral("N"));
    } else if (tipo == "E") {
        setCaption(receber() ? QStringLiteral("Edita Conta a Receber") : QStringLiteral("Edita Conta a Pagar"));
        cmdExcluir->setControlEnabled(true);
        // The mode is \"S\" only while the account's row is read, and goes back to \"E\" once the
        // load has succeeded.
        setTipo(QStringLiteral("S"));
        CarregaDados();
        // CarregaDados closes the form when it fails. The steps below would then work on a closed
        // screen, so the pointer is restored here and the load ends.
        if (!isLoaded()) {
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        setTipo(QStringLiteral("E"));
        PreencheDetalhe();
        // The kind of counterpart is fixed once the account is stored. A click on either option
        // would also clear the one just loaded.
        optTipoConta->setControlEnabled(false);
        optFornecedor->setControlEnabled(false);
    }

    // Done after the load, because the options and the account's kind may have just come from the
    // row. With the supplier chosen, the tags are left as optFornecedor_Click set them.
    if (!receber()) {
        if (!optFornecedor->Value())
            txtCodigoPlano1->setTag(kTagPlanoObrigatorio);
    } else {
        relabelReceber();
    }
    // Written after CarregaDados, which replaces the caller's kind with the one stored in the row.
    txtPagarReceber->setText(PagarReceber);
    // The note comes last because it chooses the supplier option, whose click empties the search
    // box and the names.
    if (!CodMovimento.isEmpty())
        CarregaDadosNotaEntrada();
    m_modoParcela = QStringLiteral("A");

    try {
        data::Recordset rs(gConexao,
                           "Select DataAtual, DataAbertura From Geral  Where Caixa =  " + QString::number(gCaixa));
        // The date is the day the register was opened, not the calendar's. A register opened on
        // the 10th and still in use after midnight gives the 10th. Today serves only when the
        // register has no row or no opening date, and the test for a row comes first so that no
        // field is read without one.
        const QDate dia = rs.EOF_() || rs("DataAbertura").isNull() ? platform::os::clock().now().date()
                                                                   : rs("DataAbertura").toDateTime().date();
        txtDataFechamento->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Form_Load)");
    }
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmContasPagRec::relabelReceber()
{
    // A receivable names its customer, never a plan or a supplier.
    fraTipoConta->setControlVisible(false);
    // Nothing here depends on the earlier state, so the method can run at the load and again from
    // optTipoConta_Click.
    optFornecedor->setTag(QStringLiteral("A( CTipoConta)B(Conta)D(00O Cliente)"));
    optFornecedor->setCaption(QStringLiteral("Cliente"));
    // Both requirements are dropped, since a receivable leaves plan and supplier empty and the
    // save would otherwise ask for them.
    txtCodigoPlano1->setTag(kTagPlano);
    txtCodigoFornecedor1->setTag(kTagFornecedor);
    lblProcura1->setCaption(QStringLiteral("Cliente"));
    lblPago->setCaption(QStringLiteral("Conta Rec."));
    lblDataPgto->setCaption(QStringLiteral("Data Recto"));
    lblValorPago->setCaption(QStringLiteral("Valor Recto"));
}

void FrmContasPagRec::optTipoConta_Click()
{
    // Emptying the search box also clears the plan and supplier codes, through txtProcura1_Change.
    txtProcura1->setText(QString());
    txtNomeFornecedor1->setText(QString());
    if (receber()) {
        relabelReceber();
        return;
    }
    // Exactly one of the two is required at a time. Going from supplier to plan makes the plan
    // required and the supplier optional, and optFornecedor_Click does the reverse.
    txtCodigoPlano1->setTag(kTagPlanoObrigatorio);
    txtCodigoFornecedor1->setTag(kTagFornecedor);
}

void FrmContasPagRec::optFornecedor_Click()
{
    // The names go as well as the search text, so that no plan name is left to be matched against
    // a supplier search.
    txtNomePlano1->setText(QString());
    txtProcura1->setText(QString());
    txtNomeFornecedor1->setText(QString());
    if (receber())
        return;
    txtCodigoFornecedor1->setTag(kTagFornecedorObrigatorio);
    txtCodigoPlano1->setTag(kTagPlano);
}

void FrmContasPagRec::CarregaDadosComanda()
{
    // The order's box and button are shown even before the order is read, and stay on the screen
    // if it is not found.
    txtidComanda->setControlVisible(true);
    cmdComanda->setControlVisible(true);
    data::Recordset rs(gConexao, " Select idCliente, DataAbertura, Total From Comanda Where idComanda = " +
                                     QString::number(CodComanda));
    if (rs.EOF_())
        return;
    if (!rs("idCliente").isNull()) {
        // The id is put in the search box and the search run as if the user had typed it, which
        // brings the name along with the code.
        txtProcura1->setText(rs("idCliente").text());
        cmdBusca1_Click();
    }
    centroETipoPadrao();
    // An order without a total counts as zero.
    const Decimal total = rs("Total").isNull() ? Decimal() : rs("Total").toDecimal();
    txtValorTotal->setText(moedaGrade(total));
    // The whole order becomes one instalment. A total of 150 gives a count of 1, instalment number
    // 1 and an instalment value of 150.00.
    txtQTParcela->setText(QStringLiteral("1"));
    txtValorParcela->setText(moeda(total));
    txtParcela->setText(QStringLiteral("1"));
    txtValorPago->setText(moeda(total));
    // Put on the customer's account, the sale is still owed: the instalment
    // starts open, and counts against the customer's credit until it is
    // received. A shop that took the money chooses "Sim" on the screen.
    escolhePago(false);
    // The due date is worked out from the day the order was opened, not from today. Without that
    // day, the date set by Form_Load stays.
    if (!rs("DataAbertura").isNull())
        txtDataVcto->setText(vb::CDate(vb::Variant(LmDate::RetornaProximoMes(rs("DataAbertura").toDateTime())))
                                 .toString(QStringLiteral("dd/MM/yyyy")));
    // The box still has its idComanda tag here, so what is stored is the order's id.
    txtidComanda->setText(QString::number(CodComanda));
    // A sale put on the customer's account belongs to this register's cash:
    // its closing lists the instalments and marks them taken in.
    if (gCaixa > 0)
        txtIdCaixa->setText(QString::number(gCaixa));
}

void FrmContasPagRec::centroETipoPadrao()
{
    // Code 1 is the starting choice for both. Each search has to follow its own text, because
    // setting the text clears the code and name that were there.
    txtProcura2->setText(QStringLiteral("1"));
    cmdBusca2_Click();
    txtProcura3->setText(QStringLiteral("1"));
    cmdBusca3_Click();
}

void FrmContasPagRec::CarregaDadosNotaEntrada()
{
    try {
        txtQTParcela->setText(QStringLiteral("1"));
        // The supplier is chosen before its code is searched for: the option's click empties the
        // search box, and it also decides which table cmdBusca1_Click looks in.
        optFornecedor->setValue(true);
        // The total arrives as text. A blank or unreadable one becomes 0.00.
        txtValorTotal->setText(moedaGrade(valor(ValorTotal)));
        txtDataVcto->setText(DataVcto.trimmed().isEmpty()
                                 ? QString()
                                 : vb::CDate(vb::Variant(DataVcto)).toString(QStringLiteral("dd/MM/yyyy")));
        // The note's id has a hidden box and column of its own, apart from the order's.
        txtidMovimento->setText(CodMovimento);
        txtDocumento->setText(Documento);
        // Only a new account takes the supplier from the note; one being edited keeps the supplier
        // read from its own row.
        if (Tipo() == "N" && !CodFornecedor.isEmpty()) {
            txtProcura1->setText(CodFornecedor);
            cmdBusca1_Click();
        }
        // The note's one instalment, ready to save: its number and value (the
        // due date above), with the cost centre and type an order gets.
        if (Tipo() == "N") {
            txtParcela->setText(QStringLiteral("1"));
            txtValorParcela->setText(moeda(valor(ValorTotal)));
            centroETipoPadrao();
        }
    } catch (const std::exception &) {
        // The filling stops at the step that failed, and the boxes set before it keep their
        // values.
        forms::MsgBox(QStringLiteral("Erro ao Carregar os Dados"), forms::vbInformation);
    }
}

void FrmContasPagRec::CarregaDados()
{
    try {
        data::Recordset rs(gConexao, "Select CodConta, Descricao, TipoConta, idFornecedor, idCliente, idPlano, "
                                     "idContaMov, idContaGrupo, idContaTipo, ValorTotal, QTParcela, DataCadastro, PR, "
                                     "idMovimento, idComanda, Empresa, CANCELADA From Conta Where CodConta = " +
                                         LmFMT::ConverteSQL(vb::Variant(Key(0)), QStringLiteral("FL")));
        // An account that is gone fails here, before anything is shown.
        const vb::Variant pr = rs("PR");
        // This fills the boxes tagged for Conta, codes included but not names. The searches below
        // are what bring the names.
        LmDAO::CarregaCamposConsulta(this, rs, mTabelaConta);
        if (!txtEmpresa->Text().isEmpty()) {
            // The number is used as an index only if the list has it. \"3\" chooses entry 3, while
            // \"12\" is past the last entry, 10, and leaves the list as it was.
            const int empresa = int(vb::Val(txtEmpresa->Text()));
            if (empresa >= 0 && empresa < cbEmpresa->ListCount())
                cbEmpresa->setListIndex(empresa);
        }
        const QString tipoConta = rs("TipoConta").text().trimmed();
        // The row's kind comes first: a receivable is looked up by its customer whatever its
        // TipoConta says. In a payable, \"P\" means a plan and any other value a supplier.
        if (pr.text() == "R")
            txtProcura1->setText(rs("idCliente").text());
        else if (tipoConta == "P")
            txtProcura1->setText(rs("idPlano").text());
        else
            txtProcura1->setText(rs("idFornecedor").text());
        // The row's kind replaces the caller's before the search, which chooses between customer,
        // plan and supplier by it.
        PagarReceber = pr.text();
        cmdBusca1_Click();
        // Putting the code in the search box clears the one just loaded, because it does not match
        // the still empty name. The search that follows sets the code and the name together, so
        // neither step can be left out.
        txtProcura2->setText(rs("IDCONTAGRUPO").text());
        cmdBusca2_Click();
        txtProcura3->setText(rs("IDCONTATIPO").text());
        cmdBusca3_Click();

        // The choice is cleared first, so an account that is no longer in the list shows as none.
        // The loop starts at 1 to pass over the blank entry.
        cboContaCorrente->setListIndex(-1);
        if (!rs("idContaMov").isNull()) {
            for (int i = 1; i < cboContaCorrente->ListCount(); ++i) {
                if (cboContaCorrente->ItemData(i) == rs("idContaMov").toLong()) {
                    cboContaCorrente->setListIndex(i);
                    break;
                }
            }
        }
        mostraDocumento(rs("IDMOVIMENTO").text(), rs("idComanda").text());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        // A half-loaded account is not left open for editing. Form_Load sees that the form is gone
        // and stops.
        Unload();
    }
}

void FrmContasPagRec::mostraDocumento(const QString &idMovimento, const QString &idComanda)
{
    // The box shows a document number or a daily order number; only an id is
    // ever written back, by the box that holds it.
    txtidComanda->setTag(QString());
    // Both boxes lose their tags first, and at most one gets the order's tag back. Take an order
    // with id 5120 and daily number 17: the visible box shows 17 without a tag, while the hidden
    // one holds 5120 with it, so 5120 is what gets stored.
    txtidComandaInterna->setTag(QString());
    txtidComanda->setText(QString());
    txtidComandaInterna->setText(QString());
    const auto mostra = [this](const QString &legenda) {
        txtidComanda->setControlVisible(true);
        cmdComanda->setControlVisible(true);
        cmdComanda->setCaption(legenda);
    };
    // A stock entry note goes before an order when the account has both. Neither box is tagged
    // here, because the note's id is kept by txtidMovimento.
    if (!idMovimento.isEmpty()) {
        data::Recordset rs(gConexao, " Select NumDoc  From EstoqueMOv where idMovimento = " + idMovimento);
        if (!rs.EOF_()) {
            txtidComandaInterna->setText(idMovimento);
            txtidComanda->setText(rs("NumDoc").text());
        } else {
            // With no stock row to give a document number, the id itself is shown. The inner box
            // stays empty, which tells cmdComanda_Click to use the visible one.
            txtidComanda->setText(idMovimento);
        }
        // The caption does more than name the button: it sends the click to the stock entry note
        // instead of the sales screen.
        mostra(kAbrirNota);
    } else if (!idComanda.isEmpty() && vENDAS::LeFlagCliDono2(QStringLiteral("Romaneio")) == "S") {
        data::Recordset rs(gConexao, "Select COMANDADIA From Comanda Where idComanda = " + idComanda);
        if (!rs.EOF_()) {
            txtidComandaInterna->setTag(kTagIdComanda);
            txtidComandaInterna->setText(idComanda);
            txtidComanda->setText(rs("ComandaDia").text());
            mostra(QStringLiteral("Romaneio"));
        } else {
            // When the order has no row there is no daily number, so the visible box holds the id
            // and carries the tag itself.
            txtidComanda->setTag(kTagIdComanda);
            txtidComanda->setText(idComanda);
            mostra(QStringLiteral("Abre Romaneio"));
        }
    } else if (!idComanda.isEmpty()) {
        txtidComanda->setTag(kTagIdComanda);
        txtidComanda->setText(idComanda);
        mostra(QStringLiteral("Abre pedido"));
    }
}

void FrmContasPagRec::txtProcura1_Change()
{
    // A receivable has only its customer to clear. The plan and supplier boxes are left alone.
    if (receber()) {
        if (txtProcura1->Text().trimmed() == txtNome5->Text().trimmed())
            return;
        txtCodigo5->setText(QString());
        txtNome5->setText(QString());
        return;
    }
    const QString nome = optFornecedor->Value() ? txtNomeFornecedor1->Text() : txtNomePlano1->Text();
    // The test for an empty box matters: an emptied box equals an empty name, and without the test
    // the method would return here and leave an old code in place.
    if (!txtProcura1->Text().isEmpty() && txtProcura1->Text().trimmed() == nome.trimmed())
        return;
    // Plan and supplier are both cleared, whichever is chosen, so that a payable does not keep the
    // code of the other kind.
    txtCodigoPlano1->setText(QString());
    txtNomePlano1->setText(QString());
    txtCodigoFornecedor1->setText(QString());
    txtNomeFornecedor1->setText(QString());
}

void FrmContasPagRec::cmdBusca1_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        if (receber()) {
            // A search box that already shows the found customer needs no second search. Two empty
            // texts also count as equal, so a click on an empty box searches for nothing.
            if (txtProcura1->Text().trimmed() != txtNome5->Text().trimmed()) {
                forms::Default<FrmCadCliente>().Convenio = QStringLiteral("N");
                procuraEm(gConsCliente, txtCodigo5, txtNome5, txtProcura1);
            } else if (m_preenchendoGrid) {
                foca(txtProcura2);
            }
        } else if (optTipoConta->Value()) {
            procuraEm(gConsPlanoConta, txtCodigoPlano1, txtNomePlano1, txtProcura1);
        } else {
            procuraEm(gConsFornecedor, txtCodigoFornecedor1, txtNomeFornecedor1, txtProcura1);
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Plano/Fornecedor)");
    }
    // Placed after the catch, so the pointer comes back whether the search worked or failed.
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmContasPagRec::cmdBusca2_Click()
{
    try {
        // The search is skipped only when a name is held and the search box is empty. With no name
        // yet, even an empty box starts it.
        if (txtNome2->Text().isEmpty() || !txtProcura2->Text().isEmpty())
            procuraEm(gConsContaGrupo, txtCodigo2, txtNome2, txtProcura2);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando o Grupo da Conta)");
    }
}

void FrmContasPagRec::cmdBusca3_Click()
{
    try {
        if (txtNome3->Text().isEmpty() || !txtProcura3->Text().isEmpty())
            procuraEm(gConsContaTipo, txtCodigo3, txtNome3, txtProcura3);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando o Grupo da Conta)");
    }
}

void FrmContasPagRec::cmdComanda_Click()
{
    if (txtidComanda->Text().isEmpty())
        return;
    // The inner box is filled only when the visible one shows a document or daily number, so its
    // id is preferred. When it is empty, the visible text is the id.
    const QString interna = txtidComandaInterna->Text();
    const QString chave = interna.isEmpty() ? txtidComanda->Text() : interna;
    if (cmdComanda->Caption() == kAbrirNota) {
        // The stock entry note, a folder above, with its menu's right.
        if (!LmAcesso::AbreTelaDoMenu(
                {QStringLiteral("mnuEstoque"), QStringLiteral("mnuMovim"), QStringLiteral("mnuMovimEntradaEsto")}))
            return;
        AbreCadastroPorNome(QStringLiteral("FrmMovimentaEstoqueEntra"), QStringLiteral("E"), chave);
        return;
    }
    // The sales screen goes with its menu's right, as the tool bar's "Vendas" does.
    if (!LmAcesso::AbreTelaDoMenu({QStringLiteral("mnuVendas"), QStringLiteral("mnuVenTermCaixa")}))
        return;
    // Without the order's id the box holds the id itself, never a daily number:
    // daily numbers repeat, and another order would open.
    auto &venda = telaVenda();
    // Mode, key type and key are all set before Show, so that the sales screen has them when it
    // opens.
    venda.cadastro().setTipo(QStringLiteral("E"));
    // The sales screen reads Key(0) as a daily number unless told it is an id.
    venda.TipoChave = QStringLiteral("I");
    venda.cadastro().setKeys(0);
    venda.cadastro().setKey(0, chave);
    venda.form().Show();
}

void FrmContasPagRec::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    // A key past what its box holds is refused in words, never dropped unsaid.
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii, LmFMT::RecusaEAvisa);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Enter is used up here, and the box does not receive it as a character.
    KeyAscii = 0;
    // Enter in a search box whose code is still empty runs its search. Once the code is found, the
    // same key moves on to the next box, as it does elsewhere on the screen.
    if (ativo == txtProcura1.get() && txtCodigoPlano1->Text().isEmpty() && txtCodigoFornecedor1->Text().isEmpty())
        cmdBusca1_Click();
    else if (ativo == txtProcura2.get() && txtCodigo2->Text().isEmpty())
        cmdBusca2_Click();
    else if (ativo == txtProcura3.get() && txtCodigo3->Text().isEmpty())
        cmdBusca3_Click();
    else
        forms::SendKeys(QStringLiteral("{TAB}"));
}

void FrmContasPagRec::cmdSair_Click()
{
    // Leaving goes through Unload, so the clean-up in Form_Unload is done for the button too.
    Unload();
}

void FrmContasPagRec::Form_Unload(int &)
{
    // A hand-over counts for the opening it was made for: the next caller may
    // set only some of these, and a note's total or an order left here would
    // be written into another account.
    CodComanda = 0;
    CodFornecedor.clear();
    ValorTotal.clear();
    DataVcto.clear();
    CodMovimento.clear();
    Documento.clear();
    // An account left without instalments is cancelled.
    if (!gradeVazia() || txtCodConta->Text().isEmpty())
        return;
    // An entry that was never stored has no code and has already returned above. The row is marked
    // as cancelled, not deleted, and a failure is shown without keeping the screen open.
    try {
        gConexao.Execute("Update Conta Set cancelada = 'S' Where CodConta = " +
                         LmFMT::ConverteSQL(vb::Variant(txtCodConta->Text()), QStringLiteral("FL")));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Form_Unload)");
    }
}

void FrmContasPagRec::foca(forms::Control *controle)
{
    // Focus moves only to a control that can take it. The searches also run during the load,
    // before the form is shown, and must then leave the focus alone.
    if (controle->form()->Visible() && controle->Enabled() && controle->Visible())
        controle->SetFocus();
}
