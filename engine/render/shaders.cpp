#include "engine/render/shaders.h"

namespace engine::shaders {

// Meshes: per-instance model matrix in attributes 4..7 so one call draws many copies.
// Shared by the plain and the shadowed variant; the renderer puts the version line and
// "#define SHADOWS" in front.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadowPos;
void main() {
    vec4 wp = aModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * wp;
    vNormal = mat3(aModel) * aNormal;
    vColor = aColor;
    vUv = aUv;
#ifdef SHADOWS
    vShadowPos = uLightViewProj * wp;
#else
    vShadowPos = vec4(0.0);
#endif
}
)";

const char* const kMeshFragment = R"(
precision mediump float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in highp vec4 vShadowPos;
uniform vec4 uColor;
uniform float uUseVertexColor;
uniform float uUseTexture;
uniform float uLit;
uniform float uShadowStrength;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
    vec4 c = uColor * mix(vec4(1.0), vColor, uUseVertexColor);
    if (uUseTexture > 0.5) c *= texture(uTex, vUv);
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float d = max(dot(n, -uLightDir), 0.0);
        float lightAmount = 1.0;
#ifdef SHADOWS
        if (d > 0.0) {
            vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
            if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
                float s = texture(uShadowMap, vec3(p.xy, p.z - 0.002));
                lightAmount = mix(1.0 - uShadowStrength, 1.0, s);
            }
        }
#endif
        c.rgb *= uAmbient + uLightColor * d * lightAmount;
    }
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

// Textured quads for world sprites, canvas images and text. aRect limits sampling to the
// picture's own atlas rectangle; aFx = (brightness, outline texels x, outline texels y, -).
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
flat out vec4 vFx;
flat out vec4 vOutline;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
    vRect = aRect;
    vFx = aFx;
    vOutline = aOutline;
}
)";

const char* const kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vRect;
flat in vec4 vFx;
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
    c.rgb *= vFx.x;
    if (vFx.y > 0.0 || vFx.z > 0.0) {
        vec2 o = vFx.yz;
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
    }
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

const char* const kPostVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Fast approximate anti-aliasing (the well-known luma edge search, reduced).
const char* const kFxaaFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 rgbNW = texture(uTex, vUv + vec2(-1.0, -1.0) * uTexel).rgb;
    vec3 rgbNE = texture(uTex, vUv + vec2(1.0, -1.0) * uTexel).rgb;
    vec3 rgbSW = texture(uTex, vUv + vec2(-1.0, 1.0) * uTexel).rgb;
    vec3 rgbSE = texture(uTex, vUv + vec2(1.0, 1.0) * uTexel).rgb;
    vec4 center = texture(uTex, vUv);
    float lNW = luma(rgbNW), lNE = luma(rgbNE), lSW = luma(rgbSW), lSE = luma(rgbSE), lM = luma(center.rgb);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * rcpMin, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uTex, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uTex, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uTex, vUv - dir * 0.5).rgb + texture(uTex, vUv + dir * 0.5).rgb);
    float lB = luma(b);
    fragColor = vec4((lB < lMin || lB > lMax) ? a : b, center.a);
}
)";

}  // namespace engine::shaders
