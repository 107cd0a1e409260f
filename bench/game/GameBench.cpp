// The whole game on one drive: the bench's own scene, bench/game/BenchDrive.json (the
// generated map with its streaming zones, the truck on a motorway with 30 traffic cars around
// it, rain at full strength, the sky and the sun's shadows) in the real window and GL
// renderer, the truck driven along its route by RoadAutopilot at the game's own pace (each
// frame advances by the real time the last one took). The scene stays out of content/: its
// driver is the bench's, and the game's content names only the game's components. Prints the frame
// times' median and 99th percentile, where the time went, the triangles drawn per frame and the
// peak resident memory. Run it on a display (Xvfb); LP_NUM_THREADS=2 shows a two-core machine.
// bench/game/run-game-bench runs both.
#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Percentiles.h"
#include "ProcessCpu.h"
#include "ProcessMemory.h"
#include "RoadAutopilot.h"
#include "SystemTimer.h"
#include "app/GameComponents.h"
#include "app/WindowedBackends.h"
#include "drive/LaunchMode.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/kits/rain/RainEffect.h"
#include "platform/kits/traffic/TrafficCar.h"
#include "platform/kits/traffic/TrafficSpawner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/store/ProfileStoreFiles.h"
#include "vehicle/controls/MirrorCamera.h"

namespace lh {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMegabyte = 1024.0 * 1024.0;
// Game seconds without 5 metres of progress that count as a stuck truck.
constexpr double kStuckSeconds = 30.0;

struct Options {
    std::filesystem::path scene = LH_BENCH_SCENE;
    double distanceKm = 10.0;
    int width = 1280;
    int height = 720;
    double warmupSeconds = 3.0;
    double maxMinutes = 30.0;
    std::string screenshot;
    bool layers = false;
    // What the run leaves out or changes, to see what each costs; the defaults are the game's.
    double rain = -1;  // the rain's intensity, -1 for the scene's
    bool shadows = true;
    bool mirrors = true;
    float divisor = 0;  // the 3D image's resolution divisor, 0 for the renderer's
    int traffic = -1;   // most traffic cars, -1 for the scene's
};

// Applies the options that change the game from what the scene and the renderer hold.
void Vary(const Options& options, Engine& engine, Renderer& renderer, GameObject& truck) {
    if (!options.shadows) renderer.quality().shadows = false;
    if (options.divisor > 0) renderer.quality().resolutionDivisor = options.divisor;
    if (!options.mirrors) {
        for (MirrorCamera* mirror : truck.GetComponentsInChildren<MirrorCamera>(true))
            mirror->SetEnabled(false);
    }
    if (options.traffic >= 0) {
        for (TrafficSpawner* spawner : truck.GetComponentsInChildren<TrafficSpawner>(true))
            spawner->maxCars = options.traffic;
    }
    if (options.rain >= 0) {
        if (GameObject* rain = engine.world().Find("Assets/Rain"))
            if (RainEffect* effect = rain->GetComponent<RainEffect>())
                effect->SetIntensity(static_cast<float>(options.rain));
    }
}

std::filesystem::path GeneratedContent() {
    if (const char* dir = std::getenv("LONGHAUL_GENERATED_CONTENT_DIR"); dir && *dir) return dir;
    return LH_GENERATED_CONTENT_DIR;
}

// llvmpipe's raster threads as the environment sets them; set but empty, llvmpipe reads 0
// and rasterises on the calling thread.
std::string Threads() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    if (!threads) return "default";
    return *threads ? threads : "0 (set empty)";
}

// As the driving scene starts: every landscape piece and city of the map is switched off,
// and the streaming zones the truck stands in switch theirs on at the first physics step.
void SwitchMapPiecesOff(World& world) {
    GameObject* map = world.Find("Map");
    if (!map) return;
    for (std::size_t i = 0; i < map->childCount(); ++i) {
        GameObject* piece = map->GetChild(i);
        if (piece->name() == "LoadMap") continue;
        if (piece->name() == "Cities") {
            for (std::size_t c = 0; c < piece->childCount(); ++c)
                piece->GetChild(c)->SetActive(false);
            continue;
        }
        piece->SetActive(false);
    }
}

// A scene from a file outside the content folders, under the file's own name.
Status LoadSceneFile(Engine& engine, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{fmt::format("{}: cannot read the scene file", path.string())};
    std::ostringstream text;
    text << in.rdbuf();
    auto file = Resources::Parse(path.stem().string(), path.string(), text.str());
    if (!file) return Error{file.error().message};
    return engine.scenes().LoadScene(std::move(file).value());
}

// The triangles of every pass with each camera seeing one layer at a time, for a few frames
// each (the mirrors draw 20 times a second, not every frame); then the cameras see what they
// saw before.
void PrintLayerCosts(Engine& engine, Renderer& renderer, GameObject& truck) {
    std::vector<Camera*> cameras = truck.GetComponentsInChildren<Camera>(true);
    if (GameObject* eye = engine.world().FindWithTag("MainCamera"))
        if (Camera* main = eye->GetComponent<Camera>()) cameras.push_back(main);
    std::vector<int> masks;
    for (const Camera* camera : cameras)
        masks.push_back(camera->cullingMask);
    fmt::print("  triangles by layer, most in any one frame of each pass:\n");
    for (int layer = 0; layer < ProjectSettings::kLayerCount; ++layer) {
        const std::string_view name = engine.settings().LayerToName(layer);
        if (name.empty()) continue;
        for (Camera* camera : cameras)
            camera->cullingMask = static_cast<int>(1u << layer);
        std::map<std::string, long> most;
        for (int frame = 0; frame < 4; ++frame) {
            engine.RunFrame(1.0 / 60.0);
            for (const PassStats& pass : renderer.stats().passes)
                most[pass.name] = std::max(most[pass.name], pass.triangles);
        }
        std::string line;
        for (const auto& [pass, triangles] : most)
            if (triangles > 0) line += fmt::format("  {} {}", pass, triangles);
        if (!line.empty()) fmt::print("    {:<16}{}\n", name, line);
    }
    for (std::size_t i = 0; i < cameras.size(); ++i)
        cameras[i]->cullingMask = masks[i];
}

// The most triangles each pass drew in any of a few frames (long enough for both mirrors to
// take a turn).
std::map<std::string, long> MostTriangles(Engine& engine, Renderer& renderer) {
    std::map<std::string, long> most;
    for (int frame = 0; frame < 8; ++frame) {
        engine.RunFrame(1.0 / 60.0);
        for (const PassStats& pass : renderer.stats().passes)
            most[pass.name] = std::max(most[pass.name], pass.triangles);
    }
    return most;
}

// Which kind of thing a renderer draws: the player's truck, a traffic car, or a map object by
// its name up to the first '_' ("Trees_3_16" is "Trees").
std::string GroupOf(const MeshRenderer& renderer, const GameObject& truck) {
    for (const GameObject* at = &renderer.gameObject(); at; at = at->parent()) {
        if (at == &truck) return "the truck";
        if (at->GetComponent<TrafficCar>()) return "traffic cars";
    }
    const std::string& name = renderer.gameObject().name();
    return name.substr(0, name.find('_'));
}

// The triangles each kind of object costs each pass: its renderers switched off for a few
// frames against all of them on.
void PrintGroupCosts(Engine& engine, Renderer& renderer, GameObject& truck) {
    std::map<std::string, std::vector<MeshRenderer*>> groups;
    const Scene& scene = *engine.world().currentScene();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        for (MeshRenderer* mesh : scene.GetRoot(i)->GetComponentsInChildren<MeshRenderer>()) {
            if (mesh->enabled()) groups[GroupOf(*mesh, truck)].push_back(mesh);
        }
    }
    const std::map<std::string, long> all = MostTriangles(engine, renderer);
    fmt::print(
        "  triangles by kind of object (drawn renderers), most in any one frame of each pass:\n");
    for (const auto& [group, meshes] : groups) {
        for (MeshRenderer* mesh : meshes)
            mesh->SetEnabled(false);
        const std::map<std::string, long> without = MostTriangles(engine, renderer);
        for (MeshRenderer* mesh : meshes)
            mesh->SetEnabled(true);
        std::string line;
        for (const auto& [pass, triangles] : all) {
            const auto left = without.find(pass);
            const long saved = triangles - (left == without.end() ? 0 : left->second);
            if (saved > 0) line += fmt::format("  {} {}", pass, saved);
        }
        if (!line.empty()) fmt::print("    {:<16}({} renderers){}\n", group, meshes.size(), line);
    }
}

// What one pass cost over the measured frames.
struct PassTotals {
    double triangles = 0;
    double drawCalls = 0;
    double depthDrawCalls = 0;  // of the depth laid down before the lit surfaces
    long frames = 0;
};

struct Run {
    std::vector<double> frameMs;
    std::vector<double> triangles;
    std::map<std::string, PassTotals> passes;
    double physicsSeconds = 0;
    double renderSeconds = 0;
    double measuredSeconds = 0;
    double cpuSeconds = 0;  // the process's, all threads, over the measured frames
    double loadSeconds = 0;
    double worstWarmupMs = 0;
    double gameSeconds = 0;
    double travelledKm = 0;
    float worstLaneError = 0;
    int maxCars = 0;
    std::string endLane;
    std::string loadBefore;
    std::string loadAfter;
    int imageWidth = 0;  // of the 3D image, before it is scaled to the window
    int imageHeight = 0;
    // Resident memory, MB: with the window and the GL context open, with the scene loaded
    // and its first frame drawn, and at the end.
    double windowMb = 0;
    double builtMb = 0;  // the scene's objects built and awake, nothing drawn or simulated yet
    double loadedMb = 0;
    double endMb = 0;
};

// The machine's load average over the last minute: the figures of a shared machine are only
// as good as it was quiet.
std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string minute;
    file >> minute;
    return minute.empty() ? "unknown" : minute;
}

double ResidentMb() {
    return static_cast<double>(ResidentBytes().value_or(0)) / kMegabyte;
}

void Report(const Options& options, const Run& run) {
    const Percentiles frames = PercentilesOf(run.frameMs);
    const Percentiles triangles = PercentilesOf(run.triangles);
    const double peak = static_cast<double>(PeakResidentBytes().value_or(0)) / kMegabyte;
    const double wall = run.measuredSeconds > 0 ? run.measuredSeconds : 1;
    fmt::print(
        "Long Haul whole-game drive at {}x{} (the 3D image at {}x{}), LP_NUM_THREADS={}, {} "
        "cores, load average {} before and {} after\n",
        options.width, options.height, run.imageWidth, run.imageHeight, Threads(),
        std::thread::hardware_concurrency(), run.loadBefore, run.loadAfter);
    if (options.rain >= 0 || !options.shadows || !options.mirrors || options.divisor > 0 ||
        options.traffic >= 0) {
        fmt::print("  varied: rain {}, shadows {}, mirrors {}, resolution divisor {}, traffic {}\n",
                   options.rain >= 0 ? fmt::format("{:.2f}", options.rain) : "as authored",
                   options.shadows ? "on" : "off", options.mirrors ? "on" : "off",
                   options.divisor > 0 ? fmt::format("{:.2f}", options.divisor) : "as set",
                   options.traffic >= 0 ? std::to_string(options.traffic) : "as authored");
    }
    fmt::print("  scene loaded in {:.2f} s; warm-up {:.0f} s, worst warm-up frame {:.1f} ms\n",
               run.loadSeconds, options.warmupSeconds, run.worstWarmupMs);
    fmt::print(
        "  drove {:.2f} km in {:.0f} game s ({} measured frames), worst lane error "
        "{:.2f} m, up to {} traffic cars, ended on \"{}\"\n",
        run.travelledKm, run.gameSeconds, run.frameMs.size(), run.worstLaneError, run.maxCars,
        run.endLane);
    fmt::print("  frame ms: median {:.2f}  p99 {:.2f}  mean {:.2f}  worst {:.1f}\n", frames.median,
               frames.p99, frames.mean, frames.worst);
    fmt::print(
        "  CPU (all threads): {:.2f} ms a frame on average, {:.1f} cores busy\n",
        1000 * run.cpuSeconds / static_cast<double>(std::max<std::size_t>(run.frameMs.size(), 1)),
        run.cpuSeconds / wall);
    fmt::print(
        "  time: physics steps {:.0f} %, drawing and showing the frame {:.0f} %, the "
        "rest (scripts, traffic, streaming) {:.0f} %\n",
        100 * run.physicsSeconds / wall, 100 * run.renderSeconds / wall,
        100 * (wall - run.physicsSeconds - run.renderSeconds) / wall);
    fmt::print("  triangles per frame: median {:.0f}  p99 {:.0f}  worst {:.0f}\n", triangles.median,
               triangles.p99, triangles.worst);
    for (const auto& [name, pass] : run.passes) {
        const auto count = static_cast<double>(std::max(pass.frames, 1L));
        fmt::print(
            "    pass {:<24} {:>9.0f} triangles {:>6.0f} draw calls (+{:.0f} for depth) a frame "
            "(in {} frames)\n",
            name, pass.triangles / count, pass.drawCalls / count, pass.depthDrawCalls / count,
            pass.frames);
    }
    fmt::print(
        "  peak resident memory (VmHWM): {:.0f} MB; resident with the window open {:.0f} "
        "MB, the scene built {:.0f} MB, its first frame done {:.0f} MB, at the end {:.0f} "
        "MB\n",
        peak, run.windowMb, run.builtMb, run.loadedMb, run.endMb);
    fmt::print(
        "RESULT threads={} median_ms={:.2f} p99_ms={:.2f} cpu_ms_mean={:.2f} peak_rss_mb={:.0f} "
        "triangles_median={:.0f} triangles_p99={:.0f} km={:.2f} load={}\n",
        Threads(), frames.median, frames.p99,
        1000 * run.cpuSeconds / static_cast<double>(std::max<std::size_t>(run.frameMs.size(), 1)),
        peak, triangles.median, triangles.p99, run.travelledKm, run.loadAfter);
}

int Bench(const Options& options) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("lh-game-bench-" + std::to_string(::getpid()));
    auto stores = OpenProfileStores(dataDir);
    if (!stores) {
        fmt::print(stderr, "lh_game_bench: {}\n", stores.error().message);
        return 1;
    }
    int code = 0;
    {
        LaunchMode launch{.noIntro = true};
        Engine engine(EngineConfig{.contentDir = LH_CONTENT_DIR,
                                   .generatedContentDir = GeneratedContent(),
                                   .seed = 1,
                                   .stores = stores.value().Stores()});
        if (Status settings = engine.LoadProjectSettings(); !settings) {
            fmt::print(stderr, "lh_game_bench: {}\n", settings.message());
            return 1;
        }
        RegisterGameComponents(engine.registry());
        engine.registry().Register<RoadAutopilot>("RoadAutopilot");
        engine.Provide(launch);

        WindowOptions window;
        window.width = options.width;
        window.height = options.height;
        window.vsync = false;
        window.targetFrameRate = 0;
        auto opened = WindowedBackends::Create(engine, window);
        if (!opened) {
            fmt::print(stderr, "lh_game_bench: no window: {}\n", opened.error().message);
            return 1;
        }
        std::unique_ptr<WindowedBackends> backends = std::move(opened.value());
        Renderer& renderer = backends->renderer();
        PhysicsWorld& physics = *engine.Get<PhysicsWorld>();
        AudioDevice& audio = *engine.Get<AudioDevice>();
        // The same order as the game's, with the physics and the renderer bracketed.
        SystemTimer physicsTimer;
        SystemTimer renderTimer;
        for (EngineSystem* system :
             {static_cast<EngineSystem*>(&physics), static_cast<EngineSystem*>(&audio),
              static_cast<EngineSystem*>(&renderer)})
            engine.RemoveSystem(*system);
        for (EngineSystem* system :
             {&physicsTimer.before(), static_cast<EngineSystem*>(&physics), &physicsTimer.after(),
              static_cast<EngineSystem*>(&audio), &renderTimer.before(),
              static_cast<EngineSystem*>(&renderer), &renderTimer.after()})
            engine.AddSystem(*system);

        Run run;
        code = [&] {
            run.windowMb = ResidentMb();
            run.loadBefore = LoadAverage();
            const auto loadStart = Clock::now();
            if (Status loaded = LoadSceneFile(engine, options.scene); !loaded) {
                fmt::print(stderr, "lh_game_bench: {}\n", loaded.message());
                return 1;
            }
            run.builtMb = ResidentMb();
            SwitchMapPiecesOff(engine.world());
            engine.RunFrame(1.0 / 60.0);
            run.loadSeconds = std::chrono::duration<double>(Clock::now() - loadStart).count();
            run.loadedMb = ResidentMb();
            GameObject* truck = engine.world().FindWithTag("Player");
            RoadAutopilot* pilot = truck ? truck->GetComponent<RoadAutopilot>() : nullptr;
            if (!pilot) {
                fmt::print(stderr, "lh_game_bench: the scene has no truck with a RoadAutopilot\n");
                return 1;
            }
            auto* spawner = truck->GetComponentInChildren<TrafficSpawner>();
            Vary(options, engine, renderer, *truck);
            const float divisor = renderer.quality().resolutionDivisor;
            run.imageWidth =
                static_cast<int>(std::lround(static_cast<float>(options.width) / divisor));
            run.imageHeight =
                static_cast<int>(std::lround(static_cast<float>(options.height) / divisor));

            const double goal = options.distanceKm * 1000.0;
            const auto started = Clock::now();
            auto last = started;
            std::optional<Clock::time_point> placedAt;
            bool halfWay = false;
            double progressAt = engine.clock().Time();
            double progressMark = 0;
            while (pilot->travelled() < goal) {
                const auto before = Clock::now();
                const double cpuBefore = ProcessCpuSeconds();
                const double delta = std::chrono::duration<double>(before - last).count();
                last = before;
                physicsTimer.Reset();
                renderTimer.Reset();
                engine.RunFrame(delta > 0 ? delta : 1.0 / 60.0);
                const auto after = Clock::now();
                const double ms = std::chrono::duration<double, std::milli>(after - before).count();
                if (spawner) run.maxCars = std::max(run.maxCars, spawner->activeCount());
                if (pilot->placed() && !placedAt) placedAt = after;
                const bool warm =
                    placedAt && std::chrono::duration<double>(after - *placedAt).count() >=
                                    options.warmupSeconds;
                if (!warm) {
                    run.worstWarmupMs = std::max(run.worstWarmupMs, ms);
                } else {
                    run.frameMs.push_back(ms);
                    run.measuredSeconds += ms / 1000.0;
                    run.cpuSeconds += ProcessCpuSeconds() - cpuBefore;
                    run.physicsSeconds += physicsTimer.fixedSeconds();
                    run.renderSeconds += renderTimer.endSeconds();
                    const RenderStats& stats = renderer.stats();
                    run.triangles.push_back(static_cast<double>(stats.triangles()));
                    for (const PassStats& pass : stats.passes) {
                        PassTotals& totals = run.passes[pass.name];
                        totals.triangles += static_cast<double>(pass.triangles);
                        totals.drawCalls += pass.drawCalls;
                        totals.depthDrawCalls += pass.depthDrawCalls;
                        ++totals.frames;
                    }
                }
                if (!halfWay && pilot->travelled() >= goal / 2) {
                    halfWay = true;
                    if (!options.screenshot.empty()) {
                        if (Status saved = renderer.Screenshot(options.screenshot); !saved)
                            fmt::print(stderr, "lh_game_bench: {}\n", saved.message());
                    }
                    if (options.layers) {
                        PrintLayerCosts(engine, renderer, *truck);
                        PrintGroupCosts(engine, renderer, *truck);
                        last = Clock::now();
                    }
                }
                if (pilot->travelled() - progressMark >= 5.0) {
                    progressMark = pilot->travelled();
                    progressAt = engine.clock().Time();
                }
                if (engine.clock().Time() - progressAt > kStuckSeconds) {
                    fmt::print(stderr,
                               "lh_game_bench: the truck is stuck on \"{}\" after {:.2f} km\n",
                               pilot->laneName(), pilot->travelled() / 1000.0);
                    break;
                }
                if (std::chrono::duration<double>(after - started).count() >
                    options.maxMinutes * 60.0) {
                    fmt::print(stderr, "lh_game_bench: out of time after {:.2f} km\n",
                               pilot->travelled() / 1000.0);
                    break;
                }
                if (engine.quitRequested()) break;
            }
            run.gameSeconds = engine.clock().Time();
            run.endMb = ResidentMb();
            run.loadAfter = LoadAverage();
            run.travelledKm = pilot->travelled() / 1000.0;
            run.worstLaneError = pilot->worstLaneError();
            run.endLane = pilot->laneName();
            Report(options, run);
            return pilot->travelled() >= goal ? 0 : 1;
        }();
        for (EngineSystem* system : {&physicsTimer.before(), &physicsTimer.after(),
                                     &renderTimer.before(), &renderTimer.after()})
            engine.RemoveSystem(*system);
        backends.reset();
    }
    std::filesystem::remove_all(dataDir);
    return code;
}

}  // namespace
}  // namespace lh

int main(int argc, char** argv) {
    lh::Options options;
    CLI::App app{"Long Haul: the whole game on one drive, its frame times and memory"};
    app.add_option("--scene", options.scene, "the scene file to drive (JSON, as content/scenes)")
        ->check(CLI::ExistingFile);
    app.add_option("--distance-km", options.distanceKm, "how far the truck drives")
        ->check(CLI::PositiveNumber);
    app.add_option("--width", options.width, "window width")->check(CLI::PositiveNumber);
    app.add_option("--height", options.height, "window height")->check(CLI::PositiveNumber);
    app.add_option("--warmup", options.warmupSeconds, "seconds not measured at the start");
    app.add_option("--max-minutes", options.maxMinutes, "gives up after this long");
    app.add_option("--screenshot", options.screenshot, "a PNG taken half-way");
    app.add_option("--rain", options.rain, "the rain's intensity 0..1")
        ->check(CLI::Range(0.0, 1.0));
    app.add_flag("!--no-shadows", options.shadows, "no sun shadows");
    app.add_flag("!--no-mirrors", options.mirrors, "the truck's mirrors not drawn");
    app.add_option("--divisor", options.divisor, "the 3D image's resolution divisor (1, 1.5, 2)")
        ->check(CLI::Range(1.0, 4.0));
    app.add_option("--traffic", options.traffic, "most traffic cars")
        ->check(CLI::NonNegativeNumber);
    app.add_flag(
        "--layers", options.layers,
        "half-way, the triangles each layer and each kind of object costs each pass (a few "
        "frames, not measured)");
    CLI11_PARSE(app, argc, argv);
    return lh::Bench(options);
}
