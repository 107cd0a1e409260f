#pragma once

#include <stb_truetype.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "Raster.h"

namespace lh::icons {

// Figures and short captions baked into pictures (the scale numbers of a gauge), from a
// TrueType font.
class Lettering {
  public:
    static Result<Lettering> Load(const std::filesystem::path& fontFile);

    // Writes text centred on a point: capHeight is the height of a capital in design units.
    void Write(Raster& raster, std::string_view text, glm::vec2 centre, float capHeight,
               glm::vec4 colour) const;

  private:
    Lettering() = default;

    std::vector<unsigned char> ttf_;
    stbtt_fontinfo font_{};
    float capUnits_ = 0;  // a capital's height in font units
};

}  // namespace lh::icons
