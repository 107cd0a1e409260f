#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/Result.h"
#include "platform/render/Texture.h"

namespace lh {

// Where a glyph lies in the atlas and how it sits on the baseline, in the atlas's pixels
// with y up.
struct Glyph {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    glm::vec2 offsetMin{0.0f}, offsetMax{0.0f};  // from the pen on the baseline
    float advance = 0;
};

// One font baked at one pixel size into a texture: white, with the glyphs' coverage in alpha,
// so text draws through the same path as every other picture. It holds Latin (with the
// extended letters of the European languages), Greek, Cyrillic and the usual punctuation and
// currency signs, "€" among them.
class FontAtlas {
  public:
    static Result<std::unique_ptr<FontAtlas>> Bake(const std::vector<std::uint8_t>& ttf,
                                                   float pixelSize, std::string name);

    float pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // The glyph for a code point, or for "?" when the font lacks it.
    const Glyph& Find(char32_t codePoint) const;
    const std::shared_ptr<Texture>& texture() const { return texture_; }

  private:
    float pixelSize_ = 0;
    float ascent_ = 0;
    float descent_ = 0;
    float lineGap_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph missing_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace lh
