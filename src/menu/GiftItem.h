#pragma once
// One reveal card of the gift page: the card, its label and amount, and the
// icon of each kind of reward (only the one paid is shown).
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

struct GiftItem {
  engine::Ref<engine::GameObject> GiftCard;
  engine::Ref<engine::Text> t_GiftType;   // "Coins", "Gems", "Unlock Cards", ...
  engine::Ref<engine::Text> t_GiftValue;  // "+250"
  engine::Ref<engine::Text> t_Coaster;    // the coaster a card item is for ("COASTER-2"), on its icon
  engine::Ref<engine::GameObject> Coins, Gems, UnlockCard, SpeedCard, ControlCard, BoosterCard, ShieldCard;

  void HideIcons() const {
    for (const auto* icon : {&Coins, &Gems, &UnlockCard, &SpeedCard, &ControlCard, &BoosterCard, &ShieldCard}) {
      if (*icon) (*icon)->SetActive(false);
    }
  }
};
