// dbcreate: creates the delivered database in a file.
//   dbcreate <file>              build it (the file must not exist)
//   dbcreate --template <file>   the tests' template: rebuilt only when the
//                                database sources changed since it was built
#include "database/DeliveredDatabase.h"
#include "database/SqlScript.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cstdio>
#include <unistd.h>

namespace {

QByteArray sourcesHash()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    QStringList files;
    QDirIterator it(database::databaseDir(), {"*.sql", "*.txt"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString &f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly)) {
            h.addData(f.toUtf8());
            h.addData(file.readAll());
        }
    }
    // A rebuilt tool (new step code) rebuilds the template too.
    QFile self(QCoreApplication::applicationFilePath());
    if (self.open(QIODevice::ReadOnly))
        h.addData(self.readAll());
    return h.result().toHex();
}

// Writes the replay's failed steps beside the database: "<step> <action> <description>".
void writeReport(const QString &path, const database::ReplayReport &report)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const auto &failed : report.failed)
        f.write(QString("%1 %2 %3\n").arg(failed.number).arg(failed.action).arg(failed.description.simplified()).toUtf8());
}

// forcedWrites: the file is handed over with them (a shop's database), or
// kept without (the tests' template).
int build(const QString &path, bool forcedWrites, const QString &reportPath = QString())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // At a terminal the count rewrites its own line; into a file or a pipe
    // (a log) each count is a line of its own.
    const bool terminal = isatty(fileno(stderr));
    const database::ReplayReport report = database::buildDeliveredDatabase(path, [terminal](int done, int total) {
        if (done % 100 == 0 || done == total)
            std::fprintf(stderr, terminal ? "\rsteps %d/%d" : "steps %d/%d\n", done, total);
    });
    if (terminal)
        std::fprintf(stderr, "\n");
    for (const auto &f : report.failed)
        std::printf("step %d failed at action %d: %s\n", f.number, f.action,
                    qPrintable(f.description.simplified()));
    std::printf("%d steps failed\n", int(report.failed.size()));
    if (!reportPath.isEmpty())
        writeReport(reportPath, report);
    if (forcedWrites)
        database::setForcedWrites(path, true);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    try {
        if (args.value(0) == "--template") {
            const QString path = QFileInfo(args.value(1)).absoluteFilePath();
            QDir().mkpath(QFileInfo(path).absolutePath());
            // One builder at a time; the others wait and then find it built.
            QLockFile lock(path + ".lock");
            lock.setStaleLockTime(0);
            if (!lock.lock())
                throw std::runtime_error("cannot lock the template");
            const QString stamp = path + ".hash";
            const QByteArray hash = sourcesHash();
            QFile s(stamp);
            if (QFileInfo::exists(path) && s.open(QIODevice::ReadOnly) && s.readAll() == hash)
                return 0;
            s.close();
            const QString tmp = path + QString(".new%1").arg(QCoreApplication::applicationPid());
            QFile::remove(tmp);
            build(tmp, false, path + ".replay");
            QFile::remove(path);
            if (!QFile::rename(tmp, path))
                throw std::runtime_error("cannot move the template into place");
            if (s.open(QIODevice::WriteOnly))
                s.write(hash);
            return 0;
        }
        if (args.size() != 1) {
            std::fprintf(stderr, "usage: dbcreate <file> | dbcreate --template <file>\n");
            return 2;
        }
        return build(QFileInfo(args.value(0)).absoluteFilePath(), true);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "dbcreate: %s\n", e.what());
        return 1;
    }
}
