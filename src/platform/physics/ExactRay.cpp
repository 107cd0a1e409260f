/*
 * Casts a ray through the broadphase and tests what it finds, meeting boxes with an exact slab
 * test and other shapes with Bullet's own single-object test. Control runs from CastRay through
 * BroadphaseRay to CastObject, which takes compounds apart, and on to CastShape, which picks the
 * test by shape type. The stages share the caller's callback: its m_closestHitFraction tells later
 * tests how far they still need to look, and a value of zero or less ends the search.
 */
#include "platform/physics/ExactRay.h"

#include <algorithm>
#include <utility>

namespace lh {

namespace {

// A compound's child cast the general way, reported under the child's index.
class ChildRay : public btCollisionWorld::RayResultCallback {
  public:
    ChildRay(btCollisionWorld::RayResultCallback& parent, int child)
        : parent_(parent), child_(child) {
        // Bullet reads these fields straight from the callback it is given, so they must match the
        // parent's. Without the hit fraction the child would be searched beyond a hit already
        // found.
        m_closestHitFraction = parent.m_closestHitFraction;
        m_collisionFilterGroup = parent.m_collisionFilterGroup;
        m_collisionFilterMask = parent.m_collisionFilterMask;
        m_flags = parent.m_flags;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return parent_.needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info;
        // This replaces what the cast filled in, so a mesh inside a compound reports its child
        // index and not the triangle hit. The info lives on the stack: the parent must copy what
        // it wants before returning.
        info.m_shapePart = -1;
        info.m_triangleIndex = child_;
        result.m_localShapeInfo = &info;
        const btScalar fraction = parent_.addSingleResult(result, normalInWorldSpace);
        // The parent decides how far the ray still reaches, so its value is taken over after each
        // hit.
        m_closestHitFraction = parent_.m_closestHitFraction;
        return fraction;
    }

  private:
    btCollisionWorld::RayResultCallback& parent_;
    int child_;
};

void CastBox(const btCollisionObject& object, const btBoxShape& box, const btTransform& pose,
             const btVector3& from, const btVector3& to, int child,
             btCollisionWorld::RayResultCallback& result) {
    // In the box's own space its faces line up with the axes. A rigid move leaves fractions along
    // the segment unchanged, so the entry compares directly with world hits and just the normal
    // has to be turned back.
    const btTransform inverse = pose.inverse();
    const std::optional<BoxEntry> entry =
        EnterBox(inverse * from, inverse * to, box.getHalfExtentsWithMargin());
    if (!entry || entry->fraction > result.m_closestHitFraction) return;
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    btCollisionWorld::LocalRayResult hit(&object, child >= 0 ? &info : nullptr,
                                         pose.getBasis() * entry->normal, entry->fraction);
    result.addSingleResult(hit, true);
}

void CastShape(const btCollisionObject& object, const btCollisionShape& shape,
               const btTransform& pose, const btVector3& from, const btVector3& to, int child,
               btCollisionWorld::RayResultCallback& result) {
    // The type is checked on each child too, so a box inside a compound gets the exact test.
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        CastBox(object, static_cast<const btBoxShape&>(shape), pose, from, to, child, result);
        return;
    }
    const btTransform start(btMatrix3x3::getIdentity(), from);
    const btTransform end(btMatrix3x3::getIdentity(), to);
    const btCollisionObjectWrapper wrapper(nullptr, &shape, &object, pose, -1, child);
    if (child < 0) {
        btCollisionWorld::rayTestSingleInternal(start, end, &wrapper, result);
        return;
    }
    ChildRay childResult(result, child);
    btCollisionWorld::rayTestSingleInternal(start, end, &wrapper, childResult);
}

void CastObject(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                btCollisionWorld::RayResultCallback& result) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (!shape.isCompound()) {
        CastShape(object, shape, pose, from, to, -1, result);
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (result.m_closestHitFraction <= 0) return;
        CastShape(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), from,
                  to, i, result);
    }
}

// Visits what the broadphase finds along the ray, as Bullet's own ray test does.
class BroadphaseRay : public btBroadphaseRayCallback {
  public:
    BroadphaseRay(const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& result)
        : from_(from), to_(to), result_(result) {
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] =
                direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0 ? 1 : 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result_.m_closestHitFraction <= 0) return false;
        auto& object = *static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (result_.needsCollision(object.getBroadphaseHandle()))
            CastObject(object, from_, to_, result_);
        return true;
    }

  private:
    btVector3 from_;
    btVector3 to_;
    btCollisionWorld::RayResultCallback& result_;
};

}  // namespace

// Cuts the segment against the three pairs of faces, keeping the latest entry and the earliest
// exit. From (-3,0,0) to (1,0,0) with half extents of 1, x is entered at (-1+3)/4 = 0.5 and left
// at 1, giving fraction 0.5 and normal (-1,0,0).
std::optional<BoxEntry> EnterBox(const btVector3& from, const btVector3& to,
                                 const btVector3& halfExtents) {
    const btVector3 delta = to - from;
    btScalar enter = 0;
    btScalar leave = 1;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar half = halfExtents[axis];
        // A ray parallel to these faces would divide by zero. It lies between them for its whole
        // length, and then they set no bounds, or it misses the box.
        if (delta[axis] == btScalar(0)) {
            if (from[axis] < -half || from[axis] > half) return std::nullopt;
            continue;
        }
        btScalar near = (-half - from[axis]) / delta[axis];
        btScalar far = (half - from[axis]) / delta[axis];
        // Entering a face the ray moves towards: the low face when moving up the axis.
        btScalar sign = -1;
        if (near > far) {
            std::swap(near, far);
            sign = 1;
        }
        // As enter begins at 0, faces already crossed at the start set no axis, which is how a
        // start inside shows up after the loop.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, far);
        // One pair of faces is entered after another is left, or past the end of the segment, as
        // leave begins at 1. Equality passes, so grazing an edge is a hit.
        if (enter > leave) return std::nullopt;
    }
    if (enterAxis < 0) return std::nullopt;  // starts inside
    BoxEntry entry;
    entry.fraction = enter;
    entry.normal[enterAxis] = enterSign;
    return entry;
}

void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result) {
    BroadphaseRay ray(from, to, result);
    world.getBroadphase()->rayTest(from, to, ray);
}

}  // namespace lh
