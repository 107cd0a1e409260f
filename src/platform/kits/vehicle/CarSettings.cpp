/*
 * Binds the tuning values to their authored names and checks that they can work together. Reading
 * the fields does not check them; CarController calls Validate before it uses a set, so the
 * stepping code can rely on a non-empty gear list, a rising torque curve and times above zero.
 */
#include "platform/kits/vehicle/CarSettings.h"

#include <fmt/format.h>

#include "platform/core/FieldReader.h"

namespace lh {

// The fuel values are listed flat beside the others, without a group of their own. A name here is
// the key of authored data, so renaming one cuts it off from existing values.
void CarSettings::Fields(FieldReader& fields) {
    fields("idleRpm", idleRpm)("maxRpm", maxRpm)("clutchRpm", clutchRpm)(
        "torqueCurve", torqueCurve)("engineBrakeTorque", engineBrakeTorque)(
        "drivetrainEfficiency", drivetrainEfficiency)("rpmResponse", rpmResponse)(
        "gearRatios", gearRatios)("reverseRatio", reverseRatio)("finalDrive", finalDrive)(
        "gearShiftingTime", gearShiftingTime)("lightUpshiftRpm", lightUpshiftRpm)(
        "upshiftRpm", upshiftRpm)("downshiftRpm", downshiftRpm)("maxSpeed", maxSpeed)(
        "reverseMaxSpeed", reverseMaxSpeed)("maxSteerAngle", maxSteerAngle)(
        "highSpeedSteerAngle", highSpeedSteerAngle)("highSpeedSteerAt", highSpeedSteerAt)(
        "steerSpeed", steerSpeed)("brakeApplyTime", brakeApplyTime)(
        "brakeReleaseTime", brakeReleaseTime)("dragArea", dragArea)("rollInfluence", rollInfluence)(
        "referenceSpeed", fuel.referenceSpeed)("constantSpeedConsumption",
                                               fuel.constantSpeedConsumption)(
        "secondsPer100Km", fuel.secondsPer100Km)("engineRunningAtStart", engineRunningAtStart)(
        "automaticGear", automaticGear);
}

// Stops at the first broken rule and returns its message; an empty Status means success. Many
// tests are written as !(a > b) rather than a <= b because every comparison with NaN is false, so
// NaN fails them too.
Status CarSettings::Validate() const {
    const auto fail = [](std::string_view what) { return Status(Error{std::string(what)}); };
    if (!(idleRpm > 0) || !(maxRpm > idleRpm))
        return fail("maxRpm must lie above idleRpm, and idleRpm above 0");
    // The clutch speed may equal idleRpm but has to stay below maxRpm.
    if (!(clutchRpm >= idleRpm) || !(clutchRpm < maxRpm))
        return fail("clutchRpm must lie between idleRpm and maxRpm");
    if (torqueCurve.size() < 2) return fail("torqueCurve needs at least two (rpm, torque) points");
    for (std::size_t i = 0; i < torqueCurve.size(); ++i) {
        if (!(torqueCurve[i].y >= 0))
            return fail(fmt::format("torqueCurve point {} has a negative torque", i));
        // Strictly rising, so two points at 1000 rpm are refused and the message names the second
        // of them, counting from 0.
        if (i > 0 && !(torqueCurve[i].x > torqueCurve[i - 1].x))
            return fail(fmt::format("torqueCurve point {} does not rise in rpm", i));
    }
    // CarController clamps its gear to gearCount() - 1, which would be -1 for an empty list.
    if (gearRatios.empty()) return fail("gearRatios needs at least one forward gear");
    for (std::size_t i = 0; i < gearRatios.size(); ++i) {
        if (!(gearRatios[i] > 0)) return fail(fmt::format("gear ratio {} must be above 0", i));
    }
    if (!(reverseRatio > 0) || !(finalDrive > 0))
        return fail("reverseRatio and finalDrive must be above 0");
    if (!(drivetrainEfficiency > 0) || drivetrainEfficiency > 1)
        return fail("drivetrainEfficiency must lie in (0, 1]");
    // A shifting time of zero is allowed, while the other three have to be above it.
    if (!(gearShiftingTime >= 0) || !(rpmResponse > 0) || !(brakeApplyTime > 0) ||
        !(brakeReleaseTime > 0)) {
        return fail(
            "gearShiftingTime must not be negative, and rpmResponse, brakeApplyTime and "
            "brakeReleaseTime must be above 0");
    }
    // Equal upshift speeds are accepted, but downshiftRpm has to lie strictly below both.
    if (!(downshiftRpm < lightUpshiftRpm) || !(lightUpshiftRpm <= upshiftRpm))
        return fail("shift speeds must rise from downshiftRpm to lightUpshiftRpm to upshiftRpm");
    if (!(maxSpeed > 0) || !(reverseMaxSpeed > 0))
        return fail("maxSpeed and reverseMaxSpeed must be above 0");
    if (!(rollInfluence >= 0) || rollInfluence > 1) return fail("rollInfluence must lie in [0, 1]");
    if (!(engineBrakeTorque >= 0) || !(dragArea >= 0))
        return fail("engineBrakeTorque and dragArea must not be negative");
    if (!(fuel.referenceSpeed > 0) || !(fuel.secondsPer100Km > 0))
        return fail("referenceSpeed and secondsPer100Km must be above 0");
    return {};
}

}  // namespace lh
