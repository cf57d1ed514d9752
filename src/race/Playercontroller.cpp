/*
 * Runs a race from spawning to outcome: it builds the trains from coaster templates, turns touches
 * into lean and boosters, and hands the cars their speed in each physics step. The flags and both
 * CoasterTrain records live in the RaceState, so the same helpers serve player and AI, and the
 * train's kind decides the differences. Awake spawns the trains, because Start then announces the
 * head cars to CoasterTrigger. After that, pickups and collisions arrive through hooks, and the
 * finish calls move the game state from GamePlay to LC or LF, which later outcomes no longer
 * change.
 */
#include "race/Playercontroller.h"

// Sections: set-up | AI draw | start step | speed | touch input | power-ups |
// adding and knocking off cars | outcome

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/spline/PathCreator.h"
#include "profile/S_PreferenceHandler.h"
#include "race/AIBehavior.h"
#include "race/Camerahandler.h"
#include "race/CoasterCars.h"
#include "race/CoasterDetails.h"
#include "race/CoasterTrigger.h"
#include "race/FinishPointHandler.h"
#include "race/GameManager.h"
#include "race/HelpHandler.h"
#include "race/LevelInfo.h"
#include "race/PathFollower.h"
#include "race/Pathhandler.h"
#include "race/SoundManager.h"
#include "race/UImanager.h"

using namespace engine;
using Prefs = S_PreferenceHandler;

namespace {

constexpr float kBoosterMultiplier = 2.5f;
// Speeds are blended toward 1.25 x the target so that the clamp, not the
// blend's tail, decides when the base speed is reached.
constexpr float kOvershoot = 1.25f;

// t is clamped to 0..1, so a long step lands on b at most instead of swinging past it.
float BlendToward(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Looks the level up from the saved selection on each call. A null result means no such level, and
// the callers then keep their defaults.
const LevelData* CurrentLevel() {
  return LevelInfo::Get().Find(Prefs::SelectedMode(), Prefs::SelectedTheme(), Prefs::SelectedLevelMP(),
                               Prefs::SelectedLevelSP());
}

// An index outside the catalogue is pulled to the nearest end, so -1 gives the first coaster. Null
// comes back only for an empty catalogue.
const Coaster* CoasterAt(int index) {
  const auto& list = CoasterDetails::Get().m_Coasters;
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// Upgrade levels are clamped like coaster indices: with five speeds, level 7 gives the fifth.
// Without a coaster or speeds the answer is 10.
float SpeedOf(const Coaster* c, int level) {
  if (!c || c->Speeds.empty()) return 10;
  return c->Speeds[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(c->Speeds.size()) - 1))];
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------

RaceState& Playercontroller::ResolveState() const {
  // A controller that is not attached to a scene falls back to the current race. The answer is
  // kept in state_.
  engine::Scene* scene = attached() ? gameObject().scene() : nullptr;
  state_ = scene ? &RaceState::Of(*scene) : &RaceState::Current();
  return *state_;
}

void Playercontroller::Awake() {
  state().controller = this;
  CoasterCars::IgnoreOwnTrains();
  // Has to be found before the spawning below, since LinkTrain takes the spline from path_.
  path_ = gameObject().scene()->FindObjectOfType<Pathhandler>();
  if (!path_) Log::Warn("race: scene '", gameObject().scene()->name(), "' has no track builder; the trains stand still");
  Set_SelectedCoaster();
  state().IsAINedeed = Prefs::SelectedMode() == 1;
  if (const LevelData* level = CurrentLevel()) state().CurrentTarget = level->LevelTarget;
  // The draw comes first because it sets the templates that Ins_AICosters instantiates.
  if (state().IsAINedeed) {
    Check_AIProbability();
    Ins_AICosters();
  }
  Camerahandler::OnFinishReached.Add(this, "OnFisnish", [this] { OnFisnish(); });
  // Counted once at set-up; SetGiftBox later measures the collected coins against this total.
  state().TotalCoins = static_cast<int>(gameObject().scene()->FindWithTag("Coin").size());
}

// Rebuilds the player's train from the saved coaster choice. With an empty catalogue the templates
// and the trailer offset stay as they were, and the base speed becomes 10.
void Playercontroller::Set_SelectedCoaster() {
  const int c = Prefs::SelectedUprade();
  const Coaster* coaster = CoasterAt(c);
  if (coaster) {
    state().player.headPrefab = coaster->CoasterPrefab;
    state().player.trailerPrefab = coaster->CoasterTrailer;
    state().TrailerOffset = coaster->OffsetBWTrailers;
  }
  const LevelData* level = CurrentLevel();
  // A level that asks for 0 cars or fewer still gets a head car.
  noofcoasters_ = level ? std::max(1, level->Initail_Coasters) : 1;
  state().player.baseSpeed = SpeedOf(coaster, Prefs::get_Upgrade_Speed_Level(c));
  Camerahandler::OnCoasterChnage.Invoke();
  for (auto& car : state().player.cars) {
    if (car) Destroy(&car->gameObject());
  }
  // SpawnTrain appends to this list, so without the clearing a destroyed car would stay in the
  // head's place.
  state().player.cars.clear();
  Ins_PlayerCosters();
}

void Playercontroller::Ins_PlayerCosters() {
  SpawnTrain(state().player, noofcoasters_);
  // The camera hooks follow the spawning because the length passed here is read from the finished
  // train.
  Camerahandler::Gettotalcoastersaction.Invoke(state().player.length());
  Camerahandler::OnGetMasterCoaster.Invoke();
  state().IsinShield = false;
  SetMagnet(state().IsinMagnet, false);
  // The tutorial's hints release the train themselves; a hold starting after
  // one of them (its clock stops while a hint shows) would never be lifted.
  if (!(GameManager::Instance && GameManager::Instance->Is_HelpLevel)) {
    Invoke("Start_Intro", 0.1f, [this] { Start_Intro(); });
  }
}

void Playercontroller::Ins_AICosters() {
  SpawnTrain(state().ai, AINoofcoasters);
  state().IsAI_inShield = false;
  SetMagnet(state().IsAI_inMagnet, false);
}

// The train's cars from its templates (the head car first), dressed as the
// side's cars and linked at their start distances.
void Playercontroller::SpawnTrain(CoasterTrain& train, int count) {
  for (int i = 0; i < count; ++i) {
    PathFollower* car = SpawnCar(train, i == 0 ? train.headPrefab : train.trailerPrefab, i);
    // A car that could not be made leaves no hole in the list: the later cars move up, but keep
    // their spawn index in their names.
    if (!car) continue;
    DressCar(train, *car, i);
    train.cars.push_back(car);
  }
  LinkTrain(train);
}

// Gives null, after destroying the copy, when the template lacks a PathFollower, so callers must
// test the result. The index serves only the log message.
PathFollower* Playercontroller::SpawnCar(const CoasterTrain& train, const Template& t, int index) {
  GameObject* go = Instantiate(t);
  auto* car = go->GetComponent<PathFollower>();
  if (!car) {
    Log::Error("coaster template '", t.name, "' has no PathFollower; car ", index, " left out");
    Destroy(go);
    return nullptr;
  }
  car->Is_AICoaster = train.kind.side == RaceSide::AI;
  return car;
}

// A car of the side: index -1 is a car added in the race, which carries no number.
void Playercontroller::DressCar(const CoasterTrain& train, PathFollower& car, int index) {
  const std::string name = train.kind.carName + (index >= 0 ? std::to_string(index) : std::string());
  if (train.kind.side == RaceSide::Player) {
    car.gameObject().tag = train.kind.tag;
    car.gameObject().name = name;
    // The zebra coaster's trailers alternate a second body material.
    if (Prefs::SelectedUprade() == 4 && index >= 1 && car.MeshRend) {
      // Cars 1, 2 and 3 get mat_1, mat_2 and mat_1. The material is added as a further entry and
      // replaces none of those already there.
      car.MeshRend->materials.push_back(index % 2 == 1 ? car.mat_1 : car.mat_2);
    }
    return;
  }
  const bool head = index == 0;
  if (head) {
    if (car._gTriggersObj) car._gTriggersObj->SetActive(true);
    if (auto* steer = car.gameObject().GetComponent<AIBehavior>()) {
      // The steering gets its car before it is enabled, so it does not start running without one.
      steer->_parthObj = &car;
      steer->SetEnabled(true);
    }
  }
  Transform& t = car.transform();
  if (Transform* first = t.GetChild(0)) {
    // The tag goes on the body child because that child carries the trigger collider; it lets a
    // track trigger tell the AI's head car from its trailers.
    first->gameObject().tag = head ? "AI" : "Untagged";
    first->gameObject().layer = CoasterCars::kAITrainLayer;
    // Only the head car's narrow collider meets the track triggers.
    if (auto* box = first->gameObject().GetComponent<BoxCollider>())
      box->SetSize({0.12f, box->size().y, box->size().z});
  }
  car.gameObject().tag = train.kind.tag;
  car.gameObject().name = name;
  if (index >= 0) {
    // The physics step writes the AI's speed only while _canAIMove is set: a
    // held train must not roll off at a car's creation speed.
    car.speed = train.applyspeed;
  }
}

// Marks the head, gives every car the spline and its start distance, and links
// each trailer to the car in front.
void Playercontroller::LinkTrain(CoasterTrain& train) {
  // Without a track builder or its spline the cars still get their links and distances, but they
  // are not placed on the track.
  PathCreator* creator = path_ ? path_->trackPath.get() : nullptr;
  state().currentpath = creator ? &creator->path() : nullptr;
  const int n = train.length();
  for (int i = 0; i < n; ++i) {
    PathFollower* car = train.cars[static_cast<size_t>(i)].get();
    if (!car) continue;
    car->trackPath = creator;
    if (i == 0) {
      car->Ismaster = true;
      // The extra 0.2 widens only the gap behind the head. With 3 cars and an offset of 0.9 the
      // head starts at 2.2 and the trailers at 1.1 and 0.2, so the first gap is 1.1 and the next
      // 0.9.
      car->distanceTravelled = (n - 1) + 0.2f;
    } else {
      PathFollower* front = train.cars[static_cast<size_t>(i - 1)].get();
      car->distanceTravelled = (n - 1) - state().TrailerOffset * i;
      car->CurrentLookAtObj = front->RotRef;
      car->Mastercoaster = front->Mainchildobj;
    }
    if (state().currentpath) {
      // Placed at once, so the train stands on the track before its cars have moved themselves.
      car->transform().SetPositionAndRotation(
          state().currentpath->GetPointAtDistance(car->distanceTravelled, car->endOfPathInstruction),
          state().currentpath->GetRotationAtDistance(car->distanceTravelled, car->endOfPathInstruction));
    }
  }
}

void Playercontroller::Start_Intro() { state().IsIntro = true; }

// ---- AI draw ----------------------------------------------------------------------

// Both draws stay inside the catalogue: a track index past the last coaster,
// or a player on the last coaster, would otherwise draw an index that has no
// coaster (or never stop drawing).
int Playercontroller::Get_ActualCoaster() {
  // The highest index the draw may return: 4, or the last coaster of a shorter catalogue. An empty
  // catalogue gives -1 here, which the next line turns into 0.
  const int last = std::min(4, static_cast<int>(CoasterDetails::Get().m_Coasters.size()) - 1);
  if (currentLvl_ >= last) return std::max(0, last);
  int v;
  do {
    // A draw past last is thrown away and repeated. The loop can end because the test above has
    // made sure that currentLvl_ itself is below last.
    v = Random::Range(currentLvl_, currentLvl_ + 2);
  } while (v > last);
  return v;
}

int Playercontroller::Get_AICoaster() {
  // The same draw, but starting from the player's coaster and without the cap at 4.
  const int last = static_cast<int>(CoasterDetails::Get().m_Coasters.size()) - 1;
  if (currentUpgrade_ >= last) return std::max(0, last);
  int v;
  do {
    v = Random::Range(currentUpgrade_, currentUpgrade_ + 2);
  } while (v > last);
  return v;
}

void Playercontroller::Check_AIProbability() {
  currentUpgrade_ = Prefs::SelectedUprade();
  currentPlayerSpeedLvl_ = Prefs::get_Upgrade_Speed_Level(currentUpgrade_);
  currentLvl_ = Prefs::SelectedLevelMP();
  actualCoastertoPlay_ = Get_ActualCoaster();
  // Example: track coaster 1 against player coaster 3. A roll below 8 keeps coaster 1 at speed
  // level 4; otherwise a coaster is drawn from the player's index upward. In that second case, and
  // when the track's coaster is not below the player's, the AI gets the player's own base speed
  // whatever coaster it shows.
  if (actualCoastertoPlay_ < currentUpgrade_) {
    if (Random::Range(0, 11) < 8) {
      currentAICoaster_ = actualCoastertoPlay_;
      currentAISpeedLvl_ = 4;
      // Level 4 is the fifth entry of Speeds, or the last one where a coaster has fewer.
      state().ai.baseSpeed = SpeedOf(CoasterAt(currentAICoaster_), 4);
    } else {
      currentAICoaster_ = Get_AICoaster();
      currentAISpeedLvl_ = currentPlayerSpeedLvl_;
      state().ai.baseSpeed = SpeedOf(CoasterAt(currentUpgrade_), currentPlayerSpeedLvl_);
    }
  } else {
    currentAICoaster_ = actualCoastertoPlay_;
    currentAISpeedLvl_ = currentPlayerSpeedLvl_;
    state().ai.baseSpeed = SpeedOf(CoasterAt(currentUpgrade_), currentPlayerSpeedLvl_);
  }
  // Only the templates are taken from the AI's coaster. LinkTrain spaces both trains by the one
  // TrailerOffset, which comes from the player's coaster.
  if (const Coaster* ai = CoasterAt(currentAICoaster_)) {
    state().ai.headPrefab = ai->CoasterPrefab;
    state().ai.trailerPrefab = ai->CoasterTrailer;
  }
}

PathFollower* Playercontroller::PlayerHead() const { return state().player.head(); }

PathFollower* Playercontroller::AIHead() const { return state().ai.head(); }

// ---- start step -------------------------------------------------------------------

void Playercontroller::Start() {
  PathFollower::Mastercollapsedaction.Add(this, "Mastercollapesed", [this] { Mastercollapesed(); });
  CoasterTrigger::AIcollapsedaction.Set(this, "AIcollapesed", [this] { AIcollapesed(); });
  Camerahandler::EnableChangecameraview.Add(this, "SetInputrestriction",
                                            [this](Vec3, bool status) { SetInputrestriction(status); });
  // Puts the multiplier at 1, the value DriveTrain tests for before it limits the speed to the
  // base speed.
  Disablebooster();
  Enableboosteraction.Set(this, "Enablebooster", [this] { Enablebooster(); });
  Addtraileraction.Set(this, "Addtrailer", [this] { Addtrailer(); });
  EnableShieldaction.Set(this, "EnableShield", [this] { EnableShield(); });
  EnableMagentaction.Set(this, "EnableMagnet", [this] { EnableMagnet(); });
  AddAITraileraction.Set(this, "AddAITrailer", [this] { AddAITrailer(); });
  EnableAIboosteraction.Set(this, "EnableAIbooster", [this] { EnableAIbooster(); });
  EnableAIShieldaction.Set(this, "EnableAIShield", [this] { EnableAIShield(); });
  EnableAIMagnetaction.Set(this, "EnableAIMagnet", [this] { EnableAIMagnet(); });
  if (PathFollower* head = PlayerHead()) CoasterTrigger::SetPlayerAction.Invoke(&head->gameObject());
  if (state().IsAINedeed) {
    DisableAIbooster();
    if (PathFollower* ai = AIHead()) CoasterTrigger::SetAIAction.Invoke(&ai->gameObject());
  }
}

void Playercontroller::OnDisable() {
  // Both hooks hold a lambda that captures this, so they are withdrawn under the owner and name
  // they were added with.
  Camerahandler::OnFinishReached.Remove(this, "OnFisnish");
  PathFollower::Mastercollapsedaction.Remove(this, "Mastercollapesed");
}

// ---- the race's verbs --------------------------------------------------------------

bool Playercontroller::StartRace() {
  // False means that the outcome already stands. Without a live controller or GameManager the call
  // still returns true and does the steps it can.
  const e_GameState state = GameManager::State();
  // The outcome is final: a late start (the menu's start) must not reopen the race.
  if (state == e_GameState::LC || state == e_GameState::LF) return false;
  if (Playercontroller* race = currentpathfollower.get()) {
    // A start within the train's first 0.1 s would otherwise be followed by its intro hold.
    race->CancelInvoke("Start_Intro");
    race->ReleaseTrain();
  }
  if (GameManager::Instance) GameManager::Instance->m_GameState = e_GameState::GamePlay;
  return true;
}

void Playercontroller::ReleaseTrain() {
  // Both flags are needed: FixedSpeedStep looks at IsIntro first, so permission to move alone
  // would leave the train held at 0.
  state()._canPlayerMove = true;
  state().IsIntro = false;
}

// Lifts the hold but does not touch _canPlayerMove. While that is still false, the player's speed
// goes on blending toward 0.
void Playercontroller::EndIntro() { state().IsIntro = false; }

void Playercontroller::SetInputrestriction(bool status) { state().Inputrestriction = status; }

// The first side at the finish entry decides IsPlayerWin. An AI that comes second changes nothing
// here, so IsAIReached means that the AI was first, not merely that it has arrived; OnFisnish
// relies on this.
void Playercontroller::ReachFinishEntry(RaceSide side) {
  if (side == RaceSide::Player) {
    state().SlowDownCoaster = true;
    if (!state().IsAIReached) state().IsPlayerWin = true;
    state().IsPlayerReached = true;
    return;
  }
  if (!state().IsPlayerReached) {
    state().IsAIReached = true;
    state().IsPlayerWin = false;
  }
}

void Playercontroller::ReachFinish(RaceSide side) {
  if (side == RaceSide::Player) {
    state().Stopcoaster = true;
    // Runs OnFisnish through the hook, so Stopcoaster is already set when the outcome is worked
    // out.
    Camerahandler::OnFinishReached.Invoke();
    return;
  }
  state().StopAI = true;
  // Ends the race as lost if the player has passed the entry but no outcome stands yet, for
  // example when the player arrived with too few cars. If the AI finishes before the player's
  // entry, the verdict waits for the player's own finish.
  if (state().IsPlayerReached) OnAIReachedwithDelay();
}

// Changes the speed that DriveTrain aims at, not the train's present speed.
void Playercontroller::Setspeed(float value) { state().player.baseSpeed = value; }

// Replaces the side's list as it stands: the former cars are not destroyed, and the new ones are
// neither linked nor placed here.
void Playercontroller::AdoptTrain(RaceSide side, std::vector<Ref<PathFollower>> cars) {
  TrainOf(side).cars = std::move(cars);
}

void Playercontroller::SetCurrentSpeed(RaceSide side, float unitsPerSecond) {
  TrainOf(side).applyspeed = unitsPerSecond;
}

// ---- speed ------------------------------------------------------------------------

void Playercontroller::FixedUpdate() { FixedSpeedStep(Time::fixedDeltaTime()); }

// The player's train is held at 0 in its intro and rolls out while it may not
// move; the AI's train is driven only while it may move. Past its finish
// entry the player's train keeps slowing after the finish too, the AI's not.
void Playercontroller::FixedSpeedStep(float dt) {
  if (state().IsIntro) {
    state().player.applyspeed = 0;
  } else if (state()._canPlayerMove) {
    DriveTrain(state().player, state().Stopcoaster, state().SlowDownCoaster, dt);
  } else {
    // With a step of 0.02 s this takes off 1 percent each time, so 10 becomes 9.9.
    state().player.applyspeed = BlendToward(state().player.applyspeed, 0, dt * 0.5f);
  }
  // The cars of a train share one speed, which keeps the gaps between their distances as they were
  // linked.
  for (auto& car : state().player.cars) {
    if (car) car->speed = state().player.applyspeed;
  }

  // Leaving here writes nothing to the AI's cars, so they keep the speed they last had.
  if (!_canAIMove) return;
  DriveTrain(state().ai, state().StopAI, state().SlowAI && !state().StopAI, dt);
  for (auto& car : state().ai.cars) {
    if (car) car->speed = state().ai.applyspeed;
  }
}

// One step of a moving train: to rest past the finish, else toward its base
// speed (times its booster); past the finish entry it also slows by a sixth.
void Playercontroller::DriveTrain(CoasterTrain& train, bool stopped, bool slowed, float dt) {
  // A reference, so each change below goes straight into the train's applyspeed.
  float& v = train.applyspeed;
  if (stopped) {
    // A faster train also brakes harder: base speed 10 and a step of 0.02 s give a factor of 0.1,
    // a tenth of the remaining speed per step.
    v = BlendToward(v, 0, train.baseSpeed * 0.5f * dt);
  } else {
    // Base speed 10 aims at 12.5, or at 31.25 with the booster. From rest, a step of 0.02 s adds
    // 12.5 x 0.002 = 0.025.
    v = BlendToward(v, train.baseSpeed * train.Boostermultiplier * kOvershoot, dt * 0.1f);
    // No limit applies while the booster runs, so the speed may climb above the base. Once it
    // ends, the next step cuts the speed straight back to the base speed. The exact comparison
    // works because EndBooster stores 1 itself.
    if (train.Boostermultiplier == 1.0f) v = std::clamp(v, 0.0f, train.baseSpeed);
  }
  // Works on the speed just computed: with a step of 0.02 s, 12 moves 1.6 percent of the way
  // toward 10 and becomes 11.968.
  if (slowed) v = BlendToward(v, v / 1.2f, dt * 0.8f);
}

// ---- touch input --------------------------------------------------------------------

void Playercontroller::Update() {
  if (state().Inputrestriction) {
    // Drops a drag in progress: a finger still down when the restriction ends does not steer until
    // it touches anew.
    onpointerenter_ = false;
    return;
  }
  if (!GameManager::InGamePlay()) return;
  ReadTouch();
  // A tap that is turned away also skips the keys and the AI's power-up clock for this frame.
  if (!CountDoubleTap()) return;
  DeveloperKeys();
  if (state().IsAINedeed) AIPowerUps();
}

void Playercontroller::ReadTouch() {
  const bool buttonPressed = UImanager::Instance && UImanager::Instance->BtnClick;
  if (!buttonPressed && Input::touchCount() == 1) {
    const Touch t = Input::GetTouch(0);
    // Drags are measured in canvas units, so a lean does not depend on the window size.
    const Vec2 p = ScreenToCanvas(t.position, Input::screenSize());
    if (t.phase == TouchPhase::Began) {
      initpos_ = dragpos_ = Vec3(p, 0);
      onpointerenter_ = true;
    }
    if (onpointerenter_) {
      dragpos_ = Vec3(p, 0);
      // Drags add up. After one that ended at 50, a new drag of 30 gives 80, so lifting the finger
      // does not straighten the car.
      diff_ = p.x - initpos_.x + prevdragvalue_;
      if (HelpHandler::Instance && !HelpHandler::Instance->IsSecondStage) HelpHandler::Instance->Help_Drag(false);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      onpointerenter_ = false;
      prevdragvalue_ = diff_;
      initpos_ = dragpos_ = Vec3(0);
    }
  }
  // Runs without a touch too, so the head car keeps the last lean. Past the finish entry
  // changevalue is left alone, since the head car then takes FinalRot.
  if (!state().SlowDownCoaster) {
    if (PathFollower* head = PlayerHead()) head->changevalue = Dragspeedmodifier * diff_;
  }
}

// False when the rest of this frame's input is to be skipped.
bool Playercontroller::CountDoubleTap() {
  // However many fingers land in one frame, they count as one tap.
  bool began = Input::GetMouseButtonDown(0);
  for (int i = 0; i < Input::touchCount() && !began; ++i) began = Input::GetTouch(i).phase == TouchPhase::Began;
  if (began) {
    // With no boosters left, or while the tutorial holds _canShiledActivate, the tap is not
    // counted and the tap clock does not advance.
    if ((HelpHandler::Instance && HelpHandler::Instance->_canShiledActivate) || Prefs::Booster() <= 0) return false;
    bCheckBoosterTime_ = true;
    // The clock starts with the first tap. A second one 0.15 s later brings the count to 2 and
    // spends a booster; one after 0.3 s normally finds the window closed by the reset below and
    // counts as a first tap again.
    if (fBoostEnableTimer_ < 0.2f) ++iTouchCount_;
    if (iTouchCount_ >= 2) {
      if (HelpHandler::Instance && HelpHandler::Instance->IsSecondStage) HelpHandler::Instance->Help_Booster(false);
      iTouchCount_ = 0;
      bCheckBoosterTime_ = false;
      Prefs::Booster(Prefs::Booster() - 1);
      Enableboosteraction.Invoke();
      if (UImanager::Instance) UImanager::Instance->UpdateBoosterCount();
    }
  }
  if (fBoostEnableTimer_ > 0.21f) {
    bCheckBoosterTime_ = false;
    fBoostEnableTimer_ = 0;
    iTouchCount_ = 0;
  } else if (bCheckBoosterTime_) {
    fBoostEnableTimer_ += Time::deltaTime();
  }
  return true;
}

void Playercontroller::DeveloperKeys() {
  if (Input::GetKeyDown("P")) Set_CoastertoFinish();
  if (Input::GetKeyDown("Space")) Addtrailer();
  if (Input::GetKeyDown("RightShift")) AddAITrailer();
  // Goes straight to the hook, so unlike a double tap it takes nothing from the booster stock.
  if (Input::GetKeyDown("RightControl")) Enableboosteraction.Invoke();
  if (Input::GetKeyDown("B")) EnableAIboosteraction.Invoke();
  if (Input::GetKeyDown("S")) EnableAIShieldaction.Invoke();
  if (Input::GetKeyDown("G")) EnableGhost(true);
  if (Input::GetKeyDown("H")) EnableGhost(false);
}

void Playercontroller::AIPowerUps() {
  if (Prefs::SelectedTheme() == 0 && Prefs::SelectedLevelMP() == 0) return;
  PathFollower* head = PlayerHead();
  PathFollower* ai = AIHead();
  if (!head || !ai) return;
  playerDist_ = head->distanceTravelled;
  aiDist_ = ai->distanceTravelled;
  // An AI 20 or more units ahead gets no help, and its clock stands still meanwhile. At 50 against
  // the player's 35 the lead is 15 and the clock runs; an AI behind gives a negative lead and
  // passes as well.
  if (aiDist_ - playerDist_ >= 20) return;
  if (activateShield_) return;
  shieldTimer_ += Time::deltaTime();
  if (shieldTimer_ <= 3) return;
  // Set before the roll, so a roll that grants nothing also blocks the next try until
  // MakeShieldFalse has run and the clock has again passed 3 s.
  activateShield_ = true;
  if (Random::Range(0, 11) >= 6) {
    if (Random::Range(0, 11) >= 7) {
      EnableAIShieldaction.Invoke();
    } else {
      EnableAIboosteraction.Invoke();
    }
  }
  Invoke("MakeShieldFalse", _fShieldDuration, [this] { MakeShieldFalse(); });
}

void Playercontroller::MakeShieldFalse() {
  activateShield_ = false;
  shieldTimer_ = 0;
}

// ---- power-ups ------------------------------------------------------------------------

static void ShowBurst(PathFollower* head, bool show) {
  if (!head || !head->_gShieldCollect) return;
  // The burst's object is hidden between uses, so it is switched on before Play.
  head->_gShieldCollect->gameObject().SetActive(show);
  if (show) head->_gShieldCollect->Play();
}

void Playercontroller::Enablebooster() {
  // Past the player's finish entry a booster is ignored, so it cannot work against the slowing
  // down.
  if (state().IsPlayerReached) return;
  SoundManager::Play(SoundEffect::Booster);
  StartBooster(state().player);
  if (_pBoosterEffect) _pBoosterEffect->Play();
  Invoke("Disablebooster", _fBoostDuration, [this] { Disablebooster(); });
}

void Playercontroller::Disablebooster() {
  if (_pBoosterEffect) _pBoosterEffect->Stop();
  EndBooster(state().player);
}

void Playercontroller::EnableShield() {
  state().IsinShield = true;
  ShieldCars(state().player);
  ShowBurst(PlayerHead(), true);
  if (_pShieldEffect) _pShieldEffect->Play();
  Invoke("DisableShield", _fShieldDuration, [this] { DisableShield(); });
}

void Playercontroller::DisableShield() {
  // Ends the shield flag and the head car's burst; the bubbles are left to the cars, which hide
  // them themselves.
  ShowBurst(PlayerHead(), false);
  state().IsinShield = false;
  if (_pShieldEffect) _pShieldEffect->Stop();
}

void Playercontroller::EnableMagnet() {
  SetMagnet(state().IsinMagnet, true);
  ShowBurst(PlayerHead(), true);
  if (_pShieldEffect) _pShieldEffect->Play();
  Invoke("DisableMagnet", 3, [this] { DisableMagnet(); });
}

void Playercontroller::DisableMagnet() {
  ShowBurst(PlayerHead(), false);
  SetMagnet(state().IsinMagnet, false);
  if (_pShieldEffect) _pShieldEffect->Stop();
}

void Playercontroller::EnableAIbooster() {
  // Starting needs GamePlay, but DisableAIbooster has no such test, so a boost still running when
  // the race ends is switched off as usual.
  if (!GameManager::InGamePlay()) return;
  StartBooster(state().ai);
  if (PathFollower* ai = AIHead(); ai && ai->_gAIBoosterObj) ai->_gAIBoosterObj->SetActive(true);
  Invoke("DisableAIbooster", _fBoostDuration, [this] { DisableAIbooster(); });
}

void Playercontroller::DisableAIbooster() {
  if (PathFollower* ai = AIHead(); ai && ai->_gAIBoosterObj) ai->_gAIBoosterObj->SetActive(false);
  EndBooster(state().ai);
}

void Playercontroller::EnableAIShield() {
  if (!GameManager::InGamePlay()) return;
  state().IsAI_inShield = true;
  ShieldCars(state().ai);
  Invoke("DisableAIShield", _fShieldDuration, [this] { DisableAIShield(); });
}

void Playercontroller::DisableAIShield() { state().IsAI_inShield = false; }

void Playercontroller::EnableAIMagnet() {
  SetMagnet(state().IsAI_inMagnet, true);
  Invoke("DisableAIMagnet", 3, [this] { DisableAIMagnet(); });
}

void Playercontroller::DisableAIMagnet() { SetMagnet(state().IsAI_inMagnet, false); }

// Every change of a magnet tells the coins, which pull only while one is on.
void Playercontroller::SetMagnet(bool& flag, bool on) {
  flag = on;
  // AnyMagnet is asked after the flag is written, so the listeners hear the new state.
  state().Magnetchanged.Invoke(state().AnyMagnet());
}

void Playercontroller::StartBooster(CoasterTrain& train) { train.Boostermultiplier = kBoosterMultiplier; }

void Playercontroller::EndBooster(CoasterTrain& train) { train.Boostermultiplier = 1; }

// Every car shows its shield bubble, each hiding it again after the shield's duration.
void Playercontroller::ShieldCars(const CoasterTrain& train) {
  for (const auto& car : train.cars) {
    if (car) car->EnableShield();
  }
}

void Playercontroller::EnableGhost(bool status) {
  for (auto& car : state().ai.cars) {
    if (car) car->EnableGhost(status);
  }
}

// ---- adding and knocking off cars ---------------------------------------------------

void Playercontroller::PlaceBehind(PathFollower& car, PathFollower& front, float gap) {
  // The front car must already be in its final place, because distance, rotation and speed are
  // copied from it.
  car.distanceTravelled = front.distanceTravelled - gap;
  car.Mastercoaster = front.Mainchildobj;
  car.CurrentLookAtObj = front.RotRef;
  car.trackPath = front.trackPath;
  car.transform().SetRotation(front.transform().rotation());
  car.speed = front.speed;
  // Switched on last, when the links and the spline are set.
  car.gameObject().SetActive(true);
}

void Playercontroller::Addtrailer() { AddCar(state().player); }

void Playercontroller::AddAITrailer() { AddCar(state().ai); }

void Playercontroller::Mastercollapesed() { LoseCar(state().player); }

void Playercontroller::AIcollapesed() { LoseCar(state().ai); }

// A car at the end of the train: the pool's oldest car once it has finished
// its reset, else a new one from the trailer template.
void Playercontroller::AddCar(CoasterTrain& train) {
  PathFollower* car = nullptr;
  PathFollower* pooled = train.pool.empty() ? nullptr : train.pool.front().get();
  // An active object means that the thrown car has not finished its reset. The later pool entries
  // are not tried, as they were thrown after this one.
  if (!pooled || pooled->gameObject().activeSelf()) {
    car = SpawnCar(train, train.trailerPrefab, train.length());
    if (!car) return;
    if (train.kind.dressesAddedCars) DressCar(train, *car, -1);
  } else {
    car = pooled;
    car->gameObject().SetActive(true);
    train.pool.erase(train.pool.begin());
  }
  train.cars.push_back(car);
  // The new car is already the last entry, so its neighbour in front is at size - 2: index 2 in a
  // train that now has 4 cars. A car that is alone in its train has nothing to be placed behind.
  if (train.cars.size() >= 2)
    PlaceBehind(*car, *train.cars[train.cars.size() - 2], state().TrailerOffset + train.kind.addedCarGap);
  if (!train.kind.followedByCamera) return;
  ShowBurst(train.head(), true);
  Camerahandler::Gettotalcoastersaction.Invoke(train.length());
  RefreshHudCarCount();
}

// After a car left the train: every car from the second on closes up behind the one in front.
void Playercontroller::CloseUp(CoasterTrain& train) {
  auto& cars = train.cars;
  // Runs from front to back, since PlaceBehind reads the distance of the car in front, which the
  // previous pass may just have changed.
  for (size_t i = 1; i < cars.size(); ++i) {
    if (!cars[i] || !cars[i - 1]) continue;
    PlaceBehind(*cars[i], *cars[i - 1], state().TrailerOffset + (i == 1 ? train.kind.secondCarCloseUp : 0.0f));
  }
}

// An obstacle hit the unshielded head car: the car behind it is thrown off
// and the train closes up at half its speed. A lone head car is thrown off
// itself and the race is lost, unless the side keeps its head car.
void Playercontroller::LoseCar(CoasterTrain& train) {
  PathFollower* head = train.head();
  // A side that keeps its head car ignores a hit once only that car is left: no throw, no burst
  // and no lost race.
  if (!head || (train.kind.keepsHeadCar && train.length() < 2)) return;
  const bool shake = train.kind.followedByCamera;
  if (train.length() > 1) {
    // Throwing the second car spares the head object that Start announced to CoasterTrigger.
    PathFollower* second = train.cars[1].get();
    if (second) {
      second->Collapsecoaster();
      // Enters the pool while still thrown; AddCar leaves it there until its object is inactive.
      train.pool.push_back(second);
    }
    // Erased before closing up, so that the former third car is now at index 1 and moves up behind
    // the head.
    train.cars.erase(train.cars.begin() + 1);
    CloseUp(train);
    // CloseUp has copied the old speed to the cars; the halved one reaches them with the next
    // speed step. A train at 12 drops to 6 and DriveTrain builds it up again.
    train.applyspeed *= 0.5f;
    if (shake) Camerahandler::camerashakeaction.Invoke();
  } else {
    head->Collapsecoaster();
    if (shake) Camerahandler::camerashakeaction.Invoke();
    Show_LF();
  }
  ShowCrashBurst(*head);
  if (!train.kind.followedByCamera) return;
  Camerahandler::Gettotalcoastersaction.Invoke(train.length());
  RefreshHudCarCount();
}

GameObject* Playercontroller::TakeCrashBurst() {
  if (!particleSystem) return nullptr;
  // The first four calls each create a burst. From then on an inactive one is reused, and null
  // comes back while the four are still showing.
  if (poolparticles_.size() <= 3) {
    GameObject* burst = Instantiate(particleSystem);
    poolparticles_.push_back(burst);
    return burst;
  }
  for (auto& p : poolparticles_) {
    if (p && !p->activeSelf()) return p.get();
  }
  return nullptr;
}

void Playercontroller::ShowCrashBurst(PathFollower& head) {
  GameObject* burst = TakeCrashBurst();
  if (!burst) return;
  // Shown ahead of the head car and turned like its leaning body, or like the car itself if it has
  // no body.
  burst->transform().SetPosition(head.transform().position() + head.transform().forward());
  const Quat look = head.Mainchildobj ? head.Mainchildobj->transform().rotation() : head.transform().rotation();
  burst->transform().SetRotation(look);
  burst->SetActive(true);
  if (auto* ps = burst->GetComponent<ParticleSystem>()) ps->Play();
}

void Playercontroller::RefreshHudCarCount() {
  if (UImanager::Instance) UImanager::Instance->UpdateCoasterCount();
}

// ---- outcome ----------------------------------------------------------------------------

void Playercontroller::OnFisnish() {
  const int cars = state().player.length();
  if (state().IsAINedeed) {
    // The bar gains a quarter for each finish against the AI, won or lost.
    Prefs::ChestBox_ThemeSelection_FillBar(Prefs::ChestBox_ThemeSelection_FillBar() + 0.25f);
    // A win against the AI takes enough cars as well as the first place at the finish entry. With
    // a target of 3, a player with 4 cars still loses if IsAIReached is set.
    if (cars < state().CurrentTarget) {
      // Too few cars: with the AI still racing the race ends when it finishes.
      if (state().IsAIReached) Show_LF();
    } else if (!state().IsAIReached) {
      // Comes before Show_LC, which hands GiftBoxNum to the result screen. A track without coins
      // gives no gift.
      if (state().TotalCoins > 0) SetGiftBox();
      Show_LC();
    } else {
      Show_LF();
    }
    return;
  }
  Prefs::SP_PlayedCount(Prefs::SaturatedAdd(Prefs::SP_PlayedCount(), 1));
  if (cars >= state().CurrentTarget) {
    Show_LC();
  } else {
    Show_LF();
  }
}

void Playercontroller::OnAIReachedwithDelay() {
  if (!GameManager::InGamePlay()) return;
  GameManager::Instance->m_GameState = e_GameState::LF;
  // The screen's Show_LC serves both outcomes: its second argument is true for a win and false for
  // a loss.
  if (UImanager::Instance) UImanager::Instance->Show_LC(2, false, 0);
}

void Playercontroller::Show_LC() {
  if (GameManager::InGamePlay()) {
    GameManager::Instance->m_GameState = e_GameState::LC;
    if (UImanager::Instance) UImanager::Instance->Show_LC(2, true, state().GiftBoxNum);
  }
  if (Prefs::SelectedMode() == 0) {
    const int level = Prefs::SelectedLevelSP();
    // Only a win on the newest unlocked level opens another: with 5 unlocked, winning level 5
    // opens 6, while replaying level 3 changes nothing. Total_SPLevels is the ceiling.
    if (level == Prefs::UnlockedLevelsSP() && level < Prefs::Total_SPLevels) Prefs::UnlockedLevelsSP(level + 1);
  }
}

void Playercontroller::Show_LF() {
  // The first outcome stands, so a loss reported after a win has no effect.
  if (!GameManager::InGamePlay()) return;
  GameManager::Instance->m_GameState = e_GameState::LF;
  if (UImanager::Instance) UImanager::Instance->Show_LC(2, false, 0);
}

// Gift type from the share of the race's coins collected. The tiers are
// contiguous: a count exactly on a tier's bound belongs to the tier below it.
void Playercontroller::SetGiftBox() {
  const int c = UImanager::Instance ? UImanager::Instance->COllectedcoins : 0;
  const int t = state().TotalCoins;
  // The bounds are whole numbers, rounded down. With 25 coins on the track they are 12, 10 and 7,
  // so 13 collected give type 3, 12 type 2, 8 type 1 and 7 type 0.
  if (c > t * 50 / 100) {
    state().GiftBoxNum = 3;
  } else if (c > t * 40 / 100) {
    state().GiftBoxNum = 2;
  } else if (c > t * 30 / 100) {
    state().GiftBoxNum = 1;
  } else {
    state().GiftBoxNum = 0;
  }
  // The first slot with status 0 takes the gift. With none free nothing is stored, but the finish
  // point and the sound below still run.
  for (int slot = 0; slot < Prefs::TotalGiftSlots; ++slot) {
    if (Prefs::get_GiftSlot_Status(slot) != 0) continue;
    Prefs::set_GiftSlot_Status(slot, 1);
    Prefs::set_GiftSlot_Type(slot, state().GiftBoxNum);
    Prefs::set_GiftSlot_AnimStatus(slot, Prefs::SelectedMode());
    break;
  }
  if (FinishPointHandler::Instance) FinishPointHandler::Instance->OnGiftOpen(state().GiftBoxNum);
  SoundManager::Play(SoundEffect::GiftEarned);
}

void Playercontroller::Set_CoastertoFinish() {
  PathFollower* head = PlayerHead();
  if (!head || !path_) return;
  // Counts one unit per gap between track points, so 101 points put the head at 100. The trailers'
  // distances are not changed here.
  head->distanceTravelled = static_cast<float>(path_->Allpoints.size()) - 1;
}
