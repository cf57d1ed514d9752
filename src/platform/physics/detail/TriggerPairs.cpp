#include "platform/physics/detail/TriggerPairs.h"

#include <algorithm>

namespace engine::detail {

// The sweep moves to another axis only when the colliders spread this much
// more along it, so a train on a gently curving track does not flip axes.
static constexpr float kAxisSwitchRatio = 1.5f;

static bool PairLess(const ColliderPair& a, const ColliderPair& b) {
  return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi;
}

void TriggerPairs::Add(int slot, std::uint64_t id) {
  if (static_cast<size_t>(slot) >= proxies_.size()) proxies_.resize(static_cast<size_t>(slot) + 1);
  proxies_[static_cast<size_t>(slot)] = TriggerProxy{};
  proxies_[static_cast<size_t>(slot)].id = id;
  order_.push_back(slot);
}

void TriggerPairs::Remove(int slot) {
  proxies_[static_cast<size_t>(slot)].id = 0;
  std::erase(order_, slot);
  std::erase_if(previous_, [slot](const ColliderPair& p) { return p.slotLo == slot || p.slotHi == slot; });
}

bool TriggerPairs::Reports(const TriggerProxy& a, const TriggerProxy& b) {
  if (a.id == 0 || b.id == 0) return false;
  if (!a.trigger && !b.trigger) return false;
  if (a.body < 0 && b.body < 0) return false;
  return a.body != b.body;
}

void TriggerPairs::ChooseAxis() {
  if (order_.empty()) return;
  Vec3 sum(0.0f);
  Vec3 sumSq(0.0f);
  for (int slot : order_) {
    const Aabb& b = proxies_[static_cast<size_t>(slot)].bounds;
    const Vec3 c = (b.min + b.max) * 0.5f;
    sum += c;
    sumSq += c * c;
  }
  const float n = static_cast<float>(order_.size());
  const Vec3 spread = sumSq / n - (sum / n) * (sum / n);
  int best = 0;
  for (int i = 1; i < 3; ++i) {
    if (spread[i] > spread[best]) best = i;
  }
  if (best != axis_ && spread[best] > spread[axis_] * kAxisSwitchRatio) {
    axis_ = best;
    fullSort_ = true;
  }
}

void TriggerPairs::SortOrder() {
  const int axis = axis_;
  auto minOf = [this, axis](int slot) { return proxies_[static_cast<size_t>(slot)].bounds.min[axis]; };
  if (fullSort_) {
    std::sort(order_.begin(), order_.end(), [&](int a, int b) { return minOf(a) < minOf(b); });
    fullSort_ = false;
    return;
  }
  for (size_t i = 1; i < order_.size(); ++i) {
    const int slot = order_[i];
    const float key = minOf(slot);
    size_t j = i;
    for (; j > 0 && minOf(order_[j - 1]) > key; --j) order_[j] = order_[j - 1];
    order_[j] = slot;
  }
}

void TriggerPairs::Sweep() {
  current_.clear();
  const int axis = axis_;
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    const TriggerProxy& a = proxies_[static_cast<size_t>(order_[i])];
    const float reach = a.bounds.max[axis];
    for (size_t j = i + 1; j < n; ++j) {
      const TriggerProxy& b = proxies_[static_cast<size_t>(order_[j])];
      if (b.bounds.min[axis] >= reach) break;
      if (!Reports(a, b) || !Overlaps(a.bounds, b.bounds) || !Overlaps(a.box, b.box)) continue;
      const bool aFirst = a.id < b.id;
      current_.push_back({aFirst ? a.id : b.id, aFirst ? b.id : a.id, aFirst ? order_[i] : order_[j],
                          aFirst ? order_[j] : order_[i]});
    }
  }
  std::sort(current_.begin(), current_.end(), PairLess);
}

void TriggerPairs::Update(std::vector<ColliderPair>& entered, std::vector<ColliderPair>& exited) {
  entered.clear();
  exited.clear();
  ChooseAxis();
  SortOrder();
  Sweep();
  // Both lists are sorted: one merge finds what began and what ended.
  size_t i = 0;
  size_t j = 0;
  while (i < current_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current_.size() && PairLess(current_[i], previous_[j]))) {
      entered.push_back(current_[i++]);
    } else if (i == current_.size() || PairLess(previous_[j], current_[i])) {
      const ColliderPair& gone = previous_[j++];
      if (Reports(proxy(gone.slotLo), proxy(gone.slotHi))) exited.push_back(gone);
    } else {
      ++i;
      ++j;
    }
  }
  previous_.swap(current_);
}

}  // namespace engine::detail
