#pragma once
// The sample game's upgrade page: any car goes on to the race sample.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}

class UpgradeSample : public engine::Component {
 public:
  static inline engine::Ref<UpgradeSample> instance;
  engine::Ref<engine::Text> CoinsTxt;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void CarClick(int lvlIndex);
  void BackClick();
  void StoreClick();
  void AddCoins(int value);
};
