/*
 * Keeps what any sound backend needs whatever library plays the sound: which object each voice
 * follows, the order of enabled listeners and the master volume. EndFrame reads that state and
 * passes positions to the virtual setters that a concrete device implements.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"

namespace lh {

AudioDevice::AudioDevice() = default;
AudioDevice::~AudioDevice() = default;

void AudioDevice::DestroyVoice(VoiceId voice) {
    // Dropped before the release, so that EndFrame no longer moves a voice the backend has given
    // up.
    followed_.erase(voice);
    ReleaseVoice(voice);
}

void AudioDevice::Follow(VoiceId voice, GameObject& object) {
    if (voice != kNoVoice) followed_[voice] = &object;
}

void AudioDevice::AddListener(AudioListener& listener) {
    // Taking out an earlier entry first keeps the listener in the list once and moves it to the
    // end, where the newest belongs.
    RemoveListener(listener);
    listeners_.emplace_back(&listener);
}

void AudioDevice::RemoveListener(const AudioListener& listener) {
    // References that have gone empty are swept out in the same pass.
    std::erase_if(listeners_,
                  [&](const Ref<AudioListener>& r) { return !r || r.get() == &listener; });
}

AudioListener* AudioDevice::activeListener() const {
    // Searched from the newest back, skipping references whose listener is gone.
    for (auto at = listeners_.rbegin(); at != listeners_.rend(); ++at)
        if (AudioListener* listener = at->get()) return listener;
    return nullptr;
}

void AudioDevice::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMasterVolume(masterVolume_);
}

void AudioDevice::EndFrame() {
    for (const auto& [voice, object] : followed_)
        if (object) SetPosition(voice, object->transform().position());
    if (const AudioListener* listener = activeListener()) {
        const Transform& ears = listener->transform();
        SetListener(ears.position(), ears.forward(), ears.up());
    }
}

}  // namespace lh
