#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/core/EngineSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SceneSnapshot.h"

namespace lh {

class Camera;
class Engine;

// What the game draws with, reached as engine.Get<Renderer>(). At the end of every frame
// (EndFrame) it draws each enabled camera in order of depth, calling OnPreRender and
// OnPostRender on the components of the camera's object around it, then every canvas over
// the image, then shows the frame. The OpenGL renderer and the headless NullRenderer share
// this bookkeeping; only the drawing differs.
class Renderer : public EngineSystem {
  public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void BeginFrame() override;
    void EndFrame() override { RenderFrame(); }

    // The whole frame, as EndFrame draws it.
    void RenderFrame();
    // One camera now, into its target texture or the screen's image.
    void Render(Camera& camera);
    // The six faces seen from a point into the cube map of that name (made if needed),
    // with the layers of cullingMask.
    void RenderToCubemap(glm::vec3 position, std::string_view cubemap, int faceSize,
                         std::uint32_t cullingMask = ~0u);

    // The last finished frame as a PNG file.
    virtual Status Screenshot(const std::filesystem::path& file) = 0;

    Engine& engine() const { return engine_; }
    RenderAssets& assets() { return assets_; }
    const RenderAssets& assets() const { return assets_; }
    RenderQuality& quality() { return quality_; }
    const RenderStats& stats() const { return stats_; }
    // Frames a second and triangles drawn, in a corner over the game (F3 toggles it).
    bool statsOverlay() const { return statsOverlay_; }
    void SetStatsOverlay(bool visible) { statsOverlay_ = visible; }

  protected:
    virtual void DrawCamera(Camera& camera, const SceneSnapshot& scene, RenderTexture* target,
                            PassStats& stats) = 0;
    virtual void DrawCubemap(glm::vec3 position, Cubemap& cubemap, std::uint32_t cullingMask,
                             const SceneSnapshot& scene, PassStats& stats) = 0;
    virtual void DrawUi(const SceneSnapshot& scene, PassStats& stats) = 0;
    virtual void Present() = 0;
    // What the draws need of the world; the whole scene unless a renderer needs less.
    virtual void Gather(World& world, SceneSnapshot& out) { GatherScene(world, out); }

    // The scene as it stands now, gathered at most once between BeginFrame and the end of
    // the frame's rendering.
    const SceneSnapshot& Snapshot();
    PassStats& AddPass(std::string name);

  private:
    void FinishFrameTiming();

    Engine& engine_;
    RenderAssets assets_;
    RenderQuality quality_;
    RenderStats stats_;
    RenderStats building_;
    SceneSnapshot snapshot_;
    bool snapshotValid_ = false;
    bool statsOverlay_ = false;
    std::chrono::steady_clock::time_point lastFrame_{};
    bool timed_ = false;
};

}  // namespace lh
