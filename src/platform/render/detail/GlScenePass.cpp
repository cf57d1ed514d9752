#include "platform/render/detail/GlScenePass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/detail/GlShaders.h"

namespace engine::detail {

namespace {

// Plane tests of a sphere against the view volume (planes from the
// view-projection matrix; a sphere wholly outside one plane is culled).
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool Sees(const Vec3& c, float r) const {
    for (const Vec4& p : planes) {
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    }
    return true;
  }
  // The sphere swept from c along `ray` (its shadow's way) may meet the
  // volume: false only when both ends lie wholly outside one plane.
  bool SeesSwept(const Vec3& c, float r, const Vec3& ray) const {
    for (const Vec4& p : planes) {
      const float a = glm::dot(Vec3(p), c) + p.w;
      if (a < -r && a + glm::dot(Vec3(p), ray) < -r) return false;
    }
    return true;
  }
};

const Material& PlainMaterial() {
  static const Material m;
  return m;
}

}  // namespace

GlScenePass::~GlScenePass() {
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (repeatSampler_) glDeleteSamplers(1, &repeatSampler_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

bool GlScenePass::BuildLit(int v) {
  if (lit_[v].id()) return true;
  std::string fragment;
  const auto define = [&fragment](const char* name, bool on) {
    fragment.append("#define ").append(name).append(on ? " 1\n" : " 0\n");
  };
  define("LIT_TEXTURED", (v & kLitTextured) != 0);
  define("LIT_RIM", (v & kLitRim) != 0);
  define("LIT_UNLIT", (v & kLitUnlit) != 0);
  define("LIT_SHADOWS", (v & kLitShadows) != 0);
  fragment.append(shaders::kMeshFragment);
  std::string error;
  if (lit_[v].Build("lit", shaders::kMeshVertex, fragment.c_str(), error)) return true;
  if (!programsFailed_) Log::Error("render: ", error);
  programsFailed_ = true;
  return false;
}

bool GlScenePass::EnsureDepth() {
  if (depth_.id()) return true;
  std::string error;
  if (depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, error)) return true;
  if (!programsFailed_) Log::Error("render: ", error);
  programsFailed_ = true;
  return false;
}

bool GlScenePass::EnsureSky() {
  if (sky_.id()) return true;
  std::string error;
  if (sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return true;
  if (!programsFailed_) Log::Error("render: ", error);
  programsFailed_ = true;
  return false;
}

bool GlScenePass::Init(const RendererOptions& options, std::string& error) {
  options_ = options;
  // The plainest variant is built now so that a driver that cannot build
  // the lit shader is found at once; the others follow on demand.
  if (!BuildLit(0)) {
    error = "the lit shader does not build on this driver";
    return false;
  }
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceVbo_);
  glGenSamplers(1, &repeatSampler_);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (options_.shadowMapSize > 0) {
    // Shadows are a nicety: without them the scene still draws.
    MakeDepthMap(options_.shadowMapSize, true, shadowTexture_, shadowFbo_);
    // A quarter of the map on each side: the view travels some twenty
    // units before the kept map is drawn again.
    if (shadowFbo_ && options_.keepStillShadows) shadowCache_.Init(options_.shadowMapSize, options_.shadowMapSize / 4);
  }
  return true;
}

void GlScenePass::Collect(const FrameView& view, const SceneItems& items, GlMeshCache& meshes,
                          RenderStats& stats) {
  opaque_.clear();
  transparent_.clear();
  const Frustum frustum(view.viewProj);
  const bool fogCull = view.hasSky && view.look->fog && view.look->fogEnd > view.look->fogStart;
  const size_t shown = items.renderers.size();
  for (size_t index = 0; index < shown + items.shadowOnly.size(); ++index) {
    MeshRenderer* r = index < shown ? items.renderers[index] : items.shadowOnly[index - shown];
    MeshFilter* f = r->filter();
    if (!f || !f->sharedMesh) continue;
    const Mesh& mesh = *f->sharedMesh;
    const Mat4& model = r->transform().localToWorldMatrix();
    const Vec3 centre = Vec3(model * Vec4(mesh.bounds().center, 1.0f));
    const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                  glm::length(Vec3(model[2]))});
    const float radius = glm::length(mesh.bounds().extents) * scale;
    // Wholly past the fog's end a surface is fog colour only, which the
    // horizon shows anyway. Off-screen shadow casters still matter: they
    // leave the lists after the shadow pass.
    const float distance = glm::length(centre - view.cameraPos);
    const bool fogged = fogCull && distance - radius > view.look->fogEnd;
    const bool visible = index < shown && !fogged && frustum.Sees(centre, radius);
    // Every mesh of the scene is on the GPU from the first frame that
    // shows it, and stays there: what comes into view later costs no upload.
    const GlMesh* nearGl = meshes.Get(f->sharedMesh, view.frame);
    const GlMesh* farGl = f->farMesh ? meshes.Get(f->farMesh, view.frame) : nullptr;
    const GlMesh* midGl = f->midMesh ? meshes.Get(f->midMesh, view.frame) : nullptr;
    const GlMesh* shadowGl = f->shadowMesh ? meshes.Get(f->shadowMesh, view.frame) : nullptr;
    if (fogged || (!visible && !(r->castShadow && view.hasLight))) {
      ++stats.meshesCulled;
      continue;
    }
    const bool far = farGl && distance > f->farDistance;
    const bool mid = !far && midGl && distance > f->midDistance;
    const GlMesh* gl = far ? farGl : mid ? midGl : nearGl;
    if (!gl) continue;
    auto add = [&](const Material* m) {
      // Shadows are soft and small on screen: the shadow twin casts them,
      // and past half the far twin's distance that one when it is cheaper.
      const GlMesh* caster = shadowGl ? shadowGl : gl;
      if (farGl && distance > 0.5f * f->farDistance && farGl->indexCount < caster->indexCount) caster = farGl;
      Item it{gl,     caster, m, model, centre, radius, distance, r->castShadow && !m->transparent, r->receiveShadow,
              r,      shadowGl ? shadowGl : nearGl};
      (m->transparent ? transparent_ : opaque_).push_back(it);
      if (!visible) (m->transparent ? transparent_ : opaque_).back().distance = -1;  // shadow only
    };
    if (r->materials.empty()) add(&PlainMaterial());
    for (const auto& m : r->materials) add(m ? m.get() : &PlainMaterial());
  }
}

void GlScenePass::MakeBatches(std::vector<Item>& items, bool group, std::vector<Batch>& out) {
  out.clear();
  if (group) {
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      if (a.material != b.material) return a.material < b.material;
      return a.receiveShadow < b.receiveShadow;
    });
  }
  for (const Item& it : items) {
    Batch* last = out.empty() ? nullptr : &out.back();
    const float key = group ? it.distance + it.radius : it.distance;
    if (group && last && last->mesh == it.mesh && last->material == it.material &&
        last->receiveShadow == it.receiveShadow) {
      ++last->count;
      last->distance = std::min(last->distance, key);
      last->nearest = std::min(last->nearest, it.distance - it.radius);
    } else {
      out.push_back({it.mesh, it.material, it.receiveShadow, instances_.size(), 1, key, it.distance - it.radius,
                     it.receiveShadow});
    }
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(it.model)));
    instances_.push_back({it.model, {Vec4(n[0], 0), Vec4(n[1], 0), Vec4(n[2], 0)}});
  }
}

void GlScenePass::UploadInstances() {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);
}

// Points the model-matrix slots of the batch's mesh at its run of instances.
void GlScenePass::BindInstances(const Batch& b) {
  glBindVertexArray(b.mesh->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (GLuint c = 0; c < 7; ++c) {
    glEnableVertexAttribArray(4 + c);
    glVertexAttribPointer(4 + c, c < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(b.first * sizeof(Instance) + c * sizeof(Vec4)));
    glVertexAttribDivisor(4 + c, 1);
  }
}

void GlScenePass::DrawShadowMap(const FrameView& view, RenderStats& stats, bool keptShadows) {
  shadowsOn_ = false;
  if (!shadowFbo_ || !view.hasLight || view.shadowStrength <= 0) return;
  // A sphere around the part of the view that gets shadows.
  const float reach = std::min(options_.shadowDistance, view.farClip);
  const float tanY = std::tan(0.5f * view.fovDeg * kDeg2Rad);
  const float aspect = view.size.x / std::max(1.0f, view.size.y);
  const float halfH = reach * tanY, halfW = halfH * aspect;
  const float mid = 0.5f * (view.nearClip + reach);
  const Vec3 centreWorld = view.cameraPos + view.cameraForward * mid;
  const float radius = glm::length(Vec3(halfW, halfH, reach - mid)) + 1.0f;

  // Light space: x, y across the rays, z along them; texel-snapped so the
  // shadow edges do not crawl while the camera moves.
  GlShadowCache::Space space;
  space.fwd = glm::normalize(view.lightDir);
  const Vec3 upHint = std::fabs(space.fwd.y) < 0.99f ? kVecUp : kVecForward;
  space.right = glm::normalize(glm::cross(upHint, space.fwd));
  space.up = glm::cross(space.fwd, space.right);
  space.radius = radius;
  space.texel = 2.0f * radius / static_cast<float>(options_.shadowMapSize);
  space.reach = options_.shadowCasterReach;
  const Vec3 &right = space.right, &up = space.up, &fwd = space.fwd;
  Vec3& c = space.centre;
  c = Vec3(glm::dot(centreWorld, right), glm::dot(centreWorld, up), glm::dot(centreWorld, fwd));
  c.x = std::floor(c.x / space.texel) * space.texel;
  c.y = std::floor(c.y / space.texel) * space.texel;

  // The casters that stand still may come from the kept map, which then
  // sets the depth scale.
  bool kept = false;
  if (keptShadows && shadowCache_.ready()) {
    cacheCasters_.clear();
    casterIndex_.clear();
    for (std::size_t i = 0; i < opaque_.size(); ++i) {
      const Item& it = opaque_[i];
      if (!it.castShadow) continue;
      cacheCasters_.push_back({it.owner, it.keptMesh, it.model, it.centre, it.radius});
      casterIndex_.push_back(i);
    }
    kept = shadowCache_.Update(space, cacheCasters_, view.frame);
  }
  float nearZ = c.z - radius - options_.shadowCasterReach;
  float depthRange = 2.0f * radius + 2.0f * options_.shadowCasterReach;
  if (kept) {
    nearZ = shadowCache_.nearZ();
    depthRange = shadowCache_.depthRange();
  }
  Mat4 lightView(1.0f);
  for (int i = 0; i < 3; ++i) {
    lightView[i][0] = right[i];
    lightView[i][1] = up[i];
    lightView[i][2] = fwd[i];
  }
  lightView[3] = Vec4(-c.x, -c.y, -nearZ, 1.0f);
  const Mat4 lightProj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, depthRange);
  const Mat4 lightViewProj = lightProj * lightView;
  const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  shadowMatrix_ = bias * lightViewProj;

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  EnsureDepth();
  if (kept && shadowCache_.rebuild()) {
    casters_.clear();
    for (std::size_t i : shadowCache_.toKeep()) {
      const Item& it = opaque_[casterIndex_[i]];
      casters_.push_back(it);
      casters_.back().shadowMesh = it.keptMesh;
    }
    shadowCache_.BeginRebuild();
    DrawCasters(shadowCache_.KeptViewProj(), stats);
    stats.keptShadowsRedrawn = true;
  }

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, options_.shadowMapSize, options_.shadowMapSize);
  if (kept) {
    shadowCache_.CopyInto(emptyVao_);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // A caster counts when its shadow can fall into the shadowed part of the
  // view: its bounds swept along the rays (as far as the map's depth reaches)
  // meet the view volume cut at the shadow distance.
  const Frustum shadowed(glm::perspectiveLH_NO(view.fovDeg * kDeg2Rad, aspect, std::max(view.nearClip, 1e-4f),
                                               std::max(reach, view.nearClip * 1.001f)) *
                         view.view);
  const Vec3 sweep = fwd * depthRange;
  casters_.clear();
  std::size_t caster = 0;
  for (const Item& it : opaque_) {
    if (!it.castShadow) continue;
    if (kept && shadowCache_.kept(caster++)) {
      ++stats.keptShadowCasters;
      continue;
    }
    const Vec3 d = it.centre - centreWorld;
    const Vec2 across(glm::dot(d, right), glm::dot(d, up));
    if (glm::length(across) <= radius + it.radius && shadowed.SeesSwept(it.centre, it.radius, sweep)) {
      casters_.push_back(it);
    }
  }
  DrawCasters(lightViewProj, stats);
  // A software renderer starts filling the shadow map now, beside the
  // main view's vertex work.
  glFlush();
  shadowsOn_ = true;
}

void GlScenePass::DrawCasters(const Mat4& lightViewProj, RenderStats& stats) {
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  depth_.Use();
  depth_.Set("uLightViewProj", lightViewProj);
  // Casters batch by mesh alone: the material does not matter for depth.
  for (Item& it : casters_) {
    it.material = nullptr;
    it.mesh = it.shadowMesh;
  }
  instances_.clear();
  MakeBatches(casters_, true, batches_);
  UploadInstances();
  for (const Batch& b : batches_) {
    BindInstances(b);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    stats.shadowCasters += static_cast<int>(b.count);
    stats.shadowTriangles += static_cast<int>(b.count) * b.mesh->indexCount / 3;
    ++stats.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlScenePass::BeginLit(const FrameView& view) {
  litView_ = &view;
  ++litRun_;
  litCurrent_ = -1;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadowTexture_ : 0);
  glActiveTexture(GL_TEXTURE0);
}

GlProgram& GlScenePass::UseLit(int variant) {
  GlProgram& lit = lit_[variant];
  BuildLit(variant);
  if (variant != litCurrent_) {
    lit.Use();
    litCurrent_ = variant;
  }
  if (litReady_[variant] == litRun_) return lit;
  litReady_[variant] = litRun_;
  const FrameView& view = *litView_;
  const RenderSettings& look = *view.look;
  lit.Set("uViewProj", view.viewProj);
  lit.Set("uCameraPos", view.cameraPos);
  lit.Set("uLightDir", glm::normalize(view.lightDir));
  lit.Set("uLightColor", view.hasLight ? view.lightColor : Vec3(0));
  lit.Set("uShadowStrength", view.shadowStrength);
  lit.Set("uAmbientSky", look.ambientSkyColor);
  lit.Set("uAmbientGround", look.ambientGroundColor);
  // A face turned to a high sun shows about its own colour whatever the
  // scene's ambient and sun: more ambient lifts the shade, not the sunlit side.
  const Vec3 luma(0.3f, 0.59f, 0.11f);
  const float fullSun = glm::dot(look.ambientSkyColor, luma) + 0.8f * glm::dot(view.lightColor, luma);
  lit.Set("uExposure", 1.0f / std::max(1.0f, view.hasLight ? fullSun : 0.0f));
  lit.Set("uFog", look.fog ? 1 : 0);
  lit.Set("uFogColor", view.hasSky ? look.fogColor : Vec3(view.background));
  lit.Set("uFogRange", Vec2(look.fogStart, look.fogEnd));
  lit.Set("uShadowMatrix", shadowMatrix_);
  lit.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(1, options_.shadowMapSize)));
  lit.Set("uShadowNormalOffset", 0.04f);
  lit.Set("uTexture", 0);
  lit.Set("uShadowMap", 1);
  return lit;
}

void GlScenePass::DrawBatch(const Batch& b, GlTextureCache& textures, std::int64_t frame, RenderStats& stats,
                            GLenum cull) {
  const Material& m = *b.material;
  const bool textured = m.mainTexture != nullptr;
  const int variant = (textured ? kLitTextured : 0) | (m.rim > 0 ? kLitRim : 0) | (m.unlit ? kLitUnlit : 0) |
                      (shadowsOn_ && b.shadowed ? kLitShadows : 0);
  GlProgram& lit = UseLit(variant);
  lit.Set("uColor", m.color);
  lit.Set("uUseVertexColor", m.useVertexColors ? 1 : 0);
  lit.Set("uEmissive", m.emissive);
  lit.Set("uRim", m.rim);
  if (textured) {
    glBindTexture(GL_TEXTURE_2D, textures.Get(m.mainTexture.get(), frame));
    glBindSampler(0, repeatSampler_);
    lit.Set("uTexOffset", m.mainTextureOffset);
    lit.Set("uTexScale", m.mainTextureScale);
  }
  if (cull != GL_NONE) {
    glEnable(GL_CULL_FACE);
    glCullFace(cull);
  } else if (m.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  BindInstances(b);
  glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(b.count));
  if (textured) glBindSampler(0, 0);
  ++stats.drawCalls;
  stats.meshesDrawn += static_cast<int>(b.count);
  stats.trianglesDrawn += static_cast<int>(b.count) * b.mesh->indexCount / 3;
}

void GlScenePass::DrawSky(const FrameView& view) {
  if (!view.hasSky) return;
  const RenderSettings& look = *view.look;
  // Drawn at the far plane behind the opaque surfaces: only uncovered pixels shade.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (!EnsureSky()) return;
  sky_.Use();
  sky_.Set("uInvViewProj", glm::inverse(view.viewProj));
  sky_.Set("uCameraPos", view.cameraPos);
  sky_.Set("uSkyTop", look.skyTopColor);
  sky_.Set("uSkyHorizon", look.skyHorizonColor);
  sky_.Set("uSunDir", glm::normalize(view.lightDir));
  sky_.Set("uSunColor", view.lightColor);
  sky_.Set("uSunGlow", view.hasLight ? 1.0f : 0.0f);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void GlScenePass::Draw(const FrameView& view, const SceneItems& items, GlMeshCache& meshes,
                       GlTextureCache& textures, RenderStats& stats, ScenePassParts parts) {
  if (!view.hasCamera) return;
  Collect(view, items, meshes, stats);
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  if (parts.shadowMap) DrawShadowMap(view, stats, parts.keptShadows);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, static_cast<GLsizei>(view.size.x), static_cast<GLsizei>(view.size.y));
  if (parts.clear) {
    glClearColor(parts.clearColor.r, parts.clearColor.g, parts.clearColor.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // Shadow-only items leave the lists now.
  std::erase_if(opaque_, [](const Item& it) { return it.distance < 0; });
  std::erase_if(transparent_, [](const Item& it) { return it.distance < 0; });
  // Opaque batches near to far (fewer hidden pixels shaded); transparent
  // surfaces one by one, far to near.
  instances_.clear();
  std::vector<Batch> opaqueBatches, transparentBatches;
  MakeBatches(opaque_, true, opaqueBatches);
  // Near to far by the far side of each batch's nearest item: big surfaces
  // around the eye (the ground) come after what stands on them, so the
  // pixels those hide are never shaded.
  std::sort(opaqueBatches.begin(), opaqueBatches.end(),
            [](const Batch& a, const Batch& b) { return a.distance < b.distance; });
  // Batches wholly beyond the shadowed region skip the shadow lookup and go
  // first: a software driver holds the first draw that reads the shadow map
  // until the map (and the frame before, still in flight) is filled, and
  // these draws' vertex work fills that wait. They are far and small on
  // screen, so drawing them before the near ones costs little overdraw.
  const float shadowReach = std::min(options_.shadowDistance, view.farClip);
  for (Batch& b : opaqueBatches) b.shadowed = b.receiveShadow && b.nearest <= shadowReach;
  if (shadowsOn_) {
    std::stable_partition(opaqueBatches.begin(), opaqueBatches.end(), [](const Batch& b) { return !b.shadowed; });
  }
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });
  MakeBatches(transparent_, false, transparentBatches);
  for (Batch& b : transparentBatches) b.shadowed = b.receiveShadow && b.nearest <= shadowReach;
  UploadInstances();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);  // the game's winding, seen through a projection that mirrors nothing
  glCullFace(GL_BACK);
  BeginLit(view);
  for (const Batch& b : opaqueBatches) DrawBatch(b, textures, view.frame, stats);

  if (parts.sky) DrawSky(view);

  if (!transparentBatches.empty()) {
    BeginLit(view);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Batch& b : transparentBatches) {
      if (b.material->doubleSided) {
        // Far side first so a bubble's inside shows through its front.
        DrawBatch(b, textures, view.frame, stats, GL_FRONT);
        DrawBatch(b, textures, view.frame, stats, GL_BACK);
      } else {
        DrawBatch(b, textures, view.frame, stats);
      }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

// ---- warming up ------------------------------------------------------------------
// A pipeline state is a lit variant drawn one of four ways: opaque, opaque
// two-sided, blended with front faces culled (a two-sided surface's far
// side), blended with back faces culled; bit variant * 4 + way.

namespace {
constexpr int kWays = 4;

// The bits of the states a material is drawn in.
std::uint64_t StatesOf(const Material& m, int variant) {
  const std::uint64_t base = std::uint64_t{1} << (variant * kWays);
  if (!m.transparent) return m.doubleSided ? base << 1 : base;
  return m.doubleSided ? (base << 2) | (base << 3) : base << 3;
}

// A receiver is drawn with the shadow lookup near the camera and without it
// beyond the shadowed region.
std::uint64_t StatesOf(const Material& m, bool receiveShadow, bool shadows) {
  const int variant = (m.mainTexture ? 1 : 0) | (m.rim > 0 ? 2 : 0) | (m.unlit ? 4 : 0);
  const std::uint64_t plain = StatesOf(m, variant);
  return shadows && receiveShadow ? plain | StatesOf(m, variant | 8) : plain;
}
}  // namespace

std::uint64_t GlScenePass::WantedStates(const FrameView& view, const SceneItems& items) const {
  const bool shadows = shadowFbo_ && view.hasLight && view.shadowStrength > 0;
  std::uint64_t wanted = 0;
  for (const auto* list : {&items.renderers, &items.dormant}) {
    for (const MeshRenderer* r : *list) {
      if (r->materials.empty()) wanted |= StatesOf(PlainMaterial(), r->receiveShadow, shadows);
      for (const auto& m : r->materials) wanted |= StatesOf(m ? *m : PlainMaterial(), r->receiveShadow, shadows);
    }
  }
  return wanted;
}

std::uint64_t GlScenePass::AllStates() const {
  std::uint64_t all = 0;
  for (int v = 0; v < kLitVariants; ++v) {
    if ((v & kLitShadows) && !shadowFbo_) continue;
    all |= std::uint64_t{0xF} << (v * kWays);
  }
  return all;
}

void GlScenePass::EnsureWarmAssets() {
  if (warmMesh_) return;
  warmMesh_ = std::make_shared<Mesh>(ProceduralMesh::Box(Vec3(0.5f)));
  warmPicture_ = std::make_shared<UiImage>();
  warmPicture_->width = warmPicture_->height = 4;
  warmPicture_->rgba.assign(4 * 4 * 4, 255);
  warmPicture_->version = 1;
  // Looking at the box from in front: the lighting uniforms get plain values.
  warmView_.hasCamera = warmView_.hasSky = warmView_.hasLight = true;
  warmView_.viewProj = Mat4(1.0f);
  warmView_.lightDir = Vec3(0, -1, 0);
  warmView_.lightColor = Vec3(1);
  warmView_.shadowStrength = 0.5f;
}

void GlScenePass::WarmState(int bit, GlMeshCache& meshes, GlTextureCache& textures) {
  warmed_ |= std::uint64_t{1} << bit;
  const int variant = bit / kWays, way = bit % kWays;
  if (!BuildLit(variant)) return;
  EnsureWarmAssets();
  warmView_.look = &RenderSettings::current();
  const GlMesh* gl = meshes.Get(warmMesh_, 0);
  const bool shadowed = (variant & kLitShadows) != 0;
  if (!gl || (shadowed && !shadowTexture_)) return;
  Material m;
  if (variant & kLitTextured) m.mainTexture = warmPicture_;
  m.rim = (variant & kLitRim) ? 0.5f : 0.0f;
  m.unlit = (variant & kLitUnlit) != 0;
  m.transparent = way >= 2;
  m.doubleSided = way != 0;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glViewport(0, 0, 8, 8);
  instances_.assign(1, Instance{Mat4(1.0f), {Vec4(1, 0, 0, 0), Vec4(0, 1, 0, 0), Vec4(0, 0, 1, 0)}});
  UploadInstances();
  const Batch b{gl, &m, shadowed, 0, 1, 0, 0, shadowed};
  const bool was = shadowsOn_;
  shadowsOn_ = shadowed;
  BeginLit(warmView_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  RenderStats ignored;
  if (m.transparent) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatch(b, textures, 0, ignored, way == 2 ? GL_FRONT : GL_BACK);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawBatch(b, textures, 0, ignored);
  }
  shadowsOn_ = was;
  litCurrent_ = -1;
  litReady_[variant] = 0;  // the next frame sets its own uniforms
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

bool GlScenePass::WarmExtra(GlMeshCache& meshes) {
  if (extrasDone_ >= kWarmExtras) return false;
  const int step = extrasDone_++;
  if (step == 0) {
    EnsureDepth();
  } else if (step == 1) {
    EnsureSky();
  } else if (step == 2) {
    EnsureWarmAssets();
    const GlMesh* gl = meshes.Get(warmMesh_, 0);
    if (!gl || !shadowFbo_ || !EnsureDepth()) return true;
    GLint target = 0, viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, options_.shadowMapSize, options_.shadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    depth_.Set("uLightViewProj", Mat4(1.0f));
    instances_.assign(1, Instance{Mat4(1.0f), {Vec4(1, 0, 0, 0), Vec4(0, 1, 0, 0), Vec4(0, 0, 1, 0)}});
    UploadInstances();
    BindInstances(Batch{gl, nullptr, false, 0, 1, 0, 0, false});
    glDrawElementsInstanced(GL_TRIANGLES, gl->indexCount, GL_UNSIGNED_INT, nullptr, 1);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindVertexArray(0);
  } else if (step == 4) {
    shadowCache_.WarmUp(0, emptyVao_);
  } else if (step == 5) {
    if (!shadowFbo_) return true;
    GLint target = 0, viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, options_.shadowMapSize, options_.shadowMapSize);
    shadowCache_.WarmUp(1, emptyVao_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  } else {
    EnsureWarmAssets();
    warmView_.look = &RenderSettings::current();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, 8, 8);
    glEnable(GL_DEPTH_TEST);
    DrawSky(warmView_);
    glDepthFunc(GL_LEQUAL);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  }
  return true;
}

}  // namespace engine::detail
