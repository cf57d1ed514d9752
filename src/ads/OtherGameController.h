#pragma once
// The more-games tile: each time it is enabled it shows the next of the
// feed's more-games pictures in turn (saved setting "LastShownMGIndex", read
// default -1), popping in with a spring; it hides itself while there is no
// picture to show. Its click opens that game's store address.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Image;
}

class OtherGameController : public engine::Component {
 public:
  engine::Ref<engine::Image> OtherGameImage;
  // The promoted game shown.
  int OtherGameIndex = 0;

  void OnEnable() override;
  void MGBtnClick();
  void Close();
};
