// The hub's mode page, single-player level list, multi-player track list and
// connecting page.
//
// Object paths: Menu/Pages/ModePage, Menu/Pages/LevelPage (entries
// Main/Panel/List/Viewport/Content/Level_<n>), Menu/Pages/TrackPage (entries
// Main/Panel/Tracks/Track_<n>, toast Main/Toast), Menu/Pages/ConnectingPage.
#include <string>

#include "menu/S_ConnectingPage.h"
#include "menu/S_LevelSelectionItem.h"
#include "menu/S_LevelSelectionItem_MP.h"
#include "menu/S_LevelSelectionPageHandler.h"
#include "menu/S_LevelSelectionPageMPHandler.h"
#include "menu/S_Mainmenu.h"
#include "menu/S_ModeSelectionPageHandler.h"
#include "menu/UiTag.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelInfo.h"
#include "scenes/HubBuilder.h"
#include "scenes/HubStyle.h"
#include "ui_anim/LoopScaleTweenAnim.h"
#include "ui_anim/RotateObject_Color.h"

using namespace engine;
using Effect = TweenHandler::e_EffectType;

namespace scenes {

namespace {

// The step from one level entry to the next. Entries are 180 high, so 20 stays free between them.
constexpr float kEntryHeight = 200;
// Background colours of the track page, copied into its handler in this order. The first is also
// the colour the background is built with.
const Vec4 kThemeTints[5] = {{0.45f, 0.75f, 1.0f, 1}, {0.62f, 0.40f, 0.25f, 1}, {0.20f, 0.55f, 0.90f, 1},
                             {0.45f, 0.62f, 0.45f, 1}, {0.98f, 0.55f, 0.78f, 1}};

Image* ImageOf(GameObject* go) { return go->GetComponent<Image>(); }

// Asks for the Graphic base rather than Image, so it works on any drawn element, and leaves an
// object without one unchanged. Used on decoration so that the control behind it gets the press.
void NoRaycast(GameObject* go) {
  if (auto* g = go->GetComponent<Graphic>()) g->raycastTarget = false;
}

// Lets the hub open a page by name without knowing its type; Page only needs an Open method. The
// callers here pass the handler's class name, so that string is the key a request must use.
template <class Page>
void RegisterOpener(HubContext& ctx, const std::string& name, Page* page) {
  // The lambda holds this Ref instead of the raw pointer and tests it on each call, so a request
  // that comes after the page is gone does nothing.
  Ref<Page> ref(page);
  ctx.hub.SetPageOpener(name, [ref] {
    if (ref) ref->Open();
  });
}

// ---- mode page --------------------------------------------------------------------

GameObject* ModeCard(Transform* panel, const std::string& name, float y, Vec4 color, const std::string& icon,
                     const std::string& title, const std::string& line) {
  // The icon ends 240 from the left edge and the texts begin at 760 - 30 - 470 = 260, so a wider
  // text box would run into the icon.
  GameObject* card = CreateButton(panel, name, Place(Anchor::Center, {0, y}, {760, 300}),
                                  {.color = color, .cornerRadius = 60, .lipHeight = 18, .shadow = false});
  NoRaycast(CreateImage(T(card), "Icon", icon, Place(Anchor::Left, {40, 8}, {200, 200})));
  CreateText(T(card), "Title", title, Place(Anchor::Right, {-30, 40}, {470, 110}), {.fontSize = 76});
  CreateText(T(card), "Line", line, Place(Anchor::Right, {-30, -50}, {470, 70}), {.fontSize = 44});
  return card;
}

void BuildModePage(HubContext& ctx) {
  HubPageParts p = HubPage(ctx.pages, "ModePage", "GAME MODE", UiColors::kBlue, {900, 1000});
  auto* page = p.root->AddComponent<S_ModeSelectionPageHandler>();
  // The handler sits on the root and gets the main object separately, so hiding the main object
  // does not switch off the handler's own object.
  page->m_MainObj = p.main;
  TagPage(p.main, "S_ModeSelectionPageHandler");
  const char* cls = "S_ModeSelectionPageHandler";
  // The cards are centred at 150 and -210 and are 300 high, so the first ends at 0 and the second
  // starts at -60, leaving 60 between them.
  GameObject* single = ModeCard(T(p.panel), "Btn_SinglePlayer", 150, UiColors::kGreen, "coaster_0", "SINGLE",
                                "Beat all ten levels");
  AddEffect(single, Effect::Scale, 0.35f, 0.15f);
  OnClick(single, page, "SinglePlayerClick", [page] { page->SinglePlayerClick(); });
  TagButton(single, cls, "SinglePlayerClick");
  GameObject* multi = ModeCard(T(p.panel), "Btn_MultiPlayer", -210, UiColors::kOrange, "trophy", "VERSUS",
                               "Race a rival for coins");
  AddEffect(multi, Effect::Scale, 0.35f, 0.25f);
  OnClick(multi, page, "MultiPlayerClick", [page] { page->MultiPlayerClick(); });
  TagButton(multi, cls, "MultiPlayerClick");
  OnClick(p.close, page, "Close", [page] { page->Close(); });
  TagButton(p.close, cls, "Close");
  // Registered last, once the page has its main object and its buttons are wired.
  RegisterOpener(ctx, cls, page);
}

// ---- single-player list -----------------------------------------------------------

void BuildLevelEntry(Transform* content, S_LevelSelectionPageHandler& page, int level) {
  // Here level counts from zero, as do LvlNo and the tag index; only the texts add one. Level 3
  // sits at y = -3 * 200 - 10 = -610 and reads "LEVEL 4".
  const char* cls = "S_LevelSelectionItem";
  GameObject* entry = CreateButton(content, "Level_" + std::to_string(level),
                                   Place(Anchor::Top, {0, -level * kEntryHeight - 10}, {820, 180}),
                                   {.color = UiColors::kWhite, .cornerRadius = 50, .lipHeight = 14, .shadow = false});
  auto* item = entry->AddComponent<S_LevelSelectionItem>();
  item->LvlNo = level;
  // The box is the button's own image, so recolouring LvlBox recolours the entry. It starts white,
  // the first of the page's LevelBoxSprites.
  item->LvlBox = ImageOf(entry);
  // A canvas group lets the item fade or block the entire entry at once instead of each child by
  // itself.
  item->m_CanvasGroup = entry->AddComponent<CanvasGroup>();

  // Created before the number badge so that it lies behind it. At 200 against the badge's 140, its
  // points show around the rim.
  GameObject* rays = CreateImage(T(entry), "Rays", "star", Place(Anchor::Left, {-10, 4}, {200, 200}),
                                 {1, 1, 0.6f, 0.9f});
  NoRaycast(rays);
  // Turns about z only, which keeps the star flat in the plane of the page.
  rays->AddComponent<RotateObject_Color>()->rotation = {0, 0, 40};
  item->m_RaysEffect = rays;
  GameObject* badge = CreatePanel(T(entry), "Number", Place(Anchor::Left, {24, 4}, {140, 140}),
                                  {.color = {0.88f, 0.93f, 1.0f, 1}, .cornerRadius = 70, .outlineWidth = 6,
                                   .outlineColor = UiColors::kNavy, .shadow = false, .raycastTarget = false});
  item->t_LvlNum = TextOf(CreateText(T(badge), "t_LvlNum", std::to_string(level + 1), Stretch(10, 10, 10, 10),
                                     {.fontSize = 76, .outlineWidth = 0, .shadow = false}));
  item->t_LvlTxt = TextOf(CreateText(T(entry), "t_LvlTxt", "LEVEL " + std::to_string(level + 1),
                                     Place(Anchor::Left, {190, 30}, {330, 80}),
                                     {.fontSize = 60, .alignment = TextAnchor::MiddleLeft, .outlineWidth = 0,
                                      .shadow = false}));
  const auto& levels = LevelInfo::Get().SPLevels;
  // The number of entries comes from Total_SPLevels, not from this list, so a level beyond its end
  // shows a target of 0 instead of reading out of range. With 8 levels in the data, index 8
  // already takes that path. The cast keeps the comparison between signed numbers.
  const int target = level < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(level)].LevelTarget : 0;
  // The target is written once and the item gets no pointer to it, unlike the number, title and
  // reward, which stay reachable through the item.
  GameObject* goal = CreateText(T(entry), "Target", "Bring " + std::to_string(target) + " cars home",
                                Place(Anchor::Left, {190, -40}, {330, 60}),
                                {.fontSize = 38, .color = {0.35f, 0.38f, 0.5f, 1}, .alignment = TextAnchor::MiddleLeft,
                                 .outlineWidth = 0, .shadow = false});
  (void)goal;
  GameObject* patch = CreatePanel(T(entry), "RewardPatch", Place(Anchor::Right, {-24, 4}, {250, 110}),
                                  {.color = UiColors::kNavy, .cornerRadius = 55, .outlineWidth = 0, .shadow = false,
                                   .raycastTarget = false});
  // Navy is also the first of the page's RewardSprites, so a new patch already has the colour at
  // index 0.
  item->RewardPatch = ImageOf(patch);
  NoRaycast(CreateImage(T(patch), "Coin", "coin", Place(Anchor::Left, {8, 0}, {92, 92})));
  item->t_RewardTxt = TextOf(CreateText(T(patch), "t_RewardTxt", "0", Stretch(100, 8, 14, 8),
                                        {.fontSize = 56, .color = UiColors::kYellow}));
  // Created after the badge and placed across its lower right corner, so it covers part of the
  // circle but leaves the number mostly readable.
  GameObject* lock = CreateImage(T(entry), "Lock", "lock", Place(Anchor::Left, {118, -42}, {76, 76}));
  NoRaycast(lock);
  item->g_LockObj = lock;

  // Entries share one class name and the same member names; the level index is what tells their
  // tags apart.
  TagButton(entry, cls, "PlayBtnClick", level);
  TagField(entry, cls, "LvlBox", level);
  TagField(rays, cls, "m_RaysEffect", level);
  TagField(&item->t_RewardTxt->gameObject(), cls, "t_RewardTxt", level);
  TagField(&item->t_LvlNum->gameObject(), cls, "t_LvlNum", level);
  TagField(lock, cls, "g_LockObj", level);
  S_LevelSelectionItem* raw = item;
  OnClick(entry, item, "PlayBtnClick", [raw] { raw->PlayBtnClick(); });
  // BuildLevelPage calls this with rising levels, so LevelItems[i] is the entry whose LvlNo is i.
  // Keep that order if entries are ever added elsewhere.
  page.LevelItems.emplace_back(item);
}

void BuildLevelPage(HubContext& ctx) {
  HubPageParts p = HubPage(ctx.pages, "LevelPage", "LEVELS", UiColors::kGreen, {960, 1560}, -60);
  auto* page = p.root->AddComponent<S_LevelSelectionPageHandler>();
  page->m_MainObj = p.main;
  TagPage(p.main, "S_LevelSelectionPageHandler");
  // Despite their names, these lists hold colours, with two states each. The entries are built in
  // the colours at index 0.
  page->LevelBoxSprites = {UiColors::kWhite, Vec4{1.0f, 0.80f, 0.30f, 1}};
  page->RewardSprites = {UiColors::kNavy, UiColors::kGreen};
  page->LvlTxtColors = {UiColors::kNavy, Vec4{0.55f, 0.25f, 0.0f, 1}};
  // Has to be the same step that BuildLevelEntry places entries with; otherwise positions the
  // handler works out from it would drift further off with each level.
  page->EntryHeight = kEntryHeight;
  // Copied in the order of SPLevels, so a reward's index is its level. The list is as long as the
  // data, which need not equal the number of entries built below.
  for (const LevelData& l : LevelInfo::Get().SPLevels) page->LevelRewards.push_back(l.LevelReward);

  const int count = S_PreferenceHandler::Total_SPLevels;
  GameObject* list = CreateScrollView(T(p.panel), "List", Place(Anchor::Center, {0, -50}, {880, 1320}),
                                      {.contentLength = count * kEntryHeight + 20, .movement = ScrollMovement::Clamped});
  page->LvlSelectionScrollRect = list->GetComponent<ScrollRect>();
  // The entries must go under the scrolled content, not the list object itself, or they would not
  // move with it. The path depends on the names CreateScrollView gives its children.
  Transform* content = list->transform().Find("Viewport/Content");
  for (int i = 0; i < count; ++i) BuildLevelEntry(content, *page, i);

  const char* cls = "S_LevelSelectionPageHandler";
  OnClick(p.close, page, "Close", [page] { page->Close(); });
  TagButton(p.close, cls, "Close");
  RegisterOpener(ctx, cls, page);
}

// ---- multi-player list ------------------------------------------------------------

void BuildTrackEntry(Transform* tracks, S_LevelSelectionPageMPHandler& page, int track) {
  const char* cls = "S_LevelSelectionItem_MP";
  // Cards are 350 high at a step of 380, which leaves 30 between them; track 2 starts at -760.
  GameObject* card = CreatePanel(tracks, "Track_" + std::to_string(track),
                                 Place(Anchor::Top, {0, -track * 380.0f}, {840, 350}),
                                 {.color = UiColors::kWhite, .cornerRadius = 50, .outlineWidth = 5, .shadow = true});
  // Even tracks slide in from the left and odd ones from the right. The last value grows with the
  // index, 0.10, 0.18, 0.26, so the cards arrive one after another.
  AddEffect(card, Effect::Slide, 0.35f, 0.1f + 0.08f * static_cast<float>(track))->m_SlideFrom =
      track % 2 == 0 ? TweenHandler::e_SlideFrom::Left : TweenHandler::e_SlideFrom::Right;
  auto* item = card->AddComponent<S_LevelSelectionItem_MP>();
  // A card knows only its index, and its target, reward and fee texts start empty. That way the
  // same card can show the track at this index of whichever theme is chosen.
  item->i_LvlNum = track;
  item->t_LvlNum = TextOf(CreateText(T(card), "t_LvlNum", "TRACK", Place(Anchor::TopLeft, {40, -24}, {420, 90}),
                                     {.fontSize = 70, .color = UiColors::kOrange, .alignment = TextAnchor::MiddleLeft}));
  const TextDef line{.fontSize = 42, .color = UiColors::kNavy, .alignment = TextAnchor::MiddleLeft, .outlineWidth = 0,
                     .shadow = false};
  item->t_TargetTxt = TextOf(CreateText(T(card), "t_TargetTxt", "", Place(Anchor::TopLeft, {40, -120}, {760, 60}), line));
  GameObject* reward = CreatePanel(T(card), "Reward", Place(Anchor::BottomLeft, {30, 30}, {440, 70}),
                                   {.color = {0.13f, 0.16f, 0.33f, 0.9f}, .cornerRadius = 35, .outlineWidth = 0,
                                    .shadow = false, .raycastTarget = false});
  NoRaycast(CreateImage(T(reward), "Coin", "coin", Place(Anchor::Left, {4, 0}, {62, 62})));
  item->t_RewardTxt = TextOf(CreateText(T(reward), "t_RewardTxt", "", Stretch(72, 6, 14, 6),
                                        {.fontSize = 40, .color = UiColors::kYellow, .alignment = TextAnchor::MiddleLeft}));
  item->t_EntryFeeTxt = TextOf(CreateText(T(card), "t_EntryFeeTxt", "", Place(Anchor::BottomLeft, {40, 108}, {440, 56}),
                                          {.fontSize = 40, .color = UiColors::kRed, .alignment = TextAnchor::MiddleLeft,
                                           .outlineWidth = 0, .shadow = false}));
  // Only this button starts the track. The card itself is a plain panel with no click handler.
  GameObject* play = HubButton(T(card), "Btn_Play", Place(Anchor::BottomRight, {-30, 30}, {300, 150}), UiColors::kGreen,
                               "play", "GO", 72);
  S_LevelSelectionItem_MP* raw = item;
  OnClick(play, item, "PlayBtnClick", [raw] { raw->PlayBtnClick(); });
  TagButton(play, cls, "PlayBtnClick", track);
  TagField(&item->t_EntryFeeTxt->gameObject(), cls, "t_EntryFeeTxt", track);
  TagField(&item->t_RewardTxt->gameObject(), cls, "t_RewardTxt", track);
  TagField(&item->t_LvlNum->gameObject(), cls, "t_LvlNum", track);
  TagField(&item->t_TargetTxt->gameObject(), cls, "t_TargetTxt", track);
  // Called with rising track numbers, so the position in LevelItems equals i_LvlNum.
  page.LevelItems.emplace_back(item);
}

void BuildTrackPage(HubContext& ctx) {
  HubPageParts p = HubPage(ctx.pages, "TrackPage", "TRACKS", UiColors::kOrange, {960, 1420}, -60);
  auto* page = p.root->AddComponent<S_LevelSelectionPageMPHandler>();
  page->m_MainObj = p.main;
  TagPage(p.main, "S_LevelSelectionPageMPHandler");
  // Made before the track cards so that it lies behind them, and it takes no raycasts.
  GameObject* bg = CreatePanel(T(p.panel), "BGImg", Stretch(24, 24, 24, 130),
                               {.color = kThemeTints[0], .cornerRadius = 50, .outlineWidth = 0, .shadow = false,
                                .raycastTarget = false});
  page->BGImg = ImageOf(bg);
  page->BGThemeSprites.assign(std::begin(kThemeTints), std::end(kThemeTints));
  GameObject* tracks = CreateUiObject(T(p.panel), "Tracks", Place(Anchor::Top, {0, -170}, {840, 1200}));
  // One set of cards serves all themes, so there must be enough for the largest. Themes with 2, 3
  // and 3 tracks give 3 cards, and one is left over for the first theme; with no themes no card is
  // made.
  int count = 0;
  for (const Theme& theme : LevelInfo::Get().m_Themes) count = std::max(count, static_cast<int>(theme.LevelsInTheme.size()));
  // The tracks' area is 1200 high and does not scroll. Three cards need 3 * 380 - 30 = 1110; a
  // fourth would run past its lower edge.
  for (int i = 0; i < count; ++i) BuildTrackEntry(T(tracks), *page, i);

  // Hangs from the main object rather than the panel and is added later, so it draws over the
  // cards. Taking no raycasts, it does not block the buttons beneath while it shows.
  GameObject* toast = CreatePanel(T(p.main), "Toast", Place(Anchor::Center, {0, -720}, {760, 140}),
                                  {.color = UiColors::kRed, .cornerRadius = 70, .outlineWidth = 6,
                                   .outlineColor = UiColors::kWhite, .raycastTarget = false});
  CreateText(T(toast), "Text", "Not enough coins for this track!", Stretch(30, 14, 30, 14), {.fontSize = 54});
  page->_gToastObj = toast;
  TagToast(toast, "S_LevelSelectionPageMPHandler");

  const char* cls = "S_LevelSelectionPageMPHandler";
  OnClick(p.close, page, "Close", [page] { page->Close(); });
  TagButton(p.close, cls, "Close");
  RegisterOpener(ctx, cls, page);
}

// ---- connecting page --------------------------------------------------------------

GameObject* AvatarFrame(Transform* parent, const std::string& name, const RectDef& rect, const std::string& sprite) {
  // Half the width as corner radius gives a circle only when the rect is square, as in both uses
  // below. The picture's child name "Avatar" matters too, since the opponent's window looks it up.
  GameObject* frame = CreatePanel(parent, name, rect,
                                  {.color = UiColors::kWhite, .cornerRadius = rect.size.x * 0.5f, .outlineWidth = 8,
                                   .outlineColor = UiColors::kNavy, .shadow = false, .raycastTarget = false});
  NoRaycast(CreateImage(T(frame), "Avatar", sprite, Stretch(12, 12, 12, 12)));
  return frame;
}

// Unlike the other three pages, this one is not registered as an opener with the hub, so it cannot
// be opened by name through SetPageOpener's entries.
void BuildConnectingPage(HubContext& ctx) {
  HubPageParts p = HubPage(ctx.pages, "ConnectingPage", "FINDING RIVAL", UiColors::kPurple, {960, 1300});
  p.close->SetActive(false);  // the show cannot be cancelled
  // Nearly opaque: the track list it opens over fades away behind it.
  if (Transform* dim = T(p.main)->Find("Backdrop")) {
    // The opacity is set on the image and on its fade alike. With only the image changed, the fade
    // would still run to its own alpha value and undo this.
    dim->gameObject().GetComponent<Image>()->color.a = 0.9f;
    if (auto* fade = dim->gameObject().GetComponent<TweenHandler>()) fade->mf_AlphaVal = 0.9f;
  }
  auto* page = p.root->AddComponent<S_ConnectingPage>();
  page->m_MainObj = p.main;
  const char* cls = "S_ConnectingPage";
  TagPage(p.main, cls);
  const auto& avatars = LevelInfo::Get().spr_Opp;
  // Wraps the index round the list, so callers may pass any number: with 4 avatars, index 6 gives
  // number 2. The empty test also prevents a modulo by zero.
  auto avatar = [&avatars](size_t i) { return avatars.empty() ? std::string("avatar_0") : avatars[i % avatars.size()]; };

  GameObject* players = CreateUiObject(T(p.panel), "Players", Place(Anchor::Top, {0, -200}, {900, 520}));
  // A negative selection is raised to 0 before the cast, because -1 as size_t would become a huge
  // index and pick an arbitrary avatar.
  AvatarFrame(T(players), "PlayerAvatar", Place(Anchor::Left, {40, 40}, {300, 300}),
              avatar(static_cast<size_t>(std::max(0, S_PreferenceHandler::_iSelectedAvatar()))));
  const TextDef name{.fontSize = 54, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false};
  page->Text_PlayerName = TextOf(CreateText(T(players), "Text_PlayerName", "", Place(Anchor::BottomLeft, {20, 20}, {340, 90}), name));
  GameObject* vs = CreateText(T(players), "VS", "VS", Place(Anchor::Center, {0, 40}, {200, 160}),
                              {.fontSize = 110, .color = UiColors::kOrange, .outlineWidth = 8});
  AddEffect(vs, Effect::Punch, 0.45f, 0.3f, EaseType::OutBounce);

  // The opponent's window: the climbing wall, then the drawn avatar.
  GameObject* window = AvatarFrame(T(players), "OpponentFrame", Place(Anchor::Right, {-40, 40}, {300, 300}), "");
  // Only the round frame is wanted here; its own picture is switched off because the wall and the
  // opponent's avatar fill the window instead.
  window->transform().Find("Avatar")->gameObject().SetActive(false);
  GameObject* wall = CreateUiObject(T(window), "ScrollObj", Stretch(12, 12, 12, 12));
  // Clips the moving rows to the window's inner square of 300 - 2 * 12 = 276; without it they
  // would be seen above and below the frame.
  wall->AddComponent<RectMask2D>();
  page->ScrollObj = wall;
  // Rows are 270 high, so a step of 280 leaves 10 between them. As the step is also larger than
  // the 276 high window, a centred row has it to itself.
  page->Gap = 280;
  page->speed = 1800;
  for (size_t i = 0; i < 6; ++i) {
    // All six start on the same spot; spreading them by Gap is left to the page. Starting at
    // avatar 2 skips the opponent's first picture, number 1, until the index wraps: with 5 avatars
    // the rows show 2, 3, 4, 0, 1, 2.
    GameObject* row = CreateImage(T(wall), "Set_" + std::to_string(i), avatar(i + 2), Place(Anchor::Center, {0, 0}, {270, 270}));
    NoRaycast(row);
    page->Sets.emplace_back(row);
  }
  // A sibling of the wall with the same inset, added after it, so it covers the wall whenever it
  // is visible. The climbing rows can be seen only while this is hidden.
  GameObject* opponent = CreateImage(T(window), "OpponentAvatar", avatar(1), Stretch(12, 12, 12, 12));
  NoRaycast(opponent);
  page->OpponentAvatar = ImageOf(opponent);
  page->Text_OppName = TextOf(CreateText(T(players), "Text_OppName", " ", Place(Anchor::BottomRight, {-20, 20}, {340, 90}), name));
  TagField(&page->Text_OppName->gameObject(), cls, "Text_OppName");
  TagField(&page->Text_PlayerName->gameObject(), cls, "Text_PlayerName");
  TagField(opponent, cls, "OpponentAvatar");
  TagField(wall, cls, "ScrollObj");

  GameObject* fee = CreatePanel(T(p.panel), "EntryFee", Place(Anchor::Center, {0, -140}, {560, 120}),
                                {.color = {0.13f, 0.16f, 0.33f, 0.9f}, .cornerRadius = 60, .outlineWidth = 0,
                                 .shadow = false, .raycastTarget = false});
  CreateText(T(fee), "Label", "ENTRY FEE", Place(Anchor::Left, {30, 0}, {260, 90}), {.fontSize = 44});
  NoRaycast(CreateImage(T(fee), "Coin", "coin", Place(Anchor::Center, {90, 0}, {90, 90})));
  GameObject* feeText = CreateText(T(fee), "Text_EntryCoins", "0", Place(Anchor::Right, {-30, 0}, {150, 90}),
                                   {.fontSize = 60, .color = UiColors::kYellow});
  // Text_EntryCoins is a list, so more texts could show the same fee; this page adds just one.
  page->Text_EntryCoins.emplace_back(TextOf(feeText));
  TagField(feeText, cls, "Text_EntryCoins");

  GameObject* searching = CreateText(T(p.panel), "Searching", "Looking for a rival...",
                                    Place(Anchor::Bottom, {0, 210}, {800, 100}), InkText(64));
  auto* dots = searching->AddComponent<LoopScaleTweenAnim>();
  dots->_xx = dots->_yy = 1.05f;
  dots->_time = 0.5f;
  page->m_SearchingObj = searching;
  // Starts hidden, with the page holding the pointer to show it. It shares its place with the
  // countdown disc below, 210 to 310 against 90 to 410 from the bottom, so the two should not be
  // visible together.
  searching->SetActive(false);
  GameObject* start = CreatePanel(T(p.panel), "_gStartObj", Place(Anchor::Bottom, {0, 90}, {320, 320}),
                                  {.color = UiColors::kGreen, .cornerRadius = 160, .outlineWidth = 10,
                                   .outlineColor = UiColors::kWhite, .gradient = true, .gradientTop = UiColors::kYellow,
                                   .raycastTarget = false});
  // The "3" is only the starting text; the page keeps the Text and can count down in it.
  page->Text_Timer = TextOf(CreateText(T(start), "Text_Timer", "3", Stretch(20, 20, 20, 20), {.fontSize = 200, .outlineWidth = 10}));
  auto* beat = start->AddComponent<LoopScaleTweenAnim>();
  beat->_xx = beat->_yy = 1.08f;
  beat->_time = 0.5f;
  page->_gStartObj = start;
  // Hidden until the page shows it. The loop animation sits on this same object, so the disc and
  // its number beat together.
  start->SetActive(false);
  TagField(&page->Text_Timer->gameObject(), cls, "Text_Timer");
  TagField(start, cls, "_gStartObj");
}

}  // namespace

// Level and theme data are read while building, so LevelInfo must be filled first, and later
// changes to the number of tracks add no cards. The connecting page comes last, which puts it
// above the track list it opens over.
void BuildModePages(HubContext& ctx) {
  BuildModePage(ctx);
  BuildLevelPage(ctx);
  BuildTrackPage(ctx);
  BuildConnectingPage(ctx);
}

}  // namespace scenes
