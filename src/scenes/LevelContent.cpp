#include "scenes/LevelContent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menu/S_ChestBoxHandler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrackMesh.h"
#include "platform/spline/VertexPath.h"
#include "race/CoasterTrigger.h"
#include "race/Dynamicobjects.h"
#include "race/FinishPointHandler.h"
#include "race/GlassBreak.h"
#include "race/TrackFallHandler.h"
#include "race/HelpVolume.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelLooks.h"
#include "scenes/ThemeLook.h"

namespace scenes {

using namespace engine;

namespace {

// Turns the looks of coins and pickups about their up axis and bobs them, all
// from one component. A look is a child without a collider, so its volume
// stays still and the physics world never has to refresh the volume's box.
// A visual effect only: looks farther than kSpinReach from the main camera
// are left as they are (with no camera every look turns).
class Spinners : public Component {
 public:
  static constexpr float kSpinReach = 80;  // units

  struct Spin {
    Ref<GameObject> look;
    float degreesPerSecond = 120;  // turn rate
    float bobHeight = 0;           // units up and down around the rest height
    float bobPeriod = 1.6f;        // seconds per bob
    Vec3 rest{0, 0, 0};            // local position at rest
  };

  void Add(GameObject& look, float degreesPerSecond, float bobHeight = 0) {
    spins_.push_back({Ref<GameObject>(&look), degreesPerSecond, bobHeight, 1.6f, look.transform().localPosition()});
  }

  void Update() override {
    phase_ += Time::deltaTime();
    // Nothing is drawn in a headless run: the looks' turn and bob are only seen.
    if (!engine::Animator::playMotions) return;
    const Camera* camera = MainCamera();
    const Vec3 eye = camera ? camera->transform().position() : Vec3(0);
    poses_.clear();
    for (const Spin& s : spins_) {
      GameObject* look = s.look.get();
      if (!look || !look->activeInHierarchy()) continue;
      Transform& t = look->transform();
      // The volume's position: it is still, so reading it costs no pose update.
      const Vec3 at = t.parent() ? t.parent()->position() : t.position();
      const Vec3 off = at - eye;
      if (camera && glm::dot(off, off) > kSpinReach * kSpinReach) continue;
      const SpinPose& pose = PoseFor(s);
      t.SetLocalRotation(pose.turn);
      if (s.bobHeight > 0) t.SetLocalPosition(s.rest + kVecUp * (s.bobHeight * pose.bob));
    }
  }

 private:
  // Finding the main camera walks the scene's objects, so the one found is
  // kept while it is live and looked for again every kCameraRecheck frames.
  static constexpr int kCameraRecheck = 60;
  const Camera* MainCamera() {
    Camera* kept = camera_.get();
    const bool live = kept && kept->enabled() && kept->gameObject().activeInHierarchy();
    if (!live || ++sinceFound_ >= kCameraRecheck) {
      camera_ = Camera::main();
      sinceFound_ = 0;
    }
    return camera_.get();
  }

  // Looks of one kind share their turn and bob: worked out once per frame.
  struct SpinPose {
    float degreesPerSecond, bobPeriod;
    Quat turn;
    float bob;  // -1..1
  };
  const SpinPose& PoseFor(const Spin& s) {
    for (const SpinPose& p : poses_) {
      if (p.degreesPerSecond == s.degreesPerSecond && p.bobPeriod == s.bobPeriod) return p;
    }
    poses_.push_back({s.degreesPerSecond, s.bobPeriod, AngleAxis(phase_ * s.degreesPerSecond, kVecUp),
                      std::sin(phase_ * 2 * kPi / s.bobPeriod)});
    return poses_.back();
  }

  std::vector<Spin> spins_;
  std::vector<SpinPose> poses_;
  float phase_ = 0;
  Ref<Camera> camera_;
  int sinceFound_ = 0;
};

// The arch look's scale over the track: posts 5 units either side of the
// centre line, the banner's lower edge 6.8 units above the rails.
const Vec3 kArchScale{2.7f, 3.3f, 1.0f};

struct Pose {
  Vec3 position;
  Quat rotation;
};

Pose SpotPose(const VertexPath& track, float distance, float lateral, float height) {
  const Vec3 p = track.GetPointAtDistance(distance, EndOfPathInstruction::Stop);
  const Quat q = track.GetRotationAtDistance(distance, EndOfPathInstruction::Stop);
  return {p + q * Vec3(lateral, height, 0), q};
}

// The track's heading at a distance as an upright rotation (yaw only).
Quat Heading(const VertexPath& track, float distance) {
  Vec3 dir = track.GetDirectionAtDistance(distance, EndOfPathInstruction::Stop);
  dir.y = 0;
  if (glm::length(dir) < 1e-4f) return kQuatIdentity;
  return LookRotation(glm::normalize(dir), kVecUp);
}

// Looks switch to their far twins this far from the camera (units): small
// pickups and obstacles, and the larger scenery (well into the fog: big
// shapes stay round as far as they read).
constexpr float kSmallFar = 30.0f;
constexpr float kSceneryFar = 150.0f;

struct Builder {
  Scene& scene;
  const LevelFile& level;
  const VertexPath& track;
  ContentPalette palette;
  std::shared_ptr<Material> plain = Material::Opaque();
  std::shared_ptr<Material> glow = [] {
    auto m = Material::Opaque();
    m->emissive = {0.25f, 0.22f, 0.12f};
    m->rim = 0.3f;
    return m;
  }();
  std::shared_ptr<Material> glass = [] {
    auto m = Material::Transparent({1, 1, 1, 0.35f});
    m->doubleSided = true;
    m->rim = 0.5f;
    return m;
  }();
  GameObject* stageRoots[3] = {nullptr, nullptr, nullptr};
  FinishPointHandler* finishPoint = nullptr;
  Spinners* spinners = nullptr;

  Spinners& Spin() {
    if (!spinners) spinners = scene.CreateObject("Spinners")->AddComponent<Spinners>();
    return *spinners;
  }

  GameObject* AddLook(const std::string& name, Transform* parent, Mesh mesh, std::shared_ptr<Material> material) {
    GameObject* go = scene.CreateObject(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(material));
    return go;
  }

  // Looks built once per key and shared by every object that shows them, so
  // that equal looks draw in one call; with a far twin beyond farDistance
  // units (0: none).
  struct SharedLook {
    std::shared_ptr<Mesh> near, far;
  };
  std::map<std::string, SharedLook> looks;

  template <class Build>
  GameObject* AddSharedLook(const std::string& name, Transform* parent, const std::string& key, Build build,
                            std::shared_ptr<Material> material, float farDistance = 0) {
    SharedLook& look = looks[key];
    if (!look.near) {
      look.near = std::make_shared<Mesh>(build(Detail::Near));
      if (farDistance > 0) look.far = std::make_shared<Mesh>(build(Detail::Far));
    }
    GameObject* go = scene.CreateObject(name, parent);
    auto* filter = go->AddComponent<MeshFilter>();
    filter->sharedMesh = look.near;
    if (look.far) {
      filter->farMesh = look.far;
      filter->farDistance = farDistance;
    }
    go->AddComponent<MeshRenderer>(std::move(material));
    return go;
  }

  static std::string KeyOf(const Vec3& v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f", v.x, v.y, v.z);
    return text;
  }

  Transform* StageRoot(int stage) {
    if (stage <= 0 || stage > 2) return nullptr;
    if (!stageRoots[stage]) stageRoots[stage] = scene.CreateObject(stage == 1 ? kStageOneRoot : kStageTwoRoot);
    return &stageRoots[stage]->transform();
  }

  // ---- trigger volumes ----------------------------------------------------------

  void PlaceTrigger(const LevelTrigger& t) {
    GameObject* go = scene.CreateObject(t.name, StageRoot(t.stage));
    go->tag = t.tag;
    const Pose pose = SpotPose(track, t.distance, t.lateral, t.height);
    go->transform().SetPositionAndRotation(pose.position, pose.rotation);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(t.size);
    if (t.hasMarker) scene.CreateObject("SideView", &go->transform())->transform().SetLocalPosition(t.marker);
    Triggertype type;
    if (CoasterTrigger::TypeOf(t.kind, type)) {
      auto* trigger = go->AddComponent<CoasterTrigger>();
      trigger->currenttriggertype = type;
      trigger->_fRotation = t._fRotation;
      if (!t.fall.empty()) trigger->FallTrack = PlaceFallRun(t);
    }
    Helphint hint;
    if (HelpVolume::HintOf(t.name, hint)) go->AddComponent<HelpVolume>()->hint = hint;
    DressTrigger(*go, t);
  }

  void DressTrigger(GameObject& go, const LevelTrigger& t) {
    Transform* at = &go.transform();
    if (t.kind == "Coin") {
      Spin().Add(*AddSharedLook("Look", at, "coin", CoinLook, glow, kSmallFar), 180);
    } else if (t.kind == "Coaster") {
      auto build = [this](Detail d) { return CarPickupLook(palette, d); };
      Spin().Add(*AddSharedLook("Look", at, "car", build, glow, kSmallFar), 90, 0.12f);
    } else if (t.kind == "Magnet") {
      Spin().Add(*AddSharedLook("Look", at, "magnet", [](Detail) { return MagnetLook(); }, glow), 120, 0.1f);
    } else if (t.kind == "Booster") {
      // The pad lies on the rails, below the volume's centre.
      AddSharedLook("Look", at, "booster", [](Detail) { return BoosterPadLook(); }, glow)
          ->transform()
          .SetLocalPosition({0, -t.height + 0.02f, 0});
    } else if (t.kind == "Shield") {
      AddSharedLook("Look", at, "shield", [](Detail) { return ShieldGateLook(); }, glow)
          ->transform()
          .SetLocalPosition({0, 1.1f - t.height, 0});
    } else if (t.kind == "Obstacle") {
      const float side = t.lateral >= 0 ? 1.0f : -1.0f;
      auto build = [&](Detail d) { return ObstacleLook(t.size, side, level.theme, palette, d); };
      AddSharedLook("Look", at, "obstacle" + KeyOf(t.size) + (side > 0 ? "r" : "l"), build, plain, kSmallFar);
    } else if (t.kind == "Finish" || t.kind == "FinishEntry") {
      const bool finish = t.kind == "Finish";
      GameObject* arch = AddSharedLook("Arch", at, finish ? "finish" : "entry",
                                       [&](Detail) { return ArchLook(finish, palette); }, plain);
      arch->transform().SetLocalPosition({-t.lateral, 1.0f - t.height, 0});
      // Wide and tall enough that the chase camera, however the car leans,
      // runs under the banner and between the posts, and never looks at the
      // head car through them.
      arch->transform().SetLocalScale(kArchScale);
    }
  }

  Ref<TrackFallHandler> PlaceFallRun(const LevelTrigger& t) {
    GameObject* run = scene.CreateObject("TrackFall_" + t.name);
    auto* handler = run->AddComponent<TrackFallHandler>();
    for (size_t i = 0; i < t.fall.size(); ++i) {
      GameObject* piece = PlaceTrackPiece(t.fall[i], &run->transform(), "Piece_" + std::to_string(i));
      handler->TrackPieces.push_back(Ref<Rigidbody>(piece->GetComponent<Rigidbody>()));
    }
    return Ref<TrackFallHandler>(handler);
  }

  // A piece of track drawn like the fixed track, held still until released.
  GameObject* PlaceTrackPiece(const LevelSpan& span, Transform* parent, const std::string& name) {
    const ThemeLook& look = LookOfTheme(level.theme);
    const float mid = 0.5f * (span.from + span.to);
    const Vec3 centre = track.GetPointAtDistance(mid, EndOfPathInstruction::Stop);
    TrackMeshDef def;
    for (float d = span.from;; d = std::min(d + 1.0f, span.to)) {
      def.samples.push_back({track.GetPointAtDistance(d, EndOfPathInstruction::Stop) - centre,
                             track.GetNormalAtDistance(d, EndOfPathInstruction::Stop)});
      if (d >= span.to) break;
    }
    def.supportSpacing = 0;
    def.railColor = def.spineColor = look.rail;
    def.tieColor = look.tie;
    GameObject* piece = AddLook(name, parent, BuildTrackMesh(def), plain);
    piece->transform().SetPosition(centre);
    auto* body = piece->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    // A trigger shape gives the body its mass and lets it fall through the ground.
    auto* box = piece->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({1.4f, 0.6f, 1.4f});
    return piece;
  }

  // ---- the finish point ----------------------------------------------------------

  void PlaceFinishPoint() {
    float at = track.length();
    for (const auto& t : level.triggers) {
      if (t.tag == "Finish") at = std::min(at, t.distance);
    }
    GameObject* go = scene.CreateObject("FinishPoint");
    const Pose pose = SpotPose(track, at, 0, 0);
    go->transform().SetPositionAndRotation(pose.position, pose.rotation);
    finishPoint = go->AddComponent<FinishPointHandler>();
    static const Vec4 kConfetti[][2] = {{{1, 0.3f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}},
                                        {{0.3f, 0.6f, 1, 1}, {0.4f, 1, 0.5f, 1}}};
    int i = 0;
    for (float side : {-2.2f, 2.2f}) {
      for (float height : {1.5f, 3.2f}) {
        GameObject* fx = scene.CreateObject("FinishEffect_" + std::to_string(i), &go->transform());
        fx->transform().SetLocalPosition({side, height, 0});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->burstCount = 40;
        ps->sprite = ParticleSystem::Sprite::Star;
        ps->gravityModifier = 0.4f;
        ps->startColorA = kConfetti[i & 1][0];
        ps->startColorB = kConfetti[i & 1][1];
        ps->seed = static_cast<std::uint32_t>(11 + i);
        finishPoint->_particles.push_back(Ref<ParticleSystem>(ps));
        ++i;
      }
    }
  }

  // ---- scenery ------------------------------------------------------------------

  void PlaceScenery(const LevelScenery& s) {
    Pose pose = SpotPose(track, s.distance, s.lateral, s.height);
    if (s.onGround) pose = {{pose.position.x, level.track.groundY, pose.position.z}, Heading(track, s.distance)};
    pose.rotation = pose.rotation * AngleAxis(s.yaw, kVecUp);
    GameObject* go = scene.CreateObject(s.kind + (s.style.empty() ? "" : "_" + s.style));
    go->transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (s.kind == "KnockOver") {
      KnockOver(*go, s);
    } else if (s.kind == "Glass") {
      Pane(*go, s);
    } else if (s.kind == "ChestDisplay") {
      Chest(*go, s);
    } else {
      auto build = [&](Detail d) { return DecorationLook(s.style, s.size, palette, d); };
      AddSharedLook("Look", &go->transform(), "decor" + s.style + KeyOf(s.size), build, plain, kSceneryFar);
    }
  }

  void KnockOver(GameObject& go, const LevelScenery& s) {
    auto* body = go.AddComponent<Rigidbody>();
    body->mass = 2;
    auto* box = go.AddComponent<BoxCollider>();
    box->SetSize(s.size);
    box->SetCenter({0, s.size.y * 0.5f, 0});
    auto* dyn = go.AddComponent<Dynamicobjects>();
    dyn->body = body;
    dyn->collider = box;
    auto build = [&](Detail d) { return KnockOverLook(s.style, s.size, palette, d); };
    AddSharedLook("Look", &go.transform(), "knock" + s.style + KeyOf(s.size), build, plain, kSmallFar);
  }

  void Pane(GameObject& go, const LevelScenery& s) {
    go.AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>(PaneLook(s.size));
    auto* renderer = go.AddComponent<MeshRenderer>(glass);
    renderer->castShadow = false;
    auto* box = go.AddComponent<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(s.size);
    auto* pane = go.AddComponent<GlassBreak>();
    pane->pane = renderer;
    Ref<ParticleSystem>* effects[] = {&pane->_glassBreak, &pane->_glassBreak2};
    for (int i = 0; i < 2; ++i) {
      GameObject* fx = scene.CreateObject("Shards_" + std::to_string(i), &go.transform());
      auto* ps = fx->AddComponent<ParticleSystem>();
      ps->playOnAwake = false;
      ps->burstCount = i == 0 ? 30 : 14;
      ps->sprite = ParticleSystem::Sprite::Square;
      ps->shapeRadius = s.size.x * 0.4f;
      ps->gravityModifier = 1.0f;
      ps->startColorA = {0.80f, 0.95f, 1.0f, 0.9f};
      ps->startColorB = {1, 1, 1, 0.6f};
      ps->seed = static_cast<std::uint32_t>(31 + i);
      *effects[i] = ps;
    }
    AddLook("Frame", &go.transform(), PaneFrameLook(s.size, palette), plain);
  }

  void Chest(GameObject& go, const LevelScenery& s) {
    AddLook("Look", &go.transform(), ChestLook(s.chestType), glow)->transform().SetLocalScale(s.size);
    go.AddComponent<Animator>();
    auto* chest = go.AddComponent<S_ChestBoxHandler>();
    // Shown only when the race's gift is handed out.
    go.SetActive(false);
    if (!finishPoint) return;
    auto& list = finishPoint->mlist_ChestBox;
    if (list.size() <= static_cast<size_t>(s.chestType)) list.resize(s.chestType + 1);
    list[s.chestType] = chest;
  }
};

}  // namespace

void PlaceLevelContent(Scene& scene, const LevelFile& level, const VertexPath& track) {
  Builder b{scene, level, track, PaletteOf(LookOfTheme(level.theme))};
  for (const auto& t : level.triggers) b.PlaceTrigger(t);
  b.PlaceFinishPoint();
  for (const auto& s : level.scenery) b.PlaceScenery(s);
}

}  // namespace scenes
