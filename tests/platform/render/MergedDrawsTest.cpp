// Small meshes are moved into the world on the CPU and drawn from one stream; those of one
// material go out in one draw whatever their meshes, and every opaque one in a single draw of
// the sun's shadow map. The depth of a large mesh's submeshes (a ground chunk's fields) goes
// in one draw too, whatever their materials. Drawing them together must not change the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ImageCompare.h"
#include "RenderFixture.h"
#include "platform/render/MeshBuilders.h"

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

const PassStats* PassOf(const RenderStats& stats, const std::string& pass) {
    for (const PassStats& p : stats.passes) {
        if (p.name == pass) return &p;
    }
    return nullptr;
}

int DrawsOf(const RenderStats& stats, const std::string& pass) {
    const PassStats* p = PassOf(stats, pass);
    return p ? p->drawCalls : -1;
}

int DepthDrawsOf(const RenderStats& stats, const std::string& pass) {
    const PassStats* p = PassOf(stats, pass);
    return p ? p->depthDrawCalls : -1;
}

// A ground of three fields: one mesh with a submesh for each, too large to be merged.
std::shared_ptr<const Mesh> ThreeFields() {
    auto mesh = std::make_shared<Mesh>(BuildPlane(glm::vec2(40.0f), 30));
    const auto triangles = static_cast<std::uint32_t>(mesh->indices.size() / 3);
    const std::uint32_t third = triangles / 3 * 3;
    mesh->submeshes = {
        SubMesh{0, third}, SubMesh{third, third},
        SubMesh{2 * third, static_cast<std::uint32_t>(mesh->indices.size()) - 2 * third}};
    mesh->MarkChanged();
    return mesh;
}

class MergedDrawsTest : public RenderTest {
  protected:
    // A camera looking down on the ground before it, in the sun.
    void AddView() {
        Camera& camera = AddCamera({0, 3, -7}, {0, 0.5f, 2});
        camera.clearFlags = CameraClear::SolidColor;
        camera.backgroundColor = Color{0, 0, 0, 1};
        AddSun({0.4f, -1.0f, 0.6f});
    }

    // Ground with three red things of different meshes and a blue box on it, in the sun.
    // sharedRed: the red things share one material rather than three alike.
    RgbaImage DrawScene(bool sharedRed) {
        AddView();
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

TEST_F(MergedDrawsTest, AMeshsDepthIsOneDrawWhateverItsMaterials) {
    const auto fields = ThreeFields();
    const auto field = [](float green) { return Colored(Color{0.4f, green, 0.3f, 1}, "Diffuse"); };
    const auto draw = [&](bool oneMesh) {
        AddView();
        const std::vector<std::shared_ptr<Material>> materials = {field(0.5f), field(0.6f),
                                                                  field(0.7f)};
        // The same fields as one mesh of three submeshes, or as three meshes of one each.
        for (std::size_t part = 0; part < (oneMesh ? 1u : 3u); ++part) {
            GameObject& ground = world().CreateObject("Ground");
            auto mesh = std::make_shared<Mesh>(*fields);
            if (!oneMesh) {
                const SubMesh sub = fields->submeshes[part];
                mesh->indices.assign(fields->indices.begin() + sub.firstIndex,
                                     fields->indices.begin() + sub.firstIndex + sub.indexCount);
                mesh->submeshes.clear();
                mesh->MarkChanged();
            }
            ground.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
            MeshRenderer& renderer = ground.AddComponent<MeshRenderer>();
            if (oneMesh) {
                renderer.SetSharedMaterials(materials);
            } else {
                renderer.SetSharedMaterial(materials[part]);
            }
        }
        AddMesh("Cube", {0.5f, 0.5f, 1}, {1, 1, 1}, Colored(kRed));
        return Frame();
    };
    const RgbaImage apart = draw(false);
    EXPECT_EQ(DepthDrawsOf(renderer().stats(), "Camera"), 3);
    world().ReplaceScene("One mesh");
    const RgbaImage together = draw(true);
    EXPECT_EQ(DepthDrawsOf(renderer().stats(), "Camera"), 1);
    // Each field is lit with its own material.
    EXPECT_EQ(DrawsOf(renderer().stats(), "Camera"), 4);
    // The ground and the box.
    EXPECT_EQ(DrawsOf(renderer().stats(), "Shadows"), 2);

    const ImageDifference difference = Compare(together, apart, 0);
    EXPECT_EQ(difference.differing, 0) << "largest difference " << difference.largest;
}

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
