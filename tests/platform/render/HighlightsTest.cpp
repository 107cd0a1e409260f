// A shiny surface shows the sun's highlight where it mirrors the sun into the eye; a material
// that turns its highlights off, by keyword or by float, keeps the rest of its light.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "RenderFixture.h"

namespace lh::test {
namespace {

std::shared_ptr<Material> Shiny() {
    auto material = RenderTest::Colored(Color{0.3f, 0.3f, 0.35f, 1});
    material->SetFloat("_Glossiness", 0.9f);
    return material;
}

class HighlightsTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        const glm::vec3 eye{0, 4, -1};
        Camera& camera = AddCamera(eye, {0, 0, 0});
        camera.clearFlags = CameraClear::SolidColor;
        camera.backgroundColor = Color{0, 0, 0, 1};
        // The sun stands where the eye's ray off the middle of the plane goes.
        AddSun(-glm::vec3(0, 4, 1), LightShadows::None);
        plane_ = &AddMesh("Plane", {0, 0, 0}, {2, 1, 2}, Shiny());
    }

    // The brightest channel of the middle of the picture, where the plane mirrors the sun.
    int MirrorPoint(std::shared_ptr<Material> material) {
        plane_->SetSharedMaterial(std::move(material));
        const RgbaImage frame = Frame();
        EXPECT_EQ(frame.width, kSize);
        const std::size_t at =
            (static_cast<std::size_t>(kSize / 2) * kSize + static_cast<std::size_t>(kSize / 2)) * 4;
        return std::max({frame.pixels[at], frame.pixels[at + 1], frame.pixels[at + 2]});
    }

    MeshRenderer* plane_ = nullptr;
};

TEST_F(HighlightsTest, TheSunsHighlightShowsUnlessTheMaterialTurnsItOff) {
    const int lit = MirrorPoint(Shiny());
    auto byKeyword = Shiny();
    byKeyword->EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
    const int keywordOff = MirrorPoint(byKeyword);
    auto byFloat = Shiny();
    byFloat->SetFloat("_SpecularHighlights", 0);
    const int floatOff = MirrorPoint(byFloat);

    EXPECT_GT(lit, keywordOff + 60) << "the highlight is missing";
    EXPECT_NEAR(keywordOff, floatOff, 2) << "both ways of turning it off look the same";
    EXPECT_GT(keywordOff, 30) << "without its highlight the surface is still lit";
}

}  // namespace
}  // namespace lh::test
