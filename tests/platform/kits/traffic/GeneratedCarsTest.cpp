// The game's own traffic cars, as the build generates them ("Traffic/<Model>" and
// "Traffic/<Model>/<Colour>"), headless: each loads whole, and a mix of them drives a road
// loop through the traffic kit for a game minute without touching. And the game's traffic
// network ("Traffic/Network" over the generated map): carriageways one way, every lane
// leading on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RoadFixtures.h"
#include "app/GameComponents.h"
#include "app/HeadlessBackends.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/spline/Spline.h"
#include "platform/kits/traffic/TrafficCar.h"
#include "platform/kits/traffic/TrafficNavigation.h"
#include "platform/kits/traffic/TrafficNetwork.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/VehicleWheel.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/store/ProfileStoreFiles.h"
#include "support/TempDir.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

// Every car template the build generated, by resource name, taking the models in turn
// ("Traffic/Bus", "Traffic/Estate", ..., "Traffic/Bus/Blue", "Traffic/Estate/Beige", ...), so
// that the first few cars of a list are already of every model.
std::vector<std::string> GeneratedCarTemplates() {
    std::vector<std::string> names;
    const fs::path root = fs::path(LH_GENERATED_CONTENT_DIR) / "templates" / "Traffic";
    if (!fs::is_directory(root)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path relative = fs::relative(entry.path(), root);
        relative.replace_extension();
        names.push_back("Traffic/" + relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    std::map<std::string, int> taken;  // per model, how many of its templates came before
    std::vector<std::pair<int, std::string>> ranked;
    for (const std::string& name : names) {
        const std::string model = name.substr(0, name.find('/', sizeof("Traffic/") - 1));
        ranked.emplace_back(taken[model]++, name);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    names.clear();
    for (auto& [rank, name] : ranked)
        names.push_back(std::move(name));
    return names;
}

// The car's body as its collider has it: the footprint that must never overlap another's.
struct Footprint {
    glm::vec2 center;
    glm::vec2 forward;
    float halfLength;
    float halfWidth;
};

Footprint FootprintOf(const TrafficCar& car) {
    const GameObject* sensor = car.gameObject().Find("Player Sensor");
    const BoxCollider* box = sensor ? sensor->GetComponent<BoxCollider>() : nullptr;
    const glm::vec3 size = box ? box->size() : glm::vec3(car.width, 1, car.length);
    const glm::vec3 at = sensor ? sensor->transform().position() : car.transform().position();
    const glm::vec3 f = car.transform().forward();
    return {{at.x, at.z}, glm::normalize(glm::vec2(f.x, f.z)), size.z * 0.5f, size.x * 0.5f};
}

// Separating axes of two rectangles on the ground.
bool Overlap(const Footprint& a, const Footprint& b) {
    const auto corners = [](const Footprint& p) {
        const glm::vec2 right(p.forward.y, -p.forward.x);
        const glm::vec2 l = p.forward * p.halfLength;
        const glm::vec2 w = right * p.halfWidth;
        return std::array<glm::vec2, 4>{p.center + l + w, p.center + l - w, p.center - l - w,
                                        p.center - l + w};
    };
    const auto ca = corners(a);
    const auto cb = corners(b);
    for (const glm::vec2 axis : {a.forward, glm::vec2(a.forward.y, -a.forward.x), b.forward,
                                 glm::vec2(b.forward.y, -b.forward.x)}) {
        float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
        for (const glm::vec2& p : ca) {
            minA = std::min(minA, glm::dot(p, axis));
            maxA = std::max(maxA, glm::dot(p, axis));
        }
        for (const glm::vec2& p : cb) {
            minB = std::min(minB, glm::dot(p, axis));
            maxB = std::max(maxB, glm::dot(p, axis));
        }
        if (maxA < minB || maxB < minA) return false;
    }
    return true;
}

// The game headless over the repository's content and the build's generated content, with
// its whole component registry, as a scripted run has it.
class GeneratedCarsTest : public ::testing::Test {
  protected:
    GeneratedCarsTest() : dataDir_("lh-generated-cars") {
        auto stores = OpenProfileStores(dataDir_.Path());
        EXPECT_TRUE(stores.ok());
        if (stores) files_ = std::make_unique<ProfileStoreFiles>(std::move(stores.value()));
        engine_ = std::make_unique<Engine>(
            EngineConfig{.contentDir = LH_CONTENT_DIR,
                         .generatedContentDir = LH_GENERATED_CONTENT_DIR,
                         .seed = 7,
                         .stores = files_ ? files_->Stores() : ProfileStores{}});
        EXPECT_TRUE(engine_->LoadProjectSettings().ok());
        RegisterGameComponents(engine_->registry());
        engine_->log().SetSink([this](LogLevel level, std::string_view message) {
            if (level >= LogLevel::Warning) messages_.emplace_back(message);
        });
        backends_ = std::make_unique<HeadlessBackends>(*engine_);
    }
    ~GeneratedCarsTest() override {
        backends_.reset();
        engine_.reset();
        files_.reset();
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    void Simulate(double seconds) {
        const long steps = std::lround(seconds / engine_->clock().FixedDeltaTime());
        for (long i = 0; i < steps; ++i)
            engine_->RunFrame(engine_->clock().FixedDeltaTime());
    }

    // Road slabs with their tops at y = 0, in tiles of 100 m (a ray finds a huge box poorly).
    void Ground(float halfX, float halfZ) {
        const int road = engine_->settings().NameToLayer("Road");
        ASSERT_GE(road, 0);
        for (float x = -halfX; x < halfX; x += 100.0f) {
            for (float z = -halfZ; z < halfZ; z += 100.0f) {
                GameObject& slab = world().CreateObject("Ground");
                slab.SetLayer(road);
                slab.transform().SetPosition({x + 50.0f, -0.5f, z + 50.0f});
                slab.AddComponent<BoxCollider>().SetSize({100.0f, 1.0f, 100.0f});
            }
        }
    }

    // The loop of the kit's tests, and the traffic network over it.
    TrafficNetwork& Loop(float halfWidth, float halfDepth, float radius) {
        GameObject& roads = RoundedLoop(world(), halfWidth, halfDepth, radius);
        GameObject& object = world().CreateObject(TrafficNetwork::kObjectName);
        TrafficNetwork& network = object.AddComponent<TrafficNetwork>();
        network.AddRoads(roads);
        return network;
    }

    std::vector<std::string> messages_;

  private:
    TempDir dataDir_;
    std::unique_ptr<ProfileStoreFiles> files_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessBackends> backends_;
};

TEST_F(GeneratedCarsTest, EveryCarTemplateLoadsWhole) {
    const std::vector<std::string> names = GeneratedCarTemplates();
    ASSERT_GE(names.size(), 5u) << "no generated cars under " << LH_GENERATED_CONTENT_DIR;
    ModelLibrary* models = engine().Get<ModelLibrary>();
    ASSERT_NE(models, nullptr);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GameObject* car = engine().Instantiate(name);
        ASSERT_NE(car, nullptr);
        const TrafficCar* traffic = car->GetComponent<TrafficCar>();
        ASSERT_NE(traffic, nullptr);
        EXPECT_NE(car->GetComponent<TrafficNavigation>(), nullptr);
        EXPECT_NE(car->GetComponent<Rigidbody>(), nullptr);
        const CarController* controller = car->GetComponent<CarController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->semiAutomaticGear());
        EXPECT_EQ(car->GetComponentsInChildren<VehicleWheel>().size(), 4u);
        for (const char* wheel : {"Wheels/FL", "Wheels/FR", "Wheels/RL", "Wheels/RR"})
            EXPECT_NE(car->Find(wheel), nullptr) << wheel;
        // The length the brains keep their gaps by covers the body that can touch.
        const GameObject* sensor = car->Find("Player Sensor");
        ASSERT_NE(sensor, nullptr);
        const BoxCollider* body = sensor->GetComponent<BoxCollider>();
        ASSERT_NE(body, nullptr);
        EXPECT_GE(traffic->length + 0.05f, body->size().z);
        EXPECT_GE(traffic->width + 0.05f, body->size().x);
        for (const MeshFilter* filter : car->GetComponentsInChildren<MeshFilter>(true)) {
            if (filter->meshName().empty()) continue;
            EXPECT_NE(models->FindMesh(filter->meshName()), nullptr) << filter->meshName();
        }
        world().Destroy(*car);
        Simulate(0.1);
    }
    EXPECT_TRUE(messages_.empty()) << messages_.front();
}

// The map's roads as the traffic drives them: each motorway carriageway and each city road
// carries its traffic one way only, the motorways in two lanes, and no lane ends without a
// way on or round.
TEST_F(GeneratedCarsTest, TheMapsNetworkDrivesEveryRoadOneWayAndLeadsOn) {
    GameObject* made = engine().Instantiate("Traffic/Network");
    ASSERT_NE(made, nullptr);
    const TrafficNetwork* network = made->GetComponent<TrafficNetwork>();
    ASSERT_NE(network, nullptr);
    ASSERT_GT(network->lanes().size(), 100u);
    std::map<std::string, std::vector<int>> bySegment;
    std::set<int> entered;  // lanes some lane leads into
    for (std::size_t i = 0; i < network->lanes().size(); ++i) {
        const TrafficLane& lane = network->lanes()[i];
        bySegment[lane.name()].push_back(static_cast<int>(i));
        entered.insert(lane.next.begin(), lane.next.end());
        EXPECT_TRUE(!lane.next.empty() || lane.reverse >= 0) << lane.name() << " ends nowhere";
    }
    for (const auto& [name, lanes] : bySegment) {
        SCOPED_TRACE(name);
        for (const int lane : lanes)
            EXPECT_EQ(network->lane(lane).road, network->lane(lanes.front()).road);
        // Motorway carriageways ("A27 Bremen Hannover"), not the junctions between them
        // ("Hannover Bremen to Berlin") nor the city roads ("BremenExit").
        if (name.find(' ') != std::string::npos && name.find(" to ") == std::string::npos) {
            EXPECT_EQ(lanes.size(), 2u);
        }
        // The road into a city is driven from the interchange: a junction leads into it.
        if (name.find("Enter") != std::string::npos) {
            EXPECT_TRUE(entered.contains(lanes.front())) << "entered from nowhere";
        }
    }
    EXPECT_TRUE(messages_.empty()) << messages_.front();
}

struct LoopCase {
    const char* name;
    glm::vec3 player;    // where the player's truck stands: near cars drive as full vehicles
    float nearDistance;  // how near that is
    float halfWidth;
    float halfDepth;
    int cars;
    bool anyNear;
};

class GeneratedCarsLoopTest : public GeneratedCarsTest,
                              public ::testing::WithParamInterface<LoopCase> {};

// Every generated template in turn round the loop, evenly spread over both directions, for a
// game minute: no two bodies ever overlap, no car falls off or stands still, and the full
// vehicles stay in lane.
TEST_P(GeneratedCarsLoopTest, DriveALoopForAMinuteWithoutTouching) {
    const LoopCase& param = GetParam();
    const std::vector<std::string> names = GeneratedCarTemplates();
    ASSERT_GE(names.size(), 5u) << "no generated cars under " << LH_GENERATED_CONTENT_DIR;
    Ground(param.halfWidth + 100.0f, param.halfDepth + 100.0f);
    TrafficNetwork& network = Loop(param.halfWidth, param.halfDepth, 50.0f);
    GameObject& player = world().CreateObject("Player Truck");
    player.transform().SetPosition(param.player);

    float total = 0;
    for (const TrafficLane& lane : network.lanes())
        total += lane.length();
    const float spacing = total / static_cast<float>(param.cars);
    std::vector<TrafficCar*> cars;
    std::size_t lane = 0;
    float laneStart = 0;
    for (int i = 0; i < param.cars; ++i) {
        const float at = spacing * (static_cast<float>(i) + 0.5f);
        while (at > laneStart + network.lane(static_cast<int>(lane)).length()) {
            laneStart += network.lane(static_cast<int>(lane)).length();
            ++lane;
        }
        const std::string& name = names[static_cast<std::size_t>(i) % names.size()];
        GameObject* made = engine().Instantiate(name);
        ASSERT_NE(made, nullptr) << name;
        TrafficCar& car = *made->GetComponent<TrafficCar>();
        car.player = &player;
        car.nearDistance = param.nearDistance;
        car.farDistance = param.nearDistance + 10.0f;
        car.PlaceOnLane(static_cast<int>(lane), at - laneStart, 8.0f);
        cars.push_back(&car);
    }

    std::vector<glm::vec3> last;
    for (const TrafficCar* car : cars)
        last.push_back(car->transform().position());
    std::vector<float> travelled(cars.size(), 0.0f);
    int overlaps = 0, nearSteps = 0;
    float worstLaneError = 0, lowest = 0, highest = 0;
    const long steps = std::lround(60.0 / engine().clock().FixedDeltaTime());
    for (long step = 0; step < steps; ++step) {
        Simulate(engine().clock().FixedDeltaTime());
        std::vector<Footprint> footprints;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const TrafficCar& car = *cars[i];
            const glm::vec3 at = car.transform().position();
            travelled[i] += glm::distance(at, last[i]);
            last[i] = at;
            lowest = std::min(lowest, at.y);
            highest = std::max(highest, at.y);
            footprints.push_back(FootprintOf(car));
            if (!car.isNear()) continue;
            ++nearSteps;
            const LanePoint here = car.navigation().Here(*car.network());
            worstLaneError = std::max(worstLaneError,
                                      std::hypot(at.x - here.position.x, at.z - here.position.z));
        }
        for (std::size_t i = 0; i < footprints.size(); ++i)
            for (std::size_t j = i + 1; j < footprints.size(); ++j)
                if (Overlap(footprints[i], footprints[j])) {
                    ++overlaps;
                    ADD_FAILURE_AT(__FILE__, __LINE__)
                        << cars[i]->gameObject().name() << " touches "
                        << cars[j]->gameObject().name() << " at " << engine().clock().Time()
                        << " s";
                }
        if (overlaps > 5) break;
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(nearSteps > 0, param.anyNear);
    EXPECT_LT(worstLaneError, 1.0f);
    EXPECT_GT(lowest, -1.0f);
    EXPECT_LT(highest, 2.0f);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        // At least 15 km/h on average round a loop with 36 km/h corners.
        EXPECT_GT(travelled[i], 60.0f * 15.0f / 3.6f) << cars[i]->gameObject().name();
    }
    EXPECT_TRUE(messages_.empty()) << messages_.front();
}

INSTANTIATE_TEST_SUITE_P(
    NearAndFar, GeneratedCarsLoopTest,
    ::testing::Values(
        // Every car within reach of the truck in the middle: all full vehicles on wheels.
        LoopCase{"FullVehicles", {0, 0, 0}, 200, 110, 70, 12, true},
        // The truck a kilometre away: every car follows its lane kinematically.
        LoopCase{"Kinematic", {0, 0, 1000}, 30, 200, 100, 20, false},
        // The truck beside one end: cars change between the two as they pass it.
        LoopCase{"Mixed", {-290, 0, 0}, 30, 300, 100, 24, true}),
    [](const ::testing::TestParamInfo<LoopCase>& param) { return param.param.name; });

}  // namespace
}  // namespace lh::test
