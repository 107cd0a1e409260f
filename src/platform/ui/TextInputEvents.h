#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lh {

// One editing step the player made on the keyboard.
struct TextEdit {
    enum class Kind { Type, Backspace, Submit };
    Kind kind = Kind::Type;
    std::string text;  // UTF-8, for Type
};

// What the player typed since the event system last looked. The window layer provides one
// with engine.Provide<TextInputEvents>() and feeds it from its text-input events: the text
// event's UTF-8, a backspace for every Backspace key-down (repeats included) and a submit for
// Return. The event system hands the edits to the focused input field each frame and drops
// them when no field has the focus.
class TextInputEvents {
  public:
    void Type(std::string_view utf8);
    void Backspace() { edits_.push_back({TextEdit::Kind::Backspace, {}}); }
    void Submit() { edits_.push_back({TextEdit::Kind::Submit, {}}); }

    // The edits in the order they were made; the queue is empty afterwards.
    std::vector<TextEdit> Take();

  private:
    std::vector<TextEdit> edits_;
};

}  // namespace lh
