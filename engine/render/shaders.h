// GLSL ES 3.00 sources of the renderer's programs.
#pragma once

namespace engine::shaders {

// Declares the shader sources: the two mesh ones need a version line and defines put in front, the
// others carry their own version line.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kFlatFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kQuadOutlineFragment;
extern const char* const kQuadFlatVertex;
extern const char* const kPostVertex;
extern const char* const kFxaaFragment;

}  // namespace engine::shaders
