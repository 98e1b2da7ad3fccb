/*
 * Turns MeshData into packed GL buffers and hands them out by mesh address. get() looks the
 * address up, checks the indices and calls upload() for a new mesh or a changed revision; upload()
 * packs the vertices, narrows the indices where they fit and records what a draw needs. The weak
 * pointer in an entry tells a living mesh from a freed one, so a stale entry is replaced when its
 * address turns up again, or dropped by purge(). Uploading and freeing call GL, so a context must
 * be current there, release() included.
 */
#include "engine/render/gpu_mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {
// Assigning a fresh GpuMesh zeroes the GL names, so a later upload() into the same map slot sees
// no vertex array and creates new objects.
void destroy(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    g = GpuMesh{};
}
}  // namespace

namespace {
struct PackedVertex {
    glm::vec3 position;
    std::uint32_t normal;  // x, y, z in ten signed bits each (GL_INT_2_10_10_10_REV)
    std::uint8_t color[4];
    glm::vec2 uv;
};
// 12 + 4 + 4 + 8 bytes with no padding; the same size serves as the stride given to GL and as the
// step of the packing loop.
static_assert(sizeof(PackedVertex) == 28);

// Scales each component to -511..511 and keeps its low ten bits in two's complement: 1.0 becomes
// 0x1ff and -1.0 becomes 0x201. The clamp stops a component over unit length from overflowing its
// field, and the top two bits (w) stay zero.
std::uint32_t packNormal(const glm::vec3& n) {
    auto bits = [](float v) {
        const int i = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
        return static_cast<std::uint32_t>(i) & 0x3ffu;
    };
    return bits(n.x) | (bits(n.y) << 10) | (bits(n.z) << 20);
}

std::uint8_t unorm8(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void GpuMeshCache::upload(GpuMesh& g, const MeshData& m) {
    const GLenum usage = m.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The vertex array remembers the attribute layout and the index buffer, so both are set up
    // once, when the objects are created.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        // Instance matrix columns; their buffer offset is set per draw.
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(4 + i);
            // Divisor 1 advances a column once per instance instead of once per vertex; the four
            // columns take locations 4 to 7.
            glVertexAttribDivisor(4 + i, 1);
        }
    } else {
        glBindVertexArray(g.vao);
        // The GL_ARRAY_BUFFER binding is not part of the vertex array's state, so it has to be
        // bound again before glBufferData.
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    packedVertices_.resize(m.vertices.size() * sizeof(PackedVertex));
    auto* out = reinterpret_cast<PackedVertex*>(packedVertices_.data());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const Vertex& v = m.vertices[i];
        out[i] = {v.position, packNormal(v.normal), {unorm8(v.color.r), unorm8(v.color.g), unorm8(v.color.b), unorm8(v.color.a)}, v.uv};
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packedVertices_.size()), packedVertices_.data(), usage);
    // With 65535 vertices the highest valid index is 65534, so each index fits sixteen bits. This
    // relies on get() having run indicesValid() first.
    if (m.vertices.size() <= 0xffffu) {
        shortIndices_.assign(m.indices.begin(), m.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices_.size() * sizeof(std::uint16_t)),
                     shortIndices_.data(), usage);
        g.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                     m.indices.data(), usage);
        g.indexType = GL_UNSIGNED_INT;
    }
    // Unbinding keeps a later index buffer bind from being recorded in this vertex array.
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(m.indices.size());
    g.bounds = m.bounds();
    g.revision = m.revision;
}

namespace {
// An index past the vertices would make the GPU read outside the buffer.
bool indicesValid(const MeshData& m) {
    if (m.indices.size() % 3 != 0) return false;
    for (std::uint32_t i : m.indices)
        if (i >= m.vertices.size()) return false;
    return true;
}
}  // namespace

const GpuMesh* GpuMeshCache::get(const std::shared_ptr<const MeshData>& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return nullptr;
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        GpuMesh& g = it->second;
        // A new mesh at the address of a freed one is a different mesh.
        if (g.source.expired()) {
            // Control falls through to the insertion below, which finds this emptied slot under
            // the same key and fills it as a new mesh with a new id.
            destroy(g);
        } else {
            if (g.revision != mesh->revision) {
                // A bad edit leaves the earlier copy and its revision in place, so the check runs
                // again on each call until the indices are valid.
                if (!indicesValid(*mesh)) return nullptr;
                upload(g, *mesh);
            }
            return g.indexCount > 0 ? &g : nullptr;
        }
    }
    if (!indicesValid(*mesh)) return nullptr;
    // Validation comes first, so a rejected new mesh adds no entry. unordered_map does not move
    // its elements on a rehash, so pointers returned earlier survive this insertion.
    GpuMesh& g = meshes_[mesh.get()];
    g.source = mesh;
    g.id = nextId_++;
    upload(g, *mesh);
    return &g;
}

void GpuMeshCache::purge() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            // Erasing an entry does not free its GL objects, so they are deleted first.
            destroy(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::release() {
    for (auto& [k, g] : meshes_) destroy(g);
    meshes_.clear();
}

}  // namespace engine
