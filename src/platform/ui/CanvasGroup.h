#pragma once
// Fades and locks a whole UI subtree. Groups multiply down the tree unless a
// group ignores its parents.
#include "platform/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  CanvasGroup() { ++live_; }
  ~CanvasGroup() override { --live_; }
  CanvasGroup(const CanvasGroup&) = delete;
  CanvasGroup& operator=(const CanvasGroup&) = delete;
  // Groups that exist anywhere; with none, no walk up the hierarchy is needed.
  static int liveCount() { return live_; }

  // Opacity multiplied into every graphic below, 0..1 (1).
  float alpha = 1.0f;
  // Buttons, sliders, toggles and input fields below respond to the pointer (true).
  bool interactable = true;
  // Graphics below can be hit by the pointer at all (true).
  bool blocksRaycasts = true;
  // Starts a fresh chain: the groups above do not apply below this one (false).
  bool ignoreParentGroups = false;

 private:
  inline static int live_ = 0;
};

}  // namespace engine
