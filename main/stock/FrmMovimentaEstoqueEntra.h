#pragma once
// The stock entry note: a supplier's invoice as a header on the first tab and
// its lines on the second. A save writes the header and the line on screen in
// one transaction; the stock moves only when the note is posted, all lines at
// once, and a posted note keeps its lines as they are. Closing a note that
// asks for it hands it over to accounts payable.
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Decimal.h"

#include <exception>

class FrmMovimentaEstoqueEntra : public forms::Form, public FormCadastro {
public:
    explicit FrmMovimentaEstoqueEntra(QWidget *parent = nullptr);

    // "E": an entry note; an empty value reads, and stays, "N".
    QString TipoMovimento;
    QString tipoMovimento();

    // Loads the note Key(0) and its supplier and seller; a failure is
    // reported and the window unloads.
    void CarregaDados() override;
    // Fills the grid with the note's stored lines, newest first.
    void PreencheDetalhe();

    // "N" a new line, "A" a stored line taken from the grid.
    QString TipoItem() const { return m_tipoItem; }
    // The grid row holding the loaded product, or the first free one; sets
    // the line mode accordingly.
    int LocalizaItemGrid();
    // True when the grid holds a line.
    bool VerificaItensGrid();
    // A numeric search text becomes the id of the item with that bar code.
    QString ConverteBarraCodigo(const QString &texto);

    forms::Ref<forms::TabControl> Aba{this, "Aba"};

    // Header.
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca1{this, "cmdBusca1"};
    forms::Ref<forms::TextBox> txtProcura2{this, "txtProcura2"};
    forms::Ref<forms::CommandButton> cmdBusca2{this, "cmdBusca2"};
    forms::Ref<forms::TextBox> txtEmissaoDoc{this, "txtEmissaoDoc"};
    forms::Ref<forms::TextBox> txtNDoc{this, "txtNDoc"};
    forms::Ref<forms::ComboBox> cboCondPagto{this, "cboCondPagto"};
    forms::Ref<forms::TextBox> txtDataVencimento{this, "txtDataVencimento"};
    forms::Ref<forms::CheckBox> chkGeraConta{this, "chkGeraConta"};
    forms::Ref<forms::TextBox> txtTotalMovimento{this, "txtTotalMovimento"};
    forms::Ref<forms::TextBox> txtDataMovimento{this, "txtDataMovimento"};
    forms::Ref<forms::Label> lblidMovimento{this, "lblidMovimento"};
    forms::Ref<forms::TextBox> txtidMovimento{this, "txtidMovimento"};
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::TextBox> txtCodigo2{this, "txtCodigo2"};
    forms::Ref<forms::TextBox> txtNome2{this, "txtNome2"};
    forms::Ref<forms::TextBox> txtTipo{this, "txtTipo"};
    forms::Ref<forms::TextBox> txtTIPONOTA{this, "txtTIPONOTA"};
    forms::Ref<forms::TextBox> txtBaixaMovimento{this, "txtBaixaMovimento"};

    // Lines.
    forms::Ref<forms::TextBox> txtProcura{this, "txtProcura"};
    forms::Ref<forms::CommandButton> cmdBusca{this, "cmdBusca"};
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::TextBox> txtNome{this, "txtNome"};
    forms::Ref<forms::Label> lblProduto{this, "lblProduto"};
    forms::Ref<forms::Label> lblGrupo{this, "lblGrupo"};
    forms::Ref<forms::Label> lblEstMini{this, "lblEstMini"};
    forms::Ref<forms::Label> lblEstAtual{this, "lblEstAtual"};
    forms::Ref<forms::Label> lblVendaAtual{this, "lblVendaAtual"};
    forms::Ref<forms::Label> lblVendacDesconto{this, "lblVendacDesconto"};
    forms::Ref<forms::TextBox> txtMedidaFracao{this, "txtMedidaFracao"};
    forms::Ref<forms::TextBox> txtidItemProduto{this, "txtidItemProduto"};
    forms::Ref<forms::TextBox> txtQtde{this, "txtQtde"};
    // Ticked, the line's quantity and price count packages of the item's
    // units per package (held in txtUnidEmbalagem); else they count units.
    forms::Ref<forms::CheckBox> chkEmbalagem{this, "chkEmbalagem"};
    forms::Ref<forms::TextBox> txtUnidEmbalagem{this, "txtUnidEmbalagem"};
    forms::Ref<forms::TextBox> txtCustoBruto{this, "txtCustoBruto"};
    forms::Ref<forms::TextBox> txtSubTotal{this, "txtSubTotal"};
    forms::Ref<forms::TextBox> txtAliqICMS{this, "txtAliqICMS"};
    forms::Ref<forms::TextBox> txtAliqIPI{this, "txtAliqIPI"};
    forms::Ref<forms::TextBox> txtValidade{this, "txtValidade"};
    forms::Ref<forms::TextBox> txtidMovimentoDetalhe{this, "txtidMovimentoDetalhe"};
    forms::Ref<forms::TextBox> txtidMovimento1{this, "txtidMovimento1"};
    forms::Ref<forms::OptionButton> optNovo{this, "optNovo"};
    forms::Ref<forms::OptionButton> optAltera{this, "optAltera"};
    forms::Ref<forms::CommandButton> lblAlterarProduto{this, "lblAlterarProduto"};
    forms::Ref<forms::TextBox> txtidCompra{this, "txtidCompra"};
    forms::Ref<forms::Spread> GridMovi{this, "GridMovi"};

    forms::Ref<forms::CommandButton> cmdNovo{this, "cmdNovo"};
    forms::Ref<forms::CommandButton> cmdExcluir{this, "cmdExcluir"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdCompra{this, "cmdCompra"};
    forms::Ref<forms::CommandButton> cmdAtualizarEstoque{this, "cmdAtualizarEstoque"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void Aba_Click(int PreviousTab);
    // "Buscar Pedido" and "Atualizar Estoque" follow the page shown.
    void botoesDaAba();
    void cmdBusca1_Click();
    void cmdBusca2_Click();
    void cmdBusca_Click();
    void cmdCompra_Click();
    void cmdSalvar_Click();
    void cmdNovo_Click();
    void cmdExcluir_Click();
    void cmdAtualizarEstoque_Click();
    void lblAlterarProduto_Click();
    void GridMovi_Click(int Col, int Row);
    void txtidCompra_Change();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void AtualizaVendaAtual();
    void CalculaSubTotal();
    void LimpaCamposItem();
    void LimpaGrid();
    void regraFracao();
    // The loaded item's units per package, and whether the line can count packages.
    void leUnidEmbalagem();
    // The item's units in one count of the line: 1 for units.
    platform::vb::Decimal unidadesDaLinha();
    void data_Validate(forms::TextBox *caixa, bool &Cancel);
    void selecionaTudo(forms::TextBox *caixa);
    void focaSePuder(forms::Control *controle);
    // The item's lookup columns, by its id, into the line's boxes.
    void carregaItem(const QString &idItemProduto);
    // The header and, on the lines tab, the line, inside the caller's transaction.
    void gravaCabecalho();
    // An inventory note ('I') on screen: its lines adjust the count either way.
    bool inventario() { return txtTIPONOTA->Text().trimmed() == "I"; }
    void gravaLinha(bool linhaNova);
    // The posting's writes inside its transaction; false when the note has no lines.
    bool baixaNota();
    // The import's writes inside its transaction: the number of lines taken.
    int importaPedido(const QString &pedido);
    // Posted as stored, and posted as the window shows it.
    bool baixada();
    // A write that found the note posted: the window marks it so and says it; true then.
    bool avisaSeBaixada(const std::exception &e);
    // Holds the header row for the transaction and tells whether it is posted.
    bool notaBaixadaNoBanco();
    bool temLinhas();
    void atualizaLinhas();

    QString m_tipoItem;
    QString m_filtroPedidoCompra;
    QString m_contaGerada;
    bool m_produtoAlterado = false;
    // False while the stored note failed to load: closing must not delete it.
    bool m_carregada = true;
};
