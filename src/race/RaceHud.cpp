/*
 * Builds the race HUD as one canvas tree and hands its parts to three components on the canvas
 * root, which run it afterwards. Each builder creates its objects, stores references to those the
 * components need later, and binds button clicks to lambdas that call back into these components.
 * Order matters twice over: later siblings draw over earlier ones, and some steps use what earlier
 * ones made, such as the coin icon that the result screens take over from the top bar. The
 * overlays are first built while active and then hidden, and button press tracking is wired last,
 * when the buttons exist.
 */
#include "race/RaceHud.h"

// Sections: shared pieces | top bar and progress | play area and start |
// pause overlay | result screens | templates | entry point
//
// Canvas units: 1080 x 1920, y up. The HUD keeps the middle of the screen
// free for the track; counters sit at the top, the thumbs' controls at the
// bottom corners.

#include <string>

#include "menu/S_ChestBoxHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/S_PreferenceHandler.h"
#include "race/ControlShake.h"
#include "race/Disableit.h"
#include "race/InGame_SettingsPageHandler.h"
#include "race/LCHandler.h"
#include "race/LevelInfo.h"
#include "race/TimerHandler.h"
#include "race/UImanager.h"
#include "ui_anim/FadeEffectHandler.h"
#include "ui_anim/LoopScaleTweenAnim.h"
#include "ui_anim/PageAnimHandler.h"
#include "ui_anim/RotateObject_Color.h"
#include "ui_anim/TweenHandler.h"

using namespace engine;
using Effect = TweenHandler::e_EffectType;
using Profile = S_PreferenceHandler;

namespace {

// The HUD draws above the camera's own overlays.
constexpr int kHudSortingOrder = 10;
// Seconds a flying coin lives: its 0.5 s flight and a moment on the counter.
constexpr float kFlyingCoinLife = 0.6f;
// Chest glows by gift type 0..3: wood, silver, gold, royal.
const Vec4 kChestColors[4] = {{0.80f, 0.55f, 0.30f, 0.7f}, {0.80f, 0.84f, 0.90f, 0.8f},
                              {1.0f, 0.82f, 0.25f, 0.8f}, {0.72f, 0.45f, 0.95f, 0.7f}};
// Shared by the top bar's counters and the reward rows. The alpha of 0.72 lets the track show
// through the counters.
const Vec4 kPillColor{0.10f, 0.12f, 0.26f, 0.72f};

// ---- shared pieces ------------------------------------------------------------------

Transform* T(GameObject* go) { return &go->transform(); }
// The create helpers return objects while the handlers keep the text component, so this bridges
// the two wherever a label is changed later.
Text* TextOf(GameObject* go) { return go->GetComponent<Text>(); }

// Adds one tween component and returns it, so that a caller can set the extra field that its
// effect needs, such as the slide's side or the fade's alpha. Time and delay are in seconds;
// differing delays on one page make its parts arrive one after another.
TweenHandler* AddEffect(GameObject* go, Effect type, float time, float delay = 0,
                        EaseType ease = EaseType::OutBack) {
  auto* fx = go->AddComponent<TweenHandler>();
  fx->m_EffectType = type;
  fx->mf_Time = time;
  fx->mf_Delay = delay;
  fx->effectType = ease;
  return fx;
}

void SlideFromTop(GameObject* go, float time, float delay = 0) {
  AddEffect(go, Effect::Slide, time, delay)->m_SlideFrom = TweenHandler::e_SlideFrom::Up;
}

// A full-screen dim layer that fades in with its page.
GameObject* PageBackdrop(Transform* page, float alpha) {
  // The same alpha goes into the layer's colour and into its fade below. Change both together, or
  // the layer's own shade and the tween's value no longer agree.
  GameObject* dim = CreateBackdrop(page, "Backdrop", {0, 0, 0, alpha});
  TweenHandler* fx = AddEffect(dim, Effect::AlphaFade, 0.3f, 0, EaseType::Linear);
  fx->mf_AlphaVal = alpha;
  return dim;
}

// The page is returned active and covers its whole parent. Each builder that calls this fills the
// page first and then hides it itself.
GameObject* Page(Transform* parent, const std::string& name) {
  GameObject* page = CreateUiObject(parent, name, Stretch());
  page->AddComponent<PageAnimHandler>();
  return page;
}

// Returns the text object, not the ribbon, because the multi-player screen keeps the text to
// change it. The ribbon's positive y offset lifts it past the panel's top edge.
GameObject* Title(Transform* panel, const std::string& text, Vec4 ribbon) {
  GameObject* band = CreatePanel(panel, "Ribbon", Place(Anchor::Top, {0, 60}, {760, 170}),
                                 {.color = ribbon, .cornerRadius = 60, .gradient = true,
                                  .gradientTop = {ribbon.r + 0.15f, ribbon.g + 0.15f, ribbon.b + 0.15f, 1}});
  // The ribbon widens from 0.15 s to 0.50 s and the text punches from 0.25 s to 0.70 s, so the
  // words land while their ribbon is still opening.
  AddEffect(band, Effect::Scale_X, 0.35f, 0.15f);
  GameObject* title = CreateText(T(band), "Title", text, Stretch(30, 20, 30, 20), {.fontSize = 92});
  AddEffect(title, Effect::Punch, 0.45f, 0.25f, EaseType::OutBounce);
  return title;
}

// A radius of half the height turns a square into a circle and a wide rectangle into a capsule:
// 124 x 124 gets 62, and 600 x 180 gets 90.
GameObject* RoundButton(Transform* parent, const std::string& name, const RectDef& rect, Vec4 color,
                        const std::string& icon, const std::string& label = "") {
  // No drop shadow: the lip gives the raised look, and a shadow would not follow the round shape.
  return CreateButton(parent, name, rect,
                      {.color = color, .label = label, .icon = icon, .fontSize = 72,
                       .cornerRadius = rect.size.y * 0.5f, .lipHeight = 14, .shadow = false});
}

// A button that pops in with its page, `delay` seconds after the page opens.
GameObject* PagedButton(Transform* parent, const std::string& name, const RectDef& rect, Vec4 color,
                        const std::string& icon, const std::string& label, float delay) {
  GameObject* b = RoundButton(parent, name, rect, color, icon, label);
  AddEffect(b, Effect::Scale, 0.35f, delay);
  return b;
}

// The object must already carry a Button, as the pointer is used directly. Callers pass as owner
// the component that the handler works on; one button can take several handlers, as the shield
// does.
void OnClick(GameObject* button, const Object* owner, const std::string& name, std::function<void()> fn) {
  button->GetComponent<Button>()->onClick.Add(owner, name, std::move(fn));
}

// A red count bubble on a control's top-right corner; returns its text.
Text* Badge(Transform* control) {
  // Raycasts are off so that the bubble does not catch a press meant for the control beneath it.
  // Its radius of 44 is half of 88, which makes it round.
  GameObject* badge = CreatePanel(control, "Badge", Place(Anchor::TopRight, {16, 16}, {88, 88}),
                                  {.color = UiColors::kRed, .cornerRadius = 44, .outlineWidth = 5,
                                   .outlineColor = UiColors::kWhite, .raycastTarget = false});
  return TextOf(CreateText(T(badge), "Count", "0", Stretch(6, 6, 6, 6), {.fontSize = 52}));
}

// Coin icon and a count, side by side; returns the count.
Text* RewardRow(Transform* panel, const std::string& name, Vec2 at) {
  GameObject* row = CreatePanel(panel, name, Place(Anchor::Center, at, {460, 140}),
                                {.color = kPillColor, .cornerRadius = 70, .outlineWidth = 0, .shadow = false});
  AddEffect(row, Effect::Scale, 0.3f, 0.3f);
  CreateImage(T(row), "Icon", "coin", Place(Anchor::Left, {18, 0}, {120, 120}));
  // The left inset of 150 keeps the number clear of the coin, which starts 18 in and is 120 wide,
  // so it ends at 138.
  return TextOf(CreateText(T(row), "Amount", "0", Stretch(150, 10, 30, 10),
                           {.fontSize = 88, .color = UiColors::kYellow}));
}

// Shared by the three result screens, so that they have the same look, place and entrance; only
// the size differs.
GameObject* ResultPanel(Transform* page, Vec2 size) {
  GameObject* panel = CreatePanel(page, "Panel", Place(Anchor::Center, {0, -40}, size),
                                  {.color = UiColors::kCream, .cornerRadius = 70, .outlineWidth = 8});
  SlideFromTop(panel, 0.5f);
  return panel;
}

// Used for the small progress faces and the large result portraits alike. The radius is half the
// width, so a square rectangle gives a round frame.
GameObject* Avatar(Transform* parent, const std::string& name, const RectDef& rect, int avatarIndex) {
  GameObject* frame = CreatePanel(parent, name, rect,
                                  {.color = UiColors::kWhite, .cornerRadius = rect.size.x * 0.5f, .outlineWidth = 6,
                                   .outlineColor = UiColors::kNavy, .shadow = false, .raycastTarget = false});
  // The index comes from the profile and is checked against the sprite list before the cast to an
  // unsigned type. A negative index, or one equal to the list's size, shows "avatar_0" instead of
  // reading outside the list.
  const auto& avatars = LevelInfo::Get().spr_Opp;
  const bool known = avatarIndex >= 0 && avatarIndex < static_cast<int>(avatars.size());
  CreateImage(T(frame), "Avatar", known ? avatars[static_cast<size_t>(avatarIndex)] : "avatar_0",
              Stretch(8, 8, 8, 8));
  return frame;
}

// ---- top bar and progress -----------------------------------------------------------

GameObject* Pill(Transform* parent, const std::string& name, const RectDef& rect) {
  return CreatePanel(parent, name, rect,
                     {.color = kPillColor, .cornerRadius = rect.size.y * 0.5f, .outlineWidth = 4,
                      .outlineColor = {1, 1, 1, 0.25f}, .shadow = false, .raycastTarget = false});
}

// Fills the manager's references to the car and coin counters. The "0/0" and "0" texts are
// placeholders until the counts are written through those references.
void BuildTopBar(Transform* hud, UImanager& ui) {
  GameObject* bar = CreateUiObject(hud, "TopBar", TopBar(200, 0));
  GameObject* cars = Pill(T(bar), "CarCounter", Place(Anchor::TopLeft, {30, -44}, {280, 116}));
  CreateImage(T(cars), "Icon", "coaster_" + std::to_string(Profile::SelectedUprade()),
              Place(Anchor::Left, {12, 0}, {104, 104}));
  ui.Text_Target = TextOf(CreateText(T(cars), "Text_Target", "0/0", Stretch(120, 8, 20, 8), {.fontSize = 66}));

  GameObject* coins = Pill(T(bar), "Coins", Place(Anchor::Top, {0, -44}, {290, 116}));
  // The icon itself is kept, not just its place on screen, because BuildResults also uses it as
  // the target of the coin burst. This builder therefore has to run before that one.
  ui.CoinRefPos = CreateImage(T(coins), "Icon", "coin", Place(Anchor::Left, {10, 0}, {104, 104}));
  ui.Totalcoinstext = TextOf(CreateText(T(coins), "Totalcoinstext", "0", Stretch(120, 8, 20, 8),
                                        {.fontSize = 66, .color = UiColors::kYellow}));

  GameObject* pause = RoundButton(T(bar), "Btn_Pause", Place(Anchor::TopRight, {-30, -40}, {124, 124}),
                                  UiColors::kBlue, "pause");
  // Pause and Resume share one method: true here opens the overlay, and false on the Resume button
  // closes it.
  OnClick(pause, &ui, "Call_Settings", [&ui] { ui.Call_Settings(true); });
}

Slider* ProgressRow(Transform* parent, const std::string& name, float y, int avatar, Vec4 fill, Ref<Image>& face) {
  GameObject* row = CreateUiObject(parent, name, Place(Anchor::Top, {0, y}, {960, 96}));
  GameObject* frame = Avatar(T(row), "Frame", Place(Anchor::Left, {0, 0}, {96, 96}), avatar);
  // The lookup goes by the child name that Avatar() gives its picture, so the two names must stay
  // the same. The image is handed out through the reference so that the face can be changed later.
  face = T(frame)->Find("Avatar")->gameObject().GetComponent<Image>();
  // The insets leave room at both ends: 96 for the face plus a gap of 20, and 66 for the flag plus
  // a gap of 10. In a row 960 wide the bar is 768 long.
  GameObject* slider = CreateSlider(T(row), "Bar", Stretch(116, 28, 76, 28), {.fill = fill});
  CreateImage(T(row), "Flag", "flag", Place(Anchor::Right, {0, 0}, {66, 66}));
  return slider->GetComponent<Slider>();
}

void BuildProgress(Transform* hud, UImanager& ui) {
  // Both rows hang under one object, so that they can be shown or hidden together. Rows 96 high,
  // placed 110 apart, take up 206 of the 210 units.
  GameObject* progress = CreateUiObject(hud, "Progress", Place(Anchor::Top, {0, -190}, {960, 210}));
  ui._gDistObj = progress;
  ui.PlayerDistSlider = ProgressRow(T(progress), "Player", 0, Profile::_iSelectedAvatar(), UiColors::kGreen,
                                    ui.im_PlayerAvatar);
  ui.AIDistSlider = ProgressRow(T(progress), "Opponent", -110, Profile::_iOppSelectedAvatar(), UiColors::kRed,
                                ui.im_OppAvatar);
}

void BuildTimer(Transform* hud, UImanager& ui) {
  // This takes the same space under the top bar as the progress rows, at -200 against -190, so
  // showing both at once would make them overlap.
  GameObject* timer = CreateText(hud, "Timer", "00:00", Place(Anchor::Top, {0, -200}, {320, 90}), {.fontSize = 64});
  auto* clock = timer->AddComponent<TimerHandler>();
  clock->Text_Timer = TextOf(timer);
  // Counts up rather than down, in the same minutes and seconds form as the "00:00" placeholder.
  clock->m_TimeType = TimerHandler::e_TimeType::Increment;
  clock->m_TimeFormat = TimerHandler::e_TimeFormat::MM_SS;
  clock->TimeInSec = 0.01f;
  clock->TimerCanRun = true;
  ui._gTimerObj = timer;
}

// ---- play area and start ------------------------------------------------------------

GameObject* ControlCaption(Transform* control, const std::string& text) {
  return CreateText(control, "Caption", text, Place(Anchor::Bottom, {0, -50}, {300, 56}), {.fontSize = 40});
}

// The area is left active here; BuildRaceHud hides it once it is filled. The shield and booster
// counts start as "0" and are updated through the texts stored in the manager.
void BuildPlayArea(Transform* hud, UImanager& ui) {
  GameObject* area = CreateUiObject(hud, "PlayArea", Stretch());
  ui._gPlayArea = area;

  GameObject* shield = RoundButton(T(area), "Btn_Shield", Place(Anchor::BottomRight, {-50, 100}, {230, 230}),
                                   UiColors::kTeal, "shield");
  // Negative insets push the ring 14 units out past the button on each side, so it frames the
  // button instead of covering its icon.
  GameObject* fill = CreateImage(T(shield), "ShieldFill", "ring", Stretch(-14, -14, -14, -14), UiColors::kYellow);
  auto* ring = fill->GetComponent<Image>();
  // A radial fill lets the ring empty or grow like a clock hand, starting from the top. The amount
  // is not set here; it is driven through im_ShieldFill.
  ring->type = ImageType::Filled;
  ring->fillMethod = FillMethod::Radial360;
  ring->fillOrigin = static_cast<int>(Origin360::Top);
  // The ring lies over the button and beyond its edge, and must not take the presses meant for it.
  ring->raycastTarget = false;
  ui.im_ShieldFill = ring;
  ui.Text_ShieldCount = Badge(T(shield));
  ControlCaption(T(shield), "SHIELD");
  // A press with no shield in store shakes the button and its count; checked
  // before the press is handled, which may spend the last one.
  auto* shieldShake = shield->AddComponent<ControlShake>();
  // With one shield left, this test sees 1 and stays still. In the reverse order it could see 0
  // and shake on a press that did work.
  OnClick(shield, shieldShake, "ShakeWhenEmpty", [shieldShake] {
    if (Profile::Shield() <= 0) shieldShake->Shake();
  });
  OnClick(shield, &ui, "EnableShield", [&ui] { ui.EnableShield(); });
  ui.Btn_Shield = shield;

  // Not a button: a tap on it still counts toward the booster's double tap.
  GameObject* booster = CreatePanel(T(area), "Booster", Place(Anchor::BottomLeft, {50, 100}, {230, 230}),
                                    {.color = UiColors::kOrange, .cornerRadius = 115, .gradient = true,
                                     .gradientTop = UiColors::kYellow, .raycastTarget = false});
  // Turning raycasts off on the panel does not cover its children, so the icon needs its own
  // setting to let the tap through.
  CreateImage(T(booster), "Icon", "booster", Stretch(40, 40, 40, 40))->GetComponent<Image>()->raycastTarget = false;
  ui.Text_BoosterCount = Badge(T(booster));
  ControlCaption(T(booster), "DOUBLE TAP");
  auto* boosterShake = booster->AddComponent<ControlShake>();
  // The condition is a function, so the stored boosters are counted at the time of the tap and not
  // when the HUD is built. There is no click event to hook here, so ControlShake watches for the
  // tap itself.
  boosterShake->shakeOnTapWhen = [] { return Profile::Booster() <= 0; };
  ui.BoosterObj = booster;
}

void BuildStart(Transform* hud, UImanager& ui) {
  // Parented to the HUD and not to the play area, because that area is hidden at the end of the
  // build and would hide the button with it.
  GameObject* start = CreateButton(hud, "Btn_Start", Place(Anchor::Bottom, {0, 330}, {640, 210}),
                                   {.color = UiColors::kGreen, .label = "START", .icon = "play", .fontSize = 100,
                                    .cornerRadius = 105, .lipHeight = 18, .shadow = false});
  auto* pulse = start->AddComponent<LoopScaleTweenAnim>();
  // Both axes get the same factor, so the button swells evenly by 6 percent and keeps its shape.
  pulse->_xx = pulse->_yy = 1.06f;
  pulse->_time = 0.6f;
  pulse->_easetype = EaseType::InOutSine;
  OnClick(start, &ui, "Btn_StratClick", [&ui] { ui.Btn_StratClick(); });
  ui.Btn_Start = start;
}

// ---- pause overlay ------------------------------------------------------------------

GameObject* Switch(Transform* panel, const std::string& name, float x, const std::string& onIcon,
                   const std::string& offIcon, Ref<GameObject>& on, Ref<GameObject>& off, Ref<Text>& state) {
  // The button gets no icon or label of its own, since its picture and its text change with the
  // setting. The three reference parameters are fields of the settings handler, filled directly.
  GameObject* b = PagedButton(panel, name, Place(Anchor::Top, {x, -290}, {280, 220}), UiColors::kPurple, "", "", 0.2f);
  // The two pictures lie on the same spot and neither is hidden here, so the handler has to show
  // one and hide the other.
  on = CreateImage(T(b), "On", onIcon, Place(Anchor::Top, {0, -24}, {120, 120}));
  off = CreateImage(T(b), "Off", offIcon, Place(Anchor::Top, {0, -24}, {120, 120}));
  state = TextOf(CreateText(T(b), "State", "ON", Place(Anchor::Bottom, {0, 24}, {240, 64}), {.fontSize = 50}));
  return b;
}

void BuildPause(Transform* hud, UImanager& ui, InGame_SettingsPageHandler& settings) {
  GameObject* page = Page(hud, "Pause");
  // The same page goes to both components: the manager opens and closes it, and the settings
  // handler keeps it as its main object.
  ui._gSettingsObj = page;
  settings.m_MainObj = page;
  PageBackdrop(T(page), 0.6f);
  GameObject* panel = CreatePanel(T(page), "Panel", Place(Anchor::Center, {0, -40}, {860, 1120}),
                                  {.color = UiColors::kCream, .cornerRadius = 70, .outlineWidth = 8});
  AddEffect(panel, Effect::Scale, 0.35f);
  Title(T(panel), "PAUSED", UiColors::kBlue);

  GameObject* sound = Switch(T(panel), "Btn_Sound", -170, "sound_on", "sound_off", settings.Sound_On,
                             settings.Sound_Off, settings.Text_Sound);
  OnClick(sound, &settings, "SoundOnOffClick", [&settings] { settings.SoundOnOffClick(); });
  GameObject* music = Switch(T(panel), "Btn_Music", 170, "music_on", "music_off", settings.Music_On,
                             settings.Music_Off, settings.Text_Music);
  OnClick(music, &settings, "MusicOnOffClick", [&settings] { settings.MusicOnOffClick(); });

  GameObject* resume = PagedButton(T(panel), "Btn_Resume", Place(Anchor::Center, {0, -80}, {600, 180}),
                                   UiColors::kGreen, "play", "RESUME", 0.3f);
  OnClick(resume, &ui, "Call_Settings", [&ui] { ui.Call_Settings(false); });
  GameObject* retry = PagedButton(T(panel), "Btn_Retry", Place(Anchor::Bottom, {-150, 150}, {200, 200}),
                                  UiColors::kOrange, "retry", "", 0.4f);
  OnClick(retry, &settings, "OnRetryClick", [&settings] { settings.OnRetryClick(); });
  GameObject* home = PagedButton(T(panel), "Btn_Home", Place(Anchor::Bottom, {150, 150}, {200, 200}),
                                 UiColors::kRed, "home", "", 0.45f);
  // Unlike Retry, Home gets no click handler here. The manager receives the button itself, so its
  // action has to be attached through this reference.
  ui.homebutton = home->GetComponent<Button>();

  // A fully clear fill with no lip or shadow leaves just the label, so the button reads as a line
  // of text.
  GameObject* privacy = CreateButton(T(panel), "Btn_Privacy", Place(Anchor::Bottom, {0, 40}, {420, 76}),
                                     {.color = {0, 0, 0, 0}, .label = "Privacy Policy", .fontSize = 40,
                                      .labelColor = UiColors::kNavy, .lipHeight = 0, .shadow = false});
  OnClick(privacy, &settings, "PrivacyClick", [&settings] { settings.PrivacyClick(); });
  page->SetActive(false);
}

// ---- result screens -----------------------------------------------------------------

void Stars(Transform* panel, const std::string& sprite) {
  // The same row and animation serve both outcomes; only the sprite differs, full stars for a win
  // and empty ones for a loss.
  GameObject* row = CreateUiObject(panel, "Stars", Place(Anchor::Top, {0, -210}, {600, 200}));
  const float xs[3] = {-200, 0, 200};
  const float ys[3] = {-20, 10, -20};
  for (int i = 0; i < 3; ++i) {
    // The middle star is larger, 200 against 160, and sits 30 units higher, so the three form an
    // arc.
    const float side = i == 1 ? 200 : 160;
    GameObject* star = CreateImage(T(row), "Star_" + std::to_string(i), sprite,
                                   Place(Anchor::Center, {xs[i], ys[i]}, {side, side}));
    // The stars pop at 0.45, 0.60 and 0.75 s, from left to right. The first starts just before the
    // panel's 0.5 s slide ends.
    AddEffect(star, Effect::Punch, 0.4f, 0.45f + 0.15f * static_cast<float>(i), EaseType::OutBack);
  }
}

void ResultButtons(Transform* panel, LCHandler& lc, bool withNext) {
  // With a Next button, Home and Retry move up from 150 to 290. Next starts at 80 and is 170 high,
  // so its top is at 250 and 40 units stay free between them.
  const float y = withNext ? 290 : 150;
  GameObject* home = PagedButton(panel, "Btn_Home", Place(Anchor::Bottom, {-150, y}, {200, 200}), UiColors::kRed,
                                 "home", "", 0.55f);
  OnClick(home, &lc, "HomeBtnClick", [&lc] { lc.HomeBtnClick(); });
  GameObject* retry = PagedButton(panel, "Btn_Retry", Place(Anchor::Bottom, {150, y}, {200, 200}),
                                  UiColors::kOrange, "retry", "", 0.6f);
  OnClick(retry, &lc, "RetryClick", [&lc] { lc.RetryClick(); });
  // The failed and multi-player screens stop here, with Home and Retry alone.
  if (!withNext) return;
  GameObject* next = PagedButton(panel, "Btn_Next", Place(Anchor::Bottom, {0, 80}, {560, 170}), UiColors::kGreen,
                                 "next", "NEXT", 0.7f);
  OnClick(next, &lc, "LCNextClick", [&lc] { lc.LCNextClick(); });
}

void BuildLevelComplete(Transform* results, LCHandler& lc) {
  GameObject* page = Page(results, "SP");
  GameObject* panel = ResultPanel(T(page), {900, 1240});
  Title(T(panel), "Level Complete!", UiColors::kGreen);
  Stars(T(panel), "star");
  lc.Text_SPLvl_Reward = RewardRow(T(panel), "Reward", {0, 40});
  ResultButtons(T(panel), lc, true);
  GameObject* share = RoundButton(T(panel), "Btn_Share", Place(Anchor::TopRight, {-20, -140}, {110, 110}),
                                  UiColors::kBlue, "heart");
  // The delay of 0.8 s comes after the 0.7 s of Next, so this small button is the last to appear.
  AddEffect(share, Effect::Scale, 0.3f, 0.8f);
  OnClick(share, &lc, "ShareBtnClick", [&lc] { lc.ShareBtnClick(); });
  lc._gLCSP = page;
  page->SetActive(false);
}

// The message is fixed, so no text reference is stored; the handler gets just the page to show.
void BuildLevelFailed(Transform* results, LCHandler& lc) {
  GameObject* page = Page(results, "LF");
  GameObject* panel = ResultPanel(T(page), {900, 1040});
  Title(T(panel), "Level Failed", UiColors::kRed);
  Stars(T(panel), "star_empty");
  GameObject* why = CreateText(T(panel), "Message", "Not enough cars made it to the finish!",
                               Place(Anchor::Center, {0, 60}, {740, 150}), {.fontSize = 54, .color = UiColors::kNavy,
                                                                           .outlineWidth = 0, .shadow = false});
  AddEffect(why, Effect::Scale, 0.3f, 0.35f);
  ResultButtons(T(panel), lc, false);
  lc._gLFSP = page;
  page->SetActive(false);
}

void BuildChests(Transform* details, LCHandler& lc) {
  for (int type = 0; type < 4; ++type) {
    // The chests share one place, mirroring the trophy at -200, and start hidden, so that one can
    // be shown for the gift won. Showing two would stack them.
    GameObject* chest = CreateUiObject(details, "Chest_" + std::to_string(type),
                                       Place(Anchor::Center, {200, -80}, {220, 220}));
    // The chest picture is full colour; the glow behind it tells the gift types apart.
    CreateImage(T(chest), "Glow", "circle", Stretch(), kChestColors[type]);
    CreateImage(T(chest), "Picture", "chest", Stretch(30, 30, 30, 30));
    // The gift type is the index both here and in kChestColors, so the two must keep the same
    // order and have at least four entries.
    lc.ChestBoxes[static_cast<size_t>(type)] = chest->AddComponent<S_ChestBoxHandler>();
    chest->SetActive(false);
  }
}

void BuildMultiPlayerResult(Transform* results, LCHandler& lc) {
  GameObject* page = Page(results, "MP");
  GameObject* panel = ResultPanel(T(page), {920, 1300});
  // "Winner" is only the starting text; the handler keeps it so that the result can be written in.
  lc.Text_PlayerStatus = TextOf(Title(T(panel), "Winner", UiColors::kPurple));

  GameObject* players = CreateUiObject(T(panel), "Players", Place(Anchor::Top, {0, -160}, {860, 300}));
  Avatar(T(players), "PlayerAvatar", Place(Anchor::TopLeft, {90, 0}, {180, 180}), Profile::_iSelectedAvatar());
  Avatar(T(players), "OpponentAvatar", Place(Anchor::TopRight, {-90, 0}, {180, 180}),
         Profile::_iOppSelectedAvatar());
  const TextDef nameText{.fontSize = 46, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false};
  lc.Text_PlayerName = TextOf(CreateText(T(players), "Text_PlayerName", "",
                                         Place(Anchor::BottomLeft, {20, 20}, {320, 90}), nameText));
  lc.Text_OpponentName = TextOf(CreateText(T(players), "Text_OpponentName", "",
                                           Place(Anchor::BottomRight, {-20, 20}, {320, 90}), nameText));
  CreateText(T(players), "VS", "VS", Place(Anchor::Center, {0, 40}, {200, 120}),
             {.fontSize = 88, .color = UiColors::kOrange});
  AddEffect(players, Effect::Scale, 0.3f, 0.3f);

  // The win and lose blocks fill the same rectangle and both stay active here, so the handler must
  // hide the one that does not apply.
  GameObject* win = CreateUiObject(T(panel), "WinDetails", Place(Anchor::Center, {0, -40}, {860, 300}));
  CreateImage(T(win), "Trophy", "trophy", Place(Anchor::Center, {-200, -80}, {190, 190}));
  // The row is at 100 in a block 40 below the centre of a panel that is itself 40 below the
  // screen's centre: 100 - 40 - 40 = 20, the height from which the coin burst leaves.
  lc.Text_MPLvl_Reward = RewardRow(T(win), "Reward", {0, 100});
  BuildChests(T(win), lc);
  lc._gPlayerWinDetails = win;

  GameObject* lose = CreateUiObject(T(panel), "LoseDetails", Place(Anchor::Center, {0, -40}, {860, 300}));
  CreateText(T(lose), "Message", "So close! Race again to win a chest.", Stretch(40, 40, 40, 40),
             {.fontSize = 56, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false});
  lc._gPlayerLoseDetails = lose;

  ResultButtons(T(panel), lc, false);
  lc._gLCMP = page;
  page->SetActive(false);
}

void BuildWinParticles(Transform* results, LCHandler& lc) {
  GameObject* burst = CreateUiObject(results, "WinParticles", Place(Anchor::Center, {0, 560}, {1080, 560}));
  // Even entries lie left of the centre and odd ones right. The spin below relies on this order to
  // turn the two sides in opposite directions.
  const Vec2 sparks[6] = {{-470, 120}, {460, 160}, {-380, -120}, {400, -90}, {-190, 230}, {210, 250}};
  for (int i = 0; i < 6; ++i) {
    GameObject* s = CreateImage(T(burst), "Spark_" + std::to_string(i), "star",
                                Place(Anchor::Center, sparks[i], {90, 90}), UiColors::kYellow);
    s->AddComponent<RotateObject_Color>()->rotation = {0, 0, i % 2 == 0 ? 60.0f : -60.0f};
    auto* pulse = s->AddComponent<LoopScaleTweenAnim>();
    pulse->_xx = pulse->_yy = 1.35f;
    // Starts are spread from 0 to 0.6 s in steps of 0.12, so the stars pulse in a ripple instead
    // of all together.
    pulse->_delay = 0.12f * static_cast<float>(i);
    pulse->_easetype = EaseType::InOutSine;
  }
  lc._gWinParticles = burst;
  burst->SetActive(false);
}

void BuildResults(Transform* hud, UImanager& ui, LCHandler& lc) {
  GameObject* results = CreateUiObject(hud, "LC", Stretch());
  ui._gLCObj = results;
  GameObject* dim = CreateBackdrop(T(results), "Backdrop", {0, 0, 0, 0.65f});
  auto* fade = dim->AddComponent<FadeEffectHandler>();
  // Matches the backdrop's own alpha of 0.65; keep the two equal.
  fade->fadeAmount = 0.65f;
  fade->fadeTime = 0.3f;
  // Built after the dim layer and before the pages, so the stars shine over the darkened track but
  // stay behind the result panels.
  BuildWinParticles(T(results), lc);
  BuildLevelComplete(T(results), lc);
  BuildLevelFailed(T(results), lc);
  BuildMultiPlayerResult(T(results), lc);
  // Both win screens show their reward row about here: the coin burst leaves from it.
  lc.CoinRefPos = CreateUiObject(T(results), "CoinFrom", Place(Anchor::Center, {0, 20}, {10, 10}));
  // Coins fly to the icon in the top bar, so the reference must already be set when this runs.
  lc.CoinTargetPos = ui.CoinRefPos;
  // The group is hidden as well as each page inside it, so a result shows only when both the group
  // and its page are active.
  results->SetActive(false);
}

// ---- templates ----------------------------------------------------------------------

Template CoinTemplate(const std::string& name, float side, float lifeSeconds) {
  // The size and lifetime are captured by value, because the function runs later, when these
  // parameters no longer exist.
  return {name, [side, lifeSeconds](GameObject& root) {
            // The cast is unchecked, so the root must be created with a RectTransform, as UI
            // objects are.
            static_cast<RectTransform&>(root.transform()).SetSizeDelta({side, side});
            auto* img = root.AddComponent<Image>();
            img->sprite = "coin";
            img->preserveAspect = true;
            img->raycastTarget = false;
            // The flying coin gets 0.6 s and is switched off by its own timer. The burst coin
            // passes 0, gets no timer, and has to be ended by whoever spawns it.
            if (lifeSeconds > 0) root.AddComponent<Disableit>()->disabletimer = lifeSeconds;
          }};
}

// Every on-screen button holds off touch steering while pressed.
void WireButtonStatus(GameObject* hud, UImanager& ui) {
  // The true includes inactive objects. The play area, the pause page and the results are already
  // hidden at this point, and their buttons would otherwise be skipped. The booster has no Button,
  // so touching it does not hold off steering.
  for (Button* b : hud->GetComponentsInChildren<Button>(true)) {
    // Press and release are wired as a pair; without the release, steering would stay held off
    // after the first press.
    b->onPointerDown.Add(&ui, "BtnStatus", [&ui] { ui.BtnStatus(true); });
    b->onPointerUp.Add(&ui, "BtnStatus", [&ui] { ui.BtnStatus(false); });
  }
}

}  // namespace

// ---- entry point --------------------------------------------------------------------

UImanager* BuildRaceHud(Scene& scene) {
  GameObject* hud = CreateCanvas(scene, "HUD", kHudSortingOrder);
  // The three components are added before any builder runs, because the builders take references
  // to them and capture these in the click handlers.
  auto* ui = hud->AddComponent<UImanager>();
  auto* settings = hud->AddComponent<InGame_SettingsPageHandler>();
  auto* lc = hud->AddComponent<LCHandler>();

  BuildTopBar(T(hud), *ui);
  BuildProgress(T(hud), *ui);
  BuildTimer(T(hud), *ui);
  BuildPlayArea(T(hud), *ui);
  // Its place in the order puts the flying coins above the counters and the play area but below
  // the pause and result overlays, which are built later.
  ui->FlyingCoinsParent = CreateUiObject(T(hud), "FlyingCoins", Place(Anchor::Center, {0, -220}, {10, 10}));
  BuildStart(T(hud), *ui);
  GameObject* status = CreateText(T(hud), "ClickStatus", "Rot : True", Place(Anchor::BottomLeft, {20, 20}, {320, 40}),
                                  {.fontSize = 26});
  ui->Text_ClickStatus = TextOf(status);
  // This status line is built and stored but starts hidden, so it stays out of the picture unless
  // something turns it on.
  status->SetActive(false);
  ui->_gPlayArea->SetActive(false);
  BuildPause(T(hud), *ui, *settings);
  BuildResults(T(hud), *ui, *lc);

  ui->Collectedcoinprefab = CoinTemplate("FlyingCoin", 84, kFlyingCoinLife);
  lc->_gCoinPrefab = CoinTemplate("BurstCoin", 96, 0);
  // Has to follow all the builders: a button created after this call would not report its presses
  // to the manager.
  WireButtonStatus(hud, *ui);
  return ui;
}
