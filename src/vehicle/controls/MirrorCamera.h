#pragma once

#include <array>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class Camera;
class RenderSettings;
struct SceneLighting;

// Renders a mirror's camera 20 times a second on its own timer (scaled time, so it rests while
// the game is paused) instead of every frame; the camera itself stays disabled. The first
// render waits for the next frame, so a mirror switched on while its scene is still being built
// does not draw (and load) a world that is about to be switched off. Switching the mirror on
// pulls its far clip in, takes out the layers a mirror has no use for, and has a camera that
// would draw the sky dome clear to the sky's colour instead (MirrorSky).
class MirrorCamera : public Component {
  public:
    static constexpr double kInterval = 0.05;
    // A car beyond this is a pixel or two in a mirror's texture.
    static constexpr float kFarClip = 150.0f;
    // Layers a mirror never shows; names the project does not have are left alone.
    static constexpr std::array<std::string_view, 6> kHiddenLayers = {
        "Tree", "Trees", "Buildings", "FarPlane", "UI", "Navigation"};

    Ref<Camera> cam;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Sequence RenderLoop();
    const SceneLighting& Sky();

    // The camera cleared to the sky dome before the mirror took it over.
    bool paintsSky_ = false;
    Ref<RenderSettings> settings_;
    int renders_ = 0;
};

// The sky a mirror shows: it looks back along the road, so its sky is the band from the horizon
// to about ten degrees above it, where the dome is the horizon's colour with a little of the
// zenith's under the haze. In a picture the size of a mirror one flat colour of that band reads
// the same as the dome, whose pixels (sun glow, cloud noise) cost as much as a lit surface's.
Color MirrorSky(const SceneLighting& sky);

}  // namespace lh
