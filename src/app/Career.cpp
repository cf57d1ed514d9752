#include "app/Career.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AdsPlayer.h"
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
// Frames between two of the coach's gestures.
constexpr int kCoachFrames = 3;

constexpr const char* kStartButton = "HUD/Btn_Start";
// The result screens' way on, in the order they are looked for.
constexpr const char* kNextButtons[] = {"HUD/LC/SP/Panel/Btn_Next", "HUD/LC/LF/Panel/Btn_Retry",
                                        "HUD/LC/MP/Panel/Btn_Retry"};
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
      if (!WaitForRace() || !StartRace() || !PlayRace(race)) return 1;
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
