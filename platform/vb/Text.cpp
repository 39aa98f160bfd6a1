/*
 * Converts between Windows-1252 bytes and UTF-16 text through one table for 0x80 to 0x9F, and
 * reads and writes files. Line files pass through these conversions, while writePrivateFile takes
 * its bytes as they are. A file that cannot be opened raises an Error with the path as its source.
 */
#include "platform/vb/Text.h"

#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace platform::vb {

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes.
const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString fromCp1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Outside the table a byte equals its code point. An unassigned byte such as 0x81 becomes
        // U+0081, which toCp1252 turns back into 0x81.
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out += QChar(kHigh[b - 0x80]);
        else
            out += QChar(b);
    }
    return out;
}

namespace {
// Whether the code page holds the UTF-16 unit (the five unassigned bytes
// are written and read back as themselves).
bool inCp1252(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    // Only 0x80 to 0x9F is left below this bound. U+0081 passes, as its byte is unassigned; U+0080
    // does not, as byte 0x80 is the euro sign.
    if (u <= 0x9F)
        return kHigh[u - 0x80] == 0;
    for (char16_t h : kHigh)
        if (h == u)
            return true;
    return false;
}
} // namespace

qsizetype outsideCp1252(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!inCp1252(text.at(i).unicode()))
            return i;
    return -1;
}

QByteArray toCp1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] == 0)) {
            out += char(u);
            continue;
        }
        // Stays "?" when the table has no match. The loop works per UTF-16 unit, so a surrogate
        // pair gives two of them.
        char found = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == u && u != 0) {
                found = char(0x80 + i);
                break;
            }
        }
        out += found;
    }
    return out;
}

QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(err::FileNotFound, "Arquivo não encontrado", path);
    const QString all = fromCp1252(f.readAll());
    QStringList lines;
    QString cur;
    for (int i = 0; i < all.size(); ++i) {
        const QChar c = all.at(i);
        if (c == '\r' || c == '\n') {
            lines << cur;
            cur.clear();
            // Skips the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == '\r' && i + 1 < all.size() && all.at(i + 1) == '\n')
                ++i;
        } else {
            cur += c;
        }
    }
    // Keeps a last line that has no line end; a file that does end with one gains no extra empty
    // line.
    if (!cur.isEmpty())
        lines << cur;
    return lines;
}

void writeLines(const QString &path, const QStringList &lines, bool append)
{
    QFile f(path);
    if (!f.open(append ? (QIODevice::WriteOnly | QIODevice::Append) : (QIODevice::WriteOnly | QIODevice::Truncate)))
        throw Error(75, "Erro de acesso ao caminho/arquivo", path);
    for (const QString &line : lines)
        f.write(toCp1252(line) + "\r\n");
}

void writePrivateFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    // A name of our own beside the file: same disk, so the rename is whole.
    QString fresh;
    QFile f;
    // NewOnly refuses a name already taken, so a leftover file is never reused and the next number
    // is tried. If the open fails and no such file exists, the cause is something else and another
    // name would not help.
    for (int i = 0; i < 100 && !f.isOpen(); ++i) {
        fresh =
            QDir(target.absolutePath())
                .filePath(
                    QStringLiteral(".%1.%2.%3").arg(target.fileName()).arg(QCoreApplication::applicationPid()).arg(i));
        f.setFileName(fresh);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
            !QFile::exists(fresh))
            break;
    }
    if (!f.isOpen())
        throw Error(75, "Erro de acesso ao caminho/arquivo", path);
    // flush brings out a failed write before the rename, while the old file is still untouched.
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    // The C rename replaces an existing target, which QFile::rename refuses to do.
    if (!written || ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0) {
        // Leaves no stray copy of the bytes behind.
        QFile::remove(fresh);
        throw Error(75, "Erro de acesso ao caminho/arquivo", path);
    }
}

} // namespace platform::vb
