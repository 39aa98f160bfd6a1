#pragma once
// The stock exit note: a header with the exit reason and the employee, and
// its lines. Every line saved or deleted moves the item's stock at once, in
// the same transaction as the line; posting only marks the note posted.
#include "common/Grandezas.h"
#include "main/lookup/FormCadastro.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Decimal.h"

#include <optional>
#include <utility>
#include <vector>

class FrmMovimentaEstoque : public forms::Form, public FormCadastro {
public:
    explicit FrmMovimentaEstoque(QWidget *parent = nullptr);

    // "S": an exit note; an empty value reads, and stays, "N".
    QString TipoMovimento;
    QString tipoMovimento();

    // Fills the grid with the note's stored lines, newest first.
    void PreencheDetalhe();
    // Loads the note Key(0); a failure is reported and the window unloads.
    void CarregaDados() override;

    // "N" a new line, "A" a stored line taken from the grid.
    QString TipoItem() const { return m_tipoItem; }

    // How many times a write runs again when another station got in the way.
    static constexpr int TentativasGravacao = 5;

    // Header.
    forms::Ref<forms::TextBox> txtidMovimento{this, "txtidMovimento"};
    forms::Ref<forms::TextBox> txtNDoc{this, "txtNDoc"};
    forms::Ref<forms::TextBox> txtDataMovimento{this, "txtDataMovimento"};
    forms::Ref<forms::Label> lblFornecedor{this, "lblFornecedor"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca1{this, "cmdBusca1"};
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::TextBox> txtProcura2{this, "txtProcura2"};
    forms::Ref<forms::CommandButton> cmdBusca2{this, "cmdBusca2"};
    forms::Ref<forms::TextBox> txtCodigo2{this, "txtCodigo2"};
    forms::Ref<forms::TextBox> txtNome2{this, "txtNome2"};
    forms::Ref<forms::TextBox> txtTipo{this, "txtTipo"};
    forms::Ref<forms::TextBox> txtBaixaMovimento{this, "txtBaixaMovimento"};
    forms::Ref<forms::CommandButton> cmdCompra{this, "cmdCompra"};
    forms::Ref<forms::TextBox> txtidCompra{this, "txtidCompra"};

    // Line entry.
    forms::Ref<forms::TextBox> txtProcura{this, "txtProcura"};
    forms::Ref<forms::CommandButton> cmdBusca{this, "cmdBusca"};
    forms::Ref<forms::Label> lblProduto{this, "lblProduto"};
    forms::Ref<forms::Label> lblGrupo{this, "lblGrupo"};
    forms::Ref<forms::TextBox> txtQtde{this, "txtQtde"};
    forms::Ref<forms::TextBox> txtEstoMinimo{this, "txtEstoMinimo"};
    forms::Ref<forms::TextBox> txtEstoAtual{this, "txtEstoAtual"};
    forms::Ref<forms::Spread> GridMovi{this, "GridMovi"};

    // Price block.
    forms::Ref<forms::TextBox> txtCustoBruto{this, "txtCustoBruto"};
    forms::Ref<forms::TextBox> txtMargemVendaPorc{this, "txtMargemVendaPorc"};
    forms::Ref<forms::TextBox> txtValorMagem{this, "txtValorMagem"};
    forms::Ref<forms::TextBox> txtVendaAtual{this, "txtVendaAtual"};
    forms::Ref<forms::TextBox> txtValidade{this, "txtValidade"};
    forms::Ref<forms::TextBox> txtPorcAtacado{this, "txtPorcAtacado"};
    forms::Ref<forms::TextBox> txtMargemAtacado{this, "txtMargemAtacado"};
    forms::Ref<forms::TextBox> txtvalorAtacado{this, "txtvalorAtacado"};
    forms::Ref<forms::TextBox> txtDescontoPorc{this, "txtDescontoPorc"};
    forms::Ref<forms::Label> lblVendacDesconto{this, "lblVendacDesconto"};
    forms::Ref<forms::TextBox> txtIPIPorc{this, "txtIPIPorc"};
    forms::Ref<forms::TextBox> txtValorDesconto{this, "txtValorDesconto"};
    forms::Ref<forms::TextBox> txtVendacDesconto{this, "txtVendacDesconto"};

    // Hidden holders.
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::TextBox> txtNome{this, "txtNome"};
    forms::Ref<forms::TextBox> txtidItemProduto{this, "txtidItemProduto"};
    forms::Ref<forms::TextBox> txtUnidEmbalagem{this, "txtUnidEmbalagem"};
    forms::Ref<forms::TextBox> txtUnidade{this, "txtUnidade"};
    forms::Ref<forms::TextBox> txtAtualizaGrupo{this, "txtAtualizaGrupo"};
    forms::Ref<forms::TextBox> txtMargVendaGrupo{this, "txtMargVendaGrupo"};
    forms::Ref<forms::TextBox> txtMargAtacadoGrupo{this, "txtMargAtacadoGrupo"};
    forms::Ref<forms::TextBox> txtidMovimento1{this, "txtidMovimento1"};
    forms::Ref<forms::TextBox> txtidMovimentoDetalhe{this, "txtidMovimentoDetalhe"};
    forms::Ref<forms::TextBox> txtGerarEtiqueta{this, "txtGerarEtiqueta"};
    forms::Ref<forms::TextBox> txtTipoEstoque{this, "txtTipoEstoque"};
    forms::Ref<forms::TextBox> lblFabricante{this, "lblFabricante"};

    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdNovo{this, "cmdNovo"};
    forms::Ref<forms::CommandButton> cmdExcluir{this, "cmdExcluir"};
    forms::Ref<forms::CommandButton> cmdAtualizarEstoque{this, "cmdAtualizarEstoque"};
    forms::Ref<forms::CommandButton> cmdImprimir{this, "cmdImprimir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void cmdBusca1_Click();
    void cmdBusca2_Click();
    void cmdBusca_Click();
    void cmdNovo_Click();
    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void cmdAtualizarEstoque_Click();
    void cmdImprimir_Click();
    void GridMovi_Click(int Col, int Row);

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void RecalculaPrecos();
    void LimpaCamposItem();
    void LimpaGrid();
    void AjustaEstoqueSaidaItem(const QString &operacao, const platform::vb::Decimal &anterior);
    bool BuscaDadosRelatorio(std::optional<data::Recordset> &rs);
    // Steps of a save inside its transaction.
    void gravaNota(bool linhaNova);
    // The line's number boxes, each with its column's range: the quantity first.
    std::vector<std::pair<forms::TextBox *, Grandezas::Dominio>> numerosDaLinha();
    // The stored lines of the note, by the database.
    bool temLinhas();
    QString celula(int col, int row);
    void escreveCelula(int col, int row, const QString &texto);
    void focaSePuder(forms::Control *controle);
    void atualizaTela();

    // The product lookup's 21 columns into their boxes, in the lookup's order.
    void preencheItem(const QStringList &colunas);
    // The search's steps after the lookup: defaults, prices, masks, validity.
    void finalizaProcura();

    void txtCodigo_Change();
    void txtUnidade_Change();
    void margemGrupo_Change(forms::TextBox *grupo, forms::TextBox *alvo);

    QString m_tipoItem;
    QString m_condicaoPedido;
};
