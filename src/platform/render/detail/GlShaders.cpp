#include "platform/render/detail/GlShaders.h"

namespace engine::detail::shaders {

// ---- lit meshes ---------------------------------------------------------------
// World-space lighting: one sun with a wrapped (soft) terminator, hemisphere
// ambient, a faint highlight, a filtered shadow map lookup, distance fog.
// The fragment shader is built in variants (LIT_TEXTURED, LIT_RIM, LIT_UNLIT,
// LIT_SHADOWS defined 0 or 1 in front of it): on a software rasteriser a
// branch on a uniform costs nearly as much as the work it skips.

const char* const kMeshVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
in vec3 aNormal0;
in vec3 aNormal1;
in vec3 aNormal2;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec2 uFogRange;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;
out float vFog;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Inverse transpose (from the CPU): normals stay square to faces under non-uniform scale.
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  vColor = aColor;
  vUv = aUv;
  // Looking the shadow up a little off the surface keeps lit faces free of acne.
  vec3 n = normalize(vNormal + vec3(1e-6));
  vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  // Fog per corner: across the fog's span (hundreds of units) it changes
  // smoothly enough that even the ground's 30-unit cells show no seams,
  // and a pixel saves the distance's square root.
  vFog = 0.0;
  if (uFog == 1) {
    float dist = length(uCameraPos - world.xyz);
    float f = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    vFog = f * f * (3.0 - 2.0 * f);
  }
  gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
in float vFog;
out vec4 fragColor;
uniform vec4 uColor;
uniform int uUseVertexColor;
uniform vec3 uEmissive;
uniform float uRim;
uniform sampler2D uTexture;
uniform vec2 uTexOffset;
uniform vec2 uTexScale;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uExposure;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;

#if LIT_SHADOWS
float SunVisibility() {
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One filtered tap (2 x 2 comparisons) keeps the edge soft and the pixel cheap.
  return texture(uShadowMap, p);
}
#endif

void main() {
  vec4 base = uColor;
  if (uUseVertexColor == 1) base *= vColor;
#if LIT_TEXTURED
  base *= texture(uTexture, vUv * uTexScale + uTexOffset);
#endif
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = normalize(uCameraPos - vWorld);
  vec3 col = base.rgb;
#if !LIT_UNLIT
  {
    vec3 toSun = -uLightDir;
    float ndl = dot(n, toSun);
    float wrap = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
#if LIT_SHADOWS
    float sun = SunVisibility();
#else
    float sun = 1.0;
#endif
    float lit = mix(1.0 - uShadowStrength, 1.0, sun);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(toSun + toEye);
    // x^40 by squaring: a software rasteriser's pow is a log and an exp per pixel.
    float x = max(dot(n, h), 0.0);
    float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8, x32 = x16 * x16;
    float highlight = x32 * x8 * 0.22 * step(0.0, ndl) * sun;
    col = (base.rgb * (ambient + uLightColor * wrap * lit) + uLightColor * highlight) * uExposure;
  }
#endif
  float rim = 0.0;
#if LIT_RIM
  {
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    rim = edge * edge * edge * uRim;
  }
#endif
  col += uEmissive + vec3(rim);
  // Soft shoulder: bright sunlit colours roll off toward 1 instead of clipping flat.
  vec3 over = max(col - vec3(0.82), vec3(0.0));
  col = min(col, vec3(0.82)) + 0.18 * over / (over + vec3(0.18));
  float alpha = clamp(base.a + rim * 0.8, 0.0, 1.0);
  col = mix(col, uFogColor, vFog);
  fragColor = vec4(col, alpha);
}
)";

// ---- shadow depth -------------------------------------------------------------

const char* const kDepthVertex = R"(
in vec3 aPosition;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(
void main() {}
)";

// ---- sky ----------------------------------------------------------------------
// One triangle over the screen; the colour follows the height of the view ray.

// The far-plane point of each corner is worked out per vertex: it is linear
// across the screen before the divide, so interpolating it is exact.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec4 vFar;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunGlow;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPos);
  float up = clamp(dir.y, 0.0, 1.0);
  // up^0.5625 (= up^0.5 * up^0.0625) by square roots, a shade off the
  // gradient's up^0.55 (under one step of 8-bit colour): a software
  // rasteriser's pow is a log and an exp per pixel.
  float r2 = sqrt(up), r4 = sqrt(r2), r8 = sqrt(r4), r16 = sqrt(r8);
  vec3 col = mix(uSkyHorizon, uSkyTop, r2 * r16);
  // sun^12 and sun^400 by squaring.
  float s = max(dot(dir, -uSunDir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
  float s64 = s32 * s32, s128 = s64 * s64, s256 = s128 * s128;
  float glow = s256 * s128 * s16 * 0.8 + s8 * s4 * 0.18;
  col += uSunColor * glow * uSunGlow;
  fragColor = vec4(col, 1.0);
}
)";

// ---- particles ------------------------------------------------------------------
// Quads come expanded from the CPU; uv runs -1..1 over each quad.

const char* const kParticleVertex = R"(
in vec3 aPosition;
in vec4 aColor;
in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vUv = aUv;
  vWorld = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
out vec4 fragColor;
uniform int uSprite;
uniform int uAdditive;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
void main() {
  float r = length(vUv);
  float a;
  if (uSprite == 0) {
    a = smoothstep(1.0, 0.2, r);
  } else if (uSprite == 1) {
    vec2 q = abs(vUv);
    a = smoothstep(1.0, 0.85, max(q.x, q.y));
  } else {
    float ang = atan(vUv.y, vUv.x) + 1.5707963;
    float k = pow(abs(cos(ang * 2.5)), 3.0);
    a = smoothstep(mix(0.45, 1.0, k), mix(0.45, 1.0, k) - 0.12, r);
  }
  vec4 c = vec4(vColor.rgb, vColor.a * a);
  if (uFog == 1) {
    float f = clamp((length(uCameraPos - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    if (uAdditive == 1) c.a *= 1.0 - f; else c.rgb = mix(c.rgb, uFogColor, f);
  }
  if (c.a < 0.003) discard;
  fragColor = c;
}
)";

// ---- UI -------------------------------------------------------------------------
// Drawable pixels, origin top-left. Straight alpha. The four material effects,
// their reach measured in texels of the picture so that sprites packed in an
// atlas barely reach their neighbours: motion blur (along x, up to 12 texels
// per unit), glow (brighten + a halo 6 texels out per unit), fade (noise
// dissolve, 1 = gone) and glitch (RGB split 4 texels per unit + jittered
// horizontal slices).

const char* const kUiVertex = R"(
in vec3 aPosition;
in vec4 aColor;
in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vPixel;
void main() {
  vUv = aUv;
  vColor = aColor;
  vPixel = aPosition.xy;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vPixel;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uMotionBlur;
uniform float uGlow;
uniform float uFade;
uniform float uGlitch;
uniform float uTime;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}

vec2 Texel() { return 1.0 / vec2(textureSize(uTexture, 0)); }

vec4 Picture(vec2 uv) {
  if (uGlitch <= 0.0) return texture(uTexture, uv);
  float split = 4.0 * uGlitch * Texel().x;
  vec4 g = texture(uTexture, uv);
  vec4 r = texture(uTexture, uv + vec2(split, 0.0));
  vec4 b = texture(uTexture, uv - vec2(split, 0.0));
  return vec4(r.r, g.g, b.b, max(g.a, max(r.a, b.a)));
}

void main() {
  vec2 uv = vUv;
  if (uGlitch > 0.0) {
    float slice = floor(vPixel.y / 14.0);
    float h = Hash(vec2(slice, floor(uTime * 24.0)));
    if (h > 0.65) uv.x += (Hash(vec2(slice * 1.7, floor(uTime * 24.0) + 3.0)) - 0.5) * 24.0 * uGlitch * Texel().x;
  }
  vec4 c;
  if (uMotionBlur > 0.0) {
    c = vec4(0.0);
    for (int i = -4; i <= 4; ++i) c += Picture(uv + vec2(float(i) * 3.0 * uMotionBlur * Texel().x, 0.0));
    c /= 9.0;
  } else {
    c = Picture(uv);
  }
  c *= vColor;
  if (uGlow > 0.0) {
    float halo = 0.0;
    for (int i = 0; i < 8; ++i) {
      float a = float(i) * 0.785398;
      halo = max(halo, texture(uTexture, uv + vec2(cos(a), sin(a)) * 6.0 * min(uGlow, 2.0) * Texel()).a);
    }
    c.rgb = min(c.rgb + vec3(0.45 * uGlow), vec3(1.0));
    float ga = halo * min(uGlow, 1.0) * 0.75 * vColor.a * (1.0 - c.a);
    float outA = c.a + ga;
    c.rgb = (c.rgb * c.a + vec3(1.0, 0.97, 0.8) * ga) / max(outA, 1e-4);
    c.a = outA;
  }
  if (uFade > 0.0) {
    float n = Noise(vPixel / 22.0);
    if (n < uFade) discard;
    c.rgb = mix(c.rgb, vec3(1.0, 0.85, 0.35), smoothstep(uFade + 0.08, uFade, n));
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

// The same UI with every effect off, which is nearly every command: on a
// software rasteriser the effect branches cost even when they are skipped.
const char* const kUiPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

// ---- copies ----------------------------------------------------------------
// One triangle over the whole viewport, for the programs that copy texels
// to pixels one for one.
const char* const kViewportVertex = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The frame's square of the kept shadow map, texel for texel, as depth.
const char* const kShadowCopyFragment = R"(
uniform sampler2D uKept;
uniform vec2 uOffset;
void main() { gl_FragDepth = texelFetch(uKept, ivec2(gl_FragCoord.xy + uOffset), 0).r; }
)";

}  // namespace engine::detail::shaders
