#include "common/Secrets.h"
#include "platform/vb/App.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace qel {

namespace {

// The setting when given, otherwise the file's line of that key.
QString secret(const char *key)
{
    const QByteArray env = qgetenv(key);
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return secretInFile(secretsFile(), QString::fromLatin1(key));
}

} // namespace

QString secretInFile(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray text = file.readAll();
    // An editor that saves UTF-8 with a byte-order mark puts it before the first key.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // Lines end with LF, CR LF or CR alone.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    const QByteArray prefix = key.toUtf8() + '=';
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        QByteArray value = line.mid(prefix.size());
        // The blanks and tabs an editor leaves at the end are not the value's.
        while (value.endsWith(' ') || value.endsWith('\t'))
            value.chop(1);
        // Between quotes: the value whole, blanks and tabs included.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2).replace("\"\"", "\"");
        return QString::fromUtf8(value);
    }
    return QString();
}

QString secretsFile()
{
    return QDir(platform::vb::App::Path()).filePath(QStringLiteral("qel.secrets"));
}

QString databasePassword()
{
    return secret("QEL_DB_PASSWORD");
}

QString checkoutDatabaseUser()
{
    const QByteArray env = qgetenv("QEL_CHECKOUT_DB_USER");
    return env.isEmpty() ? QStringLiteral("ypvfjx") : QString::fromLocal8Bit(env);
}

QString checkoutDatabasePassword()
{
    const QString own = secret("QEL_CHECKOUT_DB_PASSWORD");
    return own.isEmpty() ? databasePassword() : own;
}

QString nfceCertificatePassword()
{
    return secret("QEL_NFCE_CERT_PASSWORD");
}

} // namespace qel
