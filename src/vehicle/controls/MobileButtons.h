#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kits/vehicle/DesktopInputMapper.h"
#include "vehicle/controls/DeviceArbiter.h"
#include "vehicle/dashboard/CruiseThrottle.h"

namespace lh {

class AudioSource;
class CarController;
class Image;
class Material;
class Pressable;
class SteeringWheel;
class VehicleCamera;

// The player's controls on the controls layer "UI/Controls": pedals, retarder, horn and one of
// three steering schemes (on-screen buttons, the steering-wheel widget, tilting the device),
// fed to the truck every frame together with the keyboard and game pads. It is the one input
// layer of the driving scene: with touch control off (keyboard control type) the touch pedals
// and wheel hide but keyboard and pads still drive through here. Whichever device was used
// last drives, so two devices never fight over the truck.
class MobileButtons : public Component, public CruiseThrottle {
  public:
    // The schemes as Prefs.Controller stores them.
    static constexpr int kButtons = 0;
    static constexpr int kTilt = 1;
    static constexpr int kWheel = 2;

    Ref<CarController> carController;
    Ref<Pressable> gasButton, brakeButton;
    Ref<Pressable> airButton;  // the retarder
    Ref<Pressable> leftButton, rightButton;
    Ref<SteeringWheel> steeringWheel;  // its parent object is the wheel layout
    Ref<Pressable> handbrakeButton;
    Ref<GameObject> ccButton, gearButton;
    Ref<Pressable> hornButton;  // the current layout's "Horn"

    float gasInput = 0.0f, brakeInput = 0.0f;
    float leftInput = 0.0f, rightInput = 0.0f;
    float steeringWheelInput = 0.0f;
    // Cruise throttle, set by the cab's cruise control.
    float ccInput = 0.0f;
    float gyroInput = 0.0f;

    std::vector<std::string> airBrakes;  // clips of the air-brake release hiss
    float controllerType = 0.0f;
    float sensitivity = 0.0f;
    float gravity = 1.5f;

    float cruiseThrottle() const override { return ccInput; }
    void SetCruiseThrottle(float throttle) override { ccInput = throttle; }

    // Presses a cab button by name (the layouts' indicator, cruise and gear buttons).
    void CabButton(const std::string& button);

    // Couples the trailer whose zone the truck is in (the "ConnectTrailer" button).
    void ConnectTrailer();

    // (Re)binds the truck, the camera controller, the brake lamps, their lens and the sounds;
    // after coupling and when another truck was chosen.
    void SetController();
    // Switches the scheme and stores it; an index outside 0..2 is stored and steers nothing.
    void ChangeController(int index);
    // The generic pedal step: up by fixed step x rate while pressed, down by fixed step x
    // gravity otherwise, within 0..1.
    static float Pressing(float input, bool pressing, float fixedStep, float rate, float gravity);

    // The device that drives now, and the indicator buttons of the shown layout (for the
    // cab's indicator colours).
    InputDevice drivingDevice() const { return arbiter_.driving(); }
    GameObject* signalLeft() const { return signalLeft_.get(); }
    GameObject* signalRight() const { return signalRight_.get(); }

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    void ApplyScheme(int index);
    void ShowLayout(const std::string& name);
    void PlaceBrakeButtons(bool mirrored);
    void BrakeApplied(float step, float value);
    void BrakeReleased(float step, float value);
    void Horn(bool pressed);
    void AirBrakeHiss(bool pressed);
    void Retarder(bool pressed, float speed);
    void SetBrakeLamps(bool on);
    void LensTowards(float red, float alpha, float factor);
    void SetLens(float red, float alpha);
    void CancelCruise(bool warn);
    bool lowBeamsOn() const;
    InputActivity TouchActivity() const;

    Ref<AudioSource> airBrake_, brakeOff_, retarder_, horn_;
    Ref<GameObject> truckBrakeLight_, trailerBrakeLight_, hornObject_;
    Material* brakeMaterial_ = nullptr;
    Ref<Component> db_;
    Ref<VehicleCamera> vc_;
    Ref<GameObject> signalLeft_, signalRight_;
    glm::vec3 orgBrakeButtonPos_{0.0f}, orgAirBrakePos_{0.0f};

    bool touchShown_ = true;  // the kit's control type is touch
    bool isHornPlaying_ = false, isRetarderPlaying_ = false, isAirPlaying_ = false;
    bool playAirBrake_ = true;
    bool isBrakeSetOff_ = false, isBrakeSetOn_ = false;
    bool playBrakeOff_ = false;

    DesktopInputMapper keyboardMapper_, padMapper_;
    DeviceArbiter arbiter_;
};

}  // namespace lh
