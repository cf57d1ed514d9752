/*
 * Decides frame by frame whether a kept picture of the motionless part of the view can stand in
 * for drawing it, and holds the textures and the program for that. Update hashes the view,
 * compares each renderer's look with the one in tracks_ and answers with a plan. The draw lists
 * are refilled only for Build and Reuse, so after Off they still hold older contents. After Build
 * the picture has to be stored with Keep before Show can put it back. The OpenGL half changes
 * bindings and depth state as it goes.
 */
#include "platform/render/detail/GlStillLayer.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/detail/GlShaders.h"

namespace engine::detail {

namespace {

// FNV-1a over the bytes of plain values.
class Digest {
 public:
  // Hashes raw bytes, so a pointer counts by its address, and a type with padding could give
  // different digests for equal values. The order of the calls matters as well.
  template <typename T>
  Digest& Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
    return *this;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

// How far the corners of a mesh's bounds moved between two poses.
float Displacement(const Mat4& from, const Mat4& to, const Mesh& mesh) {
  const Vec3 c = mesh.bounds().center, e = mesh.bounds().extents;
  float worst = 0;
  // The bits of i pick the corner: 5 is binary 101, so +x, -y, +z. Between two affine poses no
  // point of the box moves further than its furthest-moving corner, so eight distances bound the
  // whole mesh.
  for (int i = 0; i < 8; ++i) {
    const Vec4 corner(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z), 1);
    worst = std::max(worst, glm::length(Vec3(to * corner) - Vec3(from * corner)));
  }
  return worst;
}

}  // namespace

GlStillLayer::~GlStillLayer() {
  FreePictures();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}


// Pointers go together with versions, so that both a swapped mesh and one edited in place make the
// Look differ. Without a filter the mesh stays null, and Update keeps such a renderer out of the
// layer.
GlStillLayer::Look GlStillLayer::LookOf(const MeshRenderer& r) {
  Look l;
  l.model = r.transform().localToWorldMatrix();
  if (const MeshFilter* f = r.filter()) {
    l.mesh = f->sharedMesh.get();
    l.meshVersion = f->sharedMesh ? f->sharedMesh->version() : 0;
    l.farMesh = f->farMesh.get();
    l.farVersion = f->farMesh ? f->farMesh->version() : 0;
    l.farDistance = f->farDistance;
    l.midMesh = f->midMesh.get();
    l.midVersion = f->midMesh ? f->midMesh->version() : 0;
    l.midDistance = f->midDistance;
  }
  l.castShadow = r.castShadow;
  l.receiveShadow = r.receiveShadow;
  Digest d;
  for (const auto& m : r.materials) {
    // An empty slot still adds its null pointer, so filling or emptying one changes the digest.
    d.Add(m.get());
    if (!m) continue;
    l.transparent = l.transparent || m->transparent;
    d.Add(m->color).Add(m->useVertexColors).Add(m->transparent).Add(m->emissive).Add(m->unlit);
    d.Add(m->doubleSided).Add(m->rim).Add(m->mainTexture.get()).Add(m->mainTextureOffset).Add(m->mainTextureScale);
    d.Add(m->mainTexture ? m->mainTexture->version : 0);
  }
  l.materials = d.value();
  return l;
}

// The settings are hashed by address and by value, because the same object may be edited between
// frames. A value that affects the still picture must be added here, or changing it would leave
// the old picture in use.
std::uint64_t GlStillLayer::ViewDigest(const FrameView& v) {
  Digest d;
  d.Add(v.size).Add(v.hasCamera).Add(v.viewProj).Add(v.cameraPos).Add(v.background);
  d.Add(v.hasSky).Add(v.look).Add(v.hasLight).Add(v.lightDir).Add(v.lightColor).Add(v.shadowStrength);
  if (const RenderSettings* look = v.look) {
    d.Add(look->skyTopColor).Add(look->skyHorizonColor).Add(look->fog).Add(look->fogColor);
    d.Add(look->fogStart).Add(look->fogEnd).Add(look->ambientSkyColor).Add(look->ambientGroundColor);
  }
  return d.value();
}

void GlStillLayer::Drop() {
  // Restarts only when there was a layer to lose. Otherwise a Drop on every frame would hold off
  // the next build forever.
  if (built_) sinceDrop_ = 0;
  built_ = false;
  for (auto& [r, t] : tracks_) t.inLayer = false;
}

// Example: the view changes in one call, the next call makes fresh tracks with stillFrames 0, and
// twelve unchanged calls later they reach kSettleFrames. Build therefore comes on the 13th call
// after the change at the earliest.
GlStillLayer::Plan GlStillLayer::Update(const FrameView& view, const SceneItems& items, float shadowSlack) {
  ++update_;
  const std::uint64_t v = ViewDigest(view);
  if (v != view_) {
    // A moving view redraws everything anyway: nothing is tracked meanwhile.
    view_ = v;
    viewStill_ = 0;
    Drop();
    tracks_.clear();
    return Plan::Off;
  }
  ++viewStill_;
  ++sinceBuild_;
  ++sinceDrop_;
  bool memberChanged = false;
  for (MeshRenderer* r : items.renderers) {
    Track& t = tracks_[r];
    const Look look = LookOf(*r);
    // update_ is at least 1 by now, so seen is 0 only for a track that the lookup above has just
    // created.
    if (t.seen == 0 || !(look == t.look)) {
      memberChanged = memberChanged || t.inLayer;
      t.look = look;
      t.stillFrames = 0;
    } else {
      ++t.stillFrames;
    }
    t.seen = update_;
  }
  // Renderers absent from this frame's list lose their track. The key is not dereferenced, so the
  // renderer may already be gone. If it was in the layer, the picture still shows it and must be
  // dropped.
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    if (it->second.seen == update_) {
      ++it;
      continue;
    }
    memberChanged = memberChanged || it->second.inLayer;
    it = tracks_.erase(it);
  }
  // Valid looks tracks up with at(), so it has to run after the loop that gives every renderer
  // one. A Drop here zeroes sinceDrop_, which makes this call end in Off.
  if (built_ && (memberChanged || !Valid(items, shadowSlack))) Drop();

  auto ready = [](const Track& t) { return t.stillFrames >= kSettleFrames && !t.look.transparent && t.look.mesh; };
  bool readyOutside = false;
  for (const auto& [r, t] : tracks_) readyOutside = readyOutside || (ready(t) && !t.inLayer);
  if (built_ && !(readyOutside && sinceBuild_ >= kSettleFrames)) {
    Split(items, false);
    return Plan::Reuse;
  }
  // Surfaces that settled since the layer was drawn join it, at most once
  // per settling time, so an object that stops and starts now and then does
  // not redraw the layer every frame.
  if (viewStill_ < kSettleFrames || sinceDrop_ < kSettleFrames || !readyOutside) return Plan::Off;
  for (auto& [r, t] : tracks_) {
    t.inLayer = ready(t);
    // Set for renderers outside the layer too: they are casters in the same shadow map, and Valid
    // measures their drift from buildModel.
    t.hadPose = true;
    t.buildModel = t.look.model;
  }
  built_ = true;
  sinceBuild_ = 0;
  Split(items, true);
  return Plan::Build;
}

// The layer's shadow map still holds every caster outside the layer where
// it was when the layer was drawn: it stays true while each stays close to there.
bool GlStillLayer::Valid(const SceneItems& items, float shadowSlack) const {
  for (MeshRenderer* r : items.renderers) {
    const Track& t = tracks_.at(r);
    if (t.inLayer || !t.look.castShadow) continue;
    // No materials, or an empty slot, counts as opaque. A caster is passed over only when every
    // one of its materials blends.
    bool opaque = r->materials.empty();
    for (const auto& m : r->materials) opaque = opaque || !m || !m->transparent;
    if (!opaque) continue;
    // A caster that appeared after the build has no shadow in the kept map.
    if (!t.hadPose) return false;
    const MeshFilter* f = r->filter();
    if (!f || !f->sharedMesh) continue;
    if (Displacement(t.buildModel, t.look.model, *f->sharedMesh) > shadowSlack) return false;
  }
  return true;
}

// On a build, a renderer outside the layer lands in two lists: shadowOnly for the shadow map and
// moving_ for drawing over the picture. On reuse still_ ends up empty.
void GlStillLayer::Split(const SceneItems& items, bool building) {
  moving_.renderers.clear();
  still_.renderers.clear();
  still_.shadowOnly.clear();
  for (MeshRenderer* r : items.renderers) {
    const bool member = tracks_.at(r).inLayer;
    if (!member) moving_.renderers.push_back(r);
    if (!building) continue;
    (member ? still_.renderers : still_.shadowOnly).push_back(r);
  }
}

namespace {

// Texel for pixel: the same colour and depth as when they were kept.
const char* const kCopyFragment = R"(
uniform sampler2D uColour;
uniform sampler2D uDepth;
out vec4 fragColor;
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  fragColor = texelFetch(uColour, p, 0);
  gl_FragDepth = texelFetch(uDepth, p, 0).r;
}
)";

GLuint MakePicture(GLint format, GLenum layout, GLenum type, int w, int h) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, layout, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  return t;
}

}  // namespace

void GlStillLayer::FreePictures() {
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteTextures(1, &depth_);
  // Zeroed names make a second call harmless and force EnsurePictures to allocate again.
  colour_ = depth_ = 0;
  width_ = height_ = 0;
}

bool GlStillLayer::EnsurePictures(int w, int h) {
  if (colour_ && w == width_ && h == height_) return true;
  FreePictures();
  colour_ = MakePicture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, w, h);
  depth_ = MakePicture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, w, h);
  glBindTexture(GL_TEXTURE_2D, 0);
  width_ = w;
  height_ = h;
  return true;
}

bool GlStillLayer::EnsureProgram() {
  if (copy_.id()) return true;
  if (programFailed_) return false;
  std::string error;
  if (!copy_.Build("still layer", shaders::kViewportVertex, kCopyFragment, error)) {
    Log::Warn("render: ", error, "; every frame draws the whole view");
    programFailed_ = true;
    return false;
  }
  // A core profile context needs a vertex array bound for any draw, even one without vertex
  // buffers.
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

bool GlStillLayer::Keep(GLuint from, int w, int h) {
  if (!EnsureProgram() || !EnsurePictures(w, h)) return false;
  // Clears errors left by earlier calls, so that the check below sees only those of these copies.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
  glBindTexture(GL_TEXTURE_2D, depth_);
  // The same call reads depth this time, because the bound texture has a depth format.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (glGetError() != GL_NO_ERROR) {
    Log::Warn("render: the driver cannot keep the still layer; every frame draws the whole view");
    programFailed_ = true;
    return false;
  }
  return true;
}

void GlStillLayer::Show() {
  if (!colour_ || !copy_.id()) return;
  copy_.Use();
  copy_.Set("uColour", 0);
  copy_.Set("uDepth", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // OpenGL writes depth only while the depth test is enabled, so it stays on and GL_ALWAYS lets
  // every pixel through.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthFunc(GL_LEQUAL);
}

void GlStillLayer::WarmUp(int step, int w, int h) {
  // Step 0 copies colour, step 1 depth, and step 2 draws both back. The first step that runs also
  // pays for building the program and the pictures.
  if (step < 0 || step >= kWarmUpSteps || !EnsureProgram() || !EnsurePictures(w, h)) return;
  GLint target = 0, viewport[4];
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (step < 2) {
    // The copies into the pictures, in a corner, one per step: the driver
    // builds its copy code for each at the first use.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, step == 0 ? colour_ : depth_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, std::min(8, w), std::min(8, h));
    glBindTexture(GL_TEXTURE_2D, 0);
  } else {
    glViewport(0, 0, 8, 8);
    Show();
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  }
  // Discards errors raised while warming up, so that a later check does not take them for its own.
  while (glGetError() != GL_NO_ERROR) {
  }
}

}  // namespace engine::detail
