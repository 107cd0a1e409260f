#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace lh {

struct DrawBatch;

// The instances of small meshes, moved into the world on the CPU and drawn as one mesh.
// llvmpipe runs its whole vertex pipeline once per instance, which costs microseconds each:
// far more than a box's two dozen vertices. Large meshes stay instanced.
class GlMergedStream {
  public:
    // Meshes up to this many vertices are merged.
    static constexpr std::size_t kMaxVertices = 256;

    GlMergedStream();
    GlMergedStream(const GlMergedStream&) = delete;
    GlMergedStream& operator=(const GlMergedStream&) = delete;
    ~GlMergedStream();

    static bool Suits(const DrawBatch& batch);

    // Starts a pass: forgets the last one's vertices.
    void Clear();
    // Adds a batch's instances; returns where its indices start in the stream.
    std::uint32_t Add(const DrawBatch& batch);
    // Sends the pass's vertices to the GPU and binds them for drawing.
    void Upload();
    void Bind() const;

  private:
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
    };

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint identity_ = 0;  // one world matrix for the instanced inputs the shaders share
};

}  // namespace lh
