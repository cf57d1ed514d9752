// The hub's theme page: five theme cards with their lock marks, the
// player's avatar, and the theme chest (one chest picture per chest type,
// each with its animator and chest driver) with its fill bar and open
// button. Hidden, with its controller's fields set and its buttons tagged.
//
// Object paths (below "Menu/Pages"):
//   ThemePage/Main/TopBar/{Btn_Back, Avatar/Picture}
//   ThemePage/Main/Themes/Theme_<i> (Lock)   ThemePage/Main/Chest/{Stage/Chest_<type>, Bar/Races, Btn_Open}
//
// Sections: top bar | theme cards | chest | entry point

#include <cctype>
#include <string>

#include "menu/S_ChestBoxHandler.h"
#include "menu/S_Mainmenu.h"
#include "menu/S_ThemeSelectionPageHandler.h"
#include "menu/UiTag.h"
#include "platform/render/Animator.h"
#include "race/LevelInfo.h"
#include "scenes/HubBuilder.h"
#include "scenes/HubPageLook.h"
#include "scenes/HubStyle.h"

namespace scenes {

using namespace engine;
using namespace page_look;
using Slide = TweenHandler::e_SlideFrom;

namespace {

// Sizes the style table and drives the card loop. Raising it without adding a row to kStyles would
// leave a zero-filled entry whose icon and tagline are null pointers.
constexpr int kThemes = 5;
// Card colours (bottom, top of the gradient) and icons, theme order Sky, Choco, Blue, Mountain, Candy.
struct ThemeStyle {
  // The bottom colour becomes the card button's own colour and the top one its gradientTop.
  Vec4 bottom, top;
  const char* icon;
  const char* tagline;
};
const ThemeStyle kStyles[kThemes] = {
    {{0.20f, 0.55f, 0.95f, 1}, {0.55f, 0.85f, 1.0f, 1}, "star", "Ride above the clouds"},
    {{0.45f, 0.25f, 0.12f, 1}, {0.75f, 0.50f, 0.28f, 1}, "heart", "Rails of melting chocolate"},
    {{0.05f, 0.45f, 0.60f, 1}, {0.25f, 0.80f, 0.85f, 1}, "shield", "Dive through the deep blue"},
    {{0.25f, 0.45f, 0.25f, 1}, {0.55f, 0.75f, 0.45f, 1}, "flag", "Peaks, pines and drops"},
    {{0.85f, 0.30f, 0.60f, 1}, {1.0f, 0.65f, 0.80f, 1}, "gift", "A sugar rush of loops"}};
// Chest glows by gift type 0..3: wood, silver, gold, royal.
const Vec4 kChestGlow[S_ThemeSelectionPageHandler::kChestTypes] = {
    {0.80f, 0.55f, 0.30f, 0.75f}, {0.80f, 0.84f, 0.90f, 0.85f}, {1.0f, 0.82f, 0.25f, 0.85f}, {0.72f, 0.45f, 0.95f, 0.8f}};
// Indexed by the same gift type as kChestGlow, so the two tables must keep the same order.
const char* const kChestNames[S_ThemeSelectionPageHandler::kChestTypes] = {"WOODEN CHEST", "SILVER CHEST",
                                                                          "GOLDEN CHEST", "ROYAL CHEST"};

// Gives the name shown on a card in capitals. An index past the end of m_Themes, an empty name or
// a lone underscore falls back to a numbered title counted from one, so index 2 becomes "THEME 3".
std::string ThemeTitle(int index) {
  const auto& themes = LevelInfo::Get().m_Themes;
  std::string name = index < static_cast<int>(themes.size()) ? themes[static_cast<size_t>(index)].ThemeName : "";
  if (name.empty() || name == "_") name = "THEME " + std::to_string(index + 1);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// ---- top bar ------------------------------------------------------------------------

void BuildTopBar(Transform* page, S_ThemeSelectionPageHandler& theme) {
  // The click handler keeps a reference to the theme component, so that component has to outlive
  // the button. Both sit under the same page holder, which ties them together.
  GameObject* bar = CreateUiObject(page, "TopBar", TopBar(200, 0));
  SlideIn(bar, Slide::Up, 0.4f);
  GameObject* back = RoundButton(T(bar), "Btn_Back", Place(Anchor::TopLeft, {30, -40}, {130, 130}), UiColors::kBlue,
                                 "back");
  OnClick(back, &theme, "BackBtnClick", [&theme] { theme.BackBtnClick(); });
  TagButton(back, "S_ThemeSelectionPageHandler", "BackBtnClick");
  CreateText(T(bar), "Title", "THEMES", Place(Anchor::Top, {0, -40}, {520, 130}), {.fontSize = 96});
  // A radius of 73 is half of 146, which makes the frame a circle; the picture inside is inset by
  // 10 so the yellow outline stays visible.
  GameObject* frame = CreatePanel(T(bar), "Avatar", Place(Anchor::TopRight, {-30, -32}, {146, 146}),
                                  {.color = UiColors::kWhite, .cornerRadius = 73, .outlineWidth = 7,
                                   .outlineColor = UiColors::kYellow, .shadow = false, .raycastTarget = false});
  GameObject* avatar = CreateImage(T(frame), "Picture", "avatar_0", Stretch(10, 10, 10, 10));
  // Stored so the page's component can reach the image; avatar_0 is just the picture it starts
  // with.
  theme.im_Avatar = ImageOf(avatar);
  TagField(avatar, "S_ThemeSelectionPageHandler", "im_Avatar");
}

// ---- theme cards --------------------------------------------------------------------

void BuildThemeCard(Transform* list, int index, S_ThemeSelectionPageHandler& theme) {
  const ThemeStyle& style = kStyles[index];
  // Cards are 212 high on a pitch of 232, which leaves gaps of 20. Index 0 sits at -20 and index 4
  // at -948, ending at -1160, inside the 1180 high list that BuildThemes makes. A sixth card would
  // run past it.
  const float y = -20.0f - 232.0f * static_cast<float>(index);
  GameObject* card = CreateButton(list, "Theme_" + std::to_string(index), Place(Anchor::Top, {0, y}, {960, 212}),
                                  {.color = style.bottom, .cornerRadius = 56, .lipHeight = 14, .shadow = true});
  Image* look = ImageOf(card);
  look->gradient = true;
  look->gradientTop = style.top;
  look->outlineWidth = 6;
  look->outlineColor = {1, 1, 1, 0.55f};
  // Even cards come from the left and odd ones from the right, each starting 0.06 later than the
  // one before, so the last of five starts at 0.24.
  SlideIn(card, index % 2 == 0 ? Slide::Left : Slide::Right, 0.4f, 0.06f * static_cast<float>(index));
  // The index is captured by value because it is a parameter that is gone once this function
  // returns; the theme component is captured by reference and lives on with the page.
  OnClick(card, &theme, "SelectTheme", [&theme, index] { theme.SelectTheme(index); });
  // All cards share one method name, so the index is passed along as text to tell their tags
  // apart.
  TagButton(card, "S_ThemeSelectionPageHandler", "SelectTheme", -1, std::to_string(index));

  GameObject* badge = CreatePanel(T(card), "Badge", Place(Anchor::Left, {30, 4}, {160, 160}),
                                  {.color = {1, 1, 1, 0.9f}, .cornerRadius = 80, .outlineWidth = 0, .shadow = false,
                                   .raycastTarget = false});
  CreateImage(T(badge), "Icon", style.icon, Stretch(26, 26, 26, 26));
  CreateText(T(card), "Name", ThemeTitle(index), Place(Anchor::TopLeft, {220, -26}, {560, 100}),
             {.fontSize = 78, .alignment = TextAnchor::MiddleLeft});
  CreateText(T(card), "Tagline", style.tagline, Place(Anchor::BottomLeft, {222, 34}, {600, 64}),
             {.fontSize = 44, .alignment = TextAnchor::MiddleLeft, .outlineWidth = 3});
  CreateImage(T(card), "Go", "next", Place(Anchor::Right, {-40, 4}, {100, 100}));

  // The lock stretches over the whole card and is added after the card's other children. Its panel
  // takes no raycasts and the click handler is bound either way, so it is up to SelectTheme, not
  // this overlay, to deal with a press on a locked theme.
  GameObject* lock = CreatePanel(T(card), "Lock", Stretch(),
                                 {.color = {0.12f, 0.10f, 0.24f, 0.93f}, .cornerRadius = 56, .outlineWidth = 0,
                                  .shadow = false, .raycastTarget = false});
  CreateImage(T(lock), "Icon", "lock", Place(Anchor::Right, {-40, 4}, {120, 120}));
  CreateText(T(lock), "Caption", "LOCKED", Place(Anchor::Center, {0, 0}, {420, 100}),
             {.fontSize = 70, .color = UiColors::kYellow});
  // Locks are appended, not placed by index, so entry i belongs to theme i only because
  // BuildThemes builds the cards in rising order.
  theme.mlist_Locks.emplace_back(lock);
  TagField(lock, "S_ThemeSelectionPageHandler", "mlist_Locks", index);
}

void BuildThemes(Transform* page, S_ThemeSelectionPageHandler& theme) {
  GameObject* list = CreateUiObject(page, "Themes", Place(Anchor::Top, {0, -220}, {1000, 1180}));
  for (int i = 0; i < kThemes; ++i) BuildThemeCard(T(list), i, theme);
}

// ---- chest --------------------------------------------------------------------------

void BuildChest(Transform* page, S_ThemeSelectionPageHandler& theme) {
  GameObject* card = Card(page, "Chest", Place(Anchor::Bottom, {0, 40}, {1000, 460}), UiColors::kCream, 60);
  SlideIn(card, Slide::Down, 0.45f, 0.2f);
  CreateText(T(card), "Title", "THEME CHEST", Place(Anchor::TopLeft, {380, -30}, {580, 90}),
             {.fontSize = 66, .color = UiColors::kPurple, .alignment = TextAnchor::MiddleLeft, .outlineWidth = 0,
              .shadow = false});
  CreateText(T(card), "Hint", "Every multi-player race fills 1/4", Place(Anchor::TopLeft, {380, -118}, {580, 70}),
             {.fontSize = 40, .color = UiColors::kGrey, .alignment = TextAnchor::MiddleLeft, .outlineWidth = 0,
              .shadow = false});
  GameObject* stage = CreateUiObject(T(card), "Stage", Place(Anchor::Left, {30, 10}, {330, 330}));
  // The chests lie on top of one another in the same stage and each is left inactive, so none
  // shows until its object is activated. They share one picture; the glow colour and the name
  // below tell the types apart.
  for (int type = 0; type < S_ThemeSelectionPageHandler::kChestTypes; ++type) {
    GameObject* chest = CreateUiObject(T(stage), "Chest_" + std::to_string(type), Stretch());
    GameObject* glow = CreateImage(T(chest), "Glow", "circle", Stretch(), kChestGlow[type]);
    ImageOf(glow)->raycastTarget = false;
    GameObject* picture = CreateImage(T(chest), "Picture", "chest", Stretch(36, 36, 36, 36));
    ImageOf(picture)->raycastTarget = false;
    CreateText(T(chest), "Kind", kChestNames[type], Place(Anchor::Bottom, {0, -20}, {330, 56}),
               {.fontSize = 38, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false});
    // Negative insets make the burst larger than its parent: 330 plus 40 on each side gives 410,
    // while the chest picture is inset to 258. The star therefore reaches out from behind or
    // around the chest.
    GameObject* burst = CreateImage(T(chest), "OpenEffect", "star", Stretch(-40, -40, -40, -40),
                                    {1, 0.9f, 0.4f, 0.8f});
    ImageOf(burst)->raycastTarget = false;
    // Starts hidden; the chest's driver receives it below as ChestBoxOpenEffect.
    burst->SetActive(false);
    chest->AddComponent<Animator>();
    auto* driver = chest->AddComponent<S_ChestBoxHandler>();
    driver->ChestBoxOpenEffect = burst;
    driver->ChestTop = picture;
    // Written by index rather than appended, so ChestBoxes must already have kChestTypes slots.
    theme.ChestBoxes[static_cast<size_t>(type)] = driver;
    chest->SetActive(false);
  }
  theme.ChestBoxFillBar = FillBar(T(card), "Bar", Place(Anchor::TopLeft, {380, -200}, {580, 84}), UiColors::kPurple);
  // The count is parented to the object found by name, which relies on FillBar having just made a
  // direct child called "Bar". Renaming it in one place or swapping these two lines would leave no
  // parent for the text.
  theme.t_ChestProgress = TextOf(CreateText(T(card)->Find("Bar"), "Races", "0/4", Stretch(10, 4, 10, 4), {.fontSize = 54}));
  GameObject* open = RoundButton(T(card), "Btn_Open", Place(Anchor::BottomLeft, {420, 40}, {500, 140}),
                                 UiColors::kGreen, "gift", "OPEN", 64);
  theme.ChestBoxBtn = ButtonOf(open);
  OnClick(open, &theme, "ChestBtnClick", [&theme] { theme.ChestBtnClick(); });
  TagButton(open, "S_ThemeSelectionPageHandler", "ChestBtnClick");
  TagField(open, "S_ThemeSelectionPageHandler", "ChestBoxBtn");
  // Tags the object of the Image that FillBar returned, which is the one the component holds,
  // rather than looking "Bar" up again.
  TagField(&theme.ChestBoxFillBar->gameObject(), "S_ThemeSelectionPageHandler", "ChestBoxFillBar");
}

}  // namespace

// ---- entry point --------------------------------------------------------------------

void BuildThemePage(HubContext& ctx) {
  // The component sits on the holder while everything visible goes under the child "Main", stored
  // as m_MainObj. Hiding that child leaves the holder and its component active, so Open can still
  // be called to show the page.
  GameObject* holder = CreateUiObject(ctx.pages, "ThemePage", Stretch());
  auto* theme = holder->AddComponent<S_ThemeSelectionPageHandler>();
  GameObject* page = PageRoot(T(holder), "Main");
  TagPage(page, "S_ThemeSelectionPageHandler");
  FullBackground(T(page), kNight, kDusk);
  BuildTopBar(T(page), *theme);
  BuildThemes(T(page), *theme);
  BuildChest(T(page), *theme);
  theme->m_MainObj = page;
  // The opener is kept by the hub, so it captures a Ref and tests it; if the page is gone, the
  // call does nothing.
  Ref<S_ThemeSelectionPageHandler> ref(theme);
  ctx.hub.SetPageOpener("S_ThemeSelectionPageHandler", [ref] {
    if (ref) ref->Open();
  });
}

}  // namespace scenes
