/*
 * Keeps a sound's settings in its own fields and mirrors them onto a device voice once it has one.
 * Setters store first and forward only if there is a voice; EnsureVoice later sends everything
 * stored so far through ApplyAll and ResolveClip. The device pointer is set before a voice can be,
 * so a voice other than kNoVoice also means that device_ may be used, and that is the one check
 * most methods make.
 */
#include "platform/audio/AudioSource.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

namespace lh {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        engine().log().Warning(
            fmt::format("'{}' cannot play: its AudioSource is disabled or the object is inactive",
                        gameObject().name()));
        return;
    }
    // EnsureVoice tries again on each Play, so a source that found no free voice in Awake can
    // still get one later. A name that was not found has already been logged by ResolveClip, so
    // nothing more is said here.
    if (!EnsureVoice() || !resolved_) return;
    // Placed now, so that the first moment of the sound comes from the right place.
    device_->SetPosition(voice_, transform().position());
    device_->Play(voice_);
}

void AudioSource::Stop() {
    if (voice_ != kNoVoice) device_->Stop(voice_);
}

void AudioSource::Pause() {
    if (voice_ != kNoVoice) device_->Pause(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ != kNoVoice && device_->IsPlaying(voice_);
}

bool AudioSource::isPaused() const {
    return voice_ != kNoVoice && device_->IsPaused(voice_);
}

double AudioSource::time() const {
    return voice_ != kNoVoice ? device_->PlaybackTime(voice_) : 0.0;
}

void AudioSource::SetTime(double seconds) {
    // Without a voice the time is not remembered, unlike the other settings.
    if (voice_ != kNoVoice) device_->SetPlaybackTime(voice_, seconds);
}

void AudioSource::SetClip(const std::string& name) {
    clip_ = name;
    // Without a voice the name just waits in clip_ until EnsureVoice looks it up.
    if (voice_ != kNoVoice) ResolveClip();
}

double AudioSource::clipLength() const {
    // The clip is looked up only once there is a voice, so this is 0 before then even if a name is
    // set.
    return resolved_ ? resolved_->length() : 0.0;
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ != kNoVoice) device_->SetLoop(voice_, loop_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != kNoVoice) device_->SetGain(voice_, EffectiveGain());
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (voice_ != kNoVoice) device_->SetPitch(voice_, pitch_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (voice_ != kNoVoice) device_->SetGain(voice_, EffectiveGain());
}

void AudioSource::SetSpatial(bool spatial) {
    spatial_ = spatial;
    if (voice_ != kNoVoice) device_->SetSpatial(voice_, spatial_);
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    minDistance_ = std::max(minDistance, 0.0f);
    // The far limit is never less than the near one: distances of 5 and 2 are stored as 5 and 5.
    maxDistance_ = std::max(maxDistance, minDistance_);
    if (voice_ != kNoVoice) device_->SetDistances(voice_, minDistance_, maxDistance_);
}

void AudioSource::Fields(FieldReader& fields) {
    fields("clip", clip_)("loop", loop_)("volume", volume_)("pitch", pitch_)("mute", mute_)(
        "playOnAwake", playOnAwake_)("spatial", spatial_)("minDistance", minDistance_)(
        "maxDistance", maxDistance_);
    // The reader fills the fields directly, past the setters, so their limits are applied again
    // here. A pitch of 10, for example, becomes 4. The device is not told; ApplyAll sends the
    // values when a voice is made.
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    pitch_ = std::clamp(pitch_, kMinPitch, kMaxPitch);
    minDistance_ = std::max(minDistance_, 0.0f);
    maxDistance_ = std::max(maxDistance_, minDistance_);
}

void AudioSource::Awake() {
    // The result can be ignored, because Play asks for a voice again.
    EnsureVoice();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // The voice must go back before its id is cleared; after that, calls such as Stop and
    // SetVolume no longer reach the device.
    if (voice_ != kNoVoice) device_->DestroyVoice(voice_);
    voice_ = kNoVoice;
    resolved_ = nullptr;
}

bool AudioSource::EnsureVoice() {
    if (voice_ != kNoVoice) return true;
    device_ = engine().Get<AudioDevice>();
    if (!device_) return false;
    voice_ = device_->CreateVoice();
    if (voice_ == kNoVoice) {
        engine().log().Warning(
            fmt::format("'{}' stays silent: the sound device plays no more sounds at once",
                        gameObject().name()));
        return false;
    }
    // ApplyAll and ResolveClip use voice_ unchecked, so they may run only from here on.
    device_->Follow(voice_, gameObject());
    ApplyAll();
    ResolveClip();
    return true;
}

void AudioSource::ResolveClip() {
    // Cleared first, so an empty or unknown name ends as a null clip. Passing that null to the
    // device also takes the previous clip off the voice.
    resolved_ = nullptr;
    if (!clip_.empty()) {
        auto found = device_->clips().Get(clip_);
        if (found) {
            resolved_ = found.value();
        } else {
            engine().log().Warning(
                fmt::format("AudioSource on '{}': {}", gameObject().name(), found.error().message));
        }
    }
    device_->SetClip(voice_, resolved_);
}

void AudioSource::ApplyAll() {
    device_->SetLoop(voice_, loop_);
    // Muting changes only the gain sent; volume_ keeps its value, so unmuting brings it back.
    device_->SetGain(voice_, EffectiveGain());
    device_->SetPitch(voice_, pitch_);
    device_->SetSpatial(voice_, spatial_);
    device_->SetDistances(voice_, minDistance_, maxDistance_);
    device_->SetPosition(voice_, transform().position());
}

}  // namespace lh
