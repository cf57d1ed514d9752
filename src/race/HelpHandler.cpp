#include "race/HelpHandler.h"

#include "menu/S_ChestBoxHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "profile/S_PreferenceHandler.h"
#include "race/GameManager.h"
#include "race/Playercontroller.h"
#include "race/UImanager.h"

using Prefs = S_PreferenceHandler;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The chest driver's available animation, once the driver offers it.
template <class Chest>
void PlayAvailable(Chest& chest, float delay) {
  if constexpr (requires { chest.PlayChestBoxAvailAnim(delay); }) chest.PlayChestBoxAvailAnim(delay);
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------

void HelpHandler::Awake() {
  if (!Instance) Instance = this;
  IsSecondStage = Prefs::SelectedLevelSP() == 1;
  SetActive(Obj1, !IsSecondStage);
  SetActive(Obj2, IsSecondStage);
}

void HelpHandler::Start() {
  // The tutorial needs no start button.
  if (GameManager::Instance) GameManager::Instance->m_GameState = e_GameState::GamePlay;
}

// ---- hints ------------------------------------------------------------------------

void HelpHandler::ShowHint(const engine::Ref<engine::GameObject>& hint, bool status) {
  SetActive(hint, status);
  engine::Time::SetTimeScale(status ? 0.0f : 1.0f);
}

void HelpHandler::FreeTheTrain() {
  Playercontroller* pc = Playercontroller::currentpathfollower.get();
  if (!pc) return;
  pc->SetInputrestriction(false);
  pc->ReleaseTrain();
}

void HelpHandler::Help_Strat(bool status) { SetActive(StartObj, status); }

void HelpHandler::Help_Drag(bool status) {
  ShowHint(DragObj, status);
  FreeTheTrain();
}

void HelpHandler::Help_Obstacle(bool status) {
  ShowHint(ObstacleObj, status);
  // One pending close at a time: the overlay's control calls this again.
  CancelInvoke("DisableObsHelp");
  Invoke("DisableObsHelp", kObstacleHintSeconds, [this] { DisableObsHelp(); });
}

void HelpHandler::DisableObsHelp() { Help_Obstacle(false); }

void HelpHandler::Help_AddCoaster(bool status) { ShowHint(AddCoasterObj, status); }

void HelpHandler::Help_Booster(bool status) {
  ShowHint(BoosterObj, status);
  if (status && Prefs::Booster() <= 0) {
    // Only a double tap with a booster in store closes this hint; a player who
    // spent the booster in stage one would otherwise be held here for good.
    Prefs::Booster(1);
    if (UImanager::Instance) UImanager::Instance->UpdateBoosterCount();
  }
  if (!status) _canShiledActivate = true;
  FreeTheTrain();
}

void HelpHandler::Help_Shield(bool status) {
  ShowHint(ShieldObj, status);
  SetActive(Btn_Shield, status);
  if (status && Prefs::Shield() <= 0) {
    // The shield button raises a shield only with one in store; a player who
    // spent it on an earlier run of this lesson gets the lesson's shield again.
    Prefs::Shield(1);
    if (UImanager::Instance) UImanager::Instance->UpdateShieldCount();
  }
}

// The magnet has no hint to show.
void HelpHandler::Help_Magnet(bool /*status*/) {}

// ---- finish -----------------------------------------------------------------------

void HelpHandler::ShowChestBox() {
  if (Prefs::SelectedLevelSP() != 0 || Prefs::HelpState() != kChestHelpState) return;
  if (!ChestBox) return;
  ChestBox->gameObject().SetActive(true);
  PlayAvailable(*ChestBox, kChestAvailDelay);
}
