// The programs meshes draw with: lit per vertex, with or without the shadow map and a
// texture, and the flat one of the bare draw, each built the first time a pass needs it. A
// pass names its camera and light once; each material then binds the program it needs,
// which gets the pass's values on first use.
//
//   MeshPrograms programs;
//   programs.beginPass(pass);
//   if (programs.bind(material)) ...   // then the material's uniforms, and draw
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/gl_program.h"
#include "engine/render/material.h"

namespace engine {

struct MeshPass {
    glm::mat4 viewProj{1.0f};
    glm::vec3 lightDir{0.0f, -1.0f, 0.0f};  // the way the light shines, normalised
    glm::vec3 lightColor{0.8f};
    glm::vec3 ambient{0.45f};
    bool shadows = false;  // the shadow map is on texture unit 1
    float shadowStrength = 0.0f;
    glm::mat4 shadowLookup{1.0f};  // world to shadow-map texture coordinates and depth
    glm::vec2 shadowLimit{1.0f};   // texture coordinates past which nothing is shadowed
    bool bare = false;
};

class MeshPrograms {
public:
    MeshPrograms();
    // Builds every one now (tests, to know each compiles).
    bool buildAll(std::string& error);
    void release();

    void beginPass(const MeshPass& pass);
    // The program for a material in this pass, in use; false when it does not build.
    // Unshadowed means the pass's shadows are not looked up (none can fall there).
    bool bind(const Material& material, bool shadowed = true);
    // Locations of the material's uniforms in the program bind() took last.
    GLint colorLocation() const { return bound_ ? bound_->color : -1; }
    GLint vertexColorLocation() const { return bound_ ? bound_->vertexColor : -1; }
    GLint litLocation() const { return bound_ ? bound_->lit : -1; }

private:
    struct Variant {
        LazyProgram program;
        GLint viewProj = -1, shadowLookup = -1, shadowLimit = -1, color = -1, vertexColor = -1, lit = -1;
        GLint lightDir = -1, lightColor = -1, ambient = -1, tex = -1, shadowMap = -1, shadowStrength = -1;
        bool located = false;
        bool passSet = false;  // this pass's uniforms are in place
        GlProgram* ready();    // built and its uniforms found; none when it does not build
    };
    void apply(Variant& v) const;

    // Index: shadows * 2 + textured; the fifth the flat one.
    Variant variants_[5];
    Variant* bound_ = nullptr;
    MeshPass pass_;
};

}  // namespace engine
