#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInputRequest.h"

namespace lh {

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `limit` characters of the text; a limit of 0 keeps it whole.
std::string_view FirstCharacters(std::string_view utf8, int limit) {
    if (limit <= 0) return utf8;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (IsContinuationByte(utf8[at])) continue;
        if (characters == static_cast<std::size_t>(limit)) return utf8.substr(0, at);
        ++characters;
    }
    return utf8;
}

// A one-line field takes no line breaks or other control characters (Return submits).
std::string Printable(std::string_view utf8) {
    std::string kept;
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept += c;
    }
    return kept;
}

}  // namespace

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

bool InputField::Type(std::string_view utf8) {
    if (!focused_) return false;
    const std::string typed = Printable(utf8);
    if (typed.empty()) return true;
    // Typing over the selection replaces it; what does not fit under the limit is dropped.
    Set(allSelected_ ? typed : text_ + typed, true);
    allSelected_ = false;
    return true;
}

bool InputField::Backspace() {
    if (!focused_) return false;
    if (allSelected_) {
        allSelected_ = false;
        Set("", true);
        return true;
    }
    // A whole character goes, however many bytes it takes.
    std::size_t end = text_.size();
    while (end > 0 && IsContinuationByte(text_[end - 1]))
        --end;
    if (end > 0) --end;
    Set(text_.substr(0, end), true);
    return true;
}

void InputField::Fields(FieldReader& fields) {
    fields("text", text_)("characterLimit", characterLimit)("interactable", interactable);
    fields("textComponent", textComponent)("placeholder", placeholder);
    fields("onValueChanged", onValueChanged)("onEndEdit", onEndEdit);
    text_ = std::string(FirstCharacters(text_, characterLimit));
}

void InputField::OnDisable() {
    // A hidden field gives the keyboard back; its text stays for the code that reads it.
    if (focused_) Unfocus(false);
}

void InputField::Focus() {
    if (focused_) return;
    focused_ = true;
    allSelected_ = !text_.empty();
    if (auto* request = engine().Get<TextInputRequest>()) {
        request->Start(ScreenRect(gameObject(), engine().screen()));
    }
}

void InputField::Unfocus(bool notify) {
    if (!focused_) return;
    focused_ = false;
    allSelected_ = false;
    if (auto* request = engine().Get<TextInputRequest>()) request->Stop();
    if (notify) onEndEdit.Invoke(text_);
}

void InputField::Set(std::string text, bool notify) {
    text = std::string(FirstCharacters(text, characterLimit));
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Show() const {
    if (Text* shown = textComponent.get()) {
        shown->text = text_;
        shown->richText = false;  // what the player typed is shown as typed, tags and all
    }
    if (GameObject* hint = placeholder.get()) hint->SetActive(text_.empty());
}

}  // namespace lh
