/*
 * Builds the look shared by the hub's pages from the UI factory calls, adding entrance tweens on
 * top. HubPage makes a whole page: it hangs backdrop, panel, ribbon and close button under one
 * main object, links the back key to the close button, then leaves main hidden. The button and
 * counter helpers return the object they make without any click handler; the caller adds one
 * through OnClick. AddEffect returns the tween it attached, so a caller can still set fields such
 * as the slide direction or target alpha.
 */
#include "scenes/HubStyle.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/BackKeyCloser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui_anim/PageAnimHandler.h"

using namespace engine;
using Effect = TweenHandler::e_EffectType;

namespace scenes {

Transform* T(GameObject* go) { return &go->transform(); }
// A null object gives a null Text here, while T dereferences its argument and so needs a real
// object.
Text* TextOf(GameObject* go) { return go ? go->GetComponent<Text>() : nullptr; }

TweenHandler* AddEffect(GameObject* go, Effect type, float time, float delay, EaseType ease) {
  auto* fx = go->AddComponent<TweenHandler>();
  fx->m_EffectType = type;
  fx->mf_Time = time;
  fx->mf_Delay = delay;
  fx->effectType = ease;
  return fx;
}

// The Button component is used without a null check, so the object passed in must already carry
// one, as those made by CreateButton do here.
void OnClick(GameObject* button, const Object* owner, const std::string& name, std::function<void()> fn) {
  button->GetComponent<Button>()->onClick.Add(owner, name, std::move(fn));
}

TextDef InkText(float fontSize) {
  return {.fontSize = fontSize, .color = UiColors::kNavy, .outlineWidth = 0, .shadow = false};
}

HubPageParts HubPage(Transform* layer, const std::string& name, const std::string& title, Vec4 ribbon,
                     Vec2 panelSize, float panelY) {
  HubPageParts p;
  p.root = CreateUiObject(layer, name, Stretch());
  p.main = CreateUiObject(T(p.root), "Main", Stretch());
  p.main->AddComponent<PageAnimHandler>();
  GameObject* dim = CreateBackdrop(T(p.main), "Backdrop", {0, 0, 0, 0.6f});
  // The fade's target alpha repeats the 0.6 in the backdrop colour above; change both together, or
  // the fade ends at a different darkness from the one the backdrop was built with.
  TweenHandler* fade = AddEffect(dim, Effect::AlphaFade, 0.25f, 0, EaseType::Linear);
  fade->mf_AlphaVal = 0.6f;
  p.panel = CreatePanel(T(p.main), "Panel", Place(Anchor::Center, {0, panelY}, panelSize),
                        {.color = UiColors::kCream, .cornerRadius = 70, .outlineWidth = 8});
  // Slid in rather than grown from nothing: a scroll view inside keeps a usable size throughout.
  AddEffect(p.panel, Effect::Slide, 0.4f)->m_SlideFrom = TweenHandler::e_SlideFrom::Up;
  GameObject* band = CreatePanel(T(p.panel), "Ribbon", Place(Anchor::Top, {0, 70}, {720, 160}),
                                 {.color = ribbon, .cornerRadius = 60, .gradient = true,
                                  .gradientTop = {ribbon.r + 0.15f, ribbon.g + 0.15f, ribbon.b + 0.15f, 1}});
  AddEffect(band, Effect::Scale_X, 0.3f, 0.12f);
  p.title = CreateText(T(band), "Title", title, Stretch(40, 18, 40, 18), {.fontSize = 84});
  p.close = HubRoundButton(T(p.panel), "Btn_Close", Place(Anchor::TopRight, {30, 30}, {130, 130}), UiColors::kRed,
                           "close");
  AddEffect(p.close, Effect::Scale, 0.3f, 0.2f);
  // The back key presses the page's close button while the page shows.
  const Ref<GameObject> main(p.main);
  const Ref<GameObject> close(p.close);
  // The first callback tells when the page is showing and the second does the press. Both hold
  // Refs and test them, since the key can arrive after the objects are gone. Going through Click
  // runs whatever handler the page gave its close button.
  BackKeyCloser::Attach(
      p.root, [main, close] { return main && close && main->activeInHierarchy() && close->activeInHierarchy(); },
      [close] {
        if (!close) return;
        if (auto* button = close->GetComponent<Button>()) button->Click();
      });
  p.main->SetActive(false);
  return p;
}

GameObject* HubButton(Transform* parent, const std::string& name, const RectDef& rect, Vec4 color,
                      const std::string& icon, const std::string& label, float fontSize) {
  // The corner radius is half the height, capped at 60: a button 100 high gets 50 and fully round
  // ends, one 220 high gets 60 rather than 110.
  return CreateButton(parent, name, rect,
                      {.color = color, .label = label, .icon = icon, .fontSize = fontSize,
                       .cornerRadius = std::min(rect.size.y * 0.5f, 60.0f), .lipHeight = 14, .shadow = false});
}

GameObject* HubRoundButton(Transform* parent, const std::string& name, const RectDef& rect, Vec4 color,
                           const std::string& icon, const std::string& caption) {
  // Half the height as radius makes a circle only when width and height are equal; a wider rect
  // gives a pill.
  GameObject* b = CreateButton(parent, name, rect,
                               {.color = color, .icon = icon, .cornerRadius = rect.size.y * 0.5f, .lipHeight = 12,
                                .shadow = false});
  if (!caption.empty()) {
    CreateText(T(b), "Caption", caption, Place(Anchor::Bottom, {0, -46}, {rect.size.x + 80, 56}), {.fontSize = 40});
  }
  return b;
}

GameObject* HubCounter(Transform* parent, const std::string& name, const RectDef& rect, const std::string& icon,
                       Vec4 textColor) {
  GameObject* pill = CreateButton(parent, name, rect,
                                  {.color = {0.10f, 0.12f, 0.26f, 0.78f}, .cornerRadius = rect.size.y * 0.5f,
                                   .lipHeight = 0, .shadow = false});
  CreateImage(T(pill), "Icon", icon, Place(Anchor::Left, {6, 0}, {rect.size.y - 8, rect.size.y - 8}));
  // The sizes follow from the pill's height. At 112 the icon is 104 square, the plus 72 square,
  // and the amount keeps 114 free on the left and 98 on the right, so the number clears both.
  const float plusSide = rect.size.y - 40;
  CreateText(T(pill), "Amount", "0", Stretch(rect.size.y + 2, 8, plusSide + 26, 8), {.fontSize = 58, .color = textColor});
  // The plus and its icon take no raycasts, so a press on them is left to the pill, which is the
  // actual button.
  GameObject* plus = CreatePanel(T(pill), "Plus", Place(Anchor::Right, {-12, 0}, {plusSide, plusSide}),
                                 {.color = UiColors::kGreen, .cornerRadius = 30, .outlineWidth = 0, .shadow = false,
                                  .raycastTarget = false});
  CreateImage(T(plus), "Icon", "plus", Stretch(10, 10, 10, 10))->GetComponent<Image>()->raycastTarget = false;
  return pill;
}

}  // namespace scenes
