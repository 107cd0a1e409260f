#pragma once

namespace lh {

// How the player launched the game, as far as the scenes care; the app provides it to the
// engine (engine.Provide<LaunchMode>(mode)). Without one the scenes take the defaults.
struct LaunchMode {
    // Drive at once: no intro, keyboard control, the engine started as the scene opens.
    bool noIntro = false;
};

}  // namespace lh
