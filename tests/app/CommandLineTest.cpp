/*
 * Checks the command line parser and the choice of the default data folder. Table cases go through
 * Parse, which builds an argument vector with a program name in front; good cases compare the
 * whole LaunchOptions, bad ones the exit code and the message. A result holds either options or an
 * exit, so the tests check which one it is before they read it. The folder test changes real
 * environment variables, which its fixture saves and restores.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace lh {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LaunchOptions. Optional settings that were not given are left out of the output.
void PrintTo(const LaunchOptions& o, std::ostream* out) {
    const auto show = [out](const char* name, const auto& value) {
        if (value) {
            *out << " " << name << "=" << ::testing::PrintToString(*value);
        }
    };
    *out << "{headless=" << o.headless;
    show("dataDir", o.dataDir);
    show("seed", o.seed);
    show("script", o.script);
    show("fullscreen", o.fullscreen);
    show("width", o.width);
    show("height", o.height);
    show("vsync", o.vsync);
    if (o.screenshotAfter) {
        *out << " screenshotAfter=" << o.screenshotAfter->seconds << " " << o.screenshotAfter->file;
    }
    *out << "}";
}

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

LaunchResult Parse(std::vector<std::string> args) {
    // The first entry of an argument vector is the program name; without this one a test's first
    // option would stand in its place.
    args.insert(args.begin(), "longhaul");
    // These pointers lead into the strings of args, so args must not change between here and the
    // call.
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// ASSERT macros need a function that returns void, so a wrong result is recorded with EXPECT and
// an empty LaunchExit is returned; the caller then runs on instead of ending in an exception from
// std::get.
LaunchExit ExitOf(const LaunchResult& result) {
    EXPECT_TRUE(std::holds_alternative<LaunchExit>(result));
    return std::holds_alternative<LaunchExit>(result) ? std::get<LaunchExit>(result) : LaunchExit{};
}

std::string Joined(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& arg : args) {
        line += (line.empty() ? "" : " ") + arg;
    }
    return line;
}

// The expected options are compared in full, so a case also proves that settings it does not name
// keep their defaults.
struct GoodCommandLine {
    std::vector<std::string> args;
    LaunchOptions expected;
};

void PrintTo(const GoodCommandLine& c, std::ostream* out) {
    *out << "'" << Joined(c.args) << "'";
}

class CommandLineGood : public ::testing::TestWithParam<GoodCommandLine> {};

TEST_P(CommandLineGood, GivesTheOptions) {
    const LaunchResult result = Parse(GetParam().args);
    // The streamed message is evaluated only when the assertion fails, which is when the result
    // holds a LaunchExit to read.
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(result)) << std::get<LaunchExit>(result).text;
    EXPECT_EQ(std::get<LaunchOptions>(result), GetParam().expected);
}

// Both spellings, '--name value' and '--name=value', are covered. The edges are deliberate:
// 18446744073709551615 is the largest 64-bit unsigned number, 16384 the largest width allowed, and
// '010' must be read as decimal 10, not as octal 8. No arguments at all give the defaults.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineGood,
    ::testing::Values(
        GoodCommandLine{{}, {}}, GoodCommandLine{{"--headless"}, {.headless = true}},
        GoodCommandLine{{"--headless", "--script", "runs/first job.txt"},
                        {.headless = true, .script = "runs/first job.txt"}},
        GoodCommandLine{
            {"--headless", "--data-dir", "/tmp/profile", "--seed", "42", "--script", "-"},
            {.headless = true, .dataDir = "/tmp/profile", .seed = 42, .script = "-"}},
        GoodCommandLine{{"--script=run.txt"}, {.script = "run.txt"}},
        GoodCommandLine{{"--seed", "18446744073709551615"}, {.seed = 18446744073709551615u}},
        GoodCommandLine{{"--seed", "010"}, {.seed = 10}},
        GoodCommandLine{{"--fullscreen"}, {.fullscreen = true}},
        GoodCommandLine{{"--windowed"}, {.fullscreen = false}},
        GoodCommandLine{{"--width", "1280", "--height=720"}, {.width = 1280, .height = 720}},
        GoodCommandLine{{"--width", "16384"}, {.width = 16384}},
        GoodCommandLine{{"--vsync", "on"}, {.vsync = true}},
        GoodCommandLine{{"--vsync", "off"}, {.vsync = false}},
        GoodCommandLine{{"--screenshot-after", "2.5", "shots/start.png"},
                        {.screenshotAfter = ScreenshotAfter{2.5, "shots/start.png"}}},
        GoodCommandLine{{"--screenshot-after", "0", "a.png", "--windowed"},
                        {.fullscreen = false, .screenshotAfter = ScreenshotAfter{0.0, "a.png"}}}));

TEST(CommandLine, ReadsStandardInputForADashScript) {
    const LaunchResult result = Parse({"--headless", "--script", "-"});
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(result));
    EXPECT_TRUE(std::get<LaunchOptions>(result).ScriptFromStdin());
    EXPECT_FALSE(LaunchOptions{.script = "run.txt"}.ScriptFromStdin());
}

TEST(CommandLine, ToleratesAnEmptyArgumentVector) {
    // With a count of 0 the parser must not touch the vector, not even for the program name: the
    // pointer is null.
    EXPECT_TRUE(ParseCommandLine(0, nullptr) == LaunchResult{LaunchOptions{}});
}

TEST(CommandLine, HelpListsEveryOptionAndExitsZero) {
    for (const char* help : {"--help", "-h"}) {
        // Names the spelling in the output of a failure inside the loop.
        SCOPED_TRACE(help);
        const LaunchExit exit = ExitOf(Parse({help}));
        EXPECT_EQ(exit.code, 0);
        EXPECT_THAT(exit.text, HasSubstr("Usage: longhaul"));
        for (const char* option :
             {"--version", "--headless", "--data-dir DIR", "--seed N", "--script FILE",
              "--fullscreen", "--windowed", "--width N", "--height N", "--vsync on|off",
              "--screenshot-after SECONDS FILE"}) {
            EXPECT_THAT(exit.text, HasSubstr(option));
        }
        EXPECT_THAT(exit.text, EndsWith("\n"));
    }
}

TEST(CommandLine, VersionExitsZero) {
    const LaunchExit exit = ExitOf(Parse({"--version"}));
    EXPECT_EQ(exit.code, 0);
    // MatchesRegex has to match the whole text, so nothing may stand before the name or after the
    // single line end.
    EXPECT_THAT(exit.text, MatchesRegex("longhaul [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

struct BadCommandLine {
    std::vector<std::string> args;
    std::string message;  // a part of the message the command line must give
};

void PrintTo(const BadCommandLine& c, std::ostream* out) {
    *out << "'" << Joined(c.args) << "'";
}

class CommandLineBad : public ::testing::TestWithParam<BadCommandLine> {};

// Every fault gives exactly two lines, the message and the hint about --help, so the count of two
// line ends also proves that the message itself does not break.
TEST_P(CommandLineBad, ExitsTwoNamingTheFault) {
    const LaunchExit exit = ExitOf(Parse(GetParam().args));
    EXPECT_EQ(exit.code, 2);
    EXPECT_THAT(exit.text, HasSubstr(GetParam().message));
    EXPECT_THAT(exit.text, EndsWith("\nRun with --help for usage.\n"));
    EXPECT_EQ(std::count(exit.text.begin(), exit.text.end(), '\n'), 2) << exit.text;
}

// Several cases sit one step past a good one: 18446744073709551616 for the seed, 0 and 16385 for
// the width. A repeated option is refused even when both values are fine, and an empty value is
// refused like a missing one.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineBad,
    ::testing::Values(
        BadCommandLine{{"--frobnicate"}, "--frobnicate"},
        BadCommandLine{{"stray.txt"}, "stray.txt"}, BadCommandLine{{"--seed"}, "--seed"},
        BadCommandLine{{"--seed", "abc"},
                       "--seed needs a whole number from 0 to 18446744073709551615, got 'abc'"},
        BadCommandLine{{"--seed=-1"}, "--seed needs a whole number"},
        BadCommandLine{{"--seed", "0x10"}, "got '0x10'"},
        BadCommandLine{{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        BadCommandLine{{"--seed", "1", "--seed", "2"}, "--seed"},
        BadCommandLine{{"--data-dir", ""}, "--data-dir needs a folder"},
        BadCommandLine{{"--script"}, "--script"},
        BadCommandLine{{"--script", ""}, "--script needs a file name"},
        BadCommandLine{{"--fullscreen", "--windowed"},
                       "--fullscreen and --windowed cannot be used together"},
        BadCommandLine{{"--width", "0"}, "--width needs a whole number of pixels from 1 to 16384"},
        BadCommandLine{{"--width", "16385"}, "--width needs a whole number of pixels"},
        BadCommandLine{{"--height", "tall"},
                       "--height needs a whole number of pixels from 1 to 16384, got 'tall'"},
        BadCommandLine{{"--vsync", "maybe"}, "--vsync needs 'on' or 'off', got 'maybe'"},
        BadCommandLine{{"--vsync"}, "--vsync"},
        BadCommandLine{{"--screenshot-after", "1"}, "--screenshot-after"},
        BadCommandLine{{"--screenshot-after", "soon", "a.png"},
                       "--screenshot-after needs a non-negative number of SECONDS before FILE, "
                       "got 'soon'"},
        BadCommandLine{{"--screenshot-after", "1", ""}, "--screenshot-after needs a FILE"}));

// Each case sets the two variables it depends on and puts them back afterwards.
class DataDirEnvironment : public ::testing::Test {
  protected:
    // The values are copied into strings because a later setenv may invalidate what getenv
    // returned. An unset variable is kept as nullopt, apart from one set to an empty string, so
    // that TearDown can restore either state.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            Set(name, value);
        }
    }
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            // The last argument asks for overwriting; with 0 an existing value would stay and the
            // case would test the wrong folder.
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DataDirEnvironment, FollowsTheXdgRules) {
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        std::optional<std::filesystem::path> expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and the folder under HOME is used
    // instead. With no usable value in either variable there is no default folder.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/longhaul"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/longhaul"},
        {"", "/home/ann", "/home/ann/.local/share/longhaul"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/longhaul"},
        {"/data", std::nullopt, "/data/longhaul"},
        {std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "XDG_DATA_HOME=" << c.xdgDataHome.value_or("(unset)")
                                          << " HOME=" << c.home.value_or("(unset)"));
        // Both variables are set or unset on each pass, so nothing carries over from the case
        // before.
        Set("XDG_DATA_HOME", c.xdgDataHome);
        Set("HOME", c.home);
        EXPECT_EQ(DefaultDataDir(), c.expected);
    }
}

}  // namespace
}  // namespace lh
