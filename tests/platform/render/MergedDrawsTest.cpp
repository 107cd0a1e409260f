// Small meshes are moved into the world on the CPU and drawn from one stream; those of one
// material go out in one draw whatever their meshes, and every opaque one in a single draw of
// the sun's shadow map. Drawing them together must not change the picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ImageCompare.h"
#include "RenderFixture.h"

namespace lh::test {
namespace {

const Color kRed{0.8f, 0.2f, 0.1f, 1.0f};
const Color kBlue{0.1f, 0.3f, 0.9f, 1.0f};

// Pixels where one channel stands out over another: the red things, or the blue box drawn
// with its own material.
long PixelsWhere(const RgbaImage& image, std::size_t over, std::size_t under) {
    long count = 0;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        if (image.pixels[i + over] > image.pixels[i + under] + 60) ++count;
    }
    return count;
}

int DrawsOf(const RenderStats& stats, const std::string& pass) {
    for (const PassStats& p : stats.passes) {
        if (p.name == pass) return p.drawCalls;
    }
    return -1;
}

class MergedDrawsTest : public RenderTest {
  protected:
    // Ground with three red things of different meshes and a blue box on it, in the sun.
    // sharedRed: the red things share one material rather than three alike.
    RgbaImage DrawScene(bool sharedRed) {
        Camera& camera = AddCamera({0, 3, -7}, {0, 0.5f, 2});
        camera.clearFlags = CameraClear::SolidColor;
        camera.backgroundColor = Color{0, 0, 0, 1};
        AddSun({0.4f, -1.0f, 0.6f});
        AddMesh("Plane", {0, 0, 0}, {4, 1, 4}, Colored(Color{0.5f, 0.5f, 0.45f, 1}, "Diffuse"));
        const auto red = Colored(kRed);
        const auto redFor = [&] { return sharedRed ? red : Colored(kRed); };
        AddMesh("Cube", {-2, 0.5f, 1}, {1, 1, 1}, redFor());
        AddMesh("Sphere", {0, 0.6f, 3}, {1.2f, 1.2f, 1.2f}, redFor());
        AddMesh("Cylinder", {2, 0.5f, 0}, {0.8f, 0.5f, 0.8f}, redFor());
        AddMesh("Cube", {0.5f, 0.4f, -1}, {0.8f, 0.8f, 0.8f}, Colored(kBlue));
        return Frame();
    }
};

TEST_F(MergedDrawsTest, OneMaterialIsOneDrawAndThePictureStaysTheSame) {
    const RgbaImage apart = DrawScene(false);
    EXPECT_EQ(DrawsOf(renderer().stats(), "Camera"), 5);
    world().ReplaceScene("Together");
    const RgbaImage together = DrawScene(true);
    // The ground, the red things and the blue box.
    EXPECT_EQ(DrawsOf(renderer().stats(), "Camera"), 3);
    EXPECT_EQ(DrawsOf(renderer().stats(), "Shadows"), 1);

    EXPECT_GT(PixelsWhere(together, 0, 2), 200) << "red";
    EXPECT_GT(PixelsWhere(together, 2, 0), 200) << "blue";
    const ImageDifference difference = Compare(together, apart, 0);
    EXPECT_EQ(difference.differing, 0) << "largest difference " << difference.largest;
}

}  // namespace
}  // namespace lh::test
