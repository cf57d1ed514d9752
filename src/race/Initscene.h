#pragma once
// The developer scene list: every button under Gridparent opens the scene
// named by the text of the button's first child. Reached only from the
// command line (--scene Initscene); no player screen leads here.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

class Initscene : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Gridparent;  // parent of the scene buttons

  void Start() override;

 private:
  void LoadByName(engine::GameObject& button);
};
