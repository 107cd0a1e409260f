#include "app/GameComponents.h"

#include "platform/audio/AudioComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiComponents.h"
#include "profile/CompanyStats.h"

namespace lh {

void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterUiComponents(registry);
    RegisterAudioComponents(registry);
    registry.Register<CompanyStats>("CompanyStats");
}

}  // namespace lh
