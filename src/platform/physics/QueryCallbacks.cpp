/*
 * Decides which colliders a ray or overlap query sees, and gathers the hits as Bullet finds them.
 * Filtering runs twice: needsCollision drops whole objects early, then addSingleResult resolves
 * the exact collider and tests it again, since one body can hold colliders with different layers
 * and trigger flags.
 */
#include "platform/physics/QueryCallbacks.h"

#include "platform/physics/PhysicsRecords.h"

namespace lh {

bool QueryFilter::Accepts(const ColliderRecord& record) const {
    if (record.trigger && triggers_ == QueryTriggers::Ignore) return false;
    // The layer picks one bit of the mask: with mask 5 (binary 101), layer 2 passes and layer 1
    // doesn't.
    return ((layerMask_ >> record.layer) & 1u) != 0;
}

bool QueryFilter::MayAccept(const btBroadphaseProxy& proxy) const {
    const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
    switch (static_cast<ObjectKind>(object.getUserIndex())) {
        case ObjectKind::Body:
            return true;
        case ObjectKind::Collider:
            return Accepts(*static_cast<const ColliderRecord*>(object.getUserPointer()));
    }
    return false;
}

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.MayAccept(*proxy);
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                   bool normalInWorldSpace) {
    const btCollisionObject& object = *result.m_collisionObject;
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* record = ColliderAt(object, child);
    // Handing back the unchanged fraction lets the ray pass through a rejected collider and still
    // hit one behind it.
    if (!record || !filter_.Accepts(*record)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = &object;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hit = record;
    return result.m_hitFraction;
}

bool OverlapQuery::needsCollision(btBroadphaseProxy* proxy) const {
    return proxy->m_clientObject != &probe_ && filter_.MayAccept(*proxy);
}

btScalar OverlapQuery::addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int,
                                       int indexA, const btCollisionObjectWrapper* b, int,
                                       int indexB) {
    // Bullet may pass the probe on either side, so the child index must come from the other one.
    const bool probeIsA = a->getCollisionObject() == &probe_;
    const btCollisionObjectWrapper& other = probeIsA ? *b : *a;
    ColliderRecord* record = ColliderAt(*other.getCollisionObject(), probeIsA ? indexB : indexA);
    // Runs once per contact point, so a collider touching at several points is listed several
    // times.
    if (record && filter_.Accepts(*record)) found.push_back(record);
    return 0;
}

}  // namespace lh
