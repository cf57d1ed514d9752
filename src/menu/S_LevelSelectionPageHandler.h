#pragma once
// The single-player level list: ten entries, played in order; the current
// level is highlighted and the locked ones are faded and ignore taps.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class S_LevelSelectionItem;
namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

class S_LevelSelectionPageHandler : public engine::Component {
 public:
  static inline engine::Ref<S_LevelSelectionPageHandler> Instance;

  engine::Ref<engine::GameObject> m_MainObj;
  std::vector<engine::Ref<S_LevelSelectionItem>> LevelItems;
  // Looks by entry: index 0 normal, 1 the current level (tints of the entry's
  // box, of its reward patch, of its texts).
  std::array<engine::Vec4, 2> LevelBoxSprites{};
  std::array<engine::Vec4, 2> RewardSprites{};
  std::array<engine::Vec4, 2> LvlTxtColors{};
  std::vector<int> LevelRewards;  // reward shown by level number
  engine::Ref<engine::ScrollRect> LvlSelectionScrollRect;
  float EntryHeight = 200;  // canvas units per entry in the scroller

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void Close();
  void PlayBtnClick(int lvlIndex) {}
  // The reward shown for a level (0 for a level outside the table).
  int RewardOf(int level) const;

 private:
  void ScrollToCurrent();
};
