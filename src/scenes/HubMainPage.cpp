// The hub's own page: wallet and settings at the top, the side columns, the
// coaster and upgrade panel, the start button and the gift slots' row.
#include <string>

#include "menu/S_Mainmenu.h"
#include "menu/UiTag.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/S_PreferenceHandler.h"
#include "race/Disableit.h"
#include "race/UImanager.h"
#include "scenes/HubBuilder.h"
#include "scenes/HubStyle.h"
#include "ui_anim/LoopScaleTweenAnim.h"
#include "ui_anim/PageAnimHandler.h"
#include "ui_anim/ScaleTweenAnim.h"

using namespace engine;
using Prefs = S_PreferenceHandler;

namespace scenes {

namespace {

// The owner name given with each tag on this page. Handler and field names are passed beside it as
// plain strings, so renaming a hub member means changing its string here too.
constexpr const char* kHub = "S_Mainmenu";
// Four tiles at a step of 260 leave 20 between neighbours: 4 * 240 + 3 * 20 = 1020, which fits the
// 1050 wide panel. A height of 390 leaves 20 above and below in its 430.
constexpr float kTileWidth = 240, kTileHeight = 390;
// Seconds a purchase's burst stays up.
constexpr float kBurstSeconds = 0.8f;

// Each counter is kept twice: the whole object goes into ctx, while the hub gets only the text
// that shows the amount.
void BuildTopBar(HubContext& ctx) {
  S_Mainmenu& hub = ctx.hub;
  GameObject* bar = CreateUiObject(ctx.mainPage, "TopBar", TopBar(200));
  ctx.coinsCounter = HubCounter(T(bar), "Coins", Place(Anchor::TopLeft, {30, -44}, {370, 112}), "coin",
                                UiColors::kYellow);
  // The amount is found by child name and used without a null test, so HubCounter has to go on
  // creating a child called "Amount".
  hub.t_Coins = TextOf(&T(ctx.coinsCounter)->Find("Amount")->gameObject());
  TagField(&hub.t_Coins->gameObject(), kHub, "t_Coins");
  ctx.gemsCounter = HubCounter(T(bar), "Gems", Place(Anchor::TopLeft, {420, -44}, {310, 112}), "gem",
                               {0.55f, 0.95f, 1.0f, 1});
  hub.t_Gems = TextOf(&T(ctx.gemsCounter)->Find("Amount")->gameObject());
  TagField(&hub.t_Gems->gameObject(), kHub, "t_Gems");

  GameObject* settings = HubRoundButton(T(bar), "Btn_Settings", Place(Anchor::TopRight, {-30, -36}, {130, 130}),
                                        UiColors::kPurple, "gear");
  // The click handlers on this page capture the hub by reference, so the hub must outlive the
  // buttons that call it.
  OnClick(settings, &hub, "SettingsClick", [&hub] { hub.SettingsClick(); });
  TagButton(settings, kHub, "SettingsClick");

  // Which level the start plays.
  GameObject* level = CreatePanel(ctx.mainPage, "Level", Place(Anchor::Top, {0, -200}, {420, 110}),
                                  {.color = UiColors::kOrange, .cornerRadius = 55, .outlineWidth = 6,
                                   .outlineColor = UiColors::kWhite, .gradient = true, .gradientTop = UiColors::kYellow,
                                   .raycastTarget = false});
  AddEffect(level, TweenHandler::e_EffectType::Scale, 0.35f, 0.1f);
  // "LEVEL 1" is only the text it is built with; the hub keeps the Text in t_LevelName and can
  // write the real level there.
  hub.t_LevelName = TextOf(CreateText(T(level), "Text", "LEVEL 1", Stretch(20, 10, 20, 10), {.fontSize = 66}));
  TagField(&hub.t_LevelName->gameObject(), kHub, "t_LevelName");
}

// The left column is created empty and the right one gets two buttons. Both transforms are stored
// in ctx, so code that receives the context later can add more entries to them.
void BuildColumns(HubContext& ctx) {
  S_Mainmenu& hub = ctx.hub;
  ctx.leftColumn = T(CreateUiObject(ctx.mainPage, "LeftColumn", Place(Anchor::TopLeft, {40, -250}, {200, 700})));
  GameObject* right = CreateUiObject(ctx.mainPage, "RightColumn", Place(Anchor::TopRight, {-40, -250}, {200, 700}));
  ctx.rightColumn = T(right);

  GameObject* coasters = HubRoundButton(T(right), "Btn_Coasters", Place(Anchor::Top, {0, 0}, {170, 170}),
                                        UiColors::kOrange, "", "COASTERS");
  // The picture covers most of the button, so it takes no raycasts and leaves the button itself as
  // the target of a press.
  CreateImage(T(coasters), "Picture", "coaster_0", Stretch(24, 34, 24, 24))->GetComponent<Image>()->raycastTarget =
      false;
  OnClick(coasters, &hub, "PlayBtnClick", [&hub] { hub.PlayBtnClick(); });
  TagButton(coasters, kHub, "PlayBtnClick");
  AddEffect(coasters, TweenHandler::e_EffectType::Scale, 0.35f, 0.1f);

  // Placed 250 below the top of the column; as the coaster button above is 170 high, 80 stays free
  // between the two.
  GameObject* modes = HubRoundButton(T(right), "Btn_Modes", Place(Anchor::Top, {0, -250}, {170, 170}),
                                     UiColors::kBlue, "trophy", "MODES");
  OnClick(modes, &hub, "ModesClick", [&hub] { hub.ModesClick(); });
  TagButton(modes, kHub, "ModesClick");
  AddEffect(modes, TweenHandler::e_EffectType::Scale, 0.35f, 0.18f);
}

// A burst over a tile, replayed after a purchase.
GameObject* Burst(Transform* tile, const std::string& name) {
  // The star and whatever is put under it grow and vanish together, because the tween and the
  // timer both sit on this one object.
  GameObject* burst = CreateImage(tile, name, "star", Place(Anchor::Center, {0, 60}, {200, 200}), UiColors::kYellow);
  burst->GetComponent<Image>()->raycastTarget = false;
  auto* grow = burst->AddComponent<ScaleTweenAnim>();
  grow->AnimTime = 0.4f;
  grow->tweenType = EaseType::OutBack;
  // Growing takes 0.4 of the 0.8 seconds, so the burst stands at full size for about another 0.4
  // before it goes.
  burst->AddComponent<Disableit>()->disabletimer = kBurstSeconds;
  return burst;
}

GameObject* Tile(Transform* panel, const std::string& name, int column, const std::string& caption) {
  // Columns 0 to 3 give x = -390, -130, 130 and 390. The outer tiles then reach 510 from the
  // centre, inside the panel's half width of 525.
  const float x = -390 + column * 260.0f;
  GameObject* tile = CreatePanel(panel, name, Place(Anchor::Center, {x, 0}, {kTileWidth, kTileHeight}),
                                 {.color = UiColors::kWhite, .cornerRadius = 40, .outlineWidth = 4,
                                  .outlineColor = {0.12f, 0.07f, 0.2f, 0.25f}, .shadow = false,
                                  .raycastTarget = false});
  CreateText(T(tile), "Caption", caption, Place(Anchor::Top, {0, -14}, {220, 60}), InkText(42));
  return tile;
}

// The coin button and the watch button of one upgrade, in the same place at the tile's foot.
void PriceButtons(Transform* tile, int price, Ref<GameObject>& coinBtn, Ref<GameObject>& watchBtn) {
  // Both buttons share this one rectangle and cover each other exactly, so whoever refreshes the
  // tile has to show one and hide the other.
  const RectDef at = Place(Anchor::Bottom, {0, 14}, {216, 100});
  GameObject* coin = HubButton(tile, "CoinBtn", at, UiColors::kGreen, "", "", 54);
  CreateImage(T(coin), "Coin", "coin", Place(Anchor::Left, {12, 6}, {68, 68}))->GetComponent<Image>()->raycastTarget =
      false;
  // The price is written once, at build time, from the constant the caller passes. No pointer to
  // this text is handed back.
  CreateText(T(coin), "Price", std::to_string(price), Stretch(80, 18, 12, 6), {.fontSize = 54});
  GameObject* watch = HubButton(tile, "WatchBtn", at, UiColors::kPurple, "", "", 54);
  CreateImage(T(watch), "Video", "video", Place(Anchor::Left, {14, 6}, {66, 66}))->GetComponent<Image>()->raycastTarget =
      false;
  CreateText(T(watch), "Free", "FREE", Stretch(80, 18, 12, 6), {.fontSize = 54});
  // The parameters are references to the hub's own fields, so the caller can use those fields as
  // soon as this returns.
  coinBtn = coin;
  watchBtn = watch;
}

// A red count bubble at a tile's picture; returns its text.
Text* CountBadge(Transform* tile) {
  // A corner radius of 42 is half of the 84 wide square, which makes the badge a circle; change
  // both together.
  GameObject* badge = CreatePanel(tile, "Badge", Place(Anchor::Center, {70, 90}, {84, 84}),
                                  {.color = UiColors::kRed, .cornerRadius = 42, .outlineWidth = 5,
                                   .outlineColor = UiColors::kWhite, .shadow = false, .raycastTarget = false});
  return TextOf(CreateText(T(badge), "Count", "0", Stretch(6, 6, 6, 6), {.fontSize = 48}));
}

// Counted from the bottom edge, the gift slots take 30 to 280, the start button 300 to 510 and
// this panel 540 to 970. Raising the height of one means moving those above it.
void BuildPanel(HubContext& ctx) {
  S_Mainmenu& hub = ctx.hub;
  GameObject* panel = CreatePanel(ctx.mainPage, "Panel", Place(Anchor::Bottom, {0, 540}, {1050, 430}),
                                  {.color = UiColors::kCream, .cornerRadius = 56, .outlineWidth = 6});
  AddEffect(panel, TweenHandler::e_EffectType::Slide, 0.4f)->m_SlideFrom = TweenHandler::e_SlideFrom::Down;

  // The selected coaster: its picture opens the coaster list.
  GameObject* coaster = Tile(T(panel), "Coaster", 0, "MY COASTER");
  GameObject* pick = CreateButton(T(coaster), "Btn_Coaster", Place(Anchor::Center, {0, 20}, {220, 220}),
                                  {.color = {0.85f, 0.93f, 1.0f, 1}, .cornerRadius = 36, .lipHeight = 8,
                                   .shadow = false});
  // Sprite 0 is just the picture to begin with. The hub keeps the Image as CoasterImg, so it can
  // swap the sprite when another coaster is selected.
  GameObject* picture = CreateImage(T(pick), "CoasterImg", hub.CoasterSprite(0), Stretch(14, 22, 14, 14));
  picture->GetComponent<Image>()->raycastTarget = false;
  hub.CoasterImg = picture->GetComponent<Image>();
  TagField(picture, kHub, "CoasterImg");
  OnClick(pick, &hub, "SkinsBtnClick", [&hub] { hub.SkinsBtnClick(); });
  TagButton(pick, kHub, "SkinsBtnClick");
  CreateText(T(coaster), "Hint", "CHANGE", Place(Anchor::Bottom, {0, 30}, {220, 70}), InkText(44));

  // Speed: the bars and one level for coins or a video.
  GameObject* speed = Tile(T(panel), "Speed", 1, "SPEED");
  CreateImage(T(speed), "Icon", "rocket", Place(Anchor::Center, {0, 90}, {120, 120}));
  GameObject* bars = CreateUiObject(T(speed), "Bars", Place(Anchor::Center, {0, 0}, {210, 40}));
  for (int i = 0; i < Prefs::TotalUpgrade_SpeedLevels; ++i) {
    // Bars are 34 wide at a step of 42, leaving 8 between them. The start at -84 centres a row of
    // five, whose last bar lands on -84 + 4 * 42 = 84; another number of levels needs another
    // start.
    const float x = -84 + i * 42.0f;
    // The faint slot is created before the bar at the same place, so it lies beneath and still
    // marks the level when the bar is hidden.
    CreatePanel(T(bars), "Slot_" + std::to_string(i), Place(Anchor::Center, {x, 0}, {34, 40}),
                {.color = {0.12f, 0.07f, 0.2f, 0.15f}, .cornerRadius = 8, .outlineWidth = 0, .shadow = false,
                 .raycastTarget = false});
    GameObject* bar = CreatePanel(T(bars), "Bar_" + std::to_string(i), Place(Anchor::Center, {x, 0}, {34, 40}),
                                  {.color = UiColors::kOrange, .cornerRadius = 8, .outlineWidth = 0, .gradient = true,
                                   .gradientTop = UiColors::kYellow, .shadow = false, .raycastTarget = false});
    TagField(bar, kHub, "m_UpgradeBars", i);
    // Appended from left to right, so the index in m_UpgradeBars equals both the bar's position
    // and the index in its tag.
    hub.m_UpgradeBars.emplace_back(bar);
  }
  PriceButtons(T(speed), Prefs::SpeedUpgradeReqCoins, hub.SpeedUpgradeBtn, hub.SpeedUpgradeWatchBtn);
  // Must follow PriceButtons, which fills SpeedUpgradeBtn. UpgradeBtn is the Button component of
  // that same object, which is why the object is tagged under both field names below.
  hub.UpgradeBtn = hub.SpeedUpgradeBtn->GetComponent<Button>();
  OnClick(hub.SpeedUpgradeBtn.get(), &hub, "UpgradeBtnClick", [&hub] { hub.UpgradeBtnClick(); });
  TagButton(hub.SpeedUpgradeBtn.get(), kHub, "UpgradeBtnClick");
  OnClick(hub.SpeedUpgradeWatchBtn.get(), &hub, "UpgradeSpeedWatchClick", [&hub] { hub.UpgradeSpeedWatchClick(); });
  TagButton(hub.SpeedUpgradeWatchBtn.get(), kHub, "UpgradeSpeedWatchClick");
  TagField(hub.SpeedUpgradeBtn.get(), kHub, "UpgradeBtn");
  TagField(hub.SpeedUpgradeBtn.get(), kHub, "SpeedUpgradeBtn");
  TagField(hub.SpeedUpgradeWatchBtn.get(), kHub, "SpeedUpgradeWatchBtn");
  // Created after the rest of the tile so that it draws on top. The coaster picture is its child,
  // inset by 40 to 120 square, and so scales and disappears with the star.
  hub.g_SpeedUpgradeAnimObj = Burst(T(speed), "SpeedBurst");
  GameObject* effect = CreateImage(T(hub.g_SpeedUpgradeAnimObj.get()), "Coaster", hub.CoasterSprite(0),
                                   Stretch(40, 40, 40, 40));
  hub.SpeedEffectImg = effect->GetComponent<Image>();

  // Booster and shield: one more for coins or a video.
  struct Item {
    // Serves as the tile's object name and also as the prefix of the tagged field names, so it
    // must match the start of the hub's members.
    const char* name;
    const char* caption;
    const char* icon;
    int column;
    int price;
    // These are references into the hub, so what the loop below assigns through an item lands
    // directly in the hub's fields.
    Ref<GameObject>& coinBtn;
    Ref<GameObject>& watchBtn;
    Ref<Text>& count;
    Ref<GameObject>& burst;
    const char* buy;
    const char* watch;
    std::function<void()> onBuy, onWatch;
  };
  Item items[] = {
      {"Booster", "BOOSTER", "booster", 2, Prefs::BoosterUpgradeReqCoins, hub.BoosterUpgradeBtn,
       hub.BoosterUpgradeWatchBtn, hub.t_BoosterCount, hub.g_BoosterUpgradeAnimObj, "BoosterUpgradeClick",
       "BoosterUpgradeWatchClick", [&hub] { hub.BoosterUpgradeClick(); }, [&hub] { hub.BoosterUpgradeWatchClick(); }},
      {"Shield", "SHIELD", "shield", 3, Prefs::ShieldUpgradeReqCoins, hub.ShieldUpgradeBtn, hub.ShieldUpgradeWatchBtn,
       hub.t_ShieldCount, hub.g_ShieldUpgradeAnimObj, "ShieldUpgradeClick", "ShieldUpgradeWatchClick",
       [&hub] { hub.ShieldUpgradeClick(); }, [&hub] { hub.ShieldUpgradeWatchClick(); }},
  };
  for (Item& it : items) {
    GameObject* tile = Tile(T(panel), it.name, it.column, it.caption);
    CreateImage(T(tile), "Icon", it.icon, Place(Anchor::Center, {0, 60}, {150, 150}));
    it.count = CountBadge(T(tile));
    // Wrapping the literal in std::string makes this compare the characters; two const char
    // pointers would compare addresses.
    TagField(&it.count->gameObject(), kHub, it.name == std::string("Booster") ? "t_BoosterCount" : "t_ShieldCount");
    // Fills it.coinBtn and it.watchBtn, so it has to come before the lines that wire and tag them.
    PriceButtons(T(tile), it.price, it.coinBtn, it.watchBtn);
    OnClick(it.coinBtn.get(), &hub, it.buy, it.onBuy);
    TagButton(it.coinBtn.get(), kHub, it.buy);
    OnClick(it.watchBtn.get(), &hub, it.watch, it.onWatch);
    TagButton(it.watchBtn.get(), kHub, it.watch);
    const std::string field = it.name;
    // For the first item this gives "Booster" + "UpgradeBtn" = "BoosterUpgradeBtn".
    TagField(it.coinBtn.get(), kHub, field + "UpgradeBtn");
    TagField(it.watchBtn.get(), kHub, field + "UpgradeWatchBtn");
    it.burst = Burst(T(tile), field + "Burst");
  }
}

void BuildStart(HubContext& ctx) {
  S_Mainmenu& hub = ctx.hub;
  GameObject* start = CreateButton(ctx.mainPage, "Btn_Start", Place(Anchor::Bottom, {0, 300}, {660, 210}),
                                   {.color = UiColors::kGreen, .label = "START", .icon = "play", .fontSize = 104,
                                    .cornerRadius = 105, .lipHeight = 18, .shadow = false});
  auto* pulse = start->AddComponent<LoopScaleTweenAnim>();
  // Equal values on both axes keep the button's shape while it pulses.
  pulse->_xx = pulse->_yy = 1.06f;
  pulse->_time = 0.6f;
  pulse->_easetype = EaseType::InOutSine;
  OnClick(start, &hub, "StartBtnClick", [&hub] { hub.StartBtnClick(); });
  TagButton(start, kHub, "StartBtnClick");
  // As every race button does, a press on it holds off touch steering.
  auto* button = start->GetComponent<Button>();
  // The instance is looked up at the moment of the press, not captured at build time, so the
  // button also works while no UImanager exists.
  button->onPointerDown.Add(&hub, "BtnStatus", [] {
    if (UImanager::Instance) UImanager::Instance->BtnStatus(true);
  });
  // The counterpart of the press above; without it the status would stay true after the finger
  // lifts.
  button->onPointerUp.Add(&hub, "BtnStatus", [] {
    if (UImanager::Instance) UImanager::Instance->BtnStatus(false);
  });
}

}  // namespace

// Fills the context as it goes: the two counters, both columns and the gift slots' row are set
// only once this has run, so code that adds to them must come afterwards.
void BuildHubMainPage(HubContext& ctx) {
  TagPage(&ctx.mainPage->gameObject(), kHub);
  // The hub's entrance plays when it starts (S_Mainmenu::Start).
  ctx.mainPage->gameObject().AddComponent<PageAnimHandler>();
  BuildTopBar(ctx);
  BuildColumns(ctx);
  BuildPanel(ctx);
  BuildStart(ctx);
  // Only the empty row is made here; its transform is kept in ctx for whoever fills it.
  ctx.giftSlots = T(CreateUiObject(ctx.mainPage, "GiftSlots", Place(Anchor::Bottom, {0, 30}, {1040, 250})));
}

}  // namespace scenes
