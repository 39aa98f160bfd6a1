/*
 * Turns the four step text files into the in-memory list of steps that the updater works through.
 * The constructor first loads the named blocks of the supplement script, then reads the files line
 * by line: a "step" line opens a new step and each later item line adds its actions to the step
 * opened last. A line that doesn't fit its item's form ends the load with an error that names file
 * and line, so no half-read catalogue is ever handed out. After loading the list doesn't change,
 * and range() and find() return pointers into it.
 */
#include "database/StepCatalogue.h"

#include "database/SqlScript.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>

namespace database {

namespace {

QString afterKeyword(const QString &line, int keywordLength)
{
    return line.mid(keywordLength + 1);
}

} // namespace

const StepCatalogue &StepCatalogue::instance()
{
    // Built on the first call and kept until the program ends. If the constructor throws, the next
    // call tries again.
    static const StepCatalogue catalogue(databaseDir() + "/steps");
    return catalogue;
}

StepCatalogue::StepCatalogue(const QString &folder)
{
    // The blocks that "script" items run, beside the step files.
    std::map<QString, QStringList> scripts;
    QFile scriptFile(QDir(folder).filePath("../sql/supplement.sql"));
    // A supplement that can't be opened is no error here; it becomes one at the first "script"
    // item, whose block is then not found.
    if (scriptFile.open(QIODevice::ReadOnly))
        scripts = splitByName(QString::fromUtf8(scriptFile.readAll()));
    for (int r = 1; r <= 4; ++r) {
        QFile f(folder + QString("/steps%1.txt").arg(r));
        if (!f.open(QIODevice::ReadOnly))
            throw platform::vb::Error(platform::vb::err::FileNotFound, "Arquivo não encontrado: " + f.fileName());
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        int lineNo = 0;
        for (QString line : lines) {
            ++lineNo;
            if (line.endsWith('\r'))
                line.chop(1);
            // Only a "#" in the first column marks a comment. An indented item is refused, since
            // its keyword reads as empty.
            if (line.trimmed().isEmpty() || line.startsWith('#'))
                continue;
            const QString keyword = line.section(' ', 0, 0);
            // Never returns: the code after each check relies on the throw, for instance when it
            // uses the block that was looked up.
            auto bad = [&](const QString &why) {
                throw platform::vb::Error(platform::vb::err::TypeMismatch,
                                          QString("%1:%2: %3").arg(f.fileName()).arg(lineNo).arg(why));
            };
            if (keyword == "step") {
                Step s;
                const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
                bool ok = false;
                s.number = parts.value(1).toInt(&ok);
                if (!ok)
                    bad("step number");
                s.special = parts.value(2) == "special";
                // So 1186 gives false and 1187 gives true, while "step 1190 special" gives false.
                s.whole = !s.special && s.number >= kFirstWholeStep;
                s.range = r;
                all.push_back(s);
                continue;
            }
            if (all.empty())
                bad("action before the first step");
            // Looking at the last action is enough: if it is a column or index item, this same
            // check has already held for those before it.
            if ((keyword == "column" || keyword == "index") && all.back().whole && !all.back().actions.empty() &&
                all.back().actions.back().kind != StepAction::Kind::Column &&
                all.back().actions.back().kind != StepAction::Kind::Index)
                bad("a step that runs whole has its column and index items first");
            StepAction a;
            if (keyword == "sql") {
                a.kind = StepAction::Kind::Sql;
                a.text = afterKeyword(line, 3);
            } else if (keyword == "line") {
                a.kind = StepAction::Kind::Line;
                // Cuts from the first quote to the last, so quotes inside the text stay. A lone
                // quote makes both positions equal and is refused.
                const int first = line.indexOf('"');
                const int last = line.lastIndexOf('"');
                if (first < 0 || last <= first)
                    bad("line text between double quotes");
                a.text = line.mid(first + 1, last - first - 1);
            } else if (keyword == "sync") {
                if (all.back().whole)
                    bad("a step that runs whole sets no generator (a generator is not undone)");
                a.kind = StepAction::Kind::Sync;
                // The select can't contain "|" itself: a "||" concatenation would give more than
                // three parts.
                const QStringList parts = afterKeyword(line, 4).split('|');
                if (parts.size() != 3)
                    bad("sync <select> | <alias> | <generator>");
                a.select = parts[0].trimmed();
                a.alias = parts[1].trimmed();
                a.generator = parts[2].trimmed();
            } else if (keyword == "call") {
                a.kind = StepAction::Kind::Call;
                a.text = afterKeyword(line, 4).trimmed();
            } else if (keyword == "script") {
                const auto block = scripts.find(afterKeyword(line, 6).trimmed());
                if (block == scripts.end())
                    bad("no block \"--@ " + afterKeyword(line, 6).trimmed() + "\" in " + scriptFile.fileName());
                // One item becomes one Sql action per statement of the block, already added here,
                // hence the continue past the common push_back.
                for (const QString &statement : block->second)
                    all.back().actions.push_back({StepAction::Kind::Sql, statement, {}, {}, {}});
                continue;
            } else if (keyword == "index") {
                a.kind = StepAction::Kind::Index;
                const QString rest = afterKeyword(line, 5).trimmed();
                // "index idxA Caixa (idBaixa, Status)" gives the name idxA, the table Caixa and
                // the text "(idBaixa, Status)", parentheses included.
                const QStringList parts = rest.section('(', 0, 0).split(' ', Qt::SkipEmptyParts);
                const int open = rest.indexOf('(');
                if (parts.size() != 2 || open < 0 || !rest.endsWith(')'))
                    bad("index <name> <table> (<columns>)");
                a.column = parts[0];
                a.table = parts[1];
                a.text = rest.mid(open);
            } else if (keyword == "column") {
                a.kind = StepAction::Kind::Column;
                const QStringList parts = afterKeyword(line, 6).trimmed().split(' ', Qt::SkipEmptyParts);
                if (parts.size() < 3)
                    bad("column <table> <column> <type>");
                a.table = parts[0];
                a.column = parts[1];
                // Everything after the column name is the type, as in "NUMERIC(15,2) DEFAULT 0";
                // runs of spaces shrink to one.
                a.text = parts.mid(2).join(' ');
            } else if (keyword == "code") {
                a.kind = StepAction::Kind::Code;
                a.text = afterKeyword(line, 4);
            } else {
                bad("unknown item " + keyword);
            }
            all.back().actions.push_back(a);
        }
    }
}

std::vector<const Step *> StepCatalogue::range(int r) const
{
    // Steps keep the order of their lines in the file; numbers are not sorted. The pointers are
    // valid only while this catalogue lives.
    std::vector<const Step *> out;
    for (const Step &s : all)
        if (s.range == r && !s.special)
            out.push_back(&s);
    return out;
}

const Step *StepCatalogue::find(int number) const
{
    // Special steps are found too, unlike in range(); an unknown number gives nullptr, which the
    // caller must check.
    for (const Step &s : all)
        if (s.number == number)
            return &s;
    return nullptr;
}

} // namespace database
