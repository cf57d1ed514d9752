#pragma once
// A menu button that opens the rating pop-up; it is greyed out (not
// interactable) once the game has been rated.
#include "platform/core/Component.h"

class RateBtnHandler : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void RateClicked();
  void SuccessCallBack();
  void FailCallBack();
};
