#pragma once
// What the bot reads of a race, and nothing it could change: the head car, the
// track, the train's speeds and lean target, the shield and the settings the
// bot's drags depend on. It reads the race controller's accessors and its
// race state; a view of no race reads as a race with nothing in it.
#include "race/PathFollower.h"
#include "race/Playercontroller.h"

namespace app {

class AutoplayRaceView {
 public:
  explicit AutoplayRaceView(const Playercontroller* race = nullptr) : race_(race) {}

  bool live() const { return race_ != nullptr; }
  // The player's head car, or null.
  const PathFollower* Head() const { return race_ ? race_->PlayerHead() : nullptr; }
  const engine::VertexPath* Track() const { return race_ ? race_->currentpath() : nullptr; }
  // Degrees the head car's body is heading for (what the drags so far ask for).
  float LeanTarget() const { return Head() ? Head()->changevalue : 0.0f; }
  float TrainSpeed() const { return race_ ? race_->applyspeed() : 0.0f; }
  float BaseSpeed() const { return race_ ? race_->speed() : 0.0f; }
  bool Boosting() const { return race_ && race_->Boostermultiplier() != 1; }
  bool Shielded() const { return race_ && race_->race().IsinShield; }
  float ShieldSeconds() const { return race_ ? race_->_fShieldDuration : 0.0f; }
  // Degrees of lean per canvas unit of horizontal drag.
  float LeanPerCanvasUnit() const { return race_ ? race_->Dragspeedmodifier : 0.0f; }
  bool InputIgnored() const { return race_ && race_->Inputrestriction(); }
  bool PastFinishEntry() const { return race_ && race_->IsPlayerReached(); }
  bool MultiPlayer() const { return race_ && race_->IsAINedeed(); }
  int Cars() const { return race_ ? static_cast<int>(race_->Allcoasters().size()) : 0; }
  int Target() const { return race_ ? race_->CurrentTarget() : 0; }
  bool AIReachedFirst() const { return race_ && race_->IsAIReached(); }

 private:
  const Playercontroller* race_;
};

}  // namespace app
