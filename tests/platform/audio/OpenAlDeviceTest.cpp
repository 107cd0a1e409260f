/*
 * Runs the OpenAL device against a null output: through the AudioDevice interface by voice id,
 * through an engine with a sound source, and by opening an output that does not exist. The first
 * two share a fixture that skips them when no device opens. Mixing happens in real time, so the
 * checks ask for states and ranges rather than exact positions in a playing clip.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "AudioFixture.h"
#include "platform/audio/OpenAlAudioDevice.h"

namespace lh {
namespace {

// OpenAL Soft with its null output: it mixes in real time into nothing, so the real device
// can be driven without speakers.
class OpenAlDeviceTest : public ::testing::Test {
  protected:
    // The variables are set before Open, because OpenAL Soft reads them when it starts up. A skip
    // in SetUp also keeps the test body from running, so the bodies can rely on device_ being set.
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        ::setenv("ALSOFT_LOGLEVEL", "0", 1);
        auto opened = OpenAlAudioDevice::Open();
        if (!opened) GTEST_SKIP() << "no OpenAL output: " << opened.error().message;
        device_ = std::move(opened.value());
    }

    std::unique_ptr<OpenAlAudioDevice> device_;
};

TEST_F(OpenAlDeviceTest, PlaysPausesAndStopsAClip) {
    AudioDevice& device = *device_;
    auto clip = device.clips().Get("EngineIdle");
    ASSERT_TRUE(clip.ok());
    const VoiceId voice = device.CreateVoice();
    ASSERT_NE(voice, kNoVoice);
    device.SetClip(voice, clip.value());
    device.SetLoop(voice, true);
    device.SetGain(voice, 0.5f);
    device.SetPitch(voice, 1.3f);
    device.SetSpatial(voice, true);
    device.SetDistances(voice, 2, 50);
    // (3, 0, 4) is 5 away from the listener, between the distances 2 and 50. The gain read back
    // later is still the voice's own 0.5, without distance or master volume.
    device.SetPosition(voice, {3, 0, 4});
    device.SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    device.SetMasterVolume(0.8f);

    device.Play(voice);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_FLOAT_EQ(device.Gain(voice), 0.5f);
    EXPECT_GE(device.PlaybackTime(voice), 0.0);
    EXPECT_LT(device.PlaybackTime(voice), clip.value()->length());

    device.Pause(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_TRUE(device.IsPaused(voice));
    device.Play(voice);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.PlaybackTime(voice), 0.0);
    device.DestroyVoice(voice);
    EXPECT_FALSE(device.IsPlaying(voice)) << "a released voice is unknown";
}

TEST_F(OpenAlDeviceTest, DrivesAnAudioSourceThroughTheEngine) {
    // Being local, the engine is destroyed before the fixture's device_, so sources released in
    // its teardown still have their device.
    Engine engine(EngineConfig{.contentDir = {}, .seed = 1, .stores = {}});
    engine.Provide<AudioDevice>(*device_);
    engine.AddSystem(*device_);
    GameObject& truck = engine.world().CreateObject("Truck");
    auto& horn = truck.AddComponent<AudioSource>();
    horn.SetPlayOnAwake(false);
    horn.SetClip("Horn");
    horn.SetLoop(true);
    horn.Play();
    engine.RunFrame(1.0 / 60.0);
    device_->EndFrame();
    EXPECT_TRUE(horn.isPlaying());
    truck.SetActive(false);
    EXPECT_FALSE(horn.isPlaying());
}

TEST(OpenAlDeviceOpen, ANamedOutputThatIsNotThereIsAnErrorValue) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    auto opened = OpenAlAudioDevice::Open("No Such Output");
    ASSERT_FALSE(opened.ok());
    EXPECT_THAT(opened.error().message, ::testing::HasSubstr("'No Such Output'"));
}

}  // namespace
}  // namespace lh
