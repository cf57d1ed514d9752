#pragma once
// The toast strip that shows short messages (" coins added successfully").
// Each toast replaces the text and switches the strip off and on again, so
// its appearance (ToastAnim on the strip) restarts even over a toast still
// showing. The strip is hidden when the handler is created.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ToastHandler : public engine::Component {
 public:
  static inline engine::Ref<ToastHandler> Instance;

  engine::Ref<engine::GameObject> Toast;  // the strip (ToastAnim on it)
  engine::Ref<engine::Text> ToastTxt;

  void Awake() override;
  void OnDestroy() override;
  void ShowToast(const std::string& msg);
};
