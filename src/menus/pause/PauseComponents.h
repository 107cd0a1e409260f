#pragma once

namespace lh {

class ComponentRegistry;

// The pause panel's components, by the type names content uses.
void RegisterPauseComponents(ComponentRegistry& registry);

}  // namespace lh
