// CPU-side mesh description: what content/ builds and the renderer uploads.
//
//   auto mesh = std::make_shared<engine::MeshData>();
//   mesh->addTriangle(a, b, c, colour);     // or fill vertices/indices directly
//   node->addComponent<engine::MeshRenderer>(mesh, engine::Material{});
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    bool dynamic = false;                // contents change after upload (re-uploaded on change)
    std::uint64_t revision = 0;          // bump after editing a dynamic mesh

    std::size_t triangleCount() const { return indices.size() / 3; }
    Bounds bounds() const {
        Bounds b;
        if (vertices.empty()) return b;
        b.min = b.max = vertices.front().position;
        for (const auto& v : vertices) {
            b.min = glm::min(b.min, v.position);
            b.max = glm::max(b.max, v.position);
        }
        return b;
    }
    // bounds(), remembered until the revision or the vertex count changes (picking asks often).
    const Bounds& cachedBounds() const {
        if (boundsRevision_ != revision || boundsVertices_ != vertices.size() || !boundsValid_) {
            boundsCache_ = bounds();
            boundsRevision_ = revision;
            boundsVertices_ = vertices.size();
            boundsValid_ = true;
        }
        return boundsCache_;
    }
    // Flat-shaded triangle, counter-clockwise seen from the side its normal points to.
    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color) {
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({a, n, color, {0, 0}});
        vertices.push_back({b, n, color, {1, 0}});
        vertices.push_back({c, n, color, {0, 1}});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    // Appends another mesh transformed by a matrix (normals by its rotation part).
    void append(const MeshData& other, const glm::mat4& m) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        for (auto v : other.vertices) {
            v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
            v.normal = glm::normalize(nm * v.normal);
            vertices.push_back(v);
        }
        for (auto i : other.indices) indices.push_back(base + i);
    }

    // Cache of cachedBounds(); not part of the mesh.
    mutable Bounds boundsCache_;
    mutable std::uint64_t boundsRevision_ = 0;
    mutable std::size_t boundsVertices_ = 0;
    mutable bool boundsValid_ = false;
};

}  // namespace engine
