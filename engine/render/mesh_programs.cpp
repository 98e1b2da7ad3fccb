#include "engine/render/mesh_programs.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shaders.h"

namespace engine {

bool MeshPrograms::Variant::build(const char* defines, const char* name, std::string& error) {
    const std::string head = std::string("#version 300 es\n") + defines;
    if (!program.build((head + shaders::kMeshVertex).c_str(), (head + shaders::kMeshFragment).c_str())) {
        error = std::string(name) + " program: " + program.error();
        return false;
    }
    locate();
    return true;
}

bool MeshPrograms::Variant::buildFlat(std::string& error) {
    if (!program.build(shaders::kShadowVertex, shaders::kFlatFragment)) {
        error = "flat mesh program: " + program.error();
        return false;
    }
    locate();
    return true;
}

void MeshPrograms::Variant::locate() {
    const GlProgram& p = program;
    viewProj = p.uniform("uViewProj");
    shadowLookup = p.uniform("uShadowLookup");
    shadowLimit = p.uniform("uShadowLimit");
    color = p.uniform("uColor");
    vertexColor = p.uniform("uUseVertexColor");
    lit = p.uniform("uLit");
    lightDir = p.uniform("uLightDir");
    lightColor = p.uniform("uLightColor");
    ambient = p.uniform("uAmbient");
    tex = p.uniform("uTex");
    shadowMap = p.uniform("uShadowMap");
    shadowStrength = p.uniform("uShadowStrength");
}

bool MeshPrograms::build(std::string& error) {
    release();
    static constexpr const char* kDefines[4] = {"", "#define TEXTURED\n", "#define SHADOWS\n",
                                                "#define SHADOWS\n#define TEXTURED\n"};
    static constexpr const char* kNames[4] = {"mesh", "textured mesh", "shadowed mesh", "shadowed textured mesh"};
    for (int i = 0; i < 4; ++i)
        if (!lit_[i].build(kDefines[i], kNames[i], error)) return false;
    return flat_.buildFlat(error);
}

void MeshPrograms::release() {
    for (Variant& v : lit_) v.program.release();
    flat_.program.release();
    bound_ = nullptr;
}

void MeshPrograms::beginPass(const MeshPass& pass) {
    pass_ = pass;
    for (Variant& v : lit_) v.passSet = false;
    flat_.passSet = false;
    bound_ = nullptr;
}

GlProgram& MeshPrograms::bind(const Material& material) {
    Variant& v = pass_.bare ? flat_ : lit_[(pass_.shadows ? 2 : 0) + (material.texture.empty() ? 0 : 1)];
    if (bound_ != &v) {
        v.program.use();
        bound_ = &v;
    }
    if (!v.passSet) {
        apply(v);
        v.passSet = true;
    }
    return v.program;
}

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
