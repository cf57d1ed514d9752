#pragma once
// S_GiftUnlockPage: the choice for a chest that has arrived in a gift slot:
// open it at once for 50 gems, or start its unlock timer. Several slots may
// count down at once.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class S_GiftUnlockPage : public engine::Component {
 public:
  static constexpr int kOpenNowGems = 50;

  static inline engine::Ref<S_GiftUnlockPage> Instance;

  engine::Ref<engine::GameObject> m_MainObj;  // the page's root, hidden until opened
  int i_SlotIndex = -1;
  int i_GiftType = 0;
  std::array<engine::Ref<engine::GameObject>, 4> ChestBoxes;  // one picture per type
  engine::Ref<engine::Text> t_UnlockTime;  // how long the timer of this chest runs ("00:30:00")

  void Awake() override;
  void OnDestroy() override;

  void Open(int SlotIndex, int GiftType);
  void Close();

  // ---- buttons -----------------------------------------------------------
  void OpenNowClick();
  void StartUnlockNowClick();

 private:
  // The slot still holds the chest this page was opened for, locked.
  bool SlotStillWaits() const;
  void RefreshSlots();
};
