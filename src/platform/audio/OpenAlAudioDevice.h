#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/base/Result.h"

namespace lh {

// The sound device on OpenAL Soft. World positions keep the game's convention (x right, y up,
// z forward) and are mirrored into OpenAL's right-handed space here. One device at a time
// owns the process's current OpenAL context.
class OpenAlAudioDevice final : public AudioDevice {
  public:
    // Opens the named output, or the system's default one for "". An error when there is no
    // output to open, so the app can fall back to the silent twin.
    static Result<std::unique_ptr<OpenAlAudioDevice>> Open(const std::string& outputName = "");
    ~OpenAlAudioDevice() override;

    // The output OpenAL opened, as it names it.
    const std::string& outputName() const;

    VoiceId CreateVoice() override;
    void SetClip(VoiceId voice, const AudioClip* clip) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetSpatial(VoiceId voice, bool spatial) override;
    void SetDistances(VoiceId voice, float minDistance, float maxDistance) override;
    void SetPosition(VoiceId voice, glm::vec3 position) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double PlaybackTime(VoiceId voice) const override;
    void SetPlaybackTime(VoiceId voice, double seconds) override;
    float Gain(VoiceId voice) const override;
    void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) override;

  protected:
    void ReleaseVoice(VoiceId voice) override;
    void ApplyMasterVolume(float volume) override;

  private:
    struct State;
    explicit OpenAlAudioDevice(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace lh
