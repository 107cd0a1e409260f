/*
 * Sums the inertia of a body's parts about one centre of mass, then diagonalizes the sum into the
 * principal moments and the frame they belong to. The centre must be settled first, as each part's
 * contribution depends on its distance from it.
 */
#include "platform/physics/MassProperties.h"

namespace lh {

namespace {

constexpr btScalar kDiagonalizeThreshold = 1e-6f;
constexpr int kDiagonalizeSteps = 32;

btMatrix3x3 Outer(const btVector3& a, const btVector3& b) {
    return btMatrix3x3(a.x() * b.x(), a.x() * b.y(), a.x() * b.z(), a.y() * b.x(), a.y() * b.y(),
                       a.y() * b.z(), a.z() * b.x(), a.z() * b.y(), a.z() * b.z());
}

}  // namespace

MassProperties ComputeMassProperties(std::span<const MassPart> parts, float mass,
                                     std::optional<btVector3> centerOfMass) {
    MassProperties result;
    if (parts.empty()) {
        // A solid cube with 1 m sides has mass * (1 + 1) / 12 about each axis, so 6 kg gives 1.
        const btScalar cube = mass / 6.0f;
        result.inertia.setValue(cube, cube, cube);
        if (centerOfMass) result.frame.setOrigin(*centerOfMass);
        return result;
    }

    btScalar totalVolume = 0;
    for (const MassPart& part : parts)
        totalVolume += part.volume;
    // Volumes 1 and 3 split 12 kg into 3 and 9.
    const auto share = [&](const MassPart& part) {
        return totalVolume > 0 ? mass * part.volume / totalVolume
                               : mass / static_cast<btScalar>(parts.size());
    };

    btVector3 center(0, 0, 0);
    if (centerOfMass) {
        center = *centerOfMass;
    } else {
        for (const MassPart& part : parts)
            center += part.pose.getOrigin() * (share(part) / mass);
    }

    // Each part's own inertia turned into the object's axes, moved to the centre of mass.
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    const btMatrix3x3 identity = btMatrix3x3::getIdentity();
    for (const MassPart& part : parts) {
        const btScalar partMass = share(part);
        btVector3 local;
        part.shape->calculateLocalInertia(partMass, local);
        const btMatrix3x3& r = part.pose.getBasis();
        const btMatrix3x3 own = r.scaled(local) * r.transpose();
        const btVector3 d = part.pose.getOrigin() - center;
        // The parallel axis theorem: 2 kg at an offset of (3,0,0) adds nothing about x and 2 * 9 =
        // 18 about y and z.
        const btMatrix3x3 shift = (identity * d.length2() - Outer(d, d)) * partMass;
        tensor = tensor + own + shift;
    }

    btMatrix3x3 axes;
    // Works in place, leaving the moments on the tensor's diagonal and their axes in the rotation.
    tensor.diagonalize(axes, kDiagonalizeThreshold, kDiagonalizeSteps);
    result.inertia.setValue(tensor[0][0], tensor[1][1], tensor[2][2]);
    result.frame = btTransform(axes, center);
    return result;
}

}  // namespace lh
