// Meshes built once and shared by every instance of the templates that show them, so a
// stage's repeated pieces cost nothing more to build and the renderer draws them instanced
// (same mesh, same material). One library lives as long as the registered templates.
//
//   auto lib = std::make_shared<ModelLibrary>();
//   auto mesh = lib->mesh("S0", [](MeshBuilder& b) { b.box(...); });
//   lib->show(*node, mesh);            // a MeshRenderer with the shared material
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "content/models/mesh_builder.h"
#include "engine/core/node.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"

namespace Velorin::Kivuto {

class ModelLibrary {
public:
    using Build = std::function<void(MeshBuilder&)>;

    // The mesh under this key, built by build the first time it is asked for.
    std::shared_ptr<const engine::MeshData> mesh(std::string_view key, const Build& build);
    bool has(std::string_view key) const { return meshes_.find(key) != meshes_.end(); }
    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t triangleCount() const;

    // The one material of opaque models: lit vertex colours.
    static const engine::Material& material();
    // Adds a MeshRenderer showing mesh to node; returns node for chaining.
    static engine::Node& show(engine::Node& node, std::shared_ptr<const engine::MeshData> mesh,
                              const engine::Material& mat = material());
    // A child node at a local position showing a mesh.
    static engine::Node* part(engine::Node& parent, std::string name, const glm::vec3& position,
                              std::shared_ptr<const engine::MeshData> mesh);

private:
    std::map<std::string, std::shared_ptr<const engine::MeshData>, std::less<>> meshes_;
};

}  // namespace Velorin::Kivuto
