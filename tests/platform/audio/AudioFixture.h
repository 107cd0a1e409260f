#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/TempDir.h"

namespace lh::test {

// A tone of exactly this many seconds, for timing playback against the clock.
inline AudioClip Tone(std::string name, double seconds) {
    constexpr int kRate = 8000;
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(
                                std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / kRate));
    return AudioClip(std::move(name), kRate, std::move(samples));
}

// An engine over a content folder of its own with the silent sound device in it, as the game
// runs headless.
class AudioTest : public ::testing::Test {
  protected:
    AudioTest() : content_("lh-audio") {
        std::filesystem::create_directories(content_ / "scenes");
        engine_ = std::make_unique<Engine>(
            EngineConfig{.contentDir = content_.Path(), .seed = 3, .stores = {}});
        device_ = std::make_unique<SilentAudioDevice>(engine_->clock());
        engine_->Provide<AudioDevice>(*device_);
        engine_->AddSystem(*device_);
        RegisterAudioComponents(engine_->registry());
        engine_->log().SetSink(
            [this](LogLevel, std::string_view message) { messages_.emplace_back(message); });
        EXPECT_TRUE(device_->clips().Add(Tone("HalfSecond", 0.5)).ok());
    }
    ~AudioTest() override {
        // The world's teardown still releases voices on the device.
        engine_.reset();
        device_.reset();
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    SilentAudioDevice& device() { return *device_; }

    // Ends each frame for the device as well; ending a frame twice moves the device's time
    // once, so this holds whether or not the engine's frame reached its systems already.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->RunFrame(1.0 / 60.0);
            device_->EndFrame();
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    // An object with a source of the named clip that does not start by itself.
    AudioSource& Source(const std::string& clip, const std::string& name = "Cab") {
        GameObject& object = world().CreateObject(name);
        auto& source = object.AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(clip);
        return source;
    }
    const SilentAudioDevice::Voice& VoiceOf(const AudioSource& source) {
        const auto* voice = device().Inspect(source.voice());
        EXPECT_NE(voice, nullptr);
        static const SilentAudioDevice::Voice none;
        return voice ? *voice : none;
    }

    void Write(const std::string& relative, const std::string& text) {
        content_.Write(relative, text);
    }

    std::vector<std::string> messages_;

  private:
    TempDir content_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SilentAudioDevice> device_;
};

}  // namespace lh::test
