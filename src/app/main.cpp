// Long Haul: starts the game from the command line.
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/ConsoleRunner.h"
#include "app/GameComponents.h"
#include "app/HeadlessBackends.h"
#include "platform/core/Engine.h"
#include "platform/store/ProfileStoreFiles.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr int kDemoFrames = 180;

std::filesystem::path ContentDir() {
    if (const char* dir = std::getenv("LONGHAUL_CONTENT_DIR"); dir && *dir) return dir;
    return LH_CONTENT_DIR;
}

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

// Without a script, a headless run shows that the game comes up: it opens the menu scene,
// runs a few seconds of it and says what it did.
int RunDemo(lh::Engine& engine) {
    if (lh::Status loaded = engine.scenes().LoadScene("Welcome"); !loaded) {
        std::fprintf(stderr, "%s\n", loaded.message().c_str());
        return 1;
    }
    for (int frame = 0; frame < kDemoFrames; ++frame) {
        engine.RunFrame(kHeadlessFrame);
    }
    std::printf("Loaded scene \"%s\" with %zu objects and ran %d frames (%.1f s of game time).\n",
                engine.scenes().currentSceneName().c_str(), engine.world().objectCount(),
                kDemoFrames, engine.clock().Time());
    return 0;
}

int RunScript(lh::Engine& engine, const lh::LaunchOptions& options) {
    const auto text = ReadScript(*options.script, options.ScriptFromStdin());
    if (!text) {
        std::fprintf(stderr, "longhaul: cannot read the script %s\n", options.script->c_str());
        return lh::kBadCommandLineExitCode;
    }
    lh::ConsoleRunner console(engine, std::cout, [&engine] { engine.RunFrame(kHeadlessFrame); });
    console.RunScript(*text,
                      options.ScriptFromStdin() ? "stdin" : options.script->filename().string());
    if (console.failed()) {
        std::fprintf(stderr, "longhaul: the script failed %d time(s)\n", console.failures());
        return 1;
    }
    return 0;
}

}  // namespace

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

    lh::Engine engine(lh::EngineConfig{
        .contentDir = ContentDir(), .seed = options.seed, .stores = stores.value().Stores()});
    if (lh::Status settings = engine.LoadProjectSettings(); !settings) {
        std::fprintf(stderr, "longhaul: %s\n", settings.message().c_str());
        return 1;
    }
    lh::RegisterGameComponents(engine.registry());
    lh::HeadlessBackends backends(engine);

    if (!options.headless) {
        std::printf("This build has no window yet: running headless.\n");
    }
    const int code = options.script ? RunScript(engine, options) : RunDemo(engine);
    engine.ApplicationQuit();
    return code;
}
