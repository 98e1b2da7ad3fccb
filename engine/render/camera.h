// A view into the world from its node: perspective (vertical field of view) or orthographic
// (half the view height). The node looks along its +z (forward) with +y up; the world frame
// is left-handed (x east, z north, y up), so view and projection are left-handed too.
//
//   auto* cam = node->addComponent<engine::Camera>();
//   cam->fieldOfView = 40;               // or cam->orthographic = true; cam->orthographicSize = 8;
//   node->setPosition({0, 10, -20}); node->lookAt({0, 0, 0});
//   glm::vec3 s = cam->worldToScreen(p);   // pixels, origin bottom-left, y up; z = depth along forward
//   engine::Ray r = cam->screenPointToRay({x, y});
//
// Screen coordinates are the renderer's output in pixels with the origin at the bottom-left
// and y up, the same as pointer positions and the canvas. The renderer sets the screen size each frame; tests and
// tools may set it with setScreenSize.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/ray.h"

namespace engine {

class RenderTarget;

class Camera : public Component {
public:
    enum class Clear { Color, DepthOnly, Nothing };

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Clear clear = Clear::Color;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;                    // cameras draw in increasing depth
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // normalised x, y (from bottom-left), w, h
    std::uint32_t cullingMask = 0xffffffffu;     // layers of MeshRenderer / Sprite drawn
    // When set, the camera draws into this target instead of the screen.
    RenderTarget* target = nullptr;

    void setScreenSize(int width, int height);
    glm::ivec2 screenSize() const { return screen_; }
    // Pixel rectangle of the viewport on the screen (x, y from bottom-left, w, h).
    glm::vec4 pixelRect() const;
    float aspect() const;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // World point to screen pixels; z is the distance in front of the camera (negative behind).
    glm::vec3 worldToScreen(const glm::vec3& world) const;
    // Screen pixels plus a distance in front of the camera to a world point.
    glm::vec3 screenToWorld(const glm::vec3& screen) const;
    Ray screenPointToRay(const glm::vec2& screen) const;
    // Viewport coordinates: 0..1 across the viewport, origin bottom-left.
    glm::vec3 worldToViewport(const glm::vec3& world) const;

private:
    glm::ivec2 screen_{1280, 720};
};

}  // namespace engine
