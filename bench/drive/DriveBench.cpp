// The driving scene headless: one whole frame with the truck driving and the dashboard
// ticking, and one save of the driving state into the real profile stores.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/GameComponents.h"
#include "app/HeadlessBackends.h"
#include "drive/Init.h"
#include "drive/LaunchMode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/store/ProfileStoreFiles.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::filesystem::path GeneratedContent() {
    if (const char* dir = std::getenv("LONGHAUL_GENERATED_CONTENT_DIR"); dir && *dir) return dir;
    return LH_GENERATED_CONTENT_DIR;
}

// The game as the headless runs build it, in the scene "Main" with the engine running and the
// throttle held, over a profile of its own in a temporary folder.
class Drive {
  public:
    Drive()
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("lh-drive-bench-" + std::to_string(::getpid()))) {
        auto opened = OpenProfileStores(dataDir_);
        if (!opened) {
            error_ = opened.error().message;
            return;
        }
        files_.emplace(std::move(opened.value()));
        engine_ = std::make_unique<Engine>(EngineConfig{.contentDir = LH_CONTENT_DIR,
                                                        .generatedContentDir = GeneratedContent(),
                                                        .seed = 1,
                                                        .stores = files_->Stores()});
        if (Status settings = engine_->LoadProjectSettings(); !settings) {
            error_ = settings.message();
            return;
        }
        RegisterGameComponents(engine_->registry());
        engine_->Provide(launch_);
        backends_.emplace(*engine_);
        if (Status loaded = engine_->scenes().LoadScene("Main"); !loaded) {
            error_ = loaded.message();
            return;
        }
        Frames(60);
        GameObject* camera = engine_->world().FindWithTag("MainCamera");
        init_ = camera ? camera->GetComponent<Init>() : nullptr;
        CarController* car =
            init_ && init_->truck ? init_->truck->GetComponentInChildren<CarController>() : nullptr;
        if (!car) {
            error_ = "the scene has no player truck";
            return;
        }
        car->SetThrottle(1.0f);
        Frames(120);
    }
    ~Drive() {
        backends_.reset();
        engine_.reset();
        files_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    const std::string& error() const { return error_; }
    Engine& engine() { return *engine_; }
    Init& init() { return *init_; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->RunFrame(kFrame);
    }

  private:
    std::filesystem::path dataDir_;
    std::optional<ProfileStoreFiles> files_;
    LaunchMode launch_{.noIntro = true};
    std::unique_ptr<Engine> engine_;
    std::optional<HeadlessBackends> backends_;
    Init* init_ = nullptr;
    std::string error_;
};

void BM_MainSceneFrame(benchmark::State& state) {
    Drive drive;
    if (!drive.error().empty()) {
        state.SkipWithError(drive.error().c_str());
        return;
    }
    for (auto _ : state) {
        drive.engine().RunFrame(kFrame);
    }
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_SaveGame(benchmark::State& state) {
    Drive drive;
    if (!drive.error().empty()) {
        state.SkipWithError(drive.error().c_str());
        return;
    }
    for (auto _ : state) {
        drive.init().SaveGame();
    }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
