/*
 * Carries out parsed console commands on a running engine and writes answers and problems to an
 * output stream. Run picks the action by the command's type: actions go to the engine, its
 * components or the scripted input, queries go to Ask, and expect compares Ask's answer through
 * AnswerMatches. Fail counts a failure and prints where it arose, and the commands after it still
 * run. RunScript parses the whole script before its first command runs. Press and Release share
 * fingers_, which remembers the finger that holds each path, so a release needs an earlier press
 * of the same path.
 */
#include "app/ConsoleRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "app/ConsoleParser.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "profile/PrefsAccess.h"

namespace lh {

namespace {

// The words are views into `text`, so it must outlive the result. For the last word `end` is npos,
// and substr shortens the overlong count to what is left.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        const auto end = text.find_first_of(" \t", start);
        words.push_back(text.substr(start, end - start));
        at = end == std::string_view::npos ? text.size() : end;
    }
    return words;
}

// The whole word has to be a number: "10m" gives nothing, so such answers can match only as exact
// text.
std::optional<double> Number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::string Trim(std::string_view text) {
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    const auto end = text.find_last_not_of(" \t");
    return std::string(text.substr(start, end - start + 1));
}

}  // namespace

// Equal text matches at once. Otherwise both sides need the same count of words and each word must
// be a number, so "1.0 2" matches "1 2", but "Level 1.0" does not match "Level 1".
bool AnswerMatches(std::string_view answer, std::string_view expected) {
    const std::string a = Trim(answer), e = Trim(expected);
    if (a == e) return true;
    const auto answerWords = Words(a), expectedWords = Words(e);
    if (answerWords.empty() || answerWords.size() != expectedWords.size()) return false;
    for (std::size_t i = 0; i < answerWords.size(); ++i) {
        const auto x = Number(answerWords[i]), y = Number(expectedWords[i]);
        if (!x || !y) return false;
        // The tolerance grows with the expected value but never drops below 1e-4: 0.0001 for an
        // expected 0.5, and 0.1 for an expected 1000. It absorbs the rounding of float values
        // printed as text.
        if (std::abs(*x - *y) > 1e-4 * std::max(1.0, std::abs(*y))) return false;
    }
    return true;
}

// The wider search runs only when Find gives nothing. It lets "active" answer false for an
// inactive object and lets Click say that the object is inactive instead of missing. The result is
// null if both searches fail.
GameObject* ConsoleRunner::Resolve(std::string_view path) const {
    World& world = engine_.world();
    GameObject* found = world.Find(path);
    return found ? found : world.FindIncludingInactive(path);
}

Result<ConsoleRunner::Answer> ConsoleRunner::Ask(const Query& query) const {
    // Preferences are answered first because they have no scene object; everything below assumes
    // that the query names one.
    if (const auto* get = std::get_if<GetPref>(&query)) {
        auto value = PrefsAccess::Get(get->pref);
        if (!value) return Error{fmt::format("no preference '{}'", get->pref)};
        return Answer{get->pref, *value};
    }
    // Gives a reference into `query`, not a copy, hence the spelled-out return type. The `pref`
    // branch is there because the visitor must compile for GetPref as well.
    const std::string& path = std::visit(
        [](const auto& q) -> const std::string& {
            if constexpr (requires { q.path; }) {
                return q.path;
            } else {
                return q.pref;
            }
        },
        query);
    GameObject* object = Resolve(path);
    if (!object) return Error{fmt::format("no object '{}'", path)};

    return std::visit(
        [&](const auto& q) -> Result<Answer> {
            using Q = std::decay_t<decltype(q)>;
            if constexpr (std::is_same_v<Q, TextQuery>) {
                const Text* text = object->GetComponent<Text>();
                if (!text) return Error{fmt::format("'{}' has no text", path)};
                return Answer{path, text->text};
            } else if constexpr (std::is_same_v<Q, ActiveQuery>) {
                return Answer{path, object->activeInHierarchy() ? "true" : "false"};
            } else if constexpr (std::is_same_v<Q, FillQuery>) {
                const Image* image = object->GetComponent<Image>();
                if (!image) return Error{fmt::format("'{}' has no image", path)};
                return Answer{path, fmt::format("{}", image->fillAmount)};
            } else if constexpr (std::is_same_v<Q, ColorQuery>) {
                const Color* color = nullptr;
                // An image takes precedence: the text colour is given only for an object without
                // an Image.
                if (const Image* image = object->GetComponent<Image>()) {
                    color = &image->color;
                } else if (const Text* text = object->GetComponent<Text>()) {
                    color = &text->color;
                }
                if (!color) return Error{fmt::format("'{}' has no image or text", path)};
                // Clamps before scaling, so a channel above 1 gives 255 and one below 0 gives 0.
                // Rounding is to the nearest whole number: 0.5 becomes 127.5 and then 128.
                const auto byte = [](float channel) {
                    return static_cast<int>(std::lround(std::clamp(channel, 0.0F, 1.0F) * 255));
                };
                return Answer{path, fmt::format("{} {} {} {}", byte(color->r), byte(color->g),
                                                byte(color->b), byte(color->a))};
            } else if constexpr (std::is_same_v<Q, PosQuery>) {
                const glm::vec3 p = object->transform().position();
                return Answer{path, fmt::format("{} {} {}", p.x, p.y, p.z)};
            } else if constexpr (std::is_same_v<Q, ChildrenQuery>) {
                std::string names;
                for (std::size_t i = 0; i < object->childCount(); ++i) {
                    names += (i ? ", " : "") + object->GetChild(i)->name();
                }
                // An object without children gives an empty answer, not an error, so "expect
                // children PATH = " can test for it.
                return Answer{path, names};
            } else {
                // GetPref is the type that lands here at compile time; at run time it has already
                // returned at the top.
                return Error{"not a query"};
            }
        },
        query);
}

// Quit is the only command that returns Outcome::Quit; a failed command still gives Continue. The
// types written with `struct` share their name with a member function of this class, which would
// otherwise hide them.
ConsoleRunner::Outcome ConsoleRunner::Run(const ConsoleCommand& command, std::string_view where) {
    return std::visit(
        [&](const auto& c) -> Outcome {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, LoadScene>) {
                if (Status loaded = engine_.scenes().LoadScene(c.name); !loaded) {
                    Fail(where, loaded.message());
                }
            } else if constexpr (std::is_same_v<C, RunFrames>) {
                Frames(c.count);
            } else if constexpr (std::is_same_v<C, struct WaitReal>) {
                WaitReal(c.seconds);
            } else if constexpr (std::is_same_v<C, struct Click>) {
                Click(c.path, where);
            } else if constexpr (std::is_same_v<C, SetPref>) {
                if (Status set = PrefsAccess::Set(c.pref, c.value); !set) {
                    Fail(where, set.message());
                }
            } else if constexpr (std::is_same_v<C, struct Teleport>) {
                Teleport(c, where);
            } else if constexpr (std::is_same_v<C, struct Expect>) {
                Expect(c, where);
            } else if constexpr (std::is_same_v<C, Quit>) {
                return Outcome::Quit;
            } else if constexpr (std::is_same_v<C, KeyEvent>) {
                Key(c, where);
            } else if constexpr (std::is_same_v<C, struct Press>) {
                Press(c.path, where);
            } else if constexpr (std::is_same_v<C, struct Release>) {
                Release(c.path, where);
            } else if constexpr (std::is_same_v<C, struct Scroll>) {
                Scroll(c, where);
            } else if constexpr (std::is_same_v<C, struct Screenshot>) {
                Screenshot(c.file, where);
            } else {
                // Everything not handled above must convert to Query, so a new command that is no
                // query fails to compile until it gets its own branch. A query without an answer
                // is printed directly and not through Fail, so it leaves failures_ alone; expect
                // is the form that counts.
                auto answer = Ask(Query(c));
                if (answer) {
                    out_ << answer->name << " = " << answer->value << '\n';
                } else {
                    out_ << where << ": " << answer.error().message << '\n';
                }
            }
            return Outcome::Continue;
        },
        command.args);
}

void ConsoleRunner::RunScript(std::string_view text, std::string_view scriptName) {
    const auto lines = ParseConsoleScript(text);
    bool malformed = false;
    // A first pass reports every malformed line, each as a failure, before any command runs. A
    // typo near the end therefore cannot leave the script half done.
    for (const auto& line : lines) {
        if (const auto* error = std::get_if<ConsoleParseError>(&line.parsed)) {
            Fail(fmt::format("{}:{}", scriptName, line.number), error->message);
            malformed = true;
        }
    }
    if (malformed) {
        out_ << scriptName << ": not run: fix the lines above first\n";
        return;
    }
    for (const auto& line : lines) {
        // std::get cannot throw here, because a script with any parse error has returned above.
        const auto& command = std::get<ConsoleCommand>(line.parsed);
        if (Run(command, fmt::format("{}:{}", scriptName, line.number)) == Outcome::Quit) return;
    }
}

void ConsoleRunner::Frames(long count) {
    // The quit request is tested before each frame, so a frame that asks to quit is the last one
    // run.
    for (long i = 0; i < count && !engine_.quitRequested(); ++i) {
        runFrame_();
        ++framesRun_;
    }
}

void ConsoleRunner::WaitReal(double seconds) {
    // Frames keep coming at the game's target rate while the wall clock runs.
    using WallClock = std::chrono::steady_clock;
    const auto end = WallClock::now() + std::chrono::duration_cast<WallClock::duration>(
                                            std::chrono::duration<double>(seconds));
    const auto frame =
        std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    // With 0 seconds the end has already been reached, so no frame runs.
    while (WallClock::now() < end && !engine_.quitRequested()) {
        const auto next = WallClock::now() + frame;
        runFrame_();
        ++framesRun_;
        // Sleeps until the next frame is due but not past the end: with 5 ms left it sleeps at
        // most 5 ms, not a full frame. After a slow frame `next` is already past and the call
        // returns at once.
        std::this_thread::sleep_until(std::min(end, next));
    }
}

// Calls the component's Click directly, without scripted input or a screen position, so it also
// works in a run that has neither. A missing object or component is a failure, while an inactive
// or non-interactable one only prints a note.
void ConsoleRunner::Click(const std::string& path, std::string_view where) {
    GameObject* object = Resolve(path);
    if (!object) return Fail(where, fmt::format("click: no object '{}'", path));
    Button* button = object->GetComponent<Button>();
    Toggle* toggle = object->GetComponent<Toggle>();
    if (!button && !toggle)
        return Fail(where, fmt::format("click: '{}' is not a button or a toggle", path));
    // The test above guarantees that the toggle exists when there is no button. If the object has
    // both, the button decides and is the one clicked.
    const bool interactable = button ? button->interactable && button->enabled()
                                     : toggle->interactable && toggle->enabled();
    if (!object->activeInHierarchy()) {
        out_ << where << ": click: '" << path << "' is inactive; nothing happened\n";
    } else if (!interactable) {
        out_ << where << ": click: '" << path << "' is not interactable; nothing happened\n";
    } else if (button) {
        button->Click();
    } else {
        toggle->Click();
    }
}

// Gives the centre of the object's screen rectangle. It reports its own failures, so callers only
// have to stop on nullopt and must not call Fail again.
std::optional<glm::vec2> ConsoleRunner::PressPoint(const std::string& path,
                                                   std::string_view where) {
    GameObject* object = Resolve(path);
    if (!object) {
        Fail(where, fmt::format("no object '{}'", path));
        return std::nullopt;
    }
    const Rect rect = ScreenRect(*object, engine_.screen());
    if (rect.size.x <= 0 || rect.size.y <= 0) {
        Fail(where, fmt::format("'{}' is not on a canvas", path));
        return std::nullopt;
    }
    return rect.center();
}

void ConsoleRunner::Press(const std::string& path, std::string_view where) {
    ScriptedInput* input = engine_.Get<ScriptedInput>();
    if (!input) return Fail(where, "press: this run takes no scripted input");
    // Checked first because a second press would overwrite the entry in fingers_ and lose the
    // finger already down. The key is the path as written, so release has to spell it the same
    // way.
    if (fingers_.contains(path))
        return Fail(where, fmt::format("press: '{}' is held already", path));
    const auto point = PressPoint(path, where);
    if (!point) return;
    // Each held control gets a finger of its own, so that several can be held at once.
    int finger = 0;
    // Looks for the lowest free number. With A on 0 and B on 1, releasing A makes the next press
    // use 0 again, while B keeps 1.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [finger](const auto& held) { return held.second == finger; })) {
        ++finger;
    }
    // Recorded only once the point is known, so a failed press leaves nothing held.
    fingers_[path] = finger;
    input->FingerDown(finger, *point);
}

void ConsoleRunner::Release(const std::string& path, std::string_view where) {
    ScriptedInput* input = engine_.Get<ScriptedInput>();
    if (!input) return Fail(where, "release: this run takes no scripted input");
    const auto held = fingers_.find(path);
    if (held == fingers_.end()) return Fail(where, fmt::format("release: '{}' is not held", path));
    const auto point = PressPoint(path, where);
    // The finger goes up even if the object has vanished since the press; PressPoint has then
    // counted a failure and the point falls back to (0, 0). Returning early would leave the finger
    // down and its path marked as held.
    input->FingerUp(held->second, point.value_or(glm::vec2(0.0f)));
    fingers_.erase(held);
}

void ConsoleRunner::Scroll(const struct Scroll& scroll, std::string_view where) {
    ScriptedInput* input = engine_.Get<ScriptedInput>();
    if (!input) return Fail(where, "scroll: this run takes no scripted input");
    const auto point = PressPoint(scroll.path, where);
    if (!point) return;
    input->Scroll(scroll.notches, *point);
}

// Unlike press and release, no record is kept of which keys are down, so an "up" is passed on
// without a check for an earlier "down".
void ConsoleRunner::Key(const KeyEvent& key, std::string_view where) {
    ScriptedInput* input = engine_.Get<ScriptedInput>();
    if (!input) return Fail(where, "key: this run takes no scripted input");
    if (key.action == KeyAction::Down) {
        input->KeyDown(key.name);
    } else {
        input->KeyUp(key.name);
    }
}

void ConsoleRunner::Screenshot(const std::string& file, std::string_view where) {
    Renderer* renderer = engine_.Get<Renderer>();
    if (!renderer) return Fail(where, "screenshot: this run has no renderer");
    if (Status saved = renderer->Screenshot(file); !saved) {
        return Fail(where, fmt::format("screenshot: {}", saved.message()));
    }
    out_ << "screenshot = " << file << '\n';
}

void ConsoleRunner::Teleport(const struct Teleport& teleport, std::string_view where) {
    GameObject* object = Resolve(teleport.path);
    if (!object) return Fail(where, fmt::format("teleport: no object '{}'", teleport.path));
    object->transform().SetPosition({teleport.x, teleport.y, teleport.z});
    // Without a yaw the rotation stays as it was. With one, all three angles are replaced, so any
    // tilt about the other two axes is reset to 0.
    if (teleport.yawDegrees) object->transform().SetEulerAngles({0, *teleport.yawDegrees, 0});
}

void ConsoleRunner::Expect(const struct Expect& expect, std::string_view where) {
    auto answer = Ask(expect.query);
    // Turns the query back into its console form, such as "get Level", so that the message shows
    // what was asked. A match prints nothing; a query that cannot be answered fails just like a
    // wrong value.
    const std::string asked = FormatConsoleCommand(ConsoleCommand{
        std::visit([](const auto& q) { return ConsoleCommand::Args(q); }, expect.query)});
    if (!answer) {
        return Fail(where, fmt::format("expect {}: {}", asked, answer.error().message));
    }
    if (!AnswerMatches(answer->value, expect.expected)) {
        Fail(where, fmt::format("expect {}: expected '{}', saw '{}'", asked, expect.expected,
                                answer->value));
    }
}

// Raises failures_ by one per call, so each problem should be passed here once. It does not stop
// anything itself; callers return where they cannot go on.
void ConsoleRunner::Fail(std::string_view where, std::string_view message) {
    ++failures_;
    out_ << where << ": " << message << '\n';
}

}  // namespace lh
