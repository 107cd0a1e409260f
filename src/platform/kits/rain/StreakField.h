#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "platform/kits/rain/RainLook.h"

namespace lh {

// One falling streak on the screen.
struct Streak {
    glm::vec2 position{0.0f};  // of its centre, in screen fractions from the bottom left
    float length = 0;          // in screen heights
    float pace = 1;            // its share of its layer's speed, so no two fall in step
    float strength = 1;        // its share of its layer's opacity
};

// Where the rain's streaks are on the screen, far to near. Each streak is drawn as a quad of its
// own, so the picture only pays for the pixels a streak covers, not for a screen of mostly clear
// texture per layer. Streaks fall along their slant; one that leaves at the bottom comes back at
// the top at a new place across, so no pattern repeats; turning the view slides them all and they
// wrap round every edge.
class StreakField {
  public:
    struct LayerShape {
        int count;
        float minLength, maxLength;  // screen heights
        float width;                 // screen heights
    };
    // Far streaks are many, short and thin; near ones few, long and wide.
    static constexpr std::array<LayerShape, RainLook::kLayers> kShapes{{
        {420, 0.025f, 0.06f, 0.004f},
        {220, 0.045f, 0.095f, 0.005f},
        {90, 0.08f, 0.16f, 0.007f},
    }};
    // How far past the sides a streak may go, in screen widths, before it comes round at the
    // other side: enough for its slant, so none pops in or out at an edge.
    static constexpr float kSideMargin = 0.02f;
    // Sideways per unit of fall, in pixels: a light wind from the right.
    static constexpr float kSlant = 0.08f;

    explicit StreakField(std::uint32_t seed);

    std::span<const Streak> layer(int index) const;

    // Falls for dt seconds at the layers' speeds (screen heights a second) on a screen of this
    // width over height.
    void Fall(float dt, const std::array<float, RainLook::kLayers>& speeds, float aspect);
    // Moves every streak by this much of the screen (right, up), as a turn of the view does.
    void Slide(glm::vec2 screens);

  private:
    float Next();
    float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }
    // Back onto the screen after a move: round the sides as it is, and round the top and bottom to
    // a fresh place across.
    void Wrap(Streak& streak, const LayerShape& shape);

    std::uint32_t state_;
    std::array<std::vector<Streak>, RainLook::kLayers> layers_;
};

}  // namespace lh
