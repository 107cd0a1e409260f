/*
 * Carries out the cab's buttons. OnClick turns a button's name into an action, which works on the
 * truck, lamps and trailer that SetButtons looked up and recolours the matching widget. Two jobs
 * run on as coroutines between clicks, the blinking signal and the cruise keeper, and their
 * handles are kept so that a later click can stop them. The roadside offers only open a dialog;
 * the service itself runs later, from the dialog's pay button. SetButtons has to run again
 * whenever the truck or the coupling changes, because its results are held between clicks.
 */
#include "vehicle/dashboard/DashboardButtons.h"

#include <fmt/format.h>

#include <functional>
#include <map>

#include "drive/Init.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/VehicleCamera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "profile/RigTools.h"
#include "vehicle/dashboard/CruiseKeeper.h"
#include "vehicle/dashboard/CruiseThrottle.h"
#include "vehicle/dashboard/DashboardColors.h"
#include "vehicle/dashboard/GameLookups.h"
#include "vehicle/dashboard/RoadsideRescue.h"
#include "vehicle/dashboard/WiperControl.h"

namespace lh {

namespace {

constexpr int kServiceFee = 500;
// Prices of a complete repair and a full tank; an offer charges the missing share and adds the
// service fee.
constexpr float kRoadsideRepairPrice = 500.0f;
constexpr float kRoadsideFuelPrice = 1080.0f;

void SetColor(Image* image, Color color) {
    if (image) image->color = color;
}

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// A missing truck, child or AudioSource yields nullptr, which PlaySound and SilenceSound pass over
// quietly.
AudioSource* SoundOf(const GameObject* truck, std::string_view name) {
    const GameObject* sound =
        truck ? truck->Find(std::string("Sounds/") + std::string(name)) : nullptr;
    return sound ? sound->GetComponent<AudioSource>() : nullptr;
}

void PlaySound(const GameObject* truck, std::string_view name) {
    if (AudioSource* sound = SoundOf(truck, name)) {
        // Switched on before playing, since SilenceSound and the end of a signal leave the sound's
        // object inactive.
        sound->gameObject().SetActive(true);
        sound->Play();
    }
}

void SilenceSound(const GameObject* truck, std::string_view name) {
    if (AudioSource* sound = SoundOf(truck, name)) {
        sound->Stop();
        sound->gameObject().SetActive(false);
    }
}

Image* ImageAt(const World& world, std::string_view path) {
    const GameObject* object = world.Find(path);
    return object ? object->GetComponent<Image>() : nullptr;
}

// The switches stay hidden until the player opens their group, so inactive objects count.
Image* ImageBelowUi(const World& world, std::string_view path) {
    const GameObject* object = FindBelowRoot(world, "UI", path);
    return object ? object->GetComponent<Image>() : nullptr;
}

void SetText(GameObject* object, const std::string& text) {
    if (Text* label = object ? object->GetComponent<Text>() : nullptr) label->text = text;
}

// Places a control-layout widget: its anchored position on a canvas, its local position
// otherwise.
void PlaceAt(GameObject* object, glm::vec3 position, float roll) {
    if (!object) return;
    if (RectTransform* rect = object->rectTransform()) {
        rect->anchoredPosition = {position.x, position.y};
    } else {
        object->transform().SetLocalPosition(position);
    }
    object->transform().SetLocalEulerAngles({0, 0, roll});
}

// The cab-top accessory's own lamp, when the fitted accessory has one.
Light* TopAccessoryLight(const GameObject* truck) {
    const GameObject* slot = truck ? truck->Find("Chassis/Head/Upgrade/Top") : nullptr;
    // Only the first accessory in the slot counts, and only its first child is asked for a Light;
    // an empty slot or a childless accessory gives nullptr.
    if (!slot || slot->childCount() == 0) return nullptr;
    const GameObject* accessory = slot->GetChild(0);
    if (accessory->childCount() == 0) return nullptr;
    return accessory->GetChild(0)->GetComponent<Light>();
}

}  // namespace

void DashboardButtons::Fields(FieldReader& fields) {
    fields("Headlights", Headlights)("leftIndicator", leftIndicator)(
        "rightIndicator", rightIndicator)("leftIndicatorButton", leftIndicatorButton)(
        "rightIndicatorButton", rightIndicatorButton)("hazardButton", hazardButton)("wiperButton",
                                                                                    wiperButton);
}

void DashboardButtons::Start() {
    // The switches that live outside the dashboard, unless content pointed them elsewhere.
    if (!hazardButton) hazardButton = ImageBelowUi(engine().world(), "OtherButtons/Hazard");
    if (!wiperButton) wiperButton = ImageBelowUi(engine().world(), "OtherButtons/Wiper");
    // The wiper control is kept in wt as a plain Component, and StepWipers casts it back to the
    // interface before use.
    const GameObject* weather = engine().world().Find("Assets/Weather");
    if (auto* wipersOfWeather = weather ? weather->GetComponent<WiperControl>() : nullptr)
        wt = dynamic_cast<Component*>(wipersOfWeather);
    SetButtons();
}

GameObject* DashboardButtons::TruckObject() const {
    const CarController* car = carController.get();
    return car ? &car->gameObject() : nullptr;
}

// A tagged trailer that is not coupled yet gives nullptr, so the cab's switches leave its lamps
// alone.
GameObject* DashboardButtons::CoupledTrailer() const {
    GameObject* tagged = engine().world().FindWithTag("Trailer");
    return tagged && Prefs::IsTrailerContacted() ? tagged : nullptr;
}

// Binds the truck, its click sound and the lamps of truck and trailer. Whatever is not found
// becomes an empty reference, which the lamp and colour helpers skip, so driving without a trailer
// needs no special case.
void DashboardButtons::SetButtons() {
    carController = FindPlayerTruck(engine().world());
    const GameObject* truck = TruckObject();
    stick = SoundOf(truck, "Stick");
    truckLeftIndicator = truck ? truck->Find("Chassis/Lights/IndicatorLeft") : nullptr;
    truckRightIndicator = truck ? truck->Find("Chassis/Lights/IndicatorRight") : nullptr;
    trailer = CoupledTrailer();
    trailerLeftIndicator = trailer ? trailer->Find("Chassis/Lights/IndicatorLeft") : nullptr;
    trailerRightIndicator = trailer ? trailer->Find("Chassis/Lights/IndicatorRight") : nullptr;
    const int camera = Prefs::Camera();
    // Mode 0 is shown as the third: a stored 1 reads "1/3" and a stored 0 reads "3/3".
    SetText(engine().world().Find("UI/DashBoard/Change Camera Button/Text"),
            fmt::format("{}/3", camera == 0 ? 3 : camera));
}

// Signals are looked up first and get their click sound here; the other actions play it themselves
// where they want it. A name in neither table does nothing.
void DashboardButtons::OnClick(const std::string& button) {
    static const std::map<std::string, void (DashboardButtons::*)(), std::less<>> kActions{
        {"Headlight", &DashboardButtons::StepHeadlights},
        {"Wiper", &DashboardButtons::StepWipers},
        {"Camera", &DashboardButtons::ChangeCamera},
        {"CC", &DashboardButtons::ToggleCruiseControl},
        {"Gear", &DashboardButtons::SelectDriveOrReverse},
        {"GearUp", &DashboardButtons::GearUp},
        {"GearDown", &DashboardButtons::GearDown},
        {"StartEngine", &DashboardButtons::StartEngine},
        {"StartStop", &DashboardButtons::StartStop},
        {"OtherButtons", &DashboardButtons::ToggleOtherButtons},
        {"ConnectTrailer", &DashboardButtons::ConnectTrailer},
        {"Wreck", &DashboardButtons::OfferRoadsideRepair},
        {"FuelRunOut", &DashboardButtons::OfferRoadsideFuel},
        {"Quit", &DashboardButtons::Quit},
        {"Tow", &DashboardButtons::OpenRescue},
    };
    // The values are the words kept in signal, which SignalClick and ShowSignalPhase compare, so
    // all three places must agree on the spelling.
    static const std::map<std::string, std::string, std::less<>> kSignals{
        {"LeftIndicator", "left"}, {"RightIndicator", "right"}, {"HazardLights", "hazard"}};
    if (const auto signalFound = kSignals.find(button); signalFound != kSignals.end()) {
        Click();
        SignalClick(signalFound->second);
        return;
    }
    if (const auto found = kActions.find(button); found != kActions.end()) (this->*found->second)();
}

void DashboardButtons::Click() {
    if (AudioSource* sound = stick.get()) sound->Play();
}

// --- lamps ------------------------------------------------------------------------------------

void DashboardButtons::StepHeadlights() {
    // The click sounds even when the truck refuses the switch below.
    Click();
    CarController* car = carController.get();
    if (!car || !car->canControl() || car->aiDriven()) return;
    // Cannot be null here, because the truck's controller was checked just above.
    GameObject* truck = TruckObject();
    GameObject* lamps = truck->Find("Chassis/Lights");
    GameObject* trailerObject = CoupledTrailer();
    GameObject* trailerLamps = trailerObject ? trailerObject->Find("Chassis/Lights") : nullptr;
    GameObject* beam = lamps ? lamps->Find("HeadLight/Projector") : nullptr;
    Light* projector = beam ? beam->GetComponent<Light>() : nullptr;
    GameObject* lensObject = lamps ? lamps->Find("HeadLight/Head") : nullptr;
    MeshRenderer* lensRenderer = lensObject ? lensObject->GetComponent<MeshRenderer>() : nullptr;
    Material* lens = lensRenderer ? lensRenderer->sharedMaterial() : nullptr;
    const auto shine = [&](float lensAlpha, float range, float angle) {
        if (lens) lens->SetColor(Color{1, 1, 1, lensAlpha});
        if (projector) {
            projector->range = range;
            projector->spotAngle = angle;
        }
    };
    // Lamps that burn in both beam steps. The step to high beam leaves them as they are, since the
    // low-beam step has already lit them.
    const auto tailLamps = [&](bool on) {
        if (lamps) {
            SetActive(lamps->Find("HeadLight"), on);
            SetActive(lamps->Find("Brake"), on);
        }
        if (trailerLamps) SetActive(trailerLamps->Find("Brake"), on);
        if (Light* top = TopAccessoryLight(truck)) top->SetEnabled(on);
    };

    // Repeated clicks from dark go round in three steps: low beam with range 50, angle 70 and a
    // green icon, high beam with range 90, angle 80 and a cyan icon, then everything off with a
    // white icon.
    if (car->lowBeamHeadlightsOn() && !car->highBeamHeadlightsOn()) {
        shine(1.0f, 90.0f, 80.0f);
        car->SetHighBeamHeadlights(true);
        SetColor(Headlights.get(), kLampCyan);
    } else if (!car->lowBeamHeadlightsOn()) {
        shine(0.3f, 50.0f, 70.0f);
        tailLamps(true);
        car->SetLowBeamHeadlights(true);
        SetColor(Headlights.get(), kLampGreen);
    } else {
        // The lens and projector values stay as they were, because the next low-beam step sets
        // them again.
        tailLamps(false);
        car->SetLowBeamHeadlights(false);
        car->SetHighBeamHeadlights(false);
        SetColor(Headlights.get(), kLampWhite);
    }
}

// Clears every indicator first and then decides: the running signal's own name ends it, another
// name replaces it. Pressing left and then right therefore leaves right blinking, and a second
// right switches it off.
void DashboardButtons::SignalClick(const std::string& direction) {
    // A replacing signal gets its full number of phases, even though the running sequence carries
    // on.
    signalTime = 0;
    SetColor(leftIndicator.get(), kLampWhite);
    SetColor(rightIndicator.get(), kLampWhite);
    for (const auto& lamp :
         {truckLeftIndicator, truckRightIndicator, trailerLeftIndicator, trailerRightIndicator})
        SetActive(lamp.get(), false);
    SetColor(leftIndicatorButton.get(), kIdleWhite);
    SetColor(rightIndicatorButton.get(), kIdleWhite);
    SetColor(hazardButton.get(), kIdleWhite);

    const GameObject* truck = TruckObject();
    if (signal == direction) {
        blinking = false;
        // When Blink makes the call, direction refers to signal itself, so it is empty from here
        // on and must not be read again.
        signal.clear();
        // Only the blinking stops: cruise control's keeper and its cancel flash run on.
        if (blink_) StopCoroutine(blink_);
        blink_ = 0;
        if (AudioSource* blinker = SoundOf(truck, "Blinker"))
            blinker->gameObject().SetActive(false);
        return;
    }
    // An unknown word gives nullptr, and SetColor then does nothing.
    Image* pressed = direction == "left"     ? leftIndicatorButton.get()
                     : direction == "right"  ? rightIndicatorButton.get()
                     : direction == "hazard" ? hazardButton.get()
                                             : nullptr;
    SetColor(pressed, kActiveGreen);
    signal = direction;
    PlaySound(truck, "Blinker");
    // A running sequence is kept when the signal changes, as it reads signal afresh in each phase;
    // a second one would count and toggle the same lamps.
    if (!blinking) blink_ = StartCoroutine(Blink());
}

// Hazard counts as both sides at once. The dashboard arrows are recoloured together with the lamps
// outside, so the two stay in step.
void DashboardButtons::ShowSignalPhase(bool lit) {
    const bool left = signal == "left" || signal == "hazard";
    const bool right = signal == "right" || signal == "hazard";
    if (left) {
        SetActive(truckLeftIndicator.get(), lit);
        SetActive(trailerLeftIndicator.get(), lit);
        SetColor(leftIndicator.get(), lit ? kLampGreen : kLampWhite);
    }
    if (right) {
        SetActive(truckRightIndicator.get(), lit);
        SetActive(trailerRightIndicator.get(), lit);
        SetColor(rightIndicator.get(), lit ? kLampGreen : kLampWhite);
    }
}

Sequence DashboardButtons::Blink() {
    blinking = true;
    bool lit = true;
    while (blinking) {
        // The sound is looked up in each phase, so the blinking follows a truck that SetButtons
        // has bound in the meantime.
        if (AudioSource* blinker = SoundOf(TruckObject(), "Blinker")) {
            if (lit) {
                blinker->Play();
            } else {
                blinker->Stop();
            }
        }
        ShowSignalPhase(lit);
        lit = !lit;
        // Lit and dark phases both count. The check comes after the phase is shown, so the last
        // one is cut off without a wait: a limit of 4 would mean three waits. Hazard has no limit
        // and runs until it is clicked off.
        ++signalTime;
        if (signal != "hazard" && signalTime >= kIndicatorPhases) {
            // Switching the function off stops this sequence too.
            SignalClick(signal);
            co_return;
        }
        co_await WaitForSeconds(kShortWait);
    }
}

void DashboardButtons::SetReverse(bool on) {
    const GameObject* truck = TruckObject();
    if (truck) SetActive(truck->Find("Chassis/Lights/Reverse"), on);
    // Uses the trailer that SetButtons stored, not a new lookup.
    if (const GameObject* coupled = trailer.get())
        SetActive(coupled->Find("Chassis/Lights/Reverse"), on);
}

// --- wipers and camera ------------------------------------------------------------------------

void DashboardButtons::StepWipers() {
    Click();
    // Counts 0, 1, 2 and back to 0: the first two clicks give speeds 1 and 2 with a green button,
    // the third stops the wipers and turns it white.
    ++wipers;
    SetColor(wiperButton.get(), kActiveGreen);
    if (wipers == 3) {
        wipers = 0;
        SetColor(wiperButton.get(), kIdleWhite);
    }
    if (auto* control = dynamic_cast<WiperControl*>(wt.get())) control->SetWiperSpeed(wipers);
}

void DashboardButtons::SetCameraLabel(int mode, int modeCount) {
    SetText(engine().world().Find("UI/DashBoard/Change Camera Button/Text"),
            fmt::format("{}/{}", mode == 0 ? 3 : mode, modeCount));
}

void DashboardButtons::ChangeCamera() {
    Click();
    const GameObject* main = engine().world().FindWithTag("MainCamera");
    VehicleCamera* camera = main ? main->GetComponent<VehicleCamera>() : nullptr;
    if (!camera) return;
    camera->NextMode();
    // Runs from 1 to modeCount and wraps: with three modes, 3 is followed by 1.
    currentCam = currentCam >= camera->modeCount() ? 1 : currentCam + 1;
    // Read back after NextMode, so the stored mode is the new one and SetButtons can show it again
    // later.
    Prefs::SetCamera(camera->mode());
    SetCameraLabel(camera->mode(), camera->modeCount());
}

// --- cruise control ---------------------------------------------------------------------------

CruiseThrottle* DashboardButtons::cruiseThrottle() const {
    // Asks for the interface instead of the control scheme's class, so the cab depends on nothing
    // but the throttle's getter and setter.
    const GameObject* controls = engine().world().Find("UI/Controls");
    return controls ? controls->GetComponent<CruiseThrottle>() : nullptr;
}

void DashboardButtons::ToggleCruiseControl() {
    CarController* car = carController.get();
    // Below the minimum speed, or without a truck, the click falls through to CancelCC and the
    // button flashes as refused.
    if (car && car->speed() > kCruiseMinimumSpeed) {
        car->SetCruiseControl(!car->cruiseControl());
        if (car->cruiseControl()) {
            // The speed at the moment of the click becomes the speed to keep.
            ccSpeed = car->speed();
            SetColor(ImageAt(engine().world(), "UI/Controls/CC/CC"), kActiveGreen);
            // Starts the throttle at the share of top speed in use: 60 out of 120 gives 0.5. The
            // keeper trims it from there.
            if (CruiseThrottle* throttle = cruiseThrottle())
                throttle->SetCruiseThrottle(car->speed() / car->maxSpeed());
            // Two keepers at once would trim the same throttle twice per interval.
            if (keeper_) StopCoroutine(keeper_);
            keeper_ = StartCoroutine(KeepCruise());
            return;
        }
    }
    // Also reached when the toggle has just switched cruise off; warn has to be true here, since
    // CancelCC would otherwise see the flag already cleared and return.
    CancelCC(true);
}

Sequence DashboardButtons::KeepCruise() {
    while (true) {
        CarController* car = carController.get();
        // Cruise can also end by the truck's flag alone: the keeper notices at its next step and
        // finishes.
        if (!car || !car->cruiseControl()) break;
        if (CruiseThrottle* throttle = cruiseThrottle()) {
            throttle->SetCruiseThrottle(KeepCruiseThrottle(throttle->cruiseThrottle(), car->speed(),
                                                           ccSpeed, car->maxSpeed()));
        }
        co_await WaitForSeconds(kLongWait);
    }
    // Forgets the finished sequence, so that a later cancel has nothing to stop.
    keeper_ = 0;
}

// With warn false this does nothing unless cruise is on, so a caller may use it without checking
// first. With warn true the button turns red in either case.
void DashboardButtons::CancelCC(bool warn) {
    CarController* car = carController.get();
    const bool on = car && car->cruiseControl();
    if (!on && !warn) return;
    if (car) car->SetCruiseControl(false);
    SetColor(ImageAt(engine().world(), "UI/Controls/CC/CC"), kRefusedRed);
    if (keeper_) StopCoroutine(keeper_);
    keeper_ = 0;
    // Its handle is not kept, so a second cancel starts another flash beside the first.
    StartCoroutine(FlashCruiseCancel());
}

Sequence DashboardButtons::FlashCruiseCancel() {
    co_await WaitForSeconds(kShortWait);
    SetColor(ImageAt(engine().world(), "UI/Controls/CC/CC"), kIdleWhite);
    if (CarController* car = carController.get()) car->SetCruiseControl(false);
}

// --- gears and engine -------------------------------------------------------------------------

void DashboardButtons::SelectDriveOrReverse() {
    Click();
    CarController* car = carController.get();
    if (!car || car->aiDriven() || !car->canControl()) return;
    // The selector keeps its own drive or reverse state, and the first accepted click turns it
    // over.
    gearReverse = !gearReverse;
    // Semi-automatic mode is set before the gear is chosen by hand below.
    car->SetSemiAutomaticGear(true);
    World& world = engine().world();
    GameObject* selector = world.Find("UI/Controls/Gear/img");
    GameObject* label = world.Find("UI/Controls/Gear/Text");
    const GameObject* truck = TruckObject();
    if (gearReverse) {
        PlaceAt(selector, {-1.2f, -10.45f, 0}, 180.0f);
        PlaceAt(label, {-1.2f, -13.3f, 0}, 0.0f);
        SetText(label, "R");
        PlaySound(truck, "Reverse");
        // Gear -1 is reverse and gear 0 the lowest forward gear, as in GearDown.
        car->ChangeGear(-1);
    } else {
        PlaceAt(selector, {1.5f, 11.3f, 0}, 0.0f);
        PlaceAt(label, {1.4f, 13.9f, 0}, 0.0f);
        SetText(label, "D");
        SilenceSound(truck, "Reverse");
        car->ChangeGear(0);
    }
    SetReverse(gearReverse);
}

void DashboardButtons::GearUp() {
    CarController* car = carController.get();
    // Gears count from 0, so with 12 gears the top one is 11 and 11 + 1 == 12 refuses the shift. A
    // shift in progress refuses it too.
    if (!car || car->changingGear() || car->currentGear() + 1 == car->gearCount()) return;
    car->ChangeGear(car->currentGear() + 1);
    // Done on each shift up, since it may be the one that leaves reverse; in a forward gear it
    // changes nothing.
    SilenceSound(TruckObject(), "Reverse");
    SetReverse(false);
}

void DashboardButtons::GearDown() {
    CarController* car = carController.get();
    if (!car || car->changingGear()) return;
    const int gear = car->currentGear();
    // Read before ChangeGear, so the test below it judges the direction the truck had before the
    // shift.
    const int direction = car->direction();
    // Gear 0 with direction -1 is reverse already, and there is nothing lower.
    if (gear == 0 && direction == -1) return;
    car->ChangeGear(gear - 1);
    // Only the step down from the lowest forward gear enters reverse; from gear 5 to 4 the sound
    // and the lamps stay untouched.
    if (gear == 0 && direction == 1) {
        PlaySound(TruckObject(), "Reverse");
        SetReverse(true);
    }
}

void DashboardButtons::StartEngine() {
    if (CarController* car = carController.get()) car->KillOrStartEngine(false);
    if (Init* init = DrivingScene()) init->StartEngine();
}

void DashboardButtons::StartStop() {
    CarController* car = carController.get();
    // Blocks only a start: a running engine can still be switched off. GasService and
    // RepairService clear the flag.
    if (!car || (!car->engineRunning() && isWreckOrFuelOut)) return;
    car->KillOrStartEngine(false);
}

Init* DashboardButtons::DrivingScene() const {
    const GameObject* camera = engine().world().FindWithTag("MainCamera");
    return camera ? camera->GetComponent<Init>() : nullptr;
}

void DashboardButtons::ConnectTrailer() {
    // The coupling belongs to the control scheme, which also re-binds these controls.
    CallOperation(engine().world().Find("UI/Controls"), "MobileButtons", "ConnectTrailer");
}

void DashboardButtons::ToggleOtherButtons() {
    GameObject* group = engine().world().Find("UI/OtherButtons");
    if (group) {
        for (const char* name : {"Wiper", "Hazard", "StartEngine"})
            SetActive(group->Find(name), !otherButtons);
    }
    // Turned over even when the group is not found, so the flag counts clicks and is not read from
    // the objects.
    otherButtons = !otherButtons;
}

void DashboardButtons::Quit() {
    // Saved first, while the driving scene and its Init still exist.
    if (Init* init = DrivingScene()) init->SaveGame();
    if (Status loaded = engine().scenes().LoadScene("Welcome"); !loaded)
        engine().log().Error(loaded.message());
}

void DashboardButtons::OpenRescue() {
    Click();
    const GameObject* menu = FindBelowRoot(engine().world(), "UI", "RescueMenu");
    if (auto* rescue = menu ? menu->GetComponent<RoadsideRescue>() : nullptr) rescue->ShowUI();
}

// --- roadside services ------------------------------------------------------------------------

namespace {

// Opens the offer dialog for a roadside call: the pay button performs the service, the video
// button asks for a video that pays for it instead.
void OpenRoadsideOffer(World& world, const std::string& body, int charge, std::function<void()> pay,
                       const std::string& rewardKind) {
    // CloseOffer leaves the dialog inactive, so the lookup has to reach inactive objects.
    GameObject* dialog = FindBelowRoot(world, "UI", "RepairGas");
    if (!dialog) return;
    dialog->SetActive(true);
    SetText(dialog->Find("Bg/Text"), body);
    SetText(dialog->Find("Bg/Pay/Text"),
            "Pay " + RigTools::MoneyStr(static_cast<float>(charge), false));
    if (GameObject* payObject = dialog->Find("Bg/Pay")) {
        if (auto* button = payObject->GetComponent<Button>()) {
            // Without this the handlers of earlier offers would stay, and one click on pay would
            // perform and charge those as well.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(std::move(pay));
        }
    }
    SetText(dialog->Find("Bg/Watch/Text"), "Watch Video");
    if (GameObject* watchObject = dialog->Find("Bg/Watch")) {
        if (auto* button = watchObject->GetComponent<Button>()) {
            button->interactable = true;
            button->onClick.RemoveAllListeners();
            // rewardKind is copied because the click comes after this function has returned; world
            // is held by reference and has to outlive the dialog's handlers.
            button->onClick.AddListener([&world, rewardKind] {
                CallOperation(world.Find("Assets/Ads/RewardedVideo"), "RewardedAdsManager",
                              "ShowAd", MethodArgument(rewardKind));
            });
        }
    }
}

void CloseOffer(World& world) {
    SetActive(FindBelowRoot(world, "UI", "RepairGas"), false);
}

void FillGauge(World& world, std::string_view path) {
    if (Image* gauge = ImageAt(world, path)) gauge->SetFillAmount(1.0f);
}

// Books the amount twice, off the balance and onto the running total of money spent.
void Charge(int amount) {
    const auto money = static_cast<float>(amount);
    Prefs::SetMoney(Prefs::Money() - money);
    Prefs::SetMoneySpent(Prefs::MoneySpent() + money);
}

// Names the cost and the service fee separately, while the pay button shows their sum.
std::string OfferText(int cost, std::string_view part, std::string_view service) {
    return fmt::format(
        "Call assistance service?\n\n This will cost {} {} and {} service fee \r\n\r\n "
        "Alternatively you can watch an ad video for <color=#008000ff>free</color> {}",
        RigTools::MoneyStr(static_cast<float>(cost), false), part,
        RigTools::MoneyStr(static_cast<float>(kServiceFee), false), service);
}

}  // namespace

void DashboardButtons::OfferRoadsideRepair() {
    World& world = engine().world();
    // A stored value of 1 means undamaged. At 0.75 the repair costs 0.25 x 500 = 125, and the
    // button asks 625 with the fee; fractions are cut off.
    const int cost2 = static_cast<int>((1.0f - Prefs::TruckDamage()) * kRoadsideRepairPrice);
    // The handler holds a Ref and tests it on the click, as the dashboard may be gone by then. The
    // cost is fixed when the offer opens.
    OpenRoadsideOffer(
        world, OfferText(cost2, "repair", "repair"), cost2 + kServiceFee,
        [self = Ref<DashboardButtons>(this), cost2] {
            if (self) self->RepairService(false, cost2);
        },
        "RepairService");
}

void DashboardButtons::OfferRoadsideFuel() {
    World& world = engine().world();
    // Stores the gauge's reading first, so the price matches the level the player sees. A quarter
    // tank costs 0.75 x 1080 = 810, or 1310 with the fee.
    if (const Image* gauge = ImageAt(world, "UI/DashBoard/Fuel/Radial"))
        Prefs::SetFuel(gauge->fillAmount);
    const int cost = static_cast<int>((1.0f - Prefs::Fuel()) * kRoadsideFuelPrice);
    OpenRoadsideOffer(
        world, OfferText(cost, "fuel", "fuel"), cost + kServiceFee,
        [self = Ref<DashboardButtons>(this), cost] {
            if (self) self->GasService(false, cost);
        },
        "GasService");
}

void DashboardButtons::GasService(bool isRewarded, int cost) {
    World& world = engine().world();
    // Called only for a stopped engine, because the same call would switch a running one off.
    if (CarController* car = carController.get(); car && !car->engineRunning())
        car->KillOrStartEngine(isRewarded);
    FillGauge(world, "UI/DashBoard/Fuel/Radial");
    CloseOffer(world);
    Prefs::SetFuel(1.0f);
    // The rewarded service is free; otherwise the charge equals the sum shown on the pay button.
    if (!isRewarded) Charge(cost + kServiceFee);
    SetActive(world.Find("UI/DashBoard/Fuel/FuelRunOut"), false);
    isWreckOrFuelOut = false;
}

// Works as GasService does, on the damage gauge and the wreck warning.
void DashboardButtons::RepairService(bool isRewarded, int cost2) {
    World& world = engine().world();
    if (CarController* car = carController.get(); car && !car->engineRunning())
        car->KillOrStartEngine(isRewarded);
    FillGauge(world, "UI/DashBoard/TruckDamage/Radial");
    CloseOffer(world);
    Prefs::SetTruckDamage(1.0f);
    if (!isRewarded) Charge(cost2 + kServiceFee);
    SetActive(world.Find("UI/DashBoard/TruckDamage/Wreck"), false);
    // One flag serves both breakdowns, so either service lets StartStop start the engine again.
    isWreckOrFuelOut = false;
}

}  // namespace lh
