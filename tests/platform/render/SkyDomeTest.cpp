// The sky dome takes the sky's state into the scene: the sun light, the scene's ambient and
// fog colours, and what the renderer draws the dome from.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HeadlessFixture.h"
#include "platform/kits/sky/ClockTicks.h"
#include "platform/kits/sky/Sky.h"
#include "platform/kits/sky/SkyComponents.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneSnapshot.h"
#include "platform/render/SkyDome.h"

namespace lh::test {
namespace {

// An hour of one fixed midsummer day. The tests lean on it being light at 8 and 12 and moonlit at
// 1.
std::int64_t MidsummerAt(int hour) {
    return TicksFromCalendar({.year = 2000, .month = 6, .day = 21, .hour = hour}).value();
}

class SkyDomeTest : public HeadlessRenderTest {
  protected:
    SkyDomeTest() {
        // The types have to be registered before Dome instantiates the template that names them.
        RegisterSkyComponents(engine().registry());
        // progressTime is off so that the sky stays at the hour a test sets. The shadow strength
        // of 0.8 and the Hard shadows are the values the light test looks for later.
        Write("templates/Sky Dome.json", R"({"name": "Sky Dome", "components": [
            {"type": "Sky", "progressTime": false}, {"type": "SkyDome", "shadowStrength": 0.8}],
            "children": [{"name": "Light", "components": [{"type": "Light", "shadows": "Hard"}]}]})");
    }

    GameObject& Dome() {
        // On failure the last entry in messages_ is added to the report.
        GameObject* dome = engine().Instantiate("Sky Dome", &world().CreateObject("Assets"));
        EXPECT_NE(dome, nullptr) << (messages_.empty() ? "" : messages_.back());
        return *dome;
    }
};

TEST_F(SkyDomeTest, SunLightFollowsTheClock) {
    GameObject& dome = Dome();
    Sky& sky = *dome.GetComponent<Sky>();
    const Light& light = *dome.Find("Light")->GetComponent<Light>();
    struct Case {
        int hour;
        bool moon;
    };
    // The hours run backwards, 12, 8, 1, so the light also has to follow a clock that is set back.
    for (const Case c : {Case{12, false}, Case{8, false}, Case{1, true}}) {
        // No frame runs between this call and the checks: setting the clock has to update the
        // light at once.
        sky.SetTicks(MidsummerAt(c.hour));
        const SkyState& state = sky.state();
        EXPECT_EQ(state.lightFromMoon, c.moon) << c.hour;
        // The dot product of two unit vectors is 1 when they point the same way. The tolerance
        // allows less than one degree between them.
        EXPECT_NEAR(glm::dot(light.transform().forward(), state.lightDirection), 1.0f, 1e-4f)
            << c.hour;
        EXPECT_EQ(light.color, state.lightColor) << c.hour;
        EXPECT_FLOAT_EQ(light.intensity, state.lightIntensity) << c.hour;
        // Moonlight halves the template's strength: 0.8 by day, 0.4 by night.
        EXPECT_FLOAT_EQ(light.shadowStrength, c.moon ? 0.4f : 0.8f) << c.hour;
        // The player's shadow setting is the settings' business, not the clock's.
        EXPECT_EQ(light.shadows, LightShadows::Hard);
    }
}

TEST_F(SkyDomeTest, SceneColoursComeFromTheSky) {
    // The settings exist before the dome is instantiated, so the dome has to find and fill these
    // instead of adding its own. Fog is switched on and given a distance first, to show that the
    // sky leaves both alone.
    RenderSettings& scene = world().CreateObject("Settings").AddComponent<RenderSettings>();
    scene.fog = true;
    scene.fogEndDistance = 250;
    GameObject& dome = Dome();
    Sky& sky = *dome.GetComponent<Sky>();
    sky.SetTicks(MidsummerAt(21));
    const SkyState& state = sky.state();
    EXPECT_EQ(scene.fogColor, state.fogColor);
    EXPECT_EQ(scene.ambientSkyColor, state.ambientSky);
    // The names differ on the two sides: ambientLight takes the equator colour, and skyColor the
    // zenith colour.
    EXPECT_EQ(scene.ambientLight, state.ambientEquator);
    EXPECT_EQ(scene.skyColor, state.zenithColor);
    EXPECT_EQ(scene.horizonColor, state.horizonColor);
    // Fog on or off and how far it reaches belong to the quality settings.
    EXPECT_TRUE(scene.fog);
    EXPECT_FLOAT_EQ(scene.fogEndDistance, 250);
    // A second set of settings on the dome would compete with the scene's own.
    EXPECT_EQ(dome.GetComponent<RenderSettings>(), nullptr);
}

TEST_F(SkyDomeTest, ASceneWithoutSettingsGetsThemOnTheDome) {
    GameObject& dome = Dome();
    // Nothing sets the clock here, so instantiating the dome alone must both add the settings and
    // fill them.
    const RenderSettings* settings = dome.GetComponent<RenderSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->fogColor, dome.GetComponent<Sky>()->fogColor());
}

TEST_F(SkyDomeTest, RendererDrawsTheFirstEnabledDome) {
    GameObject& dome = Dome();
    SceneSnapshot scene;
    GatherScene(world(), scene);
    EXPECT_EQ(scene.skyDome, dome.GetComponent<SkyDome>());
    dome.GetComponent<SkyDome>()->SetEnabled(false);
    // The same snapshot is filled again, so gathering must clear the pointer left by the first
    // pass.
    GatherScene(world(), scene);
    EXPECT_EQ(scene.skyDome, nullptr);
}

}  // namespace
}  // namespace lh::test
