#pragma once

#include <optional>

#include "platform/core/Component.h"

namespace lh {

// The on-screen steering wheel: a finger that goes down on it turns it by dragging around its
// centre, up to the maximum angle either way, and when the finger lifts the wheel spins back
// to the centre. It turns its own user-interface object to show the angle. Its value is the
// angle over the maximum angle, -1 (left) .. 1 (right).
class SteeringWheel : public Component {
  public:
    // The maximum angle as authored, degrees; ApplySettings derives the working one from it.
    float authoredMaximumAngle = 200.0f;
    // Degrees a second the released wheel turns back.
    float releaseSpeed = 400.0f;
    // Fingers this close to the centre, in pixels of the full-size screen, do not turn it:
    // there a small slip of the finger is a large angle.
    float deadZone = 15.0f;

    float value() const;
    float angle() const { return angle_; }
    bool isHeld() const { return finger_.has_value(); }

    float maximumAngle() const { return maximumAngle_; }
    void SetMaximumAngle(float degrees);
    // How many times smaller the rendered screen is than the full-size one (1, 1.5 or 2).
    float screenSizeFactor() const { return screenSizeFactor_; }
    void SetScreenSizeFactor(float factor);
    // The player's steering sensitivity s narrows the turn: the maximum angle becomes the
    // authored one less s x 200 for s above 0, less s x 300 otherwise.
    void ApplySettings(float sensitivity, float screenSizeFactor);

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Show();

    std::optional<int> finger_;
    float angle_ = 0.0f;
    // Where the holding finger was around the centre, degrees; none inside the dead zone.
    std::optional<float> fingerAngle_;
    float maximumAngle_ = 200.0f;
    float screenSizeFactor_ = 1.0f;
};

}  // namespace lh
