// A linked GLSL ES 3.00 program with its uniform locations looked up once.
#pragma once
#include <string>

#include "engine/render/gl.h"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with error() holding the compiler or linker log.
    bool build(const char* vertexSource, const char* fragmentSource);
    void release();
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    const std::string& error() const { return error_; }

private:
    GLuint id_ = 0;
    std::string error_;
};

}  // namespace engine
