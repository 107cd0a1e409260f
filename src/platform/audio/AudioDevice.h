#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace lh {

class AudioClip;
class AudioListener;
class GameObject;

// One sound the device can play at a time; AudioSource owns one each.
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// The sound backend, reached by components as engine.Get<AudioDevice>(). The app picks the
// real device or the silent twin and adds it to the engine as a system: at the end of each
// frame the device moves voices and the listener to where their objects went. Calls with an
// unknown voice do nothing.
class AudioDevice : public EngineSystem {
  public:
    AudioDevice();
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The clips this device plays; they live as long as the device.
    ClipLibrary& clips() { return clips_; }

    // --- voices ---------------------------------------------------------------------------
    // kNoVoice when the device can play no more sounds at once.
    virtual VoiceId CreateVoice() = 0;
    void DestroyVoice(VoiceId voice);

    // Stops the voice; the clip must be one of clips() (or otherwise outlive the device).
    virtual void SetClip(VoiceId voice, const AudioClip* clip) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // 0..1 before the master volume.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // Playback speed: 2 plays an octave up in half the time.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // A spatial voice is placed in the world and fades from minDistance out to maxDistance;
    // a flat one plays at the listener, whatever its position.
    virtual void SetSpatial(VoiceId voice, bool spatial) = 0;
    virtual void SetDistances(VoiceId voice, float minDistance, float maxDistance) = 0;
    virtual void SetPosition(VoiceId voice, glm::vec3 position) = 0;

    // From the start; a paused voice resumes where it was instead.
    virtual void Play(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // A paused voice is not playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Seconds into the clip; 0 when stopped. Set on a stopped voice, it is where the next
    // Play starts.
    virtual double PlaybackTime(VoiceId voice) const = 0;
    virtual void SetPlaybackTime(VoiceId voice, double seconds) = 0;
    virtual float Gain(VoiceId voice) const = 0;

    // The voice takes the world position of the object at the end of every frame, until the
    // object or the voice is gone.
    void Follow(VoiceId voice, GameObject& object);

    // --- listener -------------------------------------------------------------------------
    // In world space: where the ears are, where they face and which way is up.
    virtual void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) = 0;
    // The listener enabled last is the one that hears; when it goes, the one before it
    // takes over.
    void AddListener(AudioListener& listener);
    void RemoveListener(const AudioListener& listener);
    AudioListener* activeListener() const;

    // The game's overall audio volume, 0..1, over every voice.
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    // Moves the voices and the listener to their objects' positions.
    void EndFrame() override;

  protected:
    virtual void ReleaseVoice(VoiceId voice) = 0;
    virtual void ApplyMasterVolume(float volume) = 0;

  private:
    ClipLibrary clips_;
    std::unordered_map<VoiceId, Ref<GameObject>> followed_;
    std::vector<Ref<AudioListener>> listeners_;
    float masterVolume_ = 1;
};

}  // namespace lh
