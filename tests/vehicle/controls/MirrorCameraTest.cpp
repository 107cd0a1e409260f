/*
 * Checks when a mirror camera renders, which colour it clears to and which layers it draws. The
 * fixture writes a small project file, starts an engine on it with a renderer that draws nothing,
 * and creates cameras that are disabled so that the mirror component decides when they render. Run
 * steps the engine and turns the render counters into one string a frame, from which the tests
 * count pictures. Start has to come first in a test, since the engine does not exist before it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSettings.h"
#include "vehicle/controls/MirrorCamera.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// An engine with the headless renderer, which counts each camera's renders, over a content
// folder whose project names the given layers.
class MirrorCameraTest : public ::testing::Test {
  protected:
    // The layers argument is pasted into the file as raw JSON, so it must be a complete array. The
    // file has to be written before LoadProjectSettings reads it.
    void Start(const std::string& layers = R"(["Default"])") {
        std::filesystem::create_directories(content_);
        std::ofstream(content_ / "project.json")
            << R"({"layers": )" << layers << R"(, "tags": []})";
        engine_ =
            std::make_unique<Engine>(EngineConfig{.contentDir = content_, .seed = 1, .stores = {}});
        ASSERT_TRUE(engine_->LoadProjectSettings().ok());
        renderer_ = std::make_unique<NullRenderer>(*engine_);
        engine_->Provide<Renderer>(*renderer_);
    }
    // The engine was handed a reference to the renderer, so it goes first. Left to the member
    // order, the renderer would be destroyed before the engine. The content folder is removed once
    // nothing uses it any more.
    ~MirrorCameraTest() override {
        engine_.reset();
        renderer_.reset();
        std::filesystem::remove_all(content_);
    }

    // A mirror as a truck carries it: a disabled camera the mirror draws on its own schedule.
    Camera& Mirror(const std::string& name) {
        GameObject& object = engine_->world().CreateObject(name);
        Camera& camera = object.AddComponent<Camera>();
        // The camera is set up before the MirrorCamera is added, so the component finds it already
        // disabled and with a far clip of 400 that it has to change.
        camera.SetEnabled(false);
        camera.farClipPlane = 400;
        object.AddComponent<MirrorCamera>();
        return camera;
    }

    // Runs frames and returns, frame by frame, which of the cameras rendered in it.
    std::vector<std::string> Run(double seconds, const std::vector<Camera*>& cameras,
                                 double frameSeconds = kFrame) {
        std::vector<std::string> frames;
        std::vector<long> before;
        for (const Camera* camera : cameras)
            before.push_back(camera->renderCount());
        // Adding 0.5 rounds to the nearest whole frame: 2.0 s at 1/60 s gives 120 frames, even if
        // the division lands slightly below 120.
        for (int frame = 0; frame < static_cast<int>(seconds / frameSeconds + 0.5); ++frame) {
            engine_->RunFrame(frameSeconds);
            std::string rendered;
            // Names are joined in the order of the cameras passed in, so with {&left, &right} a
            // frame reads "LR" when both rendered, "L" or "R" for one, and is empty for none.
            for (std::size_t i = 0; i < cameras.size(); ++i) {
                if (cameras[i]->renderCount() != before[i])
                    rendered += cameras[i]->gameObject().name();
                // Moving the mark on each frame makes the next comparison show that frame's
                // renders, not the total so far.
                before[i] = cameras[i]->renderCount();
            }
            frames.push_back(rendered);
        }
        return frames;
    }

    // Matches the whole string, so a frame "LR" counts neither as "L" nor as "R". Callers that
    // want one mirror's renders add the count of "LR".
    static long Count(const std::vector<std::string>& frames, const std::string& name) {
        long count = 0;
        for (const std::string& frame : frames)
            count += frame == name;
        return count;
    }

    // The process id keeps test processes that run at the same time out of each other's folders.
    std::filesystem::path content_ =
        std::filesystem::temp_directory_path() / ("lh-mirror-" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<NullRenderer> renderer_;
};

TEST_F(MirrorCameraTest, EachMirrorRendersTwentyTimesASecondFromTheFrameAfterSwitchingOn) {
    Start();
    Camera& left = Mirror("L");
    Camera& right = Mirror("R");
    EXPECT_EQ(left.renderCount() + right.renderCount(), 0) << "rendered while switched on";

    const std::vector<std::string> frames = Run(2.0, {&left, &right});
    EXPECT_EQ(frames.front(), "LR") << "both render in the first frame";
    long leftRenders = 0;
    long rightRenders = 0;
    for (const std::string& frame : frames) {
        leftRenders += frame.find('L') != std::string::npos;
        rightRenders += frame.find('R') != std::string::npos;
    }
    // A render, then a wait of 0.05 s: at 60 frames a second a wait ends after three or four
    // frames, so a mirror draws 15 to 20 pictures a second, never every frame.
    for (const long renders : {leftRenders, rightRenders}) {
        // Over two seconds, 15 pictures a second give the lower bound of 30. The upper bound is 20
        // a second, or 40, and one more for the picture drawn at the start.
        EXPECT_GE(renders, 30);
        EXPECT_LE(renders, 41);
    }
}

TEST_F(MirrorCameraTest, ASwitchedOffMirrorStopsAndNoneRenderWhilePaused) {
    Start();
    Camera& left = Mirror("L");
    Camera& right = Mirror("R");
    Run(0.5, {&left, &right});

    left.gameObject().SetActive(false);
    const std::vector<std::string> alone = Run(1.0, {&left, &right});
    EXPECT_EQ(Count(alone, "L") + Count(alone, "LR"), 0);
    EXPECT_GE(Count(alone, "R"), 15);
    EXPECT_LE(Count(alone, "R"), 21);

    // With time standing still a mirror's wait does not run out, although frames go on being run.
    engine_->clock().SetTimeScale(0);
    left.gameObject().SetActive(true);
    const std::vector<std::string> paused = Run(1.0, {&left, &right});
    // The switched-on mirror draws its first picture; then both rest until time moves again.
    EXPECT_LE(Count(paused, "L") + Count(paused, "R") + Count(paused, "LR"), 2);

    engine_->clock().SetTimeScale(1);
    const std::vector<std::string> resumed = Run(1.0, {&left, &right});
    EXPECT_GE(Count(resumed, "L") + Count(resumed, "LR"), 15);
    EXPECT_GE(Count(resumed, "R") + Count(resumed, "LR"), 15);
}

// How far apart two colours are, channel by channel.
float Distance(Color a, Color b) {
    // Alpha is left out. For example {0.1, 0.3, 0.8} and {0.8, 0.85, 0.9} are 0.7 + 0.55 + 0.1 =
    // 1.35 apart.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(MirrorCameraTest, AMirrorClearsToTheSkyAboveTheHorizonAsItStandsAtEachRender) {
    Start();
    Camera& mirror = Mirror("L");
    // The scene's sky appears after the mirror is switched on, as the sky kit adds it on its
    // first recompute.
    RenderSettings& sky = engine_->world().CreateObject("Sky").AddComponent<RenderSettings>();
    sky.skyColor = Color{0.1f, 0.3f, 0.8f, 1};
    sky.horizonColor = Color{0.8f, 0.85f, 0.9f, 1};
    sky.fogColor = Color{0.6f, 0.6f, 0.6f, 1};
    Run(1.2, {&mirror});
    EXPECT_EQ(mirror.clearFlags, CameraClear::SolidColor) << "still draws the sky dome";
    // A copy, so the daytime colour stays available for comparison after the mirror has changed
    // its background.
    const Color day = mirror.backgroundColor;
    EXPECT_LT(Distance(day, sky.horizonColor), Distance(day, sky.skyColor))
        << "a mirror looks at the horizon, not up";

    sky.fog = true;
    // 0.1 s is six frames, longer than the 0.05 s wait, so the mirror renders at least once with
    // the changed sky.
    Run(0.1, {&mirror});
    EXPECT_LT(Distance(mirror.backgroundColor, sky.fogColor), Distance(day, sky.fogColor))
        << "fog thickens the haze over the horizon";

    sky.fog = false;
    sky.skyColor = Color{0.01f, 0.01f, 0.03f, 1};
    sky.horizonColor = Color{0.05f, 0.05f, 0.08f, 1};
    sky.fogColor = Color{0.04f, 0.04f, 0.06f, 1};
    Run(0.1, {&mirror});
    EXPECT_LT(Distance(mirror.backgroundColor, sky.horizonColor), 0.1f)
        << "the mirror kept the day's sky into the night";
}

TEST_F(MirrorCameraTest, AMirrorThatClearsItsOwnWayKeepsIt) {
    Start();
    GameObject& object = engine_->world().CreateObject("L");
    Camera& camera = object.AddComponent<Camera>();
    camera.SetEnabled(false);
    // The solid colour is chosen before the MirrorCamera is added, which is how the component can
    // tell that this camera has its own way of clearing.
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = Color{1, 0, 1, 1};
    object.AddComponent<MirrorCamera>();
    Run(0.2, {&camera});
    EXPECT_EQ(camera.clearFlags, CameraClear::SolidColor);
    EXPECT_EQ(camera.backgroundColor, (Color{1, 0, 1, 1}));
}

struct LayerCase {
    const char* name;
    const char* layers;    // the project's layers
    std::uint32_t hidden;  // the bits a mirror leaves out
};

// The base fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MirrorLayerTest : public MirrorCameraTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(MirrorLayerTest, SwitchingOnPullsTheFarClipInAndHidesLayersTheProjectHas) {
    Start(GetParam().layers);
    const Camera& mirror = Mirror("L");
    // The mask has a bit set for each layer drawn. With bits 5, 9 and 12 hidden, hidden is 0x1220
    // and the expected mask is 0xFFFFEDDF.
    EXPECT_EQ(mirror.layerMask(), ~GetParam().hidden);
    EXPECT_EQ(mirror.farClipPlane, MirrorCamera::kFarClip);
}

// A layer's position in the array, counted from 0, is its bit number, so the empty names matter as
// placeholders. "Buildings" at position 9 gives 1u << 9. The tree layer is hidden under both
// spellings, "Tree" and "Trees", while Water, Road, Terrain and Props stay visible.
INSTANTIATE_TEST_SUITE_P(
    Projects, MirrorLayerTest,
    ::testing::Values(
        LayerCase{"NoneToHide", R"(["Default", "", "", "", "Water", "", "", "", "Road"])", 0},
        LayerCase{"TreeAndBuildings",
                  R"(["Default", "", "", "", "", "UI", "", "", "Road", "Buildings", "Terrain",
                     "Props", "Tree"])",
                  (1u << 5) | (1u << 9) | (1u << 12)},
        LayerCase{"TreesAddedLater",
                  R"(["Default", "", "", "", "", "", "", "", "Road", "Buildings", "", "", "",
                     "", "", "", "", "Navigation", "Trees"])",
                  (1u << 9) | (1u << 17) | (1u << 18)}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace lh
