/*
 * Takes submitted lines one at a time, parses each, and passes commands to a runner that prints
 * into the same console. A parse error is printed and the next line still runs.
 */
#include "app/TypedConsole.h"

#include <variant>

#include "app/ConsoleParser.h"
#include "platform/window/GameConsole.h"

namespace lh {

TypedConsole::TypedConsole(Engine& engine, GameConsole& console, std::function<void()> runFrame)
    : console_(console), runner_(engine, console.output(), std::move(runFrame)) {}

bool TypedConsole::RunSubmitted() {
    while (const auto line = console_.TakeSubmitted()) {
        const ConsoleLine parsed = ParseConsoleLine(*line);
        if (const auto* command = std::get_if<ConsoleCommand>(&parsed)) {
            // Lines submitted after a quit are left untaken.
            if (runner_.Run(*command, "console") == ConsoleRunner::Outcome::Quit) return false;
        } else if (const auto* error = std::get_if<ConsoleParseError>(&parsed)) {
            console_.output() << error->message << '\n';
        }
    }
    return true;
}

}  // namespace lh
