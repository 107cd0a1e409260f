/*
 * Turns the program's arguments into either checked launch options or a text and exit code to stop
 * with. ParseCommandLine has Describe register the options with CLI11, which fills a RawOptions
 * with flags and plain strings; Validate then converts each string and returns at the first wrong
 * one. Failures at either stage go through BadCommandLine, so they share one form and one exit
 * code. DefaultDataDir stands apart and works out the profile folder from the environment.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string_view>
#include <vector>

namespace lh {
namespace {

// Larger than any display made today, small enough that width * height * 4 fits an int.
constexpr int kMaxWindowSide = 16384;

LaunchExit BadCommandLine(std::string_view message) {
    return {kBadCommandLineExitCode,
            fmt::format("longhaul: {}\nRun with --help for usage.\n", message)};
}

// Accepts the text only if from_chars uses up all of it: "12px" stops at the p and is refused, as
// are empty text, a leading blank or plus sign, and a number too large for the type. For an
// unsigned type a minus sign is refused too, rather than wrapping round.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseWindowSide(std::string_view text) {
    const auto side = ParseWhole<int>(text);
    if (!side || *side < 1 || *side > kMaxWindowSide) {
        return std::nullopt;
    }
    return side;
}

LaunchExit BadWindowSide(std::string_view option, std::string_view text) {
    return BadCommandLine(fmt::format("{} needs a whole number of pixels from 1 to {}, got '{}'",
                                      option, kMaxWindowSide, text));
}

std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", hence the finite check. Testing the sign bit instead
    // of value < 0 turns away "-0" as well.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || std::signbit(value)) {
        return std::nullopt;
    }
    return value;
}

// Every option is read as text first so that each wrong value gets a message saying what
// would have been right (and so that "010" is ten, not CLI11's octal eight).
struct RawOptions {
    bool headless = false;
    bool fullscreen = false;
    bool windowed = false;
    bool noIntro = false;
    std::string dataDir;
    std::string seed;
    std::string script;
    std::string width;
    std::string height;
    std::string vsync;
    std::vector<std::string> screenshotAfter;
};

// Binds each option to a field of raw by reference, so raw must outlive the parse. The names have
// to match those Validate asks for: CLI11 throws on counting an unknown option, and Validate runs
// outside the try block.
void Describe(CLI::App& app, RawOptions& raw) {
    app.set_help_flag("-h,--help", "Show this help and exit");
    app.set_version_flag("--version", std::string("longhaul ") + LH_VERSION,
                         "Show the version and exit");
    app.add_flag("--headless", raw.headless,
                 "Run without a window (with no script: a short demo of the menu)");
    app.add_option("--data-dir", raw.dataDir, "Folder holding the player's profile and settings")
        ->type_name("DIR");
    app.add_option("--seed", raw.seed, "Seed for every random draw, to replay a run exactly")
        ->type_name("N");
    app.add_option("--script", raw.script,
                   "Run console commands from FILE, one a line ('-': standard input)")
        ->type_name("FILE");
    app.add_flag("--fullscreen", raw.fullscreen, "Open full screen");
    app.add_flag("--windowed", raw.windowed, "Open in a window");
    app.add_option("--width", raw.width, "Window width in pixels")->type_name("N");
    app.add_option("--height", raw.height, "Window height in pixels")->type_name("N");
    app.add_option("--vsync", raw.vsync, "Wait for the display's refresh")->type_name("on|off");
    app.add_option("--screenshot-after", raw.screenshotAfter,
                   "Save a screenshot to FILE once SECONDS have passed")
        ->expected(2)
        ->option_text("SECONDS FILE");
    app.add_flag("--no-intro", raw.noIntro,
                 "Drive at once: no intro, keyboard control, the engine already running");
}

LaunchResult Validate(const CLI::App& app, const RawOptions& raw) {
    // Asks whether the option was on the command line, not whether its text is empty, so that an
    // empty value gets an error instead of passing for an option left out.
    const auto given = [&app](const char* option) { return app.count(option) > 0; };
    LaunchOptions options;
    options.headless = raw.headless;
    options.noIntro = raw.noIntro;

    if (given("--data-dir")) {
        if (raw.dataDir.empty()) {
            return BadCommandLine("--data-dir needs a folder, got an empty name");
        }
        options.dataDir = raw.dataDir;
    }
    if (given("--seed")) {
        // The test below is for presence, not value, so a seed of 0 is accepted.
        options.seed = ParseWhole<std::uint64_t>(raw.seed);
        if (!options.seed) {
            return BadCommandLine(fmt::format("--seed needs a whole number from 0 to {}, got '{}'",
                                              std::numeric_limits<std::uint64_t>::max(), raw.seed));
        }
    }
    if (given("--script")) {
        if (raw.script.empty()) {
            return BadCommandLine("--script needs a file name, or '-' for standard input");
        }
        options.script = raw.script;
    }
    if (raw.fullscreen && raw.windowed) {
        return BadCommandLine("--fullscreen and --windowed cannot be used together");
    }
    // With neither flag the setting stays empty. With one, raw.fullscreen alone tells them apart:
    // --windowed stores false.
    if (raw.fullscreen || raw.windowed) {
        options.fullscreen = raw.fullscreen;
    }
    if (given("--width")) {
        options.width = ParseWindowSide(raw.width);
        if (!options.width) {
            return BadWindowSide("--width", raw.width);
        }
    }
    if (given("--height")) {
        options.height = ParseWindowSide(raw.height);
        if (!options.height) {
            return BadWindowSide("--height", raw.height);
        }
    }
    if (given("--vsync")) {
        // Only these exact lower-case words pass; "On" or "1" is an error.
        if (raw.vsync != "on" && raw.vsync != "off") {
            return BadCommandLine(fmt::format("--vsync needs 'on' or 'off', got '{}'", raw.vsync));
        }
        options.vsync = raw.vsync == "on";
    }
    if (given("--screenshot-after")) {
        // Both at() calls rely on expected(2) in Describe, which makes CLI11 refuse any other
        // number of values.
        const auto seconds = ParseSeconds(raw.screenshotAfter.at(0));
        if (!seconds) {
            return BadCommandLine(
                fmt::format("--screenshot-after needs a non-negative number of SECONDS before "
                            "FILE, got '{}'",
                            raw.screenshotAfter.at(0)));
        }
        if (raw.screenshotAfter.at(1).empty()) {
            return BadCommandLine("--screenshot-after needs a FILE after SECONDS");
        }
        options.screenshotAfter = ScreenshotAfter{*seconds, raw.screenshotAfter.at(1)};
    }
    return options;
}

}  // namespace

LaunchResult ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app{"Long Haul, a truck-driving game.", "longhaul"};
    app.footer(
        "Without --data-dir the profile is kept in $XDG_DATA_HOME/longhaul, or else in\n"
        "~/.local/share/longhaul.\n"
        "\n"
        "Headless runs for tests and replays:\n"
        "  longhaul --headless --data-dir DIR [--seed N] --script FILE|-");
    // Declared outside the try block because Validate reads it after parsing.
    RawOptions raw;
    // CLI11 wants the arguments last to first, without the program name.
    std::vector<std::string> args;
    // Stopping before index 0 drops the program name: "longhaul --seed 7" becomes "7", "--seed".
    // With argc 0 the list is simply empty.
    for (int i = argc - 1; i > 0; --i) {
        args.emplace_back(argv[i]);
    }
    try {
        Describe(app, raw);
        // CLI11 reports help and version requests by throwing. Both types derive from
        // std::exception, so their handlers must come before the general one, or asking for help
        // would end as a bad command line.
        app.parse(std::move(args));
    } catch (const CLI::CallForHelp&) {
        return LaunchExit{0, app.help()};
    } catch (const CLI::CallForVersion& version) {
        return LaunchExit{0, fmt::format("{}\n", version.what())};
    } catch (const std::exception& error) {
        return BadCommandLine(error.what());
    }
    return Validate(app, raw);
}

std::optional<std::filesystem::path> DefaultDataDir() {
    // Relative values are to be ignored, as the XDG base directory rules require.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        // An unset, empty or relative XDG_DATA_HOME falls through to HOME, which only has to be
        // non-empty. The path is just put together here; no folder is created.
        return std::filesystem::path(xdg) / "longhaul";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "longhaul";
    }
    return std::nullopt;
}

}  // namespace lh
