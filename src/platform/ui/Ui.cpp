/*
 * Runs UI event processing in the engine's input phase between Install and Uninstall, resetting
 * the event state at both ends.
 */
#include "platform/ui/Ui.h"

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"

namespace engine {

void Ui::Install(Engine& engine) {
  EventSystem::Reset();
  engine.AddPhaseHandler(Phase::Input, "Ui.Events", [] { EventSystem::Process(); });
}

void Ui::Uninstall(Engine& engine) {
  engine.RemovePhaseHandler(Phase::Input, "Ui.Events");
  EventSystem::Reset();
}

}  // namespace engine
