/*
 * Caches finished meshes by string key and hangs them on scene nodes. A lookup either returns the
 * stored pointer or runs the caller's build on a fresh MeshBuilder and keeps the result. Nodes
 * made through part get their renderer from show, so instances share one mesh.
 */
#include "content/models/model_library.h"

#include "engine/render/mesh_renderer.h"

namespace Velorin::Kivuto {

std::shared_ptr<const engine::MeshData> ModelLibrary::mesh(std::string_view key, const Build& build) {
    // The key alone decides: a later call with the same key but another build gets the first mesh.
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    MeshBuilder b;
    build(b);
    auto m = b.finish();
    meshes_.emplace(std::string(key), m);
    return m;
}

std::size_t ModelLibrary::triangleCount() const {
    std::size_t n = 0;
    for (const auto& [k, m] : meshes_) n += m->triangleCount();
    return n;
}

const engine::Material& ModelLibrary::material() {
    static const engine::Material m{};
    return m;
}

engine::Node& ModelLibrary::show(engine::Node& node, std::shared_ptr<const engine::MeshData> mesh,
                                 const engine::Material& mat) {
    // A null or empty mesh adds no renderer; the node itself stays usable.
    if (mesh && mesh->triangleCount() > 0) node.addComponent<engine::MeshRenderer>(std::move(mesh), mat);
    return node;
}

engine::Node* ModelLibrary::part(engine::Node& parent, std::string name, const glm::vec3& position,
                                 std::shared_ptr<const engine::MeshData> mesh) {
    engine::Node* n = parent.addChild(std::move(name));
    n->setLocalPosition(position);
    show(*n, std::move(mesh));
    return n;
}

}  // namespace Velorin::Kivuto
