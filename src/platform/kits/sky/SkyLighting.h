#pragma once

#include "platform/kits/sky/SkyState.h"

namespace lh {

// Works out the day-night blend, the night flag, the sky, fog and cloud colours, the
// directional light and the ambient light from the sun and moon directions, the moon's
// illumination, the weather and the output range already in the state.
//
// The blend runs smoothly from 0 with the sun 6 degrees below the horizon (the end of civil
// twilight) to 1 with it 10 degrees above; night begins once the sun is 4 degrees down,
// where the sunlight has faded out and the moon takes over the light.
void LightSky(SkyState& state);

}  // namespace lh
