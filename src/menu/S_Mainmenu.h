#pragma once
// The menu hub: an overlay over the waiting race with the wallet, the
// selected coaster and its speed bars, and a compact upgrade panel that sells
// one speed level, one booster or one shield for coins or for a rewarded
// video. It records which page is current, routes its buttons to the other
// pages and owns the wallet-changed notification the pages share.
//
// Its Start button hands the race over to the HUD (Btn_StratClick) and hides
// the hub. Pages built by other files are reached through openers registered
// by page class name (SetPageOpener / OpenPage), so the hub needs none of
// their headers.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Object.h"

struct LevelInfo;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class S_Mainmenu : public engine::Component {
 public:
  // The page the menu considers current. Stored and compared as ints: never renumber.
  enum class Pages : int {
    Menu = 0,
    Upgrade = 1,
    SinglePlayerLvlSelection = 2,
    MultiPlayerLvlSelection = 3,
    ThemeSelection = 4,
    Store = 5,
    GiftUnlockPage = 6,
    UpgradeSelectedPage = 7,
    SpeedUpgradePage = 8,
    ControlUpgradePage = 9,
  };
  static const char* PageName(Pages page);

  // The live hub; the last one created wins (one hub per scene).
  static inline engine::Ref<S_Mainmenu> Instance;
  // A developer switch; always false.
  static inline bool IsTesting = false;

  // ---- scene wiring
  engine::Ref<engine::GameObject> MainPageObj;  // the hub's root; hidden when the race starts
  const LevelInfo* m_LevelInfo = nullptr;       // the level catalogue (LevelInfo::Get() when unset)
  engine::Ref<engine::Text> t_Coins, t_Gems;
  engine::Ref<engine::Text> t_LevelName;  // the single-player level the start plays
  // Race HUD parts hidden while the hub is up; its Start shows them again.
  std::vector<engine::Ref<engine::GameObject>> m_RaceUiUnderHub;
  // Picture per coaster, by coaster index; the coaster list fills it with its own table.
  std::vector<std::string> m_CoasterSprites;

  // Runs whenever a menu page has changed coins or gems.
  engine::MultiHook<> m_Coins_Gems_Action;
  Pages CurrentPage = Pages::Menu;

  // ---- upgrade panel
  engine::Ref<engine::Image> CoasterImg;
  engine::Ref<engine::Image> SpeedEffectImg;  // the picture inside the speed effect
  std::vector<engine::Ref<engine::GameObject>> m_UpgradeBars;  // one per speed level
  engine::Ref<engine::Button> UpgradeBtn;
  engine::Ref<engine::GameObject> SpeedUpgradeBtn, SpeedUpgradeWatchBtn;
  engine::Ref<engine::GameObject> BoosterUpgradeBtn, BoosterUpgradeWatchBtn;
  engine::Ref<engine::GameObject> ShieldUpgradeBtn, ShieldUpgradeWatchBtn;
  engine::Ref<engine::Text> t_BoosterCount, t_ShieldCount;
  engine::Ref<engine::GameObject> g_SpeedUpgradeAnimObj, g_BoosterUpgradeAnimObj, g_ShieldUpgradeAnimObj;
  int SpeedLevel = 0;  // the selected coaster's speed level as last read

  // ---- lifecycle
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- wallet
  void ShowCoinsNGems();
  void UpdateCoinsNGems();
  // Runs the wallet-changed notification (pages call it after changing coins or gems).
  void NotifyWalletChanged() { m_Coins_Gems_Action.Invoke(); }

  // ---- routes
  void PlayBtnClick();
  void SkinsBtnClick();
  void ModesClick();
  void SinglePlayerClick();
  void MultiPlayerClick();
  void HomeBtnClick();
  void ShowMenu();
  void StartBtnClick();
  void HideMenu();
  void ThemeClick();
  void SettingsClick();
  void HideAllPages() {}
  void CheckNShowHelp() {}

  // ---- upgrade panel
  void SetSpeedUI();
  void SetUpgradeLevelDetails();
  void UpgradeBtnClick();
  void UpgradeSpeedClick();
  void UpgradeSpeedWatchClick();
  void _UpgradeSpeedWatchClick();
  void BoosterUpgradeClick();
  void ShieldUpgradeClick();
  void BoosterUpgradeWatchClick();
  void ShieldUpgradeWatchClick();
  void _BoosterUpgradeWatchClick();
  void _ShieldUpgradeWatchClick();

  // ---- pages of other files
  // How the page of this class opens (and, optionally, closes); set by its page builder.
  void SetPageOpener(const std::string& pageClass, std::function<void()> open);
  // Opens the page of that class; false (and a warning) when none is registered.
  bool OpenPage(const std::string& pageClass);
  bool HasPage(const std::string& pageClass) const { return openers_.count(pageClass) > 0; }

  // The hub is up over the waiting race.
  static bool IsUp();
  // The coaster the menu shows, the saved one clamped to the table (with a warning when it is not).
  static int SelectedCoaster();
  // Sprite name of coaster i's picture.
  std::string CoasterSprite(int coaster) const;
  const LevelInfo& Levels() const;

 private:
  void RestartEffect(const engine::Ref<engine::GameObject>& effect);
  std::map<std::string, std::function<void()>> openers_;
};
