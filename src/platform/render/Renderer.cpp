/*
 * Runs the part of a frame that does not depend on how things are drawn. RenderFrame gathers the
 * scene, renders each camera, then the UI, closes the statistics and presents; the Draw methods
 * and Present come from the derived renderer. All passes of a frame share one cached SceneSnapshot
 * and add their counts to building_, which becomes stats_ when the frame is finished.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineHooks.h"
#include "platform/core/GameObject.h"
#include "platform/model/ModelLibrary.h"
#include "platform/render/Camera.h"

namespace lh {

namespace {

// The count is read again on each round, so a component that a hook appends is visited too.
void CallHooks(GameObject& object, void (*hook)(Component&)) {
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        hook(object.GetComponentAt(i));
}

}  // namespace

Renderer::Renderer(Engine& engine)
    : engine_(engine), assets_(engine.resources().folders(), engine.log(), [&engine] {
          return engine.Get<ModelLibrary>();
      }) {}

Renderer::~Renderer() = default;

void Renderer::BeginFrame() {
    snapshotValid_ = false;
}

const SceneSnapshot& Renderer::Snapshot() {
    if (!snapshotValid_) {
        Gather(engine_.world(), snapshot_);
        snapshotValid_ = true;
    }
    return snapshot_;
}

// The reference holds only until the next pass is added, since the vector may then move its
// elements.
PassStats& Renderer::AddPass(std::string name) {
    building_.passes.push_back(PassStats{std::move(name), 0, 0, 0});
    return building_.passes.back();
}

// The pre-render hooks run before Snapshot, so their changes to the scene show if nothing has been
// gathered yet; within RenderFrame the snapshot already exists and they do not.
void Renderer::Render(Camera& camera) {
    GameObject& object = camera.gameObject();
    CallHooks(object, EngineHooks::PreRender);
    RenderTexture* target = nullptr;
    if (!camera.targetTexture.empty()) {
        target = &assets_.GetOrCreateRenderTexture(camera.targetTexture, camera.targetWidth,
                                                   camera.targetHeight);
        ++target->renders;
    }
    // The pass record is copied out before drawing so that passes the draw adds (the
    // shadow map) do not move it.
    const SceneSnapshot& scene = Snapshot();
    PassStats pass{object.name(), 0, 0, 0};
    DrawCamera(camera, scene, target, pass);
    building_.passes.push_back(std::move(pass));
    camera.CountRender();
    ++building_.camerasRendered;
    CallHooks(object, EngineHooks::PostRender);
}

void Renderer::RenderToCubemap(glm::vec3 position, std::string_view cubemap, int faceSize,
                               std::uint32_t cullingMask) {
    Cubemap& target = assets_.GetOrCreateCubemap(cubemap, faceSize);
    // An existing cube map takes the new face size here; zero or less keeps the size it has.
    target.faceSize = faceSize > 0 ? faceSize : target.faceSize;
    PassStats pass{"Cubemap " + target.name, 0, 0, 0};
    DrawCubemap(position, target, cullingMask, Snapshot(), pass);
    building_.passes.push_back(std::move(pass));
    ++target.renders;
}

void Renderer::RenderFrame() {
    // A camera rendered earlier in the frame may have left a snapshot behind; the frame needs the
    // scene as it is now.
    snapshotValid_ = false;
    // Hooks may enable or disable cameras; the frame draws the ones enabled as it starts.
    const std::vector<Camera*> cameras = Snapshot().cameras;
    for (Camera* camera : cameras)
        Render(*camera);
    PassStats ui{"UI", 0, 0, 0};
    DrawUi(Snapshot(), ui);
    building_.passes.push_back(std::move(ui));
    // Comes after the last pass has been added, because it moves building_ away and starts an
    // empty one.
    FinishFrameTiming();
    Present();
    snapshotValid_ = false;
}

// The first call only notes the time. The second has no earlier rate to blend with and takes its
// measurement whole.
void Renderer::FinishFrameTiming() {
    const auto now = std::chrono::steady_clock::now();
    building_.frames = stats_.frames + 1;
    building_.framesPerSecond = stats_.framesPerSecond;
    building_.frameMilliseconds = stats_.frameMilliseconds;
    if (timed_) {
        const double seconds = std::chrono::duration<double>(now - lastFrame_).count();
        if (seconds > 0) {
            // Smoothed over about half a second of frames, so the overlay can be read.
            const double blend = building_.framesPerSecond > 0 ? 0.05 : 1.0;
            // With 20 ms so far and a new frame of 10 ms, the average moves to 19.5 ms, and the
            // rate follows from it as about 51.3.
            building_.frameMilliseconds += (seconds * 1000.0 - building_.frameMilliseconds) * blend;
            building_.framesPerSecond = 1000.0 / building_.frameMilliseconds;
        }
    }
    timed_ = true;
    lastFrame_ = now;
    stats_ = std::move(building_);
    building_ = RenderStats{};
}

}  // namespace lh
