#pragma once

#include <functional>

#include "app/ConsoleRunner.h"

namespace lh {

class Engine;
class GameConsole;

// Runs what the player typed into the in-game console, between frames, in the same language
// as scripts; answers and errors print into the console.
class TypedConsole {
  public:
    TypedConsole(Engine& engine, GameConsole& console, std::function<void()> runFrame);

    // Runs every line submitted since the last call; false once one of them was "quit".
    bool RunSubmitted();

  private:
    GameConsole& console_;
    ConsoleRunner runner_;
};

}  // namespace lh
