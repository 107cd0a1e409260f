/*
 * Ties five component classes to the type names that content uses for them; a class can be renamed
 * freely as long as its string stays.
 */
#include "world/WorldComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "world/CheckSplat.h"
#include "world/LoadMap.h"
#include "world/MoveRoad.h"
#include "world/SplatChange.h"
#include "world/TunnelEnterExit.h"

namespace lh {

void RegisterWorldComponents(ComponentRegistry& registry) {
    registry.Register<LoadMap>("LoadMap");
    registry.Register<TunnelEnterExit>("TunnelEnterExit");
    registry.Register<SplatChange>("SplatChange");
    registry.Register<CheckSplat>("CheckSplat");
    registry.Register<MoveRoad>("MoveRoad");
}

}  // namespace lh
