#pragma once
// S_GiftPage: opens a gift chest (a gift slot's, the theme page's) or the
// daily reward. Everything is paid the moment the page opens, in one go
// through GiftPayout, and the source is used up in the same frame (the
// slot's saved state emptied, the daily claim time saved), so a crash at any
// point neither loses nor doubles a reward. The cards are then revealed one
// tap each ("X3" ... "X0"); OK returns to the page the gift came from. The
// slot's picture empties one second after the page opens.
#include <array>

#include "menu/GiftItem.h"
#include "menu/MenuLinks.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/GiftPayout.h"

class S_GiftPage : public engine::Component {
 public:
  enum class e_RewardType : int32_t { GiftType1 = 0, GiftType2 = 1, GiftType3 = 2, GiftType4 = 3, DailyReward = 4 };

  static inline engine::Ref<S_GiftPage> Instance;

  engine::Ref<engine::GameObject> m_MainObj;
  std::array<GiftItem, 3> m_GiftItems;  // card 0 coins, card 1 gems, card 2 the item
  float GiftSlotMovePosY = 280;         // height a revealed card rises to
  std::array<engine::Ref<engine::GameObject>, 5> ChestBoxes;  // by reward type 0-4
  std::array<engine::Ref<engine::GameObject>, 5> ChestBoxShadows;
  int i_SlotIndex = -1;  // the slot being opened, -1 for none
  int i_NoOfRewards = 0;
  int i_CurrentRewardIndex = 0;
  engine::Ref<engine::Button> OkBtn;
  engine::Ref<engine::Button> TapToGetReward;
  engine::Ref<engine::Text> t_RewardsCount;  // "X" + cards left
  MenuLinks::Page _PrevPage = MenuLinks::Page::Menu;
  e_RewardType m_RewardType = e_RewardType::GiftType1;
  int RewardCoins = 0, RewardGems = 0, RewardCards = 0;
  GiftPayout m_LastPayout;  // what the last opening paid (item and coaster included)
  engine::RoutineHandle RewardRoutine, EnableTapRoutine;

  void Awake() override;
  void OnDestroy() override;

  void Open(int _GiftType, int SlotIndex, MenuLinks::Page PrevPage);
  void Close();
  bool isOpen() const;

  // ---- buttons -----------------------------------------------------------
  void TapToGetRewardClick();
  void OkBtnClick();

  // The theme page's full chest: opens it here (returning to the theme page),
  // draws the next chest's type and empties the bar, all in this frame.
  // False (nothing paid) when the saved bar is not full.
  bool OpenThemeChest();

  // Draws and pays the chest (or the daily reward) and fills the cards.
  void GetGiftSlot();
  // One second after opening: the slot shows empty / the daily countdown runs.
  void Reset();

 private:
  engine::Routine EnableTapToGetReward();
  engine::Routine ShowCurrentReward();
  void FillCard(int card, const char* label, int amount, engine::Ref<engine::GameObject> GiftItem::*icon,
                int coaster = -1);
  class S_ChestBoxHandler* Chest() const;
};
