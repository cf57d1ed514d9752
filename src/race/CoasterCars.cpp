#include "race/CoasterCars.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "race/AIBehavior.h"
#include "race/Coaster.h"
#include "race/CoasterCarMeshes.h"
#include "race/PathFollower.h"
#include "race/TriggerCheck.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

using Meshes = CoasterCarMeshes;

// Where a car's hit box sits in car space: the body, riders' heads left out.
const Vec3 kHitCenter{0, 0.3f, 0};
const Vec3 kHitSize{Meshes::kCarWidth, 0.5f, Meshes::kCarLength};

// One coaster's look and its meshes, built when its first car is made and
// shared by all of them.
struct Kit {
  CoasterLook look;
  int index = 0;
  std::optional<Meshes> meshes;
  const Meshes& Get() {
    if (!meshes) meshes = Meshes::Build(look);
    return *meshes;
  }
};

GameObject* Child(GameObject& parent, const std::string& name, const Vec3& at = Vec3(0)) {
  GameObject* go = parent.scene()->CreateObject(name, &parent.transform());
  go->transform().SetLocalPosition(at);
  return go;
}

engine::MeshRenderer* Show(GameObject& go, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material) {
  go.AddComponent<engine::MeshFilter>(std::move(mesh));
  return go.AddComponent<engine::MeshRenderer>(std::move(material));
}

// A car part with its coarse twin, shown far off; its shadow comes from
// `outline`, or from the coarse twin when there is none.
engine::MeshRenderer* ShowWithTwin(GameObject& go, std::shared_ptr<engine::Mesh> mesh,
                                   std::shared_ptr<engine::Mesh> coarse, std::shared_ptr<engine::Material> material,
                                   std::shared_ptr<engine::Mesh> outline = nullptr) {
  auto* filter = go.AddComponent<engine::MeshFilter>(std::move(mesh));
  filter->farMesh = coarse;
  filter->farDistance = Meshes::kFarDistance;
  filter->shadowMesh = outline ? std::move(outline) : std::move(coarse);
  return go.AddComponent<engine::MeshRenderer>(std::move(material));
}

engine::BoxCollider* Box(GameObject& go, const Vec3& center, const Vec3& size, bool trigger) {
  auto* box = go.AddComponent<engine::BoxCollider>();
  box->SetCenter(center);
  box->SetSize(size);
  box->SetTrigger(trigger);
  return box;
}

// Root: the car itself, held by the track until a collapse throws it. Its
// solid box gives the thrown car a shape and is off while the car runs, so
// only the body's hit box meets the track triggers.
PathFollower* MakeRoot(GameObject& root) {
  auto* car = root.AddComponent<PathFollower>();
  car->endOfPathInstruction = engine::EndOfPathInstruction::Stop;
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  Box(root, kHitCenter, kHitSize, false)->SetEnabled(false);
  return car;
}

void MakeLooks(PathFollower& car, GameObject& turn, Kit& kit, bool head) {
  const Meshes& m = kit.Get();
  GameObject* normal = Child(turn, "NormalShader");
  GameObject* shell = Child(*normal, "Body");
  car.MeshRend = ShowWithTwin(*shell, m.shell, m.shellFar, engine::Material::Opaque(kit.look.body));
  ShowWithTwin(*Child(*normal, "Details"), head ? m.headDetails : m.trailerDetails,
               head ? m.headDetailsFar : m.trailerDetailsFar, engine::Material::Opaque(),
               head ? m.headDetailsShadow : m.trailerDetailsShadow);
  car.NormalShader = normal;

  GameObject* ghost = Child(turn, "GhostShader");
  auto ghostLook = engine::Material::Transparent({0.8f, 0.95f, 1.0f, 0.4f});
  ghostLook->rim = 0.5f;
  Show(*ghost, head ? m.headGhost : m.trailerGhost, ghostLook)->castShadow = false;
  ghost->SetActive(false);
  car.GhostShader = ghost;

  car.mat_1 = engine::Material::Opaque(kit.look.body);
  car.mat_2 = engine::Material::Opaque(kit.look.trailerAlt);
}

void MakeRiders(PathFollower& car, GameObject& turn, Kit& kit) {
  const Meshes& m = kit.Get();
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -Meshes::kRiderSide : Meshes::kRiderSide;
    GameObject* rider = Child(turn, "Rider_" + std::to_string(i), {side, Meshes::kSeatHeight, -0.04f});
    const auto look = static_cast<size_t>((kit.index + i) % Meshes::kRiderLooks);
    engine::MeshFilter* filter =
        ShowWithTwin(*rider, m.riders[look], m.ridersFar[look], engine::Material::Opaque(), m.riderShadow)->filter();
    filter->midMesh = m.ridersMiddle[look];
    filter->midDistance = Meshes::kMiddleDistance;
    auto* anim = rider->AddComponent<engine::Animator>();
    anim->idleMotion = "Bob";
    anim->amplitude = 0.6f;
    anim->speed = 1.0f + 0.15f * static_cast<float>(i);  // riders bob out of step
    car.characters.push_back(anim);
  }
}

void MakeEffects(PathFollower& car, GameObject& root, Kit& kit) {
  // The car's lamp. The engine's light is the scene's one sun (the first
  // enabled light), so the lamp stays switched off: a car made before the
  // sun would otherwise light the whole level from its bonnet.
  GameObject* light = Child(root, "Light", {0, 0.35f, 0.3f});
  light->transform().SetLocalEulerAngles({20, 0, 0});
  auto* lamp = light->AddComponent<engine::Light>();
  lamp->intensity = 0.35f;
  lamp->SetEnabled(false);

  GameObject* shield = Child(root, "Shield", {0, 0.3f, 0});
  auto bubble = engine::Material::Transparent({0.45f, 0.8f, 1.0f, 0.28f});
  bubble->rim = 0.8f;
  Show(*shield, kit.Get().bubble, bubble)->castShadow = false;
  shield->SetActive(false);
  car._gShieldObj = shield;

  GameObject* collect = Child(root, "ShieldCollect", {0, 0.4f, 0});
  auto* burst = collect->AddComponent<engine::ParticleSystem>();
  burst->playOnAwake = false;
  burst->burstCount = 24;
  burst->startSpeedMin = 1.5f, burst->startSpeedMax = 3.0f;
  burst->startLifetimeMin = 0.4f, burst->startLifetimeMax = 0.8f;
  burst->startSizeMin = 0.08f, burst->startSizeMax = 0.16f;
  burst->startColorA = {1.0f, 0.85f, 0.2f, 1}, burst->startColorB = {0.4f, 0.9f, 1.0f, 1};
  burst->sprite = engine::ParticleSystem::Sprite::Star;
  burst->blend = engine::ParticleSystem::Blend::Additive;
  burst->worldSpace = false;
  collect->SetActive(false);
  car._gShieldCollect = burst;

  // Flames blown out behind the car: the emitter faces backward.
  GameObject* booster = Child(root, "AIBooster", {0, 0.26f, -0.4f});
  booster->transform().SetLocalEulerAngles({0, 180, 0});
  auto* flames = booster->AddComponent<engine::ParticleSystem>();
  flames->looping = true;
  flames->burstCount = 0;
  flames->emissionRate = 60;
  flames->shape = engine::ParticleSystem::Shape::Cone;
  flames->coneAngle = 15;
  flames->startSpeedMin = 2.0f, flames->startSpeedMax = 3.5f;
  flames->startLifetimeMin = 0.15f, flames->startLifetimeMax = 0.3f;
  flames->startSizeMin = 0.12f, flames->startSizeMax = 0.22f;
  flames->startColorA = {1.0f, 0.55f, 0.1f, 1}, flames->startColorB = {1.0f, 0.9f, 0.3f, 1};
  flames->blend = engine::ParticleSystem::Blend::Additive;
  booster->SetActive(false);
  car._gAIBoosterObj = booster;
}

// Sensor zones of the AI's head car, 4 to 8 units ahead. The steering adds to
// the lean every frame an obstacle stays in a zone, so the zones are short:
// at base speed an obstacle crosses one in about half a second, and the car
// passes it still leaning before it straightens out. The side zones start 0.7
// to either side, so an obstacle a unit wide on the centre line is seen by the
// front zone alone. The group is its own kinematic body, so what the zones
// touch is heard by the zones, not by the car.
void MakeSensors(PathFollower& car, GameObject& root) {
  struct ZoneDef {
    const char* name;
    e_TriggerCheck kind;
    Vec3 center, size;
  };
  const ZoneDef zones[] = {
      {"Front", e_TriggerCheck::Front, {0, 0.5f, 6}, {0.9f, 1.4f, 4}},
      {"Left", e_TriggerCheck::Left, {-1.55f, 0.5f, 6}, {1.7f, 1.4f, 4}},
      {"Right", e_TriggerCheck::Right, {1.55f, 0.5f, 6}, {1.7f, 1.4f, 4}},
      {"Down", e_TriggerCheck::Down, {0, -0.8f, 6}, {0.9f, 1.0f, 4}},
  };
  GameObject* group = Child(root, "Triggers");
  auto* body = group->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  for (const ZoneDef& z : zones) {
    GameObject* zone = Child(*group, z.name);
    Box(*zone, z.center, z.size, true);
    zone->AddComponent<TriggerCheck>()->m_TriggerCheck = z.kind;
  }
  group->SetActive(false);
  car._gTriggersObj = group;

  auto* steering = root.AddComponent<AIBehavior>();
  steering->_parthObj = &car;
  steering->SetEnabled(false);
}

// Layout: root (car) > [0] body "Mainchildobj" with the hit box > "Root" >
// looks and riders; beside the body the aiming points, light and effects.
void BuildCar(GameObject& root, Kit& kit, bool head) {
  PathFollower* car = MakeRoot(root);

  GameObject* body = Child(root, "Mainchildobj");
  body->tag = "Player";  // the race re-tags the AI's cars
  body->layer = CoasterCars::kPlayerTrainLayer;
  Box(*body, kHitCenter, kHitSize, true);
  car->Mainchildobj = body;
  GameObject* turn = Child(*body, "Root");
  MakeLooks(*car, *turn, kit, head);
  MakeRiders(*car, *turn, kit);

  car->RotRef = Child(root, "RotRef", {0, 0.25f, -Meshes::kCarLength * 0.5f});
  if (!head) {
    car->Root = turn;
    car->RootDummy = Child(root, "RootDummy", {0, 0.25f, 0});
  }
  MakeEffects(*car, root, kit);
  if (head) MakeSensors(*car, root);
}

}  // namespace

void CoasterCars::IgnoreOwnTrains() {
  engine::PhysicsWorld::IgnoreLayerCollision(kPlayerTrainLayer, kPlayerTrainLayer);
  engine::PhysicsWorld::IgnoreLayerCollision(kAITrainLayer, kAITrainLayer);
}

void CoasterCars::AttachTemplates(Coaster& coaster, int index) {
  auto kit = std::make_shared<Kit>();
  kit->look = coaster.look;
  kit->index = index;
  coaster.CoasterPrefab = {coaster.Name + " Head", [kit](GameObject& root) { BuildCar(root, *kit, true); }};
  coaster.CoasterTrailer = {coaster.Name + " Trailer", [kit](GameObject& root) { BuildCar(root, *kit, false); }};
}
