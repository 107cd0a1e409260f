/*
 * Ties a collider's enabled state and shape changes to the physics world. Enabling adds it to the
 * engine's PhysicsWorld; removal and change notices go through world_, so they do nothing while
 * that is null.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace lh {

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again must not cause a rebuild.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The body recorded by the simulation comes first; without one, the answer comes from
    // searching the object and its parents.
    if (record_ && record_->body) return record_->body->rigidbody;
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::Fields(FieldReader& fields) {
    fields("isTrigger", isTrigger_);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = engine().Get<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(*this);
}

}  // namespace lh
