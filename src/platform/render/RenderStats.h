#pragma once

#include <string>
#include <vector>

namespace lh {

// What one pass drew: a camera's view, the sun's shadow map, a cube map face, the UI.
struct PassStats {
    std::string name;
    long triangles = 0;
    // Sent a second time, positions only, to lay down the depth before the lit surfaces, in
    // draws of their own.
    long depthTriangles = 0;
    int drawCalls = 0;
    int depthDrawCalls = 0;
    int instances = 0;
};

// Counters of the last finished frame; the stats overlay shows them.
struct RenderStats {
    long frames = 0;
    int camerasRendered = 0;
    std::vector<PassStats> passes;
    double framesPerSecond = 0;  // smoothed over the last frames
    double frameMilliseconds = 0;

    long triangles() const {
        long total = 0;
        for (const PassStats& pass : passes)
            total += pass.triangles;
        return total;
    }
};

}  // namespace lh
