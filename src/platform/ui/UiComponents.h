#pragma once

namespace lh {

class ComponentRegistry;

// Registers the user-interface widgets under the names content files use.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace lh
