#pragma once
// Draws the loaded scenes of the current engine from Camera::main() and then
// the UI draw list, with OpenGL 3.3 core. It reads the scene; nothing in the
// scene calls it. Needs a current GL context (window or OffscreenGl) for
// Init and every call after.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/UiDrawList.h"

namespace engine {

struct RendererOptions {
  // Multisampling of the scene and UI, clamped to what the driver offers; 0 or
  // 1: off; kAutoSamples: 4 on a graphics card, off on a software renderer
  // (Mesa's llvmpipe spends more on 4 samples than on the whole scene).
  // Default kAutoSamples.
  static constexpr int kAutoSamples = -1;
  int msaaSamples = kAutoSamples;
  // Edge of the square sun shadow map in texels; 0: no shadows; kAutoShadowMap:
  // 2048 on a graphics card, 768 on a software renderer (softer edges, a
  // quarter of the cost). Default kAutoShadowMap.
  static constexpr int kAutoShadowMap = -1;
  int shadowMapSize = kAutoShadowMap;
  // Shadows are drawn this far from the camera, in world units. Default 60.
  float shadowDistance = 60.0f;
  // Casters this far beyond the shadowed region toward the sun still cast. Default 60.
  float shadowCasterReach = 60.0f;
  // While the camera, the sun and the scene look stay put (the menu over a
  // waiting race), keep a picture of the surfaces that stand still and draw
  // only what moves over it. Default true; false draws the whole view every frame.
  bool keepStillLayer = true;
  // Keep the shadows of the casters that stand still (the track, the
  // scenery) in a wider map, drawn again only when the view leaves it or
  // one of them moves; a frame copies its part and draws only the casters
  // that move. Default true; false draws every caster every frame.
  bool keepStillShadows = true;
};

// What the last frame drew.
struct RenderStats {
  int drawCalls = 0;
  int meshesDrawn = 0;
  int trianglesDrawn = 0;  // in the main view, shadow pass not counted
  int meshesCulled = 0;
  int shadowCasters = 0;
  int shadowTriangles = 0;  // drawn into the shadow map
  int particles = 0;
  int uiCommands = 0;
  bool stillLayer = false;  // the still part of the view came from the kept picture
  int keptShadowCasters = 0;       // casters whose shadows came from the kept shadow map
  bool keptShadowsRedrawn = false;  // the kept shadow map was drawn this frame (its casters are in shadowCasters)
};

class Renderer {
 public:
  explicit Renderer(RendererOptions options = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds the programs and buffers in the current context. False with a
  // message when the context is not GL 3.3 core capable or a shader fails.
  bool Init(std::string& error);
  bool ready() const;

  // One frame of `drawable` pixels into framebuffer `target` (0: the
  // context's own). `ui` may be null. The first frame that shows a camera's
  // view finishes whatever Prepare has not done yet before it draws.
  void Render(Vec2 drawable, const UiDrawList* ui, unsigned target = 0);
  // Gets ready what frames would otherwise set up when they first need it:
  // the remaining shader programs, and the driver's code for each pipeline
  // state they use (a software renderer compiles that at the first draw, a
  // hitch of tens of milliseconds). Works for about budgetMs (at least one
  // step) and returns true once everything is ready. Call between frames,
  // after a Render (its small test draws go into that frame's target, which
  // the next frame clears), e.g. while a splash screen shows.
  bool Prepare(double budgetMs);
  bool prepared() const;
  // The pixels of framebuffer `source` as RGBA8, rows top to bottom.
  bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba, unsigned source = 0) const;

  const RenderStats& stats() const;
  int msaaSamples() const;
  // The context draws on the CPU (Mesa llvmpipe, softpipe).
  bool softwareRenderer() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Writes RGBA8 rows (top to bottom) as a PNG. False with a message on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace engine
