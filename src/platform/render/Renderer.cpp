#include "platform/render/Renderer.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <typeinfo>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/detail/GlMeshCache.h"
#include "platform/render/detail/GlParticlePass.h"
#include "platform/render/detail/GlScenePass.h"
#include "platform/render/detail/GlStillLayer.h"
#include "platform/render/detail/GlTextureCache.h"
#include "platform/render/detail/GlUiPass.h"

namespace engine {

using namespace detail;

// The frame is drawn into a multisampled target of the drawable's size and
// resolved into the caller's framebuffer at the end.
struct Renderer::Impl {
  RendererOptions options;
  bool ready = false;
  bool software = false;
  int samples = 0;
  GlMeshCache meshes;
  GlTextureCache textures;
  GlScenePass scene;
  GlParticlePass particles;
  GlUiPass ui;
  GlStillLayer still;
  RenderStats stats;
  std::int64_t frame = 0;
  GLuint fbo = 0, colorRb = 0, depthRb = 0;
  int fboW = 0, fboH = 0;
  SceneItems items;
  // Warming up (see Prepare): what is ready, and the framebuffer frames draw into.
  int particleSteps = 0, uiSteps = 0, stillSteps = 0;
  std::uint64_t wanted = 0;  // pipeline states the scenes need, as of the last frame
  bool cameraSeen = false;   // a frame has shown a camera's view
  GLuint frameTarget = 0;
  Vec2 frameSize{0, 0};
  bool rendered = false;

  ~Impl() { FreeTarget(); }
  void FreeTarget() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colorRb) glDeleteRenderbuffers(1, &colorRb);
    if (depthRb) glDeleteRenderbuffers(1, &depthRb);
    fbo = colorRb = depthRb = 0;
  }
  bool EnsureTarget(int w, int h);
  // The framebuffer has a depth buffer of at least 16 bits (asked once per framebuffer).
  std::vector<std::pair<unsigned, bool>> depthOf;
  bool HasDepth(unsigned target);
  // The states still to warm: the scenes' needs, and until a camera's view
  // has been drawn (a splash screen shows) every state.
  std::uint64_t ToWarm() const { return (cameraSeen ? wanted : scene.AllStates()) & ~scene.warmed(); }
  bool Warm() const {
    return ToWarm() == 0 && scene.extrasWarm() && particleSteps >= GlParticlePass::kWarmUpSteps &&
           uiSteps >= GlUiPass::kWarmUpSteps;
  }
  // The still layer's copies are warmed by the first frame that shows a
  // camera's view (as a scene's first frame, it is long anyway), not over
  // a splash screen, where each would be a visible stall.
  bool StillWarm() const { return stillSteps >= GlStillLayer::kWarmUpSteps; }
  // One step of warming up; false when there was nothing left.
  bool WarmStep();
  // How far a moving shadow caster may stray while the still layer's shadow
  // map is kept: about half a texel of the map.
  float ShadowSlack() const {
    return options.shadowMapSize > 0 ? options.shadowDistance / static_cast<float>(options.shadowMapSize) : 1e9f;
  }
  void Gather();
  FrameView MakeView(Vec2 drawable) const;
};

bool Renderer::Impl::EnsureTarget(int w, int h) {
  if (fbo && w == fboW && h == fboH) return true;
  FreeTarget();
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &colorRb);
  glGenRenderbuffers(1, &depthRb);
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Warn("render: the ", samples, "x multisampled target is incomplete; drawing without it");
    FreeTarget();
    return false;
  }
  fboW = w;
  fboH = h;
  return true;
}

bool Renderer::Impl::HasDepth(unsigned target) {
  for (const auto& [t, has] : depthOf) {
    if (t == target) return has;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  GLint bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, target == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
  if (glGetError() != GL_NO_ERROR) bits = 0;
  depthOf.emplace_back(target, bits >= 16);
  return bits >= 16;
}

namespace {

// What the renderer reads from a component, by its class: worked out once
// per class with dynamic casts, then looked up by the class's type_info (a
// race scene has thousands of components, most of them game scripts).
enum class DrawKind : std::uint8_t { None, Renderer, Particles, Camera, Light, Look };

DrawKind KindOf(const Component& c) {
  static std::unordered_map<const std::type_info*, DrawKind> kinds;
  const std::type_info* type = &typeid(c);
  if (const auto it = kinds.find(type); it != kinds.end()) return it->second;
  DrawKind kind = DrawKind::None;
  if (dynamic_cast<const MeshRenderer*>(&c)) {
    kind = DrawKind::Renderer;
  } else if (dynamic_cast<const ParticleSystem*>(&c)) {
    kind = DrawKind::Particles;
  } else if (dynamic_cast<const Camera*>(&c)) {
    kind = DrawKind::Camera;
  } else if (dynamic_cast<const Light*>(&c)) {
    kind = DrawKind::Light;
  } else if (dynamic_cast<const RenderSettings*>(&c)) {
    kind = DrawKind::Look;
  }
  kinds.emplace(type, kind);
  return kind;
}

}  // namespace

static void GatherScene(Scene& scene, SceneItems& items, int slot) {
  for (const auto& go : scene.objects()) {
    if (go->IsDestroyPending()) continue;
    const bool active = go->activeInHierarchy();
    for (const auto& c : go->components()) {
      Component* comp = c.get();
      const DrawKind kind = KindOf(*comp);
      if (kind == DrawKind::None) continue;
      if (!active || !c->enabled() || c->IsDestroyPending()) {
        if (kind == DrawKind::Renderer && !c->IsDestroyPending()) items.dormant.push_back(static_cast<MeshRenderer*>(comp));
        continue;
      }
      switch (kind) {
        case DrawKind::Renderer:
          items.renderers.push_back(static_cast<MeshRenderer*>(comp));
          break;
        case DrawKind::Particles:
          items.particles.push_back(static_cast<ParticleSystem*>(comp));
          break;
        case DrawKind::Camera: {
          auto* cam = static_cast<Camera*>(comp);
          if (!items.firstCamera[slot]) items.firstCamera[slot] = cam;
          if (!items.taggedCamera[slot] && go->tag == "MainCamera") items.taggedCamera[slot] = cam;
          break;
        }
        case DrawKind::Light:
          if (!items.light[slot]) items.light[slot] = static_cast<Light*>(comp);
          break;
        case DrawKind::Look:
          if (!items.look[slot]) items.look[slot] = static_cast<RenderSettings*>(comp);
          break;
        case DrawKind::None:
          break;
      }
    }
  }
}

void Renderer::Impl::Gather() {
  items = SceneItems{};
  Engine* e = Engine::TryGet();
  if (!e) return;
  SceneManager& sm = e->scenes();
  if (sm.hasActiveScene()) GatherScene(sm.GetActiveScene(), items, 0);
  GatherScene(sm.persistent(), items, 1);
}

FrameView Renderer::Impl::MakeView(Vec2 drawable) const {
  FrameView v;
  v.size = drawable;
  v.frame = frame;
  v.time = static_cast<float>(Time::unscaledTime());
  const RenderSettings* look = items.sceneLook();
  v.hasSky = look != nullptr;
  v.look = look ? look : &RenderSettings::current();
  if (Camera* cam = items.camera()) {
    v.hasCamera = true;
    const float aspect = drawable.x / std::max(1.0f, drawable.y);
    v.view = cam->worldToCameraMatrix();
    v.proj = cam->projectionMatrix(aspect);
    v.viewProj = v.proj * v.view;
    const Transform& t = cam->transform();
    v.cameraPos = t.position();
    v.cameraRight = t.right();
    v.cameraUp = t.up();
    v.cameraForward = t.forward();
    v.nearClip = cam->nearClipPlane;
    v.farClip = cam->farClipPlane;
    v.fovDeg = cam->fieldOfView;
    v.background = cam->backgroundColor;
  } else {
    v.background = Vec4(v.look->skyHorizonColor, 1.0f);
  }
  if (Light* light = items.sun()) {
    v.hasLight = true;
    v.lightDir = light->direction();
    v.lightColor = light->color * light->intensity;
    v.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
  }
  return v;
}

bool Renderer::Impl::WarmStep() {
  glBindFramebuffer(GL_FRAMEBUFFER, frameTarget);
  glViewport(0, 0, static_cast<GLsizei>(frameSize.x), static_cast<GLsizei>(frameSize.y));
  if (const std::uint64_t left = ToWarm()) {
    scene.WarmState(std::countr_zero(left), meshes, textures);
    return true;
  }
  if (scene.WarmExtra(meshes)) return true;
  if (particleSteps < GlParticlePass::kWarmUpSteps) {
    particles.WarmUp(particleSteps++);
    return true;
  }
  if (uiSteps < GlUiPass::kWarmUpSteps) {
    ui.WarmUp(uiSteps++, frameSize, textures);
    return true;
  }
  return false;
}

bool Renderer::prepared() const { return impl_->Warm(); }

bool Renderer::Prepare(double budgetMs) {
  Impl& d = *impl_;
  if (!d.ready || !d.rendered) return prepared();
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  while (d.WarmStep()) {
    if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs) break;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, d.frameTarget);
  return prepared();
}

Renderer::Renderer(RendererOptions options) : impl_(std::make_unique<Impl>()) { impl_->options = options; }

Renderer::~Renderer() = default;

bool Renderer::ready() const { return impl_->ready; }
const RenderStats& Renderer::stats() const { return impl_->stats; }
int Renderer::msaaSamples() const { return impl_->samples; }
bool Renderer::softwareRenderer() const { return impl_->software; }

bool Renderer::Init(std::string& error) {
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed; the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string rendererName = name ? name : "";
  impl_->software = rendererName.find("llvmpipe") != std::string::npos ||
                    rendererName.find("softpipe") != std::string::npos ||
                    rendererName.find("Software") != std::string::npos;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  int wanted = impl_->options.msaaSamples;
  if (wanted == RendererOptions::kAutoSamples) wanted = impl_->software ? 0 : 4;
  impl_->samples = wanted > 1 ? std::min(wanted, static_cast<int>(maxSamples)) : 0;
  if (impl_->options.shadowMapSize == RendererOptions::kAutoShadowMap) {
    impl_->options.shadowMapSize = impl_->software ? 768 : 2048;
  }
  Log::Info("render: ", rendererName, ", ", impl_->samples, "x multisampling, shadow map ",
            impl_->options.shadowMapSize);
  if (!impl_->scene.Init(impl_->options, error)) return false;
  if (!impl_->particles.Init(error)) return false;
  if (!impl_->ui.Init(error)) return false;
  impl_->ready = true;
  return true;
}

void Renderer::Render(Vec2 drawable, const UiDrawList* ui, unsigned target) {
  Impl& d = *impl_;
  if (!d.ready) return;
  const int w = std::max(1, static_cast<int>(drawable.x));
  const int h = std::max(1, static_cast<int>(drawable.y));
  drawable = Vec2(static_cast<float>(w), static_cast<float>(h));
  ++d.frame;
  d.stats = RenderStats{};
  d.Gather();
  const FrameView view = d.MakeView(drawable);

  // The pipeline states of every material in the scenes get ready before a
  // camera's view draws (into this frame's target, before it is cleared),
  // the switched-off ones too: a shield or a ghost look switched on later
  // does not stall its frame.
  bool warming = false;
  if (view.hasCamera) {
    d.cameraSeen = true;
    d.wanted = d.scene.WantedStates(view, d.items);
    warming = !d.Warm();
  }
  // A still view keeps a picture of what stands still (see GlStillLayer);
  // never while warming up, whose test draws touch the shadow map.
  GlStillLayer::Plan plan = GlStillLayer::Plan::Off;
  if (view.hasCamera && d.samples <= 1 && !warming && d.StillWarm() && d.options.keepStillLayer) {
    plan = d.still.Update(view, d.items, d.ShadowSlack());
  } else {
    d.still.Drop();
  }
  // Without multisampling the frame goes straight into the caller's
  // framebuffer when that has a depth buffer: no copy of every pixel.
  const bool ownTarget = (d.samples > 1 || !d.HasDepth(target)) && d.EnsureTarget(w, h);
  d.frameTarget = ownTarget ? d.fbo : target;
  d.frameSize = drawable;
  d.rendered = true;
  if (warming) {
    while (d.WarmStep()) {
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, d.frameTarget);
  glViewport(0, 0, w, h);
  if (view.hasCamera && d.samples <= 1 && d.options.keepStillLayer) {
    while (!d.StillWarm()) d.still.WarmUp(d.stillSteps++, w, h);
  }
  const Vec3 clear = view.hasCamera && !view.hasSky ? Vec3(view.background) : view.look->skyHorizonColor;
  // A whole view clears its target after handing its shadow map to the driver.
  const bool clearInScene = plan == GlStillLayer::Plan::Off && view.hasCamera;
  if (plan == GlStillLayer::Plan::Reuse) {
    d.still.Show();
  } else if (!clearInScene) {
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (plan == GlStillLayer::Plan::Build) {
    d.scene.Draw(view, d.still.stillItems(), d.meshes, d.textures, d.stats);
    // What moves goes over it either way; a layer the driver would not keep is dropped.
    if (!d.still.Keep(d.frameTarget, w, h)) d.still.Drop();
  }
  d.stats.stillLayer = plan != GlStillLayer::Plan::Off;
  if (plan == GlStillLayer::Plan::Off) {
    d.scene.Draw(view, d.items, d.meshes, d.textures, d.stats, {.keptShadows = true, .clear = clearInScene, .clearColor = clear});
  } else {
    d.scene.Draw(view, d.still.movingItems(), d.meshes, d.textures, d.stats, {.shadowMap = false, .sky = false});
  }
  d.particles.Draw(view, d.items, d.stats);
  if (ui) d.ui.Draw(*ui, drawable, view.time, d.textures, d.frame, d.stats);

  if (ownTarget) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  if (d.frame % 60 == 0) {
    d.meshes.Collect(d.frame);
    d.textures.Collect(d.frame);
  }
}

bool Renderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba, unsigned source) const {
  if (!impl_->ready || width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgba.resize(bottomUp.size());
  for (int y = 0; y < height; ++y) {
    std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
  }
  // The picture is opaque whatever the blending left in the alpha channel.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace engine
