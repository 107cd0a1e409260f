/*
 * Turns a mode number and a target truck into calls on one VehicleCameraMode per frame. Start
 * finds the orbit component, initialises the modes and activates the current one; LateUpdate then
 * steps whatever Current returns. Switching modes or trucks before Start only records the choice,
 * since started_ holds back the calls on the modes.
 */
#include "platform/kits/vehicle/VehicleCamera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/Trailer.h"

namespace lh {

VehicleCameraMode* VehicleCamera::Current() {
    switch (mode_) {
        case kCabMode:
            return &cab;
        case kOrbitMode:
            if (VehicleCameraMode* orbit = this->orbit()) return orbit;
            return &chase;
        default:
            return &chase;
    }
}

// The Ref holds a Component, so the mode interface is recovered by a cross cast; a null reference
// gives null, and Current then falls back to the chase camera.
VehicleCameraMode* VehicleCamera::orbit() const {
    return dynamic_cast<VehicleCameraMode*>(orbit_.get());
}

void VehicleCamera::ResetTarget(CarController* car) {
    // The truck being left would otherwise keep its interior view switched on.
    if (CarController* old = target_.get(); old && old != car) old->SetInteriorView(false);
    target_ = car;
    if (!started_ || !car) return;
    Current()->Reset(transform(), car->transform(), targetOffset);
    ShowInterior();
}

void VehicleCamera::SetTrailer(Trailer* trailer) {
    trailer_ = trailer;
}

void VehicleCamera::SetMode(int mode) {
    const int chosen = std::clamp(mode, 0, modeCount() - 1);
    if (!started_) {
        mode_ = chosen;
        return;
    }
    CarController* car = target_.get();
    // The old mode must be deactivated before mode_ changes, because Current reads mode_.
    if (car) Current()->Deactivate(transform(), car->transform(), targetOffset);
    mode_ = chosen;
    if (car) Current()->Activate(transform(), car->transform(), targetOffset);
    ShowInterior();
}

void VehicleCamera::ShowInterior() {
    if (CarController* car = target_.get()) car->SetInteriorView(Current()->interior());
}

void VehicleCamera::FindTarget() {
    // LateUpdate calls this every frame, so a player that appears late is still picked up, while a
    // target already set is kept.
    if (target_) return;
    if (GameObject* player = engine().world().FindWithTag("Player"))
        target_ = player->GetComponentInChildren<CarController>();
}

void VehicleCamera::Start() {
    orbit_ = dynamic_cast<Component*>(GetComponent<VehicleCameraMode>());
    started_ = true;
    FindTarget();
    cab.Initialize(transform());
    chase.Initialize(transform());
    if (VehicleCameraMode* orbit = this->orbit()) orbit->Initialize(transform());
    // Fields writes mode_ unchecked, and modeCount is right only once orbit_ is set: mode 2
    // without an orbit component becomes 1.
    mode_ = std::clamp(mode_, 0, modeCount() - 1);
    if (CarController* car = target_.get())
        Current()->Activate(transform(), car->transform(), targetOffset);
    ShowInterior();
}

void VehicleCamera::LateUpdate() {
    FindTarget();
    CarController* car = target_.get();
    if (!car) return;
    const Trailer* trailer = trailer_.get();
    chase.extraDistance =
        trailer && trailer->hitched() ? static_cast<float>(trailer->minCameraDistance) : 0.0f;
    Current()->Step(transform(), car->transform(), targetOffset, tiltOffset,
                    static_cast<float>(engine().clock().DeltaTime()));
}

void VehicleCamera::Fields(FieldReader& fields) {
    fields("mode", mode_)("targetOffset", targetOffset)("tiltOffset", tiltOffset)(
        "cabAnchor", cab.anchorPath)("chaseDistance", chase.distance)("chaseHeight", chase.height)(
        "chaseDamping", chase.positionDamping)("target", target_);
}

}  // namespace lh
