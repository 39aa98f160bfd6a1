// bench_reference: times the updater's two reference loads on the embedded
// engine, on copies of the delivered database (the tests' template when it is
// there, else one built here). Prints the median and the spread per load.
//   bench_reference [runs]      (default 5)
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "updater/reference/ReferenceData.h"
#include "updater/reference/ReferenceLoads.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

using namespace platform;

namespace {

// Answers every box with OK and shows nothing.
struct SilentBoxes : forms::BoxResponder {
    int message(const forms::BoxRecord &) override { return forms::vbOK; }
    QString input(const forms::BoxRecord &) override { return QString(); }
    void beep() override {}
    bool commonDialog(forms::DialogRequest &) override { return false; }
};

// Stands in for the updater's window. The captions and the status value are dropped, but the
// change lines are kept, because main reads their number after the loads to tell whether they
// completed.
struct QuietWindow : reference::LoadWindow {
    data::Connection &ConexaoGlobal() override { return gConexao; }
    void setInformacaoVersaoCaption(const QString &) override {}
    void setNVersaoCaption(const QString &) override {}
    void showAguardeDemora() override {}
    void clearChanges() override { lines.clear(); }
    void addChange(const QString &line) override { lines << line; }
    void setStatusValue(float) override {}
    // The loads get these two counters by reference, so their writes land in cest and municipio. A
    // new window for each run starts both at zero.
    qint16 &StatusNrFinalCest() override { return cest; }
    qint16 &StatusNrFinalMunicipioIBGE() override { return municipio; }
    qint16 cest = 0;
    qint16 municipio = 0;
    QStringList lines;
};

// Takes the first candidate that exists, the environment variable before the template. Otherwise
// it builds a database inside work, so the returned path is valid only while work lives.
QString sourceDatabase(QTemporaryDir &work)
{
    const QString candidates[] = {qEnvironmentVariable("QEL_TEMPLATE_DB"),
                                  platform::build::binaryDir() + QStringLiteral("/template/VENDAS.FDB")};
    for (const QString &c : candidates)
        if (!c.isEmpty() && QFile::exists(c))
            return c;
    const QString built = work.filePath("delivered.fdb");
    std::fprintf(stderr, "building the delivered database...\n");
    database::buildDeliveredDatabase(built);
    return built;
}

// Gives each run its own file, so the rows one run writes reach neither the source nor the next
// run. The run number keeps the names apart, which matters because QFile::copy does not overwrite
// an existing file.
void openCopy(const QString &source, const QTemporaryDir &work, int run)
{
    const QString target = work.filePath(QString("run%1.fdb").arg(run));
    QFile::copy(source, target);
    // The copy takes over the permissions of its source, and a read-only template would give a
    // database the loads cannot write to.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    gConexao.Open(database::connectionTextFor(target));
}

// One NCM row per text the list names, so that the updates write.
void fillNcm()
{
    // The set drops repeated texts, since several rows may name the same NCM. Keys then count from
    // 1 in the sorted order of the texts.
    std::set<QString> texts;
    for (const auto &r : reference::cestRows())
        texts.insert(r.ncm);
    int key = 0;
    for (const QString &t : texts)
        gConexao.Execute("Insert Into NCM (idNCM, CodigoNCM) Values (?, ?)", {++key, t});
}

double timed(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Takes the times by value, so sorting leaves the caller's order alone. The list must not be
// empty. Five times give the one at index 2 as median, four give the mean of indexes 1 and 2.
void report(const char *what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const double median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    std::printf("%-58s median %8.1f ms   spread %8.1f .. %8.1f ms   (%zu runs)\n", what, median, ms.front(), ms.back(),
                ms.size());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // atoi gives 0 for a text that is no number, so such an argument means one run, not five.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    SilentBoxes boxes;
    forms::setResponder(&boxes);
    QTemporaryDir work;
    const QString source = sourceDatabase(work);

    std::vector<double> cest, municipioEmpty, municipioAgain, cestLiteral, municipioLiteral;
    for (int run = 0; run < runs; ++run) {
        openCopy(source, work, run);
        fillNcm();
        QuietWindow window;
        reference::ReferenceLoads loads(window);
        cest.push_back(timed([&] { loads.cmdCest_Click(); }));
        municipioEmpty.push_back(timed([&] { loads.cmdMunicipioIBGE_Click(); }));
        // Nothing is deleted between the two calls, so this one meets the rows the previous one
        // wrote.
        municipioAgain.push_back(timed([&] { loads.cmdMunicipioIBGE_Click(); }));
        // Three loads have run by now, yet one line is expected: the check counts what was added
        // since the last clearChanges, not a total over the loads.
        if (window.lines.size() != 1) {
            std::fprintf(stderr, "a load did not complete\n");
            return 1;
        }
        // The same statements sent as texts, each prepared by itself.
        gConexao.Execute("Delete From MunicipioIBGE");
        // MunicipioIBGE has just been emptied, so its texts below compare with the empty-table
        // load. The NCM rows are not reset and have already been through this run's CEST load.
        cestLiteral.push_back(timed([] {
            for (const auto &r : reference::cestRows())
                gConexao.Execute(reference::CestForm::text(r));
        }));
        municipioLiteral.push_back(timed([] {
            for (const auto &r : reference::municipioRows())
                gConexao.Execute(reference::MunicipioForm::text(r));
        }));
        // The next run opens another file on this same connection.
        gConexao.Close();
    }
    report("CEST load, 1,259 statements", cest);
    report("municipality load, 5,564 statements, empty table", municipioEmpty);
    report("municipality load, 5,564 statements, loaded table", municipioAgain);
    report("for comparison: CEST statements sent as texts", cestLiteral);
    report("for comparison: municipality statements sent as texts", municipioLiteral);
    forms::setResponder(nullptr);
    return 0;
}
