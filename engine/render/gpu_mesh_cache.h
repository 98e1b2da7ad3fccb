// GPU copies of MeshData, made on first draw and kept while the mesh lives. Dynamic meshes
// are re-uploaded when their revision changes. The copies are packed: normals in ten bits a
// component, colours in eight, indices in sixteen bits where they fit; 28 bytes a vertex
// where the mesh has 48, which the software renderer also reads faster.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/mesh_data.h"

namespace engine {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;
    Bounds bounds;
    std::uint64_t revision = 0;
    std::uint32_t id = 0;  // stable while the copy lives; orders draws by mesh
    std::weak_ptr<const MeshData> source;
};

class GpuMeshCache {
public:
    ~GpuMeshCache() { release(); }
    // Null for an empty mesh or one whose indices point past its vertices.
    const GpuMesh* get(const std::shared_ptr<const MeshData>& mesh);
    // Frees the copies of meshes that no longer exist.
    void purge();
    void release();
    std::size_t size() const { return meshes_.size(); }

private:
    void upload(GpuMesh& g, const MeshData& m);
    std::unordered_map<const MeshData*, GpuMesh> meshes_;
    // Reused from upload to upload.
    std::vector<std::uint8_t> packedVertices_;
    std::vector<std::uint16_t> shortIndices_;
    std::uint32_t nextId_ = 1;
};

}  // namespace engine
