#pragma once
// The result page of the gift-pick scene: shows the gift picked and stores it
// in the first free gift slot.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

class S_LCHandler : public engine::Component {
 public:
  // The live result page; the last one created wins.
  static inline engine::Ref<S_LCHandler> Instance;

  engine::Ref<engine::GameObject> m_MainObj;              // the page
  std::array<engine::Ref<engine::GameObject>, 4> m_Gifts;  // gift pictures by gift type 0..3

  void Awake() override;

  void Open();
  void Close();

  // ---- buttons
  void NextBtnClick();

 private:
  void StoreInFreeSlot(int giftType);
};
