/*
 * Builds the gift-pick scene in code: one canvas carries both handlers, and the two pages below it
 * are wired to them. A press on a box passes its index to the game handler and then asks for the
 * result page. The result handler receives the page and one prepared picture per gift type, and
 * its next button leads on from there.
 */
#include "scenes/GiftPickScene.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "race/S_GameHandler.h"
#include "race/S_LCHandler.h"
#include "ui_anim/LoopScaleTweenAnim.h"
#include "ui_anim/PageAnimHandler.h"
#include "ui_anim/TweenHandler.h"

using namespace engine;
using Effect = TweenHandler::e_EffectType;

namespace scenes {

namespace {

// Sets the number of boxes as well as of chest pictures. The three tables below and the m_Gifts
// slots are indexed with it, so they have to change together.
constexpr int kGiftTypes = 4;
// Box colours of the four picks, and chest glows by gift type: wood,
// silver, gold, royal.
const Vec4 kBoxColors[kGiftTypes] = {UiColors::kPink, UiColors::kBlue, UiColors::kGreen, UiColors::kOrange};
// The fourth value is the opacity; being below 1, it lets the panel shine through the glow.
const Vec4 kChestColors[kGiftTypes] = {{0.80f, 0.55f, 0.30f, 0.7f}, {0.80f, 0.84f, 0.90f, 0.8f},
                                       {1.0f, 0.82f, 0.25f, 0.8f}, {0.72f, 0.45f, 0.95f, 0.7f}};
const char* kChestNames[kGiftTypes] = {"Wooden Chest", "Silver Chest", "Golden Chest", "Royal Chest"};

// Adds one entrance effect to an object; time and delay are in seconds. The default easing runs
// slightly past its end value and settles back.
void AddEffect(GameObject* go, Effect type, float time, float delay, EaseType ease = EaseType::OutBack) {
  auto* fx = go->AddComponent<TweenHandler>();
  fx->m_EffectType = type;
  fx->mf_Time = time;
  fx->mf_Delay = delay;
  fx->effectType = ease;
}

void BuildPickPage(Transform* canvas, S_GameHandler& game) {
  CreatePanel(canvas, "Background", Stretch(-4, -4, -4, -4),
              {.color = UiColors::kPurple, .cornerRadius = 0, .outlineWidth = 0, .gradient = true,
               .gradientTop = UiColors::kBlue, .shadow = false, .raycastTarget = false});
  CreateText(canvas, "Title", "Pick a Gift!", Place(Anchor::Top, {0, -220}, {900, 200}), {.fontSize = 120});
  CreateText(canvas, "Hint", "One of them is yours to keep", Place(Anchor::Top, {0, -400}, {900, 90}),
             {.fontSize = 52});
  GameObject* grid = CreateUiObject(canvas, "Gifts", Place(Anchor::Center, {0, -100}, {860, 860}));
  for (int i = 0; i < kGiftTypes; ++i) {
    // Fills the grid row by row: 0 is upper left, 1 upper right, 2 lower left and 3 lower right.
    // The centres are 430 apart and a box is 380 wide, which leaves gaps of 50.
    const Vec2 at{i % 2 == 0 ? -215.0f : 215.0f, i < 2 ? 215.0f : -215.0f};
    GameObject* box = CreateButton(&grid->transform(), "Btn_Gift_" + std::to_string(i),
                                   Place(Anchor::Center, at, {380, 380}),
                                   {.color = kBoxColors[i], .icon = "gift", .cornerRadius = 60, .lipHeight = 18});
    auto* wobble = box->AddComponent<LoopScaleTweenAnim>();
    wobble->_xx = wobble->_yy = 1.05f;
    wobble->_time = 0.7f;
    // Each box starts 0.15 s after the one before, at 0, 0.15, 0.30 and 0.45 s, so they don't
    // pulse in step.
    wobble->_delay = 0.15f * static_cast<float>(i);
    wobble->_easetype = EaseType::InOutSine;
    auto* button = box->GetComponent<Button>();
    // The index is captured by value so that each button keeps its own number; the handler is
    // captured by reference, which works because it sits on the canvas that holds the buttons.
    button->onClick.Add(&game, "GiftBtnClick", [&game, i] { game.GiftBtnClick(i); });
    button->onClick.Add(&game, "ShowLCClick", [&game] { game.ShowLCClick(); });
  }
}

void BuildResultPage(Transform* canvas, S_LCHandler& result) {
  GameObject* page = CreateUiObject(canvas, "Result", Stretch());
  page->AddComponent<PageAnimHandler>();
  CreateBackdrop(&page->transform(), "Backdrop");
  GameObject* panel = CreatePanel(&page->transform(), "Panel", Place(Anchor::Center, {0, -40}, {880, 1100}),
                                  {.color = UiColors::kCream, .cornerRadius = 70, .outlineWidth = 8});
  // The entrances overlap: the panel grows from 0 to 0.4 s, the title punches from 0.2 to 0.65 s
  // and the next button grows from 0.5 to 0.85 s.
  AddEffect(panel, Effect::Scale, 0.4f, 0);
  GameObject* title = CreateText(&panel->transform(), "Title", "You got a gift!",
                                 Place(Anchor::Top, {0, -60}, {800, 150}),
                                 {.fontSize = 90, .color = UiColors::kOrange});
  AddEffect(title, Effect::Punch, 0.45f, 0.2f, EaseType::OutBounce);
  for (int type = 0; type < kGiftTypes; ++type) {
    GameObject* gift = CreateUiObject(&panel->transform(), "Gift_" + std::to_string(type),
                                      Place(Anchor::Center, {0, 60}, {600, 600}));
    // The chest picture is full colour; the glow behind it tells the gift types apart.
    CreateImage(&gift->transform(), "Glow", "circle", Place(Anchor::Center, {0, 60}, {480, 480}), kChestColors[type]);
    CreateImage(&gift->transform(), "Chest", "chest", Place(Anchor::Center, {0, 60}, {380, 380}));
    CreateText(&gift->transform(), "Name", kChestNames[type], Place(Anchor::Bottom, {0, 0}, {600, 110}),
               {.fontSize = 64, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false});
    // The slot number is the gift type. All four pictures share the same place on the panel, so
    // they would cover each other if more than one were shown.
    result.m_Gifts[static_cast<size_t>(type)] = gift;
  }
  GameObject* next = CreateButton(&panel->transform(), "Btn_Next", Place(Anchor::Bottom, {0, 80}, {560, 170}),
                                  {.color = UiColors::kGreen, .label = "NEXT", .icon = "next", .cornerRadius = 85});
  AddEffect(next, Effect::Scale, 0.35f, 0.5f);
  next->GetComponent<Button>()->onClick.Add(&result, "NextBtnClick", [&result] { result.NextBtnClick(); });
  result.m_MainObj = page;
}

}  // namespace

// Both handlers are added before the pages, because the page builders bind buttons to them and
// fill their fields. The result page is built second and so lies over the pick page.
void BuildGiftPickScene(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "GiftPick");
  auto* game = canvas->AddComponent<S_GameHandler>();
  auto* result = canvas->AddComponent<S_LCHandler>();
  BuildPickPage(&canvas->transform(), *game);
  BuildResultPage(&canvas->transform(), *result);
}

}  // namespace scenes
