/*
 * Opens an SDL window with an OpenGL 3.3 core context and runs its side of a frame: BeginFrame
 * drains the event queue into the router, and Present swaps the buffers and sleeps if pacing is
 * on. Create does the steps that can fail and undoes the earlier ones on failure; the constructor
 * then takes over the window, the context and the video subsystem, and the destructor releases
 * them. The constructor also offers the screen sleep control, text input and console to the
 * engine. Size changes made here are passed on to the engine's screen.
 */
#include "platform/window/SdlWindow.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/ui/TextInputEvents.h"

namespace lh {

namespace {

// SDL falls back to drivers that draw nowhere when there is no display; the game would then
// run invisibly instead of headless. They count only when someone asked for them by name.
bool DrawsNowhere(std::string_view driver) {
    // The request is checked first, so naming one of these drivers in SDL_VIDEODRIVER lets it
    // through.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && driver == asked) return false;
    return driver == "offscreen" || driver == "dummy";
}

// Fullscreen here is the desktop kind, which keeps the display's current mode. High DPI is
// allowed, so the drawable can have more pixels than the window's size says.
Uint32 WindowFlags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    return flags;
}

// Reads SDL's last error, so it has to be called before any cleanup that could replace that
// message.
Error Failure(std::string_view what) {
    return Error{fmt::format("cannot open the game window: {}: {}", what, SDL_GetError())};
}

}  // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::Create(Engine& engine, const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Failure("no display");
    const char* driver = SDL_GetCurrentVideoDriver();
    // The subsystem did start in this case, so it is shut down again before the error is returned.
    if (!driver || DrawsNowhere(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Error{fmt::format("cannot open the game window: no display (video driver '{}')",
                                 driver ? driver : "none")};
    }
    // The attributes apply to windows and contexts created afterwards, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer may draw the 3D view straight into the window's buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, WindowFlags(options));
    if (!window) {
        Error error = Failure("no window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return error;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Error error = Failure("no OpenGL 3.3 core context");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return error;
    }
    // epoxy reports the version as ten times the major plus the minor, so 3.3 is 33. It asks the
    // current context, which SDL_GL_CreateContext has just set.
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Error{"cannot open the game window: the driver offers no OpenGL 3.3"};
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(engine, window, context, options));
}

SdlWindow::SdlWindow(Engine& engine, SDL_Window* window, SDL_GLContext context,
                     const WindowOptions& options)
    : engine_(engine),
      window_(window),
      context_(context),
      router_(engine, [this] { UpdateDrawableSize(); }),
      textInput_(router_),
      targetFrameRate_(options.targetFrameRate) {
    // SDL keeps the screen saver away from the moment video starts; the game wants it away
    // only while a scene asks (SetKeepAwake), so menus leave the device's own timer alone.
    SDL_EnableScreenSaver();
    // Needs the context to be current, as the swap interval belongs to it; this also gives the
    // pacer its first target.
    SetVsync(options.vsync);
    // Gives the engine's screen its real size at once, without waiting for a window event.
    UpdateDrawableSize();
    router_.AddListener(textInput_);
    engine.Provide<ScreenSleep>(*this);
    engine.Provide(textInput_.events());
    engine.Provide<TextInputRequest>(textInput_);
    engine.Provide(textInput_.console());
}

// The context goes before its window, and the video subsystem last.
SdlWindow::~SdlWindow() {
    if (keepAwake_) SDL_EnableScreenSaver();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Empties the queue, so input that arrived since the last frame is routed before this one goes on.
void SdlWindow::BeginFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        router_.Route(event);
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window_);
    if (!pacing()) return;
    // The clock is read after the swap, so time spent blocked in it counts as part of the frame
    // and shortens the sleep.
    const auto wait = pacer_.WaitAfterFrame(FramePacer::Clock::now());
    if (wait > FramePacer::Clock::duration{}) std::this_thread::sleep_for(wait);
}

// Flag 0 returns to a normal window. The drawable size is read again here so the engine's screen
// is updated within this call.
void SdlWindow::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateDrawableSize();
}

void SdlWindow::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    UpdateDrawableSize();
}

void SdlWindow::SetVsync(bool vsync) {
    vsync_ = vsync;
    // Turning vsync off also returns 0 on success, so the second condition keeps that from
    // counting as granted. A driver that refuses leaves this false while vsync_ still holds the
    // wish.
    vsyncGranted_ = SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0 && vsync;
    pacer_.SetTargetFrameRate(pacing() ? targetFrameRate_ : 0);
}

// Keeps the wanted rate even while pacing is off and the pacer is given 0, so SetVsync can put it
// back later.
void SdlWindow::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond;
    pacer_.SetTargetFrameRate(pacing() ? targetFrameRate_ : 0);
}

// The choice is remembered so that the destructor can let the screen saver run again if it is
// still held off.
void SdlWindow::SetKeepAwake(bool keepAwake) {
    keepAwake_ = keepAwake;
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

// Asks for the size in pixels, which on a high-DPI display can be larger than the window size
// passed to SetSize.
void SdlWindow::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    engine_.screen().SetSize(drawableWidth_, drawableHeight_);
}

}  // namespace lh
