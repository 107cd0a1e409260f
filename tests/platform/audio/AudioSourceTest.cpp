/*
 * Checks a sound source against a silent device whose playback moves on as frames are run, so
 * positions can be compared with exact sums. Tests built on the shared fixture create a source,
 * change it, run frames where time matters, then read the source or the voice it holds on the
 * device. Two tables cover timing by pitch and looping, and loudness by volume, mute and master
 * volume. The rest deal with enabling, destruction, moving objects, scene content and an engine
 * without a device.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/ComponentRegistry.h"

namespace lh {
namespace {

using test::AudioTest;
using ::testing::HasSubstr;

class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, PlaysStopsAndPausesWhereItWas) {
    AudioSource& source = Source("HalfSecond");
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // Seconds rounds to whole frames of 1/60, so 0.2 is 12 frames and the position can be checked
    // to a millionth.
    Seconds(0.2);
    EXPECT_NEAR(source.time(), 0.2, 1e-6);

    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    Seconds(1.0);
    EXPECT_NEAR(source.time(), 0.2, 1e-6) << "a paused source keeps its place";

    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Seconds(0.1);
    EXPECT_NEAR(source.time(), 0.3, 1e-6) << "resumed, not restarted";

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsAndSetTimeCuesTheNextStart) {
    AudioSource& source = Source("HalfSecond");
    source.Play();
    Seconds(0.3);
    source.Play();
    EXPECT_EQ(source.time(), 0.0);

    source.Stop();
    // Cued at 0.4 in a clip of 0.5 seconds, the source has 0.1 left: 3 frames bring it to 0.45,
    // and the 6 after that would reach 0.55, past the end.
    source.SetTime(0.4);
    source.Play();
    Seconds(0.05);
    EXPECT_NEAR(source.time(), 0.45, 1e-6);
    Seconds(0.1);
    EXPECT_FALSE(source.isPlaying()) << "started near the end, so ended early";
}

// One row of the playback table. The clip is half a second long, so it should end once after times
// pitch passes 0.5, unless loop is set.
struct Timing {
    const char* name;
    bool loop;
    float pitch;
    double after;  // seconds of play
    bool playing;
};

class AudioSourceTimingTest : public AudioTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(AudioSourceTimingTest, AClipEndsAfterItsLengthAtItsPitchUnlessItLoops) {
    const Timing& t = GetParam();
    AudioSource& source = Source("HalfSecond");
    source.SetLoop(t.loop);
    source.SetPitch(t.pitch);
    source.Play();
    Seconds(t.after);
    EXPECT_EQ(source.isPlaying(), t.playing);
    if (t.loop) {
        // A loop's position is what remains after whole rounds: 2.9 seconds at pitch 1.5 play 4.35
        // seconds of clip, which is eight rounds of 0.5 and 0.35 into the ninth.
        EXPECT_NEAR(source.time(), std::fmod(t.after * t.pitch, 0.5), 1e-6);
    } else if (t.playing) {
        EXPECT_NEAR(source.time(), t.after * t.pitch, 1e-6);
    } else {
        EXPECT_EQ(source.time(), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Clock, AudioSourceTimingTest,
                         ::testing::Values(Timing{"JustBeforeItsEnd", false, 1, 0.45, true},
                                           Timing{"JustAfterItsEnd", false, 1, 0.55, false},
                                           Timing{"FasterEndsSooner", false, 2, 0.3, false},
                                           Timing{"SlowerLastsLonger", false, 0.5f, 0.9, true},
                                           Timing{"LoopingGoesRound", true, 1, 2.2, true},
                                           Timing{"LoopingFaster", true, 1.5f, 2.9, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AudioSourceTest, PlaysOnWhileTheGameIsPaused) {
    AudioSource& source = Source("HalfSecond");
    engine().clock().SetTimeScale(0);
    source.Play();
    // This is 36 frames, longer than the clip, so a source driven by the stopped game clock would
    // still be playing.
    Seconds(0.6);
    EXPECT_FALSE(source.isPlaying()) << "sound runs on real time, not game time";
}

TEST_F(AudioSourceTest, APitchChangeMidwayKeepsTheTimeAlreadyPlayed) {
    AudioSource& source = Source("HalfSecond");
    source.Play();
    Seconds(0.2);
    source.SetPitch(2);
    Seconds(0.1);
    // 0.2 seconds at pitch 1 and 0.1 at pitch 2 give 0.4. Applying the new pitch to the whole 0.3
    // would give 0.6, beyond the clip's end.
    EXPECT_NEAR(source.time(), 0.4, 1e-6);
    EXPECT_EQ(VoiceOf(source).pitch, 2.0f) << "at once";
}

TEST_F(AudioSourceTest, StopsWhenItsObjectOrItIsDisabledAndPlaysOnAwakeWhenEnabled) {
    AudioSource& source = Source("HalfSecond");
    source.SetLoop(true);
    source.SetPlayOnAwake(true);
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());

    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying()) << "play on awake plays each time the source is enabled";
    Seconds(0.2);
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);

    source.SetPlayOnAwake(false);
    source.SetEnabled(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, StopsAndGivesBackItsVoiceWhenDestroyed) {
    GameObject& truck = world().CreateObject("Truck");
    AudioSource& source = Source("HalfSecond", "Engine");
    source.gameObject().SetParent(&truck);
    source.SetLoop(true);
    source.Play();
    // The id is copied while the source exists, because the reference dangles once the truck and
    // its child are gone.
    const VoiceId voice = source.voice();
    ASSERT_TRUE(device().IsPlaying(voice));

    world().Destroy(truck);
    Frames(1);
    EXPECT_FALSE(device().IsPlaying(voice));
    EXPECT_EQ(device().Inspect(voice), nullptr);
    EXPECT_EQ(device().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, RefusesToPlayWhileDisabled) {
    AudioSource& source = Source("HalfSecond", "Radio");
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THAT(messages_, ::testing::Contains(HasSubstr("'Radio' cannot play")));
}

TEST_F(AudioSourceTest, AnUnknownClipIsReportedAndPlaysNothing) {
    AudioSource& source = Source("Hron", "Horn Button");
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clipLength(), 0.0);
    EXPECT_THAT(messages_, ::testing::Contains(AllOf(HasSubstr("'Horn Button'"),
                                                     HasSubstr("no audio clip named 'Hron'"))));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource& source = Source("HalfSecond");
    source.Play();
    source.SetClip("Switch");
    EXPECT_FALSE(source.isPlaying());
    // The idle voice already holds the new clip before Play is called, so a change of clip
    // replaces the sound without starting it.
    EXPECT_EQ(VoiceOf(source).clip->name(), "Switch");
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

struct Loudness {
    const char* name;
    float volume;
    bool mute;
    float master;
    float gain;    // the voice's own, before the master volume
    float output;  // what reaches the speakers
};

class AudioSourceLoudnessTest : public AudioTest, public ::testing::WithParamInterface<Loudness> {};

// Volume and master volume are each held to 0 through 1 and then multiplied, and mute turns the
// voice's own gain to 0. With volume 0.8 and master 0.5 the gain stays 0.8 and the output is 0.4;
// volume 3 and master 2 both count as 1. No frame runs between the setters and the checks, so the
// values must reach the device directly.
TEST_P(AudioSourceLoudnessTest, VolumeMuteAndMasterVolumeReachTheDeviceAtOnce) {
    const Loudness& l = GetParam();
    AudioSource& source = Source("HalfSecond");
    source.SetLoop(true);
    source.Play();
    source.SetVolume(l.volume);
    source.SetMute(l.mute);
    device().SetMasterVolume(l.master);
    EXPECT_FLOAT_EQ(device().Gain(source.voice()), l.gain);
    EXPECT_FLOAT_EQ(device().OutputGain(source.voice()), l.output);
    EXPECT_TRUE(source.isPlaying()) << "muting does not stop the sound";
}

INSTANTIATE_TEST_SUITE_P(Gain, AudioSourceLoudnessTest,
                         ::testing::Values(Loudness{"Full", 1, false, 1, 1, 1},
                                           Loudness{"HalfUnderMaster", 0.8f, false, 0.5f, 0.8f,
                                                    0.4f},
                                           Loudness{"Muted", 0.8f, true, 1, 0, 0},
                                           Loudness{"MasterOff", 1, false, 0, 1, 0},
                                           Loudness{"ClampedUp", 3, false, 2, 1, 1},
                                           Loudness{"ClampedDown", -1, false, -1, 0, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AudioSourceTest, UnmutingRestoresTheVolume) {
    AudioSource& source = Source("HalfSecond");
    source.SetVolume(0.3f);
    source.SetMute(true);
    // Muting must leave the stored volume alone, or there would be no 0.3 to go back to.
    source.SetMute(false);
    EXPECT_FLOAT_EQ(device().Gain(source.voice()), 0.3f);
}

TEST_F(AudioSourceTest, VoicesAndTheListenerFollowTheirObjects) {
    GameObject& truck = world().CreateObject("Truck");
    AudioSource& engineSound = Source("HalfSecond", "Engine");
    engineSound.gameObject().SetParent(&truck);
    engineSound.gameObject().transform().SetLocalPosition({0, 1, 3});
    engineSound.SetSpatial(true);
    engineSound.SetDistances(2, 60);

    GameObject& camera = world().CreateObject("Main Camera");
    camera.AddComponent<AudioListener>();
    camera.transform().SetPosition({0, 2, -5});
    camera.transform().SetEulerAngles({0, 90, 0});

    // The truck moves after the source was set up, and the frame carries the new place to the
    // voice: the parent's (10, 0, 0) plus the local (0, 1, 3) is (10, 1, 3).
    truck.transform().SetPosition({10, 0, 0});
    Frames(1);
    const auto& voice = VoiceOf(engineSound);
    EXPECT_TRUE(voice.spatial);
    EXPECT_EQ(voice.minDistance, 2.0f);
    EXPECT_EQ(voice.maxDistance, 60.0f);
    EXPECT_NEAR(voice.position.x, 10, 1e-5);
    EXPECT_NEAR(voice.position.y, 1, 1e-5);
    EXPECT_NEAR(voice.position.z, 3, 1e-5);
    EXPECT_NEAR(device().listenerPosition().z, -5, 1e-5);
    EXPECT_NEAR(device().listenerForward().x, 1, 1e-5) << "turned to face +x";
    EXPECT_NEAR(device().listenerUp().y, 1, 1e-5);
}

TEST_F(AudioSourceTest, TheListenerEnabledLastHearsAndTheOneBeforeTakesOver) {
    GameObject& cab = world().CreateObject("Cab Camera");
    cab.transform().SetPosition({1, 0, 0});
    auto& cabEars = cab.AddComponent<AudioListener>();
    GameObject& chase = world().CreateObject("Chase Camera");
    chase.transform().SetPosition({2, 0, 0});
    chase.AddComponent<AudioListener>();

    Frames(1);
    EXPECT_EQ(device().listenerPosition().x, 2.0f);
    // Disabling the newer listener hands hearing back to the one enabled before it, so x goes from
    // 2 to 1 without touching the cab camera.
    chase.SetActive(false);
    Frames(1);
    EXPECT_EQ(device().activeListener(), &cabEars);
    EXPECT_EQ(device().listenerPosition().x, 1.0f);
}

TEST_F(AudioSourceTest, ContentSetsTheFieldsAndHandlersCallTheOperations) {
    Write("scenes/Yard.json", R"({"objects": [{"name": "Trailer", "position": [4, 0, 0],
        "components": [{"type": "AudioSource", "clip": "HalfSecond", "loop": true,
                        "volume": 0.5, "pitch": 1.25, "spatial": true,
                        "minDistance": 2, "maxDistance": 40}]}]})");
    ASSERT_TRUE(engine().scenes().LoadScene("Yard").ok());
    auto* source = world().Find("Trailer")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying()) << "plays on awake unless told not to";
    // This refers to the device's live voice, not a copy, so the later check of gain sees what
    // SetVolume changed.
    const auto& voice = VoiceOf(*source);
    EXPECT_TRUE(voice.loop);
    EXPECT_EQ(voice.gain, 0.5f);
    EXPECT_EQ(voice.pitch, 1.25f);
    EXPECT_TRUE(voice.spatial);
    EXPECT_EQ(voice.maxDistance, 40.0f);
    EXPECT_EQ(voice.position.x, 4.0f);

    const ComponentType* type = engine().registry().Find("AudioSource");
    ASSERT_NE(type, nullptr);
    // The method is found by name in the registered type and gets its value wrapped in a
    // MethodArgument, so the call does not name the C++ function.
    type->methods.at("SetVolume").call(*source, MethodArgument(0.25f));
    EXPECT_EQ(voice.gain, 0.25f);
    type->methods.at("Stop").call(*source, MethodArgument());
    EXPECT_FALSE(source->isPlaying());
}

// The engine is built here rather than taken from AudioTest, whose constructor provides a device.
// With none provided, Play does nothing and says nothing: the source keeps kNoVoice and no message
// is logged.
TEST(AudioSourceWithoutDevice, StaysSilentAndQuiet) {
    Engine engine(EngineConfig{.contentDir = {}, .seed = 1, .stores = {}});
    std::vector<std::string> messages;
    engine.log().SetSink([&](LogLevel, std::string_view m) { messages.emplace_back(m); });
    auto& source = engine.world().CreateObject("Radio").AddComponent<AudioSource>();
    source.SetClip("Horn");
    source.Play();
    engine.RunFrame(1.0 / 60.0);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.voice(), kNoVoice);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace lh
