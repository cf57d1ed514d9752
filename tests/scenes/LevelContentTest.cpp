// A level's content placed into a scene: volumes where the file puts them,
// with the components their kinds need.
#include <gtest/gtest.h>

#include "menu/S_ChestBoxHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/spline/BezierPath.h"
#include "platform/spline/VertexPath.h"
#include "race/CoasterTrigger.h"
#include "race/Dynamicobjects.h"
#include "race/FinishPointHandler.h"
#include "race/GlassBreak.h"
#include "race/TrackFallHandler.h"
#include "scenes/LevelCheck.h"
#include "scenes/LevelContent.h"
#include "scenes/LevelFile.h"

namespace {

using namespace engine;
using scenes::LevelFile;

// Fills a level description by hand and checks what scenes::PlaceLevelContent makes of it, with no
// file read. T and S build single entries, CurvedLevel gathers them, and Place() turns the result
// into the active scene and the track path that the tests measure against. A trigger's name is set
// to its kind, which is how Named() finds the placed object again. Place() has to run before
// scene(), Named() or path_ is of use.
scenes::LevelTrigger T(const char* kind, const char* tag, float distance, float lateral = 0, float height = 0) {
  scenes::LevelTrigger t;
  t.kind = kind;
  t.tag = tag;
  t.name = kind;
  t.distance = distance;
  t.lateral = lateral;
  t.height = height;
  return t;
}

scenes::LevelScenery S(const char* kind, float distance, float lateral = 0) {
  scenes::LevelScenery s;
  s.kind = kind;
  s.distance = distance;
  s.lateral = lateral;
  return s;
}

// A level on a left-hand curve, so that "lateral" and "along" are tested off the world axes.
LevelFile CurvedLevel() {
  LevelFile level;
  level.scene = "Test_Level";
  level.theme = "Candy";
  std::vector<Vec3> points;
  // Nine points on a circle of radius 60 around (-60, 0, 0), starting at the origin. The last
  // angle is 1.6 rad, an arc of about 96 units, so the farthest entries, the chests at 75, still
  // lie on the track.
  for (int i = 0; i <= 8; ++i) {
    const float a = i * 0.2f;
    points.push_back({-60.0f + 60.0f * std::cos(a), 0, 60.0f * std::sin(a)});
  }
  level.track.containers = {points};
  level.triggers.push_back(T("Coin", "Coin", 20, 0.5f, 0.3f));
  scenes::LevelTrigger cam = T("Camera1", "Untagged", 40);
  cam.hasMarker = true;
  // An offset in the volume's own frame, not a world position: the side-view test takes it through
  // TransformPoint.
  cam.marker = {9, 4, 12};
  // The spans touch at 22. Their middles, 19 and 25, are where the side-view test looks for the
  // two pieces.
  cam.fall = {{16, 22}, {22, 28}};
  level.triggers.push_back(cam);
  scenes::LevelTrigger drag = T("Help_Drag", "Untagged", 2);
  drag.stage = 1;
  level.triggers.push_back(drag);
  scenes::LevelTrigger booster = T("Help_Booster", "Untagged", 2);
  booster.stage = 2;
  level.triggers.push_back(booster);
  level.triggers.push_back(T("Finish", "Finish", 70));
  // Each type from 0 to 3 once, in mixed order, so a list filled in file order would fail the
  // chest test. The fileOrder array there repeats this sequence and has to change with it.
  for (int type : {2, 0, 3, 1}) {
    scenes::LevelScenery chest = S("ChestDisplay", 75, 4);
    chest.chestType = type;
    level.scenery.push_back(chest);
  }
  level.scenery.push_back(S("KnockOver", 30, -0.8f));
  level.scenery.push_back(S("Glass", 50));
  scenes::LevelScenery rock = S("Decoration", 60, 12);
  // The style becomes part of the object's name: the scenery test looks for "Decoration_rock".
  rock.style = "rock";
  rock.onGround = true;
  level.scenery.push_back(rock);
  return level;
}

class LevelContentTest : public ::testing::Test {
 protected:
  void Place(const LevelFile& level) {
    path_ = scenes::BuildTrackPath(level);
    // The builder keeps its own copy of the level but reaches path_ through this, so path_ has to
    // be built first. As a member it also gives the tests the same path the content was placed on.
    engine_.scenes().Register("Level", [this, level](Scene& s) { scenes::PlaceLevelContent(s, level, path_); });
    engine_.scenes().LoadImmediately("Level");
  }
  Scene& scene() { return engine_.scenes().GetActiveScene(); }
  // Gives the first match in the scene's order, or null, so it suits names that occur once.
  GameObject* Named(const std::string& name) {
    for (const auto& go : scene().objects()) {
      if (go->name == name) return go.get();
    }
    return nullptr;
  }

  Engine engine_;
  VertexPath path_;
};

TEST_F(LevelContentTest, VolumesSitAtTheirSpotInTheTracksFrame) {
  Place(CurvedLevel());
  GameObject* coin = Named("Coin");
  ASSERT_NE(coin, nullptr);
  const Quat q = path_.GetRotationAtDistance(20, EndOfPathInstruction::Stop);
  // Lateral is x and height is y in the track's frame. By distance 20 the curve has turned 20/60
  // rad, about 19 degrees, so an offset added along the world axes would miss the tolerance.
  const Vec3 expected = path_.GetPointAtDistance(20, EndOfPathInstruction::Stop) + q * Vec3(0.5f, 0.3f, 0);
  EXPECT_LT(glm::distance(coin->transform().position(), expected), 1e-4f);
  EXPECT_LT(glm::distance(coin->transform().forward(), q * kVecForward), 1e-4f);
  EXPECT_EQ(coin->tag, "Coin");
  auto* trigger = coin->GetComponent<CoasterTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->currenttriggertype, Triggertype::Coin);
  EXPECT_TRUE(coin->GetComponent<BoxCollider>()->isTrigger());
  // A plain volume has no trigger component.
  GameObject* finish = Named("Finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->tag, "Finish");
  EXPECT_EQ(finish->GetComponent<CoasterTrigger>(), nullptr);
}

// The side view's marker is the volume's first child; its track run holds the
// pieces of its spans, still until they fall.
TEST_F(LevelContentTest, SideViewHasItsMarkerAndItsTrackRun) {
  Place(CurvedLevel());
  GameObject* cam = Named("Camera1");
  ASSERT_NE(cam, nullptr);
  ASSERT_GT(cam->transform().childCount(), 0);
  EXPECT_LT(glm::distance(cam->transform().GetChild(0)->position(), cam->transform().TransformPoint({9, 4, 12})),
            1e-4f);
  TrackFallHandler* run = cam->GetComponent<CoasterTrigger>()->FallTrack.get();
  ASSERT_NE(run, nullptr);
  // Has to stop the test on a wrong count, since the loop below indexes two pieces.
  ASSERT_EQ(run->TrackPieces.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const auto& piece = run->TrackPieces[i];
    ASSERT_TRUE(piece);
    EXPECT_TRUE(piece->isKinematic);
    const float mid = i == 0 ? 19 : 25;
    EXPECT_LT(glm::distance(piece->transform().position(), path_.GetPointAtDistance(mid, EndOfPathInstruction::Stop)),
              1e-3f);
  }
}

// Tutorial content of each stage lies under that stage's root.
TEST_F(LevelContentTest, StageContentGoesUnderItsStageRoot) {
  Place(CurvedLevel());
  GameObject* drag = Named("Help_Drag");
  GameObject* booster = Named("Help_Booster");
  ASSERT_TRUE(drag && booster);
  ASSERT_NE(drag->transform().parent(), nullptr);
  ASSERT_NE(booster->transform().parent(), nullptr);
  EXPECT_EQ(drag->transform().parent()->gameObject().name, scenes::kStageOneRoot);
  EXPECT_EQ(booster->transform().parent()->gameObject().name, scenes::kStageTwoRoot);
  // The coin was given no stage, so it stays at the top of the scene.
  EXPECT_EQ(Named("Coin")->transform().parent(), nullptr);
}

// The chests wait hidden, listed by gift type whatever their order in the file.
TEST_F(LevelContentTest, ChestsAreHiddenAndListedByGiftType) {
  Place(CurvedLevel());
  FinishPointHandler* finish = FinishPointHandler::Instance.get();
  ASSERT_NE(finish, nullptr);
  EXPECT_FALSE(finish->_particles.empty());
  ASSERT_EQ(finish->mlist_ChestBox.size(), 4u);
  std::vector<S_ChestBoxHandler*> chests;
  // Relies on objects() listing the chests in the order they were placed: chests[i] has to be the
  // i-th chest of the file for the comparison below.
  for (const auto& go : scene().objects()) {
    if (auto* c = go->GetComponent<S_ChestBoxHandler>()) chests.push_back(c);
  }
  ASSERT_EQ(chests.size(), 4u);
  const int fileOrder[] = {2, 0, 3, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(chests[i]->gameObject().activeSelf());
    // For example, the file's first chest has type 2, so it has to stand at index 2 of the list.
    EXPECT_EQ(finish->mlist_ChestBox[fileOrder[i]].get(), chests[i]);
  }
}

TEST_F(LevelContentTest, SceneryGetsItsBehaviour) {
  Place(CurvedLevel());
  GameObject* crate = Named("KnockOver");
  ASSERT_NE(crate, nullptr);
  ASSERT_NE(crate->GetComponent<Dynamicobjects>(), nullptr);
  // A kinematic body is not moved by gravity or contacts, and a trigger box reports an overlap
  // without blocking, so the crate rests in place.
  EXPECT_TRUE(crate->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_TRUE(crate->GetComponent<BoxCollider>()->isTrigger());
  GameObject* pane = Named("Glass");
  ASSERT_NE(pane, nullptr);
  auto* glass = pane->GetComponent<GlassBreak>();
  ASSERT_NE(glass, nullptr);
  EXPECT_TRUE(glass->_glassBreak && glass->_glassBreak2);
  GameObject* rock = Named("Decoration_rock");
  ASSERT_NE(rock, nullptr);
  // The track lies at height 0, so -6 can only come from onGround.
  EXPECT_FLOAT_EQ(rock->transform().position().y, -6);
  EXPECT_EQ(rock->GetComponent<BoxCollider>(), nullptr);
}

// A coin's look turns while its volume, which the physics world tracks,
// stays put; far from the main camera the look is left still. Without a
// camera every look turns.
struct SpinCase {
  const char* label;
  friend void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.label; }
  bool camera;
  float cameraDistance;  // units from the coin
  bool turns;
};

// Uses WithParamInterface because the fixture already derives from Test; TestWithParam would bring
// in a second Test base.
class LevelContentSpin : public LevelContentTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(LevelContentSpin, OnlyTheLookTurnsAndOnlyNearTheCamera) {
  const SpinCase& c = GetParam();
  Place(CurvedLevel());
  GameObject* coin = Named("Coin");
  ASSERT_NE(coin, nullptr);
  // Null when the coin has no child, so that the assertion below reports it before GetChild(0) is
  // tried.
  GameObject* look = coin->transform().childCount() > 0 ? &coin->transform().GetChild(0)->gameObject() : nullptr;
  ASSERT_NE(look, nullptr);
  if (c.camera) {
    GameObject* cam = scene().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    // Offset along one world axis only, so the distance to the coin is exactly cameraDistance.
    cam->transform().SetPosition(coin->transform().position() + Vec3(0, 0, -c.cameraDistance));
  }
  const Mat4 volume = coin->transform().localToWorldMatrix();
  const Quat rest = look->transform().localRotation();
  // Twenty frames are a third of a second, so passing the 10 degree mark below takes more than 30
  // degrees per second.
  for (int i = 0; i < 20; ++i) engine_.Frame(1.0f / 60.0f);
  EXPECT_EQ(coin->transform().localToWorldMatrix(), volume);
  // Compares forward directions, so a spin about the forward axis itself would read as 0.
  const float turned = Angle(rest * kVecForward, look->transform().localRotation() * kVecForward);
  EXPECT_EQ(turned > 10, c.turns) << turned << " degrees";
}

// The label becomes part of the test's name, so it has to be unique and hold only letters, digits
// or underscores. NoCamera's distance of 0 is not read, as no camera is made.
INSTANTIATE_TEST_SUITE_P(Looks, LevelContentSpin,
                         ::testing::Values(SpinCase{"NearTheCamera", true, 10, true},
                                           SpinCase{"FarFromTheCamera", true, 120, false},
                                           SpinCase{"NoCamera", false, 0, true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
