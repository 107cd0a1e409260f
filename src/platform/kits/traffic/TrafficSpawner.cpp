/*
 * Keeps a changing set of cars on the lanes around the player's truck. Update refreshes the list
 * of cameras about once a second, takes cars back through Despawn, then places at most one car
 * through SpawnOne, which draws a lane spot, tests it and gets a car from Take. Cars taken back
 * stay in spawned_ as inactive objects, and Take reuses those before it builds a new one. The road
 * network is found or made on first need and then remembered.
 */
#include "platform/kits/traffic/TrafficSpawner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/kits/traffic/TrafficBrain.h"
#include "platform/kits/traffic/TrafficCar.h"
#include "platform/kits/traffic/TrafficNavigation.h"
#include "platform/kits/traffic/TrafficNetwork.h"
#include "platform/kits/traffic/TrafficView.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/render/Camera.h"

namespace lh {
namespace {

// A car and some room round it, as a camera would have to miss it.
constexpr float kCarRadius = 4.0f;
// How long the list of cameras is kept before the scene is searched again.
constexpr float kViewsSeconds = 1.0f;

float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Standing at the end of a road that leads nowhere: only taking it back frees it.
bool Stranded(const TrafficCar& car) {
    // All the conditions must hold together, so a car that waits with a next lane ahead of it does
    // not count as stranded.
    const TrafficNavigation& at = car.navigation();
    return car.placed() && at.nextLane() < 0 && at.Remaining(*car.network()) < car.length &&
           car.speed() < 0.5f;
}

}  // namespace

GameObject* TrafficSpawner::player() const {
    for (GameObject* at = gameObject().parent(); at; at = at->parent()) {
        if (at->GetComponent<CarController>()) return at;
    }
    return engine().world().FindWithTag("Player");
}

int TrafficSpawner::targetCount() const {
    // Clamped here as well as in SetDensity, because both fields are public and may be set
    // directly. 30 cars at density 0.7 give 21; a negative maxCars gives 0.
    return static_cast<int>(
        std::lround(static_cast<float>(std::max(maxCars, 0)) * std::clamp(density, 0.0f, 1.0f)));
}

int TrafficSpawner::activeCount() const {
    // Inactive entries are cars waiting for reuse, and entries whose car is gone may linger until
    // Take drops them; neither counts.
    return static_cast<int>(std::count_if(spawned_.begin(), spawned_.end(), [](const Spawned& e) {
        return e.car && e.car->gameObject().activeSelf();
    }));
}

void TrafficSpawner::SetDensity(float value) {
    density = std::clamp(value, 0.0f, 1.0f);
}

// An unknown name leaves the density as it is. The new target takes effect through later updates,
// which add or take back cars bit by bit.
void TrafficSpawner::SetQuality(const std::string& quality) {
    if (quality == "Low" || quality == "QualityLow") SetDensity(0.4f);
    if (quality == "Medium" || quality == "QualityMedium") SetDensity(0.7f);
    if (quality == "High" || quality == "QualityHigh") SetDensity(1.0f);
}

void TrafficSpawner::Start() {
    // Has to come before the first SpawnOne: with an empty list of views, InView would report each
    // spot as unseen.
    FindViews();
    sinceViews_ = 0;
    // Stops at the first failure rather than trying on; Update makes up the rest, one car per
    // interval.
    for (int i = 0; i < targetCount() && SpawnOne(); ++i) {
    }
}

void TrafficSpawner::Update() {
    const auto dt = static_cast<float>(engine().clock().DeltaTime());
    // Nothing moves on while time stands still.
    if (!(dt > 0)) return;
    sinceViews_ += dt;
    if (sinceViews_ >= kViewsSeconds) {
        FindViews();
        sinceViews_ = 0;
    }
    // Runs before spawning, so that a car taken back in this frame can be placed again at once.
    Despawn();
    sinceSpawn_ += dt;
    // sinceSpawn_ keeps growing while the roads are full, so a gap is filled without delay. It is
    // reset even when no spot is found, so a failed try also waits for the next interval.
    if (sinceSpawn_ >= spawnInterval && activeCount() < targetCount()) {
        sinceSpawn_ = 0;
        SpawnOne();
    }
}

void TrafficSpawner::FindViews() {
    views_.clear();
    if (GameObject* main = engine().world().FindWithTag("MainCamera")) {
        if (Camera* camera = main->GetComponent<Camera>()) views_.emplace_back(camera);
    }
    if (const GameObject* truck = player()) {
        // Inactive mirrors are listed too, and InView checks whether they are active when it is
        // asked. A mirror switched on between two searches therefore counts immediately.
        for (Camera* mirror : truck->GetComponentsInChildren<Camera>(true))
            views_.emplace_back(mirror);
    }
}

bool TrafficSpawner::InView(glm::vec3 center, float radius) const {
    const Screen& screen = engine().screen();
    for (const Ref<Camera>& view : views_) {
        const Camera* camera = view.get();
        if (!camera || !camera->gameObject().activeInHierarchy()) continue;
        // A camera that draws into a texture has the shape of that texture, not of the screen. The
        // lower bound of 1 avoids dividing by a height of zero.
        const float aspect =
            camera->targetTexture.empty()
                ? static_cast<float>(screen.width()) / static_cast<float>(screen.height())
                : static_cast<float>(camera->targetWidth) /
                      static_cast<float>(std::max(camera->targetHeight, 1));
        if (CameraSees(*camera, aspect, center, radius, viewDistance)) return true;
    }
    return false;
}

TrafficNetwork* TrafficSpawner::Network() {
    // Looks in the scene before making anything, so a network placed there by hand wins over the
    // template.
    if (!network_) network_ = TrafficNetwork::Find(engine().world());
    if (network_) return network_.get();
    GameObject* made = network.empty() ? nullptr : engine().Instantiate(network);
    TrafficNetwork* found = made ? made->GetComponent<TrafficNetwork>() : nullptr;
    if (made && !found) {
        engine().log().Error("TrafficSpawner: the template '" + network +
                             "' has no TrafficNetwork on its root");
        engine().world().Destroy(*made);
    }
    if (found) {
        // TrafficNetwork::Find looks the object up by this name, so without it others could not
        // find the network made here.
        made->SetName(TrafficNetwork::kObjectName);
    } else {
        // Without its template the network drives no roads, but it is made once: the spawner
        // does not try (and complain) again every frame.
        found = &engine()
                     .world()
                     .CreateObject(TrafficNetwork::kObjectName)
                     .AddComponent<TrafficNetwork>();
    }
    network_ = found;
    return found;
}

GameObject* TrafficSpawner::Container() {
    if (!container_) container_ = engine().world().Find(kContainerName);
    if (!container_) container_ = &engine().world().CreateObject(kContainerName);
    return container_.get();
}

// Measures to every placed car of the network whatever its lane, so one coming the other way
// blocks the spot too. Height is left out, so a car on a bridge above does as well.
bool TrafficSpawner::SpotFree(const TrafficNetwork& roads, glm::vec3 at) const {
    for (const TrafficCar* car : roads.cars()) {
        if (car->placed() && FlatDistance(car->position(), at) < carGap) return false;
    }
    return true;
}

bool TrafficSpawner::SpawnOne() {
    TrafficNetwork* roads = Network();
    const GameObject* truck = player();
    if (!roads || !truck || cars.empty()) return false;
    const glm::vec3 centre = truck->transform().position();
    const glm::vec3 heading = truck->transform().forward();
    // A member is reused so that its memory is kept from one spawn to the next.
    std::vector<int>& candidates = candidates_;
    candidates.clear();
    for (std::size_t i = 0; i < roads->lanes().size(); ++i) {
        const TrafficLane& lane = roads->lanes()[i];
        const glm::vec3 low = lane.boundsMin();
        const glm::vec3 high = lane.boundsMax();
        // A rough choice by bounding box: a lane may pass it and still have no point within reach,
        // which the distance test below settles.
        if (centre.x < low.x - maxDistance || centre.x > high.x + maxDistance ||
            centre.z < low.z - maxDistance || centre.z > high.z + maxDistance)
            continue;
        candidates.push_back(static_cast<int>(i));
    }
    if (candidates.empty()) return false;
    Random& random = engine().random();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int lane = candidates[static_cast<std::size_t>(
            random.Range(0, static_cast<int>(candidates.size())))];
        const TrafficLane& on = roads->lane(lane);
        // Within reach of the truck along the lane, not anywhere on a long one.
        const float nearest = on.ProjectAnywhere(centre);
        // With the truck level with metre 1200 of a 1500 m lane and a reach of 500, s is drawn
        // from 700 to 1500.
        const float s = random.Range(std::max(0.0f, nearest - maxDistance),
                                     std::min(on.length(), nearest + maxDistance));
        const glm::vec3 at = on.At(s).position;
        const float distance = FlatDistance(at, centre);
        // Needed although s is already limited: that range is measured along the lane and takes in
        // the stretch right beside the truck.
        if (distance < minDistance || distance > maxDistance) continue;
        // Not where it would be taken back at once.
        if (glm::dot(at - centre, heading) < 0.0f && distance > despawnBehind) continue;
        // The ball is centred a metre above the lane point, nearer the middle of a car than the
        // road surface.
        if (InView(at + glm::vec3(0, 1, 0), kCarRadius)) continue;
        if (!SpotFree(*roads, at)) continue;
        // Drawn once a spot has passed the tests, so rejected spots cost no car. Null means that
        // every template has failed, and further attempts would be pointless.
        const std::string* name = DrawTemplate();
        if (!name) return false;
        TrafficCar* car = Take(*name);
        // The failed template is now in broken_, so the next attempt draws from the others.
        if (!car) continue;
        car->SetSpawner(this);
        car->Refresh();
        // Sets the car off at the speed advised for that point, scaled by its driver's own factor,
        // so that it does not pull away from a standstill in moving traffic.
        car->PlaceOnLane(lane, s, on.AdvisorySpeed(s) * car->brain().speedFactor());
        last_ = car;
        onSpawned.Invoke();
        return true;
    }
    return false;
}

// Returns an active car, or null when a new one could not be made. The model asked for is a
// preference: an inactive car of that template comes first, then any inactive car, then a new one.
TrafficCar* TrafficSpawner::Take(const std::string& templateName) {
    TrafficCar* other = nullptr;
    for (Spawned& entry : spawned_) {
        TrafficCar* car = entry.car.get();
        if (!car || car->gameObject().activeSelf()) continue;
        if (entry.templateName == templateName) {
            car->gameObject().SetActive(true);
            return car;
        }
        if (!other) other = car;
    }
    // A taken-back car of another model before a new one: the spawner never holds more cars
    // than the roads held at their busiest, and builds none once it holds that many.
    if (other) {
        other->gameObject().SetActive(true);
        return other;
    }
    // Drops entries whose car no longer exists, just before the list may grow.
    std::erase_if(spawned_, [](const Spawned& entry) { return !entry.car; });
    GameObject* made = engine().Instantiate(templateName, Container());
    if (!made) {
        broken_.push_back(templateName);
        return nullptr;
    }
    TrafficCar* car = made->GetComponent<TrafficCar>();
    // All three components must be on the template's root; SpawnOne uses the brain straight after
    // this.
    if (!car || !made->GetComponent<TrafficBrain>() || !made->GetComponent<TrafficNavigation>()) {
        engine().log().Error("TrafficSpawner: the template '" + templateName +
                             "' is no traffic car (it needs TrafficCar, TrafficBrain and "
                             "TrafficNavigation)");
        engine().world().Destroy(*made);
        broken_.push_back(templateName);
        return nullptr;
    }
    spawned_.push_back({car, templateName});
    return car;
}

const std::string* TrafficSpawner::DrawTemplate() {
    const auto usable = [this](const std::string& name) {
        return std::find(broken_.begin(), broken_.end(), name) == broken_.end();
    };
    const auto count = std::count_if(cars.begin(), cars.end(), usable);
    if (count == 0) return nullptr;
    // Counts down over the usable names: with the second of three names broken, count is 2, and a
    // pick of 1 passes the first, skips the second without counting and returns the third. The
    // pointer leads into cars, so it holds until that list changes.
    auto pick = engine().random().Range(0, static_cast<int>(count));
    for (const std::string& name : cars) {
        if (usable(name) && pick-- == 0) return &name;
    }
    return nullptr;
}

void TrafficSpawner::Despawn() {
    const GameObject* truck = player();
    if (!truck) return;
    const glm::vec3 centre = truck->transform().position();
    const glm::vec3 heading = truck->transform().forward();
    // With 25 active cars and a target of 21, four more may go than distance alone would call for.
    int surplus = activeCount() - targetCount();
    for (Spawned& entry : spawned_) {
        TrafficCar* car = entry.car.get();
        if (!car || !car->gameObject().activeSelf() || car->isNear()) continue;
        const glm::vec3 at = car->position();
        const float distance = FlatDistance(at, centre);
        const bool behind = glm::dot(at - centre, heading) < 0.0f;
        // The defaults leave a margin between spawning (up to 500 m) and taking back (beyond 600
        // m), so a car does not flicker in and out at the edge. Surplus cars go from minDistance
        // outwards.
        const bool gone = distance > despawnDistance || (behind && distance > despawnBehind) ||
                          !car->placed() || (surplus > 0 && distance > minDistance) ||
                          Stranded(*car);
        // A car in view is kept for now and looked at again in the next update.
        if (!gone || InView(at + glm::vec3(0, 1, 0), kCarRadius)) continue;
        car->gameObject().SetActive(false);
        // Counts down whatever the reason, so cars that left for distance also reduce the surplus
        // and the total is not cut further than needed.
        --surplus;
    }
}

void TrafficSpawner::Fields(FieldReader& fields) {
    fields("cars", cars)("network", network)("maxCars", maxCars)("density", density)(
        "minDistance", minDistance)("maxDistance", maxDistance)("despawnDistance", despawnDistance)(
        "despawnBehind", despawnBehind)("viewDistance", viewDistance)("carGap", carGap)(
        "spawnInterval", spawnInterval)("attempts", attempts)("onSpawned", onSpawned);
}

}  // namespace lh
