#include "platform/kits/traffic/TrafficSpawner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/kits/traffic/TrafficBrain.h"
#include "platform/kits/traffic/TrafficCar.h"
#include "platform/kits/traffic/TrafficNetwork.h"
#include "platform/kits/traffic/TrafficView.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/render/Camera.h"

namespace lh {
namespace {

// A car and some room round it, as a camera would have to miss it.
constexpr float kCarRadius = 4.0f;
constexpr float kViewsSeconds = 1.0f;

float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

GameObject* TrafficSpawner::player() const {
    for (GameObject* at = gameObject().parent(); at; at = at->parent()) {
        if (at->GetComponent<CarController>()) return at;
    }
    return engine().world().FindWithTag("Player");
}

int TrafficSpawner::targetCount() const {
    return static_cast<int>(
        std::lround(static_cast<float>(std::max(maxCars, 0)) * std::clamp(density, 0.0f, 1.0f)));
}

int TrafficSpawner::activeCount() const {
    return static_cast<int>(std::count_if(spawned_.begin(), spawned_.end(), [](const Spawned& e) {
        return e.car && e.car->gameObject().activeSelf();
    }));
}

void TrafficSpawner::SetDensity(float value) {
    density = std::clamp(value, 0.0f, 1.0f);
}

void TrafficSpawner::SetQuality(const std::string& quality) {
    if (quality == "Low" || quality == "QualityLow") SetDensity(0.4f);
    if (quality == "Medium" || quality == "QualityMedium") SetDensity(0.7f);
    if (quality == "High" || quality == "QualityHigh") SetDensity(1.0f);
}

void TrafficSpawner::Start() {
    FindViews();
    sinceViews_ = 0;
    for (int i = 0; i < targetCount() && SpawnOne(); ++i) {
    }
}

void TrafficSpawner::Update() {
    const auto dt = static_cast<float>(engine().clock().DeltaTime());
    if (!(dt > 0)) return;
    sinceViews_ += dt;
    if (sinceViews_ >= kViewsSeconds) {
        FindViews();
        sinceViews_ = 0;
    }
    Despawn();
    sinceSpawn_ += dt;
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
        for (Camera* mirror : truck->GetComponentsInChildren<Camera>(true))
            views_.emplace_back(mirror);
    }
}

bool TrafficSpawner::InView(glm::vec3 center, float radius) const {
    const Screen& screen = engine().screen();
    for (const Ref<Camera>& view : views_) {
        const Camera* camera = view.get();
        if (!camera || !camera->gameObject().activeInHierarchy()) continue;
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
    if (!network_) network_ = TrafficNetwork::Find(engine().world());
    if (!network_) {
        GameObject& object = engine().world().CreateObject(TrafficNetwork::kObjectName);
        TrafficNetwork& made = object.AddComponent<TrafficNetwork>();
        if (!roads.empty()) made.LoadRoads(roads);
        network_ = &made;
    }
    return network_.get();
}

GameObject* TrafficSpawner::Container() {
    if (!container_) container_ = engine().world().Find(kContainerName);
    if (!container_) container_ = &engine().world().CreateObject(kContainerName);
    return container_.get();
}

bool TrafficSpawner::SpotFree(const TrafficNetwork& network, int, float, glm::vec3 at) const {
    for (const TrafficCar* car : network.cars()) {
        if (car->placed() && FlatDistance(car->position(), at) < carGap) return false;
    }
    return true;
}

bool TrafficSpawner::SpawnOne() {
    TrafficNetwork* network = Network();
    const GameObject* truck = player();
    if (!network || !truck || cars.empty()) return false;
    const glm::vec3 centre = truck->transform().position();
    const glm::vec3 heading = truck->transform().forward();
    std::vector<int> candidates;
    for (std::size_t i = 0; i < network->lanes().size(); ++i) {
        const TrafficLane& lane = network->lanes()[i];
        const glm::vec3 low = lane.boundsMin();
        const glm::vec3 high = lane.boundsMax();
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
        const TrafficLane& on = network->lane(lane);
        // Within reach of the truck along the lane, not anywhere on a long one.
        const float nearest = on.ProjectAnywhere(centre);
        const float s = random.Range(std::max(0.0f, nearest - maxDistance),
                                     std::min(on.length(), nearest + maxDistance));
        const glm::vec3 at = on.At(s).position;
        const float distance = FlatDistance(at, centre);
        if (distance < minDistance || distance > maxDistance) continue;
        // Not where it would be taken back at once.
        if (glm::dot(at - centre, heading) < 0.0f && distance > despawnBehind) continue;
        if (InView(at + glm::vec3(0, 1, 0), kCarRadius)) continue;
        if (!SpotFree(*network, lane, s, at)) continue;
        const std::string& name =
            cars[static_cast<std::size_t>(random.Range(0, static_cast<int>(cars.size())))];
        TrafficCar* car = Take(name);
        if (!car) continue;
        car->SetSpawner(this);
        car->Refresh();
        car->PlaceOnLane(lane, s, on.AdvisorySpeed(s) * car->brain().speedFactor());
        last_ = car;
        onSpawned.Invoke();
        return true;
    }
    return false;
}

TrafficCar* TrafficSpawner::Take(const std::string& templateName) {
    for (Spawned& entry : spawned_) {
        TrafficCar* car = entry.car.get();
        if (car && entry.templateName == templateName && !car->gameObject().activeSelf()) {
            car->gameObject().SetActive(true);
            return car;
        }
    }
    std::erase_if(spawned_, [](const Spawned& entry) { return !entry.car; });
    GameObject* made = engine().Instantiate(templateName, Container());
    if (!made) return nullptr;
    TrafficCar* car = made->GetComponent<TrafficCar>();
    if (!car || !made->GetComponent<TrafficBrain>()) {
        engine().log().Error("TrafficSpawner: the template '" + templateName +
                             "' is no traffic car (it needs TrafficCar, TrafficBrain and "
                             "TrafficNavigation)");
        engine().world().Destroy(*made);
        return nullptr;
    }
    spawned_.push_back({car, templateName});
    return car;
}

void TrafficSpawner::Despawn() {
    const GameObject* truck = player();
    if (!truck) return;
    const glm::vec3 centre = truck->transform().position();
    const glm::vec3 heading = truck->transform().forward();
    int surplus = activeCount() - targetCount();
    for (Spawned& entry : spawned_) {
        TrafficCar* car = entry.car.get();
        if (!car || !car->gameObject().activeSelf() || car->isNear()) continue;
        const glm::vec3 at = car->position();
        const float distance = FlatDistance(at, centre);
        const bool behind = glm::dot(at - centre, heading) < 0.0f;
        const bool gone = distance > despawnDistance || (behind && distance > despawnBehind) ||
                          !car->placed() || (surplus > 0 && distance > minDistance);
        if (!gone || InView(at + glm::vec3(0, 1, 0), kCarRadius)) continue;
        car->gameObject().SetActive(false);
        --surplus;
    }
}

void TrafficSpawner::Fields(FieldReader& fields) {
    fields("cars", cars)("roads", roads)("maxCars", maxCars)("density", density)(
        "minDistance", minDistance)("maxDistance", maxDistance)("despawnDistance", despawnDistance)(
        "despawnBehind", despawnBehind)("viewDistance", viewDistance)("carGap", carGap)(
        "spawnInterval", spawnInterval)("attempts", attempts)("onSpawned", onSpawned);
}

}  // namespace lh
