/*
 * Holds the process-wide folder, title, end handler and cleanup list, and turns Windows-style
 * paths into real ones below a base folder. App::resolve starts from Path(), so a call to setPath
 * changes every later resolution. End() takes one of two ways: with a handler it calls it and
 * throws, without one it runs the cleanups and exits.
 */
#include "platform/vb/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>

namespace platform::vb {

namespace {
QString &titleRef()
{
    static QString t;
    return t;
}
QString &pathRef()
{
    static QString p;
    return p;
}
EndHandler &endRef()
{
    static EndHandler h;
    return h;
}
std::vector<std::function<void()>> &cleanups()
{
    static std::vector<std::function<void()>> c;
    return c;
}
} // namespace

QString App::Path()
{
    // The folder given to setPath wins over the environment variable, and setting an empty path
    // brings the other sources back.
    if (!pathRef().isEmpty())
        return pathRef();
    const QByteArray env = qgetenv("QEL_APP_PATH");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString App::Title()
{
    if (titleRef().isEmpty() && QCoreApplication::instance())
        return QCoreApplication::applicationName().toUpper();
    return titleRef();
}

void App::setTitle(const QString &title) { titleRef() = title; }
void App::setPath(const QString &path) { pathRef() = path; }

QString resolveBelow(const QString &base, const QString &windowsPath)
{
    QString rel = windowsPath;
    rel.replace('\\', '/');
    const QStringList parts = rel.split('/', Qt::SkipEmptyParts);
    QString cur = base;
    for (const QString &part : parts) {
        QDir dir(cur);
        QString match = part;
        // The exact name wins; the folder is searched only when that is absent. With RECI on disk,
        // "reci\Recibo.txt" becomes RECI/Recibo.txt.
        if (!QFileInfo::exists(dir.filePath(part)) && dir.exists()) {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString &e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    match = e;
                    break;
                }
            }
        }
        cur = dir.filePath(match);
    }
    // Splitting lost the final separator; callers may append a file name directly.
    if (rel.endsWith('/') && !cur.endsWith('/'))
        cur += '/';
    return cur;
}

QString App::resolve(const QString &windowsPath) { return resolveBelow(Path(), windowsPath); }

void setEndHandler(EndHandler handler) { endRef() = std::move(handler); }
void addEndCleanup(std::function<void()> cleanup) { cleanups().push_back(std::move(cleanup)); }

void End()
{
    if (endRef()) {
        // The handler may throw by itself. If it returns, EndCalled keeps End() from returning,
        // and the cleanups are not run.
        endRef()();
        throw EndCalled{};
    }
    for (auto &c : cleanups())
        c();
    // _Exit runs no destructors or atexit functions, so whatever must be closed has to be in the
    // cleanups.
    std::_Exit(0);
}

} // namespace platform::vb
