#include "database/testing/EarlierUpdater.h"

#include "database/StepCatalogue.h"
#include "database/StepRunner.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Error.h"

#include <stdexcept>

namespace database::testing {

namespace {

// Nobody at the screen: questions get No, messages OK.
class Contexto : public StepContext {
public:
    explicit Contexto(platform::data::Connection &cn) : cn(cn) {}
    platform::data::Connection &connection() override { return cn; }
    void addLine(const QString &) override {}
    int message(const QString &, int style, const QString &) override
    {
        return (style & 7) == platform::forms::vbYesNo ? platform::forms::vbNo : platform::forms::vbOK;
    }
    void callRoutine(const QString &name) override
    {
        if (const Routine *routine = findRoutine(name))
            (*routine)(*this);
    }
    void endProgram() override {}
    bool versionRecorded(int number) override
    {
        return !platform::data::Recordset(cn, "Select Numero From TREVANDIL Where Numero = " + QString::number(number))
                    .EOF_();
    }

private:
    platform::data::Connection &cn;
};

} // namespace

void makeEarlierUpdaterDatabase(platform::data::Connection &cn)
{
    cn.Execute("Delete From TREVANDIL Where Numero In (1168, 1188, 1190, 1191)");
    cn.Execute("Drop Index idxProdEstoqueBarraItem");
    cn.Execute("Drop Index idxCaixaBaixa");
    cn.Execute("Drop Index idxBaixaReceberComanda");
    cn.Execute("Alter Table ComandaMovimentoDia Drop EstoqueItemDetalhes");
    cn.Execute("Alter Table ComandaMovimento Drop EstoqueItemDetalhes");
}

void runStepsNotRecorded(platform::data::Connection &cn)
{
    Contexto contexto(cn);
    for (int r = 1; r <= 4; ++r)
        for (const Step *step : StepCatalogue::instance().range(r)) {
            if (contexto.versionRecorded(step->number))
                continue;
            try {
                applyStep(*step, contexto, [&cn, step] { recordStep(cn, step->number); });
            } catch (const std::exception &e) {
                throw std::runtime_error("step " + std::to_string(step->number) + ": " +
                                         platform::vb::errorDescription(e).toStdString());
            }
        }
}

} // namespace database::testing
