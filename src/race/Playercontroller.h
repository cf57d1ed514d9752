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

class PathFollower;
class Pathhandler;
namespace engine {
class GameObject;
class ParticleSystem;
class VertexPath;
}  // namespace engine

class Playercontroller : public engine::Component {
 public:
  // The live race controller, set on creation.
  static inline engine::Ref<Playercontroller> currentpathfollower;

  // ---- race hooks, each with the race controller's handler (see the start step)
  static inline engine::SingleHook<> Enableboosteraction;
  static inline engine::SingleHook<> Addtraileraction;
  static inline engine::SingleHook<> EnableShieldaction;
  static inline engine::SingleHook<> EnableMagentaction;
  static inline engine::SingleHook<> AddAITraileraction;
  static inline engine::SingleHook<> EnableAIboosteraction;
  static inline engine::SingleHook<> EnableAIShieldaction;
  static inline engine::SingleHook<> EnableAIMagnetaction;

  // ---- race-wide power-up flags, cleared when the player's train is spawned
  static inline bool IsinShield = false;
  static inline bool IsinMagnet = false;
  static inline bool IsAI_inShield = false;
  static inline bool IsAI_inMagnet = false;

  // ---- set-up
  engine::Template Coasterprefab, CoasterTrailerPrefab;
  int Noofcoasters = 1;
  std::vector<engine::Ref<PathFollower>> Allcoasters;     // head car first
  std::vector<engine::Ref<PathFollower>> Pooledcoasters;  // collapsed cars kept for reuse
  engine::Template AICoasterprefab, AICoasterTrailerPrefab;
  int AINoofcoasters = 4;  // scene value
  std::vector<engine::Ref<PathFollower>> AllAICoasters;
  std::vector<engine::Ref<PathFollower>> AIPooledCoasters;
  const engine::VertexPath* currentpath = nullptr;  // the scene's track spline
  engine::Ref<Pathhandler> _path;
  float speed = 10;           // base speed of the player's train, units per second
  float AISpeed = 10;         // base speed of the AI's train
  float TrailerOffset = 0.75f;
  bool IsAINedeed = false;
  int CurrentTarget = 1;
  int TotalCoins = 0;
  int CurrentLvl = 0, CurrentUpgrade = 0, CurrentPlayerSpeedLvl = 0;
  int ActualCoastertoPlay = 0, CurrentAICoaster = 0, CurrentAISpeedLvl = 0;
  bool IsPlayerReached = false;
  bool IsAIReached = false;
  bool IsPlayerWin = false;
  int GiftBoxNum = 0;
  bool IsIntro = false;
  bool _canPlayerMove = false;
  bool _canAIMove = true;  // scene value
  bool Inputrestriction = false;

  // ---- driving
  float applyspeed = 0;
  float Boostermultiplier = 1;
  float AIapplyspeed = 0;
  float AIBoostermultiplier = 1;
  float Dragspeedmodifier = 0.1f;  // degrees of lean per canvas unit of horizontal drag (scene value)
  float diff = 0;
  float prevdragvalue = 0;
  bool Onpointerenter = false;
  engine::Vec3 Initpos{0, 0, 0}, Dragpos{0, 0, 0};
  float _fBoostDuration = 3;   // seconds (scene value)
  float _fShieldDuration = 5;  // seconds (scene value)
  float _fBoostEnableTimer = 0;
  int _iTouchCount = 0;
  bool _bCheckBoosterTime = false;
  engine::Template particleSystem;  // crash burst
  std::vector<engine::Ref<engine::GameObject>> Poolparticles;
  engine::Ref<engine::ParticleSystem> _pBoosterEffect, _pShieldEffect;
  float PlayerDist = 0, AIDist = 0;
  float ShieldTimer = 0;
  bool ActivateShield = false;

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
  void FixedSpeedStep(float dt);
  void ReadTouch();
  bool CountDoubleTap();
  void DeveloperKeys();
  void AIPowerUps();
  PathFollower* SpawnCar(const engine::Template& t, int index, bool ai);
  void LinkTrain(std::vector<engine::Ref<PathFollower>>& train);
  void PlaceBehind(PathFollower& car, PathFollower& front, float gap);
  void CloseUp(std::vector<engine::Ref<PathFollower>>& train, float extraGapForSecond);
  engine::GameObject* TakeCrashBurst();
  void ShowCrashBurst(PathFollower& head);
  void RefreshHudCarCount();
};
