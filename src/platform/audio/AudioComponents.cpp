/*
 * Binds the audio component types to the string names through which the registry knows them. The
 * source also gets its playback and setting methods bound by name, each string matching the member
 * it calls.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

namespace lh {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource")
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("SetClip", &AudioSource::SetClip)
        .Method("SetLoop", &AudioSource::SetLoop)
        .Method("SetVolume", &AudioSource::SetVolume)
        .Method("SetPitch", &AudioSource::SetPitch)
        .Method("SetMute", &AudioSource::SetMute);
    // The listener needs no methods here, because it does its work by being enabled and disabled.
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace lh
