/*
 * Builds the full-screen promotion and handles its delayed opening, its animation and its closing.
 * Open only schedules ShowPage, which activates the page and restarts both tweens. The close
 * button, the back key and a click on the picture all end in ForceClose, which also cancels an
 * opening that is still waiting.
 */
#include "ads/MenuAdPage.h"

#include "ads/AdManager.h"
#include "menu/UiTag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/BackKey.h"
#include "platform/net/Http.h"
#include "platform/services/UrlOpener.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "race/SoundManager.h"

using namespace engine;

namespace {
constexpr int kSortingOrder = 250;  // over the menu's pages and pop-ups, under full-screen ads
}

MenuAdPage* MenuAdPage::Build(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "MenuAdPage", kSortingOrder);
  auto* page = canvas->AddComponent<MenuAdPage>();
  GameObject* root = CreateUiObject(&canvas->transform(), "Page", Stretch());
  CreateBackdrop(&root->transform(), "Backdrop", {0.02f, 0.02f, 0.06f, 0.92f});
  GameObject* picture = CreateButton(&root->transform(), "MenuAdImg", Place(Anchor::Center, {0, 0}, {980, 1640}),
                                     {.color = UiColors::kWhite, .cornerRadius = 0, .lipHeight = 0, .shadow = false});
  page->MenuAdImg = picture->GetComponent<Image>();
  page->MenuAdImg->preserveAspect = true;
  picture->GetComponent<Button>()->onClick.Add(page, "MenuAdClick", [page] { page->MenuAdClick(); });
  TagButton(picture, "MenuAdPage", "MenuAdClick");
  GameObject* close = CreateButton(&root->transform(), "CloseBtn", Place(Anchor::TopRight, {-90, -110}, {130, 130}),
                                   {.color = UiColors::kRed, .label = "X", .fontSize = 70, .cornerRadius = 65});
  page->CloseBtn = close->GetComponent<Button>();
  page->CloseBtn->onClick.Add(page, "Close", [page] { page->Close(); });
  TagButton(close, "MenuAdPage", "Close");
  TagPage(root, "MenuAdPage");
  page->Page = root;
  // Awake may have run inside AddComponent, when Page was not yet assigned, so the page is hidden
  // here too.
  root->SetActive(false);
  Engine::Get().scenes().DontDestroyOnLoad(canvas);
  return page;
}

void MenuAdPage::Awake() {
  if (!instance) instance = this;
  if (Page) Page->SetActive(false);
  const Ref<MenuAdPage> self(this);
  // Stays registered for the life of the component; the first function makes it count only while
  // the page is up. The returned id is what OnDestroy needs to remove it.
  backKey_ = BackKey::Push([self] { return self && self->isOpen(); },
                           [self] {
                             if (self) self->Close();
                           });
}

void MenuAdPage::OnDestroy() {
  BackKey::Remove(backKey_);
  if (instance.get() == this) instance.reset();
}

bool MenuAdPage::isOpen() const { return Page && Page->activeSelf(); }

void MenuAdPage::ShowPicture(const std::string& pictureName) {
  if (MenuAdImg) MenuAdImg->sprite = pictureName;
}

void MenuAdPage::Open() {
  // Falls back to 1 s when there is no ad manager.
  const float delay = AdManager::instance ? AdManager::instance->menuAdDelay : 1.0f;
  // A second Open during the wait restarts the delay instead of leaving two calls pending.
  CancelInvoke("ShowPage");
  Invoke("ShowPage", delay, [this] { ShowPage(); });
}

void MenuAdPage::ShowPage() {
  if (!Page) return;
  Page->SetActive(true);
  if (MenuAdImg) {
    GameObject* picture = &MenuAdImg->gameObject();
    // A fade left from an earlier showing would otherwise go on writing the alpha against the new
    // one.
    Tweener::StopAll(picture);
    MenuAdImg->SetAlpha(0);
    const Ref<Image> image = MenuAdImg;
    Tweener::ValueTo(picture, 0.0f, 1.0f, {.duration = 1.0f, .ignoreTimeScale = true},
                     {"FadeIn", [image](float a) {
                        if (image) image->SetAlpha(a);
                      }});
  }
  if (CloseBtn) {
    GameObject* button = &CloseBtn->gameObject();
    Tweener::StopAll(button);
    // An earlier pop-in may have been stopped halfway. Full size is put back first so that the new
    // one has the right scale to grow to.
    button->transform().SetLocalScale({1, 1, 1});
    Tweener::ScaleFrom(button, Axes::XY(0, 0), {.duration = 0.4f, .delay = 2.5f, .ease = EaseType::Spring});
  }
}

void MenuAdPage::Close() {
  SoundManager::Play(SoundEffect::Click);
  ForceClose();
}

// Closes without the click sound. The menu is reported to the ad manager even when the page had
// not appeared yet.
void MenuAdPage::ForceClose() {
  CancelInvoke("ShowPage");
  if (Page) Page->SetActive(false);
  if (AdManager::instance) AdManager::instance->RunActions(PageType::Menu, 1, 0);
}

void MenuAdPage::MenuAdClick() {
  const std::string link = AdManager::instance && AdManager::instance->M_Ad_Configs
                               ? AdManager::instance->M_Ad_Configs->MenuAdLinkTo
                               : "";
  if (!link.empty()) {
    if (Http::IsWebAddress(link)) UrlOpener::Open(link);
    else Log::Warn("feed: refused the menu ad's link ", link, ": only http and https are opened");
  }
  // The page closes whether the link was opened, refused or empty, so a click on the picture is
  // also a way out.
  ForceClose();
}
