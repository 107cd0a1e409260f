#pragma once

#include <memory>
#include <string>

namespace lh {

class Texture;

// A square, seamlessly tiling picture of falling rain: thin pale streaks, slanted a little,
// fading at both ends, on transparent ground. The same seed makes the same picture.
std::shared_ptr<Texture> MakeStreakTexture(std::string name, int size, int streaks, unsigned seed);

}  // namespace lh
