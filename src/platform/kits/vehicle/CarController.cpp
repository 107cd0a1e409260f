/*
 * Turns the driver's stored inputs into wheel commands in the fixed step. The setters only keep
 * clamped values; FixedUpdate reads them, picks the direction, maps the pedals to drive and brake,
 * then steps the powertrain, air brake and steering before it simulates the wheels. Gear changes
 * run beside this as a timed sequence that shares changingGear_ and pendingGear_ with the step, so
 * the drive stays disengaged until EngageGear settles gear_ and direction_. Awake has to find the
 * body and check the settings before Start gathers the wheels.
 */
#include "platform/kits/vehicle/CarController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/kits/vehicle/ShiftSchedule.h"
#include "platform/kits/vehicle/VehicleSettings.h"
#include "platform/kits/vehicle/VehicleWheel.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace lh {

namespace {

constexpr float kMsToKmh = 3.6f;
constexpr float kAirDensity = 1.2f;
// Below this speed (m/s) the truck counts as standing for choosing a direction.
constexpr float kStandingSpeed = 0.3f;
// Pedals past this count as pressed for choosing a direction.
constexpr float kPressed = 0.1f;
// Rolling this fast (m/s) against the selected direction, the gas pedal brakes instead.
constexpr float kOpposingSpeed = 0.5f;
// The governor closes the throttle over the last km/h below the top speed.
constexpr float kGovernorBand = 4.0f;

float Clamp01(float value) {
    // std::clamp would let NaN through, so a value that is not finite counts as a released pedal;
    // this holds for infinity too.
    return std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
}

}  // namespace

float CarController::speed() const {
    const Rigidbody* body = body_.get();
    if (!body) return 0.0f;
    const glm::vec3 velocity = body->velocity();
    const glm::vec3 up = transform().up();
    // Taking out the part along the truck's own up axis keeps bouncing on the suspension from
    // counting as speed.
    return glm::length(velocity - up * glm::dot(velocity, up)) * kMsToKmh;
}

Status CarController::SetSettings(CarSettings settings) {
    if (Status valid = settings.Validate(); !valid) return valid;
    settings_ = std::move(settings);
    // A shorter ratio list could leave gear_ past its end. Validate has ensured at least one gear,
    // so the result is never below 0. The engine state and automaticGear_ stay as they are, since
    // only Awake copies them from the settings.
    gear_ = std::min(gear_, settings_.gearCount() - 1);
    return {};
}

void CarController::SetThrottle(float value) {
    throttle_ = Clamp01(value);
}

void CarController::SetBrake(float value) {
    brake_ = Clamp01(value);
}

void CarController::SetSteering(float value) {
    steering_ = std::clamp(std::isfinite(value) ? value : 0.0f, -1.0f, 1.0f);
}

void CarController::SetHandbrake(float value) {
    handbrake_ = Clamp01(value);
}

void CarController::SetInputs(const VehicleInputs& inputs) {
    SetThrottle(inputs.throttle);
    SetBrake(inputs.brake);
    SetSteering(inputs.steering);
    SetHandbrake(inputs.handbrake);
    // A shift asked for during a running change is dropped, not queued.
    if (automaticGear_ || changingGear_ || inputs.gearShift == 0) return;
    if (inputs.gearShift > 0) {
        if (direction_ < 0) {
            ChangeGear(0);
        } else if (gear_ + 1 < gearCount()) {
            ChangeGear(gear_ + 1);
        }
    } else if (direction_ > 0) {
        // From first gear (0) this asks for -1, which is reverse; in reverse a further downshift
        // does nothing.
        ChangeGear(gear_ - 1);
    }
}

void CarController::KillOrStartEngine(bool rewarded) {
    engineRunning_ = !engineRunning_;
    if (!engineRunning_) {
        onEngineStopped.Invoke();
        return;
    }
    onEngineStarted.Invoke();
    if (!rewarded) onEngineStartSound.Invoke();
}

void CarController::ChangeGear(int target) {
    // A newer request replaces the running one and its waiting time starts over, so only the
    // latest target is engaged.
    if (gearChange_ != 0) StopCoroutine(gearChange_);
    gearChange_ = 0;
    if (!isActiveAndEnabled()) {
        EngageGear(target);
        return;
    }
    gearChange_ = StartCoroutine(GearChange(target));
}

Sequence CarController::GearChange(int target) {
    changingGear_ = true;
    pendingGear_ = target;
    co_await WaitForSeconds(settings_.gearShiftingTime);
    // The id is cleared first because this sequence is about to end and must not be stopped later
    // by ChangeGear or OnDisable.
    gearChange_ = 0;
    EngageGear(target);
}

// Sets direction_ and gear_ together and ends the change. Any negative target means reverse with
// gear_ at 0; a forward target is capped at the top gear, which also covers settings that were
// replaced by a shorter gearbox during the wait.
void CarController::EngageGear(int target) {
    if (target < 0) {
        direction_ = -1;
        gear_ = 0;
    } else {
        direction_ = 1;
        gear_ = std::min(target, gearCount() - 1);
    }
    changingGear_ = false;
}

void CarController::RefreshWheels() {
    wheels_.clear();
    Rigidbody* body = body_.get();
    for (VehicleWheel* wheel : gameObject().GetComponentsInChildren<VehicleWheel>()) {
        // A wheel below another Rigidbody nested in this hierarchy belongs to that body and is not
        // driven from here.
        if (wheel->gameObject().GetComponentInParent<Rigidbody>() != body) continue;
        wheel->SetCarController(this);
        wheels_.push_back(wheel);
    }
}

void CarController::Awake() {
    if (Status valid = settings_.Validate(); !valid) {
        engine().log().Error(
            fmt::format("CarController on '{}': {}; driving with the default "
                        "settings",
                        gameObject().name(), valid.message()));
        // The defaults guarantee a usable gear list and torque curve for the steps that follow.
        settings_ = CarSettings();
    }
    engineRunning_ = settings_.engineRunningAtStart;
    automaticGear_ = settings_.automaticGear;
    body_ = GetComponent<Rigidbody>();
    if (!body_) {
        engine().log().Error(
            fmt::format("CarController on '{}' has no Rigidbody to drive", gameObject().name()));
    }
    if (const GameObject* center = gameObject().Find("COM"); center && body_)
        body_->SetCenterOfMass(center->transform().localPosition());
    const auto mask = VehicleSettingsOf(engine()).GroundMask(engine().settings());
    if (mask) {
        groundMask_ = mask.value();
    } else {
        engine().log().Error(
            fmt::format("CarController on '{}': {}", gameObject().name(), mask.error().message));
    }
}

void CarController::Start() {
    RefreshWheels();
}

void CarController::OnDisable() {
    // Finishes an interrupted change at once, so that the truck does not come back with
    // changingGear_ set and no sequence left to clear it.
    if (!changingGear_) return;
    if (gearChange_ != 0) StopCoroutine(gearChange_);
    gearChange_ = 0;
    EngageGear(pendingGear_);
}

// Leaves the direction alone unless the gearbox is fully automatic, no change is running and the
// truck stands. One pedal has to be pressed while the other is released, so holding both keeps the
// current direction.
void CarController::ChooseDirection(float throttle, float brake, float forwardSpeed) {
    if (changingGear_ || !automaticGear_ || semiAutomaticGear_) return;
    const bool standing = std::abs(forwardSpeed) < kStandingSpeed;
    if (!standing) return;
    if (direction_ > 0 && brake > kPressed && throttle < kPressed) {
        ChangeGear(-1);
    } else if (direction_ < 0 && throttle > kPressed && brake < kPressed) {
        ChangeGear(0);
    }
}

float CarController::SteerLimit(float kmh) const {
    // Linear between the two angles: with the defaults, 50 km/h gives t = 0.5 and a limit of 35 +
    // (7 - 35) * 0.5 = 21 degrees. The floor of 1 km/h avoids dividing by zero.
    const float t = std::clamp(kmh / std::max(settings_.highSpeedSteerAt, 1.0f), 0.0f, 1.0f);
    return settings_.maxSteerAngle + (settings_.highSpeedSteerAngle - settings_.maxSteerAngle) * t;
}

void CarController::FixedUpdate() {
    Rigidbody* body = body_.get();
    PhysicsWorld* world = engine().Get<PhysicsWorld>();
    const auto dt = static_cast<float>(engine().clock().FixedDeltaTime());
    if (!body || !world || body->isKinematic() || !(dt > 0)) return;

    const Transform& own = transform();
    const glm::vec3 velocity = body->velocity();
    const glm::vec3 up = own.up();
    const float forwardSpeed = glm::dot(velocity, own.forward());
    const float kmh = glm::length(velocity - up * glm::dot(velocity, up)) * kMsToKmh;

    const float throttle = canControl_ ? throttle_ : 0.0f;
    const float brake = canControl_ ? brake_ : 0.0f;
    const float steering = canControl_ ? steering_ : 0.0f;
    // Losing control releases the pedals but applies the parking brake in full.
    const float parking = canControl_ ? handbrake_ : 1.0f;
    ChooseDirection(throttle, brake, forwardSpeed);

    // With automatic direction choice in reverse the pedals swap roles.
    const bool swapped = automaticGear_ && !semiAutomaticGear_ && direction_ < 0;
    float drivePedal = swapped ? brake : throttle;
    float brakePedal = swapped ? throttle : brake;
    // Positive when the truck rolls the way the selected direction points, negative when it rolls
    // against it.
    const float alongGear = forwardSpeed * static_cast<float>(direction_);
    // Rolling back at 1 m/s in a forward gear with 0.8 gas gives a brake pedal of at least 0.8 and
    // no drive, until the roll has nearly stopped.
    if (alongGear < -kOpposingSpeed) {
        brakePedal = std::max(brakePedal, drivePedal);
        drivePedal = 0.0f;
    }
    const float limit = direction_ > 0 ? settings_.maxSpeed : settings_.reverseMaxSpeed;
    // At a limit of 120 km/h the pedal passes whole up to 116, is halved at 118 and is cut to
    // nothing from 120.
    const float governed =
        drivePedal *
        std::clamp((limit - std::abs(forwardSpeed) * kMsToKmh) / kGovernorBand, 0.0f, 1.0f);

    int driven = 0;
    float rimRadius = 0.0f;
    for (const VehicleWheel* wheel : wheels_) {
        if (!wheel->drive) continue;
        ++driven;
        rimRadius += wheel->radius;
    }
    // During a change the powertrain already gets the ratio of the coming gear, while engaged is
    // false.
    const int selected = changingGear_ ? pendingGear_ : gear_;
    const bool reverse = changingGear_ ? pendingGear_ < 0 : direction_ < 0;
    const float gearRatio =
        reverse
            ? settings_.reverseRatio
            : settings_
                  .gearRatios[static_cast<std::size_t>(std::clamp(selected, 0, gearCount() - 1))];
    PowertrainDemand demand;
    demand.throttle = governed;
    demand.ratio = gearRatio * settings_.finalDrive;
    demand.engaged = !changingGear_;
    demand.rimSpeed = alongGear;
    // The mean radius of the driven wheels; the fixed value avoids dividing by zero when no wheel
    // is driven.
    demand.wheelRadius = driven > 0 ? rimRadius / static_cast<float>(driven) : 0.5f;
    demand.running = engineRunning_;
    const PowertrainForces forces = powertrain_.Step(settings_, demand, dt);

    // Comes after the powertrain step so that the advice rests on this step's shaft speed. Reverse
    // has a single ratio and is left out.
    if (automaticGear_ && !changingGear_ && direction_ > 0 && engineRunning_) {
        const int shift = ShiftSchedule(settings_).Advise(gear_, powertrain_.shaftRpm(), governed);
        if (shift != 0) ChangeGear(gear_ + shift);
    }

    const float pressure =
        airBrake_.Step(brakePedal, settings_.brakeApplyTime, settings_.brakeReleaseTime, dt);
    const float steerTarget = steering * SteerLimit(kmh);
    const float steerStep = settings_.steerSpeed * dt;
    // Limits the change per step: 90 degrees a second at a step of 0.02 s allows 1.8 degrees.
    steerAngle_ += std::clamp(steerTarget - steerAngle_, -steerStep, steerStep);

    // Drag grows with the square of the speed and points against the motion: 25 m/s with a
    // dragArea of 5 gives 0.5 * 1.2 * 5 * 625 = 1875 N.
    body->AddForce(-0.5f * kAirDensity * settings_.dragArea * glm::length(velocity) * velocity);

    // The driven wheels split the force equally, so adding a driven wheel does not add drive.
    const float share = driven > 0 ? 1.0f / static_cast<float>(driven) : 0.0f;
    const WheelBody on{
        *world, *body, body->worldCenterOfMass(), groundMask_, settings_.rollInfluence, dt};
    for (VehicleWheel* wheel : wheels_) {
        WheelCommand command;
        command.steerAngle = steerAngle_;
        if (wheel->drive) {
            // The powertrain works along the selected gear, so the sign of direction_ turns its
            // force backwards in reverse.
            command.drive = forces.drive * share * static_cast<float>(direction_);
            command.engineBrake = forces.engineBrake * share;
        }
        command.brakeLimit = wheel->BrakeLimit(pressure, parking);
        wheel->Simulate(on, command);
    }
}

void CarController::Update() {
    fuelConsumption_ = FuelConsumption(settings_.fuel, speed(), engineRpm(), throttle_);
}

void CarController::Fields(FieldReader& fields) {
    settings_.Fields(fields);
    fields("lowBeamHeadlightsOn", lowBeam_)("highBeamHeadlightsOn", highBeam_)(
        "canControl", canControl_)("aiDriven", aiDriven_)("semiAutomaticGear", semiAutomaticGear_)(
        "onEngineStarted", onEngineStarted)("onEngineStartSound", onEngineStartSound)(
        "onEngineStopped", onEngineStopped);
}

}  // namespace lh
