#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/ConsoleCommand.h"
#include "platform/base/Result.h"

namespace lh {

class Engine;
class GameObject;

// Carries out console commands against the running game. A query prints one line
// "name = value"; a failed expect prints what it saw; every failure is remembered so that a
// script run can end with a non-zero exit code.
class ConsoleRunner {
  public:
    // runFrame advances the game by one frame: a fixed 1/60 s headless, a real frame in a
    // window.
    ConsoleRunner(Engine& engine, std::ostream& out, std::function<void()> runFrame)
        : engine_(engine), out_(out), runFrame_(std::move(runFrame)) {}

    enum class Outcome { Continue, Quit };
    // where names the command in messages, e.g. "demo.txt:12".
    Outcome Run(const ConsoleCommand& command, std::string_view where);

    // Parses the whole script first: a script with a malformed line runs nothing.
    void RunScript(std::string_view text, std::string_view scriptName);

    bool failed() const { return failures_ > 0; }
    int failures() const { return failures_; }
    long framesRun() const { return framesRun_; }

  private:
    struct Answer {
        std::string name;  // what the query was about: the path or the preference
        std::string value;
    };

    Result<Answer> Ask(const Query& query) const;
    GameObject* Resolve(std::string_view path) const;
    void Frames(long count);
    void WaitReal(double seconds);
    void Click(const std::string& path, std::string_view where);
    void Key(const KeyEvent& key, std::string_view where);
    // The centre of a control on the screen, where a scripted finger presses it.
    std::optional<glm::vec2> PressPoint(const std::string& path, std::string_view where);
    void Press(const std::string& path, std::string_view where);
    void Release(const std::string& path, std::string_view where);
    void Scroll(const struct Scroll& scroll, std::string_view where);
    void Screenshot(const std::string& file, std::string_view where);
    void Teleport(const struct Teleport& teleport, std::string_view where);
    void Expect(const struct Expect& expect, std::string_view where);
    void Fail(std::string_view where, std::string_view message);

    Engine& engine_;
    std::ostream& out_;
    std::function<void()> runFrame_;
    std::map<std::string, int> fingers_;  // the finger holding each pressed control
    int failures_ = 0;
    long framesRun_ = 0;
};

// Whether a query's answer matches what a script expects: the same text, or the same numbers
// within a small tolerance, so that "1.5" matches "1.50" and "€ 1.234" matches only itself.
bool AnswerMatches(std::string_view answer, std::string_view expected);

}  // namespace lh
