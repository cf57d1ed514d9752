#pragma once
// The sample level-fail panel: retry and close.
#include "popups/PopUpBase.h"

class LevelFailSample : public PopUpBase {
 public:
  static inline engine::Ref<LevelFailSample> instance;
  void Awake() override;
  void OnDestroy() override;
  void Open();
  void RetryClick();
  void CloseClick();
};
