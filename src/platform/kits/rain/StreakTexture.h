#pragma once

#include <memory>
#include <string>

namespace lh {

class Texture;

// One rain streak filling the picture: a thin pale line down the middle with a soft fringe, fading
// out towards both ends and clear along every edge, so the quad it is drawn on never shows its
// outline.
std::shared_ptr<Texture> MakeStreakTexture(std::string name, int width, int height);

}  // namespace lh
