#pragma once
// Plays the entrance and exit effects of every element of a page.
//
// Page pattern: open = activate the page object, then Call_TweenIn; close =
// Call_TweenOut, then deactivate the page object after a short delay of the
// page's choosing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class TweenHandler;

class PageAnimHandler : public engine::Component {
 public:
  // The effects of the page object and its active descendants, in hierarchy
  // order, collected when the page is created.
  std::vector<engine::Ref<TweenHandler>> Tween_Objs;

  void Awake() override;
  void Call_TweenIn();
  void Call_TweenOut();
};
