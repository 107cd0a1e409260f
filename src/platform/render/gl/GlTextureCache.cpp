/*
 * Maps each Texture address to a GL texture and hands out its id for binding. Get is the path in:
 * it compares the entry's life and version with the texture's and runs Upload when either is out
 * of date, then returns the id. Sweep and the destructor give ids back to GL, so an id from Get
 * must not be kept past a Sweep that follows its texture's end. All of this, construction and
 * destruction included, needs the GL context to be current.
 */
#include "platform/render/gl/GlTextureCache.h"

#include "platform/render/Texture.h"

namespace lh {

GlTextureCache::GlTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : entries_)
        glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

// Leaves the entry's texture bound to the active unit, so a caller has to bind what it wants after
// Get returns. An existing id is reused, which keeps it stable across uploads.
void GlTextureCache::Upload(const Texture& texture, Entry& entry) {
    if (!entry.id) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Rows are read as tightly packed; this is context state and stays set after the return.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels().data());
    const bool mipmaps = texture.filter == TextureFilter::Trilinear;
    // Has to follow glTexImage2D, since the smaller levels are computed from level 0.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint magnify = texture.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    // A mipmap filter is chosen just when the levels exist; a larger texture without them would be
    // incomplete and not sample properly.
    const GLint minify = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : magnify;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.version();
    entry.life = texture.life().Watch();
}

GLuint GlTextureCache::Get(const Texture* texture) {
    if (!texture) return white_;
    // A first use inserts an empty entry whose weak pointer counts as expired, so it uploads. The
    // same test catches a new texture at a dead one's address, even if their versions happen to be
    // equal.
    Entry& entry = entries_[texture];
    if (entry.life.expired() || entry.version != texture->version()) Upload(*texture, entry);
    return entry.id;
}

void GlTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.life.expired()) {
            // The id goes back to GL before the erase, because the entry holds the cache's record
            // of it.
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lh
