#pragma once
// The shared frame of a modal pop-up: the component sits on an always-active
// holder, `Root` (a dimmed backdrop with the panel `PopUp` on it) is shown
// while the pop-up is open. One live object per pop-up, so opening it again
// while it shows restarts it instead of stacking a second one. A pop-up
// never changes the game's time scale, and its delayed closes run on unscaled
// time, so a pop-up over a stopped game still closes.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

class PopUpBase : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Root;   // shown while open
  engine::Ref<engine::GameObject> PopUp;  // the panel that slides in

  ~PopUpBase() override;
  void Awake() override;
  bool IsShown() const;
  // The back key closes the pop-up while it shows (the topmost one first).
  virtual void BackKeyClose() { Hide(); }

 protected:
  void Show();
  void Hide();
  // Runs `fn` `seconds` later (unscaled time); Show and Hide cancel it.
  void CloseLater(float seconds, std::function<void()> fn);
  // A claim pays once per opening: true the first time after Show.
  bool TakeClaim();

 private:
  engine::Routine CloseAfter(float seconds, std::function<void()> fn);
  void CancelClose();
  bool claimed_ = false;
  engine::RoutineHandle closing_;
  int backKey_ = 0;
};
