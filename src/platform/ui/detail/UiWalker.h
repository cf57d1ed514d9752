#pragma once
// One walk over a canvas tree in drawing order, shared by drawing and
// hit-testing so that what is hit is what is seen. Internal to the UI module.
#include <functional>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

namespace engine::detail {

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // nullptr for an object with a plain Transform
  Mat4 matrix{1.0f};              // own space to canvas space (drawScale included)
  float alpha = 1;                // CanvasGroup alpha down to here
  bool interactable = true;       // CanvasGroup interactable down to here
  bool blocksRaycasts = true;     // CanvasGroup blocksRaycasts down to here
  bool clipped = false;
  Rect clip;                      // canvas space, valid when clipped
};

// Local pose of one transform: translate, rotate, scale (times drawScale).
Mat4 LocalMatrix(const Transform& t);
// Own space of any object below a canvas to canvas space; false if no canvas is above.
bool CanvasMatrix(const GameObject& go, Mat4& out, Canvas** rootCanvas = nullptr);
// Canvas-space bounding box of a rectangle drawn with matrix m.
Rect Bounds(const Mat4& m, const Rect& r);
// Canvas point to own space; false when the matrix flattens the plane.
bool ToLocal(const Mat4& m, Vec2 canvasPoint, Vec2& local);

// Visits every active object of the canvas tree, parents before children,
// siblings in order.
void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit);

struct UiHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  Vec2 canvasPoint{0, 0};
  bool interactable = true;  // CanvasGroups above the graphic allow interaction
};
// The topmost raycast target under a point in screen pixels (origin bottom-left).
UiHit RaycastUi(Vec2 screenPixels, Vec2 drawablePixels);
// Whether the point is inside the object's drawn rectangle and any masks above it.
bool HitsObject(const GameObject& go, Vec2 screenPixels, Vec2 drawablePixels);

}  // namespace engine::detail
