#include "common/Secrets.h"

#include <QByteArray>

namespace qel {

QString databasePassword()
{
    const QByteArray env = qgetenv("QEL_DB_PASSWORD");
    return env.isEmpty() ? QStringLiteral("quilbront") : QString::fromLocal8Bit(env);
}

} // namespace qel
