// A new player in the tutorial's first stage: someone who reads every hint,
// closes it, and acts only 0.4 s after it closed, with a human's lag on every
// obstacle that comes along. Such a player must win the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiPath.h"
#include "profile/S_PreferenceHandler.h"
#include "race/GameManager.h"
#include "race/PathFollower.h"
#include "race/Playercontroller.h"
#include "scenes/BuildList.h"
#include "scenes/LevelCheck.h"
#include "scenes/LevelFile.h"

namespace {

using engine::Input;
using engine::Vec2;

constexpr float kDt = 1.0f / 60.0f;
// Seconds from a hint closing, or an obstacle coming into sight, to the player's move.
constexpr float kReaction = 0.4f;
// Seconds a player takes to read a hint before closing it.
constexpr float kReading = 1.5f;
// Units ahead at which a player sees an obstacle coming.
constexpr float kSight = 36;
// Degrees beyond the least lean that passes, as a player overdoes it.
constexpr float kLeanMargin = 8;
// Seconds a steering drag takes.
constexpr float kDragSeconds = 0.25f;
const Vec2 kFinger{540, 700};

struct Obstacle {
  float distance;
  float lean;  // the lean the player goes for
};

class TutorialPlayer {
 public:
  explicit TutorialPlayer(std::vector<Obstacle> obstacles) : obstacles_(std::move(obstacles)) {}

  // One frame of the player: read the screen, maybe act. `now` is real seconds.
  void Step(float now) {
    Look(now);
    if (dragFrames_ > 0) return ContinueDrag();
    const std::string hint = ShownHint();
    if (!hint.empty()) {
      seen_.insert(hint);
      if (hintSince_ < 0) hintSince_ = now;
      if (now - hintSince_ >= kReading) CloseHint(hint);
      return;
    }
    if (hintSince_ >= 0) {
      hintSince_ = -1;
      closedAt_ = now;
    }
    if (now - closedAt_ < kReaction) return;
    Steer(now);
  }
  const std::set<std::string>& seen() const { return seen_; }

 private:
  static std::string ShownHint() {
    for (const char* name : {"DragHint", "ObstacleHint", "AddCoasterHint"}) {
      engine::GameObject* go = engine::FindUiPath(std::string("Tutorial/") + name);
      if (go && go->activeInHierarchy()) return name;
    }
    return "";
  }

  void CloseHint(const std::string& hint) {
    if (hint == "DragHint") {
      // The first touch of a drag closes it; this one steers nowhere yet.
      Input::InjectPointerDown(1, kFinger);
      Input::InjectPointerUp(1, kFinger);
      return;
    }
    engine::GameObject* ok = engine::FindUiPath("Tutorial/" + hint + "/Panel/Btn_Ok");
    ASSERT_NE(ok, nullptr) << hint << " has no control that closes it";
    const Vec2 at = engine::UiCenterOnScreen(ok);
    Input::InjectPointerDown(2, at);
    Input::InjectPointerUp(2, at);
  }

  // Notes when each obstacle comes into sight, hint or not.
  void Look(float now) {
    const PathFollower* head = Head();
    if (!head) return;
    sightedAt_.resize(obstacles_.size(), -1);
    for (size_t i = 0; i < obstacles_.size(); ++i) {
      if (sightedAt_[i] < 0 && obstacles_[i].distance < head->distanceTravelled + kSight) sightedAt_[i] = now;
    }
  }

  // Leans away from the next obstacle once it has been in sight for the
  // reaction time, and back upright once it is passed.
  void Steer(float now) {
    const PathFollower* head = Head();
    if (!head) return;
    float wanted = 0;
    for (size_t i = 0; i < obstacles_.size(); ++i) {
      const Obstacle& o = obstacles_[i];
      if (o.distance < head->distanceTravelled - 1.5f || sightedAt_[i] < 0) continue;
      if (now - sightedAt_[i] >= kReaction) wanted = o.lean;
      break;
    }
    if (std::fabs(wanted - lean_) < 2) return;
    StartDrag((wanted - lean_) / Playercontroller::currentpathfollower->Dragspeedmodifier);
    lean_ = wanted;
  }

  static const PathFollower* Head() {
    const Playercontroller* pc = Playercontroller::currentpathfollower.get();
    return pc && !pc->Allcoasters().empty() ? pc->Allcoasters().front().get() : nullptr;
  }

  void StartDrag(float canvasUnits) {
    dragFrames_ = static_cast<int>(kDragSeconds / kDt);
    dragStep_ = canvasUnits / static_cast<float>(dragFrames_);
    finger_ = kFinger;
    Input::InjectPointerDown(1, finger_);
  }
  void ContinueDrag() {
    finger_.x += dragStep_;
    Input::InjectPointerMove(1, finger_);
    if (--dragFrames_ == 0) Input::InjectPointerUp(1, finger_);
  }

  std::vector<Obstacle> obstacles_;
  std::vector<float> sightedAt_;
  std::set<std::string> seen_;
  float hintSince_ = -1, closedAt_ = -10, lean_ = 0;
  int dragFrames_ = 0;
  float dragStep_ = 0;
  Vec2 finger_{0, 0};
};

std::vector<Obstacle> StageOneObstacles() {
  scenes::LevelFile level;
  std::string error;
  EXPECT_TRUE(scenes::LevelFile::Load(std::string(COASTER_SOURCE_DIR) + "/data/levels/Interaction.json", level, error))
      << error;
  scenes::CarSection car;
  EXPECT_TRUE(scenes::ShippedCarSection(car, error)) << error;
  std::vector<Obstacle> out;
  for (const scenes::LevelTrigger& t : level.triggers) {
    if (t.kind != "Obstacle" || t.stage == 2) continue;
    const float pass = car.ClearingLean(scenes::SectionOf(t), 0);
    out.push_back({t.distance, pass + std::copysign(kLeanMargin, pass)});
  }
  return out;
}

TEST(TutorialStageOne, ANewPlayerWhoActsAfterEachHintClosesWinsIt) {
  engine::Prefs::OpenInMemory();
  Input::Reset();
  Input::SetScreenSize({1080, 1920});
  engine::Time::SetTimeScale(1);
  engine::Audio::Init(true);
  engine::Animator::playMotions = false;
  {
    engine::Engine e;
    engine::Audio::AttachTo(e);
    Input::Install(e);
    engine::Ui::Install(e);
    engine::Tweener::Install(e);
    scenes::RegisterBuildList(e.scenes());
    S_PreferenceHandler::SelectedLevelSP(0);
    e.scenes().LoadImmediately("Interaction");
    const std::vector<Obstacle> obstacles = StageOneObstacles();
    ASSERT_FALSE(obstacles.empty());
    TutorialPlayer player(obstacles);
    // The train's length just before the lesson's obstacle and just after it.
    int carsBefore = -1, carsAfter = -1;
    float now = 0;
    for (int f = 0; f < 60 * 300 && (GameManager::State() == e_GameState::Init || GameManager::InGamePlay());
         ++f, now += kDt) {
      e.Frame(kDt);
      player.Step(now);
      const Playercontroller* pc = Playercontroller::currentpathfollower.get();
      if (!pc || pc->Allcoasters().empty()) continue;
      const float head = pc->Allcoasters().front()->distanceTravelled;
      const int cars = static_cast<int>(pc->Allcoasters().size());
      if (head < obstacles.front().distance - 2) carsBefore = cars;
      if (carsAfter < 0 && head > obstacles.front().distance + 3) carsAfter = cars;
    }
    EXPECT_EQ(carsAfter, carsBefore) << "the lesson's own obstacle knocked a car off";
    const Playercontroller* pc = Playercontroller::currentpathfollower.get();
    ASSERT_NE(pc, nullptr);
    ASSERT_FALSE(pc->Allcoasters().empty());
    EXPECT_EQ(GameManager::State(), e_GameState::LC)
        << "the new player did not win stage one: " << pc->Allcoasters().size() << " cars at "
        << pc->Allcoasters().front()->distanceTravelled << " after " << now << " s";
    for (const char* hint : {"DragHint", "ObstacleHint", "AddCoasterHint"}) {
      EXPECT_TRUE(player.seen().count(hint)) << hint << " never showed";
    }
    engine::Tweener::Clear();
  }
  engine::Audio::Shutdown();
  Input::Reset();
  engine::Time::SetTimeScale(1);
  engine::Prefs::Close();
}

}  // namespace
