#pragma once
// The tutorial controller of the "Interaction" level. Stage one (single-player
// level 0) teaches the drag steering, obstacles and extra cars; stage two
// (level 1) the booster and the shield. Hint volumes on the track open the
// hints; a hint stops game time until the player does what it shows:
//
//   hint        closed by
//   drag        the first frame of a followed touch, stage one only
//   obstacle    DisableObsHelp: 1.2 s of game time after any obstacle-hint
//               call, or the control on its overlay (game time stands still
//               while the hint shows)
//   extra car   picking up an extra car, or the control on its overlay
//   booster     the second tap of a double tap, stage two only
//   shield      the shield button (the hint hands over a shield to a
//               player who has none, as the booster hint does a booster)
//   magnet      (no hint shows)
//
// At the finish of stage one a chest display shows, for a player whose
// tutorial progress (HelpState) is 2.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class S_ChestBoxHandler;
namespace engine {
class GameObject;
}

class HelpHandler : public engine::Component {
 public:
  // Seconds of game time from an obstacle-hint call to its scheduled close.
  static constexpr float kObstacleHintSeconds = 1.2f;
  // Delay of the chest's available animation, seconds.
  static constexpr float kChestAvailDelay = 0.005f;
  // HelpState of a player whose tutorial chest is due.
  static constexpr int kChestHelpState = 2;

  // The first tutorial controller created.
  static inline engine::Ref<HelpHandler> Instance;

  bool IsSecondStage = false;       // this run is stage two (SelectedLevelSP 1)
  bool _canShiledActivate = false;  // the booster lesson is over: the double tap spends no more boosters

  engine::Ref<engine::GameObject> Obj1, Obj2;  // stage-one and stage-two content; exactly one is active
  engine::Ref<engine::GameObject> StartObj;    // start hint
  engine::Ref<engine::GameObject> DragObj;
  engine::Ref<engine::GameObject> ObstacleObj;
  engine::Ref<engine::GameObject> AddCoasterObj;
  engine::Ref<engine::GameObject> BoosterObj;
  engine::Ref<engine::GameObject> ShieldObj;
  engine::Ref<engine::GameObject> Btn_Shield;  // the shield button shown with the shield hint
  engine::Ref<engine::GameObject> MagnetObj;   // magnet hint (never shown)
  engine::Ref<S_ChestBoxHandler> ChestBox;     // chest display of the finish

  void Awake() override;
  void Start() override;

  void Help_Strat(bool status);
  void Help_Drag(bool status);
  void Help_Obstacle(bool status);
  void DisableObsHelp();
  void Help_AddCoaster(bool status);
  void Help_Booster(bool status);
  void Help_Shield(bool status);
  void Help_Magnet(bool status);
  void ShowChestBox();

 private:
  // Shows or hides a hint and holds game time while it shows.
  static void ShowHint(const engine::Ref<engine::GameObject>& hint, bool status);
  // The train may move and the finger steers.
  static void FreeTheTrain();
};
