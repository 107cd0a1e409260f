/*
 * Drives the dashboard from one looping coroutine. Start finds the truck and the sky, reads the
 * settings and, unless the UI is switched off, starts LateDisplay. Its fast pass redraws labels
 * and needles and adds burnt fuel to totalConsumption; its slow pass takes that sum off the
 * gauge's fill and tests the new level for a low and an empty tank. A flag latches each of these
 * two events, so the loop raises it once. Prefs only seeds the gauge: nothing here writes the
 * level back.
 */
#include "vehicle/dashboard/DashboardInputs.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FindInScene.h"
#include "platform/core/GameObject.h"
#include "platform/kits/sky/ClockTicks.h"
#include "platform/kits/sky/Sky.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/VehicleSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "vehicle/dashboard/DashboardButtons.h"
#include "vehicle/dashboard/GameLookups.h"
#include "vehicle/dashboard/RoadsideRescue.h"

namespace lh {

namespace {

constexpr double kFuelMessageSeconds = 10.0;
constexpr float kMphPerKmh = 0.62f;
// The readings are taken every tick, so a tick burns four frames' worth of the kit's
// per-frame reading: the tank lasts as the trucks were tuned for.
constexpr float kFramesPerTick = 4.0f;

// Only z is replaced, so the needle keeps its own tilt in x and y.
void SetNeedle(GameObject* needle, float degrees) {
    if (!needle) return;
    Transform& transform = needle->transform();
    glm::vec3 euler = transform.localEulerAngles();
    euler.z = degrees;
    transform.SetLocalEulerAngles(euler);
}

}  // namespace

void DashboardInputs::Fields(FieldReader& fields) {
    fields("RPMNeedle", RPMNeedle)("KmhNeedle", KmhNeedle)("KMHLabel", KMHLabel)(
        "KMHLabelInside", KMHLabelInside)("SpeedType", SpeedType)("GearLabel", GearLabel)(
        "GearLabelInside", GearLabelInside)("Hour", Hour)("FuelGuage", FuelGuage)("isInside",
                                                                                  isInside);
}

void DashboardInputs::Start() {
    currentCarController = FindPlayerTruck(engine().world());
    sky = FindInScene<Sky>(engine().world());
    const VehicleSettings& settings = VehicleSettingsOf(engine());
    if (settings.speedUnit != SpeedUnit::Kmh && SpeedType) SpeedType->text = "MPH";
    // Returning here means the loop never starts: no fuel is counted and the gauge is not loaded
    // from Prefs.
    if (settings.uiType == UiType::None) {
        gameObject().SetActive(false);
        SetEnabled(false);
        return;
    }
    isKmh = settings.speedUnit == SpeedUnit::Kmh;
    StartCoroutine(LateDisplay());
    SetLabels();
}

void DashboardInputs::SetLabels() {
    currentCarController = FindPlayerTruck(engine().world());
    // The stored level replaces the current fill, so a level that should survive this call must be
    // in Prefs first.
    if (FuelGuage) FuelGuage->SetFillAmount(Prefs::Fuel());
}

void DashboardInputs::GetVehicle(CarController* vehicle) {
    // The match is on any part of the name. A null vehicle or a rejected copy leaves the current
    // truck in place.
    if (vehicle && vehicle->gameObject().name().find("Clone") == std::string::npos)
        currentCarController = vehicle;
}

Sequence DashboardInputs::LateDisplay() {
    while (true) {
        // Runs before the slow update, so this tick's fuel is already in the sum that GetValues2
        // takes off.
        GetValues();
        // The increment after the reset makes the next count start at 1, so the slow update runs
        // every 70 passes: 70 x 0.07 s = 4.9 s.
        if (x == kTicksPerSlowUpdate) {
            GetValues2();
            x = 0;
        }
        ++x;
        co_await WaitForSeconds(kTickSeconds);
    }
}

void DashboardInputs::SetSpeedLabel(float speed) {
    Text* label = isInside ? KMHLabelInside.get() : KMHLabel.get();
    if (!label) return;
    // The kit's speed is in km/h and is converted for display only: 100 km/h reads 62 in mph.
    label->text = speedTexts_.Text(isKmh ? speed : speed * kMphPerKmh);
}

void DashboardInputs::GetValues() {
    const CarController* car = currentCarController.get();
    if (!car) return;
    SetSpeedLabel(car->speed());
    if (Text* gear = isInside ? GearLabelInside.get() : GearLabel.get())
        gear->text = GearText(car->currentGear(), car->changingGear(), car->direction());
    RPMNeedleRotation = car->engineRpm() / 70.0f;
    // More revs lower the angle: 1400 rpm gives 1400 / 70 = 20, so the needle stands at 80
    // degrees.
    SetNeedle(RPMNeedle.get(), 100.0f - RPMNeedleRotation);
    if (KmhNeedle) {
        KMHNeedleRotation = car->speed() * 1.6f;
        // At 50 km/h the rotation is 80, so the needle stands at 56 degrees. It uses km/h even
        // when the label shows mph.
        SetNeedle(KmhNeedle.get(), 136.0f - KMHNeedleRotation);
    }
    totalConsumption += car->fuelConsumption() * kFramesPerTick;
}

void DashboardInputs::GetValues2() {
    if (sky && Hour) Hour->text = ClockText(HourOfDay(sky->ticks()));
    Image* gauge = FuelGuage.get();
    if (gauge) {
        gauge->SetFillAmount(gauge->fillAmount - totalConsumption);
        // Cleared once taken off, or the same fuel would be charged again at the next slow update.
        totalConsumption = 0;
        // The warning is tested before the empty tank, so when one update crosses both limits,
        // FuelRunOut hides the message just shown.
        if (!messageShown && gauge->fillAmount < kLowFuel) ShowFuelMessage();
        if (!isFuelRunOut && gauge->fillAmount < kEmptyTank) FuelRunOut();
    }
    const CarController* car = currentCarController.get();
    // There is no latch here: a reading still above the limit asks for another free rescue at each
    // slow update.
    if (car && car->speed() > kRunawaySpeed) {
        const GameObject* menu = FindBelowRoot(engine().world(), "UI", "RescueMenu");
        if (auto* rescue = menu ? menu->GetComponent<RoadsideRescue>() : nullptr)
            rescue->Rescue(true);
    }
}

void DashboardInputs::ShowFuelMessage() {
    GameObject* fuel = FuelGuage ? FuelGuage->gameObject().parent() : nullptr;
    GameObject* message = fuel ? fuel->Find("Message") : nullptr;
    if (message) {
        if (GameObject* label = message->Find("Image/Text")) {
            if (auto* text = label->GetComponent<Text>()) text->text = "Low fuel!";
        }
        message->SetActive(true);
    }
    // Set even when no message object was found, so the slow update does not try again.
    messageShown = true;
    StartCoroutine(HideFuelMessage());
}

Sequence DashboardInputs::HideFuelMessage() {
    co_await WaitForSeconds(kFuelMessageSeconds);
    // Looked up after the wait instead of being held across it, so a message that has gone by then
    // is skipped.
    if (GameObject* message = engine().world().Find("UI/DashBoard/Fuel/Message"))
        message->SetActive(false);
}

void DashboardInputs::FuelRunOut() {
    if (GameObject* message = engine().world().Find("UI/DashBoard/Fuel/Message"))
        message->SetActive(false);
    GameObject* fuel = FuelGuage ? FuelGuage->gameObject().parent() : nullptr;
    if (GameObject* panel = fuel ? fuel->Find("FuelRunOut") : nullptr) panel->SetActive(true);
    if (CarController* car = currentCarController.get(); car && car->engineRunning())
        car->KillOrStartEngine(false);
    isFuelRunOut = true;
    // Stopping the engine alone would not keep it off; this flag on the neighbouring component
    // makes the cab's switches refuse a start.
    if (auto* buttons = GetComponent<DashboardButtons>()) buttons->isWreckOrFuelOut = true;
}

}  // namespace lh
