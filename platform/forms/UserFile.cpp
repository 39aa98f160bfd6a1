/*
 * Decides whether a file at a typed path may be written, asks before replacing one it does not
 * know, and writes the bytes so that the target changes whole. writeUserFile refuses what
 * protectedFileReason names, then lets writtenBySystem settle whether to ask, and remembers the
 * new digest only once the file is in place. The ledger in the application's folder is what links
 * one call to the next. Paths are resolved by canonical before they are compared or recorded, so a
 * link and its target count as one file.
 */
#include "platform/forms/UserFile.h"

#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform::forms {

namespace {

// The files the system wrote at typed paths: the digest of what was written
// and the path, one a line, the newest last.
const QString kLedgerName = QStringLiteral("ArquivosGerados.lst");
constexpr int kLedgerSize = 200;

QString ledgerPath()
{
    return QDir(vb::App::Path()).filePath(kLedgerName);
}

// The path with its links followed, for a file that may not exist yet.
QString canonical(const QString &localPath)
{
    const QFileInfo info(localPath);
    // canonicalFilePath is empty for a path that does not exist, a dangling link included. Then
    // only the folder is resolved and the file name put back: with /a a link to /b, a new /a/x.txt
    // becomes /b/x.txt. When the folder is missing too, the absolute path stands.
    if (info.exists() || info.isSymLink()) {
        const QString c = info.canonicalFilePath();
        if (!c.isEmpty())
            return c;
    }
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QDir(folder.isEmpty() ? info.absolutePath() : folder).filePath(info.fileName());
}

bool samePath(const QString &a, const QString &b)
{
    // An empty path equals nothing, not even another empty one.
    return !a.isEmpty() && !b.isEmpty() && canonical(a) == canonical(b);
}

QByteArray digest(const QByteArray &bytes)
{
    // Hex holds no tab or newline, so the digest can lead a ledger line without breaking its
    // format.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QList<QByteArray> ledger()
{
    QFile f(ledgerPath());
    // An unreadable ledger counts as an empty one, so existing files are then asked about. The
    // newline that ends the ledger leaves an empty last element here, which remember skips.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().split('\n');
}

void remember(const QString &path, const QByteArray &bytes)
{
    const QByteArray line = digest(bytes) + '\t' + path.toUtf8();
    // The tab makes the whole path count: "\t/b/x.txt" does not end a line kept for /a/b/x.txt.
    // Dropping the old line before appending keeps one line a path, and moves it to the newest
    // end.
    const QByteArray tail = '\t' + path.toUtf8();
    QList<QByteArray> lines;
    for (const QByteArray &l : ledger())
        if (!l.isEmpty() && !l.endsWith(tail))
            lines << l;
    lines << line;
    // A new path on a full ledger makes 201 lines and the oldest goes; that file is asked about at
    // its next replacement.
    while (lines.size() > kLedgerSize)
        lines.removeFirst();
    // Only a convenience: a ledger that cannot be written makes the next
    // replacement ask again.
    QSaveFile f(ledgerPath());
    if (f.open(QIODevice::WriteOnly)) {
        f.write(lines.join('\n') + '\n');
        f.commit();
    }
}

// What the first bytes of a file say it is.
enum class Content { Other, Database, Program };

Content contentOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Content::Other;
    const QByteArray head = f.read(32);
    // A Firebird database opens with its header page: page type 1, the page
    // size, and the on-disk structure's version with its high bit set.
    if (head.size() >= 20 && head.at(0) == 1) {
        // Reads two bytes with the low one first: 0x00 0x20 gives 0x2000, a page size of 8192.
        const auto u16 = [&](int at) { return quint16(quint8(head.at(at)) | quint8(head.at(at + 1)) << 8); };
        const quint16 pageSize = u16(16);
        const quint16 ods = u16(18);
        // The last test admits powers of two only: 8192 & 8191 is 0, while 6000 & 5999 is not.
        if ((ods & 0x8000) && pageSize >= 1024 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0)
            return Content::Database;
    }
    // The literal is split because E is a hex digit: written in one piece, the escape would take
    // it in as part of the number.
    if (head.startsWith("\x7f"
                        "ELF") ||
        head.startsWith("MZ") || head.startsWith("#!"))
        return Content::Program;
    return Content::Other;
}

QString shownPath(const QString &localPath, const QString &shown)
{
    return shown.trimmed().isEmpty() ? localPath : shown.trimmed();
}

} // namespace

// The first check that applies gives the reason. Names are tested both as typed and after links
// are followed, so a link named qel.ini and a link leading to qel.ini are both refused. The name
// checks hold for files that do not exist yet; the content is read only when there is a file.
QString protectedFileReason(const QString &localPath)
{
    if (localPath.trimmed().isEmpty())
        return QStringLiteral("falta o nome do arquivo");
    const QFileInfo info(localPath);
    const QString path = canonical(localPath);
    const QString name = QFileInfo(path).fileName();
    if (QFileInfo(path).isDir())
        return QStringLiteral("é uma pasta, e não um arquivo");
    if (name.compare(QStringLiteral("qel.ini"), Qt::CaseInsensitive) == 0 ||
        info.fileName().compare(QStringLiteral("qel.ini"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("é o arquivo de configuração qel.ini");
    if (name.compare(QStringLiteral("qel.secrets"), Qt::CaseInsensitive) == 0 ||
        info.fileName().compare(QStringLiteral("qel.secrets"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("guarda as senhas do sistema (qel.secrets)");
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "fdb" || suffix == "gdb")
        return QStringLiteral("é um banco de dados");
    if (samePath(path, ledgerPath()) || samePath(path, vb::ComputerMap::file()))
        return QStringLiteral("é um arquivo do próprio sistema");
    if (samePath(path, QCoreApplication::applicationFilePath()))
        return QStringLiteral("é um programa ou uma biblioteca");
    // The suffix is only what follows the last dot, so a versioned library such as libx.so.5 has
    // the suffix "5" and is caught by the ".so." test.
    for (const char *s : {"exe", "dll", "so", "bat", "cmd", "sh", "com"})
        if (suffix == QLatin1String(s) || name.toLower().contains(QStringLiteral(".so.")))
            return QStringLiteral("é um programa ou uma biblioteca");
    if (QFileInfo::exists(path)) {
        switch (contentOf(path)) {
        case Content::Database:
            return QStringLiteral("é um banco de dados");
        case Content::Program:
            return QStringLiteral("é um programa ou uma biblioteca");
        case Content::Other:
            break;
        }
        // A file that may be executed is refused even when its first bytes say nothing about it.
        if (QFileInfo(path).isExecutable())
            return QStringLiteral("é um programa ou uma biblioteca");
    }
    return QString();
}

bool writtenBySystem(const QString &localPath)
{
    const QString path = canonical(localPath);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Digest and path must both match, so a file edited since it was written, or copied to another
    // path, does not count as the system's.
    const QByteArray line = digest(f.readAll()) + '\t' + path.toUtf8();
    for (const QByteArray &l : ledger())
        if (l == line)
            return true;
    return false;
}

bool writeUserFile(const QString &localPath, const QByteArray &bytes, const QString &shown, UserFileReaders readers)
{
    const QString mostrado = shownPath(localPath, shown);
    if (localPath.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Informe a pasta e o nome do arquivo a gravar."), vbExclamation);
        return false;
    }
    if (const QString motivo = protectedFileReason(localPath); !motivo.isEmpty()) {
        MsgBox(QStringLiteral("O arquivo ") + mostrado + QStringLiteral(" não foi gravado: ") + motivo +
                   QStringLiteral(". Escolha outro nome de arquivo ou outra pasta."),
               vbExclamation);
        return false;
    }
    const QString path = canonical(localPath);
    // The question comes only for an existing file that the ledger does not vouch for. The second
    // button is the default, and any answer but vbYes leaves the file untouched.
    if (QFileInfo::exists(path) && !writtenBySystem(path) &&
        MsgBox(QStringLiteral("O arquivo ") + mostrado +
                   QStringLiteral(" já existe e não foi gerado pelo sistema. Deseja substituí-lo?"),
               vbYesNo + vbQuestion + vbDefaultButton2) != vbYes)
        return false;
    // Replaced whole or not at all.
    QSaveFile arquivo(path);
    // The bits are set before the first byte is written; the replaced file's
    // own bits go with it.
    const bool privado = readers == UserFileReaders::OwnerOnly;
    // The order matters: the permissions need an open file and must precede the write. The first
    // step that fails skips the rest and throws, and without a commit QSaveFile discards its
    // temporary file and leaves the old one as it was.
    if (!arquivo.open(QIODevice::WriteOnly) ||
        (privado && !arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) ||
        arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw vb::Error(75, "Erro de acesso ao caminho/arquivo: " + mostrado);
    // Reached only after the commit, so the ledger never vouches for bytes that did not get there.
    remember(path, bytes);
    return true;
}

} // namespace platform::forms
