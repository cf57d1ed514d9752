#pragma once
// Scrolls a texture of its object's renderer endlessly: sideways, or (front)
// up and down.
#include "platform/core/Component.h"

class ArrowPanelAnimation : public engine::Component {
 public:
  // Texture widths per second (1).
  float AnimationSpeed = 1;
  // Sideways scrolling runs the other way (false).
  bool ToLeft = false;
  // Vertical scrolling runs the other way (false).
  bool backward = false;
  // Scroll vertically instead of sideways (false).
  bool front = false;
  // Material slot of the renderer that scrolls (0).
  int indexValue = 0;
  // The current offset, in texture widths.
  float offset = 0;

  void Update() override;
};
