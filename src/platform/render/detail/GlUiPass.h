#pragma once
// The UI on top of everything: the frame's UiDrawList in drawable pixels,
// straight alpha, per-command picture, scissor clip and material effects.
#include <string>

#include <epoxy/gl.h>

#include "platform/render/Renderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/detail/GlProgram.h"
#include "platform/render/detail/GlVertexArray.h"
#include "platform/render/detail/GlTextureCache.h"

namespace engine::detail {

class GlUiPass {
 public:
  bool Init(std::string& error);
  void Draw(const UiDrawList& list, Vec2 drawable, float time, GlTextureCache& textures, std::int64_t frame,
            RenderStats& stats);
  // Draws one small quad into the bound framebuffer with the plain or the
  // effect program and a picture with both sides or only its width a power
  // of two (the driver's code differs), so that code is ready before it is needed.
  static constexpr int kWarmUpSteps = 4;
  void WarmUp(int step, Vec2 drawable, GlTextureCache& textures);

 private:
  void SetClip(const Vec4& clip, Vec2 drawable);
  GlProgram program_;
  GlProgram plain_;  // effect-free commands
  GlVertexArray buffers_;
  UiImage warmPictures_[2];
};

}  // namespace engine::detail
