#pragma once
// The reduced registry of sellable items (one ProdutoEstoque row each): base
// product found or created by its exact name, group through its lookup, gross
// cost, margin and sale price as if one unit a package, stock, dates and the
// two flags. Opened by its lookup: Tipo "N" a new item (the form stays open
// for the next one after each insert), "E" the item whose code is Key(0);
// "ES" when it closes through its own buttons. The row is really deleted.
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Decimal.h"

class FrmCadProdRes : public forms::Form, public FormCadastro {
public:
    FrmCadProdRes();

    void CarregaDados() override;

    // ---- code, product and group ------------------------------------------------------------
    forms::ControlArray<forms::Label> Lb1{this, "Lb1"};
    forms::Ref<forms::TextBox> CodigoId{this, "CodigoId"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::CommandButton> cmdBusca{this, "cmdBusca"};
    forms::Ref<forms::Label> lbGrupo{this, "lbGrupo"};
    forms::Ref<forms::TextBox> txtProcura2{this, "txtProcura2"};
    forms::Ref<forms::CommandButton> cmdBusca2{this, "cmdBusca2"};
    forms::Ref<forms::TextBox> txtCodigo2{this, "txtCodigo2"};
    forms::Ref<forms::TextBox> txtNome2{this, "txtNome2"};
    forms::Ref<forms::CheckBox> chkMeio{this, "chkMeio"};

    // ---- prices, stock, dates, flags -------------------------------------------------------
    forms::Ref<forms::TextBox> txtCustoBruto{this, "txtCustoBruto"};
    forms::Ref<forms::TextBox> txtMargemVendaPorc{this, "txtMargemVendaPorc"};
    forms::Ref<forms::TextBox> txtValorMagem{this, "txtValorMagem"};
    forms::Ref<forms::Label> txtVendaAtual{this, "txtVendaAtual"};
    forms::Ref<forms::TextBox> txtVendaAtuala{this, "txtVendaAtuala"};
    forms::Ref<forms::Label> lblCustoLiquido{this, "lblCustoLiquido"};
    forms::Ref<forms::Label> txtCustoLiquido{this, "txtCustoLiquido"};
    forms::Ref<forms::TextBox> txtCustoLiquidoa{this, "txtCustoLiquidoa"};
    forms::Ref<forms::TextBox> txtEstoMinimo{this, "txtEstoMinimo"};
    forms::Ref<forms::TextBox> txtEstoAtual{this, "txtEstoAtual"};
    forms::Ref<forms::ComboBox> cboTipoEstoque{this, "cboTipoEstoque"};
    forms::Ref<forms::TextBox> txtDataCadastro{this, "txtDataCadastro"};
    forms::Ref<forms::TextBox> txtDataAlterado{this, "txtDataAlterado"};
    forms::Ref<forms::CheckBox> chkAtivo{this, "chkAtivo"};
    forms::Ref<forms::TextBox> txtUnidEmbalagem{this, "txtUnidEmbalagem"};
    forms::Ref<forms::TextBox> txtCapEmbalagem{this, "txtCapEmbalagem"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdExcluir{this, "cmdExcluir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void cmdBusca_Click();
    void cmdBusca2_Click();
    // The group's search: from its button (sempre) whatever the box holds; from the box when it holds no group chosen.
    void procuraGrupo(bool sempre);
    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void cmdSair_Click();
    void RecalculaPrecos();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void ligaEventos();
    void PreencheTipoEstoque();
    void PreparaNovoProduto();
    static QString hoje();
    static QString usoPendente(const QVariant &item);

    void txtCustoBruto_LostFocus();
    void txtMargemVendaPorc_LostFocus();
    void txtValorMagem_LostFocus();
    // The number of a box or label; a blank text, or one that is no number, reads 0.
    static platform::vb::Decimal numero(const QString &texto);
    // Writes the number through the control's display mask.
    static void escreve(forms::Control *c, const platform::vb::Decimal &valor);
};
