/*
 * Opens, closes and positions the single-player list. Open marks the page as current in the hub,
 * shows it, repaints its entries from the saved progress and then scrolls. The entries call back
 * through Instance for rewards and tints, so Awake must have run before they are painted.
 */
#include "menu/S_LevelSelectionPageHandler.h"

#include <algorithm>

#include "menu/MenuPageFlow.h"
#include "menu/S_LevelSelectionItem.h"
#include "menu/S_Mainmenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "profile/S_PreferenceHandler.h"
#include "race/SoundManager.h"

namespace {
constexpr float kCloseSeconds = 0.25f;
}

void S_LevelSelectionPageHandler::Awake() {
  Instance = this;
  menu::HideNow(m_MainObj);
}

void S_LevelSelectionPageHandler::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void S_LevelSelectionPageHandler::Open() {
  if (S_Mainmenu::Instance) S_Mainmenu::Instance->CurrentPage = S_Mainmenu::Pages::SinglePlayerLvlSelection;
  menu::ShowPage(*this, m_MainObj);
  for (const auto& item : LevelItems) {
    if (item) item->SetLevel();
  }
  // The hub's single-player button turns the scroller off and on around the hint check: it stays on.
  if (LvlSelectionScrollRect) LvlSelectionScrollRect->SetEnabled(true);
  ScrollToCurrent();
}

void S_LevelSelectionPageHandler::Close() {
  menu::HidePage(*this, m_MainObj, kCloseSeconds);
  SoundManager::Play(SoundEffect::Click);
}

int S_LevelSelectionPageHandler::RewardOf(int level) const {
  if (level < 0 || level >= static_cast<int>(LevelRewards.size())) return 0;
  return LevelRewards[static_cast<size_t>(level)];
}

// The current level (the last once all are won) in the middle of the view.
void S_LevelSelectionPageHandler::ScrollToCurrent() {
  engine::ScrollRect* scroll = LvlSelectionScrollRect.get();
  if (!scroll || !scroll->viewport || !scroll->content) return;
  const float view = scroll->viewport->rect().height;
  const float total = scroll->content->rect().height;
  const int count = static_cast<int>(LevelItems.size());
  // The inner max keeps the upper bound at 0 for an empty list, since clamp needs bounds in order.
  // With ten entries, an unlocked value of 10 becomes 9.
  const int current = std::clamp(S_PreferenceHandler::UnlockedLevelsSP(), 0, std::max(0, count - 1));
  const float centre = (static_cast<float>(current) + 0.5f) * EntryHeight;
  // With entries of 200 and a view of 900 in a content of 2000, level 5 has its centre at 1100 and
  // scrolls to 650; level 0 would give -350 and stays at 0.
  const float y = std::clamp(centre - view * 0.5f, 0.0f, std::max(0.0f, total - view));
  scroll->StopMovement();
  scroll->SetContentPosition({scroll->contentPosition().x, y});
}
