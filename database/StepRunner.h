#pragma once
// Runs the actions of a schema step on a connection. The updater's driver
// and the builder of the delivered database share it; each gives it a
// context that answers questions, shows messages and keeps the change list.
#include "database/StepCatalogue.h"
#include "platform/vb/Error.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace platform::data {
class Connection;
}

namespace database {

class StepContext {
public:
    virtual ~StepContext() = default;
    virtual platform::data::Connection &connection() = 0;
    // Adds a line to the change list.
    virtual void addLine(const QString &text) = 0;
    // A message box of a step (MsgBox style and title as the step gives them);
    // returns the answer.
    virtual int message(const QString &text, int style = 0, const QString &title = QString()) = 0;
    // Calls one of the updater's support routines by name.
    virtual void callRoutine(const QString &name) = 0;
    // The barrier step: the program is to end now.
    virtual void endProgram() = 0;
    // The mouse pointer (11 hourglass, 0 default).
    virtual void setPointer(int) {}
    // Whether a step number is recorded in the version table.
    virtual bool versionRecorded(int number) = 0;
    // Whether the program folder's qel.ini names a Bema printer (a line
    // holding "Bema"). None by default.
    virtual bool bemaPrinter() { return false; }
    // The barrier step's dialog frmFechar, shown modally without an owner;
    // its only button ends the program. Nothing by default.
    virtual void showClosingDialog() {}
    // From now on in this run the first failure skips what is left of the
    // failed step and the run goes on at the check of step resumeAt; 0 goes
    // on with the step after the failed one and stays armed for the rest of
    // the run. Armed by steps 398 (399), 399 (400) and 400 (0). Nothing by
    // default: the builder goes on after every failure anyway.
    virtual void goOnAfterFailure(int /*resumeAt*/) {}
    // How far a long action of the running step is: done of total rows of
    // what (a plural noun, "pagamentos"). Told between two parts of its work,
    // so that the window shows it moving. Nothing by default.
    virtual void progress(const QString & /*what*/, qint64 /*done*/, qint64 /*total*/) {}
    // Runs work, one statement that may take long (an index made, a table
    // rewritten), and returns when it is done, raising what it raised. The
    // updater runs it beside its window, which stays drawn meanwhile; by
    // default it just runs. work touches nothing but the connection.
    virtual void runLong(const std::function<void()> &work) { work(); }
};

// Thrown by a code action to end its step normally before its last action.
struct StepEnds {};

// Thrown by a code action that found the database as the step cannot change
// it safely: nothing of the step was changed, and the description says why
// and what to do, in the user's words.
class StepRefused : public platform::vb::Error {
public:
    explicit StepRefused(const QString &words) : platform::vb::Error(platform::vb::err::InvalidCall, words) {}
};

using CodeAction = std::function<void(StepContext &)>;

// The code actions, by step number and the action's place among the step's
// code items (0 for the first).
void registerCode(int step, int index, CodeAction action);
const CodeAction *findCode(int step, int index);
// Registers every code action of the step files (StepCode.cpp); called once
// by findCode.
void installStepCode();

// A step's check, run before any of its items (its column and index items
// included): a database the step cannot change is refused (StepRefused)
// before the step made anything. None for most steps.
void registerCheck(int step, CodeAction check);
const CodeAction *findCheck(int step);

// The updater's support routines that steps call by name (call items).
using Routine = std::function<void(StepContext &)>;
void registerRoutine(const QString &name, Routine routine);
const Routine *findRoutine(const QString &name);
// Registers every support routine (StepRoutines.cpp); called once by
// findRoutine.
void installStepRoutines();

// Runs the step's actions in order; a failing action raises and ends the
// step (the actions before it stay applied). current, when given, holds the
// place of the action being run, so a caller can tell which one failed.
void runActions(const Step &step, StepContext &context, int *current = nullptr);

// Records a step's number in the version table.
void recordStep(platform::data::Connection &cn, int number);

// Applies a step the version table does not record. The step's check
// (registerCheck), when it has one, runs first: a refusal leaves the database
// as it was. A step that runs whole
// (Step::whole) runs its column items, then records its number (recordStep)
// and runs its other actions in one transaction, committed at its end (its
// progress, in actions, told before each one: StepContext::progress, "partes"): a
// failure, or a program cut short, leaves neither the record nor any of its
// changes, and the next update runs it whole; its lines reach the change list
// once it is committed. Any other step is recorded by record first and then
// runs as runActions runs it.
void applyStep(const Step &step, StepContext &context, const std::function<void()> &record, int *current = nullptr);

// The customers' available credit: the limit less the open receivable
// instalments; 0 stands for every customer (the routine AtualizaContasReceber).
void updateReceivables(StepContext &context, qint32 customer);

// The foreign keys of the items' code tables (steps 1179 and 1186): each
// one not there yet is created when no item points at a missing row. Returns
// a line for each key left out, naming the items that keep it out.
QStringList createItemKeys(platform::data::Connection &cn);

// Adds a column to a table that does not hold it yet (a column item): a
// database that already has it, as the delivered one and one an earlier
// updater brought up to date may, keeps it as it is.
void addMissingColumn(platform::data::Connection &cn, const QString &table, const QString &column,
                      const QString &type);

// Creates an index that the database does not hold under that name yet (an
// index item): one a step made before, or that the shop has, is kept.
void addMissingIndex(platform::data::Connection &cn, const QString &name, const QString &table, const QString &columns);

// Sets a generator to the highest key of its table (0 for an empty table).
void synchronizeGenerator(platform::data::Connection &cn, const QString &select, const QString &alias,
                          const QString &generator);

// The busy terminals' procedure that writes a payment's cash row
// (PdvPrcCaixa), its text led by verb: "create" where the updater creates it
// (IniciaProcessoPerformance), "alter" where step 1190 brings an earlier one
// to it.
QString terminalCashRowProcedure(const QString &verb);

// Highest value of a column plus one, 1 for an empty table.
int nextId(platform::data::Connection &cn, const QString &column, const QString &table);

} // namespace database
