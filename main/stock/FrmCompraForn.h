#pragma once
// The purchase order: a header, the supplier's part and the ordered lines,
// built line by line. Each save writes the current line (and, on the first
// save, the header and the supplier's part) with both totals in one
// transaction; closing the order freezes it for the entry note's import.
#include "common/Grandezas.h"
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Decimal.h"

class FrmCompraForn : public forms::Form, public FormCadastro {
public:
    explicit FrmCompraForn(QWidget *parent = nullptr);

    // Fills the grid and the total from the stored lines, newest first, and
    // loads the newest line into the line fields.
    void PreencheDetalhe();
    // Loads the order Key(0); a failure is reported and the window unloads.
    void CarregaDados() override;

    // "N" a new line, "A" a stored line being changed, "S" while loading.
    QString TipoItem() const { return m_tipoItem; }
    bool PedidoFechado() const { return m_pedidoFechado; }

    // Frame "Dados do Pedido".
    forms::Ref<forms::Frame> Frame1{this, "Frame1"};
    forms::Ref<forms::TextBox> txtidPedidoCompraF{this, "txtidPedidoCompraF"};
    forms::Ref<forms::TextBox> txtDataF{this, "txtDataF"};
    forms::Ref<forms::TextBox> txtHoraF{this, "txtHoraF"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca1{this, "cmdBusca1"};
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::Label> lblVlTotalF{this, "lblVlTotalF"};
    forms::Ref<forms::Frame> Frame4{this, "Frame4"};
    forms::ControlArray<forms::OptionButton> optAtivo{this, "optAtivo"};
    forms::Ref<forms::TextBox> txtidPedidoCompraForn{this, "txtidPedidoCompraForn"};

    // Product frame.
    forms::Ref<forms::Frame> Frame2{this, "Frame2"};
    forms::Ref<forms::TextBox> txtProcura4{this, "txtProcura4"};
    forms::Ref<forms::CommandButton> cmdBusca4{this, "cmdBusca4"};
    forms::Ref<forms::Label> lblProduto4{this, "lblProduto4"};
    forms::Ref<forms::Label> lblGrupo4{this, "lblGrupo4"};
    forms::Ref<forms::Label> lblFabricante{this, "lblFabricante"};
    forms::Ref<forms::Label> lblEstoqueAtual{this, "lblEstoqueAtual"};
    forms::Ref<forms::Label> lblEstoqueMinimo{this, "lblEstoqueMinimo"};
    forms::Ref<forms::Label> lblVendaAtual{this, "lblVendaAtual"};
    forms::Ref<forms::TextBox> txtBarra{this, "txtBarra"};
    forms::Ref<forms::TextBox> txtNome4{this, "txtNome4"};
    forms::Ref<forms::TextBox> txtCodigo4{this, "txtCodigo4"};
    forms::Ref<forms::TextBox> lblidUnidade{this, "lblidUnidade"};
    forms::Ref<forms::TextBox> txtUnidade{this, "txtUnidade"};
    forms::Ref<forms::TextBox> txtidItemForn{this, "txtidItemForn"};

    // Line frame.
    forms::Ref<forms::Frame> Frame3{this, "Frame3"};
    forms::Ref<forms::Spread> GridCompra{this, "GridCompra"};
    forms::Ref<forms::TextBox> txtQtde{this, "txtQtde"};
    forms::Ref<forms::TextBox> txtValorUnitario{this, "txtValorUnitario"};
    forms::Ref<forms::Label> lblSubTotal{this, "lblSubTotal"};
    forms::Ref<forms::TextBox> txtIdItemPedidoItem{this, "txtIdItemPedidoItem"};

    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdNovo{this, "cmdNovo"};
    forms::Ref<forms::CommandButton> cmdExcluir{this, "cmdExcluir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void cmdSalvar_Click();
    void cmdNovo_Click();
    void cmdExcluir_Click();
    void cmdBusca1_Click();
    void cmdBusca4_Click();
    void optAtivo_Click(int Index);
    void GridCompra_Click(int Col, int Row);

    // How many times a save runs again when another station drew the same key.
    static constexpr int TentativasGravacao = 5;

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    // What a save changes on the window, put back when it fails.
    struct Estado {
        QString tipo, tipoItem, pedido, pedidoForn, linha, total;
        bool fornecedorAberto;
    };
    Estado estado();
    void restaura(const Estado &e);
    // Steps of a save inside its transaction.
    void gravaPedido(const QString &status, bool linhaNova, bool fornecedorAberto);
    void gravaTotais();
    // The one writer of the order's lines: the numbers through their columns' ranges.
    void gravaItemPedido(bool linhaNova, const QString &fornecedor, const Grandezas::Quantidade &qtde,
                         const Grandezas::Valor &valor);
    static Grandezas::Dominio dominioQtde();
    static Grandezas::Dominio dominioValor();

    void PreencheFabricante();
    void BloqueiaPedidoFechado();
    void LimpaCamposItem();
    void LimpaGrid();
    void LocalizaItemGrid();
    bool VerificaItensGrid();
    // The product lookup's columns of one stock item, read by its id, into
    // the product fields as the lookup hands them back.
    void mostraItem(const QString &idItemProduto);
    void preencheProduto(const QStringList &colunas);
    // The product search's steps after the lookup.
    void finalizaProcura();
    QString celula(int col, int row);
    void escreveCelula(int col, int row, const QString &texto);
    void focaSePuder(forms::Control *controle);

    void txtProcura1_Change();
    void txtCodigo1_Change();
    void txtNome1_Change();
    void txtProcura4_Change();
    void txtCodigo4_Change();
    void txtNome4_Change();
    void txtUnidade_Change();
    void valor_GotFocus(forms::TextBox *caixa);
    void valor_LostFocus(forms::TextBox *caixa);

    QString m_tipoItem;
    bool m_pedidoFechado = false;
    QString m_condicaoProduto;
    // The manufacturer came with the item's row: no lookup of it.
    bool m_fabricanteLido = false;
};
