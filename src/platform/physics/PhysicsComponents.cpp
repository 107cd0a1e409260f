/*
 * Ties each physics component class to the string name it is looked up by, together with the
 * methods that can be called by name; types and methods left out here have no such name.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace lh {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody")
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("SetKinematic", &Rigidbody::SetKinematic)
        .Method("SetUseGravity", &Rigidbody::SetUseGravity)
        .Method("SetMass", &Rigidbody::SetMass);
    // SetTrigger belongs to the base class, but a Method call counts for the registration it is
    // chained to, so each collider type repeats it.
    registry.Register<BoxCollider>("BoxCollider").Method("SetTrigger", &Collider::SetTrigger);
    registry.Register<SphereCollider>("SphereCollider").Method("SetTrigger", &Collider::SetTrigger);
    registry.Register<CapsuleCollider>("CapsuleCollider")
        .Method("SetTrigger", &Collider::SetTrigger);
    registry.Register<MeshCollider>("MeshCollider").Method("SetTrigger", &Collider::SetTrigger);
    registry.Register<ConfigurableJoint>("ConfigurableJoint");
}

}  // namespace lh
