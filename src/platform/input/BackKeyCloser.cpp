/*
 * Ties a closer's registration to a component: Attach pushes the closer and keeps its id, and
 * OnDestroy removes it by that id.
 */
#include "platform/input/BackKeyCloser.h"

#include "platform/core/GameObject.h"
#include "platform/input/BackKey.h"

namespace engine {

BackKeyCloser* BackKeyCloser::Attach(GameObject* owner, std::function<bool()> isOpen, std::function<void()> close) {
  auto* closer = owner->AddComponent<BackKeyCloser>();
  closer->id_ = BackKey::Push(std::move(isOpen), std::move(close));
  return closer;
}

void BackKeyCloser::OnDestroy() {
  BackKey::Remove(id_);
  id_ = 0;
}

}  // namespace engine
