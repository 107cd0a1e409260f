#pragma once

namespace lh {

class ComponentRegistry;

// Registers the rain kit's components under the names content files use.
void RegisterRainComponents(ComponentRegistry& registry);

}  // namespace lh
