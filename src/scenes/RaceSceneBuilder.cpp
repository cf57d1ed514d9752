#include "scenes/RaceSceneBuilder.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrackMesh.h"
#include "platform/spline/PathCreator.h"
#include "race/GameManager.h"
#include "race/LevelInfo.h"
#include "race/Pathhandler.h"
#include "race/Playercontroller.h"
#include "race/RaceCameraRig.h"
#include "race/Camerahandler.h"
#include "race/RaceHud.h"
#include "race/UImanager.h"
#include "scenes/HubBuilder.h"
#include "scenes/LevelCheck.h"
#include "scenes/LevelContent.h"
#include "scenes/LevelFile.h"
#include "scenes/ThemeLook.h"
#include "scenes/TutorialContent.h"
#include "race/SceneNames.h"

namespace scenes {

using namespace engine;

namespace {

// Units below the lowest of ground and track where the level ends.
constexpr float kFallOutDepth = 100.0f;

GameObject* AddMesh(Scene& scene, const std::string& name, Transform* parent, Mesh mesh,
                    std::shared_ptr<Material> material) {
  GameObject* go = scene.CreateObject(name, parent);
  go->AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>(std::move(mesh));
  go->AddComponent<MeshRenderer>(std::move(material));
  return go;
}

void BuildEnvironment(Scene& scene, const ThemeLook& look, float groundY) {
  GameObject* env = scene.CreateObject("Environment");
  auto* rs = env->AddComponent<RenderSettings>();
  rs->skyTopColor = look.skyTop;
  rs->skyHorizonColor = look.skyHorizon;
  rs->fogColor = look.fog;
  // Ambient kept low enough that the sun's shadows still read on the ground.
  rs->ambientSkyColor = look.ambientSky * 0.7f;
  rs->ambientGroundColor = look.ambientGround * 0.7f;
  rs->fogStart = 80;
  rs->fogEnd = 320;

  GameObject* sun = scene.CreateObject("Sun", &env->transform());
  sun->transform().SetRotation(Euler(50, -30, 0));
  sun->AddComponent<Light>()->color = look.sun;

  // Two tints of ground laid as a few big fields, so speed reads against the ground.
  std::vector<ProceduralMesh::Part> parts;
  const Mesh a = ProceduralMesh::Plane(120, 120, 4, look.ground);
  const Mesh b = ProceduralMesh::Plane(120, 120, 4, look.groundAlt);
  for (int x = -4; x <= 4; ++x) {
    for (int z = -2; z <= 8; ++z) {
      const Mat4 at = glm::translate(Mat4(1.0f), Vec3(x * 120.0f, 0, z * 120.0f));
      parts.push_back({((x + z) & 1) ? &a : &b, at, Vec4(1)});
    }
  }
  GameObject* ground = AddMesh(scene, "Ground", &env->transform(), ProceduralMesh::Merge(parts), Material::Opaque());
  ground->transform().SetPosition({0, groundY, 0});
  ground->GetComponent<MeshRenderer>()->castShadow = false;
}

// The track's point containers as objects, the spline built from them, and its look.
Pathhandler* BuildTrack(Scene& scene, const LevelFile& level, const ThemeLook& look) {
  GameObject* track = scene.CreateObject("Track");
  auto* creator = track->AddComponent<PathCreator>();
  auto* handler = track->AddComponent<Pathhandler>();
  handler->globalangle = level.track.globalangle;
  handler->Isreverse = level.track.Isreverse;
  handler->_fFinalangle = level.track._fFinalangle;
  for (size_t c = 0; c < level.track.containers.size(); ++c) {
    GameObject* container = scene.CreateObject("Points_" + std::to_string(c), &track->transform());
    for (size_t i = 0; i < level.track.containers[c].size(); ++i) {
      GameObject* p = scene.CreateObject("Point_" + std::to_string(i), &container->transform());
      p->transform().SetPosition(level.track.containers[c][i]);
    }
    handler->Pathcontainer.push_back(Ref<GameObject>(container));
  }
  // The spline is built once here, as a designer's build is stored with a scene.
  handler->trackPath = creator;
  handler->Createpath();

  // The fixed track leaves out the spans that fall: their pieces draw them.
  const VertexPath& path = creator->path();
  std::vector<LevelSpan> gaps = level.FallingSpans();
  std::sort(gaps.begin(), gaps.end(), [](const LevelSpan& a, const LevelSpan& b) { return a.from < b.from; });
  GameObject* meshes = scene.CreateObject("TrackMesh", &track->transform());
  float from = 0;
  int piece = 0;
  const auto trackMaterial = Material::Opaque();
  auto addRun = [&](float a, float b) {
    if (b - a < 1.0f) return;
    TrackMeshDef def;
    for (float d = a; d < b; d += 1.0f) {
      def.samples.push_back({path.GetPointAtDistance(d, EndOfPathInstruction::Stop),
                             path.GetNormalAtDistance(d, EndOfPathInstruction::Stop)});
    }
    def.samples.push_back({path.GetPointAtDistance(b, EndOfPathInstruction::Stop),
                           path.GetNormalAtDistance(b, EndOfPathInstruction::Stop)});
    def.groundY = level.track.groundY;
    def.railColor = def.spineColor = look.rail;
    def.tieColor = look.tie;
    def.supportColor = look.support;
    std::vector<Mesh> near = BuildTrackMeshes(def);
    def.shadowCaster = true;
    std::vector<Mesh> outline = BuildTrackMeshes(def);
    def.shadowCaster = false;
    def.simplified = true;
    std::vector<Mesh> far = BuildTrackMeshes(def);
    for (size_t i = 0; i < near.size(); ++i) {
      GameObject* go = AddMesh(scene, "Piece_" + std::to_string(piece++), &meshes->transform(), std::move(near[i]),
                               trackMaterial);
      auto* filter = go->GetComponent<MeshFilter>();
      // The far twin keeps distant track cheap to draw, the outline its shadow.
      if (i < far.size()) filter->farMesh = std::make_shared<Mesh>(std::move(far[i]));
      if (i < outline.size()) filter->shadowMesh = std::make_shared<Mesh>(std::move(outline[i]));
    }
  };
  for (const LevelSpan& gap : gaps) {
    addRun(from, std::min(gap.from, path.length()));
    from = std::max(from, gap.to);
  }
  addRun(from, path.length());
  return handler;
}

void BuildRaceController(Scene& scene, const LevelFile& level) {
  GameObject* gm = scene.CreateObject("GameManager");
  gm->AddComponent<GameManager>()->Is_HelpLevel = level.scene == scene_names::kTutorial;
  GameObject* pc = scene.CreateObject("Playercontroller");
  auto* controller = pc->AddComponent<Playercontroller>();
  controller->_fBoostDuration = level.race._fBoostDuration;
  controller->_fShieldDuration = level.race._fShieldDuration;
  controller->Dragspeedmodifier = level.race.Dragspeedmodifier;
  controller->AINoofcoasters = level.race.AINoofcoasters;
  controller->_canAIMove = level.race._canAIMove;
}

// A plain camera over the start, for a level that could not be built.
void BuildFallbackCamera(Scene& scene) {
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->farClipPlane = 600;
  cam->transform().SetPosition({0, 6, -9});
  cam->transform().LookAt({0, 1, 6});
}

// What falls well below the ground and the lowest track (released track
// pieces) has left the level: the world switches it off. Far enough down that
// a car thrown off the track is back on it before it could get there.
void SetKillHeight(Scene& scene, const LevelFile& level, const VertexPath& path) {
  float lowest = level.track.groundY;
  for (const Vec3& p : path.points()) lowest = std::min(lowest, p.y);
  scene.Module<PhysicsWorld>().SetKillHeight(lowest - kFallOutDepth);
}

}  // namespace

void BuildRaceScene(Scene& scene, const LevelFile& level) {
  const ThemeLook& look = LookOfTheme(level.theme);
  BuildEnvironment(scene, look, level.track.groundY);
  Pathhandler* track = BuildTrack(scene, level, look);
  PlaceLevelContent(scene, level, track->trackPath->path());
  UImanager* hud = BuildRaceHud(scene);
  RaceCameraRigDef camera;
  camera.overlayParent = &hud->transform();
  if (level.scene == scene_names::kTutorial) {
    BuildTutorialContent(scene);
    // The tutorial starts at once; its hints, not a start button, release the train.
    if (hud->Btn_Start) hud->Btn_Start->SetActive(false);
  }
  Camerahandler* rig = BuildRaceCamera(scene, camera);
  // The train-length overlay sits under the HUD's panels, not over the result screen.
  if (rig && rig->Availablecoasterset) rig->Availablecoasterset->transform().SetAsFirstSibling();
  BuildRaceController(scene, level);
  SetKillHeight(scene, level, track->trackPath->path());
  if (HubOpensOver(level.scene)) BuildHub(scene);
}

static std::string& PendingLevelError() {
  static std::string error;
  return error;
}

std::string TakeLevelError() { return std::exchange(PendingLevelError(), {}); }

void BuildRaceSceneFromFile(Scene& scene, const std::string& levelName) {
  LevelFile level;
  std::string error;
  // The game refuses exactly what the level checker refuses: a level that
  // passes the file's field checks but cannot be raced is not played either.
  const std::string path = DataPath("levels/" + levelName + ".json");
  if (!LevelFile::Load(path, level, error) ||
      !CheckLevel(level, std::filesystem::path(path).filename().string(), LevelInfo::Get(), error)) {
    Log::Error("level ", levelName, " cannot be played: ", error);
    PendingLevelError() = "level " + levelName + " cannot be played: " + error;
    BuildEnvironment(scene, LookOfTheme("Sky"), -6);
    BuildFallbackCamera(scene);
    return;
  }
  BuildRaceScene(scene, level);
}

}  // namespace scenes
