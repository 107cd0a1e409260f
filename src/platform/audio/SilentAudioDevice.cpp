/*
 * Simulates playback by clock arithmetic on a table of voices. Setters and transport calls change
 * an entry through Find and ignore an unknown id; queries read through Inspect and answer false or
 * 0 for one. Advance is the one place where elapsed time is added, and calls whose result depends
 * on the current position run it first. Queries do not, so they report the position as of the last
 * Advance.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/Clock.h"

namespace lh {

SilentAudioDevice::SilentAudioDevice(const Clock& clock) : clock_(clock) {}

VoiceId SilentAudioDevice::CreateVoice() {
    // Ids count up and are not handed out again on release, so a stale id finds nothing rather
    // than another voice.
    const VoiceId voice = nextVoice_++;
    voices_.emplace(voice, Voice{});
    return voice;
}

void SilentAudioDevice::ReleaseVoice(VoiceId voice) {
    voices_.erase(voice);
}

// The pointer stays good while other voices come and go, since unordered_map does not move its
// elements; only erasing this voice ends it.
SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) {
    const auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

const SilentAudioDevice::Voice* SilentAudioDevice::Inspect(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

// Adds the clock time since lastTick times the pitch, so a second call at the same clock reading
// adds nothing. A 2 s clip at pitch 1.5 stands at 1.5 after 1 s and passes its end at 2.25 after
// 1.5 s: a loop goes on from 0.25, any other voice stops at 0.
void SilentAudioDevice::Advance(Voice& v) const {
    const double now = clock_.UnscaledTime();
    if (!v.playing) {
        // The tick moves on even in silence, so that this span is not counted later as playback.
        v.lastTick = now;
        return;
    }
    v.time += (now - v.lastTick) * v.pitch;
    v.lastTick = now;
    const double length = v.clip ? v.clip->length() : 0.0;
    if (v.time < length) return;
    // fmod copes with a step that spans several lengths; a zero length must not reach it, as the
    // result would be NaN.
    if (v.loop && length > 0) {
        v.time = std::fmod(v.time, length);
    } else {
        v.playing = false;
        v.time = 0;
    }
}

void SilentAudioDevice::SetClip(VoiceId voice, const AudioClip* clip) {
    if (Voice* v = Find(voice)) {
        // Clears the position, pause and cue that belonged to the old clip. Stop erases nothing,
        // so v stays valid.
        Stop(voice);
        v->clip = clip;
    }
}

void SilentAudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

void SilentAudioDevice::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = std::clamp(gain, 0.0f, 1.0f);
}

void SilentAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) {
        // Settles the time already run at the old pitch; otherwise the whole span since lastTick
        // would count at the new one.
        Advance(*v);
        // A negative pitch becomes 0, which holds the position while the voice still counts as
        // playing.
        v->pitch = std::max(pitch, 0.0f);
    }
}

void SilentAudioDevice::SetSpatial(VoiceId voice, bool spatial) {
    if (Voice* v = Find(voice)) v->spatial = spatial;
}

void SilentAudioDevice::SetDistances(VoiceId voice, float minDistance, float maxDistance) {
    if (Voice* v = Find(voice)) {
        v->minDistance = minDistance;
        v->maxDistance = maxDistance;
    }
}

void SilentAudioDevice::SetPosition(VoiceId voice, glm::vec3 position) {
    if (Voice* v = Find(voice)) v->position = position;
}

void SilentAudioDevice::Play(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !v->clip || v->clip->sampleCount() == 0) return;
    // A paused voice resumes where it was. Any other starts at the cue, which is used up, so
    // playing a voice that is already playing restarts it from 0.
    if (!v->paused) v->time = std::exchange(v->cue, 0.0);
    v->playing = true;
    v->paused = false;
    v->lastTick = clock_.UnscaledTime();
}

void SilentAudioDevice::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !v->playing) return;
    Advance(*v);
    // The clip may have ended on the way here.
    v->paused = v->playing;
    v->playing = false;
}

void SilentAudioDevice::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->playing = false;
        v->paused = false;
        v->time = 0;
        v->cue = 0;
    }
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Inspect(voice);
    return v && v->playing;
}

bool SilentAudioDevice::IsPaused(VoiceId voice) const {
    const Voice* v = Inspect(voice);
    return v && v->paused;
}

double SilentAudioDevice::PlaybackTime(VoiceId voice) const {
    const Voice* v = Inspect(voice);
    return v ? v->time : 0.0;
}

void SilentAudioDevice::SetPlaybackTime(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    // May end the clip, so it has to come before the choice below: a voice that has just ended
    // takes the new position as its cue.
    Advance(*v);
    const double at = std::clamp(seconds, 0.0, v->clip->length());
    (v->playing || v->paused ? v->time : v->cue) = at;
}

float SilentAudioDevice::Gain(VoiceId voice) const {
    const Voice* v = Inspect(voice);
    return v ? v->gain : 0.0f;
}

float SilentAudioDevice::OutputGain(VoiceId voice) const {
    const Voice* v = Inspect(voice);
    return v && v->playing ? v->gain * masterVolume() : 0.0f;
}

void SilentAudioDevice::SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    listenerPosition_ = position;
    listenerForward_ = forward;
    listenerUp_ = up;
}

void SilentAudioDevice::EndFrame() {
    AudioDevice::EndFrame();
    for (auto& [voice, v] : voices_)
        Advance(v);
}

}  // namespace lh
