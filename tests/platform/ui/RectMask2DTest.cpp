// A mask clips what lies under it: the renderer asks ClipRect where to cut, and the event
// system lets nothing outside the mask catch a touch.
#include <gtest/gtest.h>

#include <optional>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"

namespace lh::test {
namespace {

class RectMaskTest : public UiTest {
  protected:
    std::optional<Rect> ClipOf(const GameObject& object) {
        return ClipRect(object, engine_.screen());
    }
};

void ExpectRect(const std::optional<Rect>& clip, glm::vec2 min, glm::vec2 size, const char* what) {
    ASSERT_TRUE(clip.has_value()) << what;
    EXPECT_FLOAT_EQ(clip->min.x, min.x) << what;
    EXPECT_FLOAT_EQ(clip->min.y, min.y) << what;
    EXPECT_FLOAT_EQ(clip->size.x, size.x) << what;
    EXPECT_FLOAT_EQ(clip->size.y, size.y) << what;
}

TEST_F(RectMaskTest, AnObjectIsClippedToWhereAllItsMasksOverlap) {
    // A 400 x 400 panel at (300, 300)-(700, 700) holding a 200 x 600 strip at (500, 200)-(700,
    // 800) that pokes out above and below it, and a label on the strip.
    GameObject& panel = Widget("Panel", {500, 500}, {400, 400});
    GameObject& strip = Widget("Strip", {300, 200}, {200, 600}, &panel);
    GameObject& label = Widget("Label", {100, 300}, {50, 50}, &strip);

    EXPECT_FALSE(ClipOf(label).has_value()) << "no mask, no clipping";

    RectMask2D& outer = panel.AddComponent<RectMask2D>();
    ExpectRect(ClipOf(label), {300, 300}, {400, 400}, "the panel's mask");
    ExpectRect(ClipOf(panel), {300, 300}, {400, 400}, "the mask clips its own object too");

    strip.AddComponent<RectMask2D>();
    ExpectRect(ClipOf(label), {500, 300}, {200, 400}, "two masks: their overlap");

    outer.SetEnabled(false);
    ExpectRect(ClipOf(label), {500, 200}, {200, 600}, "a disabled mask clips nothing");

    outer.SetEnabled(true);
    strip.rectTransform()->anchoredPosition = {900, 200};
    const std::optional<Rect> apart = ClipOf(label);
    ASSERT_TRUE(apart.has_value());
    EXPECT_EQ(apart->size.x, 0) << "masks that do not overlap leave nothing to draw";
}

TEST_F(RectMaskTest, OnlyThePartOfARowInsideTheMaskTakesTouches) {
    GameObject& window = Widget("Window", {500, 500}, {400, 400});
    window.AddComponent<RectMask2D>();
    // A row half inside the window's top edge, at y 650 .. 750.
    GameObject& row = Widget("Row", {200, 400}, {300, 100}, &window);
    row.AddComponent<Image>();
    int clicks = 0;
    row.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    Tap({500, 730});
    EXPECT_EQ(clicks, 0) << "above the window the row is not drawn and takes no touch";
    Tap({500, 670});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace lh::test
