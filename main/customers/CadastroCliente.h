#pragma once
// What the two customer forms share (table Cliente): the fields, the
// agreement and classification rows, the load, the save with the credit
// balance recomputed in the same transaction, the delete, the keys and the
// hand-back of a new customer to the sales screen. FrmCadCliente and the
// compact form derive from it and add their own controls.
#include "main/lookup/FormCadastroSimples.h"

class QGridLayout;

class CadastroCliente : public FormCadastroSimples {
public:
    // The opening form's name: "FrmVendaTerminal" hands a new customer's code to the sales screen.
    QString Origem;
    // A phone put into a new customer; when set, the form closes after a successful save.
    QString Fone;
    // "N" plain customer; any other value, empty included, the agreement-member layout.
    QString Convenio;

    // Loads the customer named by Key(0).
    void CarregaDados() override;

    forms::Ref<forms::Frame> fraConvenio{this, "fraConvenio"};
    forms::Ref<forms::Label> lblTipoCliente{this, "lblTipoCliente"};
    forms::Ref<forms::ComboBox> cboTipoCliente{this, "cboTipoCliente"};
    forms::Ref<forms::Label> lblConvenio{this, "lblConvenio"};
    forms::Ref<forms::TextBox> txtProcura5{this, "txtProcura5"};
    forms::Ref<forms::CommandButton> cmdBusca5{this, "cmdBusca5"};
    forms::Ref<forms::TextBox> txtCodigo5{this, "txtCodigo5"};
    forms::Ref<forms::TextBox> txtNome5{this, "txtNome5"};

    forms::Ref<forms::Frame> fraCliente{this, "fraCliente"};
    forms::Ref<forms::Label> lblCodigo{this, "lblCodigo"};
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::Label> lblCadastro{this, "lblCadastro"};
    forms::Ref<forms::TextBox> txtCadastro{this, "txtCadastro"};
    forms::Ref<forms::Label> lblCliente{this, "lblCliente"};
    forms::Ref<forms::TextBox> txtReferencia{this, "txtReferencia"};
    forms::Ref<forms::Label> lblEndereco{this, "lblEndereco"};
    forms::Ref<forms::TextBox> txtEndereco{this, "txtEndereco"};
    forms::Ref<forms::Label> lblBairro{this, "lblBairro"};
    forms::Ref<forms::TextBox> txtBairro{this, "txtBairro"};
    forms::Ref<forms::Label> lblCidade{this, "lblCidade"};
    forms::Ref<forms::TextBox> txtCidade{this, "txtCidade"};
    forms::Ref<forms::Label> lblEstado{this, "lblEstado"};
    forms::Ref<forms::Label> lblCep{this, "lblCep"};
    forms::Ref<forms::TextBox> txtCep{this, "txtCep"};
    forms::Ref<forms::Label> lblReferencia{this, "lblReferencia"};
    forms::Ref<forms::TextBox> txtRefEndereco{this, "txtRefEndereco"};
    forms::Ref<forms::Label> lblFone{this, "lblFone"};
    forms::Ref<forms::TextBox> txtCodOpe1{this, "txtCodOpe1"};
    forms::Ref<forms::TextBox> txtFone{this, "txtFone"};
    forms::Ref<forms::Label> lblCelular{this, "lblCelular"};
    forms::Ref<forms::TextBox> txtCodOperadora{this, "txtCodOperadora"};
    forms::Ref<forms::TextBox> txtCelular{this, "txtCelular"};
    forms::Ref<forms::Label> lblEmail{this, "lblEmail"};
    forms::Ref<forms::TextBox> txtEmail{this, "txtEmail"};
    forms::Ref<forms::Label> lblContato{this, "lblContato"};
    forms::Ref<forms::TextBox> txtContato{this, "txtContato"};
    forms::Ref<forms::Label> lblCPF{this, "lblCPF"};
    forms::Ref<forms::TextBox> txtCPF{this, "txtCPF"};
    forms::Ref<forms::Label> lblRG{this, "lblRG"};
    forms::Ref<forms::TextBox> txtRG{this, "txtRG"};
    forms::Ref<forms::Label> lblCGC{this, "lblCGC"};
    forms::Ref<forms::TextBox> txtCGC{this, "txtCGC"};
    forms::Ref<forms::Label> lblIE{this, "lblIE"};
    forms::Ref<forms::TextBox> Text1{this, "Text1"};
    forms::Ref<forms::Label> lblNascimento{this, "lblNascimento"};
    forms::Ref<forms::TextBox> txtNascimento{this, "txtNascimento"};
    forms::Ref<forms::Label> lblDiaPagto{this, "lblDiaPagto"};
    forms::Ref<forms::TextBox> txtDiaPagto{this, "txtDiaPagto"};
    forms::Ref<forms::Label> lblLimite{this, "lblLimite"};
    forms::Ref<forms::TextBox> txtLimite{this, "txtLimite"};
    forms::Ref<forms::Label> lblSaldo{this, "lblSaldo"};
    forms::Ref<forms::TextBox> txtsaldo{this, "txtsaldo"};
    forms::Ref<forms::Label> lblClassificacao{this, "lblClassificacao"};
    forms::Ref<forms::TextBox> txtProcura8{this, "txtProcura8"};
    forms::Ref<forms::CommandButton> cmdBusca8{this, "cmdBusca8"};
    forms::Ref<forms::TextBox> txtCodigo8{this, "txtCodigo8"};
    forms::Ref<forms::TextBox> txtNome8{this, "txtNome8"};
    forms::Ref<forms::Frame> fraRestricao{this, "fraRestricao"};
    forms::ControlArray<forms::OptionButton> optRestricao{this, "optRestricao"};
    forms::Ref<forms::CheckBox> chkVendedor{this, "chkVendedor"};

    void cmdBusca5_Click();
    void cmdBusca8_Click();
    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void optRestricao_Click();
    void txtLimite_LostFocus();

    // Where the customer frame stands, in twips from the top: 720 over the
    // agreement row (plain layout), 1200 below it (agreement layout).
    int TopoCliente() const { return m_topoCliente; }

protected:
    explicit CadastroCliente(QWidget *parent);

    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int &KeyAscii) override;
    forms::Control *caixaCodigo() override { return txtCodigo; }
    // The kind of customer stays for the next one.
    bool mantidoNoNovo(forms::Control *c) override { return c == cboTipoCliente.get(); }

    // The compact form's differences.
    virtual bool compacto() const = 0;
    // The state field, a text box or a list, placed beside its label.
    virtual QWidget *criaEstado() = 0;
    // The form's own fields after the common ones (status, sex, delivery fee).
    virtual void criaExtras(QGridLayout *grade) { (void)grade; }
    // A new customer's boxes that the form's own members fill.
    virtual void preencheNovo() { txtFone->setText(Fone); }
    // The state list of the compact form; none where the state is a text box.
    virtual forms::ComboBox *listaEstado() { return nullptr; }
    void Form_Unload(int &Cancel) override;

    // Places the customer frame; the agreement row shows only below it.
    void posicionaCliente(int topo);
    // The name box, or the agreement search box in the agreement layout.
    void focoNome();

private:
    bool layoutConvenio() const { return m_topoCliente == 1200; }
    // The statement of the customer and, for a state outside the list, its clearing first.
    void abreCliente(const QString &sql);
    // Writes the customer and recomputes its balance in one transaction;
    // the key written (as text) or "" after a failure.
    QString gravaComSaldo(const QString &operacao);
    // The open receivables and open orders that keep a customer.
    bool clienteEmUso();

    int m_topoCliente = 720;
    bool m_ativado = false;
    bool m_recusado = false; // the last save refused a text (its box has the focus)
};
