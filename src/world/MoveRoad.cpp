/*
 * Slides scenery past to make an endless road. Start parks one switched-off copy of each car
 * template, then starts a coroutine that keeps calling Step with the clock's frame time. Each Step
 * scrolls the three lists of pieces, then either drives the one selected car or draws a number to
 * decide whether a car sets off.
 */
#include "world/MoveRoad.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace lh {
namespace {

// The traffic kit's components that would make a backdrop car drive itself.
constexpr std::array<std::string_view, 3> kDrivingComponents = {"TrafficCar", "TrafficBrain",
                                                                "TrafficNavigation"};

// Moves an object along its own forward axis.
void Advance(GameObject& object, float distance) {
    Transform& transform = object.transform();
    transform.SetLocalPosition(transform.localPosition() +
                               transform.localRotation() * glm::vec3(0, 0, distance));
}

// Pieces that have scrolled past `wrapAt` jump back to `restart`; then all move back.
void Scroll(const std::vector<Ref<GameObject>>& pieces, float wrapAt, glm::vec3 restart,
            float distance) {
    for (const Ref<GameObject>& piece : pieces) {
        if (!piece) continue;
        // The test comes before the move and the overshoot is dropped: a road piece at z -166.2 is
        // put at 83 and, for a distance of 0.5, ends the step at 82.5 if it faces along z.
        if (piece->transform().localPosition().z <= wrapAt) {
            piece->transform().SetLocalPosition(restart);
        }
        Advance(*piece, -distance);
    }
}

// Rigidbody is matched by type, so classes derived from it count too; the traffic components are
// matched by type name, which needs none of their headers.
bool IsDrivingComponent(const Component& component) {
    if (dynamic_cast<const Rigidbody*>(&component)) return true;
    return std::find(kDrivingComponents.begin(), kDrivingComponents.end(), component.typeName()) !=
           kDrivingComponents.end();
}

}  // namespace

void MoveRoad::Start() {
    SpawnTraffic();
    StartCoroutine(UpdateRoad());
}

void MoveRoad::SpawnTraffic() {
    GameObject* parent = gameObject().Find("Traffic");
    if (!parent) parent = &gameObject();
    trafficSpawned.clear();
    for (const std::string& name : traffic) {
        GameObject* car = engine().Instantiate(name, parent);
        if (!car) continue;
        car->transform().SetLocalPosition({kCarStartX, kCarStartY, kCarStartZ});
        for (std::size_t i = 0; i < car->componentCount(); ++i) {
            Component& component = car->GetComponentAt(i);
            if (IsDrivingComponent(component)) engine().world().Destroy(component);
        }
        car->SetActive(false);
        trafficSpawned.emplace_back(car);
    }
}

void MoveRoad::Step(float frameTime) {
    Scroll(roads, -166, {0, 0, 83}, roadSpeed * frameTime);
    Scroll(mountains, -1800, {0, 0, 600}, mountainSpeed * frameTime);
    Scroll(trees, -380, {0, 0, 380}, treeSpeed * frameTime);

    if (isTrafficRunning) {
        GameObject* car = selectedTraffic.get();
        // A car that no longer exists ends the run here, so that a later step can draw for a new
        // one.
        if (!car) {
            isTrafficRunning = false;
            return;
        }
        if (car->transform().localPosition().z >= kCarEndZ) {
            car->transform().SetLocalPosition({kCarStartX, kCarStartY, kCarStartZ});
            isTrafficRunning = false;
            car->SetActive(false);
        }
        Advance(*car, kCarSpeed * frameTime);
    } else if (!trafficSpawned.empty() && engine().random().Range(0, kCarOdds) == kCarDraw) {
        // The upper bound is exclusive: three cars give an index of 0, 1 or 2.
        const int pick = engine().random().Range(0, static_cast<int>(trafficSpawned.size()));
        selectedTraffic = trafficSpawned[static_cast<std::size_t>(pick)];
        if (GameObject* car = selectedTraffic.get()) {
            isTrafficRunning = true;
            car->SetActive(true);
        }
    }
}

Sequence MoveRoad::UpdateRoad() {
    while (true) {
        Step(static_cast<float>(engine().clock().DeltaTime()));
        co_await WaitForSeconds(w);
    }
}

void MoveRoad::Fields(FieldReader& fields) {
    fields("roadSpeed", roadSpeed)("mountainSpeed", mountainSpeed)("treeSpeed", treeSpeed)(
        "roads", roads)("mountains", mountains)("trees", trees)("traffic", traffic);
}

}  // namespace lh
