#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <unordered_map>

#include "platform/audio/AudioDevice.h"

namespace lh {

class Clock;

// The headless twin of the sound device: it plays nothing but keeps every voice's state, and
// its playback time runs with the engine's unscaled clock (a paused game does not pause the
// sound device), so a clip that does not loop ends after its length at its pitch. Time moves
// at the end of each frame and whenever a voice's speed changes; ending a frame twice moves
// it once.
class SilentAudioDevice final : public AudioDevice {
  public:
    struct Voice {
        const AudioClip* clip = nullptr;
        bool loop = false;
        float gain = 1;
        float pitch = 1;
        bool spatial = false;
        float minDistance = 1;
        float maxDistance = 500;
        glm::vec3 position{0.0f};
        bool playing = false;
        bool paused = false;
        double time = 0;
        double cue = 0;       // where the next play from stopped starts
        double lastTick = 0;  // unscaled time up to which time has run
    };

    explicit SilentAudioDevice(const Clock& clock);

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

    void EndFrame() override;

    // What a voice is set to, for tests; nullptr for an unknown voice.
    const Voice* Inspect(VoiceId voice) const;
    std::size_t voiceCount() const { return voices_.size(); }
    // How loud the voice reaches the speakers before distance: its gain under the master
    // volume while it plays, 0 otherwise.
    float OutputGain(VoiceId voice) const;

    glm::vec3 listenerPosition() const { return listenerPosition_; }
    glm::vec3 listenerForward() const { return listenerForward_; }
    glm::vec3 listenerUp() const { return listenerUp_; }

  protected:
    void ReleaseVoice(VoiceId voice) override;
    void ApplyMasterVolume(float) override {}

  private:
    Voice* Find(VoiceId voice);
    void Advance(Voice& voice) const;

    const Clock& clock_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    glm::vec3 listenerPosition_{0.0f};
    glm::vec3 listenerForward_{0.0f, 0.0f, 1.0f};
    glm::vec3 listenerUp_{0.0f, 1.0f, 0.0f};
};

}  // namespace lh
