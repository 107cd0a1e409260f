// How long the job board takes to make a city's offers, and to rebuild its list of rows from
// the game's own row template.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "jobs/JobList.h"
#include "jobs/JobsComponents.h"
#include "jobs/OfferGeneration.h"
#include "menus/MenusComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Engine.h"
#include "platform/kits/spline/SplineComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "profile/CompanyStats.h"
#include "profile/Prefs.h"
#include "support/MemoryStores.h"

namespace lh {
namespace {

// Twelve trailers that differ only in their name and their last value, which runs from 1 to 12.
std::vector<TruckList::Truck> Catalogue() {
    std::vector<TruckList::Truck> trailers;
    for (int i = 0; i < 12; ++i) {
        trailers.push_back({"Trailer" + std::to_string(i), 1000, 0, "Catalogue/T", 1 + i});
    }
    return trailers;
}

// The same eight cities and distances as Berlin's jobs in kScene; change both together so that the
// two benchmarks work from the same table.
std::vector<SetCity::Job> Table() {
    return {{"Bremen", 410}, {"Leipzig", 190}, {"Frankfurt", 555}, {"Prague", 440},
            {"Munich", 640}, {"Vienna", 690},  {"Milan", 720},     {"Venice", 700}};
}

void GenerateCityOffers(benchmark::State& state) {
    // Fixed seeds, and inputs built outside the loop, so that only the generation is timed.
    Random draws(1), shuffle(2);
    std::vector<SetCity::Job> table = Table();
    const auto trailers = Catalogue();
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping the call because its result is unused.
        benchmark::DoNotOptimize(GenerateOffers(draws, shuffle, table, trailers, 8, "Berlin"));
    }
}
BENCHMARK(GenerateCityOffers);

// A minimal scene: a canvas holding the settings panel template, and one city with its jobs. The
// names matter, since RebuildList looks the board up by its path under UI/SettingsPanel and makes
// Berlin the current city.
constexpr const char* kScene = R"({"objects": [
  {"name": "UI", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
   "components": [{"type": "Canvas"}],
   "children": [{"template": "UI/SettingsPanel", "name": "SettingsPanel", "active": true}]},
  {"name": "Areas", "children": [{"name": "Cities", "children": [
    {"name": "Berlin", "components": [{"type": "SetCity", "jobs": [
      {"City": "Bremen", "Km": 410}, {"City": "Leipzig", "Km": 190}, {"City": "Frankfurt", "Km": 555},
      {"City": "Prague", "Km": 440}, {"City": "Munich", "Km": 640}, {"City": "Vienna", "Km": 690},
      {"City": "Milan", "Km": 720}, {"City": "Venice", "Km": 700}]}]}]}]}
]})";

// Every refresh destroys the old rows and instantiates one per offer, as the refresh button
// does.
void RebuildList(benchmark::State& state) {
    // The process id in the name keeps benchmarks running at the same time out of each other's
    // directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("lh-jobs-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::copy_file(LH_CONTENT_DIR "/project.json", dir / "project.json",
                               std::filesystem::copy_options::overwrite_existing);
    // The temporary stream closes at the end of this statement, so the scene is completely written
    // before the engine loads it.
    std::ofstream(dir / "scenes" / "Bench.json") << kScene;
    MemoryStore plain, obscured;
    {
        // The inner scope ends the engine's life before its directory is removed, and the stores
        // it points to are declared outside so that they outlive it.
        Engine engine(EngineConfig{.contentDir = dir,
                                   .generatedContentDir = LH_CONTENT_DIR,
                                   .seed = 3,
                                   .stores = {&plain, &obscured}});
        (void)engine.LoadProjectSettings();
        ComponentRegistry& registry = engine.registry();
        // The component types are registered before the scene is loaded, because the scene refers
        // to them by name, such as Canvas and SetCity.
        RegisterUiComponents(registry);
        RegisterAudioComponents(registry);
        RegisterPhysicsComponents(registry);
        RegisterRenderComponents(registry);
        RegisterSplineComponents(registry);
        RegisterMenusComponents(registry);
        registry.Register<CompanyStats>("CompanyStats");
        RegisterJobsComponents(registry);
        (void)engine.scenes().LoadScene("Bench");
        engine.RunFrame(1.0 / 60.0);
        Prefs::SetCurrentCity("Berlin");
        JobList* board =
            engine.world().Find("UI/SettingsPanel/Navigation")->GetComponent<JobList>();
        // Filled once before timing starts, so the first timed refresh already has a list to
        // replace.
        board->SetList();
        for (auto _ : state) {
            // Set back on each pass so that every Refresh starts from the same time value,
            // whatever the pass before left there.
            board->refreshedTime = 0;
            board->Refresh();
            // The old rows go at the end of the frame; that is part of the rebuild.
            engine.world().FlushDestroyed();
        }
        engine.world().ReplaceScene("");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(RebuildList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
