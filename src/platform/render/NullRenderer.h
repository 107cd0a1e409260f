#pragma once

#include "platform/render/Renderer.h"

namespace lh {

// The renderer of headless runs and tests: it draws nothing, but cameras still render in
// order with their hooks, render textures and cube maps exist and count their renders, and
// every pass reports zero triangles. It gathers only the cameras: a headless frame would
// otherwise spend nearly half its time collecting meshes it never draws.
class NullRenderer : public Renderer {
  public:
    using Renderer::Renderer;

    // Headless runs have no picture: this says so as an error.
    Status Screenshot(const std::filesystem::path& file) override;

  protected:
    void DrawCamera(Camera&, const SceneSnapshot&, RenderTexture*, PassStats&) override {}
    void DrawCubemap(glm::vec3, Cubemap&, std::uint32_t, const SceneSnapshot&,
                     PassStats&) override {}
    void DrawUi(const SceneSnapshot&, PassStats&) override {}
    void Present() override {}
    void Gather(World& world, SceneSnapshot& out) override { GatherCameras(world, out); }
};

}  // namespace lh
