/*
 * Checks materials without a GPU: how renderers share and copy them, how shader, keyword and
 * texture settings behave, how material files are parsed or refused, and how textures are read
 * from content. Some tests build a Material or parse text directly. Others go through the
 * fixture's content folder and the renderer's assets, and those about missing files also count the
 * logged messages.
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "platform/render/MaterialFile.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"

namespace lh::test {
namespace {

class MaterialTest : public HeadlessRenderTest {
  protected:
    // Writes a scene holding one cube, loads it and runs a frame before looking the object up. The
    // name serves as scene name, file name and object name at once, and goes into the JSON
    // unescaped, so neither it nor the material may hold quotes or backslashes.
    MeshRenderer& AddRenderer(const std::string& name, const std::string& material) {
        Write("scenes/" + name + ".json", R"({"objects": [{"name": ")" + name +
                                              R"(", "components": [
                  {"type": "MeshFilter", "mesh": "Cube"},
                  {"type": "MeshRenderer", "materials": [")" +
                                              material + R"("],
                   "castShadows": false}]}]})");
        EXPECT_TRUE(engine().scenes().LoadScene(name).ok());
        engine().RunFrame(1.0 / 60.0);
        return *world().Find(name)->GetComponent<MeshRenderer>();
    }
};

TEST_F(MaterialTest, RenderersShareAMaterialUntilOneAsksForItsOwn) {
    Write("materials/Truck/Paint.json",
          R"({"shader": "Standard", "colors": {"_Color": "#FF0000"}})");
    GameObject& a = world().CreateObject("A");
    GameObject& b = world().CreateObject("B");
    auto& first = a.AddComponent<MeshRenderer>();
    auto& second = b.AddComponent<MeshRenderer>();
    auto paint = renderer().assets().FindMaterial("Truck/Paint");
    first.SetSharedMaterial(paint);
    second.SetSharedMaterial(paint);

    // Asking for material() rather than sharedMaterial() is what gives the renderer its own copy,
    // so the blue set here must not reach the red paint that the second renderer still points to.
    Material& own = first.material();
    own.SetColor(Color{0, 0, 1, 1});

    EXPECT_EQ(&first.material(), &own) << "the copy is made once";
    EXPECT_EQ(own.name, "Truck/Paint (Instance)");
    EXPECT_EQ(second.sharedMaterial(), paint.get());
    EXPECT_EQ(paint->color(), Color::FromBytes(255, 0, 0));
    // From then on the first renderer's sharedMaterial() is its copy too, hence blue and not the
    // red of the file.
    EXPECT_EQ(first.sharedMaterial()->color(), (Color{0, 0, 1, 1}));
}

TEST_F(MaterialTest, ShaderChangesAtRunTimeKeepTheParameters) {
    Material material("Body", "Mobile/Diffuse");
    material.SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    material.SetFloat("_GlossMapScale", 0.8f);
    struct Case {
        const char* shader;
        ShadingModel model;
        bool known;
    };
    // One material goes through the whole table, so its float has to survive every change of
    // shader. Custom/Water follows Unlit on purpose of the check: an unknown shader must come out
    // as Metallic, which could not be a model left over from the row before.
    const Case cases[] = {{"Mobile/Diffuse", ShadingModel::Diffuse, true},
                          {"Standard (Specular setup)", ShadingModel::Specular, true},
                          {"Standard", ShadingModel::Metallic, true},
                          {"Unlit", ShadingModel::Unlit, true},
                          {"Custom/Water", ShadingModel::Metallic, false}};
    for (const Case& c : cases) {
        material.SetShader(c.shader);
        EXPECT_EQ(material.shadingModel(), c.model) << c.shader;
        EXPECT_EQ(material.knownShader(), c.known) << c.shader;
        EXPECT_EQ(material.shader(), c.shader);
        EXPECT_FLOAT_EQ(material.GetFloat("_GlossMapScale"), 0.8f);
    }
}

TEST_F(MaterialTest, KeywordsAndDefaults) {
    Material material;
    EXPECT_EQ(material.color(), (Color{1, 1, 1, 1})) << "_Color starts white";
    EXPECT_EQ(material.GetColor("_EmisColor"), (Color{0, 0, 0, 1})) << "other colours black";
    EXPECT_FALSE(material.IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
    material.EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
    EXPECT_TRUE(material.IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
    material.DisableKeyword("_SPECULARHIGHLIGHTS_OFF");
    EXPECT_FALSE(material.IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
    EXPECT_EQ(material.GetTexture("_MainTex"), nullptr);
    // The tiling is set before there is a texture and has to be remembered: once a name is given,
    // it shows up in the first two numbers of scaleOffset, with the offset in the last two still
    // 0.
    material.SetTextureScale("_MainTex", {2, 3});
    EXPECT_EQ(material.GetTexture("_MainTex"), nullptr) << "a tiling alone is no texture";
    material.SetTexture("_MainTex", "Road/Asphalt");
    ASSERT_NE(material.GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(material.GetTexture("_MainTex")->scaleOffset, glm::vec4(2, 3, 0, 0));
}

TEST_F(MaterialTest, ParsesMaterialFiles) {
    // The raw string needs its json delimiter because the shader name ends in a parenthesis and a
    // quote, which would close a plain raw string early. The text is parsed straight from memory;
    // no such file is written.
    const auto parsed = ParseMaterial("Truck/Glass", R"json({
        "shader": "Standard (Specular setup)",
        "colors": {"_Color": [0.2, 0.3, 0.4, 0.5], "_SpecColor": "#808080"},
        "floats": {"_Glossiness": 0.9, "_SpecularHighlights": 0},
        "textures": {"_MainTex": "Truck/Glass", "_DetailAlbedoMap": "Truck/Dirt"},
        "textureScale": {"_DetailAlbedoMap": [4, 4]},
        "textureOffset": {"_DetailAlbedoMap": [0.5, 0]},
        "keywords": ["_SPECULARHIGHLIGHTS_OFF"]})json",
                                      "materials/Truck/Glass.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    const Material& m = parsed.value();
    EXPECT_EQ(m.shadingModel(), ShadingModel::Specular);
    EXPECT_EQ(m.color(), (Color{0.2f, 0.3f, 0.4f, 0.5f}));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.9f);
    EXPECT_EQ(m.GetTexture("_DetailAlbedoMap")->name, "Truck/Dirt");
    // Scale and offset come from separate keys of the file and are joined by texture slot: [4, 4]
    // and [0.5, 0] become (4, 4, 0.5, 0).
    EXPECT_EQ(m.GetTexture("_DetailAlbedoMap")->scaleOffset, glm::vec4(4, 4, 0.5f, 0));
    EXPECT_TRUE(m.IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
}

// Each text breaks one rule, and the error has to name both the offending part and the file. An
// unknown shader is refused here, although SetShader accepts one at run time and falls back to
// Metallic.
TEST_F(MaterialTest, RejectsBrokenMaterialFilesWithTheReason) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"shader": "Fancy"})", "unknown shader \"Fancy\""},
        {R"({"colour": {}})", "unknown key \"colour\""},
        {R"({"colors": {"_Color": "red"}})", "colors/_Color"},
        {R"({"floats": {"_Glossiness": "high"}})", "floats/_Glossiness"},
        {R"({"textures": {"_MainTex": 3}})", "textures/_MainTex"},
        {R"({"keywords": "_EMISSION"})", "keywords"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseMaterial("Broken", c.text, "materials/Broken.json");
        // Stops the test if the text was accepted, since the lines below read an error that exists
        // only on failure.
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_NE(parsed.error().message.find(c.mentions), std::string::npos)
            << parsed.error().message;
        EXPECT_NE(parsed.error().message.find("materials/Broken.json"), std::string::npos);
    }
}

// No file is written for Props/Crate, so the renderer has to come up with a material that carries
// the name asked for.
TEST_F(MaterialTest, MissingMaterialStillShowsAndIsReportedOnce) {
    MeshRenderer& renderer = AddRenderer("Crate", "Props/Crate");
    // Asked for again after the scene has loaded and run a frame: the repeated lookups must not
    // add to the one message expected below.
    renderer.sharedMaterials();
    renderer.sharedMaterials();
    ASSERT_NE(renderer.sharedMaterial(), nullptr);
    EXPECT_EQ(renderer.sharedMaterial()->name, "Props/Crate");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("materials/Props/Crate.json"), std::string::npos);
    // The scene's own settings still apply when the material is missing: castShadows was set to
    // false there.
    EXPECT_FALSE(renderer.castShadows);
    EXPECT_NE(world().Find("Crate")->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
}

// Pixels are listed from the bottom row up, so the third one, blue, is at (0, 1) and not at the
// top of the list. Writing the PNG and loading it again must keep that order.
TEST_F(MaterialTest, TexturesLoadFromContentBottomRowFirst) {
    // A 2 x 2 picture: red and green on the bottom row, blue and white on the top.
    RgbaImage picture{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
    std::filesystem::create_directories(content() / "textures" / "Signs");
    ASSERT_TRUE(WritePng(content() / "textures" / "Signs" / "Exit.png", picture).ok());
    auto texture = renderer().assets().FindTexture("Signs/Exit");
    ASSERT_NE(texture, nullptr) << (messages_.empty() ? "" : messages_[0]);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::FromBytes(255, 0, 0));
    EXPECT_EQ(texture->GetPixel(1, 0), Color::FromBytes(0, 255, 0));
    EXPECT_EQ(texture->GetPixel(0, 1), Color::FromBytes(0, 0, 255));
    // Unlike a missing material, a missing texture gives null. Its message is the only one by the
    // end, so loading the picture that exists logged nothing.
    EXPECT_EQ(renderer().assets().FindTexture("Signs/Missing"), nullptr);
    EXPECT_EQ(messages_.size(), 1u);
}

}  // namespace
}  // namespace lh::test
