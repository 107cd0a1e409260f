/*
 * Switches sound, camera orbit, music and map between paused and running. Enabled leaves the clock
 * alone, so its caller has to stop the time; Disabled sets the clock to a crawl and starts the
 * fade that brings it back to normal.
 */
#include "menus/pause/MenuEnable.h"

#include "drive/SceneLookup.h"
#include "menus/pause/PauseAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/kits/vehicle/VehicleSettings.h"
#include "vehicle/controls/CameraMouseOrbit.h"

namespace lh {

void MenuEnable::Fields(FieldReader& fields) {
    fields("song", song)("MenuNav", MenuNav);
}

void MenuEnable::SetChaseOrbit(bool orbit) const {
    GameObject* camera = SceneLookup::FindWithTag(engine().world(), "MainCamera");
    if (auto* chase = camera ? camera->GetComponent<CameraMouseOrbit>() : nullptr)
        chase->orbit = orbit;
}

void MenuEnable::Enabled() {
    // A fade still running from the last closing would otherwise speed the paused game up.
    StopAllCoroutines();
    SetChaseOrbit(false);
    SetSceneAudioMuted(engine().world(), true);
    if (!music_) music_ = &gameObject().AddComponent<AudioSource>();
    music_->SetPlayOnAwake(false);
    if (!song.empty()) music_->SetClip(song);
    music_->SetLoop(true);
    music_->SetVolume(0.7f);
    // The music source belongs to this object, so when one is left from an earlier call the
    // scene-wide mute above can reach it too.
    music_->SetMute(false);
    music_->Play();
    if (MenuNav) MenuNav->SetActive(true);
}

void MenuEnable::Disabled() {
    if (!gameObject().activeInHierarchy()) return;
    SetChaseOrbit(true);
    SetSceneAudioMuted(engine().world(), false);
    // The fade waits in scaled seconds, so it could not advance from a time scale of 0.
    engine().clock().SetTimeScale(kCrawl);
    engine().clock().SetFixedDeltaTime(kCrawlStep);
    StopAllCoroutines();
    StartCoroutine(FadeTimeScale());
    if (AudioSource* music = music_.get()) engine().world().Destroy(*music);
    music_ = nullptr;
    if (MenuNav) MenuNav->SetActive(false);
}

Sequence MenuEnable::FadeTimeScale() {
    Clock& clock = engine().clock();
    while (clock.TimeScale() < 1.0) {
        clock.SetTimeScale(clock.TimeScale() + 0.04);
        clock.SetFixedDeltaTime(clock.FixedDeltaTime() + 0.0008);
        co_await WaitForSeconds(0.03);
    }
    const VehicleSettings* vehicle = engine().Get<VehicleSettings>();
    clock.SetFixedDeltaTime(vehicle ? vehicle->fixedTimeStep : 0.02);
    clock.SetTimeScale(1.0);
}

}  // namespace lh
