#pragma once

#include <btBulletDynamicsCommon.h>

#include <optional>

namespace lh {

// Where a ray enters a box centred on the origin of its own space.
struct BoxEntry {
    btScalar fraction = 0;      // along from -> to, 0 to 1
    btVector3 normal{0, 0, 0};  // outward, of the face it enters by, in box space
};

// The exact entry of the segment from -> to into the box of these half extents; none when it
// misses, enters past `to` or starts inside (a wheel's ray starts inside its own chassis and
// looks past it).
std::optional<BoxEntry> EnterBox(const btVector3& from, const btVector3& to,
                                 const btVector3& halfExtents);

// Casts a ray through the world as btCollisionWorld::rayTest does, but meets boxes, on their
// own or inside a body's compound shape, with the exact test above. Bullet's general convex
// cast walks towards the shape's surface in steps measured against the shape's size, so a
// short ray over a box kilometres wide (a road deck, a car park) passes through it about
// once in three casts. Compound children are reported with their child index as the
// triangle index, as Bullet does. Allocates nothing.
void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result);

}  // namespace lh
