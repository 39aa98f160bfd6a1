#include "database/DeliveredDatabase.h"

#include "common/LmDAO.h"
#include "common/Secrets.h"
#include "database/DomainChecks.h"
#include "database/SqlScript.h"
#include "database/StepCatalogue.h"
#include "database/StepRunner.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Error.h"

#include <QFileInfo>
#include <QProcess>
#include <set>

namespace database {

namespace {

// Runs the steps without anyone at the screen: questions get their safe
// answer (No), messages are kept, and the barrier step does not end anything.
class BuilderContext : public StepContext {
public:
    BuilderContext(platform::data::Connection &cn, ReplayReport &report) : cn(cn), report(report) {}
    platform::data::Connection &connection() override { return cn; }
    void addLine(const QString &text) override { report.changeList << text; }
    int message(const QString &text, int style, const QString &) override
    {
        report.messages << text;
        return (style & 7) == platform::forms::vbYesNo ? platform::forms::vbNo : platform::forms::vbOK;
    }
    void callRoutine(const QString &name) override
    {
        if (const Routine *routine = findRoutine(name)) {
            (*routine)(*this);
            return;
        }
        if (!report.routinesNotRun.contains(name))
            report.routinesNotRun << name;
    }
    void endProgram() override {}
    bool versionRecorded(int number) override
    {
        platform::data::Recordset rs(cn, "Select Numero From TREVANDIL Where Numero =  " + QString::number(number));
        return !rs.EOF_();
    }

private:
    platform::data::Connection &cn;
    ReplayReport &report;
};

} // namespace

QString databasePassword() { return qel::databasePassword(); }

namespace {

void runIsql(const QStringList &args, const QString &input)
{
    platform::data::prepareEngine();
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start("isql-fb", args);
    if (!isql.waitForStarted(10000))
        throw platform::vb::Error(53, "isql-fb não encontrado: instale o pacote firebird3.0-utils");
    isql.write(input.toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(-1);
    const QString out = QString::fromUtf8(isql.readAll());
    if (isql.exitCode() != 0 || out.contains("Statement failed"))
        throw platform::vb::Error(platform::vb::err::GenericDatabase, "isql-fb: " + out.trimmed());
}

} // namespace

QString connectionTextFor(const QString &path)
{
    return platform::data::firebirdConnectionText(path, QStringLiteral("sysdba"), qel::databasePassword());
}

void createEmptyDatabase(const QString &path)
{
    runIsql({"-q"}, "SET SQL DIALECT 3;\nCREATE DATABASE " + platform::data::quoteText(path) +
                        " USER 'SYSDBA' PASSWORD 'masterkey' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;\n");
}

void setForcedWrites(const QString &path, bool on)
{
    platform::data::prepareEngine();
    // The engine's tools now and then crash under load: the setting is the
    // same however often it is set, so a tool that crashed runs once more.
    for (int run = 0;; ++run) {
        QProcess gfix;
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        gfix.start("gfix", {"-write", on ? "sync" : "async", "-user", "SYSDBA", path});
        if (!gfix.waitForStarted(10000))
            throw platform::vb::Error(53, "gfix não encontrado: instale o pacote firebird3.0-utils");
        gfix.waitForFinished(60000);
        if (gfix.exitStatus() == QProcess::NormalExit && gfix.exitCode() == 0)
            return;
        if (gfix.exitStatus() != QProcess::CrashExit || run > 0)
            throw platform::vb::Error(platform::vb::err::GenericDatabase,
                                      "gfix: " + QString::fromUtf8(gfix.readAll()).trimmed());
    }
}

void buildBaseDatabase(const QString &path)
{
    if (QFileInfo::exists(path))
        throw platform::vb::Error(58, "O arquivo já existe: " + path);
    createEmptyDatabase(path);
    setForcedWrites(path, false);
    platform::data::Connection cn;
    cn.Open(connectionTextFor(path));
    for (const QString &stmt : splitStatements(readSqlFile("sql/base.sql")))
        cn.Execute(stmt);
    cn.Close();
}

ReplayReport buildDeliveredDatabase(const QString &path, const std::function<void(int, int)> &progress)
{
    buildBaseDatabase(path);

    ReplayReport report;
    platform::data::Connection cn;
    cn.Open(connectionTextFor(path));

    BuilderContext context(cn, report);
    const StepCatalogue &catalogue = StepCatalogue::instance();
    std::set<int> recorded;
    const int total = int(catalogue.steps().size());
    int done = 0;
    for (int r = 1; r <= 4; ++r) {
        for (const Step *step : catalogue.range(r)) {
            if (progress)
                progress(++done, total);
            if (recorded.count(step->number))
                continue;   // the version check finds it recorded
            recorded.insert(step->number);
            int action = 0;
            try {
                const auto grava = [&cn, step] { recordStep(cn, step->number); };
                applyStep(*step, context, grava, &action);
            } catch (const std::exception &e) {
                report.failed.push_back({step->number, action, platform::vb::errorDescription(e)});
            }
        }
    }
    // Steps run only on their own are held by the base.
    for (const Step &step : catalogue.steps())
        if (!recorded.count(step.number)) {
            recorded.insert(step.number);
            recordStep(cn, step.number);
        }
    // As every update ends: the engine's checks as the table of domains says
    // now, with the columns the steps after the checks' own step added.
    cn.BeginTrans();
    reconcileDomainChecks(cn);
    cn.CommitTrans();

    for (const QString &stmt : splitStatements(readSqlFile("sql/rows.sql")))
        cn.Execute(stmt);
    // Handed over with each index's selectivity taken from its rows, not the
    // empty tables of its creation.
    LmDAO::AtualizaEstatisticasIndices(cn);
    cn.Close();
    return report;
}

} // namespace database
