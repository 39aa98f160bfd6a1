/*
 * Keeps what a report needs at run time, namely its definition, rows, formula texts and
 * subreports, and opens reports through the engine in use. A caller opens a report, hands it rows
 * and sets formula texts; the layout later reads them back. A report and its subreports share one
 * call log, which the simulated engine supplies and later searches to answer what was called.
 * Without a log, recording does nothing.
 */
#include "platform/report/Report.h"

#include "platform/data/Recordset.h"
#include "platform/vb/Error.h"

#include <QFileInfo>

namespace platform::report {

namespace {

FileEngine &fileEngine()
{
    static FileEngine e;
    return e;
}

// Returns a reference to the pointer itself, so that setEngine can assign through it. Null means
// the file engine.
Engine *&currentEngine()
{
    static Engine *e = nullptr;
    return e;
}

QString fileNameOf(const QString &path)
{
    QString p = path;
    // Turns backslashes into slashes so that QFileInfo finds the last part on any platform:
    // "C:\Rpt\A.rpt" gives "A.rpt".
    p.replace('\\', '/');
    return QFileInfo(p).fileName();
}

} // namespace

// ---- data ----------------------------------------------------------------------

int ReportData::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {
ReportData withFieldsOf(const data::Recordset &rs)
{
    ReportData d;
    for (int i = 0; i < rs.FieldCount(); ++i)
        d.fields << rs.Field(i).Name;
    return d;
}
} // namespace

ReportData ReportData::fromRecordset(const data::Recordset &rs)
{
    ReportData d = withFieldsOf(rs);
    d.rows = rs.rows();
    return d;
}

ReportData ReportData::fromRecordset(data::Recordset &&rs)
{
    // The names are read first, because takeRows leaves the recordset empty.
    ReportData d = withFieldsOf(rs);
    d.rows = rs.takeRows();
    return d;
}

// ---- formula fields --------------------------------------------------------------

void FormulaField::setText(const QString &formula)
{
    text = formula;
    if (owner)
        owner->record("FormulaField", {name, formula});
}

QString FormulaField::value() const
{
    const QString t = text.trimmed();
    // The size test keeps a lone quote mark as it is, since it both starts and ends with a quote.
    // Only the outer pair is removed.
    if (t.size() >= 2 && ((t.startsWith('\'') && t.endsWith('\'')) || (t.startsWith('"') && t.endsWith('"'))))
        return t.mid(1, t.size() - 2);
    return t;
}

// ---- report ----------------------------------------------------------------------

Report::Report(const ReportDefinition &definition, std::shared_ptr<CallLog> callLog)
    : def(definition), log(std::move(callLog))
{
    database.owner = this;
    formulas.reserve(def.formulas.size());
    for (const FormulaDefinition &f : def.formulas) {
        FormulaField field;
        field.owner = this;
        field.name = f.name;
        // Written directly, not through setText, so that the texts of the definition do not appear
        // in the log as calls.
        field.text = f.formula;
        formulas.push_back(field);
    }
    // Builds the whole tree of subreports at once, sharing the log. Each subreport entry must have
    // a definition, as the pointer is dereferenced here.
    for (const auto &s : def.subreports)
        subs.push_back({s.name, std::make_shared<Report>(*s.definition, log)});
}

void Report::record(const QString &function, const QStringList &arguments, const ReportData &data)
{
    if (log)
        log->calls.push_back({function, def.name, arguments, data});
}

void Report::DatabaseObject::SetDataSource(const data::Recordset &rs, int dataTag, int tableNumber)
{
    SetDataSource(ReportData::fromRecordset(rs), dataTag, tableNumber);
}

void Report::DatabaseObject::SetDataSource(const ReportData &data, int dataTag, int tableNumber)
{
    // The explicit copy is a temporary and so selects the overload that takes rows over; passing
    // data itself would call this same method without end.
    SetDataSource(ReportData(data), dataTag, tableNumber);
}

void Report::DatabaseObject::SetDataSource(ReportData &&data, int dataTag, int tableNumber)
{
    // Checked before anything is stored, so a refused call leaves the earlier rows in place.
    if (dataTag != 3 || tableNumber != 1)
        throw vb::Error(vb::err::InvalidCall, QStringLiteral("Chamada de procedimento ou argumento inválido"));
    owner->rows = std::move(data);
    owner->dataSet = true;
    // Passes owner->rows because data has already been moved from. The rows are copied into the
    // log only when there is one.
    owner->record("SetDataSource", {QString::number(dataTag), QString::number(tableNumber)}, owner->rows);
}

FormulaField *Report::formulaField(const QString &name)
{
    for (FormulaField &f : formulas)
        if (f.name == name)
            return &f;
    return nullptr;
}

// An unknown name gives an empty string, so its placeholder vanishes from a title or footer.
QString Report::formulaValue(const QString &name) const
{
    for (const FormulaField &f : formulas)
        if (f.Name() == name)
            return f.value();
    return QString();
}

std::shared_ptr<Report> Report::OpenSubreport(const QString &name)
{
    for (const Sub &s : subs) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) {
            record("OpenSubreport", {name});
            // Hands out the same object each time, so rows and formula texts set on it are the
            // ones the layout finds.
            return s.report;
        }
    }
    throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo: ") + name);
}

std::vector<std::shared_ptr<Report>> Report::subreports() const
{
    std::vector<std::shared_ptr<Report>> out;
    for (const Sub &s : subs)
        out.push_back(s.report);
    return out;
}

void Report::noteViewed() { record("ViewReport", {}); }

// ---- engines ---------------------------------------------------------------------

void setEngine(Engine *e) { currentEngine() = e; }

Engine &engine() { return currentEngine() ? *currentEngine() : static_cast<Engine &>(fileEngine()); }

std::shared_ptr<Report> Application::OpenReport(const QString &path, int) { return engine().OpenReport(path); }

std::shared_ptr<Report> FileEngine::OpenReport(const QString &path)
{
    return std::make_shared<Report>(readDefinition(path));
}

SimulatedEngine::SimulatedEngine() : log(std::make_shared<CallLog>())
{
    // The earlier engine has to be read before setEngine replaces it. Nested simulated engines
    // must therefore be destroyed in reverse order.
    previous = currentEngine();
    setEngine(this);
}

SimulatedEngine::~SimulatedEngine() { setEngine(previous); }

void SimulatedEngine::define(const QString &fileName, const QStringList &formulaNames, const QStringList &subreportNames)
{
    ReportDefinition d;
    d.name = fileName;
    for (const QString &f : formulaNames)
        d.formulas.push_back({f, QString()});
    for (const QString &s : subreportNames) {
        auto sub = std::make_shared<ReportDefinition>();
        sub->name = s;
        d.subreports.push_back({s, sub});
    }
    define(d);
}

void SimulatedEngine::define(const ReportDefinition &definition) { scripted.push_back(definition); }

std::shared_ptr<Report> SimulatedEngine::OpenReport(const QString &path)
{
    // Logged before the lookup, so an attempt that then fails to read its file is recorded too.
    log->calls.push_back({"OpenReport", fileNameOf(path), {path}, {}});
    const QString file = fileNameOf(path);
    // Searches from the newest definition back, so defining a name again replaces the earlier one.
    for (auto it = scripted.rbegin(); it != scripted.rend(); ++it)
        if (it->name.compare(file, Qt::CaseInsensitive) == 0)
            return std::make_shared<Report>(*it, log);
    return std::make_shared<Report>(readDefinition(path), log);
}

QStringList SimulatedEngine::callNames() const
{
    QStringList out;
    for (const ReportCall &c : log->calls)
        out << (c.function + " " + c.report).trimmed();
    return out;
}

QString SimulatedEngine::formulaText(const QString &report, const QString &formula) const
{
    QString text;
    // Runs through the whole log without stopping, so the last text set wins. The report name
    // ignores letter case, the formula name does not.
    for (const ReportCall &c : log->calls)
        if (c.function == "FormulaField" && c.report.compare(report, Qt::CaseInsensitive) == 0 &&
            c.arguments.value(0) == formula)
            text = c.arguments.value(1);
    return text;
}

ReportData SimulatedEngine::rows(const QString &report) const
{
    ReportData d;
    for (const ReportCall &c : log->calls)
        if (c.function == "SetDataSource" && c.report.compare(report, Qt::CaseInsensitive) == 0)
            d = c.rows;
    return d;
}

} // namespace platform::report
