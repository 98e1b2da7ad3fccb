#include "track/rail_path.h"

#include <algorithm>
#include <cmath>

#include "track/rail.h"
#include "track/rail_path_define.h"

namespace Velorin::Kivuto {

float RailPath::length() const { return RailPathDefine::length(railType); }

void RailPath::start() { cacheReferences(); }

void RailPath::cacheReferences() {
    cachedTransform = node();
    cachedRail = node()->getComponentInParent<Rail>();
}

PathPoint RailPath::getLocalPoint(float s) const {
    const auto pts = RailPathDefine::PathVecs(railType);
    const float d = RailPathDefine::interval(railType);
    const int last = static_cast<int>(pts.size()) - 2;
    // Truncated towards zero and kept on a segment; a negative or NaN distance stays on the first.
    const float q = s / d;
    int k = 0;
    if (q >= static_cast<float>(last)) k = last;
    else if (q > 0.0f) k = static_cast<int>(q);
    const glm::vec3 seg = pts[k + 1] - pts[k];
    const float len = glm::length(seg);
    const glm::vec3 v = len > 0.00001f ? seg / len : glm::vec3(0.0f);
    // The remainder after the k whole intervals. Taken as s - k*d rather than fmod(s, d):
    // where s / d rounds up to a whole number, fmod gives almost a full interval and the
    // point would jump one sample ahead. Past the last segment the remainder wraps as fmod.
    const bool onTable = s >= 0.0f && q < static_cast<float>(last + 1);
    const float f = onTable ? std::max(0.0f, s - static_cast<float>(k) * d) : std::fmod(s, d);
    return {pts[k] + v * f, seg};
}

PathPoint RailPath::getPoint(float s) const {
    PathPoint p = getLocalPoint(s);
    const engine::Node* frame = cachedTransform.get();
    if (!frame) frame = node();
    // The frame's cached matrix; its columns are normalised so that a direction is turned,
    // never scaled.
    const glm::mat4& m = frame->localToWorld();
    const glm::vec3 cx(m[0]), cy(m[1]), cz(m[2]);
    p.position = glm::vec3(m[3]) + cx * p.position.x + cy * p.position.y + cz * p.position.z;
    p.direction = glm::normalize(cx) * p.direction.x + glm::normalize(cy) * p.direction.y +
                  glm::normalize(cz) * p.direction.z;
    return p;
}

}  // namespace Velorin::Kivuto
