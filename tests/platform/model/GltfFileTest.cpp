/*
 * Checks the writing and reading of binary glTF files from three sides. A model written and read
 * back must match the original, the raw file must follow glTF's own conventions, and broken models
 * or files must be refused with a message that says why. The quad from the fixture is the starting
 * point throughout, so the expected numbers below come from its four vertices, six indices and two
 * primitives.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ModelFixture.h"
#include "platform/model/GltfFile.h"
#include "platform/model/TinyGltf.h"

namespace lh {
namespace {

using test::Quad;

class GltfFileTest : public test::TwoFolders {};

TEST_F(GltfFileTest, RoundTripKeepsEveryArrayAndPrimitive) {
    Model model;
    model.meshes = {Quad("Cab"), Quad("Wheel")};
    // The second mesh covers the optional parts. Missing colours must come back empty, and a mesh
    // without primitives must come back with a single one that spans all six indices.
    model.meshes[1].primitives.clear();
    model.meshes[1].colors.clear();
    const auto file = generated() / "models" / "Truck" / "Test.glb";
    ASSERT_TRUE(WriteGltf(file, model).ok());

    auto read = ReadGltf(file);
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->meshes.size(), 2U);
    const ModelMesh& cab = *read->Find("Cab");
    const ModelMesh original = Quad("Cab");
    EXPECT_EQ(cab.positions, original.positions);
    EXPECT_EQ(cab.normals, original.normals);
    EXPECT_EQ(cab.uvs, original.uvs);
    EXPECT_EQ(cab.colors, original.colors);
    EXPECT_EQ(cab.indices, original.indices);
    ASSERT_EQ(cab.primitives.size(), 2U);
    EXPECT_EQ(cab.primitives[0].material, "Paint");
    EXPECT_EQ(cab.primitives[1].material, "Glass");
    // firstIndex counts indices, not bytes or triangles: the second triangle starts at index 3.
    EXPECT_EQ(cab.primitives[1].firstIndex, 3U);
    EXPECT_EQ(cab.primitives[1].indexCount, 3U);

    const ModelMesh& wheel = *read->Find("Wheel");
    EXPECT_TRUE(wheel.colors.empty());
    ASSERT_EQ(wheel.primitives.size(), 1U);
    EXPECT_EQ(wheel.primitives[0].indexCount, 6U);
    EXPECT_EQ(read->Find("Mirror"), nullptr);
}

// Other glTF tools must see the same model: right-handed, counter-clockwise, rows top down.
TEST_F(GltfFileTest, FileFollowsTheGltfConventions) {
    Model model;
    model.meshes = {Quad("Cab")};
    const auto file = generated() / "quad.glb";
    ASSERT_TRUE(WriteGltf(file, model).ok());

    // Loads with tinygltf instead of ReadGltf, because a conversion left out of both the writer
    // and the reader would cancel out in a round trip.
    tinygltf::TinyGLTF loader;
    tinygltf::Model raw;
    std::string error, warning;
    ASSERT_TRUE(loader.LoadBinaryFromFile(&raw, &error, &warning, file.string())) << error;
    ASSERT_EQ(raw.nodes.size(), 1U);
    EXPECT_EQ(raw.nodes[0].name, "Cab");
    const tinygltf::Primitive& first = raw.meshes[0].primitives[0];
    // Copies an accessor's values out of the first buffer, assuming tightly packed floats. Four
    // positions of three components give 12 floats, read from the view's offset plus the
    // accessor's own.
    const auto floats = [&](int accessorIndex) {
        const auto& accessor = raw.accessors[static_cast<std::size_t>(accessorIndex)];
        const auto& view = raw.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        std::vector<float> values(accessor.count *
                                  static_cast<std::size_t>(tinygltf::GetNumComponentsInType(
                                      static_cast<std::uint32_t>(accessor.type))));
        std::memcpy(values.data(),
                    raw.buffers[0].data.data() + view.byteOffset + accessor.byteOffset,
                    values.size() * sizeof(float));
        return values;
    };
    const auto positions = floats(first.attributes.at("POSITION"));
    EXPECT_FLOAT_EQ(positions[2 * 3], -1.0F);  // x of (1, 1, 0) mirrored
    const auto uvs = floats(first.attributes.at("TEXCOORD_0"));
    EXPECT_FLOAT_EQ(uvs[1 * 2 + 1], 0.0F);  // v of (0, 1) counted from the top
    const auto& indices = raw.accessors[static_cast<std::size_t>(first.indices)];
    const auto& view = raw.bufferViews[static_cast<std::size_t>(indices.bufferView)];
    // Reads the first three indices as 32-bit values from the start of their view. Mirroring x
    // turns the winding round, so the writer swaps two corners and 0, 1, 2 becomes 0, 2, 1.
    std::uint32_t triangle[3];
    std::memcpy(triangle, raw.buffers[0].data.data() + view.byteOffset, sizeof triangle);
    EXPECT_EQ((std::vector<std::uint32_t>{triangle[0], triangle[1], triangle[2]}),
              (std::vector<std::uint32_t>{0, 2, 1}));
    // glTF requires bounds on the POSITION accessor, one value for each of x, y and z.
    ASSERT_EQ(
        raw.accessors[static_cast<std::size_t>(first.attributes.at("POSITION"))].maxValues.size(),
        3U);
}

TEST_F(GltfFileTest, BadModelsAndFilesAreRefusedWithTheirReason) {
    // One way to break a good quad, and a piece of the message it must cause. The lambdas capture
    // nothing, so they convert to plain function pointers.
    struct Case {
        const char* label;
        void (*spoil)(ModelMesh&);
        const char* expected;
    };
    // Each change breaks one rule of the quad: index 9 with four vertices, three normals for four
    // vertices, seven indices, and a primitive that starts at 3 and takes 6 where only 6 indices
    // exist.
    const Case cases[] = {
        {"index past the vertices", [](ModelMesh& m) { m.indices[4] = 9; }, "indexes vertex 9"},
        {"uneven normals", [](ModelMesh& m) { m.normals.pop_back(); }, "3 normals for 4"},
        {"half a triangle", [](ModelMesh& m) { m.indices.push_back(0); }, "not whole triangles"},
        {"primitive outside", [](ModelMesh& m) { m.primitives[1].indexCount = 6; },
         "primitive outside"},
    };
    for (const Case& c : cases) {
        // A fresh model for each case, so that one fault cannot hide the next.
        Model model;
        model.meshes = {Quad("Cab")};
        c.spoil(model.meshes[0]);
        const Status written = WriteGltf(generated() / "bad.glb", model);
        ASSERT_FALSE(written.ok()) << c.label;
        EXPECT_NE(written.message().find(c.expected), std::string::npos)
            << c.label << ": " << written.message();
    }

    // A missing file must be named in the error. For a file that exists but is no model, only the
    // refusal is checked, not its wording.
    EXPECT_NE(ReadGltf(generated() / "none.glb").error().message.find("none.glb"),
              std::string::npos);
    WriteText(generated() / "text.glb", "not a model");
    EXPECT_FALSE(ReadGltf(generated() / "text.glb").ok());
}

}  // namespace
}  // namespace lh
