#pragma once

#include <btBulletDynamicsCommon.h>

#include <optional>
#include <span>

namespace lh {

// One solid collider of a body: its shape, where it sits in the body's object and how much
// room it takes.
struct MassPart {
    const btCollisionShape* shape = nullptr;
    btTransform pose = btTransform::getIdentity();
    float volume = 0.0f;
};

struct MassProperties {
    // Centre of mass and principal axes of inertia, in the object's space.
    btTransform frame = btTransform::getIdentity();
    // Principal moments of inertia about those axes.
    btVector3 inertia{0, 0, 0};
};

// Shares the mass between the parts by volume (equally when none has any). The centre of mass
// is theirs unless one is given; a body without parts is a solid 1 m cube.
MassProperties ComputeMassProperties(std::span<const MassPart> parts, float mass,
                                     std::optional<btVector3> centerOfMass);

}  // namespace lh
