/*
 * Gathers quads in a CPU-side vector and sends them to GL as indexed triangles once the pending
 * run cannot be extended. begin() stores the transform and the two programs, add() appends four
 * vertices per quad, and flush() uploads and draws them. The last run stays pending until the next
 * flush() or begin(), so a caller must flush before it changes GL state that those quads depend
 * on. init() has to run first, with a GL context current.
 */
#include "engine/render/quad_batch.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

bool QuadBatch::init() {
    release();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(QuadVertex)), nullptr, GL_STREAM_DRAW);
    // The index pattern is the same for each run, so it is built once: quad 2 starts at vertex 8
    // and gives 8, 9, 10 and 8, 10, 11. The highest index is 1023 * 4 + 3 = 4095, which fits 16
    // bits.
    std::vector<std::uint16_t> idx(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t quad[6] = {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                                       static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)};
        for (int i = 0; i < 6; ++i) idx[q * 6 + i] = quad[i];
    }
    // The vertex array records this binding, so flush() gets the indices by binding vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    auto attrib = [&](GLuint i, GLint n, std::size_t off) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(off));
    };
    attrib(0, 3, offsetof(QuadVertex, position));
    attrib(1, 2, offsetof(QuadVertex, uv));
    attrib(2, 4, offsetof(QuadVertex, color));
    attrib(3, 4, offsetof(QuadVertex, rect));
    attrib(4, 4, offsetof(QuadVertex, fx));
    attrib(5, 4, offsetof(QuadVertex, outline));
    glBindVertexArray(0);
    vertices_.reserve(kMaxQuads * 4);
    return true;
}

void QuadBatch::release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    vao_ = vbo_ = ibo_ = 0;
}

void QuadBatch::begin(const glm::mat4& viewProj, GlProgram& plain, GlProgram& outlined) {
    // Pending quads belong to the old transform and programs, so they are drawn before these are
    // replaced.
    flush();
    viewProj_ = viewProj;
    plain_ = &plain;
    outlinedProgram_ = &outlined;
    // Makes the next flush() upload the new matrix even when the program stays the same.
    bound_ = nullptr;
}

void QuadBatch::add(GLuint texture, const glm::vec3 corners[4], const glm::vec4& uv, const QuadStyle& style) {
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    add(texture, corners, uvs, style);
}

void QuadBatch::add(GLuint texture, const glm::vec3 corners[4], const glm::vec2 uvs[4], const QuadStyle& style) {
    const bool outlined = style.outlineTexels != glm::vec2(0.0f);
    // flush() draws with the stored texture_ and outlined_, so it must run before they take the
    // new values.
    if (texture != texture_ || outlined != outlined_ || vertices_.size() + 4 > kMaxQuads * 4) {
        flush();
        texture_ = texture;
        outlined_ = outlined;
    }
    const glm::vec4 fx{style.brightness, style.outlineTexels.x, style.outlineTexels.y, 0.0f};
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], style.color, style.rect, fx, style.outlineColor});
}

void QuadBatch::flush() {
    if (vertices_.empty()) return;
    GlProgram* program = outlined_ ? outlinedProgram_ : plain_;
    // Until begin() has supplied programs, pending quads are dropped.
    if (!program) {
        vertices_.clear();
        return;
    }
    if (program != bound_) {
        program->use();
        glUniformMatrix4fv(program->uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
        glUniform1i(program->uniform("uTex"), 0);
        bound_ = program;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const auto quads = static_cast<GLsizei>(vertices_.size() / 4);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    ++drawCalls_;
    triangles_ += quads * 2;
    vertices_.clear();
}

}  // namespace engine
