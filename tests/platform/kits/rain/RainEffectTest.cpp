/*
 * Runs the rain effect inside a headless engine and checks what it leaves behind: streak quads on
 * the canvas, a looping sound and a darkened road material. The fixture writes a small content
 * folder, wires the engine to a null renderer and a silent sound device, and tears them down in a
 * fixed order. Tests build a rain object or instantiate the template, run frames so that the
 * effect can act, then read the scene objects and the shared material. Expected numbers come from
 * RainLookFor and the effect's own streak field, so these tests cover the wiring, not the curves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/rain/RainComponents.h"
#include "platform/kits/rain/RainEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RawImage.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"

namespace lh {
namespace {

// These two must match _Color and _Glossiness in the Road.json that the fixture writes, since they
// are the values a dry road has to return to.
constexpr float kDryGrey = 0.6f;
constexpr float kDryGloss = 0.2f;

// A headless engine with the null renderer and the silent sound device, over a content folder
// holding one road material.
class RainTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side out of each other's folders, and
    // the counter does the same for fixtures within one process.
    RainTest()
        : content_(std::filesystem::temp_directory_path() /
                   ("lh-rain-" + std::to_string(::getpid()) + "-" + NextId())) {
        std::filesystem::create_directories(content_ / "materials" / "Test");
        std::filesystem::create_directories(content_ / "templates");
        std::ofstream(content_ / "project.json")
            << R"({"layers": ["Default", "", "", "", "", "UI"], "tags": ["Untagged", "MainCamera"]})";
        std::ofstream(content_ / "materials" / "Test" / "Road.json")
            << R"({"shader": "Standard", "colors": {"_Color": [0.6, 0.6, 0.6, 1]},
                   "floats": {"_Glossiness": 0.2}})";
        std::ofstream(content_ / "templates" / "Rain.json")
            << R"({"name": "Rain", "components": [{"type": "RainEffect", "intensity": 1,
                   "wetMaterials": ["Test/Road"], "volume": 0.5}]})";
        // The content files are written before this point because the engine is given the folder
        // here and reads the project settings from it next.
        engine_ =
            std::make_unique<Engine>(EngineConfig{.contentDir = content_, .seed = 1, .stores = {}});
        // An ASSERT cannot be used in a constructor, as it returns from the function, so a failure
        // here is recorded and the set-up goes on.
        EXPECT_TRUE(engine_->LoadProjectSettings().ok());
        audio_ = std::make_unique<SilentAudioDevice>(engine_->clock());
        renderer_ = std::make_unique<NullRenderer>(*engine_);
        engine_->Provide<AudioDevice>(*audio_);
        engine_->Provide<Renderer>(*renderer_);
        engine_->AddSystem(*audio_);
        engine_->AddSystem(*renderer_);
        // The component types have to be registered before a template can name them: Rain.json
        // asks for RainEffect by its type name.
        RegisterUiComponents(engine_->registry());
        RegisterAudioComponents(engine_->registry());
        RegisterRenderComponents(engine_->registry());
        RegisterRainComponents(engine_->registry());
        // Collects log messages from here on, so that a test can require that the effect logged
        // nothing.
        engine_->log().SetSink(
            [this](LogLevel, std::string_view message) { messages_.emplace_back(message); });
    }
    // Order matters. The scene is emptied while renderer and sound device are still in place, then
    // both are taken off the engine, and only then does the engine go. Left to the members' own
    // destruction, which runs in reverse order of declaration, the engine would go last and
    // outlive the two systems it was given and the message list its log sink writes to.
    ~RainTest() override {
        engine_->world().ReplaceScene("");
        engine_->RemoveSystem(*renderer_);
        engine_->RemoveSystem(*audio_);
        engine_.reset();
        std::filesystem::remove_all(content_);
    }

    World& world() { return engine_->world(); }
    // Each frame is a fixed sixtieth of a second, so the distance a streak falls in a test can be
    // worked out exactly.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->RunFrame(1.0 / 60.0);
    }
    // Fetches the material from the renderer's assets on each call, which is where the effect's
    // changes to the road show up.
    std::shared_ptr<Material> Road() { return renderer_->assets().FindMaterial("Test/Road"); }

    // "Assets/Rain" as the driving scene has it.
    RainEffect& Rain(float intensity) {
        GameObject& assets = world().CreateObject("Assets");
        GameObject& object = world().CreateObject("Rain", &assets);
        // The object is inactive while the component is added, so wetMaterials is filled in before
        // the effect first becomes active.
        object.SetActive(false);
        RainEffect& rain = object.AddComponent<RainEffect>();
        rain.wetMaterials = {"Test/Road"};
        object.SetActive(true);
        rain.SetIntensity(intensity);
        return rain;
    }

    // Counts as hidden both when there are no streaks and when they or a parent are inactive, so
    // the callers need no null check.
    static bool Shown(const RainEffect& rain) {
        return rain.streaks() && rain.streaks()->activeInHierarchy();
    }
    static bool Playing(const RainEffect& rain) {
        return rain.sound() && rain.sound()->isPlaying();
    }

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SilentAudioDevice> audio_;
    std::unique_ptr<NullRenderer> renderer_;
    // Filled by the log sink, which reaches it through the fixture pointer; the engine must
    // therefore be gone before this list is.
    std::vector<std::string> messages_;

  private:
    static std::string NextId() {
        static int counter = 0;
        return std::to_string(++counter);
    }
    std::filesystem::path content_;
};

TEST_F(RainTest, RainShowsStreaksPlaysTheSoundAndWetsTheRoad) {
    RainEffect& rain = Rain(0.5f);
    Frames(2);
    ASSERT_TRUE(Shown(rain));
    const RainLook look = RainLookFor(0.5f);
    ASSERT_TRUE(Playing(rain));
    EXPECT_EQ(rain.sound()->clip(), "Rain");
    EXPECT_TRUE(rain.sound()->loop());
    // The strength's own volume is scaled by the component's volume setting, so the two multiply.
    EXPECT_NEAR(rain.sound()->volume(), look.volume * rain.volume, 1e-5f);
    // Wetness runs from 0 to 1 and darkening is the share of brightness lost at full wetness; a
    // darkening of 0.5, say, with a wetness of 1 would halve the grey from 0.6 to 0.3.
    const float shade = 1.0f - rain.darkening * look.wetness;
    EXPECT_NEAR(Road()->color().r, kDryGrey * shade, 1e-5f);
    // The gloss of a wet road is the weather's to set.
    EXPECT_FLOAT_EQ(Road()->GetFloat("_Glossiness"), kDryGloss);
    EXPECT_NE(renderer_->assets().FindTexture(RainEffect::kStreakTexture), nullptr);
    // Calling front() on an empty list would be undefined, but the streamed part is evaluated only
    // when the check fails, and then there is a message.
    EXPECT_TRUE(messages_.empty()) << messages_.front();
}

// Each streak is a quad of its own where the field has it, as bright as its layer at this strength;
// a layer too light to see is not drawn at all.
TEST_F(RainTest, EachStreakIsAQuadWhereTheFieldHasIt) {
    // At 0.3 the near layer is still invisible and at 1.0 all three show, so both outcomes of the
    // layer check below are exercised.
    for (const float strength : {0.3f, 1.0f}) {
        RainEffect& rain = Rain(strength);
        Frames(2);
        const RainLook look = RainLookFor(strength);
        for (int k = 0; k < RainLook::kLayers; ++k) {
            GameObject* group = rain.layer(k);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->activeInHierarchy(), look.layerAlpha[k] > 0) << strength << " " << k;
            const auto streaks = rain.field().layer(k);
            // Holds for hidden layers too: their quads exist, and only the group is switched off.
            ASSERT_EQ(group->childCount(), streaks.size());
            // Looks at every 37th streak as a sample, starting with the first.
            for (std::size_t i = 0; i < streaks.size(); i += 37) {
                const GameObject& quad = *group->GetChild(i);
                const RawImage* image = quad.GetComponent<RawImage>();
                ASSERT_NE(image, nullptr);
                EXPECT_EQ(image->texture, RainEffect::kStreakTexture);
                EXPECT_FLOAT_EQ(image->color.a, look.layerAlpha[k] * streaks[i].strength);
                // Texture and tint are checked on a hidden layer as well, the place on screen only
                // for a layer that is drawn.
                if (!group->activeInHierarchy()) continue;
                // The headless screen is the canvas's own 1920 x 1080: a unit is a pixel.
                const Rect rect = ScreenRect(quad, engine_->screen());
                // Field positions are fractions of the screen, so an x of 0.25 should put the
                // centre at pixel 480.
                EXPECT_NEAR(rect.center().x, streaks[i].position.x * 1920.0f, 0.05f);
                EXPECT_NEAR(rect.center().y, streaks[i].position.y * 1080.0f, 0.05f);
                EXPECT_NEAR(rect.size.y, streaks[i].length * 1080.0f, 0.05f);
            }
        }
        // Removing the parent takes the rain below it along, so the next strength builds its own
        // pair. The rain reference must not be used after this.
        world().Destroy(*world().Find("Assets"));
        Frames(1);
    }
}

TEST_F(RainTest, DryWeatherShowsAndPlaysNothingAndLeavesTheRoadAsItWas) {
    RainEffect& rain = Rain(0.8f);
    // One wet frame comes first, so that the checks below show the effect being undone and not
    // merely never started.
    Frames(1);
    rain.SetIntensity(0.0f);
    Frames(1);
    EXPECT_FALSE(Shown(rain));
    EXPECT_FALSE(Playing(rain));
    EXPECT_FLOAT_EQ(Road()->color().r, kDryGrey);
    EXPECT_FLOAT_EQ(Road()->GetFloat("_Glossiness"), kDryGloss);
}

// What the tunnels and the weather do to the effect, one step after another.
enum class Step { Intensity, Disable, Enable, Deactivate, Activate };
// One step and the state expected two frames later. The value is read only for Intensity; the
// other steps carry 0 there.
struct Action {
    Step step;
    float value = 0;
    bool shown;
    bool playing;
    float wetness;  // of the road afterwards
};
struct SwitchCase {
    const char* name;
    std::vector<Action> actions;
};

// RainTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RainSwitching : public RainTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(RainSwitching, FollowsEnableDisableAndActivation) {
    // Starts dry but enabled, so a case that disables first finds a road with a wetness of 0.
    RainEffect& rain = Rain(0.0f);
    for (const Action& a : GetParam().actions) {
        switch (a.step) {
            case Step::Intensity:
                rain.SetIntensity(a.value);
                break;
            case Step::Disable:
                rain.SetEnabled(false);
                break;
            case Step::Enable:
                rain.SetEnabled(true);
                break;
            case Step::Deactivate:
                rain.gameObject().SetActive(false);
                break;
            case Step::Activate:
                rain.gameObject().SetActive(true);
                break;
        }
        // Runs after every step, so each row is checked on its own and not just the end of the
        // sequence.
        Frames(2);
        EXPECT_EQ(Shown(rain), a.shown) << GetParam().name;
        EXPECT_EQ(Playing(rain), a.playing) << GetParam().name;
        EXPECT_NEAR(Road()->color().r, kDryGrey * (1.0f - rain.darkening * a.wetness), 1e-5f)
            << GetParam().name;
    }
}

// The rows pin down two separate rules: disabling or deactivating hides the streaks and stops the
// sound, while the road's wetness follows the intensity alone. The intensity also survives being
// switched off, so Enable brings the rain back without a new Intensity step, and a change made
// while disabled takes effect on the road at once.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RainSwitching,
    ::testing::Values(SwitchCase{"tunnel",
                                 {{Step::Intensity, 1, true, true, 1},
                                  // Inside: no falling rain, but the road outside stays wet.
                                  {Step::Disable, 0, false, false, 1},
                                  {Step::Enable, 0, true, true, 1}}},
                      SwitchCase{"shower starts inside a tunnel",
                                 {{Step::Disable, 0, false, false, 0},
                                  {Step::Intensity, 1, false, false, 1},
                                  {Step::Enable, 0, true, true, 1}}},
                      SwitchCase{"shower ends inside a tunnel",
                                 {{Step::Intensity, 1, true, true, 1},
                                  {Step::Disable, 0, false, false, 1},
                                  {Step::Intensity, 0, false, false, 0},
                                  {Step::Enable, 0, false, false, 0}}},
                      SwitchCase{"weather switches the object",
                                 {{Step::Intensity, 1, true, true, 1},
                                  {Step::Deactivate, 0, false, false, 1},
                                  {Step::Activate, 0, true, true, 1},
                                  {Step::Intensity, 0, false, false, 0}}}),
    [](const ::testing::TestParamInfo<SwitchCase>& param) {
        // Test names may not contain spaces, so "shower ends inside a tunnel" becomes
        // "shower_ends_inside_a_tunnel".
        std::string name = param.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(RainTest, TheRoadDriesWhenTheSceneEnds) {
    Rain(1.0f);
    Frames(1);
    // Proves that the road really was wet; otherwise the checks after the scene change would pass
    // for an effect that did nothing.
    ASSERT_LT(Road()->color().r, kDryGrey);
    // The material belongs to the renderer's assets and outlives the scene, so the effect has to
    // put its colour back when it goes.
    world().ReplaceScene("");
    Frames(1);
    EXPECT_FLOAT_EQ(Road()->color().r, kDryGrey);
    EXPECT_FLOAT_EQ(Road()->GetFloat("_Glossiness"), kDryGloss);
}

TEST_F(RainTest, StreaksFallInGameTimeAndStandStillWhileTheGameIsFrozen) {
    RainEffect& rain = Rain(1.0f);
    Frames(1);
    // Follows the first streak of the near layer through its anchor, which is a fraction of the
    // screen height.
    const auto Height = [&] { return rain.layer(2)->GetChild(0)->rectTransform()->anchorMin.y; };
    const float before = Height();
    Frames(3);
    const float after = Height();
    // Three frames are 0.05 seconds, multiplied by the layer's speed and the streak's own pace.
    const float fall =
        3.0f / 60.0f * RainLookFor(1.0f).fallSpeed[2] * rain.field().layer(2)[0].pace;
    // A streak that leaves at the bottom comes back this far up. If that happens during the three
    // frames, the difference below is one whole span, which std::remainder reduces to 0.
    const float span = 1.0f + StreakField::kShapes[2].maxLength;
    EXPECT_NEAR(std::remainder(before - fall - after, span), 0.0f, 1e-4f);
    // Frames still run from here, but game time no longer advances, so the height must stay
    // exactly where it was.
    engine_->clock().SetTimeScale(0.0);
    Frames(3);
    EXPECT_FLOAT_EQ(Height(), after);
}

TEST_F(RainTest, TurningTheViewSlidesTheStreaksAgainstTheTurn) {
    GameObject& camera = world().CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    RainEffect& rain = Rain(1.0f);
    Frames(2);
    // With game time stopped the streaks do not fall along their slant, so any sideways movement
    // comes from the camera.
    engine_->clock().SetTimeScale(0.0);
    const auto Across = [&] { return rain.layer(0)->GetChild(0)->rectTransform()->anchorMin.x; };
    const float before = Across();
    camera.transform().SetRotation(Transform::FromEuler({0, 5, 0}));
    Frames(1);
    // The turn may carry the streak round a side edge, which would flip the sign of the plain
    // difference; the remainder below takes the short way round.
    const float after = Across();
    // A turn to the right moves what the world holds to the left.
    EXPECT_LT(std::remainder(after - before, 1.0f + 2.0f * StreakField::kSideMargin), 0.0f);
    // A cut (the camera switched) does not fling the streaks across.
    camera.transform().SetRotation(Transform::FromEuler({0, 120, 0}));
    // The view jumps by 115 degrees, from 5 to 120, within this single frame.
    Frames(1);
    EXPECT_FLOAT_EQ(Across(), after);
}

// Here the settings come from the Rain template and not from the fixture's helper, and the setter
// is called by name through the registry.
TEST_F(RainTest, AuthoredRainStartsAtItsIntensityAndTakesItsSetterFromHandlers) {
    GameObject* object = engine_->Instantiate("Rain");
    ASSERT_NE(object, nullptr);
    Frames(1);
    RainEffect& rain = *object->GetComponent<RainEffect>();
    EXPECT_TRUE(Shown(rain));
    // Full intensity gives a volume of 1, multiplied by the 0.5 set in the template.
    EXPECT_NEAR(rain.sound()->volume(), 0.5f, 1e-5f);
    EXPECT_NEAR(Road()->color().r, kDryGrey * (1.0f - rain.darkening), 1e-5f);
    const ComponentType* type = engine_->registry().Find("RainEffect");
    ASSERT_NE(type, nullptr);
    const auto method = type->methods.find("SetIntensity");
    ASSERT_NE(method, type->methods.end());
    // The argument is passed wrapped, without its C++ signature, so this also checks that it
    // arrives as a float.
    method->second.call(rain, MethodArgument{0.25f});
    EXPECT_FLOAT_EQ(rain.intensity, 0.25f);
}

}  // namespace
}  // namespace lh
