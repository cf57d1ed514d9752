/*
 * Builds the consent form and passes the player's answer on. Build creates the whole form hidden,
 * Present shows it with the notice in front, and Manage swaps the notice for the switches. Accept
 * and Confirm both end in Finish, which hides the form and hands two booleans to the consent
 * object of GDPRAndATT.
 */
#include "ads/ConsentForm.h"

#include "ads/GDPRAndATT.h"
#include "menu/UiTag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/ConsentService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"

using namespace engine;

namespace {

// Raising this above the ad canvas, or lowering it below the pages, changes what the form covers.
constexpr int kSortingOrder = 250;  // over pages and the launch overlay, under the ads

// A form button tagged for automation as ConsentForm.<name> (`tap @ConsentForm.Accept`).
Button* AddButton(Transform* parent, const char* name, const char* label, Vec2 at, Vec4 color) {
  GameObject* go = CreateButton(parent, name, Place(Anchor::Bottom, at, {700, 150}), {.color = color, .label = label});
  TagButton(go, "ConsentForm", name);
  return go->GetComponent<Button>();
}

}  // namespace

ConsentForm* ConsentForm::Build(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "ConsentForm", kSortingOrder);
  auto* form = canvas->AddComponent<ConsentForm>();
  GameObject* root = CreateUiObject(&canvas->transform(), "Form", Stretch());
  CreateBackdrop(&root->transform(), "Backdrop");
  GameObject* panel = CreatePanel(&root->transform(), "Panel", Place(Anchor::Center, {0, 0}, {960, 1300}));
  CreateText(&panel->transform(), "Title", "Your privacy", Place(Anchor::Top, {0, -110}, {860, 120}),
             {.fontSize = 80, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false});

  // Notice and Choices fill the same area of the panel, so just one of them should be active at a
  // time.
  GameObject* notice = CreateUiObject(&panel->transform(), "Notice", Stretch(0, 0, 0, 200));
  CreateText(&notice->transform(), "Text",
             "Coaster Rush is free because of ads. We and our partners would like to use data from this device "
             "to show you ads that suit you and to measure how the game is played. You can change this at any time.",
             Place(Anchor::Top, {0, -60}, {840, 560}),
             {.fontSize = 48, .color = UiColors::kInk, .outlineWidth = 0, .shadow = false});
  // Both notice buttons are 150 high and 180 apart (260 - 80), which leaves a gap of 30.
  AddButton(&notice->transform(), "Accept", "ACCEPT", {0, 260}, UiColors::kGreen)
      ->onClick.Add(form, "Accept", [form] { form->Accept(); });
  AddButton(&notice->transform(), "Manage", "MANAGE CHOICES", {0, 80}, UiColors::kBlue)
      ->onClick.Add(form, "Manage", [form] { form->Manage(); });

  GameObject* choices = CreateUiObject(&panel->transform(), "Choices", Stretch(0, 0, 0, 200));
  // Both switches start off, so confirming without touching them refuses both uses.
  form->AdsToggle = CreateToggle(&choices->transform(), "PersonalisedAds", Place(Anchor::Top, {0, -120}, {820, 130}),
                                 {.label = "Personalised ads", .isOn = false})
                        ->GetComponent<Toggle>();
  form->AnalyticsToggle = CreateToggle(&choices->transform(), "Analytics", Place(Anchor::Top, {0, -300}, {820, 130}),
                                       {.label = "Game analytics", .isOn = false})
                              ->GetComponent<Toggle>();
  AddButton(&choices->transform(), "Confirm", "CONFIRM CHOICES", {0, 120}, UiColors::kGreen)
      ->onClick.Add(form, "Confirm", [form] { form->Confirm(); });
  choices->SetActive(false);

  TagPage(root, "ConsentForm");
  form->Form = root;
  form->Notice = notice;
  form->Choices = choices;
  // Only this child is switched on and off. The canvas that carries the component stays active, so
  // the form can be shown again.
  root->SetActive(false);
  Engine::Get().scenes().DontDestroyOnLoad(canvas);
  return form;
}

void ConsentForm::Awake() {
  // The first form keeps the slot; a later one does not replace it.
  if (!Instance) Instance = this;
}

void ConsentForm::OnDestroy() {
  // A form that never held the slot must not clear it for the one that does.
  if (Instance.get() == this) Instance.reset();
}

bool ConsentForm::Present() {
  ConsentForm* form = Instance.get();
  if (!form || !form->Form) return false;
  // Manage may have left the switches in front last time, so each showing goes back to the notice.
  // The switches themselves keep their positions.
  if (form->Notice) form->Notice->SetActive(true);
  if (form->Choices) form->Choices->SetActive(false);
  form->Form->SetActive(true);
  return true;
}

bool ConsentForm::showing() const { return Form && Form->activeSelf(); }

void ConsentForm::Accept() { Finish(true, true); }

void ConsentForm::Manage() {
  if (Notice) Notice->SetActive(false);
  if (Choices) Choices->SetActive(true);
}

// A missing switch counts as refused.
void ConsentForm::Confirm() { Finish(AdsToggle && AdsToggle->isOn(), AnalyticsToggle && AnalyticsToggle->isOn()); }

void ConsentForm::Finish(bool personalisedAds, bool analytics) {
  // Hidden before the choices are handed over, so showing() is already false while FormClosed
  // runs. With no GDPRAndATT instance the form just closes and the choices go nowhere.
  if (Form) Form->SetActive(false);
  if (GDPRAndATT* flow = GDPRAndATT::Instance.get()) flow->consent().FormClosed({personalisedAds, analytics});
}
