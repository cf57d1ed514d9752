#include "race/RaceCameraRig.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/S_PreferenceHandler.h"
#include "race/CameraFeel.h"
#include "race/Camerahandler.h"

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

engine::ParticleSystem* AddFinishEffect(engine::Scene& scene, engine::Transform& camera) {
  engine::GameObject* go = scene.CreateObject("FinishEffect", &camera);
  // Ahead of the lens and a little low, bursting up and out across the view.
  go->transform().SetLocalPosition({0, -1.2f, 4});
  go->transform().SetLocalRotation(engine::Euler(-70, 0, 0));
  auto* fx = go->AddComponent<engine::ParticleSystem>();
  fx->playOnAwake = false;
  fx->burstCount = 90;
  fx->shape = engine::ParticleSystem::Shape::Cone;
  fx->coneAngle = 40;
  fx->startSpeedMin = 4;
  fx->startSpeedMax = 7;
  fx->startLifetimeMin = 1.2f;
  fx->startLifetimeMax = 2.0f;
  fx->startSizeMin = 0.08f;
  fx->startSizeMax = 0.16f;
  fx->gravityModifier = 0.35f;
  fx->drag = 0.6f;
  fx->endSizeFactor = 1;
  fx->startColorA = {1.0f, 0.85f, 0.2f, 1};
  fx->startColorB = {0.95f, 0.25f, 0.55f, 1};
  fx->sprite = engine::ParticleSystem::Sprite::Square;
  // Moves with the camera, so the confetti stays in the picture while the train brakes.
  fx->worldSpace = false;
  return fx;
}

engine::GameObject* AddUiObject(engine::Scene& scene, const char* name, engine::Transform* parent) {
  return scene.CreateObject(name, parent, std::make_unique<engine::RectTransform>());
}

void AddOverlay(engine::Scene& scene, Camerahandler& rig, engine::Transform& parent) {
  engine::GameObject* panel = AddUiObject(scene, "Availablecoasterset", &parent);
  auto& rect = static_cast<engine::RectTransform&>(panel->transform());
  // Top centre, below the HUD's top bar and the multi-player progress bars.
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({300, 120});
  rect.SetAnchoredPosition({0, -430});
  auto* back = panel->AddComponent<engine::Image>();
  back->color = Vec4{0.1f, 0.08f, 0.2f, 0.55f};
  back->cornerRadius = 40;
  back->raycastTarget = false;

  engine::GameObject* icon = AddUiObject(scene, "Icon", &panel->transform());
  auto& iconRect = static_cast<engine::RectTransform&>(icon->transform());
  iconRect.SetSizeDelta({96, 96});
  iconRect.SetAnchoredPosition({-70, 0});
  auto* car = icon->AddComponent<engine::Image>();
  // The player's own coaster: the race raced with it is the selected one.
  car->sprite = "coaster_" + std::to_string(std::clamp(S_PreferenceHandler::SelectedUprade(), 0, 9));
  car->preserveAspect = true;
  car->raycastTarget = false;

  engine::GameObject* label = AddUiObject(scene, "Availablecoasterstext", &panel->transform());
  auto& labelRect = static_cast<engine::RectTransform&>(label->transform());
  labelRect.SetSizeDelta({150, 100});
  labelRect.SetAnchoredPosition({60, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->text = "";
  text->fontSize = 72;
  text->outlineWidth = 4;
  text->raycastTarget = false;

  rig.Availablecoasterset = panel;
  rig.Availablecoasterstext = text;
}

// A full-screen red layer for the hit flash, clear at rest.
engine::Image* AddHitFlash(engine::Scene& scene, engine::Transform& parent) {
  engine::GameObject* go = AddUiObject(scene, "HitFlash", &parent);
  auto& rect = static_cast<engine::RectTransform&>(go->transform());
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  auto* flash = go->AddComponent<engine::Image>();
  flash->color = Vec4{0.95f, 0.1f, 0.08f, 0};
  flash->raycastTarget = false;
  return flash;
}

// Thin white streaks pointing out from the middle of the screen, for the booster.
engine::GameObject* AddSpeedLines(engine::Scene& scene, engine::Transform& parent) {
  constexpr int kLines = 18;
  engine::GameObject* group = AddUiObject(scene, "SpeedLines", &parent);
  auto& groupRect = static_cast<engine::RectTransform&>(group->transform());
  groupRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  groupRect.SetSizeDelta({0, 0});
  for (int i = 0; i < kLines; ++i) {
    engine::GameObject* line = AddUiObject(scene, ("Line_" + std::to_string(i)).c_str(), &group->transform());
    auto& rect = static_cast<engine::RectTransform&>(line->transform());
    // Uneven angles and lengths, so the lines do not read as a pattern.
    const float angle = 360.0f * static_cast<float>(i) / kLines + static_cast<float>((i * 7) % 5) * 4.0f;
    rect.SetSizeDelta({180.0f + static_cast<float>((i * 5) % 3) * 80.0f, 14});
    rect.SetLocalRotation(engine::Euler(0, 0, angle));
    auto* img = line->AddComponent<engine::Image>();
    img->color = Vec4{1, 1, 1, 0};
    img->cornerRadius = 7;
    img->raycastTarget = false;
  }
  return group;
}

}  // namespace

Camerahandler* BuildRaceCamera(engine::Scene& scene, const RaceCameraRigDef& def) {
  engine::GameObject* rigObject = scene.CreateObject("CameraRig");
  rigObject->transform().SetPosition(Camerahandler::kStartOffset);
  auto* rig = rigObject->AddComponent<Camerahandler>();
  rig->offset = def.chaseOffset;
  rig->closecameraoffset = def.chaseOffset;

  engine::GameObject* cameraObject = scene.CreateObject("Main Camera", &rigObject->transform());
  cameraObject->tag = "MainCamera";
  cameraObject->transform().SetLocalRotation(engine::Euler(Camerahandler::kChasePitch, 0, 0));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = def.fieldOfView;
  camera->farClipPlane = def.farClipPlane;
  camera->nearClipPlane = def.nearClipPlane;
  rig->animator = cameraObject->AddComponent<engine::Animator>();

  // The shake reads at the chase distance: a few tenths of a unit of jitter.
  rig->animator->amplitude = 2.5f;
  rig->_pLCEffect = AddFinishEffect(scene, cameraObject->transform());

  auto* feel = rigObject->AddComponent<CameraFeel>();
  feel->lens = camera;
  feel->fieldOfView = def.fieldOfView;
  feel->nearClipPlane = def.nearClipPlane;
  feel->rig = rig;

  rig->Followobject = scene.CreateObject("CameraFollowTarget");
  if (def.overlayParent) {
    AddOverlay(scene, *rig, *def.overlayParent);
    // Under every HUD panel: the speed lines, then the flash over them.
    feel->hitFlash = AddHitFlash(scene, *def.overlayParent);
    feel->hitFlash->transform().SetAsFirstSibling();
    feel->speedLines = AddSpeedLines(scene, *def.overlayParent);
    feel->speedLines->transform().SetAsFirstSibling();
  }
  return rig;
}
