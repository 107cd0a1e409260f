#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace lh {

class Texture;

// The GPU copies of textures, uploaded on first use and again after Texture::Apply; a plain
// white texture stands in for none. Copies of textures that no longer exist go at Sweep.
class GlTextureCache {
  public:
    GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    GLuint Get(const Texture* texture);
    GLuint white() const { return white_; }
    void Sweep();

  private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const char> life;
    };

    static void Upload(const Texture& texture, Entry& entry);

    GLuint white_ = 0;
    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace lh
