#pragma once
// The root of a UI tree. Canvas space is the one of CanvasScaling.h (shared
// with the script commands and the autoplay bot): the 1080 x 1920 reference
// rectangle, origin at its bottom-left corner, y up, scaled uniformly to fit
// the window and centred in it. The canvas object's RectTransform is driven:
// it covers the whole window, so on a window that is not 9:16 it reaches past
// the reference rectangle into the margins (a full-screen background anchored
// to its edges covers them).
// Canvases draw in ascending sortingOrder; on a tie the active scene's
// canvases draw before the persistent scene's, then in the order enabled.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
 public:
  // Draw order among canvases; higher draws later, on top (0).
  int sortingOrder = 0;

  // Sizes the root rectangle for this drawable size; children follow their anchors.
  void UpdateLayout(Vec2 drawablePixels);
  // Window pixels per canvas unit at the last UpdateLayout (1 before the first).
  float scaleFactor() const { return scale_; }
  RectTransform* rectTransform() const;
  // A canvas with no enabled Canvas above it in the hierarchy.
  bool isRootCanvas() const;

  // Enabled root canvases of the loaded scenes, in drawing order.
  static std::vector<Canvas*> RootCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;

 private:
  float scale_ = 1.0f;
  long enableSerial_ = 0;
};

}  // namespace engine
