// The volume a view-projection matrix sees (OpenGL clip space, -w <= x, y, z <= w): its six
// planes, facing inwards, for culling boxes, and its eight corners.
//
//   const Frustum f(camera.viewProjection());
//   if (!f.visible(centre, halfExtent)) skip();
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct Frustum {
    glm::vec4 planes[6];  // left, right, bottom, top, near, far
    glm::vec3 corners[8];  // bit 0: x, bit 1: y, bit 2: z (0 the low side in clip space)

    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        const glm::mat4 inv = glm::inverse(m);
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 p = inv * glm::vec4(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
            corners[i] = glm::vec3(p) / p.w;
        }
    }
    // A box (centre, half extents) at least partly inside.
    bool visible(const glm::vec3& c, const glm::vec3& e) const {
        for (const glm::vec4& p : planes) {
            const glm::vec3 n(p);
            if (glm::dot(n, c) + p.w + glm::dot(glm::abs(n), e) < 0.0f) return false;
        }
        return true;
    }
    bool contains(const glm::vec3& p, float slack) const {
        for (const glm::vec4& q : planes)
            if (glm::dot(glm::vec3(q), p) + q.w < -slack * glm::length(glm::vec3(q))) return false;
        return true;
    }
};

}  // namespace engine
