#pragma once
// Turns the UI of the loaded scenes into the renderer's draw list.
#include "platform/render/UiDrawList.h"

namespace engine {

// Every enabled root Canvas of the active and persistent scenes, in sorting
// order, each tree in hierarchy order (later siblings on top): textured,
// coloured triangles in drawable pixels (origin top-left, y down).
// CanvasGroup alpha, image fills, texts, per-graphic effects and RectMask2D
// clipping (as scissor rectangles) are applied. Triangles keep no particular
// winding: draw them without face culling.
void BuildUiDrawList(Vec2 drawableSize, UiDrawList& out);

// Paints the sprite atlas and loads the fonts now rather than in the first
// BuildUiDrawList. May run on another thread while no UI is being built
// (e.g. beside the GL driver's start-up).
void PrepareUiPictures();
}  // namespace engine
