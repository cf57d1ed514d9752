#pragma once
// Tells the player, once each time it starts, that progress is not reaching
// the disk (a read-only or full data folder, a store that refuses a value):
// a toast "progress cannot be saved: WHY" over every scene for a few seconds.
// The game plays on either way; the settings stay in memory and a later
// commit that works clears the problem.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace app {

class SaveNotice : public engine::Component {
 public:
  static constexpr float kShowSeconds = 5;  // real seconds, also while the game is paused
  static constexpr const char* kPrefix = "progress cannot be saved: ";

  // Builds the notice's canvas in `scene` and keeps it across scene loads;
  // call once per run.
  static SaveNotice* Build(engine::Scene& scene);

  void Update() override;

 private:
  engine::Ref<engine::GameObject> toast_;
  engine::Ref<engine::Text> text_;
  int shownCount_ = 0;  // Prefs::saveProblemCount() when last shown
  double hideAt_ = -1;  // unscaled time, seconds
};

}  // namespace app
