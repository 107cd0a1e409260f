#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace lh {

struct DrawBatch;

// Which side of merged triangles the pass shows, so that those facing away are left out before
// the GPU sets them up: the camera's pass keeps what faces the eye, the sun's shadow pass what
// faces away from the sun (the back faces it draws).
struct MergedFacing {
    bool cull = false;
    bool directional = false;  // from a direction (the sun) rather than a point (an eye)
    glm::vec3 from{0.0f};      // the eye, or the direction the light travels
    bool keepBackFaces = false;
};

// The instances of small meshes, moved into the world on the CPU and drawn as one mesh; the
// batches of one material drawn one after another go out in one draw. llvmpipe runs its whole
// vertex pipeline once per instance and sets up each draw, which costs microseconds each: far
// more than a box's two dozen vertices. Large meshes stay instanced.
class GlMergedStream {
  public:
    // Meshes up to this many vertices are merged.
    static constexpr std::size_t kMaxVertices = 512;

    GlMergedStream();
    GlMergedStream(const GlMergedStream&) = delete;
    GlMergedStream& operator=(const GlMergedStream&) = delete;
    ~GlMergedStream();

    static bool Suits(const DrawBatch& batch);

    // Starts a pass: forgets the last one's vertices.
    void Clear();
    // Adds a batch's instances; returns where its indices start in the stream, and counts
    // the indices added.
    std::uint32_t Add(const DrawBatch& batch, const MergedFacing& facing, std::uint32_t& count);
    // Sends the pass's vertices to the GPU and binds them for drawing.
    void Upload();
    void Bind() const;

  private:
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
    };

    static bool Shown(glm::vec3 a, glm::vec3 b, glm::vec3 c, const MergedFacing& facing);

    std::vector<Vertex> vertices_;
    // One per vertex once a coloured mesh joins the pass (white for the others); empty until
    // then, so that passes without coloured meshes neither fill nor send them.
    std::vector<glm::vec4> colors_;
    bool colored_ = false;
    std::vector<std::uint32_t> indices_;
    std::vector<glm::vec3> moved_;     // one instance's positions in the world
    std::vector<std::uint32_t> kept_;  // where each of its vertices went in the stream
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint identity_ = 0;  // one world matrix for the instanced inputs the shaders share
};

}  // namespace lh
