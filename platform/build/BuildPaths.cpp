/*
 * Hands out folder paths fixed at compile time, without checking that they exist.
 */
#include "platform/build/BuildPaths.h"

namespace platform::build {

QString sourceDir()
{
    // QStringLiteral needs the macro to expand to a quoted literal.
    return QStringLiteral(QEL_SOURCE_DIR);
}

QString binaryDir()
{
    return QStringLiteral(QEL_BINARY_DIR);
}

QString binDir()
{
    return binaryDir() + QStringLiteral("/bin");
}

QString firebirdRoot()
{
    return QStringLiteral(QEL_FIREBIRD_ROOT);
}

} // namespace platform::build
