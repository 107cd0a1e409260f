/*
 * Moves the instances of small meshes into world space on the CPU and gathers them in one vertex
 * and index stream, so that many batches share one vertex array. A round starts with Clear, then
 * Add appends each batch that Suits accepts and returns its range of indices. Upload sends the
 * whole stream to the GPU after the last Add, and Bind selects it for drawing those ranges.
 */
#include "platform/render/gl/GlMergedStream.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/render/DrawBatches.h"
#include "platform/render/Mesh.h"
#include "platform/render/gl/GlMeshCache.h"

namespace lh {

namespace {

GLvoid* Offset(std::size_t bytes) {
    return reinterpret_cast<GLvoid*>(bytes);
}

}  // namespace

GlMergedStream::GlMergedStream() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenBuffers(1, &identity_);
    glGenBuffers(1, &colorBuffer_);
    // The vertices are already in world space, so shaders that expect an instance matrix are fed
    // this identity.
    const glm::mat4 identity(1.0f);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, identity_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(identity), &identity, GL_STATIC_DRAW);
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint location = GlMeshCache::kInstanceLocation + column;
        glEnableVertexAttribArray(location);
        // A matrix attribute takes four consecutive locations, one per column; column 2 starts 32
        // bytes in.
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(identity),
                              Offset(sizeof(float) * 4 * column));
        // Advancing per instance lets every vertex of a draw read the same single matrix.
        glVertexAttribDivisor(location, 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    // The colour pointer is recorded but left disabled; Upload enables it only when the stream has
    // colours.
    glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_);
    glVertexAttribPointer(GlMeshCache::kColorLocation, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4),
                          nullptr);
    // The vertex array remembers this binding, so it must be made while the array is bound. Upload
    // relies on it to reach the index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
}

GlMergedStream::~GlMergedStream() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &identity_);
    glDeleteBuffers(1, &colorBuffer_);
}

// An empty batch is turned down before its mesh is touched; the vertex limit bounds the CPU work
// per instance.
bool GlMergedStream::Suits(const DrawBatch& batch) {
    return !batch.instances.empty() && batch.mesh->positions.size() <= kMaxVertices;
}

void GlMergedStream::Clear() {
    vertices_.clear();
    colors_.clear();
    // Colours are dropped until a coloured mesh arrives again, so plain streams carry none.
    colored_ = false;
    indices_.clear();
}

// Returns where the batch's indices begin in the shared stream and sets count to how many were
// added, which is 0 when every triangle is culled.
std::uint32_t GlMergedStream::Add(const DrawBatch& batch, const MergedFacing& facing,
                                  std::uint32_t& count) {
    const Mesh& mesh = *batch.mesh;
    const SubMesh sub = mesh.submesh(batch.submesh);
    const auto first = static_cast<std::uint32_t>(indices_.size());
    const std::size_t vertexCount = mesh.positions.size();
    constexpr std::uint32_t kNotKept = ~0u;
    const bool colored = !mesh.colors.empty();
    if (colored && !colored_) {
        // Colours must stay parallel to vertices: if 300 plain vertices came before the first
        // coloured mesh, they get 300 whites here, and later plain meshes add white too.
        colors_.assign(vertices_.size(), glm::vec4(1.0f));
        colored_ = true;
    }
    // Room for every instance at worst, so that the loop below only writes.
    const std::size_t worstVertices = vertices_.size() + batch.instances.size() * vertexCount;
    vertices_.reserve(worstVertices);
    if (colored_) colors_.reserve(worstVertices);
    indices_.reserve(indices_.size() + batch.instances.size() * sub.indexCount);
    moved_.resize(vertexCount);
    for (const glm::mat4& world : batch.instances) {
        // Positions first, to see which triangles show; only the vertices those use are kept,
        // since the GPU shades every vertex in the range a draw covers.
        const glm::vec3 x(world[0]), y(world[1]), z(world[2]), t(world[3]);
        for (std::size_t v = 0; v < vertexCount; ++v) {
            const glm::vec3 p = mesh.positions[v];
            moved_[v] = x * p.x + y * p.y + z * p.z + t;
        }
        // Each instance needs its own moved copies, so the map from mesh vertex to stream vertex
        // starts afresh.
        kept_.assign(vertexCount, kNotKept);
        // Normals go through rotation over scale, as the shader does for instances: each
        // column divided by its squared length.
        const glm::mat3 normalMatrix(x / glm::dot(x, x), y / glm::dot(y, y), z / glm::dot(z, z));
        // Gives the stream index of a mesh vertex, appending it on first use. Two triangles
        // sharing an edge thus add four vertices, not six.
        const auto keep = [&](std::uint32_t v) {
            if (kept_[v] == kNotKept) {
                kept_[v] = static_cast<std::uint32_t>(vertices_.size());
                const glm::vec3 p = moved_[v];
                const glm::vec3 n0 = v < mesh.normals.size() ? mesh.normals[v] : glm::vec3(0, 1, 0);
                const glm::vec3 n = glm::normalize(normalMatrix * n0);
                const glm::vec2 uv = v < mesh.uvs.size() ? mesh.uvs[v] : glm::vec2(0.0f);
                vertices_.push_back(Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}});
                if (colored_) {
                    colors_.push_back(colored && v < mesh.colors.size() ? mesh.colors[v]
                                                                        : glm::vec4(1.0f));
                }
            }
            return kept_[v];
        };
        // A trailing incomplete triangle is ignored: with 7 indices the loop runs for 0 and 3
        // only.
        for (std::uint32_t i = 0; i + 2 < sub.indexCount; i += 3) {
            const std::uint32_t a = mesh.indices[sub.firstIndex + i];
            const std::uint32_t b = mesh.indices[sub.firstIndex + i + 1];
            const std::uint32_t c = mesh.indices[sub.firstIndex + i + 2];
            // This test must come before keep, or the vertices of hidden triangles would enter the
            // stream.
            if (facing.cull && !Shown(moved_[a], moved_[b], moved_[c], facing)) continue;
            const std::uint32_t ka = keep(a), kb = keep(b), kc = keep(c);
            indices_.push_back(ka);
            indices_.push_back(kb);
            indices_.push_back(kc);
        }
    }
    count = static_cast<std::uint32_t>(indices_.size()) - first;
    return first;
}

// Tells whether a triangle survives culling, from world-space corners. With a=(0,0,0), b=(0,1,0),
// c=(1,0,0) the cross product is (0,0,-1), so a viewer at z=-5 gets a dot product of 5 and sees
// the front. An edge-on triangle gives 0 and counts as a back face.
bool GlMergedStream::Shown(glm::vec3 a, glm::vec3 b, glm::vec3 c, const MergedFacing& facing) {
    // Front faces are clockwise in the engine's space: this cross product points out of them.
    const glm::vec3 outwards = glm::cross(b - a, c - a);
    // A directional view has one direction for all triangles, negated to point back at its source;
    // otherwise from is a position, and any corner would give the same sign.
    const glm::vec3 towardsViewer = facing.directional ? -facing.from : facing.from - a;
    const bool front = glm::dot(outwards, towardsViewer) > 0;
    return front != facing.keepBackFaces;
}

void GlMergedStream::Upload() {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Goes to the index buffer held by the vertex array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    if (!colored_) {
        // Without its array the attribute takes the context's current constant value, and colours
        // left from an earlier upload aren't read.
        glDisableVertexAttribArray(GlMeshCache::kColorLocation);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colors_.size() * sizeof(glm::vec4)),
                     colors_.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(GlMeshCache::kColorLocation);
    }
    // Unbinding keeps later index buffer bindings from altering this vertex array.
    glBindVertexArray(0);
}

// Indices are 32-bit and already count from the stream's start, so a range whose first is 300
// begins at byte 1200 and needs no base vertex.
void GlMergedStream::Bind() const {
    glBindVertexArray(vao_);
}

}  // namespace lh
