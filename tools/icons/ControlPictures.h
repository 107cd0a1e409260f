#pragma once

#include "Lettering.h"
#include "Style.h"

namespace lh::icons {

// The touch controls' pictures: pedals, steering buttons and wheel, the horn, indicator,
// retarder, handbrake, gear and cruise-control buttons, and the panels they sit on.
Pictures DrawControlPictures(const Lettering& lettering);

}  // namespace lh::icons
