#pragma once
// The sample game's level list: a level button sets the level to play and
// goes on to the upgrade sample.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}

class LevelSelectionSample : public engine::Component {
 public:
  static inline engine::Ref<LevelSelectionSample> instance;
  engine::Ref<engine::Text> CoinsTxt;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void LevelClick(int LvlIndex);
  void BackClick();
  void StoreClick();
  void AddCoins(int value);
};
