// Where the shadow map looks. The shadowed area is a box around the camera's view, seen
// along the light (half-size `halfSize` across, on a texel grid of the map's size). The map
// draws only the part of that box where visible surfaces lie, so its cost follows what the
// camera shows; texels keep their size and stay fixed in the light's space as the camera
// moves, so shadows look the same and their edges do not crawl.
//
//   ShadowView v;
//   v.begin(lightDir, camera, 80.0f, 2048);
//   for (each visible mesh) v.addReceiver(centre, halfExtent);
//   if (v.finish()) { draw casters where v.mayCast(c, e) with v.viewProj() into v.viewport() of a
//                     map texture at least that big; sample with v.lookup(mapSize) within
//                     v.lookupLimit(mapSize); }
#pragma once
#include <glm/glm.hpp>

#include "engine/render/frustum.h"

namespace engine {

class ShadowView {
public:
    // lightDir: the way the light shines, normalised; viewProj: the camera's.
    void begin(const glm::vec3& lightDir, const glm::vec3& eye, const glm::vec3& forward, const glm::mat4& viewProj,
               float halfSize, int mapSize);
    // A visible surface's world box (centre, half extents); only its part in view counts.
    void addReceiver(const glm::vec3& centre, const glm::vec3& halfExtent);
    // Fixes the region; false when no visible surface lies in the shadowed area.
    bool finish();

    const glm::mat4& viewProj() const { return viewProj_; }
    // World point to map coordinates: x, y in a map texture of this size (0..1), z the depth
    // to compare.
    glm::mat4 lookup(glm::ivec2 mapTexels) const;
    // Map coordinates beyond which nothing is shadowed (the region's far corner).
    glm::vec2 lookupLimit(glm::ivec2 mapTexels) const;
    // Texels to draw into: x, y, width, height.
    glm::ivec4 viewport() const { return viewport_; }
    const glm::vec3& lightDir() const { return lightDir_; }
    // A map texel's width in the world.
    float texelSize() const { return texel_; }
    // Whether a box may throw a shadow into the region.
    bool mayCast(const glm::vec3& centre, const glm::vec3& halfExtent) const;

private:
    void addPoint(const glm::vec3& world);

    glm::vec3 lightDir_{0.0f, -1.0f, 0.0f};
    glm::mat4 lightView_{1.0f};  // rotation only: the texel grid is fixed in world space
    Frustum view_{glm::mat4(1.0f)};
    glm::vec2 areaMin_{0.0f}, areaMax_{0.0f};  // the shadowed area, light space
    float zNear_ = 0.0f, zFar_ = 1.0f;
    float texel_ = 1.0f;
    int mapSize_ = 1;
    glm::vec2 lo_{0.0f}, hi_{0.0f};  // what receivers cover, light space
    bool any_ = false;
    glm::mat4 viewProj_{1.0f};
    glm::ivec4 viewport_{0};
    Frustum casters_{glm::mat4(1.0f)};
};

}  // namespace engine
