#pragma once
// "A new version is available": opened by the cross-promotion feed reader
// when the published version is newer (UpdatePopHandler::Instance->Open()).
// Its update button opens the store page and leaves the pop-up open.
#include "popups/PopUpBase.h"

class UpdatePopHandler : public PopUpBase {
 public:
  static inline engine::Ref<UpdatePopHandler> Instance;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void UpdateClick();
};
