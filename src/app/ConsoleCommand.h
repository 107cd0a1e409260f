#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace lh {

// One verb per console keyword. Keywords never change once shipped: old scripts must keep running.
enum class ConsoleVerb {
    Load,
    Frames,
    Wait,
    Click,
    Press,
    Release,
    Scroll,
    Key,
    Text,
    Active,
    Fill,
    Color,
    Pos,
    Children,
    Get,
    Set,
    Teleport,
    Screenshot,
    Expect,
    Quit,
};

// The keyword exactly as it is typed in the console.
constexpr std::string_view VerbName(ConsoleVerb verb) {
    switch (verb) {
        case ConsoleVerb::Load:
            return "load";
        case ConsoleVerb::Frames:
            return "frames";
        case ConsoleVerb::Wait:
            return "wait";
        case ConsoleVerb::Click:
            return "click";
        case ConsoleVerb::Press:
            return "press";
        case ConsoleVerb::Release:
            return "release";
        case ConsoleVerb::Scroll:
            return "scroll";
        case ConsoleVerb::Key:
            return "key";
        case ConsoleVerb::Text:
            return "text";
        case ConsoleVerb::Active:
            return "active";
        case ConsoleVerb::Fill:
            return "fill";
        case ConsoleVerb::Color:
            return "color";
        case ConsoleVerb::Pos:
            return "pos";
        case ConsoleVerb::Children:
            return "children";
        case ConsoleVerb::Get:
            return "get";
        case ConsoleVerb::Set:
            return "set";
        case ConsoleVerb::Teleport:
            return "teleport";
        case ConsoleVerb::Screenshot:
            return "screenshot";
        case ConsoleVerb::Expect:
            return "expect";
        case ConsoleVerb::Quit:
            return "quit";
    }
    return "?";
}

// Scene paths ("UI/Pause/Quit Button") may hold spaces and parentheses but never '#'.

struct LoadScene {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Load;
    std::string name;
    bool operator==(const LoadScene&) const = default;
};

struct RunFrames {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Frames;
    std::uint32_t count = 1;
    bool operator==(const RunFrames&) const = default;
};

// Real (wall clock) time, not game time: lets work off the game thread, such as saving, finish.
struct WaitReal {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Wait;
    double seconds = 0.0;
    bool operator==(const WaitReal&) const = default;
};

struct Click {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Click;
    std::string path;
    bool operator==(const Click&) const = default;
};

struct Press {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Press;
    std::string path;
    bool operator==(const Press&) const = default;
};

struct Release {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Release;
    std::string path;
    bool operator==(const Release&) const = default;
};

// Turns the mouse wheel over the middle of a control; positive notches turn it away from the
// player (zoom in).
struct Scroll {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Scroll;
    std::string path;
    float notches = 0.0f;
    bool operator==(const Scroll&) const = default;
};

enum class KeyAction { Down, Up };

// The name is an SDL key name ("Left Shift"); the executor resolves it.
struct KeyEvent {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Key;
    std::string name;
    KeyAction action = KeyAction::Down;
    bool operator==(const KeyEvent&) const = default;
};

struct TextQuery {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Text;
    std::string path;
    bool operator==(const TextQuery&) const = default;
};

struct ActiveQuery {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Active;
    std::string path;
    bool operator==(const ActiveQuery&) const = default;
};

struct FillQuery {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Fill;
    std::string path;
    bool operator==(const FillQuery&) const = default;
};

// An image's or text's colour as "r g b a", each 0..255.
struct ColorQuery {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Color;
    std::string path;
    bool operator==(const ColorQuery&) const = default;
};

struct PosQuery {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Pos;
    std::string path;
    bool operator==(const PosQuery&) const = default;
};

struct ChildrenQuery {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Children;
    std::string path;
    bool operator==(const ChildrenQuery&) const = default;
};

// A stored preference such as "Money", "Job.JobID" or "TruckBought.Renault".
struct GetPref {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Get;
    std::string pref;
    bool operator==(const GetPref&) const = default;
};

// Everything a script can ask about and then check with `expect`.
using Query =
    std::variant<TextQuery, ActiveQuery, FillQuery, ColorQuery, PosQuery, ChildrenQuery, GetPref>;

constexpr ConsoleVerb QueryVerb(const Query& query) {
    return std::visit([](const auto& q) { return std::decay_t<decltype(q)>::kVerb; }, query);
}

struct SetPref {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Set;
    std::string pref;
    std::string value;
    bool operator==(const SetPref&) const = default;
};

struct Teleport {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Teleport;
    std::string path;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::optional<float> yawDegrees;  // none: keep the current heading
    bool operator==(const Teleport&) const = default;
};

struct Screenshot {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Screenshot;
    std::string file;
    bool operator==(const Screenshot&) const = default;
};

// Parsed values never hold surrounding blanks, so compare them with the trimmed answer.
struct Expect {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Expect;
    Query query;
    std::string expected;
    bool operator==(const Expect&) const = default;
};

struct Quit {
    static constexpr ConsoleVerb kVerb = ConsoleVerb::Quit;
    bool operator==(const Quit&) const = default;
};

struct ConsoleCommand {
    using Args = std::variant<LoadScene, RunFrames, WaitReal, Click, Press, Release, Scroll,
                              KeyEvent, TextQuery, ActiveQuery, FillQuery, ColorQuery, PosQuery,
                              ChildrenQuery, GetPref, SetPref, Teleport, Screenshot, Expect, Quit>;

    Args args;

    ConsoleVerb Verb() const {
        return std::visit([](const auto& a) { return std::decay_t<decltype(a)>::kVerb; }, args);
    }
    bool operator==(const ConsoleCommand&) const = default;
};

}  // namespace lh
