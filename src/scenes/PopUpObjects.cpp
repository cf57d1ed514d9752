/*
 * Assembles the pop-ups in code: each builder makes a common frame, adds its page component to the
 * frame's holder, fills the panel and stores the parts the page needs in its fields. Clicks run
 * from a button through a lambda to a method of that component, and the same class and operation
 * names are attached to the button as a tag. The pop-ups share one canvas, while toasts have their
 * own above it. Both canvases and the service object are built together once and survive scene
 * loads, so one check decides for all of them.
 */
#include "scenes/PopUpObjects.h"

#include <string>

#include "ads/AdManager.h"
#include "menu/CoasterPictures.h"
#include "menu/UiTag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "popups/CallbacksController.h"
#include "popups/CoinsAddedPopUp.h"
#include "popups/DailyGiftPage.h"
#include "popups/DateController.h"
#include "popups/GiftBoxPopUp.h"
#include "popups/NativeShareHandler.h"
#include "popups/NotificationHandler.h"
#include "popups/OfflineEarningsPage.h"
#include "popups/RatePage.h"
#include "popups/SharePage.h"
#include "popups/SocialBtnsController.h"
#include "popups/ToastAnim.h"
#include "popups/ToastHandler.h"
#include "popups/UpdatePopHandler.h"
#include "popups/WatchToUnlockPopUp.h"
#include "profile/S_PreferenceHandler.h"
#include "scenes/HubStyle.h"

using namespace engine;

namespace scenes {
namespace {

constexpr int kPopUpsOrder = 250;  // over the pages, under the ad overlay
// Higher than the pop-up order, so a toast raised while a pop-up is open is drawn over it.
constexpr int kToastOrder = 280;

// The parts common to all pop-ups. The component sits on the holder and not on the root, so hiding
// the root does not switch off the component that has to show it again.
struct Frame {
  GameObject* holder = nullptr;  // carries the pop-up component, always active
  GameObject* root = nullptr;    // shown while open
  GameObject* panel = nullptr;
};

// Creates the parts from back to front: backdrop, panel, then ribbon and title inside the panel.
// Content added to the panel later is drawn over the ribbon where they overlap. The class name
// serves both as the holder's object name and as the page tag on the root.
Frame MakeFrame(Transform* canvas, const std::string& cls, const std::string& title, Vec4 ribbon, Vec2 size) {
  Frame f;
  f.holder = CreateUiObject(canvas, cls, Stretch());
  f.root = CreateUiObject(T(f.holder), "Root", Stretch());
  CreateBackdrop(T(f.root), "Backdrop");
  f.panel = CreatePanel(T(f.root), "PopUp", Place(Anchor::Center, {0, 0}, size));
  // The ribbon follows the panel's width less 140, so a 900 wide panel gets a 760 wide ribbon. The
  // offset of 70 lifts it above the panel's top anchor, so it needs free room there.
  GameObject* band = CreatePanel(T(f.panel), "Ribbon", Place(Anchor::Top, {0, 70}, {size.x - 140, 150}),
                                 {.color = ribbon, .cornerRadius = 50});
  CreateText(T(band), "Title", title, Stretch(30, 16, 30, 16), {.fontSize = 76});
  TagPage(f.root, cls);
  return f;
}

// Makes a labelled button and connects it in two separate ways: the callback is what runs on a
// click, while the class, operation and argument strings only describe it in the tag. The compiler
// does not check that the strings match the callback, so a renamed handler has to be changed in
// both places.
template <class C>
GameObject* Btn(Transform* parent, const std::string& name, const RectDef& rect, Vec4 color, const std::string& icon,
                const std::string& label, C* owner, const std::string& cls, const std::string& op,
                std::function<void()> fn, const std::string& arg = "") {
  GameObject* b = HubButton(parent, name, rect, color, icon, label, 58);
  // The callback is moved from here and must not be used after this line.
  OnClick(b, owner, op, std::move(fn));
  TagButton(b, cls, op, -1, arg);
  return b;
}

// Same wiring as the labelled buttons, but placed from the panel's top right corner, so it stays
// there whatever the panel's size. The caller decides whether the page keeps a reference to the
// result.
template <class C>
GameObject* CloseCorner(const Frame& f, C* owner, const std::string& cls, const std::string& op, std::function<void()> fn) {
  GameObject* b = HubRoundButton(T(f.panel), "Btn_Close", Place(Anchor::TopRight, {30, 30}, {130, 130}), UiColors::kRed,
                                 "close");
  OnClick(b, owner, op, std::move(fn));
  TagButton(b, cls, op);
  return b;
}

// Coin and number share one height and so read as a single row. The text is returned rather than
// the object because the pages write the amount into it; "0" is only the starting value.
Text* AmountLine(Transform* panel, const std::string& name, float y) {
  CreateImage(panel, "Coin", "coin", Place(Anchor::Center, {-190, y}, {150, 150}));
  GameObject* t = CreateText(panel, name, "0", Place(Anchor::Center, {70, y}, {380, 160}),
                             {.fontSize = 120, .color = UiColors::kYellow, .outlineWidth = 8});
  return t->GetComponent<Text>();
}

// Lays out five coins in a zigzag, at heights -20, 60, -20, 60, -20 around the given one. The
// whole group starts switched off, so it stays unseen until the page that holds it turns it on.
GameObject* CoinBurst(Transform* panel, const std::string& name, float y) {
  GameObject* burst = CreateUiObject(panel, name, Place(Anchor::Center, {0, y}, {700, 300}));
  const float xs[5] = {-260, -130, 0, 130, 260};
  for (int i = 0; i < 5; ++i) {
    CreateImage(T(burst), "Coin" + std::to_string(i), "coin", Place(Anchor::Center, {xs[i], (i % 2) ? 60.0f : -20.0f}, {110, 110}));
  }
  burst->SetActive(false);
  return burst;
}

// The lambdas hold the raw component pointer. That works because the buttons sit below the holder
// that carries the component, so they belong to the same object tree; moving a button out of it
// would break this.
void BuildCoinsAdded(Transform* c) {
  const char* cls = "CoinsAddedPopUp";
  Frame f = MakeFrame(c, cls, "REWARD", UiColors::kGreen, {900, 1000});
  auto* p = f.holder->AddComponent<CoinsAddedPopUp>();
  p->Root = f.root;
  p->PopUp = f.panel;
  p->Desc = CreateText(T(f.panel), "Desc", "Thank you for Watching!", Place(Anchor::Center, {0, 250}, {780, 130}),
                       InkText(64))->GetComponent<Text>();
  p->RewardDesc = AmountLine(T(f.panel), "RewardDesc", 60);
  // The tag goes on the text's own object, so the field must be assigned first.
  TagField(&p->RewardDesc->gameObject(), cls, "RewardDesc");
  p->Claim2XBtn = Btn(T(f.panel), "Claim2XBtn", Place(Anchor::Center, {0, -170}, {640, 170}), UiColors::kOrange, "play",
                      "CLAIM x2", p, cls, "Claim2XBtnClick", [p] { p->Claim2XBtnClick(); });
  p->ClaimBtn = Btn(T(f.panel), "ClaimBtn", Place(Anchor::Center, {0, -370}, {460, 140}), UiColors::kGreen, "", "CLAIM",
                    p, cls, "ClaimBtnClick", [p] { p->ClaimBtnClick(); });
}

// Has no corner cross: the ways on from this pop-up are the video button and the smaller refusal
// below it.
void BuildGiftBox(Transform* c) {
  const char* cls = "GiftBoxPopUp";
  Frame f = MakeFrame(c, cls, "GIFT BOX", UiColors::kPink, {900, 1000});
  auto* p = f.holder->AddComponent<GiftBoxPopUp>();
  p->Root = f.root;
  p->PopUp = f.panel;
  CreateImage(T(f.panel), "Gift", "gift", Place(Anchor::Center, {0, 170}, {380, 380}));
  CreateText(T(f.panel), "Desc", "Watch a video to open the gift box!", Place(Anchor::Center, {0, -90}, {780, 130}),
             InkText(58));
  p->ContinueBtn = Btn(T(f.panel), "ContinueBtn", Place(Anchor::Center, {0, -250}, {640, 170}), UiColors::kOrange, "play",
                       "OPEN", p, cls, "ContinueBtnClick", [p] { p->ContinueBtnClick(); });
  p->NoThanksBtn = Btn(T(f.panel), "NoThanksBtn", Place(Anchor::Center, {0, -410}, {420, 110}), UiColors::kGrey, "",
                       "No thanks", p, cls, "NoThanksBtnClick", [p] { p->NoThanksBtnClick(); });
}

// The one page here with both claim buttons and a corner cross. The cross is stored in the page as
// well, so the component can control when it is available.
void BuildDailyGift(Transform* c) {
  const char* cls = "DailyGiftPage";
  Frame f = MakeFrame(c, cls, "DAILY GIFT", UiColors::kOrange, {900, 1100});
  auto* p = f.holder->AddComponent<DailyGiftPage>();
  p->Root = f.root;
  p->PopUp = f.panel;
  CreateImage(T(f.panel), "Gift", "gift", Place(Anchor::Center, {0, 280}, {260, 260}));
  CreateText(T(f.panel), "Desc", "Your daily coins are here!", Place(Anchor::Center, {0, 110}, {780, 110}), InkText(58));
  p->RewardValueTxt = AmountLine(T(f.panel), "RewardValueTxt", -40);
  TagField(&p->RewardValueTxt->gameObject(), cls, "RewardValueTxt");
  p->CoinEffect = CoinBurst(T(f.panel), "CoinEffect", 140);
  // The field name and the operation name differ here. The tag has to carry the name of the method
  // called, not that of the field.
  p->ClaimDouble = Btn(T(f.panel), "ClaimDouble", Place(Anchor::Center, {0, -240}, {640, 170}), UiColors::kOrange, "play",
                       "CLAIM x2", p, cls, "ClaimVideoBtnClick", [p] { p->ClaimVideoBtnClick(); });
  p->Claim = Btn(T(f.panel), "Claim", Place(Anchor::Center, {0, -430}, {460, 140}), UiColors::kGreen, "", "CLAIM", p, cls,
                 "ClaimBtnClick", [p] { p->ClaimBtnClick(); });
  p->CloseBtn = CloseCorner(f, p, cls, "Close", [p] { p->Close(); });
}

// Offers two claims and no cross, so the layout gives no way to dismiss the earnings without
// pressing one of the claim buttons.
void BuildOfflineEarnings(Transform* c) {
  const char* cls = "OfflineEarningsPage";
  Frame f = MakeFrame(c, cls, "WELCOME BACK", UiColors::kBlue, {900, 1000});
  auto* p = f.holder->AddComponent<OfflineEarningsPage>();
  p->Root = f.root;
  p->PopUp = f.panel;
  CreateText(T(f.panel), "Desc", "Your coasters earned coins while you were away!",
             Place(Anchor::Center, {0, 250}, {780, 170}), InkText(56));
  p->CoinsTxt = AmountLine(T(f.panel), "CoinsTxt", 40);
  TagField(&p->CoinsTxt->gameObject(), cls, "CoinsTxt");
  p->CoinsBlastEffect = CoinBurst(T(f.panel), "CoinsBlastEffect", 150);
  p->ClaimDouble = Btn(T(f.panel), "ClaimDouble", Place(Anchor::Center, {0, -180}, {640, 170}), UiColors::kOrange, "play",
                       "CLAIM x2", p, cls, "Claim_DoubleClick", [p] { p->Claim_DoubleClick(); });
  p->Claim = Btn(T(f.panel), "Claim", Place(Anchor::Center, {0, -370}, {460, 140}), UiColors::kGreen, "", "CLAIM", p, cls,
                 "ClaimBtnClick", [p] { p->ClaimBtnClick(); });
}

// Each star is a transparent button holding two pictures of the same size, a grey one and a yellow
// one over it. Showing a rating therefore only takes switching the yellow ones on or off, with no
// change of colour or sprite.
void BuildRate(Transform* c) {
  const char* cls = "RatePage";
  Frame f = MakeFrame(c, cls, "RATE US", UiColors::kPurple, {900, 900});
  auto* p = f.holder->AddComponent<RatePage>();
  p->Root = f.root;
  p->PopUp = f.panel;
  CreateText(T(f.panel), "Desc", "Do you enjoy Coaster Rush?", Place(Anchor::Center, {0, 220}, {780, 120}), InkText(60));
  for (int i = 0; i < 5; ++i) {
    // Centres five stars 160 apart: x runs -320, -160, 0, 160, 320. With a width of 150 that
    // leaves a gap of 10 between neighbours.
    const float x = -320.0f + 160.0f * static_cast<float>(i);
    GameObject* slot = CreateButton(T(f.panel), "Star" + std::to_string(i + 1), Place(Anchor::Center, {x, 40}, {150, 150}),
                                    {.color = {0, 0, 0, 0}, .lipHeight = 0, .shadow = false});
    CreateImage(T(slot), "Empty", "star", Stretch(), {0.55f, 0.55f, 0.6f, 0.55f});
    GameObject* fill = CreateImage(T(slot), "Fill", "star", Stretch(), UiColors::kYellow);
    fill->SetActive(false);
    // Stars are stored from 0 but report from 1: the third star fills slot 2 and calls
    // StarClick(3). The array in the page must have room for five.
    p->FillStars[static_cast<size_t>(i)] = fill;
    // A copy made for each pass, captured by value, so every button keeps its own number after the
    // loop variable has moved on.
    const int count = i + 1;
    OnClick(slot, p, "StarClick", [p, count] { p->StarClick(count); });
    TagButton(slot, cls, "StarClick", -1, std::to_string(count));
  }
  p->RateBtn = Btn(T(f.panel), "RateBtn", Place(Anchor::Center, {0, -200}, {560, 160}), UiColors::kGreen, "star", "RATE",
                   p, cls, "RateClick", [p] { p->RateClick(); });
  // Takes exactly the same place and size as the rate button, so the two are alternatives for one
  // spot. Move or resize them together.
  p->ThankYouBtn = Btn(T(f.panel), "ThankYouBtn", Place(Anchor::Center, {0, -200}, {560, 160}), UiColors::kBlue, "heart",
                       "THANK YOU", p, cls, "ThankYouClick", [p] { p->ThankYouClick(); });
  CloseCorner(f, p, cls, "Close", [p] { p->Close(); });
}

// Only the cross is stored in the page; the share button needs no reference because its callback
// is all that connects it.
void BuildShare(Transform* c) {
  const char* cls = "SharePage";
  Frame f = MakeFrame(c, cls, "SHARE", UiColors::kTeal, {900, 800});
  auto* p = f.holder->AddComponent<SharePage>();
  p->Root = f.root;
  p->PopUp = f.panel;
  CreateText(T(f.panel), "Desc", "Tell your friends about Coaster Rush!", Place(Anchor::Center, {0, 140}, {780, 160}),
             InkText(60));
  Btn(T(f.panel), "ShareBtn", Place(Anchor::Center, {0, -120}, {560, 170}), UiColors::kGreen, "next", "SHARE", p, cls,
      "ShareClick", [p] { p->ShareClick(); });
  p->CloseBtn = CloseCorner(f, p, cls, "Close", [p] { p->Close(); });
}

// Builds four follow buttons from a table, since they differ only in name, label, colour and
// handler. The page's fields are reached through two arrays of pointers, which lets one loop fill
// separately named members.
void BuildSocial(Transform* c) {
  const char* cls = "SocialBtnsController";
  Frame f = MakeFrame(c, cls, "FOLLOW US", UiColors::kBlue, {900, 800});
  auto* p = f.holder->AddComponent<SocialBtnsController>();
  p->Root = f.root;
  p->PopUp = f.panel;
  CreateText(T(f.panel), "Desc", "Follow us and earn coins!", Place(Anchor::Center, {0, 170}, {780, 110}), InkText(58));
  struct Row {
    const char* name;
    const char* label;
    Vec4 color;
    const char* op;
    void (SocialBtnsController::*fn)();
  };
  const Row rows[4] = {{"FacebookBtn", "FACEBOOK", {0.23f, 0.35f, 0.6f, 1}, "FacebookBtnClick", &SocialBtnsController::FacebookBtnClick},
                       {"YoutubeBtn", "YOUTUBE", UiColors::kRed, "YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick},
                       {"TwitterBtn", "TWITTER", UiColors::kBlue, "TwitterBtnClick", &SocialBtnsController::TwitterBtnClick},
                       {"InstagramBtn", "INSTAGRAM", UiColors::kPink, "InstagramBtnClick", &SocialBtnsController::InstagramBtnClick}};
  // These two arrays and the rows above are matched by index alone, so their order must agree. If
  // one were reordered, the page would show one network's button with another's coin text or click
  // handler.
  Ref<GameObject>* buttons[4] = {&p->FacebookBtn, &p->YoutubeBtn, &p->TwitterBtn, &p->InstagramBtn};
  Ref<Text>* texts[4] = {&p->FBCoinsTxt, &p->YoutubeCoinsTxt, &p->TwitterCoinsTxt, &p->InstagramCoinsTxt};
  for (int i = 0; i < 4; ++i) {
    const Row& r = rows[i];
    // The member pointer is copied out because the table is a local array: a lambda that referred
    // to the row would outlive it.
    auto fn = r.fn;
    // All four buttons are stacked in the same spot and leave the loop switched off, so the page
    // can show one there without any layout change.
    GameObject* b = Btn(T(f.panel), r.name, Place(Anchor::Center, {0, -60}, {640, 170}), r.color, "", r.label, p, cls, r.op,
                        [p, fn] { (p->*fn)(); });
    // The coin text is a child of its button and hangs below it, so it appears and disappears with
    // the button. It starts empty, and the page sets the amount.
    GameObject* coins = CreateText(T(b), std::string(r.name) + "Coins", "", Place(Anchor::Bottom, {0, -80}, {400, 80}),
                                   InkText(50));
    *buttons[i] = b;
    *texts[i] = coins->GetComponent<Text>();
    b->SetActive(false);
  }
  CloseCorner(f, p, cls, "Close", [p] { p->Close(); });
}

// Nothing but the root and the panel is handed to the component, as both buttons act through their
// callbacks alone.
void BuildUpdate(Transform* c) {
  const char* cls = "UpdatePopHandler";
  Frame f = MakeFrame(c, cls, "UPDATE", UiColors::kGreen, {900, 800});
  auto* p = f.holder->AddComponent<UpdatePopHandler>();
  p->Root = f.root;
  p->PopUp = f.panel;
  CreateText(T(f.panel), "Desc", "A new version of Coaster Rush is available!", Place(Anchor::Center, {0, 140}, {780, 170}),
             InkText(60));
  Btn(T(f.panel), "UpdateBtn", Place(Anchor::Center, {0, -120}, {560, 170}), UiColors::kGreen, "next", "UPDATE", p, cls,
      "UpdateClick", [p] { p->UpdateClick(); });
  CloseCorner(f, p, cls, "Close", [p] { p->Close(); });
}

// The panel has two halves: a stage with one picture per coaster at the top, and at the bottom
// either the offer or the congratulations. Both lower groups are stored in the page, so it can
// exchange them as wholes.
void BuildWatchToUnlock(Transform* c) {
  const char* cls = "WatchToUnlockPopUp";
  Frame f = MakeFrame(c, cls, "NEW COASTER", UiColors::kPurple, {940, 1300});
  auto* p = f.holder->AddComponent<WatchToUnlockPopUp>();
  p->Root = f.root;
  p->PopUp = f.panel;
  // The display camera: a stage on the panel where the offered coaster's
  // render shows; its models are its children, so they show only while it is on.
  GameObject* camera = CreatePanel(T(f.panel), "Upgrades_N_Camera", Place(Anchor::Center, {0, 230}, {760, 560}),
                                   {.color = UiColors::kNavy, .gradient = true, .gradientTop = UiColors::kPurple});
  // The list is indexed without a check below, so it must hold at least one picture for each of
  // the upgrades counted in the loop.
  const std::vector<std::string> pictures = CoasterPictures::Load(S_PreferenceHandler::TotalUpgrades);
  for (int i = 0; i < S_PreferenceHandler::TotalUpgrades; ++i) {
    GameObject* model = CreateImage(T(camera), "Coaster_" + std::to_string(i), pictures[static_cast<size_t>(i)],
                                    Stretch(30, 30, 30, 30));
    model->SetActive(false);
    // The two lists grow together, so position i in one belongs to position i in the other. At
    // this point each index equals its position, and the picture at position 3 stands for upgrade
    // 3.
    p->AllUpgrades.push_back(model);
    p->UnlockUpgradeIndexs.push_back(i);
  }
  camera->SetActive(false);
  // The stage is handed over only if the ad manager already exists at this moment, so that has to
  // be created before the pop-ups are built.
  if (AdManager::instance) AdManager::instance->Upgrades_N_Camera = camera;

  GameObject* offer = CreateUiObject(T(f.panel), "WatchTounlockPop", Place(Anchor::Center, {0, -330}, {900, 560}));
  CreateText(T(offer), "Desc", "Watch a video to unlock this coaster!", Place(Anchor::Top, {0, -20}, {820, 130}),
             InkText(58));
  Btn(T(offer), "WatchBtn", Place(Anchor::Center, {0, 20}, {640, 170}), UiColors::kOrange, "play", "UNLOCK", p, cls,
      "WatchToUnlockBtnClick", [p] { p->WatchToUnlockBtnClick(); });
  // Made directly rather than through the shared helper because it needs a smaller font, a thinner
  // lip and no shadow. The click and the tag therefore have to be attached by hand.
  GameObject* no = CreateButton(T(offer), "NoThanksBtn", Place(Anchor::Center, {0, -170}, {420, 110}),
                                {.color = UiColors::kGrey, .label = "No thanks", .fontSize = 54, .lipHeight = 10,
                                 .shadow = false});
  OnClick(no, p, "Close", [p] { p->Close(); });
  TagButton(no, cls, "Close");
  p->NoThanksBtn = no;
  p->WatchTounlockPop = offer;

  // Uses the same rectangle as the offer, so changing from one to the other leaves the rest of the
  // panel where it was.
  GameObject* done = CreateUiObject(T(f.panel), "CongratulationsPop", Place(Anchor::Center, {0, -330}, {900, 560}));
  CreateText(T(done), "Desc", "Congratulations!\nThe coaster is yours.", Place(Anchor::Top, {0, -20}, {820, 200}),
             InkText(64));
  Btn(T(done), "ContinueBtn", Place(Anchor::Center, {0, -60}, {560, 170}), UiColors::kGreen, "check", "CONTINUE", p, cls,
      "ContinueBtnClick", [p] { p->ContinueBtnClick(); });
  p->CongratulationsPop = done;
}

// A toast only informs, so its panel takes no raycasts and taps reach whatever lies beneath it.
// The handler sits on the canvas and not on the strip, which lets the strip be switched off
// without affecting the handler.
void BuildToast(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "Toasts", kToastOrder);
  auto* handler = canvas->AddComponent<ToastHandler>();
  GameObject* toast = CreatePanel(T(canvas), "Toast", Place(Anchor::Bottom, {0, 420}, {960, 150}),
                                  {.color = UiColors::kNavy, .cornerRadius = 60, .raycastTarget = false});
  GameObject* text = CreateText(T(toast), "ToastTxt", "", Stretch(24, 10, 24, 10), {.fontSize = 54});
  toast->AddComponent<ToastAnim>();
  TagToast(toast, "ToastHandler");
  handler->Toast = toast;
  handler->ToastTxt = text->GetComponent<Text>();
  Engine::Get().scenes().DontDestroyOnLoad(canvas);
}

}  // namespace

void BuildPopUpObjects(Scene& scene) {
  // This one instance stands for the whole set: if it exists, the toasts, services and pop-up
  // canvas are all skipped. Whatever is added inside this block must also be kept across scene
  // loads, or it would vanish with its scene and not be built again while the controller lives.
  if (!CallbacksController::instance) {
    BuildToast(scene);
    GameObject* services = scene.CreateObject("PopUpServices");
    services->AddComponent<CallbacksController>();
    services->AddComponent<DateController>();
    services->AddComponent<NativeShareHandler>();
    Engine::Get().scenes().DontDestroyOnLoad(services);

    GameObject* canvas = CreateCanvas(scene, "PopUps", kPopUpsOrder);
    Transform* c = T(canvas);
    // The order of these calls is the drawing order on the shared canvas: a later pop-up covers an
    // earlier one when both are open.
    BuildGiftBox(c);
    BuildDailyGift(c);
    BuildOfflineEarnings(c);
    BuildRate(c);
    BuildShare(c);
    BuildSocial(c);
    BuildUpdate(c);
    BuildWatchToUnlock(c);
    BuildCoinsAdded(c);  // last: over the gift box it follows
    Engine::Get().scenes().DontDestroyOnLoad(canvas);
  }
  // Stands outside the check and is not marked to survive, so it belongs to the scene being built
  // and goes away with it.
  scene.CreateObject("NotificationHandler")->AddComponent<NotificationHandler>();
}

}  // namespace scenes
