#pragma once
// The sample game's store panel.
#include "popups/PopUpBase.h"

class StoreSample : public PopUpBase {
 public:
  static inline engine::Ref<StoreSample> instance;
  void Awake() override;
  void OnDestroy() override;
  void Open();
  void Close();
};
