#pragma once
// The list of the instalments of accounts payable or receivable: filters,
// one grid row per instalment with the paid, open and general totals, the
// hand-over of a row or a new account to the account screen, the batch
// settlement of the listed open rows and the printed reports. The finance
// menu opens it as a list, the reports menu as a report screen with a
// default period.
#include "platform/forms/Controls.h"
#include "platform/report/Report.h"

#include <QVariantList>
#include <optional>

class FrmconContasPagRec : public forms::Form {
public:
    explicit FrmconContasPagRec(QWidget *parent = nullptr);

    // "P" payable, "R" receivable: the value of Conta.PR in every query.
    QString Tipoconta;
    // Its right is the menu of its mode (payable "P" or receivable "R").
    QString screenName() override { return QStringLiteral("FrmconContasPagRec:") + Tipoconta; }
    // Empty: the list; "P" or "R": the report screen. Emptied at closing.
    QString Rel;
    // The period set at opening: "D" the month's first day in both boxes,
    // "S" the current week, anything else the current month.
    QString ModoRelatorio;

    // ---- filters ----------------------------------------------------------------------
    forms::Ref<forms::Label> lblProcura1{this, "lblProcura1"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca1{this, "cmdBusca1"};
    forms::Ref<forms::TextBox> txtCodigo5{this, "txtCodigo5"};
    forms::Ref<forms::TextBox> txtNome5{this, "txtNome5"};
    forms::Ref<forms::TextBox> txtCodigoFornecedor1{this, "txtCodigoFornecedor1"};
    forms::Ref<forms::TextBox> txtNomeFornecedor1{this, "txtNomeFornecedor1"};
    forms::Ref<forms::TextBox> txtCodigoPlano1{this, "txtCodigoPlano1"};
    forms::Ref<forms::TextBox> txtNomePlano1{this, "txtNomePlano1"};
    forms::Ref<forms::Frame> fraConta{this, "fraConta"};
    forms::Ref<forms::OptionButton3D> optTipoConta{this, "optTipoConta"};
    forms::Ref<forms::OptionButton3D> optFornecedor{this, "optFornecedor"};
    forms::Ref<forms::CheckBox> chkTodos{this, "chkTodos"};
    forms::Ref<forms::Label> lblProcura2{this, "lblProcura2"};
    forms::Ref<forms::TextBox> txtProcura2{this, "txtProcura2"};
    forms::Ref<forms::CommandButton> cmdBusca2{this, "cmdBusca2"};
    forms::Ref<forms::TextBox> txtCodigo2{this, "txtCodigo2"};
    forms::Ref<forms::TextBox> txtNome2{this, "txtNome2"};
    forms::Ref<forms::Label> lblContaCorrente{this, "lblContaCorrente"};
    forms::Ref<forms::ComboBox> cboContaCorrente{this, "cboContaCorrente"};
    forms::Ref<forms::TextBox> txtContaMovimento{this, "txtContaMovimento"};
    forms::Ref<forms::Label> lblProv{this, "lblProv"};
    forms::Ref<forms::ComboBox> cboProv{this, "cboProv"};
    forms::Ref<forms::Label> lblCodigoConta{this, "lblCodigoConta"};
    forms::Ref<forms::TextBox> txtCodigoConta{this, "txtCodigoConta"};
    forms::Ref<forms::Label> lblDesc{this, "lblDesc"};
    forms::Ref<forms::TextBox> txtDesc{this, "txtDesc"};
    forms::Ref<forms::Label> lblEmpresa{this, "lblEmpresa"};
    forms::Ref<forms::ComboBox> cbEmpresa{this, "cbEmpresa"};
    forms::Ref<forms::Label> lblDoc1{this, "lblDoc1"};
    forms::Ref<forms::TextBox> txtDoc1{this, "txtDoc1"};
    forms::Ref<forms::Label> lblDoc2{this, "lblDoc2"};
    forms::Ref<forms::TextBox> txtDoc2{this, "txtDoc2"};
    forms::Ref<forms::Label> lblPeriodo{this, "lblPeriodo"};
    forms::Ref<forms::TextBox> txtDataDe{this, "txtDataDe"};
    forms::Ref<forms::TextBox> txtDataAte{this, "txtDataAte"};
    forms::Ref<forms::Frame> fraConsulta{this, "fraConsulta"};
    forms::ControlArray<forms::OptionButton> optConsultar{this, "optConsultar"};

    forms::Ref<forms::CommandButton> cmdExibir{this, "cmdExibir"};
    forms::Ref<forms::CommandButton> cmdLote{this, "cmdLote"};
    forms::Ref<forms::CommandButton> cmdNovo{this, "cmdNovo"};
    forms::Ref<forms::CommandButton> cmdImprimir{this, "cmdImprimir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    // ---- the list -----------------------------------------------------------------------
    forms::Ref<forms::Spread> grd{this, "grd"};
    forms::Ref<forms::Label> lblPago{this, "lblPago"};
    forms::Ref<forms::Label> lblTotalPago{this, "lblTotalPago"};
    forms::Ref<forms::Label> lblAberto{this, "lblAberto"};
    forms::Ref<forms::Label> lblTotalAberto{this, "lblTotalAberto"};
    forms::Ref<forms::Label> lblGeral{this, "lblGeral"};
    forms::Ref<forms::Label> lblTotalGeral{this, "lblTotalGeral"};

    // ---- the report choices ------------------------------------------------------------
    forms::Ref<forms::Panel> sPanelQuebra{this, "sPanelQuebra"};
    forms::Ref<forms::Frame> fraQuebra{this, "fraQuebra"};
    forms::Ref<forms::OptionButton> optConta{this, "optConta"};
    forms::Ref<forms::OptionButton> optCentro{this, "optCentro"};
    forms::Ref<forms::OptionButton> optDiaBanco{this, "optDiaBanco"};
    forms::Ref<forms::OptionButton> optBancoDia{this, "optBancoDia"};
    forms::Ref<forms::OptionButton> optNome{this, "optNome"};
    forms::Ref<forms::OptionButton> optProdComanda{this, "optProdComanda"};
    forms::Ref<forms::OptionButton> optBanco{this, "optBanco"};
    forms::Ref<forms::CommandButton> cmdConfirme{this, "cmdConfirme"};
    forms::Ref<forms::CommandButton> cmdCancelar{this, "cmdCancelar"};

    // Handlers.
    void cmdExibir_Click();
    void cmdLote_Click();
    void cmdNovo_Click();
    void cmdImprimir_Click();
    void cmdCancelar_Click();
    void cmdSair_Click();
    void cmdBusca1_Click();
    void cmdBusca2_Click();
    void grd_DblClick(int Col, int Row);

    // The listing statement built from the filters, with the values that
    // typed text enters as (never spliced into the statement).
    struct Consulta {
        QString sql;
        QVariantList valores;
    };
    Consulta MontaConsulta();
    // The listing opened read-only; none when it failed (reported).
    std::optional<platform::report::ReportData> PreencheRecordset();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int &KeyAscii) override;
    void Form_Unload(int &Cancel) override;

private:
    void criaFiltros();
    void criaGrade();
    void criaQuebra();
    void ligaEventos();

    void CarregaContaCorrente();
    void DefineSemanaAtual(QDate d);
    void LimpaGrid();
    // Lists the instalments the filters find; avisa: a listing the user asked
    // for, which tells an incomplete period or an empty listing in words.
    void Lista(bool avisa);
    void PreencheGridContas(bool avisaVazia);
    void txtDataDe_LostFocus();
    void data_Validate(forms::TextBox *caixa, bool &Cancel);
    void txtProcura1_Change();
    void optKind_Click(forms::OptionButton *opcao);
    void chkTodos_Click();
    void optConsultar_Click(int Index);
    // The file, title and formula fields of the chosen report.
    void Imprime();

    bool receber() const { return Tipoconta != "P"; }
    static void foca(forms::Control *controle);

    // Set by a hand-over to the account screen; the next activation lists again.
    bool m_atualiza = false;
};
