#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/RectTransform.h"

namespace lh {

// The in-game console: a line the player types commands into, the commands waiting to be
// run, and the lines the runs printed. The window feeds it keys and text while it is open
// (the backquote key or F12 opens and closes it), the renderer draws it over the game, and
// the app runs each submitted line between frames, printing into output(). It knows nothing
// of the command language.
class GameConsole {
  public:
    static constexpr std::size_t kMaxLines = 200;
    static constexpr std::size_t kMaxHistory = 50;
    static constexpr std::size_t kMaxInputBytes = 1024;

    GameConsole();
    ~GameConsole();
    GameConsole(const GameConsole&) = delete;
    GameConsole& operator=(const GameConsole&) = delete;

    // The open console is a band across the top of the screen, this share of its height.
    static constexpr float kScreenShare = 0.4f;

    bool open() const { return open_; }
    void SetOpen(bool open);
    void Toggle() { SetOpen(!open_); }
    // Where the console lies on a screen of this size, in pixels with the origin at the bottom
    // left, whole pixels high; empty while it is closed. Presses there are the console's, not
    // the game's, and the renderer draws it there.
    Rect ScreenArea(glm::vec2 screenSize) const;
    bool Covers(glm::vec2 point, glm::vec2 screenSize) const {
        return open_ && ScreenArea(screenSize).Contains(point);
    }

    // Editing the input line, as the keyboard does it.
    void Type(std::string_view utf8);
    void Backspace();
    // Return: the line goes to the waiting commands and into the history, and is echoed.
    void Submit();
    // Up and Down walk through the lines submitted before.
    void HistoryUp();
    void HistoryDown();
    const std::string& input() const { return input_; }

    // The next submitted line, oldest first; nothing once all were taken.
    std::optional<std::string> TakeSubmitted();

    // Text printed here becomes lines of the console, a line per '\n'.
    std::ostream& output() { return out_; }
    void Print(std::string_view text);
    // Oldest first, at most kMaxLines.
    const std::deque<std::string>& lines() const { return lines_; }

  private:
    class LineBuffer;

    bool open_ = false;
    std::string input_;
    std::deque<std::string> submitted_;
    std::vector<std::string> history_;
    std::size_t historyAt_ = 0;  // history_.size(): not walking the history
    std::deque<std::string> lines_;
    std::string partial_;  // printed text not yet ended by '\n'
    std::unique_ptr<LineBuffer> buffer_;
    std::ostream out_;
};

}  // namespace lh
