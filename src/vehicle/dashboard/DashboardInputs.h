#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "vehicle/dashboard/DashboardReadouts.h"

namespace lh {

class CarController;
class GameObject;
class Image;
class Sky;
class Text;

// The dashboard's gauges on "UI/DashBoard": every 0.07 s it copies speed, gear and engine
// speed into the labels and needles and adds up the fuel burnt; every 70 ticks it sets the
// clock, lowers the fuel gauge, warns of low fuel, stops the engine on an empty tank and calls
// the roadside rescue for a runaway speed reading. The fuel gauge's fill amount is the live
// fuel level (1 full, 0 empty); Prefs.Fuel is its stored copy.
class DashboardInputs : public Component {
  public:
    static constexpr double kTickSeconds = 0.07;
    static constexpr int kTicksPerSlowUpdate = 70;
    static constexpr float kLowFuel = 0.3f;
    static constexpr float kEmptyTank = 0.01f;
    static constexpr float kRunawaySpeed = 250.0f;  // km/h: only a physics fault gets there

    Ref<CarController> currentCarController;
    Ref<GameObject> RPMNeedle;
    Ref<GameObject> KmhNeedle;  // may be absent
    Ref<Sky> sky;
    Ref<Text> KMHLabel;
    Ref<Text> KMHLabelInside;
    Ref<Text> SpeedType;
    Ref<Text> GearLabel;
    Ref<Text> GearLabelInside;
    Ref<Text> Hour;
    Ref<Image> FuelGuage;  // "UI/DashBoard/Fuel/Radial"
    // The cab view's labels are written instead of the outside ones.
    bool isInside = false;
    float RPMNeedleRotation = 0;  // degrees
    float KMHNeedleRotation = 0;  // degrees
    bool isKmh = true;
    // Fuel burnt since the last gauge update, as a fraction of a full tank.
    float totalConsumption = 0;
    int x = 0;  // ticks since the last slow update
    bool messageShown = false;
    bool isFuelRunOut = false;

    // Finds the player's truck again and loads the fuel gauge from Prefs.Fuel.
    void SetLabels();
    // Adopts a vehicle as the current truck unless its object is an unnamed copy ("Clone").
    void GetVehicle(CarController* vehicle);
    // The fast update, every tick.
    void GetValues();
    // The slow update, every 70 ticks.
    void GetValues2();
    // The empty-tank stop: the engine stops and may not be started until a roadside service.
    void FuelRunOut();
    void ShowFuelMessage();

    void Fields(FieldReader& fields) override;

  protected:
    void Start() override;

  private:
    Sequence LateDisplay();
    Sequence HideFuelMessage();
    void SetSpeedLabel(float speed);

    SpeedTexts speedTexts_;
};

}  // namespace lh
