#include "platform/ui/Ui.h"

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiAtlas.h"

namespace engine {

void Ui::Install(Engine& engine) {
  EventSystem::Reset();
  UiAtlas::Get();
  engine.AddPhaseHandler(Phase::Input, "Ui.Events", [] { EventSystem::Process(); });
}

void Ui::Uninstall(Engine& engine) {
  engine.RemovePhaseHandler(Phase::Input, "Ui.Events");
  EventSystem::Reset();
}

}  // namespace engine
