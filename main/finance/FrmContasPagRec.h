#pragma once
// One account payable or receivable: its header (counterpart, cost centre,
// type, total, instalments asked for, bank account, company, the order or
// note it came from) and its instalments, each due, paid, provisioned or
// cancelled on its own. Opened by the accounts list, by a stock entry note
// (a new payable) and by the sales screen (the order's receivable).
#include "common/Grandezas.h"
#include "common/LmDAO.h"
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Decimal.h"

#include <optional>
#include <vector>

class FrmContasPagRec : public forms::Form, public FormCadastro {
public:
    explicit FrmContasPagRec(QWidget *parent = nullptr);

    // What the callers set before they show the screen; read at its opening.
    // "P" payable, "R" receivable.
    QString PagarReceber;
    // Its right is the menu of its mode (payable "P" or receivable "R").
    QString screenName() override { return QStringLiteral("FrmContasPagRec:") + PagarReceber; }
    // The order a new receivable belongs to (Conta.idComanda); 0 for none.
    qint32 CodComanda = 0;
    // A new payable handed over by a stock entry note.
    QString CodFornecedor;
    QString ValorTotal;
    QString DataVcto;
    QString CodMovimento; // EstoqueMov.idMovimento; empty for none
    QString Documento;

    // Fills the instalment grid of the account shown and selects Key(1).
    void PreencheDetalhe();
    // Loads the header of the account Key(0).
    void CarregaDados() override;

    // "A" a saved instalment is selected; "N" the fields describe a new one.
    QString ModoParcela() const { return m_modoParcela; }

    // ---- header --------------------------------------------------------------------
    forms::Ref<forms::Frame> fraConta{this, "fraConta"};
    forms::Ref<forms::Label> lblCodConta{this, "lblCodConta"};
    forms::Ref<forms::TextBox> txtCodConta{this, "txtCodConta"};
    forms::Ref<forms::Frame> fraTipoConta{this, "fraTipoConta"};
    forms::Ref<forms::OptionButton> optTipoConta{this, "optTipoConta"};
    forms::Ref<forms::OptionButton> optFornecedor{this, "optFornecedor"};
    forms::Ref<forms::Label> lblProcura1{this, "lblProcura1"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca1{this, "cmdBusca1"};
    forms::Ref<forms::TextBox> txtCodigoPlano1{this, "txtCodigoPlano1"};
    forms::Ref<forms::TextBox> txtNomePlano1{this, "txtNomePlano1"};
    forms::Ref<forms::TextBox> txtCodigoFornecedor1{this, "txtCodigoFornecedor1"};
    forms::Ref<forms::TextBox> txtNomeFornecedor1{this, "txtNomeFornecedor1"};
    forms::Ref<forms::TextBox> txtCodigo5{this, "txtCodigo5"};
    forms::Ref<forms::TextBox> txtNome5{this, "txtNome5"};
    forms::Ref<forms::Label> lblProcura2{this, "lblProcura2"};
    forms::Ref<forms::TextBox> txtProcura2{this, "txtProcura2"};
    forms::Ref<forms::CommandButton> cmdBusca2{this, "cmdBusca2"};
    forms::Ref<forms::TextBox> txtCodigo2{this, "txtCodigo2"};
    forms::Ref<forms::TextBox> txtNome2{this, "txtNome2"};
    forms::Ref<forms::Label> lblProcura3{this, "lblProcura3"};
    forms::Ref<forms::TextBox> txtProcura3{this, "txtProcura3"};
    forms::Ref<forms::CommandButton> cmdBusca3{this, "cmdBusca3"};
    forms::Ref<forms::TextBox> txtCodigo3{this, "txtCodigo3"};
    forms::Ref<forms::TextBox> txtNome3{this, "txtNome3"};
    forms::Ref<forms::Label> lblDescricao{this, "lblDescricao"};
    forms::Ref<forms::TextBox> txtDescricao{this, "txtDescricao"};
    forms::Ref<forms::Label> lblDataCadastro{this, "lblDataCadastro"};
    forms::Ref<forms::TextBox> txtDataCadastro{this, "txtDataCadastro"};
    forms::Ref<forms::Label> lblValorTotal{this, "lblValorTotal"};
    forms::Ref<forms::TextBox> txtValorTotal{this, "txtValorTotal"};
    forms::Ref<forms::Label> lblQTParcela{this, "lblQTParcela"};
    forms::Ref<forms::TextBox> txtQTParcela{this, "txtQTParcela"};
    forms::Ref<forms::Label> lblContaCorrente{this, "lblContaCorrente"};
    forms::Ref<forms::ComboBox> cboContaCorrente{this, "cboContaCorrente"};
    forms::Ref<forms::Label> lblEmpresa{this, "lblEmpresa"};
    forms::Ref<forms::ComboBox> cbEmpresa{this, "cbEmpresa"};
    forms::Ref<forms::TextBox> txtidComanda{this, "txtidComanda"};
    forms::Ref<forms::CommandButton> cmdComanda{this, "cmdComanda"};
    forms::Ref<forms::TextBox> txtPagarReceber{this, "txtPagarReceber"};
    forms::Ref<forms::TextBox> txtContaMovimento{this, "txtContaMovimento"};
    forms::Ref<forms::TextBox> txtEmpresa{this, "txtEmpresa"};
    forms::Ref<forms::TextBox> txtidMovimento{this, "txtidMovimento"};
    forms::Ref<forms::TextBox> txtidComandaInterna{this, "txtidComandaInterna"};
    forms::Ref<forms::TextBox> txtCanceladaConta{this, "txtCanceladaConta"};

    // ---- instalments ---------------------------------------------------------------
    forms::Ref<forms::Spread> grdConta{this, "grdConta"};
    forms::Ref<forms::Label> lblCancelada{this, "lblCancelada"};
    forms::Ref<forms::Label> lblDataVcto{this, "lblDataVcto"};
    forms::Ref<forms::TextBox> txtDataVcto{this, "txtDataVcto"};
    forms::Ref<forms::Label> lblParcela{this, "lblParcela"};
    forms::Ref<forms::TextBox> txtParcela{this, "txtParcela"};
    forms::Ref<forms::Label> lblValorParcela{this, "lblValorParcela"};
    forms::Ref<forms::TextBox> txtValorParcela{this, "txtValorParcela"};
    forms::Ref<forms::Label> lblDocumento{this, "lblDocumento"};
    forms::Ref<forms::TextBox> txtDocumento{this, "txtDocumento"};
    forms::Ref<forms::Label> lblDocumento2{this, "lblDocumento2"};
    forms::Ref<forms::TextBox> txtDocumento2{this, "txtDocumento2"};
    forms::Ref<forms::Label> lblPago{this, "lblPago"};
    forms::Ref<forms::ComboBox> cboPago{this, "cboPago"};
    forms::Ref<forms::Label> lblDataPgto{this, "lblDataPgto"};
    forms::Ref<forms::TextBox> txtDataPgto{this, "txtDataPgto"};
    forms::Ref<forms::Label> lblValorJuros{this, "lblValorJuros"};
    forms::Ref<forms::TextBox> txtValorJuros{this, "txtValorJuros"};
    forms::Ref<forms::Label> lblValorDesc{this, "lblValorDesc"};
    forms::Ref<forms::TextBox> txtValorDesc{this, "txtValorDesc"};
    forms::Ref<forms::Label> lblValorPago{this, "lblValorPago"};
    forms::Ref<forms::TextBox> txtValorPago{this, "txtValorPago"};
    forms::Ref<forms::CheckBox> chkProvisao{this, "chkProvisao"};
    forms::Ref<forms::CheckBox> chkCaixa{this, "chkCaixa"};
    forms::Ref<forms::TextBox> txtCodContaDet{this, "txtCodContaDet"};
    forms::Ref<forms::TextBox> CodContaDet{this, "CodContaDet"};
    forms::Ref<forms::TextBox> txtPago{this, "txtPago"};
    forms::Ref<forms::TextBox> txtProv{this, "txtProv"};
    forms::Ref<forms::TextBox> txtCanceladaDet{this, "txtCanceladaDet"};
    forms::Ref<forms::TextBox> txtBaixaCaixa{this, "txtBaixaCaixa"};
    forms::Ref<forms::TextBox> txtDataFechamento{this, "txtDataFechamento"};
    // The register whose closing takes in the instalments of a sale put on
    // the customer's account; empty otherwise, so a save leaves it as stored.
    forms::Ref<forms::TextBox> txtIdCaixa{this, "txtIdCaixa"};

    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdExcluir{this, "cmdExcluir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    // Handlers.
    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void cmdSair_Click();
    void cmdBusca1_Click();
    void cmdBusca2_Click();
    void cmdBusca3_Click();
    void cmdComanda_Click();
    void grdConta_Click(int Col, int Row);
    void cboPago_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;
    void Form_Unload(int &Cancel) override;

private:
    void criaCabecalho();
    void criaParcela();
    void criaGrade();
    void ligaEventos();
    void posiciona();

    // Opening and hand-overs.
    void CarregaDadosComanda();
    void CarregaDadosNotaEntrada();
    // Cost centre 1 and type 1, searched as the user would.
    void centroETipoPadrao();
    void mostraDocumento(const QString &idMovimento, const QString &idComanda);
    void relabelReceber();
    void optTipoConta_Click();
    void optFornecedor_Click();

    // The instalment fields and grid.
    void LimpaGrid();
    void LimpaDetalhe();
    void PreparaNovaParcela();
    void RestauraCoresGrid();
    // Sets the paid choice ("Sim" or "Não") and runs its rule.
    void escolhePago(bool sim);
    void CalculaValorPago();
    void txtValorTotal_LostFocus();
    void txtValorParcela_LostFocus();
    void valorJurosDesc_LostFocus(forms::TextBox *caixa, const QString &coluna);
    void txtValorPago_LostFocus();
    void data_Validate(forms::TextBox *caixa, bool &Cancel);
    bool gradeVazia() const;
    // The number of instalments as a whole number; false (with its message) for any other text.
    bool leQuantidade(int &quantidade);

    // The amount boxes and the columns they are written to.
    std::vector<std::pair<forms::TextBox *, QString>> caixasDeValor() const;
    // What the column of the instalment (or the account's total) behind an
    // amount box takes, named as the box; a money amount at least.
    Grandezas::Dominio dominio(forms::TextBox *caixa, const QString &coluna) const;
    // An amount box read as its column takes it; none when it takes no such text.
    std::optional<platform::vb::Decimal> lido(forms::TextBox *caixa, const QString &coluna) const;
    // Shows an amount box to the cent as its column keeps it; a text the
    // column does not take stays as typed, for the save to refuse. False then.
    bool mostraValor(forms::TextBox *caixa, const QString &coluna);

    // Saving.
    // Every amount the save writes against its column's domain, and a paid
    // instalment never below zero nor past the most: true when one was
    // refused in words naming its box; nothing is written then.
    bool RecusaValores();
    // Inserts the instalments of a new account (or of one with none yet);
    // escritas receives their keys.
    bool GeraParcelas(int quantidade, std::vector<qint32> &escritas);
    // "Baixar Caixa" ticked where it would post nothing: refused in words
    // naming the tick, before anything is written. True when refused.
    bool RecusaPedidoCaixa();
    // The cash of each instalment the save wrote brought to what it holds
    // paid (inside the save's transaction). True when something was posted.
    bool LancaParcelas(const std::vector<qint32> &parcelas);
    // The key of an instalment an insert wrote.
    qint32 chaveEscrita(const LmDAO::RetornoInsere &r) const;
    // The description of the instalment's cash postings.
    QString DescricaoCaixa() const;

    // The search box rules.
    void txtProcura1_Change();
    bool receber() const { return PagarReceber == "R"; }
    // Focus only where the control can take it.
    static void foca(forms::Control *controle);

    QString m_modoParcela;
    bool m_preenchendoGrid = false;
    bool m_semClique = false;
    QString mTabelaConta, mTabelaDetalhe;
};
