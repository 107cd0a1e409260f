/*
 * Checks the built-in clips by measuring their samples, and the library that makes, caches and
 * accepts clips. One table gives each clip's length range and whether it loops; it feeds the
 * measuring tests and is also the full list of names the library must report. The measuring tests
 * share one library, while the tests that add clips or compare runs build their own, so nothing
 * they add reaches the shared one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "platform/audio/ClipLibrary.h"

namespace lh {
namespace {

struct ClipCase {
    std::string name;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClipCase; failures then show the clip's name instead of raw bytes.
void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<ClipCase>& Clips() {
    static const std::vector<ClipCase> clips{
        {"EngineIdle", 0.5, 2.0, true},     {"EngineLoad", 0.5, 2.0, true},
        {"Horn", 0.5, 2.0, true},           {"Switch", 0.03, 0.2, false},
        {"IndicatorTick", 0.5, 1.0, true},  {"ReverseBeep", 0.6, 1.5, true},
        {"AirBrake1", 0.4, 1.5, false},     {"AirBrake2", 0.8, 2.5, false},
        {"BrakeRelease", 0.15, 0.6, false}, {"Retarder", 1.0, 4.0, true},
        {"Wipers", 0.8, 2.0, true},         {"Rain", 2.0, 8.0, true},
        {"Thunder1", 4.0, 10.0, false},     {"Thunder2", 4.0, 12.0, false},
        {"PauseMusic", 6.0, 20.0, true},
    };
    return clips;
}

// Every library synthesises the same clips; one for the whole suite keeps it quick.
ClipLibrary& Library() {
    static ClipLibrary library;
    return library;
}

std::vector<float> SamplesOf(const AudioClip& clip) {
    std::vector<float> samples(clip.sampleCount());
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = clip.Sample(i);
    return samples;
}

// The value below which all but one in a thousand of the values lie.
double NearMax(std::vector<double> values) {
    // Of 20000 values this is index 19980, leaving 19 above it, so a few rare jumps cannot raise
    // the limit. The list is a copy that nth_element may reorder, and it must not be empty.
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(values.size() * 999 / 1000);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

class BuiltInClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(BuiltInClipTest, HasItsNameRoughLengthAndALevelToHear) {
    const ClipCase& c = GetParam();
    auto clip = Library().Get(c.name);
    ASSERT_TRUE(clip.ok()) << clip.error().message;
    EXPECT_EQ(clip.value()->name(), c.name);
    EXPECT_GE(clip.value()->length(), c.minSeconds);
    EXPECT_LE(clip.value()->length(), c.maxSeconds);

    const auto samples = SamplesOf(*clip.value());
    double energy = 0;
    float peak = 0;
    for (float s : samples) {
        energy += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(s));
    }
    const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
    EXPECT_GT(rms, 0.01) << "too quiet to hear";
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f) << "clips";
}

TEST_P(BuiltInClipTest, LoopsJoinAsSmoothlyAsNeighboursAndOneShotsStartAndEndSilent) {
    const ClipCase& c = GetParam();
    auto clip = Library().Get(c.name);
    ASSERT_TRUE(clip.ok()) << clip.error().message;
    const auto s = SamplesOf(*clip.value());
    const std::size_t n = s.size();
    if (c.loops) {
        // The step and the bend from the last sample into the first, against those inside
        // the clip: a seam shows as a jump far beyond the clip's own.
        std::vector<double> steps;
        std::vector<double> bends;
        // Starts at 2 because a bend needs three samples in a row. On an even ramp such as 0.1,
        // 0.2, 0.3 the step is 0.1 and the bend 0, so a bend shows a change of slope that the step
        // misses.
        for (std::size_t i = 2; i < n; ++i) {
            steps.push_back(std::abs(s[i] - s[i - 1]));
            bends.push_back(std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
        }
        const double step = std::abs(s[0] - s[n - 1]);
        const double bend = std::abs(s[0] - 2 * s[n - 1] + s[n - 2]);
        // The floor of 0.001 keeps a very smooth clip, whose own steps are almost nothing, from
        // failing over a tiny difference at the join.
        EXPECT_LE(step, std::max(NearMax(steps), 1e-3)) << "a click where the loop joins";
        EXPECT_LE(bend, std::max(NearMax(bends), 1e-3)) << "a kink where the loop joins";
    } else {
        EXPECT_LT(std::abs(s[0]), 0.01f) << "starts with a click";
        // A hundredth of a second: at 44100 samples a second, the last 441. The ASSERT in the loop
        // ends the test at the first loud sample, which avoids a failure for each one.
        const std::size_t tail = static_cast<std::size_t>(clip.value()->sampleRate()) / 100;
        for (std::size_t i = n - tail; i < n; ++i)
            ASSERT_LT(std::abs(s[i]), 0.01f) << "still sounding at its end, sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Library, BuiltInClipTest, ::testing::ValuesIn(Clips()),
                         [](const auto& test) { return test.param.name; });

TEST(ClipLibraryTest, KnowsExactlyTheGamesClips) {
    std::vector<std::string> expected;
    for (const ClipCase& c : Clips())
        expected.push_back(c.name);
    EXPECT_THAT(ClipLibrary::BuiltInNames(), ::testing::UnorderedElementsAreArray(expected));
}

TEST(ClipLibraryTest, MakesAClipOnceAndTheSameEveryRun) {
    ClipLibrary first;
    ClipLibrary second;
    auto a = first.Get("Switch");
    auto again = first.Get("Switch");
    auto b = second.Get("Switch");
    ASSERT_TRUE(a.ok() && again.ok() && b.ok());
    // This compares the handles, not the samples, so it holds only if both calls return the same
    // clip object.
    EXPECT_EQ(a.value(), again.value()) << "cached";
    EXPECT_THAT(b.value()->floatSamples(), ::testing::ElementsAreArray(a.value()->floatSamples()));
}

TEST(ClipLibraryTest, AnUnknownNameIsAnErrorThatListsTheClips) {
    ClipLibrary library;
    auto clip = library.Get("Hron");
    ASSERT_FALSE(clip.ok());
    EXPECT_THAT(clip.error().message, ::testing::HasSubstr("no audio clip named 'Hron'"));
    EXPECT_THAT(clip.error().message, ::testing::HasSubstr("Horn"));
    EXPECT_FALSE(library.Has("Hron"));
}

TEST(ClipLibraryTest, TakesClipsMadeElsewhereButNeverSwapsOneInUse) {
    ClipLibrary library;
    ASSERT_TRUE(library.Add(test::Tone("Chime", 0.25)).ok());
    auto chime = library.Get("Chime");
    ASSERT_TRUE(chime.ok());
    EXPECT_DOUBLE_EQ(chime.value()->length(), 0.25);
    EXPECT_THAT(library.Names(), ::testing::Contains("Chime"));

    // Must come before the first Get of Horn: once a clip has been handed out, Add refuses to
    // replace it, as the second Chime shows below.
    ASSERT_TRUE(library.Add(test::Tone("Horn", 0.1)).ok()) << "a built-in clip not used yet";
    EXPECT_DOUBLE_EQ(library.Get("Horn").value()->length(), 0.1);

    const Status refused = library.Add(test::Tone("Chime", 1.0));
    EXPECT_FALSE(refused.ok());
    EXPECT_THAT(refused.message(), ::testing::HasSubstr("'Chime' is already in use"));
    EXPECT_DOUBLE_EQ(library.Get("Chime").value()->length(), 0.25);
}

TEST(AudioClipTest, GivesBothSampleFormatsOnOneScale) {
    // Four samples at 100 a second last 0.04 seconds. Reading divides by 32768, so 16384 becomes
    // 0.5 and -32768 becomes -1.
    const AudioClip pcm("Pcm", 100, std::vector<std::int16_t>{0, 16384, -32768, 32767});
    EXPECT_EQ(pcm.format(), SampleFormat::Pcm16);
    EXPECT_DOUBLE_EQ(pcm.length(), 0.04);
    EXPECT_FLOAT_EQ(pcm.Sample(1), 0.5f);
    EXPECT_FLOAT_EQ(pcm.Sample(2), -1.0f);

    const AudioClip floats("Float", 100, std::vector<float>{0.5f, -2.0f, 1.0f});
    EXPECT_EQ(floats.format(), SampleFormat::Float32);
    // The expected values follow a scale of 32767: 0.5 gives 16383.5, rounded to 16384, and -2 is
    // first held to -1, giving -32767.
    EXPECT_THAT(floats.ToPcm16(), ::testing::ElementsAre(16384, -32767, 32767))
        << "rounded and clipped";
}

}  // namespace
}  // namespace lh
