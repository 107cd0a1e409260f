/*
 * Gathers the touch controls, keyboard and pads into one set of inputs each frame and feeds them
 * to the player's truck. Awake finds the truck and lays out the chosen steering scheme; Update
 * then ramps the touch pedals, reads the other devices, lets the arbiter pick who drives and mixes
 * the result with cruise control. The mixed state also drives the brake lamps, the horn, air and
 * retarder sounds and the look of the on-screen pedals. Those effects are called every frame, so
 * they keep flags that turn a held control into one start and one stop.
 */
#include "vehicle/controls/MobileButtons.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/DesktopVehicleInput.h"
#include "platform/kits/vehicle/SteeringWheel.h"
#include "platform/kits/vehicle/VehicleCamera.h"
#include "platform/kits/vehicle/VehicleSettings.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pressable.h"
#include "profile/Prefs.h"
#include "vehicle/controls/ControlMix.h"
#include "vehicle/controls/DeviceControls.h"
#include "vehicle/controls/PlayerRig.h"
#include "vehicle/controls/PressFeedback.h"
#include "vehicle/controls/RegisteredCall.h"
#include "vehicle/controls/SchemeSteering.h"
#include "vehicle/controls/TrailerCoupling.h"
#include "vehicle/dashboard/DashboardButtons.h"

namespace lh {

namespace {

bool Held(const Ref<Pressable>& control) {
    return control && control->isPressed();
}

// The on-screen pedal goes down with the pedal the truck gets, from whichever device.
void ShowHeld(const Ref<Pressable>& control, bool held) {
    // A control that is not held gets no call, so a release is not reported from here.
    if (!control || !held) return;
    if (auto* feedback = control->GetComponent<PressFeedback>()) feedback->SetHeldElsewhere(true);
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const Ref<T>& control, bool shown) {
    if (control) control->gameObject().SetActive(shown);
}

// The factor is clamped, so a long step lands on the target and does not overshoot it.
float Lerp(float from, float to, float factor) {
    return from + (to - from) * std::clamp(factor, 0.0f, 1.0f);
}

// An object with a RectTransform is placed by its anchors and others by local position;
// SetAnchoredPosition makes the same choice, so a position read here can be written back there.
glm::vec3 AnchoredPosition(const Ref<Pressable>& control) {
    if (!control) return glm::vec3(0.0f);
    const RectTransform* rect = control->gameObject().rectTransform();
    return rect ? glm::vec3(rect->anchoredPosition, 0.0f) : control->transform().localPosition();
}

void SetAnchoredPosition(const Ref<Pressable>& control, glm::vec3 position) {
    if (!control) return;
    if (RectTransform* rect = control->gameObject().rectTransform()) {
        rect->anchoredPosition = glm::vec2(position);
    } else {
        control->transform().SetLocalPosition(position);
    }
}

// The scale goes on the child, so a mirrored picture leaves the control's own transform as it is.
void SetFirstChildScale(const Ref<Pressable>& control, glm::vec3 scale) {
    if (control && control->gameObject().childCount() > 0)
        control->gameObject().GetChild(0)->transform().SetLocalScale(scale);
}

AudioSource* SoundOf(GameObject& truck, std::string_view path) {
    GameObject* object = truck.Find(path);
    return object ? object->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

// Moves a pedal by one step per call and keeps it within 0 to 1. With a step of 0.02 and a rate of
// 0.75 a held pedal gains 0.015 a call, and with a release rate of 1.5 it loses 0.03, so it comes
// up twice as fast as it goes down.
float MobileButtons::Pressing(float input, bool pressing, float fixedStep, float rate,
                              float releaseRate) {
    const float next = pressing ? input + fixedStep * rate : input - fixedStep * releaseRate;
    return std::clamp(next, 0.0f, 1.0f);
}

void MobileButtons::Awake() {
    if (!enabled()) return;
    // Must come before ChangeController, which needs the truck, the camera, the cab buttons and
    // touchShown_ found here.
    SetController();
    // Taken before any scheme is applied, because the tilt scheme moves both buttons and
    // PlaceBrakeButtons returns them to these positions.
    orgBrakeButtonPos_ = AnchoredPosition(brakeButton);
    orgAirBrakePos_ = AnchoredPosition(airButton);
    ChangeController(Prefs::Controller());
    sensitivity = Prefs::Sensitivity();
    gravity = 1.5f;
}

// Looks up everything that hangs on the truck, the camera and the cab. It can run before a truck
// exists: the touch controls are then still hidden if need be, and Update calls it again each
// frame until there is a truck.
void MobileButtons::SetController() {
    World& world = engine().world();
    carController = FindDrivenTruck(world);
    if (GameObject* camera = world.FindWithTag("MainCamera"))
        vc_ = camera->GetComponent<VehicleCamera>();
    touchShown_ = VehicleSettingsOf(engine()).controllerType == ControllerType::Mobile;

    // The cab buttons are needed for the layout's indicators even before a truck exists.
    db_ = FindRegistered(world.Find("UI/DashBoard"), "DashboardButtons");
    CarController* car = carController.get();
    // This layer alone feeds the player's truck, from every device; the truck's own keyboard
    // input would fight it.
    if (car) {
        if (auto* desktop = car->GetComponent<DesktopVehicleInput>()) desktop->SetEnabled(false);
    }

    if (!touchShown_) {
        // Keyboard and pads still drive through here; only the touch pedals and wheel go.
        if (car) car->SetSemiAutomaticGear(false);
        for (const Ref<Pressable>* control :
             {&gasButton, &leftButton, &rightButton, &brakeButton, &handbrakeButton, &airButton}) {
            SetShown(*control, false);
        }
        SetShown(ccButton.get(), false);
        SetShown(gearButton.get(), false);
        if (steeringWheel) SetShown(steeringWheel->gameObject().parent(), false);
    }

    if (!car) return;
    GameObject& truck = car->gameObject();
    truckBrakeLight_ = truck.Find("Chassis/Lights/Brake");
    GameObject* trailer = FindCoupledTrailer(world);
    trailerBrakeLight_ = trailer ? trailer->Find("Chassis/Lights/Brake") : nullptr;
    // Cleared first, so a truck without this lens does not go on colouring the previous one's
    // material.
    brakeMaterial_ = nullptr;
    if (GameObject* lens = truck.Find("Chassis/Lights/Brake/Brake")) {
        if (auto* renderer = lens->GetComponent<MeshRenderer>())
            brakeMaterial_ = renderer->sharedMaterial();
    }
    airBrake_ = SoundOf(truck, "Sounds/AirBrake");
    brakeOff_ = SoundOf(truck, "Sounds/BrakeOff");
    retarder_ = SoundOf(truck, "Sounds/Retarder");
    hornObject_ = truck.Find("Sounds/Horn");
    horn_ = hornObject_ ? hornObject_->GetComponent<AudioSource>() : nullptr;
    if (touchShown_) car->SetSemiAutomaticGear(true);
}

// Saves the scheme, tells the truck which steering source to use and rearranges the screen. An
// index other than the three known ones is still saved, but leaves the truck's steering flags as
// they were.
void MobileButtons::ChangeController(int index) {
    Prefs::SetController(index);
    controllerType = static_cast<float>(index);
    // Update adds the tilt and wheel values into the steering but refreshes only the chosen
    // scheme's, so a tilt of 0.4 left here would keep turning the truck under another scheme.
    gyroInput = 0.0f;
    if (VehicleCamera* camera = vc_.get()) camera->tiltOffset = 0.0f;
    steeringWheelInput = 0.0f;
    if (CarController* car = carController.get()) {
        if (index == kButtons) {
            car->SetUseAccelerometer(false);
            car->SetUseSteeringWheel(false);
        } else if (index == kTilt) {
            car->SetUseAccelerometer(true);
            car->SetUseSteeringWheel(false);
        } else if (index == kWheel) {
            car->SetUseAccelerometer(false);
            car->SetUseSteeringWheel(true);
        }
    }
    if (GameObject* down = gameObject().Find("ManualGear/Down")) {
        if (RectTransform* rect = down->rectTransform()) {
            const bool tilt = index == kTilt;
            rect->sizeDelta = tilt ? glm::vec2(148, 85) : glm::vec2(160, 85);
            rect->anchoredPosition = tilt ? glm::vec2(-119.1f, 121.2f) : glm::vec2(-294.7f, 42.3f);
        }
    }
    if (touchShown_) {
        ApplyScheme(index);
    } else {
        // Without touch control only the plain layout's horn and indicator buttons stay.
        if (steeringWheel) SetShown(steeringWheel->gameObject().parent(), false);
        ShowLayout("Button");
    }
}

void MobileButtons::ApplyScheme(int index) {
    GameObject* wheelLayout = steeringWheel ? steeringWheel->gameObject().parent() : nullptr;
    switch (index) {
        case kWheel:
            // The tilt scheme hides the wheel layout, so coming from tilt passes through here and
            // undoes the mirrored brake buttons; applying the wheel scheme again while it is shown
            // moves nothing.
            if (wheelLayout && !wheelLayout->activeSelf()) {
                wheelLayout->SetActive(true);
                PlaceBrakeButtons(false);
            }
            // The name must match the object in the scene letter for letter; as it is neither of
            // the two names ShowLayout checks, both of those layouts are hidden.
            ShowLayout("SteeeringWheel");
            if (SteeringWheel* wheel = steeringWheel.get())
                wheel->ApplySettings(Prefs::Sensitivity(), Prefs::Resolution());
            break;
        case kTilt:
            SetShown(wheelLayout, false);
            ShowLayout("Accelerometer");
            PlaceBrakeButtons(true);
            break;
        case kButtons:
            SetShown(wheelLayout, false);
            PlaceBrakeButtons(false);
            ShowLayout("Button");
            break;
        default:
            break;
    }
}

// Shows one layout and points the horn and indicator references at its buttons. The wheel's layout
// is not hidden here; the callers do that through the steering wheel's parent.
void MobileButtons::ShowLayout(const std::string& name) {
    for (const char* layout : {"Button", "Accelerometer"}) {
        if (name != layout) SetShown(gameObject().Find(layout), false);
    }
    GameObject* shown = gameObject().Find(name);
    SetShown(shown, true);
    // Gives null when the layout, the object or its Pressable is absent, and Held then reads the
    // control as not pressed.
    const auto pressable = [shown](std::string_view path) -> Pressable* {
        GameObject* object = shown ? shown->Find(path) : nullptr;
        return object ? object->GetComponent<Pressable>() : nullptr;
    };
    hornButton = pressable("Horn");
    signalLeft_ = shown ? shown->Find("SignalLeft") : nullptr;
    signalRight_ = shown ? shown->Find("SignalRight") : nullptr;
    // The cab's indicator buttons are the shown layout's.
    if (Component* cab = db_.get()) {
        // The cast is unchecked and relies on db_ being looked up under the name
        // "DashboardButtons".
        auto& buttons = static_cast<DashboardButtons&>(*cab);
        buttons.leftIndicatorButton = signalLeft_ ? signalLeft_->GetComponent<Image>() : nullptr;
        buttons.rightIndicatorButton = signalRight_ ? signalRight_->GetComponent<Image>() : nullptr;
    }
}

void MobileButtons::PlaceBrakeButtons(bool mirrored) {
    if (!mirrored) {
        SetAnchoredPosition(brakeButton, orgBrakeButtonPos_);
        SetAnchoredPosition(airButton, orgAirBrakePos_);
        SetFirstChildScale(brakeButton, glm::vec3(1.0f));
        SetFirstChildScale(airButton, glm::vec3(1.0f));
        return;
    }
    // The brake moves first, since the air button's x is worked out from the brake's new place:
    // with the left button at x 200 the brake goes to 200 and the air button to 182.3, keeping its
    // own height.
    SetAnchoredPosition(brakeButton, AnchoredPosition(leftButton));
    SetFirstChildScale(brakeButton, glm::vec3(-1, 1, 1));
    SetFirstChildScale(airButton, glm::vec3(-1, 1, 1));
    glm::vec3 air = AnchoredPosition(airButton);
    air.x = AnchoredPosition(brakeButton).x - 17.7f;
    SetAnchoredPosition(airButton, air);
}

// Reports no touch while the touch layout is off, so the arbiter cannot hand the driving to hidden
// controls.
InputActivity MobileButtons::TouchActivity() const {
    InputActivity activity;
    if (!touchShown_) return activity;
    for (const Ref<Pressable>* control : {&gasButton, &brakeButton, &airButton, &leftButton,
                                          &rightButton, &handbrakeButton, &hornButton}) {
        activity.touch = activity.touch || Held(*control);
    }
    activity.touch = activity.touch || (steeringWheel && steeringWheel->isHeld());
    return activity;
}

void MobileButtons::Update() {
    if (!carController) SetController();
    const float step = static_cast<float>(engine().clock().FixedDeltaTime());
    const float frame = static_cast<float>(engine().clock().DeltaTime());
    const Input* input = engine().Get<Input>();

    // The touch pedals ramp every frame, even while another device drives, so they carry on from
    // their true position when touch takes over.
    gasInput = Pressing(gasInput, Held(gasButton), step, 0.75f, gravity);
    brakeInput = Pressing(brakeInput, Held(brakeButton), step, 1.0f, gravity);
    const int scheme = static_cast<int>(controllerType);
    if (scheme == kButtons) {
        const float s = ButtonSteerRate(sensitivity);
        leftInput = StepSteerButton(leftInput, Held(leftButton), s, step);
        rightInput = StepSteerButton(rightInput, Held(rightButton), s, step);
    } else if (scheme == kTilt) {
        const float tilt = input ? input->acceleration().x : 0.0f;
        // Tilt is stepped by the frame's own time, whereas the pedals and steering buttons use the
        // fixed step.
        gyroInput = StepTilt(gyroInput, tilt, sensitivity, frame);
    } else if (scheme == kWheel && steeringWheel) {
        steeringWheelInput = steeringWheel->value();
    }

    // Stays at its defaults without the touch layout, so the mix gets nothing from touch.
    DeviceControls touch;
    if (touchShown_) {
        touch.inputs.throttle = gasInput;
        touch.inputs.brake = brakeInput;
        // The left button counts against the right: 0.8 right and 0.3 left, with no tilt or wheel,
        // steer 0.5 to the right.
        touch.inputs.steering =
            std::clamp(gyroInput + steeringWheelInput + rightInput - leftInput, -1.0f, 1.0f);
        touch.inputs.handbrake = Held(handbrakeButton) ? 1.0f : 0.0f;
        touch.gasPressed = Held(gasButton);
        touch.brakePressed = Held(brakeButton);
        touch.retarder = Held(airButton);
        touch.horn = Held(hornButton);
    }

    DeviceControls keyboard, pad;
    InputActivity activity = TouchActivity();
    if (input) {
        const float real = static_cast<float>(engine().clock().UnscaledDeltaTime());
        // Both mappers run every frame whichever device drives, so each keeps its own ramp going.
        keyboard = KeyboardControls(*input, keyboardMapper_, real);
        pad = GamepadControls(*input, padMapper_, real);
        activity.keyboard = KeyboardInUse(*input);
        activity.gamepad = GamepadInUse(*input);
    }
    const InputDevice device = arbiter_.Update(activity);

    CarController* car = carController.get();
    CruiseState cruise;
    if (car) {
        cruise.on = car->cruiseControl();
        cruise.throttle = ccInput;
        cruise.speedKmh = car->speed();
    }
    // The held part feeds the lamps, sounds and buttons below; the inputs part goes to the truck.
    const MixedControls mixed = MixControls(device, touch, keyboard, pad, cruise);

    // Exactly one of the two runs each frame; each clears or sets the flags the other stops on.
    if (mixed.held.brakePressed) {
        BrakeApplied(step, mixed.held.inputs.brake);
    } else {
        BrakeReleased(step, mixed.held.inputs.brake);
    }
    Horn(mixed.held.horn);
    ShowHeld(gasButton, mixed.held.gasPressed);
    ShowHeld(brakeButton, mixed.held.brakePressed);
    ShowHeld(airButton, mixed.held.retarder);
    ShowHeld(handbrakeButton, mixed.held.inputs.handbrake > 0.0f);
    AirBrakeHiss(mixed.held.gasPressed);
    Retarder(mixed.held.retarder, car ? car->speed() : 0.0f);

    // Only the truck's inputs and the cruise cancel wait for this check; the effects above have
    // already run, even without a truck.
    if (car && car->canControl() && !car->aiDriven()) {
        if (mixed.cancelCruise) CancelCruise(true);
        car->SetInputs(mixed.inputs);
    }
}

// Runs each frame while the brake is held, until the brake value reaches 1; from then on
// isBrakeSetOn_ skips the lamps and lens. It also arms the air hiss for the next press of the gas.
void MobileButtons::BrakeApplied(float step, float value) {
    playAirBrake_ = true;
    isBrakeSetOff_ = false;
    if (isBrakeSetOn_) return;
    if (!lowBeamsOn()) {
        CancelCruise(false);
        SetBrakeLamps(true);
    }
    // A step of 0.02 gives a factor of 0.3, so red goes from 0.7 to 0.79 in the first call and
    // closes in on 1 ever more slowly.
    LensTowards(1.0f, 1.0f, step * 15.0f);
    if (value >= 1.0f) isBrakeSetOn_ = true;
}

void MobileButtons::BrakeReleased(float step, float value) {
    if (isBrakeSetOff_) return;
    LensTowards(0.7f, 0.35f, step * 15.0f);
    // The pedal ramps down after it is let go, so the lens fades over several calls while the
    // lamps and the release sound wait for the value to reach zero.
    if (value != 0.0f) return;
    isBrakeSetOff_ = true;
    isBrakeSetOn_ = false;
    // Armed by AirBrakeHiss, so the sound comes once after a hiss and not on every release.
    if (playBrakeOff_) {
        if (AudioSource* sound = brakeOff_.get()) sound->Play();
        playBrakeOff_ = false;
    }
    if (!lowBeamsOn()) SetBrakeLamps(false);
}

// The flag makes a held button start the sound once; without it Play would be called again every
// frame.
void MobileButtons::Horn(bool pressed) {
    if (pressed && !isHornPlaying_) {
        if (GameObject* object = hornObject_.get()) object->SetActive(true);
        if (AudioSource* sound = horn_.get()) sound->Play();
        isHornPlaying_ = true;
    } else if (!pressed && isHornPlaying_) {
        if (AudioSource* sound = horn_.get()) sound->Stop();
        if (GameObject* object = hornObject_.get()) object->SetActive(false);
        isHornPlaying_ = false;
    }
}

// Takes the gas pedal, not the brake. A full round goes: braking arms the hiss, the next press of
// the gas plays it and arms the brake-off sound, and letting go of the gas disarms the hiss until
// the brake is used again.
void MobileButtons::AirBrakeHiss(bool pressed) {
    AudioSource* sound = airBrake_.get();
    if (pressed && !isAirPlaying_ && playAirBrake_) {
        if (sound) {
            sound->gameObject().SetActive(true);
            if (!airBrakes.empty()) {
                // The pick indexes the list, so with three clips it has to be 0, 1 or 2; an empty
                // list keeps the clip the source already has.
                const int pick = engine().random().Range(0, static_cast<int>(airBrakes.size()));
                sound->SetClip(airBrakes[static_cast<std::size_t>(pick)]);
            }
            sound->Play();
        }
        // Set even without a sound, so the sequence of flags runs the same on a truck that lacks
        // one.
        isAirPlaying_ = true;
        playBrakeOff_ = true;
    } else if (!pressed && isAirPlaying_) {
        if (sound) sound->gameObject().SetActive(false);
        isAirPlaying_ = false;
        playAirBrake_ = false;
    }
}

// Starts and stops the sound and brake lamps once per press, but follows the truck's speed with
// volume and pitch in every call while held.
void MobileButtons::Retarder(bool pressed, float speed) {
    AudioSource* sound = retarder_.get();
    if (pressed) {
        if (!isRetarderPlaying_) {
            if (sound) {
                sound->gameObject().SetActive(true);
                sound->Play();
            }
            isRetarderPlaying_ = true;
            if (!lowBeamsOn()) {
                CancelCruise(false);
                SetBrakeLamps(true);
            }
            SetLens(1.0f, 1.0f);
        }
        if (sound) {
            // At 50 km/h the share is 0.5: volume 0.03 in the cab or 0.55 outside, and pitch 0.6.
            // Above 100 km/h Lerp holds the top values.
            const float share = speed / 100.0f;
            const bool inCab = carController && carController->interiorView();
            sound->SetVolume(inCab ? Lerp(0.01f, 0.05f, share) : Lerp(0.3f, 0.8f, share));
            sound->SetPitch(Lerp(0.0f, 1.2f, share));
        }
    } else if (isRetarderPlaying_) {
        if (sound) {
            sound->Stop();
            sound->gameObject().SetActive(false);
        }
        isRetarderPlaying_ = false;
        SetLens(0.7f, 0.4f);
        if (!lowBeamsOn()) SetBrakeLamps(false);
    }
}

void MobileButtons::SetBrakeLamps(bool on) {
    SetShown(truckBrakeLight_.get(), on);
    SetShown(trailerBrakeLight_.get(), on);
}

// Moves red and alpha alone; green and blue keep the material's values.
void MobileButtons::LensTowards(float red, float alpha, float factor) {
    if (!brakeMaterial_) return;
    Color color = brakeMaterial_->color();
    color.r = Lerp(color.r, red, factor);
    color.a = Lerp(color.a, alpha, factor);
    brakeMaterial_->SetColor(color);
}

void MobileButtons::SetLens(float red, float alpha) {
    LensTowards(red, alpha, 1.0f);
}

// Asks the cab's controls to cancel, passing on whether to warn, and looks for them again if they
// were not there when the truck was set up.
void MobileButtons::CancelCruise(bool warn) {
    if (!db_) db_ = FindRegistered(engine().world().Find("UI/DashBoard"), "DashboardButtons");
    if (CallRegistered(db_.get(), "CancelCC", warn)) return;
    // Without the cab controls the cruise flag still has to let go.
    if (CarController* car = carController.get()) car->SetCruiseControl(false);
}

bool MobileButtons::lowBeamsOn() const {
    const CarController* car = carController.get();
    return car && car->lowBeamHeadlightsOn();
}

void MobileButtons::CabButton(const std::string& button) {
    if (!db_) db_ = FindRegistered(engine().world().Find("UI/DashBoard"), "DashboardButtons");
    CallRegistered(db_.get(), "OnClick", button);
}

void MobileButtons::ConnectTrailer() {
    if (!carController) SetController();
    if (CarController* car = carController.get()) CoupleTrailer(engine(), *car);
}

void MobileButtons::OnDisable() {
    // Takes back the semi-automatic gear that SetController turned on for touch driving.
    if (CarController* car = carController.get()) car->SetSemiAutomaticGear(false);
}

// The horn and indicator buttons are not read here, because ShowLayout sets them from the layout
// it shows.
void MobileButtons::Fields(FieldReader& fields) {
    fields("gasButton", gasButton)("brakeButton", brakeButton)("airButton", airButton)(
        "leftButton", leftButton)("rightButton", rightButton)("steeringWheel", steeringWheel)(
        "handbrakeButton", handbrakeButton)("ccButton", ccButton)("gearButton", gearButton)(
        "airBrakes", airBrakes);
}

}  // namespace lh
