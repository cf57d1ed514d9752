#include "app/Career.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AdsPlayer.h"
#include "app/CareerRewards.h"
#include "app/Autoplay.h"
#include "app/Game.h"
#include "app/MenuAutomation.h"
#include "menu/UiAddress.h"
#include "menu/S_Mainmenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/UiPath.h"
#include "profile/S_PreferenceHandler.h"
#include "race/GameManager.h"
#include "race/HelpHandler.h"
#include "race/LevelInfo.h"
#include "race/Playercontroller.h"

namespace app {

namespace {

using Prefs = S_PreferenceHandler;

// Real seconds each screen may take to come up.
constexpr float kSceneSeconds = 60;
constexpr float kButtonSeconds = 30;
// Real seconds a race may take, hints included.
constexpr float kRaceSeconds = 900;
// Seconds to let a result page finish sliding in before its button is tapped,
// and to wait for a tap to show its effect before tapping again.
constexpr float kSettleSeconds = 1.0f;
constexpr float kTapAnswerSeconds = 3.0f;
// Real seconds the consent form and the ads may hold one wait up.
constexpr float kAdSeconds = 180;
constexpr int kTapTries = 3;
// Seconds after the hub shows until its gift slots offer their signs.
constexpr double kSlotsShownSeconds = 3.2;
// Frames between two of the coach's gestures.
constexpr int kCoachFrames = 3;

// Seconds a menu page takes to come in after a tap.
constexpr float kPageSettleSeconds = 0.6f;
// Every this many races one is multi-player, when the menu offers it.
constexpr int kVersusEvery = 3;

constexpr const char* kStartButton = "HUD/Btn_Start";
// The result screens' way on, in the order they are looked for: the next
// level, another go at a failed one, home to the menu after a multi-player race.
constexpr const char* kNextButtons[] = {"HUD/LC/SP/Panel/Btn_Next", "HUD/LC/LF/Panel/Btn_Retry",
                                        "HUD/LC/MP/Panel/Btn_Home"};
constexpr const char* kObstacleClose = "Tutorial/ObstacleHint/Panel/Btn_Ok";
constexpr const char* kAddCoasterClose = "Tutorial/AddCoasterHint/Panel/Btn_Ok";
constexpr const char* kTutorialShield = "Tutorial/Btn_Shield";

bool Shown(const char* path) {
  engine::GameObject* go = engine::FindUiPath(path);
  return go && go->activeInHierarchy();
}

bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

std::string ActiveScene() {
  auto& scenes = engine::Engine::Get().scenes();
  return scenes.hasActiveScene() ? scenes.GetActiveScene().name() : "";
}

// Does with the finger what each tutorial hint asks for, so that the time the
// hint holds runs again: the bot itself plans in game time and waits.
class TutorialCoach {
 public:
  explicit TutorialCoach(engine::InputDriver& driver) : driver_(driver) {}

  void Step() {
    const HelpHandler* help = HelpHandler::Instance.get();
    if (!help || !driver_.idle() || ++frames_ < kCoachFrames) return;
    frames_ = 0;
    if (Shown(help->ObstacleObj)) {
      TapUi(kObstacleClose);
    } else if (Shown(help->ShieldObj)) {
      TapUi(kTutorialShield);
    } else if (Shown(help->BoosterObj)) {
      driver_.Tap(kPlayArea);
      driver_.Tap(kPlayArea);
    } else if (Shown(help->AddCoasterObj)) {
      TapUi(kAddCoasterClose);
    } else if (Shown(help->DragObj)) {
      // A touch that the race follows: in stage one it lets the train run on.
      driver_.Tap(kPlayArea);
    }
  }

 private:
  static inline const engine::Vec2 kPlayArea{540, Autoplay::kFingerY};

  void TapUi(const char* path) {
    engine::GameObject* go = engine::FindUiPath(path);
    if (go && go->activeInHierarchy()) driver_.Tap(engine::ScreenToCanvas(engine::UiCenterOnScreen(go)));
  }

  engine::InputDriver& driver_;
  int frames_ = 0;
};

class CareerRun {
 public:
  explicit CareerRun(Game& game) : game_(game), dt_(game.options().dt), ads_(game.input()) {}

  int Run(int races) {
    for (int race = 1; race <= races; ++race) {
      if (!WaitForRace()) return 1;
      if (S_Mainmenu::IsUp()) {
        // The hub's rewards first: what they pay may go into the purchase.
        if (!DoRewardChores(engine::Time::time())) return 1;
        // Every third race a multi-player one, when a track is affordable; otherwise a purchase first.
        bool versus = false;
        if (race % kVersusEvery == 0) {
          const MenuChoice go = GoMultiPlayer(race);
          if (go == MenuChoice::Failed) return 1;
          versus = go == MenuChoice::Done;
        }
        if (versus && !WaitForRace()) return 1;
        if (!versus && !Shop()) return 1;
      }
      if (!StartRace() || !PlayRace(race)) return 1;
      if (race < races && !GoOn()) return 1;
    }
    return 0;
  }

 private:
  // Runs frames until done() holds; false after `seconds` of real time. The
  // consent form and the ads are dealt with first: while one is up, frames
  // only run (its time does not count).
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    const long frames = static_cast<long>(seconds / dt_);
    long adFrames = 0;
    for (long f = 0; f < frames; ++f) {
      if (ads_.Step()) {
        --f;
        if (game_.quitRequested() || ++adFrames > static_cast<long>(kAdSeconds / dt_)) return false;
        game_.Frame(dt_);
        continue;
      }
      if (done()) return true;
      if (game_.quitRequested()) return false;
      game_.Frame(dt_);
    }
    return done();
  }
  // The same, with a line on standard error when it does not happen.
  bool Expect(const std::function<bool()>& done, float seconds, const std::string& what) {
    if (RunUntil(done, seconds)) return true;
    std::cerr << "coaster: career: " << what << " did not come within " << seconds << " s (scene " << ActiveScene()
              << ")\n";
    return false;
  }

  bool TapUi(const char* path) {
    engine::GameObject* go = engine::FindUiPath(path);
    if (!go || !go->activeInHierarchy()) return false;
    game_.input().Tap(engine::ScreenToCanvas(engine::UiCenterOnScreen(go)));
    return true;
  }

  bool TapTagged(const std::string& address) {
    engine::Vec2 at;
    std::string error;
    if (!::FindTaggedButton(address, at, error)) return false;
    game_.input().Tap(at);
    return true;
  }

  // Waits for the tagged button, taps it and lets its page settle; false (with
  // a line on standard error) when it does not come up.
  bool TapWhenShown(const std::string& address) {
    if (!Expect([&address] { return CanTap(address); }, kButtonSeconds, address)) return false;
    // A player taps once the page has come in (a button still sliding in would slip from under the finger).
    RunUntil([] { return false; }, kPageSettleSeconds);
    if (!TapTagged(address)) {
      std::cerr << "coaster: career: " << address << " went away before the tap\n";
      return false;
    }
    RunUntil([this] { return game_.input().idle(); }, kTapAnswerSeconds);
    return true;
  }

  static bool CanTap(const std::string& address) {
    engine::Vec2 at;
    std::string error;
    return ::FindTaggedButton(address, at, error);
  }

  // ---- the menu ------------------------------------------------------------------

  enum class MenuChoice { Done, NotNow, Failed };

  // Modes, multi-player, a theme and its dearest affordable track, then the
  // matchmaking into the race. NotNow (back on the hub) when no track is
  // affordable or this menu has no theme page.
  MenuChoice GoMultiPlayer(int race) {
    S_Mainmenu* hub = S_Mainmenu::Instance.get();
    if (!hub || !hub->HasPage("S_ThemeSelectionPageHandler")) return MenuChoice::NotNow;
    const LevelInfo& info = hub->Levels();
    const int themes = std::min(static_cast<int>(info.m_Themes.size()), std::max(0, Prefs::UnlockedThemes()) + 1);
    if (themes <= 0) return MenuChoice::NotNow;
    const int theme = (race / kVersusEvery - 1) % themes;
    int track = -1;
    const auto& tracks = info.m_Themes[static_cast<size_t>(theme)].LevelsInTheme;
    for (size_t i = 0; i < tracks.size(); ++i) {
      if (Prefs::Coins() >= tracks[i].LevelReward / 2) track = static_cast<int>(i);
    }
    if (track < 0) return MenuChoice::NotNow;
    if (!TapWhenShown("@S_Mainmenu.ModesClick") ||
        !TapWhenShown("@S_ModeSelectionPageHandler.MultiPlayerClick") ||
        !TapWhenShown("@S_ThemeSelectionPageHandler.SelectTheme(" + std::to_string(theme) + ")") ||
        !TapWhenShown("@S_LevelSelectionItem_MP[" + std::to_string(track) + "].PlayBtnClick")) {
      return MenuChoice::Failed;
    }
    // The matchmaking show runs; the race scene follows through the loading scene.
    last_ = Playercontroller::currentpathfollower;
    return MenuChoice::Done;
  }

  // One purchase when the coins allow it: the next coaster, else a speed level
  // of the selected one. One line on standard output per purchase.
  bool Shop() {
    S_Mainmenu* hub = S_Mainmenu::Instance.get();
    if (!hub) return true;
    const int coins = Prefs::Coins();
    if (hub->HasPage("S_UpgradePage")) {
      for (int c = 1; c < Prefs::TotalUpgrades; ++c) {
        if (Prefs::get_Upgrade_Status(c) == 1) continue;
        const int price = Prefs::UpgradePrices[c];
        if (coins < price) break;
        if (!TapWhenShown("@S_Mainmenu.PlayBtnClick") ||
            !TapWhenShown("@S_UpgradeItem[" + std::to_string(c) + "].BuyWithCoinsClick") ||
            !TapWhenShown("@S_UpgradeUnlockedPageHandler.ContinueBtnClick")) {
          return false;
        }
        if (Prefs::get_Upgrade_Status(c) != 1) {
          std::cerr << "coaster: career: the coaster list did not sell coaster " << c << "\n";
          return false;
        }
        PrintPurchase({{"purchase", "coaster"}, {"coaster", c}, {"price", price}});
        return true;
      }
    }
    const int coaster = S_Mainmenu::SelectedCoaster();
    const int level = Prefs::get_Upgrade_Speed_Level(coaster);
    if (coins < Prefs::SpeedUpgradeReqCoins || level >= Prefs::TotalUpgrade_SpeedLevels - 1) return true;
    if (!TapWhenShown("@S_Mainmenu.UpgradeBtnClick")) return false;
    if (Prefs::get_Upgrade_Speed_Level(coaster) != level + 1) {
      std::cerr << "coaster: career: the hub's speed upgrade did not sell a level\n";
      return false;
    }
    PrintPurchase({{"purchase", "speed"}, {"coaster", coaster}, {"level", Prefs::get_Upgrade_Speed_Level(coaster)},
                   {"price", Prefs::SpeedUpgradeReqCoins}});
    return true;
  }

  static void PrintPurchase(nlohmann::json j) {
    j["coins"] = Prefs::Coins();
    std::cout << j.dump() << std::endl;
  }

  // A race scene other than the last one, with its race controller set up.
  bool WaitForRace() {
    return Expect(
        [this] {
          Playercontroller* pc = Playercontroller::currentpathfollower.get();
          return pc && pc != last_.get() && GameManager::Instance && !pc->Allcoasters().empty();
        },
        kSceneSeconds, "a race scene");
  }

  bool StartRace() {
    if (GameManager::State() != e_GameState::Init) return true;  // the tutorial starts by itself
    // A player's first tap comes a moment after the scene shows, as the bot's does.
    const double shown = engine::Time::time();
    RunUntil([shown] { return engine::Time::time() - shown >= Autoplay::kStartDelay; }, kButtonSeconds);
    for (int t = 0; t < kTapTries; ++t) {
      if (!Expect([] { return S_Mainmenu::IsUp() || Shown(kStartButton); }, kButtonSeconds, "the start button")) {
        return false;
      }
      // The menu hub, where it is up over the race, starts it with its own Start.
      if (S_Mainmenu::IsUp()) {
        TapTagged("@S_Mainmenu.StartBtnClick");
      } else {
        TapUi(kStartButton);
      }
      if (RunUntil([] { return GameManager::State() != e_GameState::Init; }, kTapAnswerSeconds)) return true;
    }
    std::cerr << "coaster: career: the start button does not start the race\n";
    return false;
  }

  // The hub's rewards, once its gift slots show what they hold.
  bool DoRewardChores(double shown) {
    RunUntil([shown] { return engine::Time::time() - shown >= kSlotsShownSeconds; }, kButtonSeconds);
    CareerRewards rewards(game_.input(), [this](const std::function<bool()>& done, float seconds) {
      return RunUntil(done, seconds);
    });
    if (rewards.DoChores()) return true;
    std::cerr << "coaster: career: a reward page did not answer (scene " << ActiveScene() << ")\n";
    return false;
  }

  bool PlayRace(int race) {
    last_ = Playercontroller::currentpathfollower;
    const int level = Prefs::SelectedLevelSP();
    Autoplay bot(game_.input(), false);
    TutorialCoach coach(game_.input());
    const auto start = std::chrono::steady_clock::now();
    const bool over = Expect(
        [&] {
          bot.Step();
          coach.Step();
          return bot.RaceOver();
        },
        kRaceSeconds, "the end of race " + std::to_string(race));
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::cout << Summary(bot.SummaryJson(wallMs), race, level) << std::endl;
    return over;
  }

  static std::string Summary(const std::string& botLine, int race, int level) {
    nlohmann::json j = nlohmann::json::parse(botLine, nullptr, false);
    if (!j.is_object()) j = nlohmann::json::object();
    j["race"] = race;
    j["level"] = level;
    const HelpHandler* help = HelpHandler::Instance.get();
    j["tutorial"] = help ? (help->IsSecondStage ? 2 : 1) : 0;
    j["saved"] = {{"SelectedLevelSP", Prefs::SelectedLevelSP()}, {"UnlockedLevelsSP", Prefs::UnlockedLevelsSP()},
                  {"SP_PlayedCount", Prefs::SP_PlayedCount()},   {"HelpState", Prefs::HelpState()},
                  {"Coins", Prefs::Coins()}};
    return j.dump();
  }

  // Taps the result screen's way on and waits until the race scene is left.
  bool GoOn() {
    const char* button = nullptr;
    auto findButton = [&button] {
      for (const char* path : kNextButtons) {
        if (Shown(path)) button = path;
      }
      return button != nullptr;
    };
    if (!Expect(findButton, kButtonSeconds, "a result screen's next or retry button")) return false;
    RunUntil([] { return false; }, kSettleSeconds);
    for (int t = 0; t < kTapTries; ++t) {
      TapUi(button);
      if (RunUntil([this] { return !last_; }, kTapAnswerSeconds)) return true;
    }
    std::cerr << "coaster: career: " << button << " does not leave the race\n";
    return false;
  }

  Game& game_;
  float dt_;
  AdsPlayer ads_;
  engine::Ref<Playercontroller> last_;  // the race controller of the race just played
};

}  // namespace

int RunCareer(Game& game, int races) { return CareerRun(game).Run(races); }

}  // namespace app
