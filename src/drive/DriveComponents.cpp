/*
 * Binds the driving scene's component classes, and the methods of Init that can be called by name,
 * to strings content uses, so changing a string breaks its users.
 */
#include "drive/DriveComponents.h"

#include "drive/FollowTarget.h"
#include "drive/Init.h"
#include "drive/LookAtTarget.h"
#include "platform/core/ComponentRegistry.h"

namespace lh {

void RegisterDriveComponents(ComponentRegistry& registry) {
    registry.Register<Init>("Init")
        .Method("SaveGame", &Init::SaveGame)
        .Method("SetUpgrade", &Init::SetUpgrade)
        .Method("SetTruck", &Init::SetTruck)
        .Method("StartEngine", &Init::StartEngine);
    registry.Register<LookAtTarget>("LookAtTarget");
    registry.Register<FollowTarget>("FollowTarget");
}

}  // namespace lh
