#include <gtest/gtest.h>

#include <cmath>

#include "platform/kits/rain/StreakField.h"

namespace lh {
namespace {

constexpr float kAspect = 16.0f / 9.0f;
constexpr std::array<float, RainLook::kLayers> kSpeeds{1.0f, 1.6f, 2.5f};

std::array<std::vector<Streak>, RainLook::kLayers> Copy(const StreakField& field) {
    std::array<std::vector<Streak>, RainLook::kLayers> out;
    for (int k = 0; k < RainLook::kLayers; ++k)
        out[k].assign(field.layer(k).begin(), field.layer(k).end());
    return out;
}

TEST(StreakField, StreaksFallAtTheirLayersSpeedAlongTheSlant) {
    StreakField field(3);
    const auto before = Copy(field);
    const float dt = 0.01f;
    field.Fall(dt, kSpeeds, kAspect);
    int checked = 0;
    for (int k = 0; k < RainLook::kLayers; ++k) {
        for (std::size_t i = 0; i < before[k].size(); ++i) {
            const Streak& was = before[k][i];
            const Streak& now = field.layer(k)[i];
            if (now.position.y > was.position.y) continue;  // came round at the top
            const float fall = kSpeeds[k] * was.pace * dt;
            EXPECT_NEAR(now.position.y, was.position.y - fall, 1e-5f) << k << " " << i;
            // The slant is in pixels: on a wide screen it is a smaller share of the width.
            if (std::abs(now.position.x - was.position.x) < 0.5f) {
                EXPECT_NEAR(now.position.x, was.position.x - StreakField::kSlant * fall / kAspect,
                            1e-5f);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    // Near streaks fall faster than far ones, but each at its own pace.
    EXPECT_NE(field.layer(0)[0].pace, field.layer(0)[1].pace);
}

// However long it rains, the streaks stay over the screen and spread over all of it: one that left
// at the bottom comes back at the top at a fresh place, so they never gather in a band or in a
// column.
TEST(StreakField, ALongShowerKeepsTheStreaksSpreadOverTheWholeScreen) {
    StreakField field(11);
    for (int frame = 0; frame < 3000; ++frame) {
        field.Fall(1.0f / 60.0f, kSpeeds, kAspect);
        if (frame % 7 == 0) field.Slide({0.013f, -0.004f});
    }
    for (int k = 0; k < RainLook::kLayers; ++k) {
        const auto& shape = StreakField::kShapes[static_cast<std::size_t>(k)];
        ASSERT_EQ(field.layer(k).size(), static_cast<std::size_t>(shape.count));
        std::array<int, 9> cells{};
        for (const Streak& s : field.layer(k)) {
            EXPECT_GE(s.position.y, -shape.maxLength) << k;
            EXPECT_LE(s.position.y, 1.0f + shape.maxLength) << k;
            EXPECT_GE(s.position.x, -0.05f) << k;
            EXPECT_LE(s.position.x, 1.05f) << k;
            const int cx = std::clamp(static_cast<int>(s.position.x * 3.0f), 0, 2);
            const int cy = std::clamp(static_cast<int>(s.position.y * 3.0f), 0, 2);
            ++cells[static_cast<std::size_t>(cy * 3 + cx)];
        }
        // Each ninth of the screen holds at least a quarter of its fair share.
        for (const int c : cells)
            EXPECT_GT(c, shape.count / 36) << k;
    }
}

struct SlideCase {
    const char* name;
    glm::vec2 by;
};

class StreakFieldSlide : public ::testing::TestWithParam<SlideCase> {};

TEST_P(StreakFieldSlide, MovesEveryStreakAlikeAndWrapsRoundTheEdges) {
    StreakField field(5);
    const auto before = Copy(field);
    field.Slide(GetParam().by);
    for (int k = 0; k < RainLook::kLayers; ++k) {
        for (std::size_t i = 0; i < before[k].size(); ++i) {
            const Streak& was = before[k][i];
            const Streak& now = field.layer(k)[i];
            EXPECT_EQ(now.length, was.length);
            const glm::vec2 moved = now.position - was.position;
            // Round the sides a streak keeps its height; round the top or the bottom it comes back
            // at a fresh place across.
            if (std::abs(moved.y - GetParam().by.y) > 1e-4f) {
                EXPECT_NEAR(std::abs(moved.y - GetParam().by.y),
                            1.0f + StreakField::kShapes[k].maxLength, 1e-4f);
                continue;
            }
            const float dx =
                std::remainder(moved.x - GetParam().by.x, 1.0f + 2.0f * StreakField::kSideMargin);
            EXPECT_NEAR(dx, 0.0f, 1e-4f) << GetParam().name << " " << k << " " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, StreakFieldSlide,
                         ::testing::Values(SlideCase{"left", {-0.2f, 0.0f}},
                                           SlideCase{"right", {0.3f, 0.0f}},
                                           SlideCase{"up", {0.0f, 0.15f}},
                                           SlideCase{"down_and_right", {0.1f, -0.25f}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StreakField, TheSameSeedMakesTheSameShower) {
    StreakField a(9), b(9), c(10);
    for (int frame = 0; frame < 200; ++frame) {
        a.Fall(1.0f / 60.0f, kSpeeds, kAspect);
        b.Fall(1.0f / 60.0f, kSpeeds, kAspect);
    }
    for (int k = 0; k < RainLook::kLayers; ++k) {
        for (std::size_t i = 0; i < a.layer(k).size(); ++i)
            EXPECT_EQ(a.layer(k)[i].position, b.layer(k)[i].position);
    }
    EXPECT_NE(StreakField(9).layer(0)[0].position, c.layer(0)[0].position);
}

}  // namespace
}  // namespace lh
