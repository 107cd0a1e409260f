#pragma once

namespace lh {

class ComponentRegistry;

// Registers every component type the game's content may name.
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace lh
