#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/ConsoleCommand.h"

// The console language, one command a line:
//
//   load SCENE                    frames N                    wait SECONDS
//   click PATH    press PATH      release PATH                key NAME down|up
//   text PATH     active PATH     fill PATH    pos PATH       children PATH
//   get PREF      set PREF VALUE                              teleport PATH X Y Z [YAW]
//   screenshot FILE               expect QUERY = VALUE        quit
//
// - Keywords are lower case. Words are separated by blanks (spaces or tabs).
// - A '#' at the start of the line or after a blank starts a comment that runs to the end of
//   the line, so values cannot hold " #".
// - PATH, FILE and key NAME are the rest of the line without its surrounding blanks; blanks
//   inside are kept. A key NAME ends before its last word, which is down or up.
// - teleport takes its coordinates from the end of the line: four trailing numbers are X Y Z YAW
//   (YAW in degrees), three are X Y Z. If the path itself ends in a number, give the yaw too.
// - set: VALUE is everything after the blanks that follow PREF. Write "" for an empty value.
// - expect: QUERY is one of text/active/fill/pos/children/get with its argument. The line is
//   split at the first " = "; VALUE may be left empty ("expect text UI/Name = ") or written "".
// - Numbers are decimal ("12", "-3.5", "1e3"); frames takes a whole number from 1.
// - Text passes through byte for byte, so UTF-8 such as "€ 10.000" needs no escaping.
namespace lh {

// Longer lines are refused without being looked at, so a runaway script cannot stall the game.
inline constexpr std::size_t kMaxConsoleLineBytes = 4096;

struct ConsoleBlankLine {
    bool operator==(const ConsoleBlankLine&) const = default;
};

// Says what was wrong and what was expected, e.g. "unknown command 'clik' (did you mean 'click'?)".
struct ConsoleParseError {
    std::string message;
    bool operator==(const ConsoleParseError&) const = default;
};

using ConsoleLine = std::variant<ConsoleBlankLine, ConsoleCommand, ConsoleParseError>;

ConsoleLine ParseConsoleLine(std::string_view line);

struct ScriptLine {
    std::size_t number = 0;  // 1-based, for "script.txt:12: unknown command 'clik'"
    std::variant<ConsoleCommand, ConsoleParseError> parsed;
    bool operator==(const ScriptLine&) const = default;
};

// Blank and comment-only lines are left out. Lines end at '\n'; a '\r' before it and a UTF-8
// byte order mark at the very start are ignored.
std::vector<ScriptLine> ParseConsoleScript(std::string_view text);

// The canonical line for a command, as echoed in the console. Every command the parser
// produces parses back to itself (unless the canonical numbers make it too long a line).
std::string FormatConsoleCommand(const ConsoleCommand& command);

}  // namespace lh
