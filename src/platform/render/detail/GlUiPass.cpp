/*
 * Draws the frame's list of textured, tinted triangles over whatever the bound framebuffer holds.
 * Init must succeed first, since it builds the two shader programs and the vertex buffers. Draw
 * then uploads the list's vertices and indices in one go and walks the commands in order, setting
 * scissor, texture and program for each. WarmUp feeds tiny lists through the same Draw, so both
 * programs and two picture shapes are exercised by the code real frames use.
 */
#include "platform/render/detail/GlUiPass.h"

#include <cmath>
#include <cstddef>

#include "platform/render/detail/GlShaders.h"

namespace engine::detail {

bool GlUiPass::Init(std::string& error) {
  if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
  if (!plain_.Build("ui plain", shaders::kUiVertex, shaders::kUiPlainFragment, error)) return false;
  buffers_.Create(sizeof(UiVertex), {{0, 2, offsetof(UiVertex, position)},
                                     {3, 2, offsetof(UiVertex, uv)},
                                     {2, 4, offsetof(UiVertex, color)}});
  return true;
}

// The list's clip is from the top-left; GL's scissor from the bottom-left.
void GlUiPass::SetClip(const Vec4& clip, Vec2 drawable) {
  // A clip without width means no clipping at all, not an empty area. Otherwise the edges are
  // rounded outwards so partly covered pixels stay: y 10.5 with height 20 becomes rows 10 to 31,
  // so h is 21, and in a drawable 100 high the scissor starts at 100 - 31 = 69.
  if (clip.z <= 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  const int x = static_cast<int>(std::floor(clip.x));
  const int w = static_cast<int>(std::ceil(clip.x + clip.z)) - x;
  const int top = static_cast<int>(std::floor(clip.y));
  const int h = static_cast<int>(std::ceil(clip.y + clip.w)) - top;
  glScissor(x, static_cast<int>(drawable.y) - (top + h), std::max(0, w), std::max(0, h));
}

void GlUiPass::Draw(const UiDrawList& list, Vec2 drawable, float time, GlTextureCache& textures,
                    std::int64_t frame, RenderStats& stats) {
  if (list.commands.empty() || list.vertices.empty() || list.indices.empty()) return;
  // Later commands must cover earlier ones whatever their depth or winding. Both switches are
  // still off when Draw returns, so a pass that needs them turns them on itself.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so the target keeps its coverage: alpha 0.5 over an opaque
  // pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
  // The list is laid out for its own drawable size; stretch it onto ours.
  const Vec2 listSize = list.drawableSize.x > 0 && list.drawableSize.y > 0 ? list.drawableSize : drawable;
  plain_.Use();
  plain_.Set("uScreen", listSize);
  plain_.Set("uTexture", 0);
  program_.Use();
  program_.Set("uScreen", listSize);
  program_.Set("uTexture", 0);
  program_.Set("uTime", time);
  // Must name the program made current last above, because the loop switches only when the wanted
  // one differs.
  const GlProgram* using_ = &program_;
  glBindVertexArray(buffers_.vao());
  glBindBuffer(GL_ARRAY_BUFFER, buffers_.vbo());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  // No bind is needed here: the index buffer binding belongs to the vertex array bound above.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  // The scissor works in framebuffer pixels and is not stretched by the shader, so clips are
  // scaled by hand: a list 1920 wide on a drawable 960 wide turns x 100 into 50.
  const Vec2 clipScale = drawable / listSize;
  // Starts at values unlike ordinary effects, so the first effect command sets its uniforms
  // instead of relying on what an earlier frame left in the program.
  UiEffect current{-1, -1, -1, -1};
  for (const UiDrawCommand& cmd : list.commands) {
    if (cmd.indexCount == 0 || cmd.firstIndex + cmd.indexCount > list.indices.size()) continue;
    SetClip(Vec4(cmd.clip.x * clipScale.x, cmd.clip.y * clipScale.y, cmd.clip.z * clipScale.x,
                 cmd.clip.w * clipScale.y),
            drawable);
    glBindTexture(GL_TEXTURE_2D, textures.Get(cmd.image, frame));
    const GlProgram* wanted = cmd.effect == UiEffect{} ? &plain_ : &program_;
    if (wanted != using_) {
      wanted->Use();
      using_ = wanted;
    }
    if (wanted == &program_ && !(cmd.effect == current)) {
      program_.Set("uMotionBlur", cmd.effect.motionBlur);
      program_.Set("uGlow", cmd.effect.glow);
      program_.Set("uFade", cmd.effect.fade);
      program_.Set("uGlitch", cmd.effect.glitch);
      current = cmd.effect;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(cmd.firstIndex) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    ++stats.uiCommands;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Steps 0 and 1 use the 4x4 picture, 2 and 3 the 4x12 one; odd steps set a glow, which makes Draw
// choose the effect program. Other steps do nothing.
void GlUiPass::WarmUp(int step, Vec2 drawable, GlTextureCache& textures) {
  if (step < 0 || step >= kWarmUpSteps) return;
  static const int kSides[2][2] = {{4, 4}, {4, 12}};
  UiImage& picture = warmPictures_[step / 2];
  // Filled on first use only. The pictures are members because the texture cache knows an image by
  // its address, which has to stay the same between steps.
  if (picture.width == 0) {
    picture.width = kSides[step / 2][0];
    picture.height = kSides[step / 2][1];
    picture.rgba.assign(static_cast<size_t>(picture.width * picture.height * 4), 255);
    picture.version = 1;
  }
  UiDrawList list;
  list.drawableSize = drawable;
  const Vec4 c(1, 1, 1, 0.5f);
  list.vertices = {{{0, 0}, {0, 0}, c}, {{4, 0}, {1, 0}, c}, {{4, 4}, {1, 1}, c}, {{0, 4}, {0, 1}, c}};
  list.indices = {0, 1, 2, 0, 2, 3};
  UiDrawCommand cmd;
  cmd.image = &picture;
  cmd.indexCount = 6;
  if (step % 2) cmd.effect.glow = 0.5f;
  list.commands.push_back(cmd);
  RenderStats ignored;
  Draw(list, drawable, 0, textures, -1, ignored);
}

}  // namespace engine::detail
