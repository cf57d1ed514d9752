#pragma once
// "You Crashed": a notice between a crash and the level-fail panel. Its
// close button goes on to the level-fail panel; watch-to-continue and
// continue only hide it.
#include "popups/PopUpBase.h"

namespace engine {
class Text;
}

class PreLFPage : public PopUpBase {
 public:
  static inline engine::Ref<PreLFPage> instance;
  engine::Ref<engine::GameObject> CloseBtn, WatchToContinueBtn, ContinueBtn;
  engine::Ref<engine::Text> Desc;

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void Close();
  void WatchVideoBtnClick();
  void ContinueBtnClick();
};
