// Draws a mesh at its node's world transform.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const MeshData> m, Material mat = {}) : mesh(std::move(m)), material(std::move(mat)) {}

    std::shared_ptr<const MeshData> mesh;
    Material material;
    bool visible = true;
    // False: nothing of its own needs smoothing (a smooth ground whose border lies past the
    // horizon), so anti-aliasing runs only where other things are drawn over it.
    bool antialiased = true;
    std::uint32_t layer = 1;  // matched against Camera::cullingMask
};

}  // namespace engine
