#pragma once

#include "Lettering.h"
#include "Style.h"

namespace lh::icons {

// The dashboard's pictures: the two dials, the rpm scale and needle, the round buttons and
// gauges, the panels, and the symbols on them.
Pictures DrawDashPictures(const Lettering& lettering);

}  // namespace lh::icons
