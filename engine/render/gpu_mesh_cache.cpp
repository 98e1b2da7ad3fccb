#include "engine/render/gpu_mesh_cache.h"

#include <cstddef>

namespace engine {

namespace {
void destroy(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    g = GpuMesh{};
}
}  // namespace

void GpuMeshCache::upload(GpuMesh& g, const MeshData& m) {
    const GLenum usage = m.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        // Instance matrix columns; their buffer offset is set per draw.
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribDivisor(4 + i, 1);
        }
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(Vertex)), m.vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), usage);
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
            destroy(g);
        } else {
            if (g.revision != mesh->revision) {
                if (!indicesValid(*mesh)) return nullptr;
                upload(g, *mesh);
            }
            return g.indexCount > 0 ? &g : nullptr;
        }
    }
    if (!indicesValid(*mesh)) return nullptr;
    GpuMesh& g = meshes_[mesh.get()];
    g.source = mesh;
    g.id = nextId_++;
    upload(g, *mesh);
    return &g;
}

void GpuMeshCache::purge() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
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
