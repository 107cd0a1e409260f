#include "app/GameComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiComponents.h"
#include "profile/CompanyStats.h"

namespace lh {

void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterUiComponents(registry);
    registry.Register<CompanyStats>("CompanyStats");
}

}  // namespace lh
