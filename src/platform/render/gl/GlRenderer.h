#pragma once

#include <memory>

#include "platform/base/Result.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatches.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlPostProcess.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlScenePass.h"
#include "platform/render/gl/GlSkyDome.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/render/gl/PassLighting.h"
#include "platform/render/gl/SoftwareRasterizer.h"
#include "platform/window/SdlEventListener.h"

namespace lh {

class GameConsole;
class SdlWindow;

// The OpenGL 3.3 renderer (using only what OpenGL ES 3.0 also has). The screen camera that
// starts the frame's image gets the sun's shadows, the resolution divisor and its
// PostProcessing effects; cameras drawing into render textures (mirrors, the map) skip the
// shadows, which they are too small to show. Screenshot writes the last finished frame. F3
// toggles the stats overlay. Create registers the renderer with the window for its key.
class GlRenderer : public Renderer, public SdlEventListener {
  public:
    // The window's context must be current. An error when a built-in shader does not build.
    static Result<std::unique_ptr<GlRenderer>> Create(Engine& engine, SdlWindow& window);
    ~GlRenderer() override;

    Status Screenshot(const std::filesystem::path& file) override;
    void OnSdlEvent(const SDL_Event& event) override;

  protected:
    void DrawCamera(Camera& camera, const SceneSnapshot& scene, RenderTexture* target,
                    PassStats& stats) override;
    void DrawCubemap(glm::vec3 position, Cubemap& cubemap, std::uint32_t cullingMask,
                     const SceneSnapshot& scene, PassStats& stats) override;
    void DrawUi(const SceneSnapshot& scene, PassStats& stats) override;
    void Present() override;

  private:
    explicit GlRenderer(Engine& engine, SdlWindow& window);

    // One view of the scene into the bound target.
    struct View {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::vec3 eye{0.0f};
        std::uint32_t layerMask = ~0u;
        float farClip = 1000;
        CameraClear clear = CameraClear::Skybox;
        Color background;
    };

    PassLighting Lighting(const SceneSnapshot& scene, const View& view) const;
    void DrawView(const View& view, PassLighting lighting, const SceneSnapshot& scene,
                  PassStats& stats);
    // The sun's shadow map for a camera; its lighting then samples it.
    void DrawShadows(const Camera& camera, float aspect, const SceneSnapshot& scene,
                     PassLighting& lighting);
    PostSettings PostFor(const Camera& camera) const;
    // Software rasterizers keep the window's back buffer after a swap, so the frame can be
    // drawn there and read back for screenshots; other drivers draw it off screen and copy
    // it to the window, which costs a GPU next to nothing.
    bool DrawsToWindow() const { return rasterizer_.present; }
    // Where the frame's image is drawn: the window's own buffer, or an off-screen copy.
    GlTarget Frame();
    // The frame drawn last goes to the screen, if it has not yet (SoftwareRasterizer's
    // PresentsLate): called before anything is drawn into the next one.
    void ShowPendingFrame();
    void ShowFrame();
    void AddOverlay(const GlTarget& frame);
    void AddConsole(const GlTarget& frame, const GameConsole& console);

    SdlWindow& window_;
    GlResources resources_;
    std::unique_ptr<GlScenePass> scenePass_;
    std::unique_ptr<GlPostProcess> post_;
    std::unique_ptr<GlUiPass> uiPass_;
    std::unique_ptr<GlSkyDome> dome_;
    FontLibrary fonts_;
    UiDrawList ui_;
    std::vector<TextQuad> textScratch_;
    DrawBatches batches_;
    DrawBatches shadowBatches_;
    SoftwareRasterizer rasterizer_;
    GlFramebuffer frame_;
    GlFramebuffer shadowMap_;
    GLuint cubeFramebuffer_ = 0;
    GLuint cubeDepth_ = 0;
    int cubeDepthSize_ = 0;
    bool frameStarted_ = false;
    bool framePresented_ = false;  // a screen camera has drawn into this frame's image
    bool framePending_ = false;    // finished and handed to the rasterizer, not yet shown
};

}  // namespace lh
