#pragma once
// The race HUD: start button, car and coin counters with the flying coins,
// booster and shield counters, the shield button with its cooldown fill, the
// multi-player progress bars, pause and resume, and the hand-over to the
// result screens.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

class Playercontroller;
namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class UImanager : public engine::Component {
 public:
  // The live HUD; the first one created wins.
  static inline engine::Ref<UImanager> Instance;
  // Raised by the player's head car at a coin; handler Updatecoins.
  static inline engine::SingleHook<> Coincollected;

  // Flying coins kept for reuse; a coin taken while all are in flight shows none.
  static constexpr int kCoinPoolSize = 10;
  // Seconds of a flying coin's trip to the coin counter.
  static constexpr float kCoinFlightTime = 0.5f;
  // Seconds from opening the pause overlay to the time stop: its entrance has played.
  static constexpr float kPauseDelay = 1.4f;
  // Seconds from resuming to hiding the pause overlay: its exit plays meanwhile.
  static constexpr float kResumeHideDelay = 0.15f;

  // ---- coins
  engine::Template Collectedcoinprefab;                // flying coin; switches itself off after its flight
  int COllectedcoins = 0;                              // coins collected in this race
  std::vector<engine::Ref<engine::GameObject>> poolcoins;  // flying coins made so far
  engine::Ref<engine::GameObject> CoinRefPos;          // where the flying coins go (the coin counter)
  engine::Ref<engine::GameObject> FlyingCoinsParent;   // where the flying coins start (under the HUD)
  engine::Ref<engine::Text> Totalcoinstext;            // COllectedcoins

  // ---- counters and power-ups
  engine::Ref<engine::Button> homebutton;              // leaves the race to the launch scene
  engine::Ref<engine::Image> im_ShieldFill;            // cooldown fill over the shield button
  engine::Ref<engine::GameObject> Btn_Shield, BoosterObj;  // shown when the race starts
  engine::Ref<engine::Text> Text_ShieldCount, Text_BoosterCount;
  engine::Ref<engine::Text> Text_Target;               // train length "/" target

  // ---- race start and layout
  engine::Ref<engine::GameObject> Btn_Start;
  engine::Ref<engine::GameObject> _gTimerObj;          // hidden in the race
  engine::Ref<engine::GameObject> _gDistObj;           // the progress bars, multi-player only
  engine::Ref<engine::GameObject> _gFinishObj;         // the object tagged "Finish", found at the start
  engine::Ref<engine::Slider> PlayerDistSlider, AIDistSlider;  // 0 .. _fTotalDist
  engine::Ref<engine::Image> im_PlayerAvatar, im_OppAvatar;
  engine::Ref<engine::GameObject> _gPlayArea;          // the in-race controls; shown at the start
  engine::Ref<engine::GameObject> _gLCObj;             // the result screens' container
  engine::Ref<engine::GameObject> _gSettingsObj;       // the pause overlay

  // ---- state
  bool BtnClick = false;                               // an on-screen button is held: touch steering is ignored
  engine::Ref<engine::Text> Text_ClickStatus;          // developer label of BtnClick
  float _fTotalDist = 0;                               // track spline length, units
  bool UpdateDist = false;                             // the progress bars follow the trains
  float playerSpeed = 0;                               // base speed kept by PlayerMoveControl

  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- buttons
  void Btn_StratClick();
  void EnableShield();
  void Call_Settings(bool status);
  void BtnStatus(bool status);
  void HomeClick();

  // ---- counters
  void Updatecoins();
  void UpdateCoasterCount();
  void UpdateBoosterCount();
  void UpdateShieldCount();
  void FillImage(float value);
  engine::GameObject* Getcoinanimobj();

  // The result hand-over: sound, `delay` seconds, then the result screen for
  // `win`. Runs once per race; `gift` is shown by the result screen itself.
  void Show_LC(float delay, bool win, int gift);

  void PauseGame();
  void DisableSettings();
  // Stops the player's train, or starts it again at the speed it had.
  void PlayerMoveControl();

 private:
  engine::Routine ShowResult(float delay, bool win);
  void ShowAvatars();
  void StartProgressBars();
  void FollowTrains();
  void SetShieldPressable(bool on);
  static bool IsMultiPlayer();
  bool resultStarted_ = false;
};
