#include "common/Secrets.h"

#include <QByteArray>
#include <QRegularExpression>

namespace qel {

QString databasePassword()
{
    const QByteArray env = qgetenv("QEL_DB_PASSWORD");
    return env.isEmpty() ? QStringLiteral("quilbront") : QString::fromLocal8Bit(env);
}

QString checkoutDatabaseUser()
{
    const QByteArray env = qgetenv("QEL_CHECKOUT_DB_USER");
    return env.isEmpty() ? QStringLiteral("ypvfjx") : QString::fromLocal8Bit(env);
}

QString maskedConnectionText(QString text)
{
    static const QRegularExpression password("(password\\s*=)[^;]*", QRegularExpression::CaseInsensitiveOption);
    return text.replace(password, "\\1****");
}

} // namespace qel
