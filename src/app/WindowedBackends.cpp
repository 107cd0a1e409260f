/*
 * Builds the windowed backends in steps, since the window, the renderer and the sound can each
 * fail to open. Create gives up without a window or renderer, but carries on with a warning when
 * the input devices or the sound do not open. It then provides the backends to the engine,
 * connects window events to input and renderer, and adds the systems in frame order; the
 * destructor takes them out in reverse.
 */
#include "app/WindowedBackends.h"

#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"

namespace lh {

// Sets up only what needs no error path; window_, renderer_, audio_ and pacing_ stay null until
// Create fills them.
WindowedBackends::WindowedBackends(Engine& engine)
    : engine_(engine),
      models_(engine.resources().folders(), engine.log()),
      sdlInput_(engine, input_) {}

Result<std::unique_ptr<WindowedBackends>> WindowedBackends::Create(Engine& engine,
                                                                   const WindowOptions& options) {
    auto window = SdlWindow::Create(engine, options);
    if (!window) return window.error();
    std::unique_ptr<WindowedBackends> backends(new WindowedBackends(engine));
    engine.Provide(backends->models_);
    backends->window_ = std::move(window.value());
    auto renderer = GlRenderer::Create(engine, *backends->window_);
    if (!renderer) return renderer.error();
    backends->renderer_ = std::move(renderer.value());
    if (Status opened = backends->sdlInput_.Open(); !opened) engine.log().Warning(opened.message());

    auto audio = OpenAlAudioDevice::Open();
    if (audio) {
        backends->audio_ = std::move(audio.value());
    } else {
        engine.log().Warning(audio.error().message + "; the game runs without sound");
        backends->audio_ = std::make_unique<SilentAudioDevice>(engine.clock());
    }

    WindowedBackends& b = *backends;
    engine.Provide(b.input_);
    engine.Provide(b.scriptedInput_);
    // Haptics come from the real devices here, where the headless twin gives them to the scripted
    // input.
    engine.Provide<Haptics>(b.sdlInput_);
    engine.Provide(b.physics_);
    // Ten iterations keep the fifth-wheel joint tight under a loaded trailer.
    b.physics_.SetSolverIterations(10);
    engine.Provide(b.vehicleSettings_);
    engine.Provide<AudioDevice>(*b.audio_);
    engine.Provide<Renderer>(*b.renderer_);
    // Its callbacks hold references to the window, so the window must outlive it; members are
    // destroyed in reverse order of declaration, which puts pacing_ first.
    b.pacing_ = std::make_unique<WindowPacing>(
        engine, *b.window_,
        [&window = *b.window_](int framesPerSecond) { window.SetTargetFrameRate(framesPerSecond); },
        [&window = *b.window_] { return window.paused(); });
    engine.Provide<DisplayPacing>(*b.pacing_);
    // The open console sits over the game: a click on it must not press a button beneath.
    b.sdlInput_.SetPointerShield([&engine, &console = b.window_->console()](glm::vec2 point) {
        return console.Covers(point, glm::vec2(engine.screen().width(), engine.screen().height()));
    });
    b.window_->AddListener(b.sdlInput_);
    b.window_->OnFocusLost([&input = b.sdlInput_] { input.OnFocusLost(); });
    b.window_->AddListener(*b.renderer_);
    // The input's frame starts before the window pumps this frame's events into it.
    engine.AddSystem(b.sdlInput_);
    engine.AddSystem(*b.window_);
    engine.AddSystem(b.scriptedInput_);
    engine.AddSystem(b.physics_);
    engine.AddSystem(*b.audio_);
    engine.AddSystem(*b.renderer_);
    engine.AddSystem(*b.pacing_);
    return backends;
}

WindowedBackends::~WindowedBackends() {
    engine_.world().ReplaceScene("");
    // Create can return early with the object half built, so the pointers it had not yet filled
    // are skipped.
    if (pacing_) engine_.RemoveSystem(*pacing_);
    if (renderer_) engine_.RemoveSystem(*renderer_);
    if (audio_) engine_.RemoveSystem(*audio_);
    engine_.RemoveSystem(physics_);
    engine_.RemoveSystem(scriptedInput_);
    if (window_) engine_.RemoveSystem(*window_);
    engine_.RemoveSystem(sdlInput_);
}

}  // namespace lh
