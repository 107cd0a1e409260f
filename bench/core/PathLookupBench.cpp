// Global path lookups in a scene of 10,000 objects shaped like the driving scene: a map of
// pieces full of repeated names, and a user interface with deep, mostly unique paths.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace lh {
namespace {

// The constructor creates 10,638 objects: Map, 90 pieces of 111 objects each (the piece, 50 trees,
// 30 buildings, 30 lamps), then 647 under UI. Creation order matters to the cases below, since
// "Piece 89" and "Panel 39" are the last of their kind.
class DrivingSceneShape {
  public:
    DrivingSceneShape() : engine_(EngineConfig{.contentDir = {}, .seed = 1, .stores = {}}) {
        World& world = engine_.world();
        GameObject& map = world.CreateObject("Map");
        for (int piece = 0; piece < 90; ++piece) {
            GameObject& at = world.CreateObject(fmt::format("Piece {}", piece), &map);
            for (int i = 0; i < 50; ++i)
                world.CreateObject("Tree", &at);
            for (int i = 0; i < 30; ++i)
                world.CreateObject(fmt::format("Building {}", i), &at);
            // Even indices stay active, so 15 of the 30 lamps in a piece are switched off and the
            // scene holds inactive objects too.
            for (int i = 0; i < 30; ++i)
                world.CreateObject("Lamp", &at).SetActive(i % 2 == 0);
        }
        GameObject& ui = world.CreateObject("UI");
        for (int panel = 0; panel < 40; ++panel) {
            GameObject& at = world.CreateObject(fmt::format("Panel {}", panel), &ui);
            for (int i = 0; i < 5; ++i) {
                GameObject& row = world.CreateObject(fmt::format("Row {}", i), &at);
                world.CreateObject("Text", &row);
                world.CreateObject("Button", &row);
            }
        }
        GameObject& jobDone = world.CreateObject("JobDone", &ui);
        // The inner call runs first and returns the parent for the outer one, giving
        // UI/JobDone/Panel/Double.
        world.CreateObject("Double", &world.CreateObject("Panel", &jobDone));
        GameObject& dash = world.CreateObject("DashBoard", &ui);
        world.CreateObject("Radial", &world.CreateObject("Fuel", &dash));
    }

    World& world() { return engine_.world(); }

  private:
    Engine engine_;
};

// Built on the first call and shared by the benchmarks, which must therefore leave the scene
// unchanged.
DrivingSceneShape& Scene() {
    static DrivingSceneShape scene;
    return scene;
}

void BM_GlobalLookup(benchmark::State& state, const char* path) {
    // Fetched before the timed loop, so that building the scene is not counted.
    World& world = Scene().world();
    state.counters["objects"] = static_cast<double>(world.objectCount());
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Find(path));
}

// JobDone is a child of UI, so this path starts below a root, while the next starts at one.
BENCHMARK_CAPTURE(BM_GlobalLookup, unique_deep_path, "JobDone/Panel/Double");
BENCHMARK_CAPTURE(BM_GlobalLookup, dashboard_gauge, "UI/DashBoard/Fuel/Radial");
BENCHMARK_CAPTURE(BM_GlobalLookup, repeated_name_in_late_piece, "Piece 89/Tree");
BENCHMARK_CAPTURE(BM_GlobalLookup, shared_row_name, "Panel 39/Row 4/Button");
// Nothing is named Pause here, though Map exists, so the last name alone must not produce a match.
BENCHMARK_CAPTURE(BM_GlobalLookup, missing_path, "Pause/Navigation/Map");

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
