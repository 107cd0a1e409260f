#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsQuery.h"

namespace lh {

struct ColliderRecord;

// Which colliders a query sees: its layer mask and whether triggers count.
class QueryFilter {
  public:
    QueryFilter(std::uint32_t layerMask, QueryTriggers triggers)
        : layerMask_(layerMask), triggers_(triggers) {}

    bool Accepts(const ColliderRecord& record) const;
    // Whether an object may hold an accepted collider; a body's are checked one by one.
    bool MayAccept(const btBroadphaseProxy& proxy) const;

  private:
    std::uint32_t layerMask_;
    QueryTriggers triggers_;
};

// The nearest accepted collider along a ray. Lives on the stack: casting allocates nothing.
class RayQuery : public btCollisionWorld::RayResultCallback {
  public:
    explicit RayQuery(QueryFilter filter) : filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    ColliderRecord* hit = nullptr;
    btVector3 normal{0, 0, 0};

  private:
    QueryFilter filter_;
};

// Every accepted collider that touches a probe object.
class OverlapQuery : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapQuery(const btCollisionObject& probe, QueryFilter filter)
        : probe_(probe), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA,
                             int indexA, const btCollisionObjectWrapper* b, int partB,
                             int indexB) override;

    std::vector<ColliderRecord*> found;

  private:
    const btCollisionObject& probe_;
    QueryFilter filter_;
};

}  // namespace lh
