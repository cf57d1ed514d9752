// The hub's coaster list (ten entries, the coaster in focus, the toast), the
// selected coaster's page, the speed and control card pages, and the unlock
// announcement: each hidden, with its controller's fields set, its buttons
// wired to their operations and tagged for automation.
//
// Object paths (below "Menu/Pages", the announcement below "Menu/Popups"):
//   UpgradePage/Main/TopBar/{Btn_Back, Coins}   UpgradePage/Main/Focus/{Stage/Picture, Name, Btn_Upgrade}
//   UpgradePage/Main/List/Viewport/Content/Item_<i>/Card/{Btn_Buy, Btn_Select, Stage/Lock}
//   UpgradePage/Main/Toast/Text
//   UpgradeSelectedPage/Main/Card/{Speed/Btn_Speed, Control/Btn_Control, Btn_Close}
//   SpeedUpgradePage/Main/Card/{Btn_Upgrade, Btn_Close, Bar/Cards, Level/Value}
//   ControlUpgradePage/Main/Card/{Btn_Upgrade, Btn_Equip, Btn_Close, Bar/Cards, Level/Value}
//   UpgradeUnlockedPage/Main/Card/Btn_Continue
//
// Sections: coaster list | list entries | announcement | selected coaster |
// card pages | entry point

#include <string>

#include "menu/CoasterPictures.h"
#include "menu/S_Mainmenu.h"
#include "menu/UiTag.h"
#include "scenes/HubBuilder.h"
#include "scenes/HubPageLook.h"
#include "scenes/HubStyle.h"
#include "menu/S_ControlUpgradePageHandler.h"
#include "menu/S_SpeedUpgradePageHandler.h"
#include "menu/S_UpgradeItem.h"
#include "menu/S_UpgradePage.h"
#include "menu/S_UpgradeSelectedPageHandler.h"
#include "menu/S_UpgradeUnlockedPageHandler.h"
#include "platform/ui/ScrollRect.h"
#include "profile/S_PreferenceHandler.h"
#include "ui_anim/LoopScaleTweenAnim.h"
#include "ui_anim/RotateObject_Color.h"

namespace scenes {

using namespace engine;
using namespace page_look;
using Slide = TweenHandler::e_SlideFrom;
using Profile = S_PreferenceHandler;

namespace {

// Sets the number of list entries, of pictures loaded and of picture positions on the pop-ups, so
// these stay equal when the total changes.
constexpr int kCoasters = S_PreferenceHandler::TotalUpgrades;
// Entries: two columns of cards, row pitch and card size.
constexpr float kEntryW = 470, kEntryH = 420, kRowPitch = 450;
// Where the pop-ups' coaster pictures sit on their cards (the same for every coaster).
const Vec2 kPicturePlace{0, 250};

// Makes a coaster picture that keeps its proportions inside the given rect and lets presses
// through. Each one starts with coaster_0; the caller stores or fills the image afterwards.
GameObject* CoasterImage(Transform* parent, const std::string& name, const RectDef& rect) {
  GameObject* go = CreateImage(parent, name, "coaster_0", rect);
  ImageOf(go)->preserveAspect = true;
  ImageOf(go)->raycastTarget = false;
  return go;
}

// ---- coaster list -------------------------------------------------------------------

void BuildTopBar(Transform* page, S_UpgradePage& list) {
  // The same layout as the theme page's bar, with a coin count on the right. The handler captures
  // the page component by reference, so that component must live as long as the button.
  GameObject* bar = CreateUiObject(page, "TopBar", TopBar(200, 0));
  SlideIn(bar, Slide::Up, 0.4f);
  GameObject* back = RoundButton(T(bar), "Btn_Back", Place(Anchor::TopLeft, {30, -40}, {130, 130}), UiColors::kBlue,
                                 "back");
  OnClick(back, &list, "BackBtnClick", [&list] { list.BackBtnClick(); });
  TagButton(back, "S_UpgradePage", "BackBtnClick");
  CreateText(T(bar), "Title", "COASTERS", Place(Anchor::TopLeft, {190, -40}, {460, 130}), {.fontSize = 88});
  // IconPill hands back the text inside the pill, not the pill, so the tag goes on the text's own
  // object.
  list.t_Coins = IconPill(T(bar), "Coins", Place(Anchor::TopRight, {-30, -48}, {290, 112}), "coin");
  TagField(&list.t_Coins->gameObject(), "S_UpgradePage", "t_Coins");
}

// Shows the coaster in focus above the list: a tinted stage with the picture, the name and the way
// to its upgrade page. The image, the name and the punch tween are handed to the page component so
// that it can change them; the name set here is a starting value.
void BuildFocus(Transform* page, S_UpgradePage& list) {
  GameObject* focus = Card(page, "Focus", Place(Anchor::Top, {0, -210}, {1000, 640}), {0.98f, 0.95f, 1.0f, 1});
  AddEffect(focus, Effect::Scale, 0.35f, 0.05f);
  GameObject* stage = CreatePanel(T(focus), "Stage", Place(Anchor::Top, {0, -30}, {940, 430}),
                                  {.color = {0.55f, 0.78f, 0.98f, 1}, .cornerRadius = 44, .outlineWidth = 0,
                                   .gradient = true, .gradientTop = {0.85f, 0.94f, 1, 1}, .shadow = false,
                                   .raycastTarget = false});
  GameObject* glow = CreateImage(T(stage), "Glow", "circle", Place(Anchor::Center, {0, -10}, {520, 300}),
                                 {1, 1, 1, 0.55f});
  ImageOf(glow)->raycastTarget = false;
  GameObject* picture = CoasterImage(T(stage), "Picture", Stretch(30, 10, 30, 10));
  list.m_UpgradeImage = ImageOf(picture);
  TagField(picture, "S_UpgradePage", "m_UpgradeImage");
  // The tween is stored in m_Coaster as well as attached to the picture, which gives the page a
  // handle on the punch effect and not just on the image.
  TweenHandler* pop = AddEffect(picture, Effect::Punch, 0.35f, 0, EaseType::OutBack);
  list.m_Coaster = pop;
  list.t_UpgradeName = TextOf(CreateText(T(focus), "Name", "COASTER-1", Place(Anchor::BottomLeft, {40, 50}, {470, 110}),
                                         {.fontSize = 80, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false}));
  TagField(&list.t_UpgradeName->gameObject(), "S_UpgradePage", "t_UpgradeName");
  GameObject* upgrade = RoundButton(T(focus), "Btn_Upgrade", Place(Anchor::BottomRight, {-40, 40}, {420, 130}),
                                    UiColors::kOrange, "card", "UPGRADE", 58);
  OnClick(upgrade, &list, "UpgradeInfoClick", [&list] { list.UpgradeInfoClick(); });
  TagButton(upgrade, "S_UpgradePage", "UpgradeInfoClick");
}

// The text starts empty and the object is stored in _gToastObj. The panel takes no raycasts, so it
// does not catch presses meant for the list behind it.
void BuildToast(Transform* page, S_UpgradePage& list) {
  GameObject* toast = CreatePanel(page, "Toast", Place(Anchor::Center, {0, -120}, {860, 150}),
                                  {.color = UiColors::kRed, .cornerRadius = 75, .outlineWidth = 6,
                                   .outlineColor = UiColors::kWhite, .raycastTarget = false});
  CreateText(T(toast), "Text", "", Stretch(40, 10, 40, 10), {.fontSize = 60});
  list._gToastObj = toast;
  TagToast(toast, "S_UpgradePage");
}

// ---- list entries -------------------------------------------------------------------

S_UpgradeItem* BuildEntry(Transform* content, int index, S_UpgradePage& list) {
  // Even indexes go left and odd ones right. Entries are 470 wide around centres at -250 and 250,
  // so the left column spans -485 to -15 and the right 15 to 485, a gap of 30.
  const float x = index % 2 == 0 ? -250.0f : 250.0f;
  // The division is done on integers before the cast, so both entries of a pair get the same row.
  // Index 4 and index 5 both give row 2, hence y = -30 - 900 = -930.
  const float y = -30.0f - kRowPitch * static_cast<float>(index / 2);
  // Anchor and pivot are at the top centre, so y counts down from the top edge of the content and
  // does not depend on the content's length.
  GameObject* entry = CreateUiObject(content, "Item_" + std::to_string(index),
                                     {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                      .position = {x, y}, .size = {kEntryW, kEntryH}});
  auto* item = entry->AddComponent<S_UpgradeItem>();
  // The item's number has to match its place in m_UpgradeItems and the index used in the tags
  // below; all of them come from the same loop counter.
  item->i_Index = index;
  // The entries grow in one after another: the first starts at 0.1 and index 9 at 0.46.
  AddEffect(entry, Effect::Scale, 0.3f, 0.1f + 0.04f * static_cast<float>(index));

  // The selection frame reaches 12 beyond the entry on each side and is added before the card, so
  // only a yellow rim is meant to show around it. Two neighbouring frames use 24 of the 30 between
  // columns, which leaves 6; a wider rim would make them touch.
  GameObject* frame = CreatePanel(T(entry), "Frame", Stretch(-12, -12, -12, -12),
                                  {.color = UiColors::kYellow, .cornerRadius = 56, .outlineWidth = 0, .shadow = false,
                                   .raycastTarget = false});
  item->g_SelectedUpgradeBox = frame;
  TagField(frame, "S_UpgradeItem", "g_SelectedUpgradeBox", index);
  GameObject* card = Card(T(entry), "Card", Stretch(), UiColors::kWhite, 48);
  // The card face does not take presses, which leaves them to the lock and the buttons on it.
  ImageOf(card)->raycastTarget = false;
  GameObject* stage = CreatePanel(T(card), "Stage", Place(Anchor::Top, {0, -18}, {430, 200}),
                                  {.color = {0.62f, 0.82f, 1, 1}, .cornerRadius = 34, .outlineWidth = 0,
                                   .gradient = true, .gradientTop = {0.9f, 0.96f, 1, 1}, .shadow = false,
                                   .raycastTarget = false});
  // The picture is chosen here, once, through the page component, so the component must be ready
  // to supply pictures before the entries are built.
  list.ShowPicture(ImageOf(CoasterImage(T(stage), "Picture", Stretch(14, 6, 14, 6))), index);
  CreateText(T(card), "Name", S_UpgradePage::CoasterName(index), Place(Anchor::Top, {0, -224}, {430, 64}),
             {.fontSize = 48, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false});

  // The lock is a button of its own and covers just the stage, so the name and the buttons below
  // remain visible on a locked entry.
  GameObject* lock = CreateButton(T(stage), "Lock", Stretch(),
                                  {.color = {0.1f, 0.08f, 0.2f, 0.55f}, .icon = "lock", .cornerRadius = 34,
                                   .lipHeight = 0, .shadow = false});
  item->g_LockObj = lock;
  TagField(lock, "S_UpgradeItem", "g_LockObj", index);
  // The handler captures the item by pointer. The item is a component on the entry that also holds
  // this button, so the two belong to the same branch of the tree.
  OnClick(lock, item, "UpgradeLockClick", [item] { item->UpgradeLockClick(); });
  TagButton(lock, "S_UpgradeItem", "UpgradeLockClick", index);

  // Buy and Select share this rectangle, so they cover each other whenever both are active. The
  // item gets both objects, as g_BuyWithCoins and g_Select, to choose which one shows.
  const RectDef buttonPlace = Place(Anchor::Bottom, {0, 22}, {400, 100});
  GameObject* buy = CreateButton(T(card), "Btn_Buy", buttonPlace,
                                 {.color = UiColors::kGreen, .icon = "coin", .cornerRadius = 50, .lipHeight = 10,
                                  .shadow = false});
  // The left inset of 110 keeps the price clear of the coin, which is placed further down at 24
  // with a width of 76 and so ends at 100.
  item->t_BuyUpgradePrice = TextOf(CreateText(T(buy), "Price", "0", Stretch(110, 8, 30, 14), {.fontSize = 58}));
  item->g_BuyWithCoins = buy;
  TagField(buy, "S_UpgradeItem", "g_BuyWithCoins", index);
  TagField(&item->t_BuyUpgradePrice->gameObject(), "S_UpgradeItem", "t_BuyUpgradePrice", index);
  OnClick(buy, item, "BuyWithCoinsClick", [item] { item->BuyWithCoinsClick(); });
  TagButton(buy, "S_UpgradeItem", "BuyWithCoinsClick", index);
  // Moves the icon made by CreateButton to the left edge to make room for the price. It is found
  // by name, and if the child or its rect is absent the button simply keeps its default layout.
  if (Transform* icon = T(buy)->Find("Icon")) {
    if (auto* rt = RectTransform::Of(icon)) ApplyRect(*rt, Place(Anchor::Left, {24, 4}, {76, 76}));
  }

  GameObject* select = CreateButton(T(card), "Btn_Select", buttonPlace,
                                    {.color = UiColors::kBlue, .label = "Select", .fontSize = 56, .cornerRadius = 50,
                                     .lipHeight = 10, .shadow = false});
  item->g_Select = select;
  // Depends on CreateButton naming its text child "Label". The result is dereferenced at once, so
  // the button needs a label here even if the text is replaced later.
  item->t_Select = TextOf(&T(select)->Find("Label")->gameObject());
  TagField(select, "S_UpgradeItem", "g_Select", index);
  TagField(&item->t_Select->gameObject(), "S_UpgradeItem", "t_Select", index);
  OnClick(select, item, "UpgradeSelect", [item] { item->UpgradeSelect(); });
  TagButton(select, "S_UpgradeItem", "UpgradeSelect", index);
  return item;
}

void BuildList(Transform* page, S_UpgradePage& list) {
  // Adding one before halving rounds up, so an odd count still gets a row for its last entry: 10
  // gives 5 rows and 11 gives 6. With 5 rows the content is 60 + 2250 = 2310 long. The last card
  // ends at 2250, so 60 stay free below it.
  const float rows = static_cast<float>((kCoasters + 1) / 2);
  GameObject* view = CreateScrollView(page, "List", Place(Anchor::Bottom, {0, 30}, {1040, 1040}),
                                      {.contentLength = 60 + kRowPitch * rows, .movement = ScrollMovement::Elastic});
  list.UpgradeScrollRect = view->GetComponent<ScrollRect>();
  // The entries must go under the scrolling content, not under the view itself, or they would not
  // move with it. The path follows the child names that CreateScrollView gives.
  Transform* content = T(view)->Find("Viewport/Content");
  // Built in rising order, so that position i in m_UpgradeItems holds the item whose i_Index is i.
  for (int i = 0; i < kCoasters; ++i) list.m_UpgradeItems.emplace_back(BuildEntry(content, i, list));
}

// Builds the list page and returns its component, which the entry point needs for the pictures and
// the opener. The component is on the holder and the visible parts are under "Main", so hiding the
// page leaves the component active.
S_UpgradePage* BuildCoasterList(Transform* layer) {
  GameObject* holder = CreateUiObject(layer, "UpgradePage", Stretch());
  auto* list = holder->AddComponent<S_UpgradePage>();
  // Loaded before the sections are built, because each list entry asks the page for its picture
  // while it is being made.
  list->m_UpgradeSprites = CoasterPictures::Load(kCoasters);
  GameObject* page = PageRoot(T(holder), "Main");
  TagPage(page, "S_UpgradePage");
  FullBackground(T(page), kNight, kDusk);
  BuildTopBar(T(page), *list);
  BuildFocus(T(page), *list);
  BuildList(T(page), *list);
  // The toast is added last, after the focus card and the list, since it is placed across the
  // middle of the page where they are.
  BuildToast(T(page), *list);
  list->m_MainObj = page;
  return list;
}

// ---- announcement -------------------------------------------------------------------

void BuildAnnouncement(Transform* layer) {
  // Goes on the layer the entry point passes in, which is the pop-up layer rather than the pages
  // layer, so it can appear over a page.
  GameObject* holder = CreateUiObject(layer, "UpgradeUnlockedPage", Stretch());
  auto* page = holder->AddComponent<S_UpgradeUnlockedPageHandler>();
  GameObject* root = PageRoot(T(holder), "Main");
  TagPage(root, "S_UpgradeUnlockedPageHandler");
  Backdrop(T(root), 0.75f);
  GameObject* card = Card(T(root), "Card", Place(Anchor::Center, {0, 0}, {940, 1000}), UiColors::kCream, 70);
  AddEffect(card, Effect::Scale, 0.4f);
  Ribbon(T(card), "UNLOCKED!", UiColors::kGreen);
  // Sits behind the coaster picture, being added before it, and turns around the z axis alone, so
  // the star spins flat on the card.
  GameObject* rays = CreateImage(T(card), "Rays", "star", Place(Anchor::Center, {0, 190}, {620, 620}),
                                 {1.0f, 0.85f, 0.3f, 0.5f});
  ImageOf(rays)->raycastTarget = false;
  rays->AddComponent<RotateObject_Color>()->rotation = {0, 0, 40};
  // A larger and fainter copy of the coaster, 820 by 480 behind 720 by 420 on the same centre,
  // which reads as a halo. Both images are handed to the component, since a new coaster has to be
  // set on the two of them.
  GameObject* glow = CoasterImage(T(card), "Glow", Place(Anchor::Center, kPicturePlace, {820, 480}));
  ImageOf(glow)->color = {1, 1, 1, 0.35f};
  GameObject* picture = CoasterImage(T(card), "Picture", Place(Anchor::Center, kPicturePlace, {720, 420}));
  AddEffect(picture, Effect::Punch, 0.5f, 0.2f);
  page->CoasterImgDummy = ImageOf(glow);
  page->CoasterImg = ImageOf(picture);
  // One position per coaster, all equal to where the picture was placed above, so a lookup by
  // coaster index stays in range and does not move the picture.
  page->UpgradePositions.assign(kCoasters, kPicturePlace);
  CreateText(T(card), "Message", "A new coaster is yours!", Place(Anchor::Center, {0, -110}, {820, 100}),
             {.fontSize = 60, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false});
  GameObject* go = RoundButton(T(card), "Btn_Continue", Place(Anchor::Bottom, {0, 80}, {560, 170}), UiColors::kGreen,
                               "next", "CONTINUE", 66);
  // The delay of 0.45 starts the button just after the card's own 0.4 growth has ended, so the two
  // scalings do not overlap.
  AddEffect(go, Effect::Scale, 0.35f, 0.45f);
  OnClick(go, page, "ContinueBtnClick", [page] { page->ContinueBtnClick(); });
  TagButton(go, "S_UpgradeUnlockedPageHandler", "ContinueBtnClick");
  page->m_MainObj = root;
}

// ---- selected coaster ---------------------------------------------------------------

// One row of the selected coaster's page: icon, caption, level, cards and a button.
GameObject* StatRow(Transform* card, const std::string& name, float y, const std::string& icon,
                    const std::string& caption, Vec4 color, Ref<Text>& level, Ref<Text>& cards) {
  // Level and cards are output parameters: the row fills the caller's references with the texts it
  // makes. The row itself is returned so that the caller can put its own button at the right end,
  // which is left free of content here.
  GameObject* row = CreatePanel(card, name, Place(Anchor::Center, {0, y}, {860, 210}),
                                {.color = {1, 1, 1, 1}, .cornerRadius = 44, .outlineWidth = 5,
                                 .outlineColor = {color.r, color.g, color.b, 0.8f}, .shadow = false,
                                 .raycastTarget = false});
  AddEffect(row, Effect::Scale_X, 0.3f, 0.2f);
  GameObject* badge = CreatePanel(T(row), "Badge", Place(Anchor::Left, {20, 0}, {160, 160}),
                                  {.color = color, .cornerRadius = 80, .outlineWidth = 0, .shadow = false,
                                   .raycastTarget = false});
  CreateImage(T(badge), "Icon", icon, Stretch(26, 26, 26, 26));
  CreateText(T(row), "Caption", caption, Place(Anchor::TopLeft, {196, -22}, {240, 70}),
             {.fontSize = 52, .color = UiColors::kNavy, .alignment = TextAnchor::MiddleLeft, .outlineWidth = 0,
              .shadow = false});
  // The badge ends at 180 from the left edge, so the caption and the level both start at 196. The
  // level and the card count are starting values until the page's component writes its own.
  level = TextOf(CreateText(T(row), "Level", "1", Place(Anchor::BottomLeft, {196, 16}, {240, 100}),
                            {.fontSize = 84, .color = color, .alignment = TextAnchor::MiddleLeft}));
  GameObject* pill = CreatePanel(T(row), "CardsPill", Place(Anchor::Center, {105, 0}, {230, 90}),
                                 {.color = kPill, .cornerRadius = 45, .outlineWidth = 0, .shadow = false,
                                  .raycastTarget = false});
  CreateImage(T(pill), "Icon", "card", Place(Anchor::Left, {6, 0}, {78, 78}));
  cards = TextOf(CreateText(T(pill), "Cards", "0/0", Stretch(86, 6, 14, 6), {.fontSize = 50}));
  return row;
}

// Builds the page for one chosen coaster, with a row each for speed and control. Each row's button
// calls the component, which leads on to the matching card page.
void BuildSelectedPage(Transform* layer) {
  GameObject* holder = CreateUiObject(layer, "UpgradeSelectedPage", Stretch());
  auto* page = holder->AddComponent<S_UpgradeSelectedPageHandler>();
  GameObject* root = PageRoot(T(holder), "Main");
  TagPage(root, "S_UpgradeSelectedPageHandler");
  Backdrop(T(root), 0.7f);
  GameObject* card = Card(T(root), "Card", Place(Anchor::Center, {0, 0}, {960, 1320}), UiColors::kCream, 70);
  SlideIn(card, Slide::Down, 0.45f);
  // Ribbon returns the object that holds its text, so the banner doubles as the coaster's name and
  // "COASTER-1" is replaced through t_UpgradeName.
  page->t_UpgradeName = TextOf(Ribbon(T(card), "COASTER-1", UiColors::kPurple));
  TagField(&page->t_UpgradeName->gameObject(), "S_UpgradeSelectedPageHandler", "t_UpgradeName");
  // A faint violet copy of the picture, larger and 10 lower than the real one, which gives it a
  // soft shadow. It has to show the same coaster as the picture, so the component gets both.
  GameObject* glow = CoasterImage(T(card), "Glow", Place(Anchor::Center, {0, 330}, {820, 440}));
  ImageOf(glow)->color = {0.55f, 0.35f, 0.95f, 0.14f};
  GameObject* picture = CoasterImage(T(card), "Picture", Place(Anchor::Center, {0, 340}, {760, 400}));
  page->m_UpgradeImageDummy = ImageOf(glow);
  page->m_UpgradeImage = ImageOf(picture);
  // These must match the place of the main picture, {0, 340}, not the glow's {0, 330}; if the
  // picture is moved above, move them too.
  page->UpgradePositions.assign(kCoasters, {0, 340});

  // Passes the component's own fields as the output parameters, so the call sets t_SpeedLevel and
  // t_SpeedCards directly.
  GameObject* speed = StatRow(T(card), "Speed", -30, "booster", "SPEED", UiColors::kOrange, page->t_SpeedLevel,
                              page->t_SpeedCards);
  GameObject* toSpeed = RoundButton(T(speed), "Btn_Speed", Place(Anchor::Right, {-20, 0}, {200, 120}),
                                    UiColors::kOrange, "plus");
  OnClick(toSpeed, page, "SpeedOptionClick", [page] { page->SpeedOptionClick(); });
  TagButton(toSpeed, "S_UpgradeSelectedPageHandler", "SpeedOptionClick");
  GameObject* control = StatRow(T(card), "Control", -280, "magnet", "CONTROL", UiColors::kTeal,
                                page->t_ControlLevel, page->t_ControlCards);
  GameObject* toControl = RoundButton(T(control), "Btn_Control", Place(Anchor::Right, {-20, 0}, {200, 120}),
                                      UiColors::kTeal, "plus");
  OnClick(toControl, page, "ControlOptionClick", [page] { page->ControlOptionClick(); });
  // These tags dereference the four text fields, so they have to come after both StatRow calls,
  // which are what fills them.
  TagField(&page->t_SpeedLevel->gameObject(), "S_UpgradeSelectedPageHandler", "t_SpeedLevel");
  TagField(&page->t_SpeedCards->gameObject(), "S_UpgradeSelectedPageHandler", "t_SpeedCards");
  TagField(&page->t_ControlLevel->gameObject(), "S_UpgradeSelectedPageHandler", "t_ControlLevel");
  TagField(&page->t_ControlCards->gameObject(), "S_UpgradeSelectedPageHandler", "t_ControlCards");
  TagButton(toControl, "S_UpgradeSelectedPageHandler", "ControlOptionClick");

  CreateText(T(card), "Hint", "Win chests for cards, then upgrade!", Place(Anchor::Bottom, {0, 200}, {860, 80}),
             {.fontSize = 46, .color = UiColors::kGrey, .outlineWidth = 0, .shadow = false});
  GameObject* close = RoundButton(T(card), "Btn_Close", Place(Anchor::Bottom, {0, 50}, {480, 140}), UiColors::kRed,
                                  "close", "CLOSE", 60);
  OnClick(close, page, "CloseBtnClick", [page] { page->CloseBtnClick(); });
  TagButton(close, "S_UpgradeSelectedPageHandler", "CloseBtnClick");
  page->m_MainObj = root;
}

// ---- card pages ---------------------------------------------------------------------

struct CardPageParts {
  // Plain pointers that carry the shared parts from CardPage to the builder that called it. They
  // are copied into the page component's fields right away and are not kept.
  GameObject* root;
  GameObject* card;
  Image* picture;
  Text* level;
  Text* cards;
  Image* bar;
};

// The common frame of the speed and control pages: title, coaster, level
// badge, the cards bar with its count.
CardPageParts CardPage(GameObject* holder, const std::string& pageClass, const std::string& title, Vec4 color,
                       const std::string& icon) {
  // The braces set each pointer to null before it is filled in. The component is added by the
  // caller beforehand, and the caller also sets m_MainObj from the root returned here.
  CardPageParts p{};
  p.root = PageRoot(T(holder), "Main");
  TagPage(p.root, pageClass);
  Backdrop(T(p.root), 0.7f);
  p.card = Card(T(p.root), "Card", Place(Anchor::Center, {0, 0}, {940, 1260}), UiColors::kCream, 70);
  AddEffect(p.card, Effect::Scale, 0.4f);
  Ribbon(T(p.card), title, color);
  // The stage colour is the page colour mixed with 40 percent white: a channel of 0 becomes 0.4,
  // one of 0.5 becomes 0.7 and 1 stays 1. The picture therefore stands on a pale tint whatever
  // colour the page uses.
  GameObject* stage = CreatePanel(T(p.card), "Stage", Place(Anchor::Top, {0, -150}, {840, 420}),
                                  {.color = {color.r * 0.6f + 0.4f, color.g * 0.6f + 0.4f, color.b * 0.6f + 0.4f, 1},
                                   .cornerRadius = 44, .outlineWidth = 0, .gradient = true,
                                   .gradientTop = {1, 1, 1, 1}, .shadow = false, .raycastTarget = false});
  p.picture = ImageOf(CoasterImage(T(stage), "Picture", Stretch(30, 20, 30, 20)));
  // This object is called "Level" but is the badge; the number to update is its child "Value",
  // which goes out as p.level.
  GameObject* badge = CreatePanel(T(p.card), "Level", Place(Anchor::Center, {0, -50}, {420, 150}),
                                  {.color = color, .cornerRadius = 75, .outlineWidth = 6,
                                   .outlineColor = UiColors::kWhite, .raycastTarget = false});
  AddEffect(badge, Effect::Scale, 0.3f, 0.25f);
  CreateImage(T(badge), "Icon", icon, Place(Anchor::Left, {14, 0}, {120, 120}));
  CreateText(T(badge), "Caption", "LEVEL", Place(Anchor::Left, {140, 0}, {170, 100}), {.fontSize = 54});
  p.level = TextOf(CreateText(T(badge), "Value", "1", Place(Anchor::Right, {-24, 0}, {100, 120}), {.fontSize = 90}));
  p.bar = FillBar(T(p.card), "Bar", Place(Anchor::Center, {50, -200}, {680, 96}), color);
  CreateImage(T(p.card), "CardIcon", "card", Place(Anchor::Center, {-350, -200}, {130, 130}));
  // Looks up the "Bar" child that FillBar made two lines earlier and puts the count on it, so the
  // bar has to exist first and keep that name. p.bar is the Image FillBar returned, used for the
  // fill.
  p.cards = TextOf(CreateText(T(p.card)->Find("Bar"), "Cards", "0/0", Stretch(10, 4, 10, 4),
                              {.fontSize = 60}));
  return p;
}

// Makes the button without a handler or a tag, because each page must bind it to its own component
// and tag it with its own class name.
GameObject* CloseCorner(Transform* card) {
  return RoundButton(card, "Btn_Close", Place(Anchor::TopRight, {20, 20}, {130, 130}), UiColors::kRed, "close");
}

// Puts the speed component on the holder, then lets CardPage build the frame and copies the parts
// it returns into the component's fields. What is left to add is specific to speed: the paid
// upgrade button, its hint and the close button.
void BuildSpeedPage(Transform* layer) {
  GameObject* holder = CreateUiObject(layer, "SpeedUpgradePage", Stretch());
  auto* page = holder->AddComponent<S_SpeedUpgradePageHandler>();
  CardPageParts p = CardPage(holder, "S_SpeedUpgradePageHandler", "SPEED", UiColors::kOrange, "booster");
  page->CoasterImg = p.picture;
  page->t_SpeedLevel = p.level;
  page->t_SpeedCards = p.cards;
  page->im_UpgradeBar = p.bar;
  TagField(&p.level->gameObject(), "S_SpeedUpgradePageHandler", "t_SpeedLevel");
  TagField(&p.cards->gameObject(), "S_SpeedUpgradePageHandler", "t_SpeedCards");
  TagField(&p.bar->gameObject(), "S_SpeedUpgradePageHandler", "im_UpgradeBar");
  // The 500 in this label and in the hint below is plain text, not read from the component. If the
  // price changes, both strings have to be changed by hand along with it.
  GameObject* up = RoundButton(T(p.card), "Btn_Upgrade", Place(Anchor::Bottom, {0, 70}, {760, 170}), UiColors::kGreen,
                               "coin", "UPGRADE  500", 58);
  AddEffect(up, Effect::Scale, 0.35f, 0.35f);
  // The component keeps the Button itself, not only the handler bound to it, so it can act on the
  // button's state.
  page->UpgradeBtn = ButtonOf(up);
  TagField(up, "S_SpeedUpgradePageHandler", "UpgradeBtn");
  OnClick(up, page, "UpgradeBtnClick", [page] { page->UpgradeBtnClick(); });
  TagButton(up, "S_SpeedUpgradePageHandler", "UpgradeBtnClick");
  CreateText(T(p.card), "Hint", "Cards + 500 coins for the next level", Place(Anchor::Bottom, {0, 262}, {860, 70}),
             {.fontSize = 44, .color = UiColors::kGrey, .outlineWidth = 0, .shadow = false});
  GameObject* close = CloseCorner(T(p.card));
  OnClick(close, page, "CloseBtnClick", [page] { page->CloseBtnClick(); });
  TagButton(close, "S_SpeedUpgradePageHandler", "CloseBtnClick");
  page->m_MainObj = p.root;
}

// Follows the speed page, but with two buttons side by side, an upgrade label that names no price,
// and neither button stored in the component.
void BuildControlPage(Transform* layer) {
  GameObject* holder = CreateUiObject(layer, "ControlUpgradePage", Stretch());
  auto* page = holder->AddComponent<S_ControlUpgradePageHandler>();
  CardPageParts p = CardPage(holder, "S_ControlUpgradePageHandler", "CONTROL", UiColors::kTeal, "magnet");
  page->CoasterImg = p.picture;
  page->t_ControlLevel = p.level;
  page->t_ControlCards = p.cards;
  page->im_ControlBar = p.bar;
  TagField(&p.level->gameObject(), "S_ControlUpgradePageHandler", "t_ControlLevel");
  TagField(&p.cards->gameObject(), "S_ControlUpgradePageHandler", "t_ControlCards");
  // Upgrade spans -400 to 0 and Equip, 360 wide around 220, spans 40 to 400. Together they fill
  // the same 800 centred on the card with a gap of 40, so widening one means moving the other.
  GameObject* up = RoundButton(T(p.card), "Btn_Upgrade", Place(Anchor::Bottom, {-200, 70}, {400, 170}),
                               UiColors::kGreen, "card", "UPGRADE", 56);
  AddEffect(up, Effect::Scale, 0.35f, 0.35f);
  OnClick(up, page, "UpgradeBtnClick", [page] { page->UpgradeBtnClick(); });
  TagButton(up, "S_ControlUpgradePageHandler", "UpgradeBtnClick");
  GameObject* equip = RoundButton(T(p.card), "Btn_Equip", Place(Anchor::Bottom, {220, 70}, {360, 170}),
                                  UiColors::kBlue, "check", "EQUIP", 56);
  // Starts 0.05 after the upgrade button, so the two pop in from left to right.
  AddEffect(equip, Effect::Scale, 0.35f, 0.4f);
  OnClick(equip, page, "EquipBtnClick", [page] { page->EquipBtnClick(); });
  TagButton(equip, "S_ControlUpgradePageHandler", "EquipBtnClick");
  CreateText(T(p.card), "Hint", "Control cards raise the level", Place(Anchor::Bottom, {0, 262}, {860, 70}),
             {.fontSize = 44, .color = UiColors::kGrey, .outlineWidth = 0, .shadow = false});
  GameObject* close = CloseCorner(T(p.card));
  OnClick(close, page, "CloseBtnClick", [page] { page->CloseBtnClick(); });
  TagButton(close, "S_ControlUpgradePageHandler", "CloseBtnClick");
  // Set from the root that CardPage made, the "Main" child, and not from the holder, which carries
  // the component.
  page->m_MainObj = p.root;
}

}  // namespace

// ---- entry point --------------------------------------------------------------------

void BuildUpgradePages(HubContext& ctx) {
  // The list is built first because its component supplies the pictures and the opener below; the
  // other pages do not depend on one another here.
  S_UpgradePage* list = BuildCoasterList(ctx.pages);
  BuildSelectedPage(ctx.pages);
  BuildSpeedPage(ctx.pages);
  BuildControlPage(ctx.pages);
  BuildAnnouncement(ctx.popups);
  // Hands the hub the pictures the list page loaded, so they are not loaded a second time for it.
  ctx.hub.m_CoasterSprites = list->m_UpgradeSprites;
  Ref<S_UpgradePage> ref(list);
  // Only the list page gets an opener here; the selected, speed, control and announcement pages
  // are built but not registered with the hub. The Ref is tested on each call, so opening does
  // nothing once the page is gone.
  ctx.hub.SetPageOpener("S_UpgradePage", [ref] {
    if (ref) ref->Open();
  });
}

}  // namespace scenes
