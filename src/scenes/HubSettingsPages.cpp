// The hub's settings page and its (inactive) hint layer.
//
// Object paths: Menu/Pages/SettingsPage (Main/Panel/{Btn_Sound, Btn_Music, Btn_Privacy}),
// Menu/Popups/Help/{HelpLayer, HelpLayerChestGiftSlot}.
#include <string>

#include "menu/S_HelpHandler.h"
#include "menu/S_Mainmenu.h"
#include "menu/S_SettingsPageHandler.h"
#include "menu/UiTag.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "scenes/HubBuilder.h"
#include "scenes/HubStyle.h"

using namespace engine;
using Effect = TweenHandler::e_EffectType;

namespace scenes {

namespace {

// Serves both as the class name in the UI tags and as the key under which the page opener is
// registered, so changing it changes both.
constexpr const char* kSettings = "S_SettingsPageHandler";

// Builds one on/off button and writes its two pictures and state text into the caller's
// references, which are the page's own fields. Both pictures share one place and both are left
// active, and the text starts as "ON", so the real state has to be applied by the page.
GameObject* Switch(Transform* panel, const std::string& name, float x, const std::string& caption,
                   const std::string& onIcon, const std::string& offIcon, Ref<GameObject>& on, Ref<GameObject>& off,
                   Ref<Text>& state) {
  GameObject* b = HubButton(panel, name, Place(Anchor::Top, {x, -230}, {300, 300}), UiColors::kPurple, "", "");
  AddEffect(b, Effect::Scale, 0.35f, 0.2f);
  on = CreateImage(T(b), "On", onIcon, Place(Anchor::Top, {0, -30}, {140, 140}));
  off = CreateImage(T(b), "Off", offIcon, Place(Anchor::Top, {0, -30}, {140, 140}));
  state = TextOf(CreateText(T(b), "State", "ON", Place(Anchor::Bottom, {0, 34}, {260, 70}), {.fontSize = 56}));
  // A child of the panel, not of the button, so the button's scale effect leaves it alone. The
  // button spans -230 to -530, and the caption starts 20 units lower.
  CreateText(panel, name + "Caption", caption, Place(Anchor::Top, {x, -550}, {300, 70}), InkText(50));
  return b;
}

void BuildSettingsPage(HubContext& ctx) {
  HubPageParts p = HubPage(ctx.pages, "SettingsPage", "SETTINGS", UiColors::kPurple, {860, 920});
  auto* page = p.root->AddComponent<S_SettingsPageHandler>();
  page->m_MainObj = p.main;
  TagPage(p.main, kSettings);
  // Centres of -180 and 180 with a width of 300 leave 60 units between the two switches.
  GameObject* sound = Switch(T(p.panel), "Btn_Sound", -180, "SOUND", "sound_on", "sound_off", page->Sound_On,
                             page->Sound_Off, page->Text_Sound);
  OnClick(sound, page, "SoundOnOffClick", [page] { page->SoundOnOffClick(); });
  TagButton(sound, kSettings, "SoundOnOffClick");
  GameObject* music = Switch(T(p.panel), "Btn_Music", 180, "MUSIC", "music_on", "music_off", page->Music_On,
                             page->Music_Off, page->Text_Music);
  OnClick(music, page, "MusicOnOffClick", [page] { page->MusicOnOffClick(); });
  TagButton(music, kSettings, "MusicOnOffClick");
  // These tags must follow both Switch calls, which fill the references being read here.
  TagField(&page->Text_Sound->gameObject(), kSettings, "Text_Sound");
  TagField(&page->Text_Music->gameObject(), kSettings, "Text_Music");
  TagField(page->Sound_On.get(), kSettings, "Sound_On");
  TagField(page->Sound_Off.get(), kSettings, "Sound_Off");
  TagField(page->Music_On.get(), kSettings, "Music_On");
  TagField(page->Music_Off.get(), kSettings, "Music_Off");

  // A fully transparent button with no lip or shadow, so that it looks like a plain text link but
  // still has a click handler.
  GameObject* privacy = CreateButton(T(p.panel), "Btn_Privacy", Place(Anchor::Bottom, {0, 70}, {520, 100}),
                                     {.color = {0, 0, 0, 0}, .label = "Privacy Policy", .fontSize = 48,
                                      .labelColor = UiColors::kBlue, .lipHeight = 0, .shadow = false});
  OnClick(privacy, page, "OnPrivacy", [page] { page->OnPrivacy(); });
  TagButton(privacy, kSettings, "OnPrivacy");
  OnClick(p.close, page, "Close", [page] { page->Close(); });
  TagButton(p.close, kSettings, "Close");
  // The opener is stored in the hub, outside this page's tree, so it holds a Ref and checks it:
  // once the page is gone, the call does nothing.
  Ref<S_SettingsPageHandler> ref(page);
  ctx.hub.SetPageOpener(kSettings, [ref] {
    if (ref) ref->Open();
  });
}

// Creates two empty full-size parents and hands them to S_HelpHandler, with the chest slot hints
// kept apart from the rest.
void BuildHelpLayer(HubContext& ctx) {
  GameObject* holder = CreateUiObject(ctx.popups, "Help", Stretch());
  auto* help = holder->AddComponent<S_HelpHandler>();
  help->tr_HelpParent = CreateUiObject(T(holder), "HelpLayer", Stretch());
  help->tr_HelpParent_ChestGiftSlot = CreateUiObject(T(holder), "HelpLayerChestGiftSlot", Stretch());
}

}  // namespace

// The two builders do not depend on each other: settings go under ctx.pages, help under
// ctx.popups.
void BuildSettingsPages(HubContext& ctx) {
  BuildSettingsPage(ctx);
  BuildHelpLayer(ctx);
}

}  // namespace scenes
