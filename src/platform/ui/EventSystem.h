#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class Button;
class InputField;
class Pressable;
class ScrollRect;
class Slider;
class Toggle;
struct Touch;

// Turns the fingers of the engine's Input into widget actions, once per scene. Each finger
// that goes down is matched to the topmost widget under it (RaycastUi), looking up from the
// object hit to its parents: a press and release on the same button clicks it, on a toggle
// flips it, on an input field focuses it; a slider follows the finger; a pressable is held
// until the finger lifts; a finger that moves more than dragThreshold inside a scroll rect
// drags its content instead, and the press it began clicks nothing. Every finger is followed
// on its own, so the gas pedal and a steering button can be held at once.
//
// It works in its Update: code that reads a widget earlier in the frame sees the state of the
// frame before. Without an Input service it does nothing.
class EventSystem : public Component {
  public:
    float dragThreshold = 10;  // screen pixels

    InputField* focused() const { return focused_.get(); }
    // Gives the keyboard to a field, or to none for nullptr, ending the edit of the field that
    // had it. A field that is hidden or not interactable is refused.
    void SetFocus(InputField* field);

    void Fields(FieldReader& fields) override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    struct Pointer {
        int fingerId = 0;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
        glm::vec2 delta{0.0f};
        // The object whose widgets took the press, and those widgets.
        Ref<GameObject> target;
        Ref<Button> button;
        Ref<Toggle> toggle;
        Ref<InputField> field;
        Ref<Pressable> pressable;
        // What the finger's movement drives.
        Ref<Slider> slider;
        Ref<ScrollRect> scroll;
        bool over = true;       // still over the target, so lifting it here clicks
        bool dragging = false;  // the scroll rect took the press over
    };
    // Widget handlers run after the event system's own bookkeeping for the frame, since they
    // may rebuild or hide the very widgets it is walking.
    using Actions = std::vector<std::function<void()>>;

    void Press(const Touch& touch, Actions& actions);
    void Track(Pointer& pointer, const Touch& touch, Actions& actions);
    void Release(Pointer& pointer, bool lifted, Actions& actions);
    void UpdatePressedButtons();
    void UpdateHeldPressables(Actions& actions);
    void DeliverTypedText(Actions& actions);
    bool IsScrollDragged(const ScrollRect& scroll) const;

    std::vector<Pointer> pointers_;  // in the order the fingers went down
    std::vector<Ref<Button>> pressedButtons_;
    std::vector<Ref<Pressable>> heldPressables_;
    Ref<InputField> focused_;
};

}  // namespace lh
