/*
 * Runs the menu hub: it paints the wallet, the selected coaster and the upgrade panel from the
 * saved preferences, sells upgrades and sends taps on to other pages. The saved values are the
 * source of what is shown, so a purchase writes them first and repaints the panel afterwards.
 * Start adds the wallet refresh to the shared hook, which lets another page redraw the hub's coins
 * and gems through NotifyWalletChanged. Page builders have to register their openers before a
 * route is used, or OpenPage only logs a warning.
 */
#include "menu/S_Mainmenu.h"

// Sections: lifecycle | wallet | routes | upgrade panel | purchases | pages of other files | helpers

#include <algorithm>

#include "ads/AD_Wrapper.h"
#include "ads/AdManager.h"
#include "menu/S_UpgradePage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/S_PreferenceHandler.h"
#include "race/GameManager.h"
#include "race/LevelInfo.h"
#include "race/SceneNames.h"
#include "race/SoundManager.h"
#include "race/UImanager.h"
#include "ui_anim/PageAnimHandler.h"

using namespace engine;
using Prefs = S_PreferenceHandler;

namespace {

// Levels count from 0, so the top one is one less than their number; four purchases lead from
// level 0 to level 4.
constexpr int kTopSpeedLevel = Prefs::TotalUpgrade_SpeedLevels - 1;

void SetActive(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetInteractable(const Ref<GameObject>& go, bool on) {
  if (!go) return;
  if (auto* b = go->GetComponent<Button>()) b->interactable = on;
}

// The selected coaster's speed level, clamped to 0..4 with a warning.
int SpeedLevelOf(int coaster) {
  const int stored = Prefs::get_Upgrade_Speed_Level(coaster);
  const int level = std::clamp(stored, 0, kTopSpeedLevel);
  if (level != stored) Log::Warn("menu: coaster ", coaster, " has the saved speed level ", stored, "; using ", level);
  return level;
}

// Coins as the menu counts them: a negative balance reads as 0, with a warning.
int WalletCoins() {
  const int coins = Prefs::Coins();
  if (coins >= 0) return coins;
  Log::Warn("menu: the saved coin balance is ", coins, "; counting it as 0");
  return 0;
}

int WalletGems() {
  const int gems = Prefs::Gems();
  if (gems >= 0) return gems;
  Log::Warn("menu: the saved gem balance is ", gems, "; counting it as 0");
  return 0;
}

}  // namespace

const char* S_Mainmenu::PageName(Pages page) {
  // There is no default case, so a compiler can warn about a page added without a name. A value
  // outside the enum falls through to the question mark.
  switch (page) {
    case Pages::Menu: return "Menu";
    case Pages::Upgrade: return "Upgrade";
    case Pages::SinglePlayerLvlSelection: return "SinglePlayerLvlSelection";
    case Pages::MultiPlayerLvlSelection: return "MultiPlayerLvlSelection";
    case Pages::ThemeSelection: return "ThemeSelection";
    case Pages::Store: return "Store";
    case Pages::GiftUnlockPage: return "GiftUnlockPage";
    case Pages::UpgradeSelectedPage: return "UpgradeSelectedPage";
    case Pages::SpeedUpgradePage: return "SpeedUpgradePage";
    case Pages::ControlUpgradePage: return "ControlUpgradePage";
  }
  return "?";
}

// ---- lifecycle --------------------------------------------------------------------

void S_Mainmenu::Awake() {
  Instance = this;
  // A catalogue wired before Awake is kept.
  if (!m_LevelInfo) m_LevelInfo = &LevelInfo::Get();
  // These names are only a fallback, so a table that was filled earlier is not overwritten.
  if (m_CoasterSprites.empty()) {
    for (int i = 0; i < Prefs::TotalUpgrades; ++i) m_CoasterSprites.push_back("coaster_" + std::to_string(i));
  }
  // Coaster 0 is always owned, whatever the saved status says.
  Prefs::set_Upgrade_Status(0, 1);
  // The guided tour of the menu is not shown in this game.
  Prefs::HelpState(12);
}

void S_Mainmenu::Start() {
  // Called directly for the first display, because the hook runs only when someone reports a
  // change.
  ShowCoinsNGems();
  m_Coins_Gems_Action.Add(this, "UpdateCoinsNGems", [this] { UpdateCoinsNGems(); });
  CurrentPage = Pages::Menu;
  SetSpeedUI();
  if (t_LevelName) t_LevelName->text = "LEVEL " + std::to_string(Prefs::SelectedLevelSP() + 1);
  if (SoundManager* sound = SoundManager::Instance.get()) {
    // The menu music is started even when music is switched off; the saved switches only set the
    // volumes, and 1 means on.
    sound->PlayBG(e_PageType::Menu, true);
    sound->SetMusicVolume(Prefs::MusicStatus() == 1 ? 1.0f : 0.0f);
    sound->SetSoundVolume(Prefs::SoundStatus() == 1 ? 1.0f : 0.0f);
  }
  SetActive(g_SpeedUpgradeAnimObj, false);
  SetActive(g_BoosterUpgradeAnimObj, false);
  SetActive(g_ShieldUpgradeAnimObj, false);
  if (MainPageObj) {
    if (auto* anim = MainPageObj->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
  }
}

void S_Mainmenu::OnDestroy() {
  // A newer hub may already have taken Instance, so an older one clears it only while it still
  // refers to itself.
  if (Instance == this) Instance.reset();
}

// ---- wallet -----------------------------------------------------------------------

void S_Mainmenu::ShowCoinsNGems() {
  if (t_Coins) t_Coins->text = std::to_string(WalletCoins());
  if (t_Gems) t_Gems->text = std::to_string(WalletGems());
}

void S_Mainmenu::UpdateCoinsNGems() { ShowCoinsNGems(); }

// ---- routes -----------------------------------------------------------------------

void S_Mainmenu::PlayBtnClick() {
  OpenPage("S_UpgradePage");
  SoundManager::Play(SoundEffect::Click);
}

void S_Mainmenu::SkinsBtnClick() { OpenPage("S_UpgradePage"); }

void S_Mainmenu::ModesClick() {
  OpenPage("S_ModeSelectionPageHandler");
  SoundManager::Play(SoundEffect::Click);
}

void S_Mainmenu::SinglePlayerClick() {
  // The mode is saved before the page opens, so the opener already finds it set: 0 here, 1 for
  // multi-player.
  Prefs::SelectedMode(0);
  OpenPage("S_LevelSelectionPageHandler");
  SoundManager::Play(SoundEffect::Click);
}

void S_Mainmenu::MultiPlayerClick() {
  Prefs::SelectedMode(1);
  OpenPage("S_ThemeSelectionPageHandler");
  SoundManager::Play(SoundEffect::Click);
}

void S_Mainmenu::HomeBtnClick() {
  CurrentPage = Pages::Menu;
  SetSpeedUI();
  SoundManager::Play(SoundEffect::Click);
}

// The same refresh as HomeBtnClick, without the click sound.
void S_Mainmenu::ShowMenu() {
  CurrentPage = Pages::Menu;
  SetSpeedUI();
}

void S_Mainmenu::StartBtnClick() {
  // Each step tests its own object, so a missing HUD, race manager or ad manager does not keep the
  // hub from closing.
  if (UImanager::Instance) UImanager::Instance->Btn_StratClick();
  // The hub played the menu music over the waiting race; the race plays its own.
  if (GameManager::Instance) GameManager::Instance->PlayRaceMusic();
  HideMenu();
  for (const auto& part : m_RaceUiUnderHub) SetActive(part, true);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::InGame, 1, 0);
}

void S_Mainmenu::HideMenu() { SetActive(MainPageObj, false); }

void S_Mainmenu::ThemeClick() { Engine::Get().scenes().LoadScene(scene_names::kGiftPick); }

void S_Mainmenu::SettingsClick() { OpenPage("S_SettingsPageHandler"); }

// ---- upgrade panel ----------------------------------------------------------------

void S_Mainmenu::SetSpeedUI() {
  const std::string sprite = CoasterSprite(SelectedCoaster());
  if (CoasterImg) CoasterImg->sprite = sprite;
  if (SpeedEffectImg) SpeedEffectImg->sprite = sprite;
  SetUpgradeLevelDetails();
}

// Repaints the panel without changing any saved value, so it can follow any purchase or change of
// coaster. Each of the three upgrades shows either its coin button or its video button, depending
// on whether the wallet covers the price.
void S_Mainmenu::SetUpgradeLevelDetails() {
  SpeedLevel = SpeedLevelOf(SelectedCoaster());
  const int coins = WalletCoins();
  const bool canRise = SpeedLevel < kTopSpeedLevel;
  if (UpgradeBtn) UpgradeBtn->interactable = canRise;
  // Bar i lights up once the level reaches i, so level 0 lights one bar and level 2 lights three.
  for (size_t i = 0; i < m_UpgradeBars.size(); ++i) SetActive(m_UpgradeBars[i], SpeedLevel >= static_cast<int>(i));
  if (t_BoosterCount) t_BoosterCount->text = std::to_string(Prefs::Booster());
  if (t_ShieldCount) t_ShieldCount->text = std::to_string(Prefs::Shield());

  // At the top level the coin button stays visible but disabled, and the video button is hidden
  // whatever the balance. Below it, a balance equal to the price is enough for the coin button.
  const bool speedForCoins = !canRise || coins >= Prefs::SpeedUpgradeReqCoins;
  SetActive(SpeedUpgradeBtn, speedForCoins);
  SetInteractable(SpeedUpgradeBtn, canRise);
  SetActive(SpeedUpgradeWatchBtn, !speedForCoins);

  const bool boosterForCoins = coins >= Prefs::BoosterUpgradeReqCoins;
  SetActive(BoosterUpgradeBtn, boosterForCoins);
  SetInteractable(BoosterUpgradeBtn, true);
  SetActive(BoosterUpgradeWatchBtn, !boosterForCoins);

  const bool shieldForCoins = coins >= Prefs::ShieldUpgradeReqCoins;
  SetActive(ShieldUpgradeBtn, shieldForCoins);
  SetInteractable(ShieldUpgradeBtn, true);
  SetActive(ShieldUpgradeWatchBtn, !shieldForCoins);
}

// ---- purchases --------------------------------------------------------------------

void S_Mainmenu::UpgradeBtnClick() {
  UpgradeSpeedClick();
  SoundManager::Play(SoundEffect::Click);
}

// Sells one speed level for coins. Level and balance are read again instead of relying on the
// button states, and nothing is written unless both tests pass. From level 3 with exactly the
// price, the player ends at level 4 with 0 coins; at level 4 the call returns at once.
void S_Mainmenu::UpgradeSpeedClick() {
  const int coaster = SelectedCoaster();
  const int level = SpeedLevelOf(coaster);
  const int coins = Prefs::Coins();
  if (level >= kTopSpeedLevel || coins < Prefs::SpeedUpgradeReqCoins) return;
  Prefs::set_Upgrade_Speed_Level(coaster, level + 1);
  Prefs::Coins(coins - Prefs::SpeedUpgradeReqCoins);
  // The train waiting under the hub read its speed when it was built: the level bought here is
  // the one the player races at next.
  S_UpgradePage::RebuildWaitingTrain();
  ShowCoinsNGems();
  SetUpgradeLevelDetails();
  RestartEffect(g_SpeedUpgradeAnimObj);
}

void S_Mainmenu::UpgradeSpeedWatchClick() {
  if (AD_Wrapper::instance) {
    // The video can end after this hub has gone, so the callback holds a Ref it can test; a
    // captured this could not be tested.
    Ref<S_Mainmenu> self(this);
    AD_Wrapper::instance->ShowRewarded([self] {
      if (self) self->_UpgradeSpeedWatchClick();
    });
  }
  SoundManager::Play(SoundEffect::Click);
}

void S_Mainmenu::_UpgradeSpeedWatchClick() {
  // Coaster and level are read when the reward arrives, not when the video starts, so the level
  // goes to the coaster selected at that moment and counts any level bought meanwhile.
  const int coaster = SelectedCoaster();
  const int level = SpeedLevelOf(coaster);
  // The watch button is only offered below the top level; a late reward must not pass it.
  if (level >= kTopSpeedLevel) return;
  Prefs::set_Upgrade_Speed_Level(coaster, level + 1);
  S_UpgradePage::RebuildWaitingTrain();
  SetUpgradeLevelDetails();
  RestartEffect(g_SpeedUpgradeAnimObj);
}

// Sells one booster. The balance is read once and serves both the test and the charge. The repaint
// may replace the coin button with the video button when the remaining coins no longer cover the
// price.
void S_Mainmenu::BoosterUpgradeClick() {
  const int coins = Prefs::Coins();
  if (coins < Prefs::BoosterUpgradeReqCoins) return;
  Prefs::Booster(Prefs::SaturatedAdd(Prefs::Booster(), 1));
  Prefs::Coins(coins - Prefs::BoosterUpgradeReqCoins);
  ShowCoinsNGems();
  SetUpgradeLevelDetails();
  RestartEffect(g_BoosterUpgradeAnimObj);
}

// Follows the same steps as BoosterUpgradeClick, with the price, count and effect of the shield.
void S_Mainmenu::ShieldUpgradeClick() {
  const int coins = Prefs::Coins();
  if (coins < Prefs::ShieldUpgradeReqCoins) return;
  Prefs::Shield(Prefs::SaturatedAdd(Prefs::Shield(), 1));
  Prefs::Coins(coins - Prefs::ShieldUpgradeReqCoins);
  ShowCoinsNGems();
  SetUpgradeLevelDetails();
  RestartEffect(g_ShieldUpgradeAnimObj);
}

void S_Mainmenu::BoosterUpgradeWatchClick() {
  // Without an ad wrapper the tap does nothing and grants nothing; the booster is added only from
  // the reward callback.
  if (!AD_Wrapper::instance) return;
  Ref<S_Mainmenu> self(this);
  AD_Wrapper::instance->ShowRewarded([self] {
    if (self) self->_BoosterUpgradeWatchClick();
  });
}

void S_Mainmenu::ShieldUpgradeWatchClick() {
  if (!AD_Wrapper::instance) return;
  Ref<S_Mainmenu> self(this);
  AD_Wrapper::instance->ShowRewarded([self] {
    if (self) self->_ShieldUpgradeWatchClick();
  });
}

// Grants the booster earned by a video. No coins are spent, so the wallet texts need no redraw.
void S_Mainmenu::_BoosterUpgradeWatchClick() {
  Prefs::Booster(Prefs::SaturatedAdd(Prefs::Booster(), 1));
  SetUpgradeLevelDetails();
  RestartEffect(g_BoosterUpgradeAnimObj);
}

// Grants the shield earned by a video, again without touching the wallet.
void S_Mainmenu::_ShieldUpgradeWatchClick() {
  Prefs::Shield(Prefs::SaturatedAdd(Prefs::Shield(), 1));
  SetUpgradeLevelDetails();
  RestartEffect(g_ShieldUpgradeAnimObj);
}

// ---- pages of other files ---------------------------------------------------------

void S_Mainmenu::SetPageOpener(const std::string& pageClass, std::function<void()> open) {
  // Registering the same class name again replaces the earlier opener.
  openers_[pageClass] = std::move(open);
}

bool S_Mainmenu::OpenPage(const std::string& pageClass) {
  auto it = openers_.find(pageClass);
  // An empty function counts as missing too, since calling an empty std::function throws. HasPage
  // looks only at the name and would still answer true for it.
  if (it == openers_.end() || !it->second) {
    Log::Warn("menu: no page ", pageClass, " in this menu");
    return false;
  }
  it->second();
  return true;
}

// ---- helpers ----------------------------------------------------------------------

bool S_Mainmenu::IsUp() {
  const S_Mainmenu* hub = Instance.get();
  // activeInHierarchy also covers the parents, so the hub counts as down when an object above its
  // root is inactive.
  return hub && hub->MainPageObj && hub->MainPageObj->activeInHierarchy();
}

int S_Mainmenu::SelectedCoaster() {
  const int stored = Prefs::SelectedUprade();
  // Only the returned value is clamped. The saved one stays as it is, so the warning comes back on
  // each call until another coaster is saved.
  const int coaster = std::clamp(stored, 0, Prefs::TotalUpgrades - 1);
  if (coaster != stored) Log::Warn("menu: the saved selected coaster is ", stored, "; using ", coaster);
  return coaster;
}

std::string S_Mainmenu::CoasterSprite(int coaster) const {
  // Covers a call made before Awake has filled the table; the clamp below needs at least one
  // entry.
  if (m_CoasterSprites.empty()) return "coaster_0";
  const int i = std::clamp(coaster, 0, static_cast<int>(m_CoasterSprites.size()) - 1);
  return m_CoasterSprites[static_cast<size_t>(i)];
}

const LevelInfo& S_Mainmenu::Levels() const { return m_LevelInfo ? *m_LevelInfo : LevelInfo::Get(); }

void S_Mainmenu::RestartEffect(const Ref<GameObject>& effect) {
  // Switched off first so that an effect still active from the last purchase gets a fresh
  // activation.
  SetActive(effect, false);
  SetActive(effect, true);
}
