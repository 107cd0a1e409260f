#pragma once

#include <string>

namespace lh {

// How the game's window opens; the graphics options change the same values at run time.
struct WindowOptions {
    std::string title = "Long Haul";
    bool fullscreen = false;  // desktop-sized borderless fullscreen
    int width = 1280;
    int height = 720;
    bool vsync = true;
    // Frames a second the pacer holds when vsync is off or refused; 0 runs unpaced.
    int targetFrameRate = 60;
    // Tests and tools render off screen without showing a window.
    bool hidden = false;
};

}  // namespace lh
