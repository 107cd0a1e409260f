#pragma once

namespace lh {

class ComponentRegistry;

// The menus' and garage's components, by the type names content uses.
void RegisterMenusComponents(ComponentRegistry& registry);

}  // namespace lh
