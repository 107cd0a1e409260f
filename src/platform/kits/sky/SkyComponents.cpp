/*
 * Makes the sky available to the component registry by name, together with the three methods that
 * can be called by name.
 */
#include "platform/kits/sky/SkyComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/kits/sky/Sky.h"

namespace lh {

void RegisterSkyComponents(ComponentRegistry& registry) {
    registry.Register<Sky>("Sky")
        .Method("Recompute", &Sky::Recompute)
        .Method("AddHours", &Sky::AddHours)
        .Method("SetHdr", &Sky::SetHdr);
}

}  // namespace lh
