// Small meshes for render tests, built the way content code builds them.
#pragma once
#include <memory>

#include "engine/render/mesh_data.h"

namespace test {

// Unit cube centred on the origin, outward normals; faces in the order -z, +z, -y, +y, -x, +x
// take their colour from faceColors when given.
inline std::shared_ptr<engine::MeshData> cube(glm::vec4 color = glm::vec4(1.0f), const glm::vec4* faceColors = nullptr) {
    auto m = std::make_shared<engine::MeshData>();
    const glm::vec3 p[8] = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                            {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
    // Each face listed so that cross(b - a, c - a) points outwards.
    const int f[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};
    for (int i = 0; i < 6; ++i) {
        const auto& q = f[i];
        const glm::vec4 c = faceColors ? faceColors[i] : color;
        m->addTriangle(p[q[0]], p[q[1]], p[q[2]], c);
        m->addTriangle(p[q[0]], p[q[2]], p[q[3]], c);
    }
    return m;
}

}  // namespace test
