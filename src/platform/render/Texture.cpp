/*
 * Keeps a picture as a flat RGBA byte array and converts between bytes and float colours. The
 * array's length is fixed at construction, and every access relies on it. SetPixel and Fill leave
 * the version alone until Apply raises it, while SetPixels, which LoadPng uses, raises it itself.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PngFile.h"

namespace lh {

namespace {

// Clamping first keeps out-of-range colours from wrapping in the byte; 0.5 gives 127.5 and rounds
// to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Sizes below 1 become 1, so there is always a pixel to read. The picture starts opaque white.
Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255) {}

Result<std::shared_ptr<Texture>> Texture::LoadPng(const std::filesystem::path& file,
                                                  std::string name) {
    auto image = ReadPng(file);
    if (!image) return image.error();
    auto texture = std::make_shared<Texture>(std::move(name), image->width, image->height);
    texture->SetPixels(std::move(image->pixels));
    return texture;
}

Color Texture::GetPixel(int x, int y) const {
    // Reads outside the picture take the nearest edge pixel, whereas SetPixel ignores writes
    // there.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x)) *
                           4;
    return Color::FromBytes(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]);
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x)) *
                           4;
    pixels_[at] = ToByte(color.r);
    pixels_[at + 1] = ToByte(color.g);
    pixels_[at + 2] = ToByte(color.b);
    pixels_[at + 3] = ToByte(color.a);
}

void Texture::Fill(Color color) {
    const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b),
                                  ToByte(color.a)};
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        pixels_[i] = rgba[i % 4];
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    // Short data is padded with 255 and long data cut, which keeps the array matching width and
    // height.
    rgba.resize(pixels_.size(), 255);
    pixels_ = std::move(rgba);
    ++version_;
}

}  // namespace lh
