#pragma once

namespace lh {

class ComponentRegistry;

// Registers Camera, Light, MeshFilter, MeshRenderer, RawImage, RenderSettings and
// PostProcessing under the names content files use.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace lh
