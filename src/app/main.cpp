// Long Haul: starts the game from the command line.
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/ConsoleRunner.h"
#include "app/GameComponents.h"
#include "app/HeadlessBackends.h"
#include "app/TypedConsole.h"
#include "app/WindowedBackends.h"
#include "drive/LaunchMode.h"
#include "jobs/JobCompletion.h"
#include "platform/core/Engine.h"
#include "platform/store/ProfileStoreFiles.h"
#include "platform/window/GameConsole.h"

namespace {

// Also stands in for the first frame in a window, which has no earlier frame to measure from.
constexpr double kHeadlessFrame = 1.0 / 60.0;
// At 1/60 s a frame, 180 frames make 3 s of stepped time.
constexpr int kDemoFrames = 180;

// The environment variable wins when it is set and not empty; an empty one counts as unset and
// falls back to LH_CONTENT_DIR.
std::filesystem::path ContentDir() {
    if (const char* dir = std::getenv("LONGHAUL_CONTENT_DIR"); dir && *dir) return dir;
    return LH_CONTENT_DIR;
}

// Follows the same rule with its own variable, so either folder can be moved without the other.
std::filesystem::path GeneratedContentDir() {
    if (const char* dir = std::getenv("LONGHAUL_GENERATED_CONTENT_DIR"); dir && *dir) return dir;
    return LH_GENERATED_CONTENT_DIR;
}

// Gives nullopt only when the file cannot be opened; an empty file is a script with no text.
// Standard input is read to its end, so nothing runs until the sender closes it.
std::optional<std::string> ReadScript(const std::filesystem::path& file, bool fromStdin) {
    std::ostringstream text;
    if (fromStdin) {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    text << in.rdbuf();
    return text.str();
}

// Each test asks whether the option was given, not what it says: a vsync of false is still copied,
// while an absent one keeps the WindowOptions default.
lh::WindowOptions WindowOptionsFrom(const lh::LaunchOptions& options) {
    lh::WindowOptions window;
    if (options.fullscreen) window.fullscreen = *options.fullscreen;
    if (options.width) window.width = *options.width;
    if (options.height) window.height = *options.height;
    if (options.vsync) window.vsync = *options.vsync;
    return window;
}

// Advances the game by one frame: a fixed 1/60 s headless, the real time since the last frame
// in a window.
class FrameClock {
  public:
    explicit FrameClock(bool realTime) : realTime_(realTime) {}

    // In real time, returns the seconds since the previous call: calls 25 ms apart give 0.025. The
    // steady clock does not go backwards, so a change of the system time cannot produce a negative
    // step.
    double Next() {
        if (!realTime_) return kHeadlessFrame;
        const auto now = std::chrono::steady_clock::now();
        const double seconds =
            last_ ? std::chrono::duration<double>(now - *last_).count() : kHeadlessFrame;
        last_ = now;
        return seconds;
    }

  private:
    bool realTime_;
    // Empty until the first real-time frame; headless runs leave it so.
    std::optional<std::chrono::steady_clock::time_point> last_;
};

// Returns 0 when every command succeeded, 1 when some failed, and the bad command line code when
// the script cannot be read. The runner advances the game through the callback, so frames follow
// the same clock in a window and headless.
int RunScript(lh::Engine& engine, const lh::LaunchOptions& options, FrameClock& frames) {
    const auto text = ReadScript(*options.script, options.ScriptFromStdin());
    if (!text) {
        std::fprintf(stderr, "longhaul: cannot read the script %s\n", options.script->c_str());
        return lh::kBadCommandLineExitCode;
    }
    lh::ConsoleRunner console(engine, std::cout, [&] { engine.RunFrame(frames.Next()); });
    // Messages carry the bare file name: tests/demo.txt is reported as demo.txt.
    console.RunScript(*text,
                      options.ScriptFromStdin() ? "stdin" : options.script->filename().string());
    if (console.failed()) {
        std::fprintf(stderr, "longhaul: the script failed %d time(s)\n", console.failures());
        return 1;
    }
    return 0;
}

// Headless without a script: shows that the game comes up by opening the menu scene for a
// few seconds and saying what it did.
int RunDemo(lh::Engine& engine) {
    if (lh::Status loaded = engine.scenes().LoadScene("Welcome"); !loaded) {
        std::fprintf(stderr, "%s\n", loaded.message().c_str());
        return 1;
    }
    for (int frame = 0; frame < kDemoFrames; ++frame)
        engine.RunFrame(kHeadlessFrame);
    std::printf("Loaded scene \"%s\" with %zu objects and ran %d frames (%.1f s of game time).\n",
                engine.scenes().currentSceneName().c_str(), engine.world().objectCount(),
                kDemoFrames, engine.clock().Time());
    return 0;
}

// The game in its window until the player quits; with --screenshot-after it takes the picture
// and quits.
int RunWindow(lh::Engine& engine, lh::Renderer& renderer, const lh::LaunchOptions& options,
              FrameClock& frames) {
    if (lh::Status loaded = engine.scenes().LoadScene("Welcome"); !loaded) {
        std::fprintf(stderr, "%s\n", loaded.message().c_str());
        return 1;
    }
    // Stays empty when the engine has no console, and the loop then skips typed commands. Its
    // callback shares the loop's FrameClock, so time spent in frames run by a typed command is not
    // counted again by the next frame of the loop.
    std::optional<lh::TypedConsole> typed;
    if (auto* console = engine.Get<lh::GameConsole>()) {
        typed.emplace(engine, *console, [&] { engine.RunFrame(frames.Next()); });
    }
    const auto started = std::chrono::steady_clock::now();
    while (!engine.quitRequested()) {
        engine.RunFrame(frames.Next());
        // Typed lines run between frames, after the one just finished; a quit leaves the loop with
        // exit code 0.
        if (typed && !typed->RunSubmitted()) break;
        const auto& shot = options.screenshotAfter;
        // Counts real seconds from the start of the loop, after the scene has loaded, so an
        // in-game pause does not delay the picture. The test follows RunFrame, so even a delay of
        // 0 lets one frame run first.
        if (shot &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >=
                shot->seconds) {
            if (lh::Status saved = renderer.Screenshot(shot->file); !saved) {
                std::fprintf(stderr, "longhaul: %s\n", saved.message().c_str());
                return 1;
            }
            std::printf("Screenshot written to %s\n", shot->file.c_str());
            break;
        }
    }
    return 0;
}

}  // namespace

// Brings the game up in order: command line, profile stores, engine, component types, backends,
// and then one of script, window loop or demo. Failures before the backends end the program with a
// message, but a window that cannot open only switches to headless.
int main(int argc, char** argv) {
    const lh::LaunchResult launch = lh::ParseCommandLine(argc, argv);
    if (const auto* exit = std::get_if<lh::LaunchExit>(&launch)) {
        std::fputs(exit->text.c_str(), exit->code == 0 ? stdout : stderr);
        return exit->code;
    }
    const auto& options = std::get<lh::LaunchOptions>(launch);

    const auto dataDir = options.dataDir ? options.dataDir : lh::DefaultDataDir();
    if (!dataDir) {
        std::fprintf(stderr,
                     "longhaul: no place for the profile: set HOME or use --data-dir DIR\n");
        return lh::kBadCommandLineExitCode;
    }
    auto stores = lh::OpenProfileStores(*dataDir);
    if (!stores) {
        std::fprintf(stderr, "longhaul: %s\n", stores.error().message.c_str());
        return 1;
    }

    // Declared ahead of the engine, as the stores are, so both are still alive while the engine is
    // destroyed.
    lh::LaunchMode launchMode{.noIntro = options.noIntro};
    lh::Engine engine(lh::EngineConfig{.contentDir = ContentDir(),
                                       .generatedContentDir = GeneratedContentDir(),
                                       .seed = options.seed,
                                       .stores = stores.value().Stores()});
    if (lh::Status settings = engine.LoadProjectSettings(); !settings) {
        std::fprintf(stderr, "longhaul: %s\n", settings.message().c_str());
        return 1;
    }
    lh::RegisterGameComponents(engine.registry());
    engine.Provide(launchMode);
    // A payment cut short by a crash is finished before anything reads the balance.
    lh::JobCompletion::RecoverInterrupted();

    // Declared after the engine, so destroyed before it; the destructor still needs the engine to
    // unload the scene and remove its systems.
    std::unique_ptr<lh::WindowedBackends> windowed;
    if (!options.headless) {
        auto opened = lh::WindowedBackends::Create(engine, WindowOptionsFrom(options));
        if (opened) {
            windowed = std::move(opened.value());
        } else {
            std::printf("No window (%s): running headless.\n", opened.error().message.c_str());
        }
    }
    std::optional<lh::HeadlessBackends> headless;
    // Tests the result and not the option, so a failed window gets the headless backends too, and
    // one set is always present.
    if (!windowed) headless.emplace(engine);

    // Follows the backends actually in use: after a failed window the frames are fixed steps even
    // without the headless option.
    FrameClock frames(windowed != nullptr);
    int code = 0;
    // A script takes precedence over the window loop: with both, the game ends when the script
    // does.
    if (options.script) {
        code = RunScript(engine, options, frames);
    } else if (windowed) {
        code = RunWindow(engine, windowed->renderer(), options, frames);
    } else {
        code = RunDemo(engine);
    }
    // Reached whatever code the run returned, and while the backends still exist, since they are
    // destroyed only as main returns.
    engine.ApplicationQuit();
    return code;
}
