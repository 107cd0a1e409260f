#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace lh {

// The scene's lighting and atmosphere, as the renderer reads them.
struct SceneLighting {
    // Ambient light from below and around the horizon, and from the sky above; surfaces
    // blend the two by how much they face up.
    Color ambientLight = Color{0.22f, 0.22f, 0.24f, 1.0f};
    Color ambientSkyColor = Color{0.34f, 0.38f, 0.45f, 1.0f};

    bool fog = false;
    Color fogColor = Color{0.60f, 0.66f, 0.72f, 1.0f};
    float fogStartDistance = 0;
    float fogEndDistance = 300;

    // The sky a Skybox camera clears to: a gradient from the ground through the horizon to
    // the zenith.
    Color skyColor = Color{0.28f, 0.48f, 0.78f, 1.0f};
    Color horizonColor = Color{0.72f, 0.80f, 0.88f, 1.0f};
    Color groundColor = Color{0.36f, 0.34f, 0.32f, 1.0f};

    // How strongly surfaces mirror their surroundings: the cube map named by
    // customReflection (see Renderer::RenderToCubemap), or the sky without one.
    float reflectionIntensity = 1;
    std::string customReflection;
};

// The scene's lighting and atmosphere, authored: one per scene, on any object. Without one
// the defaults of SceneLighting apply.
class RenderSettings : public Component, public SceneLighting {
  public:
    void Fields(FieldReader& fields) override;
};

}  // namespace lh
