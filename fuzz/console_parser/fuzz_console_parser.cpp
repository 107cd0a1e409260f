// Arbitrary bytes as a console script. Beyond not crashing, the parser must keep its promises:
// line numbers rise, errors stay short, and every command reads back from its canonical line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/ConsoleParser.h"

namespace {

// Errors quote at most a short piece of the input; anything longer would flood the console.
constexpr std::size_t kMaxMessageBytes = 256;

void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

void CheckCommand(const lh::ConsoleCommand& command) {
    const std::string canonical = lh::FormatConsoleCommand(command);
    if (canonical.size() > lh::kMaxConsoleLineBytes) {
        return;
    }
    const lh::ConsoleLine again = lh::ParseConsoleLine(canonical);
    const auto* parsed = std::get_if<lh::ConsoleCommand>(&again);
    Require(parsed != nullptr, "a canonical line does not parse");
    Require(*parsed == command, "a canonical line parses to another command");
}

void CheckError(const lh::ConsoleParseError& error) {
    Require(!error.message.empty(), "an error without a message");
    Require(error.message.size() <= kMaxMessageBytes, "an overlong error message");
}

void CheckParsed(const auto& parsed) {
    if (const auto* command = std::get_if<lh::ConsoleCommand>(&parsed)) {
        CheckCommand(*command);
    } else if (const auto* error = std::get_if<lh::ConsoleParseError>(&parsed)) {
        CheckError(*error);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::size_t lineCount = 1;
    for (const char c : text) {
        lineCount += c == '\n' ? 1 : 0;
    }
    std::size_t previous = 0;
    for (const lh::ScriptLine& line : lh::ParseConsoleScript(text)) {
        Require(line.number > previous && line.number <= lineCount, "line numbers out of order");
        previous = line.number;
        CheckParsed(line.parsed);
    }

    // The console hands over whatever was typed, newlines and all.
    CheckParsed(lh::ParseConsoleLine(text));
    return 0;
}
