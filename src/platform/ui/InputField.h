#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace lh {

class Text;

// A one-line text box: a name, a search. A tap gives it the focus, selects all of its text and
// asks the window for the keyboard (TextInputRequest); the event system then feeds it what the
// player types. Return or a tap elsewhere ends the edit.
class InputField : public Component {
  public:
    int characterLimit = 0;  // in characters, not bytes; 0 for no limit
    bool interactable = true;
    Ref<Text> textComponent;      // shows the text
    Ref<GameObject> placeholder;  // shown while the text is empty: "Enter your name"
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; listeners hear of a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const { return focused_; }
    // Right after the focus arrives the whole text is selected, so typing replaces it.
    bool allSelected() const { return allSelected_; }

    // Editing as the keyboard does it; refused (false) unless the field has the focus.
    bool Type(std::string_view utf8);
    bool Backspace();

    void Fields(FieldReader& fields) override;

  protected:
    void OnEnable() override { Show(); }
    void OnDisable() override;

  private:
    friend class EventSystem;

    void Focus();
    // Ends the edit; with notify, onEndEdit hears the text.
    void Unfocus(bool notify);
    void Set(std::string text, bool notify);
    void Show() const;

    std::string text_;
    bool focused_ = false;
    bool allSelected_ = false;
};

}  // namespace lh
