#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/core/Color.h"
#include "platform/render/LifeToken.h"

namespace lh {

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

// A picture in memory, RGBA with 8 bits a channel, row 0 at the bottom (uv v = 0). Loaded
// from content/textures/ or generated in code; SetPixel edits go to the GPU after Apply.
class Texture {
  public:
    Texture(std::string name, int width, int height);

    // A PNG file as a texture named name.
    static Result<std::shared_ptr<Texture>> LoadPng(const std::filesystem::path& file,
                                                    std::string name);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);
    // Replaces every pixel: width * height * 4 bytes, bottom row first.
    void SetPixels(std::vector<std::uint8_t> rgba);
    // Marks the edits done so far for upload.
    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }
    const LifeToken& life() const { return life_; }

    TextureFilter filter = TextureFilter::Trilinear;
    TextureWrap wrap = TextureWrap::Repeat;

  private:
    LifeToken life_;
    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
};

}  // namespace lh
