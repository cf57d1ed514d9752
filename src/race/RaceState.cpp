/*
 * Finds the race state of the active scene, or one kept for the whole program when no engine
 * exists, and reads or sets the race controller through it on each access.
 */
#include "race/RaceState.h"

#include "platform/core/Engine.h"
#include "race/Playercontroller.h"

RaceState& RaceState::Current() {
  if (engine::Engine* e = engine::Engine::TryGet()) return Of(e->scenes().GetActiveScene());
  static RaceState alone;
  return alone;
}

Playercontroller* CurrentRaceController::get() const { return RaceState::Current().controller.get(); }

CurrentRaceController::operator engine::Ref<Playercontroller>() const { return engine::Ref<Playercontroller>(get()); }

CurrentRaceController& CurrentRaceController::operator=(Playercontroller* race) {
  RaceState::Current().controller = race;
  return *this;
}
