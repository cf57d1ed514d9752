#pragma once
// Hooks the UI into the frame. Call after Input::Install, so that in the
// engine's input phase the pointer routing (EventSystem::Process) runs right
// after Input::BeginFrame: the UI claims its presses before any component's
// Update reads the touches.
//   Input::Install(engine);
//   Ui::Install(engine);
// Drawing is separate: the renderer calls BuildUiDrawList (UiDraw.h).
namespace engine {

class Engine;

class Ui {
 public:
  // Registers the input-phase handler "Ui.Events" and clears the event state
  // of any earlier engine. The icon atlas is drawn when first drawn with, so a
  // headless run never pays for it.
  static void Install(Engine& engine);
  static void Uninstall(Engine& engine);
};

}  // namespace engine
