#pragma once

namespace lh {

class AudioSource;
class World;

// Mutes or unmutes every audio source of the current scene, inactive ones included, apart
// from one (the music that plays over the pause).
void SetSceneAudioMuted(const World& world, bool muted, const AudioSource* except = nullptr);

}  // namespace lh
