#pragma once

namespace lh {

class ComponentRegistry;

// Registers the vehicle kit's components under the names content uses.
void RegisterVehicleComponents(ComponentRegistry& registry);

}  // namespace lh
