#pragma once
// A running engine with one scene, a track spline and coaster cars made from
// the real car templates. The race controller is a bare Playercontroller
// published as the live one without running its race set-up, so a test sets
// only the values the cars read (_canPlayerMove, speed, _fShieldDuration).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/spline/PathCreator.h"
#include "race/Coaster.h"
#include "race/CoasterCars.h"
#include "race/GameManager.h"
#include "race/Pathhandler.h"
#include "race/PathFollower.h"
#include "race/Playercontroller.h"

namespace race_test {

using namespace engine;

inline constexpr float kFrame = 1.0f / 60.0f;

// Angle in degrees between two rotations.
inline float AngleBetween(const Quat& a, const Quat& b) {
  const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(std::min(1.0f, d)) * kRad2Deg;
}

class CarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Pathhandler::IsPlaying = true;
    coaster_.Name = "Test coaster";
    CoasterCars::AttachTemplates(coaster_, 0);
  }
  void TearDown() override {
    GameManager::Instance.reset();
    Pathhandler::IsPlaying = true;
  }

  // Loads a scene with `build` (may be empty) and makes it live.
  void Load(std::function<void(Scene&)> build = nullptr) {
    engine_.scenes().Register("Race", [build](Scene& s) {
      if (build) build(s);
    });
    engine_.scenes().LoadImmediately("Race");
  }
  Scene& scene() { return engine_.scenes().GetActiveScene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  // The live race controller; its set-up never runs.
  Playercontroller& Race(bool canPlayerMove = true) {
    race_ = std::make_unique<Playercontroller>();
    if (canPlayerMove) race_->ReleaseTrain();
    Playercontroller::currentpathfollower = race_.get();
    return *race_;
  }

  // A track through `points` (normals angle 0: a flat track keeps +y up).
  PathCreator* Track(const std::vector<Vec3>& points) {
    GameObject* go = scene().CreateObject("Track");
    auto* creator = go->AddComponent<PathCreator>();
    creator->SetBezierPath(BezierPath(points));
    return creator;
  }
  PathCreator* StraightTrack() { return Track({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}); }
  // A gentle left-hand arc of radius 40 from the origin, heading +z at the
  // start and turning 86 degrees over about 60 units.
  PathCreator* CurvedTrack() {
    std::vector<Vec3> points;
    for (int i = 0; i <= 6; ++i) {
      const float a = i * 0.25f;  // radians round the arc's centre at (-40, 0, 0)
      points.push_back({-40.0f + 40.0f * std::cos(a), 0, 40.0f * std::sin(a)});
    }
    return Track(points);
  }

  // A car from the test coaster's head or trailer template, placed on `track`.
  PathFollower* Car(bool head, PathCreator* track, float distance, float speed = 0) {
    GameObject* go = Instantiate(head ? coaster_.CoasterPrefab : coaster_.CoasterTrailer);
    auto* car = go->GetComponent<PathFollower>();
    car->Ismaster = head;
    car->trackPath = track;
    car->distanceTravelled = distance;
    car->speed = speed;
    if (track) {
      const VertexPath& path = track->path();
      go->transform().SetPositionAndRotation(path.GetPointAtDistance(distance, car->endOfPathInstruction),
                                             path.GetRotationAtDistance(distance, car->endOfPathInstruction));
    }
    return car;
  }

  Engine engine_;
  Coaster coaster_;
  std::unique_ptr<Playercontroller> race_;
};

}  // namespace race_test
