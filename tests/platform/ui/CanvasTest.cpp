#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace lh {
namespace {

class CanvasTest : public ::testing::Test {
  protected:
    CanvasTest() {
        World& world = engine_.world();
        GameObject& ui = world.CreateObject("UI", nullptr, true);
        ui.AddComponent<Canvas>();
        // A corner button: anchored and pivoted at the top right, 40 units in from both edges.
        corner_ = &world.CreateObject("Quit", &ui, true);
        RectTransform& quit = *corner_->rectTransform();
        quit.anchorMin = quit.anchorMax = quit.pivot = {1, 1};
        quit.anchoredPosition = {-40, -40};
        quit.sizeDelta = {320, 100};
        // A panel stretched over the bottom half with a 20-unit margin, scaled to half size.
        panel_ = &world.CreateObject("Panel", &ui, true);
        RectTransform& panel = *panel_->rectTransform();
        panel.anchorMin = {0, 0};
        panel.anchorMax = {1, 0.5f};
        panel.sizeDelta = {-40, -40};
        panel.SetLocalScale({0.5f, 0.5f, 1});
        // Centred in the scaled panel.
        inner_ = &world.CreateObject("Inner", panel_, true);
        inner_->rectTransform()->sizeDelta = {200, 100};
    }

    Rect At(const GameObject& object, int width, int height) {
        engine_.screen().SetSize(width, height);
        return ScreenRect(object, engine_.screen());
    }

    Engine engine_{EngineConfig{.contentDir = {}, .seed = 1, .stores = {}}};
    GameObject* corner_ = nullptr;
    GameObject* panel_ = nullptr;
    GameObject* inner_ = nullptr;
};

void ExpectRect(const Rect& rect, glm::vec2 min, glm::vec2 size, const char* what) {
    EXPECT_NEAR(rect.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(rect.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(rect.size.x, size.x, 0.01f) << what;
    EXPECT_NEAR(rect.size.y, size.y, 0.01f) << what;
}

TEST_F(CanvasTest, AnchorsAndScalingPlaceWidgetsOnEveryScreen) {
    struct Case {
        int width, height;
        float factor;  // pixels per reference unit
    };
    const Case cases[] = {{1920, 1080, 1.0f}, {1280, 720, 2.0f / 3.0f}, {2560, 1440, 4.0f / 3.0f}};
    for (const Case& c : cases) {
        const float f = c.factor;
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        ExpectRect(At(*corner_, c.width, c.height), {w - 360 * f, h - 140 * f}, {320 * f, 100 * f},
                   "corner button");
        // The panel spans (width - 40) x (height/2 - 40) units before its half scale about its
        // centre.
        const glm::vec2 full{w - 40 * f, h / 2 - 40 * f};
        const glm::vec2 centre{w / 2, h / 4};
        ExpectRect(At(*panel_, c.width, c.height), centre - full * 0.25f, full * 0.5f, "panel");
        ExpectRect(At(*inner_, c.width, c.height), centre - glm::vec2(50, 25) * f,
                   glm::vec2(100, 50) * f, "child of the scaled panel");
        // A walk down the hierarchy steps from the panel to its child and lands on the same.
        const auto panel = CanvasPlacement::Of(*panel_, engine_.screen());
        ASSERT_TRUE(panel);
        ExpectRect(panel->Child(*inner_).ScreenRect(), centre - glm::vec2(50, 25) * f,
                   glm::vec2(100, 50) * f, "the child stepped to from the panel");
    }
}

TEST_F(CanvasTest, OtherAspectRatiosBlendWidthAndHeight) {
    Canvas& canvas = *engine_.world().Find("UI")->GetComponent<Canvas>();
    engine_.screen().SetSize(1024, 768);
    EXPECT_NEAR(canvas.ScaleFactor(engine_.screen()), std::sqrt((1024.0f / 1920) * (768.0f / 1080)),
                1e-5f);
    canvas.matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas.ScaleFactor(engine_.screen()), 768.0f / 1080, 1e-5f);
    EXPECT_EQ(
        ScreenRect(engine_.world().CreateObject("Loose", nullptr, true), engine_.screen()).size,
        glm::vec2(0))
        << "outside any canvas";
}

TEST_F(CanvasTest, ANestedCanvasIsLaidOutAndScaledAsAPartOfItsParent) {
    const std::pair<int, int> screens[] = {{1920, 1080}, {1280, 720}};
    std::vector<Rect> before;
    for (const auto& [width, height] : screens)
        before.push_back(At(*inner_, width, height));
    // A canvas on the scaled panel's inner rectangle, with settings of its own that only a
    // root canvas would use, and a child spanning it.
    Canvas& nested = inner_->AddComponent<Canvas>();
    nested.referenceResolution = {640, 480};
    nested.overrideSorting = true;
    GameObject& fill = engine_.world().CreateObject("Fill", inner_, true);
    RectTransform& rect = *fill.rectTransform();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto [width, height] = screens[i];
        ExpectRect(At(*inner_, width, height), before[i].min, before[i].size, "the nested canvas");
        ExpectRect(At(fill, width, height), before[i].min, before[i].size, "its child");
    }
}

}  // namespace
}  // namespace lh
