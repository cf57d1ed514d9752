/*
 * Turns race events and button presses into changes of the HUD's objects. Start measures the track
 * and fills the counters; a successful start press then reveals the in-race controls and sets
 * UpdateDist, from which point Update moves the progress bars every frame. Pausing, resuming and
 * leaving all act on the one global time scale, so a press cancels the delayed step of the
 * opposite press by name. The end of the race comes in through Show_LC, which lets one hand-over
 * through and leaves the rest to a routine.
 */
#include "race/UImanager.h"

// Sections: lifecycle | buttons | counters and coins | result hand-over | helpers

#include "ads/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/spline/VertexPath.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/S_PreferenceHandler.h"
#include "race/GameManager.h"
#include "race/HelpHandler.h"
#include "race/LCHandler.h"
#include "race/LevelInfo.h"
#include "race/PathFollower.h"
#include "race/Playercontroller.h"
#include "race/SoundManager.h"
#include "ui_anim/PageAnimHandler.h"
#include "ui_anim/TweenBind.h"

using namespace engine;
using Prefs = S_PreferenceHandler;

namespace {

Playercontroller* Race() { return Playercontroller::currentpathfollower.get(); }

void SetActive(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetText(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}

PageAnimHandler* AnimOf(const Ref<GameObject>& page) {
  return page ? page->GetComponent<PageAnimHandler>() : nullptr;
}

// Gives null for an index outside the list, so the caller keeps the picture it has: with 5
// avatars, 0 to 4 are accepted. The pointer leads into LevelInfo's own list, so use it at once and
// don't store it.
const std::string* AvatarSprite(int index) {
  const auto& avatars = LevelInfo::Get().spr_Opp;
  if (index < 0 || index >= static_cast<int>(avatars.size())) return nullptr;
  return &avatars[static_cast<size_t>(index)];
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------

void UImanager::Awake() {
  if (!Instance) Instance = this;
  SetActive(_gTimerObj, false);
  SetActive(_gDistObj, false);
  Coincollected.Set(this, "Updatecoins", [this] { Updatecoins(); });
  if (homebutton) homebutton->onClick.Add(this, "HomeClick", [this] { HomeClick(); });
}

void UImanager::Start() {
  Playercontroller* pc = Race();
  if (pc) pc->SetInputrestriction(true);
  UpdateCoasterCount();
  // Without a race or a path the length stays 0. StartProgressBars later copies this value into
  // both sliders, so it has to be set before the start button is pressed.
  _fTotalDist = pc && pc->currentpath() ? pc->currentpath()->length() : 0;
  UpdateShieldCount();
  UpdateBoosterCount();
}

void UImanager::Update() {
  if (UpdateDist) FollowTrains();
}

// ---- buttons ----------------------------------------------------------------------

void UImanager::Btn_StratClick() {
  // A refused start leaves the HUD as it was, with the start button still there for another press.
  if (!Playercontroller::StartRace()) return;
  SetActive(_gPlayArea, true);
  SetActive(Btn_Start, false);
  if (IsMultiPlayer()) {
    SetActive(_gDistObj, true);
    ShowAvatars();
  }
  StartProgressBars();
  SetActive(BoosterObj, true);
  SetActive(Btn_Shield, true);
  UpdateBoosterCount();
  UpdateShieldCount();
  SoundManager::Play(SoundEffect::Click);
}

void UImanager::EnableShield() {
  Playercontroller* pc = Race();
  // After the finish a press costs nothing. The help is closed before the stock is checked, so it
  // goes away even when no shield is left.
  if (pc && pc->IsPlayerReached()) return;
  if (HelpHandler::Instance) HelpHandler::Instance->Help_Shield(false);
  if (Prefs::Shield() <= 0) return;
  Playercontroller::EnableShieldaction.Invoke();
  // The stock is lowered in the saved profile first and the label is then read back from there: 3
  // shields become 2 and the label shows 2.
  Prefs::Shield(Prefs::Shield() - 1);
  UpdateShieldCount();
  SetShieldPressable(false);
  if (im_ShieldFill) {
    TweenDef def;
    def.duration = pc ? pc->_fShieldDuration : PathFollower::kDefaultShieldDuration;
    // The fill runs from full to empty over the shield's duration. FillImage receives each value
    // and makes the button pressable again at 0, so the button stays locked while the fill runs.
    Tweener::ValueTo(&im_ShieldFill->gameObject(), 1.0f, 0.0f, def,
                     ui_anim::Bind(this, "FillImage", &UImanager::FillImage));
  }
  SoundManager::Play(SoundEffect::Shield);
}

void UImanager::Call_Settings(bool status) {
  SoundManager::Play(SoundEffect::Click);
  if (status) {
    // Reopening within kResumeHideDelay of a resume would otherwise let the pending hide close the
    // overlay that has just been opened.
    CancelInvoke("DisableSettings");
    SetActive(_gSettingsObj, true);
    if (PageAnimHandler* anim = AnimOf(_gSettingsObj)) anim->Call_TweenIn();
    Invoke("PauseGame", kPauseDelay, [this] { PauseGame(); });
    return;
  }
  // Resuming before the time stop must not let it stop the game afterwards.
  CancelInvoke("PauseGame");
  if (PageAnimHandler* anim = AnimOf(_gSettingsObj)) anim->Call_TweenOut();
  Time::SetTimeScale(1);
  Invoke("DisableSettings", kResumeHideDelay, [this] { DisableSettings(); });
}

void UImanager::BtnStatus(bool status) {
  BtnClick = status;
  SetText(Text_ClickStatus, std::string("Rot : ") + (status ? "False" : "True"));
}

void UImanager::HomeClick() {
  SoundManager::Play(SoundEffect::Click);
  // Leaving from the pause overlay: the next scene must not open frozen.
  CancelInvoke("PauseGame");
  Time::SetTimeScale(1);
  Engine::Get().scenes().LoadScene(0);
}

// ---- counters and coins -----------------------------------------------------------

void UImanager::UpdateCoasterCount() {
  // The level's own target wins; without a level entry the race's current target is used, and
  // without a race 0. A train of 3 cars with a target of 12 reads "3/12".
  Playercontroller* pc = Race();
  const int cars = pc ? static_cast<int>(pc->Allcoasters().size()) : 0;
  const LevelData* level = LevelInfo::Get().Find(Prefs::SelectedMode(), Prefs::SelectedTheme(),
                                                 Prefs::SelectedLevelMP(), Prefs::SelectedLevelSP());
  const int target = level ? level->LevelTarget : pc ? pc->CurrentTarget() : 0;
  SetText(Text_Target, std::to_string(cars) + "/" + std::to_string(target));
}

void UImanager::UpdateShieldCount() { SetText(Text_ShieldCount, std::to_string(Prefs::Shield())); }

void UImanager::UpdateBoosterCount() { SetText(Text_BoosterCount, std::to_string(Prefs::Booster())); }

void UImanager::FillImage(float value) {
  if (im_ShieldFill) im_ShieldFill->fillAmount = value;
  // The cooldown ends at exactly 0; any other value changes just the fill. At the end the fill
  // goes back to 1, ready for the next shield.
  if (value != 0) return;
  SetShieldPressable(true);
  if (im_ShieldFill) im_ShieldFill->fillAmount = 1;
}

void UImanager::Updatecoins() {
  ++COllectedcoins;
  SetText(Totalcoinstext, std::to_string(COllectedcoins));
  GameObject* coin = Getcoinanimobj();
  // The coin is already counted at this point, so a missing flying coin or target costs the
  // animation but not the count.
  if (!coin || !CoinRefPos) return;
  TweenDef def;
  def.duration = kCoinFlightTime;
  def.ease = EaseType::OutCirc;
  // The target is the counter's world position, while a reused coin is put back in its parent's
  // local space; the move must therefore run in world space.
  def.space = Space::World;
  Tweener::MoveTo(coin, Axes::All(CoinRefPos->transform().position()), def);
}

GameObject* UImanager::Getcoinanimobj() {
  // The pool grows before it reuses: the first ten coins are new objects even if an earlier one is
  // idle again. From the eleventh on, an inactive coin is looked for.
  if (static_cast<int>(poolcoins.size()) < kCoinPoolSize) {
    if (!Collectedcoinprefab) return nullptr;
    Transform* parent = FlyingCoinsParent ? &FlyingCoinsParent->transform() : &transform();
    GameObject* coin = InstantiateUi(Collectedcoinprefab, parent);
    poolcoins.emplace_back(coin);
    return coin;
  }
  for (const auto& ref : poolcoins) {
    GameObject* coin = ref.get();
    // An active coin is still in flight and must not be pulled back to the start.
    if (!coin || coin->activeSelf()) continue;
    // Tweens left on the coin are stopped before it is moved, so that none of them can drag it
    // away from the start point.
    Tweener::StopAll(coin);
    coin->transform().SetLocalPosition({0, 0, 0});
    coin->SetActive(true);
    return coin;
  }
  return nullptr;
}

// ---- result hand-over ---------------------------------------------------------------

// The result page reads the gift earned from the race itself (GiftBoxNum).
void UImanager::Show_LC(float delay, bool win, int /*gift*/) {
  if (resultStarted_) return;
  // Set before the routine starts, because the result page appears after the delay and a second
  // call could arrive during that wait.
  resultStarted_ = true;
  StartRoutine(ShowResult(delay, win));
}

// The arguments are taken by value, so they live in the routine's frame and are still valid after
// the wait. Multi-player ends with Set_Details; single-player first runs the ad action for a win
// or a loss and then opens the matching page.
Routine UImanager::ShowResult(float delay, bool win) {
  SoundManager::Play(SoundEffect::ResultHandOver);
  co_await Wait(delay);
  SetActive(_gLCObj, true);
  LCHandler* results = LCHandler::Instance.get();
  if (!results) co_return;
  if (IsMultiPlayer()) {
    results->Set_Details(win);
    co_return;
  }
  if (AdManager::instance) {
    AdManager::instance->RunActions(win ? AdManager::Actiontype::Lvl_Win : AdManager::Actiontype::Lvl_Fail, 1, 0);
  }
  if (win) {
    results->Show_LCSP();
  } else {
    results->Show_LFSP();
  }
}

void UImanager::PauseGame() { Time::SetTimeScale(0); }

void UImanager::DisableSettings() { SetActive(_gSettingsObj, false); }

// Works as a toggle on the current speed: a train at 12 is stopped and 12 is kept, and the next
// call sets 12 again. Calling it on a standing train that it has not stopped before sets the
// initial 0.
void UImanager::PlayerMoveControl() {
  Playercontroller* pc = Race();
  if (!pc) return;
  if (pc->speed() > 0) {
    playerSpeed = pc->speed();
    pc->Setspeed(0);
  } else {
    pc->Setspeed(playerSpeed);
  }
}

// ---- helpers ------------------------------------------------------------------------

void UImanager::ShowAvatars() {
  if (const std::string* s = AvatarSprite(Prefs::_iSelectedAvatar()); s && im_PlayerAvatar) {
    im_PlayerAvatar->sprite = *s;
  }
  if (const std::string* s = AvatarSprite(Prefs::_iOppSelectedAvatar()); s && im_OppAvatar) {
    im_OppAvatar->sprite = *s;
  }
}

void UImanager::StartProgressBars() {
  _gFinishObj = GameObject::FindWithTag("Finish");
  UpdateDist = true;
  for (Slider* bar : {PlayerDistSlider.get(), AIDistSlider.get()}) {
    if (bar) bar->maxValue = _fTotalDist;
  }
}

// The heads are looked up anew in each frame, so no pointer to a car is kept here. Both sliders
// count in track units: 100 travelled on a track of 400 fills a quarter.
void UImanager::FollowTrains() {
  Playercontroller* pc = Race();
  if (!pc) return;
  if (PathFollower* head = pc->PlayerHead(); head && PlayerDistSlider) {
    PlayerDistSlider->SetValue(head->distanceTravelled);
  }
  if (PathFollower* ai = pc->AIHead(); ai && AIDistSlider) AIDistSlider->SetValue(ai->distanceTravelled);
}

void UImanager::SetShieldPressable(bool on) {
  if (!Btn_Shield) return;
  if (auto* button = Btn_Shield->GetComponent<Button>()) button->interactable = on;
}

// A running race decides by whether it has an AI train; without one, the saved mode does, where 1
// means multi-player.
bool UImanager::IsMultiPlayer() {
  const Playercontroller* pc = Race();
  return pc ? pc->IsAINedeed() : Prefs::SelectedMode() == 1;
}
