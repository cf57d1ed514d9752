/*
 * Builds a closed spline from a ring of anchors, lays a track mesh along it and puts a row of cars
 * on the same spline. The root object carries the spline, and the mesh and the train hang below
 * it, so switching the root off or on covers the whole show. The loop must be built before the
 * train, since each car is given a pointer to its path. Movement is left to the components; this
 * code only sets their speed, spacing and path.
 */
#include "scenes/MenuShowLoop.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrackMesh.h"
#include "platform/spline/PathCreator.h"
#include "race/CoasterCarMeshes.h"
#include "race/CoasterDetails.h"
#include "race/MenuCoaster.h"
#include "race/MenuCoastersHandler.h"

using namespace engine;

namespace scenes {

namespace {

// Anchors around the loop; it rises and falls a little so the train dips.
constexpr int kAnchors = 8;
// Added to every second anchor only: with the default height of 1.5 the anchors alternate between
// 2.3 and 1.5 above the centre. An even anchor count keeps that alternation unbroken where the
// ring closes.
constexpr float kDip = 0.8f;
// Units per second of the show train.
constexpr float kTrainSpeed = 6;

void Show(GameObject& go, const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> material) {
  go.AddComponent<MeshFilter>()->sharedMesh = mesh;
  go.AddComponent<MeshRenderer>(std::move(material));
}

// Anchors sit at equal angles, 360 / 8 = 45 degrees apart, and the path is built as closed, so the
// first point is not repeated in the list.
PathCreator* BuildLoop(Scene& scene, GameObject& root, const ShowLoopDef& def) {
  std::vector<Vec3> anchors;
  for (int i = 0; i < kAnchors; ++i) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kAnchors;
    const float y = def.height + (i % 2 == 0 ? kDip : 0.0f);
    anchors.push_back(def.centre + Vec3(std::cos(a) * def.radius, y, std::sin(a) * def.radius));
  }
  auto* loop = root.AddComponent<PathCreator>();
  loop->SetBezierPath(BezierPath(anchors, true));
  TrackMeshDef look;
  const VertexPath& path = loop->path();
  // Samples the track every 0.75 units by distance along the path, which keeps the spacing even
  // whatever the distance between anchors.
  for (float d = 0; d < path.length(); d += 0.75f) {
    look.samples.push_back({path.GetPointAtDistance(d, EndOfPathInstruction::Loop),
                            path.GetNormalAtDistance(d, EndOfPathInstruction::Loop)});
  }
  // Repeating the first sample closes the mesh over the last step, which is usually shorter than
  // 0.75. The path must have a length above zero, or there is no first sample to copy.
  look.samples.push_back(look.samples.front());
  look.groundY = def.centre.y;
  Show(*scene.CreateObject("TrackMesh", &root.transform()), std::make_shared<Mesh>(BuildTrackMesh(look)),
       Material::Opaque());
  return loop;
}

// An unknown coaster index still gives a train: it gets the default look, and the handler keeps
// its own default offset. The cars share one set of meshes, and the first one added to the
// handler's list is the head.
void BuildTrain(Scene& scene, GameObject& root, PathCreator& loop, const ShowLoopDef& def) {
  const Coaster* coaster = CoasterDetails::Get().Find(def.coaster);
  const CoasterLook look = coaster ? coaster->look : CoasterLook{};
  const CoasterCarMeshes meshes = CoasterCarMeshes::Build(look);
  GameObject* train = scene.CreateObject("MenuTrain", &root.transform());
  auto* handler = train->AddComponent<MenuCoastersHandler>();
  handler->_fSpeed = kTrainSpeed;
  if (coaster) handler->_fOffset = coaster->OffsetBWTrailers;
  for (int i = 0; i < def.cars; ++i) {
    GameObject* go = scene.CreateObject("MenuCar_" + std::to_string(i), &train->transform());
    auto* car = go->AddComponent<MenuCoaster>();
    car->currentpath = &loop;
    Show(*scene.CreateObject("Body", &go->transform()), meshes.shell, Material::Opaque(look.body));
    Show(*scene.CreateObject("Details", &go->transform()), i == 0 ? meshes.headDetails : meshes.trailerDetails,
         Material::Opaque());
    handler->Allcoasters.emplace_back(car);
  }
}

}  // namespace

GameObject* BuildMenuShowLoop(Scene& scene, const ShowLoopDef& def) {
  GameObject* root = scene.CreateObject("ShowLoop");
  PathCreator* loop = BuildLoop(scene, *root, def);
  BuildTrain(scene, *root, *loop, def);
  return root;
}

}  // namespace scenes
