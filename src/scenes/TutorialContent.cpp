#include "scenes/TutorialContent.h"

#include <string>

#include "menu/S_ChestBoxHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "race/HelpHandler.h"
#include "race/UImanager.h"
#include "scenes/LevelContent.h"
#include "ui_anim/LoopScaleTweenAnim.h"

using namespace engine;

namespace scenes {

namespace {

struct HintDef {
  const char* name;
  const char* icon;
  const char* text;
};

// A hint panel near the top of the screen: it never takes the finger, so a
// drag that lands on it still steers.
GameObject* BuildHint(Transform* canvas, const HintDef& def) {
  GameObject* hint = CreateUiObject(canvas, def.name, Stretch());
  GameObject* panel = CreatePanel(&hint->transform(), "Panel", Place(Anchor::Top, {0, -330}, {940, 420}),
                                  {.color = {0.13f, 0.16f, 0.33f, 0.82f}, .cornerRadius = 60, .outlineWidth = 6,
                                   .outlineColor = {1, 1, 1, 0.5f}, .shadow = true, .raycastTarget = false});
  GameObject* icon = CreateImage(&panel->transform(), "Icon", def.icon, Place(Anchor::Top, {0, -30}, {170, 170}));
  icon->GetComponent<Image>()->raycastTarget = false;
  auto* pulse = icon->AddComponent<LoopScaleTweenAnim>();
  pulse->_xx = pulse->_yy = 1.12f;
  pulse->_time = 0.45f;
  pulse->_easetype = EaseType::InOutSine;
  CreateText(&panel->transform(), "Text", def.text, Place(Anchor::Top, {0, -215}, {860, 170}), {.fontSize = 64});
  hint->SetActive(false);
  return hint;
}

void BuildObstacleClose(GameObject& hint, HelpHandler& help) {
  // BuildHint's first child is the panel.
  GameObject* panel = &hint.transform().children().front()->gameObject();
  // Game time stands still while this hint shows, so its scheduled close
  // cannot come: the player closes it here.
  GameObject* ok = CreateButton(&panel->transform(), "Btn_Ok", Place(Anchor::Bottom, {0, -110}, {380, 140}),
                                {.color = UiColors::kGreen, .label = "GOT IT", .fontSize = 56, .cornerRadius = 70});
  ok->GetComponent<Button>()->onClick.Add(&help, "DisableObsHelp", [&help] { help.DisableObsHelp(); });
}

void BuildShieldButton(Transform* canvas, HelpHandler& help) {
  GameObject* b = CreateButton(canvas, "Btn_Shield", Place(Anchor::BottomRight, {-50, 100}, {230, 230}),
                               {.color = UiColors::kBlue, .icon = "shield", .cornerRadius = 115});
  auto* pulse = b->AddComponent<LoopScaleTweenAnim>();
  pulse->_xx = pulse->_yy = 1.1f;
  pulse->_time = 0.4f;
  pulse->_easetype = EaseType::InOutSine;
  b->GetComponent<Button>()->onClick.Add(&help, "ShieldBtnClick", [&help] {
    if (UImanager::Instance) {
      UImanager::Instance->EnableShield();
    } else {
      help.Help_Shield(false);
    }
  });
  b->SetActive(false);
  help.Btn_Shield = b;
}

void BuildChest(Transform* canvas, HelpHandler& help) {
  GameObject* chest = CreateUiObject(canvas, "ChestBox", Place(Anchor::Center, {0, 120}, {520, 520}));
  CreateImage(&chest->transform(), "Glow", "circle", Place(Anchor::Center, {0, 0}, {520, 520}), {1.0f, 0.82f, 0.25f, 0.6f})
      ->GetComponent<Image>()->raycastTarget = false;
  CreateImage(&chest->transform(), "Chest", "chest", Place(Anchor::Center, {0, 0}, {400, 400}))
      ->GetComponent<Image>()->raycastTarget = false;
  chest->AddComponent<Animator>();
  help.ChestBox = chest->AddComponent<S_ChestBoxHandler>();
  chest->SetActive(false);
}

}  // namespace

void BuildTutorialContent(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "Tutorial", kTutorialSortingOrder);
  auto* help = canvas->AddComponent<HelpHandler>();
  Transform* c = &canvas->transform();
  help->Obj1 = scene.Find(kStageOneRoot);
  help->Obj2 = scene.Find(kStageTwoRoot);
  help->StartObj = BuildHint(c, {"StartHint", "play", "GET READY!"});
  help->DragObj = BuildHint(c, {"DragHint", "next", "DRAG LEFT AND RIGHT TO LEAN THE COASTER"});
  GameObject* obstacle = BuildHint(c, {"ObstacleHint", "lock", "LEAN AWAY FROM THE OBSTACLES!"});
  BuildObstacleClose(*obstacle, *help);
  help->ObstacleObj = obstacle;
  help->AddCoasterObj = BuildHint(c, {"AddCoasterHint", "coaster_0", "PICK UP CARS TO MAKE YOUR TRAIN LONGER"});
  help->BoosterObj = BuildHint(c, {"BoosterHint", "booster", "DOUBLE TAP FOR A BOOST!"});
  help->ShieldObj = BuildHint(c, {"ShieldHint", "shield", "TAP THE SHIELD TO GET THROUGH OBSTACLES"});
  help->MagnetObj = BuildHint(c, {"MagnetHint", "magnet", "MAGNETS PULL IN THE COINS"});
  BuildShieldButton(c, *help);
  BuildChest(c, *help);
}

}  // namespace scenes
