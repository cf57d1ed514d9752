/*
 * Reports obstacles inside a trigger zone to the car an AI steers, through a flag and a count for
 * the zone's side. Entering counts an obstacle and remembers its collider; leaving, the collider
 * going inactive and this component being disabled all end in Leave, which takes the count back.
 * The inside_ list ties the two together, as it holds only colliders that were counted.
 */
#include "race/TriggerCheck.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "race/AIBehavior.h"
#include "race/PathFollower.h"

namespace {

struct Zone {
  bool* hit = nullptr;
  int* count = nullptr;
};

// The steered car's flag and count for a zone; none for Down zones, which see
// obstacles but change nothing.
Zone ZoneOf(e_TriggerCheck kind, PathFollower& car) {
  switch (kind) {
    case e_TriggerCheck::Front: return {&car.Is_FrontHit, &car._iFrontObsCount};
    case e_TriggerCheck::Left: return {&car.Is_LeftHit, &car._iLeftObsCount};
    case e_TriggerCheck::Right: return {&car.Is_RightHit, &car._iRightObsCount};
    case e_TriggerCheck::Down: break;
  }
  return {};
}

bool Gone(const engine::Ref<engine::Collider>& c) { return !c || !c->isActiveAndEnabled(); }

}  // namespace

void TriggerCheck::Start() {
  const engine::Transform* parent = transform().parent();
  scr_AIBehavior = parent ? parent->gameObject().GetComponentInParent<AIBehavior>() : nullptr;
}

PathFollower* TriggerCheck::SteeredCar() const {
  return scr_AIBehavior ? scr_AIBehavior->_parthObj.get() : nullptr;
}

void TriggerCheck::Update() {
  // Runs backwards because Leave erases entry i and shifts only the entries after it, which were
  // already checked.
  for (size_t i = inside_.size(); i-- > 0;) {
    if (Gone(inside_[i])) Leave(i);
  }
}

void TriggerCheck::OnDisable() {
  while (!inside_.empty()) Leave(inside_.size() - 1);
}

void TriggerCheck::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Obstacle")) return;
  // A collider already listed is not counted again, as Leave would take it back only once.
  if (std::find(inside_.begin(), inside_.end(), &other) != inside_.end()) return;
  PathFollower* car = SteeredCar();
  if (!car) return;
  const Zone zone = ZoneOf(m_TriggerCheck, *car);
  if (!zone.hit) return;
  *zone.hit = true;
  ++*zone.count;
  inside_.push_back(&other);
}

void TriggerCheck::OnTriggerExit(engine::Collider& other) {
  const auto it = std::find(inside_.begin(), inside_.end(), &other);
  if (it != inside_.end()) Leave(static_cast<size_t>(it - inside_.begin()));
}

// The count drops by one; the flag clears when the last counted obstacle left.
void TriggerCheck::Leave(size_t index) {
  inside_.erase(inside_.begin() + static_cast<std::ptrdiff_t>(index));
  PathFollower* car = SteeredCar();
  if (!car) return;
  const Zone zone = ZoneOf(m_TriggerCheck, *car);
  if (!zone.hit) return;
  // Tested before the decrement: with two obstacles inside, the first to leave takes the count to
  // 1 and the flag stays, and the second clears it.
  if (*zone.count == 1) *zone.hit = false;
  --*zone.count;
}
