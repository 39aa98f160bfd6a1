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
    QFile file(secretsFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // An editor that saves UTF-8 with a byte-order mark puts it before the first key.
    if (file.peek(3) == "\xEF\xBB\xBF")
        file.read(3);
    const QByteArray prefix = QByteArray(key) + '=';
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    }
    return QString();
}

} // namespace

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
