/*
 * Filters collision pairs in two stages. needsCollision judges whole objects and settles layers
 * itself only when neither is a compound body; otherwise it lets the pair through, and
 * ChildrenCollide applies layers to the individual colliders.
 */
#include "platform/physics/CollisionFilter.h"

#include "platform/physics/PhysicsRecords.h"

namespace lh {

namespace {

bool IsTrigger(const btCollisionObject& object) {
    return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool IsCompoundBody(const btCollisionObject& object) {
    return static_cast<ObjectKind>(object.getUserIndex()) == ObjectKind::Body;
}

bool IsDynamicBody(const btCollisionObject& object) {
    return IsCompoundBody(object) && !object.isStaticOrKinematicObject();
}

}  // namespace

CollisionFilter::CollisionFilter(btCollisionConfiguration& configuration, const LayerMatrix& layers)
    : btCollisionDispatcher(&configuration), layers_(layers) {}

bool CollisionFilter::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    const BodyRecord* bodyA = BodyOf(*a);
    // The null check matters: two objects without a body would otherwise compare equal and be
    // rejected as one body.
    if (bodyA && bodyA == BodyOf(*b)) return false;
    // A kinematic body against a static wall is dropped here, while a dynamic body on a static
    // floor goes on. A trigger on either side also goes on, since it needs overlaps even where
    // nothing can move.
    if (!IsTrigger(*a) && !IsTrigger(*b) && !IsDynamicBody(*a) && !IsDynamicBody(*b)) return false;
    // A body's colliders are weighed one by one when Bullet walks its compound shape.
    const ColliderRecord* colliderA = ColliderAt(*a, -1);
    const ColliderRecord* colliderB = ColliderAt(*b, -1);
    if (!IsCompoundBody(*a) && !IsCompoundBody(*b) && colliderA && colliderB)
        return layers_.Collide(colliderA->layer, colliderB->layer);
    return true;
}

bool CollisionFilter::ChildrenCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const ColliderRecord* recordA = RecordOfShape(a);
    const ColliderRecord* recordB = RecordOfShape(b);
    // Without a live collider on both sides there is no layer to compare, so the pair is allowed.
    if (!recordA || !recordB || !recordA->collider || !recordB->collider) return true;
    const BodyRecord* bodyA = recordA->body;
    if (bodyA && bodyA == recordB->body) return false;
    return recordA->layers->Collide(recordA->layer, recordB->layer);
}

}  // namespace lh
