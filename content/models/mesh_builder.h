// Low-poly shapes appended into one MeshData in the toy style: flat-shaded faces with
// chamfered edges so that boxes read as rounded from the play camera. Every shape takes a
// placement matrix; colours are per face (vertex colour).
//
//   MeshBuilder b;
//   b.box(translate({0, 1, 0}), {2, 2, 2}, palette::kRed, 0.15f);
//   b.cylinder(translate({0, 2, 0}), 0.5f, 1.0f, 8, palette::kYellow);
//   std::shared_ptr<const engine::MeshData> mesh = b.finish();
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <span>

#include "engine/render/mesh_data.h"

namespace Velorin::Kivuto {

glm::mat4 translate(const glm::vec3& p);
glm::mat4 rotateY(float degrees);
glm::mat4 rotateX(float degrees);
glm::mat4 rotateZ(float degrees);
glm::mat4 scale3(const glm::vec3& s);

class MeshBuilder {
public:
    MeshBuilder() : mesh_(std::make_shared<engine::MeshData>()) {}

    // A box centred at the matrix origin; bevel > 0 cuts every edge and corner.
    void box(const glm::mat4& m, const glm::vec3& size, const glm::vec4& color, float bevel = 0.0f);
    // Upright prism (axis along y, base at the origin); sides segments around.
    void cylinder(const glm::mat4& m, float radius, float height, int sides, const glm::vec4& color,
                  bool caps = true);
    // Tapered prism: bottom radius r0, top radius r1 (0 makes a cone).
    void frustum(const glm::mat4& m, float r0, float r1, float height, int sides, const glm::vec4& color);
    // Low-poly ball (rings x sides), centred at the origin.
    void sphere(const glm::mat4& m, float radius, int rings, int sides, const glm::vec4& color);
    // Gable roof over a w (x) by d (z) footprint at the origin, ridge along x, height h.
    void gableRoof(const glm::mat4& m, float w, float d, float h, const glm::vec4& color,
                   const glm::vec4& gableColor);
    // Four-sided pyramid roof over w by d, apex at height h.
    void hipRoof(const glm::mat4& m, float w, float d, float h, const glm::vec4& color);
    // A flat quad facing +z (for windows and signs), w by h centred at the origin.
    void panel(const glm::mat4& m, float w, float h, const glm::vec4& color);
    // Extrudes a closed outline in the x-y plane (counter-clockwise) along z by depth, centred.
    void extrude(const glm::mat4& m, std::span<const glm::vec2> outline, float depth, const glm::vec4& color);
    void triangle(const glm::mat4& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec4& color);
    void quad(const glm::mat4& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const glm::vec4& color);
    // A quad turned so that its face points along normalHint, given in the mesh's frame.
    void quadFacing(const glm::mat4& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                    const glm::vec3& normalHint, const glm::vec4& color);
    void append(const engine::MeshData& other, const glm::mat4& m) { mesh_->append(other, m); }

    std::size_t triangleCount() const { return mesh_->triangleCount(); }
    engine::MeshData& mesh() { return *mesh_; }
    // Hands the mesh over; the builder starts a new one.
    std::shared_ptr<const engine::MeshData> finish();

private:
    std::shared_ptr<engine::MeshData> mesh_;
};

}  // namespace Velorin::Kivuto
