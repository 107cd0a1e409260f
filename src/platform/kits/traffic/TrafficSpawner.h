#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace lh {

class Camera;
class GameObject;
class TrafficCar;
class TrafficNetwork;

// Keeps the roads around the player's truck busy: it rides on the truck, spawns cars of its
// templates on the lanes between minDistance and maxDistance from it, never where a camera of
// the player (the main camera, the truck's mirrors) could see them, and takes back the cars
// that fell behind or too far away once no camera sees them. Cars live under the root object
// "TrafficCarsContainer", taken back ones inactive, to be placed again.
class TrafficSpawner : public Component {
  public:
    static constexpr const char* kContainerName = "TrafficCarsContainer";

    std::vector<std::string> cars{"Traffic/Hatchback", "Traffic/Saloon", "Traffic/Estate",
                                  "Traffic/Van", "Traffic/Bus"};
    // The template of the traffic network (the roads and how they are laid out) the spawner
    // makes when the scene has none; empty for a network without roads.
    std::string network = "Traffic/Network";
    int maxCars = 30;
    float density = 1.0f;  // 0..1 of maxCars
    float minDistance = 60.0f;
    float maxDistance = 500.0f;
    float despawnDistance = 600.0f;
    float despawnBehind = 250.0f;  // behind the truck's heading
    // Cars are not drawn beyond this (their renderers' cull distance): no camera sees them.
    float viewDistance = 400.0f;
    float carGap = 25.0f;        // metres to the nearest car on the same lane at a spawn
    float spawnInterval = 0.2f;  // seconds between spawns
    int attempts = 12;           // spots tried for each spawn

    // After each spawn, with lastSpawned() set.
    Event<> onSpawned;

    // The truck the spawner rides on (its nearest ancestor with a vehicle controller), or the
    // object tagged "Player".
    GameObject* player() const;
    int targetCount() const;
    int activeCount() const;
    TrafficCar* lastSpawned() const { return last_.get(); }

    void SetDensity(float value);
    // The quality presets: "Low", "Medium", "High" (or "QualityLow", ...) fill the roads to
    // 40 %, 70 % and 100 % of maxCars.
    void SetQuality(const std::string& quality);
    // Whether a camera of the player could see a ball there.
    bool InView(glm::vec3 center, float radius) const;
    // Tries to spawn one car now; false when no spot was free.
    bool SpawnOne();

    void Fields(FieldReader& fields) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void FindViews();
    TrafficNetwork* Network();
    GameObject* Container();
    TrafficCar* Take(const std::string& templateName);
    // A template drawn from cars, leaving out those that failed to make a traffic car.
    const std::string* DrawTemplate();
    void Despawn();
    bool SpotFree(const TrafficNetwork& roads, glm::vec3 at) const;

    Ref<TrafficNetwork> network_;
    Ref<GameObject> container_;
    std::vector<Ref<Camera>> views_;
    struct Spawned {
        Ref<TrafficCar> car;
        std::string templateName;
    };
    std::vector<Spawned> spawned_;
    // Templates that are missing or make no traffic car: tried once, never again.
    std::vector<std::string> broken_;
    std::vector<int> candidates_;
    Ref<TrafficCar> last_;
    float sinceSpawn_ = 0.0f;
    float sinceViews_ = 1e9f;
};

}  // namespace lh
