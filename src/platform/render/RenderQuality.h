#pragma once

namespace lh {

// The graphics options that trade looks for speed, set from the game's settings menu.
struct RenderQuality {
    // Hard shadows from the sun, within shadowDistance metres of the camera.
    bool shadows = true;
    float shadowDistance = 70;
    int shadowMapSize = 2048;
    // The 3D image is drawn this many times smaller on each side (1, 1.5 or 2) and scaled up
    // before the user interface, which stays sharp.
    float resolutionDivisor = 1;
};

}  // namespace lh
