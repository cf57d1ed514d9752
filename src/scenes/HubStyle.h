#pragma once
// The menu's look, shared by every page builder so the pages read as one game:
// full-screen pages with a dimmed backdrop, a cream rounded panel with a
// title ribbon and a close button, raised round-cornered buttons, coin and gem
// price labels. Canvas units (1080 x 1920, y up).
//
//   HubPageParts p = HubPage(ctx.pages, "ModePage", "GAME MODE", UiColors::kBlue, {900, 1100});
//   GameObject* b = HubButton(T(p.panel), "Btn_Single", Place(Anchor::Center, {0, 200}, {700, 220}),
//                             UiColors::kGreen, "play", "SINGLE PLAYER");
//   OnClick(b, page, "SinglePlayerClick", [page] { page->SinglePlayerClick(); });
//   TagButton(b, "S_ModeSelectionPageHandler", "SinglePlayerClick");
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UiFactory.h"
#include "ui_anim/TweenHandler.h"

namespace engine {
class GameObject;
class Object;
class Text;
class Transform;
}  // namespace engine

namespace scenes {

// A page: `root` (stretched; its page component goes here and stays active),
// `main` (the page's m_MainObj: backdrop, panel and a PageAnimHandler; shown
// by Open, hidden when built), `panel` (the cream panel, scaled in),
// `title` (the ribbon's text) and `close` (a round red button at the panel's
// top-right corner, no handler). The panel slides in from the top; never grow a
// scroll view from zero scale (its clipping needs a size).
struct HubPageParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* main = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* title = nullptr;
  engine::GameObject* close = nullptr;
};
HubPageParts HubPage(engine::Transform* layer, const std::string& name, const std::string& title,
                     engine::Vec4 ribbon, engine::Vec2 panelSize, float panelY = -40);

// A raised, round-cornered button with an optional white icon and label.
engine::GameObject* HubButton(engine::Transform* parent, const std::string& name, const engine::RectDef& rect,
                              engine::Vec4 color, const std::string& icon, const std::string& label = "",
                              float fontSize = 64);
// A coloured round icon button (settings gear, close, side buttons) with a caption under it.
engine::GameObject* HubRoundButton(engine::Transform* parent, const std::string& name, const engine::RectDef& rect,
                                   engine::Vec4 color, const std::string& icon, const std::string& caption = "");
// A dark pill with an icon at the left and a number; returns the pill, its text is child "Amount".
engine::GameObject* HubCounter(engine::Transform* parent, const std::string& name, const engine::RectDef& rect,
                               const std::string& icon, engine::Vec4 textColor);
// Navy text without outline, for text on cream panels.
engine::TextDef InkText(float fontSize);

TweenHandler* AddEffect(engine::GameObject* go, TweenHandler::e_EffectType type, float time,
                                float delay = 0, engine::EaseType ease = engine::EaseType::OutBack);
void OnClick(engine::GameObject* button, const engine::Object* owner, const std::string& name,
             std::function<void()> fn);
engine::Text* TextOf(engine::GameObject* go);
engine::Transform* T(engine::GameObject* go);

}  // namespace scenes
