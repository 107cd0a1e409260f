// Small scenes rendered at 256 x 256 and compared with the pictures in references/. After a
// deliberate change to how things look, run the test with LH_UPDATE_REFERENCES=1 to write
// new references, then look at every one of them before keeping it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>

#include "ImageCompare.h"
#include "RenderFixture.h"
#include "platform/kits/sky/ClockTicks.h"
#include "platform/kits/sky/Sky.h"
#include "platform/model/GltfFile.h"
#include "platform/model/ModelLibrary.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RawImage.h"
#include "platform/render/SkyDome.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/GameConsole.h"

namespace lh::test {
namespace {

// Shared by many scenes: changing one of these colours changes the picture of every scene that
// uses it, and each of those references has to be written again.
const Color kGrey{0.7f, 0.7f, 0.7f, 1.0f};
const Color kRed{0.85f, 0.15f, 0.1f, 1.0f};
const Color kNight{0.08f, 0.09f, 0.12f, 1.0f};

// A plain background keeps the sky out of the picture, so that a change to the sky doesn't touch
// these references.
Camera& SolidCamera(RenderTest& t, glm::vec3 position, glm::vec3 target, Color background) {
    Camera& camera = t.AddCamera(position, target);
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = background;
    return camera;
}

GameObject& AddCanvas(RenderTest& t) {
    GameObject& ui = t.world().CreateObject("UI", nullptr, true);
    Canvas& canvas = ui.AddComponent<Canvas>();
    // The same size as the frame, so that sizes given in canvas units can be read as pixels.
    canvas.referenceResolution = {256, 256};
    return ui;
}

GameObject& AddRect(RenderTest& t, GameObject& parent, glm::vec2 position, glm::vec2 size) {
    GameObject& object = t.world().CreateObject("Rect", &parent, true);
    object.rectTransform()->anchoredPosition = position;
    object.rectTransform()->sizeDelta = size;
    return object;
}

// The sun is added without a shadow argument, unlike in the scenes that pass LightShadows::None,
// since the shadow is what this one is about. ConsoleOverScene builds on this scene, so a change
// here alters two references.
void LitBoxWithShadow(RenderTest& t) {
    t.AddCamera({4, 5, -6}, {0, 0.5f, 0});
    t.AddSun({0.5f, -1.0f, 0.6f});
    t.AddMesh("Plane", {0, 0, 0}, {1, 1, 1}, RenderTest::Colored(kGrey));
    t.AddMesh("Cube", {0, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, RenderTest::Colored(kRed));
}

void FogAtADistance(RenderTest& t) {
    const Color fog{0.62f, 0.68f, 0.75f, 1.0f};
    // The background has the fog's colour, so things far away fade into it without an edge.
    SolidCamera(t, {0, 1.5f, -4}, {0, 1, 10}, fog);
    t.AddSun({0.3f, -1.0f, 0.4f}, LightShadows::None);
    RenderSettings& settings = t.world().CreateObject("Settings").AddComponent<RenderSettings>();
    settings.fog = true;
    settings.fogColor = fog;
    settings.fogStartDistance = 5;
    settings.fogEndDistance = 45;
    t.AddMesh("Plane", {0, 0, 20}, {4, 1, 6}, RenderTest::Colored(kGrey, "Mobile/Diffuse"));
    for (int i = 0; i < 5; ++i) {
        // The cubes stand at z = 3, 12, 21, 30 and 39. From the camera at z = -4 that is 7 to 43
        // ahead, which runs from just past the fog's start at 5 to just short of its end at 45.
        const float z = 3.0f + 9.0f * static_cast<float>(i);
        t.AddMesh("Cube", {i % 2 ? 1.8f : -1.8f, 1, z}, {1.5f, 2, 1.5f},
                  RenderTest::Colored(kRed, "Mobile/Diffuse"));
    }
}

// A white disc with a soft rim, as content/textures/Disc.png.
void WriteDiscTexture(RenderTest& t) {
    constexpr int kSide = 64;
    // All bytes start at 255, white and opaque; the loop changes alpha only.
    RgbaImage disc{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 255)};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Distance of the pixel's centre from the middle of the image, as a share of the
            // radius: 0 in the middle, 1 at the rim, and about 1.39 in a corner.
            const float d = glm::length(glm::vec2(x, y) + 0.5f - kSide / 2.0f) / (kSide / 2.0f);
            // Alpha is full up to d = 15/16, which is 30 of the 32 pixels, and falls to 0 over the
            // last two. The clamp keeps the corners, where 1 - d is negative, at 0. The + 3 picks
            // the alpha byte of the four.
            disc.pixels[static_cast<std::size_t>((y * kSide + x) * 4 + 3)] =
                static_cast<std::uint8_t>(255.0f * glm::clamp((1.0f - d) * 16.0f, 0.0f, 1.0f));
        }
    }
    ASSERT_TRUE(WritePng(t.content() / "textures" / "Disc.png", disc).ok());
}

void RadialFillQuarter(RenderTest& t) {
    SolidCamera(t, {0, 0, -5}, {0, 0, 0}, kNight);
    WriteDiscTexture(t);
    GameObject& ui = AddCanvas(t);
    // A faint whole disc of the same size and place, to show the part that the gauge leaves
    // unfilled.
    Image& back = AddRect(t, ui, {0, 0}, {160, 160}).AddComponent<Image>();
    back.sprite = "Disc";
    back.color = Color{1, 1, 1, 0.15f};
    Image& gauge = AddRect(t, ui, {0, 0}, {160, 160}).AddComponent<Image>();
    gauge.sprite = "Disc";
    gauge.color = Color{1.0f, 0.6f, 0.1f, 1.0f};
    gauge.fillMethod = FillMethod::Radial360;
    // A quarter of the full circle, 90 degrees.
    gauge.SetFillAmount(0.25f);
}

void HorizontalFill(RenderTest& t) {
    SolidCamera(t, {0, 0, -5}, {0, 0, 0}, kNight);
    GameObject& ui = AddCanvas(t);
    AddRect(t, ui, {0, 0}, {200, 40}).AddComponent<Image>().color = Color{1, 1, 1, 0.25f};
    Image& bar = AddRect(t, ui, {0, 0}, {200, 40}).AddComponent<Image>();
    bar.color = Color{0.2f, 0.85f, 0.3f, 1.0f};
    bar.fillMethod = FillMethod::Horizontal;
    // 0.6 of the 200 wide bar is 120, and the faint bar of the same size shows the rest.
    bar.SetFillAmount(0.6f);
}

void RichTextInTwoColours(RenderTest& t) {
    SolidCamera(t, {0, 0, -5}, {0, 0, 0}, kNight);
    Text& text = AddRect(t, AddCanvas(t), {0, 0}, {240, 200}).AddComponent<Text>();
    text.fontSize = 26;
    // One string covers a colour by name, a colour in hex with alpha, a Windows line break, bold,
    // and a character outside ASCII.
    text.text = "<color=red>Red</color> and <color=#40A0FFFF>blue</color>\r\n<b>Bold</b> 12,50 €";
}

// The mirror camera and its sphere are at y = 10, far above what the main camera looks at, so the
// sphere gets into the frame only by way of the texture.
void RenderTextureOnRawImage(RenderTest& t) {
    SolidCamera(t, {0, 0, -5}, {0, 0, 0}, kNight);
    // A mirror camera, drawn on demand only, looking at a lit sphere over a plain background.
    Camera& mirror = SolidCamera(t, {0, 10, -3}, {0, 10, 0}, Color{0.3f, 0.5f, 0.8f, 1.0f});
    mirror.targetTexture = "Mirror";
    mirror.targetWidth = 128;
    mirror.targetHeight = 64;
    // Disabled, so that the one call to Render below is the only time it draws.
    mirror.SetEnabled(false);
    t.AddSun({0.4f, -0.6f, 1.0f}, LightShadows::None);
    t.AddMesh("Sphere", {0, 10, 0}, {1.5f, 1.5f, 1.5f}, RenderTest::Colored(kRed));
    // Comes after the sun and the sphere are made, as the texture shows the world as it is at this
    // call.
    mirror.Render();
    // 200 by 100 has the same 2 to 1 shape as the 128 by 64 target, so the sphere stays round.
    RawImage& raw = AddRect(t, AddCanvas(t), {0, 0}, {200, 100}).AddComponent<RawImage>();
    raw.texture = "Mirror";
}

// Builds the same scene for both bloom references, which differ in this one flag. Whatever differs
// between the two pictures is therefore the bloom.
void BloomScene(RenderTest& t, bool bloom) {
    Camera& camera = SolidCamera(t, {0, 1, -5}, {0, 1, 0}, kNight);
    PostProcessing& post = camera.gameObject().AddComponent<PostProcessing>();
    post.bloom = bloom;
    post.bloomThreshold = 0.7f;
    post.bloomIntensity = 1.0f;
    // Switched off so that grading can't change the colours in either picture.
    post.colorGrading = false;
    t.AddSun({0.3f, -1.0f, 0.5f}, LightShadows::None);
    auto lamp = RenderTest::Colored(Color{1, 1, 1, 1}, "Unlit");
    lamp->SetColor("_EmisColor", Color{1.0f, 0.9f, 0.6f, 1.0f});
    t.AddMesh("Sphere", {0, 1, 0}, {0.8f, 0.8f, 0.8f}, lamp);
    t.AddMesh("Cube", {-1.8f, 0.5f, 1}, {1, 1, 1}, RenderTest::Colored(Color{0.2f, 0.3f, 0.8f, 1}));
}

// Night: headlights (spot lights) on the road and a lamp (a point light) by it.
void LocalLights(RenderTest& t) {
    t.AddCamera({0, 6, -8}, {0, 0, 3});
    RenderSettings& settings = t.world().CreateObject("Settings").AddComponent<RenderSettings>();
    // The ambient light is almost black and there is no sun, which leaves the lamps to light the
    // road.
    settings.ambientLight = Color{0.03f, 0.03f, 0.05f, 1};
    settings.ambientSkyColor = Color{0.05f, 0.05f, 0.08f, 1};
    settings.skyColor = settings.horizonColor = settings.groundColor = kNight;
    t.AddMesh("Plane", {0, 0, 0}, {1, 1, 1}, RenderTest::Colored(kGrey, "Mobile/Diffuse"));
    for (const float x : {-1.0f, 1.0f}) {
        GameObject& lamp = t.world().CreateObject("Headlight");
        lamp.transform().SetPosition({x, 1, -2});
        // The beam drops 0.3 for each unit ahead. From a height of 1 its middle meets the road
        // about 3.3 ahead, near z = 1.3, well within the range of 14.
        lamp.transform().SetRotation(RenderTest::LookRotation({0, -0.3f, 1}));
        Light& light = lamp.AddComponent<Light>();
        light.type = LightType::Spot;
        light.spotAngle = 40;
        light.range = 14;
        light.intensity = 1.5f;
        light.color = Color{1.0f, 0.95f, 0.8f, 1};
    }
    GameObject& post = t.world().CreateObject("Lamp");
    post.transform().SetPosition({3.5f, 1.5f, 4});
    Light& point = post.AddComponent<Light>();
    point.type = LightType::Point;
    // At a height of 1.5 a range of 5 reaches the ground out to about 4.8 from the point below the
    // lamp.
    point.range = 5;
    point.color = Color{1.0f, 0.5f, 0.2f, 1};
    point.intensity = 2;
}

// A truck's paint: a detail texture over the albedo, and an emissive marker lamp.
void DetailAndEmission(RenderTest& t) {
    t.AddCamera({0, 1.5f, -4}, {0, 0.5f, 0});
    t.AddSun({0.3f, -0.8f, 0.6f}, LightShadows::None);
    // Columns 0, 1, 4 and 5 are white and 2, 3, 6 and 7 blue, which gives upright stripes two
    // pixels wide.
    auto stripes = std::make_shared<Texture>("Stripes", 8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            stripes->SetPixel(x, y, (x / 2) % 2 ? Color{0.2f, 0.3f, 0.9f, 1} : Color{1, 1, 1, 1});
    }
    // Point filtering keeps the edges of the stripes hard at this small size.
    stripes->filter = TextureFilter::Point;
    stripes->Apply();
    auto paint = RenderTest::Colored(Color{0.9f, 0.9f, 0.9f, 1}, "Standard (Specular setup)");
    paint->SetTexture("_DetailAlbedoMap", stripes);
    // Repeats the texture twice across and once up, so its two blue stripes become four.
    paint->SetTextureScale("_DetailAlbedoMap", {2, 1});
    t.AddMesh("Cube", {-0.8f, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, paint);
    // The base colour is nearly black, so the orange seen in the picture comes from the emission.
    auto marker = RenderTest::Colored(Color{0.2f, 0.05f, 0.0f, 1}, "Mobile/Diffuse");
    marker->SetColor("_EmisColor", Color{1.0f, 0.45f, 0.0f, 1});
    t.AddMesh("Sphere", {1, 0.6f, 0}, {0.8f, 0.8f, 0.8f}, marker);
}

// A chrome ball mirroring a cube map rendered from its centre: red on one side, green on
// the other.
void CubemapReflection(RenderTest& t) {
    Camera& camera = SolidCamera(t, {0, 0, -3}, {0, 0, 0}, kNight);
    t.AddSun({0.3f, -0.8f, 0.6f}, LightShadows::None);
    // The two walls are unlit, so the sun's direction can't shade them and the ball mirrors flat
    // red and green.
    t.AddMesh("Cube", {-4, 0, 0}, {1, 6, 6}, RenderTest::Colored(kRed, "Unlit"));
    t.AddMesh("Cube", {4, 0, 0}, {1, 6, 6},
              RenderTest::Colored(Color{0.1f, 0.8f, 0.2f, 1}, "Unlit"));
    RenderSettings& settings = t.world().CreateObject("Settings").AddComponent<RenderSettings>();
    // The same name as the one given to RenderToCubemap below; the name is what links the two.
    settings.customReflection = "Cubemap";
    // Rendered before the ball is made. The view point is the ball's centre, so a ball already
    // there would be around it. The main camera's layer mask makes the cube map show the same
    // layers as the frame.
    t.renderer().RenderToCubemap({0, 0, 0}, "Cubemap", 64, camera.layerMask());
    auto chrome = RenderTest::Colored(Color{0.95f, 0.95f, 0.95f, 1});
    chrome->SetFloat("_Metallic", 1);
    chrome->SetFloat("_Glossiness", 0.95f);
    t.AddMesh("Sphere", {0, 0, 0}, {1.6f, 1.6f, 1.6f}, chrome);
}

// Crossed-quad trees cut out of a texture: the checker's clear squares are holes in the
// quads and in their shadows. The left quad faces the camera and the sun, the right one
// shows its back.
void AlphaCutout(RenderTest& t) {
    t.AddCamera({0, 1.6f, -4.5f}, {0, 0.7f, 0.5f});
    t.AddSun({0.3f, -0.7f, 0.65f});
    t.AddMesh("Plane", {0, 0, 0}, {1, 1, 1}, RenderTest::Colored(kGrey));
    // Squares where x + y is even get an alpha of 0.9 and the others 0.1. No cutoff is set here,
    // so the picture depends on the shader's own lying between the two.
    auto checker = std::make_shared<Texture>("Checker", 4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            checker->SetPixel(x, y, (x + y) % 2 ? Color{1, 1, 1, 0.1f} : Color{1, 1, 1, 0.9f});
    }
    checker->filter = TextureFilter::Point;
    checker->Apply();
    auto leaves = RenderTest::Colored(Color{0.25f, 0.6f, 0.2f, 1});
    leaves->SetTexture("_MainTex", checker);
    // Turns on the alpha test; the alpha values in the texture are there for it.
    leaves->EnableKeyword("_ALPHATEST_ON");
    t.AddMesh("Quad", {-0.9f, 1.0f, 0}, {1.6f, 1.6f, 1}, leaves);
    MeshRenderer& back = t.AddMesh("Quad", {0.9f, 1.0f, 0}, {1.6f, 1.6f, 1}, leaves);
    // Half a turn about y. The quad shares its material with the left one, so the only differences
    // are its place and the side it shows.
    back.gameObject().transform().SetEulerAngles({0, 180, 0});
}

// A ReferenceCase's build function takes the test and nothing else, so the flag is fixed here and
// in BloomOff.
void BloomOn(RenderTest& t) {
    BloomScene(t, true);
}

void BloomOff(RenderTest& t) {
    BloomScene(t, false);
}

void ShadersSideBySide(RenderTest& t) {
    t.AddCamera({0, 1.2f, -6}, {0, 0.6f, 0});
    t.AddSun({0.6f, -0.7f, 0.8f}, LightShadows::None);
    const char* shaders[] = {"Unlit", "Mobile/Diffuse", "Standard (Specular setup)", "Standard"};
    for (int i = 0; i < 4; ++i) {
        // All four spheres get the same colour, gloss and metallic value, so what differs between
        // them is the shader. They stand at x = -2.4, -0.8, 0.8 and 2.4, in the order of the list.
        auto material = RenderTest::Colored(Color{0.9f, 0.5f, 0.2f, 1.0f}, shaders[i]);
        material->SetFloat("_Glossiness", 0.8f);
        material->SetFloat("_Metallic", 0.5f);
        t.AddMesh("Sphere", {-2.4f + 1.6f * static_cast<float>(i), 0.7f, 0}, {1.4f, 1.4f, 1.4f},
                  material);
    }
}

// A road-side view under the sky of a midsummer day at the given time, looking towards the
// sun (by night towards the moon): "Assets/Sky Dome" with its sun light, as the driving scene
// has it.
void SkyAt(RenderTest& t, int hour, int minute) {
    GameObject& assets = t.world().CreateObject("Assets");
    GameObject& dome = t.world().CreateObject("Sky Dome", &assets);
    t.world().CreateObject("Light", &dome).AddComponent<Light>().shadows = LightShadows::Hard;
    Sky& sky = dome.AddComponent<Sky>();
    // Stops the clock, so that rendering a frame can't move the sky on from the time set below.
    sky.progressTime = false;
    sky.coverage = 0.35f;
    sky.SetTicks(
        TicksFromCalendar({.year = 2000, .month = 6, .day = 21, .hour = hour, .minute = minute})
            .value());
    dome.AddComponent<SkyDome>();
    RenderSettings& settings = t.world().CreateObject("Settings").AddComponent<RenderSettings>();
    settings.fog = true;
    settings.fogStartDistance = 20;
    settings.fogEndDistance = 400;
    // Read after SetTicks, so the directions belong to the chosen time. The camera can only be
    // placed once they are known.
    const SkyState& state = sky.state();
    glm::vec3 look = state.isNight ? state.moonDirection : state.sunDirection;
    // Only the compass direction is wanted: the height of the sun or moon must not tilt the view.
    look.y = 0;
    // With the sun or moon almost overhead hardly anything is left once y is dropped, and
    // normalizing a zero vector gives no usable direction. The view then falls back to +z.
    look = glm::length(look) > 0.01f ? glm::normalize(look) : glm::vec3(0, 0, 1);
    const glm::vec3 eye(0, 1.6f, 0);
    // Looks 2.2 up over 10 ahead, about 12 degrees above level, so the sky fills more of the frame
    // than the ground.
    t.AddCamera(eye, eye + look * 10.0f + glm::vec3(0, 2.2f, 0));
    t.AddMesh("Plane", {0, 0, 0}, {60, 1, 60}, RenderTest::Colored(Color{0.35f, 0.45f, 0.25f, 1}));
    // Both the view and the boxes turn with the sun or moon, so the boxes keep their places in the
    // picture whatever the time.
    const glm::vec3 side = glm::normalize(glm::cross(look, glm::vec3(0, 1, 0)));
    for (int i = 0; i < 6; ++i) {
        // The boxes stand 8, 22, 36, 50, 64 and 78 ahead, on alternate sides and 4 to 9 from the
        // middle. The first is nearer than the fog's start at 20, the others are beyond it.
        const float along = 8.0f + 14.0f * static_cast<float>(i);
        const float across = (i % 2 ? 1.0f : -1.0f) * (4.0f + static_cast<float>(i));
        t.AddMesh("Cube", look * along + side * across + glm::vec3(0, 1.5f, 0), {2, 3, 2},
                  RenderTest::Colored(kGrey));
    }
}

void SkyAtNoon(RenderTest& t) {
    SkyAt(t, 12, 30);
}

void SkyAtDusk(RenderTest& t) {
    SkyAt(t, 20, 35);
}

void SkyAtNight(RenderTest& t) {
    SkyAt(t, 23, 50);
}

// A model file's mesh by name, with the materials its primitives name: a two-part crate with
// a wooden body and a metal lid.
void ModelFromGltf(RenderTest& t) {
    ModelMesh crate;
    crate.name = "Crate";
    // A copy, as the built-in cube is shared and only its arrays are wanted for the model.
    const Mesh box = *t.renderer().assets().FindMesh("Cube");
    crate.positions = box.positions;
    crate.normals = box.normals;
    crate.uvs = box.uvs;
    crate.indices = box.indices;
    // A third of the triangles, rounded down to whole ones so that no triangle is split between
    // materials. With 36 indices there are 12 triangles, a third is 4, and that makes 12 indices.
    // The second primitive takes all that remain.
    const auto third = static_cast<std::uint32_t>(box.indices.size() / 3 / 3 * 3);
    crate.primitives = {
        {0, third, "Crate/Wood"},
        {third, static_cast<std::uint32_t>(box.indices.size()) - third, "Crate/Metal"}};
    Model model;
    model.meshes = {crate};
    // Neither folder is sure to exist, and an output stream doesn't create missing folders.
    std::filesystem::create_directories(t.content() / "models" / "Props");
    std::filesystem::create_directories(t.content() / "materials" / "Crate");
    ASSERT_TRUE(WriteGltf(t.content() / "models" / "Props" / "Crate.glb", model).ok());
    // The path under materials matches the name in the primitive: "Crate/Wood" is
    // materials/Crate/Wood.json.
    std::ofstream(t.content() / "materials" / "Crate" / "Wood.json")
        << R"({"shader": "Mobile/Diffuse", "colors": {"_Color": [0.62, 0.42, 0.2, 1]}})";
    std::ofstream(t.content() / "materials" / "Crate" / "Metal.json")
        << R"({"shader": "Standard", "colors": {"_Color": [0.3, 0.5, 0.8, 1]},
              "floats": {"_Metallic": 0.6, "_Glossiness": 0.7}})";
    t.UseModels();
    t.AddCamera({3, 3, -4}, {0, 0.3f, 0});
    t.AddSun({0.5f, -1.0f, 0.6f});
    t.AddMesh("Plane", {0, 0, 0}, {1, 1, 1}, RenderTest::Colored(kGrey));
    GameObject& object = t.world().CreateObject("Crate");
    object.transform().SetPosition({0, 0.75f, 0});
    object.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    object.AddComponent<MeshFilter>().SetMesh(std::string("Props/Crate#Crate"));
    // No materials are set in code: the renderer has to take both from the primitives' names.
    object.AddComponent<MeshRenderer>();
}

// The console open over a lit scene: what was run, and a command being typed.
void ConsoleOverScene(RenderTest& t) {
    LitBoxWithShadow(t);
    GameConsole& console = *t.engine().Get<GameConsole>();
    console.SetOpen(true);
    // Type and Submit together run the command, which leaves it in the console's history on
    // screen.
    console.Type("get Money");
    console.Submit();
    // The answer is written by the scene itself, so the picture doesn't depend on any game state.
    console.output() << "Money = 1250\n";
    // Left without a Submit, so it stays on the input line as a command half typed.
    console.Type("active UI/Pau");
}

// A crate coloured by its vertices, yellow on top fading to blue at the bottom, under a white
// material: one crate drawn on its own (instanced) and a pair drawn merged.
void VertexColors(RenderTest& t) {
    ModelMesh crate;
    crate.name = "Crate";
    const Mesh box = *t.renderer().assets().FindMesh("Cube");
    crate.positions = box.positions;
    crate.normals = box.normals;
    crate.uvs = box.uvs;
    crate.indices = box.indices;
    // One colour for each position, in the same order: the conversion drops the colours unless
    // every vertex has one. Only the corners are coloured, and the fade down the sides comes from
    // blending between them.
    for (const glm::vec3 p : box.positions) {
        crate.colors.push_back(p.y > 0 ? glm::vec4(1.0f, 0.85f, 0.1f, 1.0f)
                                       : glm::vec4(0.1f, 0.3f, 0.9f, 1.0f));
    }
    // One primitive over the whole mesh, with a white material that leaves the vertex colours as
    // they are.
    crate.primitives = {{0, static_cast<std::uint32_t>(box.indices.size()), "Crate/White"}};
    Model model;
    model.meshes = {crate};
    std::filesystem::create_directories(t.content() / "models" / "Props");
    std::filesystem::create_directories(t.content() / "materials" / "Crate");
    ASSERT_TRUE(WriteGltf(t.content() / "models" / "Props" / "Painted.glb", model).ok());
    std::ofstream(t.content() / "materials" / "Crate" / "White.json")
        << R"({"shader": "Mobile/Diffuse", "colors": {"_Color": [1, 1, 1, 1]}})";
    t.UseModels();
    t.AddCamera({3, 3, -4}, {0, 0.3f, 0});
    t.AddSun({0.5f, -1.0f, 0.6f});
    t.AddMesh("Plane", {0, 0, 0}, {1, 1, 1}, RenderTest::Colored(kGrey));
    // Each crate's height above the ground is half its size: 0.75 for 1.5 and 0.4 for 0.8. The
    // size also decides below which crate is drawn alone.
    const struct {
        glm::vec3 position;
        float size;
    } crates[] = {{{0, 0.75f, 0}, 1.5f}, {{-1.8f, 0.4f, 0.8f}, 0.8f}, {{1.8f, 0.4f, 0.8f}, 0.8f}};
    for (const auto& c : crates) {
        GameObject& object = t.world().CreateObject("Crate");
        object.transform().SetPosition(c.position);
        object.transform().SetLocalScale(glm::vec3(c.size));
        object.AddComponent<MeshFilter>().SetMesh(std::string("Props/Painted#Crate"));
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        // A material of its own puts the big crate in a batch by itself.
        if (c.size > 1) renderer.material(0);
    }
}

// The name serves twice, as the end of the test's name and as the name of the reference picture,
// so renaming a case means renaming its reference too. It must be unique and hold only letters,
// digits and underscores, as GoogleTest asks of parameter names.
struct ReferenceCase {
    const char* name;
    std::function<void(RenderTest&)> build;

    // GoogleTest finds this through the argument's type and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << c.name; }
};

// Names the tests after their scenes, as in Scenes/ReferenceImageTest.MatchesReference/fog, so
// that one scene can be run by a filter.
struct CaseName {
    std::string operator()(const ::testing::TestParamInfo<ReferenceCase>& param) const {
        return param.param.name;
    }
};

// GoogleTest makes a new fixture for each case, so each scene is built without objects left over
// from another.
class ReferenceImageTest : public RenderTest,
                           public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceImageTest, MatchesReference) {
    GetParam().build(*this);
    const RgbaImage frame = Frame();
    // The check answers with text, so a mismatch puts its description straight into the failure
    // message.
    EXPECT_EQ(CheckAgainstReference(frame, GetParam().name, ImageTolerance{}), "");
}

// A new scene needs a build function, an entry here and a reference picture of the same name.
INSTANTIATE_TEST_SUITE_P(
    Scenes, ReferenceImageTest,
    ::testing::Values(
        ReferenceCase{"lit_box_shadow", LitBoxWithShadow}, ReferenceCase{"fog", FogAtADistance},
        ReferenceCase{"radial_fill_quarter", RadialFillQuarter},
        ReferenceCase{"horizontal_fill", HorizontalFill},
        ReferenceCase{"rich_text", RichTextInTwoColours},
        ReferenceCase{"render_texture_raw_image", RenderTextureOnRawImage},
        ReferenceCase{"local_lights", LocalLights},
        ReferenceCase{"detail_and_emission", DetailAndEmission},
        ReferenceCase{"cubemap_reflection", CubemapReflection}, ReferenceCase{"bloom_on", BloomOn},
        ReferenceCase{"bloom_off", BloomOff}, ReferenceCase{"shaders", ShadersSideBySide},
        ReferenceCase{"sky_noon", SkyAtNoon}, ReferenceCase{"sky_dusk", SkyAtDusk},
        ReferenceCase{"sky_night", SkyAtNight}, ReferenceCase{"model_from_gltf", ModelFromGltf},
        ReferenceCase{"vertex_colors", VertexColors}, ReferenceCase{"console", ConsoleOverScene},
        ReferenceCase{"alpha_cutout", AlphaCutout}),
    CaseName());

}  // namespace
}  // namespace lh::test
