#pragma once

#include <filesystem>

#include "platform/base/Result.h"

namespace lh::worldgen {

class Noise;

// The pictures the map's materials use: ground, road, prop and building atlases and water.
Status WriteTextures(const std::filesystem::path& textures, const Noise& noise);

}  // namespace lh::worldgen
