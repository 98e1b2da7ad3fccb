/*
 * Picks, builds and sets up the GL program for each mesh draw. beginPass() stores the pass and
 * marks the variants as not yet set; bind() then chooses one from the pass and the material,
 * builds it if needed, makes it current and sends the pass's uniforms on its first use. bound_
 * mirrors the program in use, so a program made current elsewhere goes unnoticed until the next
 * beginPass().
 */
#include "engine/render/mesh_programs.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shaders.h"

namespace engine {
namespace {
// GLSL ES needs the version directive ahead of everything else, so the defines go between it and
// the body.
std::string meshSource(const char* defines, const char* body) { return std::string("#version 300 es\n") + defines + body; }
}  // namespace

MeshPrograms::MeshPrograms()
    : variants_{{LazyProgram("mesh", meshSource("", shaders::kMeshVertex), meshSource("", shaders::kMeshFragment))},
                {LazyProgram("textured mesh", meshSource("#define TEXTURED\n", shaders::kMeshVertex),
                             meshSource("#define TEXTURED\n", shaders::kMeshFragment))},
                {LazyProgram("shadowed mesh", meshSource("#define SHADOWS\n", shaders::kMeshVertex),
                             meshSource("#define SHADOWS\n", shaders::kMeshFragment))},
                {LazyProgram("shadowed textured mesh", meshSource("#define SHADOWS\n#define TEXTURED\n", shaders::kMeshVertex),
                             meshSource("#define SHADOWS\n#define TEXTURED\n", shaders::kMeshFragment))},
                {LazyProgram("flat mesh", shaders::kShadowVertex, shaders::kFlatFragment)}} {}

// Looks the uniform locations up once per build. release() clears the flag because a program
// linked again may place them differently.
GlProgram* MeshPrograms::Variant::ready() {
    GlProgram* p = program.get();
    if (!p || located) return p;
    located = true;
    viewProj = p->uniform("uViewProj");
    shadowLookup = p->uniform("uShadowLookup");
    shadowLimit = p->uniform("uShadowLimit");
    color = p->uniform("uColor");
    vertexColor = p->uniform("uUseVertexColor");
    lit = p->uniform("uLit");
    lightDir = p->uniform("uLightDir");
    lightColor = p->uniform("uLightColor");
    ambient = p->uniform("uAmbient");
    tex = p->uniform("uTex");
    shadowMap = p->uniform("uShadowMap");
    shadowStrength = p->uniform("uShadowStrength");
    return p;
}

bool MeshPrograms::buildAll(std::string& error) {
    for (Variant& v : variants_)
        if (!v.program.build()) {
            error = v.program.error();
            return false;
        }
    return true;
}

void MeshPrograms::release() {
    for (Variant& v : variants_) {
        v.program.release();
        v.located = false;
    }
    bound_ = nullptr;
}

void MeshPrograms::beginPass(const MeshPass& pass) {
    pass_ = pass;
    // Uniform values persist in a program between passes, so the flag tells whether they belong to
    // this one.
    for (Variant& v : variants_) v.passSet = false;
    bound_ = nullptr;
}

bool MeshPrograms::bind(const Material& material, bool shadowed) {
    // A shadowed draw with a texture gives 2 + 1 = 3, a plain one 0; a bare pass takes 4 whatever
    // the material.
    Variant& v = variants_[pass_.bare ? 4 : (pass_.shadows && shadowed ? 2 : 0) + (material.texture.empty() ? 0 : 1)];
    GlProgram* p = v.ready();
    if (!p) {
        // With nothing bound the location getters return -1, and the next successful bind() calls
        // use() again.
        bound_ = nullptr;
        return false;
    }
    if (bound_ != &v) {
        p->use();
        bound_ = &v;
    }
    // Kept apart from the bound_ test: going from one variant to another and back calls use() each
    // time but apply() only once per variant.
    if (!v.passSet) {
        apply(v);
        v.passSet = true;
    }
    return true;
}

// glUniform calls write to the program in use, so v must already be current. The samplers read
// fixed units, 0 for tex and 1 for shadowMap.
void MeshPrograms::apply(Variant& v) const {
    glUniformMatrix4fv(v.viewProj, 1, GL_FALSE, glm::value_ptr(pass_.viewProj));
    glUniform3fv(v.lightDir, 1, glm::value_ptr(pass_.lightDir));
    glUniform3fv(v.lightColor, 1, glm::value_ptr(pass_.lightColor));
    glUniform3fv(v.ambient, 1, glm::value_ptr(pass_.ambient));
    glUniform1i(v.tex, 0);
    if (pass_.shadows) {
        glUniform1i(v.shadowMap, 1);
        glUniform1f(v.shadowStrength, pass_.shadowStrength);
        glUniformMatrix4fv(v.shadowLookup, 1, GL_FALSE, glm::value_ptr(pass_.shadowLookup));
        glUniform2fv(v.shadowLimit, 1, glm::value_ptr(pass_.shadowLimit));
    }
}

}  // namespace engine
