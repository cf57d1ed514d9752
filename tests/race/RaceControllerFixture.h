#pragma once
// A headless race driven by the real race controller and state holder: one
// engine per test with a fixed frame time, saved settings in memory (written
// by the test before the race scene is built), input fed through InputDriver
// in canvas units on a window half the canvas size, and a seeded random
// source. The race scene is either a straight 400-unit track with the race
// controller's scene values of the test, or a real level file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/PathCreator.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "profile/S_PreferenceHandler.h"
#include "race/CoasterTrigger.h"
#include "race/GameManager.h"
#include "race/PathFollower.h"
#include "race/Pathhandler.h"
#include "race/Playercontroller.h"
#include "race/UImanager.h"
#include "scenes/RaceSceneBuilder.h"

namespace race_test {

using Profile = S_PreferenceHandler;

// Angle in degrees between two rotations.
inline float AngleBetweenDegrees(const engine::Quat& a, const engine::Quat& b) {
  const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(std::min(1.0f, d)) * engine::kRad2Deg;
}

// The race controller's scene values and what else the straight race holds.
struct RaceValues {
  float boostDuration = 3;    // seconds
  float shieldDuration = 5;   // seconds
  float dragModifier = 0.1f;  // degrees of lean per canvas unit
  int aiCars = 4;
  bool aiCanMove = true;
  bool hud = false;  // a bare HUD component: the coin count of the race and the result hand-over
  int coins = 0;     // coin pickups (objects tagged "Coin") beside the track
};

class RaceControllerTest : public ::testing::Test {
 protected:
  static constexpr float kTrackLength = 400;

  void SetUp() override {
    Pathhandler::IsPlaying = true;
    engine::Prefs::OpenInMemory();
    engine::Input::Reset();
    // Half the canvas: a drag in canvas units is half as many pixels.
    engine::Input::SetScreenSize({540, 960});
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(0.02f);
    engine::Random::InitState(20240611);
    engine_ = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine_);
    engine::Tweener::Install(*engine_);
    input_.Attach(*engine_);
  }
  void TearDown() override {
    input_.Detach();
    engine::Tweener::Clear();
    engine_.reset();
    engine::Input::Reset();
    engine::Prefs::Close();
    Pathhandler::IsPlaying = true;
  }

  // ---- the profile the race reads
  static void SinglePlayer(int level, int coaster = 0) {
    Profile::SelectedMode(0);
    Profile::SelectedLevelSP(level);
    Profile::SelectedUprade(coaster);
  }
  static void MultiPlayer(int theme, int track, int coaster = 0) {
    Profile::SelectedMode(1);
    Profile::SelectedTheme(theme);
    Profile::SelectedLevelMP(track);
    Profile::SelectedUprade(coaster);
  }

  // ---- opening a race (each test opens its first race once; a second
  // OpenStraightRace is a new race in a new scene)
  void OpenStraightRace(const RaceValues& v = {}) {
    const std::string name = "Race" + std::to_string(races_++);
    engine_->scenes().Register(name, [v](engine::Scene& s) { BuildStraightRace(s, v); });
    Open(name);
  }
  void OpenLevel(const std::string& level) {
    engine_->scenes().Register(level, [level](engine::Scene& s) { scenes::BuildRaceSceneFromFile(s, level); });
    Open(level);
  }
  // What the start button does: the train leaves its intro and the race plays.
  void StartRace() {
    if (UImanager::Instance) {
      UImanager::Instance->Btn_StratClick();
      return;
    }
    Playercontroller::StartRace();
  }

  // ---- time; frames of frameTime_ seconds (one physics step each at 0.02)
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(frameTime_);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / frameTime_))); }

  // ---- the race
  Playercontroller& race() { return *Playercontroller::currentpathfollower; }
  e_GameState state() { return GameManager::State(); }
  PathFollower& head() { return *race().Allcoasters().front(); }
  PathFollower& aiHead() { return *race().AllAICoasters().front(); }
  int cars() { return static_cast<int>(race().Allcoasters().size()); }
  engine::Scene& scene() { return engine_->scenes().GetActiveScene(); }
  static std::vector<float> Distances(const std::vector<engine::Ref<PathFollower>>& train) {
    std::vector<float> d;
    for (const auto& car : train) d.push_back(car->distanceTravelled);
    return d;
  }
  // Moves a whole train along the track so that its head car is at `headDistance`.
  static void MoveTrain(const std::vector<engine::Ref<PathFollower>>& train, float headDistance) {
    const float shift = headDistance - train.front()->distanceTravelled;
    for (const auto& car : train) car->distanceTravelled += shift;
  }

  // A trigger volume across the track at `distance`, as the level files place them.
  engine::GameObject* Volume(const std::string& name, const std::string& tag, float distance) {
    engine::GameObject* go = scene().CreateObject(name);
    go->tag = tag;
    const engine::VertexPath& path = race().currentpath() ? *race().currentpath() : TrackPath();
    const engine::Quat q = path.GetRotationAtDistance(distance);
    go->transform().SetPositionAndRotation(path.GetPointAtDistance(distance) + q * engine::Vec3(0, 1, 0), q);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({6, 4, 1});
    return go;
  }
  // The finish line of a level: the finish entry (the player's volume, which
  // is also the AI's finish-entry trigger) and the finish 10 units on.
  void FinishLine(float entryDistance) {
    engine::GameObject* entry = Volume("FinishEntry", "Finish_Entry", entryDistance);
    entry->AddComponent<CoasterTrigger>()->currenttriggertype = Triggertype::FinishEntry;
    Volume("Finish", "Finish", entryDistance + 10);
  }

  engine::InputDriver& input() { return input_; }

  float frameTime_ = 0.02f;
  std::unique_ptr<engine::Engine> engine_;

 private:
  void Open(const std::string& name) {
    engine_->scenes().LoadImmediately(name);
    // Past the race controller's intro hold (0.1 s after the spawn).
    Seconds(0.2f);
  }
  const engine::VertexPath& TrackPath() { return scene().FindObjectOfType<Pathhandler>()->trackPath->path(); }

  static void BuildStraightRace(engine::Scene& s, const RaceValues& v) {
    engine::GameObject* track = s.CreateObject("Track");
    auto* creator = track->AddComponent<engine::PathCreator>();
    auto* builder = track->AddComponent<Pathhandler>();
    builder->globalangle = 0;
    engine::GameObject* points = s.CreateObject("Points_0", &track->transform());
    for (int i = 0; i <= 4; ++i) {
      s.CreateObject("Point_" + std::to_string(i), &points->transform())
          ->transform()
          .SetPosition({0, 0, kTrackLength * i / 4});
    }
    builder->Pathcontainer.emplace_back(points);
    builder->trackPath = creator;
    builder->Createpath();
    for (int i = 0; i < v.coins; ++i) s.CreateObject("Coin_" + std::to_string(i))->tag = "Coin";

    s.CreateObject("GameManager")->AddComponent<GameManager>();
    auto* pc = s.CreateObject("Playercontroller")->AddComponent<Playercontroller>();
    pc->_fBoostDuration = v.boostDuration;
    pc->_fShieldDuration = v.shieldDuration;
    pc->Dragspeedmodifier = v.dragModifier;
    pc->AINoofcoasters = v.aiCars;
    pc->_canAIMove = v.aiCanMove;
    if (v.hud) s.CreateObject("HUD")->AddComponent<UImanager>();
  }

  engine::InputDriver input_;
  int races_ = 0;
};

}  // namespace race_test
