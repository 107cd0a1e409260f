#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace lh {

class Mesh;

// The GPU copies of meshes: one vertex array each, with position, normal and uv interleaved
// (locations 0, 1, 2), the vertex colour when the mesh has one (location 3) and the instance's
// world matrix (locations 4 to 7) from a shared instance buffer. A mesh is uploaded again when its
// version changes; copies of meshes that no longer exist go at the next Sweep.
class GlMeshCache {
  public:
    static constexpr GLuint kColorLocation = 3;
    static constexpr GLuint kInstanceLocation = 4;

    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    // Binds the mesh's vertex array with its instances read from instanceBuffer at byte
    // offset instanceOffset.
    void Bind(const Mesh& mesh, GLuint instanceBuffer, std::size_t instanceOffset);
    void Sweep();

  private:
    struct Entry {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        std::uint64_t version = 0;
        std::size_t bytes = 0;  // of the two buffers
        std::weak_ptr<const char> life;
    };

    void Upload(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace lh
