/*
 * Times two jobs of the route navigator: laying out a new route and measuring progress along it. A
 * rig writes a small scene to a temporary folder and runs it in an engine with in-memory stores.
 * Both benchmarks first lay a route for each ordered pair of different cities to find the longest,
 * then store that job again before using it. The job travels through Prefs, so it has to be
 * written before SetNavigation is called.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "drive/navigation/NavigationComponents.h"
#include "drive/navigation/RouteNavigator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/spline/Spline.h"
#include "platform/kits/spline/SplineComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "profile/Prefs.h"
#include "support/MemoryStores.h"

namespace lh {
namespace {

const char* const kCities[] = {"Berlin", "Bremen", "Leipzig", "Frankfurt", "Prague",
                               "Munich", "Milan",  "Venice",  "Vienna"};

// The route navigator over the generated road network, with the dashboard texts it fills.
class RouteRig {
  public:
    RouteRig() : folder_(std::filesystem::temp_directory_path() / "lh-nav-bench") {
        std::filesystem::create_directories(folder_ / "scenes");
        // The macro is joined to the file name as adjacent string literals, so it must itself be a
        // literal. Overwriting lets a folder left behind by an aborted run be reused instead of
        // making the copy throw.
        std::filesystem::copy_file(LH_CONTENT_DIR "/project.json", folder_ / "project.json",
                                   std::filesystem::copy_options::overwrite_existing);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before LoadScene reads it.
        std::ofstream(folder_ / "scenes" / "Route.json") << R"({"objects": [
          {"name": "Main Camera", "components": [{"type": "RouteNavigator"}]},
          {"name": "UI", "rect": {}, "children": [{"name": "DashBoard", "rect": {}, "children": [
            {"name": "Nav", "rect": {}, "children": [{"name": "Text", "rect": {}, "children": [
              {"name": "KmLeft", "rect": {}, "components": [{"type": "Text"}]}]}]},
            {"name": "NavPercentage", "rect": {}, "components": [{"type": "Image"}]}]}]},
          {"name": "Truck", "tag": "Player"}]})";
        engine_ =
            std::make_unique<Engine>(EngineConfig{.contentDir = folder_,
                                                  .generatedContentDir = LH_GENERATED_CONTENT_DIR,
                                                  .seed = 1,
                                                  .stores = {&plain_, &obscured_}});
        (void)engine_->LoadProjectSettings();
        // The scene refers to components by type name, so the types are registered before it is
        // loaded.
        RegisterUiComponents(engine_->registry());
        RegisterRenderComponents(engine_->registry());
        RegisterSplineComponents(engine_->registry());
        RegisterNavigationComponents(engine_->registry());
        (void)engine_->scenes().LoadScene("Route");
        route_ = engine_->world().Find("Main Camera")->GetComponent<RouteNavigator>();
    }
    ~RouteRig() {
        // Teardown runs from the inside out: the scene while its engine still exists, then the
        // engine, and last the folder it was given as content. The stores are members declared
        // before the engine and outlive it.
        engine_->world().ReplaceScene("");
        engine_.reset();
        std::filesystem::remove_all(folder_);
    }

    RouteNavigator& route() { return *route_; }
    GameObject& truck() { return *engine_->world().Find("Truck"); }
    void Frame() { engine_->RunFrame(1.0 / 60.0); }

    // Only writes the preferences; the route changes at the next SetNavigation. The 700 is the
    // same for every pair and says nothing about the length laid.
    void Job(const std::string& from, const std::string& to) {
        Prefs::Job::SetJobID(1);
        Prefs::Job::SetFrom(from);
        Prefs::Job::SetTo(to);
        Prefs::Job::SetKm(700);
    }
    // Sums the direct children that carry a Spline and skips the others; a path with no children
    // gives 0.
    float LaidLength() {
        float total = 0;
        for (std::size_t i = 0; i < route_->_navPath->childCount(); ++i) {
            if (auto* spline = route_->_navPath->GetChild(i)->GetComponent<Spline>())
                total += spline->Length();
        }
        return total;
    }
    // The pair of cities with the longest route of all.
    std::pair<std::string, std::string> FarthestPair() {
        std::pair<std::string, std::string> farthest;
        // Starting below zero lets even a route of length 0 become the first candidate. The strict
        // comparison keeps the earlier pair on a tie.
        float longest = -1;
        for (const char* from : kCities) {
            for (const char* to : kCities) {
                // Converted to a string so that the text is compared and not two pointers. Both
                // directions are tried, 9 x 8 = 72 routes.
                if (std::string(from) == to) continue;
                Job(from, to);
                route_->SetNavigation(true, false);
                if (const float length = LaidLength(); length > longest) {
                    longest = length;
                    farthest = {from, to};
                }
                Frame();
            }
        }
        // The preferences still hold the last pair tried, Vienna to Venice, so callers must store
        // the returned pair with Job.
        return farthest;
    }

  private:
    std::filesystem::path folder_;
    MemoryStore plain_;
    MemoryStore obscured_;
    std::unique_ptr<Engine> engine_;
    RouteNavigator* route_ = nullptr;
};

// Taking a job on the longest route: the old route goes, the new one is copied in.
void BM_LayFarthestRoute(benchmark::State& state) {
    RouteRig rig;
    const auto [from, to] = rig.FarthestPair();
    rig.Job(from, to);
    state.SetLabel(from + " to " + to);
    // Only SetNavigation is timed. The first pass replaces the route left by the search, later
    // ones lay the same pair again, with an untimed frame between them.
    for (auto _ : state) {
        rig.route().SetNavigation(true, false);
        state.PauseTiming();
        rig.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayFarthestRoute)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The 3-second measurement halfway along the longest route, every segment behind the truck
// recorded as it would be after driving there.
void BM_MeasureProgress(benchmark::State& state) {
    RouteRig rig;
    const auto [from, to] = rig.FarthestPair();
    rig.Job(from, to);
    rig.route().SetNavigation(true, true);
    for (int i = 0; i < 70; ++i)
        rig.Frame();
    GameObject& route = *rig.route()._navPath;
    // Drive the route piece by piece so that the records build up as on the road.
    const std::size_t half = route.childCount() / 2;
    for (std::size_t i = 0; i < route.childCount(); ++i) {
        GameObject& segment = *route.GetChild(i);
        // The truck is set on each child point in turn and measured there without a frame in
        // between. The segment at index half is included: with 9 segments, half is 4 and indices 0
        // to 4 are driven.
        for (std::size_t p = 0; p < segment.childCount(); ++p) {
            rig.truck().transform().SetPosition(segment.GetChild(p)->transform().position());
            rig.route().MeasureProgress();
        }
        if (i == half) break;
    }
    for (auto _ : state) {
        // The truck stays on the last point reached, so each iteration measures the same position
        // with the same records behind it.
        rig.route().MeasureProgress();
        benchmark::DoNotOptimize(rig.route()._navYuzde);
    }
}
BENCHMARK(BM_MeasureProgress)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
