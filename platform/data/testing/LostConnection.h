#pragma once
// What the engine raises when the server goes away under a statement, for
// the tests that cut a statement through the connection's fault hook.
#include "platform/data/Connection.h"

namespace platform::data::testing {

// A read of the connection failed (isc_net_read_err), or a write of it
// (isc_net_write_err): the error the connection takes as the server lost.
ProviderError lostConnection(bool reading = false);

} // namespace platform::data::testing
