#pragma once
// The multi-player track list of the selected theme, with its background and
// the not-enough-coins toast.
#include <string>
#include <vector>

#include "platform/core/Math.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class S_LevelSelectionItem_MP;
struct LevelData;
namespace engine {
class GameObject;
class Image;
}  // namespace engine

class S_LevelSelectionPageMPHandler : public engine::Component {
 public:
  static inline engine::Ref<S_LevelSelectionPageMPHandler> Instance;

  // Seconds of the toast's growth and shrink, and of its stay at full size.
  static constexpr float kToastTweenSeconds = 0.25f;
  static constexpr float kToastHoldSeconds = 1.0f;

  engine::Ref<engine::GameObject> m_MainObj;
  std::vector<engine::Ref<S_LevelSelectionItem_MP>> LevelItems;
  engine::Ref<engine::Image> BGImg;
  std::vector<engine::Vec4> BGThemeSprites;  // the background's tint per theme
  engine::Ref<engine::GameObject> _gToastObj;

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void Close();
  void Show_Toast();

  // Scene name prefix of a theme's tracks ("Sky_Level_" ... "Candy_Level_"); "" outside 0-4.
  static std::string ScenePrefix(int theme);
  // A theme's track from the hub's level catalogue; nullptr outside it.
  static const LevelData* TrackOf(int theme, int track);
};
