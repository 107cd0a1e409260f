#pragma once

#include "platform/kits/vehicle/VehicleSettings.h"

namespace lh {

// The vehicle kit as this game sets it up: wheels stand on the roads and on the terrain,
// whose patches also carry the yards, verges and fields.
inline VehicleSettings GameVehicleSettings() {
    VehicleSettings settings;
    settings.groundLayers = {"Road", "Terrain"};
    return settings;
}

}  // namespace lh
