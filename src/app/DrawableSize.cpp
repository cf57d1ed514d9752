/*
 * Prefers the actual size over the reported one when both its sides are at least 1.
 */
#include "app/DrawableSize.h"

#include <algorithm>

namespace app {

engine::Vec2 DrawableSize::Current() const {
  const engine::Vec2 reported = reported_ ? reported_() : engine::Vec2(0);
  const engine::Vec2 actual = actual_ ? actual_() : engine::Vec2(0);
  const bool known = actual.x >= 1 && actual.y >= 1;
  disagreed_ = known && actual != reported;
  const engine::Vec2 size = known ? actual : reported;
  // Neither side falls below 1, even with no callbacks set.
  return {std::max(1.0f, size.x), std::max(1.0f, size.y)};
}

}  // namespace app
