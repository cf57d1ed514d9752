#pragma once
// Fades and locks a whole UI subtree. Groups multiply down the tree unless a
// group ignores its parents.
#include "platform/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  // Opacity multiplied into every graphic below, 0..1 (1).
  float alpha = 1.0f;
  // Buttons, sliders, toggles and input fields below respond to the pointer (true).
  bool interactable = true;
  // Graphics below can be hit by the pointer at all (true).
  bool blocksRaycasts = true;
  // Starts a fresh chain: the groups above do not apply below this one (false).
  bool ignoreParentGroups = false;
};

}  // namespace engine
