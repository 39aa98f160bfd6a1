/*
 * Keeps three registries (code actions, checks and named routines) and runs schema steps against
 * them. A step's check runs first. An ordinary step is then recorded and its actions run one by
 * one, while a whole step adds its leading columns and indexes first and puts its record and
 * remaining actions in one transaction. The installers fill the registries at the first lookup, so
 * callers need no set-up call.
 */
#include "database/StepRunner.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <map>

namespace database {

namespace {
// Keyed by step number and by the position, from 0, among that step's code actions alone. Like the
// other two registries it is a function's static, built at first use, so registration does not
// depend on the initialisation order of other units.
std::map<std::pair<int, int>, CodeAction> &codeActions()
{
    static std::map<std::pair<int, int>, CodeAction> actions;
    return actions;
}

std::map<int, CodeAction> &checks()
{
    static std::map<int, CodeAction> registered;
    return registered;
}

std::map<QString, Routine> &routines()
{
    static std::map<QString, Routine> registered;
    return registered;
}
} // namespace

void registerCode(int step, int index, CodeAction action) { codeActions()[{step, index}] = std::move(action); }

namespace {
// The code actions and the checks, registered once.
void installCode()
{
    // The comma expression runs the installer once, at the first lookup. The installer must only
    // register: a lookup from inside it would re-enter this initialisation, which is undefined
    // behaviour.
    static const bool installed = (installStepCode(), true);
    Q_UNUSED(installed);
}
} // namespace

// The pointer stays valid while other actions are registered, as map nodes do not move;
// registering the same key again replaces the action behind it. Null means none is registered.
const CodeAction *findCode(int step, int index)
{
    installCode();
    const auto it = codeActions().find({step, index});
    return it == codeActions().end() ? nullptr : &it->second;
}

void registerCheck(int step, CodeAction check)
{
    checks()[step] = std::move(check);
}

const CodeAction *findCheck(int step)
{
    installCode();
    const auto it = checks().find(step);
    return it == checks().end() ? nullptr : &it->second;
}

void registerRoutine(const QString &name, Routine routine) { routines()[name] = std::move(routine); }

const Routine *findRoutine(const QString &name)
{
    static const bool installed = (installStepRoutines(), true);
    Q_UNUSED(installed);
    const auto it = routines().find(name);
    return it == routines().end() ? nullptr : &it->second;
}

// Max over an empty table still gives one row, holding null, which sets the generator to 0. With a
// highest key of 41 it is set to 41. A select without rows leaves the generator as it was.
void synchronizeGenerator(platform::data::Connection &cn, const QString &select, const QString &alias,
                          const QString &generator)
{
    platform::data::Recordset rs(cn, select);
    if (rs.EOF_())
        return;
    const platform::vb::Variant max = rs(alias);
    if (max.isNull())
        cn.Execute("set GENERATOR " + generator + " TO 0");
    else
        cn.Execute("set GENERATOR " + generator + " TO " + QString::number(max.toLong()));
}

int nextId(platform::data::Connection &cn, const QString &column, const QString &table)
{
    return int(platform::data::nextKey(cn, table, column).toLong());
}

// The lookup uses upper case because Firebird stores unquoted names that way. Only the name is
// compared: an existing column of another type is left alone.
void addMissingColumn(platform::data::Connection &cn, const QString &table, const QString &column,
                      const QString &type)
{
    const platform::data::Recordset rs(cn,
                                       "Select 1 From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = ? "
                                       "And RDB$FIELD_NAME = ?",
                                       {table.toUpper(), column.toUpper()});
    if (rs.EOF_())
        cn.Execute("ALTER TABLE " + table + " ADD " + column + " " + type);
}

// The columns text is pasted after the table name, so it brings its own parentheses, as in "(A,
// B)".
void addMissingIndex(platform::data::Connection &cn, const QString &name, const QString &table, const QString &columns)
{
    const platform::data::Recordset rs(cn, "Select 1 From RDB$INDICES Where RDB$INDEX_NAME = ?", {name.toUpper()});
    if (rs.EOF_())
        cn.Execute("CREATE INDEX " + name + " ON " + table + " " + columns);
}

namespace {

// Runs the step's actions from first on; lines go to addLine.
void runFrom(const Step &step, StepContext &context, size_t first, int *current,
             const std::function<void(const QString &)> &addLine, const std::function<void(size_t)> &before = nullptr)
{
    // Code actions are numbered among themselves, so those skipped before first must be counted.
    // For Column, Code, Sql, Code the two code actions are 0 and 1, wherever the run starts.
    int codeIndex = 0;
    for (size_t i = 0; i < first; ++i)
        codeIndex += step.actions[i].kind == StepAction::Kind::Code;
    try {
        for (size_t i = first; i < step.actions.size(); ++i) {
            const StepAction &a = step.actions[i];
            // Set before the action runs, so after an exception it still points at the failing
            // one.
            if (current)
                *current = int(i);
            if (before)
                before(i);
            switch (a.kind) {
            case StepAction::Kind::Sql: context.connection().Execute(a.text); break;
            case StepAction::Kind::Line:
                addLine(a.text);
                break;
            case StepAction::Kind::Sync:
                synchronizeGenerator(context.connection(), a.select, a.alias, a.generator);
                break;
            case StepAction::Kind::Call: context.callRoutine(a.text); break;
            case StepAction::Kind::Column: addMissingColumn(context.connection(), a.table, a.column, a.text); break;
            case StepAction::Kind::Index:
                addMissingIndex(context.connection(), a.column, a.table, a.text);
                break;
            case StepAction::Kind::Code: {
                const CodeAction *action = findCode(step.number, codeIndex++);
                if (!action)
                    throw platform::vb::Error(5, QString("Ação %1 do passo %2 sem implementação: %3")
                                                     .arg(codeIndex - 1)
                                                     .arg(step.number)
                                                     .arg(a.text));
                (*action)(context);
                break;
            }
            }
        }
    } catch (const StepEnds &) {
        // the step ended itself normally
    }
}

} // namespace

void runActions(const Step &step, StepContext &context, int *current)
{
    runFrom(step, context, 0, current, [&context](const QString &text) { context.addLine(text); });
}

void recordStep(platform::data::Connection &cn, int number)
{
    cn.Execute("Insert Into TREVANDIL (Numero) Values ( " + QString::number(number) + ")");
}

void applyStep(const Step &step, StepContext &context, const std::function<void()> &record, int *current)
{
    // Runs before anything is recorded or changed, so a check that throws stops the step
    // untouched.
    if (const CodeAction *check = findCheck(step.number))
        (*check)(context);
    if (!step.whole) {
        record();
        runActions(step, context, current);
        return;
    }
    platform::data::Connection &cn = context.connection();
    // How far the step is, in its actions (its lines aside), told before each
    // one: the window is drawn again between them.
    qint64 parts = 0;
    for (const StepAction &a : step.actions)
        parts += a.kind != StepAction::Kind::Line;
    qint64 done = 0;
    const auto before = [&](size_t i) {
        if (step.actions[i].kind != StepAction::Kind::Line)
            context.progress(QStringLiteral("partes"), done++, parts);
    };
    // Firebird lets later statements use a new column only once its definition is committed, so
    // the leading ones run before the transaction. They survive a rollback, and a repeated run
    // skips them as already present.
    size_t columns = 0;
    while (columns < step.actions.size() && (step.actions[columns].kind == StepAction::Kind::Column ||
                                             step.actions[columns].kind == StepAction::Kind::Index)) {
        if (current)
            *current = int(columns);
        before(columns);
        const StepAction &a = step.actions[columns++];
        context.runLong([&] {
            if (a.kind == StepAction::Kind::Column)
                addMissingColumn(cn, a.table, a.column, a.text);
            else
                addMissingIndex(cn, a.column, a.table, a.text);
        });
    }
    QStringList lines;
    cn.BeginTrans();
    try {
        recordStep(cn, step.number);
        // Lines are held back until the commit, so a rolled-back step reports none of them. A step
        // that ends itself through StepEnds returns normally here and is still committed.
        runFrom(
            step, context, columns, current, [&lines](const QString &text) { lines << text; }, before);
        cn.CommitTrans();
    } catch (...) {
        try {
            if (cn.inTransaction())
                cn.RollbackTrans();
        } catch (const std::exception &) {
            // a transaction the connection lost is undone by the server
        }
        // Rethrows the action's own error, even when the rollback failed too.
        throw;
    }
    for (const QString &text : lines)
        context.addLine(text);
}

} // namespace database
