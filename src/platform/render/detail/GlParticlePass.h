#pragma once
// Particles as camera-facing quads, one draw per effect, effects and their
// particles far to near, after every surface (depth tested, not written).
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/Renderer.h"
#include "platform/render/detail/FrameView.h"
#include "platform/render/detail/GlProgram.h"
#include "platform/render/detail/GlVertexArray.h"

namespace engine::detail {

class GlParticlePass {
 public:
  bool Init(std::string& error);
  void Draw(const FrameView& view, const SceneItems& items, RenderStats& stats);
  // Builds the program (step 0) or draws one quad blended one way (steps 1,
  // 2) into the bound framebuffer, so the driver's code for it is ready.
  static constexpr int kWarmUpSteps = 3;
  void WarmUp(int step);

 private:
  struct Vertex {
    Vec3 position;
    Vec4 color;
    Vec2 corner;
  };
  void BuildQuads(const FrameView& view, const ParticleSystem& fx);
  bool EnsureProgram();
  void Begin(const FrameView& view);
  // Draws vertices_ (quads) blended additively or by alpha.
  void DrawQuads(bool additive, int sprite);
  void End();

  GlProgram program_;
  bool failed_ = false;
  GlVertexArray buffers_;
  std::size_t indexCapacity_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<int> order_;
};

}  // namespace engine::detail
