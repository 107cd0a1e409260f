/*
 * Builds a driving session from saved preferences, plays the opening camera shot and writes the
 * session back. Awake sets the clock, then spawns and places the truck before the trailer,
 * materials and lighting that depend on it. Start hides the map pieces, sets up the route and
 * either stages the intro or turns the vehicle camera on. From then on Update fades the veil and
 * moves the intro camera, while coroutines return the dashboard, shake the cab and refresh the
 * lighting. The flags isMapSet, isLoaded, isEngineStarted and isCamActivated pass control between
 * these steps.
 */
#include "drive/Init.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "drive/AdvertisingConsent.h"
#include "drive/DisplayPacing.h"
#include "drive/LaunchMode.h"
#include "drive/RouteNavigation.h"
#include "drive/SceneLookup.h"
#include "drive/TrailerSpawn.h"
#include "drive/TruckAssembly.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/kits/sky/ClockTicks.h"
#include "platform/kits/sky/Sky.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/VehicleCamera.h"
#include "platform/kits/vehicle/VehicleSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"
#include "profile/PlainKeys.h"
#include "profile/Prefs.h"

namespace lh {

namespace {

constexpr int kTargetFrameRate = 60;
// The intro opens at 20, widens toward 100 while it waits for the engine, then narrows to 60,
// where the vehicle camera takes over.
constexpr float kIntroFieldOfView = 20.0f;
constexpr float kDriftFieldOfView = 100.0f;
constexpr float kDrivingFieldOfView = 60.0f;

// The clamp keeps a long frame from overshooting: Lerp(1, 0, 2) gives 0, not -1. Callers pass a
// multiple of dt as f, which makes the value ease toward b and slow down as it gets near.
float Lerp(float a, float b, float f) {
    return a + (b - a) * std::clamp(f, 0.0f, 1.0f);
}

// Interpolates direction by angle and length linearly, as a camera swinging round a point.
glm::vec3 SlerpVector(glm::vec3 from, glm::vec3 to, float f) {
    // For example, halfway from (2, 0, 0) to (0, 0, 4) the direction has turned 45 degrees and the
    // length is 3, which gives about (2.12, 0, 2.12).
    f = std::clamp(f, 0.0f, 1.0f);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector of almost no length has no direction to turn, and dividing by its length would blow
    // up, so this case blends in a straight line.
    if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * f;
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float length = fromLength + (toLength - fromLength) * f;
    // Nearly parallel vectors have a cross product too small to serve as an axis, so the
    // directions are blended and normalized instead.
    if (angle < 1e-5f) return glm::normalize(a + (b - a) * f) * length;
    glm::vec3 axis = glm::cross(a, b);
    // Opposite vectors also have no cross product, yet need a half turn. Any perpendicular axis
    // will do; the x axis helps to build it unless a already lies close to x, in which case y
    // does.
    if (glm::length(axis) < 1e-6f) {
        axis = std::abs(a.x) < 0.9f ? glm::cross(a, glm::vec3(1, 0, 0))
                                    : glm::cross(a, glm::vec3(0, 1, 0));
    }
    const glm::quat turn = glm::angleAxis(angle * f, glm::normalize(axis));
    return (turn * a) * length;
}

void LookAt(Transform& self, glm::vec3 point) {
    const glm::vec3 direction = point - self.position();
    // With the point at the object's own position there is no direction to normalize, so the old
    // rotation stays.
    if (glm::length(direction) < 1e-6f) return;
    self.SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
}

// These two children of the map are not switched as pieces. SetMapPiecesActive leaves both objects
// as they are and switches the children of Cities one by one instead.
bool IsMapService(const GameObject& child) {
    return child.name() == "Cities" || child.name() == "LoadMap";
}

}  // namespace

void Init::Fields(FieldReader& fields) {
    fields("setMobileButtons", setMobileButtons)("RememberPosition", RememberPosition);
}

// --- when the scene opens ------------------------------------------------------------------

void Init::Awake() {
    Engine& game = engine();
    World& world = game.world();
    if (auto* display = game.Get<DisplayPacing>()) display->SetTargetFrameRate(kTargetFrameRate);

    GameObject* ui = SceneLookup::Find(world, "UI");
    // The starting truck and trailer are granted before SpawnTruck runs, and the flag is cleared
    // at the end of the block so that a later start skips it.
    if (Prefs::FirstRun()) {
        Prefs::SetTruckBought("Renault");
        Prefs::SetTruckBought("CurtainSide");
        game.Instantiate("Tutorial", ui);
        if (GameObject* welcome =
                ui ? ui->Find("Tutorial(Clone)/Start/Page1/Shadow/Welcome") : nullptr) {
            if (auto* text = welcome->GetComponent<Text>())
                text->text = "Welcome " + Prefs::Player();
        }
        Prefs::SetFirstRun(false);
    }

    // The gauge holds the fuel level during the drive: SaveGame reads this same fill amount back,
    // so it has to be loaded here before anything saves.
    if (GameObject* gauge = SceneLookup::Find(world, "UI/DashBoard/Fuel/Radial")) {
        if (auto* image = gauge->GetComponent<Image>()) image->SetFillAmount(Prefs::Fuel());
    }

    // The reference is kept because UpdateVeil fades this object's image and destroys it at the
    // end.
    transition_ = ui ? ui->Find("Transition") : nullptr;
    if (transition_) transition_->SetActive(true);

    // Every map piece comes alive once while the scene loads, so that none of them pays for
    // creating its components later, on the road.
    SetMapPiecesActive(true, false);

    if (Scene* scene = world.currentScene()) {
        for (std::size_t i = 0; i < scene->rootCount() && !sky; ++i) {
            sky = scene->GetRoot(i)->GetComponentInChildren<Sky>(true);
        }
    }
    vcc = GetComponent<VehicleCamera>();

    // A stored time of 0 means that no clock was saved yet, so the first drive begins at noon.
    if (Prefs::Time() == 0) Prefs::SetTime(TodayAtNoonLocal());
    if (sky) sky->SetTicks(Prefs::Time());

    savedPercentage = Prefs::NavPercentage();

    // There are three outcomes: setMobileButtons gives touch controls without the intro, noIntro
    // gives the keyboard without it, and otherwise the intro plays with touch controls. The choice
    // in startAnimate is acted on in Start.
    const LaunchMode* launch = game.Get<LaunchMode>();
    const bool noIntro = launch && launch->noIntro;
    ControllerType control = ControllerType::Keyboard;
    if (setMobileButtons) {
        control = ControllerType::Mobile;
    } else if (!noIntro) {
        startAnimate = true;
        control = ControllerType::Mobile;
    }
    if (auto* settings = game.Get<VehicleSettings>()) settings->controllerType = control;

    // The truck must exist and stand at its final pose before the trailer is spawned, because
    // SpawnTrailer works from the truck and fails without one.
    SpawnTruck();
    PlaceTruck();

    if (GameObject* spawner = SceneLookup::Find(world, "Truck/Camera/TrafficSpawner");
        spawner && truck) {
        // As a child at local zero, the spawner travels with the truck.
        spawner->SetParent(truck.get());
        spawner->transform().SetLocalPosition(glm::vec3(0.0f));
    }

    // Job number 0 means no job. StartTrailerOfJob may set it to 0, and Start tests it again
    // before it sets up the route.
    if (Prefs::Job::JobID() != 0) StartTrailerOfJob();

    BindTruckMaterials();
    // UpdateLighting comes last because it reads the sky's blend and fog colour and writes to the
    // materials bound just above.
    if (sky) sky->Recompute();
    UpdateLighting();
}

void Init::SpawnTruck() {
    const std::string name = Prefs::CurrentTruck();
    GameObject* parent = SceneLookup::Find(engine().world(), "Truck");
    GameObject* instance = engine().Instantiate("Truck/" + name, parent);
    // On failure truck stays empty, and the later steps that need it test for that.
    if (!instance) return;
    instance->SetName(name);
    // This must be set before SetUpgrade, which works on the member and does nothing while it is
    // empty.
    truck = instance;
    SetUpgrade();
    if (vcc) {
        if (auto* car = instance->GetComponentInChildren<CarController>(true))
            vcc->ResetTarget(car);
    }
}

void Init::PlaceTruck() {
    if (!truck) return;
    Transform& pose = truck->transform();
    const glm::vec3 saved = Prefs::LastPosition();
    // A position of exactly zero stands for nothing saved. The truck then goes to the spawn point,
    // as it does when RememberPosition is off; with no spawn point either, it stays where it was
    // created.
    if (saved != glm::vec3(0.0f) && RememberPosition) {
        pose.SetPosition(saved);
        pose.SetRotation(Prefs::LastRotation());
    } else if (GameObject* spawn = SceneLookup::FindWithTag(engine().world(), "SpawnPoint")) {
        pose.SetPosition(spawn->transform().position());
        pose.SetRotation(spawn->transform().rotation());
    }
}

void Init::StartTrailerOfJob() {
    if (Status spawned = SpawnTrailer(); !spawned) {
        // The job cannot go on without its trailer; the player takes another one.
        engine().log().Warning(fmt::format("The current job was dropped: {}", spawned.message()));
        Prefs::Job::SetJobID(0);
    }
}

void Init::BindTruckMaterials() {
    // The old materials are dropped first, so that after a change of truck the lighting cannot go
    // on writing to those of the previous one, even if the new truck lacks these nodes.
    interior.reset();
    wheel.reset();
    if (!truck) return;
    // The cab's materials are the same ones the body, other trucks and traffic wear, so the
    // interior takes copies of its own before it is made to glow.
    const auto first = [this](const char* path) -> std::shared_ptr<Material> {
        GameObject* node = truck->Find(path);
        auto* renderer = node ? node->GetComponent<MeshRenderer>() : nullptr;
        if (!renderer || renderer->sharedMaterials().empty()) return nullptr;
        // Called for its effect, not its result: it gives the renderer its own copy in slot 0,
        // which the next line hands out.
        renderer->material(0);
        return renderer->sharedMaterials().front();
    };
    interior = first("Chassis/Head/Interior/Interior");
    wheel = first("Chassis/Head/Interior/Wheel");
}

void Init::SetMapPiecesActive(bool active, bool hideGrass) {
    GameObject* map = SceneLookup::Find(engine().world(), "Map");
    if (!map) return;
    for (std::size_t i = 0; i < map->childCount(); ++i) {
        GameObject* piece = map->GetChild(i);
        if (IsMapService(*piece)) continue;
        piece->SetActive(active);
        // Grass is only ever switched off here. A call with hideGrass false leaves each piece's
        // grass in the state it had.
        if (hideGrass) {
            if (GameObject* grass = piece->Find("Grass")) grass->SetActive(false);
        }
    }
    if (GameObject* cities = map->Find("Cities")) {
        for (std::size_t i = 0; i < cities->childCount(); ++i) {
            cities->GetChild(i)->SetActive(active);
        }
    }
}

// --- before the first frame ----------------------------------------------------------------

void Init::Start() {
    Engine& game = engine();
    World& world = game.world();

    // This has to come before SetStartAnim, which moves UI/Controls off its place; the steering
    // wheel is inside it and would be recorded at the shifted position.
    RecordScreenPlaces();

    if (SceneLookup::Find(world, "UI")) {
        if (GameObject* gauge = SceneLookup::Find(world, "UI/DashBoard/TruckDamage/Radial")) {
            if (auto* image = gauge->GetComponent<Image>()) {
                image->SetFillAmount(Prefs::TruckDamage());
            }
        }
    }

    // Ends the warm-up begun in Awake: the pieces have been active once and are now switched off,
    // with their grass hidden if the player turned it off.
    SetMapPiecesActive(false, Prefs::Grass() == "Off");

    if (auto* route = GetComponent<RouteNavigation>()) {
        if (Prefs::IsTrailerContacted()) {
            route->SetNavigation(true, true);
        } else if (Prefs::Job::JobID() != 0) {
            route->SetNavigation(true, false);
        }
    }

    // The vehicle camera stays off during the intro, since both would move this same object;
    // UpdateIntroCamera turns it on when the shot ends.
    if (startAnimate) {
        SetStartAnim();
    } else {
        TurnOnVehicleCamera();
        CarController* car = truck ? truck->GetComponentInChildren<CarController>(true) : nullptr;
        if (car) car->KillOrStartEngine(false);
    }

    // Lets UpdateVeil start fading; until this point the veil stays fully opaque over the setup.
    isMapSet = true;
    StartCoroutine(UpdateReflectionIntensity());

    AskForAdvertisingConsent();
    if (auto* display = game.Get<DisplayPacing>()) display->SetKeepAwake(true);
}

void Init::RecordScreenPlaces() {
    Engine& game = engine();
    PlainStore* plain = game.Stores().plain;
    if (!plain) return;
    // Zero means not recorded yet, so the place is stored once and later starts keep it.
    if (plain->GetFloat(plain_keys::kSteeringWheelX, 0.0f) == 0.0f) {
        GameObject* controls = game.world().Find("UI/Controls");
        GameObject* steering = controls ? controls->Find("SteeeringWheel/Steering Wheel") : nullptr;
        if (steering && steering->rectTransform()) {
            const Rect rect = ScreenRect(*steering, game.screen());
            // The stored point is the wheel's pivot on the screen: a rectangle from (100, 50) of
            // size (200, 200) with pivot (0.5, 0.5) gives (200, 150).
            const glm::vec2 place = rect.min + rect.size * steering->rectTransform()->pivot;
            plain->SetFloat(plain_keys::kSteeringWheelX, place.x);
            plain->SetFloat(plain_keys::kSteeringWheelY, place.y);
        }
    }
    if (plain->GetInt(plain_keys::kScreenWidth, 0) == 0) {
        plain->SetInt(plain_keys::kScreenWidth, game.screen().width());
        plain->SetInt(plain_keys::kScreenHeight, game.screen().height());
    }
}

void Init::AskForAdvertisingConsent() {
    auto* consent = engine().Get<AdvertisingConsent>();
    if (!consent) return;
    // The answers may come after this component is gone, so each one tests the reference first.
    // The consent object is held by plain pointer and must outlive both answers.
    Ref<Init> self = this;
    consent->RequestConsentInfoUpdate(false, [self, consent](std::optional<std::string> error) {
        if (!self) return;
        if (error) {
            self->engine().log().Error(*error);
            return;
        }
        consent->LoadAndShowConsentFormIfRequired(
            [self, consent](std::optional<std::string> formError) {
                if (!self) return;
                if (formError) {
                    self->engine().log().Error(*formError);
                    return;
                }
                // The rewarded video object is switched on only here, after both steps have
                // answered without an error and ads are allowed.
                if (!consent->CanRequestAds()) return;
                GameObject* ads = SceneLookup::Find(self->engine().world(), "Assets/Ads");
                if (GameObject* video = ads ? ads->Find("RewardedVideo") : nullptr) {
                    video->SetActive(true);
                }
            });
    });
}

// --- the intro -----------------------------------------------------------------------------

void Init::SetStartAnim() {
    World& world = engine().world();
    GameObject* ui = SceneLookup::Find(world, "UI");
    if (GameObject* button = ui ? ui->Find("StartEngine") : nullptr) button->SetActive(true);

    if (truck) {
        Transform& self = transform();
        const Transform& pose = truck->transform();
        const float heading = pose.eulerAngles().y;
        // The half turn in yaw puts the camera on the opposite side of the truck from the chase
        // position that UpdateIntroCamera uses later, so the engine start swings it round to the
        // other end.
        const glm::quat around = Transform::FromEuler(glm::vec3(10.0f, heading - 180.0f, 0.0f));
        self.SetPosition(pose.position() + around * glm::vec3(1.0f, 3.0f, -13.0f));

        Random& random = engine().random();
        // The two ranges leave out the middle, so the drift ends at least 3 to one side of the
        // truck's centre line. Its depth of -4.5 against the -13 of the start also brings the
        // camera closer.
        const int side = random.Value() > 0.5f ? random.Range(-6, -4) : random.Range(3, 5);
        const float rise = random.Range(-0.4f, 1.0f);
        animateTo_ = pose.position() + around * glm::vec3(static_cast<float>(side), rise, -4.5f);

        if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = kIntroFieldOfView;
        if (GameObject* head = truck->Find("Chassis/Head"))
            LookAt(self, head->transform().position());
    }

    hidden_.clear();
    // Panels that slide are moved down and the rest are shrunk to nothing. Each path here also
    // needs an entry in StartEngine, or the element stays hidden after the intro.
    HideForIntro("UI/Controls", {0.0f, -450.0f}, false, false);
    HideForIntro("UI/DashBoard/BottomBg", {0.0f, -350.0f}, false, false);
    HideForIntro("UI/DashBoard/Nav", {0.0f, -350.0f}, true, false);
    HideForIntro("UI/DashBoard/RPM", {0.0f, -350.0f}, true, false);
    for (const char* path : {"UI/DashBoard/Change Camera Button", "UI/DashBoard/NavPercentage",
                             "UI/DashBoard/Headlights Button", "UI/DashBoard/Tow Button",
                             "UI/DashBoard/Fuel", "UI/DashBoard/TruckDamage", "UI/Pause",
                             "UI/OtherButtons", "UI/NavMask/Masked", "UI/Mirrors"}) {
        HideForIntro(path, {}, false, true);
    }
}

void Init::HideForIntro(const char* path, glm::vec2 anchored, bool keepX, bool shrink) {
    GameObject* object = SceneLookup::Find(engine().world(), path);
    if (!object) return;
    // The place and scale are noted before anything changes, because StartAnim restores from this
    // record.
    HiddenElement element{object, glm::vec2(0.0f), object->transform().localScale()};
    if (RectTransform* rect = object->rectTransform()) {
        element.anchoredPosition = rect->anchoredPosition;
        if (!shrink) {
            rect->anchoredPosition =
                keepX ? glm::vec2(rect->anchoredPosition.x, anchored.y) : anchored;
        }
    }
    if (shrink) object->transform().SetLocalScale(glm::vec3(0.0f));
    hidden_.push_back(element);
}

void Init::StartEngine() {
    World& world = engine().world();
    if (GameObject* button = SceneLookup::Find(world, "UI/StartEngine")) button->SetActive(false);
    // Seconds from the button press until each element returns: the dials come first, the driving
    // controls last.
    const std::pair<const char*, float> items[] = {
        {"UI/DashBoard/RPM", 1.0f},
        {"UI/DashBoard/Nav", 1.0f},
        {"UI/DashBoard/BottomBg", 1.3f},
        {"UI/DashBoard/Change Camera Button", 1.6f},
        {"UI/DashBoard/Headlights Button", 1.6f},
        {"UI/DashBoard/Tow Button", 1.6f},
        {"UI/DashBoard/Fuel", 1.6f},
        {"UI/DashBoard/TruckDamage", 1.6f},
        {"UI/DashBoard/NavPercentage", 1.6f},
        {"UI/NavMask/Masked", 1.6f},
        {"UI/Pause", 1.6f},
        {"UI/OtherButtons", 1.6f},
        {"UI/Mirrors", 1.6f},
        {"UI/Controls", 2.3f},
    };
    for (const auto& [path, wait] : items) {
        if (GameObject* item = SceneLookup::Find(world, path))
            StartCoroutine(StartAnim(wait, item));
    }
    // Runs beside the dashboard animations and sets isEngineStarted after one second, about when
    // the first dials return.
    StartCoroutine(ShakeMotor());
}

Sequence Init::StartAnim(float wait, Ref<GameObject> item) {
    co_await WaitForSeconds(wait);
    // The element may have been destroyed during the wait.
    if (!item) co_return;
    auto* animation = item->GetComponent<UiAnimation>();
    if (animation && !animation->clips.empty()) {
        // The first clip has to bring the element to its resting place by itself, as the recorded
        // place and scale are not applied in this case.
        animation->Play(animation->clips.front().name);
        co_return;
    }
    // Without an authored slide-in the element simply returns to where the intro found it.
    for (const HiddenElement& element : hidden_) {
        if (element.object.get() != item.get()) continue;
        if (RectTransform* rect = item->rectTransform()) {
            rect->anchoredPosition = element.anchoredPosition;
        }
        item->transform().SetLocalScale(element.scale);
    }
}

Sequence Init::ShakeMotor() {
    constexpr float kDuration = 1.0f;
    constexpr float kMagnitude = 0.26f;
    GameObject* headObject = truck ? truck->Find("Chassis/Head") : nullptr;
    Ref<GameObject> head = headObject;
    const glm::quat rest = headObject ? headObject->transform().localRotation() : glm::quat();
    float elapsed = 0.0f;
    Random& random = engine().random();
    while (elapsed < kDuration) {
        elapsed += static_cast<float>(engine().clock().DeltaTime());
        // The shake keeps full strength for the first three quarters of a second, then fades to
        // nothing at one second. At 0.875 s fade is 0.5 and the strength 0.13.
        const float fade = std::clamp(elapsed / kDuration * 4.0f - 3.0f, 0.0f, 1.0f);
        const float strength = (1.0f - fade) * kMagnitude;
        if (head) {
            // Each frame adds its random offset to the current angles, so the offsets build up and
            // the head ends slightly off. The rest rotation taken before the loop removes this.
            const glm::vec3 euler = head->transform().localEulerAngles();
            const float pitch = (2.0f * random.Value() - 1.0f) * strength;
            const float yaw = (2.0f * random.Value() - 1.0f) * strength;
            head->transform().SetLocalEulerAngles(
                glm::vec3(euler.x + pitch, euler.y + yaw, euler.z));
        }
        co_await NextFrame();
    }
    if (head) head->transform().SetLocalRotation(rest);
    // Set even when the truck has no head to shake, because the intro camera waits for this flag
    // before it swings round.
    isEngineStarted = true;
}

// --- every frame ---------------------------------------------------------------------------

void Init::Update() {
    const float dt = static_cast<float>(engine().clock().DeltaTime());
    UpdateVeil(dt);
    // The intro camera waits until the veil is down to 0.7, about a third of a second into the
    // fade, so the shot does not begin unseen.
    if (clor_ > 0.7f) return;
    if (!startAnimate || isCamActivated || !truck) return;
    UpdateIntroCamera(dt);
}

void Init::UpdateVeil(float dt) {
    if (isLoaded || !isMapSet) return;
    clor_ = Lerp(clor_, 0.0f, dt);
    if (transition_) {
        if (auto* image = transition_->GetComponent<Image>()) image->color = Color{0, 0, 0, clor_};
    }
    // The fade slows as it nears zero and would not reach it, so it is cut off at 0.05, after
    // about three seconds. The value then stays below the 0.7 that Update tests.
    if (clor_ < 0.05f) {
        if (transition_) engine().world().Destroy(*transition_);
        isLoaded = true;
    }
}

void Init::UpdateIntroCamera(float dt) {
    Transform& self = transform();
    const Transform& pose = truck->transform();
    GameObject* head = truck->Find("Chassis/Head");
    auto* camera = GetComponent<Camera>();
    if (!isEngineStarted) {
        const glm::vec3 at = self.position();
        // Closes half of the remaining distance per second at first order, so the drift starts
        // quickly and settles near animateTo_ however long the player waits.
        self.SetPosition(at + (animateTo_ - at) * std::clamp(dt * 0.5f, 0.0f, 1.0f));
        if (head) LookAt(self, head->transform().position());
        if (camera) camera->fieldOfView = Lerp(camera->fieldOfView, kDriftFieldOfView, dt);
        return;
    }

    const glm::quat behind = Transform::FromEuler(glm::vec3(15.0f, pose.eulerAngles().y, 0.0f));
    self.SetLocalRotation(
        glm::slerp(self.localRotation(), behind, std::clamp(dt * 4.0f, 0.0f, 1.0f)));
    // The follow rate creeps up from 10 toward 50, reaching only about 10.4 after one second, so
    // the camera tightens its hold gradually.
    t_ = Lerp(t_, 50.0f, dt / 100.0f);
    float distance = -10.0f;
    // With a coupled trailer the camera aims for the chase camera's own distance, which shortens
    // the jump when that camera takes over.
    if (isTrailer && vcc) distance = -(vcc->chase.distance + vcc->chase.extraDistance);
    const glm::vec3 wanted = pose.position() + self.rotation() * glm::vec3(0.0f, 1.2f, distance);
    // Both arguments are world positions, so the arc is drawn around the world origin, not around
    // the truck.
    self.SetPosition(SlerpVector(self.position(), wanted, dt * t_));

    if (!camera) return;
    camera->fieldOfView = Lerp(camera->fieldOfView, kDrivingFieldOfView, dt * 1.8f);
    // The narrowing approaches 60 without reaching it, so 60.1 ends the shot. From 100 that takes
    // about 3.3 seconds; a view already narrower than this hands over at once.
    if (camera->fieldOfView >= kDrivingFieldOfView + 0.1f) return;
    camera->fieldOfView = kDrivingFieldOfView;
    TurnOnVehicleCamera();
    // Stops Update from calling this method again, so the two cameras do not compete and the
    // notice below is considered once per scene.
    isCamActivated = true;
    PlainStore* plain = engine().Stores().plain;
    if (plain && plain->GetInt(plain_keys::kFirstDriveNoticeShown, 0) == 0) {
        GameObject* ui = SceneLookup::Find(engine().world(), "UI");
        if (GameObject* warn = ui ? ui->Find("Warn") : nullptr) warn->SetActive(true);
        plain->SetInt(plain_keys::kFirstDriveNoticeShown, 1);
    }
}

// Shared by the start without an intro and by the end of the intro. The mode is restored in a
// coroutine, since it cannot be set in the same frame.
void Init::TurnOnVehicleCamera() {
    if (!vcc) return;
    vcc->SetEnabled(true);
    StartCoroutine(RestoreCameraMode());
}

// The view comes back as the player last chose it, which the dashboard's camera label already
// shows. The controller knows how many modes it has only once it has started, in the frame
// after it was switched on.
Sequence Init::RestoreCameraMode() {
    co_await NextFrame();
    if (vcc && vcc->mode() != Prefs::Camera()) vcc->SetMode(Prefs::Camera());
}

// --- lighting ------------------------------------------------------------------------------

void Init::UpdateLighting() {
    if (!sky) return;
    // The sky makes the scene's settings on its first update when the scene has none, so a
    // settings object missed as the scene opens is looked for once more, and then no longer:
    // the search walks the whole map.
    if (!renderSettings_ && settingsSearches_ < 2) {
        ++settingsSearches_;
        if (Scene* scene = engine().world().currentScene()) {
            for (std::size_t i = 0; i < scene->rootCount() && !renderSettings_; ++i) {
                renderSettings_ = scene->GetRoot(i)->GetComponentInChildren<RenderSettings>(true);
            }
        }
    }
    if (RenderSettings* settings = renderSettings_.get()) {
        settings->reflectionIntensity = std::max(sky->dayNightBlend(), 0.25f);
    }
    if (!isInterior) return;
    const Color fog = sky->fogColor();
    // The added 0.1 keeps a faint glow under a black fog. With fog 0.5 and a surface colour of
    // 0.2, a channel becomes 0.6 * 0.2 = 0.12; alpha is not scaled by the surface.
    const Color glow{fog.r + 0.1f, fog.g + 0.1f, fog.b + 0.1f, fog.a + 1.0f};
    // The glow lights the surface's own colour, as an emission map of its texture would, so
    // that a dark dashboard stays dark grey rather than turning the colour of the fog.
    for (Material* material : {interior.get(), wheel.get()}) {
        if (!material) continue;
        const Color albedo = material->color();
        material->SetColor("_EmisColor",
                           Color{glow.r * albedo.r, glow.g * albedo.g, glow.b * albedo.b, glow.a});
    }
}

Sequence Init::UpdateReflectionIntensity() {
    while (true) {
        UpdateLighting();
        // shortWait is read again on each pass, so a changed value applies from the next wait.
        co_await WaitForSeconds(shortWait);
    }
}

// --- the truck and the trailer --------------------------------------------------------------

void Init::SetUpgrade() {
    if (truck) TruckAssembly::SetUpgrade(engine(), *truck);
}

void Init::SetTruck() {
    GameObject* rig = SceneLookup::Find(engine().world(), "Truck");
    CarController* car = nullptr;
    if (rig) {
        for (CarController* candidate : rig->GetComponentsInChildren<CarController>()) {
            // Takes the first car under the rig that is not AI-driven. If there is none, truck
            // becomes empty, the old materials are released and SetUpgrade does nothing.
            if (!candidate->aiDriven()) {
                car = candidate;
                break;
            }
        }
    }
    truck = car ? &car->gameObject() : nullptr;
    BindTruckMaterials();
    SetUpgrade();
}

Status Init::SpawnTrailer() {
    if (!truck) return Error{"there is no truck to bring the trailer to"};
    // On failure neither trailerTransform nor isTrailer is touched, so StartTrailerOfJob only has
    // the job number to clear.
    auto spawned = TrailerSpawn::Spawn(engine(), *truck, RememberPosition, vcc.get());
    if (!spawned) return Error{spawned.error().message};
    trailerTransform = spawned->trailer;
    if (spawned->coupled) isTrailer = true;
    return {};
}

// --- saving --------------------------------------------------------------------------------

void Init::OnApplicationPause(bool /*paused*/) {
    SaveGame();
}

void Init::OnApplicationQuit() {
    SaveGame();
}

// Each value is written only if its source exists, so a missing sky, truck, route or gauge leaves
// the earlier saved value in place.
void Init::SaveGame() {
    if (sky) Prefs::SetTime(sky->ticks());
    if (truck) {
        Prefs::SetLastPosition(truck->transform().position());
        Prefs::SetLastRotation(truck->transform().rotation());
    }
    // The trailer's rotation is saved only while it is coupled; one still waiting to be picked up
    // does not overwrite it.
    if (Prefs::IsTrailerContacted() && trailerTransform) {
        Prefs::SetLastTrailerRotation(trailerTransform->transform().rotation());
    }
    if (auto* route = GetComponent<RouteNavigation>()) {
        if (auto progress = route->ProgressText()) Prefs::SetNavPercentage(*progress);
    }
    if (GameObject* gauge = SceneLookup::Find(engine().world(), "UI/DashBoard/Fuel/Radial")) {
        if (auto* image = gauge->GetComponent<Image>()) Prefs::SetFuel(image->fillAmount);
    }
}

}  // namespace lh
