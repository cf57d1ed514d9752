#pragma once
// Registers a screen with the back key for as long as its object lives:
//   BackKeyCloser::Attach(pageRoot, [=] { return open(); }, [=] { close(); });
#include <functional>

#include "platform/core/Component.h"

namespace engine {

class BackKeyCloser : public Component {
 public:
  static BackKeyCloser* Attach(GameObject* owner, std::function<bool()> isOpen, std::function<void()> close);
  void OnDestroy() override;

 private:
  int id_ = 0;
};

}  // namespace engine
