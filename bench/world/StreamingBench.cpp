// Streaming while flying the camera 10 km along the road at 1280 x 720 with the OpenGL
// renderer: run it under a display (xvfb-run -a). The map is synthetic (SyntheticMap.h), of
// the size and make-up of a stretch of the game's map. The camera carries the player's tag on
// a kinematic body, so the map's own streaming zones switch the pieces on and off through the
// physics triggers as they would for the truck.
//
// BM_StreamingFlight is the whole flight in one iteration; its counters give the frame-time
// median and 99th percentile, the longest frame, the longest frame at a piece switching on
// (that frame and the two after it, when its colliders join the simulation and its meshes are
// first drawn) and how far that is above the median, and the peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchDisplay.h"
#include "SyntheticMap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/sky/SkyComponents.h"
#include "platform/kits/spline/SplineComponents.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/SdlWindow.h"
#include "support/MemoryStores.h"
#include "world/CheckSplat.h"
#include "world/LoadMap.h"
#include "world/WorldComponents.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSpeed = 40;  // metres a second, 144 km/h
constexpr float kEyeHeight = 4;
constexpr int kWarmUpFrames = 60;
constexpr int kStallFrames = 3;  // the switching frame and the two after it

// Every piece the streaming zones switch, found through their zones.
std::vector<GameObject*> Pieces(GameObject& map) {
    std::vector<GameObject*> pieces;
    for (LoadMap* zone : map.GetComponentsInChildren<LoadMap>(true)) {
        if (GameObject* piece = zone->FindPiece()) pieces.push_back(piece);
    }
    return pieces;
}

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
    GameObject* eye = nullptr;
    GameObject* splatZone = nullptr;
    GameObject* map = nullptr;
    std::string error;

    ~Flight() {
        // The scene goes first: its objects still talk to the backends as they go.
        engine.world().ReplaceScene("");
        if (renderer) engine.RemoveSystem(*renderer);
        engine.RemoveSystem(physics);
        if (window) engine.RemoveSystem(*window);
    }

    Flight() {
        if (Status loaded = engine.LoadProjectSettings(); !loaded) {
            error = loaded.message();
            return;
        }
        // What map content is made of.
        ComponentRegistry& registry = engine.registry();
        RegisterPhysicsComponents(registry);
        RegisterRenderComponents(registry);
        RegisterSkyComponents(registry);
        RegisterSplineComponents(registry);
        RegisterWorldComponents(registry);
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

        map = &SyntheticMap::Build(engine);

        eye = &world.CreateObject("Main Camera");
        eye->SetTag("Player");
        eye->AddComponent<Camera>().farClipPlane = 1200;
        eye->AddComponent<Rigidbody>().SetKinematic(true);
        eye->AddComponent<BoxCollider>().SetSize({2.5f, 3, 8});
        // The ground-detail zone rides along on a body of its own: on the tagged body its
        // trigger would reach the streaming zones long before the truck does.
        splatZone = &world.CreateObject("GroundDetail");
        splatZone->AddComponent<Rigidbody>().SetKinematic(true);
        auto& zone = splatZone->AddComponent<BoxCollider>();
        zone.SetTrigger(true);
        zone.SetSize({300, 200, 300});
        splatZone->AddComponent<CheckSplat>().grass = "BenchGrass";
        Place(0);
    }

    void Place(float distance) {
        const glm::vec3 at = SyntheticMap::RoadPoint(distance) + glm::vec3(0, kEyeHeight, 0);
        const glm::vec3 ahead =
            SyntheticMap::RoadPoint(distance + 60) + glm::vec3(0, kEyeHeight - 1, 0);
        eye->transform().SetPosition(at);
        eye->transform().SetRotation(glm::quatLookAtLH(glm::normalize(ahead - at), {0, 1, 0}));
        splatZone->transform().SetPosition(at);
    }
};

void BM_StreamingFlight(benchmark::State& state) {
    Flight flight;
    if (!flight.error.empty()) {
        state.SkipWithError(flight.error.c_str());
        return;
    }
    const std::vector<GameObject*> pieces = Pieces(*flight.map);
    std::vector<bool> wasActive;
    for (GameObject* piece : pieces)
        wasActive.push_back(piece->activeSelf());

    std::vector<double> frames;
    double stall = 0;
    int switches = 0;
    for (auto _ : state) {
        for (int i = 0; i < kWarmUpFrames; ++i)
            flight.engine.RunFrame(kFrame);
        int sinceSwitch = kStallFrames;
        for (float distance = 0; distance <= SyntheticMap::kLength;
             distance += kSpeed * static_cast<float>(kFrame)) {
            const auto start = std::chrono::steady_clock::now();
            flight.Place(distance);
            flight.engine.RunFrame(kFrame);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            frames.push_back(ms);
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const bool active = pieces[i]->activeSelf();
                if (active && !wasActive[i]) {
                    ++switches;
                    sinceSwitch = 0;
                }
                wasActive[i] = active;
            }
            if (sinceSwitch < kStallFrames) {
                stall = std::max(stall, ms);
                ++sinceSwitch;
            }
        }
    }
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["max_ms"] = Percentile(frames, 1.0);
    state.counters["stream_stall_ms"] = stall;
    state.counters["stall_over_median_ms"] = stall - Percentile(frames, 0.5);
    state.counters["switch_ons"] = switches;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["peak_rss_MB"] = StatusMegabytes("VmHWM:");
    const RenderStats& stats = flight.renderer->stats();
    for (const PassStats& pass : stats.passes) {
        state.counters["tris " + pass.name] = static_cast<double>(pass.triangles);
    }
}
BENCHMARK(BM_StreamingFlight)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Where a piece's switching on spends its time, piece by piece with the camera parked inside
// it: the activation itself (every component's OnEnable), the colliders joining the
// simulation, and the first frame that draws it. The counters are the worst piece's figures.
void BM_PieceSwitchOn(benchmark::State& state) {
    Flight flight;
    if (!flight.error.empty()) {
        state.SkipWithError(flight.error.c_str());
        return;
    }
    // The zones are to leave the pieces to the test.
    flight.eye->SetTag("Untagged");
    const std::vector<GameObject*> pieces = Pieces(*flight.map);
    double activate = 0;
    double colliders = 0;
    double frame = 0;
    double settled = 0;
    double extra = 0;  // the first frame's time over the frame before the switch
    for (auto _ : state) {
        for (GameObject* piece : pieces) {
            piece->SetActive(false);
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            flight.Place(static_cast<float>(i) * SyntheticMap::kLength /
                         static_cast<float>(pieces.size() - 1));
            for (int f = 0; f < 5; ++f)
                flight.engine.RunFrame(kFrame);
            auto start = std::chrono::steady_clock::now();
            flight.engine.RunFrame(kFrame);
            const double before = MillisecondsSince(start);
            start = std::chrono::steady_clock::now();
            pieces[i]->SetActive(true);
            activate = std::max(activate, MillisecondsSince(start));
            start = std::chrono::steady_clock::now();
            flight.physics.SyncTransforms();
            colliders = std::max(colliders, MillisecondsSince(start));
            start = std::chrono::steady_clock::now();
            flight.engine.RunFrame(kFrame);
            frame = std::max(frame, MillisecondsSince(start));
            extra = std::max(extra, MillisecondsSince(start) - before);
            start = std::chrono::steady_clock::now();
            flight.engine.RunFrame(kFrame);
            settled = std::max(settled, MillisecondsSince(start));
            pieces[i]->SetActive(false);
        }
    }
    state.counters["activate_ms"] = activate;
    state.counters["colliders_ms"] = colliders;
    state.counters["first_frame_ms"] = frame;
    state.counters["next_frame_ms"] = settled;
    state.counters["first_frame_extra_ms"] = extra;
}
BENCHMARK(BM_PieceSwitchOn)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
