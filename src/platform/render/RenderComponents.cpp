/*
 * Ties the renderer's component classes to the names by which a ComponentRegistry knows them. A
 * new component type of the renderer needs its line here as well.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RawImage.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyDome.h"

namespace lh {

void RegisterRenderComponents(ComponentRegistry& registry) {
    // Camera also registers three methods by name. They are given as member pointers, so renaming
    // one in the class leaves the registered text as it was.
    registry.Register<Camera>("Camera")
        .Method("Render", &Camera::Render)
        .Method("SetReplacementShader", &Camera::SetReplacementShader)
        .Method("ResetReplacementShader", &Camera::ResetReplacementShader);
    registry.Register<Light>("Light");
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<RawImage>("RawImage");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<PostProcessing>("PostProcessing");
    registry.Register<SkyDome>("SkyDome");
}

}  // namespace lh
