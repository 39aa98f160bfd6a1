/*
 * Carries a run-time error as an exception and reads a number and description back from any
 * std::exception, falling back to 0 and the what() text for foreign types.
 */
#include "platform/vb/Error.h"

namespace platform::vb {

Error::Error(qint32 number, const QString &description, const QString &source)
    : std::runtime_error(description.toStdString()), Number(number), Description(description),
      Source(source)
{
}

qint32 errorNumber(const std::exception &e)
{
    if (auto *ve = dynamic_cast<const Error *>(&e))
        return ve->Number;
    return 0;
}

QString errorDescription(const std::exception &e)
{
    if (auto *ve = dynamic_cast<const Error *>(&e))
        return ve->Description;
    return QString::fromLocal8Bit(e.what());
}

} // namespace platform::vb
