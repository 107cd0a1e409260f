#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are screen pixels with the origin at the
// bottom left; the mouse acts as finger kMouseFinger while its left button is held.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// The state of the player's devices for the current frame, as the game reads it. A backend
// (SDL for a real window, the console's scripted input headless) writes it at the start of
// each frame; game code only reads it.
class Input {
  public:
    static constexpr int kMouseFinger = -1;

    // --- reading ------------------------------------------------------------------------
    std::span<const Touch> touches() const { return touches_; }
    // Keys by SDL key name ("Up", "W", "Space", "Left Shift").
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;  // went down this frame
    bool GetKeyUp(std::string_view name) const;    // went up this frame
    // Gamepad sticks and triggers, -1..1 (triggers 0..1), by SDL game-controller names
    // ("leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"); as in SDL, y is
    // positive with the stick pushed down. A steering wheel adds "wheel" (-1..1, right
    // positive) and its pedals "throttle" and "brake" (0..1).
    float GetAxis(std::string_view name) const;
    // Gamepad buttons by SDL game-controller names ("a", "b", "x", "y", "start", ...).
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;  // went down this frame
    bool GetButtonUp(std::string_view name) const;    // went up this frame
    // Device tilt in g: x to the right, y up the screen, z out of it. A level device reads
    // (0, 0, -1); on desktop a stick or keys stand in for it.
    glm::vec3 acceleration() const { return acceleration_; }
    // How far the mouse wheel turned this frame, in notches: positive when turned away from
    // the player (scrolled up, the usual "zoom in"), fractional from precise touchpads, 0 when
    // it did not turn. It resets every frame, so reading it once a frame sees every notch.
    float mouseScrollDelta() const { return scrollDelta_; }
    // Where the pointer was when the wheel last turned (screen pixels, origin at the bottom
    // left), so a panel can tell whether the wheel turned over it; headless runs place it.
    glm::vec2 mouseScrollPosition() const { return scrollPosition_; }

    // --- writing, for backends ------------------------------------------------------------
    // Starts a new frame: ended touches go, the others become stationary until they move,
    // and the went-down/went-up sets empty. A finger that came down and went up within one
    // frame shows as began in that frame and as ended in the next, so that nothing reading
    // once a frame misses the tap; a finger that goes down again in the frame it ended does
    // so in the next frame.
    void BeginFrame();
    void PressFinger(int fingerId, glm::vec2 position);
    void MoveFinger(int fingerId, glm::vec2 position);
    void LiftFinger(int fingerId, glm::vec2 position);
    void SetKey(std::string_view name, bool down);
    void SetAxis(std::string_view name, float value);
    void SetButton(std::string_view name, bool down);
    void SetAcceleration(glm::vec3 value) { acceleration_ = value; }
    // Adds wheel notches to this frame's scroll, turned with the pointer at position.
    void AddMouseScroll(float notches, glm::vec2 position);
    // Everything released, as when the window loses focus.
    void ReleaseAll();

  private:
    struct Named {
        std::string name;
        float value;
    };
    enum class FingerChange { Press, Move, Lift };
    struct FingerEvent {
        FingerChange change;
        int fingerId;
        glm::vec2 position;
    };
    using NameSet = std::set<std::string, std::less<>>;

    Touch* FindTouch(int fingerId);
    bool HasDeferred(int fingerId) const;
    void Apply(const FingerEvent& event);
    static void SetHeld(NameSet& held, NameSet& down, NameSet& up, std::string_view name,
                        bool pressed);

    std::vector<Touch> touches_;
    // Finger events that would hide a phase the game has not seen yet; they apply, in order,
    // at the start of the next frame.
    std::vector<FingerEvent> deferred_;
    NameSet keysHeld_, keysDown_, keysUp_;
    NameSet buttonsHeld_, buttonsDown_, buttonsUp_;
    std::vector<Named> axes_;
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
    float scrollDelta_ = 0.0f;
    glm::vec2 scrollPosition_{0.0f};
};

}  // namespace lh
