/*
 * Keeps one vertex array per mesh, filled on first use and again when the mesh's version differs.
 * Bind is the way in: it finds the mesh's entry, lets Upload fill it when it is stale, then points
 * the instance matrix at the caller's buffer. Entries are keyed by address, so each also holds a
 * weak pointer to the mesh's life, which tells a live mesh from a new one at a reused address. All
 * of it, the destructor included, needs the GL context to be current.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <vector>

#include "platform/base/SystemMemory.h"
#include "platform/render/Mesh.h"

namespace lh {

namespace {

struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
};

GLvoid* Offset(std::size_t bytes) {
    return reinterpret_cast<GLvoid*>(bytes);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_)
        Release(entry);
}

// Resetting the entry zeroes the names, so a later Upload creates new objects instead of filling
// deleted ones.
void GlMeshCache::Release(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vertices);
    glDeleteBuffers(1, &entry.indices);
    entry = Entry{};
}

// Fills both buffers from the mesh, reusing the entry's GL objects if it has them. Normals or uvs
// that run short are filled in with straight up and zero.
void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertices);
        glGenBuffers(1, &entry.indices);
    }
    std::vector<Vertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        vertices[i] = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
    }
    // Colours, when the mesh has them, follow the other attributes in the same buffer: meshes
    // without pay nothing for them.
    const std::size_t vertexBytes = vertices.size() * sizeof(Vertex);
    const bool colored = mesh.colors.size() == mesh.positions.size() && !mesh.colors.empty();
    const std::size_t colorBytes = colored ? mesh.colors.size() * sizeof(glm::vec4) : 0;
    // Bound before the rest because the vertex array records the attribute setup and the index
    // buffer binding made while it is bound.
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes + colorBytes), nullptr,
                 GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.data());
    if (colored) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexBytes),
                        static_cast<GLsizeiptr>(colorBytes), mesh.colors.data());
        glEnableVertexAttribArray(kColorLocation);
        // Colours start where the interleaved vertices end: 100 vertices of 32 bytes put the first
        // colour at byte 3200.
        glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4),
                              Offset(vertexBytes));
    } else {
        // Needed on a second upload: the array may still be enabled from a version that had
        // colours.
        glDisableVertexAttribArray(kColorLocation);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    // A matrix attribute takes four locations, one per column. Divisor 1 moves on once per
    // instance, not per vertex; the pointers themselves are set in Bind.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kInstanceLocation + column);
        glVertexAttribDivisor(kInstanceLocation + column, 1);
    }
    entry.version = mesh.version();
    entry.bytes = vertexBytes + colorBytes + mesh.indices.size() * sizeof(std::uint32_t);
    entry.life = mesh.life().Watch();
}

void GlMeshCache::Bind(const Mesh& mesh, GLuint instanceBuffer, std::size_t instanceOffset) {
    Entry& entry = entries_[&mesh];
    // A new entry's empty weak pointer counts as expired, so the first Bind uploads too.
    if (entry.life.expired() || entry.version != mesh.version()) {
        if (entry.vao && entry.life.expired()) Release(entry);
        Upload(mesh, entry);
    }
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kInstanceLocation + column, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 16,
                              Offset(instanceOffset + sizeof(float) * 4 * column));
    }
}

void GlMeshCache::Sweep() {
    std::size_t released = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.life.expired()) {
            // Counted before Release, which resets bytes to 0.
            released += it->second.bytes;
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // A software GPU keeps buffers in the process's heap: the pages of a streamed-out piece's
    // buffers go back to the system now, not at the next piece's release. Small meshes made
    // and dropped in code now and then are not worth the walk through the heap.
    constexpr std::size_t kTrimBytes = 1 << 20;
    if (released >= kTrimBytes) ReturnFreeMemoryToSystem();
}

}  // namespace lh
