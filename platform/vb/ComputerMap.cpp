/*
 * Reads the map file once, on first use, and answers lookups from two tables: entries set for this
 * run and entries from the file. Both use the same lower-case "section|name" keys. Path mapping
 * scans the roots in both tables for the longest match, and databaseLocation combines that with
 * the computer's entry. The state is one static object with no locking.
 */
#include "platform/vb/ComputerMap.h"

#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <map>

namespace platform::vb {

namespace {

using Entries = std::map<QString, QString>;   // "section|name" (lower case) -> value

// Reading, lookup and set() must all build their keys here, or entries would be missed over case
// or outer spaces.
QString keyOf(const QString &section, const QString &name)
{
    return section.trimmed().toLower() + "|" + name.trimmed().toLower();
}

struct MapState {
    bool loaded = false;
    Entries fromFile;
    Entries forRun;
};

MapState &state()
{
    static MapState s;
    return s;
}

void load()
{
    MapState &s = state();
    if (s.loaded)
        return;
    // Set before reading, so a missing file is not looked for again until reload().
    s.loaded = true;
    s.fromFile.clear();
    const QString path = ComputerMap::file();
    if (!QFile::exists(path))
        return;
    QString section;
    for (const QString &raw : readLines(path)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const int eq = line.indexOf('=');
        // Skips lines without "=" and lines with no name before it.
        if (eq <= 0)
            continue;
        // Only the first "=" separates, so a value may contain more of them. A repeated name keeps
        // the last value.
        s.fromFile[keyOf(section, line.left(eq))] = line.mid(eq + 1).trimmed();
    }
}

QString lookup(const QString &key)
{
    load();
    const MapState &s = state();
    // An entry set to "" for the run still hides the one from the file.
    if (auto it = s.forRun.find(key); it != s.forRun.end())
        return it->second;
    if (auto it = s.fromFile.find(key); it != s.fromFile.end())
        return it->second;
    return QString();
}

// "c:\qel\" and "C:/QEL" are the same root.
QString normalisedWindowsPath(const QString &path)
{
    QString p = path.trimmed();
    p.replace('/', '\\');
    while (p.endsWith('\\'))
        p.chop(1);
    return p.toLower();
}

} // namespace

QString ComputerMap::file()
{
    const QString env = qEnvironmentVariable("QEL_MAP");
    if (!env.isEmpty())
        return env;
    return QDir(App::Path()).filePath("computer.map");
}

QString ComputerMap::entry(const QString &section, const QString &name) { return lookup(keyOf(section, name)); }

QString ComputerMap::mapPath(const QString &windowsPath)
{
    load();
    const QString wanted = normalisedWindowsPath(windowsPath);
    QString bestRoot, bestTarget;
    // The longest root wins, so C:\QEL\DADOS beats C:\QEL. At equal length the run's entry
    // replaces the file's.
    auto consider = [&](const Entries &entries, bool winsTies) {
        for (const auto &[key, value] : entries) {
            if (!key.startsWith("roots|"))
                continue;
            const QString root = normalisedWindowsPath(key.mid(6));
            if (root.isEmpty() || root.size() < bestRoot.size() || (root.size() == bestRoot.size() && !winsTies))
                continue;
            // The added backslash keeps C:\QEL from matching C:\QELX.
            if (wanted == root || wanted.startsWith(root + "\\")) {
                bestRoot = root;
                bestTarget = value;
            }
        }
    };
    consider(state().fromFile, false);
    consider(state().forRun, true);
    if (bestRoot.isEmpty())
        return QString();
    QString rest = windowsPath.trimmed();
    rest.replace('/', '\\');
    // The root's length also fits the original text, which keeps its case: "C:\QEL\DADOS\X.FDB"
    // less the 6 characters of "c:\qel" leaves "\DADOS\X.FDB".
    rest = rest.mid(bestRoot.size());
    rest.replace('\\', '/');
    while (rest.startsWith('/'))
        rest.remove(0, 1);
    QString target = bestTarget;
    if (rest.isEmpty())
        return target;
    if (!target.endsWith('/'))
        target += '/';
    return target + rest;
}

QString ComputerMap::databaseLocation(const QString &computer, const QString &windowsPath)
{
    const QString mapped = mapPath(windowsPath);
    const QString path = mapped.isEmpty() ? windowsPath.trimmed() : mapped;
    const QString name = computer.trimmed();
    QString server = entry(QStringLiteral("computers"), name);
    if (server.isEmpty())
        server = name;
    if (server.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0)
        return path;
    return server + ':' + path;
}

void ComputerMap::set(const QString &section, const QString &name, const QString &value)
{
    load();
    state().forRun[keyOf(section, name)] = value;
}

void ComputerMap::reload()
{
    state() = MapState{};
    load();
}

} // namespace platform::vb
