#include "race/UImanager.h"

void UImanager::Awake() {
  if (!Instance) Instance = this;
  Coincollected.Set(this, "Updatecoins", [this] { Updatecoins(); });
}

void UImanager::Updatecoins() { ++COllectedcoins; }
void UImanager::UpdateCoasterCount() {}
void UImanager::UpdateBoosterCount() {}
void UImanager::UpdateShieldCount() {}
void UImanager::Show_LC(float, bool, int) {}
