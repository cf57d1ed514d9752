#pragma once
// The one rule that maps canvas units to window pixels. The UI canvas, the
// script commands (`tap X Y`, `drag ...`) and the autoplay bot all use it, so
// a point given in canvas units lands on the same pixel everywhere.
//
// Canvas: the reference rectangle of 1080 x 1920 units, origin at its
// bottom-left corner, y up (the same orientation as Input's pixels).
//
// Rule "fit": one uniform scale, the largest that keeps the whole reference
// rectangle inside the window, min(width / 1080, height / 1920); the rectangle
// is centred, so a window that is not 9:16 gets equal margins on two sides
// (letterbox). At 9:16 the canvas fills the window exactly. Canvas points
// outside 0..1080 x 0..1920 map into the margins or beyond the window.
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace engine {

// Reference size of the canvas in units (1080 x 1920, portrait).
inline const Vec2 kCanvasReferenceSize{1080, 1920};

// Window pixels per canvas unit for a drawable of screenPixels. A degenerate
// size (a minimised window reports 0) reads as the reference size: scale 1.
float CanvasScaleFactor(Vec2 screenPixels);
// Pixel position of the canvas origin (its bottom-left corner).
Vec2 CanvasOriginOnScreen(Vec2 screenPixels);

// Canvas units -> window pixels (origin bottom-left), and back.
Vec2 CanvasToScreen(Vec2 canvasUnits, Vec2 screenPixels);
Vec2 ScreenToCanvas(Vec2 pixels, Vec2 screenPixels);
// The same for the current window (Input::screenSize()).
inline Vec2 CanvasToScreen(Vec2 canvasUnits) { return CanvasToScreen(canvasUnits, Input::screenSize()); }
inline Vec2 ScreenToCanvas(Vec2 pixels) { return ScreenToCanvas(pixels, Input::screenSize()); }

}  // namespace engine
