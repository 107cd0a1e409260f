// A mask cuts what lies under it on the screen, not only in the draw list: rendered in a hidden
// 256 x 256 window (run under Xvfb; without a display the test skips).
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/render/RenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"

namespace lh::test {
namespace {

struct Pixel {
    int r, g, b;
};

Pixel At(const RgbaImage& image, int x, int y) {
    const auto at = static_cast<std::size_t>((y * image.width + x) * 4);
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

bool IsRed(Pixel p) {
    return p.r > 200 && p.g < 40 && p.b < 40;
}

bool IsBlack(Pixel p) {
    return p.r < 20 && p.g < 20 && p.b < 20;
}

using MaskImageTest = RenderTest;

TEST_F(MaskImageTest, AMaskedChildIsCutAtTheMasksEdge) {
    GameObject& ui = world().CreateObject("UI", nullptr, true);
    ui.AddComponent<Canvas>().referenceResolution = {kSize, kSize};
    // A window from x 78 to 178 over the whole height, and a red bar across the whole
    // width in it, 40 pixels high about the middle.
    GameObject& window = world().CreateObject("Window", &ui, true);
    window.rectTransform()->anchorMin = {0, 0};
    window.rectTransform()->anchorMax = {0, 1};
    window.rectTransform()->pivot = {0, 0.5f};
    window.rectTransform()->anchoredPosition = {78, 0};
    window.rectTransform()->sizeDelta = {100, 0};
    window.AddComponent<RectMask2D>();
    GameObject& bar = world().CreateObject("Bar", &window, true);
    bar.rectTransform()->sizeDelta = {kSize * 2, 40};
    bar.AddComponent<Image>().color = Color{1, 0, 0, 1};

    const RgbaImage image = Frame();
    ASSERT_EQ(image.width, kSize);
    const int middle = kSize / 2;
    struct Case {
        int x;
        bool red;
    };
    const Case cases[] = {{10, false}, {77, false},  {78, true},  {128, true},
                          {177, true}, {178, false}, {240, false}};
    for (const Case& c : cases) {
        const Pixel p = At(image, c.x, middle);
        EXPECT_TRUE(c.red ? IsRed(p) : IsBlack(p))
            << "x " << c.x << ": " << p.r << " " << p.g << " " << p.b;
    }
    EXPECT_TRUE(IsBlack(At(image, 128, middle + 30))) << "above the bar, inside the window";

    window.GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_TRUE(IsRed(At(Frame(), 10, middle))) << "without the mask the bar spans the window";
}

}  // namespace
}  // namespace lh::test
