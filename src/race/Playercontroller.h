#pragma once
// The race controller: spawns the trains, drives their speed every physics
// step, reads the player's touch, runs the power-ups and decides the outcome.
//
// Sections of Playercontroller.cpp: set-up, AI draw, start step, speed,
// touch input, power-ups, adding and knocking off cars, outcome.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "race/CoasterTrain.h"
#include "race/RaceState.h"

class PathFollower;
class Pathhandler;
namespace engine {
class GameObject;
class ParticleSystem;
class VertexPath;
}  // namespace engine

class Playercontroller : public engine::Component {
 public:
  // The active race scene's race controller (registered on creation).
  static inline CurrentRaceController currentpathfollower;

  // ---- race hooks, each with the race controller's handler (see the start step)
  static inline engine::SingleHook<> Enableboosteraction;
  static inline engine::SingleHook<> Addtraileraction;
  static inline engine::SingleHook<> EnableShieldaction;
  static inline engine::SingleHook<> EnableMagentaction;
  static inline engine::SingleHook<> AddAITraileraction;
  static inline engine::SingleHook<> EnableAIboosteraction;
  static inline engine::SingleHook<> EnableAIShieldaction;
  static inline engine::SingleHook<> EnableAIMagnetaction;

  // ---- the active race's power-ups (see RaceState)
  static bool IsinShield() { return RaceState::Current().IsinShield; }
  static bool IsinMagnet() { return RaceState::Current().IsinMagnet; }
  static bool IsAI_inShield() { return RaceState::Current().IsAI_inShield; }
  static bool IsAI_inMagnet() { return RaceState::Current().IsAI_inMagnet; }

  // ---- scene settings (written by the scene builder before the first frame)
  int AINoofcoasters = 4;           // cars the AI's train starts with
  bool _canAIMove = true;           // the AI's train may move
  float Dragspeedmodifier = 0.1f;   // degrees of lean per canvas unit of horizontal drag
  float _fBoostDuration = 3;        // seconds, both trains
  float _fShieldDuration = 5;       // seconds, both trains; also the AI power-up cycle
  engine::Template particleSystem;  // crash burst
  engine::Ref<engine::ParticleSystem> _pBoosterEffect, _pShieldEffect;

  // ---- the race's verbs: each rule has its one home here
  // What the start button does to the race: unless the outcome is already
  // decided, the live race's train leaves its intro hold (also one still
  // scheduled) and may move, and the race state becomes GamePlay. False when
  // the outcome was final. The HUD's start button, the bot and the tests all
  // start a race through this one function.
  static bool StartRace();
  // The train may move and its intro hold ends (the tutorial's hints and the
  // start button); touch input is not touched.
  void ReleaseTrain();
  // The intro hold ends (the "StopIntro" volume); the train may still be held.
  void EndIntro();
  // The player's touch is ignored while set (camera views, hints, the HUD's set-up).
  void SetInputrestriction(bool status);
  // A side's head car passed its finish entry. The player's: the train slows,
  // wins unless the AI passed its entry first. The AI's: before the player's
  // entry, the AI has won the race to the finish.
  void ReachFinishEntry(RaceSide side);
  // A side's head car passed the finish: the player's stops its train and the
  // race decides (through the camera's OnFinishReached); the AI's stops its
  // train and, after the player's finish entry, ends a race still undecided.
  void ReachFinish(RaceSide side);
  // The player's base speed (the pause's move control holds the train at 0).
  void Setspeed(float value);
  // A side's train becomes `cars`, head first, as they stand on the track
  // (a race assembled car by car instead of spawned from the catalogue).
  void AdoptTrain(RaceSide side, std::vector<engine::Ref<PathFollower>> cars);
  // A side's current speed jumps to `unitsPerSecond`; the next physics step
  // blends on from there (a developer shortcut, as the keys are).
  void SetCurrentSpeed(RaceSide side, float unitsPerSecond);

  // ---- read accessors, named like the race's fields
  // The race's state: this controller's scene's.
  const RaceState& race() const { return state(); }
  const std::vector<engine::Ref<PathFollower>>& Allcoasters() const { return state().player.cars; }
  const std::vector<engine::Ref<PathFollower>>& Pooledcoasters() const { return state().player.pool; }
  const std::vector<engine::Ref<PathFollower>>& AllAICoasters() const { return state().ai.cars; }
  const std::vector<engine::Ref<PathFollower>>& AIPooledCoasters() const { return state().ai.pool; }
  const engine::Template& Coasterprefab() const { return state().player.headPrefab; }
  const engine::Template& CoasterTrailerPrefab() const { return state().player.trailerPrefab; }
  const engine::Template& AICoasterprefab() const { return state().ai.headPrefab; }
  const engine::Template& AICoasterTrailerPrefab() const { return state().ai.trailerPrefab; }
  const CoasterTrain& Train(RaceSide side) const { return side == RaceSide::Player ? state().player : state().ai; }
  int Noofcoasters() const { return noofcoasters_; }
  const engine::VertexPath* currentpath() const { return state().currentpath; }
  Pathhandler* _path() const { return path_.get(); }
  float speed() const { return state().player.baseSpeed; }
  float AISpeed() const { return state().ai.baseSpeed; }
  float applyspeed() const { return state().player.applyspeed; }
  float AIapplyspeed() const { return state().ai.applyspeed; }
  float Boostermultiplier() const { return state().player.Boostermultiplier; }
  float AIBoostermultiplier() const { return state().ai.Boostermultiplier; }
  float TrailerOffset() const { return state().TrailerOffset; }
  bool IsAINedeed() const { return state().IsAINedeed; }
  int CurrentTarget() const { return state().CurrentTarget; }
  int TotalCoins() const { return state().TotalCoins; }
  int ActualCoastertoPlay() const { return actualCoastertoPlay_; }
  int CurrentAICoaster() const { return currentAICoaster_; }
  int CurrentAISpeedLvl() const { return currentAISpeedLvl_; }
  bool IsPlayerReached() const { return state().IsPlayerReached; }
  bool IsAIReached() const { return state().IsAIReached; }
  bool IsPlayerWin() const { return state().IsPlayerWin; }
  int GiftBoxNum() const { return state().GiftBoxNum; }
  bool IsIntro() const { return state().IsIntro; }
  bool _canPlayerMove() const { return state()._canPlayerMove; }
  bool Inputrestriction() const { return state().Inputrestriction; }
  float diff() const { return diff_; }
  float prevdragvalue() const { return prevdragvalue_; }
  bool Onpointerenter() const { return onpointerenter_; }
  bool ActivateShield() const { return activateShield_; }

  // ---- lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

  // ---- set-up steps, run in this order on creation
  void Set_SelectedCoaster();
  void Ins_PlayerCosters();
  void Check_AIProbability();
  void Ins_AICosters();
  void Start_Intro();
  int Get_ActualCoaster();
  int Get_AICoaster();

  // ---- outcome
  void OnFisnish();
  void OnAIReachedwithDelay();
  void Show_LC();
  void Show_LF();
  void SetGiftBox();
  void Set_CoastertoFinish();

  // ---- power-ups and cars
  void Enablebooster();
  void Disablebooster();
  void EnableShield();
  void DisableShield();
  void EnableMagnet();
  void DisableMagnet();
  void EnableAIbooster();
  void DisableAIbooster();
  void EnableAIShield();
  void DisableAIShield();
  void EnableAIMagnet();
  void DisableAIMagnet();
  void Addtrailer();
  void AddAITrailer();
  void Mastercollapesed();
  void AIcollapesed();
  void EnableGhost(bool status);
  void MakeShieldFalse();

  // The player's and the AI's head cars, or null.
  PathFollower* PlayerHead() const;
  PathFollower* AIHead() const;

 private:
  // The race's state, of this controller's scene (resolved on first use: a
  // controller made outside a scene uses the active scene's).
  mutable RaceState* state_ = nullptr;
  RaceState& state() const { return state_ ? *state_ : ResolveState(); }
  RaceState& ResolveState() const;

  // ---- set-up state
  int noofcoasters_ = 1;
  engine::Ref<Pathhandler> path_;
  int currentLvl_ = 0, currentUpgrade_ = 0, currentPlayerSpeedLvl_ = 0;
  int actualCoastertoPlay_ = 0, currentAICoaster_ = 0, currentAISpeedLvl_ = 0;

  // ---- driving
  float diff_ = 0;
  float prevdragvalue_ = 0;
  bool onpointerenter_ = false;
  engine::Vec3 initpos_{0, 0, 0}, dragpos_{0, 0, 0};
  float fBoostEnableTimer_ = 0;
  int iTouchCount_ = 0;
  bool bCheckBoosterTime_ = false;
  std::vector<engine::Ref<engine::GameObject>> poolparticles_;
  float playerDist_ = 0, aiDist_ = 0;
  float shieldTimer_ = 0;
  bool activateShield_ = false;

  CoasterTrain& TrainOf(RaceSide side) { return side == RaceSide::Player ? state().player : state().ai; }
  void SetMagnet(bool& flag, bool on);
  void FixedSpeedStep(float dt);
  void DriveTrain(CoasterTrain& train, bool stopped, bool slowed, float dt);
  void ReadTouch();
  bool CountDoubleTap();
  void DeveloperKeys();
  void AIPowerUps();
  void SpawnTrain(CoasterTrain& train, int count);
  PathFollower* SpawnCar(const CoasterTrain& train, const engine::Template& t, int index);
  void DressCar(const CoasterTrain& train, PathFollower& car, int index);
  void LinkTrain(CoasterTrain& train);
  void PlaceBehind(PathFollower& car, PathFollower& front, float gap);
  void CloseUp(CoasterTrain& train);
  void AddCar(CoasterTrain& train);
  void LoseCar(CoasterTrain& train);
  void StartBooster(CoasterTrain& train);
  void EndBooster(CoasterTrain& train);
  void ShieldCars(const CoasterTrain& train);
  engine::GameObject* TakeCrashBurst();
  void ShowCrashBurst(PathFollower& head);
  void RefreshHudCarCount();
};
