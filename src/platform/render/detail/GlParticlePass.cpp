/*
 * Turns each live particle into four vertices on the CPU and draws every effect with one indexed
 * call. Draw sorts the effects, sets the shared state once in Begin, then for each effect lets
 * BuildQuads refill vertices_ and DrawQuads upload and draw it, before End restores depth writes
 * and blending. DrawQuads relies on the program and vertex array that Begin leaves bound. WarmUp
 * takes the same path with a single made-up quad.
 */
#include "platform/render/detail/GlParticlePass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/detail/GlShaders.h"

namespace engine::detail {

// Slots 0, 2 and 3 match the attribute names GlProgram binds; the corner travels in the uv slot
// and slot 1, the normal, stays unused. The program itself is left to EnsureProgram.
bool GlParticlePass::Init(std::string&) {
  buffers_.Create(sizeof(Vertex), {{0, 3, offsetof(Vertex, position)},
                                   {2, 4, offsetof(Vertex, color)},
                                   {3, 2, offsetof(Vertex, corner)}});
  return true;
}

// A failed build leaves the program id at 0, so the next call tries again; failed_ limits the log
// to the first failure.
bool GlParticlePass::EnsureProgram() {
  if (program_.id()) return true;
  std::string error;
  if (program_.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment, error)) return true;
  if (!failed_) Log::Error("render: ", error);
  failed_ = true;
  return false;
}

void GlParticlePass::BuildQuads(const FrameView& view, const ParticleSystem& fx) {
  vertices_.clear();
  const auto& ps = fx.particles();
  // World-space particles already hold world positions, so moving the emitter must not move them.
  const Mat4 toWorld = fx.worldSpace ? Mat4(1.0f) : fx.transform().localToWorldMatrix();
  order_.resize(ps.size());
  for (size_t i = 0; i < ps.size(); ++i) order_[i] = static_cast<int>(i);
  std::vector<float> depth(ps.size());
  for (size_t i = 0; i < ps.size(); ++i) {
    // Depth is measured along the view direction, not as distance from the eye, and is indexed by
    // particle, so sorting order_ leaves it valid.
    depth[i] = glm::dot(Vec3(toWorld * Vec4(ps[i].position, 1)) - view.cameraPos, view.cameraForward);
  }
  std::sort(order_.begin(), order_.end(), [&](int a, int b) { return depth[a] > depth[b]; });
  static const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int idx : order_) {
    const Particle& p = ps[static_cast<size_t>(idx)];
    const float life = std::clamp(p.life01(), 0.0f, 1.0f);
    // Size runs linearly to its end factor: size 2 with factor 0.5 at half life gives 2 * 0.75, so
    // half is 0.75.
    const float half = 0.5f * p.size * glm::mix(1.0f, fx.endSizeFactor, life);
    const Vec4 color = p.color * glm::mix(Vec4(1.0f), fx.endColor, life);
    const Vec3 centre = Vec3(toWorld * Vec4(p.position, 1));
    const float c = std::cos(p.spin * kDeg2Rad), s = std::sin(p.spin * kDeg2Rad);
    for (const Vec2& k : corners) {
      // Only the position is rotated; the vertex keeps the unrotated corner k, so the sprite turns
      // with its quad. At spin 90 the corner (1, -1) lands at (1, 1).
      const Vec2 r(k.x * c - k.y * s, k.x * s + k.y * c);
      vertices_.push_back({centre + (view.cameraRight * r.x + view.cameraUp * r.y) * half, color, k});
    }
  }
}

void GlParticlePass::Draw(const FrameView& view, const SceneItems& items, RenderStats& stats) {
  if (!view.hasCamera) return;
  std::vector<const ParticleSystem*> effects;
  for (const ParticleSystem* fx : items.particles) {
    if (fx->particleCount() > 0) effects.push_back(fx);
  }
  if (effects.empty()) return;
  // Whole effects are ordered by the distance of their transforms, so particles of two overlapping
  // effects are not interleaved.
  std::sort(effects.begin(), effects.end(), [&](const ParticleSystem* a, const ParticleSystem* b) {
    return glm::length(a->transform().position() - view.cameraPos) >
           glm::length(b->transform().position() - view.cameraPos);
  });
  if (!EnsureProgram()) return;
  Begin(view);
  for (const ParticleSystem* fx : effects) {
    BuildQuads(view, *fx);
    DrawQuads(fx->blend == ParticleSystem::Blend::Additive, static_cast<int>(fx->sprite));
    ++stats.drawCalls;
    stats.particles += static_cast<int>(vertices_.size() / 4);
  }
  End();
}

void GlParticlePass::Begin(const FrameView& view) {
  const RenderSettings& look = *view.look;
  program_.Use();
  program_.Set("uViewProj", view.viewProj);
  program_.Set("uCameraPos", view.cameraPos);
  program_.Set("uFog", look.fog ? 1 : 0);
  program_.Set("uFogColor", view.hasSky ? look.fogColor : Vec3(view.background));
  program_.Set("uFogRange", Vec2(look.fogStart, look.fogEnd));
  glEnable(GL_DEPTH_TEST);
  // Particles are still hidden by nearer surfaces, but do not hide one another through the depth
  // buffer.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindVertexArray(buffers_.vao());
}

void GlParticlePass::DrawQuads(bool additive, int sprite) {
  const size_t quads = vertices_.size() / 4;
  if (quads * 6 > indexCapacity_) {
    // Shared quad indices; grown once to the largest effect seen.
    std::vector<std::uint32_t> idx;
    // Room is made for twice the quads needed: 10 quads give 120 indices, so a later effect of up
    // to 20 quads reuses them.
    for (std::uint32_t q = 0; q < quads * 2; ++q) {
      const std::uint32_t b = q * 4;
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // This fills the index buffer attached to the bound vertex array, hence the need for Begin
    // first.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    indexCapacity_ = idx.size();
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffers_.vbo());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  if (additive) {
    // Adds colour scaled by its alpha and leaves the target's alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  program_.Set("uSprite", sprite);
  program_.Set("uAdditive", additive ? 1 : 0);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
}

void GlParticlePass::End() {
  glBindVertexArray(0);
  // A depth clear obeys this mask, so leaving it off would keep the next clear from touching
  // depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlParticlePass::WarmUp(int step) {
  // Step 0 ends here, after EnsureProgram has done its work.
  if (!EnsureProgram() || step <= 0 || step >= kWarmUpSteps) return;
  FrameView view;
  view.hasCamera = true;
  view.look = &RenderSettings::current();
  Begin(view);
  vertices_.clear();
  static const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // The default view has an identity matrix, so these are clip coordinates: a small quad from -0.1
  // to 0.1 at depth 0.5.
  for (const Vec2& k : corners) vertices_.push_back({Vec3(k * 0.1f, 0.5f), Vec4(1), k});
  DrawQuads(step == 2, 0);
  End();
}

}  // namespace engine::detail
