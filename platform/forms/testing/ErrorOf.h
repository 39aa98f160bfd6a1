#pragma once
// The number of the run-time error a call raises, for tests of the runtime's errors.
#include "platform/vb/Error.h"

#include <functional>

namespace platform::forms {

// 0 when the call raises none.
inline int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const vb::Error &e) {
        return e.Number;
    }
    return 0;
}

} // namespace platform::forms
