// On a software rasterizer the bloom is added only over the cells of the frame its glow
// lights, to spare shading the rest, and the glow is spread on the CPU. The picture must not
// tell: it has to be the one the add over the whole frame gives, with no cell of glow left
// out at a cell's edge, at the frame's edge or in a frame whose size is no multiple of a
// cell. The CPU's filters round where the rasterizer's fixed-point ones may round the other
// way, by up to two of the glow's steps, which the bloom's intensity multiplies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ImageCompare.h"
#include "RenderFixture.h"
#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlPostProcess.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlScenePass.h"

namespace lh::test {
namespace {

struct Spot {
    int x, y, size;
    glm::vec3 color;
};

struct GlowCase {
    const char* name;
    int width, height;
    float background;  // grey, below the threshold: it never glows by itself
    std::optional<Spot> spot;

    friend void PrintTo(const GlowCase& c, std::ostream* out) { *out << c.name; }
};

class BloomCellsTest : public RenderTest, public ::testing::WithParamInterface<GlowCase> {
  protected:
    void Paint(const GlFramebuffer& frame) const {
        const GlowCase& c = GetParam();
        frame.Bind();
        glClearColor(c.background, c.background, c.background, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (c.spot) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.spot->x, c.spot->y, c.spot->size, c.spot->size);
            glClearColor(c.spot->color.r, c.spot->color.g, c.spot->color.b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
    }

    static RgbaImage Read(const GlFramebuffer& frame) {
        RgbaImage image{frame.width(), frame.height(),
                        std::vector<std::uint8_t>(
                            static_cast<std::size_t>(frame.width() * frame.height()) * 4)};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.id());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, frame.width(), frame.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        return image;
    }
};

TEST_P(BloomCellsTest, AddsTheGlowWhereItReachesAndNowhereElse) {
    const GlowCase& c = GetParam();
    GlResources resources(renderer().assets());
    auto pass = GlScenePass::Create(resources, engine().log());
    ASSERT_TRUE(pass.ok()) << pass.error().message;
    auto byCells = GlPostProcess::Create(*pass.value(), true);
    ASSERT_TRUE(byCells.ok()) << byCells.error().message;
    auto overAll = GlPostProcess::Create(*pass.value(), false);
    ASSERT_TRUE(overAll.ok()) << overAll.error().message;

    const PostSettings settings{.bloom = true, .bloomThreshold = 0.8f, .bloomIntensity = 6};
    GlFramebuffer frame;
    frame.Ensure(c.width, c.height, true, GlFramebuffer::Depth::None);
    Paint(frame);
    const RgbaImage painted = Read(frame);
    byCells.value()->AddBloom(settings, frame.target());
    const RgbaImage cells = Read(frame);
    Paint(frame);
    overAll.value()->AddBloom(settings, frame.target());
    const RgbaImage whole = Read(frame);

    const int tolerance = 2 * static_cast<int>(std::ceil(settings.bloomIntensity));
    const ImageDifference difference = Compare(cells, whole, tolerance);
    EXPECT_EQ(difference.differing, 0) << "largest difference " << difference.largest;
    // Wherever the add over the whole frame lights a pixel clearly, the cells light it too.
    const auto brightening = [&](const RgbaImage& image, std::size_t i) {
        int most = 0;
        for (std::size_t k = 0; k < 3; ++k)
            most = std::max(most, image.pixels[i + k] - painted.pixels[i + k]);
        return most;
    };
    long leftDark = 0;
    for (std::size_t i = 0; i < whole.pixels.size(); i += 4) {
        if (brightening(whole, i) > tolerance && brightening(cells, i) == 0) ++leftDark;
    }
    EXPECT_EQ(leftDark, 0);
    if (!c.spot) {
        EXPECT_EQ(Compare(cells, painted, 0).differing, 0);
        return;
    }
    EXPECT_GT(Compare(cells, painted, 0).differing, 0) << "no glow";
    // It has faded out by the far corner of the frame.
    const int farX = c.spot->x < c.width / 2 ? c.width - 1 : 0;
    const int farY = c.spot->y < c.height / 2 ? c.height - 1 : 0;
    const auto pixel = [&](const RgbaImage& image) {
        const auto* p = &image.pixels[static_cast<std::size_t>(farY * c.width + farX) * 4];
        return std::vector<std::uint8_t>(p, p + 4);
    };
    EXPECT_EQ(pixel(cells), pixel(painted));
}

const glm::vec3 kWhite{1, 1, 1};

// A cell is 32 pixels of the frame (8 texels of the glow's first level, 4 pixels each); a
// bright spot's glow reaches a few cells around it.
INSTANTIATE_TEST_SUITE_P(
    Frames, BloomCellsTest,
    ::testing::Values(
        GlowCase{"dark_frame", 256, 256, 0.5f, std::nullopt},
        GlowCase{"spot_inside_a_cell", 256, 256, 0, Spot{40, 40, 12, kWhite}},
        // Blue alone glows as much as white does.
        GlowCase{"blue_spot_across_a_cells_edge", 256, 256, 0, Spot{58, 100, 12, {0, 0, 1}}},
        GlowCase{"spot_at_the_frames_corner", 256, 256, 0, Spot{244, 244, 12, kWhite}},
        // Just over the threshold, this lights one texel of the glow, the last of its cell
        // both ways: the neighbouring cells get nothing of their own, yet the filter blends
        // that texel into their first pixels.
        GlowCase{"faint_spot_at_a_cells_corner", 256, 256, 0, Spot{26, 26, 8, glm::vec3(0.82f)}},
        // Cells cut short at the top and the right; more columns than rows.
        GlowCase{"spot_in_a_ragged_frame", 300, 180, 0, Spot{286, 166, 14, kWhite}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lh::test
