#pragma once

#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace lh {

class AudioClip;

// Plays a clip of the device's library from its object. Changes of volume, pitch, mute and
// the rest reach the sound at once; disabling or destroying the object stops it. Without an
// audio device in the engine it stays silent and reports nothing playing.
class AudioSource : public Component {
  public:
    // From the start; after Pause, from where it paused. Refused on a disabled source.
    void Play();
    void Stop();
    void Pause();
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip; set while stopped, it is where the next Play starts.
    double time() const;
    void SetTime(double seconds);

    const std::string& clip() const { return clip_; }
    // Stops the source and takes the named clip; an unknown name is reported and leaves
    // the source without a clip.
    void SetClip(const std::string& name);
    // The clip's length in seconds at pitch 1; 0 without a clip.
    double clipLength() const;

    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to kMinPitch..kMaxPitch
    bool mute() const { return mute_; }
    // A muted source plays on silently, so it is in step when unmuted.
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    // Plays each time the source is enabled.
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool spatial() const { return spatial_; }
    void SetSpatial(bool spatial);
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    // Full volume up to minDistance, fading beyond it and no further after maxDistance.
    void SetDistances(float minDistance, float maxDistance);

    // The device's voice for this source; kNoVoice until it has one.
    VoiceId voice() const { return voice_; }

    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The voice on the engine's device, made on first need.
    bool EnsureVoice();
    void ResolveClip();
    void ApplyAll();
    float EffectiveGain() const { return mute_ ? 0.0f : volume_; }

    std::string clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool spatial_ = false;
    float minDistance_ = 1;
    float maxDistance_ = 500;

    AudioDevice* device_ = nullptr;
    VoiceId voice_ = kNoVoice;
    const AudioClip* resolved_ = nullptr;
};

}  // namespace lh
