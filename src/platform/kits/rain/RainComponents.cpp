/*
 * Enters RainEffect in the component registry under its content name, with SetIntensity as a named
 * method.
 */
#include "platform/kits/rain/RainComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/kits/rain/RainEffect.h"

namespace lh {

void RegisterRainComponents(ComponentRegistry& registry) {
    registry.Register<RainEffect>("RainEffect").Method("SetIntensity", &RainEffect::SetIntensity);
}

}  // namespace lh
