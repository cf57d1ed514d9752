#include "platform/render/detail/GlShadowCache.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/detail/GlShaders.h"

namespace engine::detail {

namespace {

// The same light space but for its centre: one texel grid and scale.
bool SameLens(const GlShadowCache::Space& a, const GlShadowCache::Space& b) {
  return a.right == b.right && a.up == b.up && a.fwd == b.fwd && a.radius == b.radius && a.texel == b.texel &&
         a.reach == b.reach;
}

// The caster's shadow can fall in the square of light space of half-width
// `half` around the centre of `s`.
bool Reaches(const GlShadowCache::Caster& c, const GlShadowCache::Space& s, float half) {
  const float x = glm::dot(c.centre, s.right) - s.centre.x;
  const float y = glm::dot(c.centre, s.up) - s.centre.y;
  return std::fabs(x) <= half + c.radius && std::fabs(y) <= half + c.radius;
}

// Joining the kept map waits this many frames after it was drawn, so that
// casters coming to rest one after another do not redraw it every frame.
constexpr std::int64_t kJoinGap = 3 * GlShadowCache::kStillFrames;

}  // namespace

GlShadowCache::~GlShadowCache() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
}

bool MakeDepthMap(int edge, bool compare, GLuint& texture, GLuint& fbo) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, edge, edge, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  const GLint filter = compare ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, compare ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
  if (compare) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &texture);
    fbo = texture = 0;
  }
  return complete;
}

bool GlShadowCache::Init(int mapSize, int margin) {
  mapSize_ = mapSize;
  margin_ = margin;
  // Without it every frame draws all of its casters, as without the cache.
  return MakeDepthMap(mapSize + 2 * margin, false, texture_, fbo_);
}

bool GlShadowCache::EnsureProgram() {
  if (copy_.id()) return true;
  if (programFailed_) return false;
  std::string error;
  if (!copy_.Build("shadow copy", shaders::kViewportVertex, shaders::kShadowCopyFragment, error)) {
    Log::Warn("render: ", error, "; every frame draws all of its shadow casters");
    programFailed_ = true;
    return false;
  }
  return true;
}

Vec2 GlShadowCache::OffsetOf(const Space& frame) const {
  return {std::round((frame.centre.x - keptSpace_.centre.x) / frame.texel),
          std::round((frame.centre.y - keptSpace_.centre.y) / frame.texel)};
}

bool GlShadowCache::Update(const Space& frame, const std::vector<Caster>& casters, std::int64_t frameNo) {
  rebuild_ = false;
  toKeep_.clear();
  kept_.assign(casters.size(), false);
  if (!ready() || !EnsureProgram()) return false;

  // Which casters stand still, and whether a kept one moved, changed or went.
  bool lostMember = false;
  int still = 0;
  for (const Caster& c : casters) {
    auto [it, fresh] = tracks_.try_emplace(c.owner);
    Track& t = it->second;
    if (t.seen == frameNo) continue;  // another material of the same renderer
    t.seen = frameNo;
    if (fresh || t.model != c.model || t.mesh != c.mesh) {
      lostMember = lostMember || t.member;
      t = Track{c.model, c.mesh, 0, false, !fresh, frameNo};
      continue;
    }
    if (t.moved) continue;
    if (t.stillFrames < kStillFrames) ++t.stillFrames;
    if (t.stillFrames >= kStillFrames) ++still;
  }
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    if (it->second.seen == frameNo) {
      ++it;
      continue;
    }
    lostMember = lostMember || it->second.member;
    it = tracks_.erase(it);
  }

  // A new lens or sun must hold for a while before the map is drawn for it:
  // the camera's lens changes smoothly for a moment when it kicks.
  const bool sameLens = built_ && SameLens(frame, keptSpace_);
  if (!sameLens) {
    if (SameLens(frame, pendingSpace_)) {
      ++pendingFrames_;
    } else {
      pendingSpace_ = frame;
      pendingFrames_ = 0;
    }
    if (pendingFrames_ < kStillFrames) return false;
  }
  const float marginUnits = static_cast<float>(margin_) * frame.texel;
  const Vec2 offset = sameLens ? OffsetOf(frame) : Vec2(0.0f);
  const bool inside = sameLens && std::fabs(offset.x) <= static_cast<float>(margin_) &&
                      std::fabs(offset.y) <= static_cast<float>(margin_) &&
                      std::fabs(frame.centre.z - keptSpace_.centre.z) <= marginUnits;
  const float half = frame.radius + marginUnits;
  bool joiners = false;
  if (inside && frameNo - builtAt_ >= kJoinGap) {
    for (const Caster& c : casters) {
      const Track& t = tracks_[c.owner];
      joiners = joiners || (!t.member && t.stillFrames >= kStillFrames && Reaches(c, keptSpace_, half));
    }
  }

  if (!inside || lostMember || joiners) {
    if (still == 0) {
      // Nothing to keep: the frame draws every caster itself.
      built_ = false;
      for (auto& [owner, t] : tracks_) t.member = false;
      return false;
    }
    keptSpace_ = frame;
    built_ = true;
    builtAt_ = frameNo;
    rebuild_ = true;
    nearZ_ = frame.centre.z - frame.radius - frame.reach - marginUnits;
    depthRange_ = 2.0f * (frame.radius + frame.reach + marginUnits);
    // The kept map takes every still caster whose shadow can fall in it.
    for (auto& [owner, t] : tracks_) t.member = false;
    for (std::size_t i = 0; i < casters.size(); ++i) {
      const Caster& c = casters[i];
      Track& t = tracks_[c.owner];
      if (t.member || t.stillFrames < kStillFrames || !Reaches(c, frame, half)) continue;
      t.member = true;
      toKeep_.push_back(i);
    }
  }
  offset_ = OffsetOf(frame);
  for (std::size_t i = 0; i < casters.size(); ++i) kept_[i] = tracks_[casters[i].owner].member;
  return true;
}

Mat4 GlShadowCache::KeptViewProj() const {
  const Space& s = keptSpace_;
  Mat4 view(1.0f);
  for (int i = 0; i < 3; ++i) {
    view[i][0] = s.right[i];
    view[i][1] = s.up[i];
    view[i][2] = s.fwd[i];
  }
  view[3] = Vec4(-s.centre.x, -s.centre.y, -nearZ_, 1.0f);
  const float half = s.radius + static_cast<float>(margin_) * s.texel;
  return glm::orthoLH_NO(-half, half, -half, half, 0.0f, depthRange_) * view;
}

void GlShadowCache::BeginRebuild() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, mapSize_ + 2 * margin_, mapSize_ + 2 * margin_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowCache::CopyInto(GLuint emptyVao) {
  copy_.Use();
  copy_.Set("uKept", 2);
  copy_.Set("uOffset", offset_ + Vec2(static_cast<float>(margin_)));
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthFunc(GL_LEQUAL);
}

void GlShadowCache::WarmUp(int step, GLuint emptyVao) {
  if (!ready() || !EnsureProgram() || step == 0) return;
  CopyInto(emptyVao);
}

}  // namespace engine::detail
