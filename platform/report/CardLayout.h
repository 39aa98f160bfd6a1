#pragma once
// Lays out a report whose definition draws its rows as cards: across x down
// cards to a page, one record each, filled left to right and top to bottom.
#include "platform/report/Renderer.h"

namespace platform::report {

std::vector<RenderedPage> layoutCards(const Report &report, const PageSetup &setup);

} // namespace platform::report
