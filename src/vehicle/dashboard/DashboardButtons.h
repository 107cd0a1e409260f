#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class AudioSource;
class CarController;
class CruiseThrottle;
class GameObject;
class Image;
class Init;
class WiperControl;

// The cab's switches, on "UI/DashBoard" next to DashboardInputs. Every dashboard and control
// button calls OnClick with its name: lamps (headlights, tail, indicators, hazard, reverse),
// wipers, camera view, gears, engine start and stop, cruise control, the roadside offers, the
// rescue window ("Tow") and quitting to the menu. It also holds isWreckOrFuelOut, which keeps a
// stopped engine from being started while the truck is wrecked or out of fuel.
//
// Button colours: active green, idle white, refused red (DashboardColors.h); the indicator
// arrows and the headlight switch use full green, cyan and white.
class DashboardButtons : public Component {
  public:
    static constexpr double kShortWait = 0.5;            // blink phase, cruise-control cancel flash
    static constexpr double kLongWait = 3.0;             // cruise-control keeper period
    static constexpr float kCruiseMinimumSpeed = 60.0f;  // km/h: cruise control engages above
    static constexpr int kIndicatorPhases = 10;          // an indicator flashes five times

    Ref<CarController> carController;
    Ref<GameObject> trailer;  // the coupled trailer, or none
    // white = off, green = low beam, cyan = high beam
    Ref<Image> Headlights;
    // dashboard arrows: green while the lamp is lit
    Ref<Image> leftIndicator;
    Ref<Image> rightIndicator;
    // the current control scheme's indicator buttons; the scheme re-points them
    Ref<Image> leftIndicatorButton;
    Ref<Image> rightIndicatorButton;
    Ref<Image> hazardButton;
    Ref<Image> wiperButton;
    Ref<GameObject> truckLeftIndicator;
    Ref<GameObject> truckRightIndicator;
    Ref<GameObject> trailerLeftIndicator;
    Ref<GameObject> trailerRightIndicator;
    bool gearReverse = false;  // the D/R selector is on R
    int currentCam = 1;
    Ref<AudioSource> stick;  // the switch click
    int wipers = 0;          // 0 off, 1 slow, 2 fast
    bool otherButtons = false;
    // A stopped engine may not be started: set by the wreck and the empty tank, cleared by
    // the roadside services.
    bool isWreckOrFuelOut = false;
    float ccSpeed = 0;  // km/h
    // "left", "right", "hazard" or "" for none.
    std::string signal;
    int signalTime = 0;  // blink phases since the function was switched on
    bool blinking = false;

    void OnClick(const std::string& button);
    // (Re)binds the truck, its switch sound and lamps, a coupled trailer's lamps and the
    // camera label; after the truck or trailer changed.
    void SetButtons();
    // Switches an indicator function ("left", "right", "hazard") on, or off when it is on.
    void SignalClick(const std::string& direction);
    // Ends cruise control with a red flash; without warn only when it is on.
    void CancelCC(bool warn);
    // The roadside services: refuel or repair, start the engine and clear isWreckOrFuelOut.
    // cost and cost2 are the fuel and repair parts of the price, without the service fee.
    void GasService(bool isRewarded, int cost);
    void RepairService(bool isRewarded, int cost2);

    void Fields(FieldReader& fields) override;

  protected:
    void Start() override;

  private:
    void Click();
    void StepHeadlights();
    void StepWipers();
    void ChangeCamera();
    void ToggleCruiseControl();
    void SelectDriveOrReverse();
    void GearUp();
    void GearDown();
    void ToggleOtherButtons();
    void ConnectTrailer();
    void StartEngine();
    void StartStop();
    void OfferRoadsideRepair();
    void OfferRoadsideFuel();
    void Quit();
    void OpenRescue();

    void SetReverse(bool on);
    void ShowSignalPhase(bool lit);
    CruiseThrottle* cruiseThrottle() const;
    WiperControl* wiperControl() const;
    GameObject* TruckObject() const;
    Init* DrivingScene() const;
    GameObject* CoupledTrailer() const;
    void SetCameraLabel(int mode, int modeCount);

    Sequence Blink();
    Sequence KeepCruise();
    Sequence FlashCruiseCancel();

    Ref<Component> wt;  // the weather's wiper control on "Assets/Weather"
    SequenceId blink_ = 0;
    SequenceId keeper_ = 0;
};

}  // namespace lh
