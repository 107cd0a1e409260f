/*
 * Works out the engine speed and the forces at the driven wheels for one physics step. Step
 * converts rim speed to shaft rpm, eases rpm_ towards a target that depends on the clutch, then
 * reads torque or drag at the eased speed. Because rpm_ carries over between steps, the forces
 * follow the wheels with a lag.
 */
#include "platform/kits/vehicle/Powertrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/kits/vehicle/CarSettings.h"
#include "platform/kits/vehicle/TorqueCurve.h"

namespace lh {

namespace {

constexpr float kRadiansToRpm = 60.0f / (2.0f * std::numbers::pi_v<float>);
// Throttle below this counts as closed: the engine brakes instead of pulling.
constexpr float kClosedThrottle = 0.05f;
// The limiter fades the torque out over this many rpm below the maximum.
constexpr float kLimiterBand = 60.0f;

}  // namespace

PowertrainForces Powertrain::Step(const CarSettings& settings, const PowertrainDemand& demand,
                                  float dt) {
    const float radius = std::max(demand.wheelRadius, 0.05f);
    shaftRpm_ = std::max(demand.rimSpeed, 0.0f) / radius * kRadiansToRpm * demand.ratio;
    const float throttle = std::clamp(demand.throttle, 0.0f, 1.0f);

    float target = 0.0f;
    if (demand.running) {
        if (demand.engaged && shaftRpm_ < settings.clutchRpm && throttle > kClosedThrottle) {
            // Pulling away: the clutch holds the engine near its clutch speed.
            const float launch = settings.idleRpm + (settings.clutchRpm - settings.idleRpm) *
                                                        std::min(1.0f, 2 * throttle);
            // Half throttle already asks for the full clutch speed: with idle at 600 and clutch
            // speed at 1000, a quarter throttle aims at 800 rpm.
            target = std::max(shaftRpm_, launch);
        } else {
            target = std::max(shaftRpm_, settings.idleRpm);
        }
    }
    // The exponential share stays below 1 for a positive response time, so a long step cannot
    // overshoot the target.
    rpm_ += (target - rpm_) * (1.0f - std::exp(-dt / settings.rpmResponse));

    PowertrainForces forces;
    // Returning only after the update above lets the revs keep moving during a gear change or
    // after the engine stops.
    if (!demand.running || !demand.engaged) return forces;
    const float toRim = demand.ratio / radius;
    if (throttle > kClosedThrottle) {
        // The higher of the two speeds counts, so fast wheels cut the torque even while rpm_ lags
        // behind. At 30 rpm below the maximum, half the torque is left.
        const float limiter =
            std::clamp((settings.maxRpm - std::max(rpm_, shaftRpm_)) / kLimiterBand, 0.0f, 1.0f);
        const float torque = TorqueCurve(settings.torqueCurve).Evaluate(rpm_) * throttle * limiter;
        forces.drive = torque * toRim * settings.drivetrainEfficiency;
    } else if (shaftRpm_ > settings.idleRpm) {
        const float drag = std::clamp(
            (rpm_ - settings.idleRpm) / (settings.maxRpm - settings.idleRpm), 0.0f, 1.5f);
        forces.engineBrake = settings.engineBrakeTorque * drag * toRim;
    }
    return forces;
}

}  // namespace lh
