/*
 * Puts itself on the device's listener list while enabled and takes itself off when disabled;
 * without a device both steps do nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace lh {

void AudioListener::OnEnable() {
    device_ = engine().Get<AudioDevice>();
    if (device_) device_->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (device_) device_->RemoveListener(*this);
    device_ = nullptr;
}

}  // namespace lh
