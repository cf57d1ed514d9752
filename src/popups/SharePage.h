#pragma once
// The share pop-up (only when SharePopDesign is 1): its share button hands
// the game's text and store link to the share sheet; no coins are given.
#include "popups/PopUpBase.h"

class SharePage : public PopUpBase {
 public:
  static inline engine::Ref<SharePage> instance;

  engine::Ref<engine::GameObject> CloseBtn;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void ShareClick();
};
