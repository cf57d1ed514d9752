// The hub's reward side: the time keeper and the reward engine of the menu
// scene, the four gift slots, the unlock page, the gift page and the daily
// reward button; the store is built in HubStorePage.cpp.
#include <string>

#include "menu/GiftItem.h"
#include "menu/S_ChestBoxHandler.h"
#include "menu/S_DailyReward.h"
#include "menu/S_GiftPage.h"
#include "menu/S_GiftSlot.h"
#include "menu/S_GiftSlotsHandler.h"
#include "menu/S_GiftUnlockPage.h"
#include "menu/S_Mainmenu.h"
#include "menu/UiTag.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/S_DateHandler.h"
#include "profile/S_PreferenceHandler.h"
#include "profile/S_RewardCheckHandler.h"
#include "scenes/HubBuilder.h"
#include "scenes/HubRewardParts.h"
#include "scenes/HubStyle.h"
#include "ui_anim/PingPong.h"

using namespace engine;

namespace scenes {

namespace {

// Glow colours telling the chest types apart (0 wooden ... 3 magic), and the
// daily reward's gift.
const Vec4 kChestGlow[5] = {{0.80f, 0.55f, 0.30f, 0.75f}, {0.80f, 0.84f, 0.90f, 0.85f},
                            {1.0f, 0.82f, 0.25f, 0.85f},  {0.72f, 0.45f, 0.95f, 0.75f},
                            {0.30f, 0.85f, 0.45f, 0.75f}};

// Clears raycastTarget so that a press on the picture reaches the button under it. An object
// without an Image is left as it is.
void NoPointer(GameObject* go) {
  if (auto* image = go->GetComponent<Image>()) image->raycastTarget = false;
}

// A chest picture of type t (glow + chest, or the gift for the daily reward) with its driver.
GameObject* Chest(Transform* parent, const std::string& name, int t, const RectDef& rect) {
  // t indexes kChestGlow and so must lie in 0 to 4. Types 0 to 3 share the "chest" sprite and
  // differ by glow colour; 4 takes the green glow and the "gift" sprite. None of the three
  // pictures takes the pointer, so a chest can lie on a button without blocking it.
  GameObject* chest = CreateUiObject(parent, name, rect);
  NoPointer(CreateImage(T(chest), "Glow", "circle", Stretch(), kChestGlow[t]));
  GameObject* picture = CreateImage(T(chest), "Picture", t == 4 ? "gift" : "chest", Stretch(24, 24, 24, 24));
  NoPointer(picture);
  // Negative insets push the star 40 units past the chest on each side: in a 380 unit chest it
  // measures 460. It starts hidden and is handed to the driver below as its open effect.
  GameObject* burst = CreateImage(T(chest), "OpenEffect", "star", Stretch(-40, -40, -40, -40), {1, 0.9f, 0.4f, 0.8f});
  NoPointer(burst);
  burst->SetActive(false);
  chest->AddComponent<Animator>();
  auto* driver = chest->AddComponent<S_ChestBoxHandler>();
  driver->ChestBoxOpenEffect = burst;
  driver->ChestTop = picture;
  return chest;
}

// Builds slot i under ctx.giftSlots and registers it with the handler. Everything the slot drives
// is stored in its fields here, and i is repeated in the tags so that the same field can be told
// apart between slots.
void BuildSlot(HubContext& ctx, S_GiftSlotsHandler& slots, int i) {
  const char* kClass = "S_GiftSlot";
  // Slots sit 260 units apart and are 240 wide, leaving gaps of 20. With four slots the centres
  // are -390, -130, 130 and 390, an even row around the middle; another slot count needs another
  // start value.
  const float x = -390 + i * 260.0f;
  GameObject* root = CreateUiObject(ctx.giftSlots, "Slot_" + std::to_string(i), Place(Anchor::Center, {x, 0}, {240, 240}));
  auto* slot = root->AddComponent<S_GiftSlot>();
  slot->i_SlotIndex = i;
  // Stored by index rather than appended, so i must stay inside m_GiftSlotItems.
  slots.m_GiftSlotItems[static_cast<size_t>(i)] = slot;

  // The whole slot is the open button; it takes the pointer only when the chest is ready.
  GameObject* btn = CreateButton(T(root), "GiftBtn", Stretch(),
                                 {.color = {0.10f, 0.12f, 0.26f, 0.72f}, .cornerRadius = 44, .lipHeight = 0,
                                  .shadow = false});
  btn->GetComponent<Button>()->interactable = false;
  slot->GiftBtn = btn->GetComponent<Button>();
  // The lambda keeps a plain pointer to the slot. The button is a child of the object that carries
  // the slot, so the two belong to the same tree.
  OnClick(btn, slot, "GiftBtnClick", [slot] { slot->GiftBtnClick(); });
  TagButton(btn, kClass, "GiftBtnClick", i);
  TagField(btn, kClass, "GiftBtn", i);

  // The chest rests at the anchor (local 0, 0) and flies in from its left.
  GameObject* anchor = CreateUiObject(T(root), "ChestAnchor", Place(Anchor::Center, {0, 0}, {150, 150}));
  // The slot gets the anchor, not a single chest, as its tween target: moving it carries
  // ChestParent and whichever chest is showing.
  slot->ChestBoxTweenTransform = anchor;
  GameObject* parent = CreateUiObject(T(anchor), "ChestParent", Stretch());
  slot->m_chestBoxParent = parent;
  // The four chests lie on top of one another and all start hidden. The array index is the chest
  // type, matching the first four kChestGlow colours; the daily gift, type 4, has no place in a
  // slot.
  for (int t = 0; t < 4; ++t) {
    GameObject* chest = Chest(T(parent), "Chest_" + std::to_string(t), t, Stretch());
    chest->SetActive(false);
    slot->ChestBoxes[static_cast<size_t>(t)] = chest;
  }

  // This text is left active while the name, the timer and the tap button below start hidden, so a
  // newly built slot reads as empty until S_GiftSlot changes it.
  GameObject* empty = CreateText(T(root), "EmptyTxt", "EMPTY SLOT", Stretch(16, 60, 16, 60), {.fontSize = 40});
  slot->t_GiftSlotTxt = TextOf(empty);
  TagField(empty, kClass, "t_GiftSlotTxt", i);
  GameObject* name = CreateText(T(root), "GiftName", "", Place(Anchor::Top, {0, -6}, {236, 50}), {.fontSize = 34});
  name->SetActive(false);
  slot->t_GiftName = TextOf(name);
  TagField(name, kClass, "t_GiftName", i);
  GameObject* timer = CreateText(T(root), "Timer", "", Place(Anchor::Bottom, {0, 8}, {236, 60}),
                                 {.fontSize = 46, .color = UiColors::kYellow});
  timer->SetActive(false);
  slot->t_GiftSlotTimer = TextOf(timer);
  TagField(timer, kClass, "t_GiftSlotTimer", i);

  // Shares the bottom strip with the timer (offsets 6 and 8), so showing both at once would
  // overlap them. It is created after the full-size GiftBtn and has its own click handler.
  GameObject* tap = HubButton(T(root), "TapToUnlock", Place(Anchor::Bottom, {0, 6}, {220, 70}), UiColors::kOrange,
                              "", "TAP TO UNLOCK", 30);
  tap->SetActive(false);
  slot->m_TapToUnlock = tap;
  OnClick(tap, slot, "TapToUnlockClick", [slot] { slot->TapToUnlockClick(); });
  TagButton(tap, kClass, "TapToUnlockClick", i);
  TagField(tap, kClass, "m_TapToUnlock", i);
}

}  // namespace

// The handler goes on the ctx.giftSlots object itself, so that container must exist before this
// runs. The handler is added first because each BuildSlot call writes its slot into it.
void BuildGiftSlots(HubContext& ctx) {
  auto* slots = ctx.giftSlots->gameObject().AddComponent<S_GiftSlotsHandler>();
  for (int i = 0; i < S_PreferenceHandler::TotalGiftSlots; ++i) BuildSlot(ctx, *slots, i);
}

// Builds the page that offers two ways to open a chest: pay gems now or start the timer. The page
// component sits on the root, while m_MainObj points to the page's inner main object.
void BuildGiftUnlockPage(HubContext& ctx) {
  const char* kClass = "S_GiftUnlockPage";
  HubPageParts p = HubPage(ctx.pages, "GiftUnlockPage", "UNLOCK CHEST", UiColors::kPurple, {900, 1000});
  auto* page = p.root->AddComponent<S_GiftUnlockPage>();
  page->m_MainObj = p.main;
  TagPage(p.main, kClass);
  // One chest per type at the same spot, indexed by type as in the slots. Unlike the slots'
  // chests, these are not hidden here.
  for (int t = 0; t < 4; ++t) {
    GameObject* chest = Chest(T(p.panel), "Chest_" + std::to_string(t), t, Place(Anchor::Center, {0, 180}, {380, 380}));
    page->ChestBoxes[static_cast<size_t>(t)] = chest;
  }
  // The two buttons are 360 wide and centred at -200 and 200, so they span -380 to -20 and 20 to
  // 380, with 40 units between them. The label arguments stay empty because the icon and text are
  // added as separate children.
  GameObject* now = HubButton(T(p.panel), "Btn_OpenNow", Place(Anchor::Bottom, {-200, 90}, {360, 150}),
                              UiColors::kGreen, "", "");
  NoPointer(CreateImage(T(now), "Gem", "gem", Place(Anchor::Left, {24, 8}, {90, 90})));
  // The price is read from kOpenNowGems when the page is built, so the caption follows that
  // constant without a second number to edit.
  CreateText(T(now), "Price", "OPEN " + std::to_string(S_GiftUnlockPage::kOpenNowGems), Stretch(110, 20, 16, 10),
             {.fontSize = 52});
  OnClick(now, page, "OpenNowClick", [page] { page->OpenNowClick(); });
  TagButton(now, kClass, "OpenNowClick");
  GameObject* start = HubButton(T(p.panel), "Btn_StartUnlock", Place(Anchor::Bottom, {200, 90}, {360, 150}),
                                UiColors::kBlue, "", "");
  NoPointer(CreateImage(T(start), "Clock", "clock", Place(Anchor::Left, {20, 8}, {90, 90})));
  CreateText(T(start), "Label", "START TIMER", Stretch(110, 20, 16, 10), {.fontSize = 44});
  OnClick(start, page, "StartUnlockNowClick", [page] { page->StartUnlockNowClick(); });
  TagButton(start, kClass, "StartUnlockNowClick");
  CreateText(T(p.panel), "Hint", "Open it now or start its timer", Place(Anchor::Bottom, {0, 330}, {800, 70}),
             InkText(46));
  // Centred over the start button at the same x and width. That button ends at 90 + 150 = 240,
  // this line runs from 250 to 310, and the hint begins at 330.
  GameObject* time = CreateText(T(p.panel), "UnlockTime", "", Place(Anchor::Bottom, {200, 250}, {360, 60}), InkText(42));
  page->t_UnlockTime = TextOf(time);
  TagField(time, kClass, "t_UnlockTime");
  // Closes the page first, then brings the menu back. The Instance check lets the page close even
  // when there is no main menu object.
  OnClick(p.close, page, "Close", [page] {
    page->Close();
    if (S_Mainmenu::Instance) S_Mainmenu::Instance->ShowMenu();
  });
  TagButton(p.close, kClass, "Close");
}

// Builds the page where a chest gives out its cards. The builder only lays out the parts and
// stores them in S_GiftPage; the cards, the tap prompt and OK all start hidden for the page to
// show in its own time.
void BuildGiftPage(HubContext& ctx) {
  const char* kClass = "S_GiftPage";
  HubPageParts p = HubPage(ctx.pages, "GiftPage", "YOUR REWARD", UiColors::kOrange, {1000, 1500});
  p.close->SetActive(false);  // OK closes the page, once every card is out
  auto* page = p.root->AddComponent<S_GiftPage>();
  page->m_MainObj = p.main;
  TagPage(p.main, kClass);
  // Five types here, because the daily reward's gift (4) opens on this page too. A chest and its
  // shadow share an index. The chest reaches down to -140 - 210 = -350, and the shadow spans -375
  // to -285, so it lies around the chest's foot.
  for (int t = 0; t < 5; ++t) {
    GameObject* shadow = CreateImage(T(p.panel), "Shadow_" + std::to_string(t), "shadow",
                                     Place(Anchor::Center, {0, -330}, {420, 90}), {0, 0, 0, 0.35f});
    NoPointer(shadow);
    page->ChestBoxShadows[static_cast<size_t>(t)] = shadow;
    page->ChestBoxes[static_cast<size_t>(t)] =
        Chest(T(p.panel), "Chest_" + std::to_string(t), t, Place(Anchor::Center, {0, -140}, {420, 420}));
  }
  // All three cards occupy the same place. The item is taken by reference, so the assignments
  // below fill the page's own array and not a copy.
  for (int k = 0; k < 3; ++k) {
    GiftItem& item = page->m_GiftItems[static_cast<size_t>(k)];
    GameObject* card = CreatePanel(T(p.panel), "Card_" + std::to_string(k), Place(Anchor::Center, {0, 280}, {460, 520}),
                                   {.color = UiColors::kWhite, .cornerRadius = 50, .outlineWidth = 8,
                                    .outlineColor = UiColors::kOrange, .raycastTarget = false});
    item.GiftCard = card;
    // Pairs a GiftItem field with its sprite through a pointer to member, so one loop can create
    // each picture and store it in the right field.
    struct Icon {
      Ref<GameObject> GiftItem::*field;
      const char* sprite;
    };
    for (const Icon& icon : {Icon{&GiftItem::Coins, "coin"}, Icon{&GiftItem::Gems, "gem"},
                             Icon{&GiftItem::UnlockCard, "card"}, Icon{&GiftItem::SpeedCard, "rocket"},
                             Icon{&GiftItem::ControlCard, "card"}, Icon{&GiftItem::BoosterCard, "booster"},
                             Icon{&GiftItem::ShieldCard, "shield"}}) {
      // The sprite name doubles as the object name, and UnlockCard and ControlCard both use
      // "card". Reach these pictures through the GiftItem fields, since a lookup by name cannot
      // tell those two apart.
      GameObject* go = CreateImage(T(card), icon.sprite, icon.sprite, Place(Anchor::Center, {0, 60}, {240, 240}));
      NoPointer(go);
      item.*icon.field = go;
    }
    GameObject* coaster = CreateText(T(card), "Coaster", "", Place(Anchor::Center, {0, -80}, {420, 56}), InkText(40));
    item.t_Coaster = TextOf(coaster);
    GameObject* label = CreateText(T(card), "Label", "", Place(Anchor::Top, {0, -20}, {420, 70}), InkText(54));
    item.t_GiftType = TextOf(label);
    TagField(label, "GiftItem", "t_GiftType", k);
    GameObject* value = CreateText(T(card), "Value", "", Place(Anchor::Bottom, {0, 30}, {420, 110}),
                                   {.fontSize = 96, .color = UiColors::kYellow});
    item.t_GiftValue = TextOf(value);
    TagField(value, "GiftItem", "t_GiftValue", k);
    // Hides the card as a whole; its seven overlapping pictures stay active themselves, so showing
    // the card does not by itself pick one.
    card->SetActive(false);
  }
  GameObject* count = CreateText(T(p.panel), "RewardsCount", "X0", Place(Anchor::Center, {300, -330}, {200, 100}),
                                 {.fontSize = 80});
  page->t_RewardsCount = TextOf(count);
  TagField(count, kClass, "t_RewardsCount");

  // The tap prompt covers the chest and the cards: a tap anywhere there reveals the next card.
  GameObject* tap = CreateButton(T(p.panel), "TapToGetReward", Stretch(0, 0, 0, 160),
                                 {.color = {1, 1, 1, 0}, .lipHeight = 0, .shadow = false});
  CreateText(T(tap), "Prompt", "TAP TO OPEN", Place(Anchor::Bottom, {0, 60}, {700, 100}), {.fontSize = 70});
  tap->SetActive(false);
  page->TapToGetReward = tap->GetComponent<Button>();
  OnClick(tap, page, "TapToGetRewardClick", [page] { page->TapToGetRewardClick(); });
  TagButton(tap, kClass, "TapToGetRewardClick");

  GameObject* ok = HubButton(T(p.panel), "Btn_Ok", Place(Anchor::Bottom, {0, 60}, {420, 150}), UiColors::kGreen, "",
                             "OK", 72);
  ok->SetActive(false);
  page->OkBtn = ok->GetComponent<Button>();
  OnClick(ok, page, "OkBtnClick", [page] { page->OkBtnClick(); });
  TagButton(ok, kClass, "OkBtnClick");
}

// Builds the daily reward button with its caption and countdown in the left column. The holder
// takes the top 240 units there, and the shop button is placed at -280 to clear it.
void BuildDailyReward(HubContext& ctx) {
  const char* kClass = "S_DailyReward";
  GameObject* holder = CreateUiObject(ctx.leftColumn, "DailyReward", Place(Anchor::Top, {0, 0}, {200, 240}));
  auto* daily = holder->AddComponent<S_DailyReward>();
  GameObject* btn = HubRoundButton(T(holder), "Btn_DailyReward", Place(Anchor::Top, {0, 0}, {170, 170}),
                                   UiColors::kPink, "");
  NoPointer(CreateImage(T(btn), "Gift", "gift", Stretch(26, 30, 26, 22)));
  daily->b_DailyReward = btn->GetComponent<Button>();
  // The pulse sits on the button, so the gift picture moves with it while the caption and
  // countdown, children of the holder, stay still.
  daily->m_Pulse = btn->AddComponent<PingPong>();
  // Both axes get the same value so that the round button keeps its shape.
  daily->m_Pulse->X = daily->m_Pulse->Y = 1.12f;
  daily->m_Pulse->time = 0.5f;
  // Starts switched off; S_DailyReward holds the pointer and can enable it.
  daily->m_Pulse->SetEnabled(false);
  OnClick(btn, daily, "DailyRewardBtnClick", [daily] { daily->DailyRewardBtnClick(); });
  TagButton(btn, kClass, "DailyRewardBtnClick");
  GameObject* caption = CreateText(T(holder), "MainTxt", "", Place(Anchor::Top, {0, -166}, {250, 44}), {.fontSize = 32});
  daily->t_MainTxt = TextOf(caption);
  TagField(caption, kClass, "t_MainTxt");
  GameObject* left = CreateText(T(holder), "LeftTime", "", Place(Anchor::Top, {0, -206}, {250, 46}),
                                {.fontSize = 40, .color = UiColors::kYellow});
  daily->t_DailyReward_Left_Time = TextOf(left);
  TagField(left, kClass, "t_DailyReward_Left_Time");
}

// Entry point for the reward side. ctx must already hold the canvas, the pages parent, the gift
// slot container and the left column. The wallet counters should be set as well, since
// BuildStorePage skips the click wiring of a null one.
void BuildRewardPages(HubContext& ctx) {
  // The menu scene's clock and reward engine live with the hub.
  GameObject* services = CreateUiObject(ctx.canvas, "RewardServices", Stretch());
  services->AddComponent<S_DateHandler>();
  services->AddComponent<S_RewardCheckHandler>();
  BuildGiftSlots(ctx);
  BuildDailyReward(ctx);
  BuildGiftUnlockPage(ctx);
  BuildStorePage(ctx);
  // Over the theme page and the store, which it opens from.
  BuildGiftPage(ctx);
}

}  // namespace scenes
