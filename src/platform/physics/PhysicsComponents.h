#pragma once

namespace lh {

class ComponentRegistry;

// Registers Rigidbody, the colliders and ConfigurableJoint under the names content uses.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace lh
