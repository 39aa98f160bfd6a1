// The accounts reports: the report panel's choice of grouping, and the
// current listing printed through the shared report sequence.
#include "main/finance/FrmconContasPagRec.h"

#include "common/ImprimeRelatorio.h"
#include "main/reports/ApoioConsulta.h"
#include "platform/forms/Screen.h"

// The panel's visibility is the only memory between presses: hidden means offer the choice,
// visible means print with the option now set.
void FrmconContasPagRec::cmdImprimir_Click()
{
    // The first press only offers the choice of grouping.
    if (!sPanelQuebra->Visible()) {
        sPanelQuebra->setControlVisible(true);
        return;
    }
    Imprime();
}

// Hiding the panel also makes the next press of cmdImprimir offer the choice again instead of
// printing.
void FrmconContasPagRec::cmdCancelar_Click()
{
    sPanelQuebra->setControlVisible(false);
}

void FrmconContasPagRec::Imprime()
{
    sPanelQuebra->setControlVisible(false);
    forms::Screen::setMousePointer(forms::vbHourglass);

    // This local holds the caption of the chosen kind; the member Tipoconta, one capital apart,
    // holds the "P" code. chkTodos wins over both option buttons, and with none of the three set
    // the text stays empty.
    QString tipoConta;
    if (chkTodos->Value() == 1)
        tipoConta = QStringLiteral("Todas");
    else if (optTipoConta->Value())
        tipoConta = optTipoConta->Caption();
    else if (optFornecedor->Value())
        tipoConta = optFornecedor->Caption();
    // An index outside 0 to 2, such as -1 for no selection, gives an empty text instead of asking
    // the list for an entry.
    const int p = cboProv->ListIndex();
    const QString prov = p >= 0 && p <= 2 ? cboProv->List(p) : QString();
    QString status;
    for (int i = 0; i <= 2; ++i)
        if (optConsultar[i]->Value())
            status = optConsultar[i]->Caption();
    // Trimming serves the blank test alone: "   " prints as "Todas", while " LOJA" reaches the
    // report with its leading space.
    const QString grupo = txtProcura2->Text().trimmed().isEmpty() ? QStringLiteral("Todas") : txtProcura2->Text();

    // Whatever is not exactly "P" is titled as receivable, an empty Tipoconta included.
    const QString tipo = Tipoconta == "P" ? QStringLiteral("Pagar") : QStringLiteral("Receber");
    const QString titulo = "Relatório Contas a " + tipo + " por ";
    QString arquivo, nomeRel;
    // The first option found set decides both the definition file and the title. Neither has a
    // default, so a new branch must assign the two together.
    if (optConta->Value()) {
        arquivo = QStringLiteral("ContasPagarReceberConta.rpt");
        nomeRel = titulo + "Conta Corrente";
    } else if (optCentro->Value()) {
        arquivo = QStringLiteral("ContasPagarReceber.rpt");
        nomeRel = titulo + "Centro de Custo";
    } else if (optDiaBanco->Value()) {
        arquivo = QStringLiteral("ContasPagarReceberDiaBanco.rpt");
        nomeRel = titulo + "Dia e Banco";
    } else if (optBancoDia->Value()) {
        arquivo = QStringLiteral("ContasPagarBancoDia.rpt");
        nomeRel = titulo + "Banco e Dia";
    } else if (optNome->Value()) {
        arquivo = QStringLiteral("ContasPagarReceberContaNome.rpt");
        nomeRel = titulo + "Nome da Conta";
    } else if (optProdComanda->Value()) {
        // The one title not built from titulo, so it reads the same for payables and receivables.
        arquivo = QStringLiteral("ContasProdutoVendido.rpt");
        nomeRel = QStringLiteral("Produtos Vendido Marcado em Conta");
    } else {
        // Reached without testing a button, so this grouping also serves when no option is set.
        arquivo = QStringLiteral("ContasPagarBanco.rpt");
        nomeRel = titulo + "Banco";
    }

    Relatorio::Pedido pedido;
    pedido.arquivo = arquivo;
    pedido.dados = [this] { return PreencheRecordset(); };
    // The local texts are copied into the closure, but the dates and Tipoconta are read through
    // this when it runs. The form must therefore still exist whenever the request calls dados or
    // formulas.
    pedido.formulas = [=, this] {
        using Relatorio::Literal;
        return std::vector<Relatorio::Formula>{
            {"{@DataDe}", Literal(ApoioConsulta::dataRelatorio(txtDataDe->Text()))},
            {"{@DataAte}", Literal(ApoioConsulta::dataRelatorio(txtDataAte->Text()))},
            {"{@NameTitle}", Literal(Tipoconta)},
            {"{@TipoConta}", Literal(tipoConta)},
            {"{@Prov}", Literal(prov)},
            {"{@GrupoConta}", Literal(grupo)},
            {"{@Status}", Literal(status)},
            {"{@NomeRel}", Literal(nomeRel)},
        };
    };
    pedido.rotuloErro = QStringLiteral("FrmconContasPagRec(Imprimindo)");
    Relatorio::Imprime(pedido);
    forms::Screen::setMousePointer(forms::vbDefault);
}
