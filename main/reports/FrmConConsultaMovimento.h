#pragma once
// The sales movement query: the orders of a period with their totals, by
// register, operator or seller, customer, cancellation and pending state;
// printed as a report. A double click opens the order's items, their
// modifiers and its payment forms in the same window.
#include "platform/forms/Controls.h"
#include "platform/report/Report.h"

#include <optional>

class FrmConConsultaMovimento : public forms::Form {
public:
    explicit FrmConConsultaMovimento(QWidget *parent = nullptr);

    // When not empty at load: the one order (its key) the screen shows.
    QString HistoricoVenda() const { return m_historicoVenda; }
    void setHistoricoVenda(const QString &chave) { m_historicoVenda = chave; }
    // Clear the detail grids.
    void LimpaGridGridVenda();
    void LimpaGridGridGridGosto();

    forms::Ref<forms::Frame> FraCliente{this, "FraCliente"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> txtDataDe{this, "txtDataDe"};
    forms::Ref<forms::VScrollBar> VsDe{this, "VsDe"};
    forms::Ref<forms::TextBox> txtDataAte{this, "txtDataAte"};
    forms::Ref<forms::VScrollBar> VsAte{this, "VsAte"};
    forms::Ref<forms::Label> lblCaixa{this, "lblCaixa"};
    forms::Ref<forms::ComboBox> cboCaixa{this, "cboCaixa"};
    forms::Ref<forms::ComboBox> cboTrabalhador{this, "cboTrabalhador"};
    forms::Ref<forms::ComboBox> cboOperadora{this, "cboOperadora"};
    forms::Ref<forms::Label> lbCliente5{this, "lbCliente5"};
    forms::Ref<forms::TextBox> txtProcura5{this, "txtProcura5"};
    forms::Ref<forms::CommandButton> cmdBusca5{this, "cmdBusca5"};
    forms::Ref<forms::TextBox> txtCodigo5{this, "txtCodigo5"};
    forms::Ref<forms::TextBox> txtNome5{this, "txtNome5"};
    forms::Ref<forms::OptionButton> optTodasVenda{this, "optTodasVenda"};
    forms::Ref<forms::OptionButton> optVenda{this, "optVenda"};
    forms::Ref<forms::OptionButton> optCancelada{this, "optCancelada"};
    forms::Ref<forms::Frame> fraConsulta{this, "fraConsulta"};
    forms::ControlArray<forms::OptionButton> optConsultar{this, "optConsultar"};
    forms::Ref<forms::CommandButton> cmdExibir{this, "cmdExibir"};
    forms::Ref<forms::CommandButton> cmdImprimir{this, "cmdImprimir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::Frame> fraComanda{this, "fraComanda"};
    forms::Ref<forms::Label> lblComanda{this, "lblComanda"};
    forms::Ref<forms::Spread> GrdComanda{this, "GrdComanda"};
    forms::Ref<forms::Label> lblTotal{this, "lblTotal"};
    forms::Ref<forms::Label> lblTotalCom{this, "lblTotalCom"};
    forms::Ref<forms::Label> lblTotalRec{this, "lblTotalRec"};
    forms::Ref<forms::Label> lblTotalDeb{this, "lblTotalDeb"};
    // The order detail.
    forms::Ref<forms::Frame> FraDetalheVenda{this, "FraDetalheVenda"};
    forms::Ref<forms::Label> lblDetalhe{this, "lblDetalhe"};
    forms::Ref<forms::Spread> GridVenda{this, "GridVenda"};
    forms::Ref<forms::Spread> GridGosto{this, "GridGosto"};
    forms::Ref<forms::CommandButton> cmdAbrirForma{this, "cmdAbrirForma"};
    forms::Ref<forms::CommandButton> cmdVoltar{this, "cmdVoltar"};
    // The payment panel.
    forms::Ref<forms::Frame> frmForma{this, "frmForma"};
    forms::Ref<forms::Label> lblCondicao{this, "lblCondicao"};
    forms::Ref<forms::Label> lblCod1{this, "lblCod1"};
    forms::Ref<forms::Label> lblCond2{this, "lblCond2"};
    forms::Ref<forms::Label> lblCond3{this, "lblCond3"};
    forms::ControlArray<forms::TextBox> txtcxMoedaRec{this, "txtcxMoedaRec"};
    forms::Ref<forms::Label> lblTotalCompra{this, "lblTotalCompra"};
    forms::Ref<forms::TextBox> lblcxValorCobrado{this, "lblcxValorCobrado"};
    forms::Ref<forms::Label> lblTotalRecebido{this, "lblTotalRecebido"};
    forms::Ref<forms::Label> lblcxTotalRec{this, "lblcxTotalRec"};
    forms::Ref<forms::Label> lblTroco{this, "lblTroco"};
    forms::Ref<forms::Label> lblcxTroco{this, "lblcxTroco"};
    forms::Ref<forms::CommandButton> cmdFecharForma{this, "cmdFecharForma"};

    void cmdExibir_Click();
    void cmdImprimir_Click();
    void cmdBusca5_Click();
    // The customer's search: from its button (sempre) whatever the box holds; from the box when it holds no customer chosen.
    void procuraCliente(bool sempre);
    void cmdAbrirForma_Click();
    void cmdFecharForma_Click();
    void cmdVoltar_Click();
    void GrdComanda_DblClick(int Col, int Row);
    void GridVenda_Click(int Col, int Row);

    // The list's statement and its bound values, from the filters.
    struct Consulta {
        QString sql;
        QVariantList valores;
    };
    Consulta MontaConsulta();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void CarregaCombos();
    bool PreencheOperadores();
    QString PreencheOperadores(const QString &nome);
    void PreencheVendedores();
    void LimpaGrid();
    // The detail grids; the list itself is left to the fill that follows.
    void LimpaDetalhes();
    // False when the query failed (its box shown).
    bool MontaSqlMovimentoVenda(bool imprimindo);
    void MostraHistoricoVenda();
    bool PreencheItensComanda(const QString &chave);
    void PreencheGostoItem();
    void LimpaFormaPagamento();
    // The order whose detail is shown: the list row's key, or the one order.
    QString chaveComanda(int linha);

    QString m_historicoVenda;
    // The key of the order last opened from the list.
    QString m_chaveAtual;
    std::optional<platform::report::ReportData> m_relatorio;
};
