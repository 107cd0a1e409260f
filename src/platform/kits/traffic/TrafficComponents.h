#pragma once

namespace lh {

class ComponentRegistry;

// Registers the road traffic kit's components under the names content uses.
void RegisterTrafficComponents(ComponentRegistry& registry);

}  // namespace lh
