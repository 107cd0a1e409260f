#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/physics/LayerMatrix.h"

namespace lh {

// Decides which pairs of collision objects Bullet examines: the layer matrix, no contacts
// between a body and its own colliders, and no solid contacts where nothing could move.
// Bodies made of several colliders are filtered collider by collider in ChildrenCollide.
class CollisionFilter : public btCollisionDispatcher {
  public:
    CollisionFilter(btCollisionConfiguration& configuration, const LayerMatrix& layers);

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

    // For Bullet's compound-child hooks: whether the colliders of two shapes may touch.
    static bool ChildrenCollide(const btCollisionShape* a, const btCollisionShape* b);

  private:
    const LayerMatrix& layers_;
};

}  // namespace lh
