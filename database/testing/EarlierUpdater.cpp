/*
 * Puts a copy of the delivered database back into the state an earlier updater left, fills it with
 * orders, and runs catalogue steps on it with nobody at the screen. A test takes away step records
 * and the objects belonging to them first, writes its rows, and then applies one step or all that
 * are pending. The version table TREVANDIL links the two halves: a record deleted here is what
 * makes runStepsNotRecorded run that step again. Steps and routines reach the database and get
 * their answers through one silent context.
 */
#include "database/testing/EarlierUpdater.h"

#include "database/StepCatalogue.h"
#include "database/StepRunner.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Error.h"

#include <QString>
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
        // The low three bits of a MsgBox style hold its buttons: style 36 (a question icon, 32,
        // with Yes/No, 4) gives 4 after the mask and is answered No.
        return (style & 7) == platform::forms::vbYesNo ? platform::forms::vbNo : platform::forms::vbOK;
    }
    void callRoutine(const QString &name) override
    {
        if (const Routine *routine = findRoutine(name))
            (*routine)(*this);
    }
    // Does nothing, so a run goes on past a barrier step instead of ending the test program.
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
    cn.Execute("Delete From TREVANDIL Where Numero In (1168, 1188, 1190, 1191, 1224)");
    // Nor did it check the amounts in the engine.
    QStringList verificacoes;
    // The names are gathered before anything is dropped, so that no cursor is still reading
    // RDB$TRIGGERS while its rows go away. Trim takes off the blanks that pad names in the system
    // tables.
    for (platform::data::Recordset rs(cn, "Select Trim(RDB$TRIGGER_NAME) From RDB$TRIGGERS Where RDB$TRIGGER_NAME "
                                          "Starting With 'DOMINIO_'");
         !rs.EOF_(); rs.MoveNext())
        verificacoes << rs.value(0).text();
    for (const QString &nome : verificacoes)
        cn.Execute("Drop Trigger " + nome);
    // Firebird refuses to drop what is not there, so the database must still hold these indexes
    // and columns: this works once on a copy, before the steps run again.
    cn.Execute("Drop Index idxProdEstoqueBarraItem");
    cn.Execute("Drop Index idxCaixaBaixa");
    cn.Execute("Drop Index idxBaixaReceberComanda");
    cn.Execute("Alter Table ComandaMovimentoDia Drop EstoqueItemDetalhes");
    cn.Execute("Alter Table ComandaMovimento Drop EstoqueItemDetalhes");
}

void makeEarlierAdministratorRights(platform::data::Connection &cn)
{
    const Routine *routine = findRoutine(QStringLiteral("LiberaAcessoPerfil3Novo"));
    // A missing routine stops the test here, whereas callRoutine passes over it: going on would
    // leave the current rights in place and the test would prove nothing.
    if (!routine)
        throw std::runtime_error("no routine LiberaAcessoPerfil3Novo");
    Contexto contexto(cn);
    (*routine)(contexto);
    // With its record gone, step 1192 counts as pending again for runStepsNotRecorded.
    cn.Execute("Delete From TREVANDIL Where Numero = 1192");
}

// Keys run from first to first + orders - 1 and must not be in use yet; with orders at 0 the loop
// writes nothing.
void writeEarlierOrders(platform::data::Connection &cn, int orders, int first)
{
    // One block does all the rows inside the engine, without a round trip for each. With first
    // 1000, i = 8 gives order 1008, service 1, total paid 41, closed 8 days ago, and payments of
    // 20 and 21 that both carry the service of 1. At i = 50 the second payment is left out. At i =
    // 0, 10, 20 and so on the order gets three more lines, the two halves pointing at the pizza's
    // line through idLink. RETURNING hands over the generated keys that tie a cash row to its
    // payment and a half to its pizza.
    cn.Execute(QString("EXECUTE BLOCK AS"
                       "  DECLARE i INTEGER = 0; DECLARE c INTEGER; DECLARE b INTEGER; DECLARE p INTEGER;"
                       "  DECLARE s NUMERIC(15,2); DECLARE d DATE;"
                       " BEGIN"
                       "  WHILE (i < %1) DO BEGIN"
                       "   c = %2 + i; s = Mod(i, 7); d = Current_Date - Mod(i, 300);"
                       "   INSERT INTO Comanda (idComanda, Status, Total, ValorGarcom, TotalPago, Caixa)"
                       "    VALUES (:c, 'F', 40, :s, 40 + :s, 1);"
                       "   INSERT INTO BaixaReceber (idComanda, ValorCobrado, ValorGarcom) VALUES (:c, 20, :s)"
                       "    RETURNING idBaixa INTO :b;"
                       "   INSERT INTO Caixa (Caixa, TipoMovimento, Status, ValorCobrado, ValorGarcom, idBaixa,"
                       "    DataFechamento) VALUES (1, 'E', 'F', 20, :s, :b, :d);"
                       "   IF (Mod(i, 50) <> 0) THEN BEGIN"
                       "    INSERT INTO BaixaReceber (idComanda, ValorCobrado, ValorGarcom) VALUES (:c, 20 + :s, :s)"
                       "     RETURNING idBaixa INTO :b;"
                       "    INSERT INTO Caixa (Caixa, TipoMovimento, Status, ValorCobrado, ValorGarcom, idBaixa,"
                       "     DataFechamento) VALUES (1, 'E', 'F', 20 + :s, :s, :b, :d);"
                       "   END"
                       "   INSERT INTO ComandaMovimento (idComanda, idItemProduto, Quantidade, Normal)"
                       "    VALUES (:c, 11, 1, 'N');"
                       "   IF (Mod(i, 10) = 0) THEN BEGIN"
                       "    INSERT INTO ComandaMovimento (idComanda, idItemProduto, Quantidade, Normal)"
                       "     VALUES (:c, 999, 1, 'N') RETURNING idItemComanda INTO :p;"
                       "    INSERT INTO ComandaMovimento (idComanda, idItemProduto, Quantidade, idLink, idTipo, Normal)"
                       "     VALUES (:c, 11, 0.5, :p, 1, 'M');"
                       "    INSERT INTO ComandaMovimento (idComanda, idItemProduto, Quantidade, idLink, idTipo, Normal)"
                       "     VALUES (:c, 11, 0.5, :p, 1, 'M');"
                       "   END"
                       "   i = i + 1;"
                       "  END"
                       " END")
                   .arg(orders)
                   .arg(first));
}

void applyOneStep(platform::data::Connection &cn, int number)
{
    Contexto contexto(cn);
    const Step *step = StepCatalogue::instance().find(number);
    if (!step)
        throw std::runtime_error("no step " + std::to_string(number));
    // The step runs even if its number is already recorded. The callback serves steps that do not
    // run whole; a whole step records its number inside its own transaction.
    applyStep(*step, contexto, [&cn, number] { recordStep(cn, number); });
}

void runStepsNotRecorded(platform::data::Connection &cn)
{
    Contexto contexto(cn);
    for (int r = 1; r <= 4; ++r)
        for (const Step *step : StepCatalogue::instance().range(r)) {
            // Asked just before each step, not once for the whole run, so a number recorded by a
            // step earlier in this run is respected too.
            if (contexto.versionRecorded(step->number))
                continue;
            try {
                applyStep(*step, contexto, [&cn, step] { recordStep(cn, step->number); });
            } catch (const std::exception &e) {
                // The first failure ends the run: earlier steps stay applied and later ones are
                // not tried. The number is added because the error's own text need not name the
                // step.
                throw std::runtime_error("step " + std::to_string(step->number) + ": " +
                                         platform::vb::errorDescription(e).toStdString());
            }
        }
}

} // namespace database::testing
