/*
 * Builds five small sample scenes in code and registers their builders by name. Each builder
 * starts with Page for the canvas and background, adds the page's component to that canvas, and
 * then places buttons whose clicks go to that component, to a pop-up or, on the ads page, to
 * global instances. Store and Panel build pop-ups inside the same canvas and fill the Root and
 * PopUp fields of their component. Buttons, fields and pages are also tagged with class and member
 * names as strings, so renaming a member means changing its string too.
 */
#include "scenes/SampleScenes.h"

#include <string>

#include "ads/AD_Wrapper.h"
#include "ads/AdManager.h"
#include "menu/UiTag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "popups/DailyGiftPage.h"
#include "popups/FullScreenController.h"
#include "popups/GiftBoxPopUp.h"
#include "popups/OfflineEarningsPage.h"
#include "popups/RatePage.h"
#include "popups/UpdatePopHandler.h"
#include "popups/WatchToUnlockPopUp.h"
#include "popups/InGameSample.h"
#include "popups/LevelCompleteSample.h"
#include "popups/LevelFailSample.h"
#include "popups/LevelSelectionSample.h"
#include "popups/MenuSample.h"
#include "popups/PreLFPage.h"
#include "popups/RateBtnHandler.h"
#include "popups/SampleCoins.h"
#include "popups/Session_N_PageNav_CountDisplay.h"
#include "popups/ShowAchHandler.h"
#include "popups/ShowLBHandler.h"
#include "popups/StoreSample.h"
#include "popups/UpgradeSample.h"
#include "scenes/HubStyle.h"

using namespace engine;

namespace scenes {
namespace {

// Returns the canvas, named after the scene, on which the builder hangs the rest of the page. The
// background goes in first and takes no raycasts, so it cannot swallow a press meant for a button.
GameObject* Page(Scene& scene, const std::string& name, const std::string& title, Vec4 color) {
  GameObject* canvas = CreateCanvas(scene, name);
  // The negative margins stretch the panel 4 units past each edge of the canvas, so that no gap
  // shows along the border.
  CreatePanel(T(canvas), "Background", Stretch(-4, -4, -4, -4),
              {.color = color, .cornerRadius = 0, .outlineWidth = 0, .gradient = true, .gradientTop = UiColors::kNavy,
               .shadow = false, .raycastTarget = false});
  CreateText(T(canvas), "Title", title, Place(Anchor::Top, {0, -90}, {1000, 140}), {.fontSize = 90});
  return canvas;
}

// Makes a button, wires its click and tags it. The argument becomes part of the object name, which
// keeps buttons that share an operation apart: level 3 is "Btn_LevelClick3". C is only the type of
// the click's owner; fn does the work, and it must capture what it needs by value because it runs
// after the builder has returned.
template <class C>
GameObject* Btn(GameObject* parent, const std::string& cls, const std::string& op, const std::string& label, Vec2 at,
                C* owner, std::function<void()> fn, Vec4 color = UiColors::kBlue, const std::string& arg = "",
                Vec2 size = {460, 130}) {
  GameObject* b = HubButton(T(parent), "Btn_" + op + arg, Place(Anchor::Center, at, size), color, "", label, 48);
  OnClick(b, owner, op, std::move(fn));
  TagButton(b, cls, op, -1, arg);
  return b;
}

// Returns the Text component rather than its object, so the page can store it straight in its
// CoinsTxt field; the tag records that same field under the page's class.
Text* CoinsLine(GameObject* canvas, const std::string& cls) {
  GameObject* t = CreateText(T(canvas), "CoinsTxt", "Coins:0", Place(Anchor::Top, {0, -230}, {800, 100}),
                             {.fontSize = 70, .color = UiColors::kYellow});
  TagField(t, cls, "CoinsTxt");
  return t->GetComponent<Text>();
}

// The name serves both as the object's name and as the field name in the tag. The text starts
// empty, and the page type is set even when the session count is asked for.
GameObject* Counter(GameObject* canvas, const std::string& name, float y, bool session, PageType page) {
  GameObject* t = CreateText(T(canvas), name, "", Place(Anchor::Bottom, {0, y}, {900, 70}), {.fontSize = 44});
  auto* c = t->AddComponent<Session_N_PageNav_CountDisplay>();
  c->isSessionNavteCount = session;
  c->pageType = page;
  TagField(t, "Session_N_PageNav_CountDisplay", name);
  return t;
}

// Builds the store pop-up with its component on the holder and all visible parts under the child
// Root. This split lets Root be switched off without deactivating the object that carries the
// component.
StoreSample* Store(GameObject* canvas) {
  GameObject* holder = CreateUiObject(T(canvas), "StoreSample", Stretch());
  GameObject* root = CreateUiObject(T(holder), "Root", Stretch());
  CreateBackdrop(T(root), "Backdrop");
  GameObject* panel = CreatePanel(T(root), "PopUp", Place(Anchor::Center, {0, 0}, {860, 700}));
  CreateText(T(panel), "Text", "STORE\n(sample)", Stretch(40, 200, 40, 60), InkText(70));
  // The component has to exist before the CLOSE button is made, since the button's click captures
  // it.
  auto* s = holder->AddComponent<StoreSample>();
  s->Root = root;
  s->PopUp = panel;
  TagPage(root, "StoreSample");
  Btn(panel, "StoreSample", "Close", "CLOSE", {0, -230}, s, [s] { s->Close(); }, UiColors::kRed);
  return s;
}

void BuildMenuSample(Scene& scene) {
  const char* cls = "MenuSample";
  GameObject* c = Page(scene, cls, "SAMPLE MENU", UiColors::kPurple);
  auto* m = c->AddComponent<MenuSample>();
  m->CoinsTxt = CoinsLine(c, cls);
  c->AddComponent<FullScreenController>();
  struct B {
    const char* op;
    const char* label;
    void (MenuSample::*fn)();
  };
  // The loop below runs to a written-out 9. A row added here needs that bound raised, and a row
  // removed needs it lowered, or the loop reads past the end of the array.
  const B buttons[] = {{"PlayClick", "PLAY", &MenuSample::PlayClick},
                       {"WatchVideoClick", "WATCH VIDEO", &MenuSample::WatchVideoClick},
                       {"MoreGamesClick", "MORE GAMES", &MenuSample::MoreGamesClick},
                       {"ShareClick", "SHARE", &MenuSample::ShareClick},
                       {"ShowAdClick", "SHOW AD", &MenuSample::ShowAdClick},
                       {"ShowBannerClick", "SHOW BANNER", &MenuSample::ShowBannerClick},
                       {"HideBannerClick", "HIDE BANNER", &MenuSample::HideBannerClick},
                       {"AdsCheckClick", "ADS CHECK", &MenuSample::AdsCheckClick},
                       {"SocialClick", "FOLLOW US", &MenuSample::SocialClick}};
  for (int i = 0; i < 9; ++i) {
    const B& b = buttons[i];
    // Copied out of the table because the table is local to this function: the click keeps the
    // member pointer by value and calls it on m long after the array is gone.
    auto fn = b.fn;
    // Two columns filled row by row: i = 3 gives x = 250 and y = 420 - 160 * 1 = 260. The last
    // entry, i = 8, stands alone on the left at y = -220.
    const float x = i % 2 == 0 ? -250.0f : 250.0f;
    const float y = 420.0f - 160.0f * static_cast<float>(i / 2);
    Btn(c, cls, b.op, b.label, {x, y}, m, [m, fn] { (m->*fn)(); }, i == 0 ? UiColors::kGreen : UiColors::kBlue);
  }
  // This button and the next two are made without Btn: they take an icon and carry a handler
  // component of their own. No click is wired here, and their tags name the handler's class
  // instead of the menu's.
  GameObject* rate = HubButton(T(c), "Btn_Rate", Place(Anchor::Center, {250, -380}, {460, 130}), UiColors::kOrange, "star",
                               "RATE", 48);
  rate->AddComponent<RateBtnHandler>();
  TagButton(rate, "RateBtnHandler", "RateClicked");
  GameObject* lb = HubButton(T(c), "Btn_Leaderboard", Place(Anchor::Center, {-250, -540}, {460, 130}), UiColors::kGrey,
                             "trophy", "LEADERBOARD", 44);
  lb->AddComponent<ShowLBHandler>();
  TagButton(lb, "ShowLBHandler", "ShowLeaderBoards");
  GameObject* ach = HubButton(T(c), "Btn_Achievements", Place(Anchor::Center, {250, -540}, {460, 130}), UiColors::kGrey,
                              "star", "ACHIEVEMENTS", 44);
  ach->AddComponent<ShowAchHandler>();
  TagButton(ach, "ShowAchHandler", "ShowAchievements");
  // Both lines use the same component; the flag selects the session count for the first and the
  // page's own count for the second.
  Counter(c, "SessionCount", 160, true, PageType::Menu);
  Counter(c, "MenuPageNavigationCount", 90, false, PageType::Menu);
}

void BuildLevelSelectionSample(Scene& scene) {
  const char* cls = "LevelSelectionSample";
  GameObject* c = Page(scene, cls, "SAMPLE LEVELS", UiColors::kBlue);
  auto* p = c->AddComponent<LevelSelectionSample>();
  p->CoinsTxt = CoinsLine(c, cls);
  // Levels count from 1, so i - 1 gives the grid cell: level 5 has column 4 % 3 = 1 and row 4 / 3
  // = 1, which puts it at x = 0, y = 100. The number is the label, the tag's argument and the
  // value passed to LevelClick.
  for (int i = 1; i <= 6; ++i) {
    const float x = -300.0f + 300.0f * static_cast<float>((i - 1) % 3);
    const float y = 300.0f - 200.0f * static_cast<float>((i - 1) / 3);
    Btn(c, cls, "LevelClick", std::to_string(i), {x, y}, p, [p, i] { p->LevelClick(i); }, UiColors::kGreen,
        std::to_string(i), {240, 160});
  }
  // The amount stands in the label, the call and the tag's argument; change all three together.
  Btn(c, cls, "AddCoins", "+100 COINS", {-250, -200}, p, [p] { p->AddCoins(100); }, UiColors::kOrange, "100");
  Btn(c, cls, "StoreClick", "STORE", {250, -200}, p, [p] { p->StoreClick(); });
  Btn(c, cls, "BackClick", "BACK", {0, -400}, p, [p] { p->BackClick(); }, UiColors::kRed);
  Counter(c, "LevelsPageNavigationCount", 90, false, PageType::LvlSelection);
  Store(c);
}

void BuildUpgradeSample(Scene& scene) {
  const char* cls = "UpgradeSample";
  GameObject* c = Page(scene, cls, "SAMPLE UPGRADES", UiColors::kOrange);
  auto* p = c->AddComponent<UpgradeSample>();
  p->CoinsTxt = CoinsLine(c, cls);
  // Labels count from 1 but the index from 0: the button "CAR 3" has the argument "2", calls
  // CarClick(2) and sits at x = 300.
  for (int i = 0; i < 3; ++i) {
    Btn(c, cls, "CarClick", "CAR " + std::to_string(i + 1), {-300.0f + 300.0f * static_cast<float>(i), 250}, p,
        [p, i] { p->CarClick(i); }, UiColors::kGreen, std::to_string(i), {260, 180});
  }
  Btn(c, cls, "AddCoins", "+100 COINS", {-250, -100}, p, [p] { p->AddCoins(100); }, UiColors::kOrange, "100");
  Btn(c, cls, "StoreClick", "STORE", {250, -100}, p, [p] { p->StoreClick(); });
  Btn(c, cls, "BackClick", "BACK", {0, -300}, p, [p] { p->BackClick(); }, UiColors::kRed);
  Counter(c, "UpgradePageNavigationCount", 90, false, PageType::Upgrade);
  Store(c);
}

// Builds a pop-up shell like Store's, for a component class P that must have Root and PopUp
// fields. The caller gets the component back to wire clicks to, and the inner panel through
// panelOut to place its content on; panelOut is written without a check, so it must not be null.
template <class P>
P* Panel(GameObject* canvas, const std::string& cls, const std::string& title, Vec4 color, GameObject** panelOut) {
  GameObject* holder = CreateUiObject(T(canvas), cls, Stretch());
  GameObject* root = CreateUiObject(T(holder), "Root", Stretch());
  CreateBackdrop(T(root), "Backdrop");
  GameObject* panel = CreatePanel(T(root), "PopUp", Place(Anchor::Center, {0, 0}, {900, 1000}));
  // The positive offset lifts the ribbon from the panel's top edge, whereas the page titles use
  // negative offsets to come down from theirs.
  GameObject* band = CreatePanel(T(panel), "Ribbon", Place(Anchor::Top, {0, 70}, {760, 150}), {.color = color, .cornerRadius = 50});
  CreateText(T(band), "Title", title, Stretch(30, 16, 30, 16), {.fontSize = 72});
  auto* p = holder->AddComponent<P>();
  p->Root = root;
  p->PopUp = panel;
  TagPage(root, cls);
  *panelOut = panel;
  return p;
}

// Builds the race page with its two result buttons, then three pop-ups, and the CRASH button last
// because its click needs the PreLFPage component.
void BuildInGameSample(Scene& scene) {
  const char* cls = "InGameSample";
  GameObject* c = Page(scene, cls, "SAMPLE RACE", UiColors::kTeal);
  auto* g = c->AddComponent<InGameSample>();
  GameObject* lvl = CreateText(T(c), "LvlNo", "Level0", Place(Anchor::Top, {0, -240}, {800, 110}), {.fontSize = 80});
  g->LvlNo = lvl->GetComponent<Text>();
  TagField(lvl, cls, "LvlNo");
  g->LCBtn = Btn(c, cls, "LCClick", "LEVEL COMPLETE", {0, 120}, g, [g] { g->LCClick(); }, UiColors::kGreen, "", {640, 170});
  g->LFBtn = Btn(c, cls, "LFClick", "LEVEL FAIL", {0, -100}, g, [g] { g->LFClick(); }, UiColors::kRed, "", {640, 170});
  // The fields hold handles, hence get(). These field tags come on top of the button tags that Btn
  // has already set on the same objects.
  TagField(g->LCBtn.get(), cls, "LCBtn");
  TagField(g->LFBtn.get(), cls, "LFBtn");

  // One variable serves all three pop-ups, and each Panel call overwrites it. A pop-up's content
  // must therefore be added before the next Panel call, or it lands on the wrong panel.
  GameObject* panel = nullptr;
  auto* lc = Panel<LevelCompleteSample>(c, "LevelCompleteSample", "LEVEL COMPLETE", UiColors::kGreen, &panel);
  GameObject* reward = CreateText(T(panel), "CoinsTxt", "Reward:1000", Place(Anchor::Center, {0, 200}, {760, 130}), InkText(80));
  lc->CoinsTxt = reward->GetComponent<Text>();
  TagField(reward, "LevelCompleteSample", "CoinsTxt");
  // Kept in a field, unlike the three buttons after it, so that the component can reach this
  // button later.
  lc->DoubleRewardBtn = Btn(panel, "LevelCompleteSample", "DoubleRewardClick", "DOUBLE REWARD", {0, 0}, lc,
                            [lc] { lc->DoubleRewardClick(); }, UiColors::kOrange, "", {600, 150});
  Btn(panel, "LevelCompleteSample", "RetryClick", "RETRY", {-200, -200}, lc, [lc] { lc->RetryClick(); }, UiColors::kBlue, "", {340, 130});
  Btn(panel, "LevelCompleteSample", "NextClick", "NEXT", {200, -200}, lc, [lc] { lc->NextClick(); }, UiColors::kGreen, "", {340, 130});
  Btn(panel, "LevelCompleteSample", "CloseClick", "MENU", {0, -370}, lc, [lc] { lc->CloseClick(); }, UiColors::kRed, "", {340, 130});

  auto* lf = Panel<LevelFailSample>(c, "LevelFailSample", "LEVEL FAILED", UiColors::kRed, &panel);
  Btn(panel, "LevelFailSample", "RetryClick", "RETRY", {0, 0}, lf, [lf] { lf->RetryClick(); }, UiColors::kBlue);
  Btn(panel, "LevelFailSample", "CloseClick", "MENU", {0, -200}, lf, [lf] { lf->CloseClick(); }, UiColors::kRed);

  // The description starts empty, and all three buttons are stored in the component's fields as
  // well as wired to its methods.
  auto* pre = Panel<PreLFPage>(c, "PreLFPage", "OOPS", UiColors::kOrange, &panel);
  GameObject* desc = CreateText(T(panel), "Desc", "", Place(Anchor::Center, {0, 200}, {760, 130}), InkText(80));
  pre->Desc = desc->GetComponent<Text>();
  pre->WatchToContinueBtn = Btn(panel, "PreLFPage", "WatchVideoBtnClick", "WATCH TO CONTINUE", {0, 0}, pre,
                                [pre] { pre->WatchVideoBtnClick(); }, UiColors::kOrange, "", {640, 150});
  pre->ContinueBtn = Btn(panel, "PreLFPage", "ContinueBtnClick", "CONTINUE", {0, -180}, pre,
                         [pre] { pre->ContinueBtnClick(); }, UiColors::kGreen);
  pre->CloseBtn = Btn(panel, "PreLFPage", "Close", "CLOSE", {0, -360}, pre, [pre] { pre->Close(); }, UiColors::kRed);
  // Sits on the race page and is tagged with the page's class, but its owner is the pop-up and its
  // click opens that pop-up directly.
  Btn(c, cls, "CrashClick", "CRASH", {0, -320}, pre, [pre] { pre->Open(); }, UiColors::kOrange);
}

// The clicks capture nothing and look up the global instances at the moment of the press, so the
// page can be built before those exist. While an instance is null, its button does nothing.
void BuildAdsCheckPage(Scene& scene) {
  const char* cls = "AdsCheckPage";
  GameObject* c = Page(scene, cls, "ADS CHECK", UiColors::kNavy);
  auto* owner = c->AddComponent<ShowAchHandler>();  // any component of the page owns the clicks
  Btn(c, cls, "ShowInterstitial", "INTERSTITIAL", {0, 400}, owner, [] {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowInterstitial();
  });
  Btn(c, cls, "ShowRewarded", "REWARDED", {0, 240}, owner, [] {
    // The coins are added in the callback handed to ShowRewarded, not by the press itself.
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowRewarded([] { sample::AddMyCoins(100); });
  });
  Btn(c, cls, "ShowBanner", "BANNER", {0, 80}, owner, [] {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowBanner(AdPosition::Bottom, AdSize::Banner);
  });
  Btn(c, cls, "HideBanner", "HIDE BANNER", {0, -80}, owner, [] {
    if (AD_Wrapper::instance) AD_Wrapper::instance->HideBanner();
  });
  Btn(c, cls, "ShowMREC", "MEDIUM RECTANGLE", {0, -240}, owner, [] {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowMREC(AdPosition::Center);
  });
  // Hides the medium rectangle before leaving, so that it does not stay up over the menu. The
  // scene change happens even when there is no ad wrapper.
  Btn(c, cls, "BackClick", "BACK", {0, -760}, owner, [] {
    if (AD_Wrapper::instance) AD_Wrapper::instance->HideMREC();
    sample::Load("MenuSample");
  }, UiColors::kRed);
  // The engagement pop-ups, each on its own, for checking them by hand.
  Btn(c, cls, "OpenDailyGift", "DAILY GIFT", {-250, -420}, owner, [] {
    if (DailyGiftPage::Instance) DailyGiftPage::Instance->Open();
  }, UiColors::kOrange, "", {440, 120});
  Btn(c, cls, "OpenOfflineEarnings", "OFFLINE 3 H", {250, -420}, owner, [] {
    if (OfflineEarningsPage::Instance) OfflineEarningsPage::Instance->Open(3.5);
  }, UiColors::kOrange, "", {440, 120});
  Btn(c, cls, "OpenRate", "RATING", {-250, -560}, owner, [] {
    if (RatePage::instance) RatePage::instance->Open();
  }, UiColors::kOrange, "", {440, 120});
  Btn(c, cls, "OpenWatchToUnlock", "WATCH TO UNLOCK", {250, -560}, owner, [] {
    if (WatchToUnlockPopUp::instance) WatchToUnlockPopUp::instance->Open();
  }, UiColors::kOrange, "", {440, 120});
  Btn(c, cls, "OpenGiftBox", "GIFT BOX", {-250, 560}, owner, [] {
    if (GiftBoxPopUp::instance) GiftBoxPopUp::instance->Open();
  }, UiColors::kOrange, "", {440, 120});
  Btn(c, cls, "OpenUpdate", "UPDATE", {250, 560}, owner, [] {
    if (UpdatePopHandler::Instance) UpdatePopHandler::Instance->Open();
  }, UiColors::kOrange, "", {440, 120});
}

}  // namespace

// The names are the keys by which scenes are loaded: the ads page's BACK button passes
// "MenuSample" to sample::Load, so a renamed key must be changed there too.
void RegisterSampleScenes(SceneManager& scenes) {
  scenes.Register("MenuSample", BuildMenuSample);
  scenes.Register("LevelSelectionSample", BuildLevelSelectionSample);
  scenes.Register("UpgradeSample", BuildUpgradeSample);
  scenes.Register("InGameSample", BuildInGameSample);
  scenes.Register("AdsCheckPage", BuildAdsCheckPage);
}

}  // namespace scenes
