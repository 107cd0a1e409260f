/*
 * Keeps an object on a spline by advancing a relative position and deriving the world transform
 * from it. Update turns speed into a share of the spline's length, Wrap brings the sum into 0..1,
 * and Place writes the position, then the rotation if orient is set. SetStartPosition joins the
 * same path at Wrap, and stores the position even when there is no spline.
 */
#include "platform/kits/spline/SplineController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/kits/spline/LookRotation.h"
#include "platform/kits/spline/Spline.h"

namespace lh {

namespace {

float Wrap(float relative, bool loop) {
    // Exactly 1 stays 1 even when looping, so the object can stand at the end. Beyond the range a
    // loop turns 1.25 into 0.25 and -0.25 into 0.75.
    if (!loop || (relative >= 0.0f && relative <= 1.0f)) return std::clamp(relative, 0.0f, 1.0f);
    const float wrapped = relative - std::floor(relative);
    // A position just below zero can round up to exactly 1 in the subtraction.
    return wrapped >= 1.0f ? 0.0f : wrapped;
}

}  // namespace

void SplineController::SetStartPosition(float relative) {
    position = Wrap(relative, loop);
    Place();
}

void SplineController::ComputeOrientation() {
    const Spline* path = spline.get();
    if (!path) return;
    const glm::vec3 tangent = path->EvaluateWorld(position).tangent;
    const glm::vec3 facing = axis == SplineAxis::Backward ? -tangent : tangent;
    transform().SetRotation(LookRotation(facing, path->transform().up()));
}

void SplineController::Update() {
    const Spline* path = spline.get();
    if (!path) return;
    const float length = path->Length();
    // At 5 m/s, a 0.5 s frame on a 100 m spline adds 0.025. A spline of no length would divide by
    // zero.
    if (speed != 0 && length > 0) {
        position = Wrap(
            position + speed * static_cast<float>(engine().clock().DeltaTime()) / length, loop);
    }
    Place();
}

void SplineController::Place() {
    const Spline* path = spline.get();
    if (!path) return;
    transform().SetPosition(path->LocalToWorld(path->Evaluate(position).position));
    if (orient) ComputeOrientation();
}

void SplineController::Fields(FieldReader& fields) {
    fields("spline", spline)("position", position)("speed", speed)("loop", loop)("orient", orient);
    fields.Enum("axis", axis,
                {{"Forward", SplineAxis::Forward}, {"Backward", SplineAxis::Backward}});
}

}  // namespace lh
