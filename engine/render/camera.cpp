/*
 * Converts between world, viewport and screen space using the node's pose and the camera's lens
 * settings. World points pass through the view and projection matrices to 0..1 viewport
 * coordinates, then through pixelRect() to pixels. screenToWorld() undoes this by hand without
 * inverting the projection, so a change to one direction needs the same change in the other.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/node.h"

namespace engine {

namespace {
// Camera pose without scale: a scaled parent must not stretch the view.
glm::mat4 poseMatrix(const Node& n) {
    glm::mat4 m = glm::mat4_cast(glm::normalize(n.rotation()));
    m[3] = glm::vec4(n.position(), 1.0f);
    return m;
}
}  // namespace

void Camera::setScreenSize(int width, int height) {
    // At least 1 each way, so a minimised window cannot give a zero size.
    screen_ = {width > 0 ? width : 1, height > 0 ? height : 1};
}

glm::vec4 Camera::pixelRect() const {
    // On a 1280x720 screen, a viewport of {0.5, 0, 0.5, 1} gives {640, 0, 640, 720}.
    return {viewport.x * screen_.x, viewport.y * screen_.y, viewport.z * screen_.x, viewport.w * screen_.y};
}

float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    if (!node()) return glm::mat4(1.0f);
    return glm::inverse(poseMatrix(*node()));
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClip, farClip);
}

glm::vec3 Camera::worldToViewport(const glm::vec3& world) const {
    const glm::vec3 v = glm::vec3(viewMatrix() * glm::vec4(world, 1.0f));
    const glm::vec4 clip = projectionMatrix() * glm::vec4(v, 1.0f);
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // z is the view-space depth, not the projected one, so screenToWorld() can take it back as it
    // is.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, v.z};
}

glm::vec3 Camera::worldToScreen(const glm::vec3& world) const {
    const glm::vec3 vp = worldToViewport(world);
    const glm::vec4 r = pixelRect();
    return {r.x + vp.x * r.z, r.y + vp.y * r.w, vp.z};
}

glm::vec3 Camera::screenToWorld(const glm::vec3& screen) const {
    const glm::vec4 r = pixelRect();
    const float ndcX = r.z > 0 ? (screen.x - r.x) / r.z * 2.0f - 1.0f : 0.0f;
    const float ndcY = r.w > 0 ? (screen.y - r.y) / r.w * 2.0f - 1.0f : 0.0f;
    glm::vec3 v;
    if (orthographic) {
        v = {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, screen.z};
    } else {
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Half the view height at a depth is t times that depth: 60 degrees at depth 10 gives
        // about 5.77 units.
        v = {ndcX * t * aspect() * screen.z, ndcY * t * screen.z, screen.z};
    }
    if (!node()) return v;
    return glm::vec3(poseMatrix(*node()) * glm::vec4(v, 1.0f));
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    // Two points under the same pixel, one unit apart in depth, give the direction. This serves
    // both projections: perspective rays fan out, orthographic ones run parallel. The origin lies
    // on the near plane.
    const glm::vec3 a = screenToWorld({screen, nearClip});
    const glm::vec3 b = screenToWorld({screen, nearClip + 1.0f});
    return {a, glm::normalize(b - a)};
}

}  // namespace engine
