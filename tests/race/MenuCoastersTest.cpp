/*
 * Runs the menu's show train on closed loops and checks the spacing, position and heading of its
 * cars, then checks that a scene-list button opens the scene its label names. The handler lines up
 * the cars in its list along the path, and each car's distanceTravelled is compared with the point
 * the path gives for that distance. The train is tested on a plain square first and then on the
 * loop built for the real menu.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneFlowFixture.h"
#include "platform/spline/PathCreator.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "race/Initscene.h"
#include "race/MenuCoaster.h"
#include "race/MenuCoastersHandler.h"
#include "scenes/MenuShowLoop.h"

namespace {

using engine::Vec3;

class MenuCoastersTest : public race_test::SceneFlowFixture {
 protected:
  static constexpr int kCars = 4;

  void SetUp() override {
    SceneFlowFixture::SetUp();
    Register("Menu", [this](engine::Scene& s) {
      // The show loop: a closed square, 40 units a side.
      auto* loop = s.CreateObject("ShowLoop")->AddComponent<engine::PathCreator>();
      // The last argument closes the path, so the fourth side leads back to the start and the loop
      // is 160 units long.
      loop->SetBezierPath(engine::BezierPath({{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}}, true));
      auto* train = s.CreateObject("MenuTrain")->AddComponent<MenuCoastersHandler>();
      for (int i = 0; i < kCars; ++i) {
        cars_.push_back(s.CreateObject("Car_" + std::to_string(i), &train->transform())->AddComponent<MenuCoaster>());
        // The list order sets the place in the train: the first car added is the head.
        train->Allcoasters.emplace_back(cars_.back());
      }
    });
    Open("Menu");
  }
  const engine::VertexPath& loop() { return scene().FindObjectOfType<engine::PathCreator>()->path(); }

  std::vector<MenuCoaster*> cars_;
};

TEST_F(MenuCoastersTest, TheTrainLinesUpBehindItsHeadAndEveryCarSitsOnTheLoop) {
  // One frame has run: every car moved on by 10 units per second for one frame.
  const float moved = 10 * kDt;
  // Cars start 0.75 apart, with the last one at 0.75 and not at 0. For four cars the head is at 4
  // * 0.75 = 3, the next at 3 * 0.75 = 2.25.
  const float expected[kCars] = {3, 2.25f, 1.5f, 0.75f};
  for (int i = 0; i < kCars; ++i) {
    EXPECT_NEAR(cars_[i]->distanceTravelled, expected[i] + moved, 1e-4f) << "car " << i;
    const Vec3 at = loop().GetPointAtDistance(cars_[i]->distanceTravelled, engine::EndOfPathInstruction::Loop);
    EXPECT_NEAR(glm::distance(cars_[i]->transform().position(), at), 0, 1e-3f) << "car " << i;
  }
}

TEST_F(MenuCoastersTest, TheTrainGoesRoundTheLoopForEverKeepingItsSpacing) {
  Seconds(30);  // 300 units: nearly two rounds of the 160-unit loop
  for (int i = 1; i < kCars; ++i) {
    EXPECT_NEAR(cars_[i - 1]->distanceTravelled - cars_[i]->distanceTravelled, 0.75f, 1e-3f);
    const Vec3 a = cars_[i - 1]->transform().position(), b = cars_[i]->transform().position();
    // The straight line between two cars is a little shorter than the way along the loop where it
    // bends, hence the wider tolerance than for the travelled distances.
    EXPECT_NEAR(glm::distance(a, b), 0.75f, 0.05f) << "cars " << i - 1 << " and " << i << " are apart on the loop";
  }
  const engine::Quat along = loop().GetRotationAtDistance(cars_[0]->distanceTravelled, engine::EndOfPathInstruction::Loop);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. Above 0.99 the two rotations differ by less than about 17 degrees.
  EXPECT_GT(std::abs(glm::dot(cars_[0]->transform().rotation(), along)), 0.99f) << "the head car faces along the loop";
}

class MenuShowLoopTest : public race_test::SceneFlowFixture {};

TEST_F(MenuShowLoopTest, TheShowTrainRunsOnItsOwnLoopBesideTheRaceTrack) {
  Register("Hub", [](engine::Scene& s) {
    auto* track = s.CreateObject("Track")->AddComponent<engine::PathCreator>();
    track->SetBezierPath(engine::BezierPath({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}}));
    scenes::BuildMenuShowLoop(s, {.centre = {30, 0, 30}, .radius = 10});
  });
  Open("Hub");
  Seconds(4);
  engine::GameObject* train = scene().Find("ShowLoop/MenuTrain");
  ASSERT_NE(train, nullptr);
  const engine::VertexPath& loop = scene().Find("ShowLoop")->GetComponent<engine::PathCreator>()->path();
  for (auto* car : train->GetComponentsInChildren<MenuCoaster>()) {
    const Vec3 at = car->transform().position();
    EXPECT_NEAR(glm::distance(at, loop.GetPointAtDistance(car->distanceTravelled)), 0, 1e-3f) << car->name();
    // The loop is centred on x = 30 with radius 10, so its cars run between about 20 and 40, while
    // the race track lies at x = 0.
    EXPECT_GT(at.x, 15) << car->name() << " stays clear of the race track";
  }
}

class InitsceneTest : public race_test::SceneFlowFixture {};

TEST_F(InitsceneTest, ASceneButtonOpensTheSceneItsLabelNamesInsteadOfWhatItDidBefore) {
  bool oldHandlerRan = false;
  Register("Initscene", [&oldHandlerRan](engine::Scene& s) {
    engine::GameObject* canvas = engine::CreateCanvas(s, "Scenes");
    engine::GameObject* grid = engine::CreateUiObject(&canvas->transform(), "Grid", engine::Stretch());
    engine::GameObject* b = engine::CreateButton(&grid->transform(), "Btn_0",
                                                 engine::Place(engine::Anchor::Center, {0, 0}, {500, 160}),
                                                 {.label = "Target"});
    // The old handler is added before Initscene, so it is already on the button when that
    // component takes the button over and has to be gone by the tap.
    b->GetComponent<engine::Button>()->onClick.Add(nullptr, "Old", [&oldHandlerRan] { oldHandlerRan = true; });
    canvas->AddComponent<Initscene>()->Gridparent = grid;
  });
  Register("Target", [](engine::Scene&) {});
  Open("Initscene");
  Tap("Scenes/Grid/Btn_0");
  // One more frame gives the requested scene time to become active.
  Frames(1);
  EXPECT_EQ(activeScene(), "Target");
  EXPECT_FALSE(oldHandlerRan);
}

}  // namespace
