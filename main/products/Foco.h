#pragma once
// Focus moved to a control only where a person could click it.
#include "platform/forms/Control.h"

namespace produtos {

inline void foca(platform::forms::Control *c)
{
    if (c && c->Visible() && c->Enabled())
        c->SetFocus();
}

} // namespace produtos
