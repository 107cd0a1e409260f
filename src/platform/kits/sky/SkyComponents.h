#pragma once

namespace lh {

class ComponentRegistry;

// Registers the sky kit's components under the names content files use.
void RegisterSkyComponents(ComponentRegistry& registry);

}  // namespace lh
