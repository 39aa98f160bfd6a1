#pragma once
// The updater's schema steps, read from the step files in run order.
#include <QString>
#include <QStringList>
#include <vector>

namespace database {

struct StepAction {
    enum class Kind { Sql, Line, Sync, Call, Code, Column, Index };
    Kind kind = Kind::Sql;
    QString text;        // statement, line text, routine name, the code's words, or a column's type
    // sync: the select, the alias and the generator
    QString select, alias, generator;
    // column: the table and the column it adds when the table lacks it;
    // index: the table and the index's name (text holds its columns)
    QString table, column;
};

struct Step {
    int number = 0;
    bool special = false;    // not in the run order (run on its own)
    int range = 0;           // 1..4: the file it stands in
    // Runs all or nothing: its record and its actions in one transaction
    // (the steps of this system from kFirstWholeStep on). Its column and
    // index items, which add a column or an index only when missing, stand
    // first and run before the transaction: the engine takes no statement on
    // a column its own transaction added, and uses no index before the
    // transaction that made it is committed.
    bool whole = false;
    std::vector<StepAction> actions;
};

// The first step number that runs whole; the earlier ones keep the record
// first and each action committed by itself.
constexpr int kFirstWholeStep = 1187;

class StepCatalogue {
public:
    // Reads steps1.txt .. steps4.txt of the given folder (databaseDir()/steps by default).
    static const StepCatalogue &instance();
    explicit StepCatalogue(const QString &folder);

    const std::vector<Step> &steps() const { return all; }
    // The steps of one range in run order (special steps excluded).
    std::vector<const Step *> range(int r) const;
    const Step *find(int number) const;   // the first block with that number

private:
    std::vector<Step> all;
};

} // namespace database
