/*
 * Fills a label once, half a second after start, with a counter read from the preferences.
 */
#include "popups/Session_N_PageNav_CountDisplay.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"

using engine::Prefs;

void Session_N_PageNav_CountDisplay::Start() { Invoke("Show", 0.5f, [this] { Show(); }); }

void Session_N_PageNav_CountDisplay::Show() {
  auto* text = gameObject().GetComponent<engine::Text>();
  if (!text) return;
  if (isSessionNavteCount) {
    // A missing session counter reads as 1, while a missing page counter below reads as 0.
    text->text = "SessionCount=" + std::to_string(Prefs::GetInt("SessionCount", 1));
    return;
  }
  const char* key = nullptr;
  switch (pageType) {
    case PageType::Menu: key = "MenuPageNavigationCount"; break;
    case PageType::LvlSelection: key = "LevelsPageNavigationCount"; break;
    case PageType::Upgrade: key = "UpgradePageNavigationCount"; break;
    // Other page types have no counter here, so the label keeps its text.
    default: return;
  }
  text->text = "PageNavigationCount=" + std::to_string(Prefs::GetInt(key, 0));
}
