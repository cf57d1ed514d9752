// The race camera over every shipped level: the autoplay bot plays the
// tutorial's two stages and every multi-player track (which between them race
// on every level file), and ten times a second of the race the camera must
// show the player's head car, with nothing drawn between the lens and it:
// no scenery, no track, no other car of the player's own train.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiPath.h"
#include "profile/S_PreferenceHandler.h"
#include "race/Camerahandler.h"
#include "race/GameManager.h"
#include "race/PathFollower.h"
#include "race/Playercontroller.h"
#include "scenes/BuildList.h"

namespace {

using engine::Vec3;
using Prefs = S_PreferenceHandler;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSampleFrames = 6;
// The window's shape: portrait, 9:16.
constexpr float kAspect = 9.0f / 16.0f;
// Units from the camera beyond which the train looks too small to play by.
constexpr float kFarthest = 36;
// The head car's point the camera must see: the top of its body, where its riders sit.
const Vec3 kHeadPoint{0, 0.6f, 0};
// Units of the sight line at the head car's end that belong to the car itself.
constexpr float kOwnReach = 0.45f;
// Samples in a row (0.3 s) a fault must last to count: a thin piece the train
// runs through (a pane's frame, a pickup just taken) sweeps across the sight
// line in a blink as the camera follows through it; a slab stays.
constexpr int kPersist = 3;

struct Race {
  std::string label;
  std::string scene;
  int levelSP = -1;   // the tutorial's stages: single-player level 0 or 1
  int theme = -1, track = -1;
};

void PrintTo(const Race& r, std::ostream* os) { *os << r.label; }

std::vector<Race> Races() {
  std::vector<Race> races{{"Interaction_stage_1", "Interaction", 0}, {"Interaction_stage_2", "Interaction", 1}};
  const char* themes[] = {"Sky", "Choco", "Blue", "Mountain", "Candy"};
  for (int t = 0; t < 5; ++t) {
    for (int i = 0; i < 3; ++i) {
      const std::string scene = std::string(themes[t]) + "_Level_" + std::to_string(i + 1);
      races.push_back({scene, scene, -1, t, i});
    }
  }
  return races;
}

// Segment a + s (b - a), s in [0, smax], against a triangle; true on a crossing.
bool Crosses(const Vec3& a, const Vec3& d, float smin, float smax, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  const Vec3 e1 = p1 - p0, e2 = p2 - p0;
  const Vec3 h = glm::cross(d, e2);
  const float det = glm::dot(e1, h);
  if (std::fabs(det) < 1e-9f) return false;
  const float inv = 1.0f / det;
  const Vec3 s = a - p0;
  const float u = glm::dot(s, h) * inv;
  if (u < 0 || u > 1) return false;
  const Vec3 q = glm::cross(s, e1);
  const float v = glm::dot(d, q) * inv;
  if (v < 0 || u + v > 1) return false;
  const float t = glm::dot(e2, q) * inv;
  return t > smin && t < smax;
}

// The world box of a mesh's bounds against the segment (slab test).
bool BoxCrosses(const engine::Mat4& m, const engine::Bounds& b, const Vec3& a, const Vec3& d, float smax) {
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (int i = 0; i < 8; ++i) {
    const Vec3 c = b.center + Vec3(i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                                   i & 4 ? b.extents.z : -b.extents.z);
    const Vec3 w(m * engine::Vec4(c, 1));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  float t0 = 0, t1 = smax;
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(d[k]) < 1e-9f) {
      if (a[k] < lo[k] || a[k] > hi[k]) return false;
      continue;
    }
    float ta = (lo[k] - a[k]) / d[k], tb = (hi[k] - a[k]) / d[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

bool MeshCrosses(const engine::MeshRenderer& r, const Vec3& a, const Vec3& d, float smin, float smax) {
  const auto* filter = r.gameObject().GetComponent<engine::MeshFilter>();
  const engine::Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
  if (!mesh || mesh->indices.empty()) return false;
  const engine::Mat4& m = r.transform().localToWorldMatrix();
  if (!BoxCrosses(m, mesh->bounds(), a, d, smax)) return false;
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    const Vec3 p0(m * engine::Vec4(mesh->positions[mesh->indices[i]], 1));
    const Vec3 p1(m * engine::Vec4(mesh->positions[mesh->indices[i + 1]], 1));
    const Vec3 p2(m * engine::Vec4(mesh->positions[mesh->indices[i + 2]], 1));
    if (Crosses(a, d, smin, smax, p0, p1, p2)) return true;
  }
  return false;
}

const engine::GameObject* CarOf(const engine::Transform* t) {
  for (; t; t = t->parent()) {
    if (t->gameObject().GetComponent<PathFollower>()) return &t->gameObject();
  }
  return nullptr;
}

// What one race's camera got wrong, sample by sample. The close chase view
// (fixed by the race's rules just above and behind the head car) and a side
// view's far end look along the train, whose own riders may then stand in
// the sight line: those are counted apart and not held against the level.
struct Faults {
  int samples = 0, offScreen = 0, blocked = 0, trainInCloseOrSideView = 0;
  int offRun = 0, blockedRun = 0;  // samples in a row so far
  std::set<std::string> blockers;
  std::vector<std::string> examples;

  void Note(const std::string& what) {
    if (examples.size() < 8) examples.push_back(what);
  }
  // One sample's verdict; a fault counts once it has lasted kPersist samples.
  void Sample(bool off, const std::string& blocker, const std::string& what) {
    offRun = off ? offRun + 1 : 0;
    blockedRun = blocker.empty() ? 0 : blockedRun + 1;
    if (offRun == kPersist) ++offScreen, Note(what);
    if (blockedRun == kPersist) ++blocked, blockers.insert(blocker), Note(what);
  }
  std::string Report() const {
    std::ostringstream out;
    out << samples << " samples: head car off screen " << offScreen << " times, hidden " << blocked << " times";
    if (!blockers.empty()) {
      out << " (by";
      for (const auto& b : blockers) out << " " << b;
      out << ")";
    }
    out << "; the train's own riders in the sight line of a close or side view in " << trainInCloseOrSideView
        << " samples";
    for (const auto& e : examples) out << "\n  " << e;
    return out.str();
  }
};

// Closes the tutorial's hints as a player would, so that the race runs on.
void Coach(engine::InputDriver& driver) {
  const engine::Vec2 playArea{540, app::Autoplay::kFingerY};
  auto shown = [](const char* path) {
    engine::GameObject* go = engine::FindUiPath(path);
    return go && go->activeInHierarchy() ? go : nullptr;
  };
  if (!driver.idle()) return;
  for (const char* close : {"Tutorial/ObstacleHint/Panel/Btn_Ok", "Tutorial/AddCoasterHint/Panel/Btn_Ok",
                            "Tutorial/Btn_Shield"}) {
    if (engine::GameObject* go = shown(close)) {
      return driver.Tap(engine::ScreenToCanvas(engine::UiCenterOnScreen(go)));
    }
  }
  if (shown("Tutorial/BoosterHint")) {
    driver.Tap(playArea);
    driver.Tap(playArea);
  } else if (shown("Tutorial/DragHint")) {
    driver.Tap(playArea);
  }
}

class CameraView : public ::testing::TestWithParam<Race> {
 protected:
  void SetUp() override {
    engine::Prefs::OpenInMemory();
    engine::Random::InitState(7);
    engine::Audio::Init(true);
    engine::Animator::playMotions = false;
    engine::Input::Reset();
    engine::Input::SetScreenSize({1080, 1920});
  }
  void TearDown() override {
    engine::Tweener::Clear();
    engine::Audio::Shutdown();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    engine::Prefs::Close();
  }

  static void Check(Faults& f, float head, const engine::Camera& cam, const Camerahandler& rig,
                    const PathFollower& headCar, const Playercontroller& pc, const engine::Scene& scene) {
    ++f.samples;
    const Vec3 eye = cam.transform().position();
    const Vec3 target = headCar.Mainchildobj->transform().TransformPoint(kHeadPoint);
    const Vec3 vp = cam.WorldToViewportPoint(target, kAspect);
    char at[64];
    std::snprintf(at, sizeof at, "at %.1f: ", head);
    if (vp.z < cam.nearClipPlane || vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1 || vp.z > kFarthest) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "off screen (viewport %.2f %.2f, %.2f in front)", vp.x, vp.y, vp.z);
      f.Sample(true, "", at + std::string(buf));
      return;
    }
    const Vec3 d = target - eye;
    const float smax = std::max(0.0f, 1.0f - kOwnReach / glm::length(d));
    // What lies nearer than the near clip plane is cut away, not drawn.
    const float smin = cam.nearClipPlane / glm::length(d);
    std::set<const engine::GameObject*> ownTrain;
    for (const auto& car : pc.Allcoasters()) ownTrain.insert(&car->gameObject());
    bool trainInTheWay = false;
    for (const auto& owned : scene.objects()) {
      engine::GameObject* go = owned.get();
      if (!go || !go->activeInHierarchy()) continue;
      const auto* r = go->GetComponent<engine::MeshRenderer>();
      if (!r || !r->enabled()) continue;
      const engine::GameObject* car = CarOf(&go->transform());
      // The head car itself, and the AI's train, may stand in the way.
      if (car == &headCar.gameObject() || (car && !ownTrain.count(car))) continue;
      if (!MeshCrosses(*r, eye, d, smin, smax)) continue;
      // The normal chase, once the rig has caught up with its place after a side view.
      const bool chase = rig.IsChasing() && rig.offset == rig.closecameraoffset && rig.Followobject &&
                         glm::distance(eye, rig.Followobject->transform().TransformPoint(rig.offset)) < 3;
      if (car && !chase) {
        trainInTheWay = true;
        continue;
      }
      const std::string who = car ? "a car of the train" : go->name;
      const Vec3 rel = headCar.Mainchildobj->transform().InverseTransformPoint(eye);
      char from[80];
      std::snprintf(from, sizeof from, " (camera at %.1f %.1f %.1f from the head car)", rel.x, rel.y, rel.z);
      f.Sample(false, who, at + std::string("hidden by ") + who + from);
      return;
    }
    if (trainInTheWay) ++f.trainInCloseOrSideView;
    f.Sample(false, "", "");
  }
};

TEST_P(CameraView, ShowsTheHeadCarUnhiddenAllAlongTheRace) {
  const Race& race = GetParam();
  Faults faults;
  {
    engine::Engine e;
    engine::Audio::AttachTo(e);
    engine::Input::Install(e);
    engine::Ui::Install(e);
    engine::Tweener::Install(e);
    engine::InputDriver driver;
    driver.Attach(e);
    scenes::RegisterBuildList(e.scenes());
    if (race.levelSP >= 0) {
      Prefs::SelectedMode(0);
      Prefs::SelectedLevelSP(race.levelSP);
    } else {
      Prefs::SelectedMode(1);
      Prefs::SelectedTheme(race.theme);
      Prefs::SelectedLevelMP(race.track);
    }
    e.scenes().LoadImmediately(race.scene);
    app::Autoplay bot(driver, false);
    for (int f = 0; f < 60 * 240 && !bot.RaceOver(); ++f) {
      e.Frame(kDt);
      bot.Step();
      if (race.levelSP >= 0 && f % 10 == 0) Coach(driver);
      if (f % kSampleFrames != 0 || !GameManager::InGamePlay()) continue;
      const engine::Camera* cam = engine::Camera::main();
      const Playercontroller* pc = Playercontroller::currentpathfollower.get();
      if (!cam || !pc || pc->Allcoasters().empty()) continue;
      const Camerahandler* rig = cam->transform().parent()
                                     ? cam->transform().parent()->gameObject().GetComponent<Camerahandler>()
                                     : nullptr;
      if (!rig || !rig->Startnow) continue;
      const PathFollower& head = *pc->Allcoasters().front();
      Check(faults, head.distanceTravelled, *cam, *rig, head, *pc, e.scenes().GetActiveScene());
    }
    EXPECT_TRUE(bot.RaceOver()) << race.label << ": the race did not end";
  }
  EXPECT_GT(faults.samples, 100) << race.label;
  EXPECT_EQ(faults.offScreen + faults.blocked, 0) << race.label << ": " << faults.Report();
}

std::string CaseName(const ::testing::TestParamInfo<Race>& info) { return info.param.label; }

INSTANTIATE_TEST_SUITE_P(EveryLevel, CameraView, ::testing::ValuesIn(Races()), CaseName);

}  // namespace
