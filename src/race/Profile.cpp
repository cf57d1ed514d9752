/*
 * Builds the profile page and runs it: the player picks an avatar, types a name and confirms.
 * BuildProfilePage creates the widgets, hands them to one Profile component and binds the buttons
 * to its handlers. A picked avatar goes to the saved preferences at once, while the name is stored
 * only on confirming, which also closes the page. The name rule sits in NameIsLongEnough, shared
 * by the button state and the confirm handler.
 */
#include "race/Profile.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/S_PreferenceHandler.h"
#include "race/SoundManager.h"
#include "ui_anim/PageAnimHandler.h"
#include "ui_anim/TweenHandler.h"

using namespace engine;

namespace {

// The grid code places four avatars per row in two rows, so a count above 8 would put buttons on
// top of the second row.
constexpr int kAvatarCount = 8;
constexpr int kNameLimit = 14;

PageAnimHandler* AnimOf(const Ref<GameObject>& page) { return page ? page->GetComponent<PageAnimHandler>() : nullptr; }

}  // namespace

// ---- lifecycle --------------------------------------------------------------------

void Profile::Awake() {
  if (m_MainObj) m_MainObj->SetActive(false);
}

void Profile::OnEnable() {
  // A page enabled later does not replace an Instance that is already set.
  if (!Instance) Instance = this;
}

void Profile::Start() {
  if (Btn_Start) Btn_Start->interactable = false;
}

void Profile::Update() {
  // Polled each frame, so the button follows the text without a change listener on the field.
  if (Btn_Start) Btn_Start->interactable = NameIsLongEnough();
}

bool Profile::NameIsLongEnough() const {
  // Counts decoded code points, not bytes: "éé" takes 4 bytes in UTF-8 but counts as 2, so it is
  // too short.
  return _inputfield && static_cast<int>(Text::DecodeUtf8(_inputfield->text()).size()) >= kMinNameLength;
}

// ---- page -------------------------------------------------------------------------

void Profile::Open() {
  // Reopening within kHideDelay of Close would otherwise let the pending DisablePage hide the page
  // again.
  CancelInvoke("DisablePage");
  if (m_MainObj) m_MainObj->SetActive(true);
  if (PageAnimHandler* anim = AnimOf(m_MainObj)) anim->Call_TweenIn();
}

void Profile::Close() {
  if (PageAnimHandler* anim = AnimOf(m_MainObj)) anim->Call_TweenOut();
  // Hiding is delayed because an inactive page could not show its slide-out.
  Invoke("DisablePage", kHideDelay, [this] { DisablePage(); });
}

void Profile::DisablePage() {
  if (m_MainObj) m_MainObj->SetActive(false);
}

// ---- buttons ----------------------------------------------------------------------

void Profile::OnSelectAvatar(int index) {
  // An index without a sprite changes nothing: neither preview nor saved choice, and no click
  // sounds.
  if (index < 0 || index >= static_cast<int>(spr_Avatars.size())) return;
  if (im_Avatar) im_Avatar->sprite = spr_Avatars[static_cast<size_t>(index)];
  S_PreferenceHandler::_iSelectedAvatar(index);
  PlayClick();
}

void Profile::StartClick() {
  // The button is pressable only for a long enough name; a direct call obeys the same rule.
  if (!NameIsLongEnough()) return;
  S_PreferenceHandler::_sPlayerName(_inputfield->text());
  Close();
  PlayClick();
}

void Profile::PlayClick() {
  SoundManager::Play(SoundEffect::Click);
}

// ---- building ---------------------------------------------------------------------

namespace {

void AddScaleIn(GameObject* go, float delay) {
  auto* fx = go->AddComponent<TweenHandler>();
  fx->m_EffectType = TweenHandler::e_EffectType::Scale;
  fx->mf_Time = 0.35f;
  fx->mf_Delay = delay;
  fx->effectType = EaseType::OutBack;
}

void BuildAvatarGrid(Transform& panel, Profile& page) {
  GameObject* grid = CreateUiObject(&panel, "Avatars", Place(Anchor::Center, {0, 10}, {840, 400}));
  for (int i = 0; i < kAvatarCount; ++i) {
    const std::string sprite = "avatar_" + std::to_string(i);
    page.spr_Avatars.push_back(sprite);
    // Columns are 210 apart and centred on 0: i = 5 gives column 1 of the lower row, at (-105,
    // -100).
    const Vec2 at{-315.0f + 210.0f * static_cast<float>(i % 4), i < 4 ? 100.0f : -100.0f};
    GameObject* b = CreateButton(&grid->transform(), "Btn_Avatar_" + std::to_string(i), Place(Anchor::Center, at, {180, 180}),
                                 {.sprite = sprite});
    // The index is captured by value, so each button keeps its own number after the loop moves on.
    b->GetComponent<Button>()->onClick.Add(&page, "OnSelectAvatar", [&page, i] { page.OnSelectAvatar(i); });
  }
}

}  // namespace

Profile* BuildProfilePage(Transform& parent) {
  GameObject* holder = CreateUiObject(&parent, "Profile", Stretch());
  auto* page = holder->AddComponent<Profile>();
  // The page is a sibling of the controller's holder, so hiding it leaves the controller active.
  GameObject* root = CreateUiObject(&parent, "ProfilePage", Stretch());
  root->AddComponent<PageAnimHandler>();
  CreateBackdrop(&root->transform(), "Backdrop");
  GameObject* panel = CreatePanel(&root->transform(), "Panel", Place(Anchor::Center, {0, 0}, {940, 1300}),
                                  {.color = UiColors::kCream, .cornerRadius = 70, .outlineWidth = 8});
  AddScaleIn(panel, 0);
  CreateText(&panel->transform(), "Title", "PROFILE", Place(Anchor::Top, {0, -50}, {800, 130}),
             {.fontSize = 96, .color = UiColors::kOrange});
  GameObject* preview = CreateImage(&panel->transform(), "Avatar", "avatar_0", Place(Anchor::Top, {0, -200}, {260, 260}));
  page->im_Avatar = preview->GetComponent<Image>();
  BuildAvatarGrid(panel->transform(), *page);
  GameObject* field = CreateInputField(&panel->transform(), "InputField", Place(Anchor::Bottom, {0, 300}, {760, 130}),
                                       {.placeholder = "Enter name...", .characterLimit = kNameLimit});
  page->_inputfield = field->GetComponent<InputField>();
  GameObject* ok = CreateButton(&panel->transform(), "Btn_Start", Place(Anchor::Bottom, {0, 90}, {520, 160}),
                                {.color = UiColors::kGreen, .label = "OK", .icon = "check", .cornerRadius = 80});
  AddScaleIn(ok, 0.2f);
  page->Btn_Start = ok->GetComponent<Button>();
  page->Btn_Start->onClick.Add(page, "StartClick", [page] { page->StartClick(); });
  page->m_MainObj = root;
  return page;
}
