#pragma once
// A test read-out of the ad policy's counters, written into the text on its
// own object 0.5 s after it starts: the launch count, or the visits of one
// page (menu, level selection, upgrade).
#include "ads/AdTypes.h"
#include "platform/core/Component.h"

class Session_N_PageNav_CountDisplay : public engine::Component {
 public:
  bool isSessionNavteCount = false;
  PageType pageType = PageType::Menu;

  void Start() override;
  void Show();
};
