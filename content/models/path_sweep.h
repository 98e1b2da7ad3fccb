// Shapes that follow a rail's own path table: cross-section frames along the path and
// profiles swept through them (ballast, rails, tunnel shells, bridge decks).
//
//   auto frames = framesAlong(RAIL_TYPE::C0_L, 8);
//   sweep(builder, frames, {{1, 0}, {1, 1}, {-1, 1}, {-1, 0}}, colour);  // (sideways, up)
#pragma once
#include <glm/glm.hpp>
#include <initializer_list>
#include <span>
#include <vector>

#include "content/models/mesh_builder.h"
#include "track/rail_enums.h"

namespace Velorin::Kivuto {

struct PathFrame {
    glm::vec3 p;        // on the path
    glm::vec3 forward;  // along it
    glm::vec3 left;     // level, to the left
};

// segments + 1 frames evenly spread over the path's samples, start and end included.
std::vector<PathFrame> framesAlong(RAIL_TYPE type, int segments);
// Profile points are (to the left, up) from each frame; the profile runs from left to right
// over the top, so faces point up and outwards. offset moves the whole strip.
void sweep(MeshBuilder& b, const std::vector<PathFrame>& frames, std::span<const glm::vec2> profile,
           const glm::vec4& color, const glm::vec3& offset = glm::vec3(0.0f));
void sweep(MeshBuilder& b, const std::vector<PathFrame>& frames, std::initializer_list<glm::vec2> profile,
           const glm::vec4& color, const glm::vec3& offset = glm::vec3(0.0f));
// A matrix with x forward, y up, z left at a frame.
glm::mat4 frameMatrix(const PathFrame& f, const glm::vec3& offset = glm::vec3(0.0f));

}  // namespace Velorin::Kivuto
