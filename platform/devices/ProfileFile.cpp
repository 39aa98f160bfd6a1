/*
 * Reads and rewrites INI files line by line. Both calls look for a section header and then the
 * first matching key line below it. A write loads the whole file, replaces or adds one line and
 * saves everything again, turning a vb::Error from either step into false.
 */
#include "platform/devices/ProfileFile.h"

#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QStringList>

namespace platform::devices {

namespace {

// The section a "[name]" line opens, or a null text for any other line.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith('[') && t.contains(']'))
        return t.mid(1, t.indexOf(']') - 1).trimmed();
    return QString();
}

bool isKey(const QString &line, const QString &key)
{
    const int eq = line.indexOf('=');
    // A line that starts with '=' has no key. Blanks around the name are ignored, so " Port = 1"
    // matches "port".
    return eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

} // namespace

QString readProfileString(const QString &file, const QString &section, const QString &key, const QString &defaultValue)
{
    if (!QFile::exists(file))
        return defaultValue;
    bool inside = false;
    for (const QString &line : vb::readLines(file)) {
        const QString s = sectionOf(line);
        // A header switches the wanted section on or off. The value starts after the first '=', so
        // "a=b=c" gives "b=c", and "a=" gives an empty text, not defaultValue.
        if (!s.isNull())
            inside = s.compare(section, Qt::CaseInsensitive) == 0;
        else if (inside && isKey(line, key))
            return line.mid(line.indexOf('=') + 1).trimmed();
    }
    return defaultValue;
}

bool writeProfileString(const QString &file, const QString &section, const QString &key, const QString &value,
                        bool secret)
{
    QStringList lines;
    try {
        if (QFile::exists(file))
            lines = vb::readLines(file);
    } catch (const vb::Error &) {
        return false;
    }
    const QString newLine = key + '=' + value;
    int sectionStart = -1;
    int sectionEnd = -1; // one past its last non-blank line
    for (int i = 0; i < lines.size(); ++i) {
        const QString s = sectionOf(lines[i]);
        if (!s.isNull()) {
            if (sectionStart >= 0)
                break;
            if (s.compare(section, Qt::CaseInsensitive) == 0)
                sectionStart = sectionEnd = i + 1;
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (isKey(lines[i], key)) {
            lines[i] = newLine;
            // The value -2 marks the key as replaced: with sectionStart set and sectionEnd
            // negative, neither branch after the loop adds a line.
            sectionEnd = -2;
            break;
        }
        // Blank lines do not move the end, so a new key goes before the gap: with "[A]", "x=1", ""
        // and "[B]" it is inserted at index 2.
        if (!lines[i].trimmed().isEmpty())
            sectionEnd = i + 1;
    }
    if (sectionStart < 0)
        lines << '[' + section + ']' << newLine;
    else if (sectionEnd >= 0)
        lines.insert(sectionEnd, newLine);
    try {
        if (secret) {
            QByteArray bytes;
            for (const QString &line : lines)
                bytes += vb::toCp1252(line) + "\r\n";
            vb::writePrivateFile(file, bytes);
        } else {
            vb::writeLines(file, lines);
        }
    } catch (const vb::Error &) {
        return false;
    }
    return true;
}

} // namespace platform::devices
