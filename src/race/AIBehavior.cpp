#include "race/AIBehavior.h"

#include "platform/core/Time.h"
#include "race/PathFollower.h"

// One steering step a frame; the first matching row of sensor flags steers.
// A positive lean tips the AI's head car to its left, away from what its
// right side sees.
void AIBehavior::Update() {
  PathFollower* car = _parthObj.get();
  if (!car) return;
  const float dt = engine::Time::deltaTime();
  Timer += dt;
  const bool front = car->Is_FrontHit, left = car->Is_LeftHit, right = car->Is_RightHit;
  if (front && !left) {
    _rotval += 5 * dt;
    car->AIChangerotation(_rotval);
    Timer = 0;
  } else if (front && !right) {
    _rotval -= 2 * dt;
    car->AIChangerotation(2 * _rotval);
    Timer = 0;
  } else if (!front && right) {
    _rotval += 10 * dt;
    car->AIChangerotation(_rotval);
    Timer = 0;
  }
  const bool allClear = !front && !left && !right && !car->Is_DownHit;
  if (allClear && Timer > kStraightenAfter) ResetCoasterRotation();
}

void AIBehavior::ResetCoasterRotation() {
  if (_parthObj) _parthObj->changevalue = 0;
}
