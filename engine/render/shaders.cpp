#include "engine/render/shaders.h"

namespace engine::shaders {

// Meshes: per-instance model matrix in attributes 4..7 so one call draws many copies.
// The models are flat-faced, so lighting each vertex gives the picture that lighting each
// pixel would, at a fraction of the software renderer's cost: the fragment stage only picks
// the front or back colour (double-sided faces light their back side) and, with SHADOWS,
// dims the direct light where the shadow map says so. TEXTURED multiplies a texture in.
// The renderer puts the version line and the defines in front.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uShadowLookup;
uniform vec4 uColor;
uniform float uUseVertexColor;
uniform float uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vBase;
#ifdef SHADOWS
out vec3 vDirectFront;
out vec3 vDirectBack;
out highp vec3 vShadowPos;
#else
out vec3 vBack;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    vec4 wp = aModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * wp;
    vec4 c = uColor * mix(vec4(1.0), aColor, uUseVertexColor);
    vec3 n = normalize(mat3(aModel) * aNormal);
    float front = max(dot(n, -uLightDir), 0.0);
    float back = max(dot(-n, -uLightDir), 0.0);
    // Unlit: the colour as it is, with no direct light to dim.
    vec3 ambient = mix(vec3(1.0), uAmbient, uLit);
    vec3 direct = uLightColor * uLit;
#ifdef SHADOWS
    vBase = vec4(c.rgb * ambient, c.a);
    vDirectFront = c.rgb * direct * front;
    vDirectBack = c.rgb * direct * back;
    vShadowPos = (uShadowLookup * wp).xyz;
#else
    vBase = vec4(c.rgb * (ambient + direct * front), c.a);
    vBack = c.rgb * (ambient + direct * back);
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
}
)";

const char* const kMeshFragment = R"(
precision mediump float;
precision highp sampler2DShadow;
in vec4 vBase;
#ifdef SHADOWS
in vec3 vDirectFront;
in vec3 vDirectBack;
in highp vec3 vShadowPos;
uniform vec2 uShadowLimit;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
#else
in vec3 vBack;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
out vec4 fragColor;
void main() {
#ifdef SHADOWS
    highp vec3 p = vShadowPos;
    // Outside the shadowed area nothing is dimmed.
    float inside = step(0.0, p.x) * step(p.x, uShadowLimit.x) * step(0.0, p.y) * step(p.y, uShadowLimit.y) * step(p.z, 1.0);
    float lit = texture(uShadowMap, vec3(p.xy, p.z - 0.002));
    float lightAmount = 1.0 - inside * uShadowStrength * (1.0 - lit);
    vec4 c = vec4(vBase.rgb + (gl_FrontFacing ? vDirectFront : vDirectBack) * lightAmount, vBase.a);
#else
    vec4 c = gl_FrontFacing ? vBase : vec4(vBack, vBase.a);
#endif
#ifdef TEXTURED
    c *= texture(uTex, vUv);
#endif
    fragColor = c;
}
)";

const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

// Depth only (the shadow map), and one flat colour (the bare draw of benchmarks).
const char* const kFlatFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Textured quads for world sprites, canvas images and text. Brightness (aFx.x) scales the
// colour; aRect and aOutline serve the outline program only.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aRect;
layout(location = 4) in vec4 aFx;
layout(location = 5) in vec4 aOutline;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vRect;
flat out vec2 vOutlineTexels;
flat out vec4 vOutline;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = vec4(aColor.rgb * aFx.x, aColor.a);
    vRect = aRect;
    vOutlineTexels = aFx.yz;
    vOutline = aOutline;
}
)";

// A plain quad samples inside its own picture, so it needs no limits: texture times colour.
// Fully transparent pixels blend to nothing, so they need no discard either.
const char* const kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// A quad with a glow outline: grown past its picture, so sampling stops at the picture's
// atlas rectangle, and the outline is where a neighbour within the width is opaque.
const char* const kQuadOutlineFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vRect;
flat in vec2 vOutlineTexels;
flat in vec4 vOutline;
uniform sampler2D uTex;
out vec4 fragColor;
float alphaAt(vec2 uv) {
    if (uv.x < vRect.x || uv.y < vRect.y || uv.x > vRect.z || uv.y > vRect.w) return 0.0;
    return texture(uTex, uv).a;
}
void main() {
    vec4 t = texture(uTex, vUv);
    if (vUv.x < vRect.x || vUv.y < vRect.y || vUv.x > vRect.z || vUv.y > vRect.w) t = vec4(0.0);
    vec4 c = t * vColor;
    vec2 o = vOutlineTexels;
    float a = 0.0;
    a = max(a, alphaAt(vUv + vec2(o.x, 0.0)));
    a = max(a, alphaAt(vUv - vec2(o.x, 0.0)));
    a = max(a, alphaAt(vUv + vec2(0.0, o.y)));
    a = max(a, alphaAt(vUv - vec2(0.0, o.y)));
    a = max(a, alphaAt(vUv + o * 0.7071));
    a = max(a, alphaAt(vUv - o * 0.7071));
    a = max(a, alphaAt(vUv + vec2(o.x, -o.y) * 0.7071));
    a = max(a, alphaAt(vUv + vec2(-o.x, o.y) * 0.7071));
    float edge = a * (1.0 - t.a) * vOutline.a * vColor.a;
    c = vec4(mix(c.rgb, vOutline.rgb, edge / max(c.a + edge, 1e-4)), max(c.a, edge));
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// The bare draw's quads: position only.
const char* const kQuadFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

// Screen rectangles for post passes and stencil marks: corners in device coordinates.
const char* const kPostVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
    vUv = aPos * 0.5 + 0.5;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

// Fast approximate anti-aliasing (the well-known luma edge search, reduced): the four
// diagonal neighbours, fetched unfiltered (which the software renderer does far faster),
// give the edge's direction, and two filtered taps along it blend the pixel; where there is
// no edge they meet on the pixel itself. The full filter's two further taps and their test
// would double its cost on the software renderer for edges barely softer.
const char* const kFxaaFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uTex, 0) - 1;
    float lNW = luma(texelFetch(uTex, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
    float lNE = luma(texelFetch(uTex, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
    float lSW = luma(texelFetch(uTex, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
    float lSE = luma(texelFetch(uTex, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * rcpMin, vec2(-8.0), vec2(8.0)) * uTexel;
    fragColor = 0.5 * (texture(uTex, vUv - dir * 0.3) + texture(uTex, vUv + dir * 0.3));
}
)";

}  // namespace engine::shaders
