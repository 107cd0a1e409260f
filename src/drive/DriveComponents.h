#pragma once

namespace lh {

class ComponentRegistry;

// The driving scene's components, by the names content uses.
void RegisterDriveComponents(ComponentRegistry& registry);

}  // namespace lh
