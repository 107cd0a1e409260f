#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace lh {

struct ScreenshotAfter {
    double seconds = 0.0;  // real time after start-up
    std::filesystem::path file{};
    bool operator==(const ScreenshotAfter&) const = default;
};

// What to run with. Every window setting left empty keeps the player's saved setting. The
// empty initializers let callers use designated initializers without g++ 12 warning.
struct LaunchOptions {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir{};  // none: DefaultDataDir()
    std::optional<std::uint64_t> seed{};             // none: seeded from the operating system
    std::optional<std::filesystem::path> script{};   // "-": standard input
    std::optional<bool> fullscreen{};                // true: --fullscreen, false: --windowed
    std::optional<int> width{};
    std::optional<int> height{};
    std::optional<bool> vsync{};
    std::optional<ScreenshotAfter> screenshotAfter{};
    bool noIntro = false;  // drive at once: no intro, keyboard control, engine running

    bool ScriptFromStdin() const { return script && *script == "-"; }
    bool operator==(const LaunchOptions&) const = default;
};

// Stop before running. Code 0 (help, version): print the text to standard output. Any other
// code (2 for a wrong command line): print it to standard error. The text ends with a newline.
struct LaunchExit {
    int code = 0;
    std::string text;
    bool operator==(const LaunchExit&) const = default;
};

using LaunchResult = std::variant<LaunchOptions, LaunchExit>;

inline constexpr int kBadCommandLineExitCode = 2;

// Prints nothing and never exits: the caller does both.
LaunchResult ParseCommandLine(int argc, const char* const* argv);

// $XDG_DATA_HOME/longhaul, else $HOME/.local/share/longhaul; none when neither is usable.
std::optional<std::filesystem::path> DefaultDataDir();

}  // namespace lh
