#pragma once
// The one sequence by which every report screen of the back office prints:
// close the preview, open the report file from Rpt, build the screen's rows,
// stop with the no-data box when there are none, hand the rows over (and a
// subreport's, when the report has one), set the formula fields the screen
// knows by their exact names, and show the report in the preview window.
// Each screen supplies only what differs: the file, its rows and its fields.
#include "platform/report/Report.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace Relatorio {

// "Não existem dados para visualização do relatório."
extern const QString SemDados;

// One formula field the screen sets: its name as the report spells it
// ("{@Datade}", compared exactly) and the formula text it writes.
struct Formula {
    QString nome;
    QString texto;
};

// A string literal of the report's formula language: the text between
// apostrophes, put in unchanged (an apostrophe inside is neither doubled nor
// dropped).
QString Literal(const QString &texto);

// The rows of a report, or none when the builder failed (it has reported
// the failure itself and the print stops without a second message).
using Dados = std::optional<platform::report::ReportData>;

struct Pedido {
    // The file name in Rpt, such as "RelProdutoCancelado.rpt".
    QString arquivo;
    // Builds the report's rows; runs after the report file is open.
    std::function<Dados()> dados;
    // The fields the screen sets, in its order of comparison, only those
    // whose condition holds; read after the rows are built, since building
    // them may rewrite the screen's boxes.
    std::function<std::vector<Formula>()> formulas;
    // A subreport opened by name and fed its own rows; empty name: none.
    QString subrelatorio;
    std::function<Dados()> dadosSubrelatorio;
    // The label of the error box: the form's name and "(Imprimindo)".
    QString rotuloErro;
};

// Runs the sequence; true when the preview shows the report. A failure is
// reported with the request's label and leaves no preview open.
bool Imprime(const Pedido &pedido);

} // namespace Relatorio
