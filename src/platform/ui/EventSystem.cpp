/*
 * Matches the engine's touches against the fingers remembered in pointers_ each frame and turns
 * the changes into presses, moves and releases. Scroll drags and the buttons' pressed flags are
 * applied at once, while clicks, slider moves, focus changes, typed text and holds are queued as
 * closures that Update runs after its walk. The queue keeps its order: typed text first, then the
 * touches in turn, then the pressables. Queued closures carry Refs and test them when they run,
 * because an earlier handler may have removed the widget.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <span>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInputEvents.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRaycast.h"

namespace lh {

namespace {

template <class T>
T* EnabledOn(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->enabled() ? component : nullptr;
}

template <class T>
bool IsLive(const Ref<T>& component) {
    return component && component->isActiveAndEnabled();
}

// The nearest object, from the one hit up through its parents, with a widget that takes
// presses.
GameObject* PressTarget(GameObject* hit) {
    // A disabled widget is passed over, so the press can reach an enabled one further up. With
    // nothing hit the loop does not run and the result is nullptr.
    for (GameObject* at = hit; at; at = at->parent()) {
        if (EnabledOn<Button>(*at) || EnabledOn<Toggle>(*at) || EnabledOn<InputField>(*at) ||
            EnabledOn<Pressable>(*at)) {
            return at;
        }
    }
    return nullptr;
}

// The nearest object with a widget that a moving finger drives.
GameObject* DragTarget(GameObject* hit) {
    // Walked apart from PressTarget, so a button inside a scrolling list yields both: the button
    // to click and the list to drag.
    for (GameObject* at = hit; at; at = at->parent()) {
        if (EnabledOn<Slider>(*at) || EnabledOn<ScrollRect>(*at)) return at;
    }
    return nullptr;
}

}  // namespace

void EventSystem::SetFocus(InputField* field) {
    // A refused field leaves the present focus as it was.
    if (field && (!field->isActiveAndEnabled() || !field->interactable)) return;
    if (field == focused_.get()) return;
    InputField* previous = focused_.get();
    // Switched before Unfocus, so onEndEdit listeners already see the new field in focused().
    // Unfocus must also come before Focus: the one stops the window's text input, the other starts
    // it.
    focused_ = field;
    if (previous) previous->Unfocus(true);
    if (field) field->Focus();
}

void EventSystem::Fields(FieldReader& fields) {
    fields("dragThreshold", dragThreshold);
}

void EventSystem::Update() {
    const Input* input = engine().Get<Input>();
    if (!input) return;
    // A field that lost the focus by itself (hidden, destroyed) no longer has it here either.
    if (focused_ && !focused_->isFocused()) focused_ = nullptr;

    Actions actions;
    // Queued ahead of the touches, so the text still reaches the old field when a tap in the same
    // frame ends its edit.
    DeliverTypedText(actions);
    const std::span<const Touch> touches = input->touches();
    // A finger that vanished without lifting (the window lost focus) lets go without a click.
    std::erase_if(pointers_, [&](Pointer& pointer) {
        const bool gone = std::none_of(touches.begin(), touches.end(), [&](const Touch& touch) {
            return touch.fingerId == pointer.fingerId;
        });
        if (gone) Release(pointer, false, actions);
        return gone;
    });
    for (const Touch& touch : touches) {
        auto pointer = std::find_if(pointers_.begin(), pointers_.end(),
                                    [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
        if (touch.phase == TouchPhase::Began) {
            // A finger that begins again without a lift in between starts afresh, and its earlier
            // press clicks nothing.
            if (pointer != pointers_.end()) {
                Release(*pointer, false, actions);
                pointers_.erase(pointer);
            }
            Press(touch, actions);
            continue;
        }
        // A finger that was already down when the event system began watching is ignored.
        if (pointer == pointers_.end()) continue;
        // Also done for a lifting finger, so that Release judges the click by where the finger
        // ended up.
        Track(*pointer, touch, actions);
        const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (lifted) {
            Release(*pointer, touch.phase == TouchPhase::Ended, actions);
            pointers_.erase(pointer);
        }
    }
    // Both run once lifted fingers are erased, so they count just the fingers still down.
    UpdatePressedButtons();
    UpdateHeldPressables(actions);

    for (const auto& action : actions) {
        // Checked before each action: OnDisable has let go of everything by then, and a Hold still
        // in the queue would press its pedal again.
        if (!isActiveAndEnabled()) break;  // a handler closed the user interface
        action();
    }
}

void EventSystem::OnDisable() {
    for (Pointer& pointer : pointers_) {
        if (pointer.dragging && pointer.scroll) pointer.scroll->EndDrag();
    }
    pointers_.clear();
    // The exchange empties the member before the walk, here and for the pressables, whose
    // onReleased listeners run inside the loop.
    for (const Ref<Button>& button : std::exchange(pressedButtons_, {})) {
        if (button) button->pressed_ = false;
    }
    for (const Ref<Pressable>& pressable : std::exchange(heldPressables_, {})) {
        if (pressable) pressable->Hold(0, {}, {}, {});
    }
    // Ends the edit without onEndEdit, since the player did not finish it.
    if (InputField* field = focused_.get()) field->Unfocus(false);
    focused_ = nullptr;
}

void EventSystem::Press(const Touch& touch, Actions& actions) {
    Pointer pointer;
    pointer.fingerId = touch.fingerId;
    pointer.pressPosition = pointer.position = touch.position;
    pointer.delta = touch.deltaPosition;
    GameObject* hit = RaycastUi(gameObject().world(), engine().screen(), touch.position);
    if (GameObject* target = PressTarget(hit)) {
        pointer.target = target;
        pointer.button = EnabledOn<Button>(*target);
        pointer.toggle = EnabledOn<Toggle>(*target);
        pointer.field = EnabledOn<InputField>(*target);
        pointer.pressable = EnabledOn<Pressable>(*target);
    }
    if (GameObject* driven = DragTarget(hit)) {
        pointer.slider = EnabledOn<Slider>(*driven);
        // A slider wins over a scroll rect on the same object, so a finger drives one or the
        // other.
        if (!pointer.slider) pointer.scroll = EnabledOn<ScrollRect>(*driven);
    }
    // A press anywhere but on the field being edited ends the edit.
    if (focused_ && !(pointer.field == focused_)) actions.push_back([this] { SetFocus(nullptr); });
    // The slider jumps to the finger on the press itself, before any movement.
    if (pointer.slider && pointer.slider->interactable) {
        actions.push_back([slider = pointer.slider, at = touch.position, this] {
            if (IsLive(slider)) slider->FollowPointer(at, engine().screen());
        });
    }
    pointers_.push_back(std::move(pointer));
}

void EventSystem::Track(Pointer& pointer, const Touch& touch, Actions& actions) {
    // Stored before the early return, so a resting finger does not keep the delta of its last
    // movement.
    pointer.delta = touch.deltaPosition;
    if (touch.position == pointer.position) return;
    pointer.position = touch.position;
    ScrollRect* scroll = IsLive(pointer.scroll) ? pointer.scroll.get() : nullptr;
    if (pointer.dragging) {
        // Once dragging, the finger no longer updates the slider or the click target.
        if (scroll) scroll->Drag(touch.deltaPosition);
        return;
    }
    // Measured in a straight line from the press, not along the path. With a threshold of 10, a
    // finger 6 across and 8 up has moved exactly 10 and does not drag yet; 6 and 9 does.
    if (scroll && glm::length(pointer.position - pointer.pressPosition) > dragThreshold &&
        !IsScrollDragged(*scroll)) {
        // The content jumps to the finger, so it stays under it from here on.
        pointer.dragging = true;
        scroll->BeginDrag();
        scroll->Drag(pointer.position - pointer.pressPosition);
        return;
    }
    if (pointer.slider && pointer.slider->interactable) {
        actions.push_back([slider = pointer.slider, at = pointer.position, this] {
            if (IsLive(slider)) slider->FollowPointer(at, engine().screen());
        });
    }
    if (pointer.target) {
        GameObject* hit = RaycastUi(gameObject().world(), engine().screen(), pointer.position);
        // Compares widgets rather than the objects hit, so a button's label counts as the button.
        // Sliding off and back on makes the press click again.
        pointer.over = PressTarget(hit) == pointer.target.get();
    }
}

// With lifted false (cancelled, vanished or begun again) this ends a running drag and queues
// nothing.
void EventSystem::Release(Pointer& pointer, bool lifted, Actions& actions) {
    if (pointer.dragging) {
        if (pointer.scroll) pointer.scroll->EndDrag();
        return;
    }
    if (!lifted || !pointer.over || !pointer.target) return;
    if (pointer.button) {
        // Copies the Ref, because the Pointer is erased before the action runs.
        actions.push_back([button = pointer.button] {
            if (button) button->Click();
        });
    }
    if (pointer.toggle) {
        actions.push_back([toggle = pointer.toggle] {
            if (toggle) toggle->Click();
        });
    }
    // SetFocus does the interactable check, and a tap on the field already being edited changes
    // nothing there.
    if (pointer.field) {
        actions.push_back([field = pointer.field, this] {
            if (field) SetFocus(field.get());
        });
    }
}

void EventSystem::UpdatePressedButtons() {
    std::vector<Ref<Button>> pressed;
    for (const Pointer& pointer : pointers_) {
        if (IsLive(pointer.button) && pointer.over && !pointer.dragging) {
            pressed.push_back(pointer.button);
        }
    }
    // Old flags are cleared before new ones are set; the other way round, a button held across
    // frames would lose its flag.
    for (const Ref<Button>& button : pressedButtons_) {
        if (button) button->pressed_ = false;
    }
    for (const Ref<Button>& button : pressed)
        button->pressed_ = true;
    pressedButtons_ = std::move(pressed);
}

// Groups the fingers by pressable: two fingers on one pedal give a single entry with a count of 2.
// Whether a finger is still over the pedal is not asked, so sliding off keeps it held.
void EventSystem::UpdateHeldPressables(Actions& actions) {
    struct Held {
        Ref<Pressable> pressable;
        // Points into pointers_, which must not grow or shrink while this function runs; the
        // closures below copy the values out.
        const Pointer* first;  // the finger that has held it longest
        int fingers;
    };
    std::vector<Held> held;
    for (Pointer& pointer : pointers_) {
        if (!pointer.pressable) continue;
        // A pedal hidden or disabled under the finger needs a new press once it is back;
        // one that was held and is no longer was hidden and shown again in between.
        const bool wasHeld = std::find(heldPressables_.begin(), heldPressables_.end(),
                                       pointer.pressable) != heldPressables_.end();
        if (!IsLive(pointer.pressable) || pointer.dragging ||
            (wasHeld && !pointer.pressable->isPressed())) {
            // Forgotten for the rest of this press, so the finger cannot take hold again without
            // lifting.
            pointer.pressable = nullptr;
            continue;
        }
        auto same = std::find_if(held.begin(), held.end(),
                                 [&](const Held& h) { return h.pressable == pointer.pressable; });
        if (same != held.end()) {
            ++same->fingers;
        } else {
            // pointers_ is in press order, so the first finger met is the one that has held
            // longest.
            held.push_back({pointer.pressable, &pointer, 1});
        }
    }
    // Releases are queued before holds, so a pedal let go reports it before another one reports
    // its press.
    for (const Ref<Pressable>& before : heldPressables_) {
        const bool still = std::any_of(held.begin(), held.end(),
                                       [&](const Held& h) { return h.pressable == before; });
        if (!still) {
            actions.push_back([before] {
                if (before) before->Hold(0, {}, {}, {});
            });
        }
    }
    heldPressables_.clear();
    for (const Held& h : held) {
        heldPressables_.push_back(h.pressable);
        // Queued each frame even when the count is unchanged, to refresh position and delta; Hold
        // itself invokes onPressed only on the change from none to some.
        actions.push_back([pressable = h.pressable, fingers = h.fingers,
                           from = h.first->pressPosition, at = h.first->position,
                           delta = h.first->delta] {
            if (pressable) pressable->Hold(fingers, from, at, delta);
        });
    }
}

void EventSystem::DeliverTypedText(Actions& actions) {
    auto* typed = engine().Get<TextInputEvents>();
    if (!typed) return;
    std::vector<TextEdit> edits = typed->Take();
    // Text typed while no field has the focus is taken and dropped, not kept for the next field.
    if (edits.empty() || !focused_) return;
    actions.push_back([this, field = focused_, edits = std::move(edits)] {
        for (const TextEdit& edit : edits) {
            // Tested before each edit, as a submit or a listener may end the focus midway. Typing,
            // submit, then more typing in one batch loses the last part.
            if (!field || !field->isFocused()) return;
            switch (edit.kind) {
                case TextEdit::Kind::Type:
                    field->Type(edit.text);
                    break;
                case TextEdit::Kind::Backspace:
                    field->Backspace();
                    break;
                case TextEdit::Kind::Submit:
                    if (focused_ == field) SetFocus(nullptr);
                    break;
            }
        }
    });
}

// Keeps a second finger from dragging the same content, which would otherwise move by both
// fingers' deltas.
bool EventSystem::IsScrollDragged(const ScrollRect& scroll) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& pointer) {
        return pointer.dragging && pointer.scroll.get() == &scroll;
    });
}

}  // namespace lh
