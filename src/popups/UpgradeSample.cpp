/*
 * Shows the wallet and reports the page to the ad manager at start; its buttons then lead to other
 * scenes or the store panel.
 */
#include "popups/UpgradeSample.h"

#include "ads/AdManager.h"
#include "platform/ui/Text.h"
#include "popups/PopUpSupport.h"
#include "popups/SampleCoins.h"
#include "popups/StoreSample.h"

void UpgradeSample::Awake() { instance = this; }
void UpgradeSample::OnDestroy() {
  if (instance.get() == this) instance.reset();
}
void UpgradeSample::Start() {
  if (CoinsTxt) CoinsTxt->text = sample::CoinsText();
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Upgrade, 1);
}
// The car's index is ignored, as each car leads to the same scene.
void UpgradeSample::CarClick(int) {
  popup::Click();
  sample::Load("InGameSample");
}
void UpgradeSample::BackClick() { sample::Load("LevelSelectionSample"); }
void UpgradeSample::StoreClick() {
  if (StoreSample::instance) StoreSample::instance->Open();
}
void UpgradeSample::AddCoins(int value) {
  sample::AddMyCoins(value);
  // The label does not follow the wallet by itself, so it is rewritten after the change.
  if (CoinsTxt) CoinsTxt->text = sample::CoinsText();
}
