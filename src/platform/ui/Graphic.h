#pragma once
// Something the UI draws: the shared part of Image and Text. A graphic lives
// on an object with a RectTransform below a Canvas and draws inside the
// object's rectangle, in hierarchy order (later siblings on top).
#include "platform/core/Component.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace detail {
class UiMesh;
struct GraphicContext;
}  // namespace detail

class Graphic : public Component {
 public:
  // Straight RGBA, 0..1 (opaque white).
  Vec4 color{1, 1, 1, 1};
  // The pointer can hit this graphic; a hit claims the press from the game (true).
  bool raycastTarget = true;
  // The UI material's four float parameters for this graphic (all 0 = off).
  UiEffect effect;
  // Multiplier on color that buttons and toggles drive for their pressed and
  // disabled looks; game code sets color instead (white).
  Vec4 tint{1, 1, 1, 1};

  RectTransform* rectTransform() const;
  // Keeps red, green and blue.
  void SetAlpha(float a) { color.a = a; }
  float alpha() const { return color.a; }

  // Triangles in the object's own space (units relative to its pivot).
  virtual void Populate(detail::UiMesh& mesh, const detail::GraphicContext& ctx) = 0;
  // Whether a point in the object's own space hits this graphic.
  virtual bool HitTest(Vec2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }
};

}  // namespace engine
