#pragma once
// Tween callbacks addressed to a component's operation by name. The callback
// holds the component by Ref: a tween that outlives its component (tweens
// belong to objects, not components) then calls nothing.
//
//   Tweener::ValueTo(go, 1.0f, 0.0f, def, ui_anim::Bind(this, "ChangeVal", &TweenHandler::ChangeVal));
#include <string>
#include <utility>

#include "platform/core/Object.h"
#include "platform/tween/TweenDef.h"

namespace ui_anim {

template <class T, class... Args>
engine::TweenCallback<Args...> Bind(T* self, std::string name, void (T::*op)(Args...)) {
  engine::Ref<T> ref(self);
  return {std::move(name), [ref, op](Args... args) {
            if (T* t = ref.get()) (t->*op)(args...);
          }};
}

}  // namespace ui_anim
