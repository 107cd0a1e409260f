/*
 * Walks the current scene from its root objects down and sets the mute flag on each audio source
 * but the excepted one; without a current scene it does nothing.
 */
#include "menus/pause/PauseAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace lh {

void SetSceneAudioMuted(const World& world, bool muted, const AudioSource* except) {
    const Scene* scene = world.currentScene();
    if (!scene) return;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
        for (AudioSource* source : scene->GetRoot(i)->GetComponentsInChildren<AudioSource>(true)) {
            if (source != except) source->SetMute(muted);
        }
    }
}

}  // namespace lh
