#include "scenes/TutorialContent.h"

#include <functional>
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
  // Low on the screen, below the train: for hints about what comes along the
  // track ahead, which the chase view shows in the upper half.
  bool low = false;
};

// Nearly opaque, so that nothing behind a hint (the train-length overlay, the
// counters) shows through it as a smudge.
const Vec4 kHintColor{0.13f, 0.16f, 0.33f, 0.97f};

// A hint panel: it never takes the finger, so a drag that lands on it still steers.
GameObject* BuildHint(Transform* canvas, const HintDef& def) {
  GameObject* hint = CreateUiObject(canvas, def.name, Stretch());
  const RectDef where = def.low ? Place(Anchor::Bottom, {0, 60}, {940, 470}) : Place(Anchor::Top, {0, -330}, {940, 420});
  GameObject* panel = CreatePanel(&hint->transform(), "Panel", where,
                                  {.color = kHintColor, .cornerRadius = 60, .outlineWidth = 6,
                                   .outlineColor = {1, 1, 1, 0.5f}, .shadow = true, .raycastTarget = false});
  const float iconSide = def.low ? 130 : 170;
  GameObject* icon = CreateImage(&panel->transform(), "Icon", def.icon, Place(Anchor::Top, {0, -24}, {iconSide, iconSide}));
  icon->GetComponent<Image>()->raycastTarget = false;
  auto* pulse = icon->AddComponent<LoopScaleTweenAnim>();
  pulse->_xx = pulse->_yy = 1.12f;
  pulse->_time = 0.45f;
  pulse->_easetype = EaseType::InOutSine;
  CreateText(&panel->transform(), "Text", def.text, Place(Anchor::Top, {0, def.low ? -160.0f : -215.0f}, {860, 150}),
             {.fontSize = 64});
  hint->SetActive(false);
  return hint;
}

// Game time stands still while a hint about the track ahead shows, so the
// player closes it here; `close` is what the control does.
void BuildGotIt(GameObject& hint, HelpHandler& help, const std::string& operation, std::function<void()> close) {
  // BuildHint's first child is the panel; the control sits in its lower part.
  GameObject* panel = &hint.transform().children().front()->gameObject();
  GameObject* ok = CreateButton(&panel->transform(), "Btn_Ok", Place(Anchor::Bottom, {0, 26}, {380, 130}),
                                {.color = UiColors::kGreen, .label = "GOT IT", .fontSize = 56, .cornerRadius = 65});
  ok->GetComponent<Button>()->onClick.Add(&help, operation, std::move(close));
}

void BuildShieldButton(Transform* canvas, HelpHandler& help) {
  // Round, like the race's shield button: a drop shadow would not follow its shape.
  GameObject* b = CreateButton(canvas, "Btn_Shield", Place(Anchor::BottomRight, {-50, 100}, {230, 230}),
                               {.color = UiColors::kBlue, .icon = "shield", .cornerRadius = 115, .lipHeight = 14,
                                .shadow = false});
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
  GameObject* obstacle = BuildHint(c, {"ObstacleHint", "warning", "LEAN AWAY FROM THE OBSTACLES!", true});
  BuildGotIt(*obstacle, *help, "DisableObsHelp", [help] { help->DisableObsHelp(); });
  help->ObstacleObj = obstacle;
  GameObject* addCoaster = BuildHint(c, {"AddCoasterHint", "coaster_0", "RUN THROUGH THE CARS TO MAKE YOUR TRAIN LONGER", true});
  BuildGotIt(*addCoaster, *help, "Help_AddCoaster", [help] { help->Help_AddCoaster(false); });
  help->AddCoasterObj = addCoaster;
  help->BoosterObj = BuildHint(c, {"BoosterHint", "booster", "DOUBLE TAP FOR A BOOST!"});
  help->ShieldObj = BuildHint(c, {"ShieldHint", "shield", "TAP THE SHIELD TO GET THROUGH OBSTACLES"});
  help->MagnetObj = BuildHint(c, {"MagnetHint", "magnet", "MAGNETS PULL IN THE COINS"});
  BuildShieldButton(c, *help);
  BuildChest(c, *help);
}

}  // namespace scenes
