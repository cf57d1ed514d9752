/*
 * Runs the sample race page. Awake turns both result buttons off, Start writes the level label,
 * reports the page and schedules the buttons to come on, and each click then opens its own result
 * panel if one is registered.
 */
#include "popups/InGameSample.h"

#include <string>

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "popups/LevelCompleteSample.h"
#include "popups/LevelFailSample.h"

void InGameSample::SetResultButtons(bool on) {
  for (const auto& go : {LCBtn, LFBtn}) {
    if (!go) continue;
    if (auto* b = go->GetComponent<engine::Button>()) b->interactable = on;
  }
}

void InGameSample::Awake() { SetResultButtons(false); }

void InGameSample::Start() {
  if (LvlNo) LvlNo->text = "Level" + std::to_string(CurrentLvl);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::InGame, CurrentLvl);
  Invoke("EnableButtons", 3.0f, [this] { SetResultButtons(true); });
}

void InGameSample::LCClick() {
  // A press before the buttons are on does nothing (the button ignores it too).
  if (LCBtn && LCBtn->GetComponent<engine::Button>() && !LCBtn->GetComponent<engine::Button>()->interactable) return;
  if (LevelCompleteSample::instance) LevelCompleteSample::instance->Open();
}

void InGameSample::LFClick() {
  // Only a Button that is present and switched off blocks the press; if the object or its
  // component is missing, the panel opens without waiting.
  if (LFBtn && LFBtn->GetComponent<engine::Button>() && !LFBtn->GetComponent<engine::Button>()->interactable) return;
  if (LevelFailSample::instance) LevelFailSample::instance->Open();
}
