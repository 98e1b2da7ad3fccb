/*
 * Turns a rail type's table of points into frames, and frames into strips of quads. framesAlong
 * gives each chosen sample a position, a tangent and a level sideways axis; sweep then joins
 * neighbouring frames with one quad per profile edge. frameMatrix instead places a separate piece
 * at a single frame.
 */
#include "content/models/path_sweep.h"

#include <algorithm>

#include "track/rail_path_define.h"

namespace Velorin::Kivuto {

std::vector<PathFrame> framesAlong(RAIL_TYPE type, int segments) {
    const auto pts = RailPathDefine::PathVecs(type);
    std::vector<PathFrame> out;
    const int n = static_cast<int>(pts.size());
    for (int s = 0; s <= segments; ++s) {
        // Integer division picks the sample: 25 points and 8 segments give 0, 3, 6 and so on to
        // 24. segments must be at least 1, being the divisor.
        const int k = std::min(n - 1, (n - 1) * s / segments);
        // The tangent spans both neighbours; at either end the missing one is clamped to the point
        // itself.
        const glm::vec3 a = pts[std::max(0, k - 1)], b = pts[std::min(n - 1, k + 1)];
        glm::vec3 f = b - a;
        glm::vec3 flat(f.x, 0.0f, f.z);
        // A vertical tangent has no heading, so +x stands in and the cross product below stays
        // non-zero. Heading +x gives left = +z.
        flat = glm::length(flat) > 1e-6f ? glm::normalize(flat) : glm::vec3(1, 0, 0);
        out.push_back({pts[k], glm::normalize(f), glm::normalize(glm::cross(flat, glm::vec3(0, 1, 0)))});
    }
    return out;
}

// A strip of cross-sections: each profile point is (sideways, up) from the path point.
void sweep(MeshBuilder& b, const std::vector<PathFrame>& fr, std::span<const glm::vec2> pr, const glm::vec4& color,
           const glm::vec3& offset) {
    const glm::vec3 up(0, 1, 0);
    for (std::size_t i = 0; i + 1 < fr.size(); ++i)
        for (std::size_t j = 0; j + 1 < pr.size(); ++j) {
            auto at = [&](const PathFrame& f, glm::vec2 q) { return f.p + offset + f.left * q.x + up * q.y; };
            const glm::vec3 a = at(fr[i], pr[j]), c = at(fr[i], pr[j + 1]);
            const glm::vec3 bb = at(fr[i + 1], pr[j]), d = at(fr[i + 1], pr[j + 1]);
            // The profile runs left to right over the top, so its outward side is up and out.
            const glm::vec2 e = pr[j + 1] - pr[j];
            // An edge rising on the left, e = (0, 1), gives +left; a top edge, e = (-2, 0), gives
            // +up.
            const glm::vec3 hint = fr[i].left * e.y - up * e.x;
            b.quadFacing(glm::mat4(1.0f), a, bb, d, c, hint, color);
        }
}

void sweep(MeshBuilder& b, const std::vector<PathFrame>& fr, std::initializer_list<glm::vec2> profile,
           const glm::vec4& color, const glm::vec3& offset) {
    const std::vector<glm::vec2> pr(profile);
    sweep(b, fr, std::span<const glm::vec2>(pr), color, offset);
}

glm::mat4 frameMatrix(const PathFrame& f, const glm::vec3& offset) {
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(f.forward, 0);
    // This up tilts with the slope, whereas sweep raises its profiles along world y.
    m[1] = glm::vec4(glm::normalize(glm::cross(f.left, f.forward)), 0);
    m[2] = glm::vec4(f.left, 0);
    m[3] = glm::vec4(f.p + offset, 1);
    return m;
}

}  // namespace Velorin::Kivuto
