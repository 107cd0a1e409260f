// The driving scene headless: whole frames of "Main" with the truck driving down the A27 out of
// Bremen (the map streaming pieces in and out as it goes, the dashboard ticking), with and
// without the traffic around it and with a coupled trailer, and one save of the whole driving
// state (coupled trailer included) into the real profile stores.
//
// A frame's cost depends on how many physics steps it takes and on whether a map piece
// switches on in it, so the frames are timed one by one and reported as counters: median_us
// (the figure to hold under 0.3 ms), p95_us, max_us, hitches (frames over 4 ms: map pieces
// and cars coming in) and cpu_median_us (this thread's CPU time, which a loaded machine
// disturbs less than the wall clock). km says how far the truck got, so a run that stood still
// is seen at once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <glm/geometric.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "app/HeadlessBackends.h"
#include "drive/Init.h"
#include "drive/LaunchMode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/traffic/TrafficCar.h"
#include "platform/kits/traffic/TrafficNetwork.h"
#include "platform/kits/traffic/TrafficSpawner.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/VehicleInputs.h"
#include "platform/store/ProfileStoreFiles.h"
#include "profile/Prefs.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// On the A27 south-east of the Bremen yard, heading down the motorway.
const glm::vec3 kStart{-5908.2f, 15.3f, 10589.8f};
const glm::quat kHeading{0.3420201f, 0.0f, 0.9396926f, 0.0f};  // 140 degrees about y
constexpr float kCruiseKmh = 80.0f;
constexpr int kWarmUpFrames = 240;
constexpr int kMeasuredFrames = 6000;  // 100 s of driving, about 2 km
// A frame over a quarter of a 60 Hz frame is a hitch a player could feel once rendering is added.
constexpr double kHitchMicroseconds = 4000.0;

std::filesystem::path GeneratedContent() {
    if (const char* dir = std::getenv("LONGHAUL_GENERATED_CONTENT_DIR"); dir && *dir) return dir;
    return LH_GENERATED_CONTENT_DIR;
}

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// Holds the truck in its lane of the traffic's road network at a steady speed, as a player on
// the motorway would, by pure pursuit of a point ahead on the lane and the next ones.
class Autopilot {
  public:
    bool Join(const TrafficNetwork& network, const CarController& car, Random& random) {
        const glm::vec3 at = car.transform().position();
        const glm::vec3 forward = Flat(car.transform().forward());
        float best = 8.0f;
        for (std::size_t i = 0; i < network.lanes().size(); ++i) {
            const TrafficLane& lane = network.lane(static_cast<int>(i));
            float distance = 0.0f;
            const float s = lane.ProjectAnywhere(at, &distance);
            if (distance >= best || glm::dot(lane.At(s).tangent, forward) < 0.7f) continue;
            best = distance;
            lane_ = static_cast<int>(i);
            s_ = s;
        }
        if (lane_ < 0) return false;
        next_ = network.ChooseNext(lane_, random);
        return true;
    }

    void Steer(const TrafficNetwork& network, CarController& car, Random& random) {
        const glm::vec3 at = car.transform().position();
        const TrafficLane* lane = &network.lane(lane_);
        s_ = lane->Project(at, s_, 30.0f);
        if (s_ >= lane->length() - 0.5f) {
            lane_ = next_;
            next_ = network.ChooseNext(lane_, random);
            lane = &network.lane(lane_);
            s_ = lane->Project(at, 0.0f, 30.0f);
        }
        const float kmh = car.speed();
        const float ahead = std::clamp(kmh / 3.6f * 1.1f, 10.0f, 30.0f);
        const glm::vec3 to = Flat(PointAhead(network, ahead) - at);
        const glm::vec3 forward = Flat(car.transform().forward());
        const float alpha = std::atan2(forward.z * to.x - forward.x * to.z, glm::dot(forward, to));
        const float wheels = glm::degrees(std::atan(2.0f * kWheelbase * std::sin(alpha) / ahead));

        VehicleInputs inputs;
        inputs.steering =
            std::clamp(wheels / std::max(car.settings().maxSteerAngle, 1.0f), -1.0f, 1.0f);
        const float gap = kCruiseKmh - kmh;
        if (gap > 0.0f) {
            inputs.throttle = std::clamp(gap / 10.0f, 0.0f, 1.0f);
        } else if (gap < -5.0f) {
            inputs.brake = std::clamp(-gap / 20.0f, 0.0f, 1.0f);
        }
        car.SetInputs(inputs);
    }

  private:
    static constexpr float kWheelbase = 3.8f;

    glm::vec3 PointAhead(const TrafficNetwork& network, float metres) const {
        const TrafficLane& lane = network.lane(lane_);
        const float left = lane.length() - s_;
        if (metres <= left) return lane.At(s_ + metres).position;
        return network.lane(next_).At(metres - left).position;
    }

    int lane_ = -1;
    int next_ = -1;  // chosen on entering a lane, so that the truck can look into it
    float s_ = 0.0f;
};

struct Rig {
    bool traffic = true;
    bool trailer = false;  // a curtain-side trailer coupled behind the truck
};

// The game as the headless runs build it, in the scene "Main" with the engine running, over a
// profile of its own in a temporary folder, the truck rolling on the motorway.
class Drive {
  public:
    explicit Drive(Rig rig)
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
        Prefs::SetFirstRun(false);
        Prefs::SetLastPosition(kStart);
        Prefs::SetLastRotation(kHeading);
        if (rig.trailer) {
            Prefs::Job::SetJobID(4);
            Prefs::Job::SetName("CurtainSide");
            Prefs::Job::SetFrom("Bremen");
            Prefs::Job::SetTo("Leipzig");
            Prefs::Job::SetReward(2500);
            Prefs::SetIsTrailerContacted(true);
            Prefs::SetLastTrailerRotation(kHeading);
        }
        if (Status loaded = engine_->scenes().LoadScene("Main"); !loaded) {
            error_ = loaded.message();
            return;
        }
        Frames(2);
        GameObject* camera = engine_->world().FindWithTag("MainCamera");
        init_ = camera ? camera->GetComponent<Init>() : nullptr;
        car_ =
            init_ && init_->truck ? init_->truck->GetComponentInChildren<CarController>() : nullptr;
        network_ = TrafficNetwork::Find(engine_->world());
        if (!car_) {
            error_ = "the scene has no player truck";
            return;
        }
        if (!network_ || !autopilot_.Join(*network_, *car_, engine_->random())) {
            error_ = "the truck stands on no lane of the road network";
            return;
        }
        if (!rig.traffic) StopTraffic();
        // The bench drives, not the player's keyboard or touch layout.
        car_->SetAiDriven(true);
        start_ = car_->transform().position();
        Frames(kWarmUpFrames);
    }
    ~Drive() {
        backends_.reset();
        engine_.reset();
        files_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    const std::string& error() const { return error_; }
    Init& init() { return *init_; }
    void Frame() {
        if (car_ && network_) autopilot_.Steer(*network_, *car_, engine_->random());
        engine_->RunFrame(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    double kilometres() const {
        return car_ ? glm::distance(Flat(start_), Flat(car_->transform().position())) / 1000.0
                    : 0.0;
    }

  private:
    void StopTraffic() {
        if (GameObject* spawner = init_->truck->Find("TrafficSpawner")) {
            if (auto* component = spawner->GetComponent<TrafficSpawner>()) {
                component->SetEnabled(false);
            }
        }
        for (TrafficCar* car : std::vector<TrafficCar*>(network_->cars())) {
            car->gameObject().SetActive(false);
        }
    }

    std::filesystem::path dataDir_;
    std::optional<ProfileStoreFiles> files_;
    LaunchMode launch_{.noIntro = true};
    std::unique_ptr<Engine> engine_;
    std::optional<HeadlessBackends> backends_;
    Init* init_ = nullptr;
    CarController* car_ = nullptr;
    TrafficNetwork* network_ = nullptr;
    Autopilot autopilot_;
    glm::vec3 start_{0.0f};
    std::string error_;
};

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    const auto at = static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[static_cast<std::size_t>(at)];
}

void DriveFrames(benchmark::State& state, Rig rig) {
    Drive drive(rig);
    if (!drive.error().empty()) {
        state.SkipWithError(drive.error().c_str());
        return;
    }
    std::vector<double> wall;
    std::vector<double> cpu;
    wall.reserve(kMeasuredFrames);
    cpu.reserve(kMeasuredFrames);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        drive.Frame();
        cpu.push_back((ThreadCpuSeconds() - cpuStart) * 1e6);
        wall.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    state.counters["median_us"] = Percentile(wall, 0.5);
    state.counters["p95_us"] = Percentile(wall, 0.95);
    state.counters["max_us"] = Percentile(wall, 1.0);
    state.counters["cpu_median_us"] = Percentile(cpu, 0.5);
    state.counters["hitches"] = static_cast<double>(
        std::count_if(wall.begin(), wall.end(), [](double us) { return us > kHitchMicroseconds; }));
    state.counters["km"] = drive.kilometres();
}

void BM_MainSceneFrame(benchmark::State& state) {
    DriveFrames(state, {});
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

void BM_MainSceneFrameWithoutTraffic(benchmark::State& state) {
    DriveFrames(state, {.traffic = false});
}
BENCHMARK(BM_MainSceneFrameWithoutTraffic)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasuredFrames);

void BM_MainSceneFrameWithTrailer(benchmark::State& state) {
    DriveFrames(state, {.trailer = true});
}
BENCHMARK(BM_MainSceneFrameWithTrailer)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

void BM_SaveGame(benchmark::State& state) {
    Drive drive({.trailer = true});
    if (!drive.error().empty()) {
        state.SkipWithError(drive.error().c_str());
        return;
    }
    for (auto _ : state) {
        drive.init().SaveGame();
    }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
