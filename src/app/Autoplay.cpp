#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "menu/S_Mainmenu.h"
#include "menu/UiTag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/CanvasScaling.h"
#include "platform/input/InputDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/VertexPath.h"
#include "platform/ui/RectTransform.h"
#include "profile/S_PreferenceHandler.h"
#include "race/CoasterTrigger.h"
#include "race/GameManager.h"
#include "race/PathFollower.h"
#include "race/Playercontroller.h"
#include "race/UImanager.h"

// Sections: race start, track scan, steering, boosters and shields, geometry, summary.

namespace app {

using engine::Mat4;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

// The head car's body closes this share of its remaining lean every frame.
constexpr float kLeanBlend = PathFollower::kHeadLeanBlend;
// Outlook costs of an obstacle hit and a close pass (pickups: Reward).
constexpr float kHitCost = 1000, kClosePassCost = 15;
// Units added around a volume: the prediction's slack, and clearance that counts as a close pass.
constexpr float kHitMargin = 0.03f, kCloseMargin = 0.06f;
// Leans at which each volume's passing is measured, degrees, and the sweep along the track, units.
constexpr float kSweepStep = 0.15f;
// Units of slack when a frame of the sweep is left out for being too far from a volume to touch it.
constexpr float kPruneSlack = 1e-3f;
// Seconds ahead the bot reads the track, and the units that makes at the least.
constexpr float kLookSeconds = 2.2f, kMinLookUnits = 8, kMaxLookUnits = 30;
// Arrival within this many seconds of an obstacle it cannot pass makes the bot shield.
constexpr float kShieldLead = 0.8f;
// A straight for a booster: no obstacle within this many seconds at boosted
// speed, and the track turns less than kStraightDegrees over that stretch.
constexpr float kBoostClearSeconds = 4, kStraightDegrees = 20;

float Lean(const Quat& bodyLocal) {
  // The body leans about its backward axis: its up swings toward +x.
  const Vec3 up = bodyLocal * engine::kVecUp;
  return std::atan2(up.x, up.y) * engine::kRad2Deg;
}

// The most the matrix lengthens any vector: its longest column when the
// columns are square to each other (a turn and a scale, as a car's frames
// are), otherwise the columns' root sum of squares.
float Stretch(const Mat4& m) {
  const Vec3 x(m[0]), y(m[1]), z(m[2]);
  const float xx = glm::dot(x, x), yy = glm::dot(y, y), zz = glm::dot(z, z);
  const float longest = std::max({xx, yy, zz});
  const float tolerance = 1e-4f * longest;
  if (std::fabs(glm::dot(x, y)) < tolerance && std::fabs(glm::dot(y, z)) < tolerance &&
      std::fabs(glm::dot(z, x)) < tolerance) {
    return std::sqrt(longest) * 1.001f;
  }
  return std::sqrt(xx + yy + zz);
}

Vec2 CentreOf(const engine::GameObject& ui) {
  const auto* rect = engine::RectTransform::Of(&ui.transform());
  if (!rect) return {-1, -1};
  const auto corners = rect->GetWorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

Autoplay::Autoplay(engine::InputDriver& driver, bool idle)
    : driver_(driver), idle_(idle), skill_(PlayerSkill::At(idle ? 0 : 1)), dice_(0) {}

Autoplay::Autoplay(engine::InputDriver& driver, const PlayerSkill& skill, std::uint64_t seed)
    : driver_(driver), idle_(skill.Idle()), skill_(skill), dice_(seed) {}

// ---- race start -------------------------------------------------------------

void Autoplay::Step() {
  Playercontroller* pc = Playercontroller::currentpathfollower.get();
  if (!pc) return;
  if (pc != pc_.get()) NewRace(pc);
  if (!started_) {
    TryStart();
    return;
  }
  if (RaceOver()) {
    if (overAt_ < 0) overAt_ = engine::Time::time();
    return;
  }
  if (!idle_) Play();
}

void Autoplay::NewRace(Playercontroller* pc) {
  pc_ = pc;
  started_ = false;
  seenAt_ = engine::Time::time();
  overAt_ = -1;
  shieldUntil_ = -1;
  wasShielded_ = false;
  pressedAt_ = -1e9;
  startTaps_ = 0;
  things_.clear();
  firstAhead_ = 0;
  scanned_ = false;
  intents_.clear();
  hasDue_ = false;
  boostDeclinedUntil_ = shieldDeclinedUntil_ = -1;
}

void Autoplay::TryStart() {
  if (!GameManager::Instance || !Race().Head()) return;
  const double now = engine::Time::time();
  if (GameManager::State() != e_GameState::Init) {
    // Started by the start button (or, in the tutorial level, by itself).
    started_ = true;
    startedAt_ = now;
    return;
  }
  if (now - seenAt_ < kStartDelay || now - pressedAt_ < kStartRetry) return;
  PressStart();
}

void Autoplay::PressStart() {
  // Where the menu hub is up over the race, its start hands the race to the HUD.
  engine::GameObject* button = S_Mainmenu::IsUp() ? UiTag::FindButton("S_Mainmenu", "StartBtnClick", -1, "")
                                                  : engine::GameObject::Find(kStartButton);
  if (button && button->activeInHierarchy() && startTaps_ < kStartTaps) {
    const Vec2 at = CentreOf(*button);
    if (at.x >= 0) {
      driver_.Tap(at);
      ++startTaps_;
      pressedAt_ = engine::Time::time();
      return;
    }
  }
  if (!pc_ || !GameManager::Instance) return;
  if (startTaps_ > 0) engine::Log::Warn("autoplay: the start button did not start the race; starting it directly");
  // A race scene without a start button is started as the button would.
  Playercontroller::StartRace();
  started_ = true;
  startedAt_ = engine::Time::time();
}

bool Autoplay::RaceOver() const {
  if (!started_ || !pc_) return false;
  const e_GameState s = GameManager::State();
  return s == e_GameState::LC || s == e_GameState::LF;
}

// ---- track scan ----------------------------------------------------------------

void Autoplay::ScanTrack() {
  things_.clear();
  firstAhead_ = 0;
  scanned_ = true;
  const engine::VertexPath* path = Race().Track();
  if (!path) return;
  for (const auto& obj : engine::Engine::Get().scenes().GetActiveScene().objects()) {
    if (!obj->activeInHierarchy()) continue;
    auto* collider = obj->GetComponent<engine::BoxCollider>();
    if (!collider) continue;
    Thing t;
    if (obj->CompareTag("Obstacle")) {
      t.kind = Kind::Obstacle;
    } else if (auto* trigger = obj->GetComponent<CoasterTrigger>()) {
      switch (trigger->currenttriggertype) {
        case Triggertype::Coaster: t.kind = Kind::Coaster; break;
        case Triggertype::Shield: t.kind = Kind::Shield; break;
        case Triggertype::Magnet: t.kind = Kind::Magnet; break;
        case Triggertype::Coin: t.kind = Kind::Coin; break;
        case Triggertype::Booster: t.kind = Kind::Booster; break;
        default: continue;
      }
    } else {
      continue;
    }
    t.object = obj.get();
    t.collider = collider;
    t.along = path->GetClosestDistanceAlongPath(obj->transform().position());
    things_.push_back(t);
  }
  std::sort(things_.begin(), things_.end(), [](const Thing& a, const Thing& b) { return a.along < b.along; });
}

// ---- steering ---------------------------------------------------------------

void Autoplay::Play() {
  const AutoplayRaceView race = Race();
  const PathFollower* head = race.Head();
  if (!head || !race.Track()) return;
  if (!scanned_) ScanTrack();
  if (race.Shielded() && !wasShielded_ && shieldUntil_ < engine::Time::time()) {
    shieldUntil_ = engine::Time::time() + race.ShieldSeconds();
  }
  wasShielded_ = race.Shielded();
  if (!skill_.Perfect()) FollowIntent();
  if (++frame_ % kDecisionFrames != 0) return;
  if (race.InputIgnored() || race.PastFinishEntry() || !GameManager::InGamePlay()) return;
  if (head->isdestroyed || !head->Mainchildobj) return;
  Steer(*head);
}

void Autoplay::Steer(const PathFollower& head) {
  ReadCar(head);
  const std::vector<Thing*> ahead = ThingsAhead();
  const float switchSeconds = SecondsPastFirstObstacle(ahead);
  // The lean's course to each thing is the same for every plan: worked out once.
  std::vector<LeanCourse> courses;
  courses.reserve(ahead.size());
  for (const Thing* t : ahead) {
    LeanCourse c = CourseTo(switchSeconds, std::max(0.0f, t->along - along_) / speed_);
    c.obstacle = t->kind == Kind::Obstacle;
    c.reward = Reward(t->kind);
    c.covered = c.obstacle && ShieldCovers(c.seconds);
    // Nearer hits weigh more: a far one can still be met by a later plan.
    const float nearness = 2 - std::min(1.0f, c.seconds / kLookSeconds);
    c.hitCost = kHitCost * nearness;
    c.closeCost = kClosePassCost * nearness;
    courses.push_back(c);
  }
  std::vector<const PassingTable*> tables;
  tables.reserve(ahead.size());
  for (const Thing* t : ahead) tables.push_back(&t->passing);
  const Plan best = ChoosePlan(courses, tables, leanTarget_, switchSeconds >= 0, {kMaxLean, kLeanStep, kThenStep});
  MaybeShield(best.outlook);
  if (!skill_.Perfect()) {
    Intend(best.first);
    if (intents_.empty() && !hasDue_ && CanTouch()) MaybeBoost();
    return;
  }
  if (!CanTouch()) return;
  if (std::fabs(best.first - leanTarget_) >= kMinLeanChange && Race().LeanPerCanvasUnit() > 0) {
    DragLean(best.first - leanTarget_);
    return;
  }
  MaybeBoost();
}

void Autoplay::DragLean(float degrees) {
  const float dx = std::clamp(degrees / Race().LeanPerCanvasUnit(), -900.0f, 900.0f);
  const float cx = engine::kCanvasReferenceSize.x * 0.5f;
  driver_.Drag({cx - dx * 0.5f, kFingerY}, {cx + dx * 0.5f, kFingerY}, kDragSeconds);
  NoteTouch();
}

void Autoplay::ReadCar(const PathFollower& head) {
  const engine::Transform& root = head.transform();
  const engine::Transform& body = head.Mainchildobj->transform();
  const Mat4 rootInv = glm::inverse(root.localToWorldMatrix());
  const Mat4 bodyInv = glm::inverse(body.localToWorldMatrix());
  const Mat4 bodyParent = body.parent() ? body.parent()->localToWorldMatrix() : Mat4(1.0f);
  bodyParentFromRoot_ = rootInv * bodyParent;
  bodyLocalPosition_ = body.localPosition();
  bodyLocalScale_ = body.localScale();
  rootScale_ = root.lossyScale();
  parts_.clear();
  carReach_ = 0.5f;
  // A car's parts are made with it; which of them are on changes.
  if (partsOf_.get() != &head) {
    partsOf_ = const_cast<PathFollower*>(&head);
    carColliders_.clear();
    for (engine::BoxCollider* c : head.gameObject().GetComponentsInChildren<engine::BoxCollider>(true)) {
      carColliders_.emplace_back(c);
    }
  }
  for (const auto& ref : carColliders_) {
    const engine::Collider* c = ref.get();
    if (!c || c->IsDestroyPending() || !c->gameObject().activeInHierarchy() || !c->enabled()) continue;
    CarPart part;
    part.onBody = c->transform().IsChildOf(body) || &c->transform() == &body;
    part.relative = (part.onBody ? bodyInv : rootInv) * c->transform().localToWorldMatrix();
    part.box = c->localBox();
    const Box b = BoxOf(c->transform().localToWorldMatrix(), part.box, 0);
    carReach_ = std::max(carReach_, glm::length(b.center - root.position()) + glm::length(b.half));
    parts_.push_back(part);
  }
  bodyLean_ = Lean(body.localRotation());
  leanTarget_ = Race().LeanTarget();
  along_ = head.distanceTravelled;
  speed_ = std::max({Race().TrainSpeed(), head.speed, 1.0f});
}

bool Autoplay::Live(const Thing& t) {
  if (!t.object || !t.object->activeInHierarchy() || !t.collider || !t.collider->enabled()) return false;
  // A volume knocked flying is no longer where it was measured; it is gone within seconds.
  const engine::Rigidbody* body = t.object->GetComponent<engine::Rigidbody>();
  return !body || body->isKinematic;
}

std::vector<Autoplay::Thing*> Autoplay::ThingsAhead() {
  std::vector<Thing*> ahead;
  const float horizon = std::clamp(speed_ * kLookSeconds, kMinLookUnits, kMaxLookUnits) * skill_.lookScale;
  // Things are in order along the track and the car only moves on (a new
  // head car is a little behind): the first thing not yet passed is found
  // from the last one.
  const float passed = along_ - carReach_;
  while (firstAhead_ > 0 && things_[firstAhead_ - 1].along >= passed) --firstAhead_;
  while (firstAhead_ < things_.size() && things_[firstAhead_].along < passed) ++firstAhead_;
  for (size_t i = firstAhead_; i < things_.size(); ++i) {
    Thing& t = things_[i];
    if (t.along > along_ + horizon) break;
    if (!Live(t)) continue;
    if (t.passing.empty()) {
      MeasurePassing(t);
      t.noticed = dice_.Roll(skill_.noticeChance);
    }
    if (!t.noticed) continue;
    ahead.push_back(&t);
  }
  return ahead;
}

float Autoplay::SecondsPastFirstObstacle(const std::vector<Thing*>& ahead) const {
  for (const Thing* t : ahead) {
    if (t->kind != Kind::Obstacle) continue;
    const float past = t->along + carReach_ + t->radius - along_;
    if (past > 0) return past / speed_;
  }
  return -1;
}

float Autoplay::Reward(Kind kind) {
  switch (kind) {
    case Kind::Coaster: return 40;
    case Kind::Shield: return 12;
    case Kind::Magnet: return 6;
    case Kind::Coin: return 3;
    case Kind::Booster: return 2;
    case Kind::Obstacle: break;
  }
  return 0;
}

LeanCourse Autoplay::CourseTo(float switchSeconds, float seconds) const {
  const LeanNow now{bodyLean_, leanTarget_, engine::Time::deltaTime(), kLeanBlend, kDragSeconds, kDecisionFrames};
  return app::CourseTo(now, switchSeconds, seconds);
}

void Autoplay::MeasurePassing(Thing& thing) const {
  const Box box = BoxOf(thing.collider->transform().localToWorldMatrix(), thing.collider->localBox(), 0);
  thing.radius = glm::length(box.half);
  thing.passing.resize(kTablePlaces);
  const Sweep hit = SweepPast(thing, kHitMargin);
  const Sweep close = SweepPast(thing, kCloseMargin);
  for (size_t i = 0; i < kTablePlaces; ++i) {
    const float lean = -kTableLean + static_cast<float>(i) * kTableStep;
    Pass p = Pass::Clear;
    if (Touches(hit, lean)) p = Pass::Touch;
    else if (Touches(close, lean)) p = Pass::Close;
    thing.passing[i] = p;
  }
}

Autoplay::Sweep Autoplay::SweepPast(const Thing& thing, float margin) const {
  Sweep sweep;
  const engine::VertexPath& path = *Race().Track();
  sweep.target = BoxOf(thing.collider->transform().localToWorldMatrix(), thing.collider->localBox(), margin);
  const float targetReach = glm::length(sweep.target.half);
  const float reach = carReach_ + targetReach;
  // However the body leans, its parts stay within this distance of the
  // body's pivot, in the body's parent frame: the lean only turns them.
  const Mat4 bodyScale = glm::scale(Mat4(1.0f), bodyLocalScale_);
  float partReach = 0;
  for (const CarPart& part : parts_) {
    if (!part.onBody) continue;
    const Mat4 m = bodyScale * part.relative;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
      const Vec3 at = part.box.center + sign * part.box.size * 0.5f;
      partReach = std::max(partReach, glm::length(Vec3(m * engine::Vec4(at, 1))));
    }
  }
  for (float s = thing.along - reach; s <= thing.along + reach; s += kSweepStep) {
    if (s < 0) continue;
    const Vec3 p = path.GetPointAtDistance(s, engine::EndOfPathInstruction::Stop);
    const Quat q = path.GetRotationAtDistance(s, engine::EndOfPathInstruction::Stop);
    const Mat4 root = glm::translate(Mat4(1.0f), p) * glm::mat4_cast(q) * glm::scale(Mat4(1.0f), rootScale_);
    const Mat4 frame = root * bodyParentFromRoot_;
    for (const CarPart& part : parts_) {
      if (!part.onBody && Overlap(BoxOf(root * part.relative, part.box, 0), sweep.target)) sweep.offBodyHit = true;
    }
    // A frame where no lean brings a part near the volume is left out.
    const Vec3 pivot(frame * engine::Vec4(bodyLocalPosition_, 1));
    if (glm::length(pivot - sweep.target.center) > Stretch(frame) * partReach + targetReach + kPruneSlack) continue;
    sweep.bodyFrames.push_back(frame);
  }
  return sweep;
}

bool Autoplay::Touches(const Sweep& sweep, float lean) const {
  if (sweep.offBodyHit) return true;
  const Mat4 leanOnBody = glm::translate(Mat4(1.0f), bodyLocalPosition_) *
                          glm::mat4_cast(engine::AngleAxis(lean, -engine::kVecForward)) *
                          glm::scale(Mat4(1.0f), bodyLocalScale_);
  for (const Mat4& frame : sweep.bodyFrames) {
    const Mat4 body = frame * leanOnBody;
    for (const CarPart& part : parts_) {
      if (part.onBody && Overlap(BoxOf(body * part.relative, part.box, 0), sweep.target)) return true;
    }
  }
  return false;
}

void Autoplay::Intend(float lean) {
  const float decided = intents_.empty() ? (hasDue_ ? due_.decided : leanTarget_) : intents_.back().decided;
  if (std::fabs(lean - decided) < kMinLeanChange) return;
  intents_.push_back({engine::Time::time() + skill_.reactionSeconds, lean + dice_.Error(skill_.aimNoiseDegrees), lean});
}

void Autoplay::FollowIntent() {
  // Of the intents that are due, the latest is the one the finger follows.
  const double now = engine::Time::time();
  while (!intents_.empty() && intents_.front().at <= now) {
    due_ = intents_.front();
    hasDue_ = true;
    intents_.pop_front();
  }
  if (!hasDue_ || !CanTouch()) return;
  const AutoplayRaceView race = Race();
  if (race.InputIgnored() || race.PastFinishEntry() || !GameManager::InGamePlay()) return;
  const PathFollower* head = race.Head();
  if (!head || head->isdestroyed || race.LeanPerCanvasUnit() <= 0) return;
  hasDue_ = false;
  const float change = std::clamp(due_.aim, -kMaxLean, kMaxLean) - race.LeanTarget();
  if (std::fabs(change) >= kMinLeanChange) DragLean(change);
}

// ---- boosters and shields ---------------------------------------------------------

bool Autoplay::CanTouch() const {
  return driver_.idle() && engine::Time::time() - lastTouch_ >= kTouchGap;
}

void Autoplay::NoteTouch() { lastTouch_ = engine::Time::time(); }

bool Autoplay::ShieldCovers(float arrivalSeconds) const {
  return Race().Shielded() && engine::Time::time() + arrivalSeconds < shieldUntil_;
}

void Autoplay::MaybeShield(const Outlook& best) {
  if (best.firstHitSeconds < 0 || best.firstHitSeconds > kShieldLead) return;
  if (Race().Shielded() || shieldUntil_ > engine::Time::time()) return;
  if (S_PreferenceHandler::Shield() <= 0) return;
  engine::GameObject* button = engine::GameObject::Find(kShieldButton);
  if (!button || !button->activeInHierarchy()) return;
  const Vec2 at = CentreOf(*button);
  if (at.x < 0) return;
  if (shieldDeclinedUntil_ > engine::Time::time()) return;
  if (!dice_.Roll(skill_.shieldChance)) {
    // The moment goes by: this obstacle is met unshielded.
    shieldDeclinedUntil_ = engine::Time::time() + kShieldLead + 0.2f;
    return;
  }
  // A press on a button is the UI's, never a steering touch.
  driver_.Tap(at, 1);
  shieldUntil_ = engine::Time::time() + Race().ShieldSeconds();
}

bool Autoplay::ObstacleWithin(float fromAlong, float units) const {
  for (const Thing& t : things_) {
    if (t.kind != Kind::Obstacle || t.along < fromAlong - carReach_) continue;
    if (t.along > fromAlong + units) break;
    if (Live(t)) return true;
  }
  return false;
}

void Autoplay::MaybeBoost() {
  if (S_PreferenceHandler::Booster() <= 0 || Race().Boosting()) return;
  // The two taps land two frames apart; at a coarse frame time they would not count.
  if (2 * engine::Time::deltaTime() >= 0.15f) return;
  const float ahead = std::min(Race().BaseSpeed() * 2.5f * kBoostClearSeconds, 80.0f);
  if (ObstacleWithin(along_, ahead)) return;
  const engine::VertexPath& path = *Race().Track();
  const auto end = engine::EndOfPathInstruction::Stop;
  const float turn = engine::Angle(path.GetDirectionAtDistance(along_, end),
                                   path.GetDirectionAtDistance(along_ + ahead, end));
  if (turn > kStraightDegrees) return;
  if (boostDeclinedUntil_ > engine::Time::time()) return;
  if (!dice_.Roll(skill_.boosterChance)) {
    // This straight goes by without a booster.
    boostDeclinedUntil_ = engine::Time::time() + kBoostClearSeconds;
    return;
  }
  const Vec2 at{engine::kCanvasReferenceSize.x * 0.5f, kFingerY};
  driver_.Tap(at);
  driver_.Tap(at);
  NoteTouch();
}

// ---- geometry -----------------------------------------------------------------

Autoplay::Box Autoplay::BoxOf(const Mat4& world, const engine::LocalBox& box, float margin) {
  Box b;
  b.center = Vec3(world * engine::Vec4(box.center, 1));
  for (int i = 0; i < 3; ++i) {
    const Vec3 col(world[i]);
    const float len = glm::length(col);
    b.axis[i] = len > 1e-9f ? col / len : Vec3(i == 0, i == 1, i == 2);
    b.half[i] = len * box.size[i] * 0.5f + margin;
  }
  return b;
}

bool Autoplay::Overlap(const Box& a, const Box& b) {
  // Separating axes: the 3 + 3 face normals and the 9 edge cross products.
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
    }
  }
  const Vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  for (int i = 0; i < 3; ++i) {
    const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
    if (std::fabs(t[i]) > a.half[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + b.half[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
      const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

// ---- summary ------------------------------------------------------------------

std::string Autoplay::SummaryJson(double wallMs) const {
  nlohmann::ordered_json j;
  const AutoplayRaceView race = Race();
  const e_GameState s = GameManager::State();
  const bool over = RaceOver();
  const double end = overAt_ >= 0 ? overAt_ : engine::Time::time();
  j["scene"] = engine::Engine::Get().scenes().hasActiveScene()
                   ? engine::Engine::Get().scenes().GetActiveScene().name()
                   : "";
  j["mode"] = race.MultiPlayer() ? 1 : 0;
  j["outcome"] = !over ? "none" : s == e_GameState::LC ? "LC" : "LF";
  j["cars"] = race.Cars();
  j["target"] = race.Target();
  j["coins"] = UImanager::Instance ? UImanager::Instance->COllectedcoins : 0;
  j["race_seconds"] = started_ ? std::round((end - startedAt_) * 100.0) / 100.0 : 0.0;
  if (race.MultiPlayer()) j["ai_outcome"] = race.AIReachedFirst() ? "LC" : "LF";
  else j["ai_outcome"] = nullptr;
  j["wall_ms"] = std::round(wallMs);
  return j.dump();
}

}  // namespace app
