/*
 * Enters the driving controls' components in the registry, each under a string name, and for three
 * of them the methods that can be called by name.
 */
#include "vehicle/controls/ControlsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "vehicle/controls/CabShortcuts.h"
#include "vehicle/controls/CameraMouseOrbit.h"
#include "vehicle/controls/ConnectCollider.h"
#include "vehicle/controls/ControlsHelp.h"
#include "vehicle/controls/MirrorCamera.h"
#include "vehicle/controls/MobileButtons.h"
#include "vehicle/controls/PressFeedback.h"

namespace lh {

void RegisterControlsComponents(ComponentRegistry& registry) {
    // A lookup by name goes by these strings, not by the C++ names, so a method renamed in code
    // keeps working for its callers as long as its string here stays the same.
    registry.Register<MobileButtons>("MobileButtons")
        .Method("SetController", &MobileButtons::SetController)
        .Method("ChangeController", &MobileButtons::ChangeController)
        .Method("ConnectTrailer", &MobileButtons::ConnectTrailer)
        .Method("CabButton", &MobileButtons::CabButton);
    registry.Register<CameraMouseOrbit>("CameraMouseOrbit")
        .Method("SetTrailer", &CameraMouseOrbit::SetTrailer);
    registry.Register<MirrorCamera>("MirrorCamera");
    registry.Register<ConnectCollider>("ConnectCollider");
    registry.Register<CabShortcuts>("CabShortcuts");
    registry.Register<PressFeedback>("PressFeedback");
    registry.Register<ControlsHelp>("ControlsHelp").Method("Toggle", &ControlsHelp::Toggle);
}

}  // namespace lh
