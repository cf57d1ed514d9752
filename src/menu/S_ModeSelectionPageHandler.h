#pragma once
// The mode page: single player or multi-player.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

class S_ModeSelectionPageHandler : public engine::Component {
 public:
  static inline engine::Ref<S_ModeSelectionPageHandler> Instance;

  engine::Ref<engine::GameObject> m_MainObj;

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void Close();
  // Hides the page, stores the mode and opens the single-player level list.
  void SinglePlayerClick();
  // Hides the page, stores the mode and opens the theme page.
  void MultiPlayerClick();
};
