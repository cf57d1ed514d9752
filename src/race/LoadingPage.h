#pragma once
// The loading page of "LoadingScene": it picks the scene to open, loads it in
// the background and shows the progress as a bar and a percentage.
//
// Scene choice (made on start, and written back to the request):
//   - the request "S_MainMenu" (the result screen's home button) wins;
//   - in multi-player mode a request naming a theme track ("Sky_Level_2")
//     wins (the track list sets it);
//   - otherwise the single-player level decides: "Interaction" (the
//     tutorial) while SelectedLevelSP is below 2, else that level's scene.
// The result screen's next button raises SelectedLevelSP and leaves the
// request alone, so the next level comes from the level number.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

struct LevelInfo;
namespace engine {
struct AsyncOperation;
class Image;
class Text;
}  // namespace engine

class LoadingPage : public engine::Component {
 public:
  // Seconds the page shows before the load starts.
  static constexpr float kLoadDelay = 2.0f;
  // Added to the load's progress (which holds at 0.9 until the switch), so the bar fills.
  static constexpr float kFillLead = 0.1f;

  // Name of the scene to load; empty at program start, kept across scene changes.
  static inline std::string _sSceneToLoad;

  std::string SceneNameToLoad;                        // the scene chosen, for display and inspection
  const LevelInfo* _LevelInfo = nullptr;              // level catalogue; the installed one unless set
  std::shared_ptr<engine::AsyncOperation> _async;     // the running load
  engine::Ref<engine::Image> _ProgressBarSlider;      // progress fill
  engine::Ref<engine::Text> txt_Loading1;             // "NN %"

  // The scene the page opens for a request, a mode (0 single, 1 multi-player)
  // and a single-player level; "" when the catalogue has no such level.
  static std::string ChooseScene(const std::string& request, int mode, int levelSP, const LevelInfo& info);

  void Awake() override;
  void Start() override;
  void Update() override;

  void RequestToLoadNextScene();

 private:
  engine::Routine ieRequestToLoadNextScene();
  void ShowProgress(float fill);
};
