#pragma once
// The theme page: the five themes of the multi-player tracks (locked ones
// marked and inert), the player's avatar, and the theme chest with its fill
// bar, ready to open when the bar is full.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class S_ChestBoxHandler;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class S_ThemeSelectionPageHandler : public engine::Component {
 public:
  // Chest types 0..3 (wood, silver, gold, royal).
  static constexpr int kChestTypes = 4;
  // Seconds before a full chest starts idling.
  static constexpr float kIdleDelay = 0.05f;
  // Finished multi-player races that fill the bar (each adds a quarter).
  static constexpr int kRacesPerChest = 4;

  static inline engine::Ref<S_ThemeSelectionPageHandler> Instance;

  engine::Ref<engine::GameObject> m_MainObj;
  std::vector<engine::Ref<engine::GameObject>> mlist_Locks;  // lock mark per theme, theme order
  std::array<engine::Ref<S_ChestBoxHandler>, kChestTypes> ChestBoxes;
  int i_CurrentChestBox = 0;
  float i_FillBarValue = 0;
  engine::Ref<engine::Button> ChestBoxBtn;
  engine::Ref<engine::Image> ChestBoxFillBar;  // filled image, 0..1
  engine::Ref<engine::Image> im_Avatar;
  engine::Ref<engine::Text> t_ChestProgress;  // races toward the chest, "2/4" (a picture of the fill)

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  // Back to the hub.
  void BackBtnClick();
  void SelectTheme(int Index);
  void ChestBtnClick();
  void Set_Avatar();

  // Theme `index` may be chosen.
  static bool IsOpen(int index);
};
