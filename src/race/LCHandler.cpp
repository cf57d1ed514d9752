/*
 * Drives the result screens: Set_Details for a multi-player race, Show_LCSP and Show_LFSP for a
 * single-player win and loss. Each of them hides the other pages, opens its own and starts the
 * result music. Both kinds of win go through PayAndCountUp, which saves the coins at once while
 * the count-up text and the coin burst play over the following moments. A multi-player win also
 * advances the theme counter and shows a gift chest. The next, retry and home buttons leave
 * through the loading scene.
 */
#include "race/LCHandler.h"

// Sections: stored value | lifecycle | screens | buttons | count-up and coin burst | helpers

#include <cmath>

#include "ads/AdManager.h"
#include "menu/S_ChestBoxHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelInfo.h"
#include "race/LoadingPage.h"
#include "race/Playercontroller.h"
#include "race/SoundManager.h"
#include "race/UImanager.h"
#include "ui_anim/PageAnimHandler.h"
#include "ui_anim/TweenBind.h"
#include "race/SceneNames.h"

using namespace engine;
using Profile = S_PreferenceHandler;

namespace {


void SetActive(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetText(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}

// Result music plays once, without a loop.
void PlayResultMusic(e_PageType page) {
  if (SoundManager::Instance) SoundManager::Instance->PlayBG(page, false);
}

void Report(AdManager::PageType page) {
  if (AdManager::instance) AdManager::instance->RunActions(page, 1, 0);
}

void OpenLoadingScene() {
  if (!Engine::Get().scenes().LoadScene(scene_names::kLoading)) {
    Log::Warn("results: there is no scene named ", scene_names::kLoading, "; staying on the result screen");
  }
}

// A level that is not found pays 0, so the callers can pass a failed lookup straight in.
int RewardOf(const LevelData* level) { return level ? level->LevelReward : 0; }

}  // namespace

// ---- stored value -----------------------------------------------------------------

int LCHandler::ThemeUnlockCheck() { return engine::Prefs::GetInt("_ThemeUnlockCheck", 0); }
void LCHandler::ThemeUnlockCheck(int value) { engine::Prefs::SetInt("_ThemeUnlockCheck", value); }

// ---- lifecycle --------------------------------------------------------------------

void LCHandler::Awake() {
  if (!Instance) Instance = this;
}

void LCHandler::Update() { DeveloperKeys(); }

// ---- screens ----------------------------------------------------------------------

void LCHandler::Set_Details(bool isPlayerWon) {
  SetActive(_gLCSP, false);
  SetActive(_gLFSP, false);
  OpenPage(_gLCMP);
  SetText(Text_PlayerName, Profile::_sPlayerName());
  SetText(Text_OpponentName, Profile::_sOppName);
  SetActive(_gWinParticles, isPlayerWon);
  if (isPlayerWon) {
    ShowMPWin();
  } else {
    ShowMPLoss();
  }
}

void LCHandler::Show_LCSP() {
  SetActive(_gWinParticles, true);
  SetActive(_gLCMP, false);
  OpenPage(_gLCSP);
  SetActive(_gLFSP, false);
  const auto& levels = LevelInfo::Get().SPLevels;
  const int index = Profile::SelectedLevelSP();
  // The selected level is a stored number and may lie outside the list. The page then still opens,
  // with a reward of 0.
  const bool known = index >= 0 && index < static_cast<int>(levels.size());
  PayAndCountUp(RewardOf(known ? &levels[static_cast<size_t>(index)] : nullptr));
  PlayResultMusic(e_PageType::LC);
  Report(AdManager::PageType::LCPage);
}

void LCHandler::Show_LFSP() {
  SetActive(_gWinParticles, false);
  SetActive(_gLCMP, false);
  SetActive(_gLCSP, false);
  OpenPage(_gLFSP);
  PlayResultMusic(e_PageType::LF);
  Report(AdManager::PageType::LFPage);
}

// ---- buttons ----------------------------------------------------------------------

void LCHandler::LCNextClick() {
  SoundManager::Play(SoundEffect::Click);
  const int next = Profile::SelectedLevelSP() + 1;
  // Wraps round after the last level: if the total were 10, level 9 would give 10, which is stored
  // as 0.
  Profile::SelectedLevelSP(next >= Profile::Total_SPLevels ? 0 : next);
  OpenLoadingScene();
}

void LCHandler::RetryClick() {
  SoundManager::Play(SoundEffect::Click);
  // The selected level stays as it is, so the same one is played again.
  OpenLoadingScene();
}

void LCHandler::HomeBtnClick() {
  SoundManager::Play(SoundEffect::Click);
  LoadingPage::_sSceneToLoad = scene_names::kMainMenu;
  OpenLoadingScene();
}

void LCHandler::ShareBtnClick() { SoundManager::Play(SoundEffect::Click); }

// ---- count-up and coin burst --------------------------------------------------------

void LCHandler::UpdateCoinsText(float value) {
  // The tween passes fractions, and rounding down keeps the text from running ahead: 149.9 shows
  // as 149. Both pages' labels are written, so the caller need not say which page is open.
  const std::string shown = std::to_string(static_cast<int>(std::floor(value)));
  SetText(Text_SPLvl_Reward, shown);
  SetText(Text_MPLvl_Reward, shown);
}

Routine LCHandler::Call_CoinAnim(float delay) {
  co_await Wait(delay);
  for (int i = 0; i < kBurstCoins; ++i) {
    // Tested on each round, since the objects may change during the waits. A missing one skips
    // that coin but keeps the rhythm of the burst.
    if (_gCoinPrefab && CoinRefPos && CoinTargetPos) {
      GameObject* coin = InstantiateUi(_gCoinPrefab, &transform());
      coin->transform().SetPosition(CoinRefPos->transform().position());
      coin->transform().SetLocalScale({1, 1, 1});
      TweenDef def;
      def.duration = kBurstFlightTime;
      def.delay = kBurstFlightDelay;
      def.ease = EaseType::Spring;
      def.space = Space::World;
      // A coin that has arrived has nothing more to show.
      def.onComplete = {"DestroyCoin", [coin] { Destroy(coin); }};
      Tweener::MoveTo(coin, Axes::All(CoinTargetPos->transform().position()), def);
    }
    co_await Wait(kBurstInterval);
  }
}

// ---- helpers ------------------------------------------------------------------------

void LCHandler::ShowMPLoss() {
  SetText(Text_PlayerStatus, "Looser");
  SetActive(_gPlayerLoseDetails, true);
  SetActive(_gPlayerWinDetails, false);
  PlayResultMusic(e_PageType::LF);
}

void LCHandler::ShowMPWin() {
  SetText(Text_PlayerStatus, "Winner");
  SetActive(_gPlayerWinDetails, true);
  SetActive(_gPlayerLoseDetails, false);
  PayAndCountUp(RewardOf(LevelInfo::Get().Find(1, Profile::SelectedTheme(), Profile::SelectedLevelMP(), 0)));
  CountTowardNextTheme();
  const Playercontroller* pc = Playercontroller::currentpathfollower.get();
  // Without a live player controller the chest of type 0 is shown.
  ShowChest(pc ? pc->GiftBoxNum() : 0);
  PlayResultMusic(e_PageType::LC);
}

// Call this once per win, because each call pays the reward again. The text starts from 0 so that
// an earlier result does not show before the count-up begins.
void LCHandler::PayAndCountUp(int reward) {
  UpdateCoinsText(0);
  TweenDef def;
  def.duration = kCountUpTime;
  Tweener::ValueTo(&gameObject(), 0.0f, static_cast<float>(reward), def,
                   ui_anim::Bind(this, "UpdateCoinsText", &LCHandler::UpdateCoinsText));
  // The full reward is added here and does not wait for the animation: for a reward of 200 the
  // balance has grown by 200 while the text is still climbing. Leaving the page early therefore
  // costs the player nothing.
  Profile::Coins(Profile::SaturatedAdd(Profile::Coins(), reward));
  StartRoutine(Call_CoinAnim(kBurstDelay));
}

// Three wins on the newest open theme open the next one; with every theme
// open the counter stays where it is.
void LCHandler::CountTowardNextTheme() {
  const int unlocked = Profile::UnlockedThemes();
  const int theme = Profile::SelectedTheme();
  // With UnlockedThemes at 2, a win on theme 1 changes nothing and a win on theme 2 counts.
  // Replaying older themes therefore cannot open new ones.
  if (unlocked != theme || unlocked > kLastThemeThatUnlocks) return;
  int wins = Profile::SaturatedAdd(ThemeUnlockCheck(), 1);
  if (wins >= kWinsToUnlockTheme) {
    // With two wins stored, the third one opens theme + 1 and stores 0, so the newly opened theme
    // begins its own count from nothing.
    wins = 0;
    Profile::UnlockedThemes(theme + 1);
  }
  ThemeUnlockCheck(wins);
}

void LCHandler::ShowChest(int giftType) {
  for (const auto& chest : ChestBoxes) {
    if (chest) chest->gameObject().SetActive(false);
  }
  // This check follows the hiding loop on purpose: an unknown gift type must still clear a chest
  // left from an earlier result.
  if (giftType < 0 || giftType >= static_cast<int>(ChestBoxes.size())) return;
  if (S_ChestBoxHandler* chest = ChestBoxes[static_cast<size_t>(giftType)].get()) {
    chest->gameObject().SetActive(true);
    chest->PlayChestBoxSlotInitAnim();
  }
}

// Switches a page on and plays its entrance. An empty reference is ignored, and a page without an
// animation handler simply appears.
void LCHandler::OpenPage(const Ref<GameObject>& page) {
  if (!page) return;
  page->SetActive(true);
  if (auto* anim = page->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
}

// Shortcuts to the result screens: L shows a multi-player win and F a single-player loss, with L
// taking precedence when both go down in one frame. L runs the real win path, so it pays coins and
// can advance the theme counter. Nothing happens while text is being typed, as the letters belong
// to the text then.
void LCHandler::DeveloperKeys() {
  if (EventSystem::typing()) return;
  const bool win = Input::GetKeyDown("L");
  const bool fail = Input::GetKeyDown("F");
  if (!win && !fail) return;
  if (UImanager::Instance && UImanager::Instance->_gLCObj) UImanager::Instance->_gLCObj->SetActive(true);
  if (win) {
    Set_Details(true);
  } else {
    Show_LFSP();
  }
}
