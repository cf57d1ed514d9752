#pragma once
// More of the menu's look (beside HubStyle.h), used by the coaster, card and
// theme pages: full-screen pages on a night gradient, cards with a title
// ribbon, round icon buttons, icon pills and fill bars, with the entrance
// effects the page animator plays. Canvas units (1080 x 1920, y up).
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui_anim/PageAnimHandler.h"
#include "scenes/HubStyle.h"
#include "ui_anim/TweenHandler.h"

namespace scenes {

namespace page_look {
using engine::Anchor;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;
namespace UiColors = engine::UiColors;
using Effect = TweenHandler::e_EffectType;

inline const Vec4 kPill{0.10f, 0.12f, 0.26f, 0.72f};
inline const Vec4 kNight{0.14f, 0.12f, 0.36f, 1};
inline const Vec4 kDusk{0.36f, 0.22f, 0.62f, 1};

inline engine::Image* ImageOf(GameObject* go) { return go->GetComponent<engine::Image>(); }
inline engine::Button* ButtonOf(GameObject* go) { return go->GetComponent<engine::Button>(); }

inline void SlideIn(GameObject* go, TweenHandler::e_SlideFrom from, float time, float delay = 0) {
  AddEffect(go, Effect::Slide, time, delay)->m_SlideFrom = from;
}

// The page's root: stretched over the canvas, with its page animator.
inline GameObject* PageRoot(Transform* canvas, const std::string& name) {
  GameObject* page = engine::CreateUiObject(canvas, name, engine::Stretch());
  page->AddComponent<PageAnimHandler>();
  return page;
}

// A full-screen background that takes the presses meant for what lies below.
inline GameObject* FullBackground(Transform* page, Vec4 bottom, Vec4 top) {
  GameObject* bg = engine::CreatePanel(page, "Background", engine::Stretch(),
                                       {.color = bottom, .cornerRadius = 0, .outlineWidth = 0, .gradient = true,
                                        .gradientTop = top, .shadow = false});
  auto* fx = AddEffect(bg, Effect::AlphaFade, 0.3f, 0, engine::EaseType::Linear);
  fx->mf_AlphaVal = 1;
  return bg;
}

// A dim layer behind a pop-up that fades in with it.
inline GameObject* Backdrop(Transform* page, float alpha) {
  GameObject* dim = engine::CreateBackdrop(page, "Backdrop", {0, 0, 0, alpha});
  auto* fx = AddEffect(dim, Effect::AlphaFade, 0.3f, 0, engine::EaseType::Linear);
  fx->mf_AlphaVal = alpha;
  return dim;
}

inline GameObject* Card(Transform* parent, const std::string& name, const engine::RectDef& rect,
                        Vec4 color = UiColors::kCream, float radius = 60) {
  return engine::CreatePanel(parent, name, rect, {.color = color, .cornerRadius = radius, .outlineWidth = 8});
}

// A ribbon across the top edge of a card with its title.
inline GameObject* Ribbon(Transform* card, const std::string& text, Vec4 color, float width = 720) {
  GameObject* band = engine::CreatePanel(card, "Ribbon", engine::Place(Anchor::Top, {0, 60}, {width, 160}),
                                         {.color = color, .cornerRadius = 60, .gradient = true,
                                          .gradientTop = {color.r + 0.15f, color.g + 0.15f, color.b + 0.15f, 1},
                                          .raycastTarget = false});
  AddEffect(band, Effect::Scale_X, 0.35f, 0.15f);
  GameObject* title = engine::CreateText(T(band), "Title", text, engine::Stretch(30, 18, 30, 18), {.fontSize = 88});
  AddEffect(title, Effect::Punch, 0.45f, 0.25f, engine::EaseType::OutBounce);
  return title;
}

inline GameObject* RoundButton(Transform* parent, const std::string& name, const engine::RectDef& rect, Vec4 color,
                               const std::string& icon, const std::string& label = "", float fontSize = 64) {
  return engine::CreateButton(parent, name, rect,
                              {.color = color, .label = label, .icon = icon, .fontSize = fontSize,
                               .cornerRadius = rect.size.y * 0.5f, .lipHeight = 14, .shadow = false});
}

// A dark rounded pill with an icon at the left and a value; returns the value text.
inline engine::Text* IconPill(Transform* parent, const std::string& name, const engine::RectDef& rect,
                              const std::string& icon, Vec4 valueColor = UiColors::kYellow) {
  GameObject* pill = engine::CreatePanel(parent, name, rect,
                                         {.color = kPill, .cornerRadius = rect.size.y * 0.5f, .outlineWidth = 4,
                                          .outlineColor = {1, 1, 1, 0.25f}, .shadow = false, .raycastTarget = false});
  const float h = rect.size.y - 12;
  engine::CreateImage(T(pill), "Icon", icon, engine::Place(Anchor::Left, {8, 0}, {h, h}));
  return TextOf(engine::CreateText(T(pill), "Value", "0", engine::Stretch(h + 16, 6, 24, 6),
                                   {.fontSize = rect.size.y * 0.58f, .color = valueColor}));
}

// A horizontal bar: a dark track and a filled image over it; returns the fill.
inline engine::Image* FillBar(Transform* parent, const std::string& name, const engine::RectDef& rect, Vec4 fill) {
  GameObject* track = engine::CreatePanel(parent, name, rect,
                                          {.color = {0, 0, 0, 0.35f}, .cornerRadius = rect.size.y * 0.5f,
                                           .outlineWidth = 0, .shadow = false, .raycastTarget = false});
  GameObject* bar = engine::CreatePanel(T(track), "Fill", engine::Stretch(6, 6, 6, 6),
                                        {.color = fill, .cornerRadius = (rect.size.y - 12) * 0.5f, .outlineWidth = 0,
                                         .gradient = true, .gradientTop = {fill.r + 0.2f, fill.g + 0.2f, fill.b + 0.2f, 1},
                                         .shadow = false, .raycastTarget = false});
  engine::Image* img = ImageOf(bar);
  img->type = engine::ImageType::Filled;
  img->fillMethod = engine::FillMethod::Horizontal;
  img->fillAmount = 0;
  return img;
}

}  // namespace page_look
}  // namespace scenes
