/*
 * Converts between canvas units and window pixels with one uniform scale and a centring offset,
 * both derived afresh from the window size on each call.
 */
#include "platform/input/CanvasScaling.h"

#include <algorithm>

namespace engine {

namespace {
Vec2 Usable(Vec2 screenPixels) {
  return screenPixels.x > 0 && screenPixels.y > 0 ? screenPixels : kCanvasReferenceSize;
}
}  // namespace

float CanvasScaleFactor(Vec2 screenPixels) {
  const Vec2 s = Usable(screenPixels);
  return std::min(s.x / kCanvasReferenceSize.x, s.y / kCanvasReferenceSize.y);
}

Vec2 CanvasOriginOnScreen(Vec2 screenPixels) {
  const Vec2 s = Usable(screenPixels);
  // Half the leftover on each axis: a 1080 x 2400 window has scale 1 and origin (0, 240).
  return (s - kCanvasReferenceSize * CanvasScaleFactor(s)) * 0.5f;
}

Vec2 CanvasToScreen(Vec2 canvasUnits, Vec2 screenPixels) {
  return CanvasOriginOnScreen(screenPixels) + canvasUnits * CanvasScaleFactor(screenPixels);
}

Vec2 ScreenToCanvas(Vec2 pixels, Vec2 screenPixels) {
  return (pixels - CanvasOriginOnScreen(screenPixels)) / CanvasScaleFactor(screenPixels);
}

}  // namespace engine
