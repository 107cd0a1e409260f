// The render tests open and close a window per test. SDL unloads the X11 and OpenGL
// libraries whenever its last window closes, and the memory those libraries keep for good
// then shows up as leaks of unknown origin. Holding SDL's video open for the whole program
// keeps them loaded, so the leak checker can name them and leave them out.
#include <SDL.h>
#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n";
}

namespace {

class DisplayEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { SDL_InitSubSystem(SDL_INIT_VIDEO); }
};

const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace
