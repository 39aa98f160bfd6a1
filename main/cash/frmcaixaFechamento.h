#pragma once
// The daily cash closing of one register: the open period's summary (dates,
// entries, exits, drawer balance, service charge and the grid of operations),
// the refresh of every register, the closing itself, the move of the
// period's order lines to history, the closing report (a text file printed on
// the receipt printer, or the cash-flow report), and the restart of the daily
// order counter. A child window of the main window.
#include "platform/forms/Controls.h"
#include "platform/report/Report.h"
#include "platform/vb/Decimal.h"

#include <optional>
#include <vector>

class frmcaixaFechamento : public forms::Form {
public:
    explicit frmcaixaFechamento(QWidget *parent = nullptr);

    // True when this computer's register (gCaixa) still has cash rows open
    // while its working date is earlier than gDataMovimento. A database
    // failure is reported and answers False.
    bool CaixaDiaAnteriorFechado();
    // Closes the selected register's period in one transaction; True when the
    // closing is stored. Shows its own messages.
    bool AtualizaCaixa();
    // The closing report reci\CaixaFecha.txt, written from the screen.
    void GravaREciboCaixa();
    // Prints the closing report on the receipt printer (the file stays).
    void ImprimeReciboCaixa();

    forms::Ref<forms::Label> lblDataAtual1{this, "lblDataAtual1"};
    forms::Ref<forms::Label> lblDataAbertura{this, "lblDataAbertura"};
    forms::Ref<forms::Label> Label5{this, "Label5"};
    forms::Ref<forms::TextBox> txtFechamento{this, "txtFechamento"};
    forms::Ref<forms::MaskEdBox> mskHoras{this, "mskHoras"};
    forms::Ref<forms::Label> txtDataFechaAnt{this, "txtDataFechaAnt"};
    forms::Ref<forms::Label> lblFechamentoAntes{this, "lblFechamentoAntes"};
    forms::Ref<forms::Label> lblCaixa{this, "lblCaixa"};
    forms::Ref<forms::ComboBox> cboCaixa{this, "cboCaixa"};
    forms::Ref<forms::Label> Label4{this, "Label4"};
    forms::Ref<forms::Label> lblSaldoGavetas{this, "lblSaldoGavetas"};
    forms::Ref<forms::Label> lblSaldoAtual1{this, "lblSaldoAtual1"};
    forms::Ref<forms::Label> lblSaldoAtual{this, "lblSaldoAtual"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::Label> lblEntrada1{this, "lblEntrada1"};
    forms::Ref<forms::Label> lblEntrada{this, "lblEntrada"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::Label> lblSaida{this, "lblSaida"};
    forms::Ref<forms::Label> lblTotalDia1{this, "lblTotalDia1"};
    forms::Ref<forms::Label> lblTotalDia{this, "lblTotalDia"};
    forms::Ref<forms::Label> lblVarlorServico1{this, "lblVarlorServico1"};
    forms::Ref<forms::Label> lblValorServico{this, "lblValorServico"};
    forms::Ref<forms::Label> lblResumo{this, "lblResumo"};
    forms::Ref<forms::Spread> GridResumo1{this, "GridResumo1"};
    forms::Ref<forms::CommandButton> cmdAtualizar{this, "cmdAtualizar"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdZerar{this, "cmdZerar"};
    forms::Ref<forms::CheckBox> chkPapel{this, "chkPapel"};

    void cboCaixa_Click();
    void cmdAtualizar_Click();
    void cmdSalvar_Click();
    void cmdZerar_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    // One row of the summary grid, as the grid shows it.
    struct LinhaResumo {
        QString caixa, quantidade, data, tipo, descricao, valor, es;
    };
    // What the summary shows of a set of cash rows.
    struct Resumo {
        platform::vb::Decimal entrada, saida, saldoAnterior;
        std::optional<platform::vb::Decimal> servico;
        std::vector<LinhaResumo> linhas;
    };

    void PreencheComboCaixa();
    void CarregaTotais();
    void PreencheGrid();
    void LimpaTotais();
    void LimpaGrid();
    void AtualizaValores();
    // The register's open orders (only those that hold a card number when
    // comCartao), each named by its card, its table or its daily number.
    QStringList PedidosAbertos(int caixa, bool comCartao);
    void TransfereComandaMovimentoDia();
    void VerificaReiniciaComanda();
    void ZeraContadorComanda();
    void ImprimeRelatorioCaixa();
    std::optional<platform::report::ReportData> PreencheRecordset();
    std::optional<platform::report::ReportData> PreencheRecordsetSaldo();
    QString LeImpressaoCaixa();

    int caixaSelecionado() const;
    // The sums and grid rows of the cash rows that `conjunto` (conditions on
    // Caixa A) selects.
    static platform::vb::Decimal somaCaixa(const QString &conjunto, const QString &tipo);
    static std::optional<platform::vb::Decimal> somaServico(const QString &conjunto);
    static std::vector<LinhaResumo> linhasResumo(int caixa, const QString &conjunto, const QDateTime &inicio);
    void mostraLinhas(const std::vector<LinhaResumo> &linhas);
    void mostraValores(const Resumo &r);
    // Runs the closing's transaction once; false with nothing written when
    // the period shown is no longer the register's.
    enum class Fechamento { Fechou, OutroFechou, Recusou };
    Fechamento fechaPeriodo(int caixa, const QDateTime &abertura, const QDateTime &fechamento, Resumo &r);
    bool imprimeFechamento(const QString &caixaA4);

    bool m_carregando = false;
    platform::vb::Decimal m_saldoGavetas;
    // The day and hour the screen proposed for the next closing (the clock
    // when the register's totals were loaded): taken whenever it is confirmed.
    QDateTime m_horaProposta;
};
