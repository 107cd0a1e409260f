// The streamed flight over the generated map: a camera flies down the A9 from Berlin past
// Leipzig towards Nuremberg at 1280 x 720 with the OpenGL renderer, through the map's own
// streaming zones (run it under a display: xvfb-run -a). The map is the game's template "World/Map"
// from the generated content folder, placed under the name the driving scene gives it, its
// pieces off as the template has them; the camera rides on a kinematic body whose box carries the
// player's tag, as the truck's colliders do, so the zones switch the pieces on and off through
// the physics triggers. The route is the carriageways' route splines from the "Navigation"
// template, end to end.
//
// BM_MapFlight/10000 is the measured flight (10 km); BM_MapFlight/2000 is a quick look.
// Counters: frame-time median, 99th percentile and longest frame (and how far into the flight it
// came), and the process's CPU time a frame (every thread, llvmpipe's included);
// stream_stall_ms, the longest frame while a piece streams in (the frame it switches on, each
// frame one of its parts comes on, and the two after each, while meshes are read and first drawn
// and colliders join the simulation), with the part frames alone as part_*; the pieces switched
// on and off during the flight and on at the first frame; triangles and draws a frame by pass;
// the resident memory before the map, at the end and at its peak (VmHWM, loading included), and
// the heap at the end: what live allocations use and what the allocator keeps freed. Run one
// flight per process, as the peak covers the process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchDisplay.h"
#include "app/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/SdlWindow.h"
#include "support/MemoryStores.h"
#include "world/LoadMap.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSpeed = 40;  // metres a second, 144 km/h
constexpr float kEyeHeight = 4;
constexpr int kWarmUpFrames = 60;
constexpr int kStallFrames = 3;
constexpr const char* kRoute[] = {"A9 Berlin Leipzig", "A9 Leipzig Nuremberg"};

// The route splines' points in world space, piece after piece: the template's root is turned
// over about x and lowered 2 m, so a stored (x, y, z) lies at (x, -y - 2, -z).
std::vector<glm::vec3> RoutePoints() {
    std::ifstream in(std::string(LH_GENERATED_CONTENT_DIR) + "/templates/Navigation.json");
    const auto navigation = nlohmann::json::parse(in, nullptr, false);
    std::vector<glm::vec3> points;
    if (!navigation.is_object()) return points;
    for (const std::string name : kRoute) {
        for (const auto& group : navigation.value("children", nlohmann::json::array())) {
            for (const auto& piece : group.value("children", nlohmann::json::array())) {
                if (piece.value("name", "") != name) continue;
                for (const auto& point : piece.value("children", nlohmann::json::array())) {
                    const auto& p = point["position"];
                    points.push_back(
                        {p[0].get<float>(), -p[1].get<float>() - 2.0f, -p[2].get<float>()});
                }
            }
        }
    }
    return points;
}

struct Route {
    std::vector<glm::vec3> points;
    std::vector<float> at;  // metres from the first point

    explicit Route(std::vector<glm::vec3> p) : points(std::move(p)) {
        float total = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i > 0) total += glm::distance(points[i - 1], points[i]);
            at.push_back(total);
        }
    }
    float length() const { return at.empty() ? 0.0f : at.back(); }
    glm::vec3 Point(float s) const {
        s = std::clamp(s, 0.0f, length());
        const auto upper = std::upper_bound(at.begin(), at.end(), s);
        const std::size_t i = std::min<std::size_t>(
            std::max<std::ptrdiff_t>(upper - at.begin(), 1) - 1, points.size() - 2);
        const float t = (s - at[i]) / std::max(at[i + 1] - at[i], 1e-3f);
        return glm::mix(points[i], points[i + 1], std::clamp(t, 0.0f, 1.0f));
    }
};

struct Flight {
    MemoryStore plain;
    MemoryStore obscured;
    Engine engine{EngineConfig{.contentDir = LH_CONTENT_DIR,
                               .generatedContentDir = LH_GENERATED_CONTENT_DIR,
                               .seed = 3,
                               .stores = {&plain, &obscured}}};
    ModelLibrary models{engine.resources().folders(), engine.log()};
    PhysicsWorld physics;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    Route route{RoutePoints()};
    GameObject* eye = nullptr;
    GameObject* map = nullptr;
    std::vector<GameObject*> pieces;
    std::vector<LoadMap*> zones;
    std::string error;
    double baseMegabytes = 0;  // resident before the map, window and renderer up

    ~Flight() {
        engine.world().ReplaceScene("");
        if (renderer) engine.RemoveSystem(*renderer);
        engine.RemoveSystem(physics);
        if (window) engine.RemoveSystem(*window);
    }

    explicit Flight(float flight) {
        if (route.length() < flight) {
            error = "the generated content has no flight's length of A9 from Berlin";
            return;
        }
        if (Status loaded = engine.LoadProjectSettings(); !loaded) {
            error = loaded.message();
            return;
        }
        RegisterGameComponents(engine.registry());
        engine.Provide(models);
        auto display = OpenBenchDisplay(engine);
        if (!display) {
            error = display.error().message;
            return;
        }
        window = std::move(display.value().window);
        renderer = std::move(display.value().renderer);
        engine.Provide(physics);
        engine.AddSystem(*window);
        engine.AddSystem(physics);
        engine.AddSystem(*renderer);
        World& world = engine.world();

        GameObject& sun = world.CreateObject("Sun");
        sun.transform().SetEulerAngles({45, -30, 0});
        sun.AddComponent<Light>().shadows = LightShadows::Hard;

        baseMegabytes = StatusMegabytes("VmRSS:");
        map = engine.Instantiate("World/Map");
        if (!map) {
            error = "the generated content has no template World/Map";
            return;
        }
        // The zones look their pieces up as "Map/...", the driving scene's name for it.
        map->SetName("Map");
        zones = map->GetComponentsInChildren<LoadMap>(true);
        for (LoadMap* zone : zones) {
            if (GameObject* piece = zone->FindPiece()) pieces.push_back(piece);
        }
        if (pieces.empty()) {
            error = "the map's streaming zones name no pieces";
            return;
        }

        eye = &world.CreateObject("Main Camera");
        eye->SetTag("Player");
        eye->AddComponent<Camera>().farClipPlane = 1200;
        eye->AddComponent<Rigidbody>().SetKinematic(true);
        eye->AddComponent<BoxCollider>().SetSize({2.5f, 3, 8});
        Place(0);
    }

    void Place(float distance) {
        const glm::vec3 at = route.Point(distance) + glm::vec3(0, kEyeHeight, 0);
        const glm::vec3 ahead = route.Point(distance + 60) + glm::vec3(0, kEyeHeight - 1, 0);
        eye->transform().SetPosition(at);
        eye->transform().SetRotation(glm::quatLookAtLH(glm::normalize(ahead - at), {0, 1, 0}));
    }
};

void BM_MapFlight(benchmark::State& state) {
    const auto length = static_cast<float>(state.range(0));
    Flight flight(length);
    if (!flight.error.empty()) {
        state.SkipWithError(flight.error.c_str());
        return;
    }
    std::vector<bool> wasActive;
    for (GameObject* piece : flight.pieces)
        wasActive.push_back(piece->activeSelf());
    std::vector<double> frames;
    std::vector<double> partFrames;  // the frames in which a piece's part came on
    double stall = 0;
    double cpu = 0;  // milliseconds of the process's CPU time over the flight, every thread
    // Summed over the flight's frames, by pass ("Main Camera", "Shadows").
    std::map<std::string, double> passTriangles;
    std::map<std::string, double> passDraws;
    double worst = 0;
    float worstAt = 0;  // metres into the flight
    int switchOns = 0;
    int switchOffs = 0;
    int onAtStart = 0;
    for (auto _ : state) {
        flight.engine.RunFrame(kFrame);
        for (GameObject* piece : flight.pieces)
            onAtStart += piece->activeSelf() ? 1 : 0;
        for (int i = 1; i < kWarmUpFrames; ++i)
            flight.engine.RunFrame(kFrame);
        for (std::size_t i = 0; i < flight.pieces.size(); ++i)
            wasActive[i] = flight.pieces[i]->activeSelf();
        int sinceSwitch = kStallFrames;
        const std::clock_t cpuStart = std::clock();
        for (float distance = 0; distance <= length;
             distance += kSpeed * static_cast<float>(kFrame)) {
            const bool partDue =
                std::any_of(flight.zones.begin(), flight.zones.end(),
                            [](LoadMap* zone) { return zone->waitingParts() > 0; });
            const auto start = std::chrono::steady_clock::now();
            flight.Place(distance);
            flight.engine.RunFrame(kFrame);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            frames.push_back(ms);
            if (ms > worst) {
                worst = ms;
                worstAt = distance;
            }
            if (partDue) {
                partFrames.push_back(ms);
                sinceSwitch = 0;
            }
            for (const PassStats& pass : flight.renderer->stats().passes) {
                passTriangles[pass.name] += static_cast<double>(pass.triangles);
                passDraws[pass.name] += pass.drawCalls;
            }
            for (std::size_t i = 0; i < flight.pieces.size(); ++i) {
                const bool active = flight.pieces[i]->activeSelf();
                if (active && !wasActive[i]) {
                    ++switchOns;
                    sinceSwitch = 0;
                }
                if (!active && wasActive[i]) ++switchOffs;
                wasActive[i] = active;
            }
            if (sinceSwitch < kStallFrames) {
                stall = std::max(stall, ms);
                ++sinceSwitch;
            }
        }
        cpu = static_cast<double>(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
    }
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["max_ms"] = Percentile(frames, 1.0);
    state.counters["max_at_m"] = worstAt;
    state.counters["stream_stall_ms"] = stall;
    state.counters["part_frames"] = static_cast<double>(partFrames.size());
    state.counters["part_median_ms"] = Percentile(partFrames, 0.5);
    state.counters["part_max_ms"] = Percentile(partFrames, 1.0);
    state.counters["cpu_ms_per_frame"] =
        frames.empty() ? 0 : cpu / static_cast<double>(frames.size());
    state.counters["switch_ons"] = switchOns;
    state.counters["switch_offs"] = switchOffs;
    state.counters["on_at_start"] = onAtStart;
    state.counters["frames"] = static_cast<double>(frames.size());
    const double frameCount = std::max<double>(static_cast<double>(frames.size()), 1);
    for (const auto& [name, triangles] : passTriangles) {
        std::string key = name;
        std::replace(key.begin(), key.end(), ' ', '_');
        state.counters[key + "_ktris"] = triangles / frameCount / 1000.0;
        state.counters[key + "_draws"] = passDraws[name] / frameCount;
    }
    state.counters["peak_rss_MB"] = StatusMegabytes("VmHWM:");
    state.counters["base_rss_MB"] = flight.baseMegabytes;
    state.counters["end_rss_MB"] = StatusMegabytes("VmRSS:");
    const HeapFigures heap = Heap();
    state.counters["end_heap_used_MB"] = heap.usedMegabytes;
    state.counters["end_heap_free_MB"] = heap.keptFreeMegabytes;
}
BENCHMARK(BM_MapFlight)
    ->Arg(2000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
