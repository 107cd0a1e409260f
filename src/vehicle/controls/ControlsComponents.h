#pragma once

namespace lh {

class ComponentRegistry;

// MobileButtons, CameraMouseOrbit, MirrorCamera, ConnectCollider and the help overlay.
void RegisterControlsComponents(ComponentRegistry& registry);

}  // namespace lh
