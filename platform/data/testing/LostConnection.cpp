#include "platform/data/testing/LostConnection.h"

namespace platform::data::testing {

ProviderError lostConnection(bool reading)
{
    ProviderError e;
    e.Number = -902;
    e.Description = reading ? QStringLiteral("Error reading data from the connection.\nisc_net_read_err")
                            : QStringLiteral("Error writing data to the connection.\nisc_net_write_err");
    e.NativeError = reading ? 335544726 : 335544727;
    e.EngineCodes = {e.NativeError};
    return e;
}

} // namespace platform::data::testing
