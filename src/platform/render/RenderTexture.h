#pragma once

#include <string>

namespace lh {

// An off-screen picture a camera draws into (a mirror, the map) and a RawImage or a material
// shows by its name.
struct RenderTexture {
    std::string name;
    int width = 256;
    int height = 256;
    // Frames drawn into it so far; the null renderer counts them too.
    long renders = 0;
};

// Six square faces seen from one point, used for reflections (RenderSettings'
// customReflection names one).
struct Cubemap {
    std::string name;
    int faceSize = 128;
    long renders = 0;
};

}  // namespace lh
