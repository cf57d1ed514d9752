/*
 * Flattens the root canvases into one list of vertices, indices and draw commands. For each canvas
 * the layout is updated first, then the walker visits its nodes, each visible graphic fills a
 * shared scratch mesh, and Emitter converts that mesh to pixels and appends it. Commands are
 * merged only with their direct predecessor, which keeps the painting order intact. The whole
 * build may run twice when the glyph atlas changes underway.
 */
#include "platform/ui/UiDraw.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/CanvasScaling.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/detail/UiMesh.h"
#include "platform/ui/detail/UiWalker.h"

namespace engine {

namespace {

// Atlases that hold a white texel, so plain shapes can share their commands.
bool WhiteUvFor(const UiImage* img, Vec2& uv) {
  if (img == &UiAtlas::Get().image()) {
    uv = UiAtlas::Get().whiteUv();
    return true;
  }
  if (img == &FontAtlas::Get().image()) {
    uv = FontAtlas::Get().whiteUv();
    return true;
  }
  return false;
}

class Emitter {
 public:
  Emitter(UiDrawList& out, float scale, Vec2 origin) : out_(out), scale_(scale), origin_(origin) {}

  void Emit(const detail::UiMesh& mesh, const detail::UiNode& node, const Graphic& g) {
    const Vec4 clip = ClipPixels(node);
    for (const detail::MeshBatch& b : mesh.batches()) {
      if (b.indices.empty()) continue;
      const UiImage* img = b.image;
      Vec2 white;
      if (!img) {
        const UiImage* last = out_.commands.empty() ? nullptr : out_.commands.back().image;
        // A plain batch stays on the previous command's atlas if that has a white texel, which
        // avoids a new command; otherwise, or at the start of the list, it takes the sprite atlas.
        img = WhiteUvFor(last, white) ? last : &UiAtlas::Get().image();
      }
      const bool hasWhite = WhiteUvFor(img, white);
      UiDrawCommand& cmd = CommandFor(img, g.effect, clip);
      // Batch indices start at 0, so they are shifted by the vertices already in the list: with
      // 100 present, index 2 becomes 102.
      const auto base = static_cast<std::uint32_t>(out_.vertices.size());
      for (const detail::MeshVertex& v : b.vertices) {
        const Vec2 c(node.matrix * Vec4(v.pos, 0, 1));
        Vec4 color = v.color * g.tint;
        color.a *= node.alpha;
        // A negative u marks a vertex without a picture; it samples the white texel so that only
        // its colour shows.
        const Vec2 uv = v.uv.x < 0 ? (hasWhite ? white : Vec2(0.5f)) : v.uv;
        out_.vertices.push_back({ToPixels(c), uv, color});
      }
      for (std::uint32_t i : b.indices) out_.indices.push_back(base + i);
      cmd.indexCount += static_cast<std::uint32_t>(b.indices.size());
    }
  }

 private:
  // Canvas units to drawable pixels, origin top-left.
  Vec2 ToPixels(Vec2 c) const {
    // Canvas y points up and pixel y down: with height 1000, origin 0 and scale 2, a canvas y of
    // 100 lands at 800.
    return {origin_.x + c.x * scale_, out_.drawableSize.y - (origin_.y + c.y * scale_)};
  }

  Vec4 ClipPixels(const detail::UiNode& n) const {
    if (!n.clipped) return {0, 0, 0, 0};
    // A mask of zero area still clips everything: keep w > 0 with an empty box off screen.
    const float w = std::max(n.clip.width * scale_, 0.0f);
    const float h = std::max(n.clip.height * scale_, 0.0f);
    if (w <= 0 || h <= 0) return {-10, -10, 1e-3f, 1e-3f};
    const Vec2 topLeft = ToPixels({n.clip.x, n.clip.y + n.clip.height});
    return {topLeft.x, topLeft.y, w, h};
  }

  UiDrawCommand& CommandFor(const UiImage* img, const UiEffect& effect, Vec4 clip) {
    if (!out_.commands.empty()) {
      UiDrawCommand& last = out_.commands.back();
      // Only the last command is compared, since joining an earlier one would draw this batch
      // beneath what came between. A command's indices must also stay contiguous from firstIndex.
      if (last.image == img && last.effect == effect && last.clip == clip) return last;
    }
    UiDrawCommand cmd;
    cmd.image = img;
    cmd.firstIndex = static_cast<std::uint32_t>(out_.indices.size());
    cmd.effect = effect;
    cmd.clip = clip;
    out_.commands.push_back(cmd);
    return out_.commands.back();
  }

  UiDrawList& out_;
  float scale_;
  Vec2 origin_;
};

// The first two matrix columns give the scale along each axis even under rotation. The larger one
// wins: scales 1 and 2 on a canvas at 1.5 give 3 pixels per unit.
float PixelsPerUnit(const Mat4& m, float canvasScale) {
  const float sx = glm::length(Vec2(m[0][0], m[0][1]));
  const float sy = glm::length(Vec2(m[1][0], m[1][1]));
  return std::max(sx, sy) * canvasScale;
}

void EmitCanvas(Canvas& canvas, UiDrawList& out, detail::UiMesh& mesh) {
  Emitter emitter(out, canvas.scaleFactor(), CanvasOriginOnScreen(out.drawableSize));
  detail::WalkCanvas(canvas, [&](const detail::UiNode& n) {
    if (!n.rect || n.alpha <= 0) return;
    const Rect r = n.rect->rect();
    if (n.clipped) {
      const Rect box = detail::Bounds(n.matrix, r);
      // Both boxes are in canvas units; one that merely touches the clip edge is still drawn.
      if (box.x > n.clip.x + n.clip.width || box.y > n.clip.y + n.clip.height || box.x + box.width < n.clip.x ||
          box.y + box.height < n.clip.y) {
        return;  // scrolled out of its viewport
      }
    }
    for (Graphic* g : n.object->GetComponents<Graphic>()) {
      // Every layer of a graphic fades with its colour: a clear one draws nothing.
      if (!g->enabled() || g->color.a * g->tint.a <= 0) continue;
      mesh.Clear();
      detail::GraphicContext ctx{r, PixelsPerUnit(n.matrix, canvas.scaleFactor()), g->tint.a * n.alpha};
      g->Populate(mesh, ctx);
      if (!mesh.empty()) emitter.Emit(mesh, n, *g);
    }
  });
}

}  // namespace

void BuildUiDrawList(Vec2 drawableSize, UiDrawList& out) {
  detail::UiMesh mesh;
  // A glyph atlas that grows during the build moves the uvs already written:
  // build once more (the second pass finds every glyph in place).
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Read before any text is populated, so that the comparison after the build notices a layout
    // change made by any canvas.
    const auto epoch = FontAtlas::Get().layoutEpoch();
    out.Clear();
    out.drawableSize = drawableSize;
    for (Canvas* canvas : Canvas::RootCanvases()) {
      // Must come before EmitCanvas, which reads the scale factor and the rectangles.
      canvas->UpdateLayout(drawableSize);
      EmitCanvas(*canvas, out, mesh);
    }
    if (FontAtlas::Get().layoutEpoch() == epoch) break;
  }
}

void PrepareUiPictures() {
  // Called for the side effect: the first Get constructs the atlas, and its constructor paints the
  // sprites.
  UiAtlas::Get();
  FontAtlas::Get();
}

}  // namespace engine
