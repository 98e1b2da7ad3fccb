/*
 * Compiles and links GL programs, at once through GlProgram or on first use through LazyProgram. A
 * nonzero id_ means a linked program, and LazyProgram's built() rests on that. Failures leave the
 * id at zero and the log in error().
 */
#include "engine/render/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {
GLuint compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so the log reads as an empty string when the driver gives
        // none.
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() { release(); }

void GlProgram::release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

// The old program is released first, so a failed build leaves none at all.
bool GlProgram::build(const char* vs, const char* fs) {
    release();
    error_.clear();
    GLuint v = compile(GL_VERTEX_SHADER, vs, error_);
    if (!v) return false;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error_);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        error_ = std::string("link: ") + log.data();
        release();
        return false;
    }
    return true;
}

// A direct call tries again even after an earlier failure, unlike get().
bool LazyProgram::build() {
    tried_ = true;
    if (built()) return true;
    if (program_.build(vs_.c_str(), fs_.c_str())) return true;
    error_ = std::string(name_) + " program: " + program_.error();
    return false;
}

GlProgram* LazyProgram::get() {
    if (built()) return &program_;
    // After a failed attempt, get() returns null without compiling or logging again, until
    // release() or a successful build().
    if (tried_) return nullptr;
    if (!build()) Log::error("renderer: ", error_);
    return built() ? &program_ : nullptr;
}

void LazyProgram::release() {
    program_.release();
    // Allows a fresh attempt from the stored sources.
    tried_ = false;
}

}  // namespace engine
