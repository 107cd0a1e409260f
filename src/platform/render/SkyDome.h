#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kits/sky/SkyOutput.h"
#include "platform/kits/sky/SkyState.h"

namespace lh {

class Light;
class RenderSettings;
class Sky;

// The sky drawn and lit: sits next to the Sky on "Assets/Sky Dome" and takes each of its
// recomputes into the scene. It aims, tints and dims the sun light (the Light on the child
// "Light", else the first directional light below it), sets the scene's ambient light, fog
// colour and sky colours (adding a RenderSettings to its own object when the scene has none),
// and the renderer draws the dome behind everything from the same state: the gradient from
// horizon to zenith, the sun and its glow, the moon, stars at night and the clouds.
class SkyDome : public Component, public SkyOutput {
  public:
    bool stars = true;
    bool clouds = true;
    // The sun's shadows at full strength; moonlight casts fainter ones.
    float shadowStrength = 1;

    void ApplySky(const SkyState& state) override;

    // The last state the sky handed over; false before the first.
    bool hasState() const { return hasState_; }
    const SkyState& state() const { return state_; }

    void Fields(FieldReader& fields) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Light* SunLight() const;
    RenderSettings& Settings();

    Ref<Sky> sky_;
    Ref<RenderSettings> settings_;
    SkyState state_;
    bool hasState_ = false;
};

}  // namespace lh
