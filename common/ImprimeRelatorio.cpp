/*
 * Carries one report request from its callbacks to the preview window. The callbacks run in a
 * fixed order: the main rows, the subreport's rows, then the formulas, so a later one may rely on
 * what an earlier one changed on the screen. Every way out puts the mouse pointer back to default,
 * and an exception raised on the way becomes an error box and a false result.
 */
#include "common/ImprimeRelatorio.h"

#include "common/Frm_Preview_Crystal.h"
#include "common/LmError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/vb/App.h"

using namespace platform;

namespace Relatorio {

const QString SemDados = QStringLiteral("Não existem dados para visualização do relatório.");

QString Literal(const QString &texto)
{
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

bool Imprime(const Pedido &pedido)
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        // The report on view goes first, before any data is read: a print that
        // then finds nothing leaves no preview open.
        auto &preview = forms::Default<Frm_Preview_Crystal>();
        if (preview.isLoaded())
            preview.Unload();

        forms::Screen::setMousePointer(forms::vbHourglass);
        report::Application app;
        std::shared_ptr<report::Report> rpt = app.OpenReport(vb::App::Path() + "\\Rpt\\" + pedido.arquivo);

        Dados dados = pedido.dados();
        if (!dados) {
            forms::Screen::setMousePointer(forms::vbDefault);
            return false;
        }
        if (dados->rows.empty()) {
            forms::MsgBox(SemDados, forms::vbInformation + forms::vbOKOnly);
            forms::Screen::setMousePointer(forms::vbDefault);
            return false;
        }
        rpt->Database().SetDataSource(std::move(*dados), 3, 1);
        if (!pedido.subrelatorio.isEmpty()) {
            std::shared_ptr<report::Report> sub = rpt->OpenSubreport(pedido.subrelatorio);
            const Dados dadosSub = pedido.dadosSubrelatorio ? pedido.dadosSubrelatorio() : Dados();
            // A request that names a subreport but brings no builder for it stops here as well. A
            // builder that gives zero rows does not: only the main rows meet the no-data box.
            if (!dadosSub) {
                forms::Screen::setMousePointer(forms::vbDefault);
                return false;
            }
            sub->Database().SetDataSource(*dadosSub, 3, 1);
        }

        // The report's fields in its own order; a name the screen does not know
        // keeps the formula the file stores.
        const std::vector<Formula> conhecidas = pedido.formulas ? pedido.formulas() : std::vector<Formula>();
        for (report::FormulaField &campo : rpt->FormulaFields())
            for (const Formula &f : conhecidas)
                if (campo.Name() == f.nome) {
                    // The first formula of that name wins. With two entries for the same field,
                    // the second is passed over.
                    campo.setText(f.texto);
                    break;
                }

        forms::Screen::setMousePointer(forms::vbDefault);
        preview.Report = rpt;
        preview.Show();
        forms::Screen::setMousePointer(forms::vbDefault);
        return true;
    } catch (const std::exception &e) {
        // The exception ends here, so callers have only the return value to test.
        LmError::MostraErro(e, QString(), pedido.rotuloErro);
        forms::Screen::setMousePointer(forms::vbDefault);
        return false;
    }
}

} // namespace Relatorio
