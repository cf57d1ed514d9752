/*
 * Builds a hidden panel with a picture, a heading, a description and a close button, and switches
 * it on and off. The panel's own active flag is the only open state, shared by Open, Close and the
 * back key handler. The picture and texts start empty and are reached through the public fields.
 */
#include "ads/NativeAdHandler.h"

#include "menu/UiTag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

using namespace engine;

NativeAdHandler* NativeAdHandler::Build(Scene& scene) {
  // Sorting order 245 puts this canvas below the menu promotion at 250 and the exit prompt at 280.
  GameObject* canvas = CreateCanvas(scene, "NativeAd", 245);
  auto* handler = canvas->AddComponent<NativeAdHandler>();
  GameObject* panel = CreateUiObject(&canvas->transform(), "Panel", Stretch());
  CreateBackdrop(&panel->transform(), "Backdrop");
  GameObject* card = CreatePanel(&panel->transform(), "Card", Place(Anchor::Center, {0, 0}, {900, 1100}));
  handler->NativeAdImg = CreateImage(&card->transform(), "NativeAdImg", "", Place(Anchor::Top, {0, -330}, {800, 500}))
                             ->GetComponent<Image>();
  handler->HeadingTxt = CreateText(&card->transform(), "HeadingTxt", "", Place(Anchor::Center, {0, -80}, {800, 110}),
                                   {.fontSize = 64, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false})
                            ->GetComponent<Text>();
  handler->DescriptionTxt = CreateText(&card->transform(), "DescriptionTxt", "",
                                       Place(Anchor::Center, {0, -220}, {800, 160}),
                                       {.fontSize = 46, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false})
                                ->GetComponent<Text>();
  GameObject* close = CreateButton(&card->transform(), "CloseBtn", Place(Anchor::Bottom, {0, 110}, {400, 140}),
                                   {.color = UiColors::kRed, .label = "CLOSE"});
  close->GetComponent<Button>()->onClick.Add(handler, "Close", [handler] { handler->Close(); });
  TagButton(close, "NativeAdHandler", "Close");
  TagPage(panel, "NativeAdHandler");
  handler->Panel = panel;
  // Panel is set only on the line above, so the Close in Awake may have had nothing to hide yet.
  handler->Close();
  Engine::Get().scenes().DontDestroyOnLoad(canvas);
  return handler;
}

void NativeAdHandler::Awake() {
  if (!Instance) Instance = this;
  Close();
  const Ref<NativeAdHandler> self(this);
  // Registered once and kept while the panel is hidden; isOpen decides whether a back press
  // belongs to it.
  backKey_ = BackKey::Push([self] { return self && self->isOpen(); },
                           [self] {
                             if (self) self->Close();
                           });
}

void NativeAdHandler::OnDestroy() {
  // Removes the handler by the id from Awake, so the back key list keeps no entry for a destroyed
  // panel.
  BackKey::Remove(backKey_);
  if (Instance.get() == this) Instance.reset();
}

bool NativeAdHandler::isOpen() const { return Panel && Panel->activeSelf(); }

void NativeAdHandler::Open() {
  if (Panel) Panel->SetActive(true);
}

// Plays no sound and does nothing without a panel, which lets Build and Awake use it during
// set-up.
void NativeAdHandler::Close() {
  if (Panel) Panel->SetActive(false);
}
