#pragma once
// The report runtime the report screens drive: an application object opens a
// report file by path, the report receives one set of rows through its
// Database (SetDataSource(rs, 3, 1)), its formula fields are given texts by
// name, and subreports are opened by name. The engine behind it is chosen
// once: the file engine reads the definitions of the Rpt folder; the
// simulated one records every call for tests.
#include "platform/report/ReportDefinition.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform::data {
class Recordset;
}

namespace platform::report {

// The rows a report shows: field names and one value per field and row.
struct ReportData {
    QStringList fields;
    std::vector<std::vector<vb::Variant>> rows;
    // The index of a field, ignoring case; -1 when absent.
    int fieldIndex(const QString &name) const;
    static ReportData fromRecordset(const data::Recordset &rs);
    // The same without a copy: the recordset's rows move over and it is left empty.
    static ReportData fromRecordset(data::Recordset &&rs);
};

// One call as the simulated engine records it.
struct ReportCall {
    QString function;     // OpenReport, SetDataSource, OpenSubreport, FormulaField, ViewReport
    QString report;       // the report (or subreport) name
    QStringList arguments;
    ReportData rows;      // SetDataSource: the rows handed over
};

class CallLog {
public:
    std::vector<ReportCall> calls;
};

class Report;

class FormulaField {
public:
    QString Name() const { return name; }
    QString Text() const { return text; }
    // The formula text, as the report language writes it ("'01/03/2024'").
    void setText(const QString &formula);
    // The formula's value: the text of a string literal, else the formula itself.
    QString value() const;

private:
    friend class Report;
    Report *owner = nullptr;
    QString name;
    QString text;
};

class Report {
public:
    Report(const ReportDefinition &definition, std::shared_ptr<CallLog> log = nullptr);
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    class DatabaseObject {
    public:
        // data kind 3 (a recordset), table 1: the only source a report has.
        // The rows are copied when handed over.
        void SetDataSource(const data::Recordset &rs, int dataTag = 3, int tableNumber = 1);
        void SetDataSource(const ReportData &rows, int dataTag = 3, int tableNumber = 1);
        // The rows taken over, not copied (a long report's data).
        void SetDataSource(ReportData &&rows, int dataTag = 3, int tableNumber = 1);

    private:
        friend class Report;
        Report *owner = nullptr;
    };
    DatabaseObject &Database() { return database; }

    // The formula fields in the report's own order.
    std::vector<FormulaField> &FormulaFields() { return formulas; }
    const std::vector<FormulaField> &FormulaFields() const { return formulas; }
    // By exact name; nullptr when the report has none of that name.
    FormulaField *formulaField(const QString &name);
    QString formulaValue(const QString &name) const;

    // A subreport by its name in this report; error 9 when there is none.
    std::shared_ptr<Report> OpenSubreport(const QString &name);
    std::vector<std::shared_ptr<Report>> subreports() const;

    QString name() const { return def.name; }
    const ReportDefinition &definition() const { return def; }
    const ReportData &data() const { return rows; }
    bool hasData() const { return dataSet; }

    // The viewer shows the report (recorded by the simulated engine).
    void noteViewed();
    void record(const QString &function, const QStringList &arguments, const ReportData &data = ReportData());

private:
    ReportDefinition def;
    std::shared_ptr<CallLog> log;
    DatabaseObject database;
    std::vector<FormulaField> formulas;
    ReportData rows;
    bool dataSet = false;
    struct Sub {
        QString name;
        std::shared_ptr<Report> report;
    };
    std::vector<Sub> subs;
};

// What opens report files.
class Engine {
public:
    virtual ~Engine() = default;
    virtual std::shared_ptr<Report> OpenReport(const QString &path) = 0;
};

// The engine in use; nullptr restores the file engine.
void setEngine(Engine *engine);
Engine &engine();

// The runtime's application object ("CrystalRunTime.Application").
class Application {
public:
    // A missing file raises error 53; a file that is no definition, 321.
    std::shared_ptr<Report> OpenReport(const QString &path, int openMethod = 0);
};

// Reads the definitions of the program folder (Rpt).
class FileEngine : public Engine {
public:
    std::shared_ptr<Report> OpenReport(const QString &path) override;
};

// The engine of tests: reports scripted by file name (their formula fields
// and subreports), other names read from their files as the file engine
// does; every call recorded. Installs itself; the destructor restores the
// engine it replaced.
class SimulatedEngine : public Engine {
public:
    SimulatedEngine();
    ~SimulatedEngine() override;

    // A report known by its file name (letter case ignored).
    void define(const QString &fileName, const QStringList &formulaNames, const QStringList &subreportNames = {});
    void define(const ReportDefinition &definition);

    const std::vector<ReportCall> &calls() const { return log->calls; }
    // The functions called, as "OpenReport RelCliente.rpt" lines.
    QStringList callNames() const;
    // The last text given to a formula field of a report ("" when none was).
    QString formulaText(const QString &report, const QString &formula) const;
    // The rows last handed to a report.
    ReportData rows(const QString &report) const;

    std::shared_ptr<Report> OpenReport(const QString &path) override;

private:
    std::vector<ReportDefinition> scripted;
    std::shared_ptr<CallLog> log;
    Engine *previous = nullptr;
};

} // namespace platform::report
