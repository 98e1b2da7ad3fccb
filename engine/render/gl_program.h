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

// A program built the first time it is needed: the software renderer keeps every linked
// program's code in memory, and most runs need only a few of the renderer's.
//
//   LazyProgram fxaa{"fxaa", vertexSource, fragmentSource};
//   if (GlProgram* p = fxaa.get()) p->use();   // none when it does not build (logged once)
class LazyProgram {
public:
    LazyProgram(const char* name, std::string vertexSource, std::string fragmentSource)
        : name_(name), vs_(std::move(vertexSource)), fs_(std::move(fragmentSource)) {}
    GlProgram* get();
    // Builds it now; false with error() when it does not build.
    bool build();
    void release();
    bool built() const { return program_.id() != 0; }
    const std::string& error() const { return error_; }

private:
    const char* name_;
    std::string vs_, fs_;
    GlProgram program_;
    bool tried_ = false;
    std::string error_;
};

}  // namespace engine
