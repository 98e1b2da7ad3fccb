/*
 * Builds simple solids out of coloured triangles, gathers them in one mesh and hands that mesh
 * over. Each solid is worked out in local space, and its corners go through the caller's matrix on
 * the way into mesh_. The closed shapes need no care with corner order, because every triangle is
 * turned to face away from a point inside the solid; triangle and quad keep the order they are
 * given. Calls add to the same mesh until finish returns it and starts an empty one.
 */
#include "content/models/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace Velorin::Kivuto {

glm::mat4 translate(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 rotateY(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {0, 1, 0}); }
glm::mat4 rotateX(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {1, 0, 0}); }
glm::mat4 rotateZ(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {0, 0, 1}); }
glm::mat4 scale3(const glm::vec3& s) { return glm::scale(glm::mat4(1.0f), s); }

namespace {

// The w of 1 makes the matrix's translation count.
glm::vec3 apply(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// Adds a triangle of a convex shape facing away from the shape's centre, whatever order the
// corners come in; degenerate slivers are dropped.
void outward(engine::MeshData& mesh, const glm::mat4& m, glm::vec3 a, glm::vec3 b, glm::vec3 c,
             const glm::vec3& centre, const glm::vec4& color) {
    a = apply(m, a);
    b = apply(m, b);
    c = apply(m, c);
    const glm::vec3 n = glm::cross(b - a, c - a);
    // n is twice the triangle's area in length, so this drops triangles whose corners coincide or
    // lie on a line, for which no facing can be told.
    if (glm::dot(n, n) < 1e-14f) return;
    const glm::vec3 mid = (a + b + c) / 3.0f;
    // The centre goes through the same matrix as the corners, so the test holds for mirroring
    // matrices too. Swapping two corners reverses the normal.
    if (glm::dot(n, mid - apply(m, centre)) < 0.0f) std::swap(b, c);
    mesh.addTriangle(a, b, c, color);
}

// The corners must go round the edge in order, in either direction, because the quad is split
// along a to c.
void outwardQuad(engine::MeshData& mesh, const glm::mat4& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                 const glm::vec3& centre, const glm::vec4& color) {
    outward(mesh, m, a, b, c, centre, color);
    outward(mesh, m, a, c, d, centre, color);
}

}  // namespace

void MeshBuilder::box(const glm::mat4& m, const glm::vec3& size, const glm::vec4& color, float bevel) {
    const glm::vec3 h = size * 0.5f;
    // The bevel is held to 0.9 of the smallest half size so that a flat strip remains on every
    // face: a box 0.1 thick with a bevel of 0.1 gets 0.045. Zero or less gives the plain box of 12
    // triangles.
    const float b = std::min({bevel, h.x * 0.9f, h.y * 0.9f, h.z * 0.9f});
    const glm::vec3 c(0.0f);
    if (b <= 0.0f) {
        const glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                                {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
        const int f[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};
        for (const auto& q : f) outwardQuad(*mesh_, m, p[q[0]], p[q[1]], p[q[2]], p[q[3]], c, color);
        return;
    }
    // Each corner splits into three points, one on each face it touches.
    auto pt = [&](int axis, float sx, float sy, float sz) {
        glm::vec3 p(sx * (h.x - b), sy * (h.y - b), sz * (h.z - b));
        // Starts from the corner pulled in by the bevel on all axes, then pushes it back out to
        // the full size on one. For a unit cube with bevel 0.1, the +x point of the (1, 1, 1)
        // corner is (0.5, 0.4, 0.4).
        p[axis] = glm::vec3(sx, sy, sz)[axis] * h[axis];
        return p;
    };
    const float s[2] = {-1.0f, 1.0f};
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in cyclic order. Pairing each axis with u alone covers x-y, y-z and
        // z-x once each, so the 12 edges are built without repeats.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float sa : s) {
            glm::vec3 q[4];
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                glm::vec3 sg(0.0f);
                sg[axis] = sa;
                sg[u] = su[k];
                sg[v] = sv[k];
                q[k] = pt(axis, sg.x, sg.y, sg.z);
            }
            outwardQuad(*mesh_, m, q[0], q[1], q[2], q[3], c, color);
        }
        // Edges running along axis v, between the faces of axis and u.
        for (float sa : s)
            for (float sb : s) {
                glm::vec3 g0(0.0f), g1(0.0f);
                g0[axis] = g1[axis] = sa;
                g0[u] = g1[u] = sb;
                g0[v] = -1.0f;
                g1[v] = 1.0f;
                outwardQuad(*mesh_, m, pt(axis, g0.x, g0.y, g0.z), pt(axis, g1.x, g1.y, g1.z),
                            pt(u, g1.x, g1.y, g1.z), pt(u, g0.x, g0.y, g0.z), c, color);
            }
    }
    // The three points of each corner leave a small triangular hole between the bevelled edges,
    // closed here.
    for (float sx : s)
        for (float sy : s)
            for (float sz : s) outward(*mesh_, m, pt(0, sx, sy, sz), pt(1, sx, sy, sz), pt(2, sx, sy, sz), c, color);
}

// Stands on y = 0 and rises to height, unlike box, which is centred. r1 of zero gives a cone.
void MeshBuilder::frustum(const glm::mat4& m, float r0, float r1, float height, int sides, const glm::vec4& color) {
    sides = std::max(sides, 3);
    const glm::vec3 c(0.0f, height * 0.5f, 0.0f);
    auto ring = [&](float r, float y, int i) {
        // The half step turns the ring so that four sides give a square with edges along x and z.
        // Its half width is then 0.707 of the radius, so a radius of 4.2 reaches 2.97.
        const float a = glm::two_pi<float>() * (i + 0.5f) / sides;
        return glm::vec3(r * std::cos(a), y, r * std::sin(a));
    };
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 a0 = ring(r0, 0, i), a1 = ring(r0, 0, i + 1), b0 = ring(r1, height, i), b1 = ring(r1, height, i + 1);
        if (r1 > 0.0f)
            outwardQuad(*mesh_, m, a0, a1, b1, b0, c, color);
        else
            outward(*mesh_, m, a0, a1, b0, c, color);
        // Each cap is a fan from corner 0. The first and last sides already touch that corner and
        // would add only slivers, so a ring of 8 gives 6 triangles.
        if (r0 > 0.0f && i > 0 && i < sides - 1) outward(*mesh_, m, ring(r0, 0, 0), a0, a1, c, color);
        if (r1 > 0.0f && i > 0 && i < sides - 1) outward(*mesh_, m, ring(r1, height, 0), b0, b1, c, color);
    }
}

void MeshBuilder::cylinder(const glm::mat4& m, float radius, float height, int sides, const glm::vec4& color,
                           bool caps) {
    if (caps) {
        frustum(m, radius, radius, height, sides, color);
        return;
    }
    // Without caps only the wall is built, with the same half step as frustum so that its corners
    // fall in the same places.
    const glm::vec3 c(0.0f, height * 0.5f, 0.0f);
    for (int i = 0; i < sides; ++i) {
        auto at = [&](int k, float y) {
            const float a = glm::two_pi<float>() * (k + 0.5f) / sides;
            return glm::vec3(radius * std::cos(a), y, radius * std::sin(a));
        };
        outwardQuad(*mesh_, m, at(i, 0), at(i + 1, 0), at(i + 1, height), at(i, height), c, color);
    }
}

// Centred on the origin, with row 0 at the top pole. At least two rings are needed so that the top
// and bottom rows, which are triangles, stay distinct.
void MeshBuilder::sphere(const glm::mat4& m, float radius, int rings, int sides, const glm::vec4& color) {
    rings = std::max(rings, 2);
    sides = std::max(sides, 3);
    auto at = [&](int r, int s) {
        const float th = glm::pi<float>() * r / rings, ph = glm::two_pi<float>() * s / sides;
        return radius * glm::vec3(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
    };
    const glm::vec3 c(0.0f);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            // In the top row a and b are both the pole, and in the bottom row d and e are, so
            // those rows use one triangle where the others use a quad.
            const glm::vec3 a = at(r, s), b = at(r, s + 1), d = at(r + 1, s), e = at(r + 1, s + 1);
            if (r == 0)
                outward(*mesh_, m, a, d, e, c, color);
            else if (r == rings - 1)
                outward(*mesh_, m, a, b, d, c, color);
            else
                outwardQuad(*mesh_, m, a, b, e, d, c, color);
        }
}

// Sits on y = 0 with the ridge along x. The slopes take color, while the end triangles and the
// underside take gableColor.
void MeshBuilder::gableRoof(const glm::mat4& m, float w, float d, float h, const glm::vec4& color,
                            const glm::vec4& gableColor) {
    const float x = w * 0.5f, z = d * 0.5f;
    const glm::vec3 c(0.0f, h * 0.3f, 0.0f);
    const glm::vec3 l0(-x, 0, -z), l1(x, 0, -z), r0(-x, 0, z), r1(x, 0, z), t0(-x, h, 0), t1(x, h, 0);
    outwardQuad(*mesh_, m, l0, l1, t1, t0, c, color);
    outwardQuad(*mesh_, m, r0, r1, t1, t0, c, color);
    outward(*mesh_, m, l0, r0, t0, c, gableColor);
    outward(*mesh_, m, l1, r1, t1, c, gableColor);
    outwardQuad(*mesh_, m, l0, l1, r1, r0, c, gableColor);
}

void MeshBuilder::hipRoof(const glm::mat4& m, float w, float d, float h, const glm::vec4& color) {
    const float x = w * 0.5f, z = d * 0.5f;
    // The inner point is lifted off the base. At height zero it would lie in the plane of the
    // underside and could not decide which way that faces.
    const glm::vec3 c(0.0f, h * 0.3f, 0.0f), top(0, h, 0);
    const glm::vec3 p[4] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
    for (int i = 0; i < 4; ++i) outward(*mesh_, m, p[i], p[(i + 1) % 4], top, c, color);
    outwardQuad(*mesh_, m, p[0], p[1], p[2], p[3], c, color);
}

void MeshBuilder::panel(const glm::mat4& m, float w, float h, const glm::vec4& color) {
    const float x = w * 0.5f, y = h * 0.5f;
    // A single flat face has no inside, so a point behind it at z = -1 makes it face local +z.
    outwardQuad(*mesh_, m, {-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0, -1}, color);
}

void MeshBuilder::extrude(const glm::mat4& m, std::span<const glm::vec2> outline, float depth,
                          const glm::vec4& color) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    const float z = depth * 0.5f;
    // The average of the corners serves both as the hub of the two end fans and as the inner point
    // for facing.
    glm::vec2 mid(0.0f);
    for (auto p : outline) mid += p;
    mid /= static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        // Sides face away from the outline's centre (outlines here are star-shaped about it).
        outwardQuad(*mesh_, m, {a, -z}, {b, -z}, {b, z}, {a, z}, {mid, 0.0f}, color);
        outward(*mesh_, m, {mid, z}, {a, z}, {b, z}, {mid, 0.0f}, color);
        outward(*mesh_, m, {mid, -z}, {a, -z}, {b, -z}, {mid, 0.0f}, color);
    }
}

// Corner order is the caller's and is not corrected, so a mirroring matrix reverses the facing.
void MeshBuilder::triangle(const glm::mat4& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec4& color) {
    mesh_->addTriangle(apply(m, a), apply(m, b), apply(m, c), color);
}

void MeshBuilder::quad(const glm::mat4& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                       const glm::vec4& color) {
    triangle(m, a, b, c, color);
    triangle(m, a, c, d, color);
}

void MeshBuilder::quadFacing(const glm::mat4& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                             const glm::vec3& normalHint, const glm::vec4& color) {
    // The normal is taken after the matrix while normalHint is used as given, so the hint belongs
    // in the transformed space. Swapping b and d reverses the order round the quad but keeps its a
    // to c split.
    const glm::vec3 n = glm::cross(apply(m, b) - apply(m, a), apply(m, c) - apply(m, a));
    if (glm::dot(n, normalHint) < 0.0f) std::swap(b, d);
    quad(m, a, b, c, d, color);
}

std::shared_ptr<const engine::MeshData> MeshBuilder::finish() {
    // Built by appending: the spare capacity of the growing lists would stay for the run.
    mesh_->vertices.shrink_to_fit();
    mesh_->indices.shrink_to_fit();
    std::shared_ptr<const engine::MeshData> out = std::move(mesh_);
    // mesh_ is empty after the move. A new mesh lets the builder be used again without touching
    // the one handed out.
    mesh_ = std::make_shared<engine::MeshData>();
    return out;
}

}  // namespace Velorin::Kivuto
