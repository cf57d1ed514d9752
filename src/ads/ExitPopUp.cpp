/*
 * Builds the quit prompt and runs it as two states, open and closed. Build makes three full-screen
 * holders under one canvas, and Open activates at most one of them. Update hands the key to
 * BackPressed, which either closes the prompt or opens it once nothing else has taken the press.
 * Open and ClosePrompt share a flag that tells the prompt's own pause from one made elsewhere.
 */
#include "ads/ExitPopUp.h"

#include "ads/AdManager.h"
#include "ads/AdOverlay.h"
#include "menu/UiTag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/BackKey.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "race/SoundManager.h"

using namespace engine;

namespace {

constexpr int kSortingOrder = 280;  // over every page and the menu ad, under full-screen ads

// All three cards use this pair. The button centres are 420 apart and each button is 360 wide,
// which leaves a gap of 60. The handlers hold popup as a plain pointer, because it sits on the
// canvas above the buttons.
void AddButtons(GameObject* panel, ExitPopUp* popup, float y, const std::string& tagSuffix) {
  GameObject* yes = CreateButton(&panel->transform(), "YesBtn", Place(Anchor::Bottom, {-210, y}, {360, 150}),
                                 {.color = UiColors::kRed, .label = "YES"});
  yes->GetComponent<Button>()->onClick.Add(popup, "YesClick", [popup] { popup->YesClick(); });
  TagButton(yes, "ExitPopUp", "YesClick", -1, tagSuffix);
  GameObject* no = CreateButton(&panel->transform(), "NoBtn", Place(Anchor::Bottom, {210, y}, {360, 150}),
                                {.color = UiColors::kGreen, .label = "NO"});
  no->GetComponent<Button>()->onClick.Add(popup, "NoClick", [popup] { popup->NoClick(); });
  TagButton(no, "ExitPopUp", "NoClick", -1, tagSuffix);
}

// A full-screen holder: a dim backdrop that keeps presses off the game below, and the card.
GameObject* Holder(GameObject* parent, const char* name) {
  GameObject* holder = CreateUiObject(&parent->transform(), name, Stretch());
  CreateBackdrop(&holder->transform(), "Backdrop");
  return holder;
}

// Hands back through picture the image of a button, so the picture itself takes clicks. Text
// widths follow the card: 940 wide gives 860, a margin of 40 on each side.
GameObject* AdPanel(GameObject* parent, ExitPopUp* popup, const char* name, Vec2 size, Vec2 pictureSize,
                    Ref<Image>& picture) {
  GameObject* holder = Holder(parent, name);
  GameObject* panel = CreatePanel(&holder->transform(), "Card", Place(Anchor::Center, {0, 0}, size));
  CreateText(&panel->transform(), "Title", "Leaving so soon?", Place(Anchor::Top, {0, -90}, {size.x - 80, 110}),
             {.fontSize = 72, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false});
  GameObject* image = CreateButton(&panel->transform(), "ExitAdImg", Place(Anchor::Center, {0, 60}, pictureSize),
                                   {.color = UiColors::kWhite, .cornerRadius = 0, .lipHeight = 0, .shadow = false});
  picture = image->GetComponent<Image>();
  picture->preserveAspect = true;
  image->GetComponent<Button>()->onClick.Add(popup, "ExitAdClick", [popup] { popup->ExitAdClick(); });
  TagButton(image, "ExitPopUp", "ExitAdClick");
  CreateText(&panel->transform(), "Question", "Do you want to quit?", Place(Anchor::Bottom, {0, 290}, {size.x - 80, 90}),
             {.fontSize = 60, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false});
  AddButtons(panel, popup, 130, "");
  TagPage(holder, "ExitPopUp");
  return holder;
}

}  // namespace

ExitPopUp* ExitPopUp::Build(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "ExitPopUp", kSortingOrder);
  auto* popup = canvas->AddComponent<ExitPopUp>();
  GameObject* root = CreateUiObject(&canvas->transform(), "Panels", Stretch());
  popup->PopUp_Ad_Portrait = AdPanel(root, popup, "PopUp_Ad_Portrait", {940, 1500}, {820, 900}, popup->ExitAdImg_P);
  popup->PopUp_Ad_Landscape = AdPanel(root, popup, "PopUp_Ad_Landscape", {1040, 1100}, {940, 520}, popup->ExitAdImg_L);
  GameObject* noAdHolder = Holder(root, "PopUp_NoAd");
  GameObject* noAd = CreatePanel(&noAdHolder->transform(), "Card", Place(Anchor::Center, {0, 0}, {900, 620}));
  CreateText(&noAd->transform(), "Title", "Leaving so soon?", Place(Anchor::Top, {0, -100}, {820, 110}),
             {.fontSize = 72, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false});
  CreateText(&noAd->transform(), "Question", "Do you want to quit?", Place(Anchor::Center, {0, 40}, {820, 100}),
             {.fontSize = 60, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false});
  AddButtons(noAd, popup, 90, "");
  TagPage(noAdHolder, "ExitPopUp");
  popup->PopUp_NoAd = noAdHolder;
  // The panels are assigned after AddComponent, so the hide in Awake may find them still null;
  // this one comes after the assignments.
  popup->HidePanels();
  Engine::Get().scenes().DontDestroyOnLoad(canvas);
  return popup;
}

void ExitPopUp::Awake() {
  if (!instance) instance = this;
  HidePanels();
  IsTimeScalezeroAlready = false;
}

void ExitPopUp::OnDestroy() {
  // The time scale is global and outlives this object, so a prompt destroyed while open has to
  // lift its own pause or the game would stay frozen.
  if (isNativeExitOpened && !IsTimeScalezeroAlready) Time::SetTimeScale(1);
  if (instance.get() == this) instance.reset();
}

void ExitPopUp::HidePanels() {
  if (PopUp_Ad_Landscape) PopUp_Ad_Landscape->SetActive(false);
  if (PopUp_Ad_Portrait) PopUp_Ad_Portrait->SetActive(false);
  if (PopUp_NoAd) PopUp_NoAd->SetActive(false);
}

void ExitPopUp::Update() {
  if (Input::GetKeyDown("Escape")) BackPressed();
}

void ExitPopUp::BackPressed() {
  // Comes before the other checks, so a press while the prompt is up closes it and goes no
  // further.
  if (isNativeExitOpened) {
    BackKey::Consume();
    ClosePrompt();
    return;
  }
  // A full-screen ad uses the back key itself (it closes once it may).
  if (BackKey::ConsumedThisFrame() || (AdOverlay::Instance && AdOverlay::Instance->showing())) return;
  if (BackKey::CloseTopmost()) return;
  BackKey::Consume();
  Open();
}

// Call only while the prompt is closed, as BackPressed does. A second call would read the prompt's
// own pause as one made elsewhere, and ClosePrompt would then leave the game stopped.
void ExitPopUp::Open() {
  HidePanels();
  const AdManager* manager = AdManager::instance.get();
  if (manager && !manager->ExitAdTexture.empty()) {
    GameObject* panel = manager->b_IslandScape ? PopUp_Ad_Landscape.get() : PopUp_Ad_Portrait.get();
    if (panel) panel->SetActive(true);
  } else if (PopUp_NoAd) {
    PopUp_NoAd->transform().SetLocalPosition({0, 0, 0});
    PopUp_NoAd->SetActive(true);
  }
  isNativeExitOpened = true;
  // Has to be read before the scale changes. From a running game at 1 the flag is false, the scale
  // goes to 0 and ClosePrompt sets it to 1; from a game at 0 the flag is true and neither method
  // writes the scale.
  IsTimeScalezeroAlready = Time::timeScale() == 0;
  if (!IsTimeScalezeroAlready) Time::SetTimeScale(0);
}

void ExitPopUp::ClosePrompt() {
  HidePanels();
  isNativeExitOpened = false;
  if (!IsTimeScalezeroAlready) Time::SetTimeScale(1);
}

void ExitPopUp::NoClick() {
  SoundManager::Play(SoundEffect::Click);
  ClosePrompt();
}

void ExitPopUp::YesClick() {
  SoundManager::Play(SoundEffect::Click);
  // The desktop's "move the task to the back, then finish": the runner
  // commits the saved settings and ends after this frame.
  Log::Info("exit: the player quit from the exit prompt");
  Engine::Get().RequestQuit();
}

// The prompt stays open after a click. A missing manager or configuration gives an empty link,
// which is ignored without a log entry.
void ExitPopUp::ExitAdClick() {
  const AdManager* manager = AdManager::instance.get();
  const std::string link = manager && manager->M_Ad_Configs ? manager->M_Ad_Configs->ExitAdLinkTo : "";
  if (link.empty()) return;
  if (Http::IsWebAddress(link)) UrlOpener::Open(link);
  else Log::Warn("feed: refused the exit ad's link ", link, ": only http and https are opened");
}

void ExitPopUp::SetExitAdTexture() {
  const AdManager* manager = AdManager::instance.get();
  if (!manager || !manager->M_Ad_Configs || manager->M_Ad_Configs->IsAdsOn != 1) return;
  // Chooses by the same orientation flag as Open, so the picture goes to the panel Open would
  // show; the other image keeps what it had.
  Image* image = manager->b_IslandScape ? ExitAdImg_L.get() : ExitAdImg_P.get();
  if (image) image->sprite = manager->ExitAdTexture;
}
