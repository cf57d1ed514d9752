/*
 * Runs the level list: it shows the wallet text, reports the page, and turns a level press into
 * the shared current level plus a scene change.
 */
#include "popups/LevelSelectionSample.h"

#include "ads/AdManager.h"
#include "platform/ui/Text.h"
#include "popups/InGameSample.h"
#include "popups/PopUpSupport.h"
#include "popups/SampleCoins.h"
#include "popups/StoreSample.h"

void LevelSelectionSample::Awake() { instance = this; }
void LevelSelectionSample::OnDestroy() {
  if (instance.get() == this) instance.reset();
}
void LevelSelectionSample::Start() {
  if (CoinsTxt) CoinsTxt->text = sample::CoinsText();
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::LvlSelection, 1);
}
void LevelSelectionSample::LevelClick(int LvlIndex) {
  popup::Click();
  // Stored in a static field, so the pages of later scenes can read the choice.
  InGameSample::CurrentLvl = LvlIndex;
  sample::Load("UpgradeSample");
}
void LevelSelectionSample::BackClick() { sample::Load("MenuSample"); }
void LevelSelectionSample::StoreClick() {
  if (StoreSample::instance) StoreSample::instance->Open();
}
void LevelSelectionSample::AddCoins(int value) {
  // The wallet changes first, so that the label is rebuilt from the new total.
  sample::AddMyCoins(value);
  if (CoinsTxt) CoinsTxt->text = sample::CoinsText();
}
