/*
 * Holds the state of the text console: an input line edited in UTF-8, a queue of submitted
 * commands, a history to walk through and the printed lines. Submit moves the input line into the
 * queue and the history and echoes it; TakeSubmitted hands the queue out. Text streamed into
 * output() passes through LineBuffer to Print, the same path the echo takes.
 */
#include "platform/window/GameConsole.h"

#include <cmath>
#include <streambuf>

namespace lh {

// Collects what is streamed into the console and hands it on as it comes.
class GameConsole::LineBuffer : public std::streambuf {
  public:
    explicit LineBuffer(GameConsole& console) : console_(console) {}

  protected:
    // No buffer area is ever set, so single characters arrive here and longer runs in xsputn, and
    // nothing waits for a flush. Returning not_eof reports success even when c is eof.
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            const char ch = traits_type::to_char_type(c);
            console_.Print(std::string_view(&ch, 1));
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        console_.Print(std::string_view(text, static_cast<std::size_t>(count)));
        return count;
    }

  private:
    GameConsole& console_;
};

// out_ takes the pointer from buffer_, so buffer_ must stay declared before it in the class.
GameConsole::GameConsole() : buffer_(std::make_unique<LineBuffer>(*this)), out_(buffer_.get()) {}

// Defined here because the unique_ptr needs the complete LineBuffer, which the header only
// declares.
GameConsole::~GameConsole() = default;

void GameConsole::SetOpen(bool open) {
    open_ = open;
}

// On a screen 768 high the band is 307.2, rounded to 307, and starts at y = 461.
Rect GameConsole::ScreenArea(glm::vec2 screenSize) const {
    if (!open_) return {};
    const float height = std::round(screenSize.y * kScreenShare);
    return Rect{{0.0f, screenSize.y - height}, {screenSize.x, height}};
}

void GameConsole::Type(std::string_view utf8) {
    std::size_t at = 0;
    while (at < utf8.size()) {
        // Whole characters only, so the limit never cuts one in two.
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // The lead byte tells the length of the character, for example 3 for 0xE2; substr shortens
        // it if the text ends early.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string_view character = utf8.substr(at, length);
        at += length;
        // One line only: a pasted line break or tab would end up in the command.
        if (lead < 0x20 || lead == 0x7f) continue;
        // Ends the whole call, so the rest of the text is dropped too. At 1023 bytes a one-byte
        // character still fits and a two-byte one does not.
        if (input_.size() + character.size() > kMaxInputBytes) break;
        input_ += character;
    }
}

void GameConsole::Backspace() {
    // Removes the last character, however many bytes it takes.
    while (!input_.empty() && (static_cast<unsigned char>(input_.back()) & 0xC0) == 0x80)
        input_.pop_back();
    // The loop above removed only continuation bytes; this takes the lead byte or a plain ASCII
    // character.
    if (!input_.empty()) input_.pop_back();
}

// The input line is cleared even when it is blank, but a blank line is neither queued nor echoed.
// A repeat of the last command is queued again yet kept once in the history.
void GameConsole::Submit() {
    const std::string line = std::move(input_);
    input_.clear();
    historyAt_ = history_.size();
    if (line.find_first_not_of(' ') == std::string::npos) return;
    Print("> " + line + "\n");
    submitted_.push_back(line);
    if (history_.empty() || history_.back() != line) history_.push_back(line);
    if (history_.size() > kMaxHistory) history_.erase(history_.begin());
    // Set again because the history may have grown or lost its oldest entry since the first
    // assignment.
    historyAt_ = history_.size();
}

void GameConsole::HistoryUp() {
    if (historyAt_ == 0) return;
    input_ = history_[--historyAt_];
}

// Stepping past the newest entry empties the input line. With a and b submitted, Up, Up, Down,
// Down shows b, a, b and then nothing.
void GameConsole::HistoryDown() {
    if (historyAt_ >= history_.size()) return;
    ++historyAt_;
    input_ = historyAt_ < history_.size() ? history_[historyAt_] : std::string();
}

std::optional<std::string> GameConsole::TakeSubmitted() {
    if (submitted_.empty()) return std::nullopt;
    std::string line = std::move(submitted_.front());
    submitted_.pop_front();
    return line;
}

// Text without a '\n' stays in partial_, outside lines(), until a later call ends the line.
// Dropping '\r' makes "\r\n" count as one line end.
void GameConsole::Print(std::string_view text) {
    for (const char c : text) {
        if (c == '\n') {
            lines_.push_back(std::move(partial_));
            partial_.clear();
            if (lines_.size() > kMaxLines) lines_.pop_front();
        } else if (c != '\r') {
            partial_ += c;
        }
    }
}

}  // namespace lh
