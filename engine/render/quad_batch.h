// Collects textured quads (world sprites, canvas images, glyphs) and draws runs that share a
// texture and a program in one call: plain quads with the cheap program, quads with a glow
// outline with the one that searches for the outline. Buffers keep their capacity from
// frame to frame.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/gl_program.h"

namespace engine {

struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 rect;     // sampling limits u0, v0, u1, v1
    glm::vec4 fx;       // brightness, outline texels x, y, unused
    glm::vec4 outline;  // outline colour
};

struct QuadStyle {
    glm::vec4 color{1.0f};
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    float brightness = 1.0f;
    glm::vec2 outlineTexels{0.0f};
    glm::vec4 outlineColor{1.0f};
};

class QuadBatch {
public:
    ~QuadBatch() { release(); }
    bool init();
    void release();

    // Starts a run of quads with one transform; blending is set by the caller. Quads draw
    // with plain, or with outlined when their style has an outline.
    void begin(const glm::mat4& viewProj, GlProgram& plain, GlProgram& outlined);
    // Corners in order top-left, top-right, bottom-right, bottom-left; uv as u0, v0, u1, v1
    // for the top-left and bottom-right corners.
    void add(GLuint texture, const glm::vec3 corners[4], const glm::vec4& uv, const QuadStyle& style);
    // A general quad with its own texture coordinate per corner (fills, slices).
    void add(GLuint texture, const glm::vec3 corners[4], const glm::vec2 uvs[4], const QuadStyle& style);
    void flush();

    int drawCalls() const { return drawCalls_; }
    std::int64_t triangles() const { return triangles_; }
    void resetStats() { drawCalls_ = 0; triangles_ = 0; }

private:
    // Quads per call: a screen of interface is a few dozen, a page of text a few hundred; more
    // simply take another call. The buffers of this many stay allocated for the whole run.
    static constexpr std::size_t kMaxQuads = 1024;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLuint texture_ = 0;
    bool outlined_ = false;  // the pending run's program
    glm::mat4 viewProj_{1.0f};
    GlProgram* plain_ = nullptr;
    GlProgram* outlinedProgram_ = nullptr;
    GlProgram* bound_ = nullptr;  // the program whose transform is set
    std::vector<QuadVertex> vertices_;
    int drawCalls_ = 0;
    std::int64_t triangles_ = 0;
};

}  // namespace engine
