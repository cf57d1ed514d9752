#pragma once
// What a race has: its two trains, how far each has come (finish entry,
// finish), the outcome flags, the start hold and the power-ups. It belongs to
// the race's scene (a scene module), so a new race scene starts with a fresh
// one and nothing of the last race carries over. The race controller
// (Playercontroller) is the one writer, through its verbs; everything else
// reads it, through the controller's accessors or `RaceState::Of`.
//
// What is not here: the scene's settings (fields of the race controller set
// by the scene builder), the touch being followed, the AI's coaster draw and
// power-up cycle (the controller's own bookkeeping) and the race state
// `e_GameState` (GameManager).
#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "race/CoasterTrain.h"

class Playercontroller;
namespace engine {
class VertexPath;
}

struct RaceState : engine::SceneModule {
  // ---- the trains
  CoasterTrain player{TrainSide::Player()};
  CoasterTrain ai{TrainSide::AI()};
  float TrailerOffset = 0.75f;  // car spacing of the player's coaster, used for both trains
  const engine::VertexPath* currentpath = nullptr;  // the scene's track spline

  // ---- what the race is about, from the profile and the catalogues
  bool IsAINedeed = false;  // multi-player: an AI train races the player's
  int CurrentTarget = 1;    // cars needed at the finish
  int TotalCoins = 0;       // coin pickups in the scene at the start

  // ---- the start
  bool IsIntro = false;          // the player's train is held still before the start
  bool _canPlayerMove = false;   // the player's train may move (the start released it)
  bool Inputrestriction = false;  // the player's touch is ignored

  // ---- how far the trains have come; the four finish flags are cleared
  // whenever a car starts, as a new race's first cars do
  bool SlowDownCoaster = false;  // the player's train passed its finish entry
  bool Stopcoaster = false;      // the player's train passed the finish
  bool SlowAI = false;           // the AI's train passed its finish entry
  bool StopAI = false;           // the AI's train passed the finish
  bool IsPlayerReached = false;  // the player's head car passed its finish entry
  bool IsAIReached = false;      // the AI's head car passed its finish entry before the player's
  bool IsPlayerWin = false;      // the player's head car passed its entry while the AI had not
  int GiftBoxNum = 0;            // gift type 0-3 earned by a multi-player win

  // ---- power-ups, cleared when each train is spawned
  bool IsinShield = false;
  bool IsinMagnet = false;
  bool IsAI_inShield = false;
  bool IsAI_inMagnet = false;
  // Raised when either train's magnet starts or ends, with whether one is on
  // now: the coins run their per-frame pull only while one is.
  engine::MultiHook<bool> Magnetchanged;

  // ---- the race's controller (the design's `currentpathfollower`)
  engine::Ref<Playercontroller> controller;

  bool AnyMagnet() const { return IsinMagnet || IsAI_inMagnet; }

  // The race state of `scene`, made on first use.
  static RaceState& Of(engine::Scene& scene) { return scene.Module<RaceState>(); }
  // The active scene's race state. Without an engine (a component tested on
  // its own) it is one kept for that case.
  static RaceState& Current();
};

// The design's static accessor of the race controller, kept as one that reads
// the active scene's race state: a race scene that is gone takes its
// controller with it.
class CurrentRaceController {
 public:
  Playercontroller* get() const;
  Playercontroller* operator->() const { return get(); }
  Playercontroller& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator engine::Ref<Playercontroller>() const;
  // Registers `race` as the active scene's controller.
  CurrentRaceController& operator=(Playercontroller* race);
  void reset() { *this = nullptr; }
};
