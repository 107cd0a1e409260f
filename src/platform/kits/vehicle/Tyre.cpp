#include "platform/kits/vehicle/Tyre.h"

#include <algorithm>
#include <cmath>

namespace lh {

namespace {

constexpr float kGravity = 9.81f;
// The patch and the load above it ring at this angular frequency (rad/s) and damping ratio.
constexpr float kPatchFrequency = 12.0f;
constexpr float kPatchDamping = 0.5f;
// Rolling distance over which a side deflection fades: cornering stiffness is
// kPatchFrequency^2 * kRelaxationLength / g, about 10 times the load per radian of slip.
constexpr float kRelaxationLength = 0.68f;
// The patch damper, needed at a standstill, fades out by this speed where rolling damps.
constexpr float kDamperFadeSpeed = 3.0f;
// Resistance reaches its full value from this speed, so it never flips sign step by step.
constexpr float kResistanceSpeed = 0.3f;

}  // namespace

TyreForces Tyre::Step(const TyreInput& input, float dt) {
    TyreForces forces;
    if (!(input.load > 0) || !(dt > 0)) {
        Reset();
        return forces;
    }
    const float mass = input.load / kGravity;
    const float stiffness = mass * kPatchFrequency * kPatchFrequency;
    const float rolling = std::abs(input.longSpeed);
    const float damper = 2.0f * kPatchDamping * kPatchFrequency * mass *
                         std::max(0.0f, 1.0f - rolling / kDamperFadeSpeed);

    // Side: the patch is dragged sideways and recovers as it rolls on, exactly integrated
    // over the step so the recovery never overshoots.
    const float rate = rolling / kRelaxationLength;
    const float fade = std::exp(-rate * dt);
    const float carried = rate > 1e-6f ? (1.0f - fade) / rate : dt;
    latDeflection_ = latDeflection_ * fade + input.latSpeed * carried;
    forces.lateral = -stiffness * latDeflection_ - damper * input.latSpeed;

    // Along: a braked wheel holds its patch like the side does; a free one rolls on.
    float braking = 0.0f;
    if (input.brakeLimit > 0) {
        const float limit = input.brakeLimit;
        longDeflection_ = std::clamp(longDeflection_ + input.longSpeed * dt, -limit / stiffness,
                                     limit / stiffness);
        braking =
            std::clamp(-stiffness * longDeflection_ - damper * input.longSpeed, -limit, limit);
    } else {
        longDeflection_ = 0.0f;
    }
    const float resistance =
        -input.resistance * std::clamp(input.longSpeed / kResistanceSpeed, -1.0f, 1.0f);
    forces.longitudinal = input.drive + braking + resistance;

    const float grip = input.friction * input.load;
    const float total = std::hypot(forces.longitudinal, forces.lateral);
    if (total > grip) {
        const float scale = grip / total;
        forces.longitudinal *= scale;
        forces.lateral *= scale;
        forces.sliding = true;
        // The rubber cannot stay wound up past what the road holds.
        latDeflection_ = std::clamp(latDeflection_, -std::abs(forces.lateral) / stiffness,
                                    std::abs(forces.lateral) / stiffness);
        if (input.brakeLimit > 0) {
            const float held = std::abs(braking) * scale / stiffness;
            longDeflection_ = std::clamp(longDeflection_, -held, held);
        }
    }
    return forces;
}

void Tyre::Reset() {
    longDeflection_ = 0.0f;
    latDeflection_ = 0.0f;
}

}  // namespace lh
