#include "engine/render/shadow_view.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
// The edges of a box or frustum by the corner numbering of Frustum (bits x, y, z).
constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                               {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
constexpr float kSlack = 1e-3f;
}  // namespace

void ShadowView::begin(const glm::vec3& lightDir, const glm::vec3& eye, const glm::vec3& forward,
                       const glm::mat4& viewProj, float halfSize, int mapSize) {
    const glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    lightDir_ = lightDir;
    lightView_ = glm::lookAtLH(glm::vec3(0.0f), lightDir, up);
    view_ = Frustum(viewProj);
    // The area centres half its size ahead of the camera; depth reaches twice its size
    // towards the light, so what stands high behind the view still throws its shadow in.
    const glm::vec3 focus = glm::vec3(lightView_ * glm::vec4(eye + forward * (halfSize * 0.5f), 1.0f));
    areaMin_ = glm::vec2(focus) - halfSize;
    areaMax_ = glm::vec2(focus) + halfSize;
    zNear_ = focus.z - halfSize * 2.0f + 0.1f;
    zFar_ = focus.z + halfSize * 2.0f;
    mapSize_ = std::max(1, mapSize);
    texel_ = 2.0f * halfSize / static_cast<float>(mapSize_);
    lo_ = glm::vec2(1e30f);
    hi_ = glm::vec2(-1e30f);
    any_ = false;
}

void ShadowView::addPoint(const glm::vec3& world) {
    const glm::vec2 p(lightView_ * glm::vec4(world, 1.0f));
    lo_ = glm::min(lo_, p);
    hi_ = glm::max(hi_, p);
    any_ = true;
}

void ShadowView::addReceiver(const glm::vec3& c, const glm::vec3& e) {
    // The corners of the part of the box inside the view: box corners in the view, view
    // corners in the box, and where the edges of each cross the faces of the other.
    glm::vec3 box[8];
    for (int i = 0; i < 8; ++i)
        box[i] = c + glm::vec3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
    const glm::vec3 lo = c - e - kSlack, hi = c + e + kSlack;
    auto inBox = [&](const glm::vec3& p) { return glm::all(glm::greaterThanEqual(p, lo)) && glm::all(glm::lessThanEqual(p, hi)); };
    for (const glm::vec3& p : box)
        if (view_.contains(p, kSlack)) addPoint(p);
    for (const glm::vec3& p : view_.corners)
        if (inBox(p)) addPoint(p);
    for (const auto& edge : kEdges) {
        const glm::vec3 a = box[edge[0]], b = box[edge[1]];
        for (const glm::vec4& q : view_.planes) {
            const float da = glm::dot(glm::vec3(q), a) + q.w, db = glm::dot(glm::vec3(q), b) + q.w;
            if ((da < 0.0f) == (db < 0.0f)) continue;
            const glm::vec3 p = a + (b - a) * (da / (da - db));
            if (view_.contains(p, kSlack)) addPoint(p);
        }
        const glm::vec3 fa = view_.corners[edge[0]], fb = view_.corners[edge[1]];
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {lo[axis], hi[axis]}) {
                const float da = fa[axis] - side, db = fb[axis] - side;
                if ((da < 0.0f) == (db < 0.0f)) continue;
                const glm::vec3 p = fa + (fb - fa) * (da / (da - db));
                if (inBox(p)) addPoint(p);
            }
    }
}

bool ShadowView::finish() {
    if (!any_) return false;
    glm::vec2 lo = glm::max(lo_, areaMin_), hi = glm::min(hi_, areaMax_);
    if (lo.x >= hi.x || lo.y >= hi.y) return false;
    // Whole texels of the grid, plus a margin for the filter's reach.
    const glm::vec2 base = glm::floor(areaMin_ / texel_);
    glm::ivec2 first = glm::ivec2(glm::floor(lo / texel_) - base) - 2;
    glm::ivec2 last = glm::ivec2(glm::ceil(hi / texel_) - base) + 2;
    first = glm::max(first, glm::ivec2(0));
    const glm::ivec2 size = glm::min(last - first, glm::ivec2(mapSize_));
    const glm::vec2 x0 = (base + glm::vec2(first)) * texel_, x1 = x0 + glm::vec2(size) * texel_;
    viewProj_ = glm::orthoLH_NO(x0.x, x1.x, x0.y, x1.y, zNear_, zFar_) * lightView_;
    casters_ = Frustum(viewProj_);
    viewport_ = {0, 0, size.x, size.y};
    return true;
}

glm::vec2 ShadowView::lookupLimit(glm::ivec2 mapTexels) const {
    return glm::vec2(viewport_.z, viewport_.w) / glm::vec2(glm::max(mapTexels, glm::ivec2(1)));
}

glm::mat4 ShadowView::lookup(glm::ivec2 mapTexels) const {
    // Clip space to the region's corner of the texture: x, y from 0 to region / texture.
    const glm::vec2 k = lookupLimit(mapTexels);
    glm::mat4 toMap(1.0f);
    toMap[0][0] = 0.5f * k.x;
    toMap[1][1] = 0.5f * k.y;
    toMap[2][2] = 0.5f;
    toMap[3] = glm::vec4(0.5f * k.x, 0.5f * k.y, 0.5f, 1.0f);
    return toMap * viewProj_;
}

bool ShadowView::mayCast(const glm::vec3& centre, const glm::vec3& halfExtent) const {
    return casters_.visible(centre, halfExtent);
}

}  // namespace engine
