#pragma once
// The sample game's race page: "Level<n>", its page report, and the two
// result buttons, which only take presses 3 s after the page started.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class InGameSample : public engine::Component {
 public:
  // The level being played, shared by the sample pages (0 at start).
  static inline int CurrentLvl = 0;

  engine::Ref<engine::Text> LvlNo;
  engine::Ref<engine::GameObject> LCBtn, LFBtn;

  void Awake() override;
  void Start() override;
  void LCClick();
  void LFClick();

 private:
  void SetResultButtons(bool on);
};
