/*
 * Drives the Sky component through the fixture's engine: clock, sun and moon, outputs, weather and
 * template loading. SetTicks and SetHdr recompute the state on the spot, so tests read it straight
 * after, whereas weather fields written directly are picked up by the next frame. While the clock
 * runs, a frame recomputes the state and passes it to the outputs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkyFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/kits/sky/Sky.h"
#include "platform/kits/sky/SkyOutput.h"

namespace lh::test {
namespace {

class RecordingOutput : public SkyOutput {
  public:
    // One entry per call, so the size counts the recomputes and back() is the latest clock value.
    void ApplySky(const SkyState& state) override { seen.push_back(state.ticks); }
    std::vector<std::int64_t> seen;
};

TEST_F(SkyTest, NoonSunIsHighInSummerAndLowInWinter) {
    struct Case {
        const char* day;
        std::int64_t noon;
        float elevation;  // at 49 degrees north, just before the sun's highest point
    };
    // At 49 degrees north the noon height is about 90 - 49 plus the sun's declination: 41 + 23.4 =
    // 64.4 in June, 41 at the equinox, 41 - 23.4 = 17.6 in December. One degree of tolerance takes
    // up the gap between clock noon and the true peak.
    const Case cases[] = {
        {"June solstice", At(2024, 6, 21, 12), 64.0f},
        {"equinox", At(2024, 3, 20, 12), 40.7f},
        {"December solstice", At(2024, 12, 21, 12), 17.4f},
    };
    for (const Case& c : cases) {
        sky().SetTicks(c.noon);
        const SkyState& state = sky().state();
        EXPECT_NEAR(state.sunElevation, c.elevation, 1.0f) << c.day;
        EXPECT_LT(state.sunDirection.z, 0) << c.day << ": the noon sun stands in the south";
        EXPECT_FALSE(sky().isNight()) << c.day;
        EXPECT_FLOAT_EQ(sky().dayNightBlend(), 1) << c.day;
    }
}

TEST_F(SkyTest, MidnightIsNightAllYear) {
    // June is the closest case: the midnight sun is then at about 49 + 23.4 - 90 = -17.6 degrees,
    // still well below the horizon.
    for (const int month : {1, 3, 6, 9, 12}) {
        sky().SetTicks(At(2024, month, 21, 0));
        EXPECT_TRUE(sky().isNight()) << month;
        EXPECT_FLOAT_EQ(sky().dayNightBlend(), 0) << month;
        EXPECT_TRUE(sky().state().lightFromMoon) << month;
    }
}

TEST_F(SkyTest, MorningBrightensSteadilyThroughDawn) {
    sky().SetTicks(At(2024, 3, 20, 6, 30));
    EXPECT_GT(sky().dayNightBlend(), 0);
    EXPECT_LT(sky().dayNightBlend(), 1);
    EXPECT_GT(sky().state().sunDirection.x, 0) << "the sun rises in the east";

    // Starting below the blend's range lets the first comparison pass. Equal neighbours are
    // allowed, since the blend rests at 0 before dawn and at 1 in full day.
    float previous = -1;
    for (int minutes = 3 * 60; minutes <= 12 * 60; minutes += 10) {
        sky().SetTicks(At(2024, 3, 20, minutes / 60, minutes % 60));
        ASSERT_GE(sky().dayNightBlend(), previous) << minutes;
        previous = sky().dayNightBlend();
    }
    EXPECT_FLOAT_EQ(previous, 1);
    sky().SetTicks(At(2024, 3, 20, 18));
    EXPECT_LT(sky().state().sunDirection.x, 0) << "the sun sets in the west";
}

TEST_F(SkyTest, MoonIsFullOppositeTheSunAndDarkAtNewMoon) {
    // January 2024 had its new moon on the 11th and its full moon on the 25th.
    sky().SetTicks(At(2024, 1, 25, 23));
    EXPECT_GT(sky().state().moonIllumination, 0.97f);
    EXPECT_GT(sky().state().moonElevation, 30) << "a winter full moon stands high at midnight";

    sky().SetTicks(At(2024, 1, 11, 13));
    EXPECT_LT(sky().state().moonIllumination, 0.03f);
}

TEST_F(SkyTest, ClockRunsAtTheGameRateOfScaledTime) {
    struct Case {
        double timeScale;
        float dayLengthMinutes;
        double gameSecondsPerSecond;
    };
    // The rate is 1440 / dayLengthMinutes times the time scale: 1440 / 45 = 32, halved to 16 at
    // half speed, and 1440 / 24 = 60. A day length of 0 stops the clock. Two seconds at 32 make 64
    // game seconds, with a slack of 2 ticks for rounding.
    const Case cases[] = {
        {1, 45, 32}, {0.5, 45, 16}, {0, 45, 0}, {1, 24, 60}, {1, 0, 0},
    };
    for (const Case& c : cases) {
        engine().clock().SetTimeScale(c.timeScale);
        sky().dayLengthMinutes = c.dayLengthMinutes;
        const std::int64_t before = sky().ticks();
        Frames(120);  // two real seconds
        EXPECT_NEAR(static_cast<double>(sky().ticks() - before),
                    2 * c.gameSecondsPerSecond * kTicksPerSecond, 2)
            << c.timeScale << " x, " << c.dayLengthMinutes << " min";
    }
}

TEST_F(SkyTest, ClockStandsStillWithoutProgressTime) {
    RecordingOutput output;
    sky().AddOutput(output);
    sky().progressTime = false;
    const std::int64_t before = sky().ticks();
    Frames(30);
    EXPECT_EQ(sky().ticks(), before);
    EXPECT_TRUE(output.seen.empty());
    // The output is a local and the sky outlives the test body, so it must be taken off before it
    // goes out of scope.
    sky().RemoveOutput(output);
}

TEST_F(SkyTest, TimeButtonMovesTheClockOnByAnHour) {
    sky().progressTime = false;
    sky().SetTicks(At(2024, 12, 31, 23, 30));
    const auto& methods = engine().registry().Find("Sky")->methods;
    const auto addHours = methods.find("AddHours");
    ASSERT_NE(addHours, methods.end());
    // An hour on from 23:30 on the last of December carries into day, month and year. The state's
    // hour holds fractions, so 00:30 reads 0.5.
    addHours->second.call(sky(), MethodArgument(1.0f));
    EXPECT_EQ(CalendarFromTicks(sky().ticks()),
              (CalendarTime{.year = 2025, .month = 1, .day = 1, .hour = 0, .minute = 30}));
    EXPECT_DOUBLE_EQ(sky().state().hour, 0.5);
}

TEST_F(SkyTest, OutputsReceiveEveryRecompute) {
    RecordingOutput added;
    RecordingOutput provided;
    sky().AddOutput(added);
    // Added twice on purpose: the single entry below shows that a repeated add does not double the
    // calls.
    sky().AddOutput(added);
    engine().Provide<SkyOutput>(provided);

    sky().SetTicks(At(2024, 7, 1, 8));
    EXPECT_EQ(added.seen, std::vector<std::int64_t>{At(2024, 7, 1, 8)});
    EXPECT_EQ(provided.seen, added.seen);

    Frames(3);
    // One entry from SetTicks and three from the frames. After the removal one more frame takes
    // provided to 5 while added stays at 4.
    EXPECT_EQ(added.seen.size(), 4u);
    EXPECT_GT(added.seen.back(), At(2024, 7, 1, 8));

    sky().RemoveOutput(added);
    Frames(1);
    EXPECT_EQ(added.seen.size(), 4u);
    EXPECT_EQ(provided.seen.size(), 5u);
}

TEST_F(SkyTest, HdrSwitchReachesTheState) {
    sky().SetHdr(true);
    EXPECT_TRUE(sky().state().hdr);
    const Color hdrFog = sky().fogColor();
    sky().SetHdr(false);
    EXPECT_FALSE(sky().state().hdr);
    EXPECT_NE(sky().fogColor(), hdrFog);
}

TEST_F(SkyTest, WeatherReachesTheStateOnTheNextFrame) {
    sky().SetTicks(At(2024, 7, 1, 14));
    const float clearLight = sky().state().lightIntensity;
    sky().fogginess = 1;
    sky().coverage = 0.9f;
    Frames(1);
    EXPECT_FLOAT_EQ(sky().state().weather.fogginess, 1);
    EXPECT_LT(sky().state().lightIntensity, clearLight);
}

TEST_F(SkyTest, ContentSetsPlaceRateAndWeather) {
    WriteTemplate("North", R"({"name": "Sky Dome", "components": [{"type": "Sky",
        "latitude": 60.0, "longitude": 25.0, "utcOffset": 2.0, "dayLengthMinutes": 24,
        "progressTime": false, "hdr": true, "brightness": 0.8, "fogginess": 0.1,
        "coverage": 0.2, "attenuation": 0.3, "sharpness": 0.4, "cloudBrightness": 0.9}]})");
    GameObject* north = engine().Instantiate("North");
    ASSERT_NE(north, nullptr);
    const Sky& authored = *north->GetComponent<Sky>();
    EXPECT_DOUBLE_EQ(authored.latitude, 60);
    EXPECT_DOUBLE_EQ(authored.longitude, 25);
    EXPECT_DOUBLE_EQ(authored.utcOffset, 2);
    // 1440 / 24 = 60, reported even though progressTime is false.
    EXPECT_DOUBLE_EQ(authored.timeRate(), 60);
    EXPECT_FALSE(authored.progressTime);
    EXPECT_TRUE(authored.hdr());
    // No frame has run since Instantiate, so the state must already hold the template's weather.
    // The six values differ from one another, which would expose two fields bound the wrong way
    // round.
    const SkyWeather& weather = authored.state().weather;
    EXPECT_FLOAT_EQ(weather.brightness, 0.8f);
    EXPECT_FLOAT_EQ(weather.fogginess, 0.1f);
    EXPECT_FLOAT_EQ(weather.coverage, 0.2f);
    EXPECT_FLOAT_EQ(weather.attenuation, 0.3f);
    EXPECT_FLOAT_EQ(weather.sharpness, 0.4f);
    EXPECT_FLOAT_EQ(weather.cloudBrightness, 0.9f);
}

}  // namespace
}  // namespace lh::test
