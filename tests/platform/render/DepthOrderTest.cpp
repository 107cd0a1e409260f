// A camera whose batches are of several kinds lays down the depth of its large opaque surfaces
// before any is lit, and lights cut-outs and small things before them; one of a single kind is
// drawn nearest first. Either way the nearest surface is the one the picture shows, with no
// speckles where the depth pass and the lit pass meet.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "RenderFixture.h"
#include "platform/render/Texture.h"

namespace lh::test {
namespace {

const Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};
const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
const Color kGreen{0.1f, 0.8f, 0.2f, 1.0f};

enum class Leaf { None, Solid, Hole, BehindTheBox };

struct OrderCase {
    const char* name;
    // A texture makes the box another kind of surface than the wall, sorted after it.
    bool texturedBox;
    // Behind the wall: too small for the depth pass, it is lit before the wall and must still
    // lose to it.
    bool boxBehindTheWall;
    Leaf leaf;
    Color expected;

    friend void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }
};

std::shared_ptr<Material> Unlit(Color color) {
    return RenderTest::Colored(color, "Unlit");
}

std::shared_ptr<Texture> OnePixel(const std::string& name, float alpha) {
    auto texture = std::make_shared<Texture>(name, 1, 1);
    texture->SetPixel(0, 0, Color{1, 1, 1, alpha});
    texture->filter = TextureFilter::Point;
    texture->Apply();
    return texture;
}

class DepthOrderTest : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DepthOrderTest, TheNearestSurfaceShows) {
    const OrderCase& c = GetParam();
    Camera& camera = AddCamera({0, 1, -5}, {0, 1, 0});
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = Color{0, 0, 0, 1};
    // A wall far behind, filling the view, and a box in front of it in the middle.
    AddMesh("Cube", {0, 1, 6}, {30, 30, 0.2f}, Unlit(kBlue));
    auto box = Unlit(kRed);
    if (c.texturedBox) box->SetTexture("_MainTex", OnePixel("White", 1));
    AddMesh("Cube", {0, 1, c.boxBehindTheWall ? 9.0f : 0.0f}, {2, 2, 2}, box);
    if (c.leaf != Leaf::None) {
        auto leaf = Unlit(kGreen);
        leaf->SetTexture("_MainTex", OnePixel("Leaf", c.leaf == Leaf::Hole ? 0.0f : 1.0f));
        leaf->EnableKeyword("_ALPHATEST_ON");
        AddMesh("Quad", {0, 1, c.leaf == Leaf::BehindTheBox ? 3.0f : -2.0f}, {1.5f, 1.5f, 1}, leaf);
    }

    const RgbaImage frame = Frame();
    ASSERT_EQ(frame.width, kSize);
    // The middle of the picture, and a few pixels around it.
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-9, 4}, {7, -6}, {3, 11}}) {
        const std::size_t at =
            (static_cast<std::size_t>(kSize / 2 + dy) * static_cast<std::size_t>(kSize) +
             static_cast<std::size_t>(kSize / 2 + dx)) *
            4;
        const float rgb[3] = {c.expected.r, c.expected.g, c.expected.b};
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(frame.pixels[at + static_cast<std::size_t>(channel)], rgb[channel] * 255.0f,
                        3.0f)
                << "channel " << channel << " at " << dx << ", " << dy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DepthOrderTest,
    ::testing::Values(OrderCase{"box_in_the_walls_variant", false, false, Leaf::None, kRed},
                      OrderCase{"box_drawn_after_the_wall", true, false, Leaf::None, kRed},
                      OrderCase{"box_behind_the_wall", true, true, Leaf::None, kBlue},
                      OrderCase{"solid_cut_out_in_front", true, false, Leaf::Solid, kGreen},
                      OrderCase{"cut_out_hole_in_front", true, false, Leaf::Hole, kRed},
                      OrderCase{"cut_out_behind_the_box", true, false, Leaf::BehindTheBox, kRed}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lh::test
