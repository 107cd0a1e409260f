#pragma once

namespace lh {

class ComponentRegistry;

// The streaming and zone components, for content: "LoadMap", "TunnelEnterExit",
// "SplatChange", "CheckSplat", "MoveRoad".
void RegisterWorldComponents(ComponentRegistry& registry);

}  // namespace lh
